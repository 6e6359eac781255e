import QtQuick
import QtQuick.Controls as Controls
import QtTest
import tms.test 1.0
import tms.test.settlements 1.0
import tms.utils 1.0

// The Generate Settlements window against the stand-in's settlement demo: the left
// panel's kinds, dates and company, the shortcut entries' list calls, the pick
// dialogs' searches, approvals, runs with their errors, cancel, refresh, preview
// and closing during a run; the tables' tabs, menus, double clicks and the
// charges made from them.
Item {
    id: root

    width: 1100
    height: 650

    property Component pageComponent: Qt.createComponent("qrc:/qml/pages/planning/settlements/SettlementsPage.qml")

    // The editor windows the page asked for, as [name, id] pairs.
    property var opened: []

    TestCase {
        id: test

        name: "SettlementsPage"
        when: windowShown

        // A payee's former preparation model (null once it has gone).
        property QtObject former: null

        // The cell a table's rows view shows at (row, column), null without one. The
        // view's pooled cells keep the place they had and are not drawn; they have
        // no rows to refill.
        function shownCell(table, row, column) {
            const cells = table.contentTable.contentItem.children
            for (let i = 0; i < cells.length; ++i) {
                if (cells[i].row === row && cells[i].column === column && cells[i].visible
                        && cells[i].refillModel !== null)
                    return cells[i]
            }
            return null
        }

        function initTestCase() {
            verify(PageStandIn.ready)
            verify(pageComponent.status === Component.Ready, pageComponent.errorString())
            Config.setValue(Config.CompanyID, "1", 0, true)
            Config.setValue(Config.DateFormat, "MM/dd/yyyy", 0, true)
            compare(PageStandIn.send("POST", "/test-control/settlement-demo", {}), 200)
        }

        function init() {
            PageStandIn.clearScripts()
            root.opened = []
            verify(PageStandIn.signInAs("admin@northwind.example", 4, []))
        }

        function cleanup() {
            const windows = WindowFactory.windowsList.slice()
            for (let i = 0; i < windows.length; ++i) {
                if (windows[i] && typeof windows[i].close === "function")
                    windows[i].close()
            }
            wait(0)
        }

        function openPage(recordEditors) {
            const page = createTemporaryObject(pageComponent, root, {width: root.width, height: root.height})
            verify(page !== null)
            tryVerify(function() { return page.leftPanel.companyChosen }, 10000)
            return page
        }

        function menuEntry(menu, name) {
            for (let i = 0; i < menu.count; ++i) {
                const item = menu.itemAt(i)
                if (item && item.objectName === name)
                    return item
            }
            return null
        }

        // The payees of the shown list by name.
        function names(panel) {
            const found = []
            for (let row = 0; row < panel.filter.rowCount(); ++row)
                found.push(String(panel.filter.data(panel.filter.index(row, 0), 257)))
            return found
        }

        // The refused requests on a table so far.
        function refusedOf(table) {
            return PageStandIn.refusals().filter(function(line) { return line.indexOf(" " + table) >= 0 }).length
        }

        // The shown editor window of a table name (null while there is none).
        function shownEditor(name) {
            const windows = WindowFactory.windowsList
            for (let i = windows.length - 1; i >= 0; --i) {
                if (windows[i] && windows[i].visible && windows[i].page && windows[i].page.name === name)
                    return windows[i]
            }
            return null
        }

        function rowOf(panel, name) {
            return names(panel).indexOf(name)
        }

        function fillDrivers(page) {
            const panel = page.leftPanel
            const requests = PageStandIn.requests("settlements/driver-list", "GET")
            panel.shortcutsMenu.open(0, panel.selectedListModel)
            menuEntry(panel.shortcutsMenu.driverMenu, "addAll").triggered()
            tryVerify(function() { return PageStandIn.requests("settlements/driver-list", "GET") > requests }, 5000)
            tryVerify(function() { return panel.filter.rowCount() > 2 }, 5000)
            return panel
        }

        function selectPayee(page, name) {
            const panel = page.leftPanel
            const row = rowOf(panel, name)
            verify(row >= 0, name + " is listed: " + names(panel))
            const id = panel.rowId(row)
            panel.list.currentIndex = row
            // The page takes the payee's fresh model up once it has loaded.
            tryVerify(function() {
                const model = page.controller.selectedItemModel
                return model !== null && model === page.controller.selectedListModel.itemModel(id)
                        && panel.allowProcessing && page.tablesPanel.loaded
            }, 10000)
            return page.controller.selectedItemModel
        }

        // The page opens on drivers with today's dates and the user's own company.
        function test_opening() {
            const page = openPage()
            const panel = page.leftPanel
            compare(page.title, "Settlements")
            compare(page.analyticsName, "Generate Settlements")
            compare(page.minimumWidth, 600)
            compare(page.minimumHeight, 500)
            compare(panel.width, 275)
            compare(panel.color, "#374486")
            compare(page.controller.settlementType, 0)
            compare(findChild(panel, "headerText").text, "Driver")
            const list = page.controller.selectedListModel
            compare(list.invoicingCompanyId, "1")
            compare(findChild(panel, "cutoffDate").isoDateString, Qt.formatDate(list.cutoffDate, "yyyy-MM-dd"))
            verify(findChild(panel, "addButton").enabled)
            verify(!findChild(panel, "actionRow").enabled)
            compare(page.controller.selectedItemModel, null)
            // With an empty list the list menu's entries are off.
            for (const entry of ["approveAll", "disapproveAll", "processAll"])
                verify(!menuEntry(panel.listMenu, entry).enabled, entry)
        }

        // Switching the kind hands dates and company on and shows that kind's caption.
        function test_kinds_data() {
            return [
                {tag: "carrier", kind: 1, header: "Carrier", label: ""},
                {tag: "staff", kind: 2, header: "Staff", label: "Approved Staff:"},
            ]
        }

        function test_kinds(data) {
            const page = openPage()
            const panel = page.leftPanel
            const cutoff = findChild(panel, "cutoffDate")
            const earlier = new Date(2026, 11, 1)
            cutoff.date = earlier
            const kind = findChild(panel, "settlementKind")
            kind.currentIndex = data.kind
            tryCompare(page.controller, "settlementType", data.kind)
            compare(findChild(panel, "headerText").text, data.header)
            compare(page.controller.totalLabel, data.label)
            const list = page.controller.selectedListModel
            compare(Qt.formatDate(list.cutoffDate, "yyyy-MM-dd"), "2026-12-01")
            compare(list.invoicingCompanyId, "1")
            verify(!findChild(panel, "totalAmount").visible)
        }

        // Each shortcut entry empties the list and asks the server for its payees.
        function test_shortcutEntries_data() {
            return [
                {tag: "all drivers", kind: 0, entry: "addAll", path: "settlements/driver-list", item: "", value: ""},
                {tag: "company drivers", kind: 0, entry: "addAllCompanyDrivers", path: "settlements/driver-list", item: "driverType", value: "Company"},
                {tag: "owner operators", kind: 0, entry: "addAllOwnerOperators", path: "settlements/driver-list", item: "driverType", value: "Owner"},
                {tag: "lease purchase", kind: 0, entry: "addAllLeasePurchaseDrivers", path: "settlements/driver-list", item: "driverType", value: "Lease"},
                {tag: "total miles", kind: 0, entry: "addTotalMilesPayMethodDrivers", path: "settlements/driver-list", item: "payMethod", value: "Miles"},
                {tag: "loaded miles", kind: 0, entry: "addLoadedMilesPayMethodDrivers", path: "settlements/driver-list", item: "payMethod", value: "LoadedMiles"},
                {tag: "percent", kind: 0, entry: "addPercentPayMethodDrivers", path: "settlements/driver-list", item: "payMethod", value: "Percent"},
                {tag: "flat salary", kind: 0, entry: "addFlatSalaryPayMethodDrivers", path: "settlements/driver-list", item: "payMethod", value: "FlatSalary"},
                {tag: "guaranteed miles", kind: 0, entry: "addGuaranteedMilesPayMethodDrivers", path: "settlements/driver-list", item: "payMethod", value: "GuaranteedMiles"},
                {tag: "1099", kind: 0, entry: "add1099TaxFormDrivers", path: "settlements/driver-list", item: "taxForm", value: "F1099"},
                {tag: "W2", kind: 0, entry: "addW2TaxFormDrivers", path: "settlements/driver-list", item: "taxForm", value: "W2"},
                {tag: "carriers", kind: 1, entry: "addAll", path: "settlements/carrier-list", item: "", value: ""},
                {tag: "staff", kind: 2, entry: "addAll", path: "settlements/staff-list", item: "", value: ""},
            ]
        }

        function test_shortcutEntries(data) {
            const page = openPage()
            const panel = page.leftPanel
            findChild(panel, "settlementKind").currentIndex = data.kind
            tryCompare(page.controller, "settlementType", data.kind)
            const menus = [panel.shortcutsMenu.driverMenu, panel.shortcutsMenu.carrierMenu, panel.shortcutsMenu.staffMenu]
            mouseClick(findChild(panel, "addButton"))
            const menu = menus[data.kind]
            tryCompare(menu, "opened", true)
            const requests = PageStandIn.requests(data.path, "GET")
            menuEntry(menu, data.entry).triggered()
            tryVerify(function() { return PageStandIn.requests(data.path, "GET") === requests + 1 }, 5000)
            compare(PageStandIn.lastQueryItem(data.path, "invoicingCompanyId"), "1")
            if (data.item !== "")
                compare(PageStandIn.lastQueryItem(data.path, data.item), data.value)
            tryVerify(function() { return panel.filter.rowCount() > 0 }, 5000)
            // The first row becomes current and brings its preparation model.
            compare(panel.list.currentIndex, 0)
            tryVerify(function() { return page.controller.selectedItemModel !== null }, 5000)
        }

        // The pick dialogs search their table with their field and extras; the
        // driver's leaves out drivers frozen for payments and reads afresh.
        function test_pickDialogs_data() {
            return [
                {tag: "driver", kind: 0, dialog: "driverDialog", table: "drivers", entry: "addDriver", path: "drivers/list/search",
                 field: "driverFullName", extras: ["payToOwnerId", "payMethod", "payToId"], filter: "freezePayable",
                 search: "Perc", name: "Percy Grant"},
                {tag: "carrier", kind: 1, dialog: "carrierDialog", table: "carriers", entry: "addCarrier", path: "carriers/list/search",
                 field: "name", extras: ["settlementApproved"], filter: "", search: "Blue", name: "Blue Ridge Haulers"},
                {tag: "staff", kind: 2, dialog: "staffDialog", table: "users", entry: "addStaff", path: "users/list/search",
                 field: "name", extras: ["flatPayment"], filter: "", search: "Stan", name: "Stan Staff"},
            ]
        }

        function test_pickDialogs(data) {
            // A user who holds the settlements right alone.
            verify(PageStandIn.signInAs("clerk@northwind.example", 3, [111]))
            const page = openPage()
            const panel = page.leftPanel
            findChild(panel, "settlementKind").currentIndex = data.kind
            tryCompare(page.controller, "settlementType", data.kind)
            const dialog = panel.shortcutsMenu[data.dialog]
            compare(dialog.helper.useCache, data.kind !== 0)
            panel.shortcutsMenu.open(data.kind, panel.selectedListModel)
            dialog.open()
            tryCompare(dialog, "opened", true)
            const requests = PageStandIn.requests(data.path, "GET")
            const refused = refusedOf(data.table)
            const field = findChild(dialog, "tableDialogField")
            verify(field !== null)
            mouseClick(field)
            for (const key of data.search)
                keyClick(key)
            tryVerify(function() { return PageStandIn.requests(data.path, "GET") > requests }, 5000)
            const fields = PageStandIn.lastQueryItem(data.path, "fields")
            verify(fields.indexOf(data.field) >= 0, fields)
            for (const extra of data.extras)
                verify(fields.indexOf(extra) >= 0, extra + " in " + fields)
            const search = PageStandIn.lastQueryItem(data.path, "search")
            if (data.filter !== "")
                verify(search.indexOf(data.filter) >= 0, search)
            compare(refusedOf(data.table), refused)
            // The picked record joins the list with the values the dialog read.
            const records = PageStandIn.record(data.table + "/list?limit=100&fields=id," + data.field).items
            const record = records.find(function(row) { return row[data.field] === data.name })
            verify(record !== undefined, data.name)
            dialog.itemId = String(record.id)
            tryCompare(dialog, "dataRetrieving", false, 10000)
            dialog.accept()
            tryVerify(function() { return rowOf(panel, data.name) >= 0 }, 5000)
        }

        // A driver loaded: the tables with their counts, the totals, the action row.
        function test_driverLoaded() {
            const page = openPage()
            fillDrivers(page)
            const model = selectPayee(page, "Miles Carter")
            const tables = page.tablesPanel
            const panel = page.leftPanel
            verify(findChild(panel, "actionRow").enabled)
            compare(findChild(panel, "mainButton").text, "Approve")
            compare(tables.totalsTable.height, 95)
            const tabs = ["movements", "charges", "recurringCharges", "fuelCards", "expressCodes", "tolls"]
            for (const key of tabs) {
                const tab = findChild(tables.tabBar, key + "Tab")
                const table = findChild(tables, key + "Table")
                if (tab.visible && table.rows > 0)
                    verify(tab.text.endsWith(" (" + table.rows + ")"), tab.text)
                else
                    verify(tab.text.indexOf("(") < 0, tab.text)
            }
            verify(findChild(tables, "movementsTable").rows > 0)
            verify(findChild(tables, "tollsTab").text.indexOf(" (") > 0)
            // A tab's title stands out from the tab's background.
            verify(PageScreenshot.coloursIn(findChild(tables.tabBar, "chargesTab")) > 1, "the Charges tab shows its title")
            PageScreenshot.waitForRendering(page)
            verify(PageScreenshot.save(page, "settlements-driver-loaded") !== "")
        }

        // The payee list takes all the height the panel's other controls leave: none of
        // them grows, and the column ends at the panel's foot.
        function test_payeeListFillsPanel() {
            const page = openPage()
            const panel = fillDrivers(page)
            const list = findChild(panel, "payeesList")
            const column = list.parent
            tryVerify(function() { return list.count === panel.filter.rowCount() })
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "settlements-payees")
            let last = null
            for (let i = 0; i < column.children.length; ++i) {
                const child = column.children[i]
                if (!child.visible)
                    continue
                last = child
                if (child !== list)
                    verify(child.height <= child.implicitHeight + 0.5,
                           (child.objectName || "a control") + " is " + child.height + " px high of its "
                           + child.implicitHeight)
            }
            verify(last.y + last.height >= column.height - 1)
        }

        // The tab sets by kind; a hidden tab takes no width and the current tab stays a shown one.
        function test_tabsPerKind_data() {
            return [
                {tag: "carrier", kind: 1, shown: ["movements", "charges"]},
                {tag: "staff", kind: 2, shown: ["charges", "recurringCharges"]},
            ]
        }

        function test_tabsPerKind(data) {
            const page = openPage()
            const tables = page.tablesPanel
            findChild(page.leftPanel, "settlementKind").currentIndex = data.kind
            tryCompare(page.controller, "settlementType", data.kind)
            for (const key of ["movements", "charges", "recurringCharges", "fuelCards", "expressCodes", "tolls"]) {
                const tab = findChild(tables.tabBar, key + "Tab")
                compare(tab.visible, data.shown.indexOf(key) >= 0, key)
                if (!tab.visible)
                    compare(tab.width, 0)
            }
            tryVerify(function() { return tables.tabBar.itemAt(tables.tabBar.currentIndex).visible })
        }

        // Another driver picked after Miles Carter: every tab counts and shows the new
        // driver's rows, never the former one's, also where a load of the new one failed
        // and where the page takes the new model up loaded.
        function test_payeeChange_data() {
            return [
                {tag: "another driver", current: "movements", failing: "", held: true},
                {tag: "a hidden table's load fails", current: "movements", failing: "tolls", held: true},
                {tag: "the shown table's load fails", current: "tolls", failing: "tolls", held: true},
                {tag: "another driver, loaded when taken up", current: "movements", failing: "", held: false},
            ]
        }

        function test_payeeChange(data) {
            const page = openPage()
            const panel = fillDrivers(page)
            const tables = page.tablesPanel
            const tabs = {movements: "ordersModel", charges: "chargesModel", recurringCharges: "deductionsModel",
                          fuelCards: "fuelCardsModel", expressCodes: "expressCodesModel", tolls: "tollsModel"}
            const showTab = function(key) {
                const tab = findChild(tables.tabBar, key + "Tab")
                for (let i = 0; i < tables.tabBar.count; ++i) {
                    if (tables.tabBar.itemAt(i) === tab)
                        tables.tabBar.currentIndex = i
                }
                PageScreenshot.waitForRendering(page)
            }
            selectPayee(page, "Miles Carter")
            showTab(data.current)
            // A table shown for the first time lays its rows out on a later pass.
            tryVerify(function() { return findChild(tables, "tollsTable").rows > 0 })
            const otherId = panel.rowId(rowOf(panel, "Owen Ownby"))
            verify(otherId !== "")
            if (data.failing !== "")
                PageStandIn.script("POST", "settlements/" + otherId + "/driver-prepare-" + data.failing,
                                   [{status: 500, body: {message: "Tolls are down"}}])
            // Held, the new driver is seen loading: his movements take a while.
            if (data.held)
                PageStandIn.script("POST", "settlements/" + otherId + "/driver-prepare-movements",
                                   [{pass: true, delayMs: 300}])
            const shown = findChild(tables, data.current + "Table")
            // The former driver's model stays selected until the new one's is made.
            panel.list.currentIndex = rowOf(panel, "Owen Ownby")
            tryCompare(page.controller, "selectedItemId", otherId)
            // The former driver's tables may still show: the new one is not approved or
            // processed before his own preparation has loaded.
            verify(!panel.allowProcessing)
            verify(!findChild(panel, "actionRow").enabled)
            if (data.held) {
                // While the new driver loads, the tab bar and the shown table take no input.
                tryVerify(function() { return page.controller.selectedItemModel !== null && !tables.loaded })
                verify(!tables.tabBar.enabled)
                verify(!shown.enabled)
            }
            tryVerify(function() {
                const model = page.controller.selectedItemModel
                return model !== null && model === page.controller.selectedListModel.itemModel(otherId) && tables.loaded
            }, 10000)
            verify(tables.tabBar.enabled)
            verify(shown.enabled)
            const model = page.controller.selectedItemModel
            const rowsOf = function(key) { return key === data.failing ? 0 : model[tabs[key]].rowCount() }
            // The counts at once (the other tabs' tables not refilled yet), then each tab's cells.
            for (const key in tabs) {
                const tab = findChild(tables.tabBar, key + "Tab")
                compare(findChild(tables, key + "Table").rows, rowsOf(key), key)
                if (tab.visible)
                    compare(tab.text.indexOf(" (") > 0, rowsOf(key) > 0, tab.text)
            }
            // The other tabs' cells are refilled before they are shown.
            tryVerify(function() {
                for (const key in tabs) {
                    if (findChild(tables.tabBar, key + "Tab").visible && findChild(tables, key + "Table").cellsWaiting)
                        return false
                }
                return true
            }, 5000)
            for (const key in tabs) {
                const tab = findChild(tables.tabBar, key + "Tab")
                if (!tab.visible)
                    continue
                const table = findChild(tables, key + "Table")
                const rows = rowsOf(key)
                showTab(key)
                const header = findChild(table, "headerTable")
                verify(header.model.model === model[tabs[key]].activeColumns(), key + " header")
                compare(header.columns, model[tabs[key]].activeColumns().rowCount(), key + " header")
                compare(table.rows, rows, key)
                verify(!table.cellsWaiting, key)
                compare(table.rowCount, rows, key)
                const cells = table.contentTable.model
                for (let column = 0; rows > 0 && column < cells.columnCount(); ++column)
                    compare(cells.data(cells.index(0, column)), model[tabs[key]].data(model[tabs[key]].index(0, column)),
                            key + " column " + column)
            }
            // The same driver picked again is loaded afresh. His former model goes once
            // the tables of the other tabs have been refilled (their headers showed its
            // columns until then).
            test.former = model
            panel.list.currentIndex = -1
            panel.list.currentIndex = rowOf(panel, "Owen Ownby")
            tryVerify(function() {
                const fresh = page.controller.selectedItemModel
                return fresh !== null && fresh !== model && tables.loaded
            }, 10000)
            tryVerify(function() { return test.former === null }, 5000)
            // Every tab's cells show the fresh model's rows, also those refilled while
            // their tab was not shown.
            const fresh = page.controller.selectedItemModel
            for (const key in tabs) {
                const rows = key === data.failing ? 0 : fresh[tabs[key]].rowCount()
                if (!findChild(tables.tabBar, key + "Tab").visible || rows === 0)
                    continue
                showTab(key)
                const cell = shownCell(findChild(tables, key + "Table"), 0, 0)
                verify(cell !== null, key)
                compare(cell.cellText, String(fresh[tabs[key]].data(fresh[tabs[key]].index(0, 0))), key)
            }
            showTab(data.failing !== "" ? data.failing : "movements")
            verify(PageScreenshot.save(page, "settlements-payee-change-" + (data.failing !== "" ? "failed" : data.held ? "loaded" : "loaded-at-once")) !== "")
        }

        // Approving by the main button, then processing the one payee.
        function test_approveAndProcessOne() {
            const page = openPage()
            const panel = fillDrivers(page)
            selectPayee(page, "Percy Grant")
            const approvals = PageStandIn.requests("", "POST")
            mouseClick(findChild(panel, "mainButton"))
            tryCompare(panel, "accepted", true, 5000)
            compare(findChild(panel, "mainButton").text, "Process")
            tryVerify(function() { return findChild(panel, "approvedCount").visible })
            verify(PageStandIn.requests("", "POST") > approvals)
            tryVerify(function() { return panel.allowProcessing }, 5000)
            const saves = PageStandIn.requests("settlements", "POST")
            mouseClick(findChild(panel, "mainButton"))
            verify(panel.processing)
            tryVerify(function() { return !panel.processing }, 15000)
            verify(!panel.errorsDialog.opened)
            tryCompare(panel, "accepted", false, 5000)
        }

        // A run in which a payee fails shows "Finished with errors"; the others still go.
        function test_processAllWithErrors() {
            const page = openPage()
            const panel = fillDrivers(page)
            PageStandIn.script("POST", "settlements", [{status: 409, body: {message: "Nothing to settle"}}])
            panel.selectedListModel.check(panel.rowId(rowOf(panel, "Nina Noel")))
            tryVerify(function() { return panel.rowChecked(rowOf(panel, "Nina Noel")) }, 5000)
            tryVerify(function() { return panel.allowProcessing }, 5000)
            menuEntry(panel.listMenu, "processAll").triggered()
            tryVerify(function() { return panel.progressDialog.opened }, 5000)
            PageScreenshot.waitForRendering(page)
            verify(PageScreenshot.save(page, "settlements-processing") !== "")
            tryVerify(function() { return panel.errorsDialog.opened }, 15000)
            verify(!panel.processing)
            compare(panel.errorsDialog.title, "Finished with errors")
            verify(panel.errorsDialog.detailedText !== "")
            PageScreenshot.waitForRendering(page)
            verify(PageScreenshot.save(page, "settlements-finished-with-errors") !== "")
            panel.errorsDialog.close()
        }

        // Deleting a payee forgets it; a search text turns off the list menu and keeps matching rows.
        function test_searchAndDelete() {
            const page = openPage()
            const panel = fillDrivers(page)
            const before = panel.filter.rowCount()
            const search = findChild(panel, "searchField")
            search.text = "gu"
            tryCompare(panel.filter, "searchText", "gu")
            verify(!findChild(panel, "listMenuButton").enabled)
            tryVerify(function() { return rowOf(panel, "Gus Garant") >= 0 && rowOf(panel, "Miles Carter") < 0 },
                      5000, names(panel).join(", "))
            // Regex characters and a long text find nothing, without trouble.
            search.text = "(.*[" + "x".repeat(300)
            tryVerify(function() { return panel.filter.rowCount() === 0 })
            tryCompare(page.controller, "selectedItemModel", null)
            search.text = ""
            tryVerify(function() { return panel.filter.rowCount() === before })
            panel.removeRow(rowOf(panel, "Gus Garant"))
            compare(panel.filter.rowCount(), before - 1)
            verify(rowOf(panel, "Gus Garant") < 0)
        }

        // Closing during a run asks first; Cancel keeps the window, OK gives the run back and closes.
        function test_closeDuringRun() {
            const page = openPage()
            const panel = fillDrivers(page)
            panel.progressDialog.open()
            tryCompare(panel, "processing", true)
            const closing = {accepted: true}
            page.closing(closing)
            compare(closing.accepted, false)
            const dialog = findChild(page, "terminateDialog") || page.children.find(function(c) { return c.objectName === "terminateDialog" })
            tryVerify(function() { return dialog.opened })
            let closed = 0
            page.forceClose.connect(function() { ++closed })
            findChild(dialog.footer, "terminateCancel").clicked()
            compare(closed, 0)
            page.closing(closing)
            tryVerify(function() { return dialog.opened })
            findChild(dialog.footer, "terminateOk").clicked()
            compare(closed, 1)
            panel.progressDialog.close()
        }

        // The tables hand editors to the page's openEditView: record them instead.
        function recordOpens(page) {
            page.tablesPanel.openEditView = function(name, id) { root.opened.push([name, String(id)]) }
        }

        // A double click on a movement: the dialog its column and the user's rights
        // call for, else the order's editor.
        function test_movementDoubleClick_data() {
            return [
                {tag: "distance", column: "Distance", rights: true, dialog: "distanceDialog"},
                {tag: "distance without the right", column: "Distance", rights: false, dialog: ""},
                {tag: "gross pay", column: "PayUnit", rights: true, dialog: "grossPayDialog"},
                {tag: "gross pay without the right", column: "PayUnit", rights: false, dialog: ""},
                {tag: "pay method", column: "PayMethod", rights: false, dialog: "payMethodDialog"},
                {tag: "other column", column: "LoadNumber", rights: true, dialog: ""},
            ]
        }

        function test_movementDoubleClick(data) {
            if (!data.rights)
                verify(PageStandIn.signInAs("clerk@northwind.example", 3, [111, 8, 9]))
            const page = openPage()
            recordOpens(page)
            fillDrivers(page)
            const model = selectPayee(page, "Miles Carter")
            const tables = page.tablesPanel
            const movements = model.ordersModel
            verify(movements.rowCount() > 0)
            const id = movements.rowId(0)
            verify(model.isOrderGeneral(id))
            tables.movementDoubleClicked(id, data.column)
            if (data.dialog !== "") {
                tryVerify(function() { return tables[data.dialog].opened })
                compare(root.opened.length, 0)
                tables[data.dialog].close()
            } else {
                compare(root.opened.length, 1)
                compare(root.opened[0][0], "orders")
                compare(root.opened[0][1], String(model.orderId(id)))
            }
        }

        // The entries a table's menu shows ("cellContextMenu" or "tableContextMenu"), with their texts.
        function shownEntries(table, menuName) {
            const menu = findChild(table, menuName)
            menu.popup()
            tryVerify(function() { return menu.opened })
            const shown = {}
            for (let i = 0; i < menu.count; ++i) {
                const item = menu.itemAt(i)
                if (item && item.visible && item.objectName.indexOf(table.key) === 0)
                    shown[item.objectName.substring(table.key.length)] = item.text
            }
            menu.close()
            tryVerify(function() { return !menu.visible })
            return shown
        }

        // Menus: marking paid needs rows for the table menu; the charge entries follow the totals.
        function test_menus() {
            const page = openPage()
            fillDrivers(page)
            const model = selectPayee(page, "Miles Carter")
            const tables = page.tablesPanel
            const tolls = findChild(tables, "tollsTable")
            verify(tolls.rows > 0)
            const tollId = model.tollsModel.rowId(0)
            tolls.selectedId = tollId
            compare(shownEntries(tolls, "cellContextMenu"),
                    {MarkRow: "Mark as Paid", MarkChecked: "Mark Checked as Paid", ShowMarked: "Show Marked as Paid"})
            compare(shownEntries(tolls, "tableContextMenu"),
                    {TableMarkChecked: "Mark Checked as Paid", TableShowMarked: "Show Marked as Paid"})
            const marks = PageStandIn.requests("", "POST")
            tolls.contextMenuItems[0].triggered()
            tryVerify(function() { return PageStandIn.requests("", "POST") > marks }, 5000)
            // A row marked paid is hidden until shown; an empty table's menu has no "Mark Checked as Paid".
            tryVerify(function() { return tables.loaded && tolls.rows === 0 }, 10000)
            compare(shownEntries(tolls, "tableContextMenu"), {TableShowMarked: "Show Marked as Paid"})
            tolls.tableContextMenuItems[1].triggered()
            verify(model.showHiddenTolls)
            tryVerify(function() { return tables.loaded && tolls.rows === 1 }, 10000)
            verify(model.tollsModel.isHidden(Number(tollId)))
            tolls.selectedId = tollId
            compare(shownEntries(tolls, "cellContextMenu"),
                    {MarkRow: "Mark as Unpaid", MarkChecked: "Mark Checked as Paid", ShowMarked: "Hide Marked as Paid"})
            // "Mark as Unpaid" gives the toll back to the settlement.
            tolls.contextMenuItems[0].triggered()
            tryVerify(function() { return tables.loaded && tolls.rows === 1 && !model.tollsModel.isHidden(Number(tollId)) }, 10000)
            // Miles and gross pay based charges only with totals above 0.
            const charges = findChild(tables, "chargesTable")
            const entries = shownEntries(charges, "tableContextMenu")
            verify(entries.TableCreateCharge === "Create Charge")
            compare(entries.TableCreateMilesCharge !== undefined, model.totalDistance > 0)
            compare(entries.TableCreateGrossPayCharge !== undefined, model.totalGrossPay > 0)
            verify(model.totalDistance > 0)
            // The recurring charges table has only its create entry.
            compare(shownEntries(findChild(tables, "recurringChargesTable"), "tableContextMenu"),
                    {TableCreateRecurringCharge: "Create Recurring Charge"})
        }

        // A new charge for the payee: payee, owner flag, company and page set before it shows.
        function test_createCharge() {
            const page = openPage()
            fillDrivers(page)
            const model = selectPayee(page, "Owen Ownby")
            page.tablesPanel.createCharge()
            tryVerify(function() { return shownEditor("driver_charges") !== null }, 5000)
            const window = shownEditor("driver_charges")
            const charge = window.page.editModel
            compare(charge.driverId, page.controller.selectedItemId)
            compare(charge.ownerChargeEnabled, model.payToOwnerId() !== 0)
            verify(charge.ownerChargeEnabled)
            compare(charge.invoicingCompany, "1")
            compare(charge.page, 5)
            compare(window.modality, Qt.WindowModal)
        }

        // Charges from the totals: the subtype entry, the rate and (miles) the mileage.
        function test_totalsCharges_data() {
            return [
                {tag: "miles", dialog: "milesChargeDialog", subtype: 1, mileage: true},
                {tag: "gross pay", dialog: "grossPayChargeDialog", subtype: 6, mileage: false},
            ]
        }

        function test_totalsCharges(data) {
            const page = openPage()
            fillDrivers(page)
            const model = selectPayee(page, "Miles Carter")
            const tables = page.tablesPanel
            const dialog = tables[data.dialog]
            dialog.distribute = 123.45
            dialog.accepted()
            tryVerify(function() { return shownEditor("driver_charges") !== null }, 5000)
            const charge = shownEditor("driver_charges").page.editModel
            compare(charge.subtype, data.subtype)
            compare(charge.rate, 123.45)
            compare(charge.page, 5)
            compare(charge.invoicingCompany, "1")
            compare(charge.driverId, page.controller.selectedItemId)
            if (data.mileage)
                fuzzyCompare(charge.mileage, Number(model.totalDistance.toFixed(3)), 1e-9)
            verify(charge.subtypesModel.indexOfValue(data.subtype) >= 0)
        }

        // The paycheck: only the Paycheck column of a flat-salary driver's own row.
        function test_paycheck_data() {
            return [
                {tag: "flat salary", payee: "Flora Salas", row: 0, column: "Paycheck", opens: true},
                {tag: "owner row", payee: "Flora Salas", row: 1, column: "Paycheck", opens: false},
                {tag: "other column", payee: "Flora Salas", row: 0, column: "Name", opens: false},
                {tag: "not flat salary", payee: "Miles Carter", row: 0, column: "Paycheck", opens: false},
            ]
        }

        function test_paycheck(data) {
            const page = openPage()
            fillDrivers(page)
            const model = selectPayee(page, data.payee)
            const tables = page.tablesPanel
            tables.totalsDoubleClicked(data.row, data.column)
            compare(tables.paycheckDialog.visible, data.opens)
            if (!data.opens)
                return
            tryVerify(function() { return tables.paycheckDialog.opened })
            // Units and rate as the model holds them, or one unit of their product.
            const manual = model.inputUnits !== -1 && model.inputFlatRate !== -1
            compare(tables.paycheckDialog.units, manual ? model.inputUnits : 1)
            compare(tables.paycheckDialog.rate, manual ? model.inputFlatRate : model.inputUnits * model.inputFlatRate)
            tables.paycheckDialog.units = 2
            tables.paycheckDialog.rate = 600
            tables.paycheckDialog.accept()
            tryVerify(function() { return tables.loaded }, 10000)
            compare(model.inputUnits, 2)
            compare(model.inputFlatRate, 600)
        }
            // The preview: a payee with one totals row goes straight to the file, one
        // paid with an owner chooses the driver's or the owner's settlement first.
        function test_preview_data() {
            return [
                {tag: "one totals row", payee: "Miles Carter", menu: false, owner: false},
                {tag: "driver of an owner", payee: "Owen Ownby", menu: true, owner: false},
                {tag: "owner", payee: "Owen Ownby", menu: true, owner: true},
            ]
        }

        function test_preview(data) {
            // The page's file dialog answers into a fresh folder with the name it proposes.
            const folder = SettlementPageFixture.saveIntoFolder()
            const page = openPage()
            const panel = fillDrivers(page)
            const model = selectPayee(page, data.payee)
            compare(model.rowCount() > 1, data.menu)
            const previews = PageStandIn.requests("settlements/preview", "POST")
            verify(findChild(panel, "exportButton").enabled)
            findChild(panel, "exportButton").clicked()
            if (data.menu) {
                tryVerify(function() { return panel.previewMenu.opened })
                menuEntry(panel.previewMenu, data.owner ? "previewOwner" : "previewDriver").triggered()
            } else {
                verify(!panel.previewMenu.visible)
            }
            tryVerify(function() { return PageStandIn.requests("settlements/preview", "POST") === previews + 1 }, 10000)
            compare(PageStandIn.lastBody("settlements/preview", "POST").isOwner, data.owner)
            compare(SettlementPageFixture.proposedNames(), ["Settlement"])
            tryVerify(function() { return SettlementPageFixture.files(folder).length === 1 }, 10000)
            verify(SettlementPageFixture.fileText(folder + "/" + SettlementPageFixture.files(folder)[0]).indexOf("%PDF") === 0)
        }

        // Cancelling a run gives the payees' models back and loads the first payee afresh.
        function test_cancel() {
            const page = openPage()
            const panel = fillDrivers(page)
            const first = selectPayee(page, names(panel)[0])
            panel.progressDialog.open()
            tryVerify(function() { return panel.progressDialog.opened })
            panel.progressDialog.reject()
            tryVerify(function() { return !panel.processing })
            compare(panel.list.currentIndex, 0)
            tryVerify(function() { return page.controller.selectedItemModel !== null
                                          && page.controller.selectedItemModel !== first }, 5000)
        }

        // Refresh with a search text keeps the same payee selected, through the list's own row.
        function test_refreshWithSearch() {
            const page = openPage()
            const panel = fillDrivers(page)
            findChild(panel, "searchField").text = "mi"
            tryVerify(function() { return names(panel).indexOf("Miles Carter") >= 0 })
            const id = panel.rowId(rowOf(panel, "Miles Carter"))
            selectPayee(page, "Miles Carter")
            const lists = PageStandIn.requests("drivers/list", "GET")
            mouseClick(findChild(panel, "refreshButton"))
            tryVerify(function() { return PageStandIn.requests("drivers/list", "GET") > lists }, 5000)
            tryVerify(function() { return page.controller.selectedItemModel !== null && panel.allowProcessing }, 10000)
            tryCompare(page.controller, "selectedItemId", id)
            compare(panel.rowId(panel.list.currentIndex), id)
        }
            // "Approve All" and "Disapprove All" mark every row; a list error ends the run
        // and shows in the message strip, the rows kept.
        function test_approveAllAndListError() {
            const page = openPage()
            const panel = fillDrivers(page)
            const rows = panel.filter.rowCount()
            menuEntry(panel.listMenu, "approveAll").triggered()
            tryVerify(function() { return Number(panel.selectedListModel.checkedItems) === rows }, 5000)
            compare(findChild(panel, "approvedCount").text, String(rows))
            menuEntry(panel.listMenu, "disapproveAll").triggered()
            tryVerify(function() { return Number(panel.selectedListModel.checkedItems) === 0 }, 5000)
            verify(!findChild(panel, "approvedCount").visible)

            PageStandIn.script("POST", "settlements/approve", [{status: 500, body: {message: "Approvals are down"}}])
            panel.progressDialog.open()
            tryVerify(function() { return panel.processing })
            menuEntry(panel.listMenu, "approveAll").triggered()
            tryVerify(function() { return !panel.processing }, 5000)
            tryVerify(function() { return findChild(page, "notifier").text.indexOf("Approvals are down") >= 0 }, 5000)
            compare(panel.filter.rowCount(), rows)
            compare(Number(panel.selectedListModel.checkedItems), 0)
        }
            // As an accountant works: all drivers of the period, two approved, a toll
        // marked paid, a preview saved, then the run with tomorrow's sending; the
        // approvals are cleared and the total follows.
        function test_walk() {
            const folder = SettlementPageFixture.saveIntoFolder()
            const page = openPage()
            const panel = fillDrivers(page)
            const list = panel.selectedListModel
            const model = selectPayee(page, "Miles Carter")
            const tolls = findChild(page.tablesPanel, "tollsTable")
            verify(tolls.rows > 0)
            tolls.selectedId = model.tollsModel.rowId(0)
            tolls.markRow()
            tryVerify(function() { return page.tablesPanel.loaded && tolls.rows === 0 }, 10000)
            for (const name of ["Miles Carter", "Owen Ownby"]) {
                list.check(panel.rowId(rowOf(panel, name)))
                tryVerify(function() { return panel.rowChecked(rowOf(panel, name)) }, 5000)
            }
            tryVerify(function() { return findChild(panel, "totalAmount").visible }, 5000)
            const total = findChild(panel, "totalAmount").text
            tryCompare(findChild(panel, "mainButton"), "text", "Process")
            findChild(panel, "exportButton").clicked()
            tryVerify(function() { return SettlementPageFixture.files(folder).length === 1 }, 10000)
            list.scheduledSendModel.send = true
            list.scheduledSendModel.sendTime = 1
            const jobs = PageStandIn.requests("scheduled-jobs", "POST")
            menuEntry(panel.listMenu, "processAll").triggered()
            verify(panel.processing)
            tryVerify(function() { return !panel.processing }, 20000)
            verify(PageStandIn.requests("scheduled-jobs", "POST") > jobs || PageStandIn.requests("scheduled-jobs", "GET") > 0)
            tryVerify(function() { return !panel.rowChecked(rowOf(panel, "Miles Carter"))
                                          && !panel.rowChecked(rowOf(panel, "Owen Ownby")) }, 5000)
            tryVerify(function() { return findChild(panel, "totalAmount").text !== total }, 5000)
            PageScreenshot.waitForRendering(page)
            verify(PageScreenshot.save(page, "settlements-after-run") !== "")
        }
            // A double click on a charge opens its editor in the popup, for the payee and
        // (drivers) from the settlement; recurring charges and the other tables go
        // to openEditView with their editor's name.
        function test_otherDoubleClicks() {
            const page = openPage()
            recordOpens(page)
            fillDrivers(page)
            const model = selectPayee(page, "Miles Carter")
            const tables = page.tablesPanel
            const chargeId = model.chargesModel.rowId(0)
            findChild(tables, "chargesTable").rowDoubleClicked(chargeId)
            tryVerify(function() { return tables.chargePopup.opened })
            const editor = findChild(tables.chargePopup.contentItem, "chargeLoader").item
            verify(editor !== null && editor.editModel !== null)
            compare(editor.name, "driver_charges")
            compare(editor.editModel.driverId, page.controller.selectedItemId)
            compare(editor.editModel.page, 5)
            tryCompare(editor.editModel, "itemId", chargeId, 5000)
            tables.chargePopup.close()
            tryVerify(function() { return findChild(tables.chargePopup.contentItem, "chargeLoader").item === null })
            for (const key of ["recurringCharges", "expressCodes"]) {
                const table = findChild(tables, key + "Table")
                if (table.rows > 0)
                    table.rowDoubleClicked(table.model.rowId(0))
            }
            compare(root.opened.map(function(pair) { return pair[0] }), ["driver_recurring_charges", "express_codes"])
        }

        // Fills the list of a kind by its "All" entry.
        function fillPayees(page, kind) {
            const panel = page.leftPanel
            const kinds = [["settlements/driver-list", "driverMenu"], ["settlements/carrier-list", "carrierMenu"],
                           ["settlements/staff-list", "staffMenu"]]
            findChild(panel, "settlementKind").currentIndex = kind
            tryCompare(page.controller, "settlementType", kind)
            const requests = PageStandIn.requests(kinds[kind][0], "GET")
            panel.shortcutsMenu.open(kind, panel.selectedListModel)
            menuEntry(panel.shortcutsMenu[kinds[kind][1]], "addAll").triggered()
            tryVerify(function() { return PageStandIn.requests(kinds[kind][0], "GET") > requests }, 5000)
            tryVerify(function() { return panel.filter.rowCount() > 0 }, 5000)
            return panel
        }

        // As a user clicks into a field and types over what it shows.
        function typeInto(field, keys) {
            mouseClick(field)
            if (!field.activeFocus)
                field.forceActiveFocus()
            field.selectAll()
            for (const key of keys)
                keyClick(key)
            field.focus = false
        }

        // A new recurring charge for the payee: payee, owner flag (drivers) and
        // company set before it shows, modal, no page mark; its save reloads the tables.
        function test_createRecurringCharge_data() {
            return [
                {tag: "driver paid through an owner", kind: 0, payee: "Owen Ownby", editor: "driver_recurring_charges",
                 payeeField: "driverId", companyField: "invoicingCompany", owner: true, reload: "driver-prepare-charges"},
                {tag: "driver", kind: 0, payee: "Miles Carter", editor: "driver_recurring_charges",
                 payeeField: "driverId", companyField: "invoicingCompany", owner: false, reload: "driver-prepare-charges"},
                {tag: "staff", kind: 2, payee: "Stan Staff", editor: "user_recurring_charges",
                 payeeField: "userId", companyField: "invoicingCompanyId", owner: false, reload: "staff-prepare-charges"},
            ]
        }

        function test_createRecurringCharge(data) {
            const page = openPage()
            fillPayees(page, data.kind)
            const model = selectPayee(page, data.payee)
            const tables = page.tablesPanel
            tables.createRecurringCharge()
            tryVerify(function() { return shownEditor(data.editor) !== null }, 5000)
            const window = shownEditor(data.editor)
            const charge = window.page.editModel
            compare(String(charge[data.payeeField]), page.controller.selectedItemId)
            compare(String(charge[data.companyField]), "1")
            if (data.kind === 0) {
                compare(charge.ownerChargeEnabled, data.owner)
                compare(model.payToOwnerId() !== 0, data.owner)
            }
            verify(charge.page === undefined || charge.page !== 5)
            compare(window.modality, Qt.WindowModal)
            const loads = PageStandIn.requests(data.reload, "POST")
            window.page.saved()
            tryVerify(function() { return PageStandIn.requests(data.reload, "POST") > loads }, 5000)
            tryVerify(function() { return tables.loaded }, 10000)
        }

        // A double click on the totals' Paycheck: a staff user's flat payment (preset,
        // then kept for the list's total); a carrier's does nothing.
        function test_flatPayment_data() {
            return [
                {tag: "staff", kind: 2, payee: "Stan Staff", column: "Paycheck", opens: true},
                {tag: "staff, other column", kind: 2, payee: "Stan Staff", column: "Name", opens: false},
                {tag: "carrier", kind: 1, payee: "", column: "Paycheck", opens: false},
            ]
        }

        function test_flatPayment(data) {
            const page = openPage()
            const panel = fillPayees(page, data.kind)
            const model = selectPayee(page, data.payee !== "" ? data.payee : names(panel)[0])
            const tables = page.tablesPanel
            tables.totalsDoubleClicked(0, data.column)
            compare(tables.flatPaymentDialog.visible, data.opens)
            compare(tables.paycheckDialog.visible, false)
            if (!data.opens)
                return
            tryVerify(function() { return tables.flatPaymentDialog.opened })
            compare(tables.flatPaymentDialog.money, 900)
            // Approved, the staff user's edited flat payment goes into the list's total.
            panel.selectedListModel.check(page.controller.selectedItemId)
            tryVerify(function() { return panel.rowChecked(panel.list.currentIndex) }, 5000)
            tryVerify(function() { return Number(panel.selectedListModel.checkedItems) === 1 }, 5000)
            const totals = PageStandIn.requests("settlements/totals", "POST")
            tables.flatPaymentDialog.money = 1250.5
            tables.flatPaymentDialog.accept()
            tryVerify(function() { return !tables.flatPaymentDialog.visible })
            compare(model.flatPayment, 1250.5)
            tryVerify(function() { return PageStandIn.requests("settlements/totals", "POST") > totals }, 5000)
            const body = PageStandIn.lastBody("settlements/totals", "POST")
            compare(body.manualPaychecks.length, 1)
            compare(String(body.manualPaychecks[0].id), page.controller.selectedItemId)
            compare(body.manualPaychecks[0].value, 1250.5)
        }

        // The pay-method editor of a movement: its driver, order and movement; its
        // save sends the method, closes the dialog and reloads the tables.
        function test_payMethodSave() {
            const page = openPage()
            fillDrivers(page)
            const model = selectPayee(page, "Miles Carter")
            const tables = page.tablesPanel
            const id = String(model.ordersModel.rowId(0))
            tables.movementDoubleClicked(id, "PayMethod")
            tryVerify(function() { return tables.payMethodDialog.opened })
            const editor = findChild(tables.payMethodDialog.contentItem, "payMethodLoader").item
            verify(editor !== null && editor.editModel !== null)
            const pay = editor.editModel
            tryCompare(pay, "loading", false, 5000)
            compare(pay.driverId, page.controller.selectedItemId)
            compare(pay.orderId, String(model.orderId(id)))
            compare(pay.movementId, id)
            findChild(editor.item, "payMethod").currentIndex = 3
            typeInto(findChild(editor.item, "percent"), "40")
            const path = "orders/" + pay.orderId + "/movements/" + id + "/update-driver-pay-method"
            const posts = PageStandIn.requests(path, "POST")
            const loads = PageStandIn.requests("driver-prepare-movements", "POST")
            mouseClick(findChild(editor, "applyButton"))
            tryVerify(function() { return PageStandIn.requests(path, "POST") === posts + 1 }, 5000)
            const body = PageStandIn.lastBody(path, "POST")
            compare(String(body.driverId), page.controller.selectedItemId)
            compare(body.payValue, 40)
            tryVerify(function() { return !tables.payMethodDialog.visible }, 5000)
            tryVerify(function() { return PageStandIn.requests("driver-prepare-movements", "POST") > loads }, 5000)
            tryVerify(function() { return tables.loaded }, 10000)
            compare(PageStandIn.refusals().filter(function(line) { return line.indexOf(path) >= 0 }).length, 0)
        }

        // A cleared date: the list keeps the date it had, fills and reloads ask with
        // it, never with an empty one, and the payee's tables stay.
        function test_clearedDates_data() {
            return [
                {tag: "cutoff date", field: "cutoffDate", property: "cutoffDate"},
                {tag: "settlement date", field: "settlementDate", property: "settlementDate"},
            ]
        }

        function test_clearedDates(data) {
            const page = openPage()
            const panel = fillDrivers(page)
            selectPayee(page, "Miles Carter")
            const list = panel.selectedListModel
            const kept = Qt.formatDate(list[data.property], "yyyy-MM-dd")
            const cutoff = Qt.formatDate(list.cutoffDate, "yyyy-MM-dd")
            const refused = PageStandIn.refusals().length
            const field = findChild(panel, data.field)
            mouseClick(findChild(field, "clearButton"))
            tryCompare(field, "isoDateString", "")
            compare(Qt.formatDate(list[data.property], "yyyy-MM-dd"), kept)
            const requests = PageStandIn.requests("settlements/driver-list", "GET")
            panel.shortcutsMenu.open(0, list)
            menuEntry(panel.shortcutsMenu.driverMenu, "addAll").triggered()
            tryVerify(function() { return PageStandIn.requests("settlements/driver-list", "GET") === requests + 1 }, 5000)
            compare(PageStandIn.lastQueryItem("settlements/driver-list", "cutoffDate"), cutoff)
            tryVerify(function() { return page.controller.selectedItemModel !== null && page.tablesPanel.loaded }, 10000)
            compare(PageStandIn.refusals().length, refused)
        }

        // A company list that fails: no company is chosen, the add button and the
        // action row stay off and the other kinds get no company either.
        function test_failingCompanyList() {
            PageStandIn.script("GET", "companies/invoicing-list", [{status: 500, body: {message: "Companies are down"}}])
            const asked = PageStandIn.requests("companies/invoicing-list", "GET")
            const payeeLists = PageStandIn.requests("settlements/staff-list", "GET")
                             + PageStandIn.requests("settlements/driver-list", "GET")
            const page = createTemporaryObject(pageComponent, root, {width: root.width, height: root.height})
            verify(page !== null)
            const panel = page.leftPanel
            tryVerify(function() { return PageStandIn.requests("companies/invoicing-list", "GET") > asked }, 5000)
            PageScreenshot.waitForRendering(page)
            verify(!panel.companyChosen)
            verify(!findChild(panel, "addButton").enabled)
            verify(!findChild(panel, "actionRow").enabled)
            compare(page.controller.selectedListModel.invoicingCompanyId, "")
            findChild(panel, "settlementKind").currentIndex = 2
            tryCompare(page.controller, "settlementType", 2)
            compare(page.controller.selectedListModel.invoicingCompanyId, "")
            verify(!findChild(panel, "addButton").enabled)
            compare(PageStandIn.requests("settlements/staff-list", "GET") + PageStandIn.requests("settlements/driver-list", "GET"),
                    payeeLists)
        }
    }
}
