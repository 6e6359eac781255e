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
            waitForRendering(control)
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

        function bars(cell) {
            return named(cell, "calendarBar").sort(function(a, b) { return a.index - b.index })
        }

        function part(bar, name) {
            return named(bar, name)[0]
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
            const days = named(strip, "calendarDay")
            compare(days.length, 8)
            for (let k = 0; k < days.length; ++k) {
                compare(days[k].mapToItem(strip, 0, 0).x, k * data.day)
                const lines = named(days[k], "hourLine").map(function(line) {
                    return line.mapToItem(days[k], 0, 0).x
                })
                compare(lines, data.lines)
                const separators = named(days[k], "daySeparator")
                compare(separators.length, 1)
                compare(separators[0].x, data.day - 1)
            }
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
                const band = part(shown, name)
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
            // The frame: white at 0.8 with the bar colour darkened to 85 %.
            const frame = part(shown, "barFrame")
            compare(frame.opacity, 0.8)
            compare(frame.border.width, 2)
            verify(Qt.colorEqual(frame.border.color, Qt.lighter("#2196f3", 0.85)))
            // Stacking: pickup bands under the title, delivery bands over it.
            const order = []
            for (let i = 0; i < shown.children.length; ++i)
                order.push(shown.children[i].objectName)
            verify(order.indexOf("barFrame") < order.indexOf("pickupDelay"))
            verify(order.indexOf("pickupDelay") < order.indexOf("pickupOverlap"))
            verify(order.indexOf("pickupOverlap") < order.indexOf("titleArea"))
            verify(order.indexOf("titleArea") < order.indexOf("deliveryDelay"))
            verify(order.indexOf("deliveryDelay") < order.indexOf("deliveryOverlap"))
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
                  bar: { "orderEvent": [0, 2], "title": "X".repeat(1000) }, x: 5, w: 240 },
            ]
        }

        function test_title(data) {
            failOnWarning(/.*/)
            const control = showTable([[bar(data.bar)]])
            const shown = bars(cell(control, 0))[0]
            const area = part(shown, "titleArea")
            compare(area.x, data.x)
            compare(area.width, data.w)
            compare(area.opacity, 0.8)
            const title = part(shown, "barTitle")
            compare(title.font.family, "Segoe UI")
            compare(title.font.bold, true)
            compare(title.font.pixelSize, 12)
            verify(title.width <= area.width)
            verify(title.width <= title.implicitWidth)
            compare(title.truncated, title.implicitWidth > area.width)
            if (data.bar.title)
                verify(title.truncated)
        }

        // Bars that reach past the week, have no colour or an odd extent draw
        // nothing outside the calendar and warn of nothing.
        function test_badBars() {
            failOnWarning(/.*/)
            const control = showTable([[bar({ "orderEvent": [-1, 10], "itemColor": "", "pickupDelay": [-1, 0.5] }),
                                        bar({ "orderEvent": [7.5, 3], "itemColor": "#ff0000",
                                              "deliveryOverlap": [9, 1] })]])
            const strip = cell(control, 0)
            compare(named(strip, "barLayer")[0].clip, true)
            const image = grabImage(control)
            const origin = strip.mapToItem(control, 0, 0)
            // The unit cell left of the calendar and the filler right of it keep their colours.
            compare(String(image.pixel(origin.x - 20, origin.y + 15)), "#ffffff")
            compare(String(image.pixel(origin.x + 1000 + 20, origin.y + 15)), "#ffffff")
        }

        // A hovered bar rises above the others and shows its tool tip in white
        // plain text; a bar without tool tip shows none.
        function test_hover() {
            failOnWarning(/.*/)
            const control = showTable([[bar({ "orderEvent": [1, 1], "toolTipValue": "<b>Order 41</b>" }),
                                        bar({ "itemId": 42, "orderEvent": [1.5, 1], "toolTipValue": "" })]])
            const strip = cell(control, 0)
            const shown = bars(strip)
            compare(shown[0].z, 0)
            compare(shown[1].z, 1)
            mouseMove(strip, 150, 15)
            tryCompare(shown[0], "z", 3)
            compare(shown[1].z, 1)
            const tip = named(strip, "barToolTipLoader")[0]
            tryVerify(function() { return tip.item !== null && tip.item.visible })
            compare(tip.item.parent, shown[0])
            compare(tip.item.text, "<b>Order 41</b>")
            compare(tip.item.contentItem.textFormat, Text.PlainText)
            verify(Qt.colorEqual(tip.item.contentItem.color, "white"))
            // The lifted bar keeps the pointer over the overlap; past it the later bar rises.
            mouseMove(strip, 220, 15)
            compare(shown[0].z, 3)
            mouseMove(strip, 290, 15)
            tryCompare(shown[1], "z", 3)
            compare(shown[0].z, 0)
            compare(tip.active, false)
            mouseMove(strip, 600, 15)
            tryCompare(shown[1], "z", 1)
            compare(shown[0].z, 0)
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
            const pointer = part(bars(strip)[0], "barPointer")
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
            waitForRendering(control)
            let checked = 0
            for (let row = 40; row < 50; ++row) {
                const strip = cell(control, row)
                if (!strip)
                    continue
                compare(part(bars(strip)[0], "barTitle").text, "Row " + row)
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
            const days = named(strip, "calendarDay")
            for (let k = 0; k < days.length; ++k) {
                const line = named(days[k], "currentTimeLine")[0]
                compare(line.visible, k === data.day, "day " + k)
                if (k !== data.day)
                    continue
                compare(line.x, data.x)
                compare(line.width, 4)
                compare(line.height, 30)
                waitForRendering(control)
                const at = line.mapToItem(control, 1, 10)
                compare(String(grabImage(control).pixel(at.x, at.y)), "#9ad3ff")
            }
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
            waitForRendering(control)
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
            verify(/^#\d+ /.test(part(first, "barTitle").text), part(first, "barTitle").text)
            verify(PageScreenshot.save(control, "planning-calendar-demo") !== "")

            // A double-click on a bar in view asks for its order.
            let target = null
            for (let row = 0; row < 10 && !target; ++row) {
                const candidate = cell(control, row)
                for (const each of candidate ? bars(candidate) : []) {
                    const at = each.mapToItem(control, each.width / 2, 15)
                    if (!target && each.width > 10 && at.x > 480 && at.x < control.width - 30) {
                        target = each
                        strip = candidate
                    }
                }
            }
            verify(target !== null)
            strip.windowFactory = factory
            const centre = target.mapToItem(strip, target.width / 2, 15)
            mouseDoubleClickSequence(strip, centre.x, centre.y)
            compare(factory.calls, ["editViewWindow orders " + target.itemId + "  0 ", "showWindow orders " + target.itemId])

            PlanningStandIn.setTimeInterval(model, 12)
            tryVerify(function() { return findStrip() && strip.calendarWidth === 3648 }, 10000)
            compare(named(named(strip, "calendarDay")[0], "hourLine").length, 11)
            compare(named(header(control), "hourCaption").length, 88)
            verify(PageScreenshot.save(control, "planning-calendar-demo-two-hours") !== "")
        }
    }
}
