import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.dialogs 1.0
import tms.enums 1.0
import tms.models 1.0
import tms.utils 1.0
import "../../components" as C
import "../../components/dialogs" as Dialogs
import "../../components/table" as Table
import "../../components/trucks" as Trucks

// One truck: the General tab with the unit, its assignments, fuel cards,
// transponders, groups and due dates, and fourteen record tabs beside it. The page
// asks before a driver brings another coordinator or a save moves other trucks'
// assets, posts the truck to DAT, and lists the truck's orders and movements.
EditPage {
    id: root

    analyticsName: "Truck"
    implicitWidth: 860

    extraMenu: Item {
        function popup() {
            menu.popup()
        }

        Controls.Menu {
            id: menu

            // The holder item has no place in the window: the menu opens over the page.
            parent: root

            objectName: "truckMenu"

            C.MenuItem {
                objectName: "ordersMenuItem"
                text: qsTr("Orders")
                enabled: !root.editModel.isNew && Rights.hasRight(Rights.OrderView)
                onTriggered: {
                    const window = WindowFactory.tableWindow("orders", root.editModel.ordersFilterModel())
                    if (window)
                        WindowFactory.showWindow(window)
                }
            }
            C.MenuItem {
                objectName: "movementsMenuItem"
                text: qsTr("Movements")
                enabled: !root.editModel.isNew && Rights.hasRight(Rights.MovemenstHistoryReport)
                onTriggered: {
                    const window = WindowFactory.createWindow("reports/MovementHistoryPage")
                    if (!window)
                        return
                    // The report shows this truck's movements and stays on them.
                    const controller = window.page.controller
                    controller.truckId = root.editModel.itemId
                    controller.truckEnabled = false
                    controller.calculate()
                    WindowFactory.showWindow(window)
                }
            }
        }
    }

    tabPanelModel: TabPanelModel {
        TabPanelElement {
            text: qsTr("General")
            iconName: "tab_general"
        }
        TabPanelElement {
            objectName: "inspectionsTab"
            text: qsTr("Inspections")
            iconName: "pmi"
            visible: d.tabShown("Inspections")
            enabled: d.exists
            counter: root.editModel.inspectionModel.totalCount
            onClicked: inspections.load()
        }
        TabPanelElement {
            objectName: "filesTab"
            text: qsTr("Files")
            iconName: "tab_files"
            visible: d.tabShown("Files")
            enabled: d.exists
            counter: root.editModel.filesModel.totalCount
            onClicked: d.openPane(filesLoader)
        }
        TabPanelElement {
            objectName: "commentsTab"
            text: qsTr("Comments")
            iconName: "tab_comments"
            visible: d.tabShown("Comments")
            enabled: d.exists
            counter: root.editModel.commentsModel.totalCount
            onClicked: d.openPane(commentsLoader)
        }
        TabPanelElement {
            objectName: "chargesTab"
            text: qsTr("Charges")
            iconName: "charges"
            visible: Rights.hasRight(Rights.TruckChargesView)
            enabled: d.exists
            counter: root.editModel.chargesModel.totalCount
            onClicked: {
                charges.load()
                root.editModel.createRecurringCharges()
            }
        }
        TabPanelElement {
            objectName: "recurringChargesTab"
            text: qsTr("Recurring Charges")
            iconName: "deductions"
            visible: Rights.hasRight(Rights.TruckChargesView)
            enabled: d.exists
            counter: root.editModel.recurringChargesModel.totalCount
            onClicked: recurringCharges.load()
        }
        TabPanelElement {
            objectName: "fuelCardTransactionsTab"
            text: qsTr("Fuel Card Transactions")
            iconName: "tab_fuel_card_transactions"
            visible: Rights.hasRight(Rights.FuelCardTransactionsView)
            enabled: d.exists
            counter: root.editModel.fuelCardTransactionsModel.totalCount
            onClicked: fuelCardTransactions.load()
        }
        TabPanelElement {
            objectName: "odometerTab"
            text: qsTr("Odometer")
            iconName: "odometer"
            visible: d.tabShown("Odometer")
            enabled: d.exists
            counter: root.editModel.odometersTableModel.totalCount
            onClicked: odometer.load()
        }
        TabPanelElement {
            objectName: "maintenanceTab"
            text: qsTr("Maintenance")
            iconName: "maintenance"
            visible: d.tabShown("Maintenance") && Rights.hasRight(Rights.MaintenanceView)
            enabled: d.exists
            counter: root.editModel.maintenancesTableModel.totalCount
            onClicked: maintenance.load()
        }
        TabPanelElement {
            objectName: "tollsTab"
            text: qsTr("Tolls Transactions")
            iconName: "toll"
            visible: Rights.hasRight(Rights.TollView)
            enabled: d.exists
            counter: root.editModel.tollsTableModel.totalCount
            onClicked: tolls.load()
        }
        TabPanelElement {
            objectName: "ticketsTab"
            text: qsTr("Tickets")
            iconName: "ticket"
            visible: d.tabShown("Tickets") && Rights.hasRight(Rights.TicketsView)
            enabled: d.exists
            counter: root.editModel.ticketsTableModel.totalCount
            onClicked: tickets.load()
        }
        TabPanelElement {
            objectName: "claimsTab"
            text: qsTr("Claims")
            iconName: "claim"
            visible: d.tabShown("Claims") && Rights.hasRight(Rights.ClaimView)
            enabled: d.exists
            counter: root.editModel.claimsTableModel.totalCount
            onClicked: claims.load()
        }
        TabPanelElement {
            objectName: "accidentsTab"
            text: qsTr("Accidents")
            iconName: "accident"
            visible: d.tabShown("Accidents") && Rights.hasRight(Rights.AccidentsView)
            enabled: d.exists
            counter: root.editModel.accidentsTableModel.totalCount
            onClicked: accidents.load()
        }
        TabPanelElement {
            objectName: "vehicleInspectionTab"
            text: qsTr("Vehicle Inspection")
            iconName: "vehicle_inspection"
            visible: d.tabShown("VehicleInspection") && Rights.hasRight(Rights.VehicleInspectionView)
            enabled: d.exists
            counter: root.editModel.vehicleInspectionModel.totalCount
            onClicked: vehicleInspection.load()
        }
        TabPanelElement {
            objectName: "inventoryTab"
            text: qsTr("Inventory")
            iconName: "inventory"
            visible: d.tabShown("Inventory")
            enabled: d.exists
            counter: root.editModel.inventoryModel.totalCount
            onClicked: inventory.load()
        }
    }

    QtObject {
        id: d

        readonly property QtObject tabs: root.editModel.tabsModel
        readonly property bool exists: root.editModel.itemId !== ""
        // Read once: trailers are offered by the truck's place and time.
        readonly property bool continuity: Config.getValue(Config.OrderTimeLocationContinuity) === "1"
        readonly property bool hideShop: Config.getValue(Config.HideShop) === "1"
        // The editor windows whose saves already reload their tab.
        property var hookedWindows: []

        function tabShown(id) {
            return tabs !== null && tabs.isVisible(id)
        }

        // A ready-made tab: made on its first click, reloaded on every click.
        function openPane(loader) {
            loader.active = true
            if (loader.item)
                loader.item.table.load()
        }

        function pick(dialog) {
            dialog.itemId = ""
            dialog.open()
        }

        // The editor window of a record of a tab: window-modal to the truck page, or
        // free with the tab as its analytics parent; its saves reload the tab.
        function openWindow(name, id, tab, modal, setTruck) {
            const window = WindowFactory.editViewWindow(name, id, modal ? root : null)
            if (!window)
                return
            const page = window.page
            if (hookedWindows.indexOf(window) < 0) {
                hookedWindows.push(window)
                page.saved.connect(tab.tableModel.select)
            }
            if (setTruck && page.editModel)
                page.editModel.truckId = root.editModel.itemId
            if (!modal)
                page.parentAnalyticName = root.analyticsName + "/" + root.tabAnalyticsName
            WindowFactory.showWindow(window)
        }
    }

    // Pane N belongs to tab N, also while a tab is hidden.
    StackLayout {
        objectName: "truckStack"
        width: parent.width
        height: parent.height
        currentIndex: root.tabPanel ? root.tabPanel.currentIndex : 0

        TruckGeneralTab {
            id: general

            objectName: "generalTab"
            truck: root.editModel
            readOnly: root.readOnly
            timeLocationContinuity: d.continuity
            hideShop: d.hideShop
            postToDat: C.Button {
                readonly property bool posted: root.editModel.postingIdDAT !== ""

                objectName: "postToDat"
                visible: root.editModel.loadBoardDatProviderId !== ""
                enabled: root.saved && root.editModel.loadBoardDatProviderId !== ""
                alwaysEnabledOnReadOnly: true
                text: posted ? qsTr("Posted to DAT") : qsTr("Post to DAT")
                icon.name: "export"
                color: posted ? ButtonColors.Green : ButtonColors.None
                onClicked: datPopup.openPosting()
            }
        }
        DriverRecordTab {
            id: inspections

            objectName: "inspectionsPane"
            key: "inspections"
            tableModel: root.editModel.inspectionModel
            sharedDeleteDialog: deleteDialog
            canEdit: !root.readOnly
            editRights: Rights.TruckView
            editIcon: "edit"
            itemName: qsTr("Inspection")
            editorName: "truck_inspections"
            popupWidth: 420
            popupHeight: 330
            trailingTools: Row {
                spacing: 5

                C.Button {
                    objectName: "inspectionsView"
                    text: qsTr("View")
                    icon.name: "view"
                    rights: Rights.TruckView
                    enabled: inspections.rowSelected && inspections.fileName() !== "" && root.editModel.viewEnabled
                    onClicked: root.editModel.viewInspection(inspections.selectedId, inspections.fileName())
                }
                C.Button {
                    objectName: "inspectionsDownload"
                    text: qsTr("Download")
                    icon.name: "export"
                    rights: Rights.TruckView
                    enabled: inspections.rowSelected && inspections.fileName() !== ""
                    onClicked: {
                        inspectionSaveDialog.inspectionId = inspections.selectedId
                        inspectionSaveDialog.fileName = inspections.fileName()
                        inspectionSaveDialog.open()
                    }
                }
            }

            // The file of the selected inspection, empty when it has none.
            function fileName() {
                return table && table.currentRow >= 0 ? root.editModel.inspectionFileName(table.currentRow) : ""
            }

            onAddClicked: openEditor(0)
            onOpenClicked: id => openEditor(id)
            onDeleteConfirmed: id => root.editModel.deleteInspection(id)
            onEditorLoading: model => model.truckId = root.editModel.itemId
        }
        Loader {
            id: filesLoader

            objectName: "filesPane"
            active: false

            sourceComponent: Table.FilesTableView {
                objectName: "filesView"
                tableModel: root.editModel.filesModel
                rights: Rights.TruckView
                readOnly: root.readOnly
                onError: errorText => root.editModel.error(errorText)
            }
        }
        Loader {
            id: commentsLoader

            objectName: "commentsPane"
            active: false

            sourceComponent: Table.CommentsTableView {
                objectName: "commentsView"
                tableModel: root.editModel.commentsModel
                actionDateVisible: true
                popupAlertVisible: true
                rights: Rights.TruckView
                readOnly: root.readOnly
                onError: errorText => root.editModel.error(errorText)
            }
        }
        DriverRecordTab {
            id: charges

            objectName: "chargesPane"
            key: "charges"
            tableModel: root.editModel.chargesModel
            sharedDeleteDialog: deleteDialog
            addRights: Rights.TruckChargesEdit
            canEdit: Rights.hasRight(Rights.TruckChargesEdit)
            editRights: Rights.TruckChargesView
            deleteRights: Rights.TruckChargesDelete
            itemName: qsTr("Truck Charge")
            editorName: "truck_charges"
            popupWidth: 600
            popupHeight: 345
            onAddClicked: openEditor(0)
            onOpenClicked: id => openEditor(id)
            onDeleteConfirmed: id => root.editModel.deleteCharge(id)
            onEditorLoading: model => model.truckId = root.editModel.itemId
        }
        DriverRecordTab {
            id: recurringCharges

            objectName: "recurringChargesPane"
            key: "recurringCharges"
            tableModel: root.editModel.recurringChargesModel
            sharedDeleteDialog: deleteDialog
            addRights: Rights.TruckChargesEdit
            canEdit: Rights.hasRight(Rights.TruckChargesEdit)
            editRights: Rights.TruckChargesView
            deleteRights: Rights.TruckChargesDelete
            itemName: qsTr("Truck Recurring Charge")
            editorName: "truck_recurring_charges"
            popupWidth: 600
            popupHeight: 430
            onAddClicked: openEditor(0)
            onOpenClicked: id => openEditor(id)
            onDeleteConfirmed: id => root.editModel.deleteRecurringCharge(id)
            onEditorLoading: model => model.truckId = root.editModel.itemId
            // A recurring charge may have made charges: they show unless the user
            // narrowed the charges list down.
            onSaved: {
                const table = charges.table
                if (table && !table.pager.isSearchSet && table.columnsFilterLogText === "")
                    root.editModel.chargesModel.select()
            }
        }
        DriverRecordTab {
            id: fuelCardTransactions

            objectName: "fuelCardTransactionsPane"
            key: "fuelCardTransactions"
            tableModel: root.editModel.fuelCardTransactionsModel
            sharedDeleteDialog: deleteDialog
            canEdit: Rights.hasRight(Rights.FuelCardTransactionsEdit)
            editRights: Rights.TruckView
            removes: true
            itemName: qsTr("Fuel Card Transaction")
            onAddClicked: d.pick(fuelCardPicker)
            onOpenClicked: id => d.openWindow("fuel_card_transactions", id, fuelCardTransactions, true, false)
            onDeleteConfirmed: id => root.editModel.deleteFuelCardTransaction(id)
        }
        DriverRecordTab {
            id: odometer

            objectName: "odometerPane"
            key: "odometer"
            tableModel: root.editModel.odometersTableModel
            sharedDeleteDialog: deleteDialog
            toolsNeedTable: false
            editVisible: false
            opensOnDoubleClick: false
            itemName: qsTr("Odometer")
            editorName: "truck_odometers"
            popupWidth: 400
            popupHeight: 170
            onAddClicked: openEditor(0)
            onDeleteConfirmed: id => root.editModel.deleteOdometer(id)
            onEditorLoading: model => model.truckId = root.editModel.itemId
        }
        DriverRecordTab {
            id: maintenance

            objectName: "maintenancePane"
            key: "maintenance"
            tableModel: root.editModel.maintenancesTableModel
            sharedDeleteDialog: deleteDialog
            addRights: Rights.MaintenanceAdd
            canEdit: Rights.hasRight(Rights.MaintenanceEdit)
            editRights: Rights.TruckView
            deleteRights: Rights.MaintenanceDelete
            itemName: qsTr("Maintenance")
            onAddClicked: d.openWindow("maintenances", 0, maintenance, false, true)
            onOpenClicked: id => d.openWindow("maintenances", id, maintenance, false, true)
            onDeleteConfirmed: id => root.editModel.deleteMaintenance(id)
        }
        DriverRecordTab {
            id: tolls

            objectName: "tollsPane"
            key: "tolls"
            tableModel: root.editModel.tollsTableModel
            sharedDeleteDialog: deleteDialog
            canEdit: Rights.hasRight(Rights.TollEdit)
            editRights: Rights.TruckView
            removes: true
            itemName: qsTr("Toll")
            editorName: "tolls"
            popupWidth: 420
            popupHeight: 440
            onAddClicked: d.pick(tollPicker)
            onOpenClicked: id => openEditor(id)
            onDeleteConfirmed: id => root.editModel.deleteToll(id)
        }
        DriverRecordTab {
            id: tickets

            objectName: "ticketsPane"
            key: "tickets"
            tableModel: root.editModel.ticketsTableModel
            sharedDeleteDialog: deleteDialog
            addRights: Rights.TicketsAdd
            canEdit: Rights.hasRight(Rights.TicketsEdit)
            editRights: Rights.TruckView
            removes: true
            itemName: qsTr("Ticket")
            onAddClicked: d.openWindow("tickets", 0, tickets, true, true)
            onOpenClicked: id => d.openWindow("tickets", id, tickets, true, true)
            onDeleteConfirmed: id => root.editModel.deleteTicket(id)
        }
        DriverRecordTab {
            id: claims

            objectName: "claimsPane"
            key: "claims"
            tableModel: root.editModel.claimsTableModel
            sharedDeleteDialog: deleteDialog
            addRights: Rights.ClaimAdd
            canEdit: Rights.hasRight(Rights.ClaimEdit)
            editRights: Rights.TruckView
            removes: true
            itemName: qsTr("Claim")
            onAddClicked: d.openWindow("claims", 0, claims, false, true)
            onOpenClicked: id => d.openWindow("claims", id, claims, false, true)
            onDeleteConfirmed: id => root.editModel.deleteClaim(id)
        }
        DriverRecordTab {
            id: accidents

            objectName: "accidentsPane"
            key: "accidents"
            tableModel: root.editModel.accidentsTableModel
            sharedDeleteDialog: deleteDialog
            addRights: Rights.AccidentsAdd
            canEdit: Rights.hasRight(Rights.AccidentsEdit)
            editRights: Rights.TruckView
            removes: true
            itemName: qsTr("Accident")
            onAddClicked: d.openWindow("accidents", 0, accidents, false, true)
            onOpenClicked: id => d.openWindow("accidents", id, accidents, false, true)
            onDeleteConfirmed: id => root.editModel.deleteAccident(id)
        }
        DriverRecordTab {
            id: vehicleInspection

            objectName: "vehicleInspectionPane"
            key: "vehicleInspection"
            tableModel: root.editModel.vehicleInspectionModel
            sharedDeleteDialog: deleteDialog
            addRights: Rights.VehicleInspectionAdd
            canEdit: Rights.hasRight(Rights.VehicleInspectionEdit)
            editRights: Rights.VehicleInspectionView
            deleteRights: Rights.VehicleInspectionDelete
            // Taken off the truck, yet asked and counted as a deletion.
            deleteText: qsTr("Remove")
            opensOnDoubleClick: Rights.hasRight(Rights.VehicleInspectionView)
            itemName: qsTr("Vehicle Inspection")
            onAddClicked: d.openWindow("vehicle_inspections", 0, vehicleInspection, true, true)
            onOpenClicked: id => d.openWindow("vehicle_inspections", id, vehicleInspection, true, true)
            onDeleteConfirmed: id => root.editModel.deleteVehicleInspection(id)
        }
        DriverRecordTab {
            id: inventory

            objectName: "inventoryPane"
            key: "inventory"
            tableModel: root.editModel.inventoryModel
            sharedDeleteDialog: deleteDialog
            canEdit: !root.readOnly
            editRights: Rights.TruckView
            itemName: qsTr("Inventory")
            editorName: "truck_inventory"
            popupWidth: 400
            popupHeight: 250
            onAddClicked: openEditor(0)
            onOpenClicked: id => openEditor(id)
            onDeleteConfirmed: id => root.editModel.deleteInventory(id)
            onEditorLoading: model => model.truckId = root.editModel.itemId
        }
    }

    // The one question of every Delete and Remove button of the tabs.
    Dialogs.DeleteDialog {
        id: deleteDialog

        // The tab that asked.
        property Item tab: null

        objectName: "deleteDialog"
        // A row gone with a reload while the question was open leaves nothing to act on.
        onAccepted: {
            if (itemId !== "" && tab)
                tab.deleteConfirmed(itemId)
        }
    }

    Dialogs.TableDialog {
        id: fuelCardPicker

        objectName: "fuelCardTransactionPicker"
        title: qsTr("Select Fuel Card Transaction")
        table: "fuel_card_transactions"
        field: "id"
        onIdAccepted: id => root.editModel.addFuelCardTransaction(id)
    }

    Dialogs.TableDialog {
        id: tollPicker

        objectName: "tollPicker"
        table: "tolls"
        field: "id"
        onIdAccepted: id => root.editModel.addToll(id)
    }

    FileSaveDialog {
        id: inspectionSaveDialog

        property string inspectionId

        objectName: "inspectionSaveDialog"
        onAccepted: {
            if (inspectionId !== "")
                root.editModel.downloadInspection(inspectionId, fileName)
        }
    }

    // The DAT posting of the truck, edited over the truck window; its posting id
    // comes back into the truck.
    C.Popup {
        id: datPopup

        readonly property Item editor: datLoader.item

        function openPosting() {
            open()
            datLoader.setSource("qrc:/qml/EditViewPage.qml", {"name": "post_truck_dat", "refreshEnabled": false})
            const page = datLoader.item
            if (!page || !page.editModel)
                return
            const posting = page.editModel
            posting.postingIdChanged.connect(id => root.editModel.postingIdDAT = id)
            posting.forceClose.connect(datPopup.close)
            page.close.connect(datPopup.close)
            posting.prepareAndLoad(root.editModel.itemId, root.editModel.companyId, root.editModel.postingIdDAT)
        }

        objectName: "datPopup"
        parent: Controls.Overlay.overlay
        x: parent ? Math.round((parent.width - width) / 2) : 0
        y: parent ? Math.round((parent.height - height) / 2) : 0
        modal: true
        focus: true
        closePolicy: Controls.Popup.CloseOnEscape
        width: 600
        height: 500
        leftPadding: 0
        rightPadding: 0
        topPadding: 0
        bottomPadding: 0
        onClosed: datLoader.source = ""

        contentItem: Item {
            Loader {
                id: datLoader

                objectName: "datEditor"
                anchors.fill: parent
                onLoaded: {
                    item.width = Qt.binding(function() { return datLoader.width })
                    item.height = Qt.binding(function() { return datLoader.height })
                }
            }
        }
    }

    // Reports one answer of a coordinator question: a dialog closed without one
    // (Escape) counts as Cancel.
    component CoordinatorQuestion: Controls.Dialog {
        id: question

        property bool answered: false
        property alias text: questionText.text

        signal answer(bool ok)

        function ask() {
            answered = false
            open()
        }
        function give(ok) {
            if (answered)
                return
            answered = true
            close()
            answer(ok)
        }

        parent: Controls.Overlay.overlay
        anchors.centerIn: parent
        width: 320
        height: Math.max(150, implicitHeight)
        modal: true
        closePolicy: Controls.Popup.CloseOnEscape
        title: qsTr("Change Coordinator")
        onClosed: give(false)

        contentItem: C.Label {
            id: questionText

            objectName: question.objectName + "Text"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
        footer: Controls.DialogButtonBox {
            C.Button {
                objectName: question.objectName + "Ok"
                text: qsTr("OK")
                onClicked: question.give(true)
            }
            C.Button {
                objectName: question.objectName + "Cancel"
                text: qsTr("Cancel")
                onClicked: question.give(false)
            }
        }
    }

    CoordinatorQuestion {
        id: updateExistingCoordinatorDialog

        property string driverDispatcher
        property string truckDispatcher
        property int driverId
        property int driverDispatcherId
        property int prevDriverId
        property bool updateCodriver

        objectName: "updateExistingCoordinatorDialog"
        onAboutToShow: text = qsTr("Please note! This will change the coordinator \nof the truck from ") + truckDispatcher
                              + qsTr("\nto ") + driverDispatcher
        onAnswer: ok => {
            if (ok) {
                root.editModel.driverWithDispatcherConnected(driverId, driverDispatcherId, updateCodriver)
                return
            }
            // The choice is undone: the previous driver comes back.
            const previous = prevDriverId > 0 ? String(prevDriverId) : ""
            if (updateCodriver)
                root.editModel.coDriverId = previous
            else
                root.editModel.driverId = previous
        }
    }

    CoordinatorQuestion {
        id: coordinatorDialog

        objectName: "coordinatorDialog"
        text: qsTr("Please note! This will also change the \ncoordinator of the driver assigned to \nthis truck")
        onAnswer: ok => {
            if (ok)
                root.editModel.validateReassignments()
            else
                root.editModel.validated(false)
        }
    }

    Trucks.ReassignmentDialog {
        id: reassignmentDialog

        objectName: "reassignmentDialog"
        model: root.editModel.reassignmentModel
        onAccepted: root.editModel.applyReassignments()
        onRejected: root.editModel.rejectReassignments()
    }

    Dialogs.MessageDialog {
        id: alertsDialog

        objectName: "alertsDialog"
        width: 500
        height: 500
        title: qsTr("Truck Alerts")
        onAboutToShow: root.reportPopup(true, width, height)
        onAboutToHide: root.reportPopup(false, 0, 0)
    }

    Connections {
        target: root.editModel
        ignoreUnknownSignals: true

        function onConnectingDriverWithDispatcher(driverId, driverDispatcherId, driverDispatcher, truckDispatcher,
                                                  prevDriverId, updateCodriver) {
            const dialog = updateExistingCoordinatorDialog
            dialog.driverId = driverId
            dialog.driverDispatcherId = driverDispatcherId
            dialog.driverDispatcher = driverDispatcher
            dialog.truckDispatcher = truckDispatcher
            dialog.prevDriverId = prevDriverId
            dialog.updateCodriver = updateCodriver
            dialog.ask()
        }
        function onNotifyDriverCoordinatorUpdate() {
            coordinatorDialog.ask()
        }
        function onReassignmentRequired() {
            reassignmentDialog.open()
        }
        function onCommentAlert(message) {
            alertsDialog.detailedText = message
            alertsDialog.open()
        }
    }
}
