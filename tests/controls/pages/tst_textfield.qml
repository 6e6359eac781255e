import QtQuick
import QtQuick.Controls.Imagine
import QtTest
import tms.test 1.0
import tms.utils 1.0
import tms.validators 1.0 as Validators
import "qrc:/qml/components" as C
import "qrc:/qml/components/dialogs" as Dialogs

// The text field and text area: what typing does and what loading must not do,
// the binding, the latch and red frame, and the look of each state.
Item {
    id: root

    width: 600
    height: 400

    QtObject {
        id: record

        property string name
        property string notes
        property var count
    }

    Component {
        id: field

        C.TextField {
            width: 200
        }
    }

    Component {
        id: area

        C.TextArea {
            width: 200
            height: 80
        }
    }

    Component {
        id: urlField

        C.WebUrlField {
            width: 200
        }
    }

    Component {
        id: intValidator

        Validators.IntValidator {}
    }

    TestCase {
        name: "TextField"
        when: windowShown

        function init() {
            record.name = ""
            record.notes = ""
            record.count = undefined
        }

        function typed(control, keys) {
            control.forceActiveFocus()
            for (const key of keys)
                keyClick(key)
        }

        function test_typing_data() {
            return [
                { tag: "upper-cased", keys: "abc", noSpace: false, noUpper: false, text: "ABC" },
                { tag: "noUpper keeps case", keys: "abc", noSpace: false, noUpper: true, text: "abc" },
                { tag: "noSpace", keys: "a b", noSpace: true, noUpper: false, text: "AB" },
                { tag: "blanks kept", keys: "a b", noSpace: false, noUpper: false, text: "A B" },
            ]
        }

        function test_typing(data) {
            const control = createTemporaryObject(field, root, { "bindingTarget": record, "bindingProperty": "name",
                                                                 "noSpace": data.noSpace, "noUpper": data.noUpper })
            typed(control, data.keys)
            compare(control.text, data.text)
            compare(record.name, data.text)
            compare(control.cursorPosition, data.text.length)
        }

        function test_upperCasingKeepsCursor() {
            const control = createTemporaryObject(field, root, { "text": "ac" })
            control.forceActiveFocus()
            control.cursorPosition = 1
            keyClick("b")
            compare(control.text, "ABC")
            compare(control.cursorPosition, 2)
        }

        function test_pasteKeyCountsAsTyping() {
            const source = createTemporaryObject(field, root, { "noUpper": true, "text": "a b" })
            source.selectAll()
            source.copy()
            const control = createTemporaryObject(field, root, { "noSpace": true })
            control.forceActiveFocus()
            keySequence(StandardKey.Paste)
            compare(control.text, "AB")
            compare(control.cursorPosition, 2)
        }

        function test_noUpperReadOnceFromSetting() {
            Config.setValue(Config.UppercaseFields, "0", 0, true)
            const lower = createTemporaryObject(field, root)
            Config.setValue(Config.UppercaseFields, "1", 0, true)
            const upper = createTemporaryObject(field, root)
            verify(lower.noUpper)
            verify(!upper.noUpper)
        }

        // A loaded value is shown as it is stored and nothing is written back.
        function test_loadWritesNothingBack_data() {
            return [
                { tag: "lower case", value: "abc", text: "abc" },
                { tag: "blanks", value: "  a  ", text: "  a  " },
                { tag: "empty", value: "", text: "" },
            ]
        }

        function test_loadWritesNothingBack(data) {
            record.name = data.value
            const control = createTemporaryObject(field, root, { "bindingTarget": record, "bindingProperty": "name" })
            const spy = nameSpy
            spy.clear()
            control.forceActiveFocus()
            control.focus = false
            compare(control.text, data.text)
            compare(record.name, data.value)
            compare(spy.count, 0)
            record.name = "def"
            compare(control.text, "def")
            compare(spy.count, 1)
        }

        // Shown cut to the limit, kept whole in the record until the user edits it.
        function test_loadedPastLimit_data() {
            return [
                { tag: "left alone", key: -1, text: "abcde", stored: "abcdefgh" },
                { tag: "edited", key: Qt.Key_Backspace, text: "abcd", stored: "abcd" },
            ]
        }

        function test_loadedPastLimit(data) {
            record.name = "abcdefgh"
            const control = createTemporaryObject(field, root, { "bindingTarget": record, "bindingProperty": "name",
                                                                 "maximumLength": 5, "noUpper": true })
            control.forceActiveFocus()
            control.cursorPosition = control.text.length
            if (data.key >= 0)
                keyClick(data.key)
            control.focus = false
            compare(control.text, data.text)
            compare(record.name, data.stored)
        }

        function test_wrongTypeAndUnbound() {
            record.count = 42
            const control = createTemporaryObject(field, root, { "bindingTarget": record, "bindingProperty": "count" })
            compare(control.text, "42")
            compare(record.count, 42)
            const lone = createTemporaryObject(field, root, { "bindingTarget": record, "text": "x" })
            compare(lone.text, "x")
        }

        function test_lineBreaksFlattened() {
            record.name = "one\r\ntwo\nthree\rfour"
            const control = createTemporaryObject(field, root, { "bindingTarget": record, "bindingProperty": "name" })
            compare(control.text, "onetwothreefour")
            compare(record.name, "onetwothreefour")
        }

        function test_latchAndRedFrame_data() {
            return [
                { tag: "mandatory left empty", mandatory: true, validator: false, keys: "", framed: true },
                { tag: "mandatory filled", mandatory: true, validator: false, keys: "a", framed: false },
                { tag: "mandatory money sign only", mandatory: true, validator: false, keys: "$", framed: true },
                { tag: "validator left empty", mandatory: false, validator: true, keys: "", framed: false },
                { tag: "optional left empty", mandatory: false, validator: false, keys: "", framed: false },
            ]
        }

        function test_latchAndRedFrame(data) {
            const control = createTemporaryObject(field, root, { "mandatory": data.mandatory })
            if (data.validator)
                control.validator = createTemporaryObject(intValidator, root)
            compare(control.Imagine.path === "qrc:/imagine-assets-mandatory", false)
            typed(control, data.keys)
            control.focus = false
            compare(control.highlightMandatory, data.mandatory || data.validator)
            compare(control.Imagine.path === "qrc:/imagine-assets-mandatory", data.framed)
        }

        function test_frameFollowsTextOnceLatched() {
            const control = createTemporaryObject(field, root, { "mandatory": true, "highlightMandatory": true })
            verify(control.showsRequired)
            typed(control, "x")
            verify(!control.showsRequired)
            keyClick(Qt.Key_Backspace)
            verify(control.showsRequired)
            const rejected = createTemporaryObject(field, root, { "modelValidationPassed": false })
            verify(rejected.showsRequired)
            compare(rejected.Imagine.path, "qrc:/imagine-assets-mandatory")
        }

        function test_emptiedNumberFieldReadsZero() {
            const number = createTemporaryObject(field, root, { "text": "5" })
            number.validator = createTemporaryObject(intValidator, root)
            const plain = createTemporaryObject(field, root, { "text": "5" })
            for (const control of [number, plain]) {
                control.forceActiveFocus()
                control.selectAll()
                keyClick(Qt.Key_Delete)
                control.focus = false
            }
            compare(number.text, "0")
            compare(plain.text, "")
        }

        function test_trimOnFinish() {
            const control = createTemporaryObject(field, root, { "trim": true })
            typed(control, " a ")
            keyClick(Qt.Key_Return)
            compare(control.text, "A")
        }

        function test_placeholderHiddenWhileDisabled() {
            const control = createTemporaryObject(field, root, { "placeholderText": "Name", "enabled": false })
            compare(control.placeholderTextColor, Qt.color("transparent"))
            control.enabled = true
            compare(control.placeholderTextColor, control.defaultPlaceholderTextColor)
            verify(control.defaultPlaceholderTextColor.a > 0)
        }

        // The right button opens the text menu on each text control and leaves the
        // selection; the menu's Cut then cuts that selection, and a second right
        // click opens the same menu again.
        function test_rightClickKeepsSelection_data() {
            return [
                { tag: "text field", component: field, cut: "AEF" },
                { tag: "text area", component: area, cut: "aef" },
                { tag: "web address", component: urlField, cut: "aef" },
            ]
        }

        function test_rightClickKeepsSelection(data) {
            const control = createTemporaryObject(data.component, root, { "text": "abcdef" })
            control.select(1, 4)
            mouseClick(control, 20, control.height / 2, Qt.RightButton)
            compare(control.selectionStart, 1)
            compare(control.selectionEnd, 4)
            const cut = findChild(control, "cutItem")
            verify(cut)
            tryCompare(cut, "visible", true)
            compare(cut.enabled, true)
            mouseClick(cut)
            compare(control.text, data.cut)
            mouseClick(control, 20, control.height / 2, Qt.RightButton)
            tryCompare(cut, "visible", true)
            keyClick(Qt.Key_Escape)
            tryCompare(cut, "visible", false)
        }

        function test_bigPasteAndOddText() {
            const control = createTemporaryObject(field, root, { "bindingTarget": record, "bindingProperty": "name" })
            control.text = "x".repeat(100000)
            compare(control.text.length, 32767)
            control.text = "\u05e9\u05dc\u05d5\u05dd \ud83d\ude9a"
            compare(record.name, "\u05e9\u05dc\u05d5\u05dd \ud83d\ude9a")
        }

        // Text area: a loaded text longer than the cap stays whole; typing cuts
        // back to what it was, and a short text is capped at maximumLength.
        function test_areaCap_data() {
            return [
                { tag: "full, typed at end", loaded: "abcde", cursor: 5, key: "x", text: "abcde" },
                { tag: "full, typed inside", loaded: "abcde", cursor: 2, key: "x", text: "abxcd" },
                { tag: "loaded too long", loaded: "abcdefgh", cursor: 8, key: "x", text: "abcdefgh" },
                { tag: "room left", loaded: "abc", cursor: 3, key: "x", text: "abcx" },
            ]
        }

        function test_areaCap(data) {
            record.notes = data.loaded
            const control = createTemporaryObject(area, root, { "bindingTarget": record, "bindingProperty": "notes",
                                                                "maximumLength": 5 })
            compare(control.text, data.loaded)
            compare(record.notes, data.loaded)
            control.forceActiveFocus()
            control.cursorPosition = data.cursor
            keyClick(data.key)
            compare(control.text, data.text)
            compare(record.notes, data.text)
        }

        // A read-only area's text bound one way (a shown-only record text) stays
        // whole past the cap and keeps following its source.
        function test_areaOneWayText() {
            const control = createTemporaryObject(area, root, { "maximumLength": 5, "isReadOnly": true })
            control.text = Qt.binding(function() { return record.notes })
            record.notes = "abcdefgh"
            compare(control.text, "abcdefgh")
            record.notes = "xyz"
            compare(control.text, "xyz")
        }

        function test_areaRedFrame() {
            const control = createTemporaryObject(area, root, { "mandatory": true, "text": "  " })
            control.forceActiveFocus()
            control.focus = false
            verify(control.highlightMandatory)
            verify(!control.showsRequired)
            control.text = ""
            compare(control.Imagine.path, "qrc:/imagine-assets-mandatory")
        }

        function test_hyperLabel_data() {
            return [
                { tag: "bare address", rich: "https://example.com/a?b=1&c=2", link: true,
                  copied: "https://example.com/a?b=1&c=2" },
                { tag: "address and words", rich: "https://example.com and more", link: false,
                  copied: "https://example.com and more" },
                { tag: "anchor with amp", rich: "<a href=\"x\">A &amp;amp; B</a>", link: true, copied: "A &amp; B" },
            ]
        }

        function test_hyperLabel(data) {
            const label = createTemporaryObject(hyperLabel, root, { "richText": data.rich })
            compare(label.toHtml().indexOf("<a ") >= 0, data.link)
            compare(label.getTextToCopy(), data.copied)
            compare(label.escapeHtml("&<\"'>"), "&amp;&lt;&quot;&#39;&gt;")
            // The right button opens the menu, made then; its Copy puts the text on the clipboard.
            compare(label.menu, null)
            mousePress(label, 10, 10, Qt.RightButton)
            mouseRelease(label, 10, 10, Qt.RightButton)
            verify(label.menu !== null)
            tryCompare(label.menu, "opened", true)
            const copyItem = findChild(label.menu.contentItem, "copyItem")
            verify(copyItem !== null)
            copyItem.triggered()
            compare(clipboardText(), data.copied)
            label.menu.close()
        }

        function test_textDialog_data() {
            return [
                { tag: "empty refused", allowEmpty: false, keys: "", emitted: 0 },
                { tag: "empty allowed", allowEmpty: true, keys: "", emitted: 1 },
                { tag: "text", allowEmpty: false, keys: "ab", emitted: 1 },
            ]
        }

        function test_textDialog(data) {
            const dialog = createTemporaryObject(textDialog, root, { "allowEmpty": data.allowEmpty })
            dialog.open()
            tryVerify(function() { return dialog.opened })
            dialog.text = "stale"
            dialog.close()
            tryVerify(function() { return !dialog.visible })
            textSpy.target = dialog
            textSpy.clear()
            dialog.open()
            tryVerify(function() { return dialog.opened })
            compare(dialog.text, "")
            for (const key of data.keys)
                keyClick(key)
            keyClick(Qt.Key_Return)
            tryVerify(function() { return !dialog.visible })
            compare(textSpy.count, data.emitted)
            if (data.emitted)
                compare(textSpy.signalArguments[0][0], data.keys.toUpperCase())
        }

        SignalSpy {
            id: textSpy

            signalName: "textAccepted"
        }

        // Where the test reads the clipboard: what a paste puts here.
        TextInput {
            id: pasteTarget

            visible: false
        }

        function clipboardText() {
            pasteTarget.text = ""
            pasteTarget.paste()
            return pasteTarget.text
        }

        Component {
            id: hyperLabel

            C.HyperLabel { width: 300; height: 20 }
        }

        Component {
            id: textDialog

            Dialogs.TextDialog {}
        }

        // Every field's style image loaded, normal, red-framed, disabled and read-only alike.
        function test_looks() {
            const page = createTemporaryObject(looks, root)
            PageScreenshot.waitForRendering(page)
            for (let i = 0; i < page.children.length; ++i) {
                const field = page.children[i]
                tryVerify(function() { return field.background.status !== Image.Loading })
                compare(field.background.status, Image.Ready, "field " + i + " (" + field.text + ")")
            }
            verify(PageScreenshot.save(page, "text-fields") !== "")
        }

        Component {
            id: missingAssets

            Item {
                Imagine.path: "qrc:/no-such-assets"

                C.TextField { text: "No style images" }
            }
        }

        // The check of test_looks fails for a field whose style image is not there:
        // the field draws no frame at all.
        function test_missingStyleImageFailsTheCheck() {
            const page = createTemporaryObject(missingAssets, root)
            const field = page.children[0]
            tryVerify(function() { return field.background.status !== Image.Loading })
            expectFail("", "a style image that does not load fails the looks check")
            compare(field.background.status, Image.Ready)
        }

        SignalSpy {
            id: nameSpy

            target: record
            signalName: "nameChanged"
        }

        Component {
            id: looks

            Column {
                spacing: 6

                C.TextField { text: "Normal" }
                C.TextField { width: 120; mandatory: true; highlightMandatory: true }
                C.TextField { text: "Disabled"; enabled: false }
                C.TextField { text: "Read-only"; isReadOnly: true }
                C.TextField { placeholderText: "Placeholder" }
                C.TextArea { width: 200; height: 50; text: "Area" }
                C.TextArea { width: 200; height: 50; mandatory: true; highlightMandatory: true }
            }
        }
    }
}
