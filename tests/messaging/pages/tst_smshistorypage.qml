import QtQuick
import QtQuick.Layouts
import QtTest
import tms.test 1.0

// The "Message" window of the message history on a demo text the dispatcher
// sent: its labels in order, every field filled and read-only, the text area.
Item {
    id: root

    width: 640
    height: 520

    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")

    TestCase {
        name: "SmsHistoryPage"
        when: windowShown

        function openRecord() {
            verify(PageStandIn.ready)
            verify(frame.status === Component.Ready, frame.errorString())
            TestRights.set(4, [])
            let record = null
            for (const row of PageStandIn.rows("text-messages")) {
                if (row.direction === "outbound" && row.driverId) {
                    record = row
                    break
                }
            }
            verify(record !== null)
            const page = createTemporaryObject(frame, root, {name: "sms_history", title: "Message", width: 610, height: 500})
            verify(page !== null)
            verify(page.item !== null)
            page.load(String(record.id), false)
            tryCompare(page.editModel, "loading", false)
            compare(page.editModel.errorText(), "")
            return {page: page, record: record}
        }

        function field(page, name) {
            const found = findChild(page.item, name)
            verify(found !== null, name)
            return found
        }

        function labelsOf(item, texts) {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (child.visible && child.text !== undefined && child.bindingTarget === undefined
                        && child.objectName === "" && typeof child.text === "string" && child.text !== "")
                    texts.push(child.text)
                labelsOf(child, texts)
            }
            return texts
        }

        function test_record() {
            const opened = openRecord()
            const page = opened.page
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "sms-history-record")

            const labels = labelsOf(page.item, [])
            const expected = ["SID", "Date Created", "Sent by", "Date Updated", "User Creation Date", "Date Sent",
                              "From", "Direction", "To", "API Version", "Status", "Price", "Error Code", "Text"]
            let at = -1
            for (const label of expected) {
                const next = labels.indexOf(label)
                verify(next > at, label + " in " + JSON.stringify(labels))
                at = next
            }

            compare(field(page, "sid").text, String(opened.record.id))
            compare(field(page, "from").text, opened.record.sender)
            compare(field(page, "to").text, opened.record.receiver)
            compare(field(page, "direction").text, "outbound")
            compare(field(page, "body").text, opened.record.body)
            verify(field(page, "user").text !== "")
            verify(field(page, "dateCreated").text !== "")
            verify(field(page, "body").height >= 70)
            for (const name of ["sid", "dateCreated", "user", "dateUpdated", "userCreatedDate", "dateSent", "from",
                                "direction", "to", "apiVersion", "status", "price", "errorCode", "errorMessage", "body"])
                verify(field(page, name).readOnly, name)
            compare(field(page, "errorMessage").Layout.columnSpan, 2)
            verify(!page.modified)
        }
    }
}
