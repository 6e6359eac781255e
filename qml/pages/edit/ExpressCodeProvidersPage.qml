import QtQuick
import QtQuick.Layouts
import tms.enums 1.0
import tms.utils 1.0
import "../../components" as C

// One express-code provider account: EFS express codes (login and password) or
// Relay lumper codes (API key, invoicing company required). A stored secret is
// never shown: the field stays empty, and a save without typing keeps it.
EditPage {
    id: root

    readonly property bool relay: root.editModel ? root.editModel.type === ExpressCodeProvider.Relay : false

    analyticsName: qsTr("Express Code Provider")
    implicitHeight: grid.implicitHeight

    GridLayout {
        id: grid

        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: 380
        columns: 2
        columnSpacing: 10
        rowSpacing: 10

        Item {
            Layout.preferredWidth: 1
        }
        C.CheckBox {
            objectName: "active"
            text: qsTr("Active")
            bindingTarget: root.editModel
            bindingProperty: "active"
        }

        C.Label {
            text: qsTr("Type*")
        }
        C.ComboBox {
            objectName: "type"
            Layout.fillWidth: true
            mandatory: true
            model: root.editModel ? root.editModel.typeModel : null
            textRole: "text"
            valueRole: "value"
            bindingTarget: root.editModel
            bindingProperty: "type"
        }

        C.Label {
            text: qsTr("Name*")
        }
        C.TextField {
            objectName: "name"
            Layout.fillWidth: true
            mandatory: true
            maximumLength: 50
            bindingTarget: root.editModel
            bindingProperty: "name"
        }

        C.Label {
            Layout.minimumWidth: 110
            text: qsTr("Invoicing Company") + (root.relay ? "*" : "")
        }
        C.SearchTextField {
            objectName: "company"
            Layout.fillWidth: true
            mandatory: root.relay
            table: "companies"
            field: "Name"
            bindingTarget: root.editModel
            bindingProperty: "companyId"
        }

        C.Label {
            visible: !root.relay
            text: qsTr("Login*")
        }
        C.TextField {
            objectName: "login"
            Layout.fillWidth: true
            visible: !root.relay
            mandatory: true
            maximumLength: 100
            noUpper: true
            bindingTarget: root.editModel
            bindingProperty: "login"
        }

        C.Label {
            objectName: "secretLabel"
            text: root.relay ? qsTr("API Key*") : qsTr("Password*")
        }
        C.PasswordField {
            id: secret

            objectName: "password"
            Layout.fillWidth: true
            // A stored secret is kept unless a new one is typed.
            mandatory: root.editModel ? root.editModel.isNew || !root.editModel.passwordStored : true
            maximumLength: 100
            textField.placeholderText: root.editModel && root.editModel.passwordStored
                                       ? qsTr("Stored; type to replace") : ""
            bindingTarget: root.editModel
            bindingProperty: "password"
        }

        Item {
            Layout.preferredWidth: 1
            visible: sandbox.visible
        }
        C.CheckBox {
            id: sandbox

            objectName: "sandbox"
            visible: Rights.userId === 0
            text: qsTr("Test Environment")
            bindingTarget: root.editModel
            bindingProperty: "sandbox"
        }

        Item {
            Layout.preferredWidth: 1
        }
        C.CheckBox {
            objectName: "notesRequired"
            text: qsTr("Notes required")
            bindingTarget: root.editModel
            bindingProperty: "notesRequired"
        }
    }
}
