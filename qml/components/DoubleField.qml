import QtQuick
import tms.validators 1.0 as Validators
import "private" as Private

// A plain decimal number (miles, gallons). `value` (NaN for none) is what is
// bound; it is read from the text only after the user typed.
TextField {
    id: root

    property alias min: numberValidator.bottom
    property alias max: numberValidator.top
    property alias decimals: numberValidator.decimals
    property alias notation: numberValidator.notation
    property real value: NaN

    function parseFloatWithGroupSeparator(numberString) {
        return parseFloat(String(numberString).replace(/,/g, ""))
    }

    function getValue() {
        const number = parseFloatWithGroupSeparator(text)
        return isNaN(number) ? 0 : Number(number.toFixed(decimals))
    }

    function getNumberString(n) {
        return Number(n).toLocaleString(Qt.locale(), "f", decimals)
    }

    bindsText: false
    validator: Validators.DoubleValidator {
        id: numberValidator

        bottom: 0
        top: 99999999.99
        decimals: 2
        notation: DoubleValidator.StandardNotation
    }

    onValueChanged: {
        binding.give()
        text = getNumberString(isNaN(value) ? 0 : value)
        d.edited = false
    }
    onTextEdited: d.edited = true
    onEditingFinished: d.takeValue()
    // A value loaded while the control was being made (a zero, say) is shown too.
    Component.onCompleted: {
        if (!d.edited)
            text = getNumberString(isNaN(value) ? 0 : value)
    }
    onActiveFocusChanged: {
        if (!activeFocus && !acceptableInput)
            d.takeValue()
    }

    QtObject {
        id: d

        property bool edited: false

        function takeValue() {
            if (edited)
                root.value = root.getValue()
        }
    }

    Private.FieldBinding {
        id: binding

        target: root.bindingTarget
        name: root.bindingProperty
        read: function() { return root.value }
        writesBackOnLoad: false
        onReceived: function(value) {
            root.value = isEmpty(value) ? NaN : Number(value)
        }
    }
}
