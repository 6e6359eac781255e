import QtQuick
import "../tooltip" as Tips

// The hover area of a label with a tip text, and the tip it shows.
MouseArea {
    id: root

    required property Item label

    anchors.fill: parent
    enabled: label.toolTipText !== ""
    hoverEnabled: true
    acceptedButtons: Qt.NoButton
    onEntered: label.toolTipVisible = label.toolTipText !== ""
    onExited: label.toolTipVisible = false

    Tips.ControlToolTip {
        control: root.label
        shown: root.label.toolTipVisible
        text: root.label.toolTipText
        showFullToolTip: root.label.showFullToolTip
    }
}
