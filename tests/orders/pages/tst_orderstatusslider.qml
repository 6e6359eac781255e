import QtQuick
import QtTest
import tms.enums 1.0
import tms.test 1.0
import "qrc:/qml/components" as C

// The order status slider: the states its labels, toggles, track and host calls
// lead to, the status values a host sees on the way, and the drag that changes
// the status once, on release.
Item {
    id: root

    width: 640
    height: 120

    Component {
        id: sliderComponent

        C.OrderStatusSlider {
            width: 600
        }
    }

    TestCase {
        name: "OrderStatusSlider"
        when: windowShown

        function make(properties) {
            const slider = createTemporaryObject(sliderComponent, root, properties || {})
            verify(slider)
            PageScreenshot.waitForRendering(slider)
            return slider
        }

        function part(slider, name) {
            const item = findChild(slider, name)
            verify(item, name)
            return item
        }

        // "label:<k>" clicks a status label, "voidLabel", "quoteLabel", "holdLabel" and
        // "voidToggle", "quoteToggle", "holdToggle" click those, "track" clicks the
        // disabled track, "set:<s>" is a host's setStatus(s).
        function act(slider, action) {
            if (action.startsWith("label:"))
                mouseClick(part(slider, "statusLabel_" + action.slice(6)))
            else if (action === "track")
                mouseClick(part(slider, "disabledTrackArea"))
            else if (action.startsWith("set:"))
                slider.setStatus(Number(action.slice(4)))
            else
                mouseClick(part(slider, action))
        }

        function test_states_data() {
            return [
                {tag: "new", actions: [], status: 0, hold: false, toggle: "", value: 0, seen: []},
                {tag: "status label", actions: ["label:3"], status: 3, hold: false, toggle: "", value: 3, seen: [3]},
                {tag: "label of the chosen status", actions: ["label:0"], status: 0, hold: false, toggle: "",
                    value: 0, seen: []},
                {tag: "void label", actions: ["voidLabel"], status: Order.Status.Void, hold: false, toggle: "void",
                    value: 0, seen: [6]},
                {tag: "void toggle twice", actions: ["voidToggle", "voidToggle"], status: Order.Status.Void, hold: false,
                    toggle: "void", value: 0, seen: [6]},
                {tag: "quote toggle", actions: ["label:2", "quoteToggle"], status: Order.Status.Quote, hold: false,
                    toggle: "quote", value: 2, seen: [2, 7]},
                {tag: "hold label", actions: ["label:1", "holdLabel"], status: 1, hold: true, toggle: "hold",
                    value: 1, seen: [1]},
                {tag: "hold toggle like its label", actions: ["label:1", "holdToggle"], status: 1, hold: true,
                    toggle: "hold", value: 1, seen: [1]},
                {tag: "hold from void keeps the status", actions: ["voidLabel", "holdLabel"], status: Order.Status.Void,
                    hold: true, toggle: "hold", value: 0, seen: [6]},
                {tag: "chosen status ends the hold", actions: ["holdLabel", "label:0"], status: 0, hold: false,
                    toggle: "", value: 0, seen: []},
                {tag: "other status ends the hold", actions: ["holdLabel", "label:4"], status: 4, hold: false,
                    toggle: "", value: 4, seen: [4]},
                {tag: "void from hold", actions: ["holdLabel", "voidLabel"], status: Order.Status.Void, hold: false,
                    toggle: "void", value: 0, seen: [6]},
                // Leaving a toggle shows the slider's status first.
                {tag: "quote left by a label", actions: ["label:1", "quoteLabel", "label:4"], status: 4, hold: false,
                    toggle: "", value: 4, seen: [1, 7, 1, 4]},
                {tag: "disabled track", actions: ["label:2", "voidLabel", "track"], status: 2, hold: false,
                    toggle: "", value: 2, seen: [2, 6, 2]},
                {tag: "host past quote", actions: ["label:2", "holdLabel", "set:8"], status: 8, hold: false,
                    toggle: "", value: 2, seen: [2, 8]},
                {tag: "host past quote keeps void", actions: ["voidLabel", "set:11"], status: 11, hold: false,
                    toggle: "void", value: 0, seen: [6, 11]},
                {tag: "host void with hidden toggles", hideToggles: true, actions: ["set:6"], status: Order.Status.Void,
                    hold: false, toggle: "void", value: 0, seen: [6]},
            ]
        }

        function test_states(data) {
            const slider = make({showExtraStatuses: !data.hideToggles})
            const seen = []
            slider.currentStatusChanged.connect(() => seen.push(slider.currentStatus))
            for (const action of data.actions)
                act(slider, action)

            compare(slider.currentStatus, data.status)
            compare(slider.holdFilter, data.hold)
            compare(seen, data.seen)
            const track = part(slider, "statusSlider")
            compare(track.value, data.value)
            compare(track.enabled, data.toggle === "")
            compare(part(slider, "statusHandle").visible, data.toggle === "")
            compare(part(slider, "extraStatuses").visible, !data.hideToggles)
            for (const name of ["void", "quote", "hold"]) {
                compare(part(slider, name + "Toggle").checked, data.toggle === name, name)
                compare(part(slider, name + "Label").font.bold, data.toggle === name, name)
            }
            for (let k = 0; k <= 5; ++k)
                compare(part(slider, "statusLabel_" + k).font.bold, data.toggle === "" && k === data.value, k)
            if (["new", "void label", "hold label"].includes(data.tag))
                PageScreenshot.save(slider, "order-status-slider-" + data.tag.replace(" ", "-"))
        }

        // The status moves once, where the handle is let go, never while it is dragged.
        function test_dragChangesOnRelease() {
            const slider = make()
            const track = part(slider, "statusSlider")
            const handle = part(slider, "statusHandle")
            const seen = []
            slider.currentStatusChanged.connect(() => seen.push(slider.currentStatus))
            const y = track.height / 2
            const step = (track.availableWidth - handle.width) / 5
            const start = track.leftPadding + handle.width / 2
            mousePress(track, start, y)
            for (let k = 1; k <= 4; ++k)
                mouseMove(track, start + k * step, y, -1, Qt.LeftButton)
            compare(seen, [])
            compare(slider.currentStatus, 0)
            mouseRelease(track, start + 4 * step - step / 4, y)
            compare(seen, [4])
            compare(track.value, 4)
            verify(part(slider, "statusLabel_4").font.bold)
        }
    }
}
