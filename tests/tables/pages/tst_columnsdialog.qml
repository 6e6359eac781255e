import QtQuick
import QtTest
import tms.test 1.0
import "qrc:/qml/components/table" as T

// The columns dialog over a small order list: searching, hiding, reordering by the
// drag handles, the disabled boxes, "Default", "Check/Uncheck All", and the layout
// kept for the next start.
Item {
    id: root

    width: 700
    height: 560

    property var table: TestColumns.demo()

    T.ColumnsDialog {
        id: dialog

        model: root.table.columns()
        dragEnabled: true
    }

    TestCase {
        name: "ColumnsDialog"
        when: windowShown

        function list() {
            return findChild(dialog.contentItem, "columnsList")
        }

        function searchField() {
            return findChild(dialog.contentItem, "columnsSearchField")
        }

        // The row's delegate, scrolled into view.
        function rowItem(row) {
            list().positionViewAtIndex(row, ListView.Contain)
            list().forceLayout()
            return list().itemAtIndex(row)
        }

        function rowTitles() {
            const titles = []
            for (let row = 0; row < list().count; ++row)
                titles.push(findChild(rowItem(row), "columnCheckBox").text)
            return titles
        }

        function checkBox(title) {
            for (let row = 0; row < list().count; ++row) {
                const box = findChild(rowItem(row), "columnCheckBox")
                if (box.text === title)
                    return box
            }
            return null
        }

        function openDialog() {
            dialog.open()
            tryCompare(dialog, "opened", true)
            PageScreenshot.waitForRendering(dialog.contentItem)
        }

        function findDropArea(item, dropIndex) {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (child.dropIndex === dropIndex)
                    return child
                const found = findDropArea(child, dropIndex)
                if (found)
                    return found
            }
            return null
        }

        // Drags the row at `from` by its handle so that it ends at row `to`.
        function dragRow(from, to) {
            const view = list()
            // Both rows in view.
            rowItem(to)
            const item = rowItem(from)
            PageScreenshot.waitForRendering(view)
            const handle = findChild(item, "dragHandle")
            const start = handle.mapToItem(view, handle.width / 2, handle.height / 2)
            mousePress(view, start.x, start.y, Qt.LeftButton, Qt.NoModifier, 500)
            let y = start.y
            for (let step = 1; step <= 5; ++step) {
                y += to > from ? 5 : -5
                mouseMove(view, start.x, y, -1, Qt.LeftButton)
            }
            // The rows below the lifted one close the gap on the list's next layout.
            const next = view.itemAtIndex(from + 1)
            tryVerify(() => next === null || next.y === item.y)
            const area = findDropArea(view.contentItem, to > from ? to + 1 : to)
            let lifted = null
            for (let i = 0; i < view.children.length; ++i) {
                if (view.children[i].objectName === "contentItemWrapper")
                    lifted = view.children[i]
            }
            const hotSpot = lifted.mapToItem(view, lifted.width / 2, lifted.height / 2)
            const target = area.mapToItem(view, area.width / 2, area.height / 2)
            y += target.y - hotSpot.y
            mouseMove(view, start.x, y, -1, Qt.LeftButton)
            // The drag reaches the drop areas through a posted event.
            wait(0)
            mouseRelease(view, start.x, y)
        }

        function init() {
            root.table.columns().reset()
            openDialog()
        }

        function cleanup() {
            dialog.close()
            tryCompare(dialog, "visible", false)
        }

        function test_opensWithEmptySearchAndFocus() {
            searchField().text = "dr"
            dialog.close()
            tryCompare(dialog, "visible", false)
            openDialog()
            compare(searchField().text, "")
            verify(searchField().activeFocus)
            compare(rowTitles(), ["ID", "Date", "Pickup Date", "Driver", "Truck", "Internal Key", "Comments"])
        }

        function test_search_data() {
            return [
                { tag: "da", text: "da", titles: ["Date", "Pickup Date"] },
                { tag: "DA upper case", text: "DA", titles: ["Date", "Pickup Date"] },
                { tag: "dr", text: "dr", titles: ["Driver"] },
                { tag: "inside a word", text: "ate", titles: [] },
            ]
        }

        function test_search(data) {
            searchField().text = data.text
            tryCompare(list(), "count", data.titles.length)
            PageScreenshot.waitForRendering(list())
            compare(rowTitles(), data.titles)
        }

        function test_handlesOnlyWithoutSearch() {
            verify(findChild(list().itemAtIndex(1), "dragHandle").visible)
            searchField().text = "da"
            tryCompare(list(), "count", 2)
            PageScreenshot.waitForRendering(list())
            verify(!findChild(list().itemAtIndex(0), "dragHandle").visible)
            // A drag on the row while searching moves nothing.
            const view = list()
            mousePress(view, 15, 20, Qt.LeftButton, Qt.NoModifier, 500)
            for (let step = 1; step <= 8; ++step)
                mouseMove(view, 15, 20 + step * 10, -1, Qt.LeftButton)
            mouseRelease(view, 15, 100)
            compare(TestColumns.titles(root.table),
                    ["ID", "Date", "Pickup Date", "Driver", "Truck", "Internal Key", "Comments"])
        }

        function test_dragReorders_data() {
            return [
                { tag: "down", from: 1, to: 3,
                  titles: ["ID", "Pickup Date", "Driver", "Date", "Truck", "Internal Key", "Comments"] },
                { tag: "up", from: 4, to: 1,
                  titles: ["ID", "Truck", "Date", "Pickup Date", "Driver", "Internal Key", "Comments"] },
            ]
        }

        function test_dragReorders(data) {
            dragRow(data.from, data.to)
            tryVerify(() => TestColumns.titles(root.table).join() === data.titles.join())
            compare(TestColumns.titles(root.table), data.titles)
        }

        function test_disabledBoxes_data() {
            return [
                { tag: "required", title: "ID", enabled: false },
                { tag: "not selectable", title: "Internal Key", enabled: false },
                { tag: "optional", title: "Driver", enabled: true },
                { tag: "hidden by default", title: "Comments", enabled: true },
            ]
        }

        function test_disabledBoxes(data) {
            compare(checkBox(data.title).enabled, data.enabled)
        }

        function test_hideAndDefault() {
            mouseClick(checkBox("Driver"))
            tryVerify(() => TestColumns.shownTitles(root.table).indexOf("Driver") < 0)
            verify(!checkBox("Driver").checked)
            mouseClick(checkBox("Comments"))
            tryVerify(() => TestColumns.shownTitles(root.table).indexOf("Comments") >= 0)
            dragRow(4, 1)
            tryVerify(() => TestColumns.titles(root.table)[1] === "Truck")
            mouseClick(findChild(dialog.contentItem, "defaultButton"))
            compare(TestColumns.titles(root.table),
                    ["ID", "Date", "Pickup Date", "Driver", "Truck", "Internal Key", "Comments"])
            compare(TestColumns.shownTitles(root.table),
                    ["ID", "Date", "Pickup Date", "Driver", "Truck", "Internal Key"])
            verify(checkBox("Driver").checked)
            verify(!checkBox("Comments").checked)
        }

        function test_checkAll() {
            const button = findChild(dialog.contentItem, "checkAllButton")
            mouseClick(button)
            compare(TestColumns.shownTitles(root.table).length, 7)
            verify(checkBox("Comments").checked)
            mouseClick(button)
            // Optional columns go; the required and the unselectable ones stay.
            compare(TestColumns.shownTitles(root.table), ["ID", "Internal Key"])
            verify(!checkBox("Date").checked)
        }

        function test_layoutKeptForTheNextStart() {
            mouseClick(checkBox("Pickup Date"))
            dragRow(3, 1)
            tryVerify(() => TestColumns.titles(root.table)[1] === "Driver")
            // The layout is written on the next turn of the event loop.
            wait(0)
            const restarted = TestColumns.demo()
            compare(TestColumns.titles(restarted),
                    ["ID", "Driver", "Date", "Pickup Date", "Truck", "Internal Key", "Comments"])
            verify(TestColumns.shownTitles(restarted).indexOf("Pickup Date") < 0)
            PageScreenshot.save(dialog.contentItem, "columns-dialog")
        }
    }

    // Edge sizes: one column (it stays shown) and 150 columns.
    T.ColumnsDialog {
        id: edgeDialog

        dragEnabled: true
    }

    TestCase {
        name: "ColumnsDialogSizes"
        when: windowShown

        function test_sizes_data() {
            return [
                { tag: "one column", count: 1 },
                { tag: "150 columns", count: 150 },
            ]
        }

        function test_sizes(data) {
            const table = TestColumns.wide(data.count)
            table.columns().reset()
            edgeDialog.model = table.columns()
            edgeDialog.open()
            tryCompare(edgeDialog, "opened", true)
            const view = findChild(edgeDialog.contentItem, "columnsList")
            tryCompare(view, "count", data.count)
            const box = findChild(view.itemAtIndex(0), "columnCheckBox")
            mouseClick(box)
            if (data.count === 1) {
                // The last shown column stays.
                tryVerify(() => box.checked)
                compare(TestColumns.shownTitles(table), ["Column 0"])
            } else {
                tryVerify(() => !box.checked)
                compare(TestColumns.shownTitles(table).length, data.count - 1)
                view.positionViewAtEnd()
                tryVerify(() => view.itemAtIndex(data.count - 1) !== null)
            }
            edgeDialog.close()
            tryCompare(edgeDialog, "visible", false)
        }
    }
}
