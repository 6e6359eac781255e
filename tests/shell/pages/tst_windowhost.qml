import QtQuick
import QtQuick.Window
import QtTest
import tms.utils 1.0

// The window host: its settings key, restoring and clamping a stored state over
// given screen areas and platforms, growing for a popup, and closing.
Item {
    id: root

    property QtObject host: null

    width: 100
    height: 100

    // The host document is served by the program like the factory loads it.
    property Component hostDocument: Qt.createComponent("qrc:///qml/components/DynamicWindow.qml")

    function makeHost(properties) {
        if (hostDocument.status !== Component.Ready)
            throw new Error(hostDocument.errorString())
        return hostDocument.createObject(null, properties || {})
    }

    TestCase {
        name: "WindowHost"
        when: windowShown

        function cleanup() {
            if (root.host) {
                root.host.saveWindowState = false
                root.host.d.forceClose = true
                root.host.destroy()
            }
            WindowFactory.windowsList = []
        }

        function test_settingsKey_data() {
            return [
                {tag: "one slash", name: "planning/OrderPlanningPage", key: "planning_OrderPlanningPage"},
                {tag: "only the first slash", name: "planning/settlements/SettlementsPage",
                 key: "planning_settlements/SettlementsPage"},
                {tag: "outside pages", name: "../EditViewPage", key: ".._EditViewPage"},
                {tag: "no slash", name: "drivers_view", key: "drivers_view"}
            ]
        }

        function test_settingsKey(data) {
            root.host = makeHost({windowName: data.name})
            compare(root.host.storageKey(), "WindowOptions_" + Rights.userId + "_" + data.key)
        }

        // Screen area: [minX, maxX, minY, maxY, width, height] of the window's screen.
        // The window starts at 5,6 400x350 with the minimum 300x300.
        function test_restore_data() {
            const one = [0, 1280, 0, 1024, 1280, 1024]
            const two = [-1920, 1280, 0, 1080, 1280, 1024]
            const same = [5, 6, 400, 350]
            return [
                {tag: "plain", platform: "linux", area: one, value: "0:100:120:640:480:1",
                 want: [100, 120, 640, 480], compact: true},
                {tag: "compact absent", platform: "linux", area: one, value: "0:100:120:640:480",
                 want: [100, 120, 640, 480], compact: false},
                {tag: "compact not 1", platform: "linux", area: one, value: "0:100:120:640:480:2",
                 want: [100, 120, 640, 480], compact: false},
                {tag: "top edge, Windows", platform: "windows", area: one, value: "0:100:0:640:480:0",
                 want: [100, 23, 640, 480], compact: false},
                {tag: "above the top, Windows", platform: "windows", area: one, value: "0:100:-40:640:480:0",
                 want: [100, 23, 640, 480], compact: false},
                {tag: "above the top, Linux", platform: "linux", area: one, value: "0:100:-40:640:480:0",
                 want: [100, 0, 640, 480], compact: false},
                {tag: "larger than the screen", platform: "linux", area: one, value: "0:0:50:3000:2000:0",
                 want: [0, 0, 1280, 1024], compact: false},
                {tag: "right screen gone", platform: "linux", area: one, value: "0:2500:100:600:400:0",
                 want: [680, 100, 600, 400], compact: false},
                {tag: "left of the area", platform: "linux", area: one, value: "0:-900:100:600:400:0",
                 want: [0, 100, 600, 400], compact: false},
                {tag: "below the area", platform: "linux", area: one, value: "0:100:2000:600:400:0",
                 want: [100, 624, 600, 400], compact: false},
                {tag: "left screen attached", platform: "linux", area: two, value: "0:-1500:100:600:400:0",
                 want: [-1500, 100, 600, 400], compact: false},
                {tag: "fewer than five fields", platform: "linux", area: one, value: "0:100:120:640",
                 want: same, compact: false},
                {tag: "empty", platform: "linux", area: one, value: "", want: same, compact: false},
                {tag: "missing", platform: "linux", area: one, value: undefined, want: same, compact: false},
                {tag: "not a number", platform: "linux", area: one, value: "0:abc:120:640:480:1",
                 want: same, compact: false},
                {tag: "blank field", platform: "linux", area: one, value: "0::120:640:480:1",
                 want: same, compact: false},
                {tag: "negative size", platform: "linux", area: one, value: "0:100:100:-500:-20:0",
                 want: [100, 100, 300, 300], compact: false},
                {tag: "huge numbers", platform: "linux", area: one, value: "0:1e12:1e12:1e12:1e12:0",
                 want: [0, 0, 1280, 1024], compact: false},
                {tag: "macOS clamps to the maximum", platform: "osx", area: one, value: "0:10:10:900:500:0",
                 maximumWidth: 700, want: [10, 10, 700, 500], compact: false}
            ]
        }

        function test_restore(data) {
            root.host = makeHost({x: 5, y: 6, width: 400, height: 350})
            const h = root.host
            if (data.maximumWidth)
                h.maximumWidth = data.maximumWidth
            h.d.screenMinX = data.area[0]
            h.d.screenMaxX = data.area[1]
            h.d.screenMinY = data.area[2]
            h.d.screenMaxY = data.area[3]
            h.d.screenWidth = data.area[4]
            h.d.screenHeight = data.area[5]
            h.platform = data.platform
            h.restoreState(data.value)
            compare([h.x, h.y, h.width, h.height], data.want)
            compare(h.tabPanelCompactMode, data.compact)
            verify(h.visibility !== Window.Maximized)
        }

        function test_restoreMaximized_data() {
            return [
                {tag: "resizable", fixedMac: false, maximized: true},
                {tag: "fixed on macOS", fixedMac: true, maximized: false}
            ]
        }

        function test_restoreMaximized(data) {
            root.host = makeHost({width: 400, height: 350})
            const h = root.host
            h.computeScreenArea()
            if (data.fixedMac)
                h.flags = Qt.Window | Qt.WindowTitleHint | Qt.WindowCloseButtonHint | Qt.CustomizeWindowHint
            h.restoreState("1:10:20:640:480:0")
            compare(h.visibility === Window.Maximized, data.maximized)
        }

        // A page's stored state comes back when its window opens again, under the page's own name.
        function test_stateRoundTrip() {
            const key = "WindowOptions_" + Rights.userId + "_tests_hosted/Page"
            Config.setLocalValue(key, "0:40:50:500:420:1")
            root.host = makeHost()
            root.host.loadPage("tests/HostedPage")
            const h = root.host
            verify(h.page !== null)
            compare(h.title, "Hosted page")
            compare(h.windowName, "tests/hosted/Page")
            compare([h.minimumWidth, h.minimumHeight], [320, 310])
            compare([h.width, h.height], [500, 420])
            compare(h.page.tabPanelCompactMode, true)
            h.page.title = "Renamed"
            compare(h.title, "Renamed")
            h.page.tabPanelCompactMode = false
            compare(h.tabPanelCompactMode, false)

            h.show()
            h.width = 610
            h.page.close()
            tryVerify(() => root.host === null)
            const fields = String(Config.getLocalValue(key)).split(":")
            compare(fields.length, 6)
            compare(fields[0], "0")
            compare(fields[3], "610")
            compare(fields[5], "0")
        }

        // A page with a minimum size opens at least that big, and its window never
        // stores or brings back less, also from a damaged stored value.
        function test_pageMinimumSize_data() {
            return [
                {tag: "first opening", stored: ""},
                {tag: "stored below the minimum", stored: "0:123:87:1:1:0"},
                {tag: "stored without a size", stored: "0:123:87:0:0:0"}
            ]
        }

        function test_pageMinimumSize(data) {
            const key = "WindowOptions_" + Rights.userId + "_planning_OrderPlanningPage"
            Config.setLocalValue(key, data.stored)
            root.host = makeHost()
            const h = root.host
            h.loadPage("planning/OrderPlanningPage")
            verify(h.page !== null)
            compare([h.minimumWidth, h.minimumHeight], [700, 600])
            verify(h.width >= 700 && h.height >= 600, h.width + "x" + h.height)
            // Whatever size the window is given, what it would store is not smaller.
            const opened = [h.width, h.height]
            h.width = 1
            h.height = 1
            const state = h.stateValue().split(":")
            verify(Number(state[3]) >= 700 && Number(state[4]) >= 600, state.join(":"))
            h.width = opened[0]
            h.height = opened[1]
            h.show()
            tryVerify(() => h.visible)
            verify(h.width >= 700 && h.height >= 600, h.width + "x" + h.height)
            h.close()
            tryVerify(() => root.host === null)
            const fields = String(Config.getLocalValue(key)).split(":")
            compare(fields.length, 6)
            verify(Number(fields[3]) >= 700 && Number(fields[4]) >= 600, fields.join(":"))
        }

        function test_popupGrowth() {
            root.host = makeHost()
            const h = root.host
            h.loadPage("tests/HostedPage")
            h.minimumWidth = 300
            h.minimumHeight = 300
            h.width = 400
            h.height = 300
            h.show()
            h.page.popupOpened(true, 500, 300)
            verify(h.width >= 550, h.width)
            verify(h.height >= 350, h.height)
            compare([h.minimumWidth, h.minimumHeight], [550, 350])
            // A second popup while the first is open does not replace what comes back.
            h.page.popupOpened(true, 600, 200)
            compare(h.minimumWidth, 650)
            h.page.popupOpened(false, 0, 0)
            compare([h.minimumWidth, h.minimumHeight], [300, 300])
            compare([h.width, h.height], [400, 300])
            compare(h.d.isOpen, false)
        }

        function test_close_data() {
            return [
                {tag: "accepted", refuse: false, force: false, closed: true},
                {tag: "refused", refuse: true, force: false, closed: false},
                {tag: "forced over a refusal", refuse: true, force: true, closed: true}
            ]
        }

        function test_close(data) {
            const key = "WindowOptions_" + Rights.userId + "_tests_hosted/Page"
            Config.setLocalValue(key, "")
            root.host = makeHost()
            const h = root.host
            h.loadPage("tests/HostedPage")
            WindowFactory.windowsList = [h]
            h.show()
            h.page.refuse = data.refuse
            if (data.force)
                h.page.forceClose()
            else
                h.close()
            if (data.closed) {
                tryVerify(() => root.host === null)
                compare(WindowFactory.windowsList, [null])
                compare(String(Config.getLocalValue(key)).split(":").length, 6)
            } else {
                verify(root.host !== null)
                verify(h.visible)
                compare(WindowFactory.windowsList.length, 1)
                verify(WindowFactory.windowsList[0] === h)
                compare(String(Config.getLocalValue(key)), "")
            }
        }

        function test_noSaveWhenSwitchedOff() {
            const key = "WindowOptions_" + Rights.userId + "_tests_hosted/Page"
            Config.setLocalValue(key, "")
            root.host = makeHost({saveWindowState: false})
            root.host.loadPage("tests/HostedPage")
            root.host.show()
            root.host.close()
            tryVerify(() => root.host === null)
            compare(String(Config.getLocalValue(key)), "")
        }

        function test_unknownPage() {
            root.host = makeHost()
            ignoreWarning(new RegExp("DynamicWindow: cannot load page"))
            root.host.loadPage("tests/NoSuchPage")
            compare(root.host.page, null)
            compare(root.host.pageName, "tests/NoSuchPage")
        }
    }
}
