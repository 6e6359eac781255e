import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import "qrc:/qml/components" as C

// A two-sided switch of the controls panel: a label each side, the chosen side's
// in "#0D98DA"; clicking a label turns the switch to that side. switched(checked)
// follows every change after start, never the initial state.
RowLayout {
    id: root

    property alias leftText: leftLabel.text
    property alias rightText: rightLabel.text
    property alias checked: sideSwitch.checked
    property int labelSize: 12
    property alias leftObjectName: leftLabel.objectName
    property alias rightObjectName: rightLabel.objectName
    property alias switchObjectName: sideSwitch.objectName

    signal switched(bool checked)

    Layout.fillWidth: true
    Component.onCompleted: d.started = true

    QtObject {
        id: d

        property bool started: false
    }

    Item { Layout.fillWidth: true }

    SideLabel {
        id: leftLabel

        chosen: !sideSwitch.checked
        onClicked: sideSwitch.checked = false
    }

    Item { Layout.fillWidth: true }

    Controls.Switch {
        id: sideSwitch

        onCheckedChanged: {
            if (d.started)
                root.switched(checked)
        }
    }

    Item { Layout.fillWidth: true }

    SideLabel {
        id: rightLabel

        chosen: sideSwitch.checked
        onClicked: sideSwitch.checked = true
    }

    Item { Layout.fillWidth: true }

    component SideLabel: C.Label {
        id: label

        property bool chosen: false

        signal clicked()

        Layout.minimumWidth: 60
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: root.labelSize
        font.bold: true
        color: chosen ? "#0D98DA" : "lightgray"

        MouseArea {
            anchors.fill: parent
            onClicked: label.clicked()
        }
    }
}
