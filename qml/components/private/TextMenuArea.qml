import QtQuick

// The right-button area over a text control: opens the text menu at the pointer
// and keeps the control's selection. The menu is made on first use: a record page
// holds many text controls and the menu opens on few of them.
MouseArea {
    id: root

    required property Item field
    // The menu, once made.
    property QtObject menu: null

    anchors.fill: parent
    acceptedButtons: Qt.RightButton
    enabled: field.enabled
    cursorShape: Qt.IBeamCursor
    onPressed: function(mouse) {
        const start = field.selectionStart
        const end = field.selectionEnd
        if (!menu)
            menu = Qt.createComponent("../TextContextMenu.qml").createObject(root, {"target": field})
        menu.popup(field, mouse.x, mouse.y)
        field.select(start, end)
    }
}
