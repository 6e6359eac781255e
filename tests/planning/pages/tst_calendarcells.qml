import QtQuick
import QtTest
import tms.test 1.0
import "qrc:/qml/components/table" as T
import "qrc:/qml/components/table/delegates" as Delegates

// The calendar column of the trucks planning table in the table control: a local
// trucks table whose bars are set directly (id, unit, then the calendar), and the
// stand-in's demo trucks once.
Item {
    id: root

    width: 1280
    height: 600

    Component {
        id: controlComponent

        T.TableViewControl {
            width: root.width
            height: 400
        }
    }

    Component {
        id: cellComponent

        Delegates.PlanningCalendarCellDelegate {}
    }

    RecordingWindowFactory {
        id: factory
    }

    SignalSpy {
        id: finishedSpy

        signalName: "loadingFinished"
    }

    SignalSpy {
        id: pressedSpy

        signalName: "pressed"
    }

    SignalSpy {
        id: enteredSpy

        signalName: "entered"
    }

    TestCase {
        id: testCase

        name: "PlanningCalendarCells"
        when: windowShown

        // A bar of the local table; extents are [xBegin, partOfWeek].
        function bar(values) {
            const item = { "itemId": 41, "parentId": 0, "parentProperty": "", "tableName": "orders",
                           "title": "#41 Chicago - Dallas", "itemColor": "#2196f3", "toolTipValue": "",
                           "orderEvent": [1, 1] }
            for (const key in values)
                item[key] = values[key]
            return item
        }

        function showTable(rows, calendarWidth, calendarFirst) {
            const table = PlanningStandIn.calendarTable(rows, calendarWidth || 1000, calendarFirst === true)
            const control = createTemporaryObject(controlComponent, root, { "model": table })
            tryVerify(function() { return cell(control, 0) !== null })
            PageScreenshot.waitForRendering(control)
            return control
        }

        // The calendar cell (the loaded document) of a row, or null while none shows it.
        function cell(control, row) {
            const children = control.contentTable.contentItem.children
            for (let i = 0; i < children.length; ++i) {
                const loader = children[i]
                if (loader.calendarItemsModel !== undefined && loader.item && loader.visible && loader.row === row)
                    return loader.item
            }
            return null
        }

        function header(control) {
            const children = control.headerTable.contentItem.children
            for (let i = 0; i < children.length; ++i) {
                if (children[i].item && children[i].item.minimumWidth !== undefined)
                    return children[i].item
            }
            return null
        }

        function named(item, name) {
            const found = []
            const walk = function(node) {
                for (let i = 0; i < node.children.length; ++i) {
                    const child = node.children[i]
                    if (child.objectName === name)
                        found.push(child)
                    walk(child)
                }
            }
            walk(item)
            return found
        }

        // The bars of a cell as drawn, in list order.
        function bars(cell) {
            const found = []
            for (let i = 0; i < cell.calendar.barCount; ++i)
                found.push(cell.calendar.bar(i))
            return found
        }

        // The colour of a point of a cell as the table shows it.
        function pixel(control, cell, x, y) {
            const at = cell.mapToItem(control, x, y)
            return String(grabImage(control).pixel(at.x, at.y))
        }

        // Two colours alike to a step of rounding in each channel.
        function near(actual, expected) {
            const a = Qt.color(actual)
            const e = Qt.color(expected)
            const close = function(u, v) { return Math.abs(u - v) * 255 <= 2.5 }
            return close(a.r, e.r) && close(a.g, e.g) && close(a.b, e.b)
        }

        // The colour of `top` drawn at `opacity` over `under`.
        function over(top, opacity, under) {
            const t = Qt.color(top)
            const u = Qt.color(under)
            return Qt.rgba(t.r * opacity + u.r * (1 - opacity), t.g * opacity + u.g * (1 - opacity),
                           t.b * opacity + u.b * (1 - opacity), 1)
        }

        // The company's clock stands still where its current-time line (4 px of
        // "#9ad3ff", the week's last minutes) lies beside every point a test reads:
        // on the real clock the line crosses them at some time of the week.
        function init() {
            PlanningStandIn.setNow("2026-12-20T23:45:00")
        }

        function cleanup() {
            PlanningStandIn.setNow("")
            factory.calls = []
        }

        // The column takes the width of the split when the split changes, the
        // days divide it, and every day has its hour lines and captions on the
        // borders of its parts.
        function test_split_data() {
            return [
                { tag: "24 hours", interval: 0, width: 1000, day: 125, lines: [], captions: [] },
                { tag: "12 hours", interval: 2, width: 1000, day: 125, lines: [62], captions: ["12:00"] },
                { tag: "8 hours", interval: 3, width: 1600, day: 200, lines: [66, 132], captions: ["08:00", "16:00"] },
                { tag: "2 hours", interval: 12, width: 3648, day: 456,
                  lines: [38, 76, 114, 152, 190, 228, 266, 304, 342, 380, 418],
                  captions: ["02:00", "04:00", "06:00", "08:00", "10:00", "12:00", "14:00", "16:00", "18:00",
                             "20:00", "22:00"] },
            ]
        }

        function test_split(data) {
            failOnWarning(/.*/)
            const control = showTable([[bar({ "orderEvent": [1.5, 1] })]])
            PlanningStandIn.setTimeInterval(control.model, data.interval)
            const strip = cell(control, 0)
            tryCompare(strip, "calendarWidth", data.width)
            compare(strip.dayWidth, data.day)
            const head = header(control)
            compare(head.calendarWidth, data.width)
            compare(head.minimumWidth, 1000)
            compare(strip.dayCount, 8)
            compare(strip.calendar.hourLines(), data.lines)
            // The first day as drawn (the bar starts in the second): its lines stop
            // 5 px short of the bottom, the separator takes the day's last pixel.
            PageScreenshot.waitForRendering(control)
            const image = grabImage(control)
            const origin = strip.mapToItem(control, 0, 0)
            const probe = function(x, y) { return String(image.pixel(origin.x + x, origin.y + y)) }
            for (const x of data.lines) {
                compare(probe(x, 10), "#efefef", "line at " + x)
                compare(probe(x + 1, 10), "#ffffff", "beside the line at " + x)
                compare(probe(x, 27), "#ffffff", "below the line at " + x)
            }
            compare(probe(data.day - 1, 28), "#efefef")
            compare(probe(data.day - 2, 10), "#ffffff")
            const dayHeaders = named(head, "dayHeader")
            compare(dayHeaders.length, 8)
            compare(named(dayHeaders[3], "hourCaption").map(function(caption) { return caption.text }), data.captions)
            // Each caption is centred on its line.
            const captions = named(dayHeaders[3], "hourCaption")
            for (let i = 0; i < captions.length; ++i) {
                const centre = captions[i].mapToItem(dayHeaders[3], captions[i].width / 2, 0).x
                verify(Math.abs(centre - data.lines[i]) <= 1, centre + " " + data.lines[i])
            }
            compare(named(dayHeaders[0], "dayCaption")[0].text, control.model.daysModel.data(
                        control.model.daysModel.index(0, 0), 257))
            // The bar covers the same share of its days in every split.
            const shown = bars(strip)[0]
            compare(shown.x, 1.5 * data.day)
            compare(shown.width, data.day)
            verify(PageScreenshot.save(control, "planning-calendar-" + data.interval) !== "")
        }

        // Where bars and their bands lie: x on whole-pixel days, widths on the
        // exact share of the calendar; bands inside the bar, 4 px lower.
        function test_barGeometry_data() {
            return [
                { tag: "1.5 days in, one day long", width: 1000, bar: { "orderEvent": [1.5, 1] },
                  x: 187.5, w: 125, bands: {} },
                // 1004 / 8 = 125.5: x on the truncated day, the width not truncated (a
                // cell on its own: in the table the split sets the width).
                { tag: "days of a width with a fraction", width: 1004, alone: true, bar: { "orderEvent": [1.5, 1] },
                  x: 187.5, w: 125.5, bands: {} },
                { tag: "bands", width: 1000,
                  bar: { "orderEvent": [2, 1], "pickupDelay": [1.9, 0.2], "pickupOverlap": [2, 0.1],
                         "deliveryDelay": [2.8, 0.4], "deliveryOverlap": [2.9, 0.1] },
                  x: 250, w: 125,
                  bands: { "pickupDelay": [2, 25, 0.5], "pickupOverlap": [2, 12.5, 0.9],
                           "deliveryDelay": [100, 48, 0.5], "deliveryOverlap": [112.5, 12.5, 0.9] } },
                { tag: "pickup bands inside their bar", width: 1000,
                  bar: { "orderEvent": [2, 1], "pickupDelay": [2.2, 0.1], "pickupOverlap": [2.4, 0.2] },
                  x: 250, w: 125,
                  bands: { "pickupDelay": [25, 12.5, 0.5], "pickupOverlap": [50, 25, 0.9] } },
            ]
        }

        function test_barGeometry(data) {
            failOnWarning(/.*/)
            let strip = null
            if (data.alone) {
                const table = PlanningStandIn.calendarTable([[bar(data.bar)]])
                strip = createTemporaryObject(cellComponent, root, {
                    "width": data.width, "height": 30, "daysModel": table.daysModel, "hoursModel": table.hoursModel,
                    "itemsModel": table.data(table.index(0, 2), 257) })
            } else {
                strip = cell(showTable([[bar(data.bar)]], data.width), 0)
            }
            const shown = bars(strip)[0]
            compare(shown.x, data.x)
            compare(shown.width, data.w)
            compare(shown.height, 30)
            for (const name of ["pickupDelay", "pickupOverlap", "deliveryDelay", "deliveryOverlap"]) {
                const band = shown[name]
                const expected = data.bands[name]
                compare(band.visible, expected !== undefined, name)
                if (!expected)
                    continue
                compare(band.x, expected[0], name)
                compare(band.width, expected[1], name)
                compare(band.opacity, expected[2], name)
                compare(band.y, 2, name)
                compare(band.height, 26, name)
            }
        }

        // As drawn on an odd row: the 2-px border in the bar colour darkened to 85 %
        // and the white inside, both at 0.8; the delays at 0.5 and the overlaps at
        // 0.9 over the frame; the delivery overlap over the title.
        function test_barColours() {
            failOnWarning(/.*/)
            const colour = "#2196f3"
            const control = showTable([[], [bar({ "orderEvent": [2, 1], "pickupDelay": [2, 0.3],
                                                  "pickupOverlap": [2.4, 0.2], "deliveryOverlap": [2.6, 0.4],
                                                  "title": "MMMMMMMMMMMMMMMMMMMMMMMM" })]])
            const strip = cell(control, 1)
            PageScreenshot.waitForRendering(control)
            const row = "#e7f5fb"
            const inside = over("#ffffff", 0.8, row)
            const probes = [
                { what: "border", x: 250 + 1, y: 15, colour: over(Qt.lighter(colour, 0.85), 0.8, row) },
                { what: "inside", x: 250 + 45, y: 3, colour: inside },
                { what: "pickup delay", x: 250 + 20, y: 3, colour: over(colour, 0.5, inside) },
                { what: "pickup overlap", x: 250 + 60, y: 3, colour: over(colour, 0.9, inside) },
                { what: "delivery overlap", x: 250 + 100, y: 3, colour: over(colour, 0.9, inside) },
                { what: "beside the bar", x: 250 - 3, y: 15, colour: row },
            ]
            for (const probe of probes) {
                const shown = pixel(control, strip, probe.x, probe.y)
                verify(near(shown, probe.colour), probe.what + ": " + shown + " for " + probe.colour)
            }
            // Across the title's middle the delivery overlap hides the letters under
            // it: every pixel there is 90 % the bar colour, whatever lies below.
            const image = grabImage(control)
            const c = Qt.color(colour)
            for (let x = 250 + 78; x < 250 + 122; ++x) {
                const at = strip.mapToItem(control, x, 15)
                const shown = Qt.color(String(image.pixel(at.x, at.y)))
                for (const channel of ["r", "g", "b"]) {
                    const low = 0.9 * c[channel]
                    verify(shown[channel] >= low - 0.01 && shown[channel] <= low + 0.1 + 0.01,
                           "delivery overlap over the title at " + x + ": " + image.pixel(at.x, at.y))
                }
            }
            // Beside it the title shows.
            let dark = 0
            for (let x = 250 + 10; x < 250 + 48; ++x) {
                const at = strip.mapToItem(control, x, 15)
                if (Qt.color(String(image.pixel(at.x, at.y))).g < 0.5)
                    ++dark
            }
            verify(dark > 0)
        }

        // The title leaves the overlaps out only when 30 px remain between them;
        // it is elided, never wider than its text.
        function test_title_data() {
            return [
                { tag: "room beside the overlaps",
                  bar: { "orderEvent": [0, 1], "pickupOverlap": [0, 0.4], "deliveryOverlap": [0.8, 0.2] },
                  x: 57, w: 38 },
                { tag: "no room: the whole bar less 5 px",
                  bar: { "orderEvent": [0, 1], "pickupOverlap": [0, 0.6], "deliveryOverlap": [0.8, 0.2] },
                  x: 5, w: 115 },
                { tag: "no overlaps", bar: { "orderEvent": [0, 1] }, x: 5, w: 115 },
                { tag: "a title of 1,000 characters",
                  bar: { "orderEvent": [0, 2], "title": "X".repeat(1000) }, x: 5, w: 240, margins: true },
                // Letters of another font: the cut title is shaped again.
                { tag: "a long title in two scripts",
                  bar: { "orderEvent": [0, 2], "title": "#41 Chicago - " + "\u05EA\u05DC \u05D0\u05D1\u05D9\u05D1 ".repeat(40) },
                  x: 5, w: 240, margins: true },
            ]
        }

        function test_title(data) {
            failOnWarning(/.*/)
            const control = showTable([[bar(data.bar)]])
            const shown = bars(cell(control, 0))[0]
            compare(shown.titleX, data.x)
            compare(shown.titleAreaWidth, data.w)
            compare(shown.elided, shown.titleWidth > data.w)
            if (shown.elided) {
                verify(shown.shownTitle.endsWith("\u2026"), shown.shownTitle)
                verify(shown.shownTitle.length < shown.title.length)
            } else {
                compare(shown.shownTitle, shown.title)
            }
            if (data.bar.title)
                verify(shown.elided)
            if (!data.margins)
                return
            // Nothing of the title is drawn in the 5 px beside its area (inside the border).
            PageScreenshot.waitForRendering(control)
            const image = grabImage(control)
            const strip = cell(control, 0)
            for (const x of [2, 3, 4, shown.width - 5, shown.width - 4, shown.width - 3]) {
                for (let y = 4; y < 26; ++y) {
                    const at = strip.mapToItem(control, x, y)
                    const colour = String(image.pixel(at.x, at.y))
                    verify(Qt.color(colour).g > 0.9, x + "," + y + ": " + colour)
                }
            }
        }

        // Bars that reach past the week, have no colour or an odd extent draw
        // nothing outside the calendar and warn of nothing.
        function test_badBars() {
            failOnWarning(/.*/)
            const control = showTable([[bar({ "orderEvent": [-1, 10], "itemColor": "", "pickupDelay": [-1, 0.5] }),
                                        bar({ "orderEvent": [7.5, 3], "itemColor": "#ff0000",
                                              "deliveryOverlap": [9, 1] })]])
            const strip = cell(control, 0)
            // The bar cut at the calendar's end takes no pointer in the filler.
            compare(strip.calendar.barAt(990, 15), 1)
            compare(strip.calendar.barAt(1010, 15), -1)
            PageScreenshot.waitForRendering(control)
            const image = grabImage(control)
            const origin = strip.mapToItem(control, 0, 0)
            // The unit cell left of the calendar and the filler right of it keep their colours.
            compare(String(image.pixel(origin.x - 20, origin.y + 15)), "#ffffff")
            compare(String(image.pixel(origin.x + 1000 + 20, origin.y + 15)), "#ffffff")
        }

        // In a calendar much wider than the view the bars that the table scrolls
        // into view sideways are drawn, and those left behind show again on return.
        function test_sidewaysScroll() {
            failOnWarning(/.*/)
            const control = showTable([[bar({ "orderEvent": [0.5, 0.5], "pickupDelay": [0.5, 0.5], "title": "" }),
                                        bar({ "orderEvent": [6.5, 0.5], "pickupDelay": [6.5, 0.5], "title": "" })]])
            PlanningStandIn.setTimeInterval(control.model, 12)
            const strip = cell(control, 0)
            tryCompare(strip, "calendarWidth", 3648)
            const view = control.contentTable
            const band = over("#2196f3", 0.5, "#ffffff")
            const probe = function(x) {
                PageScreenshot.waitForRendering(control)
                const shown = pixel(control, strip, x, 15)
                return near(shown, band) ? "band" : shown
            }
            compare(probe(0.5 * 456 + 100), "band")
            // Sideways in steps, as a user drags, until the far bar is in view.
            for (let step = 0; step < 20 && strip.mapToItem(control, 6.5 * 456 + 100, 0).x > control.width - 100; ++step) {
                view.contentX += 300
                PageScreenshot.waitForRendering(control)
            }
            verify(strip.mapToItem(control, 6.5 * 456 + 100, 0).x <= control.width - 100)
            compare(probe(6.5 * 456 + 100), "band")
            compare(probe(6.5 * 456 - 100), "#ffffff")
            view.contentX = 0
            compare(probe(0.5 * 456 + 100), "band")
        }

        // A hovered bar rises above the others and shows its tool tip in white
        // plain text; a bar without tool tip shows none.
        function test_hover() {
            failOnWarning(/.*/)
            // Both bars have an overlap band over the part they share, in their own colour.
            const control = showTable([[bar({ "orderEvent": [1, 1], "toolTipValue": "<b>Order 41</b>", "title": "",
                                              "itemColor": "#ff0000", "pickupOverlap": [1.5, 0.5] }),
                                        bar({ "itemId": 42, "orderEvent": [1.5, 1], "toolTipValue": "", "title": "",
                                              "itemColor": "#0000ff", "pickupOverlap": [1.5, 0.5] })]])
            const strip = cell(control, 0)
            const calendar = strip.calendar
            // Which bar shows on top where they overlap.
            const upper = function() {
                PageScreenshot.waitForRendering(control)
                const shown = Qt.color(pixel(control, strip, 220, 10))
                return shown.r > shown.b ? 0 : 1
            }
            compare(calendar.hoveredIndex, -1)
            compare(upper(), 1)
            mouseMove(strip, 150, 15)
            tryCompare(calendar, "hoveredIndex", 0)
            compare(upper(), 0)
            const tip = named(strip, "barToolTipLoader")[0]
            tryVerify(function() { return tip.item !== null && tip.item.visible })
            compare(tip.item.parent.x, 125)
            compare(tip.item.parent.width, 125)
            compare(tip.item.text, "<b>Order 41</b>")
            compare(tip.item.contentItem.textFormat, Text.PlainText)
            verify(Qt.colorEqual(tip.item.contentItem.color, "white"))
            // The lifted bar keeps the pointer over the overlap; past it the later bar rises.
            mouseMove(strip, 220, 15)
            compare(calendar.hoveredIndex, 0)
            compare(upper(), 0)
            mouseMove(strip, 290, 15)
            tryCompare(calendar, "hoveredIndex", 1)
            compare(upper(), 1)
            compare(tip.active, false)
            mouseMove(strip, 600, 15)
            tryCompare(calendar, "hoveredIndex", -1)
            compare(upper(), 1)
            // A cell given another row's bars lifts none of them.
            mouseMove(strip, 150, 15)
            tryCompare(calendar, "hoveredIndex", 0)
            const other = PlanningStandIn.calendarTable([[bar({ "orderEvent": [1, 1] })]])
            strip.itemsModel = other.data(other.index(0, 2), 257)
            compare(calendar.hoveredIndex, -1)
            compare(tip.active, false)
        }

        // A double-click on a bar asks the window factory for the record's editor
        // with its parent and shows what comes back; a table without editor opens
        // nothing. A left press selects the truck and still reaches the bar.
        function test_pressAndDoubleClick_data() {
            return [
                { tag: "an order", bar: { "itemId": 41, "tableName": "orders", "parentId": 0, "parentProperty": "" },
                  calls: ["editViewWindow orders 41  0 ", "showWindow orders 41"] },
                { tag: "a record under a parent",
                  bar: { "itemId": 7, "tableName": "orders", "parentId": 12, "parentProperty": "driverId" },
                  calls: ["editViewWindow orders 7  12 driverId", "showWindow orders 7"] },
                { tag: "a table without editor", bar: { "itemId": 9, "tableName": "no_editor" },
                  calls: ["editViewWindow no_editor 9  0 "] },
            ]
        }

        function test_pressAndDoubleClick(data) {
            failOnWarning(/.*/)
            const control = showTable([[], [bar(data.bar)], []])
            const strip = cell(control, 1)
            strip.windowFactory = factory
            pressedSpy.target = control
            enteredSpy.target = control
            pressedSpy.clear()
            enteredSpy.clear()
            const pointer = named(strip, "barPointer")[0]
            mousePress(strip, 150, 15)
            compare(pointer.pressed, true)
            compare(control.currentRow, 1)
            compare(control.currentColumn, 2)
            compare(control.selection.selectedRows, [1])
            compare(pressedSpy.count, 1)
            compare(pressedSpy.signalArguments[0][0], 1)
            compare(enteredSpy.count, 1)
            compare(enteredSpy.signalArguments[0][0], 1)
            verify(control.contentTable.activeFocus)
            mouseRelease(strip, 150, 15)
            mouseDoubleClickSequence(strip, 150, 15)
            compare(factory.calls, data.calls)
            // Outside the bars the press selects and a double-click opens nothing.
            factory.calls = []
            mouseDoubleClickSequence(cell(control, 2), 600, 15)
            compare(control.currentRow, 2)
            compare(factory.calls, [])
        }

        // With the shell's factory a table without editor opens nothing and says nothing.
        function test_noEditorWithTheShellFactory() {
            failOnWarning(/.*/)
            const control = showTable([[bar({ "tableName": "no_such_table" })]])
            mouseDoubleClickSequence(cell(control, 0), 150, 15)
            compare(control.currentRow, 0)
        }

        // Moving through the rows scrolls the current one into view when the
        // calendar is the first column.
        function test_currentRowFollowed() {
            failOnWarning(/.*/)
            const rows = []
            for (let i = 0; i < 30; ++i)
                rows.push([bar({ "title": "Row " + i })])
            const control = showTable(rows, 1000, true)
            const view = control.contentTable
            mouseClick(cell(control, 0), 900, 15)
            for (let i = 0; i < 20; ++i)
                keyClick(Qt.Key_Down)
            compare(control.currentRow, 20)
            const rowBottom = 21 * 30
            verify(view.contentY > 0)
            verify(rowBottom <= view.contentY + view.height, view.contentY + " " + view.height)
            compare(view.contentY, rowBottom - view.height + 5)
            for (let i = 0; i < 20; ++i)
                keyClick(Qt.Key_Up)
            compare(control.currentRow, 0)
            compare(view.contentY, view.originY)
        }

        // Pooled cells show the bars of the row they are reused for.
        function test_reusedCellsFollowTheirRow() {
            failOnWarning(/.*/)
            const rows = []
            for (let i = 0; i < 60; ++i)
                rows.push([bar({ "itemId": 100 + i, "title": "Row " + i })])
            const control = showTable(rows)
            const view = control.contentTable
            view.contentY = 40 * 30
            PageScreenshot.waitForRendering(control)
            let checked = 0
            for (let row = 40; row < 50; ++row) {
                const strip = cell(control, row)
                if (!strip)
                    continue
                compare(bars(strip)[0].shownTitle, "Row " + row)
                ++checked
            }
            verify(checked >= 5, checked)
        }

        // The current-time line stands in today's column at the share of the day
        // that has passed, 4 px of "#9ad3ff".
        function test_currentTime_data() {
            return [
                { tag: "noon on Tuesday", now: "2026-12-15T12:00:00", interval: 0, day: 1, x: 63 },
                { tag: "Tuesday, 06:00, two hours", now: "2026-12-15T06:00:00", interval: 12, day: 1, x: 114 },
                { tag: "Sunday midnight", now: "2026-12-20T00:00:00", interval: 0, day: 6, x: 0 },
            ]
        }

        function test_currentTime(data) {
            failOnWarning(/.*/)
            PlanningStandIn.setNow(data.now)
            const control = showTable([[]])
            control.model.daysModel.initModel(0)
            PlanningStandIn.setTimeInterval(control.model, data.interval)
            const strip = cell(control, 0)
            tryCompare(strip, "dayWidth", data.interval === 12 ? 456 : 125)
            const line = strip.calendar.currentTimeLine()
            compare(line.day, data.day)
            compare(line.x, data.x)
            compare(line.width, 4)
            compare(line.height, 30)
            PageScreenshot.waitForRendering(control)
            const left = data.day * strip.dayWidth + data.x
            compare(pixel(control, strip, left, 10), "#9ad3ff")
            compare(pixel(control, strip, left + 3, 29), "#9ad3ff")
            compare(pixel(control, strip, left + 4, 10), "#ffffff")
            // Outside the shown week there is none.
            control.model.daysModel.initModel(1)
            compare(strip.calendar.currentTimeLine().day, -1)
            PageScreenshot.waitForRendering(control)
            compare(pixel(control, strip, left + 2, 10), "#ffffff")
        }

        // The colours of the strip: rows, selection, lines, header, disabled table.
        function test_colours_data() {
            return [
                { tag: "enabled", enabled: true, even: "#ffffff", odd: "#e7f5fb" },
                { tag: "disabled", enabled: false, even: "#f0f0f0", odd: "#f6f6f6" },
            ]
        }

        function test_colours(data) {
            failOnWarning(/.*/)
            const control = showTable([[], [], []])
            control.model.rowColors = ["#123456", "#123456", "#123456"]
            control.selection.select(2, Qt.NoModifier)
            control.enabled = data.enabled
            PageScreenshot.waitForRendering(control)
            const image = grabImage(control)
            const first = cell(control, 0).mapToItem(control, 0, 0)
            const probe = function(row, x, y) { return String(image.pixel(first.x + x, first.y + row * 30 + y)) }
            compare(probe(0, 50, 10), data.even)
            compare(probe(1, 50, 10), data.odd)
            compare(probe(2, 50, 10), "#0d98da")
            // Day separators at each day's last pixel, the filler in the row colours.
            compare(probe(0, 124, 10), "#efefef")
            compare(probe(1, 249, 10), "#efefef")
            compare(probe(0, 1100, 10), "#123456")
            compare(probe(2, 1100, 10), "#0d98da")
            const head = header(control)
            const at = head.mapToItem(control, 60, 2)
            compare(String(image.pixel(at.x, at.y)), "#374486")
        }

        // The header's right-click menu by the table's flags; left clicks sort nothing.
        function test_headerMenu_data() {
            return [
                { tag: "columns and filters", columnsEnabled: true, filters: true, anyFilters: true,
                  shown: ["Visible Columns", "Hide Column", "Clear All Filters"] },
                { tag: "no filters set", columnsEnabled: true, filters: true, anyFilters: false,
                  shown: ["Visible Columns", "Hide Column"] },
                { tag: "no column choice", columnsEnabled: false, filters: true, anyFilters: true,
                  shown: ["Clear All Filters"] },
                { tag: "nothing", columnsEnabled: false, filters: false, anyFilters: true, shown: [] },
            ]
        }

        function test_headerMenu(data) {
            failOnWarning(/.*/)
            const control = showTable([[bar({})]])
            control.columnsEnabled = data.columnsEnabled
            control.columnsFilterEnable = data.filters
            const head = header(control)
            head.host.d.isAnyHeaderFilters = data.anyFilters
            const sortColumn = control.sortIndicatorColumn
            mouseClick(head, 300, 10)
            compare(control.sortIndicatorColumn, sortColumn)
            compare(named(head, "filterIcon").length, 0)
            compare(named(head, "resizeHandle").length, 0)
            mouseClick(head, 300, 10, Qt.RightButton)
            const menu = named(head, "headerMenuLoader")[0].item
            tryCompare(menu, "opened", true)
            const shown = []
            for (let i = 0; i < menu.count; ++i) {
                const entry = menu.itemAt(i)
                if (entry.visible)
                    shown.push(entry.text)
                else
                    compare(entry.height, 0)
            }
            compare(shown, data.shown)
            if (data.columnsEnabled)
                compare(head.host.columnsDialog.currentColumn, 2)
            menu.close()
        }

        // The demo trucks of the stand-in with their orders as bars; the two-hour
        // split widens the column to 3648 px with eleven lines a day; a double-click
        // on a bar asks for its order.
        function test_standInTimeline() {
            failOnWarning(/.*/)
            // The demo orders lie around today.
            PlanningStandIn.setNow("")
            tryVerify(function() { return PlanningStandIn.ready }, 20000)
            const model = PlanningStandIn.table("trucks_planning")
            const control = createTemporaryObject(controlComponent, root, { "model": model })
            finishedSpy.target = control
            finishedSpy.clear()
            // The timeline switch loads the list by itself.
            model.calendarEnabled = true
            tryVerify(function() { return finishedSpy.count > 0 }, 10000)
            tryVerify(function() { return header(control) !== null })
            let strip = null
            const findStrip = function() {
                strip = null
                for (let row = 0; row < 10 && !strip; ++row) {
                    const candidate = cell(control, row)
                    if (candidate && bars(candidate).length > 0)
                        strip = candidate
                }
                return strip !== null
            }
            tryVerify(findStrip, 10000)
            const first = bars(strip)[0]
            verify(first.width > 0)
            verify(/^#\d+ /.test(first.shownTitle), first.shownTitle)
            verify(PageScreenshot.save(control, "planning-calendar-demo") !== "")

            // A double-click on a bar in view asks for its order.
            let target = null
            for (let row = 0; row < 10 && !target; ++row) {
                const candidate = cell(control, row)
                const shown = candidate ? bars(candidate) : []
                for (let i = 0; i < shown.length; ++i) {
                    const each = shown[i]
                    const centre = each.x + each.width / 2
                    const at = candidate.mapToItem(control, centre, 15)
                    // The bar itself under its centre, not a later one over it.
                    if (!target && each.width > 10 && at.x > 480 && at.x < control.width - 30
                            && candidate.calendar.barAt(centre, 15) === i) {
                        target = each
                        strip = candidate
                    }
                }
            }
            verify(target !== null)
            strip.windowFactory = factory
            mouseDoubleClickSequence(strip, target.x + target.width / 2, 15)
            compare(factory.calls, ["editViewWindow orders " + target.itemId + "  0 ", "showWindow orders " + target.itemId])

            PlanningStandIn.setTimeInterval(model, 12)
            tryVerify(function() { return findStrip() && strip.calendarWidth === 3648 }, 10000)
            compare(strip.calendar.hourLines().length, 11)
            compare(named(header(control), "hourCaption").length, 88)
            verify(PageScreenshot.save(control, "planning-calendar-demo-two-hours") !== "")
        }
    }
}
