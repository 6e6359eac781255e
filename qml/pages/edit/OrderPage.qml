import QtQuick
import QtQuick.Layouts
import "../../components" as C

// The order: its id, status and load number.
EditPage {
    id: root

    implicitWidth: 420
    implicitHeight: grid.implicitHeight + 20

    GridLayout {
        id: grid

        anchors.fill: parent
        anchors.margins: 10
        columns: 2
        columnSpacing: 10
        rowSpacing: 10

        C.Label {
            text: qsTr("ID")
        }
        C.TextField {
            objectName: "id"
            Layout.fillWidth: true
            readOnly: true
            text: root.editModel.itemId
        }

        C.Label {
            text: qsTr("Status")
        }
        C.TextField {
            objectName: "status"
            Layout.fillWidth: true
            readOnly: true
            text: root.editModel.statusDisplayText
        }

        C.Label {
            text: qsTr("Load #")
        }
        C.TextField {
            objectName: "loadNumber"
            Layout.fillWidth: true
            readOnly: true
            text: root.editModel.loadNumber
        }

        Item {
            Layout.columnSpan: 2
            Layout.fillHeight: true
        }
    }
}
