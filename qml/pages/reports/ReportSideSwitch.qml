import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import "qrc:/qml/components" as C

// A switch between two labelled sides ("By Pickup Date" | "By Delivery Date"):
// a click on a label moves the switch to its side, the chosen side's label is
// blue. `switched` follows each change made on the page, never the start value.
RowLayout {
    id: root

    property alias leftText: left.text
    property alias rightText: right.text
    // On means the right side.
    property alias checked: sideSwitch.checked
    property alias switchObjectName: sideSwitch.objectName
    // Switches stacked one above the other line up when their labels are given one width.
    property real labelWidth: -1

    signal switched(bool on)

    function setOn(on) {
        if (sideSwitch.checked === on)
            return
        sideSwitch.checked = on
        root.switched(on)
    }

    Layout.fillWidth: true

    SideLabel {
        id: left

        chosen: !sideSwitch.checked
        onClicked: root.setOn(false)
    }

    Item { Layout.fillWidth: true }

    Controls.Switch {
        id: sideSwitch

        onToggled: root.switched(checked)
    }

    Item { Layout.fillWidth: true }

    SideLabel {
        id: right

        chosen: sideSwitch.checked
        onClicked: root.setOn(true)
    }

    component SideLabel: C.Label {
        id: label

        property bool chosen: false

        signal clicked()

        Layout.minimumWidth: 60
        Layout.preferredWidth: root.labelWidth
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: 12
        font.bold: true
        color: chosen ? "#0D98DA" : "lightgray"

        MouseArea {
            anchors.fill: parent
            onClicked: label.clicked()
        }
    }
}
