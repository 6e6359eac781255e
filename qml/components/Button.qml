import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Controls.Imagine
import tms.enums 1.0
import tms.utils 1.0
import "tooltip/tipmaker.js" as TipMaker

// A push button that hides itself when the user lacks its rights and draws its
// background in one of the colour families.
Controls.Button {
    id: root

    // A right number or an array of them; unset, 0 or "" means no rule.
    property var rights
    property string toolTipText
    property bool showFullToolTip: false
    property int color: ButtonColors.None
    property bool alwaysEnabledOnReadOnly: false

    // Whether the user holds every right asked for (an object that is no right is not held).
    function holdsRights(wanted) {
        const holds = function(right) {
            return (typeof right === "number" || typeof right === "string") && Rights.hasRight(right)
        }
        return Array.isArray(wanted) ? wanted.every(holds) : holds(wanted)
    }

    implicitHeight: 30

    onHoveredChanged: d.makeTip()
    onToolTipTextChanged: d.makeTip()

    Component.onCompleted: {
        // The rule runs once: it only ever hides, and later changes of rights are not looked at.
        if (rights !== undefined && rights !== null && rights !== 0 && rights !== "" && !holdsRights(rights))
            visible = false
        d.initialPath = Imagine.path
        Imagine.path = Qt.binding(function() { return d.pathOf(root.color) })
    }

    QtObject {
        id: d

        property string initialPath
        // The tool tip, made when first shown.
        property QtObject tip: null

        function makeTip() {
            tip = TipMaker.make(root, tip, "buttonToolTip", function() { return root.hovered })
        }

        function pathOf(color) {
            switch (color) {
            case ButtonColors.Green:
                return "qrc:/imagine-assets/green-button"
            case ButtonColors.Orange:
                return "qrc:/imagine-assets/orange-button"
            case ButtonColors.Red:
                return "qrc:/imagine-assets/red-button"
            default:
                return initialPath
            }
        }
    }
}
