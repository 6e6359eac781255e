import QtQuick
import QtTest
import tms.test 1.0
import tms.utils 1.0

// Record pages in the editor window against the stand-in: a comment written,
// saved and read back, and a change-log entry whose states reach the comparison
// as text, whatever they hold.
Item {
    id: root

    width: 800
    height: 700

    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")

    TestCase {
        name: "RecordPages"
        when: windowShown

        function openEditor(name, title) {
            verify(frame.status === Component.Ready, frame.errorString())
            const page = createTemporaryObject(frame, root, {name: name, title: title, width: 700, height: 600})
            verify(page !== null)
            verify(page.editModel !== null)
            verify(page.item !== null)
            return page
        }

        function button(page, name) {
            const found = findChild(page, name)
            verify(found !== null, name)
            return found
        }

        function test_commentFields_data() {
            return [
                {tag: "drivers", name: "driver_comments", flags: true},
                {tag: "inspections", name: "inspection_comments", flags: false},
            ]
        }

        function test_commentFields(data) {
            verify(PageStandIn.ready)
            const page = openEditor(data.name, "Comment")
            const model = page.editModel
            model.foreignKey = "1"
            model.scoreVisible = data.flags
            model.actionDateVisible = data.flags
            model.popupAlertVisible = data.flags
            page.load("")
            tryCompare(model, "loading", false)
            compare(findChild(page.item, "popupAlert").visible, data.flags)
            compare(findChild(page.item, "score").visible, data.flags)
            compare(findChild(page.item, "actionDate").visible, data.flags)
            compare(findChild(page.item, "comment").visible, true)
            compare(findChild(page.item, "score").count, 11)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "comment-" + data.tag)
        }

        function test_commentSavedAndReadBack() {
            verify(PageStandIn.ready)
            const page = openEditor("driver_comments", "Comment")
            const model = page.editModel
            model.foreignKey = "1"
            model.scoreVisible = true
            page.load("", true)
            tryCompare(model, "loading", false)
            const apply = button(page, "applyButton")
            verify(apply.enabled)

            // An empty comment is never sent.
            const posts = PageStandIn.requests("drivers/1/comments", "POST")
            mouseClick(apply)
            compare(findChild(page, "notifier").text, "Please fill all required fields correctly.")
            compare(findChild(page.item, "comment").highlightMandatory, true)
            compare(PageStandIn.requests("drivers/1/comments", "POST"), posts)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "comment-empty")

            const comment = findChild(page.item, "comment")
            comment.forceActiveFocus()
            keyClick(Qt.Key_N)
            keyClick(Qt.Key_E)
            keyClick(Qt.Key_W)
            compare(page.modified, true)
            const savedSpy = signalSpy.createObject(root, {target: page, signalName: "saved"})
            mouseClick(apply)
            savedSpy.wait(5000)
            compare(PageStandIn.requests("drivers/1/comments", "POST"), posts + 1)
            const id = model.itemId
            verify(id !== "")
            compare(page.title, "Comment - " + id)
            compare(page.modified, false)
            compare(page.changed, true)

            const again = openEditor("driver_comments", "Comment - " + id)
            again.editModel.foreignKey = "1"
            again.load(id)
            tryCompare(again.editModel, "loading", false)
            compare(again.editModel.comment.toLowerCase(), "new")
            compare(findChild(again.item, "comment").text.toLowerCase(), "new")
            PageScreenshot.waitForRendering(again)
            PageScreenshot.save(again, "comment-read-back")
        }

        function test_orderShowsItsStatusAndLoadNumber() {
            verify(PageStandIn.ready)
            PageStandIn.answer("GET", "orders/1", {id: 1, status: "InProgress", loadNumber: "LD-1001"})
            const page = openEditor("orders", "Order - 1")
            page.load("1")
            tryCompare(page.editModel, "loading", false)
            compare(findChild(page.item, "id").text, "1")
            compare(findChild(page.item, "status").text, "In Progress")
            compare(findChild(page.item, "loadNumber").text, "LD-1001")
            // An order that came by no tender keeps its load number editable.
            compare(findChild(page.item, "loadNumber").readOnly, false)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "order")
        }

        function test_changesLogShowsStatesAsText() {
            verify(PageStandIn.ready)
            const before = "name=Tom \"Big\" O'Hara;path=C:\\temp\\new;note=line\rend;para=a\u2028b"
            const after = "name=</script><script>window.hacked=1</script>;photo=<img src=x onerror=\"window.hacked=2\">"
            PageStandIn.answer("GET", "changes-logs/91", {
                id: 91, timeStamp: "2026-12-01T10:15:00Z", tableName: "drivers", actionId: "update",
                itemId: 15, user: {login: "dispatch"}, stateBefore: before, stateAfter: after
            })
            const page = openEditor("changes_log", "Changes Log - 91")
            page.load("91")
            tryCompare(page.editModel, "loading", false)
            compare(page.readOnly, true)
            compare(button(page, "applyButton").visible, false)
            compare(findChild(page.item, "action").text, "UPDATE")
            compare(findChild(page.item, "table").text, "drivers")

            const view = findChild(page.item, "diffView")
            verify(view !== null)
            const read = {text: null, images: -1, hacked: null}
            tryVerify(function() {
                view.runJavaScript("document.getElementById('diffoutput').innerText", function(r) { read.text = r })
                return typeof read.text === "string" && read.text.indexOf("photo=") >= 0
            }, 10000)
            view.runJavaScript("document.querySelectorAll('#diffoutput img, #diffoutput script').length",
                               function(r) { read.images = r })
            view.runJavaScript("String(window.hacked)", function(r) { read.hacked = r })
            tryVerify(function() { return read.images !== -1 && read.hacked !== null })
            compare(read.images, 0)
            compare(read.hacked, "undefined")
            const text = read.text
            verify(text.indexOf("name=Tom \"Big\" O'Hara") >= 0, text)
            verify(text.indexOf("path=C:\\temp\\new") >= 0, text)
            verify(text.indexOf("name=</script><script>window.hacked=1</script>") >= 0, text)
            verify(text.indexOf("photo=<img src=x onerror=\"window.hacked=2\">") >= 0, text)
            verify(text.indexOf("para=a") >= 0, text)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "changes-log")
        }
    }

    Component {
        id: signalSpy

        SignalSpy {}
    }
}
