import QtQuick
import QtTest
import tms.test 1.0
import tms.test.settlements 1.0
import tms.utils 1.0

// A saved settlement in its editor against the stand-in's settlement demo: tabs and
// read-only rules per payee kind, the pick lists' searches, adding and removing an
// item, the proposed PDF name, the unsaved state, the paired save, e-mail and
// scheduled sending.
Item {
    id: root

    width: 1000
    height: 700

    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")

    Component {
        id: signalSpy

        SignalSpy {}
    }

    TestCase {
        name: "SettlementPage"
        when: windowShown

        // The demo's settlements by kind ("driver": the seeded driver's, with a fuel-card transaction).
        property var ids: ({})

        function initTestCase() {
            verify(PageStandIn.ready)
            verify(frame.status === Component.Ready, frame.errorString())
            Config.setValue(Config.CompanyID, "1", 0, true)
            Config.setValue(Config.DateFormat, "MM/dd/yyyy", 0, true)
            Config.setValue(Config.DateTimeFormat, "MM/dd/yyyy hh:mm", 0, true)
            Config.setValue(Config.EmailEnabled, true, 0, true)
            compare(PageStandIn.send("POST", "/test-control/settlement-demo", {}), 200)
            const rows = PageStandIn.record("settlements/list?limit=100&sort=id||ASC&fields=id,type,name,fuelCards").items || []
            const found = {}
            for (const row of rows) {
                const key = row.type === "Driver" ? (row.name === "Owen Ownby" ? "pairedDriver"
                                                     : row.fuelCards > 0 ? "driver" : "")
                                                  : String(row.type).toLowerCase()
                if (key !== "" && found[key] === undefined)
                    found[key] = String(row.id)
            }
            for (const key of ["driver", "owner", "carrier", "staff"])
                verify(found[key] !== undefined, "the demo holds a " + key + " settlement")
            ids = found
        }

        function init() {
            TestRights.set(4, [])
            PageStandIn.clearScripts()
        }

        function cleanup() {
            const windows = WindowFactory.windowsList.slice()
            for (let i = 0; i < windows.length; ++i) {
                if (windows[i] && typeof windows[i].close === "function")
                    windows[i].close()
            }
            wait(0)
            verify(PageStandIn.signInAs("admin@northwind.example", 4, []))
        }

        function openSettlement(id) {
            const window = createTemporaryObject(frame, root, {name: "settlements", title: "Settlement - " + id,
                                                               width: 1000, height: 650, preferredWidth: 1000, preferredHeight: 650})
            verify(window !== null && window.item !== null)
            window.load(String(id), false)
            tryCompare(window.editModel, "loading", false, 10000)
            compare(window.editModel.errorText(), "")
            return window
        }

        function field(item, name) {
            const found = findChild(item, name)
            verify(found !== null, name)
            return found
        }

        function tabElement(window, name) {
            const elements = window.item.tabPanelModel.data
            for (let i = 0; i < elements.length; ++i) {
                if (elements[i].objectName === name + "Tab")
                    return elements[i]
            }
            fail("no tab " + name)
        }

        function clickTab(window, name) {
            const elements = window.item.tabPanelModel.data
            for (let i = 0; i < elements.length; ++i) {
                if (elements[i].objectName === name + "Tab") {
                    window.item.tabPanelModel.click(i)
                    field(window.item, "settlementStack").currentIndex = i
                    return
                }
            }
            fail("no tab " + name)
        }

        // The tab's table once its first page is in.
        function openItemTab(window, name) {
            clickTab(window, name)
            const tab = field(window.item, name + "Page")
            tryVerify(function() { return tab.table !== null }, 5000, name + " table")
            return tab
        }

        function isoDay(date) {
            return Qt.formatDate(date, "yyyy-MM-dd")
        }

        function test_kinds_data() {
            return [
                {tag: "driver", tabs: ["movements", "charges", "fuelCardTransactions", "expressCodes", "tolls", "files"],
                 paycheck: false, payToReadOnly: false, payToMandatory: false, payee: "driver", miles: true},
                {tag: "owner", tabs: ["movements", "charges", "fuelCardTransactions", "expressCodes", "tolls", "files"],
                 paycheck: false, payToReadOnly: false, payToMandatory: true, payee: "driver", miles: true},
                {tag: "carrier", tabs: ["movements", "charges", "files"],
                 paycheck: false, payToReadOnly: true, payToMandatory: false, payee: "carrier", miles: true},
                {tag: "staff", tabs: ["charges", "files"],
                 paycheck: true, payToReadOnly: false, payToMandatory: false, payee: "", miles: false},
            ]
        }

        // What each kind shows and lets change, and the PDF name its Download proposes.
        function test_kinds(data) {
            // The save dialog takes its answer when the page is made.
            const folder = SettlementPageFixture.saveIntoFolder()
            const window = openSettlement(ids[data.tag])
            const page = window.item
            for (const name of ["movements", "charges", "fuelCardTransactions", "expressCodes", "tolls", "files"])
                compare(tabElement(window, name).visible, data.tabs.indexOf(name) >= 0, name)
            compare(field(page, "paycheck").readOnly, !data.paycheck, "paycheck")
            compare(field(page, "payTo").isReadOnly, data.payToReadOnly, "pay to")
            compare(field(page, "payTo").mandatory, data.payToMandatory, "pay to mandatory")
            compare(field(page, "movementsData").visible, data.miles)
            for (const name of ["driver", "carrier", "user"])
                compare(field(page, name).visible, name === (data.tag === "staff" ? "user" : data.payee), name)
            for (const name of ["total", "deductions", "invoicingCompany", "cutoffDate"])
                verify(field(page, name).readOnly, name)

            // "Settlement_<id>_<payee>_<date with dashes>.pdf"; no payee for a staff user.
            let payee = ""
            if (data.payee !== "") {
                const shown = field(page, data.payee)
                tryVerify(function() { return shown.text !== "" }, 5000, "the payee's name")
                payee = shown.text
            }
            const date = Qt.formatDate(window.editModel.settlementDate, "MM/dd/yyyy").replace(/\//g, "-")
            const expected = "Settlement_" + ids[data.tag] + "_" + payee + "_" + date + ".pdf"
            const downloads = PageStandIn.events().filter(function(name) { return name === "file_download" }).length
            mouseClick(field(page, "downloadButton"))
            tryVerify(function() { return SettlementPageFixture.files(folder).length === 1 }, 10000,
                      "the PDF saved " + SettlementPageFixture.proposedNames() + " " + PageStandIn.refusals())
            compare(SettlementPageFixture.proposedNames(), [expected])
            compare(SettlementPageFixture.fileText(folder + "/" + expected).substring(0, 4), "%PDF")
            tryVerify(function() {
                return PageStandIn.events().filter(function(name) { return name === "file_download" }).length > downloads
            }, 5000, "the file download event")
            if (data.tag === "driver" || data.tag === "owner") {
                PageScreenshot.waitForRendering(window)
                PageScreenshot.save(window, "settlement-" + data.tag + "-general")
            }
            if (data.tag === "driver") {
                const movements = openItemTab(window, "movements")
                tryVerify(function() { return movements.table.count > 0 }, 10000, "the settlement's movement")
                PageScreenshot.waitForRendering(window)
                PageScreenshot.save(window, "settlement-driver-movements")
            }
        }

        function test_pickSearch_data() {
            return [
                {tag: "charges, driver", kind: "driver", tab: "charges", picker: "chargePicker",
                 expect: ["\"settlementSkipped\"", "\"accountIdSearch\"", "\"ownerCharge\":{\"$eq\":0}"]},
                {tag: "charges, owner", kind: "owner", tab: "charges", picker: "chargePicker",
                 expect: ["\"ownerCharge\":{\"$eq\":1}"]},
                {tag: "charges, staff", kind: "staff", tab: "charges", picker: "chargePicker",
                 expect: ["\"accountIdSearch\""], absent: ["ownerCharge"]},
                {tag: "fuel cards, driver", kind: "driver", tab: "fuelCardTransactions", picker: "fuelCardPicker",
                 expect: ["\"transactionDate\"", "\"payToOwner\":{\"$eq\":0}"]},
                {tag: "fuel cards, owner", kind: "owner", tab: "fuelCardTransactions", picker: "fuelCardPicker",
                 expect: ["\"payToOwner\":{\"$eq\":1}"]},
                {tag: "express codes", kind: "driver", tab: "expressCodes", picker: "expressCodePicker",
                 expect: ["\"void\"", "\"accountId\"", "\"invoicingCompanyId\"", "$or"]},
                {tag: "tolls", kind: "owner", tab: "tolls", picker: "tollPicker",
                 expect: ["\"transactionDate\"", "\"payToOwner\":{\"$eq\":1}"]},
            ]
        }

        // Each pick list searches the server with the tab's conditions, which the server takes.
        function test_pickSearch(data) {
            const window = openSettlement(ids[data.kind])
            openItemTab(window, data.tab)
            const picker = field(window.item, data.picker)
            mouseClick(field(window.item, data.tab + "Add"))
            tryCompare(picker, "opened", true)
            const before = PageStandIn.refusals().length
            const list = (picker.path !== "" ? picker.path : picker.table.replace(/_/g, "-")) + "/list/search"
            const searches = PageStandIn.requests(list, "GET")
            const search = field(picker.contentItem, "tableDialogField")
            mouseClick(search.textField)
            keyClick("1")
            tryVerify(function() { return PageStandIn.requests(list, "GET") > searches }, 10000, "the search")
            const filter = PageStandIn.lastQueryItem(list, "search")
            for (const text of data.expect)
                verify(filter.indexOf(text) >= 0, text + " in " + filter)
            for (const text of data.absent || [])
                verify(filter.indexOf(text) < 0, text + " not in " + filter)
            compare(PageStandIn.refusals().slice(before), [])
            picker.reject()
        }

        // A settlement read without a cutoff date: the pick lists leave the date out
        // instead of sending a condition the server refuses.
        function test_emptyCutoff() {
            const record = PageStandIn.record("settlements/" + ids.driver + "?extraData=true")
            verify(record.id !== undefined)
            delete record.cutoffDate
            PageStandIn.script("GET", "settlements/" + ids.driver, [{body: record}])
            const window = openSettlement(ids.driver)
            compare(field(window.item, "cutoffDate").text, "")
            openItemTab(window, "fuelCardTransactions")
            const picker = field(window.item, "fuelCardPicker")
            mouseClick(field(window.item, "fuelCardTransactionsAdd"))
            tryCompare(picker, "opened", true)
            const before = PageStandIn.refusals().length
            const list = "fuel-card-transactions/list/search"
            const searches = PageStandIn.requests(list, "GET")
            mouseClick(field(picker.contentItem, "tableDialogField").textField)
            keyClick("1")
            tryVerify(function() { return PageStandIn.requests(list, "GET") > searches }, 10000, "the search")
            const filter = PageStandIn.lastQueryItem(list, "search")
            verify(filter.indexOf("transactionDate") < 0, filter)
            verify(filter.indexOf("\"driverId\"") >= 0, filter)
            compare(PageStandIn.refusals().slice(before), [])
            picker.reject()
        }

        // The seeded driver's free fuel-card transaction: picked, it joins the settlement
        // and its total; removed, it leaves both.
        function test_addAndRemove() {
            // A clerk who may view and edit settlements, and nothing of the items' own.
            verify(PageStandIn.signInAs("settlements.clerk@northwind.example", 1, [126, 127]))
            // The settlement's company and driver are named for the clerk too, from the
            // server, and nothing of the opening is refused (an error strip would cover the buttons).
            PageStandIn.clearLookupCaches()
            const refusedBefore = PageStandIn.refusals().length
            const window = openSettlement(ids.driver)
            const model = window.editModel
            tryVerify(function() { return field(window.item, "invoicingCompany").text !== "" }, 10000, "the company")
            tryVerify(function() { return field(window.item, "driver").text !== "" }, 10000, "the driver")
            compare(PageStandIn.refusals().slice(refusedBefore), [])
            // A free transaction of the driver's own, made on the cutoff day: a date-only
            // comparison takes it whatever its hour.
            const cutoff = isoDay(model.cutoffDate)
            const made = PageStandIn.create("fuel-card-transactions",
                                            {driverId: Number(model.driverId), transactionDate: cutoff + "T21:30:00.000Z",
                                             cardNumber: "FUE-CUTOFF", total: 42.5, amount: 42.5, payToOwner: false})
            verify(made > 0)
            const free = [{id: made}]
            const tab = openItemTab(window, "fuelCardTransactions")
            // The settlement holds one already.
            tryVerify(function() { return model.fuelCardTransactionsModel.totalCount > 0 }, 10000, "the first page")
            const rowsBefore = model.fuelCardTransactionsModel.totalCount
            const totalBefore = model.total
            const picker = field(window.item, "fuelCardPicker")
            mouseClick(field(window.item, "fuelCardTransactionsAdd"))
            tryCompare(picker, "opened", true)
            const search = field(picker.contentItem, "tableDialogField")
            mouseClick(search.textField)
            for (const key of String(free[0].id))
                keyClick(key)
            tryVerify(function() { return search.suggestionPopup !== null && search.suggestionPopup.opened }, 10000, "the transaction suggested")
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            tryCompare(picker, "itemId", String(free[0].id), 5000)
            tryCompare(picker, "dataRetrieving", false, 10000)
            picker.accept()
            tryCompare(model.fuelCardTransactionsModel, "totalCount", rowsBefore + 1, 10000)
            tryVerify(function() { return model.total !== totalBefore }, 10000, "the total follows")

            // The added row, found by its id.
            let found = false
            for (let row = 0; row < tab.table.count && !found; ++row) {
                tab.table.selection.select(row, Qt.NoModifier)
                tab.table.currentRow = row
                found = String(tab.selectedId) === String(made)
            }
            verify(found, "the added transaction listed")
            mouseClick(field(window.item, "fuelCardTransactionsRemove"))
            const question = field(window.item, "fuelCardTransactionsRemoveDialog")
            tryCompare(question, "opened", true)
            compare(question.title, "Do you want to remove the selected item(s)?")
            question.accept()
            tryCompare(model.fuelCardTransactionsModel, "totalCount", rowsBefore, 10000)
            tryCompare(model, "total", totalBefore, 10000)
        }

        // View hands the PDF to the window's viewer and counts as a file view; the
        // button waits while the PDF is fetched.
        function test_view() {
            const window = openSettlement(ids.driver)
            const view = field(window.item, "viewButton")
            const loading = signalSpy.createObject(view, {target: window.editModel, signalName: "fileLoadingStarted"})
            const shown = signalSpy.createObject(view, {target: window.editModel, signalName: "showFile"})
            PageStandIn.script("GET", "settlements/" + ids.driver + "/file", [{pass: true, delayMs: 300}])
            mouseClick(view)
            loading.wait(5000)
            compare(view.enabled, false)
            shown.wait(10000)
            compare(shown.signalArguments[0][1], window.item.settlementFileName())
            tryCompare(view, "enabled", true)
            tryVerify(function() { return PageStandIn.events().indexOf("file_view") >= 0 }, 5000, "the file view event")
        }

        // A change makes the page unsaved: the sign shows, the PDF actions wait for the save.
        function test_unsaved() {
            const window = openSettlement(ids.staff)
            const page = window.item
            verify(page.saved)
            compare(field(page, "unsavedSign").visible, false)
            window.editModel.paycheck = window.editModel.paycheck + 10
            tryCompare(page, "saved", false)
            compare(field(page, "unsavedSign").visible, true)
            compare(field(page, "unsavedSign").text, "Please save your changes before")
            for (const name of ["viewButton", "downloadButton", "sendButton"])
                compare(field(page, name).enabled, false, name)
            verify(page.tabPanelModel.showSaveDialog)
        }

        // A paired half asks before every save until the user says Yes; then one PUT.
        function test_pairedSave() {
            const window = openSettlement(ids.owner)
            const model = window.editModel
            verify(model.pairedSettlementId !== "", "the owner's half is paired")
            model.settlementDate = new Date(2026, 11, 18)
            const path = "settlements/" + ids.owner
            const puts = PageStandIn.requests(path, "PUT")
            const question = field(window.item, "saveBothDialog")
            for (let round = 0; round < 2; ++round) {
                model.save()
                tryCompare(question, "opened", true)
                compare(field(question.contentItem, "saveBothText").text,
                        "This Settlement is paired with Settlement " + model.pairedSettlementId
                        + " for Driver, all changes will be made on both. Do you want to proceed?")
                question.reject()
                tryCompare(question, "opened", false)
                compare(PageStandIn.requests(path, "PUT"), puts)
            }
            model.save()
            tryCompare(question, "opened", true)
            const saved = signalSpy.createObject(question, {target: model, signalName: "saved"})
            question.accept()
            saved.wait(10000)
            compare(saved.signalArguments[saved.count - 1][0], true)
            compare(PageStandIn.requests(path, "PUT"), puts + 1)
            verify(model.saveBothSettlements)
        }

        // Send Immediately: recipient, subject, attachments and the pop-up's size; Schedule:
        // the earliest moment is the server's now, tomorrow makes a sending job.
        function test_emailAndSchedule() {
            const window = openSettlement(ids.driver)
            const page = window.item
            const popups = signalSpy.createObject(page, {target: window, signalName: "popupOpened"})
            mouseClick(field(page, "sendButton"))
            const menu = field(page, "sendMenu")
            tryCompare(menu, "opened", true)
            mouseClick(field(menu.contentItem, "sendImmediately"))
            const popup = field(page, "emailPopup")
            tryCompare(popup, "opened", true)
            const email = page.emailPage
            tryCompare(window.editModel, "waitForFile", false, 10000)
            compare(email.subject, "Settlement: " + ids.driver)
            tryVerify(function() { return email.contacts.length === 1 }, 10000, "the payee's address")
            verify(email.urls.some(function(file) { return file.name === "Settlement_" + ids.driver + ".pdf" }))
            const shown = popups.signalArguments[0]
            compare([shown[0], shown[1], shown[2]], [true, 870, 570])
            popup.close()
            tryCompare(popup, "opened", false)

            mouseClick(field(page, "sendButton"))
            tryCompare(menu, "opened", true)
            mouseClick(field(menu.contentItem, "scheduleSending"))
            const dialog = field(page, "scheduleDialog")
            tryCompare(dialog, "opened", true)
            const now = DateHelper.currentServerDateTime()
            verify(Math.abs(dialog.minimumDate.getTime() - now.getTime()) < 60000)
            const messages = signalSpy.createObject(page, {target: window.editModel, signalName: "message"})
            const jobs = PageStandIn.requests("scheduled-jobs", "POST")
            dialog.selectedDate = new Date(now.getTime() + 24 * 3600 * 1000)
            dialog.accept()
            messages.wait(10000)
            compare(PageStandIn.requests("scheduled-jobs", "POST"), jobs + 1)
            verify(String(messages.signalArguments[0][0]).indexOf("Settlement Sending was successfully scheduled for") === 0)
        }
    }
}
