import QtQuick
import QtQuick.Controls as Controls

// The frame of a dashboard tile: a titled, bordered card of one grid cell.
Item {
    id: root

    property string name
    property QtObject widgetModel
    default property alias content: contentArea.data

    width: 340
    height: 360

    Rectangle {
        anchors.fill: parent
        anchors.margins: 5
        radius: 5
        color: "white"
        border.color: "lightgrey"

        Controls.Label {
            id: titleLabel

            objectName: "widgetTitle"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 10
            text: root.name
            font.bold: true
            elide: Text.ElideRight
        }

        Item {
            id: contentArea

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: titleLabel.bottom
            anchors.bottom: parent.bottom
            anchors.margins: 10
            clip: true
        }
    }
}
