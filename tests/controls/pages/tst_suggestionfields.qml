import QtQuick
import QtTest
import tms.models 1.0
import tms.test 1.0
import "qrc:/qml/components" as C

// Suggestion fields: picking from a page's list by id, and free text with
// server suggestions asked for after the user stops typing.
Item {
    id: root

    width: 600
    height: 500

    QtObject {
        id: record

        property string equipment
        property string company
    }

    property var equipmentList
    property var equipmentFilter
    // A stand-in for a server-filled list.
    property var companies

    Component {
        id: listComponent

        SuggestionsListModel {}
    }

    Component {
        id: filterComponent

        SuggestionsListFilterModel {}
    }

    Component {
        id: suggestionField

        C.SuggestionEditField {
            width: 200
            model: root.equipmentFilter
            expandEnabled: true
        }
    }

    Component {
        id: dynamicField

        C.DynamicSuggestionEditField {
            width: 200
            model: root.companies
        }
    }

    SignalSpy {
        id: updateSpy

        signalName: "updateSuggestion"
    }

    SignalSpy {
        id: pickedSpy

        signalName: "textEdited"
    }

    TestCase {
        name: "SuggestionFields"
        when: windowShown

        function init() {
            root.equipmentList = createTemporaryObject(listComponent, root)
            root.equipmentFilter = createTemporaryObject(filterComponent, root, { "model": root.equipmentList })
            root.companies = createTemporaryObject(listComponent, root)
            root.equipmentList.addItem("1", "Flatbed")
            root.equipmentList.addItem("2", "Reefer")
            root.equipmentList.addItem("3", "Dry van")
            record.equipment = ""
            record.company = ""
        }

        function typed(item, keys) {
            item.forceActiveFocus()
            for (const key of keys)
                keyClick(key)
        }

        function bindField() {
            const control = createTemporaryObject(suggestionField, root, { "bindingTarget": record,
                                                                           "bindingProperty": "equipment" })
            root.equipmentFilter.searchText = Qt.binding(function() { return control.text })
            return control
        }

        function test_storedIdShownByName() {
            record.equipment = "2"
            const control = bindField()
            compare(control.text, "Reefer")
            compare(record.equipment, "2")
            verify(!control.popup.opened)
        }

        function test_firstKeystrokeAfterPickEmpties() {
            record.equipment = "2"
            const control = bindField()
            typed(control.textField, "f")
            compare(control.itemId, "")
            compare(record.equipment, "")
            compare(control.text, "")
            typed(control.textField, "re")
            tryVerify(function() { return control.popup.opened })
            compare(root.equipmentFilter.rowCount(), 1)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            compare(control.itemId, root.equipmentFilter.data(root.equipmentFilter.index(0, 0), SuggestionsListModel.ItemIdRole))
            compare(record.equipment, control.itemId)
            verify(!control.popup.opened)
        }

        // The keyboard road through the suggestions, as the mouse goes: Down moves into
        // the list on its first row, Down again to the next, Return picks that row.
        function test_keyboardPick_data() {
            return [
                { tag: "list of the page", dynamic: false, keys: "e", picked: "Reefer" },
                { tag: "server suggestions", dynamic: true, keys: "acm", picked: "ACME COLD CHAIN" },
            ]
        }

        function test_keyboardPick(data) {
            const control = data.dynamic ? createTemporaryObject(dynamicField, root, { "minSearchTextLength": 3 })
                                         : bindField()
            pickedSpy.target = control
            pickedSpy.clear()
            mouseClick(control.textField)
            for (const key of data.keys)
                keyClick(key)
            if (data.dynamic) {
                root.companies.addItem("7", "ACME FREIGHT")
                root.companies.addItem("8", "ACME COLD CHAIN")
                root.companies.suggestionsUpdated()
            }
            tryVerify(function() { return control.popup.opened })
            keyClick(Qt.Key_Down)
            verify(control.popup.opened)
            verify(control.popup.list.activeFocus)
            compare(control.popup.currentIndex, 0)
            keyClick(Qt.Key_Down)
            compare(control.popup.currentIndex, 1)
            keyClick(Qt.Key_Return)
            tryVerify(function() { return !control.popup.visible })
            if (data.dynamic) {
                compare(pickedSpy.count, 1)
                compare(pickedSpy.signalArguments[0][0], data.picked)
            } else {
                compare(control.text, data.picked)
                compare(record.equipment, "2")
            }
        }

        function textItemOf(item) {
            if (item.textFormat !== undefined && item.text !== undefined)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = textItemOf(item.children[i])
                if (found)
                    return found
            }
            return null
        }

        // A suggestion's text is shown as it is written, never as markup.
        function test_suggestionsPlainText_data() {
            return [
                { tag: "list of the page", dynamic: false },
                { tag: "server suggestions", dynamic: true },
            ]
        }

        function test_suggestionsPlainText(data) {
            const marked = "<b>Bold</b> Freight<img src=\"x.png\">"
            const control = data.dynamic ? createTemporaryObject(dynamicField, root, { "minSearchTextLength": 3 })
                                         : bindField()
            if (!data.dynamic)
                root.equipmentList.addItem("9", marked)
            mouseClick(control.textField)
            for (const key of "frei")
                keyClick(key)
            if (data.dynamic) {
                root.companies.addItem("9", marked)
                root.companies.suggestionsUpdated()
            }
            tryVerify(function() { return control.popup.opened })
            let label = null
            tryVerify(function() {
                const row = control.popup.list.itemAtIndex(0)
                label = row ? textItemOf(row) : null
                return label !== null
            })
            compare(label.textFormat, Text.PlainText)
            verify(label.text.indexOf(marked) >= 0, label.text)
        }

        function test_freeTextFramed() {
            const control = bindField()
            control.mandatory = true
            typed(control.textField, "xyz")
            control.textField.focus = false
            root.forceActiveFocus()
            verify(control.highlightMandatory)
            verify(control.showsRequired)
        }

        function test_dynamicAsksOnceAfterPause() {
            const control = createTemporaryObject(dynamicField, root, { "bindingTarget": record, "bindingProperty": "company" })
            updateSpy.target = control
            updateSpy.clear()
            typed(control.textField, "acme")
            verify(!control.searchTimer.running)
            keyClick("x")
            verify(control.searchTimer.running)
            keyClick("y")
            compare(updateSpy.count, 0)
            updateSpy.wait(2000)
            compare(updateSpy.count, 1)
            compare(updateSpy.signalArguments[0][0], "ACMEXY")
            compare(record.company, "ACMEXY")
        }

        function test_dynamicPick_data() {
            return [
                { tag: "valid row", valid: true, picked: 1 },
                { tag: "message row", valid: false, picked: 0 },
            ]
        }

        function test_dynamicPick(data) {
            const control = createTemporaryObject(dynamicField, root, { "minSearchTextLength": 3 })
            pickedSpy.target = control
            pickedSpy.clear()
            typed(control.textField, "acm")
            root.companies.addItem("7", "ACME FREIGHT")
            control.popup.open()
            tryVerify(function() { return control.popup.opened })
            tryVerify(function() { return control.popup.list.itemAtIndex(0) !== null })
            const row = control.popup.list.itemAtIndex(0)
            if (!data.valid)
                control.popup.picked(0, { "rowText": "No matching results found.", "rowValid": false })
            else
                mouseClick(row)
            compare(pickedSpy.count, data.picked)
            if (data.picked)
                compare(pickedSpy.signalArguments[0][0], "ACME FREIGHT")
            tryVerify(function() { return !control.popup.visible })
        }

        function test_dynamicClearOnLeave() {
            const control = createTemporaryObject(dynamicField, root, { "clearOnFocusChanged": true })
            typed(control.textField, "abc")
            control.textField.focus = false
            root.forceActiveFocus()
            compare(control.text, "")
        }
    }
}
