import QtQuick
import QtQuick.Controls as Controls

// The library label, with the tool tip of the field controls. Its hover area and
// tip are made once it has a tip text: a record page holds many labels and few of
// them ever get one.
Controls.Label {
    id: root

    property string toolTipText
    property bool toolTipVisible: false
    property bool showFullToolTip: false
    readonly property bool hovered: d.hoverArea !== null && d.hoverArea.containsMouse

    // The style has no picture for a label's background: none is made for each label.
    background: null

    onToolTipTextChanged: d.make()
    Component.onCompleted: d.make()

    QtObject {
        id: d

        property MouseArea hoverArea: null

        function make() {
            if (hoverArea === null && root.toolTipText !== "")
                hoverArea = Qt.createComponent("private/LabelHoverArea.qml").createObject(root, {"label": root})
        }
    }
}
