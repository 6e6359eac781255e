import QtQuick
import QtQuick.Layouts
import tms.enums 1.0
import tms.utils 1.0
import "../../components" as C
import "../../components/dialogs" as Dialogs
import "../../components/table" as Table

// The Stops tab of the order page: the buttons that add, open, copy, delete and
// reorder the order's stops over the stops table. What the buttons may do follows
// the selected stop, read again whenever the selection or the stops change.
ColumnLayout {
    id: root

    required property QtObject order
    // The order page: its stop popup, read-only state and analytics name.
    required property Item page

    readonly property alias table: stopsTable
    readonly property alias selection: stopsTable.selection
    readonly property alias currentRow: stopsTable.currentRow
    readonly property alias deleteDialog: deleteDialog

    // The selected stop, as read by updateButtons().
    readonly property bool stopsLoaded: order.stopsLoaded
    property bool stopIsDispatched: false
    property bool stopIsCloneable: false
    property bool notLTLPickupAndLTLDelivery: false
    property bool notOrderPickupDelivery: false
    property var stopType: undefined
    property var tenderStopId: undefined
    property var ltlOrderId: undefined

    readonly property bool singleRow: stopsTable.selection.selectedRows.length === 1
    readonly property bool stopSelected: stopsTable.selectedId !== undefined && stopsTable.currentRow >= 0
    readonly property int lastRow: stopsTable.count - 1
    readonly property bool hasTender: order.tenderId !== ""
    readonly property bool moveStopEnabled: !stopIsDispatched && singleRow
                                            && (stopType !== OrderStop.SplitPickup || Number(ltlOrderId) > 0)
                                            && stopsLoaded
    readonly property bool addEnabled: order.itemId !== "" && root.page.isStatusEditable
    readonly property bool openEnabled: stopsLoaded && stopSelected && singleRow
                                        && (!order.isNew || notOrderPickupDelivery)

    // Reads the selected stop's values; with no row or several rows selected they stay as they were.
    function updateButtons() {
        if (!singleRow)
            return
        const stops = order.stopsModel
        const row = stopsTable.currentRow
        const status = stops.stopStatus(row)
        stopIsCloneable = stops.isStopCloneable(row)
        stopIsDispatched = status === OrderStop.Dispatched || status === OrderStop.CheckedIn
        stopType = stops.stopType(row)
        notLTLPickupAndLTLDelivery = stopType !== OrderStop.LTLPickup && stopType !== OrderStop.LTLDelivery
        notOrderPickupDelivery = stopType !== OrderStop.OrderPickup && stopType !== OrderStop.OrderDelivery
        tenderStopId = stops.tenderStopId(row)
        ltlOrderId = stops.stopLtlOrderId(row)
    }

    function load() {
        stopsTable.load()
    }

    function openSelected() {
        root.page.openStop(String(stopsTable.selectedId))
    }

    spacing: 5

    RowLayout {
        objectName: "stopsToolbar"
        Layout.fillWidth: true
        spacing: 5

        C.Button {
            objectName: "stopsAdd"
            text: qsTr("Add")
            icon.name: "add"
            enabled: root.addEnabled
            onClicked: root.page.openStop(0)
        }
        C.Button {
            objectName: "stopsEdit"
            text: root.page.readOnly ? qsTr("View") : qsTr("Edit")
            icon.name: root.page.readOnly ? "view" : "edit"
            rights: Rights.OrderView
            alwaysEnabledOnReadOnly: true
            enabled: root.openEnabled
            onClicked: root.openSelected()
        }
        C.Button {
            objectName: "stopsCopy"
            text: qsTr("Copy")
            icon.name: "add"
            visible: root.stopIsCloneable
            enabled: root.stopsLoaded && root.stopSelected && root.singleRow && root.addEnabled
            onClicked: {
                const id = String(stopsTable.selectedId)
                root.page.openStop(0)
                const editor = root.page.stopsPopup.page
                if (editor)
                    editor.clone(id)
            }
        }
        C.Button {
            objectName: "stopsDelete"
            text: qsTr("Delete")
            icon.name: "delete"
            visible: root.order.status === Order.Status.Unassigned || root.order.status === Order.Status.Assigned
                     || root.order.status === Order.Status.InProgress
            enabled: root.stopsLoaded && root.stopSelected && root.singleRow && root.notLTLPickupAndLTLDelivery
                     && root.notOrderPickupDelivery && !root.stopIsDispatched
                     && root.stopType !== OrderStop.SplitPickup && !(Number(root.tenderStopId) > 0)
            onClicked: {
                deleteDialog.itemId = String(stopsTable.selectedId)
                deleteDialog.open()
            }
        }
        Item {
            implicitWidth: 10
        }
        C.Button {
            objectName: "stopsUp"
            text: qsTr("Up")
            icon.name: "up"
            enabled: root.moveStopEnabled && stopsTable.currentRow > 0
                     && !(stopsTable.currentRow === root.lastRow && root.hasTender)
            onClicked: root.order.moveStopUp(stopsTable.currentRow)
        }
        C.Button {
            objectName: "stopsDown"
            text: qsTr("Down")
            icon.name: "down"
            enabled: root.moveStopEnabled && (stopsTable.currentRow > 0 || (stopsTable.currentRow === 0 && !root.hasTender))
                     && stopsTable.currentRow < root.lastRow
            onClicked: root.order.moveStopDown(stopsTable.currentRow)
        }
        Item {
            Layout.fillWidth: true
        }
    }

    Table.TableViewControl {
        id: stopsTable

        objectName: "stopsTabTable"
        Layout.fillWidth: true
        Layout.fillHeight: true
        model: root.order.stopsModel
        pagerEnabled: true
        multipleSelect: true
        onCurrentRowChanged: root.stopIsCloneable = root.order.stopsModel.isStopCloneable(currentRow)
        onRowDoubleClicked: itemId => {
            if (root.openEnabled && itemId !== "")
                root.openSelected()
        }
    }

    Connections {
        target: stopsTable.selection

        function onSelectedRowsChanged() { root.updateButtons() }
    }

    Dialogs.DeleteDialog {
        id: deleteDialog

        objectName: "stopsDeleteDialog"
        onAccepted: {
            if (itemId !== "")
                root.order.deleteStop(itemId)
        }
    }
}
