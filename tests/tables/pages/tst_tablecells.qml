import QtQuick
import QtTest
import tms.test 1.0
import "qrc:/qml/components/table" as T

// The cells of the table control over a local table of awkward values: colours,
// lines, check-mark ranges, addresses, lists of links and tool tips.
Item {
    id: root

    width: 1000
    height: 500

    readonly property string longText: "x".repeat(10000)
    readonly property var rows: [
        [1, "Plain", "example.com/a", "one\ntwo\nthree\nfour", "<a href=\"/orders\">Orders</a> of <i>today</i>"],
        [2, "<b>bold</b> & <i>it</i>", "https://secure.example/x?a=1", longText,
         "<a href=\"/fuel-card-transactions/12\">Tx 12</a> <img src=\"x\">"],
        [3, "Third", "javascript:alert(1)", "\n".repeat(5000) + "end",
         "<a href=\"/a/../b\">up</a> <a href='//host/x'>host</a> <a href=\"/orders/1x\">bad id</a>"],
        [4, "Fourth", "file:///etc/passwd", "", "<a href=\"javascript:alert(1)\">js</a>"],
        [5, "Fifth", "", "", ""],
        [6, "Sixth", "HTTP://upper.example", "", ""],
        [7, "Seventh", "", "", ""],
        [8, "Eighth", "", "", ""],
        [9, "Ninth", "", "", ""],
        [10, "Tenth", "", "", ""]
    ]

    Component {
        id: controlComponent

        T.TableViewControl {
            width: root.width
            height: root.height
        }
    }

    TextMetrics {
        id: metrics

        font.pixelSize: 11
    }

    SignalSpy {
        id: rangeSpy

        signalName: "checkedRangeChanged"
    }

    SignalSpy {
        id: checkedSpy

        signalName: "checkedChanged"
    }

    TestCase {
        name: "TableCells"
        when: windowShown

        property var control: null
        property var model: null

        function cell(row, column) {
            const children = control.contentTable.contentItem.children
            for (let i = 0; i < children.length; ++i) {
                if (children[i].row === row && children[i].column === column && children[i].visible)
                    return children[i]
            }
            return null
        }

        function init() {
            model = TableStandIn.cellTable(root.rows)
            control = createTemporaryObject(controlComponent, root, { "model": model })
            verify(control !== null)
            TableStandIn.clearOpenedUrls()
            PageScreenshot.waitForRendering(control)
            tryVerify(function() { return cell(0, 0) !== null })
        }

        function test_colourOrder() {
            model.rowColors = ["", "#00ff00", "#0000ff"]
            wait(0)
            compare(String(cell(1, 1).color), "#ff0000") // the cell's own colour first
            compare(String(cell(1, 0).color), "#00ff00") // then the row's
            compare(String(cell(2, 0).color), "#0000ff")
            compare(String(cell(3, 0).color), "#e7f5fb") // then odd
            compare(String(cell(4, 0).color), "#ffffff") // and even
            mouseClick(cell(1, 3), 20, 10)
            compare(String(cell(1, 1).color), "#0d98da") // the selection wins over all
            compare(String(cell(1, 0).color), "#0d98da")
            control.enabled = false
            compare(String(cell(3, 0).color), "#f6f6f6")
            compare(String(cell(4, 0).color), "#f0f0f0")
        }

        // The rows' colours follow the model the control shows and its changes.
        function test_rowColoursOfAnotherModel() {
            model.rowColors = ["#00ff00", "#0000ff"]
            wait(0)
            compare(String(cell(0, 0).color), "#00ff00")
            const other = TableStandIn.cellTable(root.rows)
            other.rowColors = ["#123456"]
            control.model = other
            tryVerify(function() { return cell(0, 0) !== null && String(cell(0, 0).color) === "#123456" })
            compare(String(cell(1, 0).color), "#e7f5fb")
            // Another model of the same colours, then the colours dropped.
            const same = TableStandIn.cellTable(root.rows)
            same.rowColors = ["#123456"]
            control.model = same
            wait(0)
            compare(String(cell(0, 0).color), "#123456")
            same.rowColors = []
            wait(0)
            compare(String(cell(0, 0).color), "#ffffff")
        }

        function test_lines() {
            const notes = cell(0, 3)
            compare(notes.shownLines, ["one two three four"])
            control.showColumnLines = true
            wait(0)
            // As many lines as start within the row; a cut line ends in "...".
            const lines = notes.shownLines
            verify(lines.length >= 2 && lines.length < 4, lines)
            verify(lines[lines.length - 1].endsWith("..."), lines)
            compare(lines[0], "one")
            verify(notes.truncated)
            // 5,000 line breaks make a few lines only, and markup stays text.
            verify(cell(2, 3).shownLines.length <= 4)
            compare(cell(1, 1).lines, ["<b>bold</b> & <i>it</i>"])
        }

        // A value wider than its column is cut with an ellipsis and flagged; a
        // wider column shows it whole, laid out again for the new width.
        function test_cutText_data() {
            return [
                { "tag": "narrow column", "width": 110, "truncated": true },
                { "tag": "wide column", "width": 400, "truncated": false }
            ]
        }

        function test_cutText(data) {
            const markup = "<b>bold</b> & <i>it</i>"
            cell(1, 1).host.d.resizeColumn(1, data.width)
            tryVerify(function() { return cell(1, 1) !== null && cell(1, 1).width === data.width })
            PageScreenshot.waitForRendering(control)
            const shown = cell(1, 1).shownTexts()
            compare(shown.length, 1)
            if (data.truncated) {
                verify(shown[0].endsWith("\u2026"), shown[0])
                verify(markup.startsWith(shown[0].slice(0, -1)), shown[0])
            } else {
                compare(shown[0], markup)
            }
            compare(cell(1, 1).truncated, data.truncated)
            // The implicit width is the whole text's, whatever the column's width.
            metrics.text = markup
            fuzzyCompare(cell(1, 1).implicitWidth, metrics.advanceWidth + 12 + 20, 1)
        }

        function test_longValue() {
            const longCell = cell(1, 3)
            verify(longCell.shownLines[0].length <= 1000)
            verify(longCell.truncated)
            // The tool tip comes after the timer, with the whole text.
            mouseMove(longCell, 30, 10)
            tryVerify(function() { return findChild(control, "cellToolTip") !== null }, 2000)
            compare(findChild(control, "cellToolTip").parent, longCell)
            compare(findChild(control, "cellToolTip").text.length, 10000)
            mouseMove(cell(0, 1), 30, 10)
            tryVerify(function() { return findChild(control, "cellToolTip") === null })
            // A short value shows none.
            wait(700)
            compare(findChild(control, "cellToolTip"), null)
        }

        function test_shiftRange() {
            rangeSpy.target = model
            checkedSpy.target = model
            mouseClick(findChild(cell(2, 0), "rowCheckBox"))
            compare(checkedSpy.count, 1)
            mouseClick(findChild(cell(6, 0), "rowCheckBox"), 5, 5, Qt.LeftButton, Qt.ShiftModifier)
            compare(rangeSpy.count, 1)
            compare(model.checkedIdList().sort(), ["3", "4", "5", "6", "7"])
            // Boxes of the range show their marks.
            verify(findChild(cell(4, 0), "rowCheckBox").checked)
            // A plain click is one row again.
            mouseClick(findChild(cell(8, 0), "rowCheckBox"))
            compare(rangeSpy.count, 1)
            compare(checkedSpy.count, 2)
            compare(model.checkedIdList().length, 6)
        }

        function test_marksOfAnotherModel_data() {
            return [
                { tag: "one row", mark: function(table) { table.setChecked(3, true) }, rows: [3] },
                { tag: "a range", mark: function(table) { table.setCheckedRange([2, 3, 4], true) }, rows: [2, 3, 4] },
                { tag: "all", mark: function(table) { table.checkAll() }, rows: [0, 1, 2, 3, 4, 5, 6, 7, 8, 9] }
            ]
        }

        // The check boxes follow the control's model of the moment: another model's
        // marks show at once, the former one's no more.
        function test_marksOfAnotherModel(data) {
            const box = function(row) { return findChild(cell(row, 0), "rowCheckBox") }
            const other = TableStandIn.cellTable(root.rows)
            control.model = other
            tryVerify(function() { return cell(9, 0) !== null && box(9) !== null })
            data.mark(model)
            wait(0)
            for (let row = 0; row < 10; ++row)
                verify(!box(row).checked, "row " + row + " of the former model")
            data.mark(other)
            for (let row = 0; row < 10; ++row)
                compare(box(row).checked, data.rows.indexOf(row) >= 0, "row " + row)
        }

        function test_urls_data() {
            return [
                { "tag": "bare host", "row": 0, "button": Qt.LeftButton, "opened": ["http://example.com/a"] },
                { "tag": "https", "row": 1, "button": Qt.LeftButton, "opened": ["https://secure.example/x?a=1"] },
                { "tag": "upper-case scheme", "row": 5, "button": Qt.LeftButton, "opened": ["http://upper.example"] },
                { "tag": "javascript", "row": 2, "button": Qt.LeftButton, "opened": [] },
                { "tag": "file", "row": 3, "button": Qt.LeftButton, "opened": [] },
                { "tag": "empty", "row": 4, "button": Qt.LeftButton, "opened": [] },
                { "tag": "right press", "row": 0, "button": Qt.RightButton, "opened": [] }
            ]
        }

        function test_urls(data) {
            mouseClick(cell(data.row, 2), 20, 10, data.button)
            keyClick(Qt.Key_Escape) // a context menu, if one opened
            compare(TableStandIn.openedUrls().map(function(u) { return u.toLowerCase() }),
                    data.opened.map(function(u) { return u.toLowerCase() }))
        }

        function test_rightClickSelectsAlone() {
            control.multipleSelect = true
            mouseClick(cell(0, 1), 20, 10)
            mouseClick(cell(1, 1), 20, 10, Qt.LeftButton, Qt.ControlModifier)
            compare(control.selection.selectedRows, [0, 1])
            mouseClick(cell(3, 1), 20, 10, Qt.RightButton)
            compare(control.selection.selectedRows, [3])
            compare(control.currentRow, 3)
            compare(control.currentColumn, 1)
            const menu = findChild(control, "cellContextMenu")
            tryVerify(function() { return menu.opened })
            menu.close()
        }

        function test_urlListLinks_data() {
            return [
                { "tag": "table", "link": "/orders", "followed": true },
                { "tag": "record", "link": "/fuel-card-transactions/12", "followed": true },
                { "tag": "dot segments", "link": "/a/../b", "followed": false },
                { "tag": "other host", "link": "//host/x", "followed": false },
                { "tag": "id with letters", "link": "/orders/1x", "followed": false },
                { "tag": "script", "link": "javascript:alert(1)", "followed": false },
                { "tag": "web", "link": "https://example.com/orders", "followed": false }
            ]
        }

        function test_urlListLinks(data) {
            const jobs = cell(0, 4)
            compare(jobs.isFollowedLink(data.link), data.followed)
            if (!data.followed)
                verify(!jobs.openLink(data.link))
        }

        function test_urlListText() {
            // Followed links stay links; other anchors and tags become text.
            compare(cell(0, 4).safeText, "<a href=\"/orders\">Orders</a> of &lt;i&gt;today&lt;/i&gt;")
            compare(cell(1, 4).safeText, "<a href=\"/fuel-card-transactions/12\">Tx 12</a> &lt;img src=&quot;x&quot;&gt;")
            verify(cell(2, 4).safeText.indexOf("<a") < 0)
            verify(cell(3, 4).safeText.indexOf("<a") < 0)
            verify(findChild(cell(0, 4), "viewItemsButton").enabled)
            verify(!findChild(cell(2, 4), "viewItemsButton").enabled)
        }

        function test_looks() {
            control.showColumnLines = true
            // The cells are made in the frame after the rows arrive.
            tryVerify(function() { return cell(0, 1) !== null }, 5000)
            mouseClick(cell(0, 1), 20, 10)
            wait(50)
            const image = grabImage(control)
            const header = control.headerTable.height
            compare(String(image.pixel(50, header + 3)), "#0d98da")
            compare(String(image.pixel(50, header + 33)), "#e7f5fb")
            // The column line takes a cell's last pixel; the text is drawn dark
            // from its left padding on.
            const third = cell(2, 1)
            const line = third.mapToItem(control, third.width - 1, 5)
            compare(String(image.pixel(line.x, line.y)), "#efefef")
            const before = third.mapToItem(control, third.width - 2, 5)
            compare(String(image.pixel(before.x, before.y)), "#ffffff")
            const origin = third.mapToItem(control, 0, 0)
            let dark = 0
            let darkBeforePadding = 0
            for (let x = 0; x < 60; ++x) {
                for (let y = 8; y < 22; ++y) {
                    if (image.red(origin.x + x, origin.y + y) < 100) {
                        ++dark
                        if (x < 12)
                            ++darkBeforePadding
                    }
                }
            }
            verify(dark > 20, dark)
            compare(darkBeforePadding, 0)
            verify(PageScreenshot.save(control, "cells") !== "")
        }
    }
}
