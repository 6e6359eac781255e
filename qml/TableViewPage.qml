import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.utils 1.0
import "components" as C
import "components/table" as Table

// The window frame of every list: the table view under a row of Add, Edit or
// View and Delete buttons that follow the user's rights on the table. It opens
// records in the editor window, reloads after an editor saved and asks before
// deleting.
C.Page {
    id: root

    required property QtObject tableModel
    property bool openOnDoubleClick: false
    property bool addButtonVisible: d.allowed(WindowFactory.canAdd)
    property bool editButtonVisible: d.allowed(WindowFactory.canEdit)
    property bool viewButtonVisible: d.allowed(WindowFactory.canView)
    property bool deleteButtonVisible: d.allowed(WindowFactory.canDelete)
    property bool importButtonVisible: d.allowed(WindowFactory.canImport)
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
        // Editor pages whose saves already reload this list.
        property var followed: new Map()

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

        function reload() {
            if (root.tableModel)
                root.tableModel.select()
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
            visible: root.topLayoutVisible && (addButton.visible || editButton.visible || deleteButton.visible
                                               || closeButton.visible)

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
