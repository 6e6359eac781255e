import QtQuick
import QtTest
import tms.test 1.0
import "qrc:/qml/components/maps"

// The real Google map page in a web map with the Google model, against the
// stand-in's Google Maps library and Routes API: the title sequence, a
// three-stop route drawn with its lettered stops, a click on a leg that adds a
// via point and comes back at overview quality, a stale answer dropped, and a
// truck marker whose info holds markup shown as text.
Item {
    id: root

    width: 800
    height: 520

    property var map: null
    property var titles: []

    readonly property var dallas: [32.7767, -96.797]
    readonly property var denton: [33.2148, -97.1331]
    readonly property var fortWorth: [32.7555, -97.3308]

    Component {
        id: mapComponent

        WebMap {
            anchors.fill: parent
        }
    }

    Component {
        id: signalSpy

        SignalSpy {}
    }

    TestCase {
        name: "GoogleMapPage"
        when: windowShown

        function initTestCase() {
            verify(MapStandIn.ready)
        }

        function cleanup() {
            root.map = null
        }

        function view() {
            return findChild(root.map, "mapView")
        }

        // A map on the Google page, once the page reported itself initialized.
        function openMap() {
            MapStandIn.useProvider("google", "page-key-1")
            root.titles = []
            root.map = createTemporaryObject(mapComponent, root)
            verify(root.map.model)
            compare(String(view().url), "qrc:/res/html/maps/google_maps.html")
            view().titleChanged.connect(function() { root.titles = root.titles.concat([view().title]) })
            tryVerify(function() { return root.titles.indexOf("Initialized") >= 0 }, 15000,
                      "the page never reported itself initialized")
            return root.map
        }

        // The value of a page expression, through JSON.
        function pageValue(expression) {
            let text = undefined
            view().runJavaScript("JSON.stringify(" + expression + ")", function(result) { text = result })
            tryVerify(function() { return text !== undefined }, 5000)
            return text === null || text === "" ? null : JSON.parse(text)
        }

        function drawn() {
            return pageValue("{lines: google.maps.__standIn.polylines(), markers: google.maps.__standIn.markers(),"
                             + " info: google.maps.__standIn.infoWindows(),"
                             + " settled: markerResetTimer === null && resetZoom === 0}")
        }

        function stopLabels(state) {
            return state.markers.filter(function(m) { return m.content === "img" }).map(function(m) { return m.label })
        }

        function viaPoints(state) {
            return state.markers.filter(function(m) {
                return m.content === "div" && m.title !== "Drag to change route"
            })
        }

        // Waits until the page shows `lines` legs and the stops lettered as
        // `labels`, with the view fitted to them.
        function waitForDrawing(lines, labels) {
            let state = null
            tryVerify(function() {
                state = drawn()
                return state.settled && state.lines.length === lines
                       && JSON.stringify(stopLabels(state)) === JSON.stringify(labels)
            }, 15000, "the page never drew " + lines + " legs with " + labels)
            return state
        }

        function pixelOf(lat, lng) {
            return pageValue("google.maps.__standIn.pixelOf({lat: " + lat + ", lng: " + lng + "})")
        }

        // A three-stop route, calculated and drawn.
        function openRoute() {
            const map = openMap()
            const finished = signalSpy.createObject(root, {target: map, signalName: "finished"})
            for (const stop of [root.dallas, root.denton, root.fortWorth])
                map.addLocation(MapStandIn.location(stop[0], stop[1]), 1)
            map.calculate()
            tryCompare(finished, "count", 1, 15000)
            return waitForDrawing(2, ["A", "B", "C"])
        }

        function test_threeStopRoute() {
            const before = MapStandIn.routeCalls()
            const state = openRoute()
            compare(MapStandIn.routeCalls() - before, 1)
            const body = MapStandIn.lastRouteBody()
            compare(body.polylineQuality, "HIGH_QUALITY")
            compare(body.travelMode, "DRIVE")
            compare(body.intermediates.length, 1)
            for (const line of state.lines) {
                compare(line.strokeColor, "#4285f4")
                compare(line.strokeWeight, 6)
            }
            compare(state.markers.filter(function(m) { return m.content === "img" }).map(function(m) { return m.title }),
                    ["32.776700,-96.797000", "33.214800,-97.133100", "32.755500,-97.330800"])
            verify(root.map.totalDistance > 50, root.map.totalDistance)
            // The title went "Loaded", "Initialized", then empty for the route (which
            // the view shows as the page's address).
            const page = "qrc:/res/html/maps/google_maps.html"
            compare(root.titles.filter(function(t) { return t !== page }), ["Loaded", "Initialized"])
            compare(root.titles[root.titles.length - 1], page)
            compare(pageValue("document.title"), "")
            PageScreenshot.save(root, "googlemap-three-stops")
        }

        // A user's click on the first leg: the drag handle comes under the mouse,
        // the click adds a via point there, and the route comes back at overview quality.
        function test_clickOnLegAddsViaPoint() {
            const state = openRoute()
            const before = MapStandIn.routeCalls()
            const leg = state.lines[0].path
            const middle = leg[Math.floor(leg.length / 2)]
            const at = pixelOf(middle.lat, middle.lng)
            mouseMove(view(), at.x - 6, at.y)
            mouseMove(view(), at.x, at.y)
            tryVerify(function() {
                return drawn().markers.some(function(m) { return m.title === "Drag to change route" })
            }, 5000, "no drag handle under the mouse")
            mouseClick(view(), at.x, at.y)
            tryVerify(function() { return MapStandIn.routeCalls() > before }, 10000, "no recalculation")
            const body = MapStandIn.lastRouteBody()
            compare(body.polylineQuality, "OVERVIEW")
            compare(body.intermediates.length, 2)
            const via = body.intermediates[0].location.latLng
            verify(Math.abs(via.latitude - middle.lat) < 0.05 && Math.abs(via.longitude - middle.lng) < 0.05,
                   JSON.stringify(via))
            const after = waitForDrawing(3, ["A", "B", "C"])
            tryCompare(root.map, "processing", false, 5000)
            compare(viaPoints(after).length, 1)
            compare(viaPoints(after)[0].title, "Drag to change route; double-click or right-click to remove")
            PageScreenshot.save(root, "googlemap-via-point")
        }

        function test_staleAnswerDropped() {
            const state = openRoute()
            const generation = pageValue("directionsDisplayMap['1'].requestGeneration")
            verify(generation >= 1)
            // An answer of an older generation, far away: nothing of it is drawn.
            view().runJavaScript("routeCalculated(1, " + (generation - 1) + ", [encodePolyline([[40, -100], [41, -101]])])")
            view().runJavaScript("routeCalculated(1, " + (generation + 1) + ", [encodePolyline([[40, -100], [41, -101]])])")
            compare(drawn().lines, state.lines)
            compare(drawn().settled, true)
        }

        function test_markerInfoShownAsText() {
            const map = openMap()
            map.addMarker("Truck 12", "<b>x</b>", MapStandIn.coordinate(32.78, -96.8))
            map.calculate()
            let marker = null
            tryVerify(function() {
                marker = drawn().markers.filter(function(m) { return m.title === "Truck 12" })[0]
                return marker !== undefined
            }, 10000)
            const at = pixelOf(marker.position.lat, marker.position.lng)
            mouseClick(view(), at.x, at.y - 15)
            let info = null
            tryVerify(function() { info = drawn().info; return info.length === 1 }, 5000, "no info window")
            compare(info[0].text, "<b>x</b>")
            compare(info[0].html, "<div class=\"marker-info\">&lt;b&gt;x&lt;/b&gt;</div>")
            PageScreenshot.save(root, "googlemap-marker-info")
        }
    }
}
