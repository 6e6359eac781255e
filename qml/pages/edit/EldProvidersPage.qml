import QtQuick
import QtQuick.Layouts
import tms.enums 1.0
import tms.validators 1.0 as Validators
import "../../components" as C
import "../../components/dialogs" as D

// One ELD provider account: the fields the chosen service needs (the tracking
// application's address and credentials for ELD, the document matching for
// Motive) and, for Motive, the sign-in at Motive's pages. A stored password or
// API key is never shown: the field stays empty, and a save without typing keeps it.
EditPage {
    id: root

    readonly property int provider: root.editModel ? root.editModel.provider : -1
    readonly property bool isELD: root.provider === EldProvider.ELD
    readonly property bool isMotive: root.provider === EldProvider.Motive
    readonly property bool loggedIn: root.editModel ? root.editModel.loggedIn : false
    readonly property bool apiKeyMandatory: !root.isMotive && !(root.editModel && root.editModel.apiKeyStored)

    analyticsName: qsTr("ELD Provider")
    implicitHeight: grid.implicitHeight
    processing: root.editModel ? root.editModel.processing : false

    function connectOrDisconnect() {
        root.editModel.connectButtonEnabled = false
        if (root.loggedIn) {
            root.editModel.logout()
            return
        }
        signIn.open()
        root.editModel.processing = true
    }

    Connections {
        target: root.editModel
        ignoreUnknownSignals: true

        function onMotiveUrlAuthorized(success, url) {
            if (success)
                signIn.url = url
            else
                signIn.close()
        }
    }

    D.WebViewMotivePopup {
        id: signIn

        objectName: "signInPopup"
        model: root.editModel
    }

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
            text: qsTr("Company*")
        }
        C.SearchTextField {
            objectName: "company"
            Layout.fillWidth: true
            mandatory: true
            table: "companies"
            field: "name"
            bindingTarget: root.editModel
            bindingProperty: "companyId"
        }

        C.Label {
            text: qsTr("Provider*")
        }
        C.ComboBox {
            objectName: "provider"
            Layout.fillWidth: true
            mandatory: true
            model: root.editModel ? root.editModel.providerModel : null
            textRole: "text"
            valueRole: "value"
            bindingTarget: root.editModel
            bindingProperty: "provider"
        }

        C.Label {
            objectName: "apiKeyLabel"
            text: qsTr("API Key") + (root.apiKeyMandatory ? "*" : "")
        }
        C.PasswordField {
            objectName: "apiKey"
            Layout.fillWidth: true
            enabled: !root.loggedIn
            mandatory: root.apiKeyMandatory
            maximumLength: 200
            textField.placeholderText: root.editModel && root.editModel.apiKeyStored ? qsTr("Stored; type to replace") : ""
            bindingTarget: root.editModel
            bindingProperty: "apiKey"
        }

        C.Label {
            visible: root.isMotive
            text: qsTr("Match Documents By")
        }
        C.ComboBox {
            objectName: "matchDocumentBy"
            Layout.fillWidth: true
            visible: root.isMotive
            mandatory: true
            model: root.editModel ? root.editModel.matchDocumentByModel : null
            textRole: "text"
            valueRole: "value"
            bindingTarget: root.editModel
            bindingProperty: "matchDocumentBy"
        }

        C.Label {
            visible: root.isELD
            text: qsTr("Host")
        }
        C.TextField {
            objectName: "host"
            Layout.fillWidth: true
            visible: root.isELD
            maximumLength: 200
            noUpper: true
            placeholderText: root.editModel ? root.editModel.roviloHost : ""
            bindingTarget: root.editModel
            bindingProperty: "host"
        }

        C.Label {
            visible: root.isELD
            text: qsTr("Login")
        }
        C.TextField {
            objectName: "login"
            Layout.fillWidth: true
            visible: root.isELD
            maximumLength: 50
            noUpper: true
            validator: Validators.EmailValidator {}
            bindingTarget: root.editModel
            bindingProperty: "loginName"
        }

        C.Label {
            visible: root.isELD
            text: qsTr("Password")
        }
        C.PasswordField {
            objectName: "password"
            Layout.fillWidth: true
            visible: root.isELD
            maximumLength: 50
            textField.placeholderText: root.editModel && root.editModel.passwordStored ? qsTr("Stored; type to replace")
                                                                                      : ""
            bindingTarget: root.editModel
            bindingProperty: "password"
        }

        C.Label {
            text: qsTr("Match Driver By")
        }
        C.ComboBox {
            objectName: "matchDriverBy"
            Layout.fillWidth: true
            mandatory: true
            model: root.editModel ? root.editModel.matchDriverByModel : null
            textRole: "text"
            valueRole: "value"
            bindingTarget: root.editModel
            bindingProperty: "matchDriverBy"
        }

        C.Label {
            text: qsTr("Match Truck By")
        }
        C.ComboBox {
            objectName: "matchTruckBy"
            Layout.fillWidth: true
            mandatory: true
            model: root.editModel ? root.editModel.matchTruckByModel : null
            textRole: "text"
            valueRole: "value"
            bindingTarget: root.editModel
            bindingProperty: "matchTruckBy"
        }

        Item {
            Layout.preferredWidth: 1
            visible: !connectButton.visible
        }
        C.ProviderConnectButton {
            id: connectButton

            Layout.preferredWidth: 90
            visible: root.isMotive
            account: root.editModel
            loggedIn: root.loggedIn
            onButtonClicked: root.connectOrDisconnect()
        }
        C.CheckBox {
            objectName: "importDrivers"
            text: qsTr("Automatically import Drivers")
            bindingTarget: root.editModel
            bindingProperty: "importDrivers"
        }

        Item {
            Layout.preferredWidth: 1
        }
        C.CheckBox {
            objectName: "importTrucks"
            text: qsTr("Automatically import Trucks")
            bindingTarget: root.editModel
            bindingProperty: "importTrucks"
        }

        Item {
            Layout.columnSpan: 2
            Layout.fillHeight: true
        }
    }
}
