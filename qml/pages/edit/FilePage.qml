import QtQuick
import QtQuick.Layouts
import tms.dialogs 1.0
import "../../components" as C

// One file attached to a record: the file, chosen once when the record is made,
// an expiration date where the owner keeps one, and a comment.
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

        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        // Narrower only in a host that has no room for it.
        width: Math.min(380, root.width)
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
            enabled: root.editModel !== null && root.editModel.itemId === ""
            onClicked: fileDialog.open()
        }

        C.Label {
            visible: expiration.visible
            text: qsTr("Expiration")
        }
        C.DateField {
            id: expiration

            objectName: "expiration"
            Layout.columnSpan: 2
            Layout.fillWidth: true
            visible: root.editModel !== null && root.editModel.showExpirationDate
            bindingTarget: root.editModel
            bindingProperty: "expirationDate"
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
    }
}
