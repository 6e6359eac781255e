import QtQuick
import QtTest
import tms.test 1.0
import tms.utils 1.0

// The Mileage Report against the stand-in: "Tax Rate" follows the ticked states
// and decides the tax columns, the export waits for totals, and one state with a
// rate computes and exports.
Item {
    id: root

    width: 1100
    height: 600

    property Component mileagePage: Qt.createComponent("qrc:/qml/pages/reports/MileageReportPage.qml")

    TestCase {
        name: "MileageReportPage"
        when: windowShown

        readonly property int checkedRole: 258

        function initTestCase() {
            verify(PageStandIn.ready)
            PageStandIn.applyLoginConfig()
            Config.setValue(Config.CompanyID, "1", 0, true)
        }

        function init() {
            verify(PageStandIn.signInAs("admin@northwind.example", 4, []))
        }

        function cleanup() {
            PageStandIn.clearScripts()
        }

        function openPage() {
            verify(mileagePage.status === Component.Ready, mileagePage.errorString())
            const page = createTemporaryObject(mileagePage, root, {width: 1100, height: 600})
            verify(page !== null)
            PageScreenshot.waitForRendering(page)
            return page
        }

        function field(page, name) {
            const found = findChild(page, name)
            verify(found !== null, name)
            return found
        }

        function tickStates(page, count) {
            const states = page.controller.statesModel
            tryVerify(function() { return states.rowCount() >= 2 }, 5000)
            for (let row = 0; row < states.rowCount(); ++row)
                states.setData(states.index(row, 0), row < count, checkedRole)
        }

        // Ticks the one state whose entry starts with the code.
        function tickState(page, code) {
            const states = page.controller.statesModel
            tryVerify(function() { return states.rowCount() >= 2 }, 5000)
            let found = false
            for (let row = 0; row < states.rowCount(); ++row) {
                const mine = String(states.data[row].name).indexOf(code + " ") === 0
                found = found || mine
                states.setData(states.index(row, 0), mine, checkedRole)
            }
            verify(found, code)
        }

        function typeRate(page, text) {
            const rate = field(page, "taxRate")
            rate.forceActiveFocus()
            rate.selectAll()
            keyClick(Qt.Key_Delete)
            for (const key of text)
                keyClick(key)
            keyClick(Qt.Key_Tab)
        }

        // "Tax Rate" is open for exactly one ticked state; the tax columns show for a
        // rate above 0 only, and the rate stays when the field closes.
        function test_taxRate_data() {
            return [
                {tag: "one state, 2.5", states: 1, rate: "2.5", enabled: true, shown: true},
                {tag: "one state, 0", states: 1, rate: "0", enabled: true, shown: false},
                {tag: "one state, empty", states: 1, rate: "", enabled: true, shown: false},
                {tag: "one state, pasted 1,5", states: 1, rate: "1,5", enabled: true, shown: true},
                {tag: "one state, minus", states: 1, rate: "-2", enabled: true, shown: true},
                {tag: "two states", states: 2, rate: "2.5", enabled: false, shown: false},
                {tag: "no state", states: 0, rate: "2.5", enabled: false, shown: false}
            ]
        }

        function test_taxRate(data) {
            const page = openPage()
            const controller = page.controller
            const rate = field(page, "taxRate")
            compare(rate.enabled, false)
            const hidden = controller.mileageModel.columnCount()
            const hiddenTotals = controller.totalModel.columnCount()
            tickStates(page, 1)
            compare(rate.enabled, true)
            typeRate(page, data.rate)
            verify(!(controller.taxRate < 0), String(controller.taxRate))
            const entered = controller.taxRate
            tickStates(page, data.states)
            compare(rate.enabled, data.enabled)
            compare(controller.taxRate, entered)
            tryVerify(function() { return controller.mileageModel.columnCount() === hidden + (data.shown ? 1 : 0) })
            compare(controller.totalModel.columnCount(), hiddenTotals + (data.shown ? 1 : 0))
        }

        // Over the closed field the pointer learns why it is closed.
        function test_taxRateToolTip() {
            const page = openPage()
            const tip = field(page, "taxRateToolTip")
            const hover = field(page, "taxRateHover")
            mouseMove(hover, hover.width / 2, hover.height / 2)
            tryCompare(tip, "visible", true)
            compare(tip.text, "Tax Rate calculation available for one state only")
            mouseMove(page, 1000, 500)
            tryCompare(tip, "visible", false)
        }

        // The arrow keys move the current row of the truck list; a click does not.
        function test_truckListKeys() {
            const page = openPage()
            const controller = page.controller
            field(page, "addAll").triggered()
            tryVerify(function() { return controller.rowCount() > 2 }, 5000)
            const list = field(page, "selectionList")
            list.currentIndex = 0
            mouseClick(list.itemAtIndex(1))
            compare(list.currentIndex, 0)
            verify(list.activeFocus)
            keyClick(Qt.Key_Down)
            compare(list.currentIndex, 1)
            compare(list.itemAtIndex(0).width, list.width)
        }

        // One state at a rate: the report with its tax, exported; no export before the
        // totals nor while a report runs.
        function test_oneStateReport() {
            ReportFiles.answerSaveDialogs()
            const page = openPage()
            const controller = page.controller
            tickState(page, "TX")
            typeRate(page, "2.5")
            field(page, "addAll").triggered()
            tryVerify(function() { return controller.rowCount() > 0 }, 5000)
            const exportButton = field(page, "exportButton")
            compare(exportButton.enabled, false)
            const button = field(page, "calculateButton")
            tryVerify(function() { return button.enabled }, 3000)
            PageStandIn.script("GET", "reports/mileage*", [{pass: true, delayMs: 1500}])
            mouseClick(button)
            tryVerify(function() { return controller.progress >= 0 })
            compare(exportButton.enabled, false)
            tryCompare(controller, "progress", -1, 15000)
            tryVerify(function() { return controller.totalModel.rowCount() > 0 }, 5000)
            verify(controller.mileageModel.rowCount() > 0)
            tryCompare(exportButton, "enabled", true)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "mileage-one-state-report")

            const pdf = ReportFiles.folder + "/Mileage Report.pdf"
            field(page, "exportPdf").triggered()
            tryVerify(function() { return ReportFiles.pdfText(pdf) !== "" }, 20000)
            tryCompare(field(page, "pdfProgressDialog"), "visible", false, 20000)
        }
    }
}
