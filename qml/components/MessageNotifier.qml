import QtQuick
import QtQuick.Controls as Controls
import tms.enums 1.0
import tms.utils 1.0

// The page's message strip: a short-lived coloured label at the top of its parent
// for an error, a message or a warning. It hides itself 8 seconds after it was
// first shown, or at once on a click; a second text shown meanwhile keeps the
// first one's time. The text often comes from a server or a load board: it is
// shown as it is, never as markup; only a list's message of a search that found
// nothing, our own markup around what the user typed, shows as styled text.
Controls.Label {
    id: root

    // The timer that hides the strip (tests fire it themselves).
    readonly property alias hideTimer: timer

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
    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    y: parent ? parent.y + 5 : 5
    height: Math.min(layout.contentHeight + 14, 410)
    width: text.length > 2 ? Math.min(measure.implicitWidth + height / 2, d.widthLimit) : height
    opacity: 0.8
    leftPadding: 3
    rightPadding: 3
    topPadding: 0
    bottomPadding: 0
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    textFormat: Text.PlainText
    wrapMode: Text.WordWrap
    elide: Text.ElideRight
    font.pixelSize: d.large ? 30 : 14

    background: Rectangle {
        objectName: "messageBackground"
        radius: 5
    }

    Behavior on opacity {
        NumberAnimation { duration: 100 }
    }

    QtObject {
        id: d

        readonly property real widthLimit: root.parent ? root.parent.width - 20 : Number.MAX_VALUE
        property bool large: false

        function show(text, textColor, backgroundColor, size) {
            root.textFormat = HttpFilterFormatter.isNoResultMessage(text) ? Text.StyledText : Text.PlainText
            root.text = text
            root.color = textColor
            d.large = size === QBEnabled.TextLarge
            root.background.color = backgroundColor
            root.visible = true
            // A running timer goes on: the first text's time counts.
            timer.start()
        }
    }

    // The text's natural width: one line, or the longest of its own lines.
    Text {
        id: measure

        visible: false
        text: root.text
        textFormat: root.textFormat
        font: root.font
    }

    // The text laid out as the strip shows it, for its height.
    Text {
        id: layout

        visible: false
        width: Math.min(measure.implicitWidth, d.widthLimit - root.leftPadding - root.rightPadding)
        text: root.text
        textFormat: root.textFormat
        font: root.font
        wrapMode: Text.WordWrap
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
