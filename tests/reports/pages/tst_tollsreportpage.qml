import QtQuick
import QtTest
import tms.enums 1.0
import tms.test 1.0
import tms.utils 1.0

// The Tolls Report against the stand-in: the add menu per filter type and the
// clearing on a type change, a report for transponders alone, the full and
// short report and the results dropped by a new date.
Item {
    id: root

    width: 1100
    height: 600

    ReportPageCase {
        name: "TollsReportPage"
        pageName: "reports/TollsReportPage"

        function addAll(page) {
            field(page, "addAll").triggered()
            tryVerify(function() { return page.controller.rowCount() > 0 }, 5000)
        }

        function test_filterTypes_data() {
            return [
                {tag: "drivers", type: TollsReport.Drivers, item: "Driver",
                 itemTip: "Add a single driver to generate a report for", allTip: "Add all drivers",
                 periodTip: "Add all drivers that have existing data for the selected period", period: true,
                 table: "drivers", dialogField: "driverFullName", dialogTitle: "Select Driver"},
                {tag: "coordinators", type: TollsReport.Coordinators, item: "Coordinator",
                 itemTip: "Add a single coordinator to generate a report for", allTip: "Add all coordinators",
                 periodTip: "Add all trucks that have existing data for the selected period", period: false,
                 table: "users", dialogField: "name", dialogTitle: "Select Coordinator"},
                {tag: "trucks again", type: TollsReport.Trucks, item: "Truck",
                 itemTip: "Add a single truck to generate a report for", allTip: "Add all trucks",
                 periodTip: "Add all trucks that have existing data for the selected period", period: true,
                 table: "trucks", dialogField: "unitNumber", dialogTitle: "Select Truck"}
            ]
        }

        // A new type re-captions the add menu, empties the list and drops the results.
        function test_filterTypes(data) {
            const page = openPage()
            const controller = page.controller
            compare(field(page, "addItem").text, "Truck")
            addAll(page)
            calculate(page)
            verify(controller.exportEnabled)
            const combo = field(page, "filterType")
            // Trucks → Trucks would change nothing: the last row goes through Drivers.
            if (data.type === TollsReport.Trucks) {
                combo.currentIndex = TollsReport.Drivers
                compare(controller.filterType, TollsReport.Drivers)
            }
            combo.currentIndex = data.type
            compare(controller.filterType, data.type)
            compare(controller.rowCount(), 0)
            compare(controller.reportModel.rowCount(), 0)
            compare(controller.exportEnabled, false)
            compare(field(page, "addItem").text, data.item)
            compare(field(page, "addItem").toolTipText, data.itemTip)
            compare(field(page, "addAll").toolTipText, data.allTip)
            const period = field(page, "addAllForPeriod")
            compare(period.height > 0, data.period)
            compare(period.toolTipText, data.periodTip)
            const dialog = field(page, "selectionDialog")
            compare([dialog.table, dialog.field, dialog.title], [data.table, data.dialogField, data.dialogTitle])
            compare(dialog.filterModel !== null, data.type === TollsReport.Coordinators)
            addAll(page)
            calculate(page)
            compare(PageStandIn.lastQueryItem("reports/toll", "filterType"), controller.filtersModel.data(
                        controller.filtersModel.index(data.type, 0), 257))
        }

        // Transponders alone make a report; the typed text counts at once but
        // reaches the report only when editing finishes.
        function test_transponderOnly() {
            const page = openPage()
            const button = field(page, "calculateButton")
            compare(button.enabled, false)
            const transponder = field(page, "transponder")
            compare(transponder.placeholderText, "Comma separated numbers")
            mouseClick(transponder)
            for (const key of "1,,2, 3")
                keyClick(key)
            verify(button.enabled)
            compare(page.controller.transponders, "")
            keyClick(Qt.Key_Return)
            compare(page.controller.transponders, "1,,2, 3")
            calculate(page)
            compare(page.controller.rowCount(), 0)
            compare(PageStandIn.lastQueryItem("reports/toll", "transponder"), "1")
            compare(page.controller.progress, -1)
        }

        // Full and short report with the grand total; a new date drops the results.
        function test_fullAndShortReport() {
            const page = openPage()
            const controller = page.controller
            addAll(page)
            calculate(page)
            const full = field(page, "tollsTable")
            const short_ = field(page, "tollsTotalsTable")
            verify(controller.reportModel.rowCount() > 0)
            verify(controller.totalModel.rowCount() > 0)
            compare([full.visible, short_.visible], [true, false])
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "tolls-full-report")
            mouseClick(field(page, "shortReportLabel"))
            compare([full.visible, short_.visible], [false, true])
            verify(controller.tollsTotalModel.rowCount() > 0)
            verify(field(page, "exportButton").enabled)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "tolls-short-report")
            const from = new Date(controller.dateFrom)
            from.setDate(from.getDate() - 1)
            controller.dateFrom = from
            compare(controller.reportModel.rowCount(), 0)
            compare(field(page, "exportButton").enabled, false)
        }

        // The short report's PDF holds the total rows; the workbook the transactions' trucks.
        function test_exports() {
            const page = openPage()
            addAll(page)
            calculate(page)
            mouseClick(field(page, "shortReportLabel"))
            const files = exportBoth(page, "Tolls Report")
            verify(files.pdf.indexOf("Tolls Report") >= 0, files.pdf.slice(0, 200))
            verify(files.book.indexOf("T101") >= 0, files.book.slice(0, 300))
        }

        // "All (for period)" needs both dates.
        function test_periodEntryNeedsDates() {
            const page = openPage()
            const period = field(page, "addAllForPeriod")
            verify(period.enabled)
            field(page, "dateTo").text = ""
            compare(period.enabled, false)
            compare(field(page, "calculateButton").enabled, false)
        }
    }
}
