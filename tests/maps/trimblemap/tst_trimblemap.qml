import QtQuick
import QtTest
import tms.test 1.0
import "qrc:/qml/components/maps"

// The real Trimble map page in a web map with the Trimble model, against the
// stand-in's Trimble Maps library and its route, report and geocoding services:
// a three-stop route with lettered stops and miles per state, a drag through
// the library's test hook that adds a via point and a recalculation, and a save
// of the movement's miles that waits until every leg's state report is in.
Item {
    id: root

    width: 800
    height: 520

    property var map: null
    property var titles: []
    property int orderId: 0
    property string storedStates: ""

    readonly property int movementId: 1
    readonly property var dallas: [32.7767, -96.797]
    readonly property var oklahomaCity: [35.4676, -97.5164]
    readonly property var wichita: [37.6872, -97.3301]
    readonly property string reportsPath: "/maps/trimble/reports"

    Component {
        id: mapComponent

        WebMap {
            anchors.fill: parent
        }
    }

    // What was stored for each leg, over the map.
    Text {
        objectName: "storedStates"
        z: 1
        x: 12
        y: parent.height - height - 12
        text: root.storedStates
        font.pixelSize: 14
    }

    Component {
        id: signalSpy

        SignalSpy {}
    }

    TestCase {
        name: "TrimbleMapPage"
        when: windowShown

        function initTestCase() {
            verify(MapStandIn.ready)
            const movement = MapStandIn.record("movements/" + root.movementId)
            verify(movement.orderId > 0, JSON.stringify(movement))
            root.orderId = movement.orderId
        }

        function cleanup() {
            root.map = null
            root.storedStates = ""
        }

        function view() {
            return findChild(root.map, "mapView")
        }

        function openMap() {
            MapStandIn.useProvider("trimble", "trimble-key-1")
            root.titles = []
            root.map = createTemporaryObject(mapComponent, root)
            verify(root.map.model)
            compare(String(view().url), "qrc:/res/html/maps/trimble_maps.html")
            view().titleChanged.connect(function() { root.titles = root.titles.concat([view().title]) })
            tryVerify(function() { return root.titles.indexOf("Initialized") >= 0 }, 15000,
                      "the page never reported itself initialized")
            return root.map
        }

        function pageValue(expression) {
            let text = undefined
            view().runJavaScript("JSON.stringify(" + expression + ")", function(result) { text = result })
            tryVerify(function() { return text !== undefined }, 5000)
            return text === null || text === "" ? null : JSON.parse(text)
        }

        function labels() {
            const markers = pageValue("ALKMaps.__standIn.markers()")
            return markers.map(function(m) {
                const found = /%3E([A-Z]+)%3C%2Ftext/.exec(m.icon)
                return found ? found[1] : "?"
            })
        }

        // A three-stop route for the movement, calculated with its reports.
        function openRoute() {
            const map = openMap()
            const finished = signalSpy.createObject(root, {target: map, signalName: "finished"})
            for (const stop of [root.dallas, root.oklahomaCity, root.wichita])
                map.addLocation(MapStandIn.location(stop[0], stop[1]), root.movementId)
            map.calculate()
            tryCompare(finished, "count", 1, 20000)
            tryVerify(function() { return JSON.stringify(labels()) === JSON.stringify(["A", "B", "C"]) }, 10000,
                      "the stops were never lettered A, B, C")
            tryCompare(map, "processing", false, 10000)
            return map
        }

        function saveAndWait() {
            const path = "orders/" + root.orderId + "/movements/save-miles"
            const before = MapStandIn.requests(path)
            root.map.model.saveMiles(root.orderId)
            tryVerify(function() { return MapStandIn.requests(path) > before }, 10000, "no save was sent")
            return MapStandIn.lastBody(path)
        }

        function savedLegs(body) {
            const routes = body.routes || body.movements || []
            verify(routes.length >= 1, JSON.stringify(body))
            return routes[0].legs
        }

        function test_threeStopRouteWithMilesPerState() {
            const before = MapStandIn.requests(root.reportsPath)
            const map = openRoute()
            // One state report per leg.
            compare(MapStandIn.requests(root.reportsPath) - before, 2)
            verify(map.totalDistance > 250, map.totalDistance)
            const legs = savedLegs(saveAndWait())
            compare(legs.length, 2)
            verify(legs[0].milesPerState.TX > 0 && legs[0].milesPerState.OK > 0, JSON.stringify(legs[0]))
            verify(legs[1].milesPerState.KS > 0, JSON.stringify(legs[1]))
            verify(!("US" in legs[0].milesPerState) && !("TOTAL" in legs[0].milesPerState))
            // Stored with the movement: each waypoint after the first with its leg's miles per state.
            let waypoints = []
            tryVerify(function() {
                waypoints = MapStandIn.record("movements/" + root.movementId).editableWaypoints || []
                return waypoints.length === 3 && waypoints[2].milesPerState !== undefined
            }, 10000, "the miles per state were never stored")
            compare(waypoints[2].milesPerState.KS, legs[1].milesPerState.KS)
            root.storedStates = waypoints.slice(1).map(function(waypoint, index) {
                const states = waypoint.milesPerState
                return "Leg " + (index + 1) + ": " + Object.keys(states).map(function(code) {
                    return code + " " + states[code].toFixed(1) + " mi"
                }).join(", ")
            }).join("   ")
            PageScreenshot.save(root, "trimblemap-three-stops")
        }

        function test_dragAddsViaPoint() {
            openRoute()
            const routeCalls = MapStandIn.requests("/maps/trimble/route")
            const reports = MapStandIn.requests(root.reportsPath)
            compare(pageValue("ALKMaps.__standIn.dragLeg(" + root.movementId + ", 0, 34.6, -98.4)"), true)
            tryVerify(function() { return MapStandIn.requests(root.reportsPath) - reports === 3 }, 15000,
                      "the dragged route's three legs were never reported")
            compare(MapStandIn.requests("/maps/trimble/route") - routeCalls, 1)
            tryCompare(root.map, "processing", false, 10000)
            tryCompare(root.map, "routeEditing", false, 10000)
            // The via point shows a handle, the stops do not, and it is no lettered stop.
            compare(pageValue("ALKMaps.__standIn.handleIcons(" + root.movementId + ")"), ["1x1", null, "1x1", "1x1"])
            compare(labels(), ["A", "B", "C"])
            const legs = savedLegs(saveAndWait())
            compare(legs.length, 3)
            PageScreenshot.save(root, "trimblemap-via-point")
        }

        // A save asked for while the reports are still coming is refused, and
        // one after a report without its total line stores nothing.
        function test_saveWaitsForReports() {
            const map = openRoute()
            const path = "orders/" + root.orderId + "/movements/save-miles"
            MapStandIn.script("POST", root.reportsPath, [{"pass": true, "delayMs": 1500}, {"pass": true, "delayMs": 1500}])
            const finished = signalSpy.createObject(root, {target: map, signalName: "finished"})
            map.calculate()
            const before = MapStandIn.requests(path)
            const refused = signalSpy.createObject(root, {target: map.model, signalName: "error"})
            map.model.saveMiles(root.orderId)
            tryCompare(refused, "count", 1, 5000)
            compare(refused.signalArguments[0][0],
                    "Wait for Trimble segment reports to finish. If calculation failed, recalculate the route.")
            tryCompare(finished, "count", 1, 20000)
            compare(MapStandIn.requests(path), before)
            const legs = savedLegs(saveAndWait())
            compare(legs.length, 2)
            verify(legs[1].milesPerState.KS > 0, JSON.stringify(legs[1]))

            // The second leg's report lacks its total: the page says so and nothing is saved.
            MapStandIn.script("POST", root.reportsPath, [
                {"pass": true},
                {"status": 200, "headers": {"Access-Control-Allow-Origin": "*"},
                 "body": [{"StateReportLines": [{"StCntry": "KS", "Total": 150, "Toll": 0, "Tolls": 0}]}]}])
            const failed = signalSpy.createObject(root, {target: map.model, signalName: "error"})
            map.calculate()
            tryVerify(function() {
                return failed.signalArguments.some(function(a) {
                    return a[0] === "Trimble did not return a complete state report."
                })
            }, 15000)
            const saves = MapStandIn.requests(path)
            map.model.saveMiles(root.orderId)
            tryVerify(function() {
                return failed.signalArguments.some(function(a) { return a[0].indexOf("Wait for Trimble") === 0 })
            }, 5000)
            compare(MapStandIn.requests(path), saves)
            PageScreenshot.save(root, "trimblemap-incomplete-report")
        }
    }
}
