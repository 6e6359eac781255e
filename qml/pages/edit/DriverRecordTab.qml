import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.utils 1.0
import "../../components" as C
import "../../components/dialogs" as Dialogs
import "../../components/table" as Table

// One record tab of a unit or driver page: a button row over the paged table of
// one of the record's lists, the question before a delete or removal, and the
// pop-up in which a small record is edited on top of the record's window. What a
// button does beyond that is the page's: it answers the tab's signals.
ColumnLayout {
    id: tab

    // The prefix of the tab's object names.
    required property string key
    required property QtObject tableModel

    // "Add": hidden without its rights, shown only while addVisible.
    property bool addVisible: true
    property var addRights
    property bool addEnabled: true
    // "Edit" with the icon "edit" while the user may edit the rows, else "View" with "view".
    property bool canEdit: true
    property var editRights: Rights.DriverView
    property bool editVisible: true
    property string editIcon: canEdit ? "edit" : "view"
    // A double-click on a row opens it as Edit/View does.
    property bool opensOnDoubleClick: true
    // The button row waits for the table unless told otherwise.
    property bool toolsNeedTable: true
    // "Remove" (the row leaves the driver) instead of "Delete".
    property bool removes: false
    property var deleteRights
    property string deleteText: removes ? qsTr("Remove") : qsTr("Delete")
    property string itemName
    // A page whose tabs share one question: a DeleteDialog with a `tab` property.
    property QtObject sharedDeleteDialog: null
    // Buttons after "Add" and items at the right end of the row.
    property Component addTools: null
    property Component trailingTools: null

    // The pop-up's editor; the editor takes the pop-up's size unless given its own.
    property string editorName
    property int popupWidth: 400
    property int popupHeight: 250
    property int editorWidth: popupWidth
    property int editorHeight: popupHeight

    readonly property Item table: tableLoader.item
    readonly property string selectedId: table && table.selectedId !== undefined && table.selectedId !== null
                                         ? String(table.selectedId) : ""
    readonly property bool rowSelected: selectedId !== ""
    readonly property alias popup: popup
    readonly property Item editor: editorLoader.item
    readonly property QtObject deleteDialog: sharedDeleteDialog ?? ownDeleteDialog.item

    signal addClicked()
    // Edit/View and a double-click on a row, with the row's id.
    signal openClicked(string id)
    signal deleteConfirmed(string id)
    // The pop-up's editor has just been made: its model, before anything is loaded.
    signal editorMade(QtObject model)
    // Before and after the pop-up's record is loaded.
    signal editorLoading(QtObject model, bool isNew)
    signal editorLoaded(QtObject model, bool isNew)
    signal saved()

    function askDelete() {
        const dialog = tab.deleteDialog
        if (!dialog)
            return
        if (tab.sharedDeleteDialog)
            dialog.tab = tab
        dialog.itemId = tab.selectedId
        dialog.itemName = tab.itemName
        dialog.sendUpdateAnalyticsAction = tab.removes
        dialog.open()
    }

    // Makes the table on first use and reloads it.
    function load() {
        tableLoader.active = true
        if (table)
            table.load()
    }

    // Opens the pop-up over the record id; 0 is a new record, undefined a new
    // record loaded without an id.
    function openEditor(id) {
        popup.open()
        editorLoader.setSource("qrc:/qml/EditViewPage.qml", {"name": tab.editorName, "closeOnSave": true})
        const page = editorLoader.item
        if (!page || !page.editModel)
            return
        const isNew = id === undefined || Number(id) === 0
        tab.editorMade(page.editModel)
        tab.editorLoading(page.editModel, isNew)
        if (id === undefined)
            page.load()
        else
            page.load(String(id))
        tab.editorLoaded(page.editModel, isNew)
    }

    objectName: key + "Page"
    spacing: 5

    RowLayout {
        objectName: tab.key + "Toolbar"
        Layout.fillWidth: true
        enabled: !tab.toolsNeedTable || tab.table !== null
        spacing: 5

        C.Button {
            objectName: tab.key + "Add"
            visible: tab.addVisible
            text: qsTr("Add")
            icon.name: "add"
            rights: tab.addRights
            enabled: tab.addEnabled
            onClicked: tab.addClicked()
        }
        Loader {
            objectName: tab.key + "AddTools"
            visible: tab.addTools !== null
            sourceComponent: tab.addTools
        }
        C.Button {
            objectName: tab.key + "Edit"
            visible: tab.editVisible
            text: tab.canEdit ? qsTr("Edit") : qsTr("View")
            icon.name: tab.editIcon
            rights: tab.editRights
            enabled: tab.rowSelected
            // A read-only driver's rows are still there to be looked at.
            alwaysEnabledOnReadOnly: true
            onClicked: tab.openClicked(tab.selectedId)
        }
        C.Button {
            objectName: tab.key + "Delete"
            text: tab.deleteText
            icon.name: "delete"
            rights: tab.deleteRights
            enabled: tab.rowSelected
            onClicked: tab.askDelete()
        }
        Item {
            Layout.fillWidth: true
        }
        Loader {
            objectName: tab.key + "TrailingTools"
            visible: tab.trailingTools !== null
            sourceComponent: tab.trailingTools
        }
    }

    Loader {
        id: tableLoader

        objectName: tab.key + "Loader"
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.minimumHeight: 300
        active: false

        sourceComponent: Table.TableViewControl {
            objectName: tab.key + "Table"
            model: tab.tableModel
            pagerEnabled: true
            onRowDoubleClicked: itemId => {
                if (itemId !== "" && tab.opensOnDoubleClick)
                    tab.openClicked(itemId)
            }
        }
    }

    Loader {
        id: ownDeleteDialog

        visible: false
        active: tab.sharedDeleteDialog === null

        sourceComponent: Dialogs.DeleteDialog {
            objectName: tab.key + "DeleteDialog"
            parent: tab
            sendUpdateAnalyticsAction: tab.removes
            itemName: tab.itemName
            // A row gone with a reload while the question was open leaves nothing to act on.
            onAccepted: {
                if (itemId !== "")
                    tab.deleteConfirmed(itemId)
            }
        }
    }

    C.Popup {
        id: popup

        objectName: tab.key + "Popup"
        parent: Controls.Overlay.overlay
        x: parent ? Math.round((parent.width - width) / 2) : 0
        y: parent ? Math.round((parent.height - height) / 2) : 0
        modal: true
        focus: true
        width: tab.popupWidth
        height: tab.popupHeight
        // The style's own paddings would push the editor out of the pop-up.
        leftPadding: 0
        rightPadding: 0
        topPadding: 0
        bottomPadding: 0
        onClosed: editorLoader.source = ""

        contentItem: Item {
            Loader {
                id: editorLoader

                objectName: tab.key + "Editor"
                anchors.centerIn: parent
                width: tab.editorWidth
                height: tab.editorHeight

                // The editor page sizes itself to its window; here it takes the pop-up's room.
                onLoaded: {
                    item.width = Qt.binding(function() { return tab.editorWidth })
                    item.height = Qt.binding(function() { return tab.editorHeight })
                }
            }
        }

        Connections {
            target: editorLoader.item
            ignoreUnknownSignals: true

            function onClose() {
                popup.close()
            }

            function onSaved() {
                if (tab.table)
                    tab.table.load()
                tab.saved()
            }
        }
    }
}
