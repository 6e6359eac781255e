import QtQuick
import QtTest
import tms.test 1.0
import "qrc:/qml/components" as C

// The search box against the stand-in: which edits arm the timer, the timer's
// re-arming while a search runs, the popup and what choosing a row opens.
Item {
    id: root

    width: 1000
    height: 700

    FakeWindowFactory { id: factory }

    Rectangle {
        id: menuBar

        width: 800
        height: 40
        color: "#374486"

        C.GlobalSearchItem {
            id: search

            x: 200
            width: 250
            height: 30
            anchors.verticalCenter: parent.verticalCenter
            windowFactory: factory
        }
    }

    TestCase {
        name: "GlobalSearchItem"
        when: windowShown

        function initTestCase() {
            verify(ShellStandIn.ready)
        }

        function init() {
            factory.reset()
            ShellStandIn.clearScripts()
            search.timer.stop()
            search.field.text = ""
            search.model.clear()
            search.popup.close()
            search.field.forceActiveFocus()
        }

        function type(text) {
            for (const character of text)
                keyClick(character)
        }

        function test_startsWithNonZeroNumber_data() {
            return [
                {tag: "1", text: "1", result: true}, {tag: "12", text: "12", result: true},
                {tag: "-5", text: "-5", result: true}, {tag: "3x", text: "3x", result: true},
                {tag: "+7", text: "+7", result: true}, {tag: "0", text: "0", result: false},
                {tag: "00", text: "00", result: false}, {tag: "x1", text: "x1", result: false},
                {tag: "a", text: "a", result: false}, {tag: "-", text: "-", result: false},
            ]
        }

        function test_startsWithNonZeroNumber(data) {
            compare(search.startsWithNonZeroNumber(data.text), data.result)
        }

        // The magnifier is drawn in the placeholder's blue-grey, not in the picture's own grey.
        function test_iconTint() {
            const icon = findChild(search, "searchIcon")
            PageScreenshot.waitForRendering(icon)
            // The window's picture: a grab of the item alone would be taken at its
            // position in its parent, not in the window.
            const image = grabImage(root)
            const corner = icon.mapToItem(root, 0, 0)
            let tinted = 0
            let untinted = 0
            for (let x = corner.x; x < corner.x + icon.width; ++x) {
                for (let y = corner.y; y < corner.y + icon.height; ++y) {
                    const pixel = image.pixel(x, y)
                    if (Qt.colorEqual(pixel, "#7982ae"))
                        ++tinted
                    else if (Qt.colorEqual(pixel, "#656d78"))
                        ++untinted
                }
            }
            verify(tinted > 10, "tinted pixels: " + tinted)
            compare(untinted, 0)
        }

        function test_edits_data() {
            return [
                {tag: "two letters", text: "ab", armed: false},
                {tag: "three letters", text: "abc", armed: true},
                {tag: "a digit", text: "7", armed: true},
                {tag: "zero", text: "0", armed: false},
            ]
        }

        function test_edits(data) {
            const before = ShellStandIn.requests("main/search")
            type(data.text)
            compare(search.timer.running, data.armed)
            if (!data.armed) {
                wait(600)
                compare(ShellStandIn.requests("main/search"), before)
                return
            }
            search.timer.stop()
            search.timer.triggered()
            tryCompare(search.model, "processing", false, 5000)
            compare(ShellStandIn.requests("main/search"), before + 1)
        }

        function test_timerRearmsWhileProcessing() {
            type("abc")
            search.timer.stop()
            search.model.processing = true
            const before = ShellStandIn.requests("main/search")
            search.timer.triggered()
            verify(search.timer.running)
            search.timer.stop()
            search.timer.triggered()
            verify(search.timer.running)
            compare(ShellStandIn.requests("main/search"), before)
            search.model.processing = false
            search.timer.stop()
            search.timer.triggered()
            tryCompare(search.model, "processing", false, 5000)
            compare(ShellStandIn.requests("main/search"), before + 1)
        }

        function test_popupAndChoice() {
            ShellStandIn.script("GET", "main/search", [{"status": 200, "body": [
                {"id": 15, "text": "", "tableName": "orders", "entityName": "Order"},
                {"id": 42, "text": "Unit 104", "tableName": "trucks", "entityName": "Truck"}]}], true)
            type("unit")
            search.timer.stop()
            search.timer.triggered()
            tryCompare(search.popup, "opened", true, 5000)
            compare(search.popup.width, 398)
            compare(search.popup.x, 398)
            compare(search.popup.y, 40)
            const list = search.popup.contentItem
            compare(list.count, 2)
            compare(findChild(list, "searchRow1").text, "Truck, Unit 104, ID: 42")
            PageScreenshot.save(root, "search-popup")
            mouseClick(findChild(list, "searchRow1"))
            compare(factory.calls, ["openEditView trucks 42"])
            verify(search.popup.opened)

            // Deleting the text: the rows go and the popup closes.
            search.field.forceActiveFocus()
            search.field.selectAll()
            keyClick(Qt.Key_Backspace)
            tryCompare(search.popup, "opened", false)
            compare(search.model.rowCount(), 0)
        }

        function test_noResultOpensNothing() {
            ShellStandIn.script("GET", "main/search", [{"status": 200, "body": []}], true)
            type("zzz")
            search.timer.stop()
            search.timer.triggered()
            tryCompare(search.popup, "opened", true, 5000)
            const list = search.popup.contentItem
            compare(findChild(list, "searchRow0").text, "Opps!! There are no result found.")
            search.choose(0)
            compare(factory.calls, [])
        }

        function test_rightsGuardChoice() {
            ShellStandIn.script("GET", "main/search", [{"status": 200, "body": [
                {"id": 0, "text": "", "tableName": "orders", "entityName": "Order"},
                {"id": 9, "text": "", "tableName": "orders", "entityName": "Order"}]}], true)
            type("abc")
            search.timer.stop()
            search.timer.triggered()
            tryCompare(search.popup, "opened", true, 5000)
            search.choose(0)
            factory.allowed = {"orders": false}
            search.choose(1)
            compare(factory.calls, [])
            factory.allowed = {}
            search.choose(1)
            compare(factory.calls, ["openEditView orders 9"])
        }

        // A reply that comes after the text became too short, but not empty, still opens the popup.
        function test_lateReplyStillShows() {
            ShellStandIn.script("GET", "main/search", [{"status": 200, "delayMs": 300, "body": [
                {"id": 5, "text": "", "tableName": "orders", "entityName": "Order"}]}])
            type("abc")
            search.timer.stop()
            search.timer.triggered()
            keyClick(Qt.Key_Backspace)
            compare(search.field.text.length, 2)
            tryCompare(search.popup, "opened", true, 5000)
        }
    }
}
