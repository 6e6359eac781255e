import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Controls.Imagine

// The tab of the horizontal tab bars above some pages' content.
Controls.TabButton {
    id: root

    // The current tab's title colour (a bar whose titles must keep their widths marks
    // the current tab by colour rather than by weight).
    property color checkedTextColor: "#656d78"

    Imagine.path: "qrc:/imagine-assets"
    font.pixelSize: 14
    font.bold: checked

    contentItem: Controls.Label {
        text: root.text
        font: root.font
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: !root.enabled ? "#e6e9ed" : root.checked ? root.checkedTextColor : "#656d78"
    }
}
