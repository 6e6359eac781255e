import QtQuick
import QtQuick.Controls as Controls

// The legend of a pie chart: one entry a line, the labels elided at maximumWidth.
Column {
    id: root

    // Entries {color, borderColor, label}.
    property var legendData: []
    property real maximumWidth: 150

    objectName: "verticalLegend"
    spacing: 12

    Repeater {
        model: root.legendData

        Row {
            required property var modelData

            objectName: "legendEntry"
            spacing: 6

            Rectangle {
                objectName: "legendColor"
                anchors.verticalCenter: parent.verticalCenter
                width: 8
                height: 8
                color: parent.modelData.color
                border.width: 1
                border.color: parent.modelData.borderColor
            }
            Controls.Label {
                objectName: "legendLabel"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, Math.min(implicitWidth, root.maximumWidth - 14))
                text: parent.modelData.label
                textFormat: Text.PlainText
                elide: Text.ElideRight
            }
        }
    }
}
