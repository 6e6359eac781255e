import QtQuick
import QtQuick.Controls as Controls

// The tool tip of a zoomed chart: white centred text, as wide as the text plus
// 10 but at most maximumWidth; the text wraps only when it would not fit.
Controls.ToolTip {
    id: root

    // Set while the pointer is over a bar or slice.
    property bool shown: false
    property real maximumWidth: 0

    visible: shown && text !== ""
    clip: true
    leftPadding: 5
    rightPadding: 5
    width: Math.min(metrics.advanceWidth + 10, maximumWidth)
    delay: 0
    timeout: -1

    contentItem: Text {
        id: tipText

        text: root.text
        textFormat: Text.PlainText
        color: "#ffffff"
        horizontalAlignment: Text.AlignHCenter
    }

    onAboutToShow: {
        tipText.wrapMode = Text.NoWrap
        if (tipText.contentWidth + 10 > root.maximumWidth)
            tipText.wrapMode = Text.WordWrap
    }

    TextMetrics {
        id: metrics

        font: tipText.font
        text: root.text
    }
}
