import QtQuick
import QtQuick.Controls as Controls

// A short-lived coloured strip at the top of a page for an error, a message or a warning.
Controls.Label {
    id: root

    function show(message, foreground, background) {
        text = message
        color = foreground
        backgroundRect.color = background
        visible = true
        hideTimer.start()
    }

    function showError(message) {
        show(message, "#fdfdfd", "#EB5858")
    }

    function showMessage(message) {
        show(message, "#fdfdfd", "green")
    }

    function showWarning(message) {
        show(message, "black", "yellow")
    }

    function hideMessage() {
        hideTimer.stop()
        visible = false
    }

    z: 100
    visible: false
    opacity: 0.8
    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    y: 5
    width: Math.min(implicitWidth + height / 2, parent ? parent.width - 20 : implicitWidth)
    height: Math.min(implicitHeight + 14, 410)
    leftPadding: 3
    rightPadding: 3
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    wrapMode: Text.Wrap
    elide: Text.ElideRight
    font.pixelSize: 14

    background: Rectangle {
        id: backgroundRect

        radius: 5
    }

    Timer {
        id: hideTimer

        interval: 8000
        onTriggered: root.visible = false
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.visible = false
    }
}
