import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.models 1.0
import tms.utils 1.0
import tms.validators 1.0 as Validators
import "qrc:/qml/components" as C
import "qrc:/qml/components/dialogs" as Dialogs

// The sign-in page: e-mail, password and server profile, the remembered
// credentials and the update check; it drives one LoginModel through company
// choice, verification code, new password, policy consent and password reset,
// and emits authorized once the user is signed in.
Controls.Page {
    id: root

    readonly property alias loginModel: model

    signal authorized()

    // The e-mail field takes the focus when it is empty or has it already (and the
    // password field has not); otherwise the password field takes it.
    function applyFocusRule() {
        if ((emailField.text === "" || emailField.activeFocus) && !passwordField.textActiveFocus)
            emailField.forceActiveFocus()
        else
            passwordField.textField.forceActiveFocus()
    }

    function login() {
        if (model.profileHost === "") {
            profileDialog.newProfile = false
            profileDialog.open()
            return
        }
        model.authorize()
    }

    focus: true

    Component.onCompleted: Qt.callLater(function() { model.checkForUpdates() })

    LoginModel {
        id: model
    }

    Connections {
        target: model

        function onError(error) {
            notifier.showError(error)
        }

        function onForceFocus() {
            root.applyFocusRule()
        }

        function onAuthorized() {
            root.authorized()
        }

        function onAdminUpdateRequired() {
            updatePrompt.open()
        }

        function onTwoFactorRequested(email) {
            codeDialog.email = email
            codeDialog.open()
        }

        function onTenantSelectionRequired() {
            companyDialog.open()
        }

        function onShowPoliciesDialog() {
            policiesDialog.open()
        }

        function onCreateNewPasswordRequired() {
            createPasswordDialog.open()
        }
    }

    C.MessageNotifier {
        id: notifier

        objectName: "loginNotifier"
    }

    ColumnLayout {
        id: form

        objectName: "loginForm"
        anchors.centerIn: parent
        width: 300
        enabled: !model.processing
        spacing: 0

        Image {
            objectName: "logo"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(200, implicitHeight * width / Math.max(1, implicitWidth))
            Layout.bottomMargin: 20
            source: "qrc:/logo.png"
            fillMode: Image.PreserveAspectFit
        }

        GridLayout {
            Layout.fillWidth: true
            columns: 2
            columnSpacing: 10
            rowSpacing: 8

            C.Label {
                text: qsTr("Email")
            }
            C.TextField {
                id: emailField

                objectName: "emailField"
                Layout.fillWidth: true
                noUpper: true
                bindingTarget: model
                bindingProperty: "email"
                validator: Validators.EmailValidator {}
                KeyNavigation.tab: passwordField.textField
            }

            C.Label {
                text: qsTr("Password")
            }
            C.PasswordField {
                id: passwordField

                objectName: "loginPasswordField"
                Layout.fillWidth: true
                bindingTarget: model
                bindingProperty: "password"
            }

            C.Label {
                visible: !model.isReleaseBuild
                text: qsTr("Profile")
            }
            RowLayout {
                objectName: "profileRow"
                Layout.fillWidth: true
                visible: !model.isReleaseBuild
                spacing: 5

                C.ComboBox {
                    id: profileBox

                    objectName: "profileBox"
                    Layout.fillWidth: true
                    model: root.loginModel.profileModel
                    bindingTarget: root.loginModel
                    bindingProperty: "profile"
                }
                Controls.Button {
                    id: menuButton

                    objectName: "profileMenuButton"
                    Layout.preferredWidth: 40
                    Layout.maximumHeight: 32
                    icon.name: "menu"
                    onClicked: profileMenu.popup(menuButton, menuButton.width - profileMenu.width, menuButton.height)

                    Controls.Menu {
                        id: profileMenu

                        objectName: "profileMenu"

                        C.MenuItem {
                            objectName: "addProfileItem"
                            text: qsTr("Add")
                            onTriggered: {
                                profileDialog.newProfile = true
                                profileDialog.open()
                            }
                        }
                        C.MenuItem {
                            objectName: "editProfileItem"
                            text: qsTr("Edit")
                            onTriggered: {
                                profileDialog.newProfile = false
                                profileDialog.open()
                            }
                        }
                        C.MenuItem {
                            objectName: "deleteProfileItem"
                            text: qsTr("Delete")
                            onTriggered: deleteDialog.open()
                        }
                    }
                }
            }

            C.CheckBox {
                objectName: "rememberBox"
                Layout.columnSpan: 2
                text: qsTr("Remember my credentials")
                bindingTarget: model
                bindingProperty: "remember"
            }

            C.Button {
                objectName: "loginButton"
                Layout.columnSpan: 2
                Layout.fillWidth: true
                Layout.topMargin: 30
                Layout.bottomMargin: 15
                text: qsTr("Login")
                onClicked: root.login()
            }

            C.Label {
                objectName: "forgotPasswordLabel"
                Layout.columnSpan: 2
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Forgot password?")
                font.italic: true
                font.underline: true

                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.WhatsThisCursor
                    onClicked: resetDialog.open()
                }
            }
        }
    }

    footer: C.Label {
        objectName: "statusLabel"
        padding: 5
        text: model.status
    }

    Connections {
        target: passwordField.textField

        // Enter signs in at once, whatever the profile's address.
        function onAccepted() {
            model.authorize()
        }
    }

    Controls.Dialog {
        id: profileDialog

        // True when the dialog adds a profile, false when it edits the current one.
        property bool newProfile: false

        objectName: "profileDialog"
        parent: Controls.Overlay.overlay
        anchors.centerIn: parent
        title: qsTr("Profile")
        modal: true
        width: 300
        height: 160
        standardButtons: hostField.acceptableInput ? Controls.Dialog.Save | Controls.Dialog.Cancel
                                                   : Controls.Dialog.Cancel

        onAboutToShow: {
            if (newProfile) {
                nameField.text = ""
                hostField.text = "https://"
                nameField.forceActiveFocus()
            } else {
                nameField.text = model.profile
                hostField.text = model.profileHost
                hostField.forceActiveFocus()
            }
        }
        onAccepted: {
            if (!newProfile) {
                model.editProfile(hostField.text)
                return
            }
            if (nameField.text === "")
                return
            // A new profile becomes the current one; a refused name (one that
            // exists) leaves the current profile as it was.
            model.addProfile(nameField.text, hostField.text)
        }
        onClosed: root.applyFocusRule()

        GridLayout {
            anchors.fill: parent
            columns: 2

            C.Label {
                text: qsTr("Name")
            }
            C.TextField {
                id: nameField

                objectName: "profileNameField"
                Layout.fillWidth: true
                noUpper: true
                isReadOnly: !profileDialog.newProfile
                validator: RegularExpressionValidator {
                    regularExpression: /[A-Za-z0-9_\-\.\ ]{1,50}/
                }
            }

            C.Label {
                objectName: "hostLabel"
                text: qsTr("Host")
                toolTipText: qsTr("Examples:") + "\nvelquortms.example.com\nhttps://velquortms.example.com"
                             + "\nhttps://test.velquortms.example.com\nhttp://localhost:8080\nhttp://127.0.0.1:8081"
                showFullToolTip: true
            }
            C.TextField {
                id: hostField

                objectName: "profileHostField"
                Layout.fillWidth: true
                noUpper: true
                validator: RegularExpressionValidator {
                    regularExpression: /^(http(s)?:\/\/)?(([a-zA-Z0-9]|[a-zA-Z0-9][a-zA-Z0-9\-]*[a-zA-Z0-9])\.)*([A-Za-z0-9]|[A-Za-z0-9][A-Za-z0-9\-]*[A-Za-z0-9])\:?([1-9][0-9]{0,4})?$/
                }
                onAccepted: profileDialog.accept()
            }
        }
    }

    Controls.Dialog {
        id: deleteDialog

        objectName: "deleteProfileDialog"
        parent: Controls.Overlay.overlay
        anchors.centerIn: parent
        title: qsTr("Remove element")
        modal: true
        width: 300
        standardButtons: Controls.Dialog.Yes | Controls.Dialog.No
        onAccepted: model.deleteProfile()

        C.Label {
            width: parent.width
            wrapMode: Text.WordWrap
            text: qsTr("Do you want to delete selected profile?")
        }
    }

    Controls.Dialog {
        id: updatePrompt

        objectName: "updatePrompt"
        parent: Controls.Overlay.overlay
        anchors.centerIn: parent
        title: qsTr("Updater")
        modal: true
        width: 300
        standardButtons: Controls.Dialog.Yes | Controls.Dialog.No
        onAccepted: model.startAdminUpdate()

        C.Label {
            width: parent.width
            wrapMode: Text.WordWrap
            text: qsTr("New update is available.\nDo you want to install it now?")
        }
    }

    Dialogs.ProgressDialog {
        objectName: "updateProgressDialog"
        title: qsTr("Updating application")
        standardButtons: Controls.Dialog.NoButton
        from: 0
        to: 100
        value: Updater.progressValue
        messageText: Updater.progressText
        visible: model.updating
    }

    Dialogs.CompanySelectionDialog {
        id: companyDialog

        tenantModel: model.tenantsModel
        onTenantAccepted: function(tenant) { model.selectTenant(tenant) }
        onRejected: model.returnToLoginStep()
    }

    Dialogs.VerificationCodeDialog {
        id: codeDialog

        onTwoFactorCodeAccepted: function(code) { model.twoFactorCode = code }
    }

    Dialogs.PoliciesDialog {
        id: policiesDialog

        onAccepted: model.acceptPoliciesAndLogin(model.email)
    }

    Dialogs.CreatePasswordDialog {
        id: createPasswordDialog

        onPasswordCreated: function(password) { model.onCreateNewPassword(password) }
        onRejected: model.returnToLoginStep()
    }

    Dialogs.ResetPasswordDialog {
        id: resetDialog

        onPasswordCreated: function(password) {
            // The new password is the reset account's, whatever the form held.
            if (resetModel.email !== "")
                model.email = resetModel.email
            model.onPasswordReset(password)
        }
        onRejected: model.returnToLoginStep()
    }
}
