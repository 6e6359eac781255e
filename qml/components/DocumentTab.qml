import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.utils 1.0

// The documents tab of a record: its document types, each with its current file
// and that file's issue and expiration dates. Holders of `editRight` upload a
// type's file through the file editor and add, hide, show and remove types. The
// list's errors go to the hosting editor through `error`.
ColumnLayout {
    id: root

    property QtObject model: null
    property var editRight
    property bool readOnly: false
    // The file editor of the documents (the owner's files table).
    property string fileEditorName: "company_files"
    property url editPageSource: "qrc:/qml/EditViewPage.qml"
    readonly property bool editAllowed: !readOnly && editRight !== undefined && Rights.hasRight(editRight)
    readonly property int currentIndex: list.currentIndex

    signal error(string errorText)

    function dateText(value) {
        return value instanceof Date && !isNaN(value.getTime()) ? value.toLocaleDateString(Qt.locale(), Locale.ShortFormat) : ""
    }

    // Reads the document types and their files again.
    function load() {
        if (root.model)
            root.model.select()
    }

    // Opens the file editor on the file of the row, or on a new file of its type.
    function openFile(index) {
        if (!root.model || index < 0 || index >= list.count)
            return
        const row = list.itemAtIndex(index)
        if (!row)
            return
        editorPopup.open()
        editorLoader.setSource(root.editPageSource, {"name": root.fileEditorName, "closeOnSave": true,
                                   "analyticsName": "File"})
        const page = editorLoader.item
        const model = page ? page.editModel : null
        if (!model)
            return
        model.foreignKey = root.model.foreignKeyId()
        if ("documentTypeEnabled" in model)
            model.documentTypeEnabled = false
        if (row.fileId > 0) {
            page.load(String(row.fileId))
        } else {
            page.load("", true)
            if ("documentType" in model)
                model.documentType = String(row.documentTypeId)
        }
    }

    spacing: 5

    Connections {
        target: root.model
        ignoreUnknownSignals: true

        function onError(errorText) {
            root.error(errorText)
        }
    }

    RowLayout {
        spacing: 5
        Layout.fillWidth: true

        Button {
            objectName: "uploadDocument"
            text: qsTr("Upload")
            icon.name: "add"
            enabled: root.editAllowed && list.currentIndex >= 0
            onClicked: root.openFile(list.currentIndex)
        }
        TextField {
            id: typeName

            objectName: "documentTypeName"
            placeholderText: qsTr("New document type")
            maximumLength: 100
            enabled: root.editAllowed
            Layout.fillWidth: true
        }
        Button {
            objectName: "addDocumentType"
            text: qsTr("Add Type")
            enabled: root.editAllowed && typeName.text.trim() !== ""
            onClicked: {
                root.model.createDocumentType(typeName.text.trim())
                typeName.text = ""
            }
        }
        Button {
            objectName: "hideDocumentType"
            text: list.currentItem && list.currentItem.hidden ? qsTr("Show") : qsTr("Hide")
            enabled: root.editAllowed && !!list.currentItem
            onClicked: {
                if (list.currentItem.hidden)
                    root.model.showDocumentType(list.currentItem.documentTypeId)
                else
                    root.model.hideDocumentType(list.currentItem.documentTypeId)
            }
        }
        Button {
            objectName: "removeDocumentType"
            text: qsTr("Remove")
            icon.name: "delete"
            enabled: root.editAllowed && !!list.currentItem
            onClicked: root.model.removeDocumentType(list.currentItem.documentTypeId)
        }
        CheckBox {
            objectName: "showHidden"
            text: qsTr("Show hidden")
            visible: !!root.model && (root.model.countHidden > 0 || root.model.showHidden)
            checked: !!root.model && root.model.showHidden
            onToggled: root.model.showOrHideHiddenDocumentType()
        }
    }

    ListView {
        id: list

        objectName: "documentsList"
        model: root.model
        clip: true
        currentIndex: -1
        Layout.fillWidth: true
        Layout.fillHeight: true

        header: RowLayout {
            width: list.width
            spacing: 10

            Label {
                text: qsTr("Document Type")
                font.bold: true
                Layout.preferredWidth: list.width * 0.3
            }
            Label {
                text: qsTr("File")
                font.bold: true
                Layout.fillWidth: true
            }
            Label {
                text: qsTr("Issued")
                font.bold: true
                Layout.preferredWidth: 100
            }
            Label {
                text: qsTr("Expiration")
                font.bold: true
                Layout.preferredWidth: 100
            }
        }

        delegate: Rectangle {
            required property int index
            required property string name
            required property string fileName
            required property var issuedDate
            required property var expirationDate
            required property int fileId
            required property int documentTypeId
            required property bool hidden

            width: list.width
            height: 30
            color: ListView.isCurrentItem ? "#D6EAF8" : "transparent"
            opacity: hidden ? 0.5 : 1.0

            RowLayout {
                anchors.fill: parent
                spacing: 10

                Label {
                    text: parent.parent.name
                    elide: Text.ElideRight
                    Layout.preferredWidth: list.width * 0.3
                }
                Label {
                    text: parent.parent.fileName
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
                Label {
                    text: root.dateText(parent.parent.issuedDate)
                    Layout.preferredWidth: 100
                }
                Label {
                    text: root.dateText(parent.parent.expirationDate)
                    Layout.preferredWidth: 100
                }
            }

            MouseArea {
                anchors.fill: parent
                onClicked: list.currentIndex = parent.index
                onDoubleClicked: {
                    list.currentIndex = parent.index
                    if (root.editAllowed)
                        root.openFile(parent.index)
                }
            }
        }
    }

    Popup {
        id: editorPopup

        objectName: "documentEditorPopup"
        parent: Controls.Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: 400
        height: 230
        padding: 0
        onClosed: editorLoader.source = ""

        contentItem: Loader {
            id: editorLoader
        }

        Connections {
            target: editorLoader.item
            ignoreUnknownSignals: true

            function onClose() {
                editorPopup.close()
            }

            function onSaved() {
                root.load()
            }
        }
    }
}
