import QtQuick
import QtQuick.Layouts
import tms.enums 1.0
import tms.utils 1.0
import "../../components" as C
import "../../components/dialogs" as Dialogs
import "../../components/table" as Table

// The Express Codes tab of the order page: money codes issued for the order's
// driver, made and looked at in the page's express code popup. A code can be
// taken off even a void order.
ColumnLayout {
    id: root

    required property QtObject order
    // The order page: its express code popup.
    required property Item page

    readonly property alias table: codesTable
    readonly property alias removeDialog: removeDialog
    readonly property int status: order.status
    readonly property bool rowSelected: codesTable.selectedId !== undefined && codesTable.currentRow >= 0

    function load() {
        codesTable.load()
    }

    // The order's status as the code editor takes it, when it applies.
    function moveStatusFor(editing) {
        const applies = status === Order.Status.Assigned || status === Order.Status.InProgress
                        || status === Order.Status.Delivered || (editing && status === Order.Status.Unassigned)
        return applies ? [String(status)] : null
    }

    function add() {
        const editor = root.page.expressCodesPopup.show()
        if (!editor)
            return null
        const code = editor.editModel
        code.providerCompanyId = order.invoicingCompanyId
        editor.load()
        code.orderId = order.itemId
        const moveStatus = moveStatusFor(false)
        if (moveStatus)
            code.moveStatus = moveStatus
        code.orderIdEnabled = false
        return editor
    }

    // The selected code in the popup.
    function edit() {
        const id = codesTable.selectedId
        if (id === undefined)
            return null
        const editor = root.page.expressCodesPopup.show()
        if (!editor)
            return null
        editor.load(String(id))
        const moveStatus = moveStatusFor(true)
        if (moveStatus)
            editor.editModel.moveStatus = moveStatus
        return editor
    }

    spacing: 5

    RowLayout {
        objectName: "expressCodesToolbar"
        Layout.fillWidth: true
        spacing: 5

        C.Button {
            objectName: "expressCodesAdd"
            text: qsTr("Add")
            icon.name: "add"
            enabled: Rights.hasRight(Rights.ExpressCodesAdd) && root.order.driverId !== ""
            onClicked: root.add()
        }
        C.Button {
            readonly property bool canEdit: Rights.hasRight(Rights.ExpressCodesEdit)

            objectName: "expressCodesEdit"
            text: canEdit ? qsTr("Edit") : qsTr("View")
            icon.name: canEdit ? "edit" : "view"
            rights: Rights.OrderView
            alwaysEnabledOnReadOnly: true
            enabled: root.rowSelected
            onClicked: root.edit()
        }
        C.Button {
            objectName: "expressCodesRemove"
            text: qsTr("Remove")
            icon.name: "delete"
            alwaysEnabledOnReadOnly: root.status === Order.Status.Void
            enabled: root.rowSelected
            onClicked: {
                removeDialog.itemId = String(codesTable.selectedId)
                removeDialog.open()
            }
        }
        Item {
            Layout.fillWidth: true
        }
    }

    Table.TableViewControl {
        id: codesTable

        objectName: "expressCodesTabTable"
        Layout.fillWidth: true
        Layout.fillHeight: true
        model: root.order.expressCodesModel
        pagerEnabled: true
        onRowDoubleClicked: itemId => {
            if (itemId !== "")
                root.edit()
        }
    }

    Dialogs.DeleteDialog {
        id: removeDialog

        objectName: "expressCodesRemoveDialog"
        sendUpdateAnalyticsAction: true
        onAccepted: {
            if (itemId !== "")
                root.order.deleteExpressCodes(itemId)
        }
    }
}
