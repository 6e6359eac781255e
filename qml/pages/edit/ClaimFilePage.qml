import QtQuick
import QtQuick.Layouts
import tms.dialogs 1.0
import "../../components" as C

// One document of a claim: the file, chosen once when the record is made, its
// claim document type and a comment.
EditPage {
    id: root

    implicitHeight: grid.implicitHeight

    FileOpenDialog {
        id: fileDialog

        onAccepted: {
            if (root.editModel)
                root.editModel.fileName = fileName
        }
    }

    GridLayout {
        id: grid

        anchors.fill: parent
        columns: 2
        columnSpacing: 10
        rowSpacing: 6

        C.Label {
            text: qsTr("File*")
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 5

            C.TextField {
                objectName: "fileName"
                Layout.fillWidth: true
                readOnly: true
                mandatory: true
                autoScroll: true
                modifiedOnReadOnly: true
                bindingTarget: root.editModel
                bindingProperty: "fileName"
            }
            C.Button {
                objectName: "uploadButton"
                icon.name: "upload"
                enabled: root.editModel !== null && root.editModel.itemId === ""
                onClicked: fileDialog.open()
            }
        }

        C.Label {
            text: qsTr("Type")
        }
        C.ComboBox {
            objectName: "type"
            Layout.fillWidth: true
            model: root.editModel ? root.editModel.typeModel : null
            textRole: "text"
            valueRole: "value"
            bindingTarget: root.editModel
            bindingProperty: "type"
        }

        C.Label {
            text: qsTr("Comments")
        }
        C.TextField {
            objectName: "comments"
            Layout.fillWidth: true
            maximumLength: 255
            bindingTarget: root.editModel
            bindingProperty: "comment"
        }

        Item {
            Layout.columnSpan: 2
            Layout.fillHeight: true
        }
    }
}
