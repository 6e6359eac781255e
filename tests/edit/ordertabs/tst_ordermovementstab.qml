import QtQuick
import QtTest
import tms.enums 1.0
import tms.test 1.0
import tms.utils 1.0

// The order page's Movements tab over demo order 2 against the stand-in, with a
// recording web map and route list in place of the map provider and the dispatch
// module: the selected movement's flags and context entries, the row tool tip, how
// the routes reach the map, a dragged route, Reset and Save Route, the side panel.
Item {
    id: root

    width: 1400
    height: 1000

    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")

    // A route list of two movements: the first with a locked and an editable part,
    // the second with one location only, and a third row without locations.
    Component {
        id: routeListComponent

        QtObject {
            id: list

            property var orderId
            property real totalDistance: 322.5
            property real totalTollDistance: 40
            property real totalTollCost: 12.75
            property real averageMpG: 6.5
            property bool carrierMode: false
            property bool saveEnabled: true
            property var loads: []
            property var points: ({})
            property var rows: [
                {257: 11, 258: 12.5, 259: 0, 260: 0, 264: 6.5, 262: locationsOne},
                {257: 12, 258: 310, 259: 40, 260: 12.75, 264: 0, 262: locationsTwo},
                {257: 13, 258: 0, 259: 0, 260: 0, 264: 0, 262: null},
            ]

            signal loaded()

            function rowCount() { return rows.length }
            function index(row, column) { return {row: row} }
            function data(index, role) { return rows[index.row][role] }
            function setData(index, value, role) {
                rows[index.row][role] = value
                return true
            }
            function setPointsDistance(index, list) {
                const copy = Object.assign({}, points)
                copy[index.row] = list
                points = copy
            }
            function load(ids, refresh) { loads = loads.concat([{ids: ids, refresh: refresh}]) }

            readonly property QtObject locationsOne: QtObject {
                readonly property int lockedRouteId: 1011
                readonly property bool hasEditableRoute: true
                readonly property real lockedDistance: 2.5
                readonly property real lockedTollDistance: 1
                readonly property real lockedTollCost: 0.5
                readonly property real editableStoredDistance: 10
                readonly property real editableStoredTollDistance: 0
                readonly property real editableStoredTollCost: 0
                readonly property string editableStartWaypointId: "w1"
                readonly property bool saveEnabled: true
                function routeLocations(locked) { return locked ? ["a", "b"] : ["b", "c", "d"] }
                function routePolylines(locked) { return locked ? ["ab"] : ["bc", "cd"] }
            }
            readonly property QtObject locationsTwo: QtObject {
                readonly property int lockedRouteId: 1012
                readonly property bool hasEditableRoute: false
                readonly property real lockedDistance: 0
                readonly property real lockedTollDistance: 0
                readonly property real lockedTollCost: 0
                readonly property real editableStoredDistance: 0
                readonly property real editableStoredTollDistance: 0
                readonly property real editableStoredTollCost: 0
                readonly property string editableStartWaypointId: ""
                readonly property bool saveEnabled: false
                function routeLocations(locked) { return locked ? ["e"] : [] }
                function routePolylines(locked) { return [] }
            }
        }
    }

    // A web map that writes down what it is told.
    Component {
        id: mapComponent

        Item {
            property var calls: []
            property bool showTollInfo: true
            property bool processing: false
            property bool draggable: true
            property var hazMatType: 0
            property var pointsDistance: [1.5, 2.5]
            readonly property QtObject model: QtObject {
                property var saved: []
                function saveMiles(orderId) { saved = saved.concat([orderId]) }
            }

            signal distanceChanged(real routeId)

            function note(text) { calls = calls.concat([text]) }
            function clear() { note("clear") }
            function addLocation(location, routeId) { note("add " + location + " " + routeId) }
            function setRouteOrder(order, routeId) { note("order " + order + " " + routeId) }
            function setRoutePolylines(polylines, routeId) { note("lines " + polylines.join("|") + " " + routeId) }
            function setLocked(locked, routeId) { note("locked " + locked + " " + routeId) }
            function setRouteMetrics(distance, toll, cost, routeId) {
                note("metrics " + distance + "/" + toll + "/" + cost + " " + routeId)
            }
            function setRouteStartWaypointId(id, routeId) { note("start " + id + " " + routeId) }
            function setSaveEnabled(enabled, routeId) { note("save " + enabled + " " + routeId) }
            function calculate() { note("calculate") }
            function distance(routeId) { return 20 }
            function routeTollDistance(routeId) { return 3 }
            function routeTollCost(routeId) { return 1.25 }
        }
    }

    TestCase {
        name: "OrderMovementsTab"
        when: windowShown

        readonly property int orderView: 29
        readonly property int orderEdit: 31
        readonly property int orderDispatch: 55
        readonly property int orderEditMovements: 178
        readonly property int orderEditDistance: 194

        function initTestCase() {
            verify(PageStandIn.ready)
            PageStandIn.applyLoginConfig()
        }

        function cleanup() {
            TestRights.set(4, [])
        }

        // Demo order 2 with the Movements tab open and its map area made.
        function openMovements(orderId, realRouteList) {
            verify(frame.status === Component.Ready, frame.errorString())
            const window = createTemporaryObject(frame, root, {name: "orders", title: "Order", width: 1350, height: 980,
                                                                  preferredWidth: 1350, preferredHeight: 980})
            verify(window !== null && window.item !== null)
            window.item.movementsMapComponent = mapComponent
            if (!realRouteList)
                window.item.movementsRouteListComponent = routeListComponent
            window.load(orderId || "2", false)
            tryCompare(window.editModel, "loading", false, 10000)
            const elements = window.item.tabPanelModel.data
            for (let i = 0; i < elements.length; ++i) {
                if (elements[i].objectName === "movementsTabElement") {
                    window.item.tabPanelModel.click(i)
                    window.item.tabStack.currentIndex = i
                }
            }
            const tab = window.item.movementsTab.table
            verify(tab !== null)
            tryVerify(function() { return tab.table.count > 0 }, 10000, "movements")
            tryVerify(function() { return window.item.movementsMapLoader.item !== null }, 10000, "map area")
            return {window: window, tab: tab, area: window.item.movementsMapLoader.item}
        }

        function field(item, name) {
            const found = findChild(item, name)
            verify(found !== null, name)
            return found
        }

        // With the real route list, demo order 1's legs load their stored routes from
        // the stand-in and reach the map: one row per leg, locations added, one calculation.
        function test_realRouteList() {
            const opened = openMovements("1", true)
            const list = opened.area.movementsList
            verify(list !== null)
            const legs = opened.window.editModel.movementsModel.rowCount()
            tryVerify(function() { return list.rowCount() === legs }, 10000, "route rows")
            const map = opened.area.map
            tryVerify(function() { return map.calls.indexOf("calculate") >= 0 }, 10000, "calculate")
            verify(map.calls.some(function(call) { return call.startsWith("add ") }), JSON.stringify(map.calls))
            compare(PageStandIn.refusals().filter(function(text) { return text.indexOf("/movements/") >= 0 }), [])
        }

        // The flags and context entries of each demo movement, by the user's rights and the order's state.
        function test_rowFlags_data() {
            return [
                {tag: "dispatcher", rights: [orderView, orderEdit, orderDispatch, orderEditMovements],
                    status: Order.Status.Assigned, dispatch: true},
                {tag: "without dispatch right", rights: [orderView, orderEdit, orderEditMovements],
                    status: Order.Status.Assigned, dispatch: false},
                {tag: "void order", rights: [orderView, orderEdit, orderDispatch, orderEditMovements],
                    status: Order.Status.Void, dispatch: true},
                {tag: "completed order", rights: [orderView, orderEdit, orderDispatch, orderEditMovements],
                    status: Order.Status.Completed, dispatch: true},
            ]
        }

        function test_rowFlags(data) {
            TestRights.set(0, data.rights)
            const opened = openMovements()
            const order = opened.window.editModel
            const tab = opened.tab
            const movements = order.movementsModel
            order.status = data.status
            let sawLoaded = false
            let sawEmpty = false
            for (let row = 0; row < tab.table.count; ++row) {
                tab.table.currentRow = row
                const loaded = movements.isLoadedMovement(row)
                const editable = movements.isEditableMovement(row)
                sawLoaded = sawLoaded || loaded
                sawEmpty = sawEmpty || !loaded
                compare(tab.loadedMovementSelected, loaded, "row " + row)
                compare(tab.editAllowed, editable, "row " + row)
                compare(tab.removeEmptyMoveEnabled, !loaded && movements.isLastEmptyMove(row), "row " + row)
                const addable = editable && loaded && movements.movementGeneralOrderId(row) === 0
                        && movements.movementTruckId(row) !== 0 && data.status !== Order.Status.Void
                compare(tab.addEmptyMoveEnabled, addable, "row " + row)
                compare(tab.addEmptyMoveShown, addable && data.dispatch, "row " + row)
                compare(tab.removeEmptyMoveShown, tab.removeEmptyMoveEnabled && order.deleteEmptyMoveEnabled
                        && data.dispatch, "row " + row)
                compare(field(tab, "movementsEdit").enabled, editable && data.status !== Order.Status.Completed)
            }
            verify(sawLoaded && sawEmpty, "demo order 2 has empty and loaded legs")
        }

        // The row tool tip by carrier mode, toll information and MpG.
        function test_toolTip_data() {
            return [
                {tag: "with tolls", row: 1, toll: true, truck: true,
                    want: "Distance:          310.000\nToll Distance:    40.000\nToll Cost:         $12.75\n"
                          + "Fuel (gallons):   0.000\nMpG:               0.00"},
                {tag: "without toll information", row: 0, toll: false, truck: true,
                    want: "Distance:          12.500\nFuel (gallons):   1.923\nMpG:               6.50"},
                {tag: "beyond the route list", row: 5, toll: true, truck: true, want: ""},
            ]
        }

        function test_toolTip(data) {
            const opened = openMovements()
            opened.area.map.showTollInfo = data.toll
            const truck = opened.window.editModel.movementsModel.movementTruckId(data.row)
            if (data.row < opened.tab.table.count && truck === 0)
                skip("the demo movement has no truck")
            compare(opened.tab.rowToolTip(data.row), data.want)
        }

        // The routes reach the map in order 2i (locked) and 2i+1 (editable); a part with
        // fewer than two locations is left out; the map calculates after the event.
        function test_fillMap() {
            const opened = openMovements()
            const area = opened.area
            const map = area.map
            map.calls = []
            area.movementsList.loaded()
            compare(map.calls, [
                "clear",
                "add a 1011", "add b 1011", "order 0 1011", "lines ab 1011", "locked true 1011",
                "metrics 2.5/1/0.5 1011", "save false 1011",
                "add b 11", "add c 11", "add d 11", "order 1 11", "lines bc|cd 11", "locked false 11",
                "metrics 10/0/0 11", "start w1 11", "save true 11",
            ])
            verify(area.fillTimer.running)
            tryVerify(function() { return map.calls[map.calls.length - 1] === "calculate" })
        }

        // A dragged route: the locked part plus the map's figures, and the points handed on;
        // a route without an editable part or an unknown route changes nothing.
        function test_draggedRoute() {
            const opened = openMovements()
            const list = opened.area.movementsList
            opened.area.map.distanceChanged(11)
            compare(list.rows[0][258], 22.5)
            compare(list.rows[0][259], 4)
            compare(list.rows[0][260], 1.75)
            compare(list.points[0], [1.5, 2.5])
            opened.area.map.distanceChanged(12)
            opened.area.map.distanceChanged(99)
            compare(list.rows[1][258], 310)
            compare(list.points[1], undefined)
        }

        // Reset reloads with a forced refresh; Save asks first and No saves nothing.
        function test_resetAndSave() {
            TestRights.set(0, [orderView, orderEdit, orderEditDistance])
            const opened = openMovements()
            const area = opened.area
            const order = opened.window.editModel
            compare([Rights.hasRight(Rights.OrderEditDistance), area.routeEditable], [true, true])
            compare(area.map.draggable, true)
            const reset = field(area, "resetRoute")
            verify(reset.enabled)
            reset.clicked()
            const last = area.movementsList.loads[area.movementsList.loads.length - 1]
            compare(last.refresh, true)
            compare(JSON.stringify(last.ids), JSON.stringify(order.movements()))
            field(area, "saveRoute").clicked()
            tryCompare(area.saveQuestion, "opened", true)
            compare([area.saveQuestion.width, area.saveQuestion.height], [250, 120])
            PageScreenshot.waitForRendering(opened.window)
            PageScreenshot.save(opened.window, "order-movements-save-route")
            area.saveQuestion.reject()
            compare(area.map.model.saved, [])
            area.saveQuestion.open()
            area.saveQuestion.accept()
            compare(area.map.model.saved, [2])
            order.status = Order.Status.Completed
            compare(field(area, "resetRoute").enabled, false)
            compare(field(area, "saveRoute").enabled, false)
            compare(area.map.draggable, false)
        }

        // The side panel shows only while the table is wider than 800.
        function test_sidePanel() {
            const opened = openMovements()
            const area = opened.area
            // The window's layout gives the table its width on a later pass.
            tryVerify(function() { return opened.tab.table.width > 800 })
            compare(area.sidePanel.visible, opened.tab.table.width > 800)
            compare(area.sidePanel.width, 300)
            compare(String(area.sidePanel.color), "#374486")
            PageScreenshot.waitForRendering(opened.window)
            PageScreenshot.save(opened.window, "order-movements")
            opened.window.width = 700
            tryCompare(area.sidePanel, "visible", false)
        }
    }
}
