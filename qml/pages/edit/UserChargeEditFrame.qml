import QtQuick
import QtQuick.Layouts
import tms.enums 1.0
import tms.models 1.0
import tms.utils 1.0
import "../../components" as C

// The frame of a staff user's charge pages: the grid with the rows both share
// (type, invoicing company, charges code, expense account); a page's own rows
// follow them in the same grid. Picking a code takes over its company and
// account, and on a new record its type.
EditPage {
    id: root

    default property alias rows: grid.data
    readonly property bool codeMandatory: Config.getValue(Config.UseChargesCodes) === "1"

    function takeOverCode(helper) {
        const type = helper.fieldValue("type")
        const known = {"Deduction": ChargesType.Deduction, "Reimbursement": ChargesType.Reimbursement,
                       "Earnings": ChargesType.Earnings}
        if (root.editModel.isNew && type !== undefined && type !== null && type !== "")
            root.editModel.type = typeof type === "number" ? type : (known[type] !== undefined ? known[type] : -1)
        root.editModel.invoicingCompanyId = String(helper.fieldValue("invoicingCompanyId") || "")
        root.editModel.accountId = String(helper.fieldValue("accountId") || "")
    }

    width: 600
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
            model: root.editModel.typeModel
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
            bindingProperty: "invoicingCompanyId"
        }

        C.Label {
            objectName: "chargesCodeLabel"
            text: root.codeMandatory ? qsTr("Charges Code") + "*" : qsTr("Charges Code")
            toolTipText: qsTr("Use Charge Code to create a new Charge")
        }
        C.ExtraDataSearchTextField {
            objectName: "chargesCode"
            Layout.fillWidth: true
            mandatory: root.codeMandatory
            table: "charges_codes"
            field: "name"
            extraFields: ["type", "accountId", "invoicingCompanyId"]
            filterModel: TableFilterModel {
                objectName: "chargesCodeFilter"

                TableFilterColumn {
                    name: "active"
                    operation: "="
                    value: 1
                }
                TableFilterColumn {
                    name: "user"
                    operation: "="
                    value: Rights.userId
                }
            }
            bindingTarget: root.editModel
            bindingProperty: "chargesCodeId"
            onHandleRelatedFields: root.takeOverCode(helper)
        }

        C.Label {
            text: qsTr("Expense Account*")
        }
        C.SearchTextField {
            objectName: "account"
            Layout.fillWidth: true
            mandatory: true
            enabled: root.editModel.invoicingCompanyId !== ""
            table: "accounts"
            field: "name"
            filterModel: TableFilterModel {
                objectName: "accountFilter"

                TableFilterColumn {
                    name: "companyId"
                    operation: "="
                    condition: "AND"
                    value: root.editModel.invoicingCompanyId
                }
                TableFilterColumn {
                    name: "accountType"
                    operation: "IN"
                    condition: "AND"
                    value: ["Expense", "OtherExpense", "Income", "OtherIncome", "CostOfGoodsSold",
                            "OtherCurrentAsset", "LongTermLiability", "OtherCurrentLiability"]
                }
            }
            bindingTarget: root.editModel
            bindingProperty: "accountId"
        }
    }
}
