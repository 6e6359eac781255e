import QtQuick
import QtQuick.Controls
import QtTest
import tms.test 1.0
import tms.utils 1.0

// The truck editor from the edit catalogue, driven as the truck page drives it,
// against the stand-in: a truck takes the driver of another truck, the user
// lets the coordinator follow the driver, confirms what else moves with him and
// saves.
Item {
    id: root

    property var truck: null
    property var question: null
    property bool coordinatorWarned: false

    width: 640
    height: 480

    Connections {
        target: root.truck
        ignoreUnknownSignals: true

        // The user accepts that the truck's coordinator follows the driver's.
        function onConnectingDriverWithDispatcher(driverId, driverDispatcherId, driverDispatcher, truckDispatcher,
                                                  prevDriverId, updateCodriver) {
            root.question = {driverId: driverId, driverDispatcherId: driverDispatcherId,
                             driverDispatcher: driverDispatcher, truckDispatcher: truckDispatcher,
                             prevDriverId: prevDriverId, updateCodriver: updateCodriver}
            root.truck.driverWithDispatcherConnected(driverId, driverDispatcherId, updateCodriver)
        }
        function onNotifyDriverCoordinatorUpdate() {
            root.coordinatorWarned = true
            root.truck.validateReassignments()
        }
        function onReassignmentRequired() {
            mismatch.visible = true
        }
    }

    // What the "Assets Mismatch" dialog shows: a box per group, a check box per checkmark.
    Rectangle {
        id: mismatch

        anchors.fill: parent
        visible: false
        color: "white"

        Column {
            anchors.fill: parent
            anchors.margins: 12
            spacing: 8

            Label {
                text: "Assets Mismatch"
                font.bold: true
            }
            Repeater {
                model: root.truck ? root.truck.reassignmentModel : null

                delegate: GroupBox {
                    id: groupBox

                    required property int index
                    required property var model

                    width: parent.width
                    title: model.title

                    Column {
                        width: parent.width

                        Label {
                            width: parent.width
                            text: groupBox.model.description
                            wrapMode: Text.Wrap
                        }
                        Repeater {
                            model: groupBox.model.checkmarks

                            delegate: CheckBox {
                                required property int index
                                required property var modelData

                                text: modelData.title
                                checked: modelData.checked
                                onToggled: root.truck.reassignmentModel.setChecked(groupBox.index, index, checked)
                            }
                        }
                    }
                }
            }
        }
    }

    TestCase {
        name: "TruckPages"
        when: windowShown

        function loadTruck(id) {
            const model = EditFactory.model("trucks", root)
            verify(model !== null)
            const loaded = createTemporaryObject(signalSpy, root, {target: model, signalName: "loaded"})
            model.load(id)
            loaded.wait(10000)
            tryCompare(model, "loading", false, 10000)
            compare(model.errorText(), "")
            return model
        }

        // The reassignment rows as plain values: [{title, types: [reassignment…]}].
        function groupsOf(model) {
            const rows = []
            for (let row = 0; row < model.rowCount(); ++row) {
                const index = model.index(row, 0)
                const checkmarks = model.data(index, 259)
                rows.push({title: model.data(index, 257), types: checkmarks.map(checkmark => checkmark.reassignment)})
            }
            return rows
        }

        function test_driverOfAnotherTruck() {
            verify(PageStandIn.ready)
            const other = loadTruck("2")
            const otherDriver = other.driverId
            const otherCoordinator = other.dispatcherId
            verify(otherDriver !== "")

            root.truck = loadTruck("1")
            const truck = root.truck
            const ownDriver = truck.driverId
            verify(ownDriver !== otherDriver)
            verify(truck.dispatcherId !== otherCoordinator)

            // The other truck's driver has another coordinator: the page asks.
            truck.driverId = otherDriver
            tryVerify(() => root.question !== null, 10000)
            compare(String(root.question.driverId), otherDriver)
            compare(String(root.question.driverDispatcherId), otherCoordinator)
            compare(String(root.question.prevDriverId), ownDriver)
            compare(root.question.updateCodriver, false)
            verify(root.question.driverDispatcher !== "")
            verify(root.question.truckDispatcher !== "")
            compare(truck.driverId, otherDriver)
            compare(truck.dispatcherId, otherCoordinator)

            // Saving asks what moves with him; all is confirmed.
            const saved = createTemporaryObject(signalSpy, root, {target: truck, signalName: "saved"})
            truck.save()
            tryVerify(() => mismatch.visible, 10000)
            compare(root.coordinatorWarned, false)
            const groups = groupsOf(truck.reassignmentModel)
            const driverGroup = groups.find(group => group.title === "Driver")
            verify(driverGroup !== undefined, JSON.stringify(groups))
            compare(driverGroup.types, [0])
            PageScreenshot.waitForRendering(mismatch)
            PageScreenshot.save(mismatch, "truck-assets-mismatch")
            truck.applyReassignments()
            saved.wait(10000)
            compare(saved.signalArguments[0][0], true, truck.errorText())

            // On the stand-in the driver left the other truck for this one.
            const stored = PageStandIn.record("trucks/2")
            verify(stored.id !== undefined)
            verify(!stored.driverId, JSON.stringify(stored.driverId))
            compare(String(PageStandIn.record("trucks/1").driverId), otherDriver)
        }
    }

    Component {
        id: signalSpy

        SignalSpy {}
    }
}
