import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.utils 1.0

// The dashboard tile of a list of figures: a title and a value per row, in
// alternating colours, with the row's tool tip while the pointer is over it.
WidgetItem {
    id: root

    objectName: "widgetDataList"

    ListView {
        objectName: "dataList"
        anchors.fill: parent
        clip: true
        interactive: false
        model: root.widgetModel

        delegate: Item {
            id: row

            required property int index
            required property string title
            required property string value
            required property string toolTip

            objectName: "dataListRow"
            width: ListView.view.width
            height: 30

            Rectangle {
                objectName: "rowBackground"
                anchors.fill: parent
                color: row.index % 2 === 0 ? "#e7f5fb" : "#ffffff"
            }

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 5
                anchors.rightMargin: 5
                spacing: 0

                Controls.Label {
                    text: row.title
                    textFormat: Text.PlainText
                }
                Item {
                    Layout.fillWidth: true
                }
                Controls.Label {
                    text: row.value
                    textFormat: Text.PlainText
                }
            }

            MouseArea {
                id: hoverArea

                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.NoButton
            }

            Controls.ToolTip {
                id: tip

                objectName: "rowToolTip"
                // The window holding the tile, or its top item.
                readonly property var window: WindowFactory.getParentWindow(root)
                readonly property real windowWidth: window ? window.width : 0

                visible: hoverArea.containsMouse && row.toolTip !== ""
                clip: true
                // The text area is the text's width plus 10.
                leftPadding: 5
                rightPadding: 5
                width: Math.min(measure.width, windowWidth / 2) + 20
                text: row.toolTip

                contentItem: Text {
                    id: tipText

                    text: tip.text
                    textFormat: Text.PlainText
                    color: "#ffffff"
                    wrapMode: Text.NoWrap
                }

                onAboutToShow: {
                    tipText.wrapMode = Text.NoWrap
                    if (tipText.contentWidth + 10 > tip.availableWidth)
                        tipText.wrapMode = Text.WordWrap
                }

                TextMetrics {
                    id: measure

                    font: tipText.font
                    text: row.toolTip
                }
            }
        }
    }
}
