import QtQuick
import QtQuick.Window
import tms.utils 1.0

// The top-level window of one list, editor or single page. It loads the page,
// takes its title and size limits, gives it back the place, size and tab-panel
// mode of the last window of the same name, lets the page refuse a close, grows
// while a popup of the page needs more room and keeps itself on the screens.
Window {
    id: root

    // The page document relative to "qrc:///qml/pages/", without ".qml".
    property string pageName
    // The name the window's state is stored under; the page's own windowName wins.
    property string windowName: pageName
    property bool tabPanelCompactMode: false
    property bool saveWindowState: true
    readonly property Item page: d.page
    // Qt.platform.os unless a test pretends another platform.
    property string platform: Qt.platform.os
    // Made by the window factory, which keeps it once closed to host its next window.
    property bool reusable: false

    // Private state; open to the tests.
    readonly property QtObject d: QtObject {
        property Item page: null
        property bool forceClose: false
        // A popup of the page has enlarged the window.
        property bool isOpen: false
        property int oldWidth: 0
        property int oldHeight: 0
        property int oldMinimumWidth: 0
        property int oldMinimumHeight: 0
        // The area all screens span, and the size of the window's own screen.
        property int screenMinX: 0
        property int screenMaxX: 0
        property int screenMinY: 0
        property int screenMaxY: 0
        property int screenWidth: 0
        property int screenHeight: 0
    }

    function loadPage(name, properties) {
        if (name !== pageName)
            pageName = name
        if (pageName === "" || d.page)
            return
        const component = Qt.createComponent("qrc:///qml/pages/" + pageName + ".qml")
        if (component.status !== Component.Ready) {
            console.warn("DynamicWindow: cannot load page", pageName, component.errorString())
            return
        }
        const item = component.createObject(root.contentItem, properties || {})
        if (!item) {
            console.warn("DynamicWindow: cannot create page", pageName, component.errorString())
            return
        }
        item.anchors.fill = root.contentItem
        d.page = item
        pageLoaded()
    }

    // Gives up the page and what the page and its opener set, as a new host has
    // none of them; the place and size stay until the next page sets its own.
    // The page is gone, and `page` null, once its deletion has run.
    function clearPage() {
        if (d.page)
            d.page.destroy()
        pageName = ""
        windowName = Qt.binding(function() { return root.pageName })
        title = ""
        tabPanelCompactMode = false
        saveWindowState = true
        platform = Qt.platform.os
        flags = Qt.Window
        modality = Qt.NonModal
        minimumWidth = 300
        minimumHeight = 300
        maximumWidth = 16777215
        maximumHeight = 16777215
        d.forceClose = false
        d.isOpen = false
        d.oldWidth = 0
        d.oldHeight = 0
        d.oldMinimumWidth = 0
        d.oldMinimumHeight = 0
    }

    function isWindows() {
        return platform === "windows"
    }

    function isMac() {
        return platform === "osx" || platform === "macos"
    }

    function storageKey() {
        // Only the first "/" is replaced: stored keys of nested pages keep the rest.
        return "WindowOptions_" + Rights.userId + "_" + windowName.replace("/", "_")
    }

    function pageLoaded() {
        const p = d.page
        if (p.title !== undefined)
            title = p.title
        if (p.minimumHeight !== undefined)
            minimumHeight = p.minimumHeight
        if (p.minimumWidth !== undefined)
            minimumWidth = p.minimumWidth
        if (p.maximumHeight !== undefined)
            maximumHeight = p.maximumHeight
        if (p.maximumWidth !== undefined)
            maximumWidth = p.maximumWidth
        // macOS shows a maximize button on fixed-size windows otherwise.
        if (isMac() && minimumWidth === maximumWidth && minimumHeight === maximumHeight)
            flags = Qt.Window | Qt.WindowTitleHint | Qt.WindowMinimizeButtonHint | Qt.WindowCloseButtonHint
                    | Qt.CustomizeWindowHint
        computeScreenArea()
        if (p.preferredHeight !== undefined && p.preferredHeight !== -1)
            height = Math.min(p.preferredHeight, d.screenHeight)
        if (p.preferredWidth !== undefined && p.preferredWidth !== -1)
            width = Math.min(p.preferredWidth, d.screenWidth)
        // A new window has no size yet: it opens at least as big as its page needs.
        width = Math.max(width, minimumWidth)
        height = Math.max(height, minimumHeight)
        if (typeof p.windowName === "string" && p.windowName !== "")
            windowName = p.windowName
        restoreState(Config.getLocalValue(storageKey()))
        if (p.tabPanelCompactMode !== undefined)
            p.tabPanelCompactMode = tabPanelCompactMode
    }

    function computeScreenArea() {
        const own = root.screen
        d.screenMinX = own.virtualX
        d.screenMaxX = own.width
        d.screenMinY = own.virtualY
        d.screenMaxY = own.height
        d.screenWidth = own.width
        d.screenHeight = own.height
        const screens = Qt.application.screens
        for (let i = 0; i < screens.length; ++i) {
            const s = screens[i]
            d.screenMinX = Math.min(d.screenMinX, s.virtualX)
            d.screenMinY = Math.min(d.screenMinY, s.virtualY)
            d.screenMaxX = Math.max(d.screenMaxX, s.virtualX + s.width)
            d.screenMaxY = Math.max(d.screenMaxY, s.virtualY + s.height)
        }
    }

    // A stored value is "maximized:x:y:width:height[:compact]". A value with a field
    // that is no number counts as none; huge or negative numbers end on the screen.
    function restoreState(value) {
        const text = value === undefined || value === null ? "" : String(value)
        const fields = text === "" ? [] : text.split(":")
        if (fields.length < 5)
            return
        const numbers = []
        for (let i = 0; i < 5; ++i) {
            const n = fields[i].trim() === "" ? NaN : Number(fields[i])
            if (!isFinite(n))
                return
            // Far beyond any screen, yet safe for the window's integer geometry.
            numbers.push(Math.round(Math.max(-1000000, Math.min(1000000, n))))
        }
        tabPanelCompactMode = fields.length > 5 && Number(fields[5]) === 1

        let maximized = numbers[0] === 1
        if ((flags & Qt.CustomizeWindowHint) && !(flags & Qt.WindowMaximizeButtonHint))
            maximized = false

        x = numbers[1]
        if (!maximized)
            y = numbers[2] <= d.screenMinY ? d.screenMinY + (isWindows() ? 23 : 0) : numbers[2]
        else
            y = numbers[2]
        keepOnScreen(minimumWidth, minimumHeight)

        if (maximized) {
            visibility = Window.Maximized
            return
        }
        let w = Math.min(numbers[3], d.screenWidth)
        let h = Math.min(numbers[4], d.screenHeight)
        if (isMac()) {
            if (minimumWidth > 0)
                w = Math.max(w, minimumWidth)
            if (maximumWidth > 0)
                w = Math.min(w, maximumWidth)
            if (minimumHeight > 0)
                h = Math.max(h, minimumHeight)
            if (maximumHeight > 0)
                h = Math.min(h, maximumHeight)
        }
        // A negative or zero size from a damaged value gives the smallest window.
        w = Math.max(w, minimumWidth, 1)
        h = Math.max(h, minimumHeight, 1)
        width = w
        height = h
        keepOnScreen(w, h)
    }

    function keepOnScreen(w, h) {
        if (x < d.screenMinX)
            x = d.screenMinX
        else if (x + w > d.screenMaxX)
            x = d.screenMaxX - w
        if (y < d.screenMinY)
            y = d.screenMinY
        else if (y + h > d.screenMaxY)
            y = d.screenMaxY - h
    }

    function stateValue() {
        // Never less than the page's minimum, whatever size the window was given.
        return [visibility === Window.Maximized ? 1 : 0, x, y, Math.max(width, minimumWidth),
                Math.max(height, minimumHeight), tabPanelCompactMode ? 1 : 0].join(":")
    }

    function saveState() {
        if (saveWindowState)
            Config.setLocalValue(storageKey(), stateValue())
    }

    function removeFromWindowsList() {
        const list = WindowFactory.windowsList
        if (!list)
            return
        for (let i = 0; i < list.length; ++i) {
            if (list[i] === root)
                list[i] = null
        }
    }

    function popupOpened(opened, newWidth, newHeight) {
        if (opened) {
            const needWidth = newWidth + 50
            const needHeight = newHeight + 50
            if (!d.isOpen) {
                d.oldWidth = 0
                d.oldHeight = 0
                d.oldMinimumWidth = 0
                d.oldMinimumHeight = 0
            }
            // The size is read before the minimum is raised: raising it resizes the window.
            const currentWidth = width
            const currentHeight = height
            // Only the first popup's values are remembered: they are what comes back.
            if (minimumWidth < needWidth) {
                if (d.oldMinimumWidth === 0)
                    d.oldMinimumWidth = minimumWidth
                minimumWidth = needWidth
            }
            if (minimumHeight < needHeight) {
                if (d.oldMinimumHeight === 0)
                    d.oldMinimumHeight = minimumHeight
                minimumHeight = needHeight
            }
            if (currentWidth < needWidth) {
                if (d.oldWidth === 0)
                    d.oldWidth = currentWidth
                width = needWidth
            }
            if (currentHeight < needHeight) {
                if (d.oldHeight === 0)
                    d.oldHeight = currentHeight
                height = needHeight
            }
            d.isOpen = true
        } else {
            if (d.oldMinimumHeight > 0)
                minimumHeight = d.oldMinimumHeight
            if (d.oldMinimumWidth > 0)
                minimumWidth = d.oldMinimumWidth
            if (d.oldHeight > 0)
                height = d.oldHeight
            if (d.oldWidth > 0)
                width = d.oldWidth
            d.oldWidth = 0
            d.oldHeight = 0
            d.oldMinimumWidth = 0
            d.oldMinimumHeight = 0
            d.isOpen = false
        }
    }

    minimumWidth: 300
    minimumHeight: 300

    // On Windows the y of a window at the top edge counts from the page, not the title bar.
    onYChanged: {
        if (isWindows() && y <= d.screenMinY && d.screenMaxY > d.screenMinY)
            y = d.screenMinY + 23
    }

    onClosing: close => {
        if (!d.forceClose && d.page && typeof d.page.closing === "function")
            d.page.closing(close)
        if (!close.accepted) {
            d.forceClose = false
            return
        }
        removeFromWindowsList()
        saveState()
        WindowFactory.release(root)
    }

    Component.onCompleted: loadPage(pageName)

    Connections {
        target: d.page
        ignoreUnknownSignals: true

        function onTitleChanged() {
            root.title = d.page.title
        }
        function onTabPanelCompactModeChanged() {
            root.tabPanelCompactMode = d.page.tabPanelCompactMode
        }
        function onForceClose() {
            d.forceClose = true
            root.close()
        }
        function onClose() {
            root.close()
        }
        function onPopupOpened(opened, newWidth, newHeight) {
            root.popupOpened(opened, newWidth, newHeight)
        }
    }
}
