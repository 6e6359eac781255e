pragma Singleton

import QtQuick

// Opens and finds the program's windows. The shell adds the window hosts
// (editViewWindow, showWindow, canViewList); the object walks below serve every
// control that needs its window or the analytics name of its page.
QtObject {
    id: root

    // The item that owns windows opened without a parent (the main page).
    property Item mainWindow: null
    // The windows opened so far; a window empties its own entry when it closes.
    property var windowsList: []

    // The rights helper, loaded on first use (see hasRight).
    property QtObject d: QtObject {
        property QtObject rights: null
    }

    // The window the object lies in, or the topmost item when it is in none.
    function getParentWindow(object) {
        let current = object
        while (current && !(current instanceof Window) && current.parent)
            current = current.parent
        return current
    }

    // "Page" or "Page/Tab" of the nearest object with a non-empty analyticsName.
    function getParentAnalyticsName(object) {
        for (let current = object; current; current = current.parent) {
            const name = current.analyticsName
            if (typeof name === "string" && name !== "") {
                const tab = current.tabAnalyticsName
                return typeof tab === "string" && tab !== "" ? name + "/" + tab : name
            }
        }
        return undefined
    }

    // English singular of a table or tab title: "companies" -> "company", "orders" -> "order".
    function removePlural(text) {
        const word = String(text)
        if (word.endsWith("ies"))
            return word.slice(0, -3) + "y"
        if (word.endsWith("s") && !word.endsWith("ss"))
            return word.slice(0, -1)
        return word
    }

    // Whether the user may open the list of a table ("zips" is open to all).
    function canViewList(name) {
        if (name === "zips")
            return true
        const key = rightKey(name)
        if (hasRight(key + "_view"))
            return true
        return (name === "scheduled_jobs" || name === "movements") && hasRight("settlements_view")
    }

    function hasRight(key) {
        return access() !== null && d.rights.hasRight(key)
    }

    // The rights group of a table, whose suffixed keys govern its list and editor.
    function rightKey(name) {
        return access() !== null ? d.rights.rightName(name) : name
    }

    function access() {
        if (!d.rights)
            d.rights = Qt.createComponent("qrc:/qml/helpers/RightsAccess.qml").createObject(root)
        return d.rights
    }

    // A window host showing the page document `name` (relative to "qrc:///qml/pages/").
    // createWindow(name[, properties | parent][, parent]): a second argument with
    // its own x is the parent, anything else the initial properties.
    function createWindow(name, second, third) {
        let properties = {}
        let parent = null
        if (third !== undefined) {
            properties = second || {}
            parent = third
        } else if (second && second.hasOwnProperty("x")) {
            parent = second
        } else if (second) {
            properties = second
        }
        const component = Qt.createComponent("qrc:///qml/components/DynamicWindow.qml")
        const owner = parent ? getParentWindow(parent) : mainWindow
        const window = component.status === Component.Ready
                ? component.createObject(owner, parent ? {} : {transientParent: null}) : null
        if (!window) {
            console.warn("Unable to create DynamicWindow, status:", component.status, ", error:",
                         component.errorString())
            return null
        }
        window.loadPage(name, properties)
        windowsList = windowsList.filter(w => w !== null && w !== undefined).concat([window])
        return window
    }

    function showWindow(window) {
        if (!window)
            return
        if (window.visible) {
            window.raise()
            window.requestActivate()
        }
        if (window.visibility === Window.Maximized)
            window.showMaximized()
        else
            window.show()
    }

    function openPage(name, parent) {
        showWindow(createWindow(name, parent))
    }

    function openTable(name, parent) {
        showWindow(tableWindow(name, parent))
    }

    // The list window of a table, on the generic table page.
    function tableWindow(name, parent) {
        return null
    }

    // Seam for the shell's record editor windows: until they exist no window is
    // given, and callers ("Add New") do nothing.
    function editViewWindow(name, id, parent) {
        return null
    }
}
