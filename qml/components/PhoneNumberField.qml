import QtQuick
import tms.utils 1.0
import tms.validators 1.0 as Validators
import "private" as Private

// A telephone number (United States by default). The bound value is `phone`: the
// E.164 form of a valid number ("+12145550100", with "x" and the extension when
// allowed), or the text as typed when it is not a valid number.
TextField {
    id: root

    property alias extentionEnabled: phoneValidator.extentionEnabled
    property string phone

    // The library must never take the page down: a failing call leaves the text as it is.
    function formatE164() {
        try {
            return LibPhoneNumber.formatE164(text, extentionEnabled)
        } catch (error) {
            console.warn("Phone number not formatted:", error)
            return text
        }
    }

    function formatInternational() {
        try {
            return LibPhoneNumber.formatInternational(phone)
        } catch (error) {
            console.warn("Phone number not formatted:", error)
            return phone
        }
    }

    function isValidNumber(number) {
        try {
            return LibPhoneNumber.isValidNumber(number, "US")
        } catch (error) {
            return false
        }
    }

    noUpper: true
    bindsText: false
    placeholderText: extentionEnabled ? "e.q. 999-999-9999x222" : "e.q. 999-999-9999"
    validator: Validators.PhoneNumberValidator {
        id: phoneValidator
    }

    onTextChanged: {
        if (text === "")
            phone = ""
        else if (!extentionEnabled && !d.showing)
            phone = isValidNumber(text) ? formatE164() : text
    }
    onEditingFinished: {
        if (!extentionEnabled || text === "")
            return
        phone = isValidNumber(text) ? formatE164() : text
        d.show()
    }
    onPhoneChanged: {
        d.show()
        binding.give()
    }

    QtObject {
        id: d

        property bool showing: false

        function show() {
            showing = true
            const shown = root.phone !== "" && root.isValidNumber(root.phone) ? root.formatInternational() : root.phone
            if (root.text !== shown)
                root.text = shown
            showing = false
        }
    }

    Private.FieldBinding {
        id: binding

        target: root.bindingTarget
        name: root.bindingProperty
        read: function() { return root.phone }
        // A loaded number stays as stored until the user changes it.
        writesBackOnLoad: false
        onReceived: function(value) {
            root.phone = isEmpty(value) ? "" : String(value)
            // The stored form of a valid number is E.164.
            if (!root.extentionEnabled && root.phone !== "" && root.isValidNumber(root.text))
                root.phone = root.formatE164()
        }
    }
}
