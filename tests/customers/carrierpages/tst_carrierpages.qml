import QtQuick
import QtQuick.Controls as Controls
import QtTest
import tms.test 1.0
import tms.test.trucks 1.0
import tms.enums 1.0
import tms.utils 1.0

// The carrier page in the editor window against the stand-in: its tabs and menu,
// the General tab's input rules, the contact, insurance and charge pop-ups, the
// settlement actions and e-mail, and the charge, contact and insurance pages.
Item {
    id: root

    width: 1000
    height: 720

    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")
    property bool zipCreated: false

    TestCase {
        name: "CarrierPages"
        when: windowShown

        function initTestCase() {
            WindowFactory.mainWindow = root
            PageStandIn.applyLoginConfig()
            // The sign-in gives the date formats of the list cells.
            Config.handleEvents(1001, {changed: [{name: "DateFormat", companyId: 0, value: "M/d/yyyy"},
                                                 {name: "DateTimeFormat", companyId: 0, value: "M/d/yyyy h:mm"}]})
        }

        function cleanup() {
            TestRights.set(4, [])
            const list = WindowFactory.windowsList
            for (let i = 0; i < list.length; ++i) {
                if (list[i])
                    list[i].destroy()
            }
            WindowFactory.windowsList = []
        }

        function openEditor(name, id, width, height) {
            verify(PageStandIn.ready)
            verify(frame.status === Component.Ready, frame.errorString())
            const page = createTemporaryObject(frame, root, {name: name, title: name,
                                                              preferredWidth: width || 1000,
                                                              preferredHeight: height || 720})
            verify(page !== null && page.item !== null, name)
            if (id !== undefined)
                page.load(id)
            return page
        }

        function openCarrier(id) {
            const page = openEditor("carriers", id)
            tryCompare(page.editModel, "loading", false, 10000)
            return page
        }

        function showTab(page, row) {
            page.item.tabPanel.currentIndex = row
            page.item.tabPanelModel.click(row)
        }

        function listRequests(path) {
            return PageStandIn.requests(path + "/list") + PageStandIn.requests(path + "/list/search")
        }

        function field(page, name) {
            const item = findChild(page.item, name)
            verify(item !== null, name)
            return item
        }

        function typeInto(item, text) {
            item.forceActiveFocus()
            item.selectAll()
            for (const key of text)
                keyClick(key)
        }

        // Frame: the seven tabs with their icons, counters and enabling; the Orders entry.
        function test_frame_data() {
            return [
                {tag: "new carrier", id: "", enabled: false},
                {tag: "stored carrier", id: "1", enabled: true},
            ]
        }

        function test_frame(data) {
            const page = openCarrier(data.id)
            const model = page.editModel
            const tabs = page.item.tabPanelModel.data
            compare(page.item.analyticsName, "Carrier")
            const icons = []
            const texts = []
            for (let i = 0; i < tabs.length; ++i) {
                icons.push(tabs[i].iconName)
                texts.push(tabs[i].text)
                compare(tabs[i].enabled, i === 0 || data.enabled, tabs[i].text)
            }
            compare(icons, ["tab_general", "tab_files", "inspection", "insurance", "tab_charges", "settlement",
                            "tab_comments"])
            compare(texts, ["General", "Files", "Contacts", "Insurance", "Charges", "Settlements", "Comments"])
            compare(field(page, "id").text, data.id)
            compare(field(page, "ordersMenuItem").enabled, data.enabled)
            if (data.enabled) {
                // The counters come with the record, before any tab is opened.
                tryVerify(() => tabs[3].counter > 0 && tabs[4].counter > 0 && tabs[5].counter > 0, 10000,
                          [tabs[3].counter, tabs[4].counter, tabs[5].counter].join())
                compare(tabs[3].counter, model.insuranceModel.totalCount)
                compare(tabs[4].counter, model.chargesModel.totalCount)
                compare(tabs[5].counter, model.settlementsModel.totalCount)
                compare(tabs[1].counter, model.filesModel.totalCount)
                compare(tabs[2].counter, model.contactsModel.totalCount)
                compare(tabs[6].counter, model.commentsModel.totalCount)
            } else {
                for (let i = 1; i < tabs.length; ++i)
                    compare(tabs[i].counter, 0)
            }
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "carrier-general-" + (data.enabled ? "stored" : "new"))
        }

        // Each record tab is made on its first click and reloaded on every click.
        function test_recordTabs_data() {
            return [
                {tag: "files", row: 1, loader: "filesLoader", path: "carriers/1/files"},
                {tag: "contacts", row: 2, loader: "contactsLoader", path: "carriers/1/contacts"},
                {tag: "insurance", row: 3, loader: "insuranceLoader", path: "carriers/1/insurance"},
                {tag: "charges", row: 4, loader: "chargesLoader", path: "carriers/1/charges"},
                {tag: "settlements", row: 5, loader: "settlementsLoader", path: "carriers/1/settlements"},
                {tag: "comments", row: 6, loader: "commentsLoader", path: "carriers/1/comments"},
            ]
        }

        function test_recordTabs(data) {
            const page = openCarrier("1")
            const loader = field(page, data.loader)
            verify(loader.item === null)
            const asked = listRequests(data.path)
            showTab(page, data.row)
            const view = loader.item
            verify(view !== null)
            compare(field(page, "carrierStack").currentIndex, data.row)
            tryVerify(() => listRequests(data.path) === asked + 1, 10000)
            const table = view.table !== undefined ? view.table : view
            tryCompare(table, "loaded", true, 10000)
            if (view.rights !== undefined)
                compare(view.rights, Rights.CarrierView)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "carrier-tab-" + data.tag)
            showTab(page, 0)
            showTab(page, data.row)
            compare(loader.item, view)
            tryVerify(() => listRequests(data.path) === asked + 2, 10000)
        }

        // Settlements need their right; without it the other tabs keep their places.
        // The first settlement button reads by SettlementEdit; Delete needs its own right.
        function test_rights_data() {
            return [
                {tag: "dispatcher", rights: [101, 103, 29], settlements: false, orders: true},
                {tag: "viewer without orders", rights: [101, 126], settlements: true, orders: false,
                    editText: "View", deleteShown: false},
                {tag: "settlement clerk", rights: [101, 29, 126, 127, 128], settlements: true, orders: true,
                    editText: "Edit", deleteShown: true},
            ]
        }

        function test_rights(data) {
            TestRights.set(0, data.rights)
            const page = openCarrier("1")
            const tabs = page.item.tabPanelModel.data
            compare(tabs[5].visible, data.settlements)
            compare(field(page, "ordersMenuItem").enabled, data.orders)
            if (!data.settlements) {
                showTab(page, 6)
                compare(field(page, "carrierStack").currentIndex, 6)
                verify(field(page, "commentsLoader").item !== null)
                verify(field(page, "settlementsLoader").item === null)
                PageScreenshot.waitForRendering(page)
                PageScreenshot.save(page, "carrier-no-settlements")
                return
            }
            showTab(page, 5)
            const edit = field(page, "settlementEdit")
            compare(edit.text, data.editText)
            compare(edit.icon.name, "edit")
            compare(field(page, "settlementDelete").visible, data.deleteShown)
        }

        function test_ordersMenu() {
            const page = openCarrier("1")
            // The editor window's menu button pops the page's menu up.
            page.item.extraMenu.popup()
            const menu = field(page, "carrierMenu")
            tryCompare(menu, "opened", true)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "carrier-menu")
            menu.close()
            const before = WindowFactory.windowsList.length
            field(page, "ordersMenuItem").triggered()
            tryVerify(() => WindowFactory.windowsList.length === before + 1)
            const window = WindowFactory.windowsList[before]
            compare(window.title, "Orders List")
            const filter = page.editModel.ordersFilterModel().data
            compare(filter.length, 1)
            compare(filter[0].name, "CarrierID")
            compare(String(filter[0].value), "1")
        }

        // Tax ID: two digits get a dash, deleting it does not bring it back; the
        // field refuses a paste it cannot take and flags a loaded text it rejects.
        function test_taxIdDash_data() {
            return [
                {tag: "one digit", typed: "1", text: "1", acceptable: false},
                {tag: "two digits", typed: "12", text: "12-", acceptable: false},
                {tag: "whole id", typed: "123456789", text: "12-3456789", acceptable: true},
                {tag: "backspace over the dash", typed: "12", backspace: 1, text: "12", acceptable: false},
                {tag: "pasted digits", pasted: "123456789", text: "", acceptable: false},
                {tag: "pasted with blanks", pasted: "12 3456789", text: "", acceptable: false},
                {tag: "loaded without dash", loaded: "123456789", text: "123456789", acceptable: false},
            ]
        }

        function test_taxIdDash(data) {
            const page = openCarrier("")
            const taxId = field(page, "taxId")
            compare(taxId.placeholderText, "XX-XXXXXXX")
            compare(taxId.maximumLength, 10)
            if (data.typed !== undefined)
                typeInto(taxId, data.typed)
            for (let i = 0; i < (data.backspace || 0); ++i)
                keyClick(Qt.Key_Backspace)
            if (data.pasted !== undefined) {
                taxId.forceActiveFocus()
                taxId.insert(0, data.pasted)
            }
            if (data.loaded !== undefined)
                page.editModel.taxId = data.loaded
            compare(taxId.text, data.text)
            compare(page.editModel.taxId, data.text)
            compare(taxId.acceptableInput, data.acceptable)
        }

        // The input rules of the General tab, typed or loaded.
        function test_generalRules_data() {
            return [
                {tag: "days 0", name: "daysToPay", loaded: "0", acceptable: true},
                {tag: "days 45", name: "daysToPay", loaded: "45", acceptable: true},
                {tag: "days 045", name: "daysToPay", loaded: "045", acceptable: false},
                {tag: "usdot 12", name: "usdot", loaded: "12", acceptable: false},
                {tag: "usdot 123", name: "usdot", loaded: "123", acceptable: true},
                {tag: "usdot 10 digits", name: "usdot", loaded: "1234567890", acceptable: false},
                {tag: "mc 9 digits", name: "mcNumber", loaded: "123456789", acceptable: false},
                {tag: "mc 8 digits", name: "mcNumber", loaded: "12345678", acceptable: true},
                {tag: "scac typed abc", name: "scac", typed: "abc", text: "ABC", acceptable: true},
                {tag: "scac two letters", name: "scac", typed: "ab", text: "AB", acceptable: false},
                {tag: "state typed tx", name: "state", typed: "tx", text: "TX", acceptable: true},
                {tag: "email", name: "email", typed: "Ops@Carrier.example", text: "Ops@Carrier.example", acceptable: true},
                {tag: "tms provider", name: "tmsProvider", typed: "RoseRocket", text: "RoseRocket", acceptable: true},
                {tag: "factoring 35", name: "factoringCompany", typed: "F".repeat(35), text: "F".repeat(30),
                    acceptable: true},
            ]
        }

        function test_generalRules(data) {
            const page = openCarrier("")
            const item = field(page, data.name)
            if (data.typed !== undefined) {
                typeInto(item, data.typed)
                compare(item.text, data.text)
            } else {
                item.text = data.loaded
            }
            compare(item.acceptableInput, data.acceptable)
        }

        function test_eldProvider() {
            const page = openCarrier("")
            const box = field(page, "eldProvider")
            compare(box.model, ["", "Motive", "Samsara", "Rovilo", "TrackEnsure", "Alfa ELD", "Swift ELD"])
            verify(box.editable)
            compare(box.maximumLength, 20)
            box.currentIndex = 2
            box.activated(2)
            // A picked entry is written as listed.
            compare(page.editModel.eldProvider, "Samsara")
            // A name the list lacks is typed, cut to 20 characters.
            box.contentItem.forceActiveFocus()
            box.contentItem.selectAll()
            for (const key of "ELD PROVIDER OF TWENTY-FIVE")
                keyClick(key)
            compare(page.editModel.eldProvider.length, 20)
            compare(page.editModel.eldProvider, box.editText)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "carrier-eld-typed")
        }

        function test_macropointRow_data() {
            return [{tag: "off, then on", first: "0", then: "1"}, {tag: "on, then off", first: "1", then: "0"}]
        }

        function test_macropointRow(data) {
            const change = function(value) {
                Config.handleEvents(1001, {changed: [{name: "MacropointEnabled", companyId: 0, value: value}]})
            }
            change(data.first)
            const page = openCarrier("1")
            const label = field(page, "macropointCarrierIdLabel")
            const input = field(page, "macropointCarrierId")
            compare(label.visible, data.first === "1")
            compare(input.visible, data.first === "1")
            change(data.then)
            compare(label.visible, data.then === "1")
            compare(input.visible, data.then === "1")
            change("0")
        }

        // A zip the user picks writes city, state and country; one that comes with
        // the record keeps the record's.
        function test_zipFill() {
            if (!zipCreated)
                zipCreated = PageStandIn.create("zips", {zip: "75201", city: "DALLAS", state: "TX", nation: "USA"}) > 0
            verify(zipCreated)
            const page = openCarrier("")
            const model = page.editModel
            model.city = "KATY"
            model.state = "OK"
            const zip = field(page, "zip")
            zip.textField.forceActiveFocus()
            for (const key of "75201")
                keyClick(key)
            tryCompare(model, "city", "DALLAS", 10000)
            compare(model.state, "TX")
            compare(model.country, "USA")
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "carrier-zip-filled")

            const stored = openCarrier("1")
            stored.editModel.city = "KATY"
            const saved = createTemporaryObject(signalSpy, root, {target: stored.editModel, signalName: "saved"})
            stored.editModel.save()
            saved.wait(10000)
            compare(saved.signalArguments[0][0], true, stored.editModel.errorText())
            const again = openCarrier("1")
            const storedZip = field(again, "zip")
            verify(again.editModel.zip !== "")
            tryVerify(() => storedZip.city !== "", 10000)
            compare(again.editModel.city, "KATY")
        }

        // The three small editors: pop-up size and place, the carrier id before the
        // load, a save that closes and reloads, and the delete confirmation.
        function test_recordPopups_data() {
            return [
                {tag: "contacts", key: "contacts", row: 2, editor: "carrier_contacts", w: 400, h: 370, ew: 400, eh: 370},
                {tag: "insurance", key: "insurance", row: 3, editor: "carrier_insurance", w: 400, h: 350, ew: 400, eh: 350},
                {tag: "charges", key: "charges", row: 4, editor: "carrier_charges", w: 500, h: 300, ew: 480, eh: 300},
            ]
        }

        function fillRecord(key, editor) {
            const model = editor.editModel
            if (key === "contacts") {
                findChild(editor.item, "name").text = "Ann Lee"
                findChild(editor.item, "email").text = "ann@example.com"
            } else if (key === "insurance") {
                findChild(editor.item, "company").text = "Prairie Mutual"
                model.date = new Date(2027, 2, 1)
            } else {
                model.type = 1
                model.accountId = String(chargeAccount(model.invoicingCompany))
                model.rate = 12.5
                findChild(editor.item, "description").text = "Trailer wash"
            }
        }

        function test_recordPopups(data) {
            const page = openCarrier("1")
            const model = page.editModel
            const add = field(page, data.key + "Add")
            compare(add.enabled, false)
            showTab(page, data.row)
            const table = field(page, data.key + "Table")
            tryCompare(table, "loaded", true, 10000)
            compare(add.enabled, true)
            compare(field(page, data.key + "Edit").enabled, false)
            compare(field(page, data.key + "Delete").enabled, false)
            const tableModel = table.model
            const before = PageStandIn.record("carriers/1/" + data.key + "/list").total
            tryCompare(tableModel, "totalCount", before, 10000)

            mouseClick(add)
            const popup = field(page, data.key + "Popup")
            tryCompare(popup, "opened", true)
            compare(popup.width, data.w)
            compare(popup.height, data.h)
            const overlay = Controls.Overlay.overlay
            compare(popup.x, Math.round((overlay.width - data.w) / 2))
            compare(popup.y, Math.round((overlay.height - data.h) / 2))
            let editor = field(page, data.key + "Editor").item
            verify(editor !== null)
            compare(editor.name, data.editor)
            compare(editor.closeOnSave, true)
            compare(editor.width, data.ew)
            compare(editor.height, data.eh)
            compare(editor.editModel.carrierId, "1")
            tryCompare(editor.editModel, "loading", false, 10000)
            verify(editor.editModel.isNew)
            fillRecord(data.key, editor)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "carrier-" + data.key + "-popup")
            editor.saveAndClose()
            tryCompare(popup, "opened", false, 10000)
            tryCompare(tableModel, "totalCount", before + 1, 10000)
            tryCompare(page.item.tabPanelModel.data[data.row], "counter", before + 1)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "carrier-" + data.key + "-added")

            // Edit loads the selected record under this carrier; a double click does the same.
            table.selection.currentRow = 0
            tryVerify(() => field(page, data.key + "Edit").enabled)
            const id = String(table.selectedId)
            const path = "carriers/1/" + (data.key === "contacts" ? "contacts" : data.key) + "/" + id
            const reads = PageStandIn.requests(path, "GET")
            mouseClick(field(page, data.key + "Edit"))
            tryCompare(popup, "opened", true)
            editor = field(page, data.key + "Editor").item
            tryCompare(editor.editModel, "itemId", id, 10000)
            tryVerify(() => PageStandIn.requests(path, "GET") === reads + 1, 10000)
            editor.close()
            tryCompare(popup, "opened", false)
            table.rowDoubleClicked(id)
            tryCompare(popup, "opened", true)
            tryVerify(() => PageStandIn.requests(path, "GET") === reads + 2, 10000)
            field(page, data.key + "Editor").item.close()
            tryCompare(popup, "opened", false)
            compare(field(page, data.key + "Editor").item, null)

            // No keeps the record; Yes deletes it and reloads the table.
            mouseClick(field(page, data.key + "Delete"))
            const dialog = field(page, data.key + "DeleteDialog")
            tryCompare(dialog, "opened", true)
            compare(dialog.itemId, id)
            dialog.reject()
            tryCompare(dialog, "opened", false)
            compare(PageStandIn.requests(path, "DELETE"), 0)
            mouseClick(field(page, data.key + "Delete"))
            tryCompare(dialog, "opened", true)
            dialog.accept()
            tryCompare(tableModel, "totalCount", before, 10000)
            compare(PageStandIn.requests(path, "DELETE"), 1)
        }

        // An expense or income account of the company.
        function chargeAccount(companyId) {
            const id = PageStandIn.create("accounts", {name: "Carrier Wash " + companyId, accountType: "Expense",
                                                        companyId: Number(companyId)})
            verify(id > 0)
            return id
        }

        // The proposed settlement file name: id, carrier name without folder signs, and the date up to its first blank.
        function test_settlementFileName_data() {
            return [
                {tag: "with date", id: "15", name: "ACME TRUCKING", date: "03/14/2025",
                    file: "Settlement_15_ACME TRUCKING_03-14-2025.pdf"},
                {tag: "no date column", id: "15", name: "ACME TRUCKING", date: undefined,
                    file: "Settlement_15_ACME TRUCKING.pdf"},
                {tag: "time part", id: "7", name: "ACME", date: "03/14/2025 10:30 AM", file: "Settlement_7_ACME_03-14-2025.pdf"},
                {tag: "empty date cell", id: "7", name: "ACME", date: "", file: "Settlement_7_ACME.pdf"},
                {tag: "folder signs", id: "7", name: "A/B\\C:D", date: "1/2/2025", file: "Settlement_7_A-B-C-D_1-2-2025.pdf"},
                {tag: "quotes", id: "7", name: "\"BIG\" O'NEIL", date: undefined, file: "Settlement_7_\"BIG\" O'NEIL.pdf"},
                {tag: "300 characters", id: "7", name: "N".repeat(300), date: "1/2/2025",
                    file: "Settlement_7_" + "N".repeat(255 - 13 - 13) + "_1-2-2025.pdf"},
            ]
        }

        function test_settlementFileName(data) {
            const page = openCarrier("")
            const name = page.item.settlementFileName(data.id, data.name, data.date)
            compare(name, data.file)
            verify(name.length <= 255)
        }

        function openSettlements(page) {
            showTab(page, 5)
            const table = field(page, "settlementsTable")
            tryCompare(table, "loaded", true, 10000)
            tryVerify(() => table.model.count > 0, 10000)
            table.selection.currentRow = 0
            tryVerify(() => field(page, "settlementView").enabled)
            return table
        }

        // View, Download and Send use the name made from the table's own row.
        function test_settlementActions() {
            // A dialog takes its answer when it is made, with the page.
            const chosen = TruckRecordsFixture.answerFileDialogs("chosen.pdf", 0)
            verify(chosen !== "")
            const page = openCarrier("1")
            const model = page.editModel
            const table = openSettlements(page)
            const id = String(table.selectedId)
            const name = page.item.settlementName()
            verify(/^Settlement_\d+_.+_\d{1,2}-\d{1,2}-\d{4}\.pdf$/.test(name), name)
            compare(name, page.item.settlementFileName(id, model.name,
                                                       table.model.data(table.model.index(0, table.columnIndex("Date")))))
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "carrier-settlements-selected")

            // While a document is fetched for viewing only View waits.
            model.viewEnabled = false
            compare(field(page, "settlementView").enabled, false)
            compare(field(page, "settlementDownload").enabled, true)
            compare(field(page, "settlementEdit").enabled, true)
            model.viewEnabled = true
            const shown = createTemporaryObject(signalSpy, root, {target: model, signalName: "showFile"})
            mouseClick(field(page, "settlementView"))
            shown.wait(10000)
            compare(shown.signalArguments[0][1], name)
            verify(shown.signalArguments[0][0].byteLength > 0)
            tryCompare(model, "viewEnabled", true, 10000)

            const downloads = PageStandIn.requests("settlements/" + id + "/file", "GET")
            const dialog = field(page, "settlementSaveDialog")
            const accepted = createTemporaryObject(signalSpy, root, {target: dialog, signalName: "accepted"})
            // The viewer stands over the page now: the button is pressed directly.
            field(page, "settlementDownload").clicked()
            compare(dialog.settlementId, id)
            accepted.wait(5000)
            compare(dialog.fileName, chosen)
            tryVerify(() => PageStandIn.requests("settlements/" + id + "/file", "GET") === downloads + 1, 10000)
        }

        // Send: clear the e-mail page, name the row's company, gather the carrier and
        // the files, open; the sending date is stamped only after the page sent it.
        function test_settlementEmail() {
            const page = openCarrier("1")
            const model = page.editModel
            const table = openSettlements(page)
            const id = String(table.selectedId)
            tryVerify(() => page.item.emailPage !== null, 10000)
            const send = field(page, "settlementSend")
            compare(send.visible, model.emailFeature)
            // Leftovers of an earlier e-mail.
            page.item.emailPage.addContact("old@example.com", "Old")
            page.item.emailPage.addUrl("old.pdf", "settlements/99/file", 10)
            const popups = createTemporaryObject(signalSpy, root, {target: page, signalName: "popupOpened"})
            const stamps = PageStandIn.requests("settlements/" + id + "/update-email-sent-date", "POST")
            findChild(page.item, "settlementsPage").sendByEmail()
            const popup = field(page, "emailPopup")
            tryCompare(popup, "opened", true)
            compare(popup.width, 870)
            compare(popup.height, 570)
            compare([popups.signalArguments[0][0], popups.signalArguments[0][1], popups.signalArguments[0][2]],
                    [true, 870, 570])
            const mail = page.item.emailPage
            compare(mail.width, 850)
            compare(mail.height, 550)
            compare(mail.subject, "Settlement: " + id)
            compare(mail.emailType, EmailConfigType.Settlements)
            compare(mail.companyId, String(model.settlementsModel.invoicingCompanyId(0)))
            tryCompare(model, "waitForFile", false, 10000)
            compare(mail.waitForFile, false)
            compare(mail.contacts.length, 1)
            compare(mail.contacts[0].email, model.email)
            verify(mail.urls.length >= 3, JSON.stringify(mail.urls))
            verify(mail.urls.every(file => file.url !== "settlements/99/file"))
            compare(PageStandIn.requests("settlements/" + id + "/update-email-sent-date", "POST"), stamps)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "carrier-settlement-email")
            mail.emailSent()
            tryVerify(() => PageStandIn.requests("settlements/" + id + "/update-email-sent-date", "POST") === stamps + 1,
                      10000)
            popup.close()
            tryCompare(popup, "opened", false)
            const last = popups.signalArguments[popups.count - 1]
            compare([last[0], last[1], last[2]], [false, 0, 0])
        }

        // Charge page: a change of company empties the account, whose look-up offers
        // only that company's expense and income accounts.
        function test_chargeCompanyClearsAccount() {
            const page = openEditor("carrier_charges", undefined, 600, 280)
            const model = page.editModel
            model.carrierId = "1"
            page.load(0)
            tryCompare(model, "loading", false, 10000)
            const company = model.invoicingCompany
            verify(company !== "")
            const account = field(page, "account")
            compare(account.enabled, true)
            const filter = account.filterModel.data
            compare(filter.length, 2)
            compare([filter[0].name, filter[0].operation, filter[0].condition, String(filter[0].value)],
                    ["companyId", "=", "AND", company])
            compare([filter[1].name, filter[1].operation, filter[1].condition], ["accountType", "IN", "AND"])
            compare(filter[1].value, ["Expense", "OtherExpense", "Income", "OtherIncome", "CostOfGoodsSold"])
            model.accountId = String(chargeAccount(company))
            compare(account.itemId, model.accountId)
            const other = PageStandIn.create("companies", {name: "Second Haul LLC", active: true})
            verify(other > 0)
            model.invoicingCompany = String(other)
            compare(model.accountId, "")
            compare(account.itemId, "")
            compare(String(account.filterModel.data[0].value), String(other))
            model.invoicingCompany = ""
            compare(account.enabled, false)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "carrier-charge-no-company")
        }

        function test_chargeLoadedAndWarning_data() {
            return [
                {tag: "plain charge", negative: 0, warning: false},
                {tag: "negative settlement", negative: 5, warning: true},
            ]
        }

        function test_chargeLoadedAndWarning(data) {
            const companies = PageStandIn.loginConfig()
            const company = String(companies["CompanyID/0"] || "1")
            const accountId = chargeAccount(company)
            const record = {type: "Deduction", date: "2026-12-01", rate: 40, description: "Fuel advance",
                            accountId: accountId, invoicingCompany: company, active: true}
            if (data.negative)
                record.negativeSettlementId = data.negative
            const id = PageStandIn.create("carriers/1/charges", record)
            verify(id > 0)
            const page = openEditor("carrier_charges", undefined, 600, 280)
            page.editModel.carrierId = "1"
            page.load(String(id))
            tryCompare(page.editModel, "loading", false, 10000)
            compare(page.editModel.accountId, String(accountId))
            compare(field(page, "account").itemId, String(accountId))
            const warning = field(page, "negativeSettlementWarning")
            compare(warning.visible, data.warning)
            compare(warning.color, "#eb5858")
            compare(warning.font.pixelSize, 14)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "carrier-charge-" + (data.warning ? "negative" : "plain"))
        }

        // A contact needs a phone or an e-mail; each is required while it holds text
        // or the other is empty.
        function test_contactReachability_data() {
            return [
                {tag: "neither", phone: "", email: "", phoneStar: true, emailStar: true},
                {tag: "phone", phone: "2145550100", email: "", phoneStar: true, emailStar: false},
                {tag: "email", phone: "", email: "ann@example.com", phoneStar: false, emailStar: true},
                {tag: "both", phone: "2145550100", email: "ann@example.com", phoneStar: true, emailStar: true},
            ]
        }

        function test_contactReachability(data) {
            const page = openEditor("carrier_contacts", undefined, 400, 370)
            page.editModel.carrierId = "1"
            page.load()
            tryCompare(page.editModel, "loading", false, 10000)
            const phone = field(page, "phone")
            const email = field(page, "email")
            phone.text = data.phone
            email.text = data.email
            compare(field(page, "phoneLabel").text, data.phoneStar ? "Phone*" : "Phone")
            compare(field(page, "emailLabel").text, data.emailStar ? "Email*" : "Email")
            compare(phone.mandatory, data.phoneStar)
            compare(email.mandatory, data.emailStar)
            verify(phone.extentionEnabled)
            compare(field(page, "comments").maximumLength, 50)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "carrier-contact-" + data.tag)
        }

        function test_insuranceDefaults() {
            const page = openEditor("carrier_insurance", undefined, 400, 350)
            page.editModel.carrierId = "1"
            page.load()
            tryCompare(page.editModel, "loading", false, 10000)
            const type = field(page, "type")
            compare(type.currentText, "Cargo Insurance")
            compare(page.editModel.amount, 0)
            compare(field(page, "policy").maximumLength, 25)
            compare(field(page, "amount").type, 1)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "carrier-insurance-new")
        }
    }

    Component {
        id: signalSpy

        SignalSpy {}
    }
}
