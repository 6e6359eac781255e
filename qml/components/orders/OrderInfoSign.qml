import QtQuick
import "../tooltip" as Tips

// The comments sign of the order page: the info picture whose hover shows a text
// (a location's or a customer's comments) as a plain tool tip.
Image {
    id: root

    property string text

    source: "qrc:/images/info_hover.png"
    sourceSize: Qt.size(40, 40)
    fillMode: Image.PreserveAspectFit

    MouseArea {
        id: hover

        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.NoButton
    }

    Tips.ControlToolTip {
        control: root
        shown: hover.containsMouse
        text: root.text
        toolTipObjectName: root.objectName + "Tip"
    }
}
