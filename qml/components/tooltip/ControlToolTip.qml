import QtQuick

// The tool tip of a field control (text field, check box, combo box, label,
// button), made only once the control has a tip text: a record page holds hundreds
// of controls and very few of them have one. Not an item, so that the pages'
// walks over their controls never meet it.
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

    readonly property Component tipComponent: Component {
        ToolTip {
            objectName: root.toolTipObjectName
            parent: root.control
            visible: root.shown && root.text !== ""
            text: root.text
            delay: 500
            showOnFullWidth: root.showFullToolTip
            width: (root.showFullToolTip ? textWidth : Math.min(textWidth, 350)) + 20
        }
    }

    function make() {
        if (tip === null && text !== "" && control)
            tip = tipComponent.createObject(control)
    }

    onTextChanged: make()
    Component.onCompleted: make()
}
