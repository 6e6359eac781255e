import QtQuick
import QtQuick.Layouts
import tms.models 1.0
import tms.validators 1.0 as Validators
import "../../components" as C

// One charge of a truck: its type, invoicing company with an expense account of
// that company, vendor, date, amount and description. A charge made from a
// recurring charge keeps its type and date. The trailer's charge page is this
// page under its own name.
EditPage {
    id: root

    analyticsName: "Truck Charge"
    // As wide as its host: the grid fills it but for 10 pixels each side.
    implicitHeight: grid.implicitHeight + 12

    QtObject {
        id: d

        readonly property var model: root.editModel
        readonly property bool generated: model !== null && model.recurringChargeId !== ""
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
            toolTipText: qsTr("The type of the Charge")
        }
        C.ComboBox {
            objectName: "type"
            Layout.fillWidth: true
            mandatory: true
            model: d.model ? d.model.typesModel : null
            enabled: !d.generated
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
            text: qsTr("Date*")
            toolTipText: qsTr("Date of the Charge")
        }
        C.DateField {
            objectName: "date"
            Layout.fillWidth: true
            mandatory: true
            enabled: !d.generated
            bindingTarget: root.editModel
            bindingProperty: "date"
        }

        C.Label {
            text: qsTr("Rate*")
            toolTipText: qsTr("Amount to pay/deduct/reimburse")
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
            text: qsTr("Description*")
            toolTipText: qsTr("Description of the Charge")
        }
        C.TextField {
            objectName: "description"
            Layout.fillWidth: true
            mandatory: true
            maximumLength: 100
            bindingTarget: root.editModel
            bindingProperty: "description"
        }
    }
}
