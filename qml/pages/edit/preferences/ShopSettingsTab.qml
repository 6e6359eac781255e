import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.models 1.0
import "../../../components"
import "../../../components/private" as Private

// How the shop books parts and services: the tax item and the four accounts of
// one invoicing company, margin and tax rate, this computer's label printer and
// whether a multi-point vehicle inspection is required.
Item {
    id: root

    required property QtObject editModel
    readonly property alias companyRow: companyRow

    objectName: "shopTab"
    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column

        width: root.width
        spacing: 10

        InvoicingCompanyRow {
            id: companyRow

            editModel: root.editModel
            bindingProperty: "shopInvoicingCompany"
            Layout.fillWidth: true
            onFill: root.editModel.fillCurrentShopAccountsValues()
        }

        Controls.GroupBox {
            objectName: "accountsGroup"
            title: qsTr("Item / Accounts")
            Layout.fillWidth: true

            GridLayout {
                anchors.fill: parent
                columns: 2
                columnSpacing: 10

                Label {
                    text: qsTr("Tax Item")
                }
                TextField {
                    objectName: "shopTaxCode"
                    noUpper: true
                    bindingTarget: root.editModel
                    bindingProperty: "shopTaxCode"
                    Layout.fillWidth: true
                }
                Label {
                    text: qsTr("Parts Income")
                }
                AccountField {
                    objectName: "shopPartsIncomeAccount"
                    companyId: companyRow.box.actualValue
                    accountType: "Income"
                    bindingTarget: root.editModel
                    bindingProperty: "shopPartsIncomeAccountId"
                }
                Label {
                    text: qsTr("Parts Expense")
                }
                AccountField {
                    objectName: "shopPartsExpenseAccount"
                    companyId: companyRow.box.actualValue
                    accountType: "CostOfGoodsSold"
                    bindingTarget: root.editModel
                    bindingProperty: "shopPartsExpenseAccountId"
                }
                Label {
                    text: qsTr("Parts Asset")
                }
                AccountField {
                    objectName: "shopPartsAssetAccount"
                    companyId: companyRow.box.actualValue
                    accountType: "OtherCurrentAsset"
                    bindingTarget: root.editModel
                    bindingProperty: "shopPartsAssetAccountId"
                }
                Label {
                    text: qsTr("Services Income")
                }
                AccountField {
                    objectName: "shopServicesIncomeAccount"
                    companyId: companyRow.box.actualValue
                    accountType: "Income"
                    bindingTarget: root.editModel
                    bindingProperty: "shopServicesIncomeAccountId"
                }
                Label {
                    text: qsTr("Margin (%)")
                }
                PercentField {
                    objectName: "shopMargin"
                    bindingTarget: root.editModel
                    bindingProperty: "shopMargin"
                    Layout.fillWidth: true
                }
                Label {
                    text: qsTr("Tax Rate (%)")
                }
                PercentField {
                    objectName: "shopTaxRate"
                    bindingTarget: root.editModel
                    bindingProperty: "shopTaxRate"
                    Layout.fillWidth: true
                }
            }
        }

        Controls.GroupBox {
            objectName: "printerGroup"
            title: qsTr("Printer")
            Layout.fillWidth: true

            GridLayout {
                anchors.fill: parent
                columns: 2
                columnSpacing: 10

                Label {
                    text: qsTr("Active Printers")
                }
                ComboBox {
                    objectName: "shopActivePrinter"
                    model: root.editModel.shopActivePrinterModel
                    bindingTarget: root.editModel
                    bindingProperty: "shopActivePrinter"
                    Layout.fillWidth: true
                }
                Label {
                    text: qsTr("Paper width (in)")
                }
                PaperSizeField {
                    objectName: "shopPrinterPaperWidth"
                    bindingTarget: root.editModel
                    bindingProperty: "shopPrinterPaperWidth"
                }
                Label {
                    text: qsTr("Paper height (in)")
                }
                PaperSizeField {
                    objectName: "shopPrinterPaperHeight"
                    bindingTarget: root.editModel
                    bindingProperty: "shopPrinterPaperHeight"
                }
            }
        }

        CheckBox {
            objectName: "shopMultipointInspectionRequired"
            text: qsTr("Multi-Point Vehicle Inspection Required")
            bindingTarget: root.editModel
            bindingProperty: "shopMultipointInspectionRequired"
        }

        Item {
            Layout.fillHeight: true
        }
    }

    // An account of the chosen invoicing company of one type, found by its name.
    component AccountField: SearchTextField {
        id: account

        property string accountType
        property var companyId

        table: "accounts"
        field: "name"
        filterModel: TableFilterModel {
            TableFilterColumn {
                name: "accountType"
                value: account.accountType
            }
            TableFilterColumn {
                name: "companyId"
                value: account.companyId
            }
        }
        Layout.fillWidth: true
    }

    // A paper size in inches, from 0.01 to 12 with up to three decimals. The text
    // stays as typed; none stored (0) shows empty.
    component PaperSizeField: TextField {
        id: paper

        bindsText: false
        noUpper: true
        // A size out of range stays as typed and is refused by the save, with its message.
        validator: DoubleValidator {
            bottom: 0.01
            top: 12
            decimals: 3
            notation: DoubleValidator.StandardNotation
        }
        Layout.fillWidth: true
        onTextChanged: paperBinding.give()

        Private.FieldBinding {
            id: paperBinding

            target: paper.bindingTarget
            name: paper.bindingProperty
            writesBackOnLoad: false
            read: function() { return paper.text === "" ? 0 : Number(paper.text) || 0 }
            onReceived: function(value) {
                paper.text = !value ? "" : String(value)
            }
        }
    }
}
