import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Controls.Imagine
import tms.utils 1.0
import tms.validators 1.0 as Validators
import "tooltip/tipmaker.js" as TipMaker
import "private" as Private

// The single-line text field of the record pages and the base of the other text
// fields: two-way binding of `text`, upper-casing and space removal of what the
// user types (never of a loaded value), the required-field latch and red frame.
Controls.TextField {
    id: root

    property QtObject bindingTarget: null
    property string bindingProperty
    property bool mandatory: false
    property bool highlightMandatory: false
    // Read once: a later change of the setting affects new fields only.
    property bool noUpper: Config.getValue(Config.UppercaseFields) === "0"
    property bool isReadOnly: false
    property bool noSpace: false
    property bool trim: false
    property bool modifiedOnReadOnly: false
    property bool modelValidationPassed: true
    property color defaultPlaceholderTextColor
    // False in fields that bind a value of their own (an amount, a number) instead of the text.
    property bool bindsText: true
    property string toolTipText
    property bool showFullToolTip: false
    // Whether the red frame is shown now.
    readonly property bool showsRequired: !modelValidationPassed || d.latchedRule

    selectByMouse: true
    readOnly: isReadOnly
    autoScroll: d.scrolling

    onCursorVisibleChanged: {
        if (cursorVisible)
            d.scrolling = true
    }
    onTextEdited: d.fixTyped()
    onTextChanged: {
        d.flatten()
        binding.give()
    }
    onActiveFocusChanged: {
        if (!activeFocus)
            d.latch()
    }
    onEditingFinished: {
        d.latch()
        if (text === "" && (validator instanceof Validators.IntValidator
                            || validator instanceof Validators.DoubleValidator))
            text = "0"
        if (trim)
            text = text.trim()
    }
    onEnabledChanged: d.applyPlaceholderColor()
    onHoveredChanged: d.makeTip()
    onToolTipTextChanged: d.makeTip()

    Keys.onPressed: function(event) {
        if (event.matches(StandardKey.Paste)) {
            event.accepted = true
            if (root.readOnly)
                return
            d.editReported = false
            root.paste()
            if (!d.editReported)
                root.textEdited()
        }
    }

    Component.onCompleted: {
        d.normalPath = Imagine.path
        Imagine.path = Qt.binding(function() {
            return root.showsRequired ? "qrc:/imagine-assets-mandatory" : d.normalPath
        })
        defaultPlaceholderTextColor = placeholderTextColor
        d.completed = true
        d.applyPlaceholderColor()
    }

    QtObject {
        id: d

        property bool completed: false
        property bool scrolling: false
        property bool editReported: false
        property string normalPath
        // The tool tip, made when first shown.
        property QtObject tip: null
        // The text last handed in by the model, before maximumLength cut it.
        property string loaded
        readonly property string stripped: root.text.replace(/[\s$]/g, "")
        readonly property bool latchedRule: root.highlightMandatory
                                            && ((root.mandatory && (stripped === "" || !root.acceptableInput))
                                                || (root.validator !== null && stripped !== "" && !root.acceptableInput))

        function fixTyped() {
            editReported = true
            if (root.readOnly)
                return
            const cursor = root.cursorPosition
            let fixed = root.text
            if (!root.noUpper)
                fixed = fixed.toUpperCase()
            if (root.noSpace)
                fixed = fixed.replace(/\s/g, "")
            if (fixed !== root.text) {
                root.text = fixed
                root.cursorPosition = Math.min(cursor, fixed.length)
            }
        }

        // A loaded value longer than maximumLength is shown cut; it stays whole in
        // the model until the user changes the text.
        function keepsLoaded() {
            return root.maximumLength >= 0 && loaded.length > root.maximumLength
                    && root.text === loaded.substring(0, root.maximumLength)
        }

        function flatten() {
            if (/[\r\n]/.test(root.text))
                root.text = root.text.replace(/\r\n|\n|\r/g, "")
        }

        function latch() {
            if (!root.highlightMandatory && (root.mandatory || root.validator !== null))
                root.highlightMandatory = true
        }

        function makeTip() {
            tip = TipMaker.make(root, tip, "fieldToolTip", function() { return root.hovered })
        }

        function applyPlaceholderColor() {
            if (!completed)
                return
            if (!root.enabled)
                root.placeholderTextColor = "transparent"
            else if (root.placeholderText !== "")
                root.placeholderTextColor = root.defaultPlaceholderTextColor
        }
    }

    Private.FieldBinding {
        id: binding

        target: root.bindsText ? root.bindingTarget : null
        name: root.bindingProperty
        read: function() { return d.keepsLoaded() ? d.loaded : root.text }
        onReceived: function(value) {
            d.loaded = isEmpty(value) ? "" : String(value)
            root.text = d.loaded
        }
    }

    Private.TextMenuArea {
        field: root
    }
}
