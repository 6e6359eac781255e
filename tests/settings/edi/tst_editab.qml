import QtQuick
import QtQuick.Controls as Controls
import QtTest
import tms.test 1.0
import tms.utils 1.0

// The EDI tab of the preferences page in the editor window against the stand-in,
// as the demo administrator keeps the company's EDI providers and partnerships:
// the entry by its switch, the editor pages' labels, limits and look-ups, the
// provider's API key that is never shown again, and a provider with one
// partnership added, listed and deleted again.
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
        name: "EdiTab"
        when: windowShown

        readonly property int ediRow: 12

        function initTestCase() {
            verify(PageStandIn.ready)
            PageStandIn.applyLoginConfig()
            verify(PageStandIn.signInAs("admin@northwind.example", 4, []))
            verify(frame.status === Component.Ready, frame.errorString())
        }

        function init() {
            TestRights.set(4, [])
            TestRights.setUserId(7)
            PageStandIn.clearScripts()
            // The company's switch as the server gives it, never a value of this computer's own.
            PageStandIn.setServerValue(Config.EdiTendersEnabled, "1")
            // Typed names upper-cased, as a company has it by default.
            PageStandIn.setServerValue(Config.UppercaseFields, "1")
        }

        function cleanupTestCase() {
            PageStandIn.applyLoginConfig()
        }

        function spy(target, signalName) {
            return signalSpy.createObject(root, {target: target, signalName: signalName})
        }

        function field(item, name) {
            const found = findChild(item, name)
            verify(found !== null, name)
            return found
        }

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

        // The EDI tab, shown as a click on its entry shows it, both lists in.
        function ediTab(window) {
            const tabs = field(window, "tabPanel")
            tabs.currentIndex = ediRow
            window.item.tabPanelModel.data[ediRow].clicked()
            const tab = window.item.ediTab
            verify(tab !== null)
            tryVerify(function() { return tab.providersList.table.count > 0 && tab.partnershipsList.table.count > 0 },
                      10000)
            PageScreenshot.waitForRendering(window)
            return tab
        }

        // The editor page of a list's popup, opened by its Add button and loaded.
        function addInto(list, popup) {
            mouseClick(field(list, "addAccount"))
            verify(popup.opened)
            tryVerify(function() { return popup.editor.item !== null && popup.editor.editModel !== null })
            tryCompare(popup.editor.editModel, "loading", false)
            return popup.editor
        }

        // The label texts of an editor page's grid, in order.
        function labels(editor, anyField) {
            const grid = field(editor.item, anyField).parent
            const texts = []
            for (let i = 0; i < grid.children.length; ++i) {
                const child = grid.children[i]
                if (child.objectName === "" && typeof child.text === "string")
                    texts.push(child.text)
            }
            return texts
        }

        function typeInto(item, text) {
            mouseClick(item)
            keySequence(StandardKey.SelectAll)
            keyClick(Qt.Key_Delete)
            for (const c of text)
                keyClick(c)
        }

        // Types the start of a name into a look-up and takes the first suggestion.
        function pick(search, typed) {
            typeInto(search.textField, typed)
            tryVerify(function() { return search.suggestionPopup !== null && search.suggestionPopup.opened }, 10000, typed)
            tryVerify(function() { return search.suggestionPopup.list.itemAtIndex(0) !== null })
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            tryVerify(function() { return search.itemId !== "" }, 10000)
        }

        function selectRow(list, id) {
            tryVerify(function() {
                for (let row = 0; row < list.table.count; ++row) {
                    list.table.currentRow = row
                    if (String(list.table.selectedId) === String(id))
                        return true
                }
                return false
            }, 10000, "row " + id)
        }

        function rowsOf(collection) {
            return PageStandIn.record(collection + "/list?limit=0").items || []
        }

        // Switched off when the page is made, the entry stays hidden and nothing is listed.
        function test_hiddenWhileSwitchedOff_data() {
            return [
                {tag: "off", edi: "0", shown: false},
                {tag: "on", edi: "1", shown: true}
            ]
        }

        function test_hiddenWhileSwitchedOff(data) {
            PageStandIn.setServerValue(Config.EdiTendersEnabled, data.edi)
            const asked = PageStandIn.requests("edi-providers/list", "GET")
            const window = openWindow()
            compare(window.item.tabPanelModel.data[ediRow].visible, data.shown)
            compare(window.item.ediTab, null)
            compare(PageStandIn.requests("edi-providers/list", "GET"), asked)
            // Read once: switching it on the open page changes nothing.
            PageStandIn.setServerValue(Config.EdiTendersEnabled, data.edi === "1" ? "0" : "1")
            compare(window.item.tabPanelModel.data[ediRow].visible, data.shown)
        }

        // The provider page: its labels, limits and casing, Ok once changed, the
        // mandatory fields checked before anything is sent.
        function test_providerPageLimits() {
            const window = openWindow()
            const tab = ediTab(window)
            PageScreenshot.save(window, "edi-tab")
            const editor = addInto(tab.providersList, tab.providersPopup)
            compare(labels(editor, "name"), ["Name*", "Invoicing Company *", "Url*", "API Key *"])
            const ok = field(editor, "okButton")
            verify(!ok.enabled)
            verify(!field(editor, "applyButton").visible)
            verify(field(editor.item, "active").checked)

            const name = field(editor.item, "name")
            name.forceActiveFocus()
            name.insert(0, "x".repeat(60))
            compare(name.text.length, 50)
            typeInto(name, "sps east")
            compare(editor.editModel.name, "SPS EAST")
            verify(ok.enabled)
            const url = field(editor.item, "url")
            typeInto(url, "https://edi.example/Path")
            compare(editor.editModel.url, "https://edi.example/Path")
            url.insert(url.text.length, "y".repeat(100))
            compare(url.text.length, 100)
            const key = field(editor.item, "apiKey")
            typeInto(key.textField, "ab c")
            compare(editor.editModel.apiKey, "abc")
            key.textField.insert(3, "k".repeat(100))
            compare(key.textField.text.length, 100)

            // No company chosen: nothing goes out.
            const posts = PageStandIn.requests("edi-providers", "POST")
            mouseClick(ok)
            tryCompare(field(editor, "notifier"), "text", "Please fill all required fields correctly.")
            compare(PageStandIn.requests("edi-providers", "POST"), posts)
            PageScreenshot.waitForRendering(window)
            PageScreenshot.save(window, "edi-provider-required")
            const asked = PageStandIn.requests("edi-providers/list", "GET")
            mouseClick(field(editor, "cancelButton"))
            verify(!tab.providersPopup.opened)
            tryVerify(function() { return PageStandIn.requests("edi-providers/list", "GET") === asked + 1 }, 5000)
        }

        // The partnership page: labels, the id without blanks and never upper-cased,
        // and a provider look-up that offers active providers only.
        function test_partnershipPageLookUp() {
            const awake = PageStandIn.create("edi-providers", {name: "EDI AWAKE", active: true, url: "https://a.example"})
            const dormant = PageStandIn.create("edi-providers", {name: "EDI DORMANT", active: false,
                                                                 url: "https://d.example"})
            verify(awake > 0 && dormant > 0)
            const window = openWindow()
            const tab = ediTab(window)
            const editor = addInto(tab.partnershipsList, tab.partnershipsPopup)
            compare(labels(editor, "partnershipId"), ["Provider *", "Customer *", "Partnership ID *", "Update Interval"])
            compare(field(editor.item, "updateInterval").currentText, "15 minutes")

            const id = field(editor.item, "partnershipId")
            typeInto(id, "ab c-1")
            compare(editor.editModel.partnershipId, "abc-1")
            id.insert(id.text.length, "z".repeat(30))
            compare(id.text.length, 25)

            const provider = field(editor.item, "provider")
            typeInto(provider.textField, "EDI ")
            tryVerify(function() { return provider.suggestionPopup !== null && provider.suggestionPopup.opened }, 10000)
            tryVerify(function() { return provider.suggestionPopup.list.itemAtIndex(0) !== null })
            const shown = []
            for (let i = 0; i < provider.suggestionPopup.list.count; ++i) {
                const item = provider.suggestionPopup.list.itemAtIndex(i)
                if (item)
                    shown.push(item.rowText)
            }
            verify(shown.some(function(t) { return t.indexOf("EDI AWAKE") >= 0 }), shown.join("|"))
            verify(shown.every(function(t) { return t.indexOf("EDI DORMANT") < 0 }), shown.join("|"))
            PageScreenshot.waitForRendering(window)
            PageScreenshot.save(window, "edi-partnership-providers")
            const cancel = field(editor, "cancelButton")
            keyClick(Qt.Key_Escape)
            if (tab.partnershipsPopup.opened)
                mouseClick(cancel)
            verify(!tab.partnershipsPopup.opened)
            PageStandIn.send("DELETE", "edi-providers/" + awake, {})
            PageStandIn.send("DELETE", "edi-providers/" + dormant, {})
        }

        // The walk: a provider added with its key, reopened with the field empty, a
        // partnership for it saved with "1 hour" and listed so; both deleted again.
        function test_providerAndPartnershipWalk() {
            const companies = rowsOf("companies")
            const customers = rowsOf("customers")
            const window = openWindow()
            const tab = ediTab(window)
            const secret = "walk-key-93be1d"

            let editor = addInto(tab.providersList, tab.providersPopup)
            typeInto(field(editor.item, "name"), "walk edi")
            pick(field(editor.item, "company"), companies[0].name.slice(0, 4))
            typeInto(field(editor.item, "url"), "https://walk.example/edi")
            typeInto(field(editor.item, "apiKey").textField, secret)
            PageScreenshot.waitForRendering(window)
            PageScreenshot.save(window, "edi-provider-new")
            const company = companies.filter(function(c) { return String(c.id) === editor.editModel.companyId })[0]
            verify(company !== undefined)
            let asked = PageStandIn.requests("edi-providers/list", "GET")
            mouseClick(field(editor, "okButton"))
            tryVerify(function() { return !tab.providersPopup.opened }, 10000)
            compare(PageStandIn.lastBody("edi-providers", "POST").apiKey, secret)
            tryVerify(function() { return PageStandIn.requests("edi-providers/list", "GET") > asked }, 5000)
            const provider = rowsOf("edi-providers").filter(function(r) { return r.name === "WALK EDI" })[0]
            verify(provider !== undefined)
            compare(provider.companyName, company.name)
            compare(provider.hasApiKey, true)

            // Reopened: the key field is empty, says a key is kept, and is no longer required.
            selectRow(tab.providersList, provider.id)
            mouseClick(field(tab.providersList, "editAccount"))
            editor = tab.providersPopup.editor
            tryVerify(function() { return editor.editModel !== null && !editor.editModel.loading
                                          && editor.editModel.name === "WALK EDI" }, 10000)
            const key = field(editor.item, "apiKey")
            compare(key.textField.text, "")
            compare(key.textField.placeholderText, "Stored; type to replace")
            verify(!key.mandatory)
            PageScreenshot.waitForRendering(window)
            PageScreenshot.save(window, "edi-provider-reopened")
            typeInto(field(editor.item, "url"), "https://walk.example/edi2")
            mouseClick(field(editor, "okButton"))
            tryVerify(function() { return !tab.providersPopup.opened }, 10000)
            verify(!("apiKey" in PageStandIn.lastBody("edi-providers/" + provider.id, "PUT")))

            // A partnership through it, every 1 hour.
            editor = addInto(tab.partnershipsList, tab.partnershipsPopup)
            pick(field(editor.item, "provider"), "WALK")
            compare(editor.editModel.providerId, String(provider.id))
            pick(field(editor.item, "customer"), customers[0].name.slice(0, 4))
            typeInto(field(editor.item, "partnershipId"), "WALK-1")
            const interval = field(editor.item, "updateInterval")
            mouseClick(interval)
            tryVerify(function() { return interval.popup.opened })
            for (let i = interval.currentIndex; i < 3; ++i)
                keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            compare(interval.currentText, "1 hour")
            compare(editor.editModel.updateInterval, 60)
            asked = PageStandIn.requests("edi-partnerships/list", "GET")
            mouseClick(field(editor, "okButton"))
            tryVerify(function() { return !tab.partnershipsPopup.opened }, 10000)
            compare(PageStandIn.lastBody("edi-partnerships", "POST").updateInterval, "OneHour")
            tryVerify(function() { return PageStandIn.requests("edi-partnerships/list", "GET") > asked }, 5000)
            const partnership = rowsOf("edi-partnerships").filter(function(r) { return r.partnershipId === "WALK-1" })[0]
            verify(partnership !== undefined)
            selectRow(tab.partnershipsList, partnership.id)
            compare(tab.partnershipsList.table.columnText(1), "WALK EDI")
            // The interval's column, hidden at first, shown as the column chooser shows it.
            const columns = tab.partnershipsList.listModel.columns()
            const hiddenRole = 260
            compare(columns.data(columns.index(4, 0), hiddenRole), true)
            columns.setData(columns.index(4, 0), false, hiddenRole)
            tab.partnershipsList.listModel.select()
            selectRow(tab.partnershipsList, partnership.id)
            tryVerify(function() { return tab.partnershipsList.table.columnText(4) === "1 hour" }, 5000,
                      [0, 1, 2, 3, 4].map(function(c) { return tab.partnershipsList.table.columnText(c) }).join("|"))
            PageScreenshot.waitForRendering(window)
            PageScreenshot.save(window, "edi-tab-walk")
            columns.setData(columns.index(4, 0), true, hiddenRole)

            // The key is in no list or record the server gives out.
            for (const path of ["edi-providers/list?limit=0", "edi-providers/" + provider.id])
                verify(String(PageStandIn.content(path)).indexOf(secret) < 0, path)

            // The provider goes only once its partnership is gone.
            const errors = spy(window.editModel, "error")
            selectRow(tab.providersList, provider.id)
            mouseClick(field(tab.providersList, "deleteAccount"))
            const providerDialog = tab.providersList.deleteDialog
            tryVerify(function() { return providerDialog.opened })
            compare(providerDialog.width, 300)
            compare(providerDialog.title, "Do you want to delete the selected item(s)?")
            providerDialog.accept()
            errors.wait(5000)
            verify(String(errors.signalArguments[0][0]).indexOf("still has partnerships") >= 0)

            selectRow(tab.partnershipsList, partnership.id)
            mouseClick(field(tab.partnershipsList, "deleteAccount"))
            tryVerify(function() { return tab.partnershipsList.deleteDialog.opened })
            tab.partnershipsList.deleteDialog.accept()
            tryVerify(function() { return rowsOf("edi-partnerships").every(function(r) { return r.id !== partnership.id }) },
                      5000)
            selectRow(tab.providersList, provider.id)
            mouseClick(field(tab.providersList, "deleteAccount"))
            tryVerify(function() { return providerDialog.opened })
            providerDialog.accept()
            tryVerify(function() { return rowsOf("edi-providers").every(function(r) { return r.id !== provider.id }) },
                      5000)
            tryVerify(function() { return tab.providersList.table.count > 0 && tab.providersList.table.count
                                          === rowsOf("edi-providers").length }, 5000)
        }
    }
}
