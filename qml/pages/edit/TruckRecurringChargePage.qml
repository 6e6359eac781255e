import QtQuick
import QtQuick.Layouts
import tms.enums 1.0
import tms.models 1.0
import tms.validators 1.0 as Validators
import "../../components" as C

// The plan from which a truck's charges are made: type, invoicing company with
// an expense account of that company, vendor, amount, dates, frequency and, for
// weekly and biweekly plans only, the weekday. The trailer's plan page is this
// page under its own name.
EditPage {
    id: root

    analyticsName: "Truck Recurring Charge"
    // As wide as its host: the grid fills it but for 10 pixels each side.
    implicitHeight: grid.implicitHeight + 12

    QtObject {
        id: d

        readonly property var model: root.editModel
        readonly property int recurring: model ? model.recurring : 0
        readonly property bool weekly: recurring === TruckRecurringCharge.Weekly
                                       || recurring === TruckRecurringCharge.Biweekly
    }

    GridLayout {
        id: grid

        anchors.top: parent.top
        anchors.topMargin: 6
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.width - 20
        columns: 2
        columnSpacing: 10
        rowSpacing: 6

        C.Label {
            text: qsTr("Type*")
            toolTipText: qsTr("The type of recurring Charge")
        }
        C.ComboBox {
            objectName: "type"
            Layout.fillWidth: true
            mandatory: true
            model: d.model ? d.model.typeModel : null
            bindingTarget: root.editModel
            bindingProperty: "type"
        }

        C.Label {
            text: qsTr("Invoicing Company*")
            toolTipText: qsTr("QuickBooks Invoicing Company")
        }
        C.SearchTextField {
            objectName: "invoicingCompany"
            Layout.fillWidth: true
            mandatory: true
            table: "companies"
            field: "name"
            bindingTarget: root.editModel
            bindingProperty: "invoicingCompany"
            onItemIdEdited: account.clear()
        }

        C.Label {
            text: qsTr("Expense Account")
            toolTipText: qsTr("QuickBooks Expense Account")
        }
        C.SearchTextField {
            id: account

            objectName: "account"
            Layout.fillWidth: true
            enabled: d.model !== null && d.model.invoicingCompany !== ""
            table: "accounts"
            field: "name"
            filterModel: TableFilterModel {
                TableFilterColumn {
                    name: "companyId"
                    operation: "="
                    value: d.model ? d.model.invoicingCompany : ""
                }
                TableFilterColumn {
                    name: "accountType"
                    operation: "IN"
                    value: ["Expense", "OtherExpense", "Income", "OtherIncome", "CostOfGoodsSold",
                        "OtherCurrentAsset", "LongTermLiability", "OtherCurrentLiability"]
                }
            }
            bindingTarget: root.editModel
            bindingProperty: "accountId"
        }

        C.Label {
            text: qsTr("Vendor")
        }
        C.SearchTextField {
            objectName: "vendor"
            Layout.fillWidth: true
            table: "vendors"
            field: "name"
            bindingTarget: root.editModel
            bindingProperty: "vendorId"
        }

        C.Label {
            text: qsTr("Rate*")
            toolTipText: qsTr("Charge Amount")
        }
        C.MoneyField {
            objectName: "rate"
            Layout.fillWidth: true
            mandatory: true
            type: Validators.MoneyValidator.UnsignedPositive
            bindingTarget: root.editModel
            bindingProperty: "rate"
        }

        C.Label {
            text: qsTr("Start Date*")
            toolTipText: qsTr("Set start date for the recurring charge. Can be past date")
        }
        C.DateField {
            objectName: "startDate"
            Layout.preferredWidth: 160
            mandatory: true
            toolTipText: qsTr("First charge creation date")
            bindingTarget: root.editModel
            bindingProperty: "startDate"
        }

        C.Label {
            text: qsTr("End Date")
            toolTipText: qsTr("Set an end date for a recurring charge, to keep it from being created past it")
        }
        C.DateField {
            objectName: "endDate"
            Layout.fillWidth: true
            bindingTarget: root.editModel
            bindingProperty: "endDate"
        }

        C.Label {
            text: qsTr("Frequency*")
            toolTipText: qsTr("Select the frequency of planned Charges")
        }
        C.ComboBox {
            objectName: "recurring"
            Layout.fillWidth: true
            mandatory: true
            model: d.model ? d.model.recurringModel : null
            bindingTarget: root.editModel
            bindingProperty: "recurring"
            // A quarterly plan has no weekday.
            onCurrentIndexChanged: {
                if (d.model && d.model.recurring === TruckRecurringCharge.Quarterly)
                    d.model.chargeDay = 0
            }
        }

        C.Label {
            objectName: "chargeDayLabel"
            visible: chargeDay.visible
            text: qsTr("Charge Day*")
            toolTipText: qsTr("Select a day of the week when a charge should be created. Not required for monthly Charges")
        }
        C.ComboBox {
            id: chargeDay

            objectName: "chargeDay"
            Layout.fillWidth: true
            visible: d.weekly
            mandatory: d.weekly
            model: d.model ? d.model.recurringChargeDayModel : null
            bindingTarget: root.editModel
            bindingProperty: "chargeDay"
        }

        C.Label {
            text: qsTr("Description*")
            toolTipText: qsTr("Description of a Charge")
        }
        C.TextField {
            objectName: "description"
            Layout.fillWidth: true
            mandatory: true
            maximumLength: 100
            bindingTarget: root.editModel
            bindingProperty: "description"
        }

        C.Label {
            objectName: "warning"
            Layout.columnSpan: 2
            Layout.fillWidth: true
            Layout.topMargin: 10
            visible: text !== ""
            text: d.model ? d.model.warning : ""
            color: "#EB5858"
            font.pixelSize: 14
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
