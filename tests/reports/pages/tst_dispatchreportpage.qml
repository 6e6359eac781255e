import QtQuick
import QtTest
import tms.test 1.0
import tms.utils 1.0

// The Dispatch Report against the stand-in: the bases it starts with, the
// coordinator look-up, the full and short tables, opening an order from a row,
// and both exports.
Item {
    id: root

    width: 1100
    height: 600

    ReportPageCase {
        name: "DispatchReportPage"
        pageName: "reports/DispatchReportPage"

        function addAllCoordinators(page) {
            field(page, "addAll").triggered()
            tryVerify(function() { return page.controller.rowCount() > 0 }, 5000)
        }

        // Without touching a switch the first report is by delivery date and by
        // truck; each switch then writes its own basis only.
        function test_bases_data() {
            return [
                {tag: "as opened", clicks: [], byDelivery: "true", byOrder: "false"},
                {tag: "by pickup date", clicks: ["pickupDateLabel"], byDelivery: "false", byOrder: "false"},
                {tag: "by order", clicks: ["byOrderLabel"], byDelivery: "true", byOrder: "true"},
                {tag: "both and back", clicks: ["pickupDateLabel", "byOrderLabel", "deliveryDateLabel"],
                 byDelivery: "true", byOrder: "true"}
            ]
        }

        function test_bases(data) {
            const page = openPage()
            if (data.clicks.length === 0) {
                compare(String(field(page, "deliveryDateLabel").color), "#0d98da")
                compare(String(field(page, "pickupDateLabel").color), "#d3d3d3")
                compare(String(field(page, "byTruckLabel").color), "#0d98da")
                compare(String(field(page, "byOrderLabel").color), "#d3d3d3")
            }
            for (const name of data.clicks)
                mouseClick(field(page, name))
            addAllCoordinators(page)
            calculate(page)
            compare(PageStandIn.lastQueryItem("reports/dispatch", "byDelivery"), data.byDelivery)
            compare(PageStandIn.lastQueryItem("reports/dispatch", "byOrder"), data.byOrder)
        }

        // The coordinator dialog offers the company's dispatchers who sign in.
        function test_coordinatorDialog() {
            const page = openPage()
            const dialog = field(page, "selectionDialog")
            field(page, "addCoordinator").triggered()
            tryCompare(dialog, "opened", true)
            compare(dialog.table, "users")
            const helper = dialog.helper
            helper.text = "S"
            helper.initSuggestions()
            tryVerify(function() { return helper.suggestionsModel.rowCount() > 0 }, 5000)
            const search = PageStandIn.lastQueryItem("users/list/search", "search")
            verify(search.indexOf("type") >= 0 && search.indexOf("systemUser") >= 0, search)
            const model = helper.suggestionsModel
            dialog.itemId = String(model.data(model.index(0, 0), 258))
            tryVerify(function() { return !dialog.dataRetrieving }, 5000)
            dialog.accept()
            compare(page.controller.rowCount(), 1)
            verify(String(page.controller.data(page.controller.index(0, 0), 257)) !== "")
            dialog.close()
        }

        // Orders above and long totals below; the short report swaps in the totals
        // without a new calculation, and only the full report opens an order.
        function test_fullAndShortReport() {
            const page = openPage()
            const controller = page.controller
            addAllCoordinators(page)
            calculate(page)
            const upper = field(page, "upperTable")
            const lower = field(page, "lowerTable")
            verify(controller.reportModel.rowCount() > 0)
            compare(upper.model, controller.reportModel)
            compare(lower.model, controller.longTotalModel)
            verify(controller.totalModel.rowCount() > 0)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "dispatch-full-report")

            const orderId = controller.orderId(0)
            verify(orderId > 0)
            doubleClickCell(upper, 0, 0)
            waitForEditor("Order - " + orderId)
            for (const window of openedWindows())
                window.hide()

            const calculations = PageStandIn.requests("reports/dispatch")
            mouseClick(field(page, "shortReportLabel"))
            compare(controller.fullReport, false)
            compare(upper.model, controller.longTotalModel)
            compare(lower.model, controller.shortTotalModel)
            verify(controller.shortTotalModel.rowCount() > 0)
            compare(PageStandIn.requests("reports/dispatch"), calculations)
            verify(controller.exportEnabled)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "dispatch-short-report")
            doubleClickCell(upper, 0, 0)
            compare(openedTitles(), [])
        }

        function test_exports() {
            const page = openPage()
            addAllCoordinators(page)
            calculate(page)
            const coordinator = String(page.controller.reportModel.data(page.controller.reportModel.index(0, 0)))
            const files = exportBoth(page, "Dispatch Report")
            verify(files.pdf.indexOf("Dispatch Report") >= 0, files.pdf.slice(0, 200))
            verify(files.book.indexOf(coordinator) >= 0, coordinator)
        }
    }
}
