import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Controls.Imagine
import "private" as Private

// The multi-line text field of the record pages (notes, descriptions, reasons):
// two-way binding of `text` and a length cap that applies to what the user types.
// A loaded value longer than the cap is shown whole; an edit of it is cut back to
// the length it had, so a stored text is never shortened behind the user's back.
Controls.TextArea {
    id: root

    property QtObject bindingTarget: null
    property string bindingProperty
    property bool mandatory: false
    property bool highlightMandatory: false
    property bool isReadOnly: false
    property bool modifiedOnReadOnly: false
    property int maximumLength: -1
    readonly property bool showsRequired: highlightMandatory && mandatory && text === ""

    readOnly: isReadOnly
    selectByMouse: true
    wrapMode: TextEdit.Wrap
    verticalAlignment: TextEdit.AlignTop

    onTextChanged: {
        d.cap()
        binding.give()
    }
    onEditingFinished: {
        if (mandatory && !highlightMandatory)
            highlightMandatory = true
    }

    Component.onCompleted: {
        d.normalPath = Imagine.path
        Imagine.path = Qt.binding(function() {
            return root.showsRequired ? "qrc:/imagine-assets-mandatory" : d.normalPath
        })
    }

    QtObject {
        id: d

        property string normalPath
        // Length of the text after the last change, loaded or typed.
        property int lastLength: 0

        function cap() {
            const limit = Math.max(root.maximumLength, lastLength)
            // The stored text itself is shown whole, however long, and so is the text
            // of a read-only area, which nobody types (cutting it would also undo a
            // one-way binding of `text`).
            const loaded = root.isReadOnly || root.readOnly
                    || (binding.active && root.text === String(binding.modelValue))
            if (root.maximumLength !== -1 && !loaded && root.text.length > limit) {
                const cursor = root.cursorPosition
                root.text = root.text.substring(0, limit)
                root.cursorPosition = Math.min(cursor, limit)
            }
            lastLength = root.text.length
        }
    }

    Private.FieldBinding {
        id: binding

        target: root.bindingTarget
        name: root.bindingProperty
        read: function() { return root.text }
        onReceived: function(value) {
            root.text = isEmpty(value) ? "" : String(value)
        }
    }

    Private.TextMenuArea {
        field: root
    }
}
