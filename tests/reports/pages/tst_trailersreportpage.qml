import QtQuick
import QtTest
import tms.test 1.0
import tms.utils 1.0

// The trailers report against the stand-in: the released and unreleased modes,
// the filters that reach both models, Calculate's rule per mode, and a request
// that keeps running while the other mode is shown.
Item {
    id: root

    width: 1100
    height: 600

    ReportPageCase {
        name: "TrailersReportPage"
        pageName: "reports/TrailersReportPage"

        // Chooses the first coordinator the look-up offers; its id.
        function chooseCoordinator(page) {
            const search = field(page, "coordinator")
            const helper = search.helper
            helper.text = "S"
            helper.initSuggestions()
            tryVerify(function() { return helper.suggestionsModel.rowCount() > 0 }, 5000)
            const model = helper.suggestionsModel
            const id = String(model.data(model.index(0, 0), 258))
            search.itemId = id
            tryVerify(function() { return search.text !== "" && search.text !== "S" }, 5000)
            return id
        }

        function test_pageValues() {
            const page = openPage()
            compare(page.title, "Released Trailers")
            compare(page.analyticsName, "Released Trailers Report")
            compare([page.preferredWidth, page.preferredHeight], [900, 400])
            compare(page.controller, page.releasedModel)
            compare(field(page, "releasedLabel").font.pixelSize, 14)
        }

        // A coordinator, a type and a trailer text chosen in one mode reach the
        // report of the other mode too.
        function test_filtersReachBothModes() {
            const page = openPage()
            const id = chooseCoordinator(page)
            const type = field(page, "trailerType")
            type.currentIndex = 2
            type.activated(2)
            const trailer = "T".repeat(2000)
            field(page, "trailer").text = trailer
            for (const model of [page.releasedModel, page.unreleasedModel]) {
                compare(model.dispatcherID, id)
                compare(model.trailerType, 3)
                compare(model.trailer, trailer)
                verify(model.dispatcherName !== "")
            }

            mouseClick(field(page, "unreleasedLabel"))
            compare(page.controller, page.unreleasedModel)
            compare(field(page, "dateFrom").visible, false)
            calculate(page)
            compare(PageStandIn.lastQueryItem("reports/trailer/unReleased", "coordinatorId"), id)
            compare(PageStandIn.lastQueryItem("reports/trailer/unReleased", "trailerType"), "3")
            compare(PageStandIn.lastQueryItem("reports/trailer/unReleased", "trailerSearch"), trailer)

            mouseClick(field(page, "releasedLabel"))
            compare(page.controller, page.releasedModel)
            calculate(page)
            compare(PageStandIn.lastQueryItem("reports/trailer/released", "coordinatorId"), id)
            compare(PageStandIn.lastQueryItem("reports/trailer/released", "trailerType"), "3")
            verify(PageStandIn.lastQueryItem("reports/trailer/released", "dateFrom") !== "")
        }

        // Released trailers need both dates; the unreleased report needs none.
        function test_calculateRule_data() {
            return [
                {tag: "released, dates", unreleased: false, clear: false, enabled: true},
                {tag: "released, date cleared", unreleased: false, clear: true, enabled: false},
                {tag: "unreleased, date cleared", unreleased: true, clear: true, enabled: true}
            ]
        }

        function test_calculateRule(data) {
            const page = openPage()
            if (data.clear)
                field(page, "dateFrom").text = ""
            if (data.unreleased)
                mouseClick(field(page, "unreleasedLabel"))
            compare(field(page, "calculateButton").enabled, data.enabled)
        }

        // Each mode keeps its result; a running report runs on while the other
        // mode is shown, and the button follows the mode shown.
        function test_modeSwitchWhileRunning() {
            const page = openPage()
            mouseClick(field(page, "unreleasedLabel"))
            calculate(page)
            const unreleasedRows = page.unreleasedModel.reportModel.rowCount()
            verify(unreleasedRows > 0)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "trailers-unreleased")

            mouseClick(field(page, "releasedLabel"))
            PageStandIn.script("GET", "reports/trailer/released", [{pass: true, delayMs: 400}])
            const button = field(page, "calculateButton")
            mouseClick(button)
            tryVerify(function() { return page.releasedModel.progress >= 0 }, 5000)
            compare(button.text, "Cancel")
            mouseClick(field(page, "unreleasedLabel"))
            compare(button.text, "Calculate")
            verify(page.releasedModel.progress >= 0)
            compare(page.unreleasedModel.reportModel.rowCount(), unreleasedRows)
            compare(field(page, "trailersTable").model, page.unreleasedModel.reportModel)
            mouseClick(field(page, "releasedLabel"))
            compare(button.text, "Cancel")
            tryCompare(page.releasedModel, "progress", -1, 10000)
            verify(page.releasedModel.reportModel.rowCount() > 0)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "trailers-released")
        }

        // A coordinator chosen among the released trailers filters the unreleased
        // report too, and its PDF names him.
        function test_unreleasedExportNamesCoordinator() {
            const page = openPage()
            chooseCoordinator(page)
            const name = page.releasedModel.dispatcherName
            mouseClick(field(page, "unreleasedLabel"))
            calculate(page)
            const files = exportBoth(page, "Trailers Report")
            verify(files.pdf.toUpperCase().indexOf(name.toUpperCase()) >= 0, name + " in " + files.pdf.slice(0, 300))
        }

        // A trailer text is only stored: the shown result stays until the next Calculate.
        function test_trailerTextKeepsResult() {
            const page = openPage()
            mouseClick(field(page, "unreleasedLabel"))
            calculate(page)
            const rows = page.controller.reportModel.rowCount()
            verify(rows > 0)
            field(page, "trailer").text = "no such trailer"
            compare(page.controller.reportModel.rowCount(), rows)
            verify(page.controller.exportEnabled)
        }
    }
}
