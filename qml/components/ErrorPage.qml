import QtQuick
import QtQuick.Controls as Controls

// Tells why a file or page cannot be shown.
Page {
    id: root

    function showError(fileName, text) {
        message.text = fileName + "\n" + text
    }

    implicitWidth: 800
    implicitHeight: 600
    preferredWidth: 800
    preferredHeight: 600

    Controls.Label {
        id: message

        objectName: "errorText"
        anchors.fill: parent
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: "black"
        font.pixelSize: 14
        // File names come from users and the server: never markup.
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        elide: Text.ElideRight
        clip: true
    }
}
