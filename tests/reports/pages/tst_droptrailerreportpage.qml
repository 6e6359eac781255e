import QtQuick
import QtTest
import tms.test 1.0
import tms.utils 1.0

// The Drop Trailer Report against the stand-in: one trailer or one location,
// Calculate's and export's rules, the pool's figures and opening a row's order.
Item {
    id: root

    width: 1100
    height: 600

    ReportPageCase {
        name: "DropTrailerReportPage"
        pageName: "reports/DropTrailerReportPage"

        // A chosen trailer locks the location and the other way round; "0" is no record.
        function test_trailerOrLocation_data() {
            return [
                {tag: "neither", trailer: "", location: "", trailerEnabled: true, locationEnabled: true},
                {tag: "trailer", trailer: "3", location: "", trailerEnabled: true, locationEnabled: false},
                {tag: "trailer 0", trailer: "0", location: "", trailerEnabled: true, locationEnabled: true},
                {tag: "location", trailer: "", location: "2", trailerEnabled: false, locationEnabled: true},
                {tag: "location 0", trailer: "", location: "0", trailerEnabled: true, locationEnabled: true}
            ]
        }

        function test_trailerOrLocation(data) {
            const page = openPage()
            const trailer = field(page, "trailer")
            const location = field(page, "location")
            if (data.trailer !== "")
                trailer.itemId = data.trailer
            if (data.location !== "")
                location.itemId = data.location
            compare(trailer.enabled, data.trailerEnabled)
            compare(location.enabled, data.locationEnabled)
            calculate(page)
            compare(PageStandIn.lastQueryItem("reports/trailer/drop", "trailerId"),
                    data.trailer === "0" ? "" : data.trailer)
            compare(PageStandIn.lastQueryItem("reports/trailer/drop", "locationId"),
                    data.location === "0" ? "" : data.location)
            // Cleared, the other field is free again.
            trailer.itemId = ""
            location.itemId = ""
            verify(trailer.enabled && location.enabled)
        }

        // The report for the period with its two figures; a double click opens the row's order.
        function test_reportAndOrder() {
            const page = openPage()
            const controller = page.controller
            calculate(page)
            const table = field(page, "dropTrailersTable")
            verify(controller.reportModel.rowCount() > 0)
            verify(Number(controller.trailersOnPool) > 0, controller.trailersOnPool)
            compare(field(page, "trailersOnPool").text, controller.trailersOnPool)
            compare(field(page, "averageDaysIdle").text, controller.averageDaysIdle)
            verify(field(page, "exportButton").enabled)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "drop-trailer-report")
            const orderId = String(controller.reportModel.rowId(0))
            verify(orderId !== "" && orderId !== "0", orderId)
            doubleClickCell(table, 0, 0)
            waitForEditor("Order - " + orderId)
        }

        function test_exports() {
            const page = openPage()
            calculate(page)
            const trailer = String(page.controller.reportModel.data(page.controller.reportModel.index(0, 0)))
            const files = exportBoth(page, "Drop Trailer Report")
            verify(files.pdf.indexOf("Drop Trailer Report") >= 0, files.pdf.slice(0, 200))
            verify(files.book.indexOf(trailer) >= 0, trailer)
        }

        // A row without order opens nothing; a reply without rows leaves export off.
        function test_scriptedReplies_data() {
            return [
                {tag: "row without order", reply: [{trailerUnitNumber: "TR-0", daysIdle: 4, orderId: 0}],
                 rows: 1, exportEnabled: true},
                {tag: "no rows", reply: [], rows: 0, exportEnabled: false}
            ]
        }

        function test_scriptedReplies(data) {
            const page = openPage()
            PageStandIn.script("GET", "reports/trailer/drop", [{status: 200, body: data.reply}])
            calculate(page)
            compare(page.controller.reportModel.rowCount(), data.rows)
            compare(field(page, "exportButton").enabled, data.exportEnabled)
            if (data.rows > 0) {
                doubleClickCell(field(page, "dropTrailersTable"), 0, 0)
                compare(openedTitles(), [])
            }
        }

        // Calculate needs both dates of the controller.
        function test_calculateNeedsDates_data() {
            return [{tag: "from emptied", name: "dateFrom"}, {tag: "to emptied", name: "dateTo"}]
        }

        function test_calculateNeedsDates(data) {
            const page = openPage()
            const button = field(page, "calculateButton")
            verify(button.enabled)
            page.controller[data.name] = new Date(NaN)
            compare(button.enabled, false)
        }
    }
}
