import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Controls.Imagine
import QtTest
import tms.models 1.0
import "qrc:/qml/components" as C
import "qrc:/qml/components/dialogs" as Dialogs

// The combo box: strict value and row, letting go of a row while typing, the
// binding, the red frame, and the one-choice dialog.
Item {
    id: root

    width: 600
    height: 400

    ComboBoxListModel {
        id: choices
    }

    ListModel {
        id: plain

        ListElement { text: "Per mile"; cost: 1 }
        ListElement { text: "Flat"; cost: 2 }
    }

    QtObject {
        id: record

        property var equipment: 2
        property string name
    }

    Component {
        id: box

        C.ComboBox {}
    }

    Component {
        id: dialog

        Dialogs.ComboBoxDialog {}
    }

    TestCase {
        name: "ComboBox"
        when: windowShown

        function init() {
            choices.clear()
            choices.addItem(" ", 0, "", "none")
            choices.addItem("Flatbed", 1, "", "F")
            choices.addItem("Reefer", 2, "red", "R")
            choices.addItem("Text two", "2", "", "T")
        }

        function test_valueToRow_data() {
            return [
                { tag: "number", value: 2, index: 2, extra: "R" },
                { tag: "text of a number", value: "2", index: 3, extra: "T" },
                { tag: "zero", value: 0, index: 0, extra: "none" },
                // A value of no row shows no row, never the row the box was on.
                { tag: "no such value shows no row", value: 42, index: -1, extra: undefined },
                { tag: "boolean true is not 1", value: true, index: -1, extra: undefined },
            ]
        }

        function test_valueToRow(data) {
            const control = createTemporaryObject(box, root, { "model": choices })
            control.currentIndex = 1
            control.actualValue = data.value
            compare(control.currentIndex, data.index)
            compare(control.extraValue, data.extra)
        }

        function test_rowToValue() {
            const control = createTemporaryObject(box, root, { "model": choices })
            control.currentIndex = 2
            compare(control.actualValue, 2)
            control.currentIndex = -1
            compare(control.actualValue, undefined)
            compare(control.extraValue, undefined)
        }

        function test_plainListModel() {
            const control = createTemporaryObject(box, root, { "model": plain, "textRole": "text" })
            control.actualValue = 2
            compare(control.currentIndex, 1)
            compare(control.currentText, "Flat")
            control.currentIndex = -1
            compare(control.actualValue, 2)
        }

        function test_rowsAddedLater() {
            const late = Qt.createQmlObject("import tms.models 1.0; ComboBoxListModel {}", root)
            const control = createTemporaryObject(box, root, { "model": late })
            control.actualValue = 5
            late.addItem("Five", 5)
            compare(control.currentIndex, -1)
            late.destroy()
        }

        function test_clear() {
            const control = createTemporaryObject(box, root, { "model": choices, "actualValue": 2 })
            control.clear()
            compare(control.currentIndex, 0)
            const empty = Qt.createQmlObject("import tms.models 1.0; ComboBoxListModel {}", root)
            control.model = empty
            control.clear()
            compare(control.currentIndex, -1)
            empty.destroy()
        }

        // The popup's rows read their texts from every kind of model a page gives.
        function test_popupTexts_data() {
            return [
                { tag: "choice list", model: "choices", textRole: undefined, texts: [" ", "Flatbed", "Reefer", "Text two"] },
                { tag: "list model", model: "plain", textRole: "text", texts: ["Per mile", "Flat"] },
                { tag: "array of rows", model: [{ text: "2026 Q3", value: 3 }, { text: "Custom", value: 0 }],
                  textRole: "text", texts: ["2026 Q3", "Custom"] },
                { tag: "array of texts", model: ["Eastern", "Central"], textRole: undefined, texts: ["Eastern", "Central"] },
            ]
        }

        function test_popupTexts(data) {
            const model = data.model === "choices" ? choices : data.model === "plain" ? plain : data.model
            const properties = { "model": model }
            if (data.textRole !== undefined)
                properties.textRole = data.textRole
            const control = createTemporaryObject(box, root, properties)
            control.popup.open()
            tryCompare(control.popup, "opened", true)
            const list = control.popup.contentItem
            for (let i = 0; i < data.texts.length; ++i) {
                tryVerify(function() { return list.itemAtIndex(i) !== null })
                compare(list.itemAtIndex(i).contentItem.text, data.texts[i])
            }
            control.popup.close()
        }

        // The box writes the row's value into the model and follows the model's value.
        function test_binding() {
            record.equipment = 2
            const control = createTemporaryObject(box, root, { "model": choices, "bindingTarget": record,
                                                               "bindingProperty": "equipment" })
            compare(control.currentIndex, 2)
            compare(record.equipment, 2)
            control.currentIndex = 1
            compare(record.equipment, 1)
            record.equipment = "2"
            compare(control.currentIndex, 3)
            // A value of no row: no row shown, and the record keeps its value.
            record.equipment = 42
            compare(control.currentIndex, -1)
            compare(control.displayText, "")
            compare(record.equipment, 42)
        }

        // Rows taken out of the list or put in before the chosen one leave the box
        // on the model's value, and the model keeps it.
        function test_rowsMoveUnderTheChoice() {
            record.equipment = 2
            const control = createTemporaryObject(box, root, { "model": choices, "bindingTarget": record,
                                                               "bindingProperty": "equipment" })
            compare(control.currentText, "Reefer")
            choices.removeItem(1)
            compare(control.currentText, "Reefer")
            compare(control.currentIndex, 1)
            compare(record.equipment, 2)
            choices.insertItem(0, "Dry van", 5)
            compare(control.currentText, "Reefer")
            compare(record.equipment, 2)
        }

        // An editable box shows a loaded text as stored and writes nothing back;
        // what the user types is upper-cased and written.
        function test_editableBinding() {
            record.name = "acme freight"
            let writes = 0
            const counter = function() { writes++ }
            record.nameChanged.connect(counter)
            const control = createTemporaryObject(box, root, { "model": choices, "editable": true, "maximumLength": 5,
                                                               "bindingTarget": record, "bindingProperty": "name" })
            compare(control.editText, "acme freight")
            compare(record.name, "acme freight")
            compare(writes, 0)
            control.editText = "acme"
            compare(control.editText, "ACME")
            compare(record.name, "ACME")
            record.name = "other"
            compare(control.editText, "other")
            record.nameChanged.disconnect(counter)
        }

        function test_editText_data() {
            return [
                { tag: "row 0 is kept while typing", start: 0, typed: "ABC", index: 0, text: "ABC", noUpper: false, max: -1 },
                { tag: "other row lets go", start: 1, typed: "Tr", index: -1, text: "TR", noUpper: false, max: -1 },
                { tag: "prefix of the row keeps it", start: 1, typed: "Flat", index: 1, text: "Flat", noUpper: true, max: -1 },
                { tag: "upper-cased prefix no longer begins the row", start: 1, typed: "Flat", index: -1, text: "FLAT",
                  noUpper: false, max: -1 },
                { tag: "no upper-casing", start: 1, typed: "truck", index: -1, text: "truck", noUpper: true, max: -1 },
                { tag: "cut to the maximum", start: 0, typed: "abcdefghijklmnopqrstuvwxy", index: 0,
                  text: "ABCDEFGHIJKLMNOPQRST", noUpper: false, max: 20 },
            ]
        }

        function test_editText(data) {
            const control = createTemporaryObject(box, root, { "model": choices, "editable": true,
                                                               "noUpper": data.noUpper, "maximumLength": data.max })
            control.currentIndex = data.start
            control.editText = data.typed
            compare(control.currentIndex, data.index)
            compare(control.editText, data.text)
        }

        function test_redFrame() {
            const control = createTemporaryObject(box, root, { "model": choices, "mandatory": true })
            const initial = control.Imagine.path
            control.currentIndex = -1
            compare(control.Imagine.path, initial)
            control.forceActiveFocus()
            root.forceActiveFocus()
            compare(control.highlightMandatory, true)
            compare(control.Imagine.path, "qrc:/imagine-assets-mandatory")
            control.currentIndex = 1
            compare(control.Imagine.path, initial)
            control.currentIndex = 0
            compare(control.Imagine.path, "qrc:/imagine-assets-mandatory")
        }

        SignalSpy {
            id: accepted

            signalName: "valueAccepted"
        }

        function test_dialog_data() {
            return [
                { tag: "truthy value", rows: [["Flatbed", 1]], ok: true },
                { tag: "zero", rows: [["None", 0]], ok: false },
                { tag: "empty text", rows: [["Nothing", ""]], ok: false },
            ]
        }

        function test_dialog(data) {
            const list = Qt.createQmlObject("import tms.models 1.0; ComboBoxListModel {}", root)
            for (const row of data.rows)
                list.addItem(row[0], row[1], "", "x")
            const control = createTemporaryObject(dialog, root, { "model": list })
            accepted.target = control
            accepted.clear()
            control.open()
            tryCompare(control, "opened", true)
            compare(control.count, 1)
            compare(control.standardButton(Controls.Dialog.Ok) !== null, data.ok)
            control.accept()
            compare(accepted.count, data.ok ? 1 : 0)
            if (data.ok) {
                compare(accepted.signalArguments[0][0], data.rows[0][1])
                compare(accepted.signalArguments[0][1], "x")
            }
            list.destroy()
        }
    }
}
