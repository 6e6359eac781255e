import QtQuick
import QtQuick.Layouts
import tms.enums 1.0
import tms.models 1.0
import tms.utils 1.0
import "../../components" as C
import "../../components/dialogs" as Dialogs
import "../../components/table" as Table

// The LTL tab of a general order: attaches LTL orders picked from the open ones
// that belong to no other order, detaches them, and opens one on a double-click.
ColumnLayout {
    id: root

    required property QtObject order
    // The order page: its status rules and analytics names.
    required property Item page

    readonly property alias table: ltlTable
    readonly property alias picker: picker
    readonly property alias removeDialog: removeDialog
    readonly property bool addEnabled: order.itemId !== "" && order.type === Order.Type.General
                                       && root.page.isStatusEditable

    function load() {
        ltlTable.load()
    }

    spacing: 5

    RowLayout {
        objectName: "ltlToolbar"
        Layout.fillWidth: true
        spacing: 5

        C.Button {
            objectName: "ltlAdd"
            text: qsTr("Add")
            icon.name: "add"
            enabled: root.addEnabled
            onClicked: picker.open()
        }
        C.Button {
            objectName: "ltlRemove"
            text: qsTr("Remove")
            icon.name: "delete"
            enabled: root.addEnabled && ltlTable.selectedId !== undefined && ltlTable.currentRow >= 0
            onClicked: {
                removeDialog.itemId = String(ltlTable.selectedId)
                removeDialog.open()
            }
        }
        Item {
            Layout.fillWidth: true
        }
    }

    Table.TableViewControl {
        id: ltlTable

        objectName: "ltlTabTable"
        Layout.fillWidth: true
        Layout.fillHeight: true
        model: root.order.ltlModel
        pagerEnabled: true
        onRowDoubleClicked: itemId => {
            if (itemId === "")
                return
            const window = WindowFactory.editViewWindow("orders", itemId)
            if (!window)
                return
            window.page.parentAnalyticName = root.page.analyticsName + "/" + root.page.tabAnalyticsName
            window.page.saved.connect(function() { ltlTable.load() })
            WindowFactory.showWindow(window)
        }
    }

    Dialogs.TableDialog {
        id: picker

        objectName: "ltlPicker"
        title: qsTr("Select LTL order")
        table: "orders"
        field: "id"
        filterModel: TableFilterModel {
            TableFilterColumn {
                name: "ltl"
                operation: "="
                value: 1
            }
            TableFilterColumn {
                name: "status"
                operation: "IN"
                value: [Order.Status.Unassigned, Order.Status.Assigned]
            }
            TableFilterColumn {
                name: "generalOrderId"
                operation: "IS NULL"
                value: 1
            }
            TableFilterColumn {
                name: "id"
                operation: "<>"
                value: root.order.itemId
            }
            TableFilterColumn {
                name: "carrierId"
                operation: "IS NULL"
                value: 1
            }
        }
        onIdAccepted: id => root.order.addLTL(id)
    }

    Dialogs.DeleteDialog {
        id: removeDialog

        objectName: "ltlRemoveDialog"
        sendUpdateAnalyticsAction: true
        onAccepted: {
            if (itemId !== "")
                root.order.deleteLTL(itemId)
        }
    }
}
