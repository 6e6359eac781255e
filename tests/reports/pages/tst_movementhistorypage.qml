import QtQuick
import QtTest
import tms.test 1.0
import tms.utils 1.0

// The Movements History against the stand-in: the mandatory stars and the
// Calculate rule, the page as a truck editor opens it, opening an order or a
// settlement by the cell double-clicked, and the replies that bring no report.
Item {
    id: root

    width: 1100
    height: 600

    ReportPageCase {
        name: "MovementHistoryPage"
        pageName: "reports/MovementHistoryPage"

        readonly property var twoMoves: [
            {orderId: 41, id: 1, loadNumber: "L-41", truckNumber: "T-1", driverName: "Ann", settlementId: 7,
             startDate: "2026-12-10T08:00:00", endDate: "2026-12-11T08:00:00", type: "Pickup"},
            {orderId: 0, id: 2, loadNumber: "L-0", truckNumber: "T-2", driverName: "Bob", settlementId: 0,
             startDate: "2026-12-12T08:00:00", endDate: "2026-12-13T08:00:00", type: "Delivery"}
        ]

        function caption(page, name) {
            return field(page, name + "Caption").text
        }

        function firstOrderId() {
            const rows = PageStandIn.record("orders/list?fields=id,status").items || []
            const order = rows.find(r => Number(r.status) !== 6)
            verify(order !== undefined)
            return String(order.id)
        }

        // Stars and Calculate follow the dates, the chosen order and text typed
        // into a look-up without a record.
        function test_starsAndCalculate_data() {
            return [
                {tag: "dates", clear: [], order: false, typed: "", enabled: true,
                 stars: {startDate: true, endDate: true, order: false, driver: false}},
                {tag: "dates cleared, order chosen", clear: ["startDate", "endDate"], order: true, typed: "",
                 enabled: true, stars: {startDate: false, endDate: false, order: true, driver: false}},
                {tag: "one date cleared, order chosen", clear: ["startDate"], order: true, typed: "",
                 enabled: false, stars: {startDate: true, endDate: true, order: false, driver: false}},
                {tag: "dates cleared, no order", clear: ["startDate", "endDate"], order: false, typed: "",
                 enabled: false, stars: {startDate: true, endDate: true, order: true, driver: false}},
                {tag: "dates cleared, order typed as letters", clear: ["startDate", "endDate"], order: false,
                 orderText: "abc", typed: "", enabled: false,
                 stars: {startDate: true, endDate: true, order: true, driver: false}},
                {tag: "driver typed, none chosen", clear: [], order: false, typed: "Nobody Such", enabled: false,
                 stars: {startDate: true, endDate: true, order: false, driver: true}}
            ]
        }

        function test_starsAndCalculate(data) {
            const page = openPage()
            // Cleared as a user clears them, with the field's clear button.
            for (const name of data.clear)
                mouseClick(field(field(page, name), "clearButton"))
            for (const name of data.clear)
                compare(field(page, name).text, "")
            if (data.order)
                field(page, "order").itemId = firstOrderId()
            if (data.orderText)
                field(page, "order").text = data.orderText
            if (data.typed !== "")
                field(page, "driver").text = data.typed
            const stars = data.stars
            compare(caption(page, "startDate"), stars.startDate ? "Start Date*" : "Start Date")
            compare(caption(page, "endDate"), stars.endDate ? "End Date*" : "End Date")
            compare(caption(page, "order"), stars.order ? "Order*" : "Order")
            compare(caption(page, "driver"), stars.driver ? "Driver*" : "Driver")
            compare(field(page, "calculateButton").enabled, data.enabled)
            if (!data.enabled)
                return
            const before = PageStandIn.requests("reports/movements-history")
            calculate(page)
            compare(PageStandIn.requests("reports/movements-history"), before + 1)
            compare(PageStandIn.lastQueryItem("reports/movements-history", "dateFrom") !== "", !data.order)
            compare(PageStandIn.lastQueryItem("reports/movements-history", "orderId") !== "", data.order)
        }

        // The suggestions of a look-up for a typed text, once they have arrived:
        // their texts, or their ids for a look-up by id.
        function suggest(search, text, role) {
            const helper = search.helper
            helper.text = text
            helper.initSuggestions()
            tryVerify(function() { return helper.suggestionsModel.rowCount() > 0 }, 5000)
            const model = helper.suggestionsModel
            const texts = []
            for (let i = 0; i < model.rowCount(); ++i)
                texts.push(String(model.data(model.index(i, 0), role)))
            return texts
        }

        // The look-ups ask for what the report takes: orders that are not void,
        // locations by address, dispatchers who sign in.
        function test_lookups_data() {
            return [
                {tag: "order", name: "order", path: "orders/list/search", typed: "1", role: 258,
                 wanted: ["\"status\":{\"$ne\":6}"]},
                {tag: "location", name: "location", path: "locations/list/search", typed: "1", role: 257,
                 wanted: ["address"]},
                {tag: "coordinator", name: "coordinator", path: "users/list/search", typed: "a", role: 257,
                 wanted: ["\"type\":{\"$eq\":1}", "\"systemUser\":{\"$eq\":true}"]}
            ]
        }

        function test_lookups(data) {
            const page = openPage()
            const texts = suggest(field(page, data.name), data.typed, data.role)
            verify(texts.length > 0 && texts[0] !== "" && texts[0] !== "undefined", texts.join(","))
            const request = PageStandIn.lastQueryItem(data.path, "search") + " "
                    + PageStandIn.lastQueryItem(data.path, "fields")
            for (const part of data.wanted)
                verify(request.indexOf(part) >= 0, part + " in " + request)
        }

        // A void order is never offered.
        function test_voidOrderLeftOut() {
            // The orders store their status as its key text.
            const void_ = PageStandIn.created("orders", {status: "Void", loadNumber: "VOID-1"})
            verify(void_.id !== undefined, JSON.stringify(void_))
            compare(String(PageStandIn.record("orders/" + void_.id).status), "Void")
            const page = openPage()
            const search = field(page, "order")
            const arrived = createTemporaryQmlObject("import QtTest; SignalSpy {}", root)
            arrived.target = search.helper
            arrived.signalName = "suggestionsModelChanged"
            search.helper.text = String(void_.id)
            search.helper.initSuggestions()
            arrived.wait(5000)
            const model = search.helper.suggestionsModel
            for (let i = 0; i < model.rowCount(); ++i)
                verify(String(model.data(model.index(i, 0), 258)) !== String(void_.id))
        }

        // As a truck editor opens it: the truck's field locked, the report shown without a click.
        function test_openedForTruck() {
            const all = openPage()
            calculate(all)
            const truckColumn = field(all, "movementsTable").columnIndex("truck")
            verify(all.controller.reportModel.rowCount() > 0)
            const unit = String(all.controller.reportModel.data(all.controller.reportModel.index(0, truckColumn)))
            const trucks = PageStandIn.record("trucks/list?fields=id,unitNumber").items || []
            const truck = trucks.find(t => t.unitNumber === unit)
            verify(truck !== undefined, unit)

            const window = WindowFactory.createWindow("reports/MovementHistoryPage",
                                                      {"controller.truckId": String(truck.id)})
            verify(window !== null)
            const page = window.page
            page.controller.truckEnabled = false
            page.controller.calculate()
            WindowFactory.showWindow(window)
            tryVerify(function() { return page.controller.reportModel.rowCount() > 0 }, 10000)
            compare(PageStandIn.lastQueryItem("reports/movements-history", "truckId"), String(truck.id))
            const field_ = field(page, "truck")
            compare(field_.enabled, false)
            tryCompare(field_, "text", unit, 5000)
            compare(page.title, "Movements History")
            compare([page.minimumWidth, page.minimumHeight], [700, 500])
            compare([page.preferredWidth, page.preferredHeight], [1000, 600])
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "movements-for-truck")
            window.close()
        }

        // The settlement's cell opens the settlement, any other cell the order; a row
        // without either opens nothing.
        function test_doubleClick_data() {
            return [
                {tag: "settlement", row: 0, column: "SettlementID", title: "Settlement - 7"},
                {tag: "order", row: 0, column: "truck", title: "Order - 41"},
                {tag: "no settlement", row: 1, column: "SettlementID", title: ""},
                {tag: "no order", row: 1, column: "OrderID", title: ""}
            ]
        }

        function test_doubleClick(data) {
            const page = openPage()
            PageStandIn.script("GET", "reports/movements-history", [{status: 200, body: twoMoves}])
            calculate(page)
            const table = field(page, "movementsTable")
            compare(page.controller.reportModel.rowCount(), 2)
            // The settlement's column is hidden at first: the user shows it.
            table.model.columns().checkAll()
            PageScreenshot.waitForRendering(table)
            let column = -1
            for (let i = 0; i < 30 && column < 0; ++i) {
                if (table.columnName(i) === data.column)
                    column = i
            }
            verify(column >= 0, data.column)
            doubleClickCell(table, data.row, column)
            table.model.columns().reset()
            if (data.title === "") {
                compare(openedTitles(), [])
                return
            }
            waitForEditor(data.title)
        }

        // Replies that bring no report: the strip tells why, nothing is shown or exportable.
        function test_emptyReplies_data() {
            return [
                {tag: "no rows", body: []},
                {tag: "not an array", body: "moves"}
            ]
        }

        function test_emptyReplies(data) {
            const page = openPage()
            PageStandIn.script("GET", "reports/movements-history", [{status: 200, body: data.body}])
            calculate(page)
            tryVerify(function() { return page.notifier.visible }, 5000)
            compare(page.notifier.text, "We couldn't find any result for the query")
            compare(page.controller.reportModel.rowCount(), 0)
            compare(field(page, "exportButton").enabled, false)
        }

        // Export waits for the calculate button's pause; ticking "Drop" empties the
        // report, and the next calculation sends it.
        function test_exportAndDrop() {
            const page = openPage()
            const button = field(page, "calculateButton")
            const exportButton = field(page, "exportButton")
            mouseClick(button)
            tryVerify(function() { return page.controller.exportEnabled }, 10000)
            compare(exportButton.enabled, false)
            button.pauseTimer.stop()
            button.pauseTimer.triggered()
            verify(exportButton.enabled)
            const drop = field(page, "drop")
            compare(drop.checked, false)
            compare(field(page, "showPreassigned").checked, true)
            mouseClick(drop)
            compare(page.controller.drop, true)
            compare(page.controller.reportModel.rowCount(), 0)
            compare(exportButton.enabled, false)
            calculate(page)
            compare(PageStandIn.lastQueryItem("reports/movements-history", "drop"), "true")
        }

        // Both files hold the report's rows: the first one's load number among them.
        function test_exports() {
            const page = openPage()
            calculate(page)
            const report = page.controller.reportModel
            verify(report.rowCount() > 0)
            const loadNumber = String(report.data(report.index(0, 2)))
            verify(loadNumber.startsWith("LN"), loadNumber)
            const files = exportBoth(page, "Movements History")
            verify(files.pdf.indexOf("Movements History") >= 0, files.pdf.slice(0, 200))
            verify(files.book.indexOf(loadNumber) >= 0, files.book.slice(0, 300))
        }
    }
}
