import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Controls.Imagine
import QtTest
import tms.enums 1.0
import tms.test 1.0
import tms.utils 1.0
import "qrc:/qml/components" as C
import "qrc:/qml/helpers" as H

// Buttons and the small items: rights, colours, the delay, tool tips, bound check
// boxes, icons, pages and the table selection helper.
Item {
    id: root

    width: 600
    height: 400

    Component {
        id: plainButton

        C.Button {
            text: "Save"
        }
    }

    Component {
        id: delayButton

        C.ButtonWithDelay {
            text: "Send"
            interval: 100
        }
    }

    Component {
        id: toolTipButton

        C.ButtonWithToolTip {
            text: "Approve"
            toolTipText: "Only for approved settlements"
        }
    }

    Component {
        id: checkBox

        C.CheckBox {
            text: "Active"
        }
    }

    Component {
        id: tipLabel

        C.Label {
            text: "Unit"
        }
    }

    Component {
        id: tipField

        C.TextField {
            width: 120
        }
    }

    Component {
        id: tipBox

        C.ComboBox {
            width: 120
            model: ["One", "Two"]
        }
    }

    Component {
        id: busyIndicator

        C.DelayedBusyIndicator {}
    }

    QtObject {
        id: record

        property bool active: false
    }

    TestCase {
        name: "Buttons"
        when: windowShown

        function cleanup() {
            TestRights.set(0, [])
        }

        // Rights 1 and 2 exist; the user holds right 1 only.
        function test_rights_data() {
            return [
                { tag: "unset", set: false, rights: undefined, visible: true },
                { tag: "zero", set: true, rights: 0, visible: true },
                { tag: "empty text", set: true, rights: "", visible: true },
                { tag: "empty array", set: true, rights: [], visible: true },
                { tag: "held right", set: true, rights: 1, visible: true },
                { tag: "right not held", set: true, rights: 2, visible: false },
                { tag: "array holding one of two", set: true, rights: [1, 2], visible: false },
                { tag: "array all held", set: true, rights: [1], visible: true },
                { tag: "administrator", set: true, rights: [1, 2], admin: true, visible: true },
                { tag: "not a right", set: true, rights: ({ "right": 1 }), visible: false },
                { tag: "unknown right name", set: true, rights: "no_such_right", visible: false },
            ]
        }

        function test_rights(data) {
            TestRights.set(data.admin ? 4 : 0, [1])
            const button = createTemporaryObject(plainButton, root, data.set ? { "rights": data.rights } : {})
            verify(button)
            compare(button.visible, data.visible)
            // The rule ran once: it never shows the button again.
            button.rights = 0
            compare(button.visible, data.visible)
        }

        function test_colourFolders() {
            const button = createTemporaryObject(plainButton, root)
            const initial = button.Imagine.path
            button.color = ButtonColors.Green
            compare(button.Imagine.path, "qrc:/imagine-assets/green-button")
            button.color = ButtonColors.Red
            compare(button.Imagine.path, "qrc:/imagine-assets/red-button")
            button.color = ButtonColors.None
            compare(button.Imagine.path, initial)
        }

        SignalSpy {
            id: clicks

            signalName: "clicked"
        }

        function test_delayButton_data() {
            return [
                { tag: "condition stays true", turnOff: false, enabledAfter: true },
                { tag: "condition turns false in the pause", turnOff: true, enabledAfter: false },
            ]
        }

        function test_delayButton(data) {
            const button = createTemporaryObject(delayButton, root)
            clicks.target = button
            clicks.clear()
            mouseClick(button)
            mouseClick(button)
            compare(clicks.count, 1)
            compare(button.enabled, false)
            if (data.turnOff)
                button.enabledWhen = false
            // Enabled again once its pause ran out (later on a loaded machine); kept
            // disabled when the condition turned false within it.
            if (data.enabledAfter) {
                tryCompare(button, "enabled", true, 5000)
            } else {
                wait(150)
                compare(button.enabled, false)
            }
            if (!data.turnOff) {
                button.enabledWhen = false
                compare(button.enabled, false)
            }
        }

        function test_toolTipOfDisabledButton_data() {
            return [
                { tag: "disabled: the area shows it", enabled: false, outer: true },
                { tag: "enabled: the button shows it", enabled: true, outer: false },
            ]
        }

        function test_toolTipOfDisabledButton(data) {
            const area = createTemporaryObject(toolTipButton, root, { "buttonEnabled": data.enabled })
            const outer = findChild(area, "disabledToolTip")
            // The button's own tip is made on its first hover, so a disabled one has none.
            const innerShows = function() {
                const inner = findChild(findChild(area, "innerButton"), "buttonToolTip")
                return inner !== null && inner.visible
            }
            mouseMove(area, 5, 5)
            tryCompare(outer, "visible", data.outer)
            tryVerify(function() { return innerShows() === !data.outer }, 2000)
            compare(outer.text, "Only for approved settlements")
        }

        // A control's tool tip is made when the pointer first comes over it with a
        // tip text, not before, is placed at the control and shows while the pointer
        // is over it.
        function test_controlToolTips_data() {
            return [
                { tag: "label", component: tipLabel, name: "controlToolTip" },
                { tag: "text field", component: tipField, name: "fieldToolTip" },
                { tag: "check box", component: checkBox, name: "controlToolTip" },
                { tag: "combo box", component: tipBox, name: "controlToolTip" },
                { tag: "button", component: plainButton, name: "buttonToolTip" },
            ]
        }

        function test_controlToolTips(data) {
            const control = createTemporaryObject(data.component, root)
            PageScreenshot.waitForRendering(control)
            compare(findChild(control, data.name), null)
            control.toolTipText = "Read from the unit's last inspection"
            compare(findChild(control, data.name), null)
            mouseMove(control, 5, 5)
            tryVerify(function() { return findChild(control, data.name) !== null }, 2000)
            const tip = findChild(control, data.name)
            compare(tip.parent, control)
            compare(tip.text, "Read from the unit's last inspection")
            tryCompare(tip, "visible", true, 2000)
            mouseMove(root, root.width - 1, root.height - 1)
            tryCompare(tip, "visible", false, 2000)
        }

        function test_mandatoryCheckBox() {
            record.active = false
            const box = createTemporaryObject(checkBox, root, { "bindingTarget": record, "bindingProperty": "active",
                                                                 "mandatory": true })
            compare(box.checked, true)
            compare(record.active, true)
            mouseClick(box)
            compare(box.checked, true)
            compare(record.active, true)
        }

        function test_boundCheckBox_data() {
            return [
                { tag: "unticked model", active: false },
                // A box made over a ticked model shows it and leaves it ticked.
                { tag: "ticked model", active: true }
            ]
        }

        function test_boundCheckBox(data) {
            record.active = data.active
            const box = createTemporaryObject(checkBox, root, { "bindingTarget": record, "bindingProperty": "active" })
            compare(box.checked, data.active)
            compare(record.active, data.active)
            mouseClick(box)
            compare(record.active, !data.active)
            record.active = data.active
            compare(box.checked, data.active)
        }

        SignalSpy {
            id: filterChanges

            signalName: "changed"
        }

        function test_checkBoxFilter_data() {
            return [
                { tag: "no filter", operation: -1, changes: 0 },
                { tag: "equal: on and off differ", operation: 1, changes: 2 },
                { tag: "is null: the same filter either way", operation: 13, changes: 1 },
            ]
        }

        function test_checkBoxFilter(data) {
            const box = createTemporaryObject(checkBox, root, { "searchName": "emailSentDate",
                                                                 "defaultFilter": data.operation })
            filterChanges.target = box
            filterChanges.clear()
            box.checked = true
            box.checked = false
            compare(filterChanges.count, data.changes)
            compare(box.filter === "", data.operation < 0)
        }
    }

    Component {
        id: icon

        C.Icon {
            width: 60
            height: 60
        }
    }

    Component {
        id: selection

        H.SelectionHelper {}
    }

    Component {
        id: page

        C.Page {}
    }

    TestCase {
        name: "SmallItems"
        when: windowShown

        // It spins only once the work has lasted its delay, stops with the work, and
        // the next piece of work waits the delay again.
        function test_delayedBusyIndicator() {
            const indicator = createTemporaryObject(busyIndicator, root, { "delay": 60000 })
            indicator.busy = true
            wait(0)
            verify(!indicator.running)
            indicator.busy = false
            indicator.delay = 10
            indicator.busy = true
            tryCompare(indicator, "running", true)
            indicator.busy = false
            verify(!indicator.running)
            indicator.delay = 60000
            indicator.busy = true
            wait(0)
            verify(!indicator.running)
        }

        function test_iconInitials_data() {
            return [
                { tag: "two words", name: "John Ronald Smith", text: "JR" },
                { tag: "one word", name: "Acme", text: "A" },
                { tag: "empty", name: "", text: "?" },
            ]
        }

        function test_iconInitials(data) {
            const item = createTemporaryObject(icon, root, { "name": data.name })
            const initials = findChild(item, "iconInitials")
            compare(initials.text, data.text)
            compare(initials.visible, true)
            compare(Qt.colorEqual(initials.color, "#0D98DA"), true)
            item.color = "green"
            compare(Qt.colorEqual(initials.color, "white"), true)
        }

        function test_selectionRange_data() {
            return [
                { tag: "shift downwards", row: 2, modifiers: Qt.ShiftModifier, range: [5, 4, 3, 2] },
                { tag: "shift upwards", row: 7, modifiers: Qt.ShiftModifier, range: [5, 6, 7] },
                { tag: "no shift", row: 2, modifiers: Qt.NoModifier, range: [] },
            ]
        }

        function test_selectionRange(data) {
            const helper = createTemporaryObject(selection, root, { "lastCheckedRow": 5 })
            compare(helper.getCheckedRange(data.row, data.modifiers), data.range)
            compare(helper.lastCheckedRow, data.row)
        }

        function test_selectionSteps() {
            const single = createTemporaryObject(selection, root)
            single.select(1, Qt.NoModifier)
            single.select(3, Qt.ControlModifier)
            compare(single.selectedRows, [3])
            const multiple = createTemporaryObject(selection, root, { "multipleSelect": true })
            multiple.select(1, Qt.NoModifier)
            multiple.select(3, Qt.ControlModifier)
            const before = multiple.selectedRows
            compare(before, [1, 3])
            multiple.select(1, Qt.ControlModifier)
            compare(multiple.selectedRows, [3])
            compare(multiple.currentRow, 3)
            compare(before, [1, 3])
            multiple.select(3, Qt.ControlModifier)
            compare(multiple.currentRow, -1)
            multiple.reset()
            compare(multiple.selectedRows, [])
        }

        function test_pageSize() {
            const item = createTemporaryObject(page, root, { "preferredHeight": 100 })
            compare(item.height, 200)
            item.minimumHeight = 300
            compare(item.height, 300)
        }
    }
}
