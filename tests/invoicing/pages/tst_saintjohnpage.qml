import QtQuick
import QtTest
import tms.test 1.0
import tms.utils 1.0

// The Saint John payment parameters in the editor window: the defaults of every
// opening, the mandatory date from today on, and a save that sends nothing.
Item {
    id: root

    width: 500
    height: 300

    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")

    TestCase {
        name: "SaintJohnPage"
        when: windowShown

        function openEditor() {
            verify(frame.status === Component.Ready, frame.errorString())
            const page = createTemporaryObject(frame, root, {name: "saint_john", title: "Payment", preferredWidth: 400, preferredHeight: 190})
            verify(page !== null)
            verify(page.editModel !== null)
            verify(page.item !== null)
            page.load("")
            tryCompare(page.editModel, "loading", false)
            return page
        }

        function daysFromToday(days) {
            const today = DateHelper.currentServerDate()
            return new Date(today.getFullYear(), today.getMonth(), today.getDate() + days)
        }

        function test_defaults() {
            verify(PageStandIn.ready)
            const page = openEditor()
            const model = page.editModel
            compare(model.paymentType, "ACH")
            compare(model.deliveryType, "Cash on Delivery")
            compare(findChild(page.item, "paymentType").currentIndex, 0)
            compare(findChild(page.item, "deliveryType").currentIndex, 0)
            compare(findChild(page.item, "paymentDate").text.trim().replace(/[\/_ ]/g, ""), "")
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "saint-john-new")
        }

        function test_choicesReachTheModel() {
            verify(PageStandIn.ready)
            const page = openEditor()
            const model = page.editModel
            findChild(page.item, "paymentType").currentIndex = 3
            findChild(page.item, "deliveryType").currentIndex = 1
            compare(model.paymentType, "Fuel Card")
            compare(model.deliveryType, "Cash at Pick-Up")
        }

        function test_dateRule_data() {
            return [
                {tag: "yesterday", days: -1, saved: false},
                {tag: "today", days: 0, saved: true},
                {tag: "next week", days: 7, saved: true},
            ]
        }

        function test_dateRule(data) {
            verify(PageStandIn.ready)
            const page = openEditor()
            const model = page.editModel
            if (data.days !== null)
                model.paymentDate = daysFromToday(data.days)
            const savedSpy = createTemporaryObject(signalSpy, root, {target: page, signalName: "saved"})
            const posts = PageStandIn.requests("", "POST")
            mouseClick(findChild(page, "applyButton"))
            if (data.saved) {
                savedSpy.wait(3000)
            } else {
                compare(findChild(page, "notifier").text, "Please fill all required fields correctly.")
                compare(savedSpy.count, 0)
            }
            compare(PageStandIn.requests("", "POST"), posts)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "saint-john-" + data.tag.replace(" ", "-"))
        }

        property Component signalSpy: SignalSpy {}
    }
}
