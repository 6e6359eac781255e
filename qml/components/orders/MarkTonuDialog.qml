import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.enums 1.0
import tms.models 1.0
import tms.utils 1.0
import tms.validators 1.0 as Validators
import ".." as C
import "../dialogs" as Dialogs

// Marks an order TONU (truck ordered, not used): the fee the customer pays, what
// the driver and co-driver of an assigned order are paid with the account and date
// of their charges, and where the truck went instead. The values go straight into
// the order's TONU form; OK asks the order model to send it once every required
// field is filled. Every opening starts from an empty form.
Controls.Dialog {
    id: root

    required property QtObject orderModel
    readonly property QtObject form: orderModel.tonuModel

    readonly property bool assigned: orderModel.status === Order.Status.Assigned
                                     || orderModel.status === Order.Status.InProgress
    readonly property bool driverShown: assigned && orderModel.driverId !== ""
    readonly property bool coDriverShown: assigned && orderModel.coDriverId !== ""
    readonly property bool driverChargeShown: driverShown && form.driverRate > 0
    readonly property bool coDriverChargeShown: coDriverShown && form.coDriverRate > 0
    readonly property bool lastLocationShown: assigned && !orderModel.firstPickupCheckedIn
    // The rows shown, in units of 40 pixels.
    readonly property int rowUnits: (driverShown ? 1 : 0) + (driverChargeShown ? 3 : 0)
                                    + (coDriverShown ? 1 : 0) + (coDriverChargeShown ? 3 : 0)
                                    + (lastLocationShown ? 2 : 0)
    // The percent dialogs of the two pays, once made.
    readonly property QtObject driverPercentDialog: d.driverPercent
    readonly property QtObject coDriverPercentDialog: d.coDriverPercent
    readonly property var fields: [customerRate, driverRate, driverCompany, driverAccount, driverDate,
        coDriverRate, coDriverCompany, coDriverAccount, coDriverDate, lastLocation, locationDate]

    // Whether a shown field holds what it needs.
    function isFilled(field) {
        if (field.helper !== undefined)
            return field.helper.isValidItemId
        if (field.date !== undefined)
            return field.text !== "" && field.acceptableInput && field.isValid(field.date)
        return field.text.replace(/[\s$]/g, "") !== "" && field.acceptableInput
    }

    // Highlights every shown required field; true when all of them are filled.
    function checkRequired() {
        let filled = true
        for (const field of fields) {
            if (!field.visible || !field.mandatory)
                continue
            field.highlightMandatory = true
            if (!isFilled(field))
                filled = false
        }
        return filled
    }

    // The pay of the driver (or co-driver) as a percentage of the TONU fee.
    function openPercent(coDriver) {
        if (!d[coDriver ? "coDriverPercent" : "driverPercent"])
            d[coDriver ? "coDriverPercent" : "driverPercent"] = percentComponent.createObject(root, {coDriver: coDriver, parent: root.parent})
        const dialog = d[coDriver ? "coDriverPercent" : "driverPercent"]
        dialog.percent = 0
        dialog.open()
    }

    parent: Controls.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    width: 365
    height: 130 + 40 * rowUnits
    title: qsTr("TONU")

    onAboutToShow: {
        form.clear()
        form.driverChargeInvoicingCompanyId = orderModel.invoicingCompanyId
        form.coDriverChargeInvoicingCompanyId = orderModel.invoicingCompanyId
        for (const field of fields)
            field.highlightMandatory = false
        customerRate.forceActiveFocus()
    }
    onAccepted: orderModel.markTonu()

    QtObject {
        id: d

        property Controls.Dialog driverPercent: null
        property Controls.Dialog coDriverPercent: null
    }

    Component {
        id: percentComponent

        Dialogs.PercentDialog {
            property bool coDriver: false

            objectName: coDriver ? "coDriverPercentDialog" : "driverPercentDialog"
            title: qsTr("Enter percent...")
            onPercentAccepted: function(percent) {
                const pay = MoneyConverter.roundMoney(root.form.customerRate * percent / 100)
                if (coDriver)
                    root.form.coDriverRate = pay
                else
                    root.form.driverRate = pay
            }
        }
    }

    // An account of one invoicing company, of the kinds a driver charge books to.
    component AccountField: C.SearchTextField {
        id: account

        property string companyId

        enabled: companyId !== ""
        table: "accounts"
        field: "name"
        filterModel: TableFilterModel {
            TableFilterColumn {
                name: "companyId"
                operation: "="
                value: account.companyId
            }
            TableFilterColumn {
                name: "accountType"
                operation: "IN"
                value: ["Expense", "OtherExpense", "Income", "OtherIncome", "CostOfGoodsSold",
                    "OtherCurrentAsset", "LongTermLiability", "OtherCurrentLiability"]
            }
        }
    }

    // A field's highlight goes once it is no longer required.
    component Required: QtObject {
        required property Item field

        readonly property bool mandatory: field.mandatory
        onMandatoryChanged: {
            if (!mandatory)
                field.highlightMandatory = false
        }
    }

    Controls.ScrollView {
        anchors.fill: parent
        clip: true
        contentWidth: availableWidth

        GridLayout {
            x: 5
            width: parent.width - 10
            columns: 2
            columnSpacing: 5
            rowSpacing: 5

            C.Label {
                text: qsTr("TONU Fee")
                toolTipText: qsTr("Create accessorial fee")
            }
            C.MoneyField {
                id: customerRate

                objectName: "tonuFee"
                Layout.fillWidth: true
                type: Validators.MoneyValidator.Unsigned
                bindingTarget: root.form
                bindingProperty: "customerRate"
            }

            C.Label {
                visible: root.driverShown
                text: qsTr("Pay to Driver")
                toolTipText: qsTr("Create a driver Earnings charge")
            }
            RowLayout {
                Layout.fillWidth: true
                visible: root.driverShown
                spacing: 5

                C.MoneyField {
                    id: driverRate

                    objectName: "driverRate"
                    Layout.fillWidth: true
                    type: Validators.MoneyValidator.Unsigned
                    bindingTarget: root.form
                    bindingProperty: "driverRate"
                }
                C.Button {
                    objectName: "driverPercentButton"
                    implicitWidth: 40
                    text: "%"
                    enabled: root.form.customerRate > 0
                    toolTipText: qsTr("Enter percentage of TONU Fee")
                    onClicked: root.openPercent(false)
                }
            }

            C.Label {
                Layout.maximumWidth: 55
                visible: root.driverChargeShown
                wrapMode: Text.WordWrap
                text: driverCompany.mandatory ? qsTr("Invoicing Company*") : qsTr("Invoicing Company")
                toolTipText: qsTr("QuickBooks Invoicing Company (for Driver)")
            }
            C.SearchTextField {
                id: driverCompany

                objectName: "driverCompany"
                Layout.fillWidth: true
                visible: root.driverChargeShown
                mandatory: root.form.driverRate > 0
                table: "companies"
                field: "name"
                bindingTarget: root.form
                bindingProperty: "driverChargeInvoicingCompanyId"
                onItemIdEdited: driverAccount.clear()
            }
            C.Label {
                Layout.maximumWidth: 55
                visible: root.driverChargeShown
                wrapMode: Text.WordWrap
                text: driverAccount.mandatory ? qsTr("Expense Account*") : qsTr("Expense Account")
                toolTipText: qsTr("QuickBooks Expense Account (for Driver)")
            }
            AccountField {
                id: driverAccount

                objectName: "driverAccount"
                Layout.fillWidth: true
                visible: root.driverChargeShown
                companyId: root.form.driverChargeInvoicingCompanyId
                mandatory: root.form.driverRate > 0
                bindingTarget: root.form
                bindingProperty: "driverChargeAccountId"
            }
            C.Label {
                visible: root.driverChargeShown
                text: driverDate.mandatory ? qsTr("Date*") : qsTr("Date")
                toolTipText: qsTr("Date of the Charge (for Driver)")
            }
            C.DateField {
                id: driverDate

                objectName: "driverDate"
                Layout.fillWidth: true
                visible: root.driverChargeShown
                mandatory: root.form.driverRate > 0
                bindingTarget: root.form
                bindingProperty: "driverChargeDate"
            }

            C.Label {
                visible: root.coDriverShown
                text: qsTr("Pay to Co-Driver")
                toolTipText: qsTr("Create a co-driver Earnings charge")
            }
            RowLayout {
                Layout.fillWidth: true
                visible: root.coDriverShown
                spacing: 5

                C.MoneyField {
                    id: coDriverRate

                    objectName: "coDriverRate"
                    Layout.fillWidth: true
                    type: Validators.MoneyValidator.Unsigned
                    bindingTarget: root.form
                    bindingProperty: "coDriverRate"
                }
                C.Button {
                    objectName: "coDriverPercentButton"
                    implicitWidth: 40
                    text: "%"
                    enabled: root.form.customerRate > 0
                    toolTipText: qsTr("Enter percentage of TONU Fee")
                    onClicked: root.openPercent(true)
                }
            }

            C.Label {
                Layout.maximumWidth: 55
                visible: root.coDriverChargeShown
                wrapMode: Text.WordWrap
                text: coDriverCompany.mandatory ? qsTr("Invoicing Company*") : qsTr("Invoicing Company")
                toolTipText: qsTr("QuickBooks Invoicing Company (for Co-Driver)")
            }
            C.SearchTextField {
                id: coDriverCompany

                objectName: "coDriverCompany"
                Layout.fillWidth: true
                visible: root.coDriverChargeShown
                mandatory: root.form.coDriverRate > 0
                table: "companies"
                field: "name"
                bindingTarget: root.form
                bindingProperty: "coDriverChargeInvoicingCompanyId"
                onItemIdEdited: coDriverAccount.clear()
            }
            C.Label {
                Layout.maximumWidth: 55
                visible: root.coDriverChargeShown
                wrapMode: Text.WordWrap
                text: coDriverAccount.mandatory ? qsTr("Expense Account*") : qsTr("Expense Account")
                toolTipText: qsTr("QuickBooks Expense Account (for Co-Driver)")
            }
            AccountField {
                id: coDriverAccount

                objectName: "coDriverAccount"
                Layout.fillWidth: true
                visible: root.coDriverChargeShown
                companyId: root.form.coDriverChargeInvoicingCompanyId
                mandatory: root.form.coDriverRate > 0
                bindingTarget: root.form
                bindingProperty: "coDriverChargeAccountId"
            }
            C.Label {
                visible: root.coDriverChargeShown
                text: coDriverDate.mandatory ? qsTr("Date*") : qsTr("Date")
                toolTipText: qsTr("Date of the Charge (for Co-Driver)")
            }
            C.DateField {
                id: coDriverDate

                objectName: "coDriverDate"
                Layout.fillWidth: true
                visible: root.coDriverChargeShown
                mandatory: root.form.coDriverRate > 0
                bindingTarget: root.form
                bindingProperty: "coDriverChargeDate"
            }

            C.Label {
                visible: root.lastLocationShown
                text: qsTr("Last Location")
                toolTipText: qsTr("Empty movement destination, the movement starts at the order start point")
            }
            C.SearchTextField {
                id: lastLocation

                objectName: "lastLocation"
                Layout.fillWidth: true
                visible: root.lastLocationShown
                table: "locations"
                field: "name"
                bindingTarget: root.form
                bindingProperty: "movementDestinationId"
            }
            C.Label {
                visible: root.lastLocationShown
                text: locationDate.mandatory ? qsTr("Location Date*") : qsTr("Location Date")
                toolTipText: qsTr("Empty movement end date")
            }
            C.DateField {
                id: locationDate

                objectName: "locationDate"
                Layout.fillWidth: true
                visible: root.lastLocationShown
                type: Validators.DateTimeValidator.DateTime
                autoFillYear: true
                mandatory: root.lastLocationShown && root.form.movementDestinationId !== ""
                bindingTarget: root.form
                bindingProperty: "movementEndDate"
            }
        }
    }

    Required { field: driverCompany }
    Required { field: driverAccount }
    Required { field: driverDate }
    Required { field: coDriverCompany }
    Required { field: coDriverAccount }
    Required { field: coDriverDate }
    Required { field: locationDate }

    footer: Controls.DialogButtonBox {
        Controls.Button {
            objectName: "tonuOkButton"
            flat: true
            text: qsTr("OK")
            onClicked: {
                if (root.checkRequired())
                    root.accept()
            }
        }
        Controls.Button {
            objectName: "tonuCancelButton"
            flat: true
            text: qsTr("Cancel")
            onClicked: root.reject()
        }
    }
}
