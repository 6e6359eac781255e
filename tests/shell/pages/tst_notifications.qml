import QtQuick
import QtTest
import tms.test 1.0
import "qrc:/qml/components" as C

// The bell against the stand-in: badge, popup, marks, older pages, pushed
// notifications and where links lead.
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

    }

    // Made once the stand-in runs (its model asks for the count at once).
    property var bell: null

    Component {
        id: bellComponent

        C.NotificationsItem {
            windowFactory: factory
        }
    }

    TestCase {
        name: "NotificationsItem"
        when: windowShown

        function initTestCase() {
            verify(ShellStandIn.ready)
            root.bell = bellComponent.createObject(menuBar, {"x": 750, "y": 10})
            tryCompare(bell.model, "unreadCount", 8, 10000)
            tryVerify(function() { return listOf(bell).count === 10 }, 10000)
        }

        function init() {
            factory.reset()
        }

        function cleanup() {
            bell.popup.close()
            wait(30)
        }

        function listOf(item) {
            return findChild(item.popup.contentItem, "notificationsList")
        }

        function test_badge_data() {
            return [
                {tag: "none", count: 0, visible: false, text: "0", x: 10},
                {tag: "some", count: 8, visible: true, text: "8", x: 10},
                {tag: "99", count: 99, visible: true, text: "99", x: 10},
                {tag: "100", count: 100, visible: true, text: "99+", x: 8},
            ]
        }

        function test_badge(data) {
            const before = bell.model.unreadCount
            bell.model.unreadCount = data.count
            const badge = findChild(bell, "badge")
            compare(badge.visible, data.visible)
            compare(findChild(bell, "badgeText").text, data.text)
            compare(badge.x, data.x)
            compare(badge.height, 12)
            verify(badge.width >= 15)
            bell.model.unreadCount = before
        }

        function test_popupGeometryAndBell() {
            mouseClick(findChild(bell, "bell"))
            tryCompare(bell.popup, "opened", true)
            compare(bell.popup.width, 398)
            compare(bell.popup.x, 398)
            compare(bell.popup.y, 40)
            verify(bell.popup.height <= 400)
            verify(!bell.bellEnabled)
            compare(findChild(bell.popup.contentItem, "markAllLabel").text, "Mark all as read")
            PageScreenshot.save(root, "notifications-popup")
            bell.popup.close()
            verify(!bell.bellEnabled)
            tryCompare(bell, "bellEnabled", true, 1000)
        }

        // Each row is as high as its text needs (at least 50), however the message begins.
        function test_rowsFitTheirText() {
            bell.popup.open()
            tryCompare(bell.popup, "opened", true)
            const list = listOf(bell)
            for (let i = 0; i < 10; ++i) {
                list.positionViewAtIndex(i, ListView.Contain)
                const row = findChild(list, "notificationRow" + i)
                PageScreenshot.waitForRendering(list)
                const message = findChild(row, "notificationMessage")
                const date = findChild(row, "notificationDate")
                const needed = Math.max(50, Math.ceil(message.contentHeight + 2 + date.height + 20))
                verify(Math.abs(row.height - needed) <= 1,
                       "row " + i + " is " + row.height + " high for " + needed + ": " + row.message)
                compare(message.height, message.contentHeight)
            }
            list.positionViewAtBeginning()
        }

        function test_openingScrollsToTop() {
            bell.popup.open()
            tryCompare(bell.popup, "opened", true)
            const list = listOf(bell)
            list.positionViewAtEnd()
            bell.popup.close()
            wait(30)
            bell.popup.open()
            tryCompare(bell.popup, "opened", true)
            compare(list.contentY, list.originY)
        }

        function test_rowClicks() {
            bell.popup.open()
            tryCompare(bell.popup, "opened", true)
            const before = ShellStandIn.calls("/read", "GET")
            const list = listOf(bell)
            // Row 9 of the first page is read: a click sends nothing.
            list.positionViewAtIndex(9, ListView.Contain)
            wait(50)
            const readRow = findChild(list, "notificationRow9")
            mouseClick(readRow, 5, 5)
            wait(100)
            compare(ShellStandIn.calls("/read", "GET"), before)
            list.positionViewAtBeginning()
            wait(50)
            // The first unread row: one mark request, and the row turns read.
            let unread = -1
            for (let i = 0; i < list.count && unread < 0; ++i) {
                if (bell.model.data(bell.model.index(i, 0), 260) === 0)
                    unread = i
            }
            verify(unread >= 0)
            list.positionViewAtIndex(unread, ListView.Beginning)
            wait(50)
            mouseClick(findChild(list, "notificationRow" + unread), 5, 5)
            tryCompare(ShellStandIn, "ready", true)
            tryVerify(function() { return bell.model.data(bell.model.index(unread, 0), 260) === 1 }, 5000)
            compare(ShellStandIn.calls("/read", "GET"), before + 1)
        }

        function test_links_data() {
            return [
                {tag: "editor", link: "/work-orders/7", calls: ["editViewWindow work_orders 7", "showWindow work_orders"]},
                {tag: "first dash only", link: "/a-b-c/1", calls: ["editViewWindow a_b-c 1", "showWindow a_b-c"]},
                {tag: "extra pieces", link: "/drivers/3/files", calls: ["editViewWindow drivers 3", "showWindow drivers"]},
                {tag: "chat", link: "/chat-channels/15", calls: ["createWindow messengers/chat/ChatPage", "showWindow messengers/chat/ChatPage"], channel: "15"},
                {tag: "text messages", link: "/sms_history/+13125550142", calls: ["createWindow messengers/sms/SmsChatPage", "showWindow messengers/sms/SmsChatPage"], channel: "+13125550142"},
                {tag: "list", link: "/drivers", calls: ["openTable drivers"]},
                {tag: "no slash", link: "drivers", calls: []},
                {tag: "no window", link: "/orders/5", noWindow: true, calls: ["editViewWindow orders 5"]},
                {tag: "no right", link: "/orders/5", denied: "orders", calls: []},
                {tag: "no list right", link: "/drivers", denied: "drivers", calls: []},
            ]
        }

        function test_links(data) {
            factory.giveWindows = !data.noWindow
            if (data.denied)
                factory.allowed = {[data.denied]: false}
            bell.openLink(data.link)
            compare(factory.calls, data.calls)
            if (data.channel)
                compare(factory.lastWindow.page.channel, data.channel)
        }

        // Each arrival at the end asks for the next older page.
        function test_olderPages() {
            bell.popup.open()
            tryCompare(bell.popup, "opened", true)
            const list = listOf(bell)
            const scrollBar = findChild(list, "notificationsScrollBar")
            const before = ShellStandIn.requests("notifications")
            list.positionViewAtBeginning()
            wait(50)
            // Dragging the scroll bar to its end, away and back: two arrivals, two pages.
            const drag = function(fromY, toY) {
                mousePress(scrollBar, scrollBar.width / 2, fromY)
                for (let step = 1; step <= 10; ++step)
                    mouseMove(scrollBar, scrollBar.width / 2, fromY + (toY - fromY) * step / 10)
                mouseRelease(scrollBar, scrollBar.width / 2, toY)
            }
            drag(2, scrollBar.height - 1)
            tryVerify(function() { return ShellStandIn.requests("notifications") === before + 1 }, 5000)
            wait(200)
            // At the end, away, at the end again: two successive pages; moves at the end ask nothing.
            bell.scrolled(true, 0.5, 0.2)
            bell.scrolled(true, 0.8, 0.2)
            bell.scrolled(true, 0.8, 0.2)
            bell.scrolled(false, 0.5, 0.2)
            bell.scrolled(true, 0.8, 0.2)
            tryVerify(function() { return ShellStandIn.requests("notifications") === before + 3 }, 5000)
            wait(200)
            compare(ShellStandIn.requests("notifications"), before + 3)
        }

        function test_pushedNotification() {
            verify(ShellStandIn.waitForStream())
            const count = bell.model.unreadCount
            const rows = listOf(bell).count
            const id = ShellStandIn.pushNotification("Load <b>77</b> delivered")
            verify(id > 0)
            tryCompare(bell.model, "unreadCount", count + 1, 10000)
            compare(listOf(bell).count, rows + 1)
            compare(bell.model.data(bell.model.index(0, 0), 259), id)
        }

        function test_zMarkAllAndEmpty() {
            bell.popup.open()
            tryCompare(bell.popup, "opened", true)
            mouseClick(findChild(bell.popup.contentItem, "markAllLabel"))
            tryCompare(bell.model, "unreadCount", 0, 5000)
            compare(findChild(bell, "badge").visible, false)
            bell.popup.close()

            ShellStandIn.script("GET", "notifications", [{"status": 200, "body": []}], true)
            const empty = createTemporaryObject(bellComponent, menuBar)
            tryCompare(empty.model, "unreadCount", 0)
            wait(300)
            empty.popup.open()
            tryCompare(empty.popup, "opened", true)
            compare(findChild(empty.popup.contentItem, "markAllLabel").text, "You don't have any notifications")
            compare(empty.popup.height, 52)
            empty.popup.close()
            ShellStandIn.clearScripts()
        }
    }
}
