import QtQuick
import QtQuick.Controls as Controls
import QtTest
import tms.test 1.0
import tms.enums 1.0
import tms.utils 1.0
import "qrc:/qml/pages/scanner" as Pages

// The Scan Documents page at its preferred size (taller where three rows must be
// in sight at once), its model scanning through a fake library.
Item {
    id: root

    width: 860
    height: 700

    Component {
        id: pageComponent

        Pages.ScanDocumentsPage {
            width: root.width
            height: root.height
        }
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    TestCase {
        id: testCase

        name: "ScanDocumentsPage"
        when: windowShown

        function cleanup() {
            root.height = 700
        }

        function init() {
            failOnWarning(/ScanDocumentsPage\.qml|OrientationItem\.qml/)
            // A page keeps its scanner's settings when it closes; each case starts
            // from one-sided scans.
            Config.setLocalValue("Scanner_Acme Scanner 1_scanBothSides", false)
        }

        // The page with one scanner holding the captioned sheets, ready to scan.
        function readyPage(sheets) {
            ScanFixture.useScanners(1, sheets === undefined ? ["Page 1", "Page 2", "Page 3"] : sheets)
            const page = createTemporaryObject(pageComponent, root)
            verify(page)
            tryCompare(page.scannerModel, "readyToScan", true, 10000)
            verify(page.enabled)
            return page
        }

        // Takes every sheet from the feeder; the last page becomes current and shown.
        function scanAll(page, count) {
            const model = page.scannerModel
            model.source = "Feeder"
            const scan = findChild(page, "scanButton")
            tryCompare(scan, "enabled", true)
            PageScreenshot.waitForRendering(page)
            mouseClick(scan)
            tryCompare(findChild(page, "pageList"), "count", count, 10000)
            tryCompare(model, "scanButtonEnabled", true, 10000)
            const list = findChild(page, "pageList")
            compare(list.currentIndex, count - 1)
            verify(findChild(page, "largeView").hasImage)
            return list
        }

        function test_noScanners() {
            ScanFixture.noScanners()
            const page = createTemporaryObject(pageComponent, root)
            verify(page)
            const notifier = findChild(page, "notifier")
            tryCompare(notifier, "visible", true, 10000)
            compare(notifier.text, "Could not load scanners!")
            verify(!page.enabled)
            verify(!findChild(page, "scanButton").enabled)
            verify(!findChild(page, "settingsButton").enabled)
            compare(page.title, "Scan Documents")
            compare(page.analyticsName, "Scan Documents")
            compare(page.minimumWidth, 600)
            compare(page.minimumHeight, 500)
            compare(page.preferredWidth, 860)
            compare(page.preferredHeight, 700)
        }

        function test_targets_data() {
            return [
                {tag: "orders", table: "orders", type: true},
                {tag: "drivers", table: "drivers", type: false},
                {tag: "maintenance", table: "maintenances", type: false},
            ]
        }

        // The kind of document is asked for orders only; the id field searches the
        // chosen table, and another table empties the id.
        function test_targets(data) {
            const page = readyPage()
            const model = page.scannerModel
            model.table = data.table === "orders" ? "drivers" : "orders"
            model.id = "12"
            model.table = data.table
            const idField = findChild(page, "idField")
            compare(findChild(page, "scanToBox").actualValue, data.table)
            compare(idField.table, data.table)
            verify(idField.visible)
            compare(model.id, "")
            compare(findChild(page, "typeBox").visible, data.type)
        }

        function test_submitEnabling_data() {
            return [
                {tag: "record chosen", pages: true, id: "12", busy: false, enabled: true},
                {tag: "no pages", pages: false, id: "12", busy: false, enabled: false},
                {tag: "no id", pages: true, id: "", busy: false, enabled: false},
                {tag: "not a number", pages: true, id: "A-17", busy: false, enabled: false},
                {tag: "zero", pages: true, id: "0", busy: false, enabled: false},
                {tag: "exponent", pages: true, id: "1e3", busy: false, enabled: false},
                {tag: "leading blank", pages: true, id: " 12", busy: false, enabled: false},
                {tag: "leading zeros", pages: true, id: "007", busy: false, enabled: true},
                {tag: "submitting", pages: true, id: "12", busy: true, enabled: false},
            ]
        }

        function test_submitEnabling(data) {
            const page = readyPage()
            const model = page.scannerModel
            if (data.pages)
                scanAll(page, 3)
            model.table = "drivers"
            model.id = data.id
            model.submitButtonEnabled = !data.busy
            compare(findChild(page, "submitButton").enabled, data.enabled)
        }

        // Each page becomes the shown one as it arrives; removing the shown page
        // leaves none current and clears the large view.
        function test_removeCurrent() {
            const page = readyPage()
            const list = scanAll(page, 3)
            const largeView = findChild(page, "largeView")
            list.positionViewAtEnd()
            PageScreenshot.waitForRendering(list)
            const remove = findChild(findChild(page, "pageRow_2"), "removeButton")
            mouseClick(remove)
            compare(list.count, 2)
            compare(list.currentIndex, -1)
            verify(!largeView.hasImage)
            verify(!findChild(page, "rotateRightButton").visible)

            // A click on a row shows it again.
            list.positionViewAtBeginning()
            PageScreenshot.waitForRendering(list)
            mouseClick(findChild(page, "pageRow_0"), 150, 100)
            compare(list.currentIndex, 0)
            verify(largeView.hasImage)
        }

        // The third row dragged by its handle above the first: one move (2 -> 0),
        // the list not scrolled.
        function test_dragAboveFirst() {
            root.height = 1000
            const page = readyPage()
            const list = scanAll(page, 3)
            const model = page.scannerModel
            const moved = createTemporaryObject(spyComponent, testCase, {target: model, signalName: "rowsMoved"})
            list.contentY = 0
            PageScreenshot.waitForRendering(list)
            const handle = findChild(findChild(page, "pageRow_2"), "dragHandle")
            const start = handle.mapToItem(list, handle.width / 2, handle.height / 2)
            mousePress(list, start.x, start.y)
            for (let y = start.y; y > 5; y -= 10) {
                mouseMove(list, start.x, y, -1, Qt.LeftButton)
                wait(0)
            }
            mouseMove(list, start.x, 5, -1, Qt.LeftButton)
            wait(0)
            const contentY = list.contentY
            mouseRelease(list, start.x, 5)
            compare(moved.count, 1)
            compare(moved.signalArguments[0][1], 2)
            compare(moved.signalArguments[0][2], 2)
            compare(moved.signalArguments[0][4], 0)
            compare(list.contentY, contentY)
        }

        // Four right turns come back to the first look at 360; a quarter turn swaps
        // the view's bounds; the left turn goes the other way.
        function test_turns() {
            const page = readyPage(["Page 1"])
            scanAll(page, 1)
            const model = page.scannerModel
            const largeView = findChild(page, "largeView")
            const viewArea = findChild(page, "viewArea")
            const right = findChild(page, "rotateRightButton")
            PageScreenshot.waitForRendering(largeView)
            const first = grabImage(largeView)

            mouseClick(right)
            compare(model.data(model.index(0, 0), Scanner.RotationRole), 90)
            compare(largeView.rotation, 90)
            compare(largeView.maxWidth, viewArea.height)
            compare(largeView.maxHeight, viewArea.width)
            for (let turn = 0; turn < 3; ++turn)
                mouseClick(right)
            compare(model.data(model.index(0, 0), Scanner.RotationRole), 360)
            compare(largeView.rotation, 360)
            compare(largeView.maxWidth, viewArea.width)
            PageScreenshot.waitForRendering(largeView)
            verify(grabImage(largeView).equals(first))

            mouseClick(findChild(page, "rotateLeftButton"))
            compare(model.data(model.index(0, 0), Scanner.RotationRole), 270)

            // No turns while a scan or a submission runs.
            model.scanButtonEnabled = false
            verify(!right.enabled)
        }

        // On a portrait screen the shown page is turned back by the screen's angle.
        function test_portraitScreen() {
            const page = readyPage(["Page 1"])
            scanAll(page, 1)
            const largeView = findChild(page, "largeView")
            page.orientation.determineOrientation(Qt.PortraitOrientation)
            compare(page.orientation.angle, 270)
            compare(largeView.rotation, -270)
            compare(largeView.maxWidth, findChild(page, "viewArea").height)
            mouseClick(findChild(page, "rotateRightButton"))
            compare(largeView.rotation, -180)
            page.orientation.determineOrientation(Qt.LandscapeOrientation)
            compare(largeView.rotation, 90)
        }

        function test_bothSides_data() {
            return [
                {tag: "feeder, stored on", source: "Feeder", stored: 1, enabled: true, checked: true},
                {tag: "feeder, stored off", source: "Feeder", stored: 0, enabled: true, checked: false},
                {tag: "flatbed, stored on", source: "Flatbed", stored: 1, enabled: false, checked: false},
            ]
        }

        // The switch shows the stored choice with the feeder only, and writes only
        // while it may be used.
        function test_bothSides(data) {
            const page = readyPage()
            const model = page.scannerModel
            model.activeScannerScanBothSides = data.stored
            model.source = data.source
            mouseClick(findChild(page, "settingsButton"))
            const popup = page.settingsPopup
            verify(popup)
            tryCompare(popup, "opened", true)
            compare(popup.width, 350)
            compare(popup.height, 200)
            compare(popup.x, Math.round(popup.x))
            const bothSides = findChild(popup.contentItem, "bothSidesSwitch")
            compare(bothSides.enabled, data.enabled)
            compare(bothSides.checked, data.checked)
            compare(model.activeScannerScanBothSides, data.stored)
            if (data.enabled) {
                mouseClick(bothSides)
                compare(model.activeScannerScanBothSides, data.checked ? 0 : 1)
            }
            popup.close()
            tryCompare(popup, "visible", false)
        }

        // Three pages, the second turned right and the third moved to the top, for
        // an order's proof of delivery.
        function test_screenshot() {
            const page = readyPage()
            const list = scanAll(page, 3)
            const model = page.scannerModel
            model.setData(model.index(1, 0), 90, Scanner.RotationRole)
            model.move(2, 0, 1)
            model.table = "orders"
            model.typeOrderFile = 1
            list.currentIndex = 2
            compare(findChild(page, "largeView").rotation, 90)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "scan-documents")
        }
    }
}
