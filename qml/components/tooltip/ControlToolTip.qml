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
        if (tip === null && shown && text !== "" && control)
            tip = tipComponent.createObject(control)
    }

    onShownChanged: make()
    onTextChanged: make()
    Component.onCompleted: make()
}
