import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import ".." as C

// Asks for the six-digit code the service mailed to `email`; Verify hands it back.
// There is no way out but Verify.
Controls.Dialog {
    id: root

    property string email

    signal twoFactorCodeAccepted(string code)

    function verify() {
        if (!codeField.acceptableInput)
            return
        twoFactorCodeAccepted(codeField.text)
        close()
    }

    objectName: "codeDialog"
    parent: Controls.Overlay.overlay
    anchors.centerIn: parent
    width: 400
    height: 170
    modal: true
    closePolicy: Controls.Popup.NoAutoClose
    padding: 0

    onOpened: {
        codeField.text = ""
        codeField.forceActiveFocus()
    }

    C.Label {
        x: 10
        y: 5
        text: qsTr("Verify Email")
        font.bold: true
        font.pointSize: 10
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 25
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        anchors.bottomMargin: verifyButton.height + 10
        spacing: 8

        C.Label {
            objectName: "codePrompt"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            text: qsTr("Please enter 6-digit verification code sent to ") + root.email
        }

        C.TextField {
            id: codeField

            objectName: "codeField"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 100
            noUpper: true
            mandatory: true
            maximumLength: 6
            validator: RegularExpressionValidator {
                regularExpression: /\d{6}$/
            }
            onAccepted: root.verify()
        }
    }

    C.Button {
        id: verifyButton

        objectName: "verifyButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        text: qsTr("Verify")
        enabled: codeField.acceptableInput
        onClicked: root.verify()
    }
}
