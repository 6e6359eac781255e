import QtQuick
import QtQuick.Controls as Controls
import "tooltip" as Tips

// The library label, with the tool tip of the field controls. Its hover area and
// tip are made once it has a tip text: a record page holds many labels and few of
// them ever get one.
Controls.Label {
    id: root

    property string toolTipText
    property bool toolTipVisible: false
    property bool showFullToolTip: false
    readonly property bool hovered: d.hoverArea !== null && d.hoverArea.containsMouse

    onToolTipTextChanged: d.make()
    Component.onCompleted: d.make()

    QtObject {
        id: d

        property MouseArea hoverArea: null

        function make() {
            if (hoverArea === null && root.toolTipText !== "")
                hoverArea = hoverComponent.createObject(root)
        }
    }

    Component {
        id: hoverComponent

        MouseArea {
            anchors.fill: parent
            enabled: root.toolTipText !== ""
            hoverEnabled: true
            acceptedButtons: Qt.NoButton
            onEntered: root.toolTipVisible = root.toolTipText !== ""
            onExited: root.toolTipVisible = false

            Tips.ControlToolTip {
                control: root
                shown: root.toolTipVisible
                text: root.toolTipText
                showFullToolTip: root.showFullToolTip
            }
        }
    }
}
