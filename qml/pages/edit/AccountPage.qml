import QtQuick
import QtQuick.Layouts
import tms.models 1.0
import "../../components" as C

// One entry of the chart of accounts. Class and type lock for a linked account
// and for the types an account keeps; the company locks once it is linked.
EditPage {
    id: root

    analyticsName: "Account"
    implicitWidth: 500
    implicitHeight: grid.implicitHeight + 20

    GridLayout {
        id: grid

        property bool subaccountOn: root.editModel ? root.editModel.subaccount : false

        anchors.top: parent.top
        anchors.topMargin: 10
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.width - 20
        columns: 2
        columnSpacing: 10
        rowSpacing: 10

        RowLayout {
            Layout.columnSpan: 2
            Layout.alignment: Qt.AlignRight

            C.CheckBox {
                objectName: "subaccount"
                text: qsTr("Subaccount")
                bindingTarget: root.editModel
                bindingProperty: "subaccount"
            }
            C.CheckBox {
                objectName: "active"
                text: qsTr("Active")
                bindingTarget: root.editModel
                bindingProperty: "active"
            }
        }

        C.Label {
            text: qsTr("ID")
        }
        C.TextField {
            objectName: "id"
            Layout.fillWidth: true
            isReadOnly: true
            text: root.editModel ? root.editModel.itemId : ""
        }

        C.Label {
            text: qsTr("Name*")
        }
        C.TextField {
            objectName: "name"
            Layout.fillWidth: true
            mandatory: true
            noUpper: true
            bindingTarget: root.editModel
            bindingProperty: "name"
        }

        C.Label {
            text: qsTr("Account Class*")
        }
        C.ComboBox {
            id: classBox

            objectName: "accountClass"
            Layout.fillWidth: true
            mandatory: true
            isReadOnly: root.editModel ? !root.editModel.isTypeEnabled : false
            model: root.editModel ? root.editModel.accountClasses : null
            // A new account has no class yet (no row holds it): the box shows none
            // rather than the first row, and picking that row then sets it.
            displayText: root.editModel && classBox.indexOfValue(root.editModel.accountClass) < 0 ? "" : currentText
            onActivated: function(index) {
                const value = classBox.valueAt(index)
                if (root.editModel && value !== undefined && root.editModel.accountClass !== value)
                    root.editModel.accountClass = value
            }
            bindingTarget: root.editModel
            bindingProperty: "accountClass"
        }

        C.Label {
            text: qsTr("Account Type*")
        }
        C.ComboBox {
            objectName: "accountType"
            Layout.fillWidth: true
            mandatory: true
            isReadOnly: root.editModel ? !root.editModel.isTypeEnabled : false
            textRole: "text"
            model: root.editModel ? root.editModel.accounts : null
            bindingTarget: root.editModel
            bindingProperty: "accountType"
        }

        C.Label {
            text: qsTr("Invoicing Company*")
        }
        C.SearchTextField {
            objectName: "invoicingCompany"
            Layout.fillWidth: true
            mandatory: true
            isReadOnly: root.editModel ? root.editModel.isQBExported : false
            table: "companies"
            field: "name"
            bindingTarget: root.editModel
            bindingProperty: "invoicingCompanyId"
        }

        C.Label {
            text: grid.subaccountOn ? qsTr("Parent ID") + "*" : qsTr("Parent ID")
        }
        C.SearchTextField {
            objectName: "parentId"
            Layout.fillWidth: true
            mandatory: grid.subaccountOn
            enabled: grid.subaccountOn
            table: "accounts"
            field: "name"
            bindingTarget: root.editModel
            bindingProperty: "parentId"
        }

        C.Label {
            text: qsTr("Account Number")
        }
        C.TextField {
            objectName: "accountNumber"
            Layout.fillWidth: true
            maximumLength: 7
            noUpper: true
            noSpace: true
            validator: RegularExpressionValidator {
                regularExpression: /^[^:]*$/
            }
            bindingTarget: root.editModel
            bindingProperty: "accountNumber"
        }
    }
}
