import QtQuick
import QtTest
import tms.test 1.0
import "qrc:/qml/components" as C

// The time field: committing typed times once, the picker's wheels and buttons.
Item {
    id: root

    width: 600
    height: 500

    Component {
        id: timeField

        C.TimeField { y: 350 }
    }

    SignalSpy {
        id: editedSpy

        signalName: "timeEdited"
    }

    SignalSpy {
        id: openedSpy

        signalName: "popupOpened"
    }

    TestCase {
        name: "TimeField"
        when: windowShown

        function create(props) {
            const control = createTemporaryObject(timeField, root, props || {})
            editedSpy.target = control
            editedSpy.clear()
            openedSpy.target = control
            openedSpy.clear()
            return control
        }

        function test_normalizedValue_data() {
            return [
                { tag: "one-digit hour", text: "7:05", value: "07:05" },
                { tag: "blanks", text: " 19:30 ", value: "19:30" },
                { tag: "24", text: "24:00", value: "" },
                { tag: "one minute digit", text: "7:5", value: "" },
                { tag: "no colon", text: "730", value: "" },
                { tag: "pm", text: "7:30 PM", value: "" },
            ]
        }

        function test_normalizedValue(data) {
            compare(create().normalizedValue(data.text), data.value)
        }

        function test_commitOnce_data() {
            return [
                { tag: "time", keys: "7:05", emitted: ["07:05"], text: "07:05" },
                { tag: "unfinished", keys: "7:", emitted: [], text: "7:" },
                { tag: "letters refused", keys: "a7:3x0", emitted: ["07:30"], text: "07:30" },
            ]
        }

        function test_commitOnce(data) {
            const control = create()
            control.textField.forceActiveFocus()
            for (const key of data.keys)
                keyClick(key)
            keyClick(Qt.Key_Return)
            control.textField.focus = false
            compare(control.textField.text, data.text)
            compare(editedSpy.count, data.emitted.length)
            for (let i = 0; i < data.emitted.length; ++i)
                compare(editedSpy.signalArguments[i][0], data.emitted[i])
        }

        function test_loadedValueNotReported() {
            const control = create({ "timeValue": "08:00" })
            compare(control.textField.text, "08:00")
            control.textField.forceActiveFocus()
            control.textField.focus = false
            compare(editedSpy.count, 0)
        }

        function test_picker_data() {
            return [
                { tag: "from the value", value: "14:58", button: "acceptTimeButton", emitted: "14:55" },
                { tag: "rounded minutes", value: "09:03", button: "acceptTimeButton", emitted: "09:05" },
                { tag: "cleared", value: "09:00", button: "clearTimeButton", emitted: "" },
            ]
        }

        function test_picker(data) {
            const control = create({ "timeValue": data.value })
            mouseClick(findChild(control, "clockButton"))
            tryVerify(function() { return control.picker.opened })
            compare(openedSpy.count, 1)
            compare(openedSpy.signalArguments[0][1], 190)
            if (data.tag === "from the value") {
                PageScreenshot.waitForRendering(control.picker.contentItem)
                verify(PageScreenshot.save(control.picker.contentItem, "time-picker") !== "")
            }
            mouseClick(findChild(control.picker.contentItem, data.button))
            tryVerify(function() { return !control.picker.visible })
            compare(editedSpy.count, 1)
            compare(editedSpy.signalArguments[0][0], data.emitted)
            compare(openedSpy.signalArguments[openedSpy.count - 1][0], false)
        }

        function test_wheelKeysWrap() {
            const control = create({ "timeValue": "00:55" })
            control.picker.prepare("00:55")
            control.picker.open()
            tryVerify(function() { return control.picker.opened })
            keyClick(Qt.Key_Up)
            compare(control.picker.hourTumbler.currentIndex, 23)
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Down)
            compare(control.picker.minuteTumbler.currentIndex, 0)
            compare(control.picker.selectedValue(), "23:00")
            keyClick(Qt.Key_Escape)
            compare(editedSpy.count, 0)
        }
    }
}
