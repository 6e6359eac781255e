import QtQuick
import QtTest
import tms.test 1.0
import tms.utils 1.0

// The Trucks Report against the stand-in: the company limits the trucks that can
// be added, the coordinator mode empties and retitles the list and looks up only
// coordinators, and a load row opens its order.
Item {
    id: root

    width: 1100
    height: 600

    property Component trucksPage: Qt.createComponent("qrc:/qml/pages/reports/TrucksReportPage.qml")

    Component {
        id: signalSpy

        SignalSpy {}
    }

    TestCase {
        name: "TrucksReportPage"
        when: windowShown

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
            verify(trucksPage.status === Component.Ready, trucksPage.errorString())
            const page = createTemporaryObject(trucksPage, root, {width: 1100, height: 600})
            verify(page !== null)
            PageScreenshot.waitForRendering(page)
            return page
        }

        function field(page, name) {
            const found = findChild(page, name)
            verify(found !== null, name)
            return found
        }

        // Chooses the row of the company box holding `value` ("" for the blank row).
        function chooseCompany(page, value) {
            const box = field(page, "company")
            tryVerify(function() { return box.count > 1 }, 5000)
            const row = box.indexOfValue(value)
            verify(row >= 0, "company " + value)
            box.currentIndex = row
            compare(String(box.actualValue), String(value))
        }

        // A company of the list other than `value`.
        function otherCompany(page, value) {
            const box = field(page, "company")
            for (let row = 1; row < box.count; ++row) {
                if (String(box.valueAt(row)) !== String(value))
                    return String(box.valueAt(row))
            }
            fail("one company only")
        }

        function pick(dialog, id) {
            tryCompare(dialog, "opened", true)
            dialog.itemId = String(id)
            tryVerify(function() { return !dialog.dataRetrieving }, 5000)
            dialog.accept()
            tryCompare(dialog, "visible", false)
        }

        function calculate(page) {
            const button = field(page, "calculateButton")
            tryVerify(function() { return button.enabled }, 3000)
            mouseClick(button)
            tryVerify(function() { return page.controller.exportEnabled }, 15000)
            tryCompare(page.controller, "progress", -1)
        }

        // With a company chosen a truck of another company is refused; the blank row takes any.
        function test_companyFilter_data() {
            return [
                {tag: "truck's own company", company: "own", added: 1},
                {tag: "another company", company: "other", added: 0},
                {tag: "all companies", company: "", added: 1}
            ]
        }

        function test_companyFilter(data) {
            const path = "trucks/list?fields=id,unitNumber,companyId&sort=id"
            let trucks = PageStandIn.rows(path)
            if (trucks.length === 0)
                trucks = PageStandIn.record(path).items || []
            verify(trucks.length > 0)
            const truck = trucks.find(function(row) { return row.companyId !== undefined && row.companyId !== null })
            verify(truck !== undefined)
            const page = openPage()
            const own = String(truck.companyId)
            chooseCompany(page, data.company === "own" ? own : data.company === "other" ? otherCompany(page, own) : "")
            field(page, "addOne").triggered()
            pick(field(page, "selectionDialog"), truck.id)
            compare(page.controller.rowCount(), data.added)
            if (data.added)
                compare(String(page.controller.data(page.controller.index(0, 0), 257)), String(truck.unitNumber))

            // "All" asks only for the chosen company's trucks (the other company has none).
            const asked = PageStandIn.requests("trucks/short-list")
            field(page, "addAll").triggered()
            tryVerify(function() { return PageStandIn.requests("trucks/short-list") > asked }, 5000)
            tryVerify(function() { return (page.controller.rowCount() > 0) === (data.company !== "other") }, 5000)
            compare(PageStandIn.lastQueryItem("trucks/short-list", "companyId"),
                    data.company === "" ? "" : String(field(page, "company").actualValue))
        }

        // Coordinators: the list empties and is retitled, "All (for period)" folds away,
        // the look-up offers dispatchers of the company only, and the report runs.
        function test_coordinatorMode() {
            ReportFiles.answerSaveDialogs()
            const page = openPage()
            const controller = page.controller
            field(page, "addAll").triggered()
            tryVerify(function() { return controller.rowCount() > 0 }, 5000)
            const forPeriod = field(page, "addAllForPeriod")
            verify(forPeriod.height > 0)

            mouseClick(findChild(field(page, "listMode"), "listModeSwitch"))
            compare(controller.calculateByTruck, false)
            compare(controller.rowCount(), 0)
            compare(findChild(page, "selectionList").count, 0)
            compare(forPeriod.height, 0)
            const addOne = field(page, "addOne")
            compare(addOne.text, "Coordinator")
            compare(addOne.toolTipText, "Add a single coordinator whose trucks will be included in the report. Report is generated only for trucks with existing data for the selected period.")
            compare(field(page, "addAll").toolTipText, "Add all coordinators. Report is generated only for trucks with existing data for the selected period.")

            // The look-up asks for dispatchers that are the company's own users.
            const dialog = field(page, "coordinatorDialog")
            addOne.triggered()
            tryCompare(dialog, "opened", true)
            const arrived = signalSpy.createObject(page, {target: dialog.helper, signalName: "suggestionsModelChanged"})
            dialog.helper.text = "Avery"
            dialog.helper.initSuggestions()
            arrived.wait(5000)
            const search = PageStandIn.lastQueryItem("users/list/search", "search")
            verify(search.indexOf("type") >= 0 && search.indexOf("systemUser") >= 0, search)
            const suggestions = dialog.helper.suggestionsModel
            verify(suggestions.rowCount() > 0)
            pick(dialog, suggestions.data(suggestions.index(0, 0), 258))
            compare(controller.rowCount(), 1)

            field(page, "addAll").triggered()
            tryVerify(function() { return controller.rowCount() > 1 }, 5000)
            calculate(page)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "trucks-coordinators-report")
            const pdf = ReportFiles.folder + "/Trucks Report.pdf"
            field(page, "exportPdf").triggered()
            tryVerify(function() { return ReportFiles.pdfText(pdf) !== "" }, 20000)
            tryCompare(field(page, "pdfProgressDialog"), "visible", false, 20000)

            // Back to trucks: emptied again, "All (for period)" back.
            mouseClick(findChild(field(page, "listMode"), "listModeSwitch"))
            compare(controller.calculateByTruck, true)
            compare(controller.rowCount(), 0)
            verify(forPeriod.height > 0)
        }

        // No coordinators to add: a message, the list stays empty, nothing to calculate.
        function test_noCoordinators() {
            const page = openPage()
            mouseClick(findChild(field(page, "listMode"), "listModeSwitch"))
            PageStandIn.script("GET", "users/coordinators/short-list", [{body: []}])
            field(page, "addAll").triggered()
            tryVerify(function() { return PageStandIn.requests("users/coordinators/short-list") > 0 })
            compare(page.controller.rowCount(), 0)
            compare(field(page, "calculateButton").enabled, false)
        }

        // A double click on a load row opens its order; a row without one opens nothing.
        function test_openOrder() {
            const page = openPage()
            const controller = page.controller
            field(page, "addAll").triggered()
            tryVerify(function() { return controller.rowCount() > 0 }, 5000)
            calculate(page)
            verify(controller.reportModel.rowCount() > 0)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "trucks-full-report")
            const table = field(page, "fullReportTable")
            const before = WindowFactory.windowsList.filter(function(w) { return w !== null }).length
            const orderId = controller.orderId(0)
            verify(orderId !== 0)
            table.rowDoubleClicked("0")
            tryVerify(function() { return WindowFactory.windowsList.filter(function(w) { return w !== null }).length === before + 1 }, 5000)
            const window = WindowFactory.windowsList[WindowFactory.windowsList.length - 1]
            window.close()

            const opened = WindowFactory.windowsList.filter(function(w) { return w !== null }).length
            const past = controller.reportModel.rowCount() + 5
            compare(controller.orderId(past), 0)
            table.rowDoubleClicked(String(past))
            compare(WindowFactory.windowsList.filter(function(w) { return w !== null }).length, opened)

            mouseClick(field(page, "shortReportLabel"))
            compare([table.visible, field(page, "shortReportTable").visible, field(page, "totalsTable").visible],
                    [false, true, true])
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "trucks-short-report")
        }
    }
}
