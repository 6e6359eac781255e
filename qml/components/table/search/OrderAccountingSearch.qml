import QtQuick
import QtQuick.Layouts
import tms.enums 1.0
import tms.models 1.0
import tms.utils 1.0
import "../.." as C

// The search panel of the Invoicing page: the invoicing company, status, billing
// type, coordinator, customer, delivery days, invoice numbers, invoice age and the
// hide switches, combined into one list filter. The filter is made only once the
// company list has arrived (its first company is chosen then), and again on every
// change of a control; `changed` follows each.
ColumnLayout {
    id: root

    property color textColor: "#000000"
    property string filter
    property int status: Order.Status.Invoiced
    property int companyId: 0
    property bool hideSubmitted: false
    property bool hideHold: true
    property bool hideScheduled: true
    // The moment the invoice ages count back from.
    property var now: function() { return new Date() }
    readonly property alias companyModel: companies
    readonly property bool companiesLoaded: d.loaded

    signal changed()

    // The filter of the controls as they stand; nothing before the companies are known.
    function setFilter() {
        if (!d.loaded)
            return
        const parts = []
        status = Number(statusBox.lastValue)
        parts.push(statusBox.filter)
        companyId = Number(company.actualValue) || 0
        if (company.filter !== "")
            parts.push(company.filter)
        if (customer.filter !== "")
            parts.push(customer.filter)
        if (coordinator.filter !== "")
            parts.push(coordinator.filter)
        if (deliveryFrom.filter !== "")
            parts.push(deliveryFrom.filter)
        if (deliveryTo.filter !== "")
            parts.push(deliveryTo.filter)
        const age = d.invoiceAgeFilter()
        if (age !== "")
            parts.push(age)
        for (const box of [hideSubmittedBox, hideHoldBox, hideScheduledBox]) {
            if (box.checked)
                parts.push(box.getJsonSearchLine())
        }
        if (Number(billingType.lastValue) !== -1 && billingType.filter !== "")
            parts.push(billingType.filter)
        const numbers = d.invoiceNumberFilter(invoiceNumber.text)
        if (numbers !== "")
            parts.push(numbers)
        filter = HttpFilterFormatter.formatCondition(HttpFilterFormatter.And, parts)
        changed()
    }

    spacing: 2

    InvoicingCompanyListModel {
        id: companies

        // The box has taken the new rows by the next turn: the first company is chosen
        // then (afresh, also when it sits at the row shown before), and the filter made.
        onModelReset: Qt.callLater(function() {
            company.currentIndex = -1
            company.currentIndex = companies.rowCount() > 0 ? 0 : -1
            d.loaded = true
            root.setFilter()
        })
    }

    QtObject {
        id: d

        property bool loaded: false

        // The invoices sent within the chosen range of days, by whole UTC days.
        function invoiceAgeFilter() {
            const range = ageBox.currentIndex >= 0 ? ages.get(ageBox.currentIndex) : null
            if (!range || range.lower < 0)
                return ""
            const now = root.now()
            const start = new Date(now.getTime())
            start.setUTCDate(start.getUTCDate() - range.upper)
            start.setUTCHours(0, 0, 0, 0)
            const end = new Date(now.getTime())
            end.setUTCDate(end.getUTCDate() - range.lower)
            end.setUTCHours(23, 59, 59, 999)
            return HttpFilterFormatter.formatColumnFilter("emailSentDate", HttpFilterFormatter.Between,
                                                          start.toISOString(), end.toISOString())
        }

        // "A-1, O'Neil" gives one list of quoted numbers: 'A-1','O''Neil'.
        function invoiceNumberFilter(text) {
            const pieces = String(text).trim().split(/\s*,\s*/).filter(function(piece) { return piece !== "" })
            if (pieces.length === 0)
                return ""
            const quoted = pieces.map(function(piece) { return "'" + piece.replace(/'/g, "''") + "'" })
            return HttpFilterFormatter.formatColumnFilter("qBInvoiceRefNumber", HttpFilterFormatter.In, quoted.join(","))
        }
    }

    ListModel {
        id: ages

        ListElement { text: " "; cost: 0; lower: -1; upper: -1 }
        ListElement { text: qsTr("0-30 days"); cost: 1; lower: 0; upper: 30 }
        ListElement { text: qsTr("31-60 days"); cost: 2; lower: 31; upper: 60 }
        ListElement { text: qsTr("61-90 days"); cost: 3; lower: 61; upper: 90 }
        ListElement { text: qsTr("90+ days"); cost: 4; lower: 91; upper: 99999 }
    }

    C.Label {
        text: qsTr("Invoicing Company")
        color: root.textColor
        font.pixelSize: 12
    }
    ComboBoxSearch {
        id: company

        objectName: "companySearch"
        Layout.fillWidth: true
        model: companies
        searchName: "invoicingCompanyId"
        useJson: true
        onChanged: root.setFilter()
    }

    C.Label {
        text: qsTr("Status")
        color: root.textColor
        font.pixelSize: 12
    }
    ComboBoxSearch {
        id: statusBox

        objectName: "statusSearch"
        Layout.fillWidth: true
        searchName: "status"
        useJson: true
        currentIndex: 1
        model: ListModel {
            ListElement { text: qsTr("Delivered"); cost: 3 }
            ListElement { text: qsTr("Invoiced"); cost: 4 }
            ListElement { text: qsTr("Completed"); cost: 5 }
            ListElement { text: qsTr("TONU"); cost: 8 }
        }
        onChanged: root.setFilter()
    }

    C.Label {
        text: qsTr("Billing Type")
        color: root.textColor
        font.pixelSize: 12
    }
    ComboBoxSearch {
        id: billingType

        objectName: "billingTypeSearch"
        Layout.fillWidth: true
        searchName: "billingType"
        useJson: true
        model: ListModel {
            ListElement { text: " "; cost: -1 }
            ListElement { text: qsTr("Factoring"); cost: 1 }
            ListElement { text: qsTr("Direct"); cost: 2 }
        }
        onChanged: root.setFilter()
    }

    C.Label {
        text: qsTr("Coordinator")
        color: root.textColor
        font.pixelSize: 12
    }
    C.SearchTextField {
        id: coordinator

        objectName: "coordinatorSearch"
        Layout.fillWidth: true
        table: "users"
        field: "name"
        searchName: "planningUserId"
        searchById: true
        defaultFilter: HttpFilterFormatter.Equal
        filterModel: TableFilterModel {
            TableFilterColumn {
                name: "type"
                operation: "="
                value: User.Dispatcher
            }
            TableFilterColumn {
                name: "systemUser"
                operation: "="
                value: true
            }
        }
        onChanged: root.setFilter()
    }

    C.Label {
        text: qsTr("Customer")
        color: root.textColor
        font.pixelSize: 12
    }
    C.SearchTextField {
        id: customer

        objectName: "customerSearch"
        Layout.fillWidth: true
        table: "customers"
        field: "name"
        searchName: "billCustomerId"
        searchById: true
        defaultFilter: HttpFilterFormatter.Equal
        onChanged: root.setFilter()
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 5

        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            spacing: 4

            C.Label {
                text: qsTr("Delivery From")
                color: root.textColor
                font.pixelSize: 12
            }
            DateSearch {
                id: deliveryFrom

                objectName: "deliveryFromSearch"
                Layout.fillWidth: true
                type: "date"
                showSelector: false
                searchName: "realDeliveryDateFrom"
                searchByDateOnly: true
                defaultComboBoxValue: HttpFilterFormatter.GreaterThanOrEqualDateOnly
                useJson: true
                onChanged: root.setFilter()
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            spacing: 4

            C.Label {
                text: qsTr("Delivery To")
                color: root.textColor
                font.pixelSize: 12
            }
            DateSearch {
                id: deliveryTo

                objectName: "deliveryToSearch"
                Layout.fillWidth: true
                type: "date"
                showSelector: false
                searchName: "realDeliveryDateFrom"
                searchByDateOnly: true
                defaultComboBoxValue: HttpFilterFormatter.LowerThanOrEqualDateOnly
                useJson: true
                onChanged: root.setFilter()
            }
        }
    }

    C.Label {
        text: qsTr("Invoice Number")
        color: root.textColor
        font.pixelSize: 12
    }
    C.TextField {
        id: invoiceNumber

        objectName: "invoiceNumberSearch"
        Layout.fillWidth: true
        placeholderText: qsTr("Comma separated numbers")
        onEditingFinished: root.setFilter()
    }

    C.Label {
        text: qsTr("Invoice Age")
        color: root.textColor
        font.pixelSize: 12
    }
    C.ComboBox {
        id: ageBox

        objectName: "invoiceAgeSearch"
        Layout.fillWidth: true
        model: ages
        textRole: "text"
        onCurrentIndexChanged: root.setFilter()
    }

    C.CheckBox {
        id: hideSubmittedBox

        objectName: "hideSubmitted"
        text: qsTr("Hide Submitted")
        palette.windowText: root.textColor
        searchName: "emailSentDate"
        defaultFilter: HttpFilterFormatter.IsNull
        bindingTarget: root
        bindingProperty: "hideSubmitted"
        onCheckedChanged: root.setFilter()
    }
    C.CheckBox {
        id: hideHoldBox

        objectName: "hideHold"
        text: qsTr("Hide Hold")
        toolTipText: qsTr("Hide Orders with the Hold status")
        palette.windowText: root.textColor
        searchName: "hold"
        defaultFilter: HttpFilterFormatter.NotEqual
        bindingTarget: root
        bindingProperty: "hideHold"
        onCheckedChanged: root.setFilter()
    }
    C.CheckBox {
        id: hideScheduledBox

        objectName: "hideScheduled"
        text: qsTr("Hide Scheduled")
        palette.windowText: root.textColor
        searchName: "scheduledJobID"
        defaultFilter: HttpFilterFormatter.IsNull
        bindingTarget: root
        bindingProperty: "hideScheduled"
        onCheckedChanged: root.setFilter()
    }
}
