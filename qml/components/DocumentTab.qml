import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.dialogs 1.0
import tms.models 1.0
import tms.utils 1.0
import "dialogs" as Dialogs

// The documents tab of a company or a driver: one row per document type with the
// type's current file and that file's issue and expiration dates (expired ones
// marked red). Holders of `editRight` add, rename, hide, show and remove types,
// import many at once from a workbook and upload files; everybody who sees a file
// views it in the record window's file viewer and downloads it. The list's errors
// go to the hosting editor through `error`.
ColumnLayout {
    id: root

    property QtObject model: null
    property var editRight
    property bool readOnly: false
    readonly property bool editAllowed: !readOnly && editRight !== undefined && Rights.hasRight(editRight)
    // The record window page that edits one file; tests may give another.
    property url editPageSource: "qrc:/qml/EditViewPage.qml"
    readonly property alias filterModel: filter
    readonly property alias filePopup: filePopup

    signal error(string errorText)

    // Reads the document types and their files again.
    function load() {
        if (root.model)
            root.model.select()
    }

    // Shows the file in the record window's file viewer, the tab's other files a
    // step away.
    function viewFile(fileId) {
        if (!root.model)
            return
        const ids = root.model.filesIdList()
        const position = ids.findIndex(function(id) { return Number(id) === Number(fileId) })
        if (position < 0)
            return
        const popup = d.fileViewer()
        if (!popup)
            return
        popup.viewerController.path = root.model.filesPath()
        popup.viewerController.idList = ids
        popup.viewerController.currentIndex = position
        popup.viewFile()
    }

    function downloadFile(fileId, fileName) {
        d.downloadId = fileId
        saveDialog.fileName = fileName
        saveDialog.open()
    }

    // A new file of the document type shown in row index.
    function uploadFile(index, type) {
        root.editFile(index, 0, type)
    }

    // The file editor over file fileId (0: a new one) of the document type in row
    // index, the type fixed.
    function editFile(index, fileId, type) {
        if (!root.model)
            return
        const name = d.referenceFileTable(root.model.tableName())
        if (name === "")
            return
        d.editSourceRow = filter.mapToSource(filter.index(index, 0)).row
        filePopup.open()
        fileLoader.setSource(root.editPageSource, {"name": name, "closeOnSave": true, "analyticsName": "File"})
        const page = fileLoader.item
        const fileModel = page ? page.editModel : null
        if (!fileModel)
            return
        fileModel.foreignKey = root.model.foreignKeyId()
        page.load(String(fileId))
        fileModel.documentType = String(type)
        fileModel.documentTypeEnabled = false
    }

    spacing: 5

    QtObject {
        id: d

        // The edited type's row in the whole list, which the search may hide or move.
        property int editSourceRow: -1
        property int downloadId: 0
        property int typeId: 0
        property string typeName
        // The row the context menu was opened on.
        property var menuRow: ({})
        property QtObject addMenu: null
        property QtObject rowMenu: null
        // A sample file was asked for: the import model's errors are ours until it is saved.
        property bool sampleWanted: false
        // The dialog open now; an answer counts once, however often Ok is pressed.
        property QtObject answering: null

        // True the first time the dialog's answer arrives after it opened.
        function takeAnswer(dialog) {
            if (answering !== dialog)
                return false
            answering = null
            return true
        }

        function referenceFileTable(documentsTableName) {
            if (documentsTableName === "company-document-types")
                return "company_files"
            if (documentsTableName === "driver-document-types")
                return "driver_files"
            return ""
        }

        // The record window around the tab; its file viewer is made on first use.
        function fileViewer() {
            for (let item = root.parent; item; item = item.parent) {
                if (typeof item.fileViewer === "function")
                    return item.fileViewer()
            }
            return null
        }

        function isOwnType(typeId) {
            return typeId >= 100
        }

        function expired(value) {
            if (!(value instanceof Date) || isNaN(value.getTime()))
                return false
            return value.getTime() <= DateHelper.currentServerDate().getTime()
        }

        function openAddMenu(button) {
            if (!addMenu)
                addMenu = addMenuComponent.createObject(button)
            addMenu.popup(button, 0, button.height)
        }

        function openRowMenu(row, x, y) {
            if (!root.enabled || (row.fileId === 0 && !root.editAllowed))
                return
            menuRow = {index: row.index, fileId: row.fileId, fileName: row.fileName,
                       documentTypeId: row.documentTypeId, name: row.name, hidden: row.hidden}
            if (!rowMenu)
                rowMenu = rowMenuComponent.createObject(root)
            rowMenu.popup(row, x, y)
        }

        function openRename(typeId, name) {
            d.typeId = typeId
            d.typeName = name
            renameDialog.open()
        }

        function openRemove(typeId, name) {
            d.typeId = typeId
            d.typeName = name
            removeDialog.open()
        }

        function fileSaved() {
            const page = fileLoader.item
            if (page && page.editModel && root.model)
                root.model.refreshFile(Number(page.editModel.itemId), d.editSourceRow)
        }

        function importFile() {
            const window = WindowFactory.createWindow("../ImportViewPage", {"importModel": importDialog.importModel})
            if (!window)
                return
            window.page.imported.connect(function() { root.load() })
            window.page.load(importDialog.fileName, true)
            WindowFactory.showWindow(window)
        }
    }

    Connections {
        target: root.model
        ignoreUnknownSignals: true

        function onError(errorText) {
            root.error(errorText)
        }
    }

    Connections {
        target: importDialog.importModel
        enabled: d.sampleWanted
        ignoreUnknownSignals: true

        function onError(errorText) {
            d.sampleWanted = false
            root.error(errorText)
        }
    }

    DocumentsFilterModel {
        id: filter

        model: root.model
        searchText: search.text
    }

    RowLayout {
        objectName: "documentsHeader"
        spacing: 5
        Layout.fillWidth: true
        Layout.preferredHeight: 40

        Button {
            id: addButton

            objectName: "addDocumentType"
            visible: root.editAllowed
            icon.name: "add"
            onClicked: d.openAddMenu(addButton)
        }
        TextField {
            id: search

            objectName: "documentsSearch"
            placeholderText: qsTr("Search...")
            noUpper: true
            Layout.fillWidth: true
        }
        Label {
            text: qsTr("Issue Date")
            horizontalAlignment: Text.AlignHCenter
            Layout.preferredWidth: 110
        }
        Label {
            text: qsTr("Expiration Date")
            horizontalAlignment: Text.AlignHCenter
            Layout.preferredWidth: 110
        }
        Item {
            Layout.preferredWidth: 30
        }
    }

    ListView {
        id: list

        objectName: "documentsList"
        model: filter
        clip: true
        spacing: 5
        boundsBehavior: Flickable.StopAtBounds
        Layout.fillWidth: true
        Layout.fillHeight: true

        Controls.ScrollBar.vertical: Controls.ScrollBar {}

        delegate: Rectangle {
            id: row

            required property int index
            required property string name
            required property int documentTypeId
            required property var issuedDate
            required property var expirationDate
            required property int fileId
            required property string fileName
            required property bool hidden
            readonly property bool hasFile: fileId !== 0
            readonly property bool expired: d.expired(expirationDate)

            objectName: "documentRow" + index
            width: list.width
            height: 35
            color: hidden ? "silver" : (index % 2 === 0 ? "#e7f5fb" : "white")

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 5
                anchors.rightMargin: 5
                spacing: 5

                Label {
                    objectName: "typeName"
                    text: row.name
                    textFormat: Text.PlainText
                    clip: true
                    verticalAlignment: Text.AlignVCenter
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    MouseArea {
                        objectName: "typeNameArea"
                        anchors.fill: parent
                        acceptedButtons: Qt.RightButton
                        onPressed: function(mouse) { d.openRowMenu(row, mouse.x, mouse.y) }
                    }
                }
                Button {
                    objectName: "viewButton"
                    icon.name: "view"
                    toolTipText: qsTr("View")
                    enabled: row.hasFile
                    onClicked: root.viewFile(row.fileId)
                }
                Button {
                    objectName: "downloadButton"
                    icon.name: "export"
                    toolTipText: qsTr("Download")
                    enabled: row.hasFile
                    onClicked: root.downloadFile(row.fileId, row.fileName)
                }
                DateField {
                    objectName: "issuedDate"
                    readOnly: true
                    enabled: row.hasFile
                    date: row.issuedDate
                    Layout.preferredWidth: 110
                }
                DateField {
                    id: expiration

                    objectName: "expirationDate"
                    readOnly: true
                    enabled: row.hasFile
                    date: row.expirationDate
                    Layout.preferredWidth: 110

                    Rectangle {
                        objectName: "expiredMark"
                        anchors.fill: parent
                        anchors.margins: 1
                        visible: row.expired
                        color: "red"
                        border.color: "red"
                        opacity: 0.4
                        radius: 4
                    }
                }
                Button {
                    objectName: "uploadButton"
                    icon.name: "upload"
                    toolTipText: qsTr("Upload")
                    enabled: root.editAllowed
                    onClicked: root.uploadFile(row.index, row.documentTypeId)
                }
            }
        }
    }

    Component {
        id: addMenuComponent

        Controls.Menu {
            objectName: "addMenu"

            MenuItem {
                objectName: "addTypeItem"
                text: qsTr("Add document type")
                onTriggered: createDialog.open()
            }
            MenuItem {
                objectName: "addMultipleItem"
                text: qsTr("Add multiple")
                onTriggered: importDialog.open()
            }
        }
    }

    Component {
        id: rowMenuComponent

        Controls.Menu {
            id: rowMenu

            readonly property var row: d.menuRow
            readonly property bool hasFile: row.fileId !== undefined && row.fileId !== 0
            readonly property bool ownType: root.editAllowed && d.isOwnType(row.documentTypeId)

            objectName: "rowMenu"

            MenuItem {
                objectName: "menuAddType"
                text: qsTr("Add document type")
                visible: root.editAllowed
                height: visible ? implicitHeight : 0
                onTriggered: createDialog.open()
            }
            MenuItem {
                objectName: "menuAddMultiple"
                text: qsTr("Add multiple")
                visible: root.editAllowed
                height: visible ? implicitHeight : 0
                onTriggered: importDialog.open()
            }
            MenuItem {
                objectName: "menuHide"
                text: rowMenu.row.hidden ? qsTr("Show") : qsTr("Hide")
                visible: root.editAllowed
                height: visible ? implicitHeight : 0
                onTriggered: {
                    if (rowMenu.row.hidden)
                        root.model.showDocumentType(rowMenu.row.documentTypeId)
                    else
                        root.model.hideDocumentType(rowMenu.row.documentTypeId)
                }
            }
            MenuItem {
                objectName: "menuRemoveType"
                text: qsTr("Remove document type")
                palette.windowText: "red"
                visible: rowMenu.ownType
                height: visible ? implicitHeight : 0
                onTriggered: d.openRemove(rowMenu.row.documentTypeId, rowMenu.row.name)
            }
            Controls.MenuSeparator {
                objectName: "menuFirstSeparator"
                visible: root.editAllowed
                height: visible ? implicitHeight : 0
            }
            MenuItem {
                objectName: "menuView"
                text: qsTr("View")
                visible: rowMenu.hasFile
                height: visible ? implicitHeight : 0
                onTriggered: root.viewFile(rowMenu.row.fileId)
            }
            MenuItem {
                objectName: "menuEditFile"
                text: qsTr("Edit File")
                visible: rowMenu.hasFile
                height: visible ? implicitHeight : 0
                onTriggered: root.editFile(rowMenu.row.index, rowMenu.row.fileId, rowMenu.row.documentTypeId)
            }
            MenuItem {
                objectName: "menuEditType"
                text: qsTr("Edit Type")
                visible: rowMenu.ownType
                height: visible ? implicitHeight : 0
                onTriggered: d.openRename(rowMenu.row.documentTypeId, rowMenu.row.name)
            }
            MenuItem {
                objectName: "menuDownload"
                text: qsTr("Download")
                visible: rowMenu.hasFile
                height: visible ? implicitHeight : 0
                onTriggered: root.downloadFile(rowMenu.row.fileId, rowMenu.row.fileName)
            }
            MenuItem {
                objectName: "menuUpload"
                text: qsTr("Upload")
                palette.windowText: "green"
                visible: root.editAllowed
                height: visible ? implicitHeight : 0
                onTriggered: root.uploadFile(rowMenu.row.index, rowMenu.row.documentTypeId)
            }
            Controls.MenuSeparator {
                objectName: "menuLastSeparator"
                visible: showHiddenItem.visible
                height: visible ? implicitHeight : 0
            }
            MenuItem {
                id: showHiddenItem

                objectName: "menuShowHidden"
                text: root.model && root.model.showHidden ? qsTr("Don't show hidden") : qsTr("Show hidden")
                visible: !!root.model && root.model.countHidden > 0
                height: visible ? implicitHeight : 0
                onTriggered: root.model.showOrHideHiddenDocumentType()
            }
        }
    }

    Controls.Dialog {
        id: createDialog

        objectName: "createTypeDialog"
        title: qsTr("Create Document Type")
        parent: Controls.Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: 350
        standardButtons: Controls.Dialog.Ok | Controls.Dialog.Cancel
        onOpened: {
            d.answering = createDialog
            createName.text = ""
            createName.forceActiveFocus()
        }
        onAccepted: {
            if (d.takeAnswer(createDialog) && root.model)
                root.model.createDocumentType(createName.text.trim())
        }

        GridLayout {
            anchors.fill: parent
            columns: 2
            columnSpacing: 10

            Label {
                text: qsTr("Name")
            }
            TextField {
                id: createName

                objectName: "createTypeName"
                noUpper: true
                Layout.fillWidth: true
                onAccepted: createDialog.accept()
            }
        }
    }

    Controls.Dialog {
        id: renameDialog

        objectName: "renameTypeDialog"
        title: qsTr("Edit Document Type...")
        parent: Controls.Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: 400
        standardButtons: Controls.Dialog.Ok | Controls.Dialog.Cancel
        onOpened: {
            d.answering = renameDialog
            renameName.text = d.typeName
            renameName.forceActiveFocus()
        }
        // An emptied name would leave the type without one: nothing is sent.
        onAccepted: {
            const name = renameName.text.trim()
            if (d.takeAnswer(renameDialog) && root.model && name !== "")
                root.model.editDocumentType(d.typeId, name)
        }

        GridLayout {
            anchors.fill: parent
            columns: 2
            columnSpacing: 10

            Label {
                objectName: "renameWarning"
                text: qsTr("Please note!") + "\n" + qsTr("This change will affect existing files of this type (if any).")
                color: "#EB5858"
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                Layout.columnSpan: 2
                Layout.fillWidth: true
            }
            Label {
                text: qsTr("Name")
            }
            TextField {
                id: renameName

                objectName: "renameTypeName"
                noUpper: true
                Layout.fillWidth: true
                onAccepted: renameDialog.accept()
            }
        }
    }

    Dialogs.QuestionDialog {
        id: removeDialog

        objectName: "removeTypeDialog"
        title: qsTr("Remove Type")
        text: qsTr("Do you want to remove ") + d.typeName + "?"
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        onOpened: d.answering = removeDialog
        onAccepted: {
            if (d.takeAnswer(removeDialog) && root.model)
                root.model.removeDocumentType(d.typeId)
        }
    }

    Dialogs.UploadDialog {
        id: importDialog

        objectName: "importTypesDialog"
        parent: Controls.Overlay.overlay
        anchors.centerIn: parent
        tableName: root.model ? root.model.tableName() : ""
        nameFilters: ["XLSX File (*.xlsx)"]
        messageText: 'Supported file type for import is *.xlsx <br> <a href="download">Download Sample File</a>'
        onAccepted: d.importFile()
        onLinkActivated: d.sampleWanted = true
        onSampleFileLoaded: function(fileName) {
            if (fileName !== "")
                sampleSave.fileName = fileName
            sampleSave.open()
        }
    }

    FileSaveDialog {
        id: sampleSave

        objectName: "sampleSaveDialog"
        // Kept out of the layout; it shows as a window of its own.
        visible: false
        fileName: "typeImportTemplate.xlsx"
        onAccepted: {
            importDialog.saveSampleFile(sampleSave.fileName)
            d.sampleWanted = false
        }
        onRejected: d.sampleWanted = false
    }

    FileSaveDialog {
        id: saveDialog

        objectName: "downloadDialog"
        visible: false
        onAccepted: {
            if (root.model)
                root.model.saveFile(saveDialog.fileName, d.downloadId)
        }
    }

    Popup {
        id: filePopup

        objectName: "documentFilePopup"
        parent: Controls.Overlay.overlay
        x: Math.round((parent.width - width) / 2)
        y: Math.round((parent.height - height) / 2)
        modal: true
        focus: true
        width: 400
        height: 250
        padding: 0
        topPadding: 0
        bottomPadding: 0
        leftPadding: 0
        rightPadding: 0
        // Each edit starts with a fresh file model.
        onClosed: fileLoader.source = ""

        contentItem: Loader {
            id: fileLoader

            objectName: "documentFileLoader"
            width: 400
            height: filePopup.height
        }

        Connections {
            target: fileLoader.item
            ignoreUnknownSignals: true

            function onSaved() {
                d.fileSaved()
            }

            function onClose() {
                filePopup.close()
                root.load()
            }
        }
    }
}
