import QtQuick
import QtTest
import tms.validators 1.0 as Validators
import "qrc:/qml/components" as C
import "qrc:/qml/components/dialogs" as Dialogs

// Money, number, percent and password fields: typing, display, what is bound,
// and that a loaded value is never rewritten without a user edit.
Item {
    id: root

    width: 600
    height: 400

    QtObject {
        id: record

        property var amount
        property int writes: 0
        property string secret
        onAmountChanged: writes++
    }

    Component {
        id: moneyField

        C.MoneyField { width: 200 }
    }

    Component {
        id: doubleField

        C.DoubleField { width: 200 }
    }

    Component {
        id: percentField

        C.PercentField { width: 200 }
    }

    Component {
        id: passwordField

        C.PasswordField { width: 200 }
    }

    Component {
        id: userPasswordField

        C.UserPasswordField { width: 200 }
    }

    TestCase {
        name: "NumberFields"
        when: windowShown

        function init() {
            record.amount = undefined
            record.writes = 0
            record.secret = ""
        }

        function typed(control, keys) {
            control.forceActiveFocus()
            for (const key of keys)
                keyClick(key)
        }

        function test_moneyDisplay_data() {
            return [
                { tag: "none", money: NaN, type: 0, text: "$" },
                { tag: "grouped", money: 12345.5, type: 0, text: "$12,345.50" },
                { tag: "negative", money: -12345.5, type: 0, text: "$-12,345.50" },
                { tag: "zero", money: 0, type: 0, text: "$0.00" },
                { tag: "zero, positive only", money: 0, type: Validators.MoneyValidator.UnsignedPositive, text: "$" },
            ]
        }

        function test_moneyDisplay(data) {
            const control = createTemporaryObject(moneyField, root, { "type": data.type })
            control.money = data.money
            compare(control.text, data.text)
        }

        function test_moneyTyping_data() {
            return [
                { tag: "digits", keys: "12345.5", text: "$12345.5", leftText: "$12,345.50", money: 12345.5 },
                { tag: "plus ignored", keys: "+7", text: "$7", leftText: "$7.00", money: 7 },
                { tag: "third decimal refused", keys: "1.239", text: "$1.23", leftText: "$1.23", money: 1.23 },
                { tag: "lone minus", keys: "-", text: "$-", leftText: "$0.00", money: 0 },
            ]
        }

        function test_moneyTyping(data) {
            const control = createTemporaryObject(moneyField, root, { "bindingTarget": record, "bindingProperty": "amount" })
            control.forceActiveFocus()
            control.selectAll()
            typed(control, data.keys)
            compare(control.text, data.text)
            control.focus = false
            compare(control.text, data.leftText)
            compare(control.money, data.money)
            compare(record.amount, data.money)
        }

        function test_moneyUnsignedRefusesMinus() {
            const control = createTemporaryObject(moneyField, root, { "type": Validators.MoneyValidator.Unsigned })
            control.cursorPosition = 1
            typed(control, "-5")
            compare(control.text, "$5")
        }

        // More decimals than shown: the amount stays as stored until the user types.
        function test_moneyLoadWritesNothingBack() {
            record.amount = 12.345
            record.writes = 0
            const control = createTemporaryObject(moneyField, root, { "bindingTarget": record, "bindingProperty": "amount" })
            compare(control.text, "$12.35")
            control.forceActiveFocus()
            keyClick(Qt.Key_Return)
            control.focus = false
            compare(record.amount, 12.345)
            compare(record.writes, 0)
            control.forceActiveFocus()
            control.cursorPosition = control.text.length
            keyClick(Qt.Key_Backspace)
            control.focus = false
            compare(record.amount, 12.3)
        }

        // An amount the type or the maximum refuses stays shown and is flagged once
        // checked; passing through the field writes nothing back. A typed text the
        // new type refuses is emptied.
        function test_moneyOutOfRange_data() {
            return [
                {tag: "above the maximum", amount: 5, max: 4, text: "$5.00", acceptable: false},
                {tag: "within the maximum", amount: 3, max: 4, text: "$3.00", acceptable: true},
                {tag: "below the type's bottom", amount: -5, max: 100, text: "$-5.00", acceptable: false},
                {tag: "typed, refused by the new type", typed: "-5", max: 100, text: "$", acceptable: true},
            ]
        }

        function test_moneyOutOfRange(data) {
            record.amount = data.amount
            record.writes = 0
            // As a record page makes it: the type set with the field, the maximum
            // from another field, the amount from the loaded record.
            const control = createTemporaryObject(moneyField, root, {max: data.max, bindingTarget: record,
                                                                        bindingProperty: "amount"})
            if (data.typed !== undefined) {
                control.forceActiveFocus()
                control.selectAll()
                for (const key of data.typed)
                    keyClick(key)
            }
            control.type = Validators.MoneyValidator.Unsigned
            // The type's check runs on the next turn of the event loop.
            waitForRendering(control)
            tryCompare(control, "text", data.text)
            compare(control.acceptableInput, data.acceptable)
            control.highlightMandatory = true
            compare(control.showsRequired, !data.acceptable)
            if (data.typed !== undefined)
                return
            control.forceActiveFocus()
            control.focus = false
            compare(control.text, data.text)
            compare(record.amount, data.amount)
            compare(record.writes, 0)
        }

        function test_moneyDialog() {
            const dialog = createTemporaryObject(moneyDialog, root)
            moneySpy.target = dialog
            moneySpy.clear()
            dialog.open()
            tryVerify(function() { return dialog.opened })
            const field = findChild(dialog.contentItem, "dialogMoneyField")
            field.forceActiveFocus()
            field.cursorPosition = field.text.length
            for (const key of "12.5")
                keyClick(key)
            keyClick(Qt.Key_Return)
            tryCompare(dialog, "visible", false)
            compare(moneySpy.count, 1)
            compare(moneySpy.signalArguments[0][0], 12.5)
        }

        SignalSpy {
            id: moneySpy

            signalName: "moneyAccepted"
        }

        Component {
            id: moneyDialog

            Dialogs.MoneyDialog {}
        }

        function test_double_data() {
            return [
                { tag: "grouped", keys: "1,234.5", text: "1,234.50", value: 1234.5 },
                { tag: "emptied", keys: "", text: "0.00", value: 0 },
            ]
        }

        function test_double(data) {
            const control = createTemporaryObject(doubleField, root, { "bindingTarget": record, "bindingProperty": "amount",
                                                                       "text": "9" })
            control.forceActiveFocus()
            control.selectAll()
            keyClick(Qt.Key_Delete)
            typed(control, data.keys)
            control.focus = false
            compare(control.text, data.text)
            compare(control.value, data.value)
            compare(record.amount, data.value)
        }

        function test_doubleLoadWritesNothingBack() {
            record.amount = 3.14159
            record.writes = 0
            const control = createTemporaryObject(doubleField, root, { "bindingTarget": record, "bindingProperty": "amount" })
            compare(control.text, "3.14")
            control.forceActiveFocus()
            control.focus = false
            compare(record.writes, 0)
        }

        // A loaded zero is a number like any other: it shows with the field's decimals.
        function test_doubleLoadedZero_data() {
            return [
                {tag: "zero", value: 0, text: "0.00"},
                {tag: "none", value: undefined, text: "0.00"}
            ]
        }

        function test_doubleLoadedZero(data) {
            record.amount = data.value
            const control = createTemporaryObject(doubleField, root, { "bindingTarget": record, "bindingProperty": "amount" })
            compare(control.text, data.text)
        }

        function test_percent_data() {
            return [
                { tag: "hundred", mandatory: false, keys: "100", acceptable: true },
                { tag: "hundred with decimals", mandatory: false, keys: "100.00", acceptable: true },
                { tag: "over", mandatory: false, keys: "101", acceptable: false },
                { tag: "hundred and a half", mandatory: false, keys: "100.5", acceptable: false },
                { tag: "zero", mandatory: false, keys: "0.00", acceptable: true },
                { tag: "zero when mandatory", mandatory: true, keys: "0.00", acceptable: false },
                { tag: "small when mandatory", mandatory: true, keys: "0.05", acceptable: true },
            ]
        }

        function test_percent(data) {
            const control = createTemporaryObject(percentField, root, { "mandatory": data.mandatory })
            typed(control, data.keys)
            compare(control.acceptableInput && control.text === data.keys, data.acceptable)
        }

        function test_percentDisplay() {
            const control = createTemporaryObject(percentField, root, { "bindingTarget": record, "bindingProperty": "amount" })
            record.amount = 12.5
            compare(control.text, "12.50")
            control.mandatory = true
            record.amount = 0
            compare(control.text, "0")
        }

        function test_passwordHiddenWhenEmptied() {
            const control = createTemporaryObject(passwordField, root, { "bindingTarget": record, "bindingProperty": "secret" })
            const eye = findChild(control, "eyeButton")
            const inner = findChild(control, "passwordText")
            verify(!eye.visible)
            typed(inner, "a b")
            compare(inner.text, "ab")
            compare(record.secret, "ab")
            verify(eye.visible)
            mouseClick(eye)
            compare(inner.echoMode, TextInput.Normal)
            inner.selectAll()
            keyClick(Qt.Key_Delete)
            compare(inner.echoMode, TextInput.Password)
            control.enabled = false
            inner.text = "x"
            verify(!eye.visible)
        }

        function test_userPasswordRule_data() {
            return [
                { tag: "seven", text: "Abcde1!", length: false, letters: true, ok: false },
                { tag: "eight", text: "Abcdef1!", length: true, letters: true, ok: true },
                { tag: "lower only", text: "abcdefg1!", length: true, letters: false, ok: false },
                { tag: "underscore", text: "Abcdefg1_", length: true, letters: true, ok: true },
            ]
        }

        function test_userPasswordRule(data) {
            const control = createTemporaryObject(userPasswordField, root)
            control.text = data.text
            compare(control.acceptableLength, data.length)
            compare(control.acceptableLetters, data.letters)
            compare(control.acceptablePassword, data.ok)
            compare(control.acceptableInput, data.ok)
        }
    }
}
