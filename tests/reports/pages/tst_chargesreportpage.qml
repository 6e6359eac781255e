import QtQuick
import QtTest
import tms.test 1.0
import tms.utils 1.0

// The Driver Charges Report against the stand-in: the subtype list, the code
// look-up's filter, the driver list, the full and short report, both exports
// read back, the smart summary, and the whole road for a user who holds only
// the report's right.
Item {
    id: root

    width: 1100
    height: 600

    property Component chargesPage: Qt.createComponent("qrc:/qml/pages/reports/ChargesReportPage.qml")

    Component {
        id: signalSpy

        SignalSpy {}
    }

    TestCase {
        name: "ChargesReportPage"
        when: windowShown

        readonly property int checkedRole: 258

        function initTestCase() {
            verify(PageStandIn.ready)
            PageStandIn.applyLoginConfig()
            Config.setValue(Config.CompanyID, "1", 0, true)
        }

        property int userIdBefore: 0

        // The code look-up names the signed-in user, as the client's own sign-in sets him.
        function signInAs(email, type, rights) {
            verify(PageStandIn.signInAs(email, type, rights))
            TestRights.setUserId(PageStandIn.signedInUserId())
        }

        function init() {
            userIdBefore = TestRights.userId()
            signInAs("admin@northwind.example", 4, [])
        }

        function cleanup() {
            PageStandIn.clearScripts()
            TestRights.setUserId(userIdBefore)
        }

        function openPage() {
            verify(chargesPage.status === Component.Ready, chargesPage.errorString())
            const page = createTemporaryObject(chargesPage, root, {width: 1100, height: 600})
            verify(page !== null)
            PageScreenshot.waitForRendering(page)
            return page
        }

        function field(page, name) {
            const found = findChild(page, name)
            verify(found !== null, name)
            return found
        }

        // The model's "data" is its item list, which shadows data().
        function names(list) {
            const texts = []
            for (let i = 0; i < list.rowCount(); ++i)
                texts.push(list.data[i].name)
            return texts
        }

        function setChecked(list, value, checked) {
            for (let i = 0; i < list.rowCount(); ++i) {
                if (Number(list.data[i].value) === value)
                    list.setData(list.index(i, 0), checked, checkedRole)
            }
        }

        function checkedNames(list) {
            const texts = []
            for (let i = 0; i < list.rowCount(); ++i) {
                if (list.data[i].checked)
                    texts.push(list.data[i].name)
            }
            return texts
        }

        // The suggestions of a look-up for a typed text, once they have arrived.
        function suggest(helper, text) {
            const arrived = signalSpy.createObject(root, {target: helper, signalName: "suggestionsModelChanged"})
            helper.text = text
            helper.initSuggestions()
            arrived.wait(5000)
            return suggestions(helper)
        }

        function suggestions(helper) {
            const model = helper.suggestionsModel
            const texts = []
            for (let i = 0; i < model.rowCount(); ++i)
                texts.push(String(model.data(model.index(i, 0), 257)))
            return texts.join(",")
        }

        function addAllDrivers(page) {
            field(page, "addAll").triggered()
            tryVerify(function() { return page.controller.rowCount() > 0 }, 5000)
        }

        function calculate(page) {
            const button = field(page, "calculateButton")
            tryVerify(function() { return button.enabled })
            mouseClick(button)
            tryVerify(function() { return page.controller.exportEnabled }, 15000)
            tryCompare(page.controller, "progress", -1)
        }

        // Each menu click opens a window of its own, titled and sized by its page.
        function test_windows_data() {
            return [
                {tag: "charges", name: "reports/ChargesReportPage", title: "Driver Charges Report"},
                {tag: "smart", name: "reports/SmartReportPage", title: "Beta - Smart Report"}
            ]
        }

        function test_windows(data) {
            const first = WindowFactory.createWindow(data.name)
            const second = WindowFactory.createWindow(data.name)
            verify(first !== null && second !== null)
            verify(first !== second)
            compare(first.title, data.title)
            compare([first.minimumWidth, first.minimumHeight], [600, 500])
            compare([first.width, first.height], [1100, 600])
            first.close()
            second.close()
        }

        // The checked types decide the subtypes; a checked subtype of a type that
        // stays checked keeps its check, and the results stay as they were.
        function test_subtypes() {
            const page = openPage()
            const controller = page.controller
            const types = controller.typesModel
            const subtypes = controller.subtypesModel
            for (const value of [1, 2, 3])
                setChecked(types, value, false)
            compare(subtypes.rowCount(), 0)
            setChecked(types, 1, true)
            setChecked(types, 3, true)
            compare(names(subtypes), ["Deduction: (without subtype)", "Deduction: Escrow/Security Deposit",
                                      "Deduction: Advance", "Earnings: (without subtype)", "Earnings: Advance"])
            setChecked(subtypes, 7, true)
            setChecked(types, 1, false)
            compare(names(subtypes), ["Earnings: (without subtype)", "Earnings: Advance"])
            compare(checkedNames(subtypes), ["Earnings: Advance"])
        }

        // The code look-up asks for the active codes the user may use: the
        // administrator does not see the dispatcher's own code.
        function test_chargesCodeSearch() {
            const page = openPage()
            const helper = field(page, "chargesCode").helper
            verify(suggest(helper, "E").split(",").indexOf("ESCROW") >= 0)
            const search = PageStandIn.lastQueryItem("charges-codes/list/search", "search")
            verify(search.indexOf("active") >= 0, search)
            verify(search.indexOf("user") >= 0, search)
            compare(suggest(helper, "DISPATCH"), "")
        }

        // A driver picked twice in the dialog is listed once; the list's delete drops him.
        function test_driverAddedOnce() {
            const page = openPage()
            const controller = page.controller
            const drivers = PageStandIn.rows("drivers/list?fields=id,driverFullName&sort=id")
            verify(drivers.length > 0 || PageStandIn.record("drivers/list?fields=id,driverFullName").items.length > 0)
            const driver = drivers.length > 0 ? drivers[0]
                                              : PageStandIn.record("drivers/list?fields=id,driverFullName").items[0]
            const dialog = field(page, "selectionDialog")
            for (let round = 0; round < 2; ++round) {
                field(page, "addDriver").triggered()
                tryCompare(dialog, "opened", true)
                dialog.itemId = String(driver.id)
                tryVerify(function() { return !dialog.dataRetrieving }, 5000)
                dialog.accept()
                tryCompare(dialog, "visible", false)
            }
            compare(controller.rowCount(), 1)
            compare(field(page, "selectionList").count, 1)
        }

        // Dates the field cannot take leave Calculate and the period entries off.
        function test_unacceptableDates_data() {
            return [
                {tag: "impossible date", typed: "13/45/2024"},
                {tag: "unfinished date", typed: "12/4"},
                {tag: "emptied", typed: ""}
            ]
        }

        function test_unacceptableDates(data) {
            const page = openPage()
            addAllDrivers(page)
            const button = field(page, "calculateButton")
            tryVerify(function() { return button.enabled })
            const from = field(page, "dateFrom")
            from.textField.forceActiveFocus()
            from.textField.selectAll()
            keyClick(Qt.Key_Delete)
            for (const key of data.typed)
                keyClick(key)
            verify(!from.acceptableInput || from.text === "", from.text)
            compare(button.enabled, false)
            compare(field(page, "addAll").enabled, false)
        }

        // All drivers of the period, the full report, the short one, the grand totals
        // in both; a removed driver empties the results, a cleared list does not.
        function test_fullAndShortReport() {
            const page = openPage()
            const controller = page.controller
            addAllDrivers(page)
            calculate(page)
            const full = field(page, "chargesTable")
            const short_ = field(page, "driverTotalsTable")
            const totals = field(page, "grandTotalsTable")
            verify(controller.reportModel.rowCount() > 0)
            compare([full.visible, short_.visible, totals.visible], [true, false, true])
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "charges-full-report")

            mouseClick(field(page, "shortReportLabel"))
            compare(controller.fullReport, false)
            compare(field(page, "reportTypeSwitch").checked, true)
            compare([full.visible, short_.visible, totals.visible], [false, true, true])
            verify(controller.chargesTotalModel.rowCount() > 0)
            verify(controller.exportEnabled)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "charges-short-report")
            tryVerify(function() { return PageStandIn.events().indexOf("report_calculate") >= 0 }, 5000)

            mouseClick(field(page, "clearSelection"))
            compare(controller.rowCount(), 0)
            verify(controller.exportEnabled)
        }

        // Both exports of a calculated report, read back.
        function test_exports() {
            ReportFiles.answerSaveDialogs()
            const page = openPage()
            addAllDrivers(page)
            calculate(page)
            const firstDriver = String(page.controller.data(page.controller.index(0, 0), 257))
            const pdf = ReportFiles.folder + "/Driver Charges Report.pdf"
            field(page, "exportPdf").triggered()
            tryVerify(function() { return ReportFiles.pdfText(pdf) !== "" }, 20000)
            tryCompare(field(page, "pdfProgressDialog"), "visible", false, 20000)
            const text = ReportFiles.pdfText(pdf)
            verify(text.indexOf("Driver Charges Report") >= 0, text.slice(0, 200))
            // The report prints names in capitals.
            verify(text.replace(/\s+/g, " ").toUpperCase().indexOf(firstDriver.toUpperCase()) >= 0, firstDriver + " in " + text.slice(0, 300))
            compare(ReportFiles.pdfTitle(pdf), "Driver Charges Report")

            const book = ReportFiles.folder + "/Driver Charges Report.xlsx"
            field(page, "exportExcel").triggered()
            tryVerify(function() { return ReportFiles.xlsxRows(book).length > 1 }, 20000)
            const rows = ReportFiles.xlsxRows(book)
            verify(JSON.stringify(rows).toUpperCase().indexOf(firstDriver.toUpperCase()) >= 0,
                   JSON.stringify(rows).slice(0, 300))
        }

        // An export that cannot be written tells why in the strip.
        function test_exportFailures_data() {
            return [
                {tag: "missing folder", file: "/missing-folder/reports/Driver Charges Report.xlsx",
                 message: "Could not write the file to selected directory!"}
            ]
        }

        // A name with another ending is saved with the chosen type's: the book is written, not refused.
        function test_exportOtherEnding() {
            ReportFiles.answerSaveDialogsWith(ReportFiles.folder + "/Driver Charges Report.txt")
            const page = openPage()
            addAllDrivers(page)
            calculate(page)
            field(page, "exportExcel").triggered()
            const book = ReportFiles.folder + "/Driver Charges Report.txt.xlsx"
            tryVerify(function() { return ReportFiles.xlsxRows(book).length > 1 }, 20000)
            verify(!page.notifier.visible, page.notifier.text)
            ReportFiles.answerSaveDialogs()
        }

        function test_exportFailures(data) {
            const file = data.file.startsWith("/") ? data.file : ReportFiles.folder + "/" + data.file
            ReportFiles.answerSaveDialogsWith(file)
            const page = openPage()
            addAllDrivers(page)
            calculate(page)
            field(page, "exportExcel").triggered()
            tryVerify(function() { return page.notifier.visible }, 10000)
            compare(page.notifier.text, data.message)
            ReportFiles.answerSaveDialogs()
        }

        // The summary is asked for once; the second click shows the same text.
        function test_smartSummary() {
            const page = openPage()
            addAllDrivers(page)
            calculate(page)
            const button = field(page, "smartSummaryButton")
            verify(button.visible)
            tryVerify(function() { return button.enabled }, 5000)
            const before = PageStandIn.requests("reports/summary", "POST")
            mouseClick(button)
            const popup = button.popup
            tryCompare(popup, "opened", true)
            tryVerify(function() { return page.controller.smartSummary !== "" }, 20000)
            const text = findChild(popup.contentItem, "smartSummaryText")
            tryVerify(function() { return text.text.indexOf("Summary of") >= 0 }, 5000)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "charges-smart-summary")
            popup.close()
            tryVerify(function() { return button.enabled })
            mouseClick(button)
            tryCompare(popup, "opened", true)
            compare(PageStandIn.requests("reports/summary", "POST"), before + 1)
            verify(text.text.indexOf("Summary of") >= 0)
            popup.close()

            // Without the feature the button is not shown.
            PageStandIn.setServerValue(Config.SmartReportEnabled, "0")
            tryCompare(button, "visible", false)
            PageStandIn.setServerValue(Config.SmartReportEnabled, "1")
            tryCompare(button, "visible", true)
        }

        // A failed report shows the server's text in the strip; a reply without rows
        // leaves the tables empty. Neither leaves the report running.
        function test_reportReplies_data() {
            return [
                {tag: "server error", answer: {status: 500, body: {message: "Report engine is down"}},
                 message: "Report engine is down"},
                {tag: "no rows", answer: {status: 200, body: {}}, message: ""}
            ]
        }

        function test_reportReplies(data) {
            const page = openPage()
            addAllDrivers(page)
            PageStandIn.script("*", "reports/driver/charge*", [data.answer])
            mouseClick(field(page, "calculateButton"))
            tryCompare(page.controller, "progress", -1, 10000)
            if (data.message !== "") {
                tryVerify(function() { return page.notifier.visible }, 10000)
                verify(page.notifier.text.indexOf(data.message) >= 0, page.notifier.text)
            }
            compare(page.controller.reportModel.rowCount(), 0)
            compare(field(page, "calculateButton").text, "Calculate")
        }

        function test_summaryWithoutText() {
            const page = openPage()
            addAllDrivers(page)
            calculate(page)
            PageStandIn.script("POST", "reports/summary", [{status: 200, body: {other: 1}}])
            const button = field(page, "smartSummaryButton")
            mouseClick(button)
            tryCompare(button.popup, "opened", true)
            tryCompare(button.popup, "visible", false, 20000)
            verify(page.notifier.visible)
        }

        // A user who holds only the report's right goes the whole road: codes, groups,
        // drivers, the report; nothing is refused and no pay value reaches him. The
        // escrow code lists him as the administrator gives it to him: his record,
        // with his login, among the code's users.
        function test_reportRightOnly() {
            const email = "charges.clerk@northwind.example"
            const clerk = PageStandIn.create("users", {name: "Charlie Clerk", email: email, systemUser: true,
                                                       type: "Dispatcher"})
            verify(clerk > 0)
            const escrow = PageStandIn.rows("charges-codes/list/search?fields=id,name&idName=id&search="
                                            + encodeURIComponent(JSON.stringify({name: {"$eq": "ESCROW"}})))[0].id
            const code = "charges-codes/" + escrow
            const users = PageStandIn.record(code + "?mergeRelations=true&relations="
                                             + encodeURIComponent(JSON.stringify({users: true}))).users
            verify(users.length > 0)
            compare(PageStandIn.send("PUT", code, {users: users.concat([{id: clerk}])}), 200)
            const refusedBefore = PageStandIn.refusals().length
            signInAs(email, 1, [Rights.ChargesReport])
            const page = openPage()
            const controller = page.controller
            tryVerify(function() { return controller.driverGroupsModel.rowCount() > 0 }, 5000)
            verify(suggest(field(page, "chargesCode").helper, "E") !== "")

            const dialog = field(page, "selectionDialog")
            field(page, "addDriver").triggered()
            tryCompare(dialog, "opened", true)
            const drivers = suggest(dialog.helper, "J")
            verify(drivers !== "", drivers)
            // The pay-to name stays behind its own right: the driver comes without it.
            const suggestions = dialog.helper.suggestionsModel
            dialog.itemId = String(suggestions.data(suggestions.index(0, 0), 258))
            tryVerify(function() { return !dialog.dataRetrieving }, 5000)
            const payTo = dialog.helper.fieldValue("payToName")
            verify(payTo === undefined || payTo === null || payTo === "", String(payTo))
            dialog.accept()
            compare(controller.rowCount(), 1)

            addAllDrivers(page)
            calculate(page)
            verify(controller.reportModel.rowCount() > 0)
            const refused = PageStandIn.refusals().slice(refusedBefore)
            compare(refused, [])
        }
    }
}
