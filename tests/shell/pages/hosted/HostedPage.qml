import QtQuick
import "qrc:/qml/components" as C

// A page for the window host tests: it may refuse to close, asks for room for a
// popup and carries a tab-panel mode.
C.Page {
    id: root

    property bool refuse: false
    property bool tabPanelCompactMode: false

    signal popupOpened(bool opened, int newWidth, int newHeight)
    signal close()

    title: "Hosted page"
    minimumWidth: 320
    minimumHeight: 310
    windowName: "tests/hosted/Page"

    onClosing: event => {
        if (refuse)
            event.accepted = false
    }
}
