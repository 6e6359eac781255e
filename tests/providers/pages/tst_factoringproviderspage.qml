import QtQuick
import QtQuick.Controls as Controls
import QtTest
import tms.enums 1.0
import tms.test 1.0
import tms.utils 1.0

// The factoring account page in the editor frame against the stand-in: the rows each
// provider shows, the limits and validators, Triumph's optional password, the default
// host and Love's default address on a provider change (not during a load), "Test
// environment" for the service's own user only, and an Apex sign-in through the
// stand-in's page.
Item {
    id: root

    width: 800
    height: 800

    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")

    Component {
        id: signalSpy

        SignalSpy {}
    }

    TestCase {
        name: "FactoringProvidersPage"
        when: windowShown

        property string companyId

        function initTestCase() {
            verify(PageStandIn.ready)
            companyId = String(PageStandIn.record("companies/list?fields=id").items[0].id)
            PageStandIn.setServerValue(Config.BillingProviderTriumphDefaultHost, "sftp.triumph.example")
            PageStandIn.setServerValue(Config.BillingProviderWexCapitalDefaultHost, "wex.example")
            PageStandIn.setServerValue(Config.BillingProviderLovesDefaultEmailTo, "orders@loves.example")
        }

        function init() {
            failOnWarning(/(FactoringProvidersPage|ProviderSignInDialog|ProviderConnectButton)\.qml/)
            TestRights.set(4, [])
            TestRights.setUserId(7)
        }

        function demoId(provider) {
            const items = PageStandIn.record("factoring-providers/list?fields=id,provider").items
            for (let i = 0; i < items.length; ++i) {
                if (items[i].provider === provider)
                    return String(items[i].id)
            }
            return ""
        }

        function openEditor() {
            verify(frame.status === Component.Ready, frame.errorString())
            const page = createTemporaryObject(frame, root, {name: "factoring_providers", width: 760, height: 420,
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

        function test_rows_data() {
            const all = ["email", "submittalFormEmail", "subject", "accessKey", "host", "user", "password",
                         "downloadPublicKey", "client", "connectButton", "sendOnlyApprovedOrdersFiles", "mergeFiles",
                         "sendSubmittalForm", "matchInvoicesByDriver"]
            const portal = ["host", "user", "password", "sendOnlyApprovedOrdersFiles"]
            return [
                {tag: "Customer Email", provider: FactoringProvider.CustomerEmail, shown: [], all: all},
                {tag: "Factoring Email", provider: FactoringProvider.FactoringEmail,
                 shown: ["email", "subject", "sendOnlyApprovedOrdersFiles", "mergeFiles", "sendSubmittalForm"],
                 emailCaption: "Email*", all: all},
                {tag: "Engage", provider: FactoringProvider.EngageFinancial, shown: portal, all: all},
                {tag: "RTS", provider: FactoringProvider.RTSFinancial, shown: portal.concat(["client"]),
                 clientCaption: "Client*", all: all},
                {tag: "TBS", provider: FactoringProvider.TBSFactoring,
                 shown: ["email", "client", "sendOnlyApprovedOrdersFiles"], clientCaption: "Client #*", all: all},
                {tag: "TAFS", provider: FactoringProvider.TAFS,
                 shown: ["accessKey", "user", "password", "sendOnlyApprovedOrdersFiles", "matchInvoicesByDriver"],
                 all: all},
                {tag: "Triumph", provider: FactoringProvider.Triumph, shown: portal.concat(["downloadPublicKey"]),
                 passwordCaption: "Password", all: all},
                {tag: "Saint John", provider: FactoringProvider.SaintJohn,
                 shown: ["client", "sendOnlyApprovedOrdersFiles"], clientCaption: "Client ID*", all: all},
                {tag: "Apex", provider: FactoringProvider.Apex, shown: ["connectButton", "sendOnlyApprovedOrdersFiles"],
                 all: all},
                {tag: "Loves", provider: FactoringProvider.LovesFinancial,
                 shown: ["email", "submittalFormEmail", "client", "sendOnlyApprovedOrdersFiles"],
                 emailCaption: "Send Orders To*", clientCaption: "Client ID*", all: all},
                {tag: "Porter", provider: FactoringProvider.PorterFreight,
                 shown: ["accessKey", "sendOnlyApprovedOrdersFiles"], all: all}
            ]
        }

        function test_rows(data) {
            const page = openEditor()
            loadRecord(page)
            const model = page.editModel
            verify(model.isNew)
            model.provider = data.provider
            wait(0)
            for (let i = 0; i < data.all.length; ++i) {
                const name = data.all[i]
                compare(field(page, name).visible, data.shown.indexOf(name) >= 0, name)
            }
            if (data.emailCaption)
                compare(field(page, "emailLabel").text, data.emailCaption)
            if (data.clientCaption)
                compare(field(page, "clientLabel").text, data.clientCaption)
            if (data.passwordCaption)
                compare(field(page, "passwordLabel").text, data.passwordCaption)
            verify(!field(page, "testEnv").visible)
            verify(!field(page, "company").isReadOnly)
            if (data.provider === FactoringProvider.Apex)
                compare(field(page, "connectButton").toolTipText, "Please save provider before connect")
            if (data.provider === FactoringProvider.Triumph)
                verify(!field(page, "downloadPublicKey").enabled)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "factoring-account-" + data.tag.replace(/[ .']+/g, "-"))
        }

        // What a field accepts per provider: a text a validator refuses (as a load would
        // bring it; it cannot be typed) and the length that typing stops at.
        function test_limits_data() {
            return [
                {tag: "host with a blank", provider: FactoringProvider.Compass, name: "host", text: "a b",
                 acceptable: false},
                {tag: "host", provider: FactoringProvider.Compass, name: "host", text: "sftp.compass.example",
                 acceptable: true},
                {tag: "Love's client with a blank", provider: FactoringProvider.LovesFinancial, name: "client",
                 text: "A 1", acceptable: false},
                {tag: "RTS client with a blank", provider: FactoringProvider.RTSFinancial, name: "client",
                 text: "R 1", acceptable: true},
                {tag: "TBS half an address", provider: FactoringProvider.TBSFactoring, name: "email", text: "a@b",
                 acceptable: false},
                {tag: "TBS two addresses", provider: FactoringProvider.TBSFactoring, name: "email",
                 text: "a@tbs.example,b@tbs.example", acceptable: false},
                {tag: "Factoring Email five addresses", provider: FactoringProvider.FactoringEmail, name: "email",
                 text: "a@f.example,b@f.example,c@f.example,d@f.example,e@f.example", acceptable: true},
                {tag: "Love's client of 11 typed", provider: FactoringProvider.LovesFinancial, name: "client",
                 typed: "ABCDEFGHIJK", kept: "ABCDEFGHIJ"},
                {tag: "RTS client of 51 typed", provider: FactoringProvider.RTSFinancial, name: "client",
                 typed: "R".repeat(51), kept: "R".repeat(50)}
            ]
        }

        function test_limits(data) {
            const page = openEditor()
            loadRecord(page)
            page.editModel.provider = data.provider
            wait(0)
            const input = field(page, data.name)
            if (data.typed === undefined) {
                page.editModel[data.name] = data.text
                wait(0)
                compare(input.text, data.text)
                compare(input.acceptableInput, data.acceptable)
                return
            }
            input.forceActiveFocus()
            for (const c of data.typed)
                keyClick(c)
            compare(input.text, data.kept)
            compare(page.editModel[data.name], data.kept)
        }

        // A Triumph account saves without a password; Wex Capital's needs one.
        function test_password_data() {
            return [{tag: "Triumph", provider: FactoringProvider.Triumph, saves: true},
                    {tag: "Wex Capital", provider: FactoringProvider.WexCapital, saves: false}]
        }

        function test_password(data) {
            const page = openEditor()
            loadRecord(page)
            const model = page.editModel
            model.companyId = companyId
            model.provider = data.provider
            model.host = "sftp.factor.example"
            model.user = "northwind"
            wait(0)
            const posts = PageStandIn.requests("factoring-providers", "POST")
            const saved = signalSpy.createObject(root, {target: model, signalName: "saved"})
            mouseClick(findChild(page, "applyButton"))
            if (data.saves) {
                saved.wait(5000)
                verify(saved.signalArguments[0][0])
                verify(field(page, "downloadPublicKey").enabled)
                verify(field(page, "company").isReadOnly)
            } else {
                wait(100)
                compare(PageStandIn.requests("factoring-providers", "POST"), posts)
                PageScreenshot.waitForRendering(page)
                PageScreenshot.save(page, "factoring-account-password-required")
            }
        }

        // After the load a change of provider fills the default host (or clears a typed
        // one) and Love's address; the values a load brings stay.
        function test_providerChange() {
            const page = openEditor()
            loadRecord(page, demoId("Triumph"))
            const model = page.editModel
            compare(model.host, "sftp.triumph.example")
            compare(model.user, "northwind")
            const combo = field(page, "provider")
            combo.currentIndex = combo.indexOfValue(FactoringProvider.WexCapital)
            combo.activated(combo.currentIndex)
            tryCompare(model, "host", "wex.example")
            combo.currentIndex = combo.indexOfValue(FactoringProvider.EngageFinancial)
            combo.activated(combo.currentIndex)
            tryCompare(model, "host", "")
            combo.currentIndex = combo.indexOfValue(FactoringProvider.LovesFinancial)
            combo.activated(combo.currentIndex)
            tryCompare(model, "email", "orders@loves.example")
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "factoring-account-loves-default")
            // A load again brings the stored values back untouched.
            loadRecord(page, demoId("Triumph"))
            compare(model.host, "sftp.triumph.example")
            compare(model.email, "")
        }

        // An address list refused while one address was allowed is judged anew.
        function test_revalidation() {
            const page = openEditor()
            loadRecord(page)
            const model = page.editModel
            model.provider = FactoringProvider.TBSFactoring
            model.email = "a@f.example,b@f.example"
            wait(0)
            const input = field(page, "email")
            verify(!input.acceptableInput)
            model.provider = FactoringProvider.FactoringEmail
            tryCompare(input, "acceptableInput", true)
            compare(model.email, "a@f.example,b@f.example")
        }

        function test_testEnvironment_data() {
            return [{tag: "service's user, TAFS", userId: 0, provider: FactoringProvider.TAFS, shown: true},
                    {tag: "service's user, Saint John", userId: 0, provider: FactoringProvider.SaintJohn, shown: true},
                    {tag: "service's user, Apex", userId: 0, provider: FactoringProvider.Apex, shown: true},
                    {tag: "service's user, Triumph", userId: 0, provider: FactoringProvider.Triumph, shown: false},
                    {tag: "company user, TAFS", userId: 7, provider: FactoringProvider.TAFS, shown: false}]
        }

        function test_testEnvironment(data) {
            TestRights.setUserId(data.userId)
            const page = openEditor()
            loadRecord(page)
            page.editModel.provider = data.provider
            wait(0)
            compare(field(page, "testEnv").visible, data.shown)
        }

        function choose(page, provider) {
            const combo = field(page, "provider")
            combo.currentIndex = combo.indexOfValue(provider)
            combo.activated(combo.currentIndex)
        }

        function apply(page) {
            const saved = signalSpy.createObject(root, {target: page.editModel, signalName: "saved"})
            mouseClick(findChild(page, "applyButton"))
            saved.wait(5000)
            verify(saved.signalArguments[0][0], page.editModel.errorText)
        }

        // A new TAFS account with its secrets; reopened it shows none; switched to Triumph
        // it takes the default host, saves without touching the secrets and downloads its
        // public key under the proposed name.
        function test_walk() {
            // The editor's save dialog answers with the name it proposes.
            const folder = PageStandIn.answerSaveDialogs()
            const page = openEditor()
            loadRecord(page)
            const model = page.editModel
            model.companyId = companyId
            choose(page, FactoringProvider.TAFS)
            tryCompare(model, "provider", FactoringProvider.TAFS)
            field(page, "accessKey").text = "tafs-access-key"
            field(page, "user").text = "northwind-tafs"
            field(page, "password").text = "tafs-password"
            apply(page)
            const id = model.itemId
            verify(id !== "0")
            const stored = PageStandIn.record("factoring-providers/" + id)
            verify(stored.hasAccessKey && stored.hasPassword)
            compare(stored.user, "northwind-tafs")

            loadRecord(page, id)
            compare(field(page, "password").text, "")
            compare(field(page, "accessKey").text, "")
            verify(field(page, "company").isReadOnly)
            choose(page, FactoringProvider.Triumph)
            tryCompare(model, "host", "sftp.triumph.example")
            field(page, "password").text = "triumph-password"
            apply(page)
            compare(PageStandIn.record("factoring-providers/" + id).provider, "Triumph")
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "factoring-account-walk-triumph")

            mouseClick(field(page, "downloadPublicKey"))
            tryVerify(() => PageStandIn.filesIn(folder).length === 1, 5000)
            compare(PageStandIn.filesIn(folder), ["triumph-" + id + ".pub"])
        }

        // Connect on the demo's Apex account (signed out first), Allow on the stand-in's
        // Apex page: connected.
        function test_apexSignIn() {
            const id = demoId("Apex")
            verify(id !== "")
            PageStandIn.send("POST", "factoring-providers/" + id + "/logout", {})
            const page = openEditor()
            loadRecord(page, id)
            const model = page.editModel
            verify(!model.loggedIn)
            const button = field(page, "connectButton")
            compare(button.text, "Connect")
            mouseClick(findChild(button, "innerButton"))
            const popup = findChild(page.item, "signInPopup")
            tryCompare(popup, "opened", true)
            tryVerify(() => popup.currentAddress.indexOf("/apex/authorize?state=") >= 0
                             && popup.loadProgress === 100, 60000)
            const view = findChild(popup, "signInView")
            PageScreenshot.waitForRendering(view)
            PageScreenshot.save(popup.contentItem, "factoring-account-apex-page")
            view.runJavaScript("document.getElementById('allow').click()")
            tryCompare(model, "loggedIn", true, 20000)
            tryCompare(popup, "opened", false)
            compare(button.text, "Disconnect")
            verify(PageStandIn.record("factoring-providers/" + id).loggedIn)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "factoring-account-apex-connected")
        }
    }
}
