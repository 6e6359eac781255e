import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.enums 1.0
import tms.models 1.0
import tms.validators 1.0 as Validators
import ".." as C

// The forgotten-password road with a reset model of its own: e-mail address,
// mailed code, new password. It reports the new password once the server took it;
// Back on the first screen gives up.
Controls.Dialog {
    id: root

    readonly property alias resetModel: model

    signal passwordCreated(string password)

    objectName: "resetPasswordDialog"
    parent: Controls.Overlay.overlay
    anchors.centerIn: parent
    width: 450
    height: 200
    modal: true
    closePolicy: Controls.Popup.NoAutoClose
    padding: 0

    onAboutToShow: {
        model.step = Step.EnterEmail
        pane.clear()
        emailField.text = ""
        codeField.text = ""
        notifier.hideMessage()
    }
    onOpened: emailField.forceActiveFocus()

    ResetPasswordModel {
        id: model

        onError: function(error) { notifier.showError(error) }
        onPasswordCreated: {
            root.close()
            root.passwordCreated(model.newPassword)
        }
    }

    C.Label {
        x: 10
        y: 5
        text: qsTr("Forgot Password?")
        font.bold: true
        font.italic: true
        font.pointSize: 10
    }

    StackLayout {
        id: screens

        anchors.fill: parent
        anchors.topMargin: 25
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        anchors.bottomMargin: buttons.height + 10
        currentIndex: Math.min(model.step, Step.CreateNewPassword)

        ColumnLayout {
            objectName: "emailScreen"
            spacing: 8

            C.Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                text: qsTr("Please enter the email address associated with the account you are trying to log in to")
            }
            C.TextField {
                id: emailField

                objectName: "resetEmailField"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 300
                noUpper: true
                bindingTarget: model
                bindingProperty: "email"
                validator: Validators.EmailValidator {}
            }
            Item {
                Layout.fillHeight: true
            }
        }

        ColumnLayout {
            objectName: "codeScreen"
            spacing: 5

            C.Label {
                objectName: "codeText"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: qsTr("If there is an account associated with the entered email address, a verification code will be sent to your inbox. ")
                      + qsTr("It may take up to 10 minutes for the code to go through. ")
                      + qsTr("Please make sure to check your spam folders. ")
                      + qsTr("If you still haven’t received the code, please confirm if the email you are trying to use is valid with your company administrator")
            }
            C.TextField {
                id: codeField

                objectName: "resetCodeField"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 100
                noUpper: true
                mandatory: true
                maximumLength: 6
                bindingTarget: model
                bindingProperty: "verificationCode"
                validator: RegularExpressionValidator {
                    regularExpression: /\d{6}$/
                }
            }
        }

        ColumnLayout {
            objectName: "passwordScreen"
            spacing: 5

            C.Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                text: qsTr("Please enter your new password")
            }
            PasswordPane {
                id: pane

                Layout.fillWidth: true
                Component.onCompleted: {
                    firstField.bindingTarget = model
                    firstField.bindingProperty = "newPassword"
                }
            }
        }
    }

    RowLayout {
        id: buttons

        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10

        C.Button {
            objectName: "backButton"
            text: qsTr("Back")
            onClicked: {
                if (model.step === Step.EnterEmail)
                    root.reject()
                else
                    model.back()
            }
        }
        C.Button {
            objectName: "nextButton"
            text: qsTr("Next")
            enabled: {
                switch (model.step) {
                case Step.EnterEmail:
                    return emailField.acceptableInput
                case Step.SendVerificationCode:
                    return codeField.acceptableInput
                case Step.CreateNewPassword:
                    return pane.acceptable
                }
                return false
            }
            onClicked: model.next()
        }
    }

    C.MessageNotifier {
        id: notifier

        objectName: "resetNotifier"
    }
}
