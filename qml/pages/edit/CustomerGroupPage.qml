import QtQuick
import QtQuick.Layouts
import "../../components" as C

// One customer group: a named set of customers used for sorting.
EditPage {
    id: root

    analyticsName: "Customer Group"
    implicitWidth: grid.implicitWidth
    implicitHeight: grid.implicitHeight

    GridLayout {
        id: grid

        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: 380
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
            text: qsTr("Name*")
        }
        C.TextField {
            objectName: "name"
            Layout.fillWidth: true
            mandatory: true
            bindingTarget: root.editModel
            bindingProperty: "name"
        }
    }
}
