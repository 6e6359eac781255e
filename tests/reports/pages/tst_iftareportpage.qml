import QtQuick
import QtTest
import tms.enums 1.0
import tms.models 1.0
import tms.test 1.0
import tms.utils 1.0
import Qt.labs.platform as Platform

// The IFTA Report against the stand-in: the quarters offered on given days, when
// an ELD export is asked for and what its dialog offers, the close guard while a
// report runs, the tables after a cancel, the warnings of a reply and the exports.
Item {
    id: root

    width: 1100
    height: 600

    property Component iftaPage: Qt.createComponent("qrc:/qml/pages/reports/IFTAReportPage.qml")

    Component {
        id: signalSpy

        SignalSpy {}
    }

    TestCase {
        name: "IFTAReportPage"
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
            ReportFiles.setNow("")
        }

        function openPage() {
            verify(iftaPage.status === Component.Ready, iftaPage.errorString())
            const page = createTemporaryObject(iftaPage, root, {width: 1100, height: 600})
            verify(page !== null)
            PageScreenshot.waitForRendering(page)
            return page
        }

        function field(page, name) {
            const found = findChild(page, name)
            verify(found !== null, name)
            return found
        }

        function day(date) {
            return Qt.formatDate(date, "yyyy-MM-dd")
        }

        function choosePeriod(page, text) {
            const box = field(page, "period")
            const index = page.periods.findIndex(function(entry) { return entry.text === text })
            verify(index >= 0, text)
            box.currentIndex = index
        }

        // The row of the company list whose ELD account is an active Samsara one
        // (withSamsara), or the first company without one.
        function chooseCompany(page, withSamsara) {
            const companies = page.controller.companiesModel
            tryVerify(function() { return companies.rowCount() > 1 }, 5000)
            const box = field(page, "company")
            // The filled list chooses its first row a turn later; a choice before that is undone.
            tryVerify(function() { return box.currentIndex === 0 }, 5000)
            for (let row = 1; row < companies.rowCount(); ++row) {
                const extra = companies.data(companies.index(row, 0), ComboBoxListModel.ExtraDataRole)
                const samsara = extra !== undefined && extra !== null && String(extra) !== ""
                if (samsara === withSamsara) {
                    box.currentIndex = row
                    return
                }
            }
            verify(withSamsara === false, "no company with an active Samsara account")
            box.currentIndex = 0
        }

        function addAllForPeriod(page) {
            field(page, "addAllForPeriod").triggered()
            tryVerify(function() { return page.controller.rowCount() > 0 }, 10000)
        }

        // The latest four quarters before the one three months back, then "Custom";
        // a quarter fills and locks the dates, "Custom" opens the last 15 days.
        function test_periods_data() {
            return [
                {tag: "last day of December", now: "2025-12-31T12:00:00Z",
                 texts: ["2025 Q3", "2025 Q2", "2025 Q1", "2024 Q4", "Custom"],
                 first: ["2025-07-01", "2025-09-30"], last: ["2024-10-01", "2024-12-31"],
                 custom: ["2025-12-16", "2025-12-31"]},
                {tag: "last day of May", now: "2025-05-31T12:00:00Z",
                 texts: ["2025 Q1", "2024 Q4", "2024 Q3", "2024 Q2", "Custom"],
                 first: ["2025-01-01", "2025-03-31"], last: ["2024-04-01", "2024-06-30"],
                 custom: ["2025-05-16", "2025-05-31"]},
                {tag: "end of March in a leap year", now: "2024-03-31T12:00:00Z",
                 texts: ["2023 Q4", "2023 Q3", "2023 Q2", "2023 Q1", "Custom"],
                 first: ["2023-10-01", "2023-12-31"], last: ["2023-01-01", "2023-03-31"],
                 custom: ["2024-03-16", "2024-03-31"]},
                {tag: "middle of January", now: "2025-01-15T12:00:00Z",
                 texts: ["2024 Q4", "2024 Q3", "2024 Q2", "2024 Q1", "Custom"],
                 first: ["2024-10-01", "2024-12-31"], last: ["2024-01-01", "2024-03-31"],
                 custom: ["2024-12-31", "2025-01-15"]}
            ]
        }

        function test_periods(data) {
            ReportFiles.setNow(data.now)
            const page = openPage()
            const controller = page.controller
            const from = field(page, "dateFrom")
            const to = field(page, "dateTo")
            compare(page.periods.map(function(entry) { return entry.text }), data.texts)
            const box = field(page, "period")
            compare(box.currentText, data.texts[0])
            // The popup's rows read as the list.
            box.popup.open()
            tryCompare(box.popup, "opened", true)
            for (let i = 0; i < data.texts.length; ++i) {
                tryVerify(function() { return box.popup.contentItem.itemAtIndex(i) !== null })
                compare(box.popup.contentItem.itemAtIndex(i).contentItem.text, data.texts[i])
            }
            box.popup.close()
            compare([day(from.date), day(to.date)], data.first)
            compare([day(controller.dateFrom), day(controller.dateTo)], data.first)
            compare([from.enabled, to.enabled], [false, false])

            choosePeriod(page, data.texts[3])
            compare([day(controller.dateFrom), day(controller.dateTo)], data.last)
            choosePeriod(page, "Custom")
            compare([day(controller.dateFrom), day(controller.dateTo)], data.custom)
            compare([from.enabled, to.enabled], [true, true])
        }

        // Whether an export file is asked for: by the period for a company with an
        // active Samsara account, else by the provider; and what the dialog offers.
        function test_fileRequirement_data() {
            return [
                {tag: "no provider", provider: EldProvider.None, samsara: false, period: "quarter",
                 required: false},
                {tag: "Motive", provider: EldProvider.Motive, samsara: false, period: "custom", required: false},
                {tag: "ELD", provider: EldProvider.ELD, samsara: false, period: "quarter", required: true,
                 filters: ["CSV File (*.csv)"]},
                {tag: "Samsara provider", provider: EldProvider.Samsara, samsara: false, period: "quarter",
                 required: true, filters: ["CSV File (*.csv)"]},
                {tag: "TrackEnsure", provider: EldProvider.TrackEnsure, samsara: false, period: "quarter",
                 required: true, filters: ["XLS File (*.xls)"]},
                {tag: "SwiftELD", provider: EldProvider.SwiftELD, samsara: false, period: "custom",
                 required: true, filters: ["XLS File (*.xls)"]},
                {tag: "Samsara company, quarter", provider: EldProvider.Samsara, samsara: true, period: "quarter",
                 required: false},
                {tag: "Samsara company, custom", provider: EldProvider.None, samsara: true, period: "custom",
                 required: true, filters: []}
            ]
        }

        function test_fileRequirement(data) {
            // A chosen path with spaces and quotes is kept as it is. The page's dialog
            // takes its answer from the start.
            const path = ReportFiles.folder + "/fleet \"Q3\" export's.csv"
            ReportFiles.answerOpenDialogsWith(path)
            const page = openPage()
            const controller = page.controller
            chooseCompany(page, data.samsara)
            compare(controller.hasActiveSamsaraProvider, data.samsara)
            if (data.period === "custom")
                choosePeriod(page, "Custom")
            controller.provider = data.provider
            compare(field(page, "provider").currentIndex, data.provider)
            compare(page.fileRequired, data.required)
            compare(field(page, "fileRow").visible, data.required)
            if (!data.required)
                return
            const before = ReportFiles.shownDialogs.length
            PageScreenshot.waitForRendering(page)
            mouseClick(field(page, "chooseFile"))
            tryCompare(controller, "fileName", path)
            compare(field(page, "fileName").text, path)
            const shown = ReportFiles.shownDialogs[before]
            compare(shown.title, "Open file")
            compare(shown.filters, data.filters)
            const home = String(Platform.StandardPaths.writableLocation(Platform.StandardPaths.HomeLocation))
            compare(shown.folder, decodeURIComponent(home.replace(/^file:\/\//, "")))
        }

        // A required file that is missing stops Calculate with a message; nothing is sent.
        function test_calculateWithoutFile() {
            const page = openPage()
            const controller = page.controller
            // A company whose miles an active Samsara account reports, over 15 days.
            chooseCompany(page, true)
            choosePeriod(page, "Custom")
            verify(page.fileRequired)
            field(page, "addAll").triggered()
            tryVerify(function() { return controller.rowCount() > 0 }, 10000)
            const button = field(page, "calculateButton")
            tryVerify(function() { return button.enabled })
            const sent = PageStandIn.requests("reports/ifta")
            const fileField = field(page, "fileName")
            compare(fileField.showsRequired, false)
            mouseClick(button)
            const dialog = field(page, "warningDialog")
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "Finished with errors")
            compare(dialog.detailedText, "Please select file to import miles!")
            compare(fileField.showsRequired, true)
            compare(controller.progress, -1)
            compare(PageStandIn.requests("reports/ifta"), sent)
            dialog.close()
        }

        // A chosen file that is no ELD export travels with the request (its path holds
        // spaces and quotes); the server's reasons come back in the warning dialog.
        function test_fileThatIsNoExport() {
            const path = ReportFiles.folder + "/fleet \"Q4\" miles.pdf"
            verify(ReportFiles.writeFile(path, "%PDF-1.4 not a table of miles"))
            ReportFiles.answerOpenDialogsWith(path)
            const page = openPage()
            const controller = page.controller
            chooseCompany(page, true)
            choosePeriod(page, "Custom")
            field(page, "addAll").triggered()
            tryVerify(function() { return controller.rowCount() > 0 }, 10000)
            PageScreenshot.waitForRendering(page)
            mouseClick(field(page, "chooseFile"))
            tryCompare(controller, "fileName", path)
            const button = field(page, "calculateButton")
            tryVerify(function() { return button.enabled })
            mouseClick(button)
            const dialog = field(page, "warningDialog")
            tryCompare(dialog, "opened", true, 10000)
            verify(dialog.detailedText.indexOf("Errors:") >= 0, dialog.detailedText)
            verify(PageStandIn.lastBodyText("reports/ifta").indexOf("not a table of miles") >= 0)
            tryCompare(controller, "progress", -1)
            dialog.close()
        }

        // "Include Unidentified Miles" belongs to the ELD provider only; the choice stays.
        function test_unidentifiedMiles() {
            const page = openPage()
            const controller = page.controller
            const box = field(page, "includeUnidentifiedMiles")
            compare(box.visible, false)
            controller.provider = EldProvider.ELD
            compare(box.visible, true)
            compare(box.text, "Include Unidentified Miles")
            PageScreenshot.waitForRendering(page)
            mouseClick(box)
            compare(controller.includeUnidentifiedMiles, true)
            controller.provider = EldProvider.Motive
            compare(box.visible, false)
            compare(controller.includeUnidentifiedMiles, true)
        }

        // While a report runs the window asks before closing: OK ends it, Cancel keeps it.
        function test_closeGuard_data() {
            return [
                {tag: "OK", accept: true},
                {tag: "Cancel", accept: false}
            ]
        }

        function test_closeGuard(data) {
            const page = openPage()
            const controller = page.controller
            const forced = signalSpy.createObject(page, {target: page, signalName: "forceClose"})
            const idle = {accepted: true}
            page.closing(idle)
            compare(idle.accepted, true)

            addAllForPeriod(page)
            PageStandIn.script("GET", "reports/ifta", [{pass: true, delayMs: 4000}])
            mouseClick(field(page, "calculateButton"))
            tryCompare(page, "processing", true)
            const busy = {accepted: true}
            page.closing(busy)
            compare(busy.accepted, false)
            const dialog = field(page, "closeDialog")
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "Terminating Process")
            if (data.accept)
                dialog.accept()
            else
                dialog.reject()
            tryCompare(dialog, "visible", false)
            compare(forced.count, data.accept ? 1 : 0)
            compare(page.processing, true)
            controller.cancel()
        }

        // A cancelled report leaves each truck a new empty table: the page shows the
        // current truck's new one, never the one thrown away.
        function test_cancelShowsNewTable() {
            const page = openPage()
            const controller = page.controller
            addAllForPeriod(page)
            const table = field(page, "truckTable")
            const id = String(controller.data(controller.index(0, 0), ListMenuItemsModel.IdRole))
            const before = table.model
            verify(before !== null && before === controller.truckModel(id))
            PageStandIn.script("GET", "reports/ifta", [{pass: true, delayMs: 4000}])
            const button = field(page, "calculateButton")
            mouseClick(button)
            tryCompare(page, "processing", true)
            tryVerify(function() { return button.enabled }, 3000)
            mouseClick(button)
            tryCompare(page, "processing", false)
            verify(controller.truckModel(id) !== before)
            verify(table.model === controller.truckModel(id))
            compare(table.model.rowCount(), 0)
        }

        // The server's errors and warnings, as text: markup in them is not drawn, and a
        // long list scrolls in the dialog.
        function test_warnings() {
            const page = openPage()
            addAllForPeriod(page)
            const warnings = []
            for (let i = 0; i < 500; ++i)
                warnings.push("Truck T" + i + " bought no fuel")
            PageStandIn.script("GET", "reports/ifta", [{body: {errors: ["<img src=x> rate table missing"],
                                                               warnings: warnings, fullReport: []}}])
            mouseClick(field(page, "calculateButton"))
            const dialog = field(page, "warningDialog")
            tryCompare(dialog, "opened", true, 10000)
            const text = findChild(dialog.contentItem, "messageText")
            const shown = text.getText(0, text.length)
            verify(shown.indexOf("<img src=x> rate table missing") >= 0, shown.slice(0, 200))
            verify(shown.indexOf("Errors:") >= 0 && shown.indexOf("Warnings:") >= 0, shown.slice(0, 200))
            verify(shown.indexOf("Truck T499 bought no fuel") >= 0)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "ifta-warnings")
            dialog.close()
        }

        // Last quarter for every truck with data: each truck's states, the totals by
        // state in the short report, the fleet totals, and the PDF of it.
        function test_reportAndExport() {
            ReportFiles.answerSaveDialogs()
            const page = openPage()
            const controller = page.controller
            addAllForPeriod(page)
            const exportButton = field(page, "exportButton")
            compare(exportButton.enabled, false)
            const button = field(page, "calculateButton")
            tryVerify(function() { return button.enabled })
            mouseClick(button)
            tryCompare(controller, "progress", -1, 20000)
            tryVerify(function() { return controller.iftaTotalModel.rowCount() > 0 }, 10000)
            // The demo's trucks without fuel purchases come back as warnings.
            const warning = field(page, "warningDialog")
            tryCompare(warning, "opened", true)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "ifta-demo-warnings")
            warning.close()
            tryCompare(warning, "visible", false)
            const truckTable = field(page, "truckTable")
            verify(truckTable.visible)
            verify(truckTable.model.rowCount() > 0)
            compare(controller.totalModel.rowCount(), 1)
            tryCompare(exportButton, "enabled", true)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "ifta-full-report")

            mouseClick(field(page, "shortReportLabel"))
            compare(controller.fullReport, false)
            compare([truckTable.visible, field(page, "stateTotalsTable").visible], [false, true])
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "ifta-short-report")

            const pdf = ReportFiles.folder + "/IFTA Report.pdf"
            field(page, "exportPdf").triggered()
            tryVerify(function() { return ReportFiles.pdfText(pdf) !== "" }, 20000)
            tryCompare(field(page, "pdfProgressDialog"), "visible", false, 20000)
            verify(ReportFiles.pdfText(pdf).indexOf("IFTA") >= 0)

            // A reply without trucks leaves no totals by state, and no export.
            PageStandIn.script("GET", "reports/ifta", [{body: {errors: [], warnings: [], fullReport: []}}])
            mouseClick(field(page, "fullReportLabel"))
            tryVerify(function() { return button.enabled }, 3000)
            mouseClick(button)
            tryCompare(controller, "progress", -1, 10000)
            tryCompare(exportButton, "enabled", false)
        }
    }
}
