.pragma library

// Makes a field control's tool tip (a ControlToolTip) the first time the control
// shows it: a record page holds hundreds of controls and very few of them are ever
// hovered. Answers the tip, `existing` when it was made already or is not wanted yet.
// `shown` tells whether the tip shows now; the control gives toolTipText and showFullToolTip.
function make(control, existing, objectName, shown) {
    if (existing !== null || !shown() || control.toolTipText === "")
        return existing
    const tip = Qt.createComponent("qrc:/qml/components/tooltip/ControlToolTip.qml").createObject(control, {
        "control": control,
        "toolTipObjectName": objectName
    })
    if (!tip)
        return null
    // Bound once made: the tip takes its name before it may show.
    tip.showFullToolTip = Qt.binding(function() { return control.showFullToolTip })
    tip.text = Qt.binding(function() { return control.toolTipText })
    tip.shown = Qt.binding(shown)
    return tip
}
