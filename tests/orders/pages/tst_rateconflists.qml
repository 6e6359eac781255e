import QtQuick
import QtTest
import tms.enums 1.0
import tms.test 1.0
import "qrc:/qml/components/rateconfparser" as R

// The stops list and the suggested-locations list of the rate confirmation
// preview on small filled models: boxes by stop type, adding, removing and
// dragging stops, the state field, and the choices among suggested locations.
Item {
    id: root

    width: 700
    height: 900

    Component {
        id: stopsList

        R.RateConfStopsList {
            width: 680
            height: 880
        }
    }
    Component {
        id: suggestList

        R.RateConfSuggestLocationsList {
            width: 680
            height: 600
        }
    }
    Component {
        id: spyComponent

        SignalSpy {}
    }

    TestCase {
        name: "RateConfLists"
        when: windowShown

        function makeStops(types) {
            const list = createTemporaryObject(stopsList, root, {model: RateConfFixture.stops(types)})
            verify(list)
            PageScreenshot.waitForRendering(list)
            return list
        }

        function box(list, index) {
            return findChild(list, "stop_" + index)
        }

        function test_boxes() {
            const list = makeStops(["Pickup", "Stop", "Delivery"])
            const titles = ["Shipper*", "Stop", "Consignee*"]
            for (let i = 0; i < 3; ++i) {
                const item = box(list, i)
                verify(item, "stop " + i)
                compare(findChild(item, "stopTitle").text, titles[i])
                compare(findChild(item, "typeCombo").visible, i === 1)
                compare(findChild(item, "removeStopButton").visible, i === 1)
            }
            compare(findChild(box(list, 0), "nameField").text, "A")
            PageScreenshot.save(list, "rateconf-stops")
        }

        function test_addAndRemove() {
            const list = makeStops(["Pickup", "Delivery"])
            const added = createTemporaryObject(spyComponent, root, {target: list, signalName: "addedStop"})
            const removed = createTemporaryObject(spyComponent, root, {target: list, signalName: "removeStop"})
            mouseClick(findChild(box(list, 0), "addStopButton"))
            compare(list.model.rowCount(), 3)
            added.wait(1000)
            compare(added.count, 1)
            compare(added.signalArguments[0][0], box(list, 1))
            compare(findChild(box(list, 1), "stopTitle").text, "Stop")
            compare(findChild(box(list, 1), "nameField").text, "")
            mouseClick(findChild(box(list, 1), "removeStopButton"))
            compare(removed.count, 1)
            compare(removed.signalArguments[0][0], 1)
            // The host removes it after asking.
            compare(list.model.rowCount(), 3)
        }

        function test_drag() {
            const list = makeStops(["Pickup", "Stop", "Delivery"])
            const moved = createTemporaryObject(spyComponent, root, {target: list.model, signalName: "rowsMoved"})
            // Boxes are taller than the window: the drag's outcome comes as the item's
            // request, as DraggableItem makes it on release.
            const handle = findChild(box(list, 2), "dragHandle")
            verify(handle)
            compare(box(list, 2).dragArea.parent, handle)
            list.contentY = 120
            box(list, 2).moveItemRequested(2, 0)
            compare(moved.count, 1)
            compare(findChild(box(list, 0), "nameField").text, "C")
            compare(list.contentY, 120)
        }

        function test_state() {
            const list = makeStops(["Pickup", "Delivery"])
            const field = findChild(box(list, 0), "stateField")
            field.text = ""
            field.forceActiveFocus()
            keyClick(Qt.Key_T)
            keyClick(Qt.Key_X)
            compare(field.text, "TX")
            compare(list.model.data(list.model.index(0, 0), 260), "TX")
            field.text = ""
            keyClick(Qt.Key_1)
            compare(field.text, "")
        }

        function test_suggestions() {
            const model = RateConfFixture.suggestions()
            const list = createTemporaryObject(suggestList, root, {model: model})
            PageScreenshot.waitForRendering(list)
            const shipper = findChild(list, "suggestionRow_0")
            const stop = findChild(list, "suggestionRow_1")
            verify(shipper && stop)
            // An exact match leaves nothing to create.
            compare(findChild(shipper, "createAsEnteredLine").visible, false)
            compare(findChild(stop, "createAsEnteredLine").visible, true)
            compare(findChild(stop, "suggestionRadio_0").checked, true)
            compare(RateConfFixture.currentLocationId(model, 1), "1")
            PageScreenshot.save(list, "rateconf-suggestions")

            mouseClick(findChild(stop, "suggestionRadio_1"))
            compare(RateConfFixture.currentLocationId(model, 1), "7")
            compare(findChild(stop, "suggestionRadio_0").checked, false)

            mouseClick(findChild(stop, "createAsEnteredRadio"))
            compare(findChild(stop, "createAsEnteredRadio").checked, true)
            compare(findChild(stop, "suggestionRadio_1").checked, false)
            compare(RateConfFixture.currentLocationId(model, 1), "")

            // The manual search never offers a suggested location.
            const search = findChild(stop, "manualSearch")
            verify(search.filterModel)
            compare(String(model.data(model.index(1, 0), 262)), "1,7")
        }
    }
}
