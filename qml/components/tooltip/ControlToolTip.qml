import QtQuick

// The tool tip of a field control (text field, check box, combo box, label,
// button), made the first time it is to show (the control hovered with a tip
// text): a record page holds hundreds of controls and very few of them are ever
// hovered. Not an item, so that the pages' walks over their controls never meet it.
QtObject {
    id: root

    required property Item control
    property string text
    // Whether the tip shows now (the control is hovered).
    property bool shown: false
    property bool showFullToolTip: false
    property string toolTipObjectName: "controlToolTip"
    // The tip, once made.
    property ToolTip tip: null

    function make() {
        if (tip !== null || !shown || text === "" || !control)
            return
        const made = Qt.createComponent("ToolTip.qml").createObject(control, {
            "objectName": root.toolTipObjectName,
            "parent": root.control,
            "delay": 500
        })
        if (!made)
            return
        made.text = Qt.binding(function() { return root.text })
        made.showOnFullWidth = Qt.binding(function() { return root.showFullToolTip })
        made.width = Qt.binding(function() {
            return (root.showFullToolTip ? made.textWidth : Math.min(made.textWidth, 350)) + 20
        })
        made.visible = Qt.binding(function() { return root.shown && root.text !== "" })
        tip = made
    }

    // A control made under the pointer reports `shown` from its first binding.
    onShownChanged: make()
    onTextChanged: make()
}
