import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import "qrc:/qml/components" as C

// "Full Report" or "Short Report": the switch on means the short report, and each
// change writes the controller's fullReport (never at start).
RowLayout {
    id: root

    required property QtObject controller
    readonly property alias checked: typeSwitch.checked

    Layout.fillWidth: true
    Layout.topMargin: 15
    Layout.bottomMargin: 10

    Item { Layout.fillWidth: true }

    TypeLabel {
        objectName: "fullReportLabel"
        text: qsTr("Full Report")
        chosen: !typeSwitch.checked
        onClicked: typeSwitch.checked = false
    }

    Item { Layout.fillWidth: true }

    Controls.Switch {
        id: typeSwitch

        objectName: "reportTypeSwitch"
        onCheckedChanged: root.controller.fullReport = !checked
    }

    Item { Layout.fillWidth: true }

    TypeLabel {
        objectName: "shortReportLabel"
        text: qsTr("Short Report")
        chosen: typeSwitch.checked
        onClicked: typeSwitch.checked = true
    }

    Item { Layout.fillWidth: true }

    component TypeLabel: C.Label {
        id: label

        property bool chosen: false

        signal clicked()

        Layout.minimumWidth: 60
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
