import QtQuick
import QtQuick.Controls as Controls

// The message line of a page, shown over the top of its parent for 8 seconds or
// until clicked: errors in white on red, messages on green, warnings in black on yellow.
Rectangle {
    id: root

    property alias text: label.text

    function showError(text) {
        d.show(text, "#EB5858", "white")
    }

    function showMessage(text) {
        d.show(text, "#4CAF50", "white")
    }

    function showWarning(text) {
        d.show(text, "#FFD54F", "black")
    }

    anchors.top: parent ? parent.top : undefined
    anchors.left: parent ? parent.left : undefined
    anchors.right: parent ? parent.right : undefined
    height: Math.max(30, label.implicitHeight + 10)
    z: 100
    visible: false

    QtObject {
        id: d

        function show(text, background, foreground) {
            root.color = background
            label.color = foreground
            label.text = text
            root.visible = true
            hideTimer.restart()
        }
    }

    Timer {
        id: hideTimer

        interval: 8000
        onTriggered: root.visible = false
    }

    Controls.Label {
        id: label

        objectName: "notifierText"
        anchors.fill: parent
        anchors.margins: 5
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.visible = false
    }
}
