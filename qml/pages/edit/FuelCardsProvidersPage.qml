import QtQuick
import QtQuick.Layouts
import tms.enums 1.0
import tms.utils 1.0
import "../../components" as C
import "../../components/dialogs" as D

// One connection to a fuel-card provider: only the fields the chosen provider
// needs (credentials, a policy, a mail server or the server's own mailbox), and
// for Motive the sign-in at Motive's pages. A stored password is never shown:
// the field stays empty, and a save without typing keeps it.
EditPage {
    id: root

    readonly property int provider: root.editModel ? root.editModel.provider : -1
    readonly property bool isNew: root.editModel ? root.editModel.isNew : true
    readonly property bool custom: root.editModel ? root.editModel.type === FuelCardProvider.Custom : false
    readonly property bool loggedIn: root.editModel ? root.editModel.loggedIn : false
    readonly property bool forwarding: root.provider === FuelCardProvider.TcsIMAP
                                       || root.provider === FuelCardProvider.QuikqIMAP
                                       || root.provider === FuelCardProvider.PilotFlyJ
    readonly property bool policyProvider: root.provider === FuelCardProvider.Relay
                                           || root.provider === FuelCardProvider.EfsSOAP
    readonly property bool mailServer: (root.provider === FuelCardProvider.EfsIMAP || root.forwarding) && root.custom
    // The server makes the mailbox and answers it as the login.
    readonly property bool serverMailbox: root.forwarding && !root.custom
    readonly property bool loginShown: root.provider !== FuelCardProvider.Motive
                                       && root.provider !== FuelCardProvider.Relay
    readonly property bool passwordShown: root.forwarding ? root.custom
                                                          : root.loginShown || root.provider === FuelCardProvider.Relay
    readonly property bool passwordStored: root.editModel ? root.editModel.passwordStored : false
    readonly property bool passwordMandatory: root.provider !== FuelCardProvider.Compass
                                              && (root.isNew || !root.passwordStored)

    analyticsName: qsTr("Fuel Card Provider")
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

    function copyLogin() {
        login.selectAll()
        login.copy()
        login.deselect()
    }

    Connections {
        target: root.editModel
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
        width: Math.min(380, root.width)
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
            maximumLength: 100
            bindingTarget: root.editModel
            bindingProperty: "name"
        }

        C.Label {
            Layout.preferredWidth: 62
            text: qsTr("Provider*")
        }
        C.ComboBox {
            objectName: "provider"
            Layout.fillWidth: true
            mandatory: true
            enabled: root.isNew || root.custom
            model: root.editModel ? root.editModel.providerModel : null
            textRole: "text"
            valueRole: "value"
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
            bindingTarget: root.editModel
            bindingProperty: "startDate"
        }

        C.Label {
            visible: typeBox.visible
            text: qsTr("Type")
        }
        C.ComboBox {
            id: typeBox

            objectName: "type"
            Layout.fillWidth: true
            visible: root.forwarding
            enabled: root.isNew
            model: root.editModel ? root.editModel.typeModel : null
            textRole: "text"
            valueRole: "value"
            bindingTarget: root.editModel
            bindingProperty: "type"
        }

        C.Label {
            visible: root.mailServer
            text: qsTr("Host*")
        }
        C.TextField {
            objectName: "host"
            Layout.fillWidth: true
            visible: root.mailServer
            mandatory: true
            maximumLength: 100
            noUpper: true
            validator: RegularExpressionValidator {
                regularExpression: /\S*$/
            }
            bindingTarget: root.editModel
            bindingProperty: "host"
        }

        C.Label {
            visible: root.mailServer
            text: qsTr("Port*")
        }
        C.TextField {
            id: port

            // The record holds a number: an accepted text is written as one.
            function show() {
                if (root.editModel)
                    text = String(root.editModel.port)
            }

            objectName: "port"
            Layout.fillWidth: true
            visible: root.mailServer
            mandatory: true
            validator: RegularExpressionValidator {
                regularExpression: /\d{1,5}$/
            }
            // Bound for the editor window's edit tracking; the number is written below.
            bindingTarget: root.editModel
            bindingProperty: "port"
            bindsText: false
            onTextChanged: {
                if (root.editModel && acceptableInput && root.editModel.port !== parseInt(text, 10))
                    root.editModel.port = parseInt(text, 10)
            }
            Component.onCompleted: show()

            Connections {
                target: root.editModel

                function onDataChanged() {
                    if (!port.activeFocus)
                        port.show()
                }
            }
        }

        C.Label {
            visible: root.mailServer
            text: qsTr("Encryption")
        }
        C.ComboBox {
            objectName: "encryption"
            Layout.fillWidth: true
            visible: root.mailServer
            model: root.editModel ? root.editModel.encryptionModel : null
            textRole: "text"
            valueRole: "value"
            bindingTarget: root.editModel
            bindingProperty: "encryption"
        }

        C.Label {
            objectName: "loginLabel"
            Layout.maximumWidth: 62
            visible: root.loginShown
            wrapMode: Text.WordWrap
            text: root.provider === FuelCardProvider.EfsSOAP ? qsTr("Login*")
                  : root.provider === FuelCardProvider.Compass ? qsTr("Carrier ID/Username*") : qsTr("Username*")
        }
        RowLayout {
            Layout.fillWidth: true
            visible: root.loginShown
            spacing: 5

            C.TextField {
                id: login

                objectName: "login"
                Layout.fillWidth: true
                enabled: !(root.serverMailbox && root.isNew)
                isReadOnly: root.serverMailbox && !root.isNew
                mandatory: true
                maximumLength: 50
                noUpper: true
                validator: RegularExpressionValidator {
                    regularExpression: /\S*$/
                }
                bindingTarget: root.editModel
                bindingProperty: "loginName"
            }
            C.ButtonWithToolTip {
                objectName: "copyLogin"
                Layout.preferredWidth: 40
                Layout.preferredHeight: 30
                visible: root.serverMailbox
                buttonWidth: 40
                iconName: "tab_files"
                buttonEnabled: !root.isNew
                toolTipText: root.isNew ? qsTr("Please save provider to generate email address") : ""
                onButtonClicked: root.copyLogin()
            }
        }

        C.Label {
            objectName: "passwordLabel"
            visible: root.passwordShown
            text: root.provider === FuelCardProvider.Relay ? qsTr("API key*")
                  : root.passwordMandatory ? qsTr("Password*") : qsTr("Password")
        }
        C.PasswordField {
            objectName: "password"
            Layout.fillWidth: true
            visible: root.passwordShown
            mandatory: root.passwordMandatory
            maximumLength: 50
            textField.placeholderText: root.passwordStored ? qsTr("Stored; type to replace") : ""
            bindingTarget: root.editModel
            bindingProperty: "password"
        }

        Item {
            Layout.preferredWidth: 1
            visible: testEnv.visible
        }
        C.CheckBox {
            id: testEnv

            objectName: "testEnv"
            visible: Rights.userId === 0 && root.policyProvider
            text: qsTr("Test Environment")
            bindingTarget: root.editModel
            bindingProperty: "testEnv"
        }

        C.Label {
            objectName: "subjectLabel"
            visible: subject.visible
            text: root.provider === FuelCardProvider.Relay ? qsTr("Policy ID")
                  : root.provider === FuelCardProvider.EfsSOAP ? qsTr("Policy") : qsTr("Subject")
        }
        C.TextField {
            id: subject

            objectName: "subject"
            Layout.fillWidth: true
            visible: root.provider === FuelCardProvider.EfsIMAP || root.policyProvider || root.forwarding
            maximumLength: 100
            noUpper: true
            noSpace: root.policyProvider
            bindingTarget: root.editModel
            bindingProperty: "subject"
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

        Item {
            Layout.preferredWidth: 1
            visible: connectButton.visible
        }
        C.ProviderConnectButton {
            id: connectButton

            Layout.alignment: Qt.AlignRight
            Layout.preferredWidth: 90
            visible: root.provider === FuelCardProvider.Motive
            account: root.editModel
            loggedIn: root.loggedIn
            onButtonClicked: root.connectOrDisconnect()
        }

        Item {
            Layout.columnSpan: 2
            Layout.fillHeight: true
        }
    }
}
