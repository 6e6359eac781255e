import QtQuick
import QtTest
import tms.test 1.0
import "qrc:/qml/components/table" as T

// The header cells over a local table: lines and sizes of the text, sorting by
// clicks, the minimum width, the filter icon and the header menu.
Item {
    id: root

    width: 1000
    height: 400

    Component {
        id: controlComponent

        T.TableViewControl {
            width: root.width
            height: root.height
        }
    }

    TestCase {
        name: "TableHeader"
        when: windowShown

        property var control: null
        property var model: null

        function headerCell(column) {
            const children = control.headerTable.contentItem.children
            for (let i = 0; i < children.length; ++i) {
                if (children[i].column === column && children[i].title !== undefined)
                    return children[i]
            }
            return null
        }

        function lines(cell) {
            const found = []
            const walk = function(item) {
                for (let i = 0; i < item.children.length; ++i) {
                    const child = item.children[i]
                    if (child.objectName === "headerLine")
                        found.push(child)
                    walk(child)
                }
            }
            walk(cell)
            return found
        }

        function init() {
            model = TableStandIn.cellTable([[1, "b", "", "", ""], [2, "a", "", "", ""], [3, "c", "", "", ""]])
            control = createTemporaryObject(controlComponent, root, { "model": model })
            tryVerify(function() { return headerCell(3) !== null })
        }

        function test_lines() {
            const shown = lines(headerCell(3))
            compare(shown.length, 3)
            compare(shown[0].font.pixelSize, 14)
            compare(shown[1].font.pixelSize, 12)
            compare(shown[2].font.pixelSize, 12)
            compare(shown[2].text, "row")
            verify(shown[0].font.bold)
            // "Segoe UI" is drawn with Roboto.
            compare(shown[0].fontInfo.family, "Roboto")
        }

        function test_sortClicks() {
            const name = headerCell(1)
            mouseClick(name, 30, 20)
            compare(model.sortColumn, 1)
            compare(model.sortOrder, Qt.AscendingOrder)
            compare(model.rowId(0), "2")
            mouseClick(name, 30, 20)
            compare(model.sortOrder, Qt.DescendingOrder)
            mouseClick(name, 30, 20)
            compare(model.sortOrder, Qt.AscendingOrder)
            // Not sortable: nothing changes.
            mouseClick(headerCell(3), 30, 20)
            compare(model.sortColumn, 1)
            compare(control.sortIndicatorColumn, 1)
            // Without the columns menu a right click sorts like a left one.
            control.columnsEnabled = false
            mouseClick(headerCell(0), 30, 20, Qt.RightButton)
            compare(model.sortColumn, 0)
        }

        function test_menu() {
            mouseClick(headerCell(1), 30, 20, Qt.RightButton)
            const menu = findChild(headerCell(1), "headerMenu")
            tryVerify(function() { return menu.opened })
            verify(findChild(menu, "visibleColumnsItem").visible)
            verify(findChild(menu, "hideColumnItem").visible)
            compare(findChild(menu, "clearFiltersItem").visible, false)
            compare(findChild(menu, "clearFiltersItem").height, 0)
            verify(PageScreenshot.save(control, "header-menu") !== "")
            menu.close()
            // A required column may not be hidden.
            mouseClick(headerCell(0), 30, 20, Qt.RightButton)
            compare(control.columnsDialog.hideColumnEnabled, true)
        }

        function test_minimumWidth() {
            const cell = headerCell(1)
            const handle = findChild(cell, "resizeHandle")
            mousePress(handle, 8, 10)
            mouseMove(handle, -60, 10, -1, Qt.LeftButton)
            mouseMove(handle, -200, 10, -1, Qt.LeftButton)
            mouseRelease(handle, -200, 10)
            tryVerify(function() { const cell = headerCell(1); return cell !== null && cell.width === 31 })
            compare(model.columns().data(model.columns().index(1, 0), 259), 31)
        }

        function test_filterIcon() {
            control.columnsFilterEnable = true
            mouseMove(headerCell(1), 40, 20)
            tryVerify(function() { return findChild(headerCell(1), "filterIcon").visible })
            // Not searchable: never.
            mouseMove(headerCell(4), 40, 20)
            wait(0)
            compare(findChild(headerCell(4), "filterIcon").visible, false)
        }
    }
}
