import QtQuick
import QtQuick.Controls as Controls
import QtTest
import tms.enums 1.0
import tms.models 1.0
import tms.test 1.0
import tms.utils 1.0
import "qrc:/qml/pages/edit/preferences" as Preferences

// The ELD provider page in the editor frame against the stand-in: the rows and
// the API key caption of every provider, the Login validator of ELD accounts
// only, an ELD account saved without a host, a Motive account connected at the
// stand-in's Motive page, whose API key is then locked, and the administrator's
// round in the preferences popup with the ELD menu following it.
Item {
    id: root

    width: 1000
    height: 800

    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")

    Component {
        id: signalSpy

        SignalSpy {}
    }

    // The editor as the preferences page hosts it.
    Component {
        id: preferencesPopup

        Preferences.ProviderEditorPopup {
            editorName: "eld_providers"
            editorWidth: 400
            editorHeight: 450
            closeOnSave: false
        }
    }

    Component {
        id: eldMenu

        EldMenuModel {}
    }

    TestCase {
        name: "EldProvidersPage"
        when: windowShown

        readonly property var optional: ["matchDocumentBy", "host", "login", "password", "connectButton"]

        function initTestCase() {
            verify(PageStandIn.ready)
        }

        function init() {
            failOnWarning(/(EldProvidersPage|WebViewMotivePopup|ProviderSignInDialog)\.qml/)
            TestRights.set(4, [])
            TestRights.setUserId(7)
        }

        function openEditor() {
            verify(frame.status === Component.Ready, frame.errorString())
            const page = createTemporaryObject(frame, root, {name: "eld_providers", width: 420, height: 560,
                                                             closeOnSave: false})
            verify(page !== null)
            verify(page.item !== null)
            return page
        }

        function loadRecord(page, id) {
            const loaded = signalSpy.createObject(root, {target: page.editModel, signalName: "loaded"})
            page.load(id === undefined ? "" : String(id), id === undefined)
            loaded.wait(5000)
            tryCompare(page.editModel, "loading", false)
            wait(0)
        }

        function field(page, name) {
            const found = findChild(page.item, name)
            verify(found !== null, name)
            return found
        }

        function typeInto(control, text) {
            control.forceActiveFocus()
            control.selectAll()
            keyClick(Qt.Key_Delete)
            for (const key of text)
                keyClick(key)
        }

        function choose(box, value) {
            box.currentIndex = box.indexOfValue(value)
            box.activated(box.currentIndex)
        }

        function companyId() {
            return String(PageStandIn.record("companies/list?fields=id").items[0].id)
        }

        function test_providerRows_data() {
            return [
                {tag: "blank", provider: EldProvider.None, shown: [], apiKey: "API Key*"},
                {tag: "ELD", provider: EldProvider.ELD, shown: ["host", "login", "password"], apiKey: "API Key*"},
                {tag: "Motive", provider: EldProvider.Motive, shown: ["matchDocumentBy", "connectButton"],
                 apiKey: "API Key"},
                {tag: "Samsara", provider: EldProvider.Samsara, shown: [], apiKey: "API Key*"},
                {tag: "TrackEnsure", provider: EldProvider.TrackEnsure, shown: [], apiKey: "API Key*"},
                {tag: "AlfaELD", provider: EldProvider.AlfaELD, shown: [], apiKey: "API Key*"},
                {tag: "SwiftELD", provider: EldProvider.SwiftELD, shown: [], apiKey: "API Key*"}
            ]
        }

        // Besides the common rows a new account shows exactly what its provider needs.
        function test_providerRows(data) {
            const page = openEditor()
            loadRecord(page)
            choose(field(page, "provider"), data.provider)
            compare(page.editModel.provider, data.provider)
            wait(0)
            for (const name of ["active", "name", "company", "provider", "apiKey", "matchDriverBy", "matchTruckBy",
                                "importDrivers", "importTrucks"])
                verify(field(page, name).visible, name)
            for (const name of optional)
                compare(field(page, name).visible, data.shown.indexOf(name) >= 0, name)
            compare(field(page, "apiKeyLabel").text, data.apiKey)
            compare(field(page, "apiKey").mandatory, data.provider !== EldProvider.Motive)
            compare(field(page, "matchTruckBy").currentText, "By Unit number")
            if (data.provider === EldProvider.ELD)
                compare(field(page, "host").placeholderText, page.editModel.roviloHost)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "eld-provider-" + data.tag.toLowerCase())
        }

        function test_loginValidator_data() {
            return [
                {tag: "ELD", provider: EldProvider.ELD, saves: false},
                {tag: "Samsara, login hidden", provider: EldProvider.Samsara, saves: true}
            ]
        }

        // A Login that holds no e-mail address stops the save of an ELD account only.
        function test_loginValidator(data) {
            const page = openEditor()
            loadRecord(page)
            const model = page.editModel
            choose(field(page, "provider"), EldProvider.ELD)
            typeInto(field(page, "login"), "not an address")
            choose(field(page, "provider"), data.provider)
            typeInto(field(page, "name"), "Validator " + data.tag)
            typeInto(field(page, "apiKey").textField, "key-1")
            model.companyId = companyId()
            const posts = PageStandIn.requests("eld-providers", "POST")
            const saved = signalSpy.createObject(root, {target: model, signalName: "saved"})
            mouseClick(findChild(page, "applyButton"))
            if (data.saves) {
                tryCompare(saved, "count", 1, 5000)
                verify(saved.signalArguments[0][0], model.errorText())
                PageStandIn.send("DELETE", "eld-providers/" + model.itemId, {})
            } else {
                tryCompare(findChild(page, "notifier"), "text", "Please fill all required fields correctly.")
                compare(PageStandIn.requests("eld-providers", "POST"), posts)
                verify(model.isNew)
                PageScreenshot.save(page, "eld-provider-login-refused")
            }
        }

        // An ELD account saved without a host takes the tracking application's address.
        function test_eldAccountWithoutHost() {
            const page = openEditor()
            loadRecord(page)
            const model = page.editModel
            choose(field(page, "provider"), EldProvider.ELD)
            typeInto(field(page, "name"), "Rovilo Nights")
            typeInto(field(page, "apiKey").textField, "rovilo-key")
            typeInto(field(page, "login"), "nights@northwind.example")
            typeInto(field(page, "password").textField, "N1ghts-pass")
            model.companyId = companyId()
            const saved = signalSpy.createObject(root, {target: model, signalName: "saved"})
            mouseClick(findChild(page, "applyButton"))
            tryCompare(saved, "count", 1, 5000)
            verify(saved.signalArguments[0][0], model.errorText())
            const stored = PageStandIn.record("eld-providers/" + model.itemId)
            compare(stored.host, model.roviloHost)
            compare(stored.login, "nights@northwind.example")
            verify(stored.hasPassword)
            // The secrets are not shown again; the key is no longer required.
            compare(field(page, "password").text, "")
            compare(field(page, "apiKeyLabel").text, "API Key")
            PageScreenshot.save(page, "eld-provider-eld-saved")
            PageStandIn.send("DELETE", "eld-providers/" + model.itemId, {})
        }

        // Presses a link of the page in the sign-in view as the user would.
        function press(popup, link) {
            const view = findChild(popup, "signInView")
            verify(view !== null)
            view.runJavaScript("document.getElementById('" + link + "').click()")
        }

        // A new Motive account cannot connect; saved, it connects at the stand-in's
        // Motive page, the final page loaded once, and its API key is locked while
        // signed in; Disconnect unlocks it.
        function test_motiveSignIn() {
            const page = openEditor()
            loadRecord(page)
            const model = page.editModel
            choose(field(page, "provider"), EldProvider.Motive)
            const button = field(page, "connectButton")
            verify(!button.buttonEnabled)
            compare(button.toolTipText, "Please save provider before connect")
            typeInto(field(page, "name"), "Motive Nights")
            model.companyId = companyId()
            const saved = signalSpy.createObject(root, {target: model, signalName: "saved"})
            mouseClick(findChild(page, "applyButton"))
            tryCompare(saved, "count", 1, 5000)
            verify(saved.signalArguments[0][0], model.errorText())
            tryCompare(button, "buttonEnabled", true)
            compare(button.text, "Connect")
            // Unsaved edits do not keep Connect off.
            typeInto(field(page, "name"), "Motive Nights 2")
            verify(button.buttonEnabled)

            const popup = findChild(page.item, "signInPopup")
            const finalPages = PageStandIn.requests("/integrations", "GET")
            mouseClick(findChild(button, "innerButton"))
            tryCompare(popup, "opened", true)
            compare(popup.width, 850)
            compare(popup.height, 690)
            verify(model.processing)
            verify(!model.connectButtonEnabled)
            tryVerify(() => popup.url.indexOf("/motive/authorize?state=") >= 0 && popup.loadProgress === 100, 60000)
            PageScreenshot.save(popup.contentItem, "eld-provider-motive-page")
            press(popup, "allow")
            tryCompare(model, "loggedIn", true, 20000)
            tryCompare(popup, "opened", false)
            verify(!model.processing)
            compare(PageStandIn.requests("/integrations", "GET"), finalPages + 1)
            compare(button.text, "Disconnect")
            compare(button.color, ButtonColors.Red)
            const apiKey = field(page, "apiKey")
            verify(!apiKey.enabled)
            compare(field(page, "apiKeyLabel").text, "API Key")
            compare(PageStandIn.record("eld-providers/" + model.itemId).loggedIn, true)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "eld-provider-motive-signed-in")

            mouseClick(findChild(button, "innerButton"))
            tryCompare(model, "loggedIn", false, 5000)
            tryCompare(button, "buttonEnabled", true)
            verify(apiKey.enabled)
            PageStandIn.send("DELETE", "eld-providers/" + model.itemId, {})
        }

        function menuTitles(menu) {
            const titles = []
            for (let row = 0; row < menu.rowCount(); ++row)
                titles.push(menu.data(menu.index(row, 0), 257))
            return titles
        }

        // Preferences -> ELD -> Add: an ELD account with login and password and no
        // host is saved with the default address and joins the ELD menu at once,
        // whose entry hands over its access data; unticking Active removes it.
        function test_walkInPreferencesPopup() {
            PageStandIn.setServerValue(Config.ActiveEldProviders, [])
            const menu = createTemporaryObject(eldMenu, root)
            compare(menu.rowCount(), 0)
            const host = createTemporaryObject(preferencesPopup, root)
            host.openEditor("0", true)
            tryCompare(host, "opened", true)
            const editor = host.editor
            verify(editor !== null && editor.item !== null)
            const model = editor.editModel
            tryCompare(model, "loading", false, 5000)
            choose(field(editor, "provider"), EldProvider.ELD)
            typeInto(field(editor, "name"), "Rovilo Walk")
            typeInto(field(editor, "apiKey").textField, "walk-key")
            typeInto(field(editor, "login"), "walk@northwind.example")
            typeInto(field(editor, "password").textField, "W4lk-pass")
            const company = PageStandIn.record("companies/list?fields=id,name").items[0]
            const companyField = field(editor, "company")
            typeInto(companyField.textField, company.name)
            field(editor, "name").forceActiveFocus()
            tryVerify(() => model.companyId === String(company.id), 10000)
            PageScreenshot.save(host.contentItem, "eld-walk-new")
            const saved = signalSpy.createObject(root, {target: model, signalName: "saved"})
            mouseClick(findChild(editor, "applyButton"))
            tryCompare(saved, "count", 1, 5000)
            verify(saved.signalArguments[0][0], model.errorText())
            compare(PageStandIn.record("eld-providers/" + model.itemId).host, model.roviloHost)
            tryVerify(() => menu.rowCount() === 1, 10000)
            compare(menuTitles(menu), ["ROVILO WALK"])

            const access = signalSpy.createObject(root, {target: menu, signalName: "finished"})
            menu.retrieveLoginInfo(0)
            tryCompare(access, "count", 1, 10000)
            compare(Array.from(access.signalArguments[0]), ["ROVILO WALK", model.roviloHost, "walk@northwind.example", "W4lk-pass"])
            PageScreenshot.save(host.contentItem, "eld-walk-saved")

            mouseClick(field(editor, "active"))
            compare(model.active, false)
            mouseClick(findChild(editor, "applyButton"))
            tryCompare(saved, "count", 2, 5000)
            verify(saved.signalArguments[1][0], model.errorText())
            tryVerify(() => menu.rowCount() === 0, 10000)
            host.close()
            PageStandIn.send("DELETE", "eld-providers/" + model.itemId, {})
        }
    }
}
