import QtQuick
import QtQuick.Layouts
import tms.models 1.0
import tms.validators 1.0 as Validators
import "../../components" as C

// One charge of a carrier: its type, the invoicing company with one of that
// company's expense or income accounts, the amount, date and description. A
// charge of a negative settlement says so and is shown read-only.
EditPage {
    id: root

    implicitHeight: grid.implicitHeight

    GridLayout {
        id: grid

        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.width - 20
        columns: 2
        columnSpacing: 10
        rowSpacing: 5

        C.Label {
            text: qsTr("Type*")
        }
        C.ComboBox {
            objectName: "type"
            Layout.fillWidth: true
            mandatory: true
            model: root.editModel.model
            bindingTarget: root.editModel
            bindingProperty: "type"
        }

        C.Label {
            text: qsTr("Invoicing Company*")
        }
        C.SearchTextField {
            objectName: "invoicingCompany"
            Layout.fillWidth: true
            mandatory: true
            table: "companies"
            field: "name"
            bindingTarget: root.editModel
            bindingProperty: "invoicingCompany"
            // Any other company, picked, cleared or loaded, has accounts of its own;
            // a loaded charge sets its company before its account.
            onItemIdChanged: account.clear()
        }

        C.Label {
            text: qsTr("Expense Account*")
        }
        C.SearchTextField {
            id: account

            objectName: "account"
            Layout.fillWidth: true
            mandatory: true
            enabled: root.editModel.invoicingCompany !== ""
            table: "accounts"
            field: "name"
            filterModel: TableFilterModel {
                objectName: "accountFilter"

                TableFilterColumn {
                    name: "companyId"
                    operation: "="
                    condition: "AND"
                    value: root.editModel.invoicingCompany
                }
                TableFilterColumn {
                    name: "accountType"
                    operation: "IN"
                    condition: "AND"
                    value: ["Expense", "OtherExpense", "Income", "OtherIncome", "CostOfGoodsSold"]
                }
            }
            bindingTarget: root.editModel
            bindingProperty: "accountId"
        }

        C.Label {
            text: qsTr("Distribute*")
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
            text: qsTr("Date*")
        }
        C.DateField {
            objectName: "date"
            Layout.fillWidth: true
            mandatory: true
            bindingTarget: root.editModel
            bindingProperty: "date"
        }

        C.Label {
            text: qsTr("Description*")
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
            objectName: "negativeSettlementWarning"
            Layout.columnSpan: 2
            Layout.fillWidth: true
            Layout.bottomMargin: 10
            visible: root.editModel.negativeSettlementId !== ""
            text: qsTr("Unable to manually edit the charge linked to the negative settlement")
            font.pixelSize: 14
            color: "#EB5858"
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }

        Item {
            Layout.columnSpan: 2
            Layout.fillHeight: true
        }
    }
}
