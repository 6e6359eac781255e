import QtQuick
import QtQuick.Controls as Controls
import QtTest
import tms.enums 1.0
import tms.models 1.0
import tms.test 1.0
import tms.utils 1.0
import "../pages" as Planning

// The planning board against the stand-in: the toolbar over page widths, the
// buttons by the user's rights, the connect flows, the truck cells that open
// records, the notes dialog, the opening requests, the group choices kept across
// a reopening and pictures of both views.
Item {
    id: root

    width: 1400
    height: 900

    Component {
        id: recorderComponent

        Planning.RecordingWindowFactory {
            editors: ["orders", "drivers", "trailers", "trucks"]
        }
    }

    SignalSpy {
        id: trucksReset

        signalName: "modelReset"
    }

    TestCase {
        id: testCase

        property var windowsBefore: []

        name: "OrderPlanningPage"
        when: windowShown

        readonly property var dispatcherRights: [1, 5, 9, 21, 25, 26, 27, 29, 30, 31, 47, 52, 53, 54, 55, 85, 86, 87,
                                                 180, 232, 233, 250, 251, 252]

        function initTestCase() {
            verify(PageStandIn.ready)
            PageStandIn.applyLoginConfig()
            Config.setValue(Config.CompanyID, "1", 0, true)
        }

        function init() {
            verify(PageStandIn.signInAs("admin@northwind.example", 4, []))
            windowsBefore = WindowFactory.windowsList.filter(w => w)
        }

        function cleanup() {
            PageStandIn.clearScripts()
            Config.setValue(Config.OrderPlanningTruckLocateHide, false, 0, true)
            const opened = WindowFactory.windowsList.filter(w => w && windowsBefore.indexOf(w) < 0)
            WindowFactory.windowsList = WindowFactory.windowsList.filter(w => w && opened.indexOf(w) < 0)
            for (const window of opened) {
                window.close()
            }
            // Gone before the next case opens its page.
            tryVerify(() => opened.every(w => !w || !w.page), 5000)
            WindowFactory.singlePages["planning/OrderPlanningPage"] = null
        }

        function field(item, name) {
            const found = findChild(item, name)
            verify(found !== null, name)
            return found
        }

        // The page as the main menu opens it: through the window factory, sized.
        function openPage(width) {
            const window = WindowFactory.createWindow("planning/OrderPlanningPage")
            verify(window !== null)
            WindowFactory.showWindow(window)
            const page = window.page
            window.width = width || 1300
            window.height = 800
            tryCompare(page, "width", width || 1300)
            tryVerify(() => page.ordersTable.loaded || page.controller.ordersModel.rowCount() > 0, 15000)
            tryVerify(() => page.controller.trucksModel.rowCount() > 0 || !page.controller.truckTableVisible, 15000)
            PageScreenshot.waitForRendering(page)
            return page
        }

        // Closes the page's window and waits until the page is gone (its choices stored).
        function closePage(page) {
            const window = page.Window.window
            window.close()
            tryVerify(() => !window || !window.page, 5000)
        }

        function ordersLoaded(page) {
            const model = page.controller.ordersModel
            tryVerify(() => model.rowCount() > 0, 15000)
        }

        function test_singleInstance() {
            const page = openPage()
            compare(WindowFactory.createWindow("planning/OrderPlanningPage").page, page)
            compare(page.title, "Order Planning")
            compare(page.minimumWidth, 700)
            compare(page.minimumHeight, 600)
        }

        // Opening asks for each table once, also over a saved timeline view and
        // over saved driver groups, which that one request carries.
        function test_openingRequests_data() {
            return [{tag: "schedule", timeline: false, groups: false}, {tag: "timeline", timeline: true, groups: false},
                    {tag: "timeline and driver groups", timeline: true, groups: true}]
        }

        function test_openingRequests(data) {
            const first = openPage()
            first.controller.trucksModel.calendarEnabled = data.timeline
            const groups = first.controller.driverGroupsModel
            tryVerify(() => field(first, "driversGroupBox").count > 0, 10000)
            groups.uncheckAll()
            if (data.groups)
                groups.setData(groups.index(0, 0), true, 258)
            PageScreenshot.waitForRendering(first)
            closePage(first)
            cleanup()
            init()
            const orders = PageStandIn.requests("/orders/list", "GET")
            const trucks = PageStandIn.requests("/trucks-planning/list", "GET")
            const page = openPage()
            ordersLoaded(page)
            tryVerify(() => page.controller.driverGroupsModel.rowCount() > 0, 10000)
            compare(page.controller.trucksModel.calendarEnabled, data.timeline)
            compare(PageStandIn.requests("/orders/list", "GET") - orders, 1)
            compare(PageStandIn.requests("/trucks-planning/list", "GET") - trucks, 1)
            compare(PageStandIn.lastQueryItem("/trucks-planning/list", "driverGroups"),
                    data.groups ? page.controller.driverGroupsFilter() : "")
            compare(field(page, "notifier").visible, false)
            page.controller.driverGroupsModel.uncheckAll()
            page.controller.trucksModel.calendarEnabled = false
        }

        // What the orders toolbar keeps at each width.
        function test_toolbar_data() {
            return [
                {tag: "1301", width: 1301, newButton: true, groupLabel: true, groupBox: true, extra: true},
                {tag: "1251", width: 1251, newButton: true, groupLabel: false, groupBox: true, extra: true},
                {tag: "951", width: 951, newButton: true, groupLabel: false, groupBox: false, extra: true},
                {tag: "800", width: 800, newButton: false, groupLabel: false, groupBox: false, extra: true},
                {tag: "750", width: 750, newButton: false, groupLabel: false, groupBox: false, extra: false}
            ]
        }

        function test_toolbar(data) {
            const page = openPage(data.width)
            compare(field(page, "newButton").visible, data.newButton)
            compare(field(page, "ordersGroupLabel").visible, data.groupLabel)
            compare(field(page, "ordersGroupBox").visible, data.groupBox)
            compare(field(page, "statusSlider").showExtraStatuses, data.extra)
            compare(field(page, "rateConfParser").dragAndDropEnabled, data.newButton)
        }

        // The buttons follow the rights; the page opens without an error for each user.
        function test_rights_data() {
            return [
                {tag: "administrator", email: "admin@northwind.example", type: 4, rights: [],
                 newButton: true, connect: true, dispatch: true, notesReadOnly: false},
                {tag: "dispatcher", email: "dispatcher@northwind.example", type: 1, rights: dispatcherRights,
                 newButton: true, connect: true, dispatch: true, notesReadOnly: true},
                {tag: "planning only", email: "planner@northwind.example", type: 1, rights: [53, 29, 5],
                 newButton: false, connect: false, dispatch: false, notesReadOnly: true}
            ]
        }

        function test_rights(data) {
            verify(PageStandIn.signInAs(data.email, data.type, data.rights))
            const refusals = PageStandIn.refusals().length
            const page = openPage(1301)
            compare(field(page, "newButton").visible, data.newButton)
            compare(field(page, "truckButton").visible, data.connect)
            compare(field(page, "carrierButton").visible, data.connect)
            compare(field(page, "dispatchButton").visible, data.dispatch)
            compare(field(page, "notesDialog").readOnly, data.notesReadOnly)
            page.trucksTable.currentRow = 0
            PageScreenshot.waitForRendering(page)
            compare(PageStandIn.refusals().slice(refusals), [])
            compare(field(page, "notifier").visible, false)
        }

        function test_truckLocateHide() {
            Config.setValue(Config.OrderPlanningTruckLocateHide, true, 0, true)
            const page = openPage()
            compare(field(page, "trucksPart").visible, false)
            compare(field(page, "truckButton").visible, false)
            compare(field(page, "carrierButton").visible, true)
            verify(field(page, "ordersPart").height > page.height - 20)
        }

        // An unassigned order and a truck: the Truck button's question decides the
        // dispatched flag; with Macropoint the truck dialog stays open until success.
        function test_connectTruck_data() {
            return [
                {tag: "Yes", macropoint: false, answer: "accept", dispatched: true},
                {tag: "No", macropoint: false, answer: "reject", dispatched: false},
                {tag: "Macropoint", macropoint: true, answer: "", dispatched: true}
            ]
        }

        function test_connectTruck(data) {
            const page = openPage(1301)
            ordersLoaded(page)
            const planning = page.controller
            page.ordersTable.selection.selectedRows = [0]
            page.ordersTable.currentRow = 0
            page.trucksTable.currentRow = 0
            tryCompare(planning, "connectTruckEnabled", true, 5000)
            const button = field(page, "truckButton")
            compare(button.icon.name, "add")
            compare(button.toolTipText, "Assign Truck to the selected Order")
            planning.macropointModel.macropointAvailable = data.macropoint
            const before = PageStandIn.requests("orders/connect", "POST")
            button.clicked()
            if (data.macropoint) {
                const dialog = field(page, "connectTruckDialog")
                tryCompare(dialog, "opened", true)
                dialog.orderConnected("999", "", new Date())
                compare(dialog.visible, true)
            } else {
                const question = field(page, "dispatchedDialog")
                tryCompare(question, "opened", true)
                compare(question.width, 350)
                compare(question.text, "Dispatched orders are sent to driver app")
                if (data.answer === "accept")
                    question.accept()
                else
                    question.reject()
            }
            tryVerify(() => PageStandIn.requests("orders/connect", "POST") === before + 1, 10000)
            const body = PageStandIn.lastBody("orders/connect", "POST")
            compare(body.dispatched, data.dispatched)
            compare(String(body.truckId), String(planning.trucksModel.truckId(0)))
            if (data.macropoint)
                tryCompare(field(page, "connectTruckDialog"), "visible", false, 10000)
            tryVerify(() => PageStandIn.events().indexOf("order_connect") >= 0, 10000)
        }

        // Double-clicks on the truck cells by column id, with a recording factory.
        function test_truckCells_data() {
            return [
                {tag: "driver", columnId: 0, value: "driverId", editor: "drivers"},
                {tag: "unit", columnId: 2, value: "rowId", editor: "trucks"}
            ]
        }

        function test_truckCells(data) {
            const page = openPage(1301)
            const recorder = createTemporaryObject(recorderComponent, testCase)
            page.windowFactory = recorder
            const model = page.controller.trucksModel
            const column = columnOf(model, data.columnId)
            if (column < 0)
                skip("column not shown")
            let row = -1
            for (let i = 0; i < model.rowCount(); ++i) {
                const id = model[data.value](i)
                if (id !== "" && id !== "0") {
                    row = i
                    break
                }
            }
            verify(row >= 0, "a row with a " + data.value)
            page.trucksTable.cellDoubleClicked(row, column)
            compare(recorder.calls.length, 2)
            compare(recorder.calls[0].split(" ").slice(0, 3).join(" "),
                    "editViewWindow " + data.editor + " " + model[data.value](row))
        }

        function columnOf(model, columnId) {
            const columns = model.activeColumns()
            for (let i = 0; i < columns.rowCount(); ++i) {
                if (columns.data(columns.index(i, 0), ColumnsModel.IdRole) === columnId)
                    return i
            }
            return -1
        }

        // Nothing opens for a row outside the table or a driver cell without a driver.
        function test_truckCellsOpenNothing() {
            const page = openPage(1301)
            const recorder = createTemporaryObject(recorderComponent, testCase)
            page.windowFactory = recorder
            page.trucksTable.cellDoubleClicked(page.controller.trucksModel.rowCount() + 3, 0)
            const model = page.controller.trucksModel
            const column = columnOf(model, 0)
            for (let i = 0; i < model.rowCount(); ++i) {
                if (model.driverId(i) === "" || model.driverId(i) === "0")
                    page.trucksTable.cellDoubleClicked(i, column)
            }
            compare(recorder.calls, [])
        }

        // Phone, last-message and last-order cells over scripted trucks: the chat
        // for a driver who wrote there last, nothing without a driver, for a phone
        // without digits or for a last order that is no record number.
        function test_messageCells_data() {
            return [
                {tag: "chat", columnId: 15, truck: {driverId: 41, isLastMessageFromChat: true}, chat: true},
                {tag: "phone cell, chat", columnId: 14, truck: {driverId: 41, isLastMessageFromChat: true}, chat: true},
                {tag: "no driver", columnId: 15, truck: {driverId: null, isLastMessageFromChat: true}, chat: false},
                {tag: "phone without digits", columnId: 14,
                 truck: {driverId: 42, isLastMessageFromChat: false, driverPhone: "ext. -"}, chat: false},
                {tag: "last order as text", columnId: 12, truck: {driverId: 43, lastOrder: "abc"}, chat: false},
                {tag: "last order", columnId: 12, truck: {driverId: 43, lastOrder: "57"}, chat: false,
                 opens: "editViewWindow orders 57"}
            ]
        }

        function test_messageCells(data) {
            const page = openPage(1301)
            const recorder = createTemporaryObject(recorderComponent, testCase)
            page.windowFactory = recorder
            const model = page.controller.trucksModel
            const row = Object.assign({id: 1, driverName: "Ann Lee", unitNumber: "T1", driverPhone: "+13125550100",
                                       companyId: 1, lastOrder: "", isLastMessageFromChat: false}, data.truck)
            PageStandIn.answer("GET", "trucks-planning/list",
                               {items: [row], total: 1, toolTips: [], colors: []})
            trucksReset.target = model
            trucksReset.clear()
            page.trucksTable.load()
            trucksReset.wait(10000)
            compare(model.rowCount(), 1)
            const column = columnOf(model, data.columnId)
            verify(column >= 0)
            page.trucksTable.cellDoubleClicked(0, column)
            const chat = field(page, "chatPopup")
            tryCompare(chat, "opened", data.chat)
            compare(field(page, "textPopup").visible, false)
            compare(recorder.calls.length > 0 ? recorder.calls[0].split(" ").slice(0, 3).join(" ") : "",
                    data.opens || "")
            if (data.chat)
                chat.close()
        }

        // The notes dialog holds at most 1024 characters and saves through the trucks model.
        function test_notes() {
            const page = openPage(1301)
            const model = page.controller.trucksModel
            const column = columnOf(model, 26)
            if (column < 0)
                skip("notes column not shown")
            page.trucksTable.cellDoubleClicked(0, column)
            const dialog = field(page, "notesDialog")
            tryCompare(dialog, "opened", true)
            compare(dialog.readOnly, false)
            compare(dialog.text, model.truckPlanningNotes(0))
            dialog.text = "x".repeat(1025)
            compare(dialog.text.length, 1024)
            dialog.text = "Call before noon"
            const before = PageStandIn.requests("/notes", "PUT")
            dialog.accept()
            tryVerify(() => PageStandIn.requests("/notes", "PUT") === before + 1, 10000)
            compare(PageStandIn.lastBody("/notes", "PUT").planningNotes, "Call before noon")
        }

        // A filter change selects the first truck of the next load; a filtered
        // empty first page is reported by the trucks table alone.
        function test_truckFilters() {
            const page = openPage(1301)
            const model = page.controller.trucksModel
            const notifier = field(page, "notifier")
            notifier.hideMessage()
            model.setNearbyFilters("00000", new Date(2001, 0, 1), 1)
            tryCompare(notifier, "visible", true, 10000)
            compare(notifier.text, "We couldn't find any result for the query")
            compare(model.rowCount(), 0)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "order-planning-no-trucks")
            page.trucksTable.currentRow = -1
            model.setNearbyFilters("", new Date(NaN), 0)
            tryCompare(page.trucksTable, "currentRow", 0, 10000)
            verify(model.rowCount() > 0)
        }

        // A search that finds nothing in the open tab moves the slider to the
        // status where it finds the order, and the table shows it there.
        function test_otherStatus() {
            const page = openPage(1301)
            ordersLoaded(page)
            const rows = PageStandIn.record("orders/list?fields=id,status").items || []
            const status = r => Order.Status[r.status]
            const order = rows.find(r => status(r) > Order.Status.Unassigned && status(r) <= Order.Status.Completed)
            verify(order !== undefined, JSON.stringify(rows.slice(0, 3)))
            const dialog = page.ordersSearchDialog
            dialog.open()
            tryCompare(dialog, "opened", true)
            field(dialog.contentItem, "idSearch").text = String(order.id)
            dialog.close()
            tryCompare(field(page, "statusSlider"), "currentStatus", status(order), 15000)
            tryVerify(() => page.controller.ordersModel.rowCount() === 1
                      && page.controller.ordersModel.rowId(0) === String(order.id), 15000)
            dialog.open()
            tryCompare(dialog, "opened", true)
            field(dialog.contentItem, "idSearch").text = ""
            dialog.close()
            tryVerify(() => page.controller.ordersModel.rowCount() !== 1, 15000)
        }

        function test_exportNames() {
            const page = openPage()
            const today = Qt.formatDate(new Date(), "yyyy-MM-dd")
            compare(page.ordersTable.exportFileName, "Planninig Orders " + today)
            compare(page.trucksTable.exportFileName, "Planninig Trucks " + today)
            compare(page.ordersTable.showNoResultsPrompt, false)
            compare(page.trucksTable.customFilterLogMessage, "We couldn't find any result for the query")
        }

        // The week box and the view switch reload the trucks in that week or view.
        function test_weekAndView() {
            const page = openPage(1301)
            const model = page.controller.trucksModel
            const week = field(page, "weekBox")
            compare(week.currentIndex, 1)
            const before = PageStandIn.requests("/trucks-planning/list", "GET")
            week.currentIndex = 0
            compare(model.currentWeekNumber, week.currentValue)
            tryVerify(() => PageStandIn.requests("/trucks-planning/list", "GET") > before, 10000)
            const viewSwitch = field(page, "viewSwitch")
            viewSwitch.checked = false
            compare(field(page, "scheduleLabel").color, Qt.color("#0D98DA"))
            trucksReset.target = model
            trucksReset.clear()
            viewSwitch.checked = true
            compare(model.calendarEnabled, true)
            trucksReset.wait(10000)
            compare(field(page, "timelineLabel").color, Qt.color("#0D98DA"))
            compare(field(page, "scheduleLabel").color, Qt.color("lightgray"))
            compare(field(page, "timeIntervalBox").visible, true)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "order-planning-timeline")
            trucksReset.clear()
            viewSwitch.checked = false
            trucksReset.wait(10000)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "order-planning-schedule")
        }

        // Every control of the trucks toolbar lies inside the window at its opening
        // width, also once a truck is selected (its ELD line, View and Post to DAT
        // join the row), in the timeline view (its time interval too) and with an ELD
        // location longer than the toolbar, which is cut short and shows whole, as it
        // is written, in a plain tip.
        function test_trucksToolbarFits_data() {
            const far = "<b>Yard</b> & gate 4, " + new Array(30).join("Interstate 35 frontage road, ") + "Laredo TX"
            return [{tag: "no truck selected", select: false, timeline: false, location: ""},
                    {tag: "truck selected", select: true, timeline: false, location: ""},
                    {tag: "truck selected in the timeline", select: true, timeline: true, location: ""},
                    {tag: "truck selected with a long ELD location", select: true, timeline: false, location: far}]
        }

        function test_trucksToolbarFits(data) {
            if (data.location !== "")
                PageStandIn.answer("GET", "eld-providers/hos-status", {
                    "eldProvider": "ELD", "providerId": 1, "unitId": "U-77", "driverEld": "D-77", "truckEld": "T-77",
                    "breakTime": 1800, "driveTime": 14400, "shiftTime": 21600, "cycleTime": 180000,
                    "status": "Driving", "location": data.location, "error": ""})
            const page = openPage(1200)
            compare(page.preferredWidth, 1200)
            const model = page.controller.trucksModel
            if (data.timeline) {
                trucksReset.target = model
                trucksReset.clear()
                field(page, "viewSwitch").checked = true
                trucksReset.wait(10000)
                tryVerify(() => model.rowCount() > 0, 10000)
            }
            if (data.select) {
                page.trucksTable.currentRow = 0
                tryVerify(() => field(page, "eldLogStatus").visible, 10000)
                tryVerify(() => field(page, "eldView").visible, 10000)
            }
            const bar = field(page, "trucksToolBar")
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "order-planning-toolbar-" + data.tag.replace(/ /g, "-"))
            const controls = ["truckStatusBox", "eldLogStatus", "eldView", "postToDatButton", "truckMapButton", "nearbyButton",
                              "weekBox", "timeIntervalBox", "scheduleLabel", "viewSwitch", "timelineLabel",
                              "driversGroupLabel", "driversGroupBox"]
            for (const name of controls) {
                const control = field(page, name)
                if (!control.visible)
                    continue
                const inPage = control.mapToItem(page, 0, 0)
                const inBar = control.mapToItem(bar, 0, 0)
                verify(inPage.x >= 0 && inPage.x + control.width <= page.width,
                       name + " spans " + inPage.x + " to " + (inPage.x + control.width) + " of " + page.width)
                verify(inBar.y >= 0 && inBar.y + control.height <= bar.height,
                       name + " spans " + inBar.y + " to " + (inBar.y + control.height) + " of the bar's " + bar.height)
            }
            if (data.location !== "") {
                const location = field(page, "eldLocation")
                verify(location.visible)
                compare(location.text, data.location)
                verify(location.truncated)
                // The times, the status and View keep their room; only the location gives way.
                const view = field(page, "eldView")
                fuzzyCompare(view.width, view.implicitWidth, 1)
                compare(field(page, "eldStatusValue").truncated, false)
                mouseMove(location, location.width / 2, location.height / 2)
                const tip = field(location, "eldLocationTip")
                tryVerify(() => tip.visible, 5000)
                compare(tip.text, data.location)
                compare(tip.contentItem.textFormat, Text.PlainText)
                PageScreenshot.waitForRendering(page)
                PageScreenshot.save(page, "order-planning-toolbar-long-eld-location-tip")
            }
            if (data.timeline) {
                trucksReset.clear()
                field(page, "viewSwitch").checked = false
                trucksReset.wait(10000)
            }
        }

        // The driver groups chosen are back after the page is closed and opened again.
        function test_groupChoices() {
            let page = openPage()
            const groups = page.controller.driverGroupsModel
            tryVerify(() => field(page, "driversGroupBox").count > 0, 10000)
            groups.uncheckAll()
            groups.setData(groups.index(0, 0), true, 258)
            const text = groups.displayText
            verify(text !== "")
            closePage(page)
            cleanup()
            init()
            page = openPage()
            tryCompare(page.controller.driverGroupsModel, "displayText", text, 10000)
            page.controller.driverGroupsModel.uncheckAll()
        }
    }
}
