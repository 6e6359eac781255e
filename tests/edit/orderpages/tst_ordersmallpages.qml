import QtQuick
import QtTest
import tms.enums 1.0
import tms.test 1.0

// The order's small editors against the stand-in: a file of demo order 2 (new and
// stored), a carrier's bid, and an order group with its colour; what each sends
// and what it refuses.
Item {
    id: root

    width: 500
    height: 300

    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")

    Component {
        id: signalSpy

        SignalSpy {}
    }

    TestCase {
        name: "OrderSmallPages"
        when: windowShown

        function initTestCase() {
            verify(PageStandIn.ready)
        }

        function init() {
            TestRights.set(4, [])
        }

        function openEditor(name, size, setUp) {
            verify(frame.status === Component.Ready, frame.errorString())
            const page = createTemporaryObject(frame, root, {name: name, width: size[0], height: size[1],
                                                             closeOnSave: false})
            verify(page !== null && page.item !== null, name)
            if (setUp)
                setUp(page.editModel)
            return page
        }

        function loadRecord(page, id) {
            page.load(id === undefined ? "" : String(id), id === undefined)
            tryCompare(page.editModel, "loading", false, 5000)
            compare(page.editModel.errorText(), "")
        }

        function field(page, name) {
            const found = findChild(page.item, name)
            verify(found !== null, name)
            return found
        }

        function notifierText(page) {
            return findChild(page, "notifier").text
        }

        function pressOk(page) {
            mouseClick(findChild(page, "okButton"))
        }

        function openFile(id) {
            const page = openEditor("order_files", [400, 210], function(model) { model.foreignKey = "2" })
            loadRecord(page, id)
            return page
        }

        // A new file starts as NONE and approved; without a file nothing is sent, an oversized one is
        // refused, a chosen one is uploaded with its kind and then shown as stored.
        function test_orderFile() {
            const page = openFile()
            const model = page.editModel
            compare(model.type, 0)
            compare(field(page, "type").displayText, "NONE")
            compare(model.approved, true)
            verify(field(page, "uploadButton").enabled)
            const texts = []
            for (let i = 0; i < model.typeModel.rowCount(); ++i)
                texts.push(model.typeModel.data(model.typeModel.index(i, 0), 257))
            compare(texts, ["NONE", "POD", "RC", "BOL", "Invoice", "Receipt", "Scale Ticket", "Lumper Ticket"])
            const posts = PageStandIn.requests("orders/2/files/", "POST")
            // The editor host skips read-only fields in its required check: the model refuses instead.
            pressOk(page)
            tryVerify(function() { return notifierText(page) !== "" }, 5000)
            compare(PageStandIn.requests("orders/2/files/", "POST"), posts)
            verify(model.isNew)

            model.fileName = "large.pdf"
            model.fileData = "x".repeat(26214401)
            pressOk(page)
            tryCompare(findChild(page, "notifier"), "text", "File size must be less than 25 Mb!")
            compare(PageStandIn.requests("orders/2/files/", "POST"), posts)
            verify(model.isNew)

            model.fileName = "pod-order-2.pdf"
            model.fileData = "%PDF-1.4 signed"
            field(page, "type").currentIndex = 1
            compare(model.type, 1)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "order-file-new")
            const saved = signalSpy.createObject(root, {target: model, signalName: "saved"})
            pressOk(page)
            saved.wait(10000)
            compare(saved.signalArguments[0][0], true)
            compare(PageStandIn.requests("orders/2/files/", "POST"), posts + 1)
            const form = PageStandIn.lastBodyText("orders/2/files/", "POST")
            verify(form.indexOf("POD") >= 0, form)
            verify(!model.isNew)

            const stored = openFile(model.itemId)
            compare(field(stored, "fileName").text.indexOf("pod-order-2") >= 0, true, field(stored, "fileName").text)
            compare(field(stored, "uploadButton").enabled, false)
            compare(stored.editModel.type, 1)
            PageScreenshot.waitForRendering(stored)
            PageScreenshot.save(stored, "order-file-stored")
        }

        // A bid needs a price above 0 and a carrier; a complete one is posted to the order's bids.
        function test_bid_data() {
            return [
                {tag: "price typed as text", price: "abc", carrier: true, sent: false},
                {tag: "price 0", price: "0", carrier: true, sent: false},
                {tag: "no carrier", price: "1250", carrier: false, sent: false},
                {tag: "complete", price: "1250", carrier: true, sent: true},
            ]
        }

        function test_bid(data) {
            const carrier = PageStandIn.record("orders/5").carrierId
            const page = openEditor("order_bids", [400, 180], function(model) { model.orderId = "2" })
            loadRecord(page)
            const model = page.editModel
            const price = field(page, "price")
            mouseClick(price)
            for (const key of data.price)
                keyClick(key)
            price.focus = false
            if (data.carrier)
                model.carrierId = String(carrier)
            const posts = PageStandIn.requests("orders/2/bids", "POST")
            pressOk(page)
            if (!data.sent) {
                tryCompare(findChild(page, "notifier"), "text", "Please fill all required fields correctly.")
                compare(PageStandIn.requests("orders/2/bids", "POST"), posts)
                return
            }
            tryVerify(function() { return PageStandIn.requests("orders/2/bids", "POST") === posts + 1 }, 10000)
            const body = PageStandIn.lastBody("orders/2/bids", "POST")
            compare([body.price, String(body.carrierId)], [1250, String(carrier)])
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "order-bid")
        }

        // A group is made with a colour, and the colour cleared with the delete button saves empty.
        function test_group() {
            const page = openEditor("order_groups", [400, 170])
            loadRecord(page)
            const model = page.editModel
            compare(page.item.analyticsName, "Order Group")
            compare(page.item.colorDialog.title, "Please choose a color")
            pressOk(page)
            tryCompare(findChild(page, "notifier"), "text", "Please fill all required fields correctly.")

            const name = "Expedited " + Date.now()
            model.name = name
            model.color = "#1e90ff"
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "order-group")
            const saved = signalSpy.createObject(root, {target: model, signalName: "saved"})
            pressOk(page)
            saved.wait(10000)
            compare(saved.signalArguments[0][0], true)
            const id = model.itemId
            compare(PageStandIn.record("order-groups/" + id).color, "#1e90ff")

            mouseClick(field(page, "deleteColorButton"))
            compare(model.color, "")
            pressOk(page)
            tryVerify(function() { return PageStandIn.record("order-groups/" + id).color === "" }, 10000)
            compare(PageStandIn.record("order-groups/" + id).name, name)
        }
    }
}
