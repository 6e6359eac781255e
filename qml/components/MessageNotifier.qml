import QtQuick
import QtQuick.Controls as Controls

// A short-lived coloured strip at the top of a page with an error, a message or a
// warning; it hides after 8 seconds or on a click.
Controls.Label {
    id: root

    function showError(text, size) {
        d.show(text, "#fdfdfd", "#EB5858", size)
    }

    function showMessage(text, size) {
        d.show(text, "#fdfdfd", "green", size)
    }

    function showWarning(text, size) {
        d.show(text, "black", "yellow", size)
    }

    function hideMessage() {
        timer.stop()
        visible = false
    }

    z: 100
    visible: false
    opacity: 0.8
    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    y: 5
    height: Math.min(implicitHeight + 14, 410)
    width: parent ? Math.min(implicitWidth + height / 2, parent.width - 20) : implicitWidth
    leftPadding: 3
    rightPadding: 3
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    wrapMode: Text.WordWrap
    elide: Text.ElideRight

    background: Rectangle {
        id: background

        radius: 5
    }

    QtObject {
        id: d

        function show(text, textColor, backgroundColor, size) {
            root.text = text
            root.color = textColor
            root.font.pixelSize = size === 2 ? 30 : 14
            background.color = backgroundColor
            root.visible = true
            timer.start()
        }
    }

    Timer {
        id: timer

        interval: 8000
        onTriggered: root.visible = false
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.visible = false
    }
}
