import QtQuick
import QtQuick.Controls as Controls
import "qrc:/qml/components" as C

// A combo filter of a dashboard tile: a small white box over the filter's
// options, bound both ways to the widget's property.
Item {
    id: root

    property QtObject target: null
    property string filterProperty
    property QtObject options: null
    property alias comboBox: box

    objectName: "comboFilter"
    width: 100
    height: 20

    C.ComboBox {
        id: box

        objectName: "comboFilterBox"
        anchors.fill: parent
        implicitHeight: 20
        model: root.options
        bindingTarget: root.target
        bindingProperty: root.filterProperty

        contentItem: Controls.Label {
            text: box.displayText
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignRight
            verticalAlignment: Text.AlignVCenter
            rightPadding: 10
            elide: Text.ElideRight
        }
        background: Rectangle {
            color: "white"
        }
        indicator: Image {
            objectName: "comboFilterArrow"
            x: box.width - width
            y: -2
            source: "qrc:/images/arrow.png"
            rotation: box.popup.visible ? 180 : 0
        }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        acceptedButtons: Qt.NoButton
    }
}
