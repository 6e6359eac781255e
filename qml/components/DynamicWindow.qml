import QtQuick
import QtQuick.Window
import tms.utils 1.0

// The top-level window of one page that the window factory opens: it loads the
// page, takes its title and size limits, lets the page refuse a close and leaves
// the factory's window list when it closes.
Window {
    id: root

    property string pageName
    property string windowName: pageName
    property bool tabPanelCompactMode: false
    property bool saveWindowState: true
    readonly property Item page: d.page

    function loadPage(name, properties) {
        if (name !== pageName)
            pageName = name
        if (pageName === "")
            return
        const component = Qt.createComponent("qrc:///qml/pages/" + pageName + ".qml")
        if (component.status !== Component.Ready) {
            console.warn(component.errorString())
            return
        }
        const page = component.createObject(root.contentItem, properties || {})
        if (!page)
            return
        page.anchors.fill = root.contentItem
        d.page = page
        title = page.title || ""
        minimumWidth = page.minimumWidth || 0
        minimumHeight = page.minimumHeight || 0
        if (page.maximumWidth !== undefined)
            maximumWidth = page.maximumWidth
        if (page.maximumHeight !== undefined)
            maximumHeight = page.maximumHeight
        if (page.preferredWidth !== undefined && page.preferredWidth !== -1)
            width = Math.min(page.preferredWidth, screen.width)
        if (page.preferredHeight !== undefined && page.preferredHeight !== -1)
            height = Math.min(page.preferredHeight, screen.height)
        if (typeof page.windowName === "string" && page.windowName !== "")
            windowName = page.windowName
        if (page.tabPanelCompactMode !== undefined)
            page.tabPanelCompactMode = tabPanelCompactMode
        d.connect(page)
    }

    minimumWidth: 300
    minimumHeight: 300

    Component.onCompleted: loadPage(pageName)

    onClosing: function(close) {
        if (!d.forceClose && d.page && d.page.closing)
            d.page.closing(close)
        if (!close.accepted)
            return
        const list = WindowFactory.windowsList
        const index = list.indexOf(root)
        if (index >= 0)
            list[index] = null
        root.destroy()
    }

    QtObject {
        id: d

        property Item page: null
        property bool forceClose: false

        function connect(page) {
            if (page.forceClose)
                page.forceClose.connect(function() {
                    d.forceClose = true
                    root.close()
                })
            if (page.close)
                page.close.connect(function() { root.close() })
            if (page.titleChanged)
                page.titleChanged.connect(function() { root.title = page.title })
            if (page.tabPanelCompactModeChanged)
                page.tabPanelCompactModeChanged.connect(function() {
                    root.tabPanelCompactMode = page.tabPanelCompactMode
                })
        }
    }
}
