import QtQuick
import QtQuick.Layouts
import "../../components" as C

// One period of a driver's time off: its first and last day and a comment. The
// two dates are not compared.
EditPage {
    id: root

    implicitWidth: grid.implicitWidth
    implicitHeight: grid.implicitHeight

    GridLayout {
        id: grid

        anchors.fill: parent
        anchors.margins: 10
        columns: 2
        columnSpacing: 10
        rowSpacing: 10

        C.Label {
            text: qsTr("From*")
        }
        C.DateField {
            objectName: "from"
            Layout.fillWidth: true
            mandatory: true
            bindingTarget: root.editModel
            bindingProperty: "from"
        }

        C.Label {
            text: qsTr("To*")
        }
        C.DateField {
            objectName: "to"
            Layout.fillWidth: true
            mandatory: true
            bindingTarget: root.editModel
            bindingProperty: "to"
        }

        C.Label {
            Layout.alignment: Qt.AlignTop
            text: qsTr("Comments")
        }
        C.TextArea {
            objectName: "comments"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 70
            maximumLength: 255
            bindingTarget: root.editModel
            bindingProperty: "comments"
        }
    }
}
