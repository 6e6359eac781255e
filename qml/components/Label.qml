import QtQuick
import QtQuick.Controls as Controls
import "tooltip" as Tips

// The library label, with the tool tip of the field controls.
Controls.Label {
    id: root

    property string toolTipText
    property bool toolTipVisible: false
    property bool showFullToolTip: false
    readonly property bool hovered: hoverArea.containsMouse

    MouseArea {
        id: hoverArea

        anchors.fill: parent
        enabled: root.toolTipText !== ""
        hoverEnabled: true
        acceptedButtons: Qt.NoButton
        onEntered: root.toolTipVisible = root.toolTipText !== ""
        onExited: root.toolTipVisible = false
    }

    Tips.ControlToolTip {
        control: root
        shown: root.toolTipVisible
        text: root.toolTipText
        showFullToolTip: root.showFullToolTip
    }
}
