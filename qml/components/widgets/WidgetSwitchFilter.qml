import QtQuick
import QtQuick.Controls as Controls

// A switch filter of a dashboard tile: its options in a row, the current one
// enabled and the others greyed; a click makes the next option current (the first
// after the last). The widget's property is true only while the first option is.
Item {
    id: root

    property QtObject target: null
    property string filterProperty
    property QtObject options: null
    property int currentIndex: 0
    readonly property alias count: optionRepeater.count

    objectName: "switchFilter"
    implicitHeight: 20
    height: 20
    // Every option with one separator, the last option's included.
    width: optionRow.implicitWidth + (count > 0 ? separatorMetrics.implicitWidth : 0)

    Binding {
        target: root.target
        property: root.filterProperty
        value: root.currentIndex === 0
        when: root.target !== null && root.filterProperty !== ""
        restoreMode: Binding.RestoreNone
    }

    Controls.Label {
        id: separatorMetrics

        visible: false
        text: " / "
    }

    Row {
        id: optionRow

        height: parent.height

        Repeater {
            id: optionRepeater

            model: root.options

            Row {
                id: option

                required property int index
                required property string text

                height: 20

                Controls.Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: option.text
                    textFormat: Text.PlainText
                    enabled: root.currentIndex === option.index
                }
                Controls.Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: " / "
                    visible: option.index < root.count - 1
                }
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.currentIndex = root.count > 0 ? (root.currentIndex + 1) % root.count : 0
    }
}
