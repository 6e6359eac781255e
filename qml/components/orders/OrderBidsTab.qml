import QtQuick
import QtQuick.Layouts
import tms.enums 1.0
import "../../components" as C
import "../../components/table" as Table

// The Bids tab of the order page: carriers' bids on the order, added in the page's
// bid popup and approved or rejected here while the order is not yet under way.
ColumnLayout {
    id: root

    required property QtObject order
    // The order page: its bid popup.
    required property Item page

    readonly property alias table: bidsTable
    readonly property bool buttonsShown: order.status === Order.Status.Unassigned
                                         || order.status === Order.Status.Assigned

    function load() {
        bidsTable.load()
    }

    // Approve and Reject follow the selected bid and what the order allows.
    function updateBidsButtonsText() {
        const row = bidsTable.currentRow
        const selected = row >= 0 && bidsTable.selectedId !== undefined && bidsTable.selectedId !== null
        const bids = root.order.bidsModel
        approveButton.enabled = selected && root.order.approveBidsEnabled && bids.isApproveEnabled(row)
        rejectButton.enabled = selected && root.order.rejectBidsEnabled && bids.isRejectEnabled(row)
    }

    spacing: 5

    RowLayout {
        objectName: "bidsToolbar"
        Layout.fillWidth: true
        visible: root.buttonsShown
        spacing: 5

        C.Button {
            objectName: "bidsAdd"
            text: qsTr("Add")
            icon.name: "add"
            onClicked: {
                const page = root.page.bidsPopup.show()
                if (page)
                    page.load(0)
            }
        }
        C.Button {
            id: approveButton

            objectName: "bidsApprove"
            text: qsTr("Approve")
            icon.name: "approve"
            enabled: false
            onClicked: root.order.approveBids(String(bidsTable.selectedId))
        }
        C.Button {
            id: rejectButton

            objectName: "bidsReject"
            text: qsTr("Reject")
            icon.name: "close"
            enabled: false
            onClicked: root.order.rejectBids(String(bidsTable.selectedId))
        }
        Item {
            Layout.fillWidth: true
        }
    }

    Table.TableViewControl {
        id: bidsTable

        objectName: "bidsTabTable"
        Layout.fillWidth: true
        Layout.fillHeight: true
        model: root.order.bidsModel
        pagerEnabled: true
        onCurrentRowChanged: root.updateBidsButtonsText()
        onSelectedIdChanged: root.updateBidsButtonsText()
    }

    Connections {
        target: root.order

        function onApproveBidsEnabledChanged() {
            root.updateBidsButtonsText()
        }
        function onRejectBidsEnabledChanged() {
            root.updateBidsButtonsText()
        }
    }
}
