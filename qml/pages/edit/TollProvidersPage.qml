import QtQuick
import QtQuick.Layouts
import tms.enums 1.0
import "../../components" as C

// One account of the company at a toll-pass provider: only the fields the provider
// needs. Provider, start date and login are fixed once the account exists. Stored
// secrets are never shown: the fields stay empty, and a save without typing keeps them.
EditPage {
    id: root

    readonly property int provider: root.editModel ? root.editModel.provider : -1
    readonly property bool isNew: root.editModel ? root.editModel.isNew : true
    readonly property bool bestpass: root.provider === TollProvider.Bestpass

    analyticsName: qsTr("Toll Provider")
    implicitHeight: grid.implicitHeight

    GridLayout {
        id: grid

        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: 380
        columns: 2
        columnSpacing: 10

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
            text: qsTr("Provider*")
        }
        C.ComboBox {
            objectName: "provider"
            Layout.fillWidth: true
            mandatory: true
            enabled: root.isNew
            model: root.editModel ? root.editModel.providerModel : null
            textRole: "text"
            valueRole: "value"
            // An existing E-ZPass account has no row; its name shows instead.
            displayText: currentIndex < 0 && root.provider === TollProvider.EZPass ? qsTr("E-ZPass") : currentText
            bindingTarget: root.editModel
            bindingProperty: "provider"
        }

        C.Label {
            text: qsTr("Start Date*")
        }
        C.DateField {
            objectName: "startDate"
            Layout.fillWidth: true
            mandatory: true
            readOnly: !root.isNew
            minimumDate: root.editModel ? root.editModel.minimumStartDate : new Date(1)
            bindingTarget: root.editModel
            bindingProperty: "startDate"
        }

        C.Label {
            visible: !root.bestpass
            text: qsTr("Login")
        }
        C.TextField {
            objectName: "login"
            Layout.fillWidth: true
            visible: !root.bestpass
            maximumLength: 50
            noUpper: true
            readOnly: !root.isNew
            bindingTarget: root.editModel
            bindingProperty: "login"
        }

        C.Label {
            visible: !root.bestpass
            text: qsTr("Password")
        }
        C.PasswordField {
            objectName: "password"
            Layout.fillWidth: true
            visible: !root.bestpass
            maximumLength: 50
            textField.placeholderText: root.editModel && root.editModel.passwordStored
                                       ? qsTr("Stored; type to replace") : ""
            bindingTarget: root.editModel
            bindingProperty: "password"
        }

        C.Label {
            visible: root.provider === TollProvider.IPass
            text: qsTr("Client ID")
        }
        C.TextField {
            objectName: "clientId"
            Layout.fillWidth: true
            visible: root.provider === TollProvider.IPass
            maximumLength: 50
            bindingTarget: root.editModel
            bindingProperty: "clientId"
        }

        C.Label {
            visible: root.bestpass
            text: qsTr("API Key")
        }
        C.TextField {
            objectName: "apiKey"
            Layout.fillWidth: true
            visible: root.bestpass
            maximumLength: 200
            noUpper: true
            placeholderText: root.editModel && root.editModel.apiKeyStored ? qsTr("Stored; type to replace") : ""
            bindingTarget: root.editModel
            bindingProperty: "apiKey"
        }

        C.Label {
            visible: root.bestpass || root.provider === TollProvider.PrePass
            text: qsTr("Account Number*")
        }
        C.TextField {
            objectName: "accountNumber"
            Layout.fillWidth: true
            visible: root.bestpass || root.provider === TollProvider.PrePass
            mandatory: visible
            maximumLength: 50
            noUpper: true
            bindingTarget: root.editModel
            bindingProperty: "accountNumber"
        }
    }
}
