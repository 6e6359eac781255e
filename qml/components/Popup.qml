import QtQuick
import QtQuick.Controls as Controls
import tms.utils 1.0

// A popup that stays inside its window: when it would start above or left of the
// window, its content and background are moved in (its own x and y stay as bound).
Controls.Popup {
    id: root

    property bool closeButtonVisible: false
    property int xOffset: 0
    property int yOffset: 0

    function ensureFit() {
        const overlay = Controls.Overlay.overlay
        if (!root.parent || !overlay)
            return
        const position = root.parent.mapToItem(overlay, root.x, root.y)
        root.yOffset = position.y < 0 ? -position.y : 0
        root.xOffset = position.x < 0 ? -position.x : 0
        d.shift(root.contentItem, "content")
        d.shift(root.background, "background")
    }

    onXChanged: ensureFit()
    onYChanged: ensureFit()
    onAboutToShow: {
        ensureFit()
        // Usage events of what opens here name the page (and tab) it opened from.
        let page = root.parent
        while (page && typeof page.analyticsName !== "string")
            page = page.parent
        let holder = page
        while (holder && typeof holder.parentAnalyticName !== "string")
            holder = holder.parent
        if (holder) {
            const name = WindowFactory.getParentAnalyticsName(page)
            if (name !== undefined)
                holder.parentAnalyticName = name
        }
    }

    QtObject {
        id: d

        property var shifted: ({})

        // Moves an item by the offsets; an item that was replaced gets its own transform back.
        function shift(item, slot) {
            const previous = shifted[slot]
            if (previous && previous.item !== item && previous.item)
                previous.item.transform = previous.transform
            if (!item) {
                delete shifted[slot]
                return
            }
            if (!previous || previous.item !== item) {
                shifted[slot] = { "item": item, "transform": item.transform }
                item.transform = [offset]
            }
        }

        readonly property Translate offset: Translate {
            x: root.xOffset
            y: root.yOffset
        }
    }

    // Every frame while shown: the window may move the popup's parent at any time.
    Connections {
        target: root.visible && root.parent && root.parent.Window ? root.parent.Window.window : null
        function onAfterAnimating() {
            root.ensureFit()
        }
    }

    // The close button, made the first time the popup shows with it: most popups
    // of a page never open.
    Loader {
        readonly property bool wanted: root.visible && root.closeButtonVisible

        x: root.width - root.leftPadding - root.rightPadding - 15
        y: 0
        z: 10
        width: 15
        height: 15
        active: false
        onWantedChanged: {
            if (wanted)
                active = true
        }

        sourceComponent: Image {
            objectName: "popupCloseButton"
            visible: root.closeButtonVisible
            source: "qrc:/images/close.png"

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.close()
            }
        }
    }
}
