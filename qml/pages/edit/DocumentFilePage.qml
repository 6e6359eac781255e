import QtQuick
import QtQuick.Layouts
import tms.dialogs 1.0
import tms.models 1.0
import "../../components" as C

// One document file of a company or a driver: the file, chosen once when the
// record is made, its document type, its issue and expiration dates and a comment.
// Without the owner's edit right every field is read-only.
EditPage {
    id: root

    implicitHeight: grid.implicitHeight

    FileOpenDialog {
        id: fileDialog

        objectName: "documentFileDialog"
        // The model drops the bytes of a file chosen before only once it knows
        // that a new one was picked.
        onAccepted: {
            if (!root.editModel)
                return
            root.editModel.loadNewFile = true
            root.editModel.fileName = fileName
        }
    }

    SuggestionsListFilterModel {
        id: documentTypes

        model: root.editModel ? root.editModel.documentTypeModel : null
        searchText: documentType.text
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
                toolTipText: qsTr("Upload")
                enabled: !root.readOnly && root.editModel !== null && root.editModel.itemId === ""
                onClicked: fileDialog.open()
            }
        }

        C.Label {
            text: qsTr("Document Type")
        }
        C.SuggestionEditField {
            id: documentType

            objectName: "documentType"
            Layout.fillWidth: true
            model: documentTypes
            expandEnabled: true
            enabled: root.editModel !== null && root.editModel.documentTypeEnabled
            bindingTarget: root.editModel
            bindingProperty: "documentType"
        }

        C.Label {
            text: qsTr("Issued")
        }
        C.DateField {
            objectName: "issuedDate"
            Layout.fillWidth: true
            isReadOnly: root.readOnly
            bindingTarget: root.editModel
            bindingProperty: "issuedDate"
        }

        C.Label {
            text: qsTr("Expiration")
        }
        C.DateField {
            objectName: "expirationDate"
            Layout.fillWidth: true
            isReadOnly: root.readOnly
            bindingTarget: root.editModel
            bindingProperty: "expirationDate"
        }

        C.Label {
            text: qsTr("Comments")
        }
        C.TextField {
            objectName: "comments"
            Layout.fillWidth: true
            isReadOnly: root.readOnly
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
