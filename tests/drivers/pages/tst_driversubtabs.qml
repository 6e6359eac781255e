import QtQuick
import QtQuick.Controls as Controls
import QtTest
import tms.test 1.0
import tms.test.drivers 1.0
import tms.utils 1.0

// The record tabs of the driver page against the demo company: each tab's
// buttons under three sets of rights, the loads of first and later clicks, the
// pop-up editors with what they are given before loading, the editor windows,
// the pick dialogs, the delete and remove questions and the settlements tab with
// its file names, download and e-mail.
Item {
    id: root

    width: 1100
    height: 820

    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")

    readonly property int ptoTab: 4
    readonly property int chargesTab: 5
    readonly property int recurringTab: 6
    readonly property int expressCodesTab: 7
    readonly property int fuelTab: 8
    readonly property int tollsTab: 9
    readonly property int settlementsTab: 10
    readonly property int ticketsTab: 11
    readonly property int claimsTab: 12
    readonly property int accidentsTab: 13
    readonly property int inspectionsTab: 14
    readonly property int inventoryTab: 15

    Component {
        id: signalSpy

        SignalSpy {}
    }

    TestCase {
        name: "DriverSubTabs"
        when: windowShown

        // The view rights of the driver, its money tabs and the records it lists, nothing to change.
        readonly property var viewOnly: [Rights.DriverView, Rights.DriverChargesView, Rights.RecurringChargesView,
                                         Rights.SettlementView, Rights.ExpressCodesView,
                                         Rights.FuelCardTransactionsView, Rights.TollView, Rights.TicketsView,
                                         Rights.ClaimView, Rights.AccidentsView, Rights.InspectionsView]

        function initTestCase() {
            verify(PageStandIn.ready)
            // The date formats a sign-in hands to the client: the settlement names take the shown date.
            Config.setValue(Config.DateTimeFormat, "M/d/yyyy h:mm", 0, true)
            Config.setValue(Config.DateFormat, "M/d/yyyy", 0, true)
            WindowFactory.mainWindow = root
            PageStandIn.applyLoginConfig()
        }

        function init() {
            verify(PageStandIn.signInAs("admin@northwind.example", 4, []))
            TestRights.set(4, [])
        }

        function cleanup() {
            const list = WindowFactory.windowsList
            for (let i = 0; i < list.length; ++i) {
                if (list[i])
                    list[i].destroy()
            }
            WindowFactory.windowsList = []
        }

        function openDriver(id) {
            verify(frame.status === Component.Ready, frame.errorString())
            const page = createTemporaryObject(frame, root, {name: "drivers", title: "Driver",
                                                              preferredWidth: root.width, preferredHeight: root.height})
            verify(page !== null && page.item !== null)
            const alertsPath = "drivers/" + id + "/comments-allert-popup"
            const asked = PageStandIn.requests(alertsPath)
            page.load(id)
            tryCompare(page.editModel, "loading", false, 10000)
            compare(page.editModel.errorText(), "")
            // The record's pop-up comments come in their dialog once the record is there: out of the way.
            tryVerify(() => PageStandIn.requests(alertsPath) === asked + 1, 10000)
            const alerts = field(page, "alertsDialog")
            if (JSON.parse(Qt.atob(FileConverter.toBase64(PageStandIn.content(alertsPath)))).length > 0) {
                tryCompare(alerts, "opened", true, 10000)
                closePopup(alerts)
            }
            return page
        }

        function field(page, name) {
            const item = findChild(page.item, name)
            verify(item !== null, name)
            return item
        }

        // A click on a tab of the strip, as the strip makes it.
        function clickTab(page, index) {
            page.item.tabPanel.currentIndex = index
            page.item.tabPanelModel.click(index)
        }

        // Clicks the tab and waits for its table's rows.
        function openTab(page, index, key) {
            clickTab(page, index)
            compare(field(page, "driverStack").currentIndex, index)
            const table = field(page, key + "Table")
            tryVerify(() => table.model.count > 0 && !table.model.loading, 10000, key)
            return table
        }

        // Closes a pop-up and waits until it has gone, so that it takes no later click.
        function closePopup(popup) {
            popup.close()
            tryCompare(popup, "visible", false)
        }

        function selectFirst(table) {
            table.selection.currentRow = 0
            tryVerify(() => table.selectedId !== undefined && String(table.selectedId) !== "", 5000)
            return String(table.selectedId)
        }

        // The tabs' buttons under three sets of rights: shown, enabled once a row is
        // selected, their texts and icons. Rights name the button's own right; 0 none.
        function test_toolbar_data() {
            const tabs = [
                {key: "pto", index: ptoTab, add: 0, editBy: "page", editShown: Rights.DriverView, remove: false,
                 del: 0},
                {key: "charges", index: chargesTab, add: Rights.DriverChargesEdit, editBy: "always",
                 editShown: Rights.DriverChargesEdit, remove: false, del: Rights.DriverChargesDelete,
                 tabRight: Rights.DriverChargesView},
                {key: "recurringCharges", index: recurringTab, add: Rights.RecurringChargesAdd,
                 editBy: Rights.RecurringChargesEdit, editShown: Rights.DriverView, remove: false,
                 del: Rights.RecurringChargesDelete, tabRight: Rights.RecurringChargesView},
                {key: "expressCodes", index: expressCodesTab, add: Rights.ExpressCodesAdd,
                 editBy: Rights.ExpressCodesEdit, editShown: Rights.DriverView, remove: true, del: 0,
                 tabRight: Rights.ExpressCodesView},
                {key: "fuelCardTransactions", index: fuelTab, add: 0, editBy: Rights.FuelCardTransactionsEdit,
                 editShown: Rights.DriverView, remove: true, del: 0, tabRight: Rights.FuelCardTransactionsView},
                {key: "tolls", index: tollsTab, add: 0, editBy: Rights.TollEdit, editShown: Rights.DriverView,
                 remove: true, del: 0, tabRight: Rights.TollView},
                {key: "tickets", index: ticketsTab, add: Rights.TicketsAdd, editBy: Rights.TicketsEdit,
                 editShown: Rights.DriverView, remove: true, del: 0, tabRight: Rights.TicketsView},
                {key: "claims", index: claimsTab, add: Rights.ClaimAdd, editBy: Rights.ClaimEdit,
                 editShown: Rights.DriverView, remove: true, del: 0, tabRight: Rights.ClaimView},
                {key: "accidents", index: accidentsTab, add: Rights.AccidentsAdd, editBy: Rights.AccidentsEdit,
                 editShown: Rights.DriverView, remove: true, del: 0, tabRight: Rights.AccidentsView},
                {key: "inspections", index: inspectionsTab, add: 0, editBy: Rights.InspectionsEdit,
                 editShown: Rights.DriverView, remove: true, del: 0, tabRight: Rights.InspectionsView},
                {key: "inventory", index: inventoryTab, add: 0, editBy: "page", editShown: Rights.DriverView,
                 remove: false, del: 0},
            ]
            const sets = [
                {name: "administrator", type: 4, rights: []},
                {name: "view-only", type: 0, rights: viewOnly},
                {name: "none", type: 0, rights: []},
            ]
            const rows = []
            for (const set of sets) {
                const holds = right => set.type === 4 || right === 0 || set.rights.indexOf(right) >= 0
                // The page is read-only without the driver's edit right.
                const pageEditable = holds(Rights.DriverEdit)
                for (const tab of tabs) {
                    const canEdit = tab.editBy === "always" ? true : tab.editBy === "page" ? pageEditable
                                                                                          : holds(tab.editBy)
                    rows.push({tag: tab.key + " " + set.name, key: tab.key, index: tab.index, type: set.type,
                               rights: set.rights, tabShown: tab.tabRight === undefined || holds(tab.tabRight),
                               addShown: holds(tab.add), editShown: holds(tab.editShown),
                               editText: canEdit ? "Edit" : "View", editIcon: canEdit ? "edit" : "view",
                               deleteShown: holds(tab.del), deleteText: tab.remove ? "Remove" : "Delete",
                               pageEditable: pageEditable})
                }
            }
            return rows
        }

        function test_toolbar(data) {
            TestRights.set(data.type, data.rights)
            const page = openDriver("1")
            page.editModel.advance = true
            const element = page.item.tabPanelModel.data[data.index]
            compare(element.visible, data.tabShown)
            if (!data.tabShown)
                return
            const table = openTab(page, data.index, data.key)
            const add = field(page, data.key + "Add")
            const edit = field(page, data.key + "Edit")
            const remove = field(page, data.key + "Delete")
            compare(add.visible, data.addShown, "Add")
            compare(add.icon.name, "add")
            compare(edit.visible, data.editShown, "Edit")
            compare(edit.text, data.editText)
            compare(edit.icon.name, data.editIcon)
            compare(remove.visible, data.deleteShown, "Delete")
            compare(remove.text, data.deleteText)
            compare(remove.icon.name, "delete")
            verify(!edit.enabled && !remove.enabled)
            selectFirst(table)
            verify(edit.enabled)
            // A read-only driver keeps its rows.
            compare(remove.enabled, data.pageEditable)
            compare(field(page, data.key + "Toolbar").spacing, 5)
            if (data.type === 4) {
                PageScreenshot.waitForRendering(page)
                PageScreenshot.save(page, "driver-tab-" + data.key)
            }
        }

        // The demo dispatcher, who may only view drivers: no money tabs and none of
        // the records he may not read, the driver's own lists to look at.
        function test_dispatcher() {
            const dispatcherRights = [1, 5, 9, 21, 25, 26, 27, 29, 30, 31, 54, 55, 85, 86, 87, 180, 232, 233, 250, 251,
                                      252]
            verify(PageStandIn.signInAs("dispatcher@northwind.example", 1, dispatcherRights))
            const page = openDriver("1")
            const tabs = page.item.tabPanelModel.data
            for (const hidden of [chargesTab, recurringTab, settlementsTab, tollsTab, ticketsTab])
                verify(!tabs[hidden].visible, tabs[hidden].text)
            for (const shown of [ptoTab, expressCodesTab, inventoryTab])
                verify(tabs[shown].visible, tabs[shown].text)
            openTab(page, ptoTab, "pto")
            compare(field(page, "ptoEdit").text, "View")
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "driver-dispatcher-pto")
        }

        // Allow Checks off: the express codes' Add stays disabled, rights or not.
        function test_expressCodesAddNeedsAdvance() {
            const page = openDriver("1")
            page.editModel.advance = false
            openTab(page, expressCodesTab, "expressCodes")
            const add = field(page, "expressCodesAdd")
            verify(add.visible && !add.enabled)
            page.editModel.advance = true
            verify(add.enabled)
        }

        // Every click loads the tab's list again, the first included; a click on
        // Charges also has the recurring charges make their charges.
        function test_clicksReload_data() {
            return [
                {tag: "pto", index: ptoTab, key: "pto"},
                {tag: "charges", index: chargesTab, key: "charges"},
                {tag: "tolls", index: tollsTab, key: "tolls"},
                {tag: "inventory", index: inventoryTab, key: "inventory"},
            ]
        }

        function test_clicksReload(data) {
            const page = openDriver("1")
            const made = "drivers/1/recurring-charges/create-charges"
            const table = page.editModel[data.key + "Model"]
            const loads = signalSpy.createObject(root, {target: table, signalName: "modelReset"})
            for (let click = 1; click <= 2; ++click) {
                const loaded = loads.count
                const creates = PageStandIn.requests(made, "POST")
                clickTab(page, data.index)
                tryVerify(() => loads.count > loaded, 10000, "click " + click)
                // The charges load once more when the recurring charges have made theirs.
                if (data.key === "charges") {
                    tryVerify(() => PageStandIn.requests(made, "POST") === creates + 1, 10000, "click " + click)
                    tryVerify(() => loads.count >= loaded + 2, 10000, "click " + click)
                } else
                    compare(PageStandIn.requests(made, "POST"), creates)
            }
        }

        // A pop-up's editor gets the driver's values before its record loads, is
        // sized as asked, and each save reloads the tab.
        function test_popups_data() {
            return [
                {tag: "time off", index: ptoTab, key: "pto", width: 400, height: 250, editorWidth: 400,
                 editorHeight: 250, set: {driverId: "1"}},
                {tag: "charge", index: chargesTab, key: "charges", width: 600, editorWidth: 600, editorHeight: 445,
                 set: {driverId: "1", page: 1, ownerChargeEnabled: false}},
                {tag: "recurring charge", index: recurringTab, key: "recurringCharges", width: 600, height: 545,
                 editorWidth: 600, editorHeight: 545,
                 set: {driverId: "1", driverVisible: false, driversSelection: 1, ownerChargeEnabled: false}},
                {tag: "express code", index: expressCodesTab, key: "expressCodes", width: 700, height: 400,
                 editorWidth: 700, editorHeight: 400, set: {driverId: "1", driverIdEnabled: false}},
                {tag: "inventory", index: inventoryTab, key: "inventory", width: 400, height: 250,
                 editorWidth: 400, editorHeight: 250, set: {driverId: "1"}},
            ]
        }

        function test_popups(data) {
            const page = openDriver("1")
            page.editModel.advance = true
            const table = openTab(page, data.index, data.key)
            mouseClick(field(page, data.key + "Add"))
            const popup = field(page, data.key + "Popup")
            tryCompare(popup, "opened", true)
            verify(popup.modal)
            compare(popup.width, data.width)
            if (data.height !== undefined)
                compare(popup.height, data.height)
            const tab = field(page, data.key + "Pane")
            const editor = tab.editor
            verify(editor !== null)
            compare(editor.closeOnSave, true)
            compare(editor.width, data.editorWidth)
            compare(editor.height, data.editorHeight)
            tryCompare(editor.editModel, "loading", false, 10000)
            for (const name in data.set)
                compare(editor.editModel[name], data.set[name], name)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "driver-popup-" + data.key)
            // A save reloads the tab's table; the editor goes with the pop-up.
            const loads = signalSpy.createObject(root, {target: table.model, signalName: "modelReset"})
            editor.saved()
            tryCompare(loads, "count", 1, 10000)
            editor.close()
            tryCompare(popup, "visible", false)
            compare(tab.editor, null)
        }

        // An existing row opens in the pop-up with its id; the toll pop-up too.
        function test_popupOnRow_data() {
            return [
                {tag: "toll", index: tollsTab, key: "tolls", width: 420, height: 440},
                {tag: "charge", index: chargesTab, key: "charges", width: 600},
            ]
        }

        function test_popupOnRow(data) {
            const page = openDriver("1")
            const table = openTab(page, data.index, data.key)
            const id = selectFirst(table)
            mouseClick(field(page, data.key + "Edit"))
            const popup = field(page, data.key + "Popup")
            tryCompare(popup, "opened", true)
            compare(popup.width, data.width)
            if (data.height !== undefined)
                compare(popup.height, data.height)
            const editor = field(page, data.key + "Pane").editor
            tryCompare(editor.editModel, "loading", false, 10000)
            compare(String(editor.editModel.itemId), id)
            closePopup(popup)
        }

        // Saving a recurring charge refreshes the charges as well, also while their
        // tab was never opened, but not while the user has narrowed them down.
        function test_recurringSaveRefreshesCharges_data() {
            return [
                {tag: "charges never opened", filter: ""},
                {tag: "charges filtered", filter: "amount > 0"},
            ]
        }

        function test_recurringSaveRefreshesCharges(data) {
            const page = openDriver("1")
            const charges = page.editModel.chargesModel
            charges.filter = data.filter
            openTab(page, recurringTab, "recurringCharges")
            mouseClick(field(page, "recurringChargesAdd"))
            const editor = field(page, "recurringChargesPane").editor
            tryCompare(editor.editModel, "loading", false, 10000)
            const loads = signalSpy.createObject(root, {target: charges, signalName: "modelReset"})
            const deductions = signalSpy.createObject(root, {target: page.editModel.deductionsModel,
                                                              signalName: "modelReset"})
            editor.saved()
            tryCompare(deductions, "count", 1, 10000)
            if (data.filter === "")
                tryCompare(loads, "count", 1, 10000)
            else
                compare(loads.count, 0)
            closePopup(field(page, "recurringChargesPopup"))
        }

        // The Add for All items open a new recurring charge for their drivers.
        function test_addForAll_data() {
            return [
                {tag: "all drivers", item: 2, text: "All Drivers",
                 tip: "Create a Recurring Charge for all Drivers in the system"},
                {tag: "company drivers", item: 3, text: "Company Drivers",
                 tip: "Create a Recurring Charge for all Company Drivers in the system"},
                {tag: "owner-operators", item: 4, text: "Owner-Operators",
                 tip: "Create a Recurring Charge for all Owner-Operators in the system"},
                {tag: "lease purchase", item: 5, text: "Lease Purchase Drivers",
                 tip: "Create a Recurring Charge for all Lease Purchase Drivers in the system"},
            ]
        }

        function test_addForAll(data) {
            const page = openDriver("1")
            openTab(page, recurringTab, "recurringCharges")
            const button = field(page, "recurringChargesAddForAll")
            compare(button.icon.name, "add")
            mouseClick(button)
            const menu = field(page, "recurringChargesForAllMenu")
            tryCompare(menu, "opened", true)
            compare(menu.count, 4)
            const item = findChild(menu.contentItem, "forAll" + data.item)
            verify(item !== null)
            compare(item.text, data.text)
            compare(item.toolTipText, data.tip)
            if (data.item === 2) {
                PageScreenshot.waitForRendering(page)
                PageScreenshot.save(page, "driver-recurring-add-for-all")
            }
            item.triggered()
            const editor = field(page, "recurringChargesPane").editor
            tryCompare(editor.editModel, "loading", false, 10000)
            compare(editor.editModel.driversSelection, data.item)
            closePopup(field(page, "recurringChargesPopup"))
        }

        // Editor windows: modal to the driver window or free with the tab as their
        // analytics parent; tickets, claims and accidents learn the driver.
        function test_windows_data() {
            return [
                {tag: "fuel-card transaction", index: fuelTab, key: "fuelCardTransactions", modal: true},
                {tag: "ticket", index: ticketsTab, key: "tickets", modal: true, driver: true},
                {tag: "claim", index: claimsTab, key: "claims", modal: false, driver: true,
                 analytics: "Driver/Claims"},
                {tag: "accident", index: accidentsTab, key: "accidents", modal: false, driver: true,
                 analytics: "Driver/Accidents"},
                {tag: "inspection", index: inspectionsTab, key: "inspections", modal: true},
            ]
        }

        function test_windows(data) {
            const page = openDriver("1")
            const table = openTab(page, data.index, data.key)
            const id = selectFirst(table)
            const before = WindowFactory.windowsList.length
            table.rowDoubleClicked(id)
            tryVerify(() => WindowFactory.windowsList.length === before + 1, 5000)
            const window = WindowFactory.windowsList[WindowFactory.windowsList.length - 1]
            compare(window.modality, data.modal ? Qt.WindowModal : Qt.NonModal)
            tryCompare(window.page.editModel, "loading", false, 10000)
            compare(String(window.page.editModel.itemId), id)
            if (data.driver)
                compare(String(window.page.editModel.driverId), "1")
            if (data.analytics)
                compare(window.page.parentAnalyticName, data.analytics)
            // A save in the window reloads the tab; the same record reuses the window.
            const loads = signalSpy.createObject(root, {target: table.model, signalName: "modelReset"})
            window.page.saved()
            tryCompare(loads, "count", 1, 10000)
            table.rowDoubleClicked(id)
            compare(WindowFactory.windowsList.length, before + 1)
            window.page.saved()
            tryCompare(loads, "count", 2, 10000)
            wait(50)
            compare(loads.count, 2)
        }

        // A double-click on an empty table or a row without an id opens nothing.
        function test_doubleClickWithoutRow() {
            const page = openDriver("1")
            const table = openTab(page, ticketsTab, "tickets")
            const before = WindowFactory.windowsList.length
            table.rowDoubleClicked("")
            compare(WindowFactory.windowsList.length, before)
            const ptoTable = openTab(page, ptoTab, "pto")
            ptoTable.rowDoubleClicked("")
            verify(!field(page, "ptoPopup").opened)
        }

        // The pick dialogs: their titles and look-ups, and the id chosen attaches the record.
        function test_pickers_data() {
            return [
                {tag: "fuel-card transaction", index: fuelTab, key: "fuelCardTransactions",
                 dialog: "fuelCardTransactionPicker", title: "Select Fuel Card Transaction",
                 table: "fuel_card_transactions", field: "id", list: "fuel-card-transactions/list?limit=200"},
                {tag: "toll", index: tollsTab, key: "tolls", dialog: "tollPicker", title: "Select Toll",
                 table: "tolls", field: "id", list: "tolls/list?limit=200"},
                {tag: "inspection", index: inspectionsTab, key: "inspections", dialog: "inspectionPicker",
                 title: "Select Inspection", table: "inspections", field: "reportNumber",
                 list: "inspections/list?limit=200"},
            ]
        }

        function test_pickers(data) {
            const page = openDriver("1")
            const table = openTab(page, data.index, data.key)
            const free = PageStandIn.record(data.list).items.filter(row => !(row.driverId > 0))
            verify(free.length > 0, "nothing to pick in " + data.list)
            mouseClick(field(page, data.key + "Add"))
            const dialog = field(page, data.dialog)
            tryCompare(dialog, "opened", true)
            compare(dialog.title, data.title)
            compare(dialog.table, data.table)
            compare(dialog.field, data.field)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "driver-picker-" + data.key)
            const count = table.model.count
            dialog.idAccepted(String(free[0].id), "")
            dialog.close()
            tryCompare(table.model, "count", count + 1, 10000)
            // And the row goes again with Remove.
            const row = PageStandIn.record(data.list).items.find(entry => String(entry.id) === String(free[0].id))
            compare(String(row.driverId), "1")
            page.editModel[data.key === "tolls" ? "deleteToll" : data.key === "inspections" ? "deleteInspection"
                                                                 : "deleteFuelCardTransactions"](String(free[0].id))
            tryCompare(table.model, "count", count, 10000)
        }

        // Delete and Remove ask their question; Yes calls the action with the selected id.
        function test_questions_data() {
            return [
                {tag: "delete", index: ptoTab, key: "pto", question: "Do you want to delete the selected item(s)?",
                 path: "driver-pto/", method: "DELETE"},
                {tag: "remove", index: ticketsTab, key: "tickets",
                 question: "Do you want to remove the selected item(s)?", path: "/driver", method: "DELETE"},
            ]
        }

        function test_questions(data) {
            const page = openDriver("1")
            const table = openTab(page, data.index, data.key)
            const id = selectFirst(table)
            mouseClick(field(page, data.key + "Delete"))
            const dialog = field(page, data.key + "DeleteDialog")
            tryCompare(dialog, "opened", true)
            compare(dialog.title, data.question)
            compare(dialog.itemId, id)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "driver-question-" + data.tag)
            const sent = PageStandIn.requests(data.path, data.method)
            // No: nothing sent.
            dialog.reject()
            compare(PageStandIn.requests(data.path, data.method), sent)
            mouseClick(field(page, data.key + "Delete"))
            tryCompare(dialog, "opened", true)
            // The row went with a reload while the question was open: nothing to act on.
            dialog.itemId = ""
            dialog.accept()
            compare(PageStandIn.requests(data.path, data.method), sent)
        }

        // The settlements tab: the toolbar follows the selection and the model, the
        // proposed file name, the download and the e-mail hand-over.
        function test_settlements() {
            // A file dialog takes its answer when it is made, with the page.
            const target = DriverPageFixture.answerFileDialogsWithPicture("settlement.pdf")
            const page = openDriver("1")
            const model = page.editModel
            const table = openTab(page, settlementsTab, "settlements")
            const toolbar = field(page, "settlementsToolbar")
            verify(!toolbar.enabled)
            compare(field(page, "settlementsEdit").icon.name, "edit")
            compare(field(page, "settlementsEdit").text, "Edit")
            compare(field(page, "settlementsSend").visible, model.emailFeature)
            const id = selectFirst(table)
            verify(toolbar.enabled)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "driver-tab-settlements")
            model.viewEnabled = false
            verify(!field(page, "settlementsView").enabled)
            model.viewEnabled = true
            verify(field(page, "settlementsView").enabled)

            const pane = field(page, "settlementsPane")
            const column = table.columnIndex("Date")
            verify(column >= 0)
            // The stored date "yyyy-mm-dd" shows as "m/d/yyyy", a cell without a blank.
            const stored = PageStandIn.record("settlements/" + id).date.split("-")
            const expectedDate = Number(stored[1]) + "-" + Number(stored[2]) + "-" + stored[0]
            compare(pane.fileName(), "Settlement_" + id + "_" + model.firstName + " " + model.lastName + "_"
                    + expectedDate + ".pdf")
            // A name with "/" still proposes a single file.
            field(page, "lastName").text = "Smith/Jones"
            compare(pane.fileName(), "Settlement_" + id + "_" + model.firstName + " Smith-Jones_" + expectedDate + ".pdf")

            // Download: the PDF lands where the save dialog was pointed.
            const saveDialog = field(page, "settlementSaveDialog")
            const accepted = signalSpy.createObject(root, {target: saveDialog, signalName: "accepted"})
            mouseClick(field(page, "settlementsDownload"))
            compare(saveDialog.settlementId, id)
            accepted.wait(5000)
            compare(saveDialog.fileName, target)
            tryVerify(() => DriverPageFixture.fileStart(target, 5) === "%PDF-", 10000)

            // E-mail: the page is cleared and filled from the model, and a sent e-mail is noted.
            verify(model.emailFeature)
            const reported = signalSpy.createObject(root, {target: page, signalName: "popupOpened"})
            mouseClick(field(page, "settlementsSend"))
            const popup = field(page, "emailPopup")
            tryCompare(popup, "opened", true)
            // The host window hears of the pop-up and its size.
            compare(reported.count, 1)
            compare([reported.signalArguments[0][0], reported.signalArguments[0][1], reported.signalArguments[0][2]],
                    [true, 870, 570])
            compare(popup.width, 870)
            compare(popup.height, 570)
            const mail = page.item.emailPage
            compare(mail.subject, "Settlement: " + id)
            // The first row's settlement is paid through a vendor: the vendor is the recipient.
            const vendor = PageStandIn.record("vendors/" + model.settlementsModel.vendorId(0))
            tryVerify(() => mail.urls.length === 1, 10000)
            compare(mail.urls[0].url, "settlements/" + id + "/file")
            tryCompare(mail, "contacts", [{email: vendor.email, name: vendor.name}], 10000)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "driver-settlement-email")
            const noted = "settlements/" + id + "/update-email-sent-date"
            const before = PageStandIn.requests(noted)
            mail.emailSent()
            tryVerify(() => PageStandIn.requests(noted) === before + 1, 10000)
            closePopup(popup)
            compare(reported.count, 2)
            compare(reported.signalArguments[1][0], false)
        }

        // Saves the pop-up's record with its Ok and waits until the pop-up is gone.
        function saveInPopup(page, key) {
            const editor = field(page, key + "Pane").editor
            const saved = signalSpy.createObject(root, {target: editor.editModel, signalName: "saved"})
            // Ok is offered once the editor has settled after its load.
            const ok = findChild(editor, "okButton")
            tryVerify(() => ok.enabled, 5000)
            mouseClick(ok)
            tryCompare(saved, "count", 1, 10000, key + " " + editor.notifier.text)
            compare(saved.signalArguments[0][0], true)
            tryCompare(field(page, key + "Popup"), "visible", false, 10000)
        }

        // The administrator's walk through driver 1: every tab with its rows, a new
        // time-off period and inventory item, a settlement downloaded and viewed.
        function test_walk() {
            const target = DriverPageFixture.answerFileDialogsWithPicture("walk-settlement.pdf")
            const page = openDriver("1")
            const model = page.editModel
            const keys = {4: "pto", 5: "charges", 6: "recurringCharges", 7: "expressCodes", 8: "fuelCardTransactions",
                          9: "tolls", 10: "settlements", 11: "tickets", 12: "claims", 13: "accidents",
                          14: "inspections", 15: "inventory"}
            for (let index = 1; index <= 15; ++index) {
                clickTab(page, index)
                if (keys[index] !== undefined)
                    verify(openTab(page, index, keys[index]).model.count >= 2, keys[index])
            }

            // A time-off period.
            let table = openTab(page, ptoTab, "pto")
            let count = table.model.count
            mouseClick(field(page, "ptoAdd"))
            let editor = field(page, "ptoPane").editor
            tryCompare(editor.editModel, "loading", false, 10000)
            editor.editModel.from = new Date(2027, 0, 4)
            editor.editModel.to = new Date(2027, 0, 8)
            saveInPopup(page, "pto")
            tryCompare(table.model, "count", count + 1, 10000)

            // An inventory item.
            table = openTab(page, inventoryTab, "inventory")
            count = table.model.count
            mouseClick(field(page, "inventoryAdd"))
            editor = field(page, "inventoryPane").editor
            tryCompare(editor.editModel, "loading", false, 10000)
            field(editor, "name").text = "Snow chains"
            saveInPopup(page, "inventory")
            tryCompare(table.model, "count", count + 1, 10000)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "driver-walk-inventory-added")

            // A settlement downloaded and viewed.
            table = openTab(page, settlementsTab, "settlements")
            const id = selectFirst(table)
            const saveDialog = field(page, "settlementSaveDialog")
            const accepted = signalSpy.createObject(root, {target: saveDialog, signalName: "accepted"})
            mouseClick(field(page, "settlementsDownload"))
            accepted.wait(5000)
            tryVerify(() => DriverPageFixture.fileStart(target, 5) === "%PDF-", 10000)
            const shown = signalSpy.createObject(root, {target: model, signalName: "showFile"})
            mouseClick(field(page, "settlementsView"))
            shown.wait(10000)
            compare(shown.signalArguments[0][1], field(page, "settlementsPane").fileName())
            verify(shown.signalArguments[0][0].byteLength > 0)
        }
    }
}
