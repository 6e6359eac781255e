import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.models 1.0
import tms.utils 1.0
import tms.validators 1.0
import "../../components"
import "../../components/dialogs"
import "../../components/table" as Table

// The editor of one scheduled job: its planned moment and the items it will
// send or export; items are added through a picker and removed after a
// question. A job that is no longer Scheduled is read-only.
EditPage {
    id: root

    property var filterModel: null
    // Where windows come from (the program's window factory).
    property var windowFactory: WindowFactory
    readonly property var itemsTable: tableLoader.item
    readonly property alias dateField: scheduledForField
    readonly property alias addDialog: addDialog
    readonly property alias removeQuestion: removeQuestion
    // The id of the items table's selected row; "" when none (the table holds undefined then).
    readonly property string selectedItemId: root.itemsTable && root.itemsTable.selectedId !== undefined
                                             && root.itemsTable.selectedId !== null
                                             ? String(root.itemsTable.selectedId) : ""

    function initFilter() {
        if (root.editModel.type === ScheduledJobManager.Invoicing)
            root.filterModel = ordersFilter
        else if (root.editModel.type === ScheduledJobManager.Settlements)
            root.filterModel = settlementsFilter
    }

    function openItem() {
        if (root.selectedItemId === "")
            return
        const window = root.windowFactory.editViewWindow(root.editModel.itemsEditName, root.selectedItemId)
        if (window)
            root.windowFactory.showWindow(window)
    }

    function removeConfirmed() {
        if (!root.itemsTable)
            return
        if (root.itemsTable.checkedCount > 0)
            root.editModel.removeCheckedItems()
        else if (root.selectedItemId !== "")
            root.editModel.removeItem(root.selectedItemId)
    }

    function countChecked() {
        if (root.itemsTable && root.editModel.itemsTableModel)
            root.itemsTable.checkedCount = root.editModel.itemsTableModel.checkedIdList().length
    }

    analyticsName: "Scheduled Job"

    Connections {
        target: root.editModel

        function onLoaded() {
            root.initFilter()
            // The items table exists only when the job has one (a job of no known kind has none).
            tableLoader.active = !!root.editModel.itemsTableModel
            // The date field has no earliest value: a moment in the past reaches the
            // model's check on saving, which says why it is refused.
        }
    }

    Connections {
        target: root.editModel.itemsTableModel
        ignoreUnknownSignals: true

        function onCheckedChanged() {
            root.countChecked()
        }
        function onCheckedAllChanged() {
            root.countChecked()
        }
        function onModelReset() {
            root.countChecked()
        }
    }

    TableFilterModel {
        id: settlementsFilter

        TableFilterColumn {
            name: "scheduledJobID"
            operation: "IS NULL"
            value: 1
        }
        TableFilterColumn {
            name: "invoicingCompanyID"
            operation: "="
            value: root.editModel.companyId
        }
    }

    TableFilterModel {
        id: ordersFilter

        TableFilterColumn {
            name: "scheduledJobID"
            operation: "IS NULL"
            value: 1
        }
        TableFilterColumn {
            name: "status"
            operation: "IN"
            value: [4, 3, 5]
        }
        TableFilterColumn {
            name: "invoicingCompanyID"
            operation: "="
            value: root.editModel.companyId
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 10

        RowLayout {
            spacing: 10
            Layout.fillWidth: true

            Label {
                text: qsTr("Scheduled For") + (scheduledForField.mandatory ? "*" : "")
            }

            DateField {
                id: scheduledForField

                objectName: "scheduledForField"
                bindingTarget: root.editModel
                bindingProperty: "scheduledFor"
                type: DateTimeValidator.DateTime
                mandatory: enabled
                readOnly: root.readOnly
                Layout.fillWidth: true
            }

            Button {
                objectName: "addToScheduleButton"
                text: qsTr("Add to Schedule")
                icon.name: "add"
                enabled: !root.readOnly && !!root.itemsTable
                onClicked: addDialog.open()
            }

            Button {
                objectName: "viewButton"
                text: qsTr("View")
                icon.name: "view"
                enabled: !root.readOnly && root.selectedItemId !== ""
                onClicked: root.openItem()
            }

            Button {
                objectName: "removeFromScheduleButton"
                text: qsTr("Remove from Schedule")
                icon.name: "delete"
                enabled: !root.readOnly && !!root.itemsTable
                         && (root.selectedItemId !== "" || root.itemsTable.checkedCount > 0)
                onClicked: removeQuestion.open()
            }
        }

        Loader {
            id: tableLoader

            objectName: "itemsTableLoader"
            active: false
            Layout.fillWidth: true
            Layout.fillHeight: true

            sourceComponent: Table.TableViewControl {
                property int checkedCount: 0

                objectName: "itemsTable"
                model: root.editModel.itemsTableModel
                pagerEnabled: true
                onRowDoubleClicked: root.openItem()
                onEnterPressed: root.openItem()
                Component.onCompleted: root.countChecked()
            }
        }
    }

    CheckItemsTableDialog {
        id: addDialog

        objectName: "addDialog"
        width: 500
        height: 500
        anchors.centerIn: parent
        tableName: root.editModel.itemsTableName
        filterModel: root.filterModel
        onIdsAccepted: function(list) { root.editModel.addItems(list) }
    }

    Controls.Dialog {
        id: removeQuestion

        objectName: "removeQuestion"
        width: 300
        modal: true
        anchors.centerIn: Controls.Overlay.overlay
        title: qsTr("Do you want to remove the scheduled item(s)?")
        standardButtons: Controls.Dialog.Yes | Controls.Dialog.No
        onAccepted: root.removeConfirmed()
    }
}
