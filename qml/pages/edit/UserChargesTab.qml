import QtQuick
import tms.utils 1.0

// A list of a staff user's charges or recurring charges: the record tab with the
// staff charge rights, whose pop-up editor is bound to the user before it loads.
DriverRecordTab {
    id: root

    // The user's editor model; only its itemId is read.
    required property QtObject model
    // The editor opened for a row: "user_charges" or "user_recurring_charges".
    required property string editViewPageName
    required property QtObject tableViewModel
    // Called with the id of the row whose delete was confirmed.
    property var deleteAction: null

    // Makes the table on first use; every call reloads the list.
    function loadTable() {
        root.load()
    }

    key: editViewPageName
    tableModel: tableViewModel
    addRights: Rights.UserChargesAdd
    canEdit: Rights.hasRight(Rights.UserChargesEdit)
    editRights: Rights.UserChargesView
    deleteRights: Rights.UserChargesDelete
    editorName: editViewPageName
    popupWidth: 600
    popupHeight: 345
    editorWidth: 600
    editorHeight: 445

    onAddClicked: root.openEditor(0)
    onOpenClicked: recordId => root.openEditor(recordId)
    onEditorMade: editor => editor.userId = root.model.itemId
    onDeleteConfirmed: recordId => {
        if (root.deleteAction)
            root.deleteAction(recordId)
    }
}
