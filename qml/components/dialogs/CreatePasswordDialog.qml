import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import ".." as C

// Collects the new password the server demands at sign-in; Back gives up.
Controls.Dialog {
    id: root

    signal passwordCreated(string password)

    objectName: "createPasswordDialog"
    parent: Controls.Overlay.overlay
    anchors.centerIn: parent
    width: 400
    height: 200
    modal: true
    closePolicy: Controls.Popup.NoAutoClose
    padding: 0

    onOpened: {
        pane.clear()
        pane.firstField.forceActiveFocus()
    }

    C.Label {
        x: 10
        y: 5
        text: qsTr("Create Password")
        font.bold: true
        font.pointSize: 10
    }

    PasswordPane {
        id: pane

        anchors.fill: parent
        anchors.topMargin: 25
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        anchors.bottomMargin: buttons.height + 10
    }

    RowLayout {
        id: buttons

        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10

        C.Button {
            objectName: "backButton"
            text: qsTr("Back")
            onClicked: root.reject()
        }
        C.Button {
            objectName: "nextButton"
            text: qsTr("Next")
            enabled: pane.acceptable
            onClicked: {
                root.passwordCreated(pane.firstField.text)
                root.close()
            }
        }
    }
}
