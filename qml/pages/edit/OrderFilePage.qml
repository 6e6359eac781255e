import QtQuick
import QtQuick.Layouts
import tms.dialogs 1.0
import "../../components" as C

// One document of an order: the file, chosen once when the record is made, its
// kind (proof of delivery, rate confirmation, bill of lading ...), a comment and
// whether it is approved.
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
        columns: 3
        columnSpacing: 10
        rowSpacing: 6

        C.Label {
            text: qsTr("File*")
        }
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
            enabled: root.editModel !== null && root.editModel.isNew
            onClicked: fileDialog.open()
        }

        C.Label {
            text: qsTr("Type")
        }
        C.ComboBox {
            objectName: "type"
            Layout.columnSpan: 2
            Layout.fillWidth: true
            model: root.editModel ? root.editModel.typeModel : null
            bindingTarget: root.editModel
            bindingProperty: "type"
        }

        C.Label {
            text: qsTr("Comments")
        }
        C.TextField {
            objectName: "comments"
            Layout.columnSpan: 2
            Layout.fillWidth: true
            maximumLength: 255
            bindingTarget: root.editModel
            bindingProperty: "comment"
        }

        C.Label {
            text: qsTr("Approved")
        }
        C.CheckBox {
            objectName: "approved"
            Layout.columnSpan: 2
            bindingTarget: root.editModel
            bindingProperty: "approved"
        }

        Item {
            Layout.columnSpan: 3
            Layout.fillHeight: true
        }
    }
}
