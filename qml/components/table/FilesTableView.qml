import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.dialogs 1.0
import tms.utils 1.0
import "../" as Components
import "../dialogs" as Dialogs

// The files tab of a record: its files in a table, added through the file editor
// (or uploaded at once), captured by the camera, edited, deleted, viewed,
// downloaded, sent by e-mail, dropped onto the table and exported into a folder.
ColumnLayout {
    id: root

    property alias table: table
    readonly property Item emailPageItem: emailLoader.item
    property bool addButtonEnabled: true
    property bool editButtonVisible: true
    property bool editButtonEnabled: editButtonVisible
    property bool sendButtonVisible: false
    property bool deleteButtonEnabled: true
    property bool cameraButtonVisible: false
    property bool readOnly: false
    property bool canceling: false
    property var rights
    property QtObject tableModel: null
    property var extraPropertiesForEditPage: ({})
    // The height of the file editor's popup; pages with more fields on it ask for more.
    property int hightEditPage: 180
    // The pages created by address when first used.
    property url editPageSource: "qrc:/qml/EditViewPage.qml"
    property url emailPageSource: "qrc:/qml/pages/messengers/sms/SendEmailPage.qml"
    property url cameraSource: "qrc:/qml/pages/scanner/CameraPage.qml"
    property url viewerSource: "qrc:/qml/components/FileViewerPopup.qml"

    signal sendEmailClicked()
    signal error(string errorText)
    signal popupOpened(bool opened, int newWidth, int newHeight)

    spacing: 5

    // The window's overlay, where the file viewer is made.
    Item {
        id: overlay

        readonly property Item item: Controls.Overlay.overlay

        visible: false
    }

    Component.onDestruction: {
        if (d.viewerItem)
            d.viewerItem.destroy()
    }

    QtObject {
        id: d

        property string forwardedError

        // The table control re-tells its model's errors: each reaches the page once.
        function forwardError(text) {
            if (text === forwardedError)
                return
            forwardedError = text
            Qt.callLater(function() { d.forwardedError = "" })
            root.error(text)
        }

        // The control tells "no row" as an undefined id.
        readonly property bool rowSelected: table.currentRow >= 0 && table.selectedId !== undefined
                                             && table.selectedId !== null && table.selectedId !== ""
        readonly property bool addEnabled: addButton.visible && addButton.enabled
        property QtObject viewerItem: null

        // Opens the file editor: a new record (empty id), the selected one, or a
        // new record holding a dropped file.
        function openEditor(id, fileName, fileData) {
            editorPopup.open()
            editorLoader.setSource(root.editPageSource, {
                                       "name": root.tableModel ? root.tableModel.tableName : "",
                                       "closeOnSave": true,
                                       "analyticsName": "File"
                                   })
            const page = editorLoader.item
            const model = page ? page.editModel : null
            if (!model)
                return
            model.foreignKey = root.tableModel.foreignKeyId()
            for (const key in root.extraPropertiesForEditPage) {
                if (key in model)
                    model[key] = root.extraPropertiesForEditPage[key]
            }
            if (fileName === undefined) {
                page.load(id)
            } else {
                page.load("", true)
                model.fileName = fileName
                model.fileData = fileData
            }
        }

        // The current row's text in the column of that name (any case), or "".
        function columnText(name) {
            if (!root.tableModel || table.currentRow < 0)
                return ""
            const column = table.columnIndex(name)
            return column < 0 ? "" : String(table.columnText(column))
        }

        function viewer() {
            if (!viewerItem) {
                const component = Qt.createComponent(root.viewerSource)
                if (component.status !== Component.Ready) {
                    console.warn("File viewer not available:", component.errorString())
                    return null
                }
                viewerItem = component.createObject(overlay.item)
                // It lives in the overlay, outside this view: its size reports come here.
                if ("sizeReceiver" in viewerItem)
                    viewerItem.sizeReceiver = root
                viewerItem.error.connect(root.error)
                // The view may be going away with its viewer.
                viewerItem.closed.connect(function() { if (table) table.returnFocus() })
            }
            return viewerItem
        }

        function viewFile() {
            if (!rowSelected || !root.tableModel)
                return
            const popup = viewer()
            if (!popup)
                return
            popup.enableEditing = true
            popup.viewerController.isPhoto = false
            popup.viewerController.path = root.tableModel.path
            popup.viewerController.idList = root.tableModel.idList
            popup.viewerController.currentIndex = table.currentRow
            Tracker.customScreenTriggered("File", "", "file_view", parseInt(table.selectedId, 10) || 0)
            popup.viewFile(columnText("name"))
        }

        function uploadCounted() {
            uploadDialog.value += 1
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 5

        Components.Button {
            id: addButton

            objectName: "addFile"
            enabled: !root.readOnly && root.addButtonEnabled
            text: qsTr("Add")
            icon.name: "add"
            onClicked: {
                if (root.editButtonVisible)
                    d.openEditor("")
                else
                    openDialog.open()
            }
        }

        Components.Button {
            objectName: "captureFile"
            visible: root.cameraButtonVisible && !!root.tableModel && root.tableModel.cameraFeature === true
            text: qsTr("Capture Photo")
            icon.name: "photo"
            onClicked: cameraPopup.open()
        }

        Components.Button {
            objectName: "editFile"
            visible: root.editButtonVisible
            rights: root.rights
            enabled: root.editButtonEnabled && d.rowSelected
            text: root.readOnly ? qsTr("View") : qsTr("Edit")
            icon.name: "edit"
            onClicked: d.openEditor(table.selectedId)
        }

        Components.Button {
            objectName: "deleteFile"
            enabled: root.deleteButtonEnabled && d.rowSelected
            text: qsTr("Delete")
            icon.name: "delete"
            onClicked: {
                deleteDialog.itemId = table.selectedId
                deleteDialog.open()
            }
        }

        Item {
            Layout.fillWidth: true
        }

        Components.Button {
            objectName: "viewFile"
            rights: root.rights
            enabled: !!root.tableModel && root.tableModel.viewEnabled === true && d.rowSelected
            text: qsTr("View")
            icon.name: "view"
            onClicked: d.viewFile()
        }

        Components.Button {
            objectName: "downloadFile"
            rights: root.rights
            enabled: d.rowSelected
            text: qsTr("Download")
            icon.name: "export"
            onClicked: {
                saveDialog.fileId = table.selectedId
                saveDialog.fileName = d.columnText("name")
                saveDialog.open()
            }
        }

        Components.Button {
            objectName: "sendFile"
            // The text-message right and switch govern it, as they always have.
            visible: root.sendButtonVisible && Rights.hasRight(52) && String(Config.getValue(Config.SmsEnabled)) === "1"
            rights: root.rights
            enabled: d.rowSelected
            text: qsTr("Send via Email")
            icon.name: "send_via_email"
            onClicked: {
                emailPopup.open()
                if (root.emailPageItem)
                    root.emailPageItem.clearAll()
                root.tableModel.sendFile(table.selectedId)
                root.sendEmailClicked()
            }
        }
    }

    TableViewControl {
        id: table

        objectName: "filesTable"
        Layout.fillWidth: true
        Layout.fillHeight: true
        model: root.tableModel
        pagerEnabled: true
        isFilesTable: true
        onDoubleClicked: d.viewFile()
        onError: function(errorString) { d.forwardError(errorString) }
        onExportFiles: function(directory) {
            exportDialog.open()
            root.tableModel.exportFiles(directory)
        }
        Keys.onReturnPressed: d.viewFile()
        Keys.onEnterPressed: d.viewFile()

        Components.DropArea {
            id: dropArea

            objectName: "filesDropArea"
            anchors.fill: parent
            dragAccepted: d.addEnabled
            logDragError: true
            onFilesUploadStarted: {
                uploadDialog.errors = []
                uploadDialog.value = 0
                uploadDialog.open()
            }
            onFileDropped: function(fileName, fileData) {
                if (filesCount === 1) {
                    uploadDialog.close()
                    filesCount = 0
                    d.openEditor("", fileName, fileData)
                } else {
                    root.tableModel.addFile(fileName, fileData)
                }
            }
            onError: function(errorText) {
                if (filesCount !== 0) {
                    uploadDialog.errors = uploadDialog.errors.concat([errorText])
                    d.uploadCounted()
                } else {
                    root.error(errorText)
                }
            }
        }
    }

    Connections {
        target: root.tableModel
        ignoreUnknownSignals: true

        function onError(errorText) {
            d.forwardError(errorText)
        }

        function onAddUrl(name, url, size) {
            if (root.emailPageItem)
                root.emailPageItem.addUrl(name, url, size)
        }

        function onAddAttachment(fileName, fileData) {
            if (root.emailPageItem)
                root.emailPageItem.addAttachment(fileName, fileData)
        }

        function onFileAdded() {
            d.uploadCounted()
        }

        function onFileUploadError(errorText) {
            uploadDialog.errors = uploadDialog.errors.concat([errorText])
            d.uploadCounted()
        }

        function onFinished() {
            root.canceling = false
            exportDialog.close()
        }

        function onExportFilesError(errString) {
            resultDialog.detailedText = errString
            resultDialog.open()
        }

        function onFilesExported(count, folder) {
            exportedDialog.detailedText = qsTr("%n file(s) exported to %1.", "", count).arg(folder)
            exportedDialog.open()
        }

        function onRemoved(id) {
            Tracker.itemDeleteTriggered(root, "File", parseInt(id, 10) || 0)
        }
    }

    FileOpenDialog {
        id: openDialog

        onAccepted: root.tableModel.addLocalFile(fileName)
    }

    FileSaveDialog {
        id: saveDialog

        property string fileId

        onAccepted: {
            root.tableModel.saveFile(fileId, fileName)
            Tracker.customScreenTriggered(root, "File", "file_download", parseInt(fileId, 10) || 0)
        }
    }

    Dialogs.DeleteDialog {
        id: deleteDialog

        objectName: "deleteFileDialog"
        parent: root
        onAccepted: root.tableModel.removeRow(table.currentRow)
    }

    Dialogs.ProgressDialog {
        id: exportDialog

        objectName: "exportProgress"
        title: root.canceling ? qsTr("Canceling...") : qsTr("Downloading...")
        messageText: root.tableModel ? qsTr("Downloading") + " " + root.tableModel.progressValue + " " + qsTr("out of")
                                       + " " + root.tableModel.progressMaximum : ""
        to: root.tableModel ? root.tableModel.progressMaximum : 0
        value: root.tableModel ? root.tableModel.progressValue : 0
        standardButtons: Controls.Dialog.NoButton

        footer: Controls.DialogButtonBox {
            alignment: Qt.AlignRight

            Components.Button {
                objectName: "cancelExport"
                text: qsTr("Cancel")
                enabled: !root.canceling
                onClicked: {
                    root.canceling = true
                    root.tableModel.cancel()
                }
            }
        }
    }

    Dialogs.UploadFilesProgressDialog {
        id: uploadDialog

        objectName: "uploadProgress"
        to: dropArea.filesCount
        onFinish: function(errors) {
            dropArea.filesCount = 0
            if (errors.length > 0) {
                resultDialog.detailedText = errors.join("\n")
                resultDialog.open()
            }
        }
    }

    Dialogs.MessageDialog {
        id: resultDialog

        objectName: "resultDialog"
        title: qsTr("Finished with errors")
    }

    Dialogs.MessageDialog {
        id: exportedDialog

        objectName: "filesExportedDialog"
        title: qsTr("Export Files")
    }

    Components.Popup {
        id: editorPopup

        objectName: "fileEditorPopup"
        parent: Controls.Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: 400
        // As high as the editor's fields ask, a file with an expiration date among them,
        // with its buttons and margins (65).
        height: Math.max(root.hightEditPage, editorLoader.item && editorLoader.item.item
                                             ? editorLoader.item.item.implicitHeight + 65 + topPadding + bottomPadding : 0)
        padding: 0
        onAboutToHide: table.returnFocus()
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
                table.load()
            }
        }
    }

    Components.Popup {
        id: emailPopup

        objectName: "emailPopup"
        parent: Controls.Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: 870
        height: 570
        onAboutToShow: {
            if (!emailLoader.item)
                emailLoader.setSource(root.emailPageSource, { "width": 850, "height": 550 })
            root.popupOpened(true, width, height)
        }
        onAboutToHide: {
            root.popupOpened(false, 0, 0)
            table.returnFocus()
        }

        contentItem: Loader {
            id: emailLoader
        }

        Binding {
            target: emailLoader.item
            property: "waitForFile"
            value: !!root.tableModel && root.tableModel.waitForFile === true
            when: emailLoader.item !== null
        }
    }

    Components.Popup {
        id: cameraPopup

        objectName: "filesCameraPopup"
        parent: Controls.Overlay.overlay
        anchors.centerIn: parent
        modal: true
        closeButtonVisible: true
        width: Math.min(800, parent ? parent.width : 800)
        height: Math.min(650, parent ? parent.height : 650)
        onAboutToShow: {
            if (!cameraLoader.item)
                cameraLoader.setSource(root.cameraSource)
            root.popupOpened(true, width, height)
        }
        onAboutToHide: {
            root.popupOpened(false, 0, 0)
            table.returnFocus()
        }

        contentItem: Loader {
            id: cameraLoader
        }

        Connections {
            target: cameraLoader.item
            ignoreUnknownSignals: true

            function onSavePhoto(fileName, fileData) {
                root.tableModel.addFile(fileName, fileData)
                cameraPopup.close()
            }
        }
    }
}
