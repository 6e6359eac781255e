import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.dialogs 1.0
import tms.utils 1.0
import "components" as C
import "components/dialogs" as Dialogs
import "components/table" as Table

// The window frame of every list: the table view under a row of Add, Edit or
// View and Delete buttons that follow the user's rights on the table. It opens
// records in the editor window, reloads after an editor saved, asks before
// deleting and starts imports into the list.
C.Page {
    id: root

    required property QtObject tableModel
    property bool openOnDoubleClick: false
    property bool addButtonVisible: d.allowed(WindowFactory.canAdd)
    property bool editButtonVisible: d.allowed(WindowFactory.canEdit)
    property bool viewButtonVisible: d.allowed(WindowFactory.canView)
    property bool deleteButtonVisible: d.allowed(WindowFactory.canDelete)
    // Only a table with an import model can import.
    property bool importButtonVisible: d.allowed(WindowFactory.canImport) && d.importable
    // Where import models come from (the program's import factory).
    property var importFactory: ImportFactory
    property bool closeButtonVisible: Qt.platform.os === "osx" && d.window !== null
                                      && d.window.modality === Qt.WindowModal
    property bool writeAnalytics: true
    property int margins: 0
    property string childItemName
    property alias exportEnabled: table.exportEnabled
    property alias columnsEnabled: table.columnsEnabled
    property alias columnsParent: table.columnsParent
    property alias searchName: table.searchName
    property alias initialSearchName: table.initialSearchName
    property alias searchText: table.searchText
    property alias searchDialog: table.searchDialog
    property alias tablePager: table.pager
    property alias showColumnLines: table.showColumnLines
    property alias rowsHeight: table.rowsHeight
    property alias topButtonsLayout: buttonRow
    property bool topLayoutVisible: true
    readonly property alias tableView: table
    readonly property alias notifier: notifier
    readonly property alias uploadDialog: upload
    readonly property alias templateDialog: template

    signal openPage(string itemId)
    signal rowDoubleClicked(string itemId)
    signal cellDoubleClicked(int row, int column)
    signal close()

    // Starts loading the rows.
    function show() {
        table.load()
    }

    // "Drivers List" made on 5 March 2027: "Drivers List 2027-03-05".
    function exportName(date) {
        return title + " " + Qt.formatDate(date, "yyyy-MM-dd")
    }

    width: 800
    minimumWidth: 700
    minimumHeight: 400
    preferredWidth: 1100
    preferredHeight: 600

    QtObject {
        id: d

        readonly property var window: WindowFactory.getParentWindow(root) instanceof Window
                                      ? WindowFactory.getParentWindow(root) : null
        readonly property string tableName: root.tableModel ? root.tableModel.tableName : ""
        readonly property bool rowSelected: table.currentRow >= 0
        // Asked of the import factory once per table (each answer is a new model).
        property bool importable: false
        // Editor pages whose saves already reload this list.
        property var followed: new Map()
        // The search dialog the factory made for the current table.
        property var madeDialog: null

        function allowed(check) {
            return root.tableModel ? check(root.tableModel.tableName) : true
        }

        function modal() {
            const window = WindowFactory.getParentWindow(root)
            return window instanceof Window && window.modality !== Qt.NonModal
        }

        // Opens the editor of a record (id 0 for a new one).
        function openRecord(id) {
            root.openPage(String(id))
            if (!root.tableModel)
                return
            const window = WindowFactory.editViewWindow(tableName, id, modal() ? root : null)
            if (!window)
                return
            const page = window.page
            if (!followed.has(page)) {
                followed.set(page, true)
                page.saved.connect(reload)
                page.listDataChanged.connect(reload)
            }
            page.parentAnalyticName = root.writeAnalytics ? root.analyticsName : root.parentAnalyticName
            const own = WindowFactory.getParentWindow(root)
            if (own instanceof Window)
                window.modality = own.modality
            WindowFactory.showWindow(window)
        }

        // The kinds this list offers: the template choices, else the table itself.
        function importKinds() {
            const kinds = template.choicesOf(tableName).map(function(row) { return row.type }).filter(function(type) { return type !== "" })
            return kinds.length ? kinds : [tableName]
        }

        function updateImportable() {
            importable = tableName !== "" && !!root.importFactory
                         && importKinds().some(function(kind) { return root.importFactory.model(kind) !== null })
        }

        // The table's own search dialog, at its natural size but never larger
        // than the page, centred over it.
        function makeSearchDialog() {
            if (madeDialog) {
                if (root.searchDialog === madeDialog)
                    root.searchDialog = null
                madeDialog.destroy()
                madeDialog = null
            }
            const dialog = SearchDialogFactory.searchDialog(root.tableModel, root)
            if (!dialog)
                return
            dialog.width = Qt.binding(function() { return Math.min(dialog.implicitWidth, root.width) })
            dialog.height = Qt.binding(function() { return Math.min(dialog.implicitHeight, root.height) })
            dialog.x = Qt.binding(function() { return Math.round((root.width - dialog.width) / 2) })
            dialog.y = Qt.binding(function() { return Math.round((root.height - dialog.height) / 2) })
            madeDialog = dialog
            root.searchDialog = dialog
        }

        function reload() {
            if (root.tableModel)
                root.tableModel.select()
        }

        // Customers, locations, carriers, trailers and vendors import a file of
        // their own; the other lists choose a template first.
        function startImport() {
            if (tableName === "customers") {
                upload.extraText = qsTr("Please note! Billing information needs to be input manually after import.")
                upload.open()
            } else if (["locations", "carriers", "trailers", "vendors"].indexOf(tableName) >= 0) {
                upload.open()
            } else {
                template.open()
            }
        }

        // The import window over a model, reloading this list when it has imported.
        function openImportWindow(importModel, parent) {
            const window = WindowFactory.createWindow("../ImportViewPage",
                                                      {"importModel": importModel, "analyticsName": root.analyticsName},
                                                      parent)
            if (window)
                window.page.imported.connect(reload)
            return window
        }

        function importUploadedFile() {
            const window = openImportWindow(upload.importModel, null)
            if (!window)
                return
            window.page.load(upload.fileName, true)
            WindowFactory.showWindow(window)
        }

        function importTemplate(type, value) {
            const importModel = root.importFactory.model(type)
            if (!importModel)
                return
            const window = openImportWindow(importModel, root)
            if (!window)
                return
            importModel.error.connect(function(text) { notifier.showError(text) })
            window.page.load(value, template.importFromFile)
            WindowFactory.showWindow(window)
        }

        function deleteSelected() {
            if (tableName === "driver_groups" || tableName === "truck_groups")
                root.tableModel.removeRow(table.currentRow)
            else
                deleteDialog.open()
        }

        // The name of one record for the deletion event: "Drivers List" gives "Driver".
        function itemName() {
            if (root.childItemName !== "")
                return root.childItemName
            return WindowFactory.removePlural(root.title.replace(" List", ""))
        }
    }

    Component.onCompleted: {
        d.updateImportable()
        d.makeSearchDialog()
    }
    onTableModelChanged: {
        d.updateImportable()
        d.makeSearchDialog()
    }
    onImportFactoryChanged: d.updateImportable()

    Connections {
        target: root.tableModel
        ignoreUnknownSignals: true

        function onRemoved(id) {
            Tracker.itemDeleteTriggered(root, d.itemName(), Number(id) || 0)
        }
        function onConfirmDeleteRequested(message) {
            groupDialog.message = message
            groupDialog.open()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: root.margins
        spacing: 0

        RowLayout {
            id: buttonRow

            objectName: "buttonRow"
            Layout.fillWidth: true
            Layout.margins: 5
            spacing: 5
            // The buttons' own rules: their visible reads false while the row is hidden.
            visible: root.topLayoutVisible && (root.addButtonVisible || root.importButtonVisible
                                               || root.editButtonVisible || root.viewButtonVisible
                                               || root.deleteButtonVisible || root.closeButtonVisible)

            C.Button {
                id: addButton

                objectName: "addButton"
                Layout.fillWidth: true
                Layout.maximumWidth: 110
                text: qsTr("Add")
                icon.name: "add"
                highlighted: true
                visible: root.addButtonVisible
                onClicked: d.openRecord(0)
            }
            C.Button {
                id: importButton

                objectName: "importButton"
                Layout.fillWidth: true
                Layout.maximumWidth: 110
                text: qsTr("Import")
                visible: root.importButtonVisible
                onClicked: d.startImport()
            }
            C.Button {
                id: editButton

                objectName: "editButton"
                Layout.fillWidth: true
                Layout.maximumWidth: 110
                text: root.editButtonVisible ? qsTr("Edit") : qsTr("View")
                icon.name: root.editButtonVisible ? "edit" : "view"
                visible: root.editButtonVisible || root.viewButtonVisible
                enabled: d.rowSelected
                onClicked: d.openRecord(table.selectedId)
            }
            C.Button {
                id: deleteButton

                objectName: "deleteButton"
                Layout.fillWidth: true
                Layout.maximumWidth: 110
                text: qsTr("Delete")
                icon.name: "delete"
                visible: root.deleteButtonVisible
                enabled: d.rowSelected
                onClicked: d.deleteSelected()
            }
            Item {
                Layout.fillWidth: true
            }
            C.Button {
                id: closeButton

                objectName: "closeButton"
                Layout.maximumWidth: 40
                icon.name: "close"
                visible: root.closeButtonVisible
                onClicked: root.close()
            }
        }

        Table.TableViewControl {
            id: table

            objectName: "table"
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: root.tableModel
            columnsEnabled: true
            pagerEnabled: true
            writeAnalytics: root.writeAnalytics
            exportFileName: root.exportName(new Date())

            onRowDoubleClicked: function(itemId) {
                if (root.openOnDoubleClick && table.currentRow >= 0)
                    d.openRecord(table.selectedId)
                root.rowDoubleClicked(itemId)
            }
            onCellDoubleClicked: function(row, column) {
                root.cellDoubleClicked(row, column)
            }
            onError: function(errorString) {
                notifier.showError(errorString)
            }
        }
    }

    C.MessageNotifier {
        id: notifier

        objectName: "notifier"
    }

    Dialogs.UploadDialog {
        id: upload

        objectName: "uploadDialog"
        anchors.centerIn: parent
        tableName: d.tableName
        importFactory: root.importFactory
        nameFilters: ["XLSX File (*.xlsx)"]
        messageText: 'Supported file type for import is *.xlsx <br> <a href="download">Download Sample File</a>'
        onAccepted: d.importUploadedFile()
        onSampleFileLoaded: function(fileName) {
            sampleSave.fileName = fileName
            sampleSave.open()
        }
    }

    FileSaveDialog {
        id: sampleSave

        objectName: "sampleSaveDialog"
        fileName: "Import Template.xlsx"
        onAccepted: upload.saveSampleFile(decodeURIComponent(sampleSave.fileUrl.toString().replace(/^file:\/\//, "")))
    }

    Dialogs.ImportTemplateDialog {
        id: template

        objectName: "templateDialog"
        anchors.centerIn: parent
        tableName: d.tableName
        onTemplateAccepted: function(type, value) { d.importTemplate(type, value) }
        onRequestImportFileDialog: upload.open()
    }

    Controls.Dialog {
        id: deleteDialog

        objectName: "deleteDialog"
        title: qsTr("Delete element")
        modal: true
        width: 300
        height: 100
        anchors.centerIn: parent

        contentItem: C.Label {
            text: qsTr("Do you want to delete the selected item(s)?")
            wrapMode: Text.WordWrap
        }
        footer: Controls.DialogButtonBox {
            C.Button {
                objectName: "deleteYes"
                text: qsTr("Yes")
                onClicked: {
                    deleteDialog.close()
                    root.tableModel.removeRow(table.currentRow)
                }
            }
            C.Button {
                objectName: "deleteNo"
                text: qsTr("No")
                onClicked: deleteDialog.close()
            }
        }
    }

    Controls.Dialog {
        id: groupDialog

        property string message

        objectName: "groupDialog"
        title: qsTr("Delete group")
        modal: true
        width: 360
        height: 140
        anchors.centerIn: parent

        contentItem: C.Label {
            text: groupDialog.message
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
        footer: Controls.DialogButtonBox {
            C.Button {
                objectName: "groupYes"
                text: qsTr("Yes")
                onClicked: {
                    groupDialog.close()
                    root.tableModel.confirmDelete()
                }
            }
            C.Button {
                objectName: "groupNo"
                text: qsTr("No")
                onClicked: groupDialog.close()
            }
        }
    }
}
