import QtQuick
import QtTest
import tms.test 1.0
import tms.utils 1.0

// The Drivers Report against the stand-in: the bulk entries and what they ask the
// server, the two switches, the period rule of the entries, and a computed report
// whose rows open their orders.
Item {
    id: root

    width: 1100
    height: 600

    property Component driversPage: Qt.createComponent("qrc:/qml/pages/reports/DriversReportPage.qml")

    TestCase {
        name: "DriversReportPage"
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
            verify(driversPage.status === Component.Ready, driversPage.errorString())
            const page = createTemporaryObject(driversPage, root, {width: 1100, height: 600})
            verify(page !== null)
            PageScreenshot.waitForRendering(page)
            return page
        }

        function field(page, name) {
            const found = findChild(page, name)
            verify(found !== null, name)
            return found
        }

        function chooseFirstCompany(page) {
            const box = field(page, "company")
            tryVerify(function() { return box.count > 1 }, 5000)
            box.currentIndex = 1
            return String(box.actualValue)
        }

        // Each bulk entry asks for its own kind of drivers of the period, for the chosen
        // company only, and replaces the list.
        function test_bulkEntries_data() {
            return [
                {tag: "All (for period)", entry: "addAll", item: "", value: ""},
                {tag: "All CD", entry: "addAllCompanyDrivers", item: "type", value: "Company"},
                {tag: "All OO with a company", entry: "addAllOwnerOperators", item: "type", value: "Owner",
                 company: true},
                {tag: "All LPD", entry: "addAllLeasePurchaseDrivers", item: "type", value: "Lease"},
                {tag: "Total Miles", entry: "addTotalMilesPayMethodDrivers", item: "payMethod", value: "Miles"},
                {tag: "Loaded Miles", entry: "addLoadedMilesPayMethodDrivers", item: "payMethod",
                 value: "LoadedMiles"},
                {tag: "Percent", entry: "addPercentPayMethodDrivers", item: "payMethod", value: "Percent"},
                {tag: "Flat", entry: "addFlatSalaryPayMethodDrivers", item: "payMethod", value: "FlatSalary"},
                {tag: "Guaranteed Miles", entry: "addGuaranteedMilesPayMethodDrivers", item: "payMethod",
                 value: "GuaranteedMiles"},
                {tag: "1099", entry: "add1099TaxFormDrivers", item: "taxForm", value: "F1099"},
                {tag: "W2 with a company", entry: "addW2TaxFormDrivers", item: "taxForm", value: "W2", company: true}
            ]
        }

        function test_bulkEntries(data) {
            const page = openPage()
            const controller = page.controller
            const company = data.company ? chooseFirstCompany(page) : ""
            // A driver added before is gone afterwards.
            controller.addItem("999999", "EARLIER DRIVER")
            compare(controller.rowCount(), 1)
            const before = PageStandIn.requests("drivers/short-list")
            field(page, data.entry).triggered()
            tryVerify(function() { return PageStandIn.requests("drivers/short-list") === before + 1 }, 5000)
            tryVerify(function() { return controller.rowCount() !== 1
                                          || String(controller.data(controller.index(0, 0), 257)) !== "EARLIER DRIVER" }, 5000)
            for (const item of ["type", "payMethod", "taxForm"])
                compare(PageStandIn.lastQueryItem("drivers/short-list", item), item === data.item ? data.value : "")
            compare(PageStandIn.lastQueryItem("drivers/short-list", "companyId"), company)
        }

        // The switches start on and write only when they change.
        function test_switches() {
            const page = openPage()
            const controller = page.controller
            compare([controller.calculateByDeliveryDate, controller.calculateByOrder], [true, true])
            const dateBasis = field(page, "dateBasis")
            const reportBasis = field(page, "reportBasis")
            compare([dateBasis.checked, reportBasis.checked], [true, true])

            // A click on the side already chosen writes nothing.
            controller.calculateByOrder = false
            mouseClick(reportBasis.children[reportBasis.children.length - 1])
            compare(controller.calculateByOrder, false)
            mouseClick(reportBasis.children[0])
            compare(reportBasis.checked, false)
            mouseClick(findChild(reportBasis, "reportBasisSwitch"))
            compare(controller.calculateByOrder, true)

            mouseClick(dateBasis.children[0])
            compare(controller.calculateByDeliveryDate, false)
            mouseClick(findChild(dateBasis, "dateBasisSwitch"))
            compare(controller.calculateByDeliveryDate, true)
        }

        // Without both dates the period entries and Calculate are off.
        function test_periodEntries() {
            const page = openPage()
            page.controller.addItem("1", "SOME DRIVER")
            compare(page.controller.rowCount(), 1)
            const entries = ["addAll", "typeMenu", "payMethodMenu", "taxFormMenu"]
            for (const name of entries)
                compare(field(page, name).enabled, true, name)
            tryCompare(field(page, "calculateButton"), "enabled", true)
            const to = field(page, "dateTo")
            to.textField.forceActiveFocus()
            to.textField.selectAll()
            keyClick(Qt.Key_Delete)
            for (const name of entries)
                compare(field(page, name).enabled, false, name)
            compare(field(page, "calculateButton").enabled, false)
        }

        // The drivers paid a percentage: the full report, its first row's order, the
        // short report and the PDF.
        function test_percentDriversReport() {
            ReportFiles.answerSaveDialogs()
            const page = openPage()
            const controller = page.controller
            field(page, "addPercentPayMethodDrivers").triggered()
            tryVerify(function() { return controller.rowCount() > 0 }, 5000)
            const button = field(page, "calculateButton")
            tryVerify(function() { return button.enabled }, 3000)
            mouseClick(button)
            tryVerify(function() { return controller.exportEnabled }, 15000)
            tryCompare(controller, "progress", -1)
            verify(controller.reportModel.rowCount() > 0)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "drivers-percent-report")

            const table = field(page, "fullReportTable")
            const count = function() { return WindowFactory.windowsList.filter(function(w) { return w !== null }).length }
            const before = count()
            verify(controller.orderId(0) !== 0)
            table.rowDoubleClicked("0")
            tryVerify(function() { return count() === before + 1 }, 5000)
            WindowFactory.windowsList[WindowFactory.windowsList.length - 1].close()
            const opened = count()
            table.rowDoubleClicked(String(controller.reportModel.rowCount() + 5))
            compare(count(), opened)

            mouseClick(field(page, "shortReportLabel"))
            compare([table.visible, field(page, "driverTotalsTable").visible, field(page, "grandTotalsTable").visible],
                    [false, true, true])
            verify(controller.driversTotalModel.rowCount() > 0)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "drivers-short-report")

            const pdf = ReportFiles.folder + "/Drivers Report.pdf"
            field(page, "exportPdf").triggered()
            tryVerify(function() { return ReportFiles.pdfText(pdf) !== "" }, 20000)
            tryCompare(field(page, "pdfProgressDialog"), "visible", false, 20000)
        }
    }
}
