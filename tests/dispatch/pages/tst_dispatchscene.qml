import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtPositioning
import QtTest
import tms.models 1.0
import tms.test 1.0
import "qrc:/qml/components/maps"

// A small dispatch scene over the list model: the demo order with a truck start
// point is loaded from the stand-in, the dispatcher ticks its delivery (which
// ticks the pickup above it) and presses "Dispatch"; the stand-in then holds
// both stops as dispatched and a reload offers nothing to tick. A second scene
// draws a demo order's routes on a web map with the Google model (the map
// contract page answering through the stand-in's Routes API): its miles, a moved
// end point and the dispatch of its three phases.
Item {
    id: root

    width: 640
    height: 360

    property string lastLoaded: "none"
    property string lastSaved: "none"

    OrderDispatchListModel {
        id: dispatchList
        onLoaded: function(errorText) { root.lastLoaded = errorText }
        onSaved: function(errorText) { root.lastSaved = errorText }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 6

        Label {
            objectName: "assets"
            font.bold: true
            text: "Order " + dispatchList.orderId + "  Truck " + dispatchList.truck + "  Driver "
                  + dispatchList.driver + "  Trailer " + dispatchList.trailer
        }

        ListView {
            id: points
            objectName: "points"
            model: dispatchList
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 2
            delegate: RowLayout {
                width: points.width
                CheckBox {
                    objectName: "check" + index
                    checked: model.checked
                    enabled: model.checkable
                    onToggled: model.checked = checked
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    Label { objectName: "name" + index; text: model.name; font.bold: true }
                    Label { text: model.address; elide: Text.ElideRight; Layout.fillWidth: true }
                }
                Label {
                    objectName: "state" + index
                    text: model.checkable ? (model.checked ? "to dispatch" : "") : "dispatched"
                    color: model.checkable ? "#2F6FD6" : "#3A9A4A"
                }
            }
        }

        RowLayout {
            Button {
                objectName: "dispatch"
                text: "Dispatch"
                onClicked: dispatchList.saveModel()
            }
            Label {
                objectName: "outcome"
                text: root.lastSaved === "none" ? "" : (root.lastSaved === "" ? "Dispatched." : root.lastSaved)
            }
        }
    }


    // The dispatch list over a web map, wired as a dispatch page wires them: a publish
    // clears the map, gives it each route (the locked one with its stored polylines)
    // and calculates; the map's results come back as miles. Until routesOnMap is set
    // the routes stay off the map, so nothing is ever calculated.
    Component {
        id: routeSceneComponent

        Rectangle {
            id: scene

            property alias list: routeList
            property alias map: routeMap
            property bool routesOnMap: false
            property string lastLoaded: "none"
            property string lastSaved: "none"

            anchors.fill: parent
            color: "#f4f6f8"

            OrderDispatchListModel {
                id: routeList
                onLoaded: function(errorText) { scene.lastLoaded = errorText }
                onSaved: function(errorText) { scene.lastSaved = errorText }
                onStartRoutesChanging: {
                    if (scene.routesOnMap)
                        routeMap.clear()
                }
                onAddRoute: function(route, locations, polylines, editable) {
                    if (!scene.routesOnMap)
                        return
                    for (let i = 0; i < locations.length; ++i)
                        routeMap.addLocation(locations[i], route)
                    if (!editable) {
                        routeMap.setLocked(true, route)
                        routeMap.setRoutePolylines(polylines, route)
                    }
                }
                onRoutesChanged: {
                    if (scene.routesOnMap)
                        routeMap.calculate()
                }
            }

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 8
                spacing: 4

                WebMap {
                    id: routeMap
                    objectName: "routeMap"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 250
                    pageUrl: "qrc:/tests/maps/mapcontract.html?auto=1"
                }
                Label {
                    objectName: "miles"
                    font.bold: true
                    text: "Empty " + routeList.emptyDistance.toFixed(1) + " mi   Loaded "
                          + routeList.loadedDistance.toFixed(1) + " mi   Truck " + routeList.truck
                }
                RowLayout {
                    Button {
                        objectName: "routeDispatch"
                        text: "Dispatch"
                        onClicked: routeList.saveModel()
                    }
                    Label {
                        objectName: "routeOutcome"
                        Layout.fillWidth: true
                        elide: Text.ElideRight
                        text: scene.lastSaved === "none" ? "" : (scene.lastSaved === "" ? "Dispatched." : scene.lastSaved)
                    }
                }
            }

            Component.onCompleted: routeList.setWebMap(routeMap.model)
        }
    }

    TestCase {
        name: "DispatchScene"
        when: windowShown

        function initTestCase() {
            verify(PageStandIn.ready)
        }

        function loadOrder(id) {
            root.lastLoaded = "none"
            if (dispatchList.orderId === id)
                dispatchList.loadModel()
            else
                dispatchList.orderId = id
            tryCompare(root, "lastLoaded", "", 10000)
            PageScreenshot.waitForRendering(root)
        }

        function stopStatuses(id) {
            const stops = PageStandIn.record("orders/" + id + "/prepare-dispatch").stops || []
            return stops.map(function(stop) { return stop.status })
        }

        function test_dispatchTwoStops() {
            const order = "18"
            compare(stopStatuses(order), ["Available", "Available"])
            loadOrder(order)
            compare(points.count, 2)
            verify(findChild(root, "name0").text.startsWith("Pickup: "))
            verify(findChild(root, "name1").text.startsWith("Delivery: "))
            verify(dispatchList.truck !== "")
            // The first stop comes ticked; ticking the delivery keeps both.
            const first = findChild(root, "check0"), second = findChild(root, "check1")
            verify(first.checked)
            verify(!second.checked)
            mouseClick(second)
            verify(first.checked)
            verify(second.checked)
            PageScreenshot.save(root, "dispatch-scene-checked")

            // Before the map has given the loaded miles the dispatch is refused.
            mouseClick(findChild(root, "dispatch"))
            tryCompare(root, "lastSaved", "Can't receive movement distance, please check your location address", 10000)
            compare(stopStatuses(order), ["Available", "Available"])
            // With the miles given and the truck starting at the first stop itself, it goes out.
            dispatchList.loadedDistance = 120
            const first0 = dispatchList.index(0, 0)
            dispatchList.setData(first0, dispatchList.data(first0, 274), 264)   // location point = the stop's location
            const lastRow = dispatchList.index(points.count - 1, 0)
            dispatchList.setData(lastRow, dispatchList.data(lastRow, 274), 264)
            root.lastSaved = "none"
            mouseClick(findChild(root, "dispatch"))
            tryCompare(root, "lastSaved", "", 10000)
            compare(findChild(root, "outcome").text, "Dispatched.")
            compare(findChild(root, "state0").text, "dispatched")
            compare(findChild(root, "state1").text, "dispatched")
            verify(dispatchList.wasStopDispatched)
            compare(stopStatuses(order), ["Dispatched", "Dispatched"])
            const body = PageStandIn.lastBody("orders/" + order + "/stops/dispatch", "POST")
            compare(body.stops.length, 2)
            PageScreenshot.save(root, "dispatch-scene-dispatched")

            // Read again: both come dispatched, nothing to tick or send.
            loadOrder(order)
            compare(points.count, 2)
            verify(!findChild(root, "check0").enabled)
            verify(!findChild(root, "check1").enabled)
            verify(!findChild(root, "check0").checked)
            verify(!findChild(root, "check1").checked)
            const posts = PageStandIn.requests("orders/" + order + "/stops/dispatch", "POST")
            root.lastSaved = "none"
            mouseClick(findChild(root, "dispatch"))
            tryCompare(root, "lastSaved", "", 10000)
            compare(PageStandIn.requests("orders/" + order + "/stops/dispatch", "POST"), posts)
            PageScreenshot.save(root, "dispatch-scene-reloaded")
        }
        // The page's drawing: stored (grey) and calculated (blue) lines by route id.
        function pageRoutes(map) {
            let state = null
            findChild(map, "mapView").runJavaScript("JSON.stringify({stored: storedRoutes, drawn: routes})",
                                                    function(result) { state = JSON.parse(result) })
            tryVerify(function() { return state !== null }, 5000)
            return state
        }

        // The latitude where the page's calculated line of the route ends.
        function drawnEnd(map, routeId) {
            const line = pageRoutes(map).drawn[String(routeId)] || []
            return line.length > 0 ? line[line.length - 1][0] : NaN
        }

        // The demo order dispatched part of the way, with a truck: a dispatch before any
        // calculation is refused; on the map its dispatched route is drawn grey from its
        // stored polylines and the rest calculated and drawn blue; an end point past the
        // last stop moves the route's end and brings its empty miles; the dispatch then
        // sends the three phases with their miles.
        function test_routesOnWebMap() {
            const order = "1"
            PageStandIn.useMapProvider("google", "page-key-1")
            compare(PageStandIn.send("PUT", "orders/" + order, {truckId: 1, driverId: 1}), 200)
            const scene = createTemporaryObject(routeSceneComponent, root)
            verify(scene.map.model)
            tryCompare(findChild(scene.map, "mapView"), "title", "Initialized", 10000)
            scene.list.orderId = order
            tryCompare(scene, "lastLoaded", "", 10000)
            compare(scene.list.truck, "T101")

            mouseClick(findChild(scene, "routeDispatch"))
            tryCompare(scene, "lastSaved", "Can't receive movement distance, please check your location address", 10000)
            compare(PageStandIn.requests("orders/" + order + "/stops/dispatch", "POST"), 0)
            compare(findChild(scene, "routeOutcome").text,
                    "Can't receive movement distance, please check your location address")

            scene.routesOnMap = true
            scene.lastLoaded = "none"
            scene.list.loadModel()
            tryCompare(scene, "lastLoaded", "", 10000)
            tryVerify(function() { return scene.list.loadedDistance > 0 }, 15000, "no loaded miles from the map")
            verify(PageStandIn.requests("directions/v2:computeRoutes", "POST") >= 1)
            const drawn = pageRoutes(scene.map)
            verify(drawn.stored["1"] && drawn.stored["1"].length >= 2, "the locked route is not drawn grey")
            verify(drawn.drawn["2"] && drawn.drawn["2"].length >= 2, "the editable route is not drawn blue")
            verify(!drawn.drawn["1"], "the locked route was calculated")
            // From the start point to the first pickup, on the dispatched part.
            const emptyBefore = scene.list.emptyDistance
            verify(emptyBefore > 0)
            PageScreenshot.waitForRendering(scene)
            PageScreenshot.save(scene, "route-scene-calculated")

            // "Mile High Foods" (location 5) as the end point of the last stop.
            const lastRow = scene.list.index(scene.list.rowCount() - 1, 0)
            scene.list.setData(lastRow, 5, 264)
            tryVerify(function() { return Math.abs(drawnEnd(scene.map, 2) - 39.7844) < 1e-4 }, 10000,
                      "the route's end did not move")
            tryVerify(function() { return scene.list.emptyDistance > emptyBefore + 1 }, 15000, "no empty miles home")
            PageScreenshot.waitForRendering(scene)
            PageScreenshot.save(scene, "route-scene-end-point")

            scene.lastSaved = "none"
            mouseClick(findChild(scene, "routeDispatch"))
            tryCompare(scene, "lastSaved", "", 15000)
            compare(PageStandIn.requests("orders/" + order + "/stops/dispatch", "POST"), 1)
            const routes = PageStandIn.lastBody("orders/" + order + "/stops/dispatch", "POST").routes
            compare(routes.map(function(phase) { return phase.routeId }), [0, 1, 2])
            routes.forEach(function(phase) { verify(phase.distance > 0, "phase " + phase.routeId + " without miles") })
            const home = routes[2].coordinates
            compare(home[home.length - 1].lat, 39.7844)
            PageScreenshot.save(scene, "route-scene-dispatched")
        }
    }
}
