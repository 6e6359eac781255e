import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.enums 1.0
import tms.utils 1.0
import "../../components" as C
import "../../components/dialogs" as Dialogs
import "../../components/table" as Table

// The Movements tab of the order page: the order's legs in a table, edited in the
// page's movement popup, with empty moves added and removed from the context menu,
// and below them the map area of their routes (the page's map loader, placed in
// the lower pane while the order has movements).
ColumnLayout {
    id: root

    required property QtObject order
    // The order page: its movement and empty-move popups and its map loader.
    required property Item page

    readonly property alias table: movementsTable
    readonly property alias mapPane: mapPane
    readonly property alias removeDialog: removeDialog
    readonly property var selectedId: movementsTable.selectedId
    readonly property bool rowSelected: movementsTable.currentRow >= 0 && movementsTable.selectedId !== undefined
                                        && movementsTable.selectedId !== null && movementsTable.selectedId !== ""
    readonly property bool editEnabled: rowSelected && editAllowed && order.status !== Order.Status.Completed
    readonly property bool addEmptyMoveShown: addEmptyMoveEnabled && Rights.hasRight(Rights.OrderDispatch)
    readonly property bool removeEmptyMoveShown: removeEmptyMoveEnabled && order.deleteEmptyMoveEnabled
                                                 && Rights.hasRight(Rights.OrderDispatch)
    // What the selected movement allows, refreshed by updateTableInfoProperties().
    property bool editAllowed: false
    property bool loadedMovementSelected: false
    property bool removeEmptyMoveEnabled: false
    property bool addEmptyMoveEnabled: false

    function load() {
        movementsTable.load()
    }

    function updateTableInfoProperties() {
        const movements = root.order.movementsModel
        const row = movementsTable.currentRow
        root.editAllowed = movements.isEditableMovement(row)
        root.loadedMovementSelected = movements.isLoadedMovement(row)
        root.removeEmptyMoveEnabled = !root.loadedMovementSelected && movements.isLastEmptyMove(row)
        root.addEmptyMoveEnabled = root.editAllowed && root.loadedMovementSelected
                && movements.movementGeneralOrderId(row) === 0 && movements.movementTruckId(row) !== 0
                && root.order.status !== Order.Status.Void
    }

    // The tool tip of row `row` from the route list's row of the same index; "" without a route list.
    function rowToolTip(row) {
        const map = root.page.movementsMapLoader.item
        const list = map ? map.movementsList : null
        if (!list || row < 0)
            return ""
        const values = map.routeValues(row)
        if (!values)
            return ""
        const number = (value, decimals) => (Number(value) || 0).toLocaleString(Qt.locale(), "f", decimals)
        let text = "Distance:          " + number(values.distance, 3)
        if (root.order.movementsModel.movementTruckId(row) === 0)
            return text
        text += "\n"
        if (map.showTollInfo)
            text += "Toll Distance:    " + number(values.tollDistance, 3) + "\n"
                    + "Toll Cost:         " + MoneyConverter.money2String(values.tollCost) + "\n"
        const mpg = Number(values.mpg) || 0
        text += "Fuel (gallons):   " + number(mpg > 0 ? values.distance / mpg : 0, 3) + "\n"
                + "MpG:               " + number(mpg, 2)
        return text
    }

    function openEmptyMove() {
        const page = root.page.dispatchEmptyMovePopup.show()
        if (!page)
            return
        page.editModel.orderId = root.order.itemId
        page.editModel.movementId = String(movementsTable.selectedId)
        page.load()
    }

    spacing: 5

    C.Button {
        objectName: "movementsEdit"
        text: qsTr("Edit")
        icon.name: "edit"
        rights: Rights.OrderEditMovements
        enabled: root.editEnabled
        onClicked: root.page.openMovement()
    }

    Controls.SplitView {
        objectName: "movementsSplit"
        Layout.fillWidth: true
        Layout.fillHeight: true
        orientation: Qt.Vertical

        Table.TableViewControl {
            id: movementsTable

            objectName: "movementsTabTable"
            Controls.SplitView.minimumHeight: 180
            Controls.SplitView.fillHeight: true
            model: root.order.movementsModel
            pagerEnabled: true
            onCurrentRowChanged: root.updateTableInfoProperties()
            onDoubleClicked: root.page.openMovement()
            onEntered: row => movementsTable.toolTipText = root.rowToolTip(row)
            contextMenuItems: [
                C.MenuItem {
                    objectName: "addEmptyMoveItem"
                    text: qsTr("Add Empty Move")
                    visible: root.addEmptyMoveShown
                    height: visible ? implicitHeight : 0
                    onTriggered: root.openEmptyMove()
                },
                C.MenuItem {
                    objectName: "removeEmptyMoveItem"
                    text: qsTr("Remove Empty Move")
                    visible: root.removeEmptyMoveShown
                    height: visible ? implicitHeight : 0
                    onTriggered: {
                        removeDialog.itemId = String(movementsTable.selectedId)
                        removeDialog.open()
                    }
                }
            ]
        }
        // The map area's place; the page's map loader fills it.
        Item {
            id: mapPane

            objectName: "movementsMapPane"
            visible: root.order.movementsModel.totalCount !== 0
            Controls.SplitView.minimumHeight: 400
            Controls.SplitView.preferredHeight: root.parent ? Math.max(400, root.parent.height - 100) : 400
        }
    }

    Dialogs.DeleteDialog {
        id: removeDialog

        objectName: "removeEmptyMoveDialog"
        sendUpdateAnalyticsAction: true
        onAccepted: {
            if (itemId !== "")
                root.order.deleteEmptyMove(Number(itemId))
        }
    }
}
