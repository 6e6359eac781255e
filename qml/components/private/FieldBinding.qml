import QtQuick

// The two-way link between a control's value and one property of a model object.
// The control gives `read`, a function returning its value, calls give() whenever
// that value changes and takes what `received` hands it;
// an equal value is never written back, so the two sides never loop, and an
// empty model value (undefined, null, "", an invalid date, NaN) equals an empty control.
QtObject {
    id: root

    property QtObject target: null
    property string name
    property var read: function() { return undefined }
    // Whether what the control made of a loaded value flows back at once.
    property bool writesBackOnLoad: true
    // True while the model's value is being handed to the control.
    property bool receiving: false
    // True while the control's value is being written to the model.
    property bool giving: false
    readonly property bool active: target !== null && name !== ""
    readonly property var modelValue: active ? target[name] : undefined

    // The model's value, to be shown by the control.
    signal received(var value)

    function isEmpty(v) {
        return v === undefined || v === null || v === ""
                || (typeof v === "number" && isNaN(v))
                || (v instanceof Date && isNaN(v.getTime()))
    }

    function equal(a, b) {
        if (isEmpty(a) || isEmpty(b))
            return isEmpty(a) && isEmpty(b)
        if (a instanceof Date || b instanceof Date)
            return a instanceof Date && b instanceof Date && a.getTime() === b.getTime()
        if (typeof a === "number" && typeof b === "number")
            return a === b || (isNaN(a) && isNaN(b))
        return String(a) === String(b)
    }

    function take() {
        if (!active || receiving || giving)
            return
        receiving = true
        received(modelValue)
        receiving = false
        // What the control made of it (a flattened line, say) flows back.
        if (writesBackOnLoad)
            give()
    }

    function give() {
        if (!active || receiving || giving || equal(target[name], read()))
            return
        let value = read()
        // A number property takes the number a text spells; an emptied or half-typed
        // text leaves it as it is (a whole-number field writes its "0" when editing ends).
        if (typeof target[name] === "number" && typeof value === "string") {
            value = value.trim() === "" ? NaN : Number(value)
            if (isNaN(value))
                return
        }
        giving = true
        try {
            target[name] = value
        } finally {
            giving = false
        }
    }

    onModelValueChanged: take()
    onActiveChanged: take()
}
