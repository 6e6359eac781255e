import QtQuick
import QtTest
import tms.models 1.0
import tms.test 1.0
import "qrc:/qml/components" as C

// The tab strip of the record editor: width by room and compact mode,
// activation with and without the save question, keys, hidden and disabled rows.
Item {
    id: root

    width: 1000
    height: 500

    TabPanelModel {
        id: tabs

        TabPanelElement { text: "General"; iconName: "" }
        TabPanelElement { text: "Hidden"; visible: false }
        TabPanelElement { text: "Comments"; counter: 12 }
        TabPanelElement { text: "Files"; enabled: false }
        TabPanelElement { text: "Log" }
    }

    Item {
        id: host

        width: 901
        height: 400

        C.TabPanel {
            id: panel

            tabsModel: tabs
        }
    }

    SignalSpy {
        id: clicked

        signalName: "clicked"
    }

    SignalSpy {
        id: saveAsked

        target: tabs
        signalName: "openSaveDialog"
    }

    TestCase {
        name: "TabPanel"
        when: windowShown

        function init() {
            host.width = 901
            panel.compactMode = false
            panel.enabled = true
            panel.currentIndex = 0
            tabs.showSaveDialog = false
            clicked.clear()
            saveAsked.clear()
            pointAt(root, 980, 480)
            tryCompare(panel, "width", panel.compactWidth)
        }

        // Hovering follows the pointer a frame late: move twice and let a frame pass.
        function pointAt(item, x, y) {
            for (let step = 0; step < 3; ++step) {
                mouseMove(item, x + step, y + step)
                wait(30)
            }
        }

        function rowItem(row) {
            return findChild(panel, "tabRow" + row)
        }

        function test_width_data() {
            return [
                { tag: "parent 899", parent: 899, compact: false, width: 40 },
                { tag: "parent 900", parent: 900, compact: false, width: 40 },
                { tag: "parent 901", parent: 901, compact: false, width: 200 },
                { tag: "parent 901, compact", parent: 901, compact: true, width: 40 },
            ]
        }

        function test_width(data) {
            host.width = data.parent
            panel.compactMode = data.compact
            tryCompare(panel, "width", data.width)
            compare(panel.compactWidth, data.width)
            compare(panel.count, 5)
        }

        // The pointer's entering and leaving as the row's mouse area reports them.
        function hover(row, inside) {
            const area = findChild(rowItem(row), "tabPointer")
            if (inside)
                area.entered()
            else
                area.exited()
        }

        function test_hoverWidens_data() {
            return [
                { tag: "narrow window", parent: 800, compact: false, hovered: 200 },
                { tag: "compact mode", parent: 1000, compact: true, hovered: 40 },
            ]
        }

        function test_hoverWidens(data) {
            host.width = data.parent
            panel.compactMode = data.compact
            tryCompare(panel, "width", 40)
            enteredSpy.target = tabs.data[0]
            enteredSpy.clear()
            hover(0, true)
            compare(enteredSpy.count, 1)
            // Hovering animates: the width gets there over a quarter second.
            if (data.hovered !== 40)
                verify(panel.width < data.hovered)
            tryCompare(panel, "width", data.hovered)
            // Moving onto the next row may announce the entry before the leaving.
            hover(2, true)
            hover(0, false)
            compare(panel.width, data.hovered)
            hover(2, false)
            tryCompare(panel, "width", 40)
            // Leaving compact mode animates; a window that grows wide takes effect at once.
            panel.compactMode = false
            tryCompare(panel, "width", data.parent > 900 ? 200 : 40)
            host.width = 1000
            compare(panel.width, 200)
        }

        SignalSpy {
            id: enteredSpy

            signalName: "entered"
        }

        function test_activation_data() {
            return [
                { tag: "plain click", ask: false, row: 2, current: 2, clicks: 1, asked: 0 },
                { tag: "save question, other row", ask: true, row: 2, current: 0, clicks: 0, asked: 1 },
                { tag: "save question, first row", ask: true, row: 0, current: 0, clicks: 1, asked: 0 },
                { tag: "disabled row", ask: false, row: 3, current: 0, clicks: 0, asked: 0 },
            ]
        }

        function test_activation(data) {
            tabs.showSaveDialog = data.ask
            clicked.target = tabs.data[data.row]
            clicked.clear()
            mouseClick(rowItem(data.row))
            compare(panel.currentIndex, data.current)
            compare(clicked.count, data.clicks)
            compare(saveAsked.count, data.asked)
            if (data.asked)
                compare(saveAsked.signalArguments[0][0], data.row)
        }

        function test_keysSkipNothingButNeverActivateHiddenOrDisabled() {
            mouseClick(rowItem(0))
            keyClick(Qt.Key_Down)
            compare(panel.currentIndex, 0) // row 1 is hidden
            panel.currentIndex = 2
            keyClick(Qt.Key_Down)
            compare(panel.currentIndex, 2) // row 3 is disabled
            panel.currentIndex = 4
            keyClick(Qt.Key_Down)
            compare(panel.currentIndex, 4)
            keyClick(Qt.Key_Up)
            compare(panel.currentIndex, 4) // row 3 again
            panel.currentIndex = 0
            keyClick(Qt.Key_Up)
            compare(panel.currentIndex, 0)
        }

        function test_hiddenRowKeepsIndexes() {
            compare(rowItem(1).height, 0)
            compare(rowItem(2).y, 40)
            clicked.target = tabs.data[2]
            mouseClick(rowItem(2))
            compare(panel.currentIndex, 2)
            compare(clicked.count, 1)
        }

        function test_disabledPanel() {
            panel.enabled = false
            clicked.target = tabs.data[2]
            mouseClick(rowItem(2))
            compare(panel.currentIndex, 0)
            compare(clicked.count, 0)
        }

        function test_counters_data() {
            return [
                { tag: "wide", parent: 1000, compact: false, pill: true },
                { tag: "narrow", parent: 1000, compact: true, pill: false },
            ]
        }

        function test_counters(data) {
            host.width = data.parent
            panel.compactMode = data.compact
            tryCompare(panel, "width", panel.compactWidth)
            compare(findChild(rowItem(2), "tabCounterPill").visible, data.pill)
            compare(findChild(rowItem(2), "tabCounterDot").visible, true)
            compare(findChild(rowItem(0), "tabCounterDot").visible, false)
            compare(findChild(rowItem(0), "tabIcon").icon.name, "next")
        }

        // A tab's tip shows its text as written, also one that reads like markup.
        function test_tipIsPlainText() {
            const log = tabs.data[4]
            log.toolTip = "<b>Log</b> & <i>history</i>"
            log.toolTipVisible = true
            const tip = findChild(rowItem(4), "tabToolTip")
            verify(tip !== null, "no tip of our own")
            tryVerify(() => tip.visible, 5000)
            compare(tip.text, "<b>Log</b> & <i>history</i>")
            compare(tip.contentItem.textFormat, Text.PlainText)
            log.toolTipVisible = false
            tryVerify(() => !tip.visible, 5000)
        }

        function test_screenshots_data() {
            return [
                { tag: "tab-panel-wide", parent: 1000, hover: false },
                { tag: "tab-panel-narrow", parent: 800, hover: false },
                { tag: "tab-panel-hovered", parent: 800, hover: true },
            ]
        }

        function test_screenshots(data) {
            host.width = data.parent
            panel.currentIndex = 2
            tryCompare(panel, "width", panel.compactWidth)
            if (data.hover) {
                hover(4, true)
                tryCompare(panel, "width", 200)
            }
            PageScreenshot.waitForRendering(panel)
            verify(PageScreenshot.save(panel, data.tag) !== "")
            if (data.hover)
                hover(4, false)
        }
    }
}
