import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import "../../../components" as C
import "../../../components/table" as Table
import "../../../components/dialogs" as Dialogs

// A list of the company's accounts at one outside service: added, edited and
// deleted at once through the account's editor in the page's popup, without
// waiting for the page's save.
ColumnLayout {
    id: root

    // The preferences model, which deletes the accounts.
    property QtObject editModel: null
    property QtObject listModel: null
    // The page's editor dialog of these accounts.
    property QtObject popup: null
    // The name of the preferences model's delete operation.
    property string deleteOperation
    // A new account can be saved before any change.
    property bool newSaveEnabled: false
    // The row's id is read from the text of its first column.
    property bool idFromFirstColumn: false
    readonly property alias table: table
    readonly property alias deleteDialog: deleteDialog

    QtObject {
        id: d

        // The control tells "no row" as an undefined id.
        readonly property bool rowSelected: table.selectedId !== undefined && table.selectedId !== null
                                             && String(table.selectedId) !== ""

        function selectedId() {
            if (!rowSelected)
                return ""
            return String(root.idFromFirstColumn ? table.columnText(0) : table.selectedId)
        }

        // Only an id of digits reaches the server.
        function deletableId(id) {
            return /^[0-9]+$/.test(id) ? id : ""
        }

        function edit() {
            const id = selectedId()
            if (id !== "" && root.popup)
                root.popup.openEditor(id)
        }
    }

    spacing: 5

    RowLayout {
        spacing: 5

        C.Button {
            objectName: "addAccount"
            text: qsTr("Add")
            icon.name: "add"
            onClicked: root.popup.openEditor("0", root.newSaveEnabled)
        }
        C.Button {
            objectName: "editAccount"
            text: qsTr("Edit")
            icon.name: "edit"
            enabled: d.rowSelected
            onClicked: d.edit()
        }
        C.Button {
            objectName: "deleteAccount"
            text: qsTr("Delete")
            icon.name: "delete"
            enabled: d.rowSelected
            onClicked: {
                deleteDialog.itemId = d.selectedId()
                deleteDialog.open()
            }
        }
    }

    Table.TableViewControl {
        id: table

        objectName: "accountsTable"
        Layout.fillWidth: true
        Layout.fillHeight: true
        model: root.listModel
        pagerEnabled: true
        onRowDoubleClicked: d.edit()
    }

    Dialogs.DeleteDialog {
        id: deleteDialog

        objectName: "deleteAccountDialog"
        parent: Controls.Overlay.overlay
        onAccepted: {
            const id = d.deletableId(itemId)
            if (id !== "" && root.editModel)
                root.editModel[root.deleteOperation](id)
        }
    }
}
