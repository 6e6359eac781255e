import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.enums 1.0
import tms.models 1.0
import tms.utils 1.0
import tms.validators 1.0 as Validators
import "../../components" as C
import "../../components/dialogs" as D

// One of the company's e-mail sending accounts: the mail it sends and who sends
// it. The company's own server shows its address, port and credentials; a mail
// provider's account connects at the provider's pages in a popup. A stored
// password is never shown: the field stays empty, and a save without typing keeps
// it. A test message proves the settings now in the editor.
EditPage {
    id: root

    readonly property int provider: root.editModel ? root.editModel.provider : -1
    readonly property int type: root.editModel ? root.editModel.type : -1
    readonly property bool ownServer: root.provider === EmailProvider.Custom
    readonly property bool defaultSender: root.provider === EmailProvider.Default
    readonly property bool loggedIn: root.editModel ? root.editModel.loggedIn : false

    analyticsName: qsTr("Email Service")
    implicitHeight: grid.implicitHeight
    processing: root.editModel ? root.editModel.processing : false

    // A change of provider starts the sender address afresh: the default sender's
    // own, or none. A loaded address is set after this has happened.
    onProviderChanged: {
        // Read the provider itself: defaultSender may not have followed it yet.
        if (root.editModel)
            root.editModel.emailFrom = root.provider === EmailProvider.Default ? root.editModel.defaultEmailFrom : ""
    }

    // The callback word of the provider's sign-in.
    function callbackWord() {
        switch (root.provider) {
        case EmailProvider.Gmail:
            return "google"
        case EmailProvider.Yahoo:
            return "yahoo"
        case EmailProvider.MicrosoftExchange:
            return "microsoft"
        default:
            return "outlook"
        }
    }

    function connectOrDisconnect() {
        if (!root.editModel)
            return
        root.editModel.connectButtonEnabled = false
        if (root.loggedIn) {
            root.editModel.logout()
            return
        }
        webViewPopup.open()
        root.editModel.processing = true
    }

    // An IPv4 address without leading zeros, an IPv6 address (also with a dotted
    // IPv4 tail and a "%zone"), or a host name of two or more labels whose last
    // starts with a letter; white space around it is allowed.
    function serverPattern() {
        const octet = "(?:25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])"
        const ipv4 = "(?:" + octet + "\\.){3}" + octet
        const h = "[0-9A-Fa-f]{1,4}"
        const left = a => a === 0 ? "" : "(?:" + h + ":){" + (a - 1) + "}" + h
        const forms = ["(?:" + h + ":){7}" + h, "(?:" + h + ":){6}" + ipv4]
        for (let a = 0; a <= 7; ++a) {
            const right = 7 - a
            forms.push(left(a) + "::" + (right > 0 ? "(?:" + h + "(?::" + h + "){0," + (right - 1) + "})?" : ""))
            if (a <= 5)
                forms.push(left(a) + "::(?:" + h + ":){0," + (5 - a) + "}" + ipv4)
        }
        const ipv6 = "(?:" + forms.join("|") + ")(?:%[^\\s%]+)?"
        const label = "[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?"
        const last = "[A-Za-z](?:[A-Za-z0-9-]*[A-Za-z0-9])?"
        const hostName = "(?:" + label + "\\.)+" + last
        return new RegExp("^\\s*(?:" + ipv4 + "|" + ipv6 + "|" + hostName + ")\\s*$")
    }

    Validators.EmailValidator {
        id: emailValidator
    }

    RegularExpressionValidator {
        id: serverValidator

        regularExpression: root.serverPattern()
    }

    Connections {
        target: root.editModel
        function onUrlAuthorized(success, url) {
            if (success)
                webViewPopup.showAddress(url)
            else
                webViewPopup.close()
        }
    }

    // The countdown before the next test message; a tick is one second.
    Timer {
        id: resendTimer

        property int seconds: 0

        // Sixty seconds from now.
        function begin() {
            seconds = 60
            restart()
        }

        objectName: "resendTimer"
        interval: 1000
        repeat: true
        running: false
        onTriggered: {
            if (seconds > 0)
                --seconds
            if (seconds <= 0)
                stop()
        }
    }

    D.ProviderSignInDialog {
        id: webViewPopup

        objectName: "webViewPopup"
        width: 850
        height: 690
        focus: true
        account: root.editModel
        loggedIn: root.loggedIn
        callbackPart: "/" + root.callbackWord() + "/callback"
        onViewReady: root.editModel.authorizeRedirect()
        onFinishedAt: address => root.editModel.login(address)
        onAbandoned: {
            root.editModel.connectButtonEnabled = true
            root.editModel.processing = false
        }
    }

    Controls.Dialog {
        id: sendTestDialog

        objectName: "sendTestDialog"
        parent: Controls.Overlay.overlay
        anchors.centerIn: parent
        width: 350
        height: 150
        modal: true
        title: qsTr("Send test email")

        onAboutToShow: {
            testAddress.text = ""
            testAddress.forceActiveFocus()
        }
        onAccepted: {
            if (!testAddress.acceptableInput || testAddress.text === "")
                return
            resendTimer.begin()
            root.editModel.sendTestEmail(testAddress.text.trim())
        }

        RowLayout {
            anchors.fill: parent

            C.Label {
                text: qsTr("Email")
            }
            C.TextField {
                id: testAddress

                objectName: "testAddress"
                Layout.fillWidth: true
                noUpper: true
                validator: emailValidator
                onAccepted: {
                    if (testButton.enabled)
                        sendTestDialog.accept()
                }
            }
        }

        footer: Controls.DialogButtonBox {
            Controls.Button {
                id: testButton

                objectName: "sendTestButton"
                text: qsTr("Send test email")
                enabled: testAddress.text !== "" && testAddress.acceptableInput
                Controls.DialogButtonBox.buttonRole: Controls.DialogButtonBox.AcceptRole
            }
            Controls.Button {
                objectName: "cancelTestButton"
                text: qsTr("Cancel")
                Controls.DialogButtonBox.buttonRole: Controls.DialogButtonBox.RejectRole
            }
        }
    }

    GridLayout {
        id: grid

        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: 380
        columns: 2
        columnSpacing: 10

        C.Label {
            Layout.minimumWidth: 120
            text: qsTr("Type*")
        }
        C.ComboBox {
            objectName: "type"
            Layout.fillWidth: true
            mandatory: true
            model: root.editModel ? root.editModel.typesModel : null
            textRole: "text"
            valueRole: "value"
            bindingTarget: root.editModel
            bindingProperty: "type"
        }

        C.Label {
            text: qsTr("Provider*")
        }
        C.ComboBox {
            objectName: "provider"
            Layout.fillWidth: true
            mandatory: true
            enabled: !isReadOnly && !root.loggedIn
            model: root.editModel ? root.editModel.providersModel : null
            textRole: "text"
            valueRole: "value"
            bindingTarget: root.editModel
            bindingProperty: "provider"
        }

        C.Label {
            visible: user.visible
            text: qsTr("User*")
        }
        C.SearchTextField {
            id: user

            objectName: "user"
            Layout.fillWidth: true
            visible: root.type === SMTPType.User
            mandatory: visible
            table: "users"
            field: "name"
            filterModel: TableFilterModel {
                TableFilterColumn {
                    name: "active"
                    operation: "="
                    value: true
                }
                TableFilterColumn {
                    name: "systemUser"
                    operation: "="
                    value: true
                }
            }
            bindingTarget: root.editModel
            bindingProperty: "userId"
        }

        C.Label {
            visible: company.visible
            text: qsTr("Invoicing Company")
        }
        C.SearchTextField {
            id: company

            objectName: "company"
            Layout.fillWidth: true
            visible: root.type === SMTPType.Settlements || root.type === SMTPType.Invoicing
            table: "companies"
            field: "name"
            bindingTarget: root.editModel
            bindingProperty: "companyId"
        }

        C.Label {
            text: qsTr("Email From")
        }
        C.TextField {
            objectName: "emailFrom"
            Layout.fillWidth: true
            noUpper: true
            enabled: !root.defaultSender
            validator: emailValidator
            bindingTarget: root.editModel
            bindingProperty: "emailFrom"
        }

        C.Label {
            text: qsTr("Sender Display Name")
        }
        C.TextField {
            objectName: "senderDisplayName"
            Layout.fillWidth: true
            noUpper: true
            bindingTarget: root.editModel
            bindingProperty: "senderDisplayName"
        }

        C.Label {
            text: qsTr("Reply-To")
        }
        C.TextField {
            objectName: "replyTo"
            Layout.fillWidth: true
            noUpper: true
            validator: emailValidator
            bindingTarget: root.editModel
            bindingProperty: "replyTo"
        }

        C.Label {
            visible: root.ownServer
            text: qsTr("Email Server*")
        }
        C.TextField {
            objectName: "host"
            Layout.fillWidth: true
            visible: root.ownServer
            mandatory: visible
            noUpper: true
            validator: serverValidator
            bindingTarget: root.editModel
            bindingProperty: "host"
        }

        C.Label {
            visible: root.ownServer
            text: qsTr("Port*")
        }
        RowLayout {
            Layout.fillWidth: true
            visible: root.ownServer
            spacing: 10

            C.TextField {
                objectName: "port"
                Layout.fillWidth: true
                mandatory: root.ownServer
                validator: RegularExpressionValidator {
                    regularExpression: /[0-9]{1,5}/
                }
                bindingTarget: root.editModel
                bindingProperty: "port"
            }
            C.CheckBox {
                objectName: "encryption"
                text: qsTr("Encryption")
                bindingTarget: root.editModel
                bindingProperty: "encryption"
            }
        }

        C.Label {
            visible: root.ownServer
            text: qsTr("Username*")
        }
        C.TextField {
            objectName: "userName"
            Layout.fillWidth: true
            visible: root.ownServer
            mandatory: visible
            noUpper: true
            validator: RegularExpressionValidator {
                regularExpression: /\S*/
            }
            bindingTarget: root.editModel
            bindingProperty: "userName"
        }

        C.Label {
            visible: root.ownServer
            text: qsTr("Password*")
        }
        C.PasswordField {
            objectName: "password"
            Layout.fillWidth: true
            visible: root.ownServer
            // A stored password is kept unless a new one is typed.
            mandatory: visible && !(root.editModel && root.editModel.passwordStored)
            textField.placeholderText: root.editModel && root.editModel.passwordStored
                                       ? qsTr("Stored; type to replace") : ""
            bindingTarget: root.editModel
            bindingProperty: "password"
        }

        Item {
            Layout.preferredWidth: 1
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 10

            C.Button {
                objectName: "testButton"
                visible: root.ownServer || root.defaultSender || (root.saved && root.loggedIn)
                enabled: resendTimer.seconds === 0
                text: qsTr("Send test email") + (resendTimer.seconds > 0 ? "(" + resendTimer.seconds + ")" : "")
                onClicked: sendTestDialog.open()
            }
            C.ProviderConnectButton {
                id: connectButton

                visible: !root.ownServer && !root.defaultSender
                account: root.editModel
                loggedIn: root.loggedIn
                saved: root.saved
                onButtonClicked: root.connectOrDisconnect()
            }
        }
    }
}
