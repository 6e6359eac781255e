import QtQuick
import QtQuick.Controls as Controls
import QtTest
import tms.enums 1.0
import tms.test 1.0
import tms.utils 1.0

// The preferences page in the editor window against the stand-in: its tab strip
// by switch and user, the contents made with it, the lists asked again per
// click and the width that follows the tab; then the General, Accounting,
// RC/BOL, Message Templates, Shop and TMS Admin tabs as an administrator and the
// service's staff use them.
Item {
    id: root

    width: 1100
    height: 860

    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")

    Component {
        id: signalSpy

        SignalSpy {}
    }

    TestCase {
        id: testCase

        name: "PreferencesTabs"
        when: windowShown

        readonly property var tabTexts: ["General", "Highlighting", "Accounting", "Factoring", "QuickBooks", "RC/BOL",
            "Email Service", "Services", "Express Codes", "ELD", "Fuel Cards", "Tolls", "EDI", "Load Boards",
            "Message Templates", "Widgets", "Shop", "API Keys", "TMS Admin"]

        function initTestCase() {
            verify(PageStandIn.ready)
            signInFresh()
            verify(frame.status === Component.Ready, frame.errorString())
        }

        // The client signed in anew as the demo administrator, with the configuration
        // a sign-in brings (its saves then hear the server's configuration events).
        function signInFresh() {
            PageStandIn.applyLoginConfig()
            verify(PageStandIn.signInAs("admin@northwind.example", 4, []))
        }

        // Signed in as the service's staff for the case that ran last.
        property bool staffSession: false

        function init() {
            // Back as the demo administrator after a case of the staff; a new sign-in
            // otherwise would only restart the event stream the saves wait on.
            if (staffSession)
                signInFresh()
            staffSession = false
            TestRights.set(4, [])
            TestRights.setUserId(7)
            PageStandIn.clearScripts()
            PreferencesWalk.answerFileDialogs("")
        }

        function spy(target, signalName) {
            return signalSpy.createObject(root, {target: target, signalName: signalName})
        }

        function field(item, name) {
            const found = findChild(item, name)
            verify(found !== null, name)
            return found
        }

        // The editor window the main menu opens for "config", loaded.
        function openWindow() {
            const window = createTemporaryObject(frame, root, {name: "config", title: "Preferences",
                                                               width: root.width, height: root.height})
            verify(window !== null && window.item !== null)
            const loaded = spy(window.editModel, "loaded")
            window.load(0)
            loaded.wait(10000)
            tryCompare(window.editModel, "loading", false)
            return window
        }

        function showTab(window, index) {
            const tabs = field(window, "tabPanel")
            tabs.currentIndex = index
            window.item.tabPanelModel.data[index].clicked()
            PageScreenshot.waitForRendering(window)
        }

        function apply(window) {
            const saved = spy(window.editModel, "saved")
            mouseClick(field(window, "applyButton"))
            saved.wait(10000)
            compare(saved.signalArguments[0][0], true, window.editModel.errorText())
        }

        // Scrolls the editor window's content to item, then clicks it.
        function click(item) {
            let flick = item.parent
            while (flick && flick.objectName !== "content")
                flick = flick.parent
            if (flick) {
                const at = item.mapToItem(flick.contentItem, 0, 0)
                if (at.y < flick.contentY || at.y + item.height > flick.contentY + flick.height)
                    flick.contentY = Math.max(0, Math.min(at.y - 20, flick.contentHeight - flick.height))
                if (at.x < flick.contentX || at.x + item.width > flick.contentX + flick.width)
                    flick.contentX = Math.max(0, Math.min(at.x - 20, flick.contentWidth - flick.width))
                waitForItemPolished(flick.contentItem)
            }
            mouseClick(item)
        }

        function size(bytes) {
            return PreferencesWalk.byteCount(bytes)
        }

        function typeInto(item, text) {
            click(item)
            keySequence(StandardKey.SelectAll)
            for (const c of text)
                keyClick(c)
        }

        // The value of a box's row.
        function valueAt(box, row) {
            return box.model.data(box.model.index(row, 0), 258)
        }

        // The company shown (once the box shows the model's), and another one.
        function shownCompany(row) {
            tryVerify(function() { return row.box.count > 1 && row.box.currentIndex >= 0 }, 5000)
            return row.box.actualValue
        }
        function otherCompany(row) {
            shownCompany(row)
            return valueAt(row.box, row.box.currentIndex === 0 ? 1 : 0)
        }

        // Chooses the company with that id in a tab's company box, as a pick from its list.
        function chooseCompany(row, id) {
            const box = row.box
            tryVerify(function() { return box.count > 1 })
            for (let i = 0; i < box.count; ++i) {
                if (valueAt(box, i) === id) {
                    box.currentIndex = i
                    return
                }
            }
            fail("no company " + id)
        }

        // Frame

        function test_tabStrip_data() {
            return [
                {tag: "administrator", edi: "0", hideShop: "0", userId: 7},
                {tag: "shop hidden", edi: "0", hideShop: "1", userId: 7},
                {tag: "edi on", edi: "1", hideShop: "0", userId: 7},
                {tag: "staff", edi: "1", hideShop: "1", userId: 0},
                {tag: "user 5", edi: "0", hideShop: "0", userId: 5}
            ]
        }

        function test_tabStrip(data) {
            Config.setValue(Config.EdiTendersEnabled, data.edi)
            Config.setValue(Config.HideShop, data.hideShop)
            TestRights.setUserId(data.userId)
            const window = openWindow()
            const elements = window.item.tabPanelModel.data
            compare(elements.length, tabTexts.length)
            for (let i = 0; i < tabTexts.length; ++i)
                compare(elements[i].text, tabTexts[i])
            // EDI, 13th, shows with its switch; Load Boards stays 14th.
            compare(elements[12].visible, data.edi === "1")
            compare(elements[13].text, "Load Boards")
            compare(elements[16].visible, data.hideShop !== "1")
            compare(elements[18].visible, data.userId === 0)
            for (const always of [0, 2, 5, 14, 15])
                verify(elements[always].visible, tabTexts[always])
            // Read once: the switches changed on the open page leave the strip as it is.
            Config.setValue(Config.HideShop, data.hideShop === "1" ? "0" : "1")
            TestRights.setUserId(data.userId === 0 ? 7 : 0)
            compare(elements[16].visible, data.hideShop !== "1")
            compare(elements[18].visible, data.userId === 0)
            const stack = window.item.contentStack
            compare(stack.children.length, tabTexts.length)
            showTab(window, 13)
            compare(stack.currentIndex, 13)
            PageScreenshot.save(window, "preferences-tabs-" + data.tag.replace(/ /g, "-"))
            Config.setValue(Config.HideShop, "0")
            Config.setValue(Config.EdiTendersEnabled, "0")
        }

        // The three early contents exist before any click; an RC text loaded into a
        // tab never opened survives a save.
        function test_earlyContents() {
            const before = PageStandIn.loginConfig()
            verify(String(before["RCInstructions/0"]) !== "")
            const window = openWindow()
            const page = window.item
            verify(page.accountingTab !== null)
            verify(page.rcBolTab !== null)
            verify(page.messageTemplatesTab !== null)
            compare(page.shopTab, null)
            compare(page.tmsAdminTab, null)
            compare(field(page.rcBolTab, "rcInstructions").text, before["RCInstructions/0"])

            click(field(page, "useWireCodes"))
            apply(window)
            const after = PageStandIn.loginConfig()
            compare(after["RCInstructions/0"], before["RCInstructions/0"])
            compare(after["RCAgreement/0"], before["RCAgreement/0"])
            compare(after["TemplateOrderPickup/0"], before["TemplateOrderPickup/0"])
            compare(after["InvoiceDirectNotice/" + shownCompany(page.accountingTab.companyRow)],
                    before["InvoiceDirectNotice/" + shownCompany(page.accountingTab.companyRow)])
            compare(after["UseWireCodes/0"], before["UseWireCodes/0"] === "1" ? "0" : "1")
            // Back as it was, for the other cases.
            click(field(page, "useWireCodes"))
            apply(window)
        }

        // Each click on a list tab asks its list again, the hidden ones too (the
        // window raises their clicked when it opens a tab by name); EDI asks the
        // providers, then the partnerships.
        function test_listRequery_data() {
            return [
                {tag: "factoring", row: 3, lists: ["factoring-providers/list"]},
                {tag: "quickbooks", row: 4, lists: ["quickbooks-providers/list"]},
                {tag: "email", row: 6, lists: ["email-smtp-providers/list"]},
                {tag: "services", row: 7, lists: ["service-providers/list"]},
                {tag: "express codes", row: 8, lists: ["express-code-providers/list"]},
                {tag: "eld", row: 9, lists: ["eld-providers/list"]},
                {tag: "fuel cards", row: 10, lists: ["fuel-card-providers/list"]},
                {tag: "tolls", row: 11, lists: ["toll-providers/list"]},
                {tag: "edi", row: 12, lists: ["edi-providers/list", "edi-partnerships/list"]},
                {tag: "load boards", row: 13, lists: ["load-board-providers/list"]},
                {tag: "api keys", row: 17, lists: ["api-keys/list"]}
            ]
        }

        function test_listRequery(data) {
            const window = openWindow()
            const element = window.item.tabPanelModel.data[data.row]
            const before = data.lists.map(function(list) { return PageStandIn.requests(list, "GET") })
            for (let click = 1; click <= 2; ++click) {
                element.clicked()
                for (let i = 0; i < data.lists.length; ++i) {
                    const list = data.lists[i]
                    tryVerify(function() { return PageStandIn.requests(list, "GET") === before[i] + click }, 5000, list)
                }
            }
        }

        function test_widthFollowsTab() {
            const window = openWindow()
            const page = window.item
            compare(page.implicitWidth, page.contentStack.children[0].implicitWidth + 10)
            showTab(window, 5)
            compare(page.implicitWidth, page.rcBolTab.implicitWidth + 10)
            showTab(window, 15)
            const widgets = page.contentStack.children[15]
            verify(widgets.item !== null)
            compare(page.implicitWidth, widgets.implicitWidth + 10)
            showTab(window, 0)
            compare(page.implicitWidth, page.contentStack.children[0].implicitWidth + 10)
        }

        // General

        function test_generalCompanyRequired() {
            const window = openWindow()
            PageScreenshot.waitForRendering(window)
            PageScreenshot.save(window, "preferences-general")
            const company = field(window.item, "company")
            compare(company.text, window.editModel.companyName)
            verify(company.text !== "")
            const bulks = PageStandIn.requests("preferences/bulk", "POST")
            click(company.textField)
            keySequence(StandardKey.SelectAll)
            keyClick(Qt.Key_Delete)
            compare(window.editModel.companyName, "")
            click(field(window, "applyButton"))
            compare(field(window, "notifier").text, "Please fill all required fields correctly.")
            wait(50)
            compare(PageStandIn.requests("preferences/bulk", "POST"), bulks)
            PageScreenshot.waitForRendering(window)
            PageScreenshot.save(window, "preferences-general-company-cleared")
        }

        function test_generalWeekType() {
            const window = openWindow()
            const weekType = field(window.item, "orderPlanningWeekType")
            const sunSat = weekType.indexOfValue("sun-sat")
            weekType.currentIndex = sunSat
            apply(window)
            click(weekType)
            tryVerify(function() { return weekType.popup.opened })
            const monSun = weekType.indexOfValue("mon-sun")
            verify(monSun >= 0)
            if (monSun > sunSat)
                keyClick(Qt.Key_Down)
            else
                keyClick(Qt.Key_Up)
            keyClick(Qt.Key_Return)
            tryVerify(function() { return !weekType.popup.opened })
            compare(weekType.currentText, "Mon-Sun")
            compare(window.editModel.orderPlanningWeekType, "mon-sun")
            apply(window)
            compare(PageStandIn.loginConfig()["OrderPlanningWeekType/0"], "mon-sun")
        }

        // Accounting

        // The dialogs made from here on choose answer, a file's path.
        function accountingWindow(answer) {
            PreferencesWalk.answerFileDialogs(answer === undefined ? "" : answer)
            const window = openWindow()
            showTab(window, 2)
            const tab = window.item.accountingTab
            tryVerify(function() { return tab.companyRow.box.count > 1 })
            return window
        }

        function test_accountingCompanySwitchKeepsEdit() {
            const window = accountingWindow()
            const tab = window.item.accountingTab
            const box = tab.companyRow.box
            const a = shownCompany(tab.companyRow)
            const b = otherCompany(tab.companyRow)
            const before = PageStandIn.loginConfig()
            const check = field(tab, "invoiceNoticeForDirect")
            const notice = field(tab, "invoiceDirectNotice")
            if (!check.checked)
                click(check)
            verify(notice.enabled)
            typeInto(notice, "remit to lockbox 4471")
            tryCompare(window.editModel, "invoiceDirectNotice", "remit to lockbox 4471")
            // The area follows its box; unticked, the text stays.
            click(check)
            verify(!notice.enabled)
            compare(notice.text, "remit to lockbox 4471")
            click(check)

            chooseCompany(tab.companyRow, b)
            compare(window.editModel.accountingInvoicingCompany, Number(b))
            compare(notice.text, String(before["InvoiceDirectNotice/" + b] || ""))
            chooseCompany(tab.companyRow, a)
            compare(notice.text, "remit to lockbox 4471")
            apply(window)
            const after = PageStandIn.loginConfig()
            compare(after["InvoiceDirectNotice/" + a], "remit to lockbox 4471")
            compare(String(after["InvoiceDirectNotice/" + b] || ""), String(before["InvoiceDirectNotice/" + b] || ""))
        }

        // The delete button follows the image of the company shown.
        function test_accountingDeleteFollowsImage() {
            const window = accountingWindow()
            const tab = window.item.accountingTab
            const box = tab.companyRow.box
            for (let i = 0; i < Math.min(box.count, 3); ++i) {
                const id = valueAt(box, i)
                chooseCompany(tab.companyRow, id)
                const stored = size(PageStandIn.content("companies/" + id + "/config-files/company-logo")) > 0
                const block = field(tab, "companyLogoBlock")
                tryVerify(function() { return (window.editModel.invoiceCompanyLogo !== "") === stored }, 5000)
                compare(field(block, "delete").enabled, stored)
                if (stored) {
                    PageScreenshot.waitForRendering(window)
                    PageScreenshot.save(window, "preferences-accounting")
                }
            }
        }

        function test_accountingImageSize_data() {
            return [
                {tag: "51200 bytes", size: 51200, sent: true},
                {tag: "51201 bytes", size: 51201, sent: false}
            ]
        }

        function test_accountingImageSize(data) {
            const file = PreferencesWalk.sizedPngFile("direct-" + data.size + ".png", "#1565c0", data.size)
            verify(file !== "")
            const window = accountingWindow(file)
            const tab = window.item.accountingTab
            const box = tab.companyRow.box
            const company = valueAt(box, box.count - 1)
            chooseCompany(tab.companyRow, company)
            const path = "companies/" + company + "/config-files/direct-invoice-logo"
            const posts = PageStandIn.requests(path, "POST")
            const errors = spy(window.editModel, "error")
            click(field(field(tab, "directImageBlock"), "add"))
            if (data.sent) {
                tryVerify(function() { return window.editModel.invoiceDirectImage !== "" }, 5000)
                compare(PageStandIn.requests(path, "POST"), posts + 1)
                compare(PageStandIn.content(path), PreferencesWalk.fileBytes(file))
                verify(field(field(tab, "directImageBlock"), "delete").enabled)
                click(field(field(tab, "directImageBlock"), "delete"))
                tryCompare(window.editModel, "invoiceDirectImage", "")
                compare(size(PageStandIn.content(path)), 0)
            } else {
                tryCompare(errors, "count", 1)
                compare(errors.signalArguments[0][0], "File size must be less than 50 Kb!")
                compare(field(window, "notifier").text, "File size must be less than 50 Kb!")
                wait(50)
                compare(PageStandIn.requests(path, "POST"), posts)
            }
        }

        // A file that is no picture is refused with the server's reason; the stored image stays.
        function test_accountingImageNotPng() {
            const window = accountingWindow(PreferencesWalk.textFile("notice.png"))
            const tab = window.item.accountingTab
            const company = shownCompany(tab.companyRow)
            const path = "companies/" + company + "/config-files/invoice-logo"
            const stored = PageStandIn.content(path)
            const errors = spy(window.editModel, "error")
            click(field(field(tab, "factoringImageBlock"), "add"))
            tryCompare(errors, "count", 1, 5000)
            compare(field(window, "notifier").text, "The image must be a PNG file.")
            compare(PageStandIn.content(path), stored)
        }

        // A click on the logo opens it in the viewer at its own address; turned grey
        // and approved, it is stored with one PUT there and the frame shows it again.
        function test_accountingViewerEdit() {
            const window = accountingWindow(PreferencesWalk.pngFile("northwind-logo.png", "#c62828"))
            const tab = window.item.accountingTab
            const company = shownCompany(tab.companyRow)
            const path = "companies/" + company + "/config-files/company-logo"
            click(field(field(tab, "companyLogoBlock"), "add"))
            tryVerify(function() { return window.editModel.invoiceCompanyLogo !== "" }, 5000)
            verify(!PreferencesWalk.isGrey(PageStandIn.content(path)))

            const viewer = tab.fileViewer
            click(field(field(tab, "companyLogoBlock"), "frame"))
            tryVerify(function() { return viewer.opened })
            compare(viewer.viewerController.path, window.editModel.getConfigImageEndpoint(Preferences.CompanyLogo))
            compare(viewer.viewerController.path, path)
            const tool = function(name) {
                const item = findChild(viewer.contentItem, name)
                waitForItemPolished(findChild(viewer.contentItem, "fileToolRow"))
                verify(item !== null, name)
                return item
            }
            click(tool("editTool"))
            tryVerify(function() { return viewer.viewer.isEditMode })
            click(tool("grayscaleTool"))
            PageScreenshot.waitForRendering(viewer.contentItem)
            PageScreenshot.save(viewer.contentItem, "preferences-logo-grey")
            const puts = PageStandIn.requests(path, "PUT")
            const gets = PageStandIn.requests(path, "GET")
            const updated = spy(viewer.viewerController, "updated")
            click(tool("approveTool"))
            updated.wait(10000)
            compare(PageStandIn.requests(path, "PUT"), puts + 1)
            verify(PreferencesWalk.isGrey(PageStandIn.content(path)))
            // The frame is filled again from the server.
            tryVerify(function() { return PageStandIn.requests(path, "GET") > gets }, 5000)
            viewer.close()
            tryVerify(function() { return PreferencesWalk.isGreyDataUrl(window.editModel.invoiceCompanyLogo) }, 5000)
            PageScreenshot.waitForRendering(window)
            PageScreenshot.save(window, "preferences-logo-grey-frame")
        }

        function test_accountingDefaultSubjectAndCutoff() {
            const window = accountingWindow()
            const tab = window.item.accountingTab
            const subject = field(tab, "directBillingProviderSubject")
            typeInto(subject, "Invoice")
            compare(subject.text, "Invoice")
            tryCompare(window.editModel, "directBillingProviderSubject", "Invoice")
            click(field(tab, "defaultSubject"))
            compare(subject.text, "<InvDate>,<LoadNumber>,<Customer>,<InvCompany>,<InvNumber>,<InvAmount>")

            // "Hide Cutoff Date" is one value for every company.
            const box = tab.companyRow.box
            const a = shownCompany(tab.companyRow)
            const b = otherCompany(tab.companyRow)
            const cutoff = field(tab, "settlementsHideCutoffDate")
            const was = cutoff.checked
            click(cutoff)
            chooseCompany(tab.companyRow, b)
            compare(cutoff.checked, !was)
            chooseCompany(tab.companyRow, a)
            apply(window)
            const after = PageStandIn.loginConfig()
            compare(after["SettlementsHideCutoffDate/0"], was ? "0" : "1")
            compare(after["SettlementsHideCutoffDate/" + a], undefined)
            // The default subject is the company-wide one: the company keeps none of its own.
            compare(after["DirectBillingProviderSubject/" + a] || after["DirectBillingProviderSubject/0"],
                    "<InvDate>,<LoadNumber>,<Customer>,<InvCompany>,<InvNumber>,<InvAmount>")
            click(cutoff)
            apply(window)
        }

        // RC/BOL

        function test_rcZipReports() {
            PageStandIn.create("zips", {zip: "73301", city: "AUSTIN", state: "TX", nation: "USA"})
            PageStandIn.create("zips", {zip: "75201", city: "DALLAS", state: "TX", nation: "USA"})
            // The stored city is not the one the stored zip's look-up gives.
            compare(PageStandIn.send("POST", "preferences/bulk", [
                {key: {name: "RCZip", companyId: 0}, value: "73301"},
                {key: {name: "RCCity", companyId: 0}, value: "ROUND ROCK"},
                {key: {name: "RCState", companyId: 0}, value: "TX"}]), 200)
            signInFresh()
            const window = openWindow()
            showTab(window, 5)
            const tab = window.item.rcBolTab
            const zip = field(tab, "rcZip")
            const city = field(tab, "rcCity")
            const state = field(tab, "rcState")
            // The loaded zip's look-up only ends the loaded state.
            tryCompare(zip, "loaded", false, 5000)
            compare(zip.city, "AUSTIN")
            compare(city.text, "ROUND ROCK")
            compare(window.editModel.rcCity, "ROUND ROCK")
            PageScreenshot.waitForRendering(window)
            PageScreenshot.save(window, "preferences-rc-bol")

            // A zip the user picks fills city and state.
            typeInto(zip.textField, "75201")
            tryCompare(zip, "zip", "75201", 10000)
            tryCompare(city, "text", "DALLAS", 5000)
            compare(state.text, "TX")
            compare(window.editModel.rcCity, "DALLAS")
            compare(window.editModel.rcState, "TX")

            // A state of a letter and a digit cannot be typed; one letter is not enough to save.
            typeInto(state, "T1")
            compare(state.text, "T")
            const bulks = PageStandIn.requests("preferences/bulk", "POST")
            click(field(window, "applyButton"))
            compare(field(window, "notifier").text, "Please fill all required fields correctly.")
            compare(PageStandIn.requests("preferences/bulk", "POST"), bulks)
        }

        // 5,000 characters pasted into the instructions are kept whole and saved.
        function test_rcLongInstructions() {
            const window = openWindow()
            showTab(window, 5)
            const instructions = field(window.item.rcBolTab, "rcInstructions")
            const before = instructions.text
            const text = "Call dispatch 30 minutes before arrival. ".repeat(122).slice(0, 5000)
            instructions.selectAll()
            instructions.insert(0, text)
            instructions.remove(text.length, instructions.length)
            compare(instructions.text.length, 5000)
            tryCompare(window.editModel, "rcInstructions", text)
            apply(window)
            compare(PageStandIn.loginConfig()["RCInstructions/0"], text)
            instructions.text = before
            apply(window)
        }

        function test_bolCompanySwitchKeepsEdit() {
            const window = openWindow()
            showTab(window, 5)
            const tab = window.item.rcBolTab
            const row = tab.bolCompanyRow
            tryVerify(function() { return row.box.count > 1 })
            compare(field(tab, "bolNote").text, "\nBy default, company profile data will be used.")
            const a = shownCompany(row)
            const b = otherCompany(row)
            const address = field(tab, "bolCompanyAddress")
            typeInto(address, "9 DOCK ROAD")
            chooseCompany(row, b)
            verify(address.text !== "9 DOCK ROAD")
            chooseCompany(row, a)
            compare(address.text, "9 DOCK ROAD")
        }

        // Message Templates: every action locks the text until the model says it is done.
        function test_templatesLock_data() {
            return [
                {tag: "group chosen", action: "group", fail: false},
                {tag: "default", action: "default", fail: false},
                {tag: "save", action: "save", fail: false},
                {tag: "save failed", action: "save", fail: true}
            ]
        }

        function test_templatesLock(data) {
            const window = openWindow()
            showTab(window, 14)
            const box = window.item.messageTemplatesTab.orderBox
            const groups = PageStandIn.record("order-groups/list?limit=0").items
            verify(groups.length > 0)
            const group = groups[0]
            const combo = field(box, "group")
            const done = spy(window.editModel, "templateOrderGroupDone")
            if (data.action !== "group") {
                combo.currentIndex = combo.indexOfValue(group.id)
                combo.activated(combo.currentIndex)
                done.wait(5000)
                verify(!box.locked)
                done.clear()
            }
            if (data.fail)
                PageStandIn.script("PUT", "order-groups/" + group.id, [{"status": 500, "body": {"message": "Disk full"}}])
            if (data.action === "group") {
                combo.currentIndex = combo.indexOfValue(group.id)
                combo.activated(combo.currentIndex)
            } else {
                typeInto(box.textArea, "dock four")
                click(field(box, data.action))
            }
            verify(box.locked)
            verify(box.textArea.readOnly)
            done.wait(5000)
            verify(!box.locked)
            verify(!box.textArea.readOnly)
            if (data.fail)
                compare(field(window, "notifier").text, "Disk full")
            if (data.action === "save" && !data.fail) {
                compare(PageStandIn.record("order-groups/" + group.id).orderPickupTemplate, "dock four")
                PageStandIn.send("PUT", "order-groups/" + group.id, {orderPickupTemplate: group.orderPickupTemplate})
            }
            PageScreenshot.waitForRendering(window)
            PageScreenshot.save(window, "preferences-templates-" + data.tag.replace(/ /g, "-"))
        }

        // Shop

        function test_shopAccountsFollowCompany() {
            const window = openWindow()
            showTab(window, 16)
            const tab = window.item.shopTab
            verify(tab !== null)
            const row = tab.companyRow
            tryVerify(function() { return row.box.count > 1 })
            const b = otherCompany(row)
            chooseCompany(row, b)
            compare(row.box.actualValue, b)
            compare(window.editModel.shopInvoicingCompany, Number(b))
            compare(field(tab, "shopTaxCode").text, "BR-TAX")
            const account = field(tab, "shopPartsExpenseAccount")
            const lists = PageStandIn.requests("accounts/list/search", "GET")
            typeInto(account.textField, "a")
            // The suggestions asked for the typed name.
            tryVerify(function() {
                return PageStandIn.lastQueryItem("accounts/list/search", "search").indexOf("accountType") >= 0
            }, 5000)
            verify(PageStandIn.requests("accounts/list/search", "GET") > lists)
            const search = PageStandIn.lastQueryItem("accounts/list/search", "search")
            verify(search.indexOf('"accountType":{"$eq":"CostOfGoodsSold"}') >= 0, search)
            verify(search.indexOf('"companyId":{"$eq":' + b + '}') >= 0
                   || search.indexOf('"companyId":{"$eq":"' + b + '"}') >= 0, search)
            PageScreenshot.waitForRendering(window)
            PageScreenshot.save(window, "preferences-shop")
        }

        // The printer and paper size stay in this computer's configuration; a size
        // outside 0.01 to 12 inches cannot be saved.
        function test_shopPrinterLocal() {
            const window = openWindow()
            showTab(window, 16)
            const tab = window.item.shopTab
            const printer = field(tab, "shopActivePrinter")
            printer.currentIndex = printer.indexOfValue("Zebra ZD420 Labels")
            compare(window.editModel.shopActivePrinter, "Zebra ZD420 Labels")
            const width = field(tab, "shopPrinterPaperWidth")
            const height = field(tab, "shopPrinterPaperHeight")
            // Out of range: kept as typed, and the save is refused with its message.
            for (const wrong of ["13.5", "0"]) {
                typeInto(width, wrong)
                compare(width.text, wrong)
                verify(!width.acceptableInput)
                const bulks = PageStandIn.requests("preferences/bulk", "POST")
                click(field(window, "applyButton"))
                compare(field(window, "notifier").text, "Please fill all required fields correctly.")
                compare(PageStandIn.requests("preferences/bulk", "POST"), bulks)
            }
            typeInto(width, "4.1255")
            compare(width.text, "4.125")
            typeInto(width, "4.125")
            typeInto(height, "2.5")
            const before = PageStandIn.loginConfig()
            apply(window)
            compare(PreferencesWalk.storedLocally("BarcodePrinter"), "Zebra ZD420 Labels")
            compare(Number(PreferencesWalk.storedLocally("BarcodePaperWidth")), 4.125)
            compare(Number(PreferencesWalk.storedLocally("BarcodePaperHeight")), 2.5)
            const after = PageStandIn.loginConfig()
            for (const key of ["BarcodePrinter/0", "BarcodePaperWidth/0", "BarcodePaperHeight/0"])
                compare(after[key], before[key], key)
        }

        // TMS Admin

        function staffWindow() {
            verify(PageStandIn.signInAs("staff@velquor.example", 4, []))
            staffSession = true
            TestRights.setUserId(0)
            const window = openWindow()
            showTab(window, 18)
            verify(window.item.tmsAdminTab !== null)
            return window
        }

        function test_tmsAdminReload() {
            const window = staffWindow()
            PageScreenshot.waitForRendering(window)
            PageScreenshot.save(window, "preferences-tms-admin")
            const reloads = PageStandIn.requests("preferences/reload-config", "POST")
            click(field(window.item.tmsAdminTab, "reloadConfig"))
            tryVerify(function() { return PageStandIn.requests("preferences/reload-config", "POST") === reloads + 1 }, 5000)
            wait(100)
            compare(PageStandIn.refusals().filter(function(r) { return r.indexOf("reload-config") >= 0 }).length, 0)
        }

        function test_tmsAdminStartOrders_data() {
            return [
                {tag: "1000", text: "1000", shown: "1000", sent: true},
                {tag: "negative", text: "-5", shown: "5", sent: false},
                {tag: "zero", text: "0", shown: "0", sent: false},
                {tag: "letters", text: "abc", shown: "", sent: false}
            ]
        }

        // Only a whole number from 1 is confirmed: the minus and letters are not
        // taken, 0 offers no Ok, and Enter on an empty field sends nothing.
        function test_tmsAdminStartOrders(data) {
            const window = staffWindow()
            const tab = window.item.tmsAdminTab
            const dialog = tab.startOrdersDialog
            click(field(tab, "startOrdersFrom"))
            tryVerify(function() { return dialog.opened })
            const input = field(dialog.contentItem, "dialogTextField")
            verify(input.activeFocus)
            for (const c of data.text)
                keyClick(c)
            compare(input.text, data.shown)
            PageScreenshot.waitForRendering(window)
            if (data.sent)
                PageScreenshot.save(window, "preferences-start-orders")
            if (data.shown === "0")
                compare((dialog.standardButtons & Controls.Dialog.Ok) !== 0, false)
            if (data.shown === "5") {
                dialog.close()
                return
            }
            const posts = PageStandIn.requests("preferences/default-order-id", "POST")
            keyClick(Qt.Key_Return)
            if (data.sent) {
                tryVerify(function() { return PageStandIn.requests("preferences/default-order-id", "POST") === posts + 1 }, 5000)
                compare(PageStandIn.lastBody("preferences/default-order-id", "POST"), {orderId: 1000})
            } else {
                wait(100)
                compare(PageStandIn.requests("preferences/default-order-id", "POST"), posts)
                dialog.close()
            }
        }

        // Provider account tabs

        // A tab's account list, its account selected (the list asked again until it shows it).
        function accountsTab(window, data) {
            showTab(window, data.row)
            const content = window.item.contentStack.children[data.row].item
            verify(content !== null, data.tag)
            // The EDI tab holds two lists.
            return data.list ? content[data.list] : content
        }

        // The list was asked exactly once more than before: a later query of the
        // same list arrives after anything the tab might have sent in between.
        function listAskedOnce(tab, list, before) {
            tryVerify(function() { return PageStandIn.requests(list, "GET") >= before + 1 }, 5000)
            const now = PageStandIn.requests(list, "GET")
            tab.listModel.select()
            tryVerify(function() { return PageStandIn.requests(list, "GET") >= now + 1 }, 5000)
            compare(PageStandIn.requests(list, "GET"), before + 2)
        }

        function selectAccount(tab, id) {
            tryVerify(function() { return tab.table.count > 0 }, 5000)
            for (let row = 0; row < tab.table.count; ++row) {
                tab.table.currentRow = row
                if (String(tab.table.selectedId) === String(id))
                    return
            }
            fail("no account " + id)
        }

        function test_accountTabs_data() {
            return [
                {tag: "factoring", row: 3, popup: "factoringProvidersPopup", loader: "factoringProvidersLoader",
                    collection: "factoring-providers", width: 700, height: 300, closes: false, onSave: false,
                    built: true},
                {tag: "quickbooks", row: 4, popup: "qbProvidersPopup", loader: "qbProvidersLoader",
                    collection: "quickbooks-providers", width: 520, height: 630, closes: false, onSave: false,
                    built: true},
                {tag: "email", row: 6, popup: "emailServicePopup", loader: "emailServiceLoader",
                    collection: "email-smtp-providers", width: 400, height: 450, closes: false, onSave: false,
                    built: true},
                {tag: "services", row: 7, popup: "serviceProvidersPopup", loader: "serviceProvidersLoader",
                    collection: "service-providers", width: 400, height: 400, closes: true, onSave: false,
                    built: true, record: {type: "Twilio", login: "AC-SPARE"}},
                {tag: "express codes", row: 8, popup: "expressCodeProvidersPopup", loader: "expressCodeProvidersLoader",
                    collection: "express-code-providers", width: 400, height: 400, closes: true, onSave: false,
                    built: true},
                {tag: "eld", row: 9, popup: "eldProvidersPopup", loader: "eldProvidersLoader",
                    collection: "eld-providers", width: 400, height: 450, closes: false, onSave: false,
                    built: true},
                {tag: "fuel cards", row: 10, popup: "fuelCardsProvidersPopup", loader: "fuelCardsProvidersLoader",
                    collection: "fuel-card-providers", width: 400, height: 400, closes: false, onSave: true,
                    built: true},
                {tag: "tolls", row: 11, popup: "tollProvidersPopup", loader: "tollProvidersLoader",
                    collection: "toll-providers", width: 400, height: 300, closes: true, onSave: false,
                    built: true, record: {name: "Spare tolls", provider: "Ktag",
                                          startDate: new Date().toISOString().substring(0, 10)}},
                {tag: "edi providers", row: 12, list: "providersList", popup: "ediProvidersPopup",
                    loader: "ediProvidersLoader", collection: "edi-providers", width: 400, height: 250, closes: true,
                    onSave: false, built: true, record: {name: "SPARE EDI", url: "https://edi.example"}},
                {tag: "edi partnerships", row: 12, list: "partnershipsList", popup: "ediPartnershipsPopup",
                    loader: "ediPartnershipsLoader", collection: "edi-partnerships", width: 400, height: 250,
                    closes: true, onSave: false, built: true, record: {partnershipId: "SPARE-EDI"}},
                {tag: "load boards", row: 13, popup: "loadBoardProviderPopup", loader: "loadBoardProviderLoader",
                    collection: "load-board-providers", width: 400, height: 330, closes: false, onSave: false,
                    built: true},
                {tag: "api keys", row: 17, popup: "apiKeysPopup", loader: "apiKeysEditLoader",
                    collection: "api-keys", width: 400, height: 250, closes: true, onSave: false, built: true}
            ]
        }

        // Each tab: its popup and editor, the list asked again on the editor's close
        // (Fuel Cards on its saves), nothing asked after Escape, and the delete of
        // the selected account on Yes.
        function test_accountTabs(data) {
            const id = PageStandIn.create(data.collection, data.record || {name: "Spare " + data.tag})
            verify(id > 0)
            const window = openWindow()
            const tab = accountsTab(window, data)
            const popup = field(window.item, data.popup)
            compare(popup.loader.objectName, data.loader)
            compare(popup.editorWidth, data.width)
            compare(popup.editorHeight, data.height)
            compare(popup.closeOnSave, data.closes)
            compare(popup.requeryOnSave, data.onSave)
            compare(popup.listModel, tab.listModel)
            const edit = field(tab, "editAccount")
            const remove = field(tab, "deleteAccount")
            tab.table.currentRow = -1
            verify(!edit.enabled)
            verify(!remove.enabled)

            // A new account, cancelled: the editor exists as open returns.
            const list = data.collection + "/list"
            let asked = PageStandIn.requests(list, "GET")
            verify(!popup.loader.active)
            mouseClick(field(tab, "addAccount"))
            verify(popup.opened)
            verify(popup.editor !== null)
            compare(popup.editor.name, popup.editorName)
            compare(popup.editor.closeOnSave, data.closes)
            compare(popup.editor.width, data.width)
            compare(popup.editor.height, data.height)
            compare(popup.editor.editModel !== null, data.built === true)
            PageScreenshot.waitForRendering(window)
            if (data.built)
                PageScreenshot.save(window, "preferences-accounts-" + data.tag.replace(/ /g, "-"))
            if (data.onSave) {
                // Fuel Cards: each save asks again while the dialog stays open, and closing asks
                // once more, for a connection signed in after its last save.
                popup.editor.saved()
                verify(popup.opened)
                tryVerify(function() { return PageStandIn.requests(list, "GET") >= asked + 1 }, 5000)
                asked = PageStandIn.requests(list, "GET")
            }
            popup.editor.close()
            verify(!popup.opened)
            verify(!popup.loader.active)
            listAskedOnce(tab, list, asked)

            // Escape throws the editor away and asks nothing.
            selectAccount(tab, id)
            verify(edit.enabled)
            asked = PageStandIn.requests(list, "GET")
            mouseClick(edit)
            verify(popup.opened)
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return !popup.opened })
            verify(!popup.loader.active)
            tab.listModel.select()
            listAskedOnce(tab, list, asked)

            // Deleted after the question.
            mouseClick(remove)
            const dialog = tab.deleteDialog
            tryVerify(function() { return dialog.opened })
            compare(dialog.itemId, String(id))
            const deletes = PageStandIn.requests(data.collection + "/" + id, "DELETE")
            dialog.accept()
            tryVerify(function() { return PageStandIn.requests(data.collection + "/" + id, "DELETE") === deletes + 1 },
                      5000)
            tryVerify(function() { return PageStandIn.rows(data.collection + "/list?limit=0")
                .every(function(r) { return String(r.id) !== String(id) }) }, 5000)
        }

        // An id that is not a number of digits reaches no delete.
        function test_accountDeleteRefusesTextId_data() {
            return [
                {tag: "api keys", row: 17, collection: "api-keys", id: "key-1"},
                {tag: "factoring", row: 3, collection: "factoring-providers", id: "12a"},
                {tag: "empty", row: 17, collection: "api-keys", id: ""}
            ]
        }

        function test_accountDeleteRefusesTextId(data) {
            const window = openWindow()
            const tab = accountsTab(window, data)
            const path = data.collection + "/" + data.id
            const before = PageStandIn.requests(path, "DELETE")
            tab.deleteDialog.itemId = data.id
            tab.deleteDialog.open()
            tab.deleteDialog.accept()
            // A list query sent after it arrives; no delete came before.
            const list = data.collection + "/list"
            const asked = PageStandIn.requests(list, "GET")
            tab.listModel.select()
            tryVerify(function() { return PageStandIn.requests(list, "GET") > asked }, 5000)
            compare(PageStandIn.requests(path, "DELETE"), before)
        }

        // A new API key is shown once, before the list is asked again; reopened
        // later, the record brings no key.
        function test_apiKeyShownOnce() {
            const window = openWindow()
            const tab = accountsTab(window, {tag: "api keys", row: 17})
            const popup = field(window.item, "apiKeysPopup")
            const record = PageStandIn.created("api-keys", {name: "Dispatch board", type: "Read", active: true})
            verify(typeof record.apiKey === "string" && record.apiKey !== "", JSON.stringify(record))
            compare(PageStandIn.record("api-keys/" + record.id).apiKey, undefined)

            const list = "api-keys/list"
            const asked = PageStandIn.requests(list, "GET")
            mouseClick(field(tab, "addAccount"))
            popup.takeSecret(record)
            popup.editor.close()
            const dialog = popup.secretDialog
            tryVerify(function() { return dialog.opened })
            compare(findChild(dialog.contentItem, "newSecret").text, record.apiKey)
            PageScreenshot.waitForRendering(window)
            PageScreenshot.save(window, "preferences-api-key-shown")
            compare(PageStandIn.requests(list, "GET"), asked)
            dialog.close()
            tryVerify(function() { return PageStandIn.requests(list, "GET") === asked + 1 }, 5000)

            // A reply without a key (a later save, a reopening) shows nothing.
            popup.openEditor(String(record.id))
            popup.takeSecret(PageStandIn.record("api-keys/" + record.id))
            popup.editor.close()
            verify(!dialog.opened)
            tryVerify(function() { return PageStandIn.requests(list, "GET") === asked + 2 }, 5000)
        }

        // Highlighting

        readonly property int nameRole: Qt.UserRole + 1
        readonly property int earlyValueRole: Qt.UserRole + 5
        readonly property int earlyColorRole: Qt.UserRole + 7
        readonly property int failColorRole: Qt.UserRole + 8
        readonly property int groupRole: Qt.UserRole + 9

        function highlightTab(window) {
            showTab(window, 1)
            const tab = window.item.contentStack.children[1].item
            verify(tab !== null)
            tryCompare(tab, "loadingHighlights", false, 10000)
            tryVerify(function() { return tab.list.count > 0 }, 5000)
            return tab
        }

        function ruleIndex(tab, group, name) {
            const model = tab.editModel
            for (let i = 0; i < model.rowCount(); ++i) {
                const at = model.index(i, 0)
                if (model.data(at, groupRole) === group && model.data(at, nameRole) === name)
                    return i
            }
            fail("no rule " + group + " / " + name)
        }

        // The rule's row in view, made active on "Default".
        function ruleRow(tab, group, name) {
            const i = ruleIndex(tab, group, name)
            tab.editModel.setActive(i, true)
            tab.list.positionViewAtIndex(i, ListView.Center)
            waitForItemPolished(tab.list.contentItem)
            const row = tab.list.itemAtIndex(i)
            verify(row !== null)
            return row
        }

        function test_highlightingDefaultAndPreset() {
            const window = openWindow()
            const tab = highlightTab(window)
            const model = tab.editModel
            compare(model.highlightSetId, "")
            verify(!field(tab, "overrideHeader").visible)
            verify(!field(tab, "deletePreset").enabled)
            tryVerify(function() { return findChild(tab.list, "group_Trailer") !== null })
            verify(findChild(tab.list, "group_Trailer").enabled)
            PageScreenshot.waitForRendering(window)
            PageScreenshot.save(window, "preferences-highlighting-default")

            // Ok only for a name that is more than blanks.
            mouseClick(field(tab, "createPreset"))
            const dialog = tab.createDialog
            tryVerify(function() { return dialog.opened })
            const ok = dialog.standardButton(Controls.Dialog.Ok)
            const name = findChild(dialog.contentItem, "presetName")
            compare(name.text, "")
            verify(!ok.enabled)
            name.text = "   "
            verify(!ok.enabled)
            name.text = "  <b>Night</b> "
            verify(ok.enabled)
            mouseClick(ok)
            tryVerify(function() { return model.highlightSetId !== "" }, 10000)
            tryCompare(tab, "loadingHighlights", false, 10000)

            verify(field(tab, "overrideHeader").visible)
            verify(field(tab, "deletePreset").enabled)
            tryVerify(function() { return findChild(tab.list, "group_Trailer") !== null })
            verify(!findChild(tab.list, "group_Trailer").enabled)
            tab.list.positionViewAtIndex(0, ListView.Beginning)
            const first = tab.list.itemAtIndex(0)
            verify(!first.overrideEnabled)
            verify(!findChild(first, "active").enabled)
            mouseClick(findChild(first, "override"))
            tryVerify(function() { return first.overrideEnabled })
            verify(findChild(first, "active").enabled)
            PageScreenshot.waitForRendering(window)
            PageScreenshot.save(window, "preferences-highlighting-preset")
        }

        function test_highlightingFailToolTip_data() {
            return [
                {tag: "annual", group: "Driver", name: "Annual MVR (days past)",
                    ending: "a year after the last input date"},
                {tag: "quarterly", group: "Trailer", name: "Quarterly Inspection (days past)",
                    ending: "three months after last input date"},
                {tag: "other", group: "Ticket", name: "Court Date (days before)",
                    ending: "on the last input date in profile"}
            ]
        }

        function test_highlightingFailToolTip(data) {
            const window = openWindow()
            const tab = highlightTab(window)
            const row = ruleRow(tab, data.group, data.name)
            compare(findChild(row, "fail").toolTipText,
                    "Highlight the " + data.group + " in the list with this color starting " + data.ending)
        }

        // "Trailer Age (years)" allows its two warning cells only, active or not.
        function test_highlightingTrailerAgeCells() {
            const window = openWindow()
            const tab = highlightTab(window)
            const row = ruleRow(tab, "Trailer", "Trailer Age (years)")
            verify(findChild(row, "early").enabled)
            verify(findChild(row, "critical").enabled)
            verify(!findChild(row, "fail").enabled)
            verify(!findChild(row, "notification").enabled)
            verify(!findChild(row, "userTypes").enabled)
        }

        // A money threshold emptied passes an empty text; "12a" typed into a day count keeps its digits.
        function test_highlightingThresholds() {
            const window = openWindow()
            const tab = highlightTab(window)
            const model = tab.editModel
            const credit = ruleRow(tab, "Customer", "Credit Limit")
            const early = findChild(credit, "early")
            const money = findChild(early, "moneyThreshold")
            verify(money.visible)
            verify(!findChild(early, "threshold").visible)
            const i = ruleIndex(tab, "Customer", "Credit Limit")
            mouseClick(money)
            keySequence(StandardKey.SelectAll)
            keyClick(Qt.Key_Delete)
            keyClick(Qt.Key_Tab)
            compare(String(model.data(model.index(i, 0), earlyValueRole)), "")

            const plate = ruleRow(tab, "Truck", "Plate Expiration (days before)")
            const days = findChild(findChild(plate, "early"), "threshold")
            verify(days.visible)
            mouseClick(days)
            keySequence(StandardKey.SelectAll)
            for (const c of "12a")
                keyClick(c)
            compare(days.text, "12")
            keyClick(Qt.Key_Tab)
            const j = ruleIndex(tab, "Truck", "Plate Expiration (days before)")
            compare(String(model.data(model.index(j, 0), earlyValueRole)), "12")
        }

        // A cancelled choice changes nothing; the next one goes only to the swatch that opened it, without alpha.
        function test_highlightingColorGoesToItsSwatch() {
            const window = openWindow()
            const tab = highlightTab(window)
            const model = tab.editModel
            const row = ruleRow(tab, "Truck", "Plate Expiration (days before)")
            const i = ruleIndex(tab, "Truck", "Plate Expiration (days before)")
            const at = model.index(i, 0)
            const earlyBefore = model.data(at, earlyColorRole)
            mouseClick(findChild(findChild(row, "early"), "swatch"))
            tryVerify(function() { return tab.colorDialog.visible })
            tab.colorDialog.reject()
            tryVerify(function() { return !tab.colorDialog.visible })
            compare(model.data(at, earlyColorRole), earlyBefore)
            click(findChild(row, "fail"))
            tryVerify(function() { return tab.colorDialog.visible })
            tab.applyChosenColor(Qt.rgba(0.2, 0.4, 0.6, 0.5))
            tab.colorDialog.close()
            compare(model.data(at, failColorRole), "#336699")
            compare(model.data(at, earlyColorRole), earlyBefore)
        }

        // A partly checked section turns every rule on; the box then reads checked.
        // A change enables Save; another preset is then refused and the selector stays.
        function test_highlightingSectionAndSwitchRefused() {
            const window = openWindow()
            const tab = highlightTab(window)
            const model = tab.editModel
            const apply = field(window, "applyButton")
            verify(!apply.enabled)
            const plate = ruleIndex(tab, "Truck", "Plate Expiration (days before)")
            tab.list.positionViewAtIndex(plate, ListView.Center)
            waitForItemPolished(tab.list.contentItem)
            const row = tab.list.itemAtIndex(plate)
            // The user's click on the rule's box, then the section's state read again.
            click(findChild(row, "active"))
            verify(!row.active)
            tryVerify(function() { return apply.enabled })
            const section = findChild(tab.list, "group_Truck")
            verify(section !== null)
            tryCompare(section, "checkState", Qt.PartiallyChecked, 2000)
            click(section)
            tryVerify(function() { return row.active })
            compare(section.checkState, Qt.Checked)

            // Off again: a change the page has not saved.
            click(findChild(row, "active"))
            verify(!row.active)
            const presets = findChild(tab, "preset")
            tryVerify(function() { return presets.count > 1 }, 5000)
            const errors = spy(model, "error")
            presets.currentIndex = 1
            tryCompare(errors, "count", 1, 5000)
            compare(errors.signalArguments[0][0], "Apply the current highlighting changes before switching presets.")
            compare(model.highlightSetId, "")
            tryCompare(presets, "currentIndex", 0)
        }
    }
}
