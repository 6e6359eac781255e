import QtQuick
import QtQuick.Layouts
import tms.enums 1.0
import tms.utils 1.0
import "../../components" as C
import "../../components/dialogs" as Dialogs
import "../../components/table" as Table

// The Accessorials tab of the order page: the charges billed to the customer,
// added and changed in the page's accessorial popup while the order's status
// dates may still change, with the order's rate and gross pay beside the buttons.
ColumnLayout {
    id: root

    required property QtObject order
    // The order page: its accessorial popup and status rules.
    required property Item page

    readonly property alias table: chargesTable
    readonly property alias deleteDialog: deleteDialog
    readonly property bool editable: root.page.isStatusDatesEditable
    readonly property bool rowSelected: chargesTable.selectedId !== undefined && chargesTable.currentRow >= 0
    readonly property bool canEdit: !root.page.readOnly && root.order.status !== Order.Status.Completed && editable

    function load() {
        chargesTable.load()
    }

    spacing: 5

    RowLayout {
        objectName: "chargesToolbar"
        Layout.fillWidth: true
        spacing: 5

        C.Button {
            objectName: "chargesAdd"
            text: qsTr("Add")
            icon.name: "add"
            enabled: root.editable
            onClicked: root.page.openCharge(0)
        }
        C.Button {
            objectName: "chargesEdit"
            text: root.canEdit ? qsTr("Edit") : qsTr("View")
            icon.name: root.canEdit ? "edit" : "view"
            rights: Rights.OrderView
            alwaysEnabledOnReadOnly: true
            enabled: root.rowSelected
            onClicked: root.page.openCharge(String(chargesTable.selectedId))
        }
        C.Button {
            objectName: "chargesDelete"
            text: qsTr("Delete")
            icon.name: "delete"
            enabled: root.rowSelected && root.editable
            onClicked: {
                deleteDialog.itemId = String(chargesTable.selectedId)
                deleteDialog.open()
            }
        }
        Item {
            implicitWidth: 10
        }
        C.Label {
            objectName: "chargesTotals"
            text: qsTr("Rate: %1, Gross Pay: %2").arg(MoneyConverter.money2String(root.order.rate))
                                                .arg(MoneyConverter.money2String(root.order.targetCost))
        }
        Item {
            Layout.fillWidth: true
        }
    }

    Table.TableViewControl {
        id: chargesTable

        objectName: "chargesTabTable"
        Layout.fillWidth: true
        Layout.fillHeight: true
        model: root.order.chargesModel
        columnsFilterEnable: false
        onRowDoubleClicked: itemId => {
            if (itemId !== "")
                root.page.openCharge(itemId)
        }
    }

    Dialogs.DeleteDialog {
        id: deleteDialog

        objectName: "chargesDeleteDialog"
        onAccepted: {
            if (itemId !== "")
                root.order.deleteCharge(itemId)
        }
    }
}
