import QtQuick
import QtQuick.Controls as Controls
import QtTest
import tms.enums 1.0
import tms.test 1.0
import tms.utils 1.0

// The fuel-card provider connection page in the editor frame against the
// stand-in: the rows and captions of every provider, the policy without blanks,
// the server's mailbox of a Default connection and its copy button, the Custom
// mail server, the Motive sign-in button, the sign-in popup's closing rule, one
// whole sign-in at the stand-in's Motive page, and the administrator's round in
// the preferences popup.
Item {
    id: root

    width: 1000
    height: 800

    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")

    Component {
        id: signalSpy

        SignalSpy {}
    }

    // Where a test reads the clipboard: what a paste puts here.
    TextInput {
        id: pasteTarget

        visible: false
    }

    // The editor as the preferences page hosts it: an editor frame named
    // "fuel_card_providers" in a popup of 400 by 400.
    Component {
        id: preferencesPopup

        Controls.Popup {
            readonly property Item editor: frameLoader.item

            function openConnection(id) {
                open()
                if (id === undefined)
                    editor.load("", true)
                else
                    editor.load(String(id))
            }

            parent: Controls.Overlay.overlay
            anchors.centerIn: parent
            width: 400
            height: 400
            modal: true
            closePolicy: Controls.Popup.NoAutoClose
            padding: 0

            contentItem: Loader {
                id: frameLoader

                Component.onCompleted: setSource("qrc:/qml/EditViewPage.qml",
                                                 {name: "fuel_card_providers", closeOnSave: false})
            }
        }
    }

    TestCase {
        name: "FuelCardsProvidersPage"
        when: windowShown

        readonly property var optional: ["type", "host", "port", "encryption", "login", "copyLogin", "password",
                                         "testEnv", "subject", "connectButton"]

        function initTestCase() {
            verify(PageStandIn.ready)
        }

        function init() {
            failOnWarning(/(FuelCardsProvidersPage|WebViewMotivePopup|ProviderSignInDialog)\.qml/)
            TestRights.set(4, [])
            TestRights.setUserId(7)
        }

        function openEditor() {
            verify(frame.status === Component.Ready, frame.errorString())
            const page = createTemporaryObject(frame, root, {name: "fuel_card_providers", width: 420, height: 640,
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

        function demo(provider) {
            const items = PageStandIn.record("fuel-card-providers/list?fields=id,provider,login&limit=100").items
            for (let i = 0; i < items.length; ++i) {
                if (items[i].provider === provider)
                    return items[i]
            }
            return null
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

        function clipboardText() {
            pasteTarget.text = ""
            pasteTarget.paste()
            return pasteTarget.text
        }

        function test_providerRows_data() {
            return [
                {tag: "none", provider: FuelCardProvider.None, shown: ["login", "password"],
                 login: "Username*", password: "Password*"},
                {tag: "Comdata", provider: FuelCardProvider.Comdata, shown: ["login", "password"],
                 login: "Username*", password: "Password*"},
                {tag: "Compass", provider: FuelCardProvider.Compass, shown: ["login", "password"],
                 login: "Carrier ID/Username*", password: "Password"},
                {tag: "EFS (SOAP), user", provider: FuelCardProvider.EfsSOAP, shown: ["login", "password", "subject"],
                 login: "Login*", password: "Password*", subject: "Policy"},
                {tag: "EFS (SOAP), operator", provider: FuelCardProvider.EfsSOAP, userId: 0,
                 shown: ["login", "password", "testEnv", "subject"], login: "Login*", password: "Password*",
                 subject: "Policy"},
                {tag: "TCS, Default", provider: FuelCardProvider.TcsIMAP, shown: ["type", "login", "copyLogin", "subject"],
                 login: "Username*", subject: "Subject"},
                {tag: "QuikQ, Custom", provider: FuelCardProvider.QuikqIMAP, custom: true,
                 shown: ["type", "host", "port", "encryption", "login", "password", "subject"],
                 login: "Username*", password: "Password*", subject: "Subject"},
                {tag: "Pilot Flying J, Default", provider: FuelCardProvider.PilotFlyJ,
                 shown: ["type", "login", "copyLogin", "subject"], login: "Username*", subject: "Subject"},
                {tag: "Motive", provider: FuelCardProvider.Motive, shown: ["connectButton"]},
                {tag: "Relay, user", provider: FuelCardProvider.Relay, shown: ["password", "subject"],
                 password: "API key*", subject: "Policy ID"},
                {tag: "Relay, operator", provider: FuelCardProvider.Relay, userId: 0,
                 shown: ["password", "testEnv", "subject"], password: "API key*", subject: "Policy ID"}
            ]
        }

        // Besides Active, Name, Provider, Start Date and Company, a new record shows
        // exactly what its provider needs, with the provider's captions.
        function test_providerRows(data) {
            if (data.userId !== undefined)
                TestRights.setUserId(data.userId)
            const page = openEditor()
            loadRecord(page)
            page.editModel.provider = data.provider
            if (data.custom)
                page.editModel.type = FuelCardProvider.Custom
            wait(0)
            for (const name of ["active", "name", "provider", "startDate", "company"])
                verify(field(page, name).visible, name)
            for (const name of optional)
                compare(field(page, name).visible, data.shown.indexOf(name) >= 0, name)
            if (data.login)
                compare(field(page, "loginLabel").text, data.login)
            if (data.password)
                compare(field(page, "passwordLabel").text, data.password)
            if (data.subject)
                compare(field(page, "subjectLabel").text, data.subject)
            compare(field(page, "password").mandatory, data.provider !== FuelCardProvider.Compass)
            PageScreenshot.save(page, "fuel-card-provider-" + data.tag.replace(/[ ,()]+/g, "-").toLowerCase())
        }

        // Blanks typed into a policy disappear; another provider empties it.
        function test_policyWithoutBlanks() {
            const page = openEditor()
            loadRecord(page)
            const model = page.editModel
            model.provider = FuelCardProvider.Relay
            wait(0)
            const subject = field(page, "subject")
            typeInto(subject, "PO 12 3")
            compare(subject.text, "PO123")
            compare(model.subject, "PO123")
            choose(field(page, "provider"), FuelCardProvider.EfsSOAP)
            compare(model.provider, FuelCardProvider.EfsSOAP)
            compare(model.subject, "")
            compare(subject.text, "")
            // A subject of a mailbox keeps its blanks.
            choose(field(page, "provider"), FuelCardProvider.TcsIMAP)
            typeInto(subject, "Daily mail")
            compare(model.subject, "Daily mail")
        }

        // A new Default connection waits for the server's mailbox: the login is
        // disabled and the copy button explains itself; Custom asks for the mail
        // server, whose refusals by the stand-in are shown.
        function test_defaultAndCustom() {
            const page = openEditor()
            loadRecord(page)
            const model = page.editModel
            choose(field(page, "provider"), FuelCardProvider.TcsIMAP)
            compare(model.type, FuelCardProvider.Default)
            const login = field(page, "login")
            const copy = field(page, "copyLogin")
            verify(!login.enabled)
            verify(!copy.buttonEnabled)
            compare(copy.toolTipText, "Please save provider to generate email address")
            mouseMove(copy, copy.width / 2, copy.height / 2)
            tryCompare(findChild(copy, "disabledToolTip"), "visible", true)
            PageScreenshot.save(page, "fuel-card-provider-default-new")

            choose(field(page, "type"), FuelCardProvider.Custom)
            for (const name of ["host", "port", "encryption", "password"])
                verify(field(page, name).visible, name)
            verify(login.enabled && !login.readOnly)
            verify(!copy.visible)
            const port = field(page, "port")
            compare(port.text, "993")
            typeInto(port, "1234567")
            compare(port.text, "12345")
            typeInto(port, "70000")
            compare(model.port, 70000)
            typeInto(field(page, "name"), "Quik mail")
            typeInto(field(page, "host"), "imap.northwind.example")
            typeInto(login, "fuel@northwind.example")
            typeInto(field(page, "password").textField, "Mail-Secret-5")
            model.companyId = String(PageStandIn.record("companies/list?fields=id").items[0].id)
            const saved = signalSpy.createObject(root, {target: model, signalName: "saved"})
            mouseClick(findChild(page, "applyButton"))
            tryCompare(saved, "count", 1, 5000)
            verify(!saved.signalArguments[0][0])
            tryCompare(findChild(page, "notifier"), "text", "The port must be a whole number from 1 to 65535.")
            PageScreenshot.save(page, "fuel-card-provider-port-refused")
            typeInto(port, "993")
            mouseClick(findChild(page, "applyButton"))
            tryCompare(saved, "count", 2, 5000)
            verify(saved.signalArguments[1][0], model.errorText())
            verify(!model.isNew)
            // Stored: the type is kept; the provider of a Custom connection may change.
            verify(!field(page, "type").enabled)
            verify(field(page, "provider").enabled)
            PageStandIn.send("DELETE", "fuel-card-providers/" + model.itemId, {})
        }

        // A stored Default connection shows the server's mailbox read-only and copies it.
        function test_storedMailbox() {
            const page = openEditor()
            const tcs = demo("TcsIMAP")
            loadRecord(page, tcs.id)
            const login = field(page, "login")
            compare(login.text, tcs.login)
            verify(login.enabled && login.readOnly)
            verify(!field(page, "provider").enabled)
            verify(!field(page, "type").enabled)
            const copy = field(page, "copyLogin")
            verify(copy.buttonEnabled)
            compare(copy.toolTipText, "")
            mouseClick(findChild(copy, "innerButton"))
            compare(clipboardText(), tcs.login)
            compare(login.selectedText, "")
            PageScreenshot.save(page, "fuel-card-provider-default-stored")
        }

        // Connect in green while signed out, Disconnect in red while signed in; only
        // a stored connection connects.
        function test_connectButton() {
            const fresh = openEditor()
            loadRecord(fresh)
            fresh.editModel.provider = FuelCardProvider.Motive
            const freshButton = field(fresh, "connectButton")
            verify(freshButton.visible)
            verify(!freshButton.buttonEnabled)
            compare(freshButton.text, "Connect")
            compare(freshButton.toolTipText, "Please save provider before connect")
            mouseMove(freshButton, freshButton.width / 2, freshButton.height / 2)
            tryCompare(findChild(freshButton, "disabledToolTip"), "visible", true)
            PageScreenshot.save(fresh, "fuel-card-provider-motive-new")

            const page = openEditor()
            loadRecord(page, demo("Motive").id)
            const model = page.editModel
            const button = field(page, "connectButton")
            verify(!model.loggedIn)
            compare(button.text, "Connect")
            compare(button.color, ButtonColors.Green)
            verify(button.buttonEnabled)
            compare(field(page, "login").visible, false)
            PageScreenshot.save(page, "fuel-card-provider-motive-connect")
            model.loggedIn = true
            compare(button.text, "Disconnect")
            compare(button.color, ButtonColors.Red)
            PageScreenshot.save(page, "fuel-card-provider-motive-disconnect")
            model.connectButtonEnabled = false
            verify(!button.buttonEnabled)
            model.connectButtonEnabled = true
            model.loggedIn = false
        }

        function test_signInPopupClosing_data() {
            return [
                {tag: "closed on Motive's page", atCallback: false},
                {tag: "closed on the callback page", atCallback: true}
            ]
        }

        // Closed short of the callback page the popup ends the sign-in; closed on
        // the callback page (the server still concluding) it keeps the editor busy.
        function test_signInPopupClosing(data) {
            const page = openEditor()
            loadRecord(page, demo("Motive").id)
            const model = page.editModel
            const popup = findChild(page.item, "signInPopup")
            mouseClick(findChild(field(page, "connectButton"), "innerButton"))
            tryCompare(popup, "opened", true)
            compare(popup.width, 850)
            compare(popup.height, 690)
            verify(model.processing)
            verify(!model.connectButtonEnabled)
            tryVerify(() => popup.url.indexOf("/motive/authorize?state=") >= 0 && popup.loadProgress === 100, 60000)
            const base = popup.url.split("/motive/authorize")[0]
            if (data.atCallback) {
                // A callback page that stays (the stand-in's moves on at once).
                PageStandIn.script("GET", "/motive/callback*", [{status: 200, contentType: "text/html",
                                                                  body: "<html><head><title>Signing in</title>"
                                                                        + "</head><body>Signing in</body></html>"}])
                popup.url = base + "/motive/callback?state=unused"
                const view = findChild(popup, "signInView")
                verify(view !== null)
                tryVerify(() => view.title === "Signing in" && !view.loading && popup.loadProgress === 100, 20000)
                compare(popup.url.indexOf("/motive/callback"), base.length)
            }
            mouseClick(findChild(popup, "signInClose"))
            tryCompare(popup, "visible", false)
            compare(model.processing, data.atCallback)
            compare(model.connectButtonEnabled, !data.atCallback)
            verify(!model.loggedIn)
            PageStandIn.clearScripts()
            model.processing = false
            model.connectButtonEnabled = true
        }

        // Presses a link of the page in the sign-in view as the user would.
        function press(popup, link) {
            const view = findChild(popup, "signInView")
            verify(view !== null)
            view.runJavaScript("document.getElementById('" + link + "').click()")
        }

        // Connect, Allow on the stand-in's Motive page, "Disconnect" in red; then
        // Disconnect turns it back. Deny ends signed out with the failure told.
        function test_signIn() {
            const page = openEditor()
            const motive = demo("Motive")
            loadRecord(page, motive.id)
            const model = page.editModel
            const button = field(page, "connectButton")
            const popup = findChild(page.item, "signInPopup")
            compare(button.text, "Connect")

            mouseClick(findChild(button, "innerButton"))
            tryCompare(popup, "opened", true)
            tryVerify(() => popup.url.indexOf("/motive/authorize?state=") >= 0 && popup.loadProgress === 100, 60000)
            press(popup, "deny")
            tryCompare(popup, "opened", false, 20000)
            verify(!model.loggedIn)
            tryCompare(findChild(page, "notifier"), "text", "Failed to connect. Please try again.")
            tryCompare(button, "buttonEnabled", true)

            mouseClick(findChild(button, "innerButton"))
            tryCompare(popup, "opened", true)
            tryVerify(() => popup.url.indexOf("/motive/authorize?state=") >= 0 && popup.loadProgress === 100, 60000)
            PageScreenshot.save(popup.contentItem, "fuel-card-provider-motive-page")
            press(popup, "allow")
            tryCompare(model, "loggedIn", true, 20000)
            tryCompare(popup, "opened", false)
            verify(!model.processing)
            compare(button.text, "Disconnect")
            compare(button.color, ButtonColors.Red)
            compare(PageStandIn.record("fuel-card-providers/" + motive.id).loggedIn, true)
            PageScreenshot.save(page, "fuel-card-provider-motive-signed-in")

            mouseClick(findChild(button, "innerButton"))
            tryCompare(model, "loggedIn", false, 5000)
            tryCompare(button, "buttonEnabled", true)
            compare(button.text, "Connect")
            compare(PageStandIn.record("fuel-card-providers/" + motive.id).loggedIn, false)
        }

        // The administrator's round in the preferences popup: a TCS connection of
        // type Default saved and its mailbox copied; a Motive connection saved,
        // connected at the stand-in's Motive page, showing "Disconnect"; the demo
        // Comdata connection reopened shows no password.
        function test_walkInPreferencesPopup() {
            const host = createTemporaryObject(preferencesPopup, root)
            const company = PageStandIn.record("companies/list?fields=id,name").items[0]
            host.openConnection()
            tryCompare(host, "opened", true)
            const editor = host.editor
            verify(editor !== null && editor.item !== null)
            const model = editor.editModel
            tryCompare(model, "loading", false, 5000)
            const saved = signalSpy.createObject(root, {target: model, signalName: "saved"})

            const fill = function(provider, name) {
                choose(field(editor, "provider"), provider)
                typeInto(field(editor, "name"), name)
                const companyField = field(editor, "company")
                typeInto(companyField.textField, company.name)
                field(editor, "name").forceActiveFocus()
                tryVerify(() => model.companyId === String(company.id), 10000)
            }
            fill(FuelCardProvider.TcsIMAP, "TCS MAIL")
            compare(field(editor, "type").currentText, "Default")
            PageScreenshot.save(host.contentItem, "fuel-walk-tcs-new")
            mouseClick(findChild(editor, "applyButton"))
            tryCompare(saved, "count", 1, 5000)
            verify(saved.signalArguments[0][0], model.errorText())
            const login = field(editor, "login")
            tryVerify(() => login.text.indexOf("@fuelcards.velquor.example") > 0)
            const copy = field(editor, "copyLogin")
            verify(copy.buttonEnabled)
            mouseClick(findChild(copy, "innerButton"))
            compare(clipboardText(), login.text)
            PageScreenshot.save(host.contentItem, "fuel-walk-tcs-mailbox")
            const tcsId = model.itemId

            host.openConnection()
            tryCompare(model, "loading", false, 5000)
            verify(model.isNew)
            fill(FuelCardProvider.Motive, "MOTIVE CARDS")
            const button = field(editor, "connectButton")
            verify(!button.buttonEnabled)
            mouseClick(findChild(editor, "applyButton"))
            tryCompare(saved, "count", 2, 5000)
            verify(saved.signalArguments[1][0], model.errorText())
            tryCompare(button, "buttonEnabled", true)
            compare(button.text, "Connect")
            mouseClick(findChild(button, "innerButton"))
            const signIn = findChild(editor.item, "signInPopup")
            tryCompare(signIn, "opened", true)
            verify(signIn.z >= host.z)
            tryVerify(() => signIn.url.indexOf("/motive/authorize?state=") >= 0 && signIn.loadProgress === 100, 20000)
            PageScreenshot.save(signIn.contentItem, "fuel-walk-motive-page")
            press(signIn, "allow")
            tryCompare(model, "loggedIn", true, 20000)
            tryCompare(signIn, "opened", false)
            compare(button.text, "Disconnect")
            compare(button.color, ButtonColors.Red)
            PageScreenshot.save(host.contentItem, "fuel-walk-motive-signed-in")
            const motiveId = model.itemId

            host.openConnection(demo("Comdata").id)
            tryCompare(model, "loading", false, 5000)
            const password = field(editor, "password")
            verify(password.visible)
            compare(password.text, "")
            compare(password.textField.placeholderText, "Stored; type to replace")
            verify(!password.mandatory)
            compare(field(editor, "passwordLabel").text, "Password")
            PageScreenshot.save(host.contentItem, "fuel-walk-comdata-reopened")
            host.close()
            PageStandIn.send("DELETE", "fuel-card-providers/" + tcsId, {})
            PageStandIn.send("DELETE", "fuel-card-providers/" + motiveId, {})
        }
    }
}
