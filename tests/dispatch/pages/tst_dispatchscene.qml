import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtTest
import tms.models 1.0
import tms.test 1.0

// A small dispatch scene over the list model: the demo order with a truck start
// point is loaded from the stand-in, the dispatcher ticks its delivery (which
// ticks the pickup above it) and presses "Dispatch"; the stand-in then holds
// both stops as dispatched and a reload offers nothing to tick.
Item {
    id: root

    width: 640
    height: 300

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
            const order = "6"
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
    }
}
