import QtQuick
import QtQuick.Controls as Controls
import QtTest
import tms.enums 1.0
import tms.test 1.0
import tms.utils 1.0

// The e-mail sending account page in the editor frame against the stand-in: the
// rows of each provider and type, the accepted input of the server, port and
// address fields, the sender address on a provider change, the test message with
// its countdown, the Connect rules, and a Gmail sign-in through the stand-in's page.
Item {
    id: root

    width: 800
    height: 800

    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")
    readonly property string defaultSender: "dispatch@northwind-freight.example"

    Component {
        id: signalSpy

        SignalSpy {}
    }

    TestCase {
        name: "SmtpProviderPage"
        when: windowShown

        property string gmailId
        property string customId

        function initTestCase() {
            verify(PageStandIn.ready)
            PageStandIn.setServerValue(Config.DefaultSmtpEmailFrom, root.defaultSender)
            const items = PageStandIn.record("email-smtp-providers/list?fields=id,authType").items
            for (let i = 0; i < items.length; ++i) {
                if (items[i].authType === "Gmail")
                    gmailId = String(items[i].id)
                if (items[i].authType === "Custom")
                    customId = String(items[i].id)
            }
            verify(gmailId !== "")
            verify(customId !== "")
        }

        function init() {
            failOnWarning(/(SmtpProviderPage|ProviderSignInDialog|ProviderConnectButton)\.qml/)
            TestRights.set(4, [])
            TestRights.setUserId(7)
            PageStandIn.clearOutbox()
        }

        function openEditor() {
            verify(frame.status === Component.Ready, frame.errorString())
            // The preferences page's popup is 400 by 450.
            const page = createTemporaryObject(frame, root, {name: "email_smtp_providers", width: 400, height: 450,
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

        function test_newAccount() {
            const page = openEditor()
            loadRecord(page)
            const model = page.editModel
            verify(model.isNew)
            compare(model.type, SMTPType.General)
            compare(model.provider, EmailProvider.Default)
            compare(field(page, "emailFrom").text, root.defaultSender)
            verify(!field(page, "emailFrom").enabled)
            verify(field(page, "testButton").visible)
            verify(!field(page, "connectButton").visible)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "email-account-new")
            // Saved untouched, the default account is stored as the default sender's.
            const saved = signalSpy.createObject(root, {target: model, signalName: "saved"})
            mouseClick(findChild(page, "applyButton"))
            saved.wait(5000)
            compare(saved.signalArguments[0][0], true, model.errorText())
            verify(!model.isNew)
            const stored = PageStandIn.record("email-smtp-providers/" + model.itemId)
            compare(stored.authType, "Default")
            compare(stored.type, "General")
            compare(stored.emailFrom, root.defaultSender)
            compare(stored.emailSmtpPort, 587)
        }

        function test_rows_data() {
            const all = ["user", "company", "host", "port", "encryption", "userName", "password", "connectButton",
                         "testButton"]
            return [
                {tag: "default general", provider: EmailProvider.Default, type: SMTPType.General,
                 shown: ["testButton"], fromEnabled: false, all: all},
                {tag: "custom user", provider: EmailProvider.Custom, type: SMTPType.User,
                 shown: ["user", "host", "port", "encryption", "userName", "password", "testButton"],
                 fromEnabled: true, all: all},
                {tag: "gmail settlements", provider: EmailProvider.Gmail, type: SMTPType.Settlements,
                 shown: ["company", "connectButton"], fromEnabled: true, all: all},
                {tag: "outlook invoicing", provider: EmailProvider.Outlook, type: SMTPType.Invoicing,
                 shown: ["company", "connectButton"], fromEnabled: true, all: all},
                {tag: "microsoft exchange general", provider: EmailProvider.MicrosoftExchange,
                 type: SMTPType.General, shown: ["connectButton"], fromEnabled: true, all: all},
                {tag: "yahoo user", provider: EmailProvider.Yahoo, type: SMTPType.User,
                 shown: ["user", "connectButton"], fromEnabled: true, all: all}
            ]
        }

        // The rows each provider and type shows; a new account cannot connect yet.
        function test_rows(data) {
            const page = openEditor()
            loadRecord(page)
            const model = page.editModel
            model.provider = data.provider
            model.type = data.type
            wait(0)
            for (const name of data.all)
                compare(field(page, name).visible, data.shown.indexOf(name) >= 0, name)
            for (const always of ["type", "provider", "emailFrom", "senderDisplayName", "replyTo"])
                verify(field(page, always).visible, always)
            compare(field(page, "emailFrom").enabled, data.fromEnabled)
            compare(field(page, "emailFrom").text, data.provider === EmailProvider.Default ? root.defaultSender : "")
            for (const required of ["user", "host", "port", "userName", "password"])
                compare(field(page, required).mandatory, data.shown.indexOf(required) >= 0, required)
            verify(!field(page, "company").mandatory)
            if (data.shown.indexOf("connectButton") >= 0) {
                const button = field(page, "connectButton")
                verify(!button.buttonEnabled)
                compare(button.toolTipText, "Please save provider before connect")
            }
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "email-account-" + data.tag.replace(/ /g, "-"))
        }

        function test_input_data() {
            return [
                {tag: "server IPv4", field: "host", text: "192.168.10.25", ok: true},
                {tag: "server IPv4 with spaces", field: "host", text: "  10.0.0.1 ", ok: true},
                {tag: "server IPv4 part above 255", field: "host", text: "1.2.3.256", ok: false},
                {tag: "server IPv4 leading zero", field: "host", text: "10.0.0.01", ok: false},
                {tag: "server IPv6 full", field: "host", text: "2001:0db8:0000:0000:0000:ff00:0042:8329", ok: true},
                {tag: "server IPv6 compressed", field: "host", text: "2001:db8::ff00:42:8329", ok: true},
                {tag: "server IPv6 loopback", field: "host", text: "::1", ok: true},
                {tag: "server IPv6 with IPv4 tail", field: "host", text: "::ffff:192.0.2.128", ok: true},
                {tag: "server IPv6 with zone", field: "host", text: "fe80::1%eth0", ok: true},
                {tag: "server IPv6 two gaps", field: "host", text: "1::2::3", ok: false},
                {tag: "server two labels", field: "host", text: "northwind.example", ok: true},
                {tag: "server many labels", field: "host", text: "smtp.mail-1.northwind.example", ok: true},
                {tag: "server single label", field: "host", text: "localhost", ok: false},
                {tag: "server leading hyphen", field: "host", text: "-host.com", ok: false},
                {tag: "server last label a number", field: "host", text: "mail.123", ok: false},
                {tag: "port 99999", field: "port", text: "99999", ok: true},
                {tag: "port with a letter", field: "port", text: "8a", ok: false},
                {tag: "port of six digits", field: "port", text: "123456", ok: false},
                {tag: "user name", field: "userName", text: "billing@northwind.example", ok: true},
                {tag: "user name with a space", field: "userName", text: "bill ing", ok: false},
                {tag: "reply-to address", field: "replyTo", text: "ar@northwind.example", ok: true},
                {tag: "reply-to broken", field: "replyTo", text: "x@", ok: false},
                {tag: "sender broken", field: "emailFrom", text: "billing@", ok: false}
            ]
        }

        // What the fields of a custom account accept.
        function test_input(data) {
            const page = openEditor()
            loadRecord(page)
            page.editModel.provider = EmailProvider.Custom
            wait(0)
            const input = field(page, data.field)
            input.text = data.text
            compare(input.acceptableInput, data.ok)
        }

        // An empty Reply-To and sender pass; a broken Reply-To keeps the save from the server.
        function test_optionalAddresses() {
            const page = openEditor()
            loadRecord(page)
            const model = page.editModel
            model.provider = EmailProvider.Gmail
            model.replyTo = "x@"
            wait(0)
            const posts = PageStandIn.requests("email-smtp-providers", "POST")
            mouseClick(findChild(page, "applyButton"))
            wait(100)
            compare(PageStandIn.requests("email-smtp-providers", "POST"), posts)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "email-account-reply-to-refused")
            model.replyTo = ""
            wait(0)
            compare(field(page, "emailFrom").text, "")
            const saved = signalSpy.createObject(root, {target: model, signalName: "saved"})
            mouseClick(findChild(page, "applyButton"))
            saved.wait(5000)
            compare(saved.signalArguments[0][0], true, model.errorText())
        }

        // A test message of the invoicing account: the dialog, the outbox, the
        // message, and the countdown of the button through the timer's ticks.
        function test_testMessage() {
            const page = openEditor()
            loadRecord(page, customId)
            const model = page.editModel
            compare(model.provider, EmailProvider.Custom)
            compare(field(page, "password").text, "")
            verify(!field(page, "password").mandatory)
            const button = field(page, "testButton")
            compare(button.text, "Send test email")
            mouseClick(button)
            const dialog = findChild(page.item, "sendTestDialog")
            tryCompare(dialog, "opened", true)
            compare(dialog.width, 350)
            compare(dialog.height, 150)
            compare(dialog.title, "Send test email")
            const send = findChild(dialog, "sendTestButton")
            verify(!send.enabled)
            const address = findChild(dialog, "testAddress")
            tryCompare(address, "activeFocus", true)
            keyClick(Qt.Key_O)
            keyClick(Qt.Key_P)
            keyClick(Qt.Key_S)
            keyClick(Qt.Key_At)
            verify(!send.enabled)
            for (const ch of "northwind.example")
                keyClick(ch)
            verify(send.enabled)
            PageScreenshot.waitForRendering(dialog.contentItem)
            PageScreenshot.save(page, "email-account-test-dialog")
            const message = signalSpy.createObject(root, {target: model, signalName: "message"})
            mouseClick(send)
            tryCompare(dialog, "visible", false)
            compare(button.text, "Send test email(60)")
            verify(!button.enabled)
            message.wait(5000)
            compare(message.signalArguments[0][0], "Email has been sent successfully. Please check your mailbox")
            const outbox = PageStandIn.outbox()
            compare(outbox.length, 1)
            compare(outbox[0].kind, "test")
            compare(outbox[0].to, "ops@northwind.example")
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "email-account-test-sent")
            const timer = findChild(page.item, "resendTimer")
            timer.stop()
            for (let tick = 0; tick < 59; ++tick)
                timer.triggered()
            compare(button.text, "Send test email(1)")
            verify(!button.enabled)
            timer.triggered()
            compare(button.text, "Send test email")
            verify(button.enabled)
            verify(!timer.running)
        }

        // A saved Gmail account connects; edits keep it from connecting, and a
        // connected one with edits offers neither the test nor Connect.
        function test_connectRules() {
            const page = openEditor()
            loadRecord(page, gmailId)
            const model = page.editModel
            const button = field(page, "connectButton")
            compare(button.text, "Connect")
            compare(button.color, ButtonColors.Green)
            verify(button.buttonEnabled)
            verify(!field(page, "testButton").visible)
            mouseClick(field(page, "senderDisplayName"))
            keyClick(Qt.Key_End)
            keyClick(Qt.Key_X)
            tryCompare(button, "buttonEnabled", false)

            PageStandIn.script("GET", "email-smtp-providers/" + gmailId,
                               [{body: {id: Number(gmailId), authType: "Outlook", type: "General", loggedIn: true,
                                        emailFrom: "ops@northwind.example", emailSmtpPort: 587}}])
            const connected = openEditor()
            loadRecord(connected, gmailId)
            PageStandIn.clearScripts()
            const disconnect = field(connected, "connectButton")
            verify(connected.editModel.loggedIn)
            compare(disconnect.text, "Disconnect")
            compare(disconnect.color, ButtonColors.Red)
            verify(disconnect.buttonEnabled)
            verify(!field(connected, "provider").enabled)
            compare(field(connected, "emailFrom").text, "ops@northwind.example")
            verify(field(connected, "testButton").visible)
            PageScreenshot.waitForRendering(connected)
            PageScreenshot.save(connected, "email-account-connected")
            mouseClick(field(connected, "senderDisplayName"))
            keyClick(Qt.Key_End)
            keyClick(Qt.Key_X)
            tryCompare(disconnect, "buttonEnabled", false)
            verify(!field(connected, "testButton").visible)
        }

        // Closed before the provider's page has loaded, the sign-in ends.
        function test_popupClosedEarly() {
            const page = openEditor()
            loadRecord(page, gmailId)
            const model = page.editModel
            const popup = findChild(page.item, "webViewPopup")
            compare(popup.width, 850)
            compare(popup.height, 690)
            mouseClick(findChild(field(page, "connectButton"), "innerButton"))
            tryCompare(popup, "opened", true)
            verify(model.processing)
            verify(!model.connectButtonEnabled)
            mouseClick(findChild(popup, "signInClose"))
            tryCompare(popup, "visible", false)
            verify(!model.processing)
            verify(model.connectButtonEnabled)
            verify(!model.loggedIn)
        }

        // Connect, Allow on the stand-in's Google page: connected, read again,
        // "Disconnect"; Disconnect turns it back.
        function test_signIn() {
            const page = openEditor()
            loadRecord(page, gmailId)
            const model = page.editModel
            const button = field(page, "connectButton")
            mouseClick(findChild(button, "innerButton"))
            const popup = findChild(page.item, "webViewPopup")
            tryCompare(popup, "opened", true)
            tryVerify(() => popup.currentAddress.indexOf("/google/authorize?state=") >= 0
                             && popup.loadProgress === 100, 60000)
            const view = findChild(popup, "signInView")
            PageScreenshot.waitForRendering(view)
            PageScreenshot.save(popup.contentItem, "email-account-google-page")
            view.runJavaScript("document.getElementById('allow').click()")
            tryCompare(model, "loggedIn", true, 20000)
            tryCompare(popup, "opened", false)
            verify(!model.processing)
            compare(button.text, "Disconnect")
            verify(!field(page, "provider").enabled)
            // The sender comes with the record read again after the sign-in.
            tryCompare(field(page, "emailFrom"), "text", "northwind.dispatch@gmail.com", 10000)
            verify(PageStandIn.record("email-smtp-providers/" + gmailId).loggedIn)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "email-account-gmail-connected")
            tryCompare(button, "buttonEnabled", true)
            mouseClick(findChild(button, "innerButton"))
            tryCompare(model, "loggedIn", false, 5000)
            tryCompare(button, "buttonEnabled", true)
            compare(button.text, "Connect")
            // The provider is chosen again once the record read after the sign-out is in.
            tryVerify(() => field(page, "provider").enabled, 10000)
            verify(!PageStandIn.record("email-smtp-providers/" + gmailId).loggedIn)
        }
    }
}
