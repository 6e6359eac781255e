import QtQuick
import QtTest
import tms.controllers 1.0
import tms.enums 1.0
import tms.test 1.0

// The QuickBooks window against the stand-in: the first company's load, "Go"
// per tab, a pipeline of one kind and the errors it collected, the picking of
// rows in the items dialog, the "menu" button by connection kind, the desktop
// company file, and closing while a load runs.
Item {
    id: root

    width: 700
    height: 700

    property Component pageComponent: Qt.createComponent("qrc:/qml/pages/quickbooks/QuickBooksPage.qml")

    Component {
        id: signalSpy

        SignalSpy {}
    }

    Component {
        id: configComponent

        QuickBooksConfiguration {}
    }

    TestCase {
        name: "QuickBooksPage"
        when: windowShown

        readonly property int selectedRole: Qt.UserRole + 2

        function initTestCase() {
            verify(PageStandIn.ready)
        }

        function init() {
            failOnWarning(/QuickBooksPage\.qml/)
            PageStandIn.clearScripts()
        }

        // The page with its first load done; the company list answers on a later
        // pass, so the watch on the status begins before anything ran.
        function openPage() {
            verify(pageComponent.status === Component.Ready, pageComponent.errorString())
            const page = createTemporaryObject(pageComponent, root, {width: 680, height: 680})
            verify(page !== null)
            const statuses = watchStatus(page)
            const finished = signalSpy.createObject(root, {target: page.controller, signalName: "finished"})
            finished.wait(30000)
            compare(page.processing, false)
            compare(page.statusLabel.text, "")
            compare(statuses, ["Updating info..."])
            return page
        }

        // The texts the status label shows from now on, empty ones left out.
        function watchStatus(page) {
            const statuses = []
            page.statusLabel.textChanged.connect(function() {
                if (page.statusLabel.text !== "")
                    statuses.push(page.statusLabel.text)
            })
            return statuses
        }

        // Runs the page's reload and waits for its end.
        function reload(page) {
            const finished = signalSpy.createObject(root, {target: page.controller, signalName: "finished"})
            page.d.init()
            finished.wait(30000)
            compare(page.processing, false)
        }

        function kindRow(page, name) {
            const row = findChild(page, name)
            verify(row !== null, name)
            return row
        }

        function choose(page, name, entry) {
            kindRow(page, name).choice.currentIndex = entry
        }

        function companies() {
            return PageStandIn.rows("companies/invoicing-list")
        }

        function test_openingLoadsTheFirstCompany() {
            const page = openPage()
            compare(page.companyBox.currentIndex, 0)
            compare(page.d.companyId, Number(page.companyBox.actualValue))
            verify(page.d.companyId > 0)
            compare(page.title, "QuickBooks")
            compare(page.controller.isOnline, 1)
            verify(/\d+ new, \d+ existing/.test(findChild(kindRow(page, "vendors"), "count").text),
                   findChild(kindRow(page, "vendors"), "count").text)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "qb-page-online")
        }

        function test_goEnabling_data() {
            return [
                {tag: "nothing chosen", tab: 0, rows: [], enabled: false},
                {tag: "export chosen", tab: 0, rows: ["workOrders"], enabled: true},
                {tag: "import chosen, export tab", tab: 0, rows: ["importAccounts"], enabled: false},
                {tag: "import chosen", tab: 1, rows: ["importInvoices"], enabled: true},
                {tag: "export chosen, import tab", tab: 1, rows: ["vendors"], enabled: false}
            ]
        }

        function test_goEnabling(data) {
            const page = openPage()
            page.tabBar.currentIndex = data.tab
            for (let i = 0; i < data.rows.length; ++i)
                choose(page, data.rows[i], 1)
            compare(page.goButton.enabled, data.enabled)
        }

        // Only "Invoices" is chosen: one run, then the reload, then the run's
        // refusal in the warning dialog as plain text.
        function test_onePipelineStep() {
            const page = openPage()
            const company = page.d.companyId
            PageStandIn.script("GET", "quickbooks/invoices/" + company,
                               [{"body": [{"id": "900001", "name": "<b>INV-1</b>", "qbListId": ""}]}])
            reload(page)
            PageStandIn.script("*", "quickbooks/invoices-export/" + company,
                               [{"status": 500, "body": {"message": "<i>Refused</i> by the books"}}])
            choose(page, "invoices", 1)
            const finished = signalSpy.createObject(root, {target: page.controller, signalName: "finished"})
            const statuses = watchStatus(page)
            page.goButton.clicked()
            tryVerify(function() { return finished.count === 2 }, 60000)
            compare(page.processing, false)
            compare(statuses, ["Exporting invoices...", "Updating info..."])
            tryCompare(page.warningDialog, "opened", true)
            const text = findChild(page.warningDialog, "messageText")
            compare(text.textFormat, TextEdit.PlainText)
            verify(text.text.indexOf("<i>Refused</i> by the books") >= 0, text.text)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "qb-page-warning")
            page.warningDialog.close()
            choose(page, "invoices", 0)
        }

        function test_shiftClicks_data() {
            return [
                {tag: "range down", clicks: [[2, Qt.NoModifier], [6, Qt.ShiftModifier]],
                 selected: [true, true, false, false, false, false, false, true]},
                {tag: "range up", clicks: [[6, Qt.NoModifier], [2, Qt.ShiftModifier]],
                 selected: [true, true, false, false, false, false, false, true]},
                {tag: "range of unselected rows", clicks: [[2, Qt.NoModifier], [3, Qt.NoModifier], [2, Qt.ShiftModifier]],
                 selected: [true, true, true, true, true, true, true, true]},
                {tag: "the anchor itself", clicks: [[3, Qt.NoModifier], [3, Qt.ShiftModifier]],
                 selected: [true, true, true, true, true, true, true, true]},
                {tag: "anchor at row 0 on opening", clicks: [[4, Qt.ShiftModifier]],
                 selected: [false, false, false, false, false, true, true, true]},
                {tag: "a row past the view", clicks: [[20, Qt.NoModifier], [30, Qt.ShiftModifier]],
                 selected: [true, true, true, true, true, true, true, true]},
                // The view shows rows 1, 3, 5 and 7 of the list.
                {tag: "filtered view", search: "odd", clicks: [[0, Qt.NoModifier], [2, Qt.ShiftModifier]],
                 selected: [true, false, true, false, true, false, true, true]}
            ]
        }

        function test_shiftClicks(data) {
            const page = openPage()
            const rows = []
            for (let i = 0; i < 8; ++i)
                rows.push({"id": String(800 + i), "name": "Vendor " + i + (i % 2 ? " odd" : " even"), "qbListId": ""})
            PageStandIn.script("GET", "quickbooks/vendors/" + page.d.companyId, [{"body": rows}])
            reload(page)
            choose(page, "vendors", 1)
            const drawer = findChild(kindRow(page, "vendors"), "drawer")
            verify(drawer.enabled)
            mouseClick(drawer)
            tryCompare(page.qbItemsDialog, "opened", true)
            compare(page.qbItemsDialog.filter.rowCount(), 8)
            if (data.search !== undefined) {
                findChild(page.qbItemsDialog, "search").text = data.search
                compare(page.qbItemsDialog.filter.rowCount(), 4)
            }
            for (let c = 0; c < data.clicks.length; ++c)
                page.qbItemsDialog.clickRow(data.clicks[c][0], data.clicks[c][1])
            const list = page.controller.vendorsItemsModel
            const selected = []
            for (let r = 0; r < 8; ++r)
                selected.push(list.data(list.index(r, 0), selectedRole))
            compare(selected, data.selected)
            if (data.tag === "range down") {
                PageScreenshot.waitForRendering(page)
                PageScreenshot.save(page, "qb-page-items")
            }
            page.qbItemsDialog.close()
            choose(page, "vendors", 0)
        }

        function test_menuButtonByConnectionKind() {
            const page = createTemporaryObject(pageComponent, root, {width: 680, height: 680})
            const finished = signalSpy.createObject(root, {target: page.controller, signalName: "finished"})
            verify(!page.menuButton.visible)
            // A company is chosen and its load starts, the connection kind not known yet.
            let shownAtChoice = false
            page.statusLabel.textChanged.connect(function() {
                if (page.statusLabel.text === "Updating info..." && page.controller.progressValue === 0)
                    shownAtChoice = page.menuButton.visible
            })
            finished.wait(30000)
            verify(shownAtChoice)
            compare(page.controller.isOnline, 1)
            verify(!page.menuButton.visible)
            // The second demo company is connected through the desktop proxy.
            page.companyBox.currentIndex = 1
            finished.wait(30000)
            compare(page.controller.isOnline, 0)
            verify(page.menuButton.visible)
        }

        function test_companyFile() {
            const page = openPage()
            const finished = signalSpy.createObject(root, {target: page.controller, signalName: "finished"})
            page.companyBox.currentIndex = 1
            finished.wait(30000)
            const company = page.d.companyId
            const config = createTemporaryObject(configComponent, root)
            page.menuButton.clicked()
            tryCompare(page.configDialog, "opened", true)
            const field = page.configDialog.companyFileField
            field.text = "/tmp/Nörthwind books/company file.qbw"
            compare(config.getCompanyFile(company), "/tmp/Nörthwind books/company file.qbw")
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "qb-page-config")
            const clear = findChild(page.configDialog, "clearFile")
            verify(clear.enabled)
            mouseClick(clear)
            compare(field.text, "")
            compare(config.getCompanyFile(company), "")
            verify(!clear.enabled)
            page.configDialog.close()
        }

        function test_closeWhileProcessing() {
            const page = openPage()
            const forced = signalSpy.createObject(root, {target: page, signalName: "forceClose"})
            // A slow list keeps the reload running.
            PageStandIn.script("GET", "quickbooks/vendors/" + page.d.companyId, [{"pass": true, "delayMs": 1500}])
            const finished = signalSpy.createObject(root, {target: page.controller, signalName: "finished"})
            page.d.init()
            verify(page.processing)
            const close = {accepted: true}
            page.closing(close)
            compare(close.accepted, false)
            tryCompare(page.closeDialog, "opened", true)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "qb-page-closing")
            page.closeDialog.accept()
            compare(forced.count, 1)
            finished.wait(30000)
            // Idle, the page closes without asking.
            const later = {accepted: true}
            page.closing(later)
            compare(later.accepted, true)
        }

        // As a bookkeeper would: the desktop company, Vendors "New" narrowed to
        // all but one, a new company file, Go; the exported vendors count as
        // existing afterwards, the one left out stays new and unselected.
        function test_walkDesktopVendors() {
            const page = openPage()
            const finished = signalSpy.createObject(root, {target: page.controller, signalName: "finished"})
            page.companyBox.currentIndex = 1
            finished.wait(30000)
            compare(page.companyBox.currentText, "Northwind Brokerage Inc")
            const vendors = page.controller.vendorsItemsModel
            const total = vendors.rowCount()
            verify(total >= 2)
            const count = findChild(kindRow(page, "vendors"), "count")
            compare(count.text, total + " new, 0 existing")
            choose(page, "vendors", 1)
            mouseClick(findChild(kindRow(page, "vendors"), "drawer"))
            tryCompare(page.qbItemsDialog, "opened", true)
            page.qbItemsDialog.clickRow(0, Qt.NoModifier)
            compare(count.text, (total - 1) + "/" + total + " selected")
            mouseClick(findChild(page.qbItemsDialog, "done"))
            tryCompare(page.qbItemsDialog, "opened", false)

            page.menuButton.clicked()
            tryCompare(page.configDialog, "opened", true)
            const file = PageStandIn.emptyFile("Brokerage books.qbw")
            verify(file !== "")
            page.configDialog.companyFileField.text = file
            page.configDialog.accept()
            tryCompare(page.configDialog, "opened", false)

            let largest = 0
            page.controller.progressMaximumChanged.connect(function() {
                largest = Math.max(largest, page.controller.progressMaximum)
            })
            finished.clear()
            page.goButton.clicked()
            verify(page.processing)
            compare(page.statusLabel.text, "Exporting vendors...")
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "qb-page-walk-running")
            tryVerify(function() { return finished.count === 2 }, 120000)
            compare(page.processing, false)
            verify(largest >= total - 1)
            const refusals = page.warningDialog.opened ? page.warningDialog.detailedText.split("\n").length : 0
            if (page.warningDialog.opened) {
                PageScreenshot.waitForRendering(page)
                PageScreenshot.save(page, "qb-page-walk-refusals")
                page.warningDialog.close()
            }
            // The refused vendors stay new and selected, beside the one left out.
            compare(count.text, refusals + "/" + (1 + refusals) + " selected")
            choose(page, "vendors", 0)
            compare(count.text, (1 + refusals) + " new, " + (total - 1 - refusals) + " existing")
            compare(vendors.data(vendors.index(0, 0), selectedRole), false)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "qb-page-walk-done")
            page.configDialog.companyFileField.text = ""
        }
    }
}
