import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Controls.Imagine
import QtTest
import tms.models 1.0
import tms.test 1.0
import "qrc:/qml/components" as C
import "qrc:/qml/components/dialogs" as Dialogs

// The multi-select box: checks by pointer and space key, read-only lists, the
// required look by display text, and the dialog's OK.
Item {
    id: root

    width: 500
    height: 400

    MultiComboBoxModel {
        id: states

        MultiComboBoxItem { name: "Texas"; value: "TX" }
        MultiComboBoxItem { name: "Oklahoma"; value: "OK" }
        MultiComboBoxItem { name: "Kansas"; value: "KS" }
    }

    C.MultiComboBox {
        id: box

        x: 10
        y: 10
        width: 200
        model: states
    }

    Dialogs.MultiComboBoxDialog {
        id: dialog

        model: states
    }

    TestCase {
        name: "MultiComboBox"
        when: windowShown

        function init() {
            states.uncheckAll()
            box.readOnly = false
            box.popup.close()
            tryCompare(box.popup, "visible", false)
        }

        function openList() {
            box.forceActiveFocus()
            box.popup.open()
            tryCompare(box.popup, "opened", true)
            PageScreenshot.waitForRendering(box.popup.contentItem)
        }

        function rowItem(row) {
            return box.popup.contentItem.itemAtIndex(row)
        }

        function test_checkByPointer_data() {
            return [
                { tag: "editable list", readOnly: false, text: "Oklahoma", values: ["OK"] },
                { tag: "read-only list", readOnly: true, text: "", values: [] },
            ]
        }

        function test_checkByPointer(data) {
            box.readOnly = data.readOnly
            openList()
            // The list makes its rows in a frame of its own after opening.
            tryVerify(function() { return rowItem(1) !== null })
            mouseClick(rowItem(1))
            compare(box.displayText, data.text)
            compare(states.checkedValues(), data.values)
            compare(box.popup.visible, true)
            compare(box.currentIndex, -1)
        }

        function test_spaceKey_data() {
            return [
                { tag: "editable list", readOnly: false, values: ["TX"] },
                { tag: "read-only list", readOnly: true, values: [] },
            ]
        }

        function test_spaceKey(data) {
            box.readOnly = data.readOnly
            openList()
            keyClick(Qt.Key_Down)
            compare(box.highlightedIndex, 0)
            keyClick(Qt.Key_Space)
            compare(states.checkedValues(), data.values)
            compare(box.popup.visible, true)
        }

        function test_requiredLook() {
            box.mandatory = true
            box.highlightMandatory = true
            compare(box.Imagine.path, "qrc:/imagine-assets-mandatory")
            openList()
            box.toggleRow(2)
            compare(box.displayText, "Kansas")
            verify(box.Imagine.path !== "qrc:/imagine-assets-mandatory")
            box.clear()
            compare(box.Imagine.path, "qrc:/imagine-assets-mandatory")
            box.mandatory = false
            box.highlightMandatory = false
        }

        function test_dialogButtons() {
            dialog.open()
            tryCompare(dialog, "opened", true)
            compare(dialog.standardButton(Controls.Dialog.Ok), null)
            dialog.close()
            tryCompare(dialog, "visible", false)
            openList()
            box.toggleRow(0)
            box.popup.close()
            dialog.open()
            tryCompare(dialog, "opened", true)
            verify(dialog.standardButton(Controls.Dialog.Ok) !== null)
            PageScreenshot.waitForRendering(dialog.contentItem)
            PageScreenshot.save(dialog.contentItem, "multi-combo-box-dialog")
            dialog.close()
            tryCompare(dialog, "visible", false)
        }
    }
}
