import QtQuick
import QtQuick.Controls as Controls
import QtTest
import tms.test 1.0
import tms.models 1.0
import tms.utils 1.0
import "qrc:/qml/components/widgets" as Widgets

// The dashboard tiles over the widget models the demo administrator's dashboard
// creates, against the stand-in: rows, tool tips, filters, the load and reload
// cycle, the shortcuts, the chart zooms; and tiles over small hand-fed models.
Item {
    id: root

    width: 1400
    height: 800

    // The administrator's widget models, as the dashboard list makes them.
    WidgetsListModel {
        id: widgets
    }
    Repeater {
        id: rows

        model: widgets

        Item {
            required property string name
            required property QtObject widgetModel
        }
    }

    Component {
        id: dataListTile

        Widgets.WidgetDataListDelegate {}
    }
    Component {
        id: quickAccessTile

        Widgets.WidgetQuickAccessDelegate {}
    }
    Component {
        id: barTile

        Widgets.WidgetBarChartDelegate {}
    }
    Component {
        id: pieTile

        Widgets.WidgetPieChartDelegate {}
    }
    Component {
        id: switchFilter

        Widgets.WidgetSwitchFilter {}
    }
    Component {
        id: optionList

        ComboBoxListModel {}
    }
    Component {
        id: signalSpy

        SignalSpy {}
    }

    // A list widget fed by hand.
    Component {
        id: fakeList

        ListModel {
            property QtObject filtersModel: null
            property bool loading: false
            property int loads: 0

            function load() {
                loads += 1
            }
        }
    }

    // A bar chart widget fed by hand: the test emits its signals.
    Component {
        id: fakeBars

        QtObject {
            property QtObject filtersModel: null
            property bool loading: false
            property int loads: 0
            property var barCategoriesXAxisShortName: []
            property var barCategoriesXAxisLongName: []
            property int axisXLegendAngle: 0
            property bool axisXLegendVisible: true
            property bool showTimeSelectors: false

            signal appendBarSet(string title, var barSet)
            signal clear()
            signal rangeChanged(real min, real max)

            function load() {
                loads += 1
            }
            function getToolTip(key) {
                return ""
            }
        }
    }

    TestCase {
        id: testCase

        name: "WidgetTiles"
        when: windowShown

        property bool prepared: false

        function prepare() {
            if (prepared)
                return
            verify(PageStandIn.ready)
            TestRights.set(4, [])
            const loaded = signalSpy.createObject(root, { target: DashboardTiles.manager, signalName: "loaded" })
            DashboardTiles.loadWidgets()
            loaded.wait(10000)
            tryCompare(rows, "count", 7)
            prepared = true
        }

        function widget(name) {
            prepare()
            for (let i = 0; i < rows.count; ++i) {
                if (rows.itemAt(i).name === name)
                    return rows.itemAt(i).widgetModel
            }
            fail("no widget " + name)
        }

        function child(item, name) {
            const found = findChild(item, name)
            verify(found !== null, name)
            return found
        }

        // The children of item named name, top to bottom.
        function children(item, name) {
            const out = []
            const walk = function(node) {
                for (let i = 0; i < node.children.length; ++i) {
                    const c = node.children[i]
                    if (c.objectName === name)
                        out.push(c)
                    walk(c)
                }
            }
            walk(item)
            return out
        }

        function tile(component, name, properties) {
            const model = name === "" ? null : widget(name)
            const item = createTemporaryObject(component, root,
                                               Object.assign({ name: name, widgetModel: model }, properties || {}))
            verify(item !== null)
            return item
        }

        // The small chart's own category labels can be read: those shown stand
        // apart, flat ones whole, turned ones cut to a readable length; returns
        // how many are shown.
        function readableLabels(chart) {
            const labels = children(chart, "categoryLabel").filter(function(l) { return l.visible })
            verify(labels.length > 0)
            const slot = chart.plotArea.width / chart.categories.length
            for (let i = 0; i < labels.length; ++i) {
                const label = labels[i]
                if (chart.turnedLabels) {
                    verify(label.height <= slot * chart.labelStep, label.text)
                    verify(label.width >= 50, label.text)
                } else {
                    verify(!label.truncated, label.text)
                    if (i > 0)
                        verify(labels[i - 1].x + labels[i - 1].width <= label.x, label.text)
                }
            }
            return labels.length
        }

        // A tile over a real model whose first load has ended.
        function loadedTile(component, name, properties) {
            const item = tile(component, name, properties)
            tryVerify(function() { return item.loadCount >= 2 && !item.widgetModel.loading }, 10000)
            return item
        }

        // The demo administrator's home page: seven tiles in dashboard order, each
        // showing what its model sent.
        function test_administratorDashboard() {
            prepare()
            const component = Qt.createComponent("qrc:///qml/pages/MainPage.qml")
            verify(component.status === Component.Ready, component.errorString())
            const page = createTemporaryObject(component, root, { y: 40, width: root.width, height: root.height - 40 })
            page.menuBar.parent = root
            page.menuBar.width = root.width
            const grid = child(page, "dashboardGrid")
            tryCompare(grid, "count", 7)
            const expected = ["Quick Access", "Drivers and Equipment", "Orders", "Dispatch", "Gross Ratio", "Top Lines",
                              "Top Customers"]
            const names = []
            for (let i = 0; i < grid.count; ++i) {
                grid.positionViewAtIndex(i, GridView.Visible)
                const tile = grid.itemAtIndex(i)
                verify(tile !== null, expected[i])
                names.push(tile.name)
                if (tile.objectName !== "widgetQuickAccess")
                    tryVerify(function() { return tile.loadCount >= 2 && !tile.widgetModel.loading }, 10000, tile.name)
                if (tile.objectName === "widgetDataList")
                    tryVerify(function() { return child(tile, "dataList").count > 0 }, 10000, tile.name)
                else if (tile.objectName === "widgetQuickAccess")
                    tryVerify(function() { return child(tile, "quickAccessGrid").count > 0 }, 10000, tile.name)
                else if (tile.objectName === "widgetBarChart") {
                    tryVerify(function() { return tile.chart.hasData }, 10000, tile.name)
                    // Every set has its colour.
                    for (let s = 0; s < tile.chart.series.count; ++s)
                        compare(String(tile.chart.series.at(s).color), ["#209fdf", "#99ca53", "#f6a625"][s], tile.name)
                } else {
                    tryVerify(function() { return tile.chart.series.count > 0 }, 10000, tile.name)
                    verify(tile.chart.series.sum > 0, tile.name)
                }
            }
            compare(names, expected)
            verify(grid.itemAtIndex(4).showTimeSelectors === false)
            verify(grid.itemAtIndex(5).showTimeSelectors === true)
            compare(grid.itemAtIndex(0).width, 330)
            compare(grid.itemAtIndex(0).height, 350)
            grid.positionViewAtBeginning()
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "dashboard-administrator")

            // As a user goes on: Top Lines zoomed, a bar hovered, a custom period applied.
            const lines = grid.itemAtIndex(5)
            mouseClick(child(lines, "smallChartArea"))
            const popup = lines.zoomPopup
            tryVerify(function() { return popup && popup.opened })
            const zoom = popup.chart
            PageScreenshot.waitForRendering(zoom)
            const plot = zoom.plotArea
            const slot = plot.width / zoom.categories.length
            mouseMove(zoom, plot.x + slot * 2.5, plot.y + plot.height - 5)
            mouseMove(zoom, plot.x + slot * 2.5 + 1, plot.y + plot.height - 4)
            tryVerify(function() { return popup.toolTip.visible }, 3000)
            verify(popup.toolTip.text.indexOf(zoom.categories[2]) >= 0, popup.toolTip.text)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "walk-top-lines-hover")
            const model = lines.widgetModel
            const requests = PageStandIn.requests("widgets/top-ten-lines", "GET")
            typeDate(child(popup.contentItem, "dateFrom"), "1/1/2020")
            mouseClick(popup.applyButton)
            tryVerify(function() { return PageStandIn.requests("widgets/top-ten-lines", "GET") > requests }, 10000)
            tryVerify(function() { return !model.loading }, 10000)
            compare(model.calcByPeriod, 9)
            compare(zoom.series.count, 1)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "walk-top-lines-custom-period")
            popup.close()
            tryVerify(function() { return !popup.visible })

            // A shortcut opens its window.
            const shortcuts = children(grid.itemAtIndex(0), "quickAccessCell")
            const drivers = shortcuts.filter(function(c) { return c.title === "Drivers" })[0]
            const before = WindowFactory.windowsList.slice()
            mouseClick(drivers)
            const added = WindowFactory.windowsList.filter(function(w) { return w && before.indexOf(w) < 0 })
            compare(added.length, 1)
            tryVerify(function() { return added[0].visible }, 10000)
            compare(added[0].page.windowName, "drivers")
            added[0].close()
            model.calcByPeriod = 2
            tryVerify(function() { return !model.loading }, 10000)
        }

        // Types text into a date field as a user does (an empty text clears it).
        function typeDate(field, text) {
            const input = child(field, "dateText")
            mouseClick(input)
            keyClick(Qt.Key_A, Qt.ControlModifier)
            keyClick(Qt.Key_Delete)
            for (let i = 0; i < text.length; ++i)
                keyClick(text.charAt(i))
        }

        function test_dataListRowsAndToolTips() {
            const item = loadedTile(dataListTile, "Drivers and Equipment")
            const list = child(item, "dataList")
            compare(list.count, 3)
            // The list makes its rows on its next layout pass after the count changes.
            let backgrounds = []
            tryVerify(function() {
                backgrounds = children(list, "rowBackground")
                return backgrounds.length === 3
            }, 5000)
            backgrounds.sort(function(a, b) { return a.parent.y - b.parent.y })
            compare(backgrounds.map(function(r) { return String(r.color) }), ["#e7f5fb", "#ffffff", "#e7f5fb"])
            compare(backgrounds[0].parent.height, 30)

            const row = backgrounds[0].parent
            const tip = child(row, "rowToolTip")
            verify(!tip.visible)
            mouseMove(row, 20, 15)
            tryVerify(function() { return tip.visible })
            compare(tip.text, row.toolTip)
            verify(row.toolTip !== "")
            PageScreenshot.waitForRendering(item)
            PageScreenshot.save(item, "datalist-tooltip")
            mouseMove(root, 1000, 700)
            tryVerify(function() { return !tip.visible })
        }

        function test_toolTipOnlyWithText_data() {
            const longText = "Carrier Express Logistics of the Greater Northwest and Pacific Coast Regions, "
                       + "with trailers parked at the Tacoma and Portland yards awaiting their next loads"
            return [
                { tag: "empty", toolTip: "", shown: false, wraps: false },
                { tag: "short", toolTip: "Active trucks", shown: true, wraps: false },
                { tag: "long", toolTip: longText, shown: true, wraps: true }
            ]
        }

        function test_toolTipOnlyWithText(data) {
            const model = createTemporaryObject(fakeList, root)
            model.append({ title: "Trucks", value: "12", toolTip: data.toolTip })
            const item = createTemporaryObject(dataListTile, root, { name: "Fleet", widgetModel: model, width: 330 })
            const list = child(item, "dataList")
            tryCompare(list, "count", 1)
            const row = children(list, "dataListRow")[0]
            const tip = child(row, "rowToolTip")
            mouseMove(row, 20, 15)
            if (data.shown) {
                tryVerify(function() { return tip.visible })
                verify(tip.width <= root.width / 2 + 20)
                compare(tip.contentItem.wrapMode === Text.WordWrap, data.wraps)
                PageScreenshot.waitForRendering(item)
                if (data.wraps)
                    PageScreenshot.save(item, "datalist-long-tooltip")
            } else {
                wait(50)
                verify(!tip.visible)
            }
            mouseMove(root, 1000, 700)
        }

        function test_switchCycles_data() {
            return [
                { tag: "two options", options: ["Pickup", "Delivery"], clicks: [false, true, false] },
                { tag: "three options", options: ["Day", "Week", "Month"], clicks: [false, false, true, false] }
            ]
        }

        function test_switchCycles(data) {
            const target = createTemporaryObject(fakeFlag, root)
            const options = createTemporaryObject(optionList, root)
            for (let i = 0; i < data.options.length; ++i)
                options.addItem(data.options[i], i)
            const filter = createTemporaryObject(switchFilter, root,
                                                 { target: target, filterProperty: "flag", options: options })
            compare(filter.count, data.options.length)
            // A new switch sets the property to true.
            verify(target.flag)
            tryVerify(function() { return filter.width > 0 })
            // Every option with one separator, the last one's included.
            const separator = textWidth(" / ")
            let expected = 0
            for (let i = 0; i < data.options.length; ++i)
                expected += textWidth(data.options[i]) + separator
            fuzzyCompare(filter.width, expected, 1)
            for (let c = 0; c < data.clicks.length; ++c) {
                mouseClick(filter, 2, 10)
                compare(target.flag, data.clicks[c], "click " + (c + 1))
                compare(filter.currentIndex, (c + 1) % data.options.length)
            }
        }

        Component {
            id: fakeFlag

            QtObject {
                property bool flag: false
            }
        }

        Controls.Label {
            id: metrics

            visible: false
        }

        // The width of a text in the labels' font.
        function textWidth(text) {
            metrics.text = text
            return metrics.implicitWidth
        }

        // The real switch of a dispatch tile writes the model and makes it reload.
        function test_switchOnModel() {
            const item = loadedTile(dataListTile, "Dispatch")
            const model = item.widgetModel
            const switches = children(item, "switchFilter")
            compare(switches.length, 2)
            verify(model.calcByPickup)
            const before = PageStandIn.requests("widgets/dispatch", "GET")
            mouseClick(switches[0], 2, 10)
            verify(!model.calcByPickup)
            tryVerify(function() { return PageStandIn.requests("widgets/dispatch", "GET") > before })
            tryVerify(function() { return !model.loading }, 10000)
            mouseClick(switches[0], 2, 10)
            verify(model.calcByPickup)
            tryVerify(function() { return !model.loading }, 10000)
            PageScreenshot.waitForRendering(item)
            PageScreenshot.save(item, "dispatch-tile")
        }

        function test_comboFilterWritesPeriod() {
            const item = loadedTile(barTile, "Top Lines", { showTimeSelectors: true })
            const model = item.widgetModel
            // From "This Month", whatever an earlier test chose.
            model.calcByPeriod = 2
            tryVerify(function() { return !model.loading }, 10000)
            const box = child(item, "comboFilterBox")
            compare(box.width, 100)
            compare(box.height, 20)
            const before = PageStandIn.requests("widgets/top-ten-lines", "GET")
            mouseClick(box)
            tryVerify(function() { return box.popup.opened })
            const arrow = child(item, "comboFilterArrow")
            compare(arrow.rotation, 180)
            PageScreenshot.waitForRendering(item)
            PageScreenshot.save(item, "combo-filter-open")
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            tryVerify(function() { return !box.popup.opened })
            compare(arrow.rotation, 0)
            compare(model.calcByPeriod, box.currentValue)
            verify(model.calcByPeriod !== 2)
            tryVerify(function() { return PageStandIn.requests("widgets/top-ten-lines", "GET") > before })
            // A value the model takes selects its option.
            model.calcByPeriod = 7
            compare(box.currentText, "This Year")
            tryVerify(function() { return !model.loading }, 10000)
            model.calcByPeriod = 2
            tryVerify(function() { return !model.loading }, 10000)
        }

        function test_busyOnlyOnFirstLoadAndRefresh() {
            const item = tile(dataListTile, "Orders")
            const busy = child(item, "widgetBusy")
            const timer = item.refreshTimer
            // The first load shows the indicator; the timer waits for its end.
            tryVerify(function() { return busy.running && busy.visible })
            verify(!timer.running)
            compare(busy.width, 100)
            tryVerify(function() { return item.loadCount >= 2 }, 10000)
            verify(!busy.running && !busy.visible)
            verify(timer.running)
            compare(timer.interval, 300000)
            verify(timer.repeat)

            const busyRuns = signalSpy.createObject(item, { target: busy, signalName: "runningChanged" })
            const timerRuns = signalSpy.createObject(item, { target: timer, signalName: "runningChanged" })
            // The five minutes are up: the tile reloads; the timer stops during the
            // load and starts again at its end.
            const loads = item.loadCount
            const before = PageStandIn.requests("widgets/orders", "GET")
            timer.triggered()
            verify(item.widgetModel.loading)
            verify(!timer.running)
            tryVerify(function() { return item.loadCount === loads + 2 && timer.running }, 10000)
            verify(PageStandIn.requests("widgets/orders", "GET") > before)
            compare(timerRuns.count, 2)
            // A filter change in between starts the five minutes again after its load.
            mouseClick(children(item, "switchFilter")[1], 2, 10)
            verify(!timer.running)
            tryVerify(function() { return item.loadCount === loads + 4 && timer.running }, 10000)
            compare(timerRuns.count, 4)
            compare(busyRuns.count, 0)
            mouseClick(children(item, "switchFilter")[1], 2, 10)
            tryVerify(function() { return item.loadCount === loads + 6 }, 10000)
        }

        function test_tileWithoutModel() {
            const item = createTemporaryObject(dataListTile, root, { name: "Orders" })
            compare(child(item, "widgetTitle").text, "Orders")
            compare(child(item, "filterStrip").count, 0)
            verify(!item.refreshTimer.running)
            verify(!child(item, "widgetBusy").running)
            const bars = createTemporaryObject(barTile, root, { name: "Gross Ratio" })
            mouseClick(child(bars, "smallChartArea"))
            tryVerify(function() { return bars.zoomPopup && bars.zoomPopup.opened })
            bars.zoomPopup.close()
            tryVerify(function() { return !bars.zoomPopup.visible })
        }

        function test_quickAccessOpensWindows() {
            const requests = PageStandIn.requests("widgets/quick-access", "GET")
            const item = tile(quickAccessTile, "Quick Access")
            const grid = child(item, "quickAccessGrid")
            tryCompare(grid, "count", 4, 10000)
            // Its title alone, although its model has filters.
            compare(children(item, "switchFilter").length + children(item, "comboFilter").length, 0)
            verify(!item.refreshTimer.running)
            PageScreenshot.waitForRendering(item)
            PageScreenshot.save(item, "quick-access")

            const cells = children(grid, "quickAccessCell")
            const cell = function(title) {
                return cells.filter(function(c) { return c.title === title })[0]
            }
            const opened = []
            const click = function(title) {
                const before = WindowFactory.windowsList.slice()
                mouseClick(cell(title))
                const added = WindowFactory.windowsList.filter(function(w) { return w && before.indexOf(w) < 0 })
                compare(added.length, 1, title)
                opened.push(added[0])
                tryVerify(function() { return added[0].visible }, 10000, title)
                return added[0]
            }
            compare(click("Orders").page.windowName, "orders")
            const editor = click("New Order")
            compare(editor.page.name, "orders")
            verify(editor.page.editModel.isNew === undefined || editor.page.editModel.isNew)
            verify(click("Dispatch Report").page !== null)

            const before = WindowFactory.windowsList.length
            item.open(-1, "orders")
            item.open(7, "orders")
            compare(WindowFactory.windowsList.length, before)

            for (let i = 0; i < opened.length; ++i) {
                opened[i].close()
            }
            // It loaded once, when it was created, and has no timer.
            compare(PageStandIn.requests("widgets/quick-access", "GET"), requests + 1)
            verify(!item.refreshTimer.running)
        }

        function test_barChartZoom() {
            const item = loadedTile(barTile, "Top Lines", { showTimeSelectors: true })
            const model = item.widgetModel
            const small = item.chart
            tryVerify(function() { return small.hasData })
            verify(small.series.count >= 1)
            compare(String(small.series.at(0).color), "#209fdf")
            compare(children(item, "valueLabel").length, 5)
            // The ten lanes, each named under its bar, turned.
            PageScreenshot.waitForRendering(item)
            compare(readableLabels(small), small.categories.length)
            PageScreenshot.save(item, "top-lines-tile")

            mouseClick(child(item, "smallChartArea"))
            const popup = item.zoomPopup
            tryVerify(function() { return popup && popup.opened })
            compare(popup.width, 650)
            compare(popup.height, 650)
            verify(child(popup.contentItem, "dateRow").visible)
            const zoom = popup.chart
            compare(zoom.series.count, small.series.count)
            for (let s = 0; s < small.series.count; ++s) {
                compare(zoom.series.at(s).label, small.series.at(s).label)
                compare(zoom.series.at(s).values, small.series.at(s).values)
            }
            compare(zoom.categories, model.barCategoriesXAxisLongName)

            // The pointer over the first bar: its tool tip, centred over the bar.
            PageScreenshot.waitForRendering(zoom)
            const set = zoom.series.at(0)
            const plot = zoom.plotArea
            const centre = plot.x + plot.width / zoom.categories.length / 2
            // A real pointer over the bar: the series reports it.
            mouseMove(zoom, centre, plot.y + plot.height - 5)
            mouseMove(zoom, centre + 1, plot.y + plot.height - 4)
            const tip = popup.toolTip
            tryVerify(function() { return tip.visible }, 3000)
            const custom = model.getToolTip(set.label + "_0")
            compare(tip.text, custom !== "" ? custom : Number(set.at(0)).toLocaleString(Qt.locale(), "f", 1))
            fuzzyCompare(tip.x + tip.width / 2, centre, 1)
            verify(tip.width <= zoom.width)
            PageScreenshot.waitForRendering(zoom)
            PageScreenshot.save(zoom, "top-lines-zoom-tooltip")
            mouseMove(popup.contentItem, 5, 5)
            tryVerify(function() { return !tip.visible })

            // Apply only after a date changed, and only with two valid dates.
            const apply = popup.applyButton
            verify(!apply.enabled)
            const from = child(popup.contentItem, "dateFrom")
            const to = child(popup.contentItem, "dateTo")
            typeDate(from, "4/1/2024")
            verify(apply.enabled)
            typeDate(to, "")
            verify(!apply.enabled)
            typeDate(to, "4/3")
            verify(!apply.enabled)
            typeDate(to, "4/30/2024")
            verify(apply.enabled)
            const before = PageStandIn.requests("widgets/top-ten-lines", "GET")
            const cleared = signalSpy.createObject(item, { target: model, signalName: "clear" })
            mouseClick(apply)
            verify(!apply.enabled)
            tryVerify(function() { return PageStandIn.requests("widgets/top-ten-lines", "GET") > before }, 10000)
            // The open popup follows the reload.
            cleared.wait(10000)
            cleared.target = null
            tryVerify(function() { return !model.loading }, 10000)
            compare(zoom.series.count, small.series.count)
            PageScreenshot.waitForRendering(zoom)
            PageScreenshot.save(zoom, "top-lines-zoom-custom")
            model.periodFilterModel.customDate = true
            popup.close()
            tryVerify(function() { return !popup.visible })
            verify(!model.periodFilterModel.customDate)
        }

        function test_barZoomWithoutTimeSelectors() {
            const item = loadedTile(barTile, "Gross Ratio")
            const model = item.widgetModel
            tryVerify(function() { return item.chart.hasData })
            // The days of the month under their bars: as many as stand apart, each whole.
            PageScreenshot.waitForRendering(item)
            verify(readableLabels(item.chart) > 1)
            PageScreenshot.save(item, "gross-ratio-tile")
            mouseClick(child(item, "smallChartArea"))
            const popup = item.zoomPopup
            tryVerify(function() { return popup && popup.opened })
            compare(popup.height, 600)
            verify(!child(popup.contentItem, "dateRow").visible)
            const sets = popup.chart.series.count
            verify(sets > 0)
            // Without time selectors the open zoom keeps the copy it made.
            model.clear()
            compare(item.chart.series.count, 0)
            compare(popup.chart.series.count, sets)
            popup.close()
            tryVerify(function() { return !popup.visible })
            item.load()
            tryVerify(function() { return item.chart.hasData }, 10000)
        }

        function test_pieChartZoom() {
            const item = loadedTile(pieTile, "Top Customers")
            const model = item.widgetModel
            const small = item.chart
            tryVerify(function() { return small.series.count > 0 })
            const legend = child(item, "verticalLegend")
            compare(legend.maximumWidth, child(item, "smallPie").width * 0.35)
            // Long customer names are elided within the legend.
            const labels = children(legend, "legendLabel")
            compare(labels.length, small.series.count)
            verify(labels.some(function(label) { return label.truncated }))
            labels.forEach(function(label) { verify(label.width <= legend.maximumWidth - 14 + 0.5, label.text) })
            PageScreenshot.waitForRendering(item)
            PageScreenshot.save(item, "top-customers-tile")

            mouseClick(child(item, "smallChartArea"))
            const popup = item.zoomPopup
            tryVerify(function() { return popup && popup.opened })
            compare(popup.width, 650)
            compare(popup.height, 650)
            verify(child(popup.contentItem, "dateRow").visible)
            const zoom = popup.chart
            compare(zoom.series.count, small.series.count)
            for (let s = 0; s < small.series.count; ++s) {
                compare(zoom.series.at(s).label, small.series.at(s).label)
                compare(zoom.series.at(s).value, small.series.at(s).value)
                compare(String(zoom.series.at(s).color), String(small.series.at(s).color))
            }

            // Straight above the centre: the first slice.
            PageScreenshot.waitForRendering(zoom)
            const plot = zoom.plotArea
            const above = Qt.point(plot.x + plot.width / 2, plot.y + plot.height * 0.5 - Math.min(plot.width, plot.height) * 0.3)
            mouseMove(zoom, above.x + 2, above.y)
            mouseMove(zoom, above.x + 1, above.y + 1)
            const tip = popup.toolTip
            tryVerify(function() { return tip.visible }, 3000)
            const first = zoom.series.at(0)
            const custom = model.getToolTip(first.label)
            compare(tip.text, custom !== "" ? custom : Number(first.value).toLocaleString(Qt.locale(), "f", 2))
            PageScreenshot.waitForRendering(zoom)
            PageScreenshot.save(zoom, "top-customers-zoom-tooltip")
            // Exactly on the border between the first two slices: the first one's.
            const second = zoom.series.at(1)
            const border = first.startAngle + first.angleSpan
            verify(Math.abs(border - second.startAngle) < 1e-9)
            const radius = Math.min(plot.width, plot.height) * 0.3
            const centreX = plot.x + plot.width / 2
            const centreY = plot.y + plot.height / 2
            const radians = (border - 90) * Math.PI / 180
            compare(zoom.sliceAt(Qt.point(centreX + radius * Math.cos(radians), centreY + radius * Math.sin(radians))), 0)
            mouseMove(popup.contentItem, 5, 5)
            tryVerify(function() { return !tip.visible })

            const apply = popup.applyButton
            verify(!apply.enabled)
            typeDate(child(popup.contentItem, "dateFrom"), "4/1/2024")
            typeDate(child(popup.contentItem, "dateTo"), "4/30/2024")
            verify(apply.enabled)
            const before = PageStandIn.requests("widgets/top-ten-customers", "GET")
            mouseClick(apply)
            verify(!apply.enabled)
            verify(model.periodFilterModel.customDate)
            tryVerify(function() { return PageStandIn.requests("widgets/top-ten-customers", "GET") > before }, 10000)
            tryVerify(function() { return !model.loading }, 10000)
            popup.close()
            tryVerify(function() { return !popup.visible })
            verify(!model.periodFilterModel.customDate)
        }

        function test_barChartBadInput_data() {
            const many = []
            const values = []
            for (let i = 0; i < 200; ++i) {
                many.push("Lane " + i)
                values.push(i * 37.5)
            }
            const longName = "Seattle, WA - Miami, FL by way of Chicago, IL and Atlanta, GA, with a very long lane name"
            return [
                { tag: "no categories", categories: [], sets: [["Gross", []]], min: 0, max: 0, hasData: false },
                { tag: "200 categories", categories: many, sets: [["Gross", values]], min: 0, max: 7462.5, hasData: true },
                { tag: "all zero", categories: ["A", "B"], sets: [["Gross", [0, 0]]], min: 0, max: 0, hasData: true },
                { tag: "negative", categories: ["A", "B"], sets: [["Gross", [-1250.5, -3]]], min: -1250.5, max: 0, hasData: true },
                { tag: "two sets, long names", categories: [longName, "B"],
                  sets: [[longName, [1, 2]], ["Delivery", [3, 4]]], min: 0, max: 4, hasData: true }
            ]
        }

        function test_barChartBadInput(data) {
            const model = createTemporaryObject(fakeBars, root, {
                barCategoriesXAxisShortName: data.categories, barCategoriesXAxisLongName: data.categories })
            const item = createTemporaryObject(barTile, root, { name: data.tag, widgetModel: model })
            compare(model.loads, 1)
            model.clear()
            for (let s = 0; s < data.sets.length; ++s)
                model.appendBarSet(data.sets[s][0], data.sets[s][1])
            model.rangeChanged(data.min, data.max)
            const chart = item.chart
            compare(chart.hasData, data.hasData)
            compare(chart.series.count, data.sets.length)
            if (data.hasData) {
                PageScreenshot.waitForRendering(item)
                const shown = readableLabels(chart)
                verify(shown <= data.categories.length)
                PageScreenshot.save(item, "bars-tile-" + data.tag.replace(/[ ,]+/g, "-"))
            }
            const axis = chart.series.axisY
            verify(axis.max > axis.min)
            compare(axis.visible, data.hasData)
            compare(chart.margins.left > 0, data.hasData)
            const squares = children(item, "legendColor")
            compare(squares.length, data.sets.length)
            for (let s = 0; s < squares.length; ++s)
                compare(String(squares[s].color), ["#209fdf", "#99ca53"][s])
            const legend = child(item, "horizontalLegend")
            verify(legend.width <= item.contentItem.width - 40 + 0.5)
            children(item, "legendLabel").forEach(function(label) {
                verify(label.width <= legend.maximumWidth - 14 + 0.5)
            })
            mouseClick(child(item, "smallChartArea"))
            tryVerify(function() { return item.zoomPopup && item.zoomPopup.opened })
            compare(item.zoomPopup.chart.series.count, data.sets.length)
            PageScreenshot.waitForRendering(item.zoomPopup.chart)
            PageScreenshot.save(item.zoomPopup.chart, "bars-" + data.tag.replace(/[ ,]+/g, "-"))
            item.zoomPopup.close()
            tryVerify(function() { return !item.zoomPopup.visible })
            // A model dropped after creation leaves the tile as it is.
            item.widgetModel = null
            model.clear()
            compare(chart.series.count, data.sets.length)
        }

        // A tile that goes away while its model still loads leaves the model working.
        function test_tileDestroyedDuringLoad() {
            const model = widget("Top Customers")
            tryVerify(function() { return !model.loading }, 10000)
            let item = pieTile.createObject(root, { name: "Top Customers", widgetModel: model })
            verify(model.loading)
            item.destroy()
            wait(0)
            tryVerify(function() { return !model.loading }, 10000)
            item = createTemporaryObject(pieTile, root, { name: "Top Customers", widgetModel: model })
            tryVerify(function() { return item.chart.series.count > 0 }, 10000)
        }
    }
}
