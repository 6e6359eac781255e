import QtQuick

// A popup made on its first use: a record page holds many popups (suggestion
// lists, tables, calendars, editors) and few of them ever open. `popup` stays
// null until make() or open() creates it from the component at `host`, and is
// kept afterwards.
QtObject {
    id: root

    // The item the popup is made at (its parent unless the popup names another).
    required property Item host
    default property Component component
    // The popup once made; null before.
    property QtObject popup: null
    readonly property bool opened: popup !== null && popup.opened
    readonly property bool visible: popup !== null && popup.visible

    // The popup, made when needed; null when it cannot be made.
    function make() {
        if (popup === null && component !== null && host !== null) {
            popup = component.createObject(host)
            if (popup === null)
                console.warn("A popup cannot be made:", component.errorString())
        }
        return popup
    }

    function open() {
        if (make() !== null)
            popup.open()
    }

    // Closing a popup never opened makes nothing.
    function close() {
        if (popup !== null)
            popup.close()
    }
}
