import QtQuick
import QtQuick.Layouts
import tms.enums 1.0
import tms.models 1.0
import tms.utils 1.0
import "../../components" as C
import "../../components/dialogs" as Dialogs
import "../../components/table" as Table

// The Extra Pay tab of the order page: extra pays and deductions of the order's
// drivers, edited in the page's driver charge popup. A new one is for the one
// driver of the order, or for the driver chosen when the order has several.
ColumnLayout {
    id: root

    required property QtObject order
    // The order page: its extra pay popup and status rules.
    required property Item page

    readonly property alias table: extraPayTable
    readonly property alias driverPicker: driverPicker
    readonly property alias deleteDialog: deleteDialog
    readonly property int status: order.status
    readonly property bool editable: (root.page.isStatusDatesEditable && status !== Order.Status.Invoiced)
                                     || ((status === Order.Status.Invoiced || status === Order.Status.Unassigned
                                          || status === Order.Status.Assigned)
                                         && Rights.hasRight(Rights.OrderExtraPay))
    readonly property bool rowSelected: extraPayTable.selectedId !== undefined && extraPayTable.currentRow >= 0
    readonly property bool canEdit: editable && !root.page.readOnly
    // The drivers of the order; the list model tells no count of its own.
    property int driverCount: 0

    function load() {
        extraPayTable.load()
    }

    function driverValue(row, role) {
        const drivers = order.driversModel
        return drivers.data(drivers.index(row, 0), role)
    }

    // A new extra pay of the driver id, whose pay-to owner (if any) may be charged too.
    function openExtraPayPopup(id, payToOwnerId) {
        if (id === undefined)
            return null
        const editor = root.page.addExtraPayPopup.show()
        if (!editor)
            return null
        const charge = editor.editModel
        charge.driverId = String(id)
        charge.ownerChargeEnabled = Number(payToOwnerId) > 0
        editor.load()
        charge.orderId = order.itemId
        const delivery = order.deliveryFrom
        charge.date = delivery instanceof Date && !isNaN(delivery.getTime()) ? delivery : new Date()
        if (status === Order.Status.Assigned || status === Order.Status.InProgress || status === Order.Status.Delivered)
            charge.moveStatus = status
        return editor
    }

    // The selected extra pay in the popup.
    function edit() {
        const row = extraPayTable.currentRow
        const id = extraPayTable.selectedId
        if (row < 0 || id === undefined)
            return null
        const editor = root.page.addExtraPayPopup.show()
        if (!editor)
            return null
        const charge = editor.editModel
        charge.driverId = String(order.extraPayModel.driverId(row))
        editor.load(String(id))
        if (status === Order.Status.Unassigned || status === Order.Status.Assigned || status === Order.Status.InProgress
                || status === Order.Status.Delivered)
            charge.moveStatus = status
        return editor
    }

    function addClicked() {
        if (driverCount > 1)
            driverPicker.open()
        else
            openExtraPayPopup(driverValue(0, ComboBoxListModel.ValueRole), driverValue(0, ComboBoxListModel.ExtraDataRole))
    }

    spacing: 5

    RowLayout {
        objectName: "extraPayToolbar"
        Layout.fillWidth: true
        spacing: 5

        C.Button {
            objectName: "extraPayAdd"
            text: qsTr("Add")
            icon.name: "add"
            enabled: root.driverCount > 0 && root.editable
            onClicked: root.addClicked()
        }
        C.Button {
            objectName: "extraPayEdit"
            text: root.canEdit ? qsTr("Edit") : qsTr("View")
            icon.name: root.canEdit ? "edit" : "view"
            alwaysEnabledOnReadOnly: true
            enabled: root.rowSelected
            onClicked: root.edit()
        }
        C.Button {
            objectName: "extraPayDelete"
            text: qsTr("Delete")
            icon.name: "delete"
            enabled: root.rowSelected && root.editable
            onClicked: {
                deleteDialog.itemId = String(extraPayTable.selectedId)
                deleteDialog.open()
            }
        }
        Item {
            Layout.fillWidth: true
        }
    }

    Table.TableViewControl {
        id: extraPayTable

        objectName: "extraPayTabTable"
        Layout.fillWidth: true
        Layout.fillHeight: true
        model: root.order.extraPayModel
        pagerEnabled: true
        onRowDoubleClicked: itemId => {
            if (itemId !== "")
                root.edit()
        }
    }

    Connections {
        target: root.order.driversModel

        function onModelReset() { root.driverCount = root.order.driversModel.rowCount() }
        function onRowsInserted() { root.driverCount = root.order.driversModel.rowCount() }
        function onRowsRemoved() { root.driverCount = root.order.driversModel.rowCount() }
    }
    Component.onCompleted: driverCount = order.driversModel.rowCount()

    Dialogs.ComboBoxDialog {
        id: driverPicker

        objectName: "extraPayDriverPicker"
        title: qsTr("Select driver")
        model: root.order.driversModel
        onValueAccepted: (value, extraValue) => root.openExtraPayPopup(value, extraValue)
    }

    Dialogs.DeleteDialog {
        id: deleteDialog

        objectName: "extraPayDeleteDialog"
        onAccepted: {
            if (itemId !== "")
                root.order.deleteExtraPay(itemId)
        }
    }
}
