import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Controls.Imagine
import tms.utils 1.0
import "tooltip/tipmaker.js" as TipMaker

// A check box that edits a bool of a model (a mandatory one is always on and
// writes true) and that can build a list filter from its state.
Controls.CheckBox {
    id: root

    property QtObject bindingTarget: null
    property string bindingProperty
    property string toolTipText
    property bool showFullToolTip: false
    property bool mandatory: false
    property bool isReadOnly: false
    property string filter
    property string searchName
    property int defaultFilter: -1

    signal changed()

    function getJsonSearchLine() {
        if (defaultFilter < 0)
            return ""
        return HttpFilterFormatter.formatColumnFilter(searchName, defaultFilter, checked)
    }

    function setFilter() {
        const line = getJsonSearchLine()
        if (line !== filter) {
            filter = line
            changed()
        }
    }

    enabled: !isReadOnly
    Imagine.path: "qrc:/imagine-assets"

    onCheckedChanged: {
        if (d.bound && mandatory && !checked)
            checked = true
        d.give()
        setFilter()
    }
    onMandatoryChanged: d.give()
    onHoveredChanged: d.makeTip()
    onToolTipTextChanged: d.makeTip()
    onBindingTargetChanged: d.force()
    onBindingPropertyChanged: d.force()
    Component.onCompleted: d.force()

    QtObject {
        id: d

        readonly property bool bound: root.bindingTarget !== null && root.bindingProperty !== ""
        // The model's value, followed so that a mandatory box sees a load (or any
        // other write) that turns the value off while the box stays on.
        readonly property bool held: bound && !!root.bindingTarget[root.bindingProperty]

        // The tool tip, made when first shown.
        property QtObject tip: null

        onHeldChanged: force()

        function makeTip() {
            tip = TipMaker.make(root, tip, "controlToolTip", function() { return root.hovered })
        }

        // Writes the box's state to the model. Only a change of the box writes:
        // a box that comes to a model (when created or given another one) takes
        // the model's value first and never writes its own old state into it.
        function give() {
            if (!bound)
                return
            const value = root.checked || root.mandatory
            if (root.bindingTarget[root.bindingProperty] !== value)
                root.bindingTarget[root.bindingProperty] = value
        }

        // A mandatory box is on, so its model holds true whatever was loaded into it.
        function force() {
            if (bound && root.mandatory && !held)
                root.bindingTarget[root.bindingProperty] = true
        }
    }

    Binding {
        target: root
        property: "checked"
        when: d.bound
        value: root.mandatory || (d.bound && !!root.bindingTarget[root.bindingProperty])
        restoreMode: Binding.RestoreNone
    }
}
