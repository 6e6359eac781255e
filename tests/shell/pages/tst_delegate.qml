import QtQuick
import QtTest
import "qrc:/qml/components" as C

// The list and menu item delegate: colour precedence, what shows when, and
// that a click on the check box only reports.
Item {
    id: root

    width: 400
    height: 300

    C.ListMenuItemDelegate {
        id: row

        y: 10
        width: 300
        height: 50
        text: "Northwind Freight"
    }

    SignalSpy { id: clicked; target: row; signalName: "clicked" }
    SignalSpy { id: toggled; target: row; signalName: "toggled" }
    SignalSpy { id: deleted; target: row; signalName: "deleteClicked" }

    TestCase {
        name: "ListMenuItemDelegate"
        when: windowShown

        function init() {
            row.highlighted = false
            row.checkable = false
            row.checked = false
            row.deleteFeature = false
            row.compactMode = false
            row.counter = 0
            row.extraText = ""
            row.hoverEnabled = true
            row.backgroundColor = "#374486"
            row.highlightedColor = "#47569F"
            row.presedColor = "#0D98DA"
            clicked.clear()
            toggled.clear()
            deleted.clear()
            mouseMove(root, 390, 290)
        }

        function item(name) {
            return findChild(row, name)
        }

        function test_colour_data() {
            return [
                {tag: "at rest", highlighted: false, hover: false, hoverEnabled: true, expected: "#374486"},
                {tag: "hovered", highlighted: false, hover: true, hoverEnabled: true, expected: "#47569f"},
                {tag: "highlighted and hovered", highlighted: true, hover: true, hoverEnabled: true, expected: "#0d98da"},
                {tag: "hover switched off", highlighted: false, hover: true, hoverEnabled: false, expected: "#374486"},
            ]
        }

        function test_colour(data) {
            row.hoverEnabled = data.hoverEnabled
            row.highlighted = data.highlighted
            if (data.hover)
                mouseMove(row, 150, 25)
            tryVerify(function() { return Qt.colorEqual(item("delegateBackground").color, data.expected) })
        }

        function test_pressedColour() {
            mousePress(row, 150, 25)
            verify(Qt.colorEqual(item("delegateBackground").color, "#0D98DA"))
            mouseRelease(row, 150, 25)
            compare(clicked.count, 1)
        }

        function test_parts_data() {
            return [
                {tag: "counter with delete", counter: 5, deleteFeature: true, compact: false,
                 counterShown: false, deleteShown: true, textsShown: true},
                {tag: "counter alone", counter: 5, deleteFeature: false, compact: false,
                 counterShown: true, deleteShown: false, textsShown: true},
                {tag: "compact with delete", counter: 0, deleteFeature: true, compact: true,
                 counterShown: false, deleteShown: false, textsShown: false},
                {tag: "compact with counter", counter: 3, deleteFeature: false, compact: true,
                 counterShown: true, deleteShown: false, textsShown: false},
            ]
        }

        function test_parts(data) {
            row.counter = data.counter
            row.deleteFeature = data.deleteFeature
            row.compactMode = data.compact
            compare(item("delegateCounter").visible, data.counterShown)
            compare(item("delegateDelete").visible, data.deleteShown)
            compare(item("delegateTexts").visible, data.textsShown)
        }

        function test_closePicture_data() {
            return [
                {tag: "white row", background: "white", hover: false, source: "qrc:/images/close.png", scale: 0.7},
                {tag: "hovered in light blue", background: "white", hover: true, source: "qrc:/images/close_white.png", scale: 1},
                {tag: "dark row", background: "#374486", hover: false, source: "qrc:/images/close_white.png", scale: 1},
            ]
        }

        function test_closePicture(data) {
            row.deleteFeature = true
            row.backgroundColor = data.background
            row.presedColor = "white"
            row.highlightedColor = "lightblue"
            if (data.hover)
                mouseMove(row, 100, 25)
            tryCompare(item("delegateDelete"), "source", data.source)
            compare(item("delegateDelete").scale, data.scale)
        }

        function test_wrap() {
            compare(row.wordWrapText, Text.WordWrap)
            verify(!item("delegateExtraText").visible)
            row.extraText = "Unit 104"
            compare(row.wordWrapText, Text.NoWrap)
            verify(item("delegateExtraText").visible)
        }

        function test_checkBoxOnlyReports() {
            row.checkable = true
            const box = item("delegateCheckBox")
            verify(box.visible)
            const point = box.mapToItem(row, box.width / 2, box.height / 2)
            mouseClick(row, point.x, point.y)
            compare(toggled.count, 1)
            compare(clicked.count, 0)
            verify(!row.checked)
            verify(!box.checked)
        }

        function test_deleteClick() {
            row.deleteFeature = true
            const button = item("delegateDelete")
            const point = button.mapToItem(row, button.width / 2, button.height / 2)
            mouseClick(row, point.x, point.y)
            compare(deleted.count, 1)
            compare(clicked.count, 0)
        }
    }
}
