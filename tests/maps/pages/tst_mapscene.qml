import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtTest
import tms.test 1.0

// The small map scene: one movement's route from three points, the miles a user
// types, "Save miles" against the stand-in, the stored miles read back and the
// stand-in's refusal shown.
Item {
    id: root

    width: 520
    height: 220

    property int orderId: 0
    property int movementId: 0
    property string stored: ""

    function placeRoute(order, movement) {
        map.clear()
        map.clearError()
        map.addPoint(32.7767, -96.797, movement)
        map.addPoint(32.9, -96.9, movement)
        map.addPoint(33.1, -97.1, movement)
        map.setRoutePolylines([{"polyline": "ab", "distance": 20.5}, {"polyline": "cd", "distance": Number(miles.text) - 20.5}],
                              movement)
        map.setRouteMetrics(Number(miles.text), 0, Number(tolls.text), movement)
        map.saveMiles(order)
    }

    MapSceneModel {
        id: map
    }

    GridLayout {
        anchors.fill: parent
        anchors.margins: 12
        columns: 2

        Label { text: "Order"; font.bold: true }
        Label { objectName: "route"; text: root.orderId + ", movement " + root.movementId }
        Label { text: "Miles" }
        TextField { id: miles; objectName: "miles"; text: "0"; Layout.fillWidth: true }
        Label { text: "Tolls" }
        TextField { id: tolls; objectName: "tolls"; text: "0"; Layout.fillWidth: true }
        Button {
            objectName: "save"
            text: "Save miles"
            onClicked: root.placeRoute(root.orderId, root.movementId)
        }
        Label { objectName: "stored"; text: root.stored === "" ? "" : "Stored: " + root.stored + " mi" }
        Label {
            objectName: "error"
            text: map.errorText
            color: "#EB5858"
            wrapMode: Text.Wrap
            Layout.columnSpan: 2
            Layout.fillWidth: true
        }
    }

    TestCase {
        name: "MapScene"
        when: windowShown

        function initTestCase() {
            verify(PageStandIn.ready)
            const movement = PageStandIn.record("movements/1")
            verify(movement.orderId > 0, JSON.stringify(movement))
            root.movementId = 1
            root.orderId = movement.orderId
        }

        function saveAndWait(order) {
            const path = "orders/" + order + "/movements/save-miles"
            const before = PageStandIn.requests(path, "POST")
            mouseClick(findChild(root, "save"))
            tryVerify(function() { return PageStandIn.requests(path, "POST") > before }, 10000)
        }

        function test_savedAndReadBack() {
            findChild(root, "miles").text = "312.4"
            findChild(root, "tolls").text = "18.75"
            saveAndWait(root.orderId)
            tryVerify(function() { return PageStandIn.record("movements/" + root.movementId).distance === 312.4 }, 10000)
            const movement = PageStandIn.record("movements/" + root.movementId)
            compare(movement.tollCost, 18.75)
            compare(movement.editableWaypoints.length, 3)
            root.stored = String(movement.distance)
            compare(findChild(root, "error").text, "")
            compare(findChild(root, "stored").text, "Stored: 312.4 mi")
            PageScreenshot.save(root, "map-scene-saved")
        }

        function test_refusedSaveShowsTheMessage() {
            // The movement belongs to another order than the one the scene names.
            const other = root.orderId + 1
            const order = root.orderId
            const before = PageStandIn.record("movements/" + root.movementId).distance
            root.orderId = other
            findChild(root, "miles").text = "99"
            saveAndWait(other)
            root.orderId = order
            tryCompare(findChild(root, "error"), "text",
                       "Route " + root.movementId + " is no movement of order " + other + ".", 10000)
            // Nothing of the refused save was stored.
            compare(PageStandIn.record("movements/" + root.movementId).distance, before)
            PageScreenshot.save(root, "map-scene-refused")
        }
    }
}
