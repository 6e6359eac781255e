import QtQuick
import QtQuick.Controls as Controls

// The legend of a bar chart: its entries in a flow that wraps onto further lines.
Flow {
    id: root

    // Entries {color, borderColor, label}.
    property var legendData: []
    // The widest the legend may be; a longer label is elided to fit it.
    property real maximumWidth: 10000
    // The width of all entries on one line.
    readonly property real naturalWidth: {
        let sum = 0
        for (let i = 0; i < entries.count; ++i) {
            const entry = entries.itemAt(i)
            if (entry)
                sum += entry.implicitWidth + (i > 0 ? spacing : 0)
        }
        return sum
    }

    objectName: "horizontalLegend"
    spacing: 12

    Repeater {
        id: entries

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
