import QtQuick
import QtQuick.Controls as Controls
import QtTest
import tms.test 1.0

// The Send Email and Send Message windows over their real models against the
// stand-in: when Send is offered, the add menus by right, choosers that add on
// pick, the cancel confirmation, clearAll, the members editors call, the phone
// dialog and the counter.
Item {
    id: root

    width: 900
    height: 600

    property Component emailPage: Qt.createComponent("qrc:/qml/pages/messengers/sms/SendEmailPage.qml")
    property Component smsPage: Qt.createComponent("qrc:/qml/pages/messengers/sms/SendSmsPage.qml")

    Component {
        id: spyComponent

        SignalSpy {}
    }

    TestCase {
        name: "SendPages"
        when: windowShown

        function init() {
            verify(PageStandIn.ready)
            PageStandIn.clearScripts()
            verify(PageStandIn.signInAs("admin@northwind.example", 4, []))
        }

        function open(component, properties) {
            verify(component.status === Component.Ready, component.errorString())
            const page = createTemporaryObject(component, root, Object.assign({width: 850, height: 550}, properties || {}))
            verify(page !== null)
            PageScreenshot.waitForRendering(page)
            return page
        }

        function visibleEntries(menu) {
            const texts = []
            for (let i = 0; i < menu.count; ++i) {
                const item = menu.itemAt(i)
                if (item.visible && item.height > 0)
                    texts.push(item.text !== undefined && item.text !== "" ? item.text : "-")
            }
            return texts
        }

        function entry(menu, text) {
            for (let i = 0; i < menu.count; ++i) {
                if (menu.itemAt(i).text === text)
                    return menu.itemAt(i)
            }
            return null
        }

        function test_emailSendOffered() {
            const page = open(emailPage)
            const send = findChild(page, "sendButton")
            verify(!send.enabled)
            page.addContact("ann@example.com", "Ann")
            verify(!send.enabled)
            page.subject = "Rate confirmation"
            verify(send.enabled)
            page.waitForFile = true
            verify(!send.enabled)
            page.waitForFile = false
            verify(send.enabled)
            page.addAttachment("a.txt", PageStandIn.bytes("one"))
            page.addUrl("Settlement.pdf", "settlements/5/file", 2097152)
            page.addMessage("Hello")
            compare(page.contacts.length, 1)
            compare(page.attachments.map(function(f) { return f.name }), ["a.txt"])
            compare(page.urls.map(function(f) { return f.url }), ["settlements/5/file"])
            compare(findChild(page, "attachmentsList").count, 2)
            PageScreenshot.save(page, "send_email_filled")
            page.clearAll()
            compare(page.subject, "Rate confirmation")
            compare(page.message, "")
            compare(page.contacts.length, 0)
            compare(findChild(page, "attachmentsList").count, 0)
            verify(!send.enabled)
        }

        function test_emailListFile() {
            const folder = PageStandIn.answerSaveDialogs()
            const page = open(emailPage)
            page.addContact("ann@example.com", "Ann")
            page.addContact("bo@example.com", "")
            const menu = findChild(page, "listMenu")
            entry(menu, "Save Contacts List").triggered()
            tryVerify(function() { return PageStandIn.filesIn(folder).indexOf("email_contacts.ini") >= 0 }, 5000)
            page.clearAll()
            compare(page.contacts.length, 0)
            entry(menu, "Open Contacts List").triggered()
            tryVerify(function() { return page.contacts.length === 2 }, 5000)
            compare(page.contacts.map(function(c) { return c.email }), ["ann@example.com", "bo@example.com"])
            compare(page.contacts[0].name, "Ann")
        }

        function test_emailMenusByRight_data() {
            return [
                {tag: "administrator", userType: 4, rights: [],
                 entries: ["Email", "Driver", "Carrier", "Customer", "Vendor", "Staff", "-", "All Drivers",
                           "All Carriers", "All Customers", "All Vendors"]},
                {tag: "sender only", userType: 1, rights: [65],
                 entries: ["Email", "Driver", "Carrier", "Customer", "Vendor", "Staff"]},
            ]
        }

        function test_emailMenusByRight(data) {
            verify(PageStandIn.signInAs(data.userType === 4 ? "admin@northwind.example" : "dispatcher@northwind.example",
                                        data.userType, data.rights))
            const page = open(emailPage)
            const menu = findChild(page, "addMenu")
            menu.open()
            PageScreenshot.waitForRendering(page)
            compare(visibleEntries(menu), data.entries)
            PageScreenshot.save(page, "send_email_menu_" + data.tag.replace(" ", "_"))
            menu.close()
        }

        function test_emailAllDriversSent() {
            const page = open(emailPage)
            const sent = createTemporaryObject(spyComponent, root, {target: page, signalName: "emailSent"})
            const menu = findChild(page, "addMenu")
            entry(menu, "All Drivers").triggered()
            tryVerify(function() { return page.contacts.length > 0 }, 10000)
            const drivers = page.contacts.length
            page.addContact("typed@example.com", "")
            page.subject = "Safety meeting"
            page.addAttachment("agenda.txt", PageStandIn.bytes("9:00 yard"))
            const before = PageStandIn.requests("send/email", "POST")
            mouseClick(findChild(page, "sendButton"))
            verify(findChild(page, "progressBar").visible)
            tryCompare(findChild(page, "notifier"), "text", "Email has been sent successfully.", 20000)
            compare(sent.count, 1)
            compare(PageStandIn.requests("send/email", "POST") - before, drivers + 1)
            verify(findChild(page, "sendButton").visible)
            PageScreenshot.save(page, "send_email_sent")
        }

        function test_emailCancelled() {
            PageStandIn.script("POST", "send/email",
                               [{status: 200, body: {}}, {status: 200, body: {}, delayMs: 600}])
            const page = open(emailPage)
            const sent = createTemporaryObject(spyComponent, root, {target: page, signalName: "emailSent"})
            for (let i = 1; i <= 5; ++i)
                page.addContact("r" + i + "@example.com", "")
            page.subject = "Fuel"
            const before = PageStandIn.requests("send/email", "POST")
            mouseClick(findChild(page, "sendButton"))
            tryVerify(function() { return PageStandIn.requests("send/email", "POST") - before === 2 }, 10000)
            mouseClick(findChild(page, "cancelButton"))
            const dialog = findChild(page, "closeDialog")
            tryVerify(function() { return dialog.opened })
            compare(dialog.title, "Terminating Process")
            PageScreenshot.save(page, "send_email_cancel_dialog")
            dialog.accept()
            // Idle at once; the closing notice follows the e-mail in flight.
            verify(findChild(page, "sendButton").visible)
            tryCompare(findChild(page, "notifier"), "text", "Sending cancelled: 2 of 5 e-mails sent.", 10000)
            compare(sent.count, 0)
            compare(PageStandIn.requests("send/email", "POST") - before, 2)
        }

        function test_emailChooserAddsOnPick_data() {
            return [
                {tag: "customer", dialog: "customerDialog", table: "customers", address: "billingEmail"},
                {tag: "staff", dialog: "staffDialog", table: "users", address: "personalEmail"},
            ]
        }

        function test_emailChooserAddsOnPick(data) {
            let picked = null
            for (const row of PageStandIn.rows(data.table)) {
                if (row[data.address] && row.name) {
                    picked = row
                    break
                }
            }
            verify(picked !== null)
            const page = open(emailPage)
            const dialog = findChild(page, data.dialog)
            dialog.open()
            dialog.itemId = String(picked.id)
            tryVerify(function() { return page.contacts.length === 1 }, 10000)
            compare(page.contacts[0].email, picked[data.address])
            compare(page.contacts[0].name, picked.name)
            // Added before Ok; cancelling the chooser keeps it.
            verify(dialog.visible)
            dialog.reject()
            compare(page.contacts.length, 1)
        }

        function test_settlementUrlReachesServer() {
            const settlements = PageStandIn.rows("settlements")
            verify(settlements.length > 0)
            const page = open(emailPage, {emailType: 2, companyId: 0})
            page.addUrl("Settlement.pdf", "settlements/" + settlements[0].id + "/file", 1000)
            page.addContact("carrier@example.com", "Carrier")
            page.subject = "Settlement: " + settlements[0].id
            mouseClick(findChild(page, "sendButton"))
            tryCompare(findChild(page, "notifier"), "text", "Email has been sent successfully.", 10000)
            verify(PageStandIn.lastBodyText("send/email", "POST").indexOf("settlements/" + settlements[0].id + "/file") >= 0)
        }

        function test_smsCounterAndSend() {
            const page = open(smsPage, {width: 700, height: 400})
            const sent = createTemporaryObject(spyComponent, root, {target: page, signalName: "smsSent"})
            const counter = findChild(page, "counter")
            compare(counter.text, "0/1600")
            const send = findChild(page, "sendButton")
            verify(!send.enabled)
            const field = findChild(page, "messageField")
            field.forceActiveFocus()
            keyClick(Qt.Key_H)
            keyClick(Qt.Key_I)
            compare(counter.text, "2/1600")
            page.message = "x".repeat(1700)
            compare(page.message.length, 1600)
            page.message = "Loads ready at the yard"
            const menu = findChild(page, "addMenu")
            menu.open()
            PageScreenshot.waitForRendering(page)
            compare(visibleEntries(menu), ["Phone", "Driver", "-", "Drivers"])
            menu.close()
            const drivers = findChild(page, "driversMenu")
            entry(drivers, "All OO").triggered()
            tryVerify(function() { return page.contacts.length > 0 }, 10000)
            compare(PageStandIn.lastQueryItem("drivers/short-list", "type"), "Owner")
            page.addContact("(312) 555-0177", "")
            verify(send.enabled)
            mouseClick(send)
            tryCompare(findChild(page, "notifier"), "text", "Text message has been sent successfully", 20000)
            compare(sent.count, 1)
            verify(findChild(page, "sendButton").visible)
            PageScreenshot.save(page, "send_sms_sent")
            page.clearAll()
            compare(page.contacts.length, 0)
            compare(page.message, "")
        }

        function test_phoneDialog_data() {
            return [
                {tag: "too short", typed: "12345", ok: false, added: ""},
                {tag: "national", typed: "3125550123", ok: true, added: "+13125550123"},
            ]
        }

        function test_phoneDialog(data) {
            const page = open(smsPage, {width: 700, height: 400})
            const dialog = findChild(page, "phoneDialog")
            dialog.open()
            tryVerify(function() { return dialog.opened })
            compare(dialog.width, 300)
            compare(dialog.standardButtons, Controls.Dialog.Cancel)
            const field = findChild(dialog.contentItem, "phoneField") || findChild(page, "phoneField")
            field.text = data.typed
            compare(dialog.standardButtons, data.ok ? Controls.Dialog.Ok | Controls.Dialog.Cancel : Controls.Dialog.Cancel)
            PageScreenshot.save(page, "phone_dialog_" + data.tag.replace(" ", "_"))
            dialog.accept()
            compare(page.contacts.length, data.added === "" ? 0 : 1)
            if (data.added !== "")
                compare(page.contacts[0].phone, data.added)
        }
    }
}
