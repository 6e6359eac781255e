import QtQuick
import QtTest
import tms.test 1.0
import tms.utils 1.0
import "qrc:/qml/components/maps"

// The web map view on the contract page: the title protocol, processing and
// route editing over every bridge call and clear, dragging, marker titles,
// errors on the notifier, a map without a model, and two-stop routes with the
// Google model (Routes API on the stand-in) and the Trimble model.
Item {
    id: root

    width: 640
    height: 320

    property var map: null
    property var pageCalls: []
    property var pageAnswers: []

    Component {
        id: mapComponent

        WebMap {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "WebMap"
        when: windowShown

        function initTestCase() {
            verify(MapStandIn.ready)
        }

        function cleanup() {
            root.map = null   // a temporary object: the test case destroys it
        }

        // A map of the provider, showing the contract page once it is initialized.
        function openMap(provider, key, query) {
            MapStandIn.useProvider(provider, key === undefined ? "page-key-1" : key)
            root.pageCalls = []
            root.pageAnswers = []
            root.map = createTemporaryObject(mapComponent, root, {"pageUrl": MapStandIn.contractPage(query || "")})
            verify(root.map.model)
            waitForCall("initializeMaps")
            tryCompare(view(), "title", "Initialized")
            return root.map
        }

        function view() {
            return findChild(root.map, "mapView")
        }

        function readPage() {
            const read = "typeof calls === 'undefined' ? '{\"calls\":[],\"answers\":[]}'"
                         + " : JSON.stringify({calls: calls, answers: answers})"
            view().runJavaScript(read, function(result) {
                const state = JSON.parse(result)
                root.pageCalls = state.calls
                root.pageAnswers = state.answers
            })
        }

        function callsOf(name) {
            return root.pageCalls.filter(function(call) { return call.name === name })
        }

        function waitForCall(name, count) {
            tryVerify(function() { readPage(); return callsOf(name).length >= (count || 1) }, 10000,
                      "the page never received " + name)
            return callsOf(name)[callsOf(name).length - 1]
        }

        function callBridge(name, args) {
            view().runJavaScript("callBridge(" + JSON.stringify(name) + "," + JSON.stringify(args || []) + ")")
        }

        function addTwoStops(map, routeId) {
            map.addLocation(MapStandIn.location(32.7767, -96.797), routeId)
            map.addLocation(MapStandIn.location(32.7555, -97.3308), routeId)
        }

        function test_titleProtocol() {
            const map = openMap("google", "key with 'quote' and \"double\"")
            compare(callsOf("initializeMaps")[0].args, ["key with 'quote' and \"double\""])
            addTwoStops(map, 1)
            map.calculate()
            const call = waitForCall("calcRoute")
            compare(call.args[1], 1)
            compare(call.args[3], "HIGH_QUALITY")
        }

        // A hazardous-material type set on the view reaches the model and, with the
        // next calculation, the Trimble page.
        function test_hazMatType() {
            const map = openMap("trimble")
            map.hazMatType = 4
            compare(map.model.hazMatType, 4)
            addTwoStops(map, 1)
            map.calculate()
            waitForCall("calcRoute")
            let pageValue = -1
            view().runJavaScript("hazMatType", function(value) { pageValue = value })
            tryVerify(function() { return pageValue === 4 }, 5000)
        }

        // What each bridge call and clear() do to processing and routeEditing;
        // "before" is the state set up first.
        function test_processing_data() {
            return [
                {tag: "routeEditStarted", before: "idle", call: "routeEditStarted", args: [], processing: true, editing: true},
                {tag: "routeEditCancelled during an edit", before: "editing", call: "routeEditCancelled", args: [],
                 processing: false, editing: false},
                {tag: "routeEditCancelled without an edit", before: "calculating", call: "routeEditCancelled", args: [],
                 processing: true, editing: false},
                {tag: "routeCalculationStarted", before: "editing", call: "routeCalculationStarted", args: [1],
                 processing: true, editing: false},
                {tag: "routeChanged", before: "idle", call: "routeChanged", args: [{}, 1], processing: true, editing: false},
                {tag: "computeRoute", before: "idle", call: "computeRoute",
                 args: [{}, [true], 1, 1, "HIGH_QUALITY"], processing: true, editing: false},
                {tag: "an error alone leaves processing", before: "calculating", call: "modelError", args: [],
                 processing: true, editing: false},
                {tag: "clear during an edit", before: "editing", call: "", args: [], processing: false, editing: false},
                {tag: "clear without an edit", before: "calculating", call: "", args: [], processing: true, editing: false},
            ]
        }

        function test_processing(data) {
            const map = openMap("google")
            if (data.before === "editing") {
                callBridge("routeEditStarted")
                tryCompare(map, "routeEditing", true)
            } else if (data.before === "calculating") {
                addTwoStops(map, 1)
                map.calculate()   // the page is asked and never answers
                waitForCall("calcRoute")
                compare(map.processing, true)
            }
            if (data.call === "") {
                map.clear(5)
            } else if (data.call === "modelError") {
                map.model.error("Route failed")
                compare(findChild(map, "mapMessages").text, "Route failed")
            } else {
                callBridge(data.call, data.args)
                // The bridge answers asynchronously: a later call marks that this one arrived.
                callBridge("draggable", [1])
                tryVerify(function() { readPage(); return root.pageAnswers.length > 0 }, 5000)
            }
            compare(map.processing, data.processing)
            compare(map.routeEditing, data.editing)
        }

        // clear(routeId) removes every route, and the page clears its drawing.
        function test_clearAll() {
            const map = openMap("google")
            addTwoStops(map, 1)
            addTwoStops(map, 5)
            map.clear(5)
            waitForCall("clear")
            compare(map.model.coordinates(1).length, 0)
            compare(map.model.coordinates(5).length, 0)
        }

        function test_calculateEndsOnFinished() {
            const map = openMap("google")
            const finished = signalSpy.createObject(root, {target: map, signalName: "finished"})
            map.calculate()   // an empty map finishes at once
            tryCompare(finished, "count", 1)
            compare(map.processing, false)
        }

        function test_draggable_data() {
            return [
                {tag: "both allow", draggable: true, locked: false, answer: true},
                {tag: "the view forbids", draggable: false, locked: false, answer: false},
                {tag: "the route is locked", draggable: true, locked: true, answer: false},
            ]
        }

        function test_draggable(data) {
            const map = openMap("trimble")
            addTwoStops(map, 1)
            map.setLocked(data.locked, 1)
            map.draggable = data.draggable
            callBridge("draggable", [1])
            tryVerify(function() { readPage(); return root.pageAnswers.length === 1 }, 5000)
            compare(root.pageAnswers[0], data.answer)
        }

        // The model's disableDragging(false) still switches dragging off when the view forbids it.
        function test_disableDragging_data() {
            return [
                {tag: "asked, view allows", disable: true, draggable: true, calls: 1},
                {tag: "not asked, view allows", disable: false, draggable: true, calls: 0},
                {tag: "not asked, view forbids", disable: false, draggable: false, calls: 1},
            ]
        }

        function test_disableDragging(data) {
            const map = openMap("trimble")
            map.draggable = data.draggable
            map.model.disableDragging(data.disable)
            map.showMarker("mark")   // runs after the statement above
            waitForCall("showMarker")
            compare(callsOf("disableDragging").length, data.calls)
        }

        function test_markers_data() {
            return [
                {tag: "show", call: "showMarker", page: "showMarker"},
                {tag: "hide", call: "hideMarker", page: "hideMarker"},
                {tag: "scroll to", call: "scrollToMarker", page: "fitMarker"},
            ]
        }

        function test_markers(data) {
            const map = openMap("google")
            map[data.call]("O'Brien \\ Dock \"4\"")
            const call = waitForCall(data.page)
            compare(call.args, ["O'Brien \\ Dock \"4\""])
        }

        function test_errorOnNotifier() {
            const map = openMap("trimble")
            callBridge("error", [""])
            const notifier = findChild(map, "mapMessages")
            tryCompare(notifier, "visible", true)
            compare(notifier.text, "Check your maps API key!")
            PageScreenshot.save(root, "webmap-error")
        }

        // The page of a resource may load remote scripts; the vendor's address
        // goes to the configured one.
        function test_remoteScriptRouted() {
            openMap("google")
            const before = MapStandIn.requests("/maps/api/js")
            view().runJavaScript("loadScript('https://maps.googleapis.com/maps/api/js?key=x&libraries=marker')")
            tryVerify(function() { return MapStandIn.requests("/maps/api/js") > before }, 10000)
        }

        // The native location map's plugin: its four parameters under their names.
        function test_mapPlugin() {
            const plugin = createTemporaryObject(pluginComponent, root)
            compare(plugin.name, "osm")
            compare(plugin.locales, ["en_US"])
            compare(plugin.parameters["osm.useragent"], Qt.application.name)
            verify(plugin.parameters["osm.mapping.custom.host"].endsWith("/"))
            verify(plugin.parameters["osm.routing.host"].endsWith("route/v1/driving/"))
            verify(plugin.parameters["osm.geocoding.host"].startsWith("http"))
        }

        function test_noModel_data() {
            return [{tag: "osm", provider: "osm"}, {tag: "Google", provider: "Google"}, {tag: "empty", provider: ""}]
        }

        function test_noModel(data) {
            MapStandIn.useProvider(data.provider, "k")
            root.map = createTemporaryObject(mapComponent, root)
            compare(root.map.model, null)
            compare(String(view().url), "")
            root.map.addLocation(MapStandIn.location(32.7, -96.8), 1)
            root.map.calculate()
            root.map.clear(1)
            root.map.showMarker("x")
            compare(root.map.processing, false)
        }

        function test_twoStopRoute_data() {
            return [
                {tag: "google", provider: "google", key: "page-key-1", routeCalls: 1, error: ""},
                {tag: "google, wrong key", provider: "google", key: "wrong key", routeCalls: 1,
                 error: "(PERMISSION_DENIED) Google Maps Platform denied the Routes API request."},
                {tag: "trimble", provider: "trimble", key: "page-key-1", routeCalls: 0, error: ""},
            ]
        }

        function test_twoStopRoute(data) {
            const before = MapStandIn.routeCalls()
            const map = openMap(data.provider, data.key, "?auto=1")
            if (data.key === "wrong key")
                MapStandIn.useProvider(data.provider, "page-key-1")   // the server knows another key
            const finished = signalSpy.createObject(root, {target: map, signalName: "finished"})
            addTwoStops(map, 1)
            map.calculate()
            compare(map.processing, true)
            tryCompare(finished, "count", 1, 10000)
            compare(map.processing, false)
            compare(MapStandIn.routeCalls() - before, data.routeCalls)
            const notifier = findChild(map, "mapMessages")
            if (data.error !== "") {
                compare(notifier.visible, true)
                verify(notifier.text.startsWith(data.error), notifier.text)
                compare(map.totalDistance, 0)
            } else {
                compare(notifier.visible, false)
                if (data.provider === "google")
                    compare(MapStandIn.lastRouteKey(), data.key)
                verify(map.totalDistance > 36 && map.totalDistance < 39, map.totalDistance)
                compare(map.pointsDistance.length, 1)
                if (data.provider === "google")
                    waitForCall("routeCalculated")
            }
            PageScreenshot.save(root, "webmap-" + data.tag.replace(/[^a-z]+/g, "-"))
        }
    }

    Component {
        id: pluginComponent

        MapPlugin {}
    }

    Component {
        id: signalSpy

        SignalSpy {}
    }
}
