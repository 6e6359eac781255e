import QtQuick
import QtQuick.Layouts
import tms.models 1.0
import "../../components" as C

// The fields the charge code and wire code editors share; a wire code has no
// type, offers only active accounts and may be added to settlements.
ColumnLayout {
    id: root

    required property QtObject editModel
    property bool wireCode: false

    spacing: 5

    GridLayout {
        Layout.fillWidth: true
        columns: 2
        columnSpacing: 10
        rowSpacing: 10

        C.Label {
            text: qsTr("ID")
        }
        RowLayout {
            Layout.fillWidth: true

            C.TextField {
                objectName: "id"
                Layout.fillWidth: true
                isReadOnly: true
                text: root.editModel ? root.editModel.itemId : ""
            }
            C.CheckBox {
                objectName: "active"
                text: qsTr("Active")
                bindingTarget: root.editModel
                bindingProperty: "active"
            }
        }

        C.Label {
            text: qsTr("Name*")
        }
        C.TextField {
            objectName: "name"
            Layout.fillWidth: true
            mandatory: true
            maximumLength: 100
            bindingTarget: root.editModel
            bindingProperty: "name"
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
            onItemIdEdited: account.clear()
        }

        C.Label {
            text: qsTr("Expense Account*")
        }
        C.SearchTextField {
            id: account

            objectName: "account"
            Layout.fillWidth: true
            mandatory: true
            enabled: root.editModel !== null && root.editModel.invoicingCompany !== ""
            table: "accounts"
            field: "name"
            filterModel: TableFilterModel {
                TableFilterColumn {
                    name: "companyId"
                    operation: "="
                    value: root.editModel ? root.editModel.invoicingCompany : ""
                }
                TableFilterColumn {
                    name: root.wireCode ? "active" : ""
                    operation: "="
                    value: true
                }
            }
            bindingTarget: root.editModel
            bindingProperty: "accountId"
        }

        C.Label {
            text: qsTr("Move Status")
            toolTipText: qsTr("Limit the Order status when the selected Code can be created")
        }
        C.MultiComboBox {
            objectName: "moveStatuses"
            Layout.fillWidth: true
            enabled: root.editModel !== null && root.editModel.requireOrderNumber
            model: root.editModel ? root.editModel.moveStatusesModel : null
        }

        C.Label {
            visible: !root.wireCode
            text: qsTr("Type*")
            toolTipText: qsTr("Charge type where the Charges Code can be used on")
        }
        C.ComboBox {
            objectName: "type"
            Layout.fillWidth: true
            visible: !root.wireCode
            mandatory: !root.wireCode
            model: root.editModel && !root.wireCode ? root.editModel.typesModel : null
            bindingTarget: root.wireCode ? null : root.editModel
            bindingProperty: "type"
        }

        C.Label {
            text: qsTr("Users*")
            toolTipText: root.wireCode ? qsTr("Select the users who will be able to use this Code")
                                       : qsTr("Select the users who will be able to use Code")
        }
        C.SearchMultiComboBox {
            objectName: "users"
            Layout.fillWidth: true
            mandatory: true
            minPopupHeight: root.wireCode ? 190 : 160
            model: root.editModel ? root.editModel.usersModel : null
        }

        Item {
            implicitWidth: 1
        }
        RowLayout {
            C.CheckBox {
                objectName: "requireOrderNumber"
                text: qsTr("Require Order Number")
                toolTipText: qsTr("Code can't be issued without Order Number assigned to it")
                bindingTarget: root.editModel
                bindingProperty: "requireOrderNumber"
            }
            C.CheckBox {
                objectName: "addToSettlement"
                visible: root.wireCode
                text: qsTr("Add to Settlement")
                toolTipText: qsTr("Code will be available for deduction from Driver on the Generate Settlements window")
                bindingTarget: root.wireCode ? root.editModel : null
                bindingProperty: "addToSettlement"
            }
        }
    }

    C.Label {
        text: qsTr("Description")
    }
    C.TextArea {
        objectName: "description"
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.minimumHeight: 70
        maximumLength: 255
        bindingTarget: root.editModel
        bindingProperty: "description"
    }
}
