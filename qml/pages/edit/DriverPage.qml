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
import "qrc:///qml/helpers/settlementfiles.js" as SettlementFiles

// One driver: the General tab with the profile, pay, licence and safety dates,
// photo and groups, and the fifteen record tabs beside it. The page asks before a
// save changes the coordinator of the driver's truck, stops the recurring charges
// of an inactive driver or terminates a driver who still holds escrow; the menu
// lists the driver's orders and movements.
EditPage {
    id: root

    readonly property alias emailPage: emailLoader.item

    // Reports an answer of a save question once: a dialog closed without one
    // (Escape) gives the answer of its cancelling button.
    component SaveQuestion: Controls.Dialog {
        id: question

        property bool answered: false
        // The size the question is given; it grows when its text needs more.
        property int preferredHeight: 120

        signal answer(int button)

        function ask() {
            answered = false
            open()
        }
        function give(button) {
            if (answered)
                return
            answered = true
            close()
            answer(button)
        }

        parent: Controls.Overlay.overlay
        anchors.centerIn: parent
        height: Math.max(preferredHeight, implicitHeight)
        modal: true
        closePolicy: Controls.Popup.CloseOnEscape
    }

    component AnswerButton: C.Button {
        required property SaveQuestion question
        required property int button

        onClicked: question.give(button)
    }

    analyticsName: "Driver"
    // The two columns share what the window gives alike; its preferred width holds them.
    implicitWidth: 860

    extraMenu: Item {
        function popup() {
            menu.popup()
        }

        Controls.Menu {
            id: menu

            // The holder item has no place in the window: the menu opens over the page.
            parent: root

            objectName: "driverMenu"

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
                    // The report shows this driver's movements and stays on them.
                    const controller = window.page.controller
                    controller.driverId = root.editModel.itemId
                    controller.driverEnabled = false
                    controller.calculate()
                    WindowFactory.showWindow(window)
                }
            }
        }
    }

    tabPanelModel: TabPanelModel {
        showSaveDialog: root.editModel.isNew

        TabPanelElement {
            text: qsTr("General")
            iconName: "tab_general"
        }
        TabPanelElement {
            objectName: "documentsTab"
            text: qsTr("Documents")
            iconName: "tab_files"
            visible: d.tabShown("Documents")
            forceSendAnalitycs: true
            onClicked: d.openPane(documentsLoader)
        }
        TabPanelElement {
            objectName: "filesTab"
            text: qsTr("Files")
            iconName: "tab_files"
            visible: d.tabShown("Files")
            counter: root.editModel.filesModel.totalCount
            onClicked: d.openPane(filesLoader)
        }
        TabPanelElement {
            objectName: "commentsTab"
            text: qsTr("Comments")
            iconName: "tab_comments"
            visible: d.tabShown("Comments")
            counter: root.editModel.commentsModel.totalCount
            onClicked: d.openPane(commentsLoader)
        }
        TabPanelElement {
            objectName: "ptoTab"
            text: qsTr("PTO")
            iconName: "pto"
            visible: d.tabShown("PTO")
            counter: root.editModel.ptoModel.totalCount
            onClicked: pto.load()
        }
        TabPanelElement {
            objectName: "chargesTab"
            text: qsTr("Charges")
            iconName: "charges"
            visible: Rights.hasRight(Rights.DriverChargesView)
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
            visible: Rights.hasRight(Rights.RecurringChargesView)
            counter: root.editModel.deductionsModel.totalCount
            onClicked: recurringCharges.load()
        }
        TabPanelElement {
            objectName: "expressCodesTab"
            text: qsTr("Express Codes")
            iconName: "tab_express_codes"
            visible: d.tabShown("ExpressCodes") && Rights.hasRight(Rights.ExpressCodesView)
            counter: root.editModel.expressCodesModel.totalCount
            onClicked: expressCodes.load()
        }
        TabPanelElement {
            objectName: "fuelCardTransactionsTab"
            text: qsTr("Fuel Card Transactions")
            iconName: "tab_fuel_card_transactions"
            visible: Rights.hasRight(Rights.FuelCardTransactionsView)
            counter: root.editModel.fuelCardTransactionsModel.totalCount
            onClicked: fuelCardTransactions.load()
        }
        TabPanelElement {
            objectName: "tollsTab"
            text: qsTr("Tolls Transactions")
            iconName: "toll"
            visible: Rights.hasRight(Rights.TollView)
            counter: root.editModel.tollsModel.totalCount
            onClicked: tolls.load()
        }
        TabPanelElement {
            objectName: "settlementsTab"
            text: qsTr("Settlements")
            iconName: "settlement"
            visible: Rights.hasRight(Rights.SettlementView)
            counter: root.editModel.settlementsModel.totalCount
            onClicked: settlements.load()
        }
        TabPanelElement {
            objectName: "ticketsTab"
            text: qsTr("Tickets")
            iconName: "ticket"
            visible: d.tabShown("Tickets") && Rights.hasRight(Rights.TicketsView)
            counter: root.editModel.ticketsModel.totalCount
            onClicked: tickets.load()
        }
        TabPanelElement {
            objectName: "claimsTab"
            text: qsTr("Claims")
            iconName: "claim"
            visible: d.tabShown("Claims") && Rights.hasRight(Rights.ClaimView)
            counter: root.editModel.claimsModel.totalCount
            onClicked: claims.load()
        }
        TabPanelElement {
            objectName: "accidentsTab"
            text: qsTr("Accidents")
            iconName: "accident"
            visible: d.tabShown("Accidents") && Rights.hasRight(Rights.AccidentsView)
            counter: root.editModel.accidentsModel.totalCount
            onClicked: accidents.load()
        }
        TabPanelElement {
            objectName: "inspectionsTab"
            text: qsTr("Inspections")
            iconName: "inspection"
            visible: d.tabShown("Inspections") && Rights.hasRight(Rights.InspectionsView)
            counter: root.editModel.inspectionsModel.totalCount
            onClicked: inspections.load()
        }
        TabPanelElement {
            objectName: "inventoryTab"
            text: qsTr("Inventory")
            iconName: "inventory"
            visible: d.tabShown("Inventory")
            counter: root.editModel.inventoryModel.totalCount
            onClicked: inventory.load()
        }
    }

    QtObject {
        id: d

        readonly property QtObject tabs: root.editModel.tabsModel

        // DriverChargeModel's page and the drivers a recurring charge is made for.
        readonly property int chargePageDriver: 1
        readonly property int singleDriver: 1
        readonly property int allDrivers: 2
        readonly property int companyDrivers: 3
        readonly property int ownerOperators: 4
        readonly property int leasePurchase: 5
        // The editor windows whose saves already reload their tab.
        property var hookedWindows: []

        function tabShown(id) {
            return tabs !== null && tabs.isVisible(id)
        }

        // A ready-made tab: made on its first click, reloaded on every click.
        function openPane(loader) {
            loader.active = true
            if (!loader.item)
                return
            if (typeof loader.item.load === "function")
                loader.item.load()
            else
                loader.item.table.load()
        }

        function pick(dialog) {
            dialog.itemId = ""
            dialog.open()
        }

        function settlementFileName(id, name, dateCell) {
            return SettlementFiles.fileName(id, name, dateCell)
        }

        // The editor window of a record of a tab: window-modal to the driver page, or
        // free with the tab as its analytics parent; its saves reload the tab.
        function openWindow(name, id, tab, modal, setDriver) {
            const window = WindowFactory.editViewWindow(name, id, modal ? root : null)
            if (!window)
                return
            const page = window.page
            if (hookedWindows.indexOf(window) < 0) {
                hookedWindows.push(window)
                page.saved.connect(tab.tableModel.select)
            }
            if (setDriver && page.editModel)
                page.editModel.driverId = root.editModel.itemId
            if (!modal)
                page.parentAnalyticName = root.analyticsName + "/" + root.tabAnalyticsName
            WindowFactory.showWindow(window)
        }

        function openSettlement(id) {
            if (id !== "")
                WindowFactory.openEditView("settlements", id, root)
        }
    }

    // Pane N belongs to tab N, also while a tab is hidden.
    StackLayout {
        objectName: "driverStack"
        width: parent.width
        height: parent.height
        currentIndex: root.tabPanel ? root.tabPanel.currentIndex : 0

        DriverGeneralTab {
            id: general

            objectName: "generalTab"
            driver: root.editModel
            readOnly: root.readOnly
        }
        Loader {
            id: documentsLoader

            objectName: "documentsPane"
            active: false

            sourceComponent: C.DocumentTab {
                objectName: "documentsView"
                model: root.editModel.documentsModel
                editRight: Rights.DriverEdit
                readOnly: root.readOnly
                onError: errorText => root.editModel.error(errorText)
            }
        }
        Loader {
            id: filesLoader

            objectName: "filesPane"
            active: false

            sourceComponent: Table.FilesTableView {
                objectName: "filesView"
                tableModel: root.editModel.filesModel
                rights: Rights.DriverView
                readOnly: root.readOnly
                hightEditPage: 230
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
                scoreVisible: true
                actionDateVisible: true
                popupAlertVisible: true
                rights: Rights.DriverView
                readOnly: root.readOnly
                onError: errorText => root.editModel.error(errorText)
            }
        }
        DriverRecordTab {
            id: pto

            objectName: "ptoPane"
            key: "pto"
            tableModel: root.editModel.ptoModel
            canEdit: !root.readOnly
            editorName: "driver_pto"
            onAddClicked: openEditor(0)
            onOpenClicked: id => openEditor(id)
            onDeleteConfirmed: id => root.editModel.deletePto(id)
            onEditorLoading: model => model.driverId = root.editModel.itemId
        }
        DriverRecordTab {
            id: charges

            objectName: "chargesPane"
            key: "charges"
            tableModel: root.editModel.chargesModel
            addRights: Rights.DriverChargesEdit
            editRights: Rights.DriverChargesEdit
            deleteRights: Rights.DriverChargesDelete
            itemName: qsTr("Driver Charge")
            editorName: "driver_charges"
            popupWidth: 600
            popupHeight: 445
            trailingTools: Row {
                spacing: 5

                C.Label {
                    objectName: "totalEscrow"
                    font.pixelSize: 13
                    text: qsTr("Escrow/Security Deposit: ") + root.editModel.totalEscrow
                }
                C.Label {
                    objectName: "totalAdvance"
                    font.pixelSize: 13
                    text: qsTr("Advance: ") + root.editModel.totalAdvance
                }
            }
            onAddClicked: openEditor(0)
            onOpenClicked: id => openEditor(id)
            onDeleteConfirmed: id => root.editModel.deleteCharge(id)
            onEditorMade: model => model.page = d.chargePageDriver
            onEditorLoading: model => {
                model.driverId = root.editModel.itemId
                model.ownerChargeEnabled = root.editModel.payToOwnerEnabled
            }
        }
        DriverRecordTab {
            id: recurringCharges

            // The drivers a new recurring charge is made for.
            property int selection: d.singleDriver

            function add(selection) {
                recurringCharges.selection = selection
                openEditor(0)
            }

            objectName: "recurringChargesPane"
            key: "recurringCharges"
            tableModel: root.editModel.deductionsModel
            addRights: Rights.RecurringChargesAdd
            canEdit: Rights.hasRight(Rights.RecurringChargesEdit)
            deleteRights: Rights.RecurringChargesDelete
            editorName: "driver_recurring_charges"
            popupWidth: 600
            popupHeight: 545
            addTools: C.Button {
                id: forAllButton

                objectName: "recurringChargesAddForAll"
                text: qsTr("Add for All")
                icon.name: "add"
                rights: Rights.DriverRecurringChargeForAll
                onClicked: forAllMenu.open()

                Controls.Menu {
                    id: forAllMenu

                    objectName: "recurringChargesForAllMenu"
                    y: forAllButton.height

                    Repeater {
                        model: [
                            {text: qsTr("All Drivers"), selection: d.allDrivers,
                             tip: qsTr("Create a Recurring Charge for all Drivers in the system")},
                            {text: qsTr("Company Drivers"), selection: d.companyDrivers,
                             tip: qsTr("Create a Recurring Charge for all Company Drivers in the system")},
                            {text: qsTr("Owner-Operators"), selection: d.ownerOperators,
                             tip: qsTr("Create a Recurring Charge for all Owner-Operators in the system")},
                            {text: qsTr("Lease Purchase Drivers"), selection: d.leasePurchase,
                             tip: qsTr("Create a Recurring Charge for all Lease Purchase Drivers in the system")}
                        ]

                        C.MenuItem {
                            required property var modelData

                            objectName: "forAll" + modelData.selection
                            text: modelData.text
                            toolTipText: modelData.tip
                            onTriggered: recurringCharges.add(modelData.selection)
                        }
                    }
                }
            }
            onAddClicked: add(d.singleDriver)
            onOpenClicked: id => openEditor(id)
            onDeleteConfirmed: id => root.editModel.deleteDeduction(id)
            onEditorMade: model => model.driverVisible = false
            onEditorLoading: (model, isNew) => {
                model.driverId = root.editModel.itemId
                model.ownerChargeEnabled = root.editModel.payToOwnerEnabled
                if (isNew)
                    model.driversSelection = recurringCharges.selection
            }
            // A recurring charge may have made charges: they show unless the user
            // narrowed the charges list down.
            onSaved: {
                if (root.editModel.chargesModel.filter === "")
                    root.editModel.chargesModel.select()
            }
        }
        DriverRecordTab {
            id: expressCodes

            objectName: "expressCodesPane"
            key: "expressCodes"
            tableModel: root.editModel.expressCodesModel
            addRights: Rights.ExpressCodesAdd
            addEnabled: root.editModel.advance
            canEdit: Rights.hasRight(Rights.ExpressCodesEdit)
            removes: true
            editorName: "express_codes"
            popupWidth: 700
            popupHeight: 400
            onAddClicked: openEditor(undefined)
            onOpenClicked: id => openEditor(id)
            onDeleteConfirmed: id => root.editModel.deleteExpressCodes(id)
            onEditorLoaded: (model, isNew) => {
                if (!isNew)
                    return
                model.driverId = root.editModel.itemId
                model.driverIdEnabled = false
            }
        }
        DriverRecordTab {
            id: fuelCardTransactions

            objectName: "fuelCardTransactionsPane"
            key: "fuelCardTransactions"
            tableModel: root.editModel.fuelCardTransactionsModel
            canEdit: Rights.hasRight(Rights.FuelCardTransactionsEdit)
            removes: true
            onAddClicked: d.pick(fuelCardPicker)
            onOpenClicked: id => d.openWindow("fuel_card_transactions", id, fuelCardTransactions, true, false)
            onDeleteConfirmed: id => root.editModel.deleteFuelCardTransactions(id)
        }
        DriverRecordTab {
            id: tolls

            objectName: "tollsPane"
            key: "tolls"
            tableModel: root.editModel.tollsModel
            canEdit: Rights.hasRight(Rights.TollEdit)
            removes: true
            editorName: "tolls"
            popupWidth: 420
            popupHeight: 440
            onAddClicked: d.pick(tollPicker)
            onOpenClicked: id => openEditor(id)
            onDeleteConfirmed: id => root.editModel.deleteToll(id)
        }
        ColumnLayout {
            id: settlements

            readonly property Item table: settlementsLoader.item
            readonly property string selectedId: table && table.selectedId !== undefined && table.selectedId !== null
                                                 ? String(table.selectedId) : ""
            readonly property bool rowSelected: selectedId !== ""
            // The first selected row: its invoicing company and vendor send the e-mail.
            readonly property int firstSelectedRow: table ? (table.selection.selectedRows.length > 0
                                                             ? table.selection.selectedRows[0] : table.currentRow) : -1

            function load() {
                settlementsLoader.active = true
                if (table)
                    table.load()
            }

            // The proposed name of the selected settlement's document, from the name
            // fields and the list's date column (found by name, in any letter case).
            function fileName() {
                let date
                if (table) {
                    const column = table.columnIndex("Date")
                    if (column >= 0 && firstSelectedRow >= 0)
                        date = table.model.data(table.model.index(firstSelectedRow, column))
                }
                return d.settlementFileName(selectedId, general.fullName(), date)
            }

            function sendByEmail() {
                const id = selectedId
                if (id === "")
                    return
                // The page may still be in the making in the background: finish it now.
                emailLoader.asynchronous = false
                const page = emailLoader.item
                if (!page)
                    return
                page.clearAll()
                const model = root.editModel.settlementsModel
                const company = model.invoicingCompanyId(firstSelectedRow)
                page.companyId = company > 0 ? String(company) : ""
                root.editModel.sendSettlement(id, Math.max(0, model.vendorId(firstSelectedRow)))
                emailPopup.open()
            }

            objectName: "settlementsPane"
            spacing: 5

            RowLayout {
                objectName: "settlementsToolbar"
                Layout.fillWidth: true
                enabled: settlements.rowSelected
                spacing: 5

                C.Button {
                    objectName: "settlementsEdit"
                    text: Rights.hasRight(Rights.SettlementEdit) ? qsTr("Edit") : qsTr("View")
                    icon.name: "edit"
                    rights: Rights.SettlementView
                    alwaysEnabledOnReadOnly: true
                    onClicked: d.openSettlement(settlements.selectedId)
                }
                C.Button {
                    objectName: "settlementsDelete"
                    text: qsTr("Delete")
                    icon.name: "delete"
                    rights: Rights.SettlementDelete
                    onClicked: {
                        settlementDeleteDialog.itemId = settlements.selectedId
                        settlementDeleteDialog.open()
                    }
                }
                Item {
                    Layout.fillWidth: true
                }
                C.Button {
                    objectName: "settlementsView"
                    text: qsTr("View")
                    icon.name: "view"
                    rights: Rights.SettlementView
                    enabled: root.editModel.viewEnabled
                    onClicked: root.editModel.viewSettlement(settlements.selectedId, settlements.fileName())
                }
                C.Button {
                    objectName: "settlementsDownload"
                    text: qsTr("Download")
                    icon.name: "export"
                    rights: Rights.SettlementView
                    onClicked: {
                        settlementSaveDialog.settlementId = settlements.selectedId
                        settlementSaveDialog.fileName = settlements.fileName()
                        settlementSaveDialog.open()
                    }
                }
                C.Button {
                    objectName: "settlementsSend"
                    text: qsTr("Send via Email")
                    icon.name: "send_via_email"
                    rights: Rights.SettlementView
                    visible: root.editModel.emailFeature
                    onClicked: settlements.sendByEmail()
                }
            }

            Loader {
                id: settlementsLoader

                objectName: "settlementsLoader"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: 300
                active: false

                sourceComponent: Table.TableViewControl {
                    objectName: "settlementsTable"
                    model: root.editModel.settlementsModel
                    pagerEnabled: true
                    onRowDoubleClicked: itemId => d.openSettlement(itemId)
                }
            }

            Dialogs.DeleteDialog {
                id: settlementDeleteDialog

                objectName: "settlementsDeleteDialog"
                onAccepted: {
                    if (itemId !== "")
                        root.editModel.deleteSettlement(itemId)
                }
            }

            FileSaveDialog {
                id: settlementSaveDialog

                property string settlementId

                objectName: "settlementSaveDialog"
                title: qsTr("Save Settlement")
                onAccepted: {
                    if (settlementId !== "")
                        root.editModel.downloadSettlement(settlementId, fileName)
                }
            }
        }
        DriverRecordTab {
            id: tickets

            objectName: "ticketsPane"
            key: "tickets"
            tableModel: root.editModel.ticketsModel
            addRights: Rights.TicketsAdd
            canEdit: Rights.hasRight(Rights.TicketsEdit)
            removes: true
            onAddClicked: d.openWindow("tickets", 0, tickets, true, true)
            onOpenClicked: id => d.openWindow("tickets", id, tickets, true, true)
            onDeleteConfirmed: id => root.editModel.deleteTicket(id)
        }
        DriverRecordTab {
            id: claims

            objectName: "claimsPane"
            key: "claims"
            tableModel: root.editModel.claimsModel
            addRights: Rights.ClaimAdd
            canEdit: Rights.hasRight(Rights.ClaimEdit)
            removes: true
            onAddClicked: d.openWindow("claims", 0, claims, false, true)
            onOpenClicked: id => d.openWindow("claims", id, claims, false, true)
            onDeleteConfirmed: id => root.editModel.deleteClaim(id)
        }
        DriverRecordTab {
            id: accidents

            objectName: "accidentsPane"
            key: "accidents"
            tableModel: root.editModel.accidentsModel
            addRights: Rights.AccidentsAdd
            canEdit: Rights.hasRight(Rights.AccidentsEdit)
            removes: true
            onAddClicked: d.openWindow("accidents", 0, accidents, false, true)
            onOpenClicked: id => d.openWindow("accidents", id, accidents, false, true)
            onDeleteConfirmed: id => root.editModel.deleteAccident(id)
        }
        DriverRecordTab {
            id: inspections

            objectName: "inspectionsPane"
            key: "inspections"
            tableModel: root.editModel.inspectionsModel
            canEdit: Rights.hasRight(Rights.InspectionsEdit)
            removes: true
            onAddClicked: d.pick(inspectionPicker)
            onOpenClicked: id => d.openWindow("inspections", id, inspections, true, false)
            onDeleteConfirmed: id => root.editModel.deleteInspection(id)
        }
        DriverRecordTab {
            id: inventory

            objectName: "inventoryPane"
            key: "inventory"
            tableModel: root.editModel.inventoryModel
            canEdit: !root.readOnly
            editorName: "driver_inventory"
            onAddClicked: openEditor(0)
            onOpenClicked: id => openEditor(id)
            onDeleteConfirmed: id => root.editModel.deleteInventory(id)
            onEditorLoading: model => model.driverId = root.editModel.itemId
        }
    }

    Dialogs.TableDialog {
        id: fuelCardPicker

        objectName: "fuelCardTransactionPicker"
        title: qsTr("Select Fuel Card Transaction")
        table: "fuel_card_transactions"
        field: "id"
        onIdAccepted: id => root.editModel.addFuelCardTransactions(id)
    }

    Dialogs.TableDialog {
        id: tollPicker

        objectName: "tollPicker"
        title: qsTr("Select Toll")
        table: "tolls"
        field: "id"
        onIdAccepted: id => root.editModel.addToll(id)
    }

    Dialogs.TableDialog {
        id: inspectionPicker

        objectName: "inspectionPicker"
        title: qsTr("Select Inspection")
        table: "inspections"
        field: "reportNumber"
        onIdAccepted: id => root.editModel.addInspection(id)
    }

    // The settlement e-mail: its page is made in the background with the driver
    // page and kept, cleared before each use.
    C.Popup {
        id: emailPopup

        objectName: "emailPopup"
        parent: Controls.Overlay.overlay
        x: parent ? Math.round((parent.width - width) / 2) : 0
        y: parent ? Math.round((parent.height - height) / 2) : 0
        modal: true
        focus: true
        width: 870
        height: 570
        onAboutToShow: root.reportPopup(true, 870, 570)
        onAboutToHide: root.reportPopup(false, 0, 0)

        contentItem: Item {
            Loader {
                id: emailLoader

                objectName: "emailLoader"
                anchors.centerIn: parent
                width: 850
                height: 550
                asynchronous: true
                source: "qrc:/qml/pages/messengers/sms/SendEmailPage.qml"
            }
        }

        Binding {
            target: emailLoader.item
            when: emailLoader.item !== null
            property: "subject"
            value: settlements.table ? "Settlement: " + settlements.selectedId : ""
        }
        Binding {
            target: emailLoader.item
            when: emailLoader.item !== null
            property: "emailType"
            value: EmailConfigType.Settlements
        }
        Binding {
            target: emailLoader.item
            when: emailLoader.item !== null
            property: "waitForFile"
            value: root.editModel.waitForFile === true
        }

        Connections {
            target: emailLoader.item
            ignoreUnknownSignals: true

            function onEmailSent() {
                if (settlements.rowSelected)
                    root.editModel.updateEmailSentDate(settlements.selectedId)
            }
        }
    }

    SaveQuestion {
        id: coordinatorQuestion

        readonly property int ok: 0
        readonly property int cancel: 1

        objectName: "coordinatorDialog"
        width: 300
        preferredHeight: 120
        title: qsTr("Change Coordinator")
        onClosed: give(cancel)
        onAnswer: function(button) {
            if (button === ok)
                root.editModel.validateActiveRecurringCharges()
            else
                root.editModel.validated(false)
        }

        contentItem: C.Label {
            text: qsTr("Please note! This will also change the \ncoordinator of the truck the driver is \nassigned to")
        }
        footer: Controls.DialogButtonBox {
            AnswerButton {
                objectName: "coordinatorOk"
                text: qsTr("OK")
                question: coordinatorQuestion
                button: coordinatorQuestion.ok
            }
            AnswerButton {
                objectName: "coordinatorCancel"
                text: qsTr("Cancel")
                question: coordinatorQuestion
                button: coordinatorQuestion.cancel
            }
        }
    }

    SaveQuestion {
        id: recurringChargesQuestion

        readonly property int yes: 0
        readonly property int no: 1
        readonly property int cancel: 2

        objectName: "recurringChargesDialog"
        width: 420
        preferredHeight: 100
        title: qsTr("Recurring charges found")
        onClosed: give(cancel)
        onAnswer: function(button) {
            if (button === yes)
                root.editModel.deactivateRecurringCharges()
            else if (button === no)
                root.editModel.validated(true)
            else
                root.editModel.validated(false)
        }

        contentItem: C.Label {
            wrapMode: Text.WordWrap
            text: qsTr("The system found active ongoing recurring charges. Do you want to stop those?")
        }
        footer: Controls.DialogButtonBox {
            AnswerButton {
                objectName: "recurringChargesYes"
                text: qsTr("Yes")
                question: recurringChargesQuestion
                button: recurringChargesQuestion.yes
            }
            AnswerButton {
                objectName: "recurringChargesNo"
                text: qsTr("No")
                question: recurringChargesQuestion
                button: recurringChargesQuestion.no
            }
            AnswerButton {
                objectName: "recurringChargesCancel"
                text: qsTr("Cancel")
                question: recurringChargesQuestion
                button: recurringChargesQuestion.cancel
            }
        }
    }

    SaveQuestion {
        id: escrowQuestion

        readonly property int yes: 0
        readonly property int no: 1
        property string driverName
        property string escrow

        objectName: "escrowDialog"
        width: 350
        preferredHeight: 120
        title: qsTr("Outstanding escrow/security deposit balance")
        onClosed: give(no)
        onAnswer: function(button) {
            if (button === yes)
                root.editModel.saveModel()
            else
                root.editModel.rejectSaving()
        }

        contentItem: C.Label {
            objectName: "escrowText"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            textFormat: Text.RichText
            text: "<b>" + general.escaped(escrowQuestion.driverName) + "</b>" + qsTr(" currently has ") + "<b>"
                  + general.escaped(escrowQuestion.escrow) + "</b>"
                  + qsTr(" of escrow/security deposit. Are you sure you want to proceed with termination?")
        }
        footer: Controls.DialogButtonBox {
            AnswerButton {
                objectName: "escrowYes"
                text: qsTr("Yes")
                question: escrowQuestion
                button: escrowQuestion.yes
            }
            AnswerButton {
                objectName: "escrowNo"
                text: qsTr("No")
                question: escrowQuestion
                button: escrowQuestion.no
            }
        }
    }

    Dialogs.MessageDialog {
        id: alertsDialog

        objectName: "alertsDialog"
        width: 500
        height: 500
        title: qsTr("Driver Alerts")
        onAboutToShow: root.reportPopup(true, width, height)
        onAboutToHide: root.reportPopup(false, 0, 0)
    }

    // The save's questions, the record's alerts and what the model gathers for a
    // settlement's e-mail.
    Connections {
        target: root.editModel
        ignoreUnknownSignals: true

        function onNotifyTruckCoordinatorUpdate() {
            if (root.editModel.truckIsConnected)
                coordinatorQuestion.ask()
            else
                root.editModel.validateActiveRecurringCharges()
        }
        function onHandleActiveRecurringCharges() {
            recurringChargesQuestion.ask()
        }
        function onOpenTerminationConfDialog(driverName, escrow) {
            escrowQuestion.driverName = driverName
            escrowQuestion.escrow = escrow
            escrowQuestion.ask()
        }
        function onAddUrl(name, url, size) {
            if (root.emailPage)
                root.emailPage.addUrl(name, url, size)
        }
        function onAddContact(email, name) {
            if (root.emailPage)
                root.emailPage.addContact(email, name)
        }
        function onAddEmailMessage(message) {
            if (root.emailPage)
                root.emailPage.addMessage(message)
        }
        function onCommentAlert(message) {
            alertsDialog.detailedText = message
            alertsDialog.open()
        }
    }
}
