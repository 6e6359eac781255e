pragma Singleton

import QtQuick
import tms.models 1.0

// Opens and finds the program's windows: lists in the table window, records in
// the editor window, any other page by its path; every window is a window host.
// It decides titles and sizes, reuses an open window before making a second one,
// keeps the list of open windows and answers what the user may do on a table.
QtObject {
    id: root

    // The item that owns windows opened without a parent (the main page).
    property Item mainWindow: null
    // Pages of which at most one window is open: path -> its window.
    property var singlePages: ({
        "quickbooks/QuickBooksPage": null,
        "planning/OrderPlanningPage": null,
        "planning/OrderAccountingPage": null,
        "planning/settlements/SettlementsPage": null,
        "messengers/chat/ChatPage": null
    })
    // The windows made here, oldest first; a host empties its entry when it closes.
    property var windowsList: []
    // Whether, once an order window closes, one is made ahead for the next order
    // (the main page sets it).
    property bool preparesOrderWindows: false

    // The rights helper and the catalogues, loaded with the factory (see access).
    property QtObject d: QtObject {
        property QtObject rights: null
        property Component host: null
        // A closed top-level window without its page, for the next one (see release).
        property QtObject spare: null
        // An order window made ahead, hidden, for the next order (see prepareOrderWindow).
        property QtObject preparedOrder: null
        // A closed order window without its page, for the next order window made
        // ahead: a window shown before draws its next page sooner.
        property QtObject orderHost: null
        // After an order window closes, the next one is made once the user has had
        // a moment.
        property Timer preparing: Timer {
            interval: 500
            onTriggered: root.prepareOrderWindow()
        }

        // Editor settings per table name: title, minimum width and height, fixed size,
        // preferred width, and the other settings where they differ from the defaults.
        readonly property var editors: ({
            "drivers": [qsTr("Driver"), 700, 690, false, 1200],
            "locations": [qsTr("Location"), 700, 500, false, 880],
            "trucks": [qsTr("Truck"), 700, 600, false, 1100],
            "trailers": [qsTr("Trailer"), 700, 420, false, 800],
            "users": [qsTr("User"), 700, 700],
            "customers": [qsTr("Customer"), 650, 650],
            "orders": [qsTr("Order"), 700, 700, false, 1350, {cloneableByRight: true}],
            "orders_quote": [qsTr("Order"), 700, 670, false, 1350, {cloneableByRight: true}],
            "companies": [qsTr("Invoicing Company"), 700, 670],
            "vendors": [qsTr("Vendor"), 700, 700],
            "claims": [qsTr("Claim"), 650, 610],
            "sms_history": [qsTr("Message"), 610, 500, true],
            "changes_log": [qsTr("Changes Log"), 620, 600],
            "fuel_card_transactions": [qsTr("Fuel Card Transaction"), 700, 660],
            "fuel_cards": [qsTr("Fuel Card"), 500, 430],
            "express_codes": [qsTr("Express Code"), 700, 550, true],
            "config": [qsTr("Preferences"), 700, 670],
            "order_groups": [qsTr("Order Group"), 400, 170, true, 0, {closeOnSave: true}],
            "customer_groups": [qsTr("Customer Group"), 400, 150, true, 0, {closeOnSave: true}],
            "driver_groups": [qsTr("Driver Group"), 400, 170, true, 0, {closeOnSave: true}],
            "truck_groups": [qsTr("Truck Group"), 600, 210, true, 0, {closeOnSave: true}],
            "carriers": [qsTr("Carrier"), 700, 550],
            "carrier_charges": [qsTr("Carrier Charge"), 600, 280, true],
            "user_charges": [qsTr("User Charge"), 600, 500, true],
            "accounts": [qsTr("Account"), 600, 330, true],
            "settlements": [qsTr("Settlement"), 700, 450],
            "driver_recurring_charges": [qsTr("Recurring Charge"), 600, 620, true],
            "user_recurring_charges": [qsTr("Recurring Charge"), 600, 620, true],
            "maintenances": [qsTr("Maintenance"), 600, 600],
            "maintenance_files": [qsTr("Maintenance File"), 400, 200, true],
            "tolls": [qsTr("Toll"), 420, 440, true],
            "parts": [qsTr("Part"), 700, 400],
            "services": [qsTr("Service"), 500, 250, true],
            "stock_orders": [qsTr("Stock Order"), 650, 670],
            "work_orders": [qsTr("Work Order"), 650, 670],
            "warehouses": [qsTr("Warehouse"), 600, 300, true],
            "transition_orders": [qsTr("Transition Order"), 600, 400],
            "vehicle_inspections": [qsTr("Vehicle Inspection"), 810, 670],
            "multipoint_inspections": [qsTr("Multi-Point Vehicle Inspection"), 700, 670, false, 810],
            "tickets": [qsTr("Ticket"), 750, 700],
            "accidents": [qsTr("Accident"), 700, 670],
            "inspections": [qsTr("Driver Inspection"), 700, 420],
            "driver_charges": [qsTr("Driver Charge"), 600, 500, true],
            "order_dispatch": [qsTr("Dispatch Order"), 700, 670, false, 0, {saveEnabled: true, refreshEnabled: false}],
            "wire_codes": [qsTr("Wire Code"), 500, 430, true],
            "charges_codes": [qsTr("Charges Code"), 500, 430, true],
            "driver_pto": [qsTr("Driver PTO"), 400, 250, true],
            "tenders": [qsTr("Tender"), 700, 670, false, 1350],
            "rate_conf_parse_preview": [qsTr("Rate Confirmation Parse Preview"), 800, 670, false, 1350, {
                saveEnabled: true, closeOnSave: true, saveAndCloseButtonText: qsTr("Save"),
                processingText: qsTr("Processing..."), alwaysEnabled: true, multipleWindows: true}],
            "scheduled_jobs": [qsTr("Scheduled Job"), 600, 700],
            "transponders": [qsTr("Transponder"), 500, 430]
        })

        // Table windows that differ from the default: title, page document, child item name.
        readonly property var tables: ({
            "companies": [qsTr("Invoicing Companies List")],
            "vendors": [qsTr("Vendors List")],
            "sms_history": [qsTr("Message History"), "", "Message"],
            "express_codes": [qsTr("Express Codes List")],
            "parts": [qsTr("Stock"), "shop/CategoryTableViewPage"],
            "movement_history": [qsTr("Movements History"), "", "Movement"],
            "inspections": [qsTr("Driver Inspections List")],
            "multipoint_inspections": [qsTr("Multi-Point Vehicle Inspections List")],
            "driver_recurring_charges": [qsTr("Recurring Charges List")],
            "maintenances": [qsTr("Maintenance List")],
            "settlements": [qsTr("Settlements History"), "settlements/SettlementsListPage", "Settlement"],
            "tolls": ["", "tolls/TollsListPage"],
            "fuel_card_transactions": ["", "fuelCards/FuelCardTransactionsListPage"],
            "orders": ["", "OrdersListPage"],
            "users": [qsTr("Staff List")]
        })

        readonly property var noAdd: ["zips", "sms_history", "changes_log", "settlements", "movements",
            "driver_charges", "carrier_charges", "user_charges", "scheduled_jobs"]
        readonly property var noEdit: ["zips", "changes_log", "movements", "driver_charges", "carrier_charges",
            "user_charges"]
        readonly property var noView: ["zips", "movements", "driver_charges", "carrier_charges", "user_charges"]
        readonly property var importable: ["carriers", "trailers", "vendors", "tolls", "express_codes",
            "fuel_card_transactions", "drivers", "trucks", "customers", "locations"]
    }

    Component.onCompleted: {
        d.rights = Qt.createComponent("qrc:/qml/helpers/RightsAccess.qml").createObject(root)
        // An order page made ahead has read the settings of its time: it is made
        // again after they change.
        if (d.rights)
            d.rights.settingsChanged.connect(discardPreparedOrder)
    }

    function openEditView(name, id, parent) {
        showWindow(editViewWindow(name, id, parent))
    }

    function cloneEditView(name, itemId) {
        const window = editViewWindow(name, 0)
        if (!window)
            return
        window.page.clone(itemId)
        showWindow(window)
    }

    function openTable(name, parent) {
        showWindow(tableWindow(name, parent))
    }

    function openPage(name, parent) {
        showWindow(createWindow(name, parent))
    }

    function openPageMaximized(name, parent) {
        const window = createWindow(name, parent)
        if (!window)
            return
        window.visibility = Window.Maximized
        showWindow(window)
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
            window.showNormal()
    }

    // The editor window of a record (null for an unknown name); an open window of
    // the same title is returned as it is. id absent, empty or 0: a new record.
    function editViewWindow(name, id, parent, parentId, parentProperty) {
        const row = d.editors.hasOwnProperty(name) ? d.editors[name] : null
        if (!row)
            return null
        const extra = row[5] || {}
        const hasId = id !== undefined && id !== null && id !== "" && Number(id) !== 0
        const title = hasId ? row[0] + " - " + id : row[0]
        if (!extra.multipleWindows) {
            const open = findWindow(title)
            if (open)
                return open
        }
        // A stored record is asked for as its model is made, before the page; a quote
        // or a record given a parent is set up first and loaded after.
        const opensAtOnce = hasId && name !== "orders_quote" && (parentId === undefined || parentProperty === undefined)
        if (!parent && name === "orders" && parentId === undefined && parentProperty === undefined) {
            const prepared = takePreparedOrder(title)
            if (prepared) {
                prepared.page.load(hasId ? String(id) : "", extra.saveEnabled === true)
                return prepared
            }
        }
        const properties = editorProperties(name, title, opensAtOnce ? String(id) : "")
        const window = createWindow("../EditViewPage", properties, parent)
        if (!window)
            return null
        const page = window.page
        if (parent) {
            const analyticsName = getParentAnalyticsName(parent)
            if (analyticsName !== undefined)
                page.parentAnalyticName = analyticsName
        }
        if (name === "orders_quote" && page.editModel)
            page.editModel.makeQuote()
        if (parentId !== undefined && parentProperty !== undefined && page.editModel)
            page.editModel[parentProperty] = parentId
        if (parent && Qt.platform.os !== "osx")
            window.modality = Qt.WindowModal
        if (!opensAtOnce)
            page.load(hasId ? String(id) : "", extra.saveEnabled === true)
        page.copy.connect(cloneEditView)
        return window
    }

    // What an editor window of the table name is made with.
    function editorProperties(name, title, openingId) {
        const row = d.editors[name]
        const extra = row[5] || {}
        const minimumWidth = row[1]
        const minimumHeight = row[2]
        return {
            title: title,
            name: name,
            windowName: name + "_view",
            cloneable: extra.cloneableByRight === true && canAdd("orders"),
            closeOnSave: extra.closeOnSave === true,
            refreshEnabled: extra.refreshEnabled !== false,
            minimumWidth: minimumWidth,
            minimumHeight: minimumHeight,
            maximumWidth: row[3] ? minimumWidth : 16777215,
            maximumHeight: row[3] ? minimumHeight : 16777215,
            preferredWidth: row[4] ? row[4] : 700,
            preferredHeight: 670,
            saveAndCloseButtonText: extra.saveAndCloseButtonText || qsTr("Ok"),
            processingText: extra.processingText || "",
            alwaysEnabled: extra.alwaysEnabled === true,
            loadsOnOpen: true,
            openingId: openingId,
            openingSaveEnabled: extra.saveEnabled === true
        }
    }

    // Makes an order window ahead, unless one is made or the user may not open
    // orders: its page is most of an order window's opening, and dispatchers open
    // one order after another. It waits, hidden and without a record, for the next
    // order opened without a parent. It is hosted by the last closed order window
    // (a window shown before draws its next page sooner), else by a new one; never
    // by the kept spare, which serves every other window.
    function prepareOrderWindow() {
        if (d.preparedOrder || !preparesOrderWindows || !canView("orders"))
            return
        // A host whose last page is still being deleted stays for a later one.
        let window = d.orderHost && !d.orderHost.page ? d.orderHost : null
        if (window) {
            d.orderHost = null
        } else {
            const host = newHostComponent()
            window = host.status === Component.Ready
                    ? host.createObject(mainWindow, {transientParent: null, reusable: true}) : null
        }
        if (!window)
            return
        window.loadPage("../EditViewPage", editorProperties("orders", d.editors["orders"][0], ""))
        if (!window.page || !window.page.editModel) {
            window.destroy()
            return
        }
        window.page.copy.connect(cloneEditView)
        d.preparedOrder = window
    }

    // Gives up the order window made ahead, keeping its host, and makes another later.
    function discardPreparedOrder() {
        const window = d.preparedOrder
        if (!window)
            return
        d.preparedOrder = null
        window.clearPage()
        if (d.orderHost)
            window.destroy()
        else
            d.orderHost = window
        d.preparing.restart()
    }

    // The order window made ahead, titled and listed as opened; null when none is.
    function takePreparedOrder(title) {
        const window = d.preparedOrder
        if (!window)
            return null
        d.preparedOrder = null
        window.page.title = title
        // The place and size the last order window left, as a window made now reads them.
        window.pageLoaded()
        addWindow(window)
        return window
    }

    // tableWindow(name[, filterModel][, parent]): the list window of a table name.
    function tableWindow(name, second, third) {
        let filterModel = null
        let parent = null
        if (second instanceof TableFilterModel) {
            filterModel = second
            parent = third || null
        } else {
            parent = second || null
        }
        const row = d.tables.hasOwnProperty(name) ? d.tables[name] : []
        const title = row[0] ? row[0] : defaultTableTitle(name)
        const pageName = row[1] ? row[1] : "../TableViewPage"
        const childItemName = row[2] ? row[2] : ""
        const model = access().tableModel(name, filterModel)
        // A name neither catalogue nor this factory knows opens nothing.
        if (!model && !d.tables.hasOwnProperty(name))
            return null
        const window = createWindow(pageName, {
            title: title,
            analyticsName: title,
            windowName: name,
            tableModel: model,
            childItemName: childItemName
        }, parent)
        if (!window) {
            if (model)
                model.destroy()
            return null
        }
        let page = window.page
        if (model)
            model.changeParent(page)
        if (name === "zips" || name === "scheduled_jobs")
            page.exportEnabled = false
        if (name === "parts" && page.tableView)
            page = page.tableView
        if (name === "movement_history")
            page.searchName = "truckUnitNumber"
        page.openOnDoubleClick = true
        page.show()
        return window
    }

    // A window showing one file, centred, whose place is not kept.
    function fileWindow(fileData, fileName, imageRotation) {
        const window = newHost(null)
        if (!window)
            return null
        window.minimumWidth = 300
        window.minimumHeight = 300
        window.saveWindowState = false
        window.loadPage("FileViewerPage")
        addWindow(window)
        window.title = fileName
        const page = window.page
        if (page) {
            window.width = Math.max(page.width, 800)
            window.height = Math.max(page.height, 600)
            page.imageRotation = imageRotation
        }
        window.x = window.screen.width / 2 - window.width / 2
        window.y = window.screen.height / 2 - window.height / 2
        if (page)
            page.viewFile(fileData, fileName)
        window.show()
        return window
    }

    // createWindow(name[, properties][, parent]); with two arguments the second is
    // the parent when it is a visual item (an object with its own x).
    function createWindow(name, second, third) {
        let properties = {}
        let parent = null
        if (third !== undefined) {
            properties = second || {}
            parent = third
        } else if (second && typeof second === "object" && second.hasOwnProperty("x")) {
            parent = second
        } else if (second) {
            properties = second
        }
        const single = singlePages.hasOwnProperty(name)
        if (single) {
            const open = singlePages[name]
            if (open && windowsList.indexOf(open) >= 0)
                return open
        }
        const window = newHost(parent)
        if (!window)
            return null
        window.loadPage(name, properties)
        if (name !== "" && !window.page) {
            window.destroy()
            return null
        }
        if (single)
            singlePages[name] = window
        addWindow(window)
        return window
    }

    function canAdd(name) {
        if (d.noAdd.indexOf(name) >= 0)
            return false
        return hasRight(rightKey(name) + "_add")
    }

    function canEdit(name) {
        if (d.noEdit.indexOf(name) >= 0)
            return false
        return hasRight(rightKey(name) + "_edit") || (name === "scheduled_jobs" && hasRight("settlements_edit"))
    }

    function canView(name) {
        if (d.noView.indexOf(name) >= 0)
            return false
        return canViewList(name)
    }

    // Whether the user may open the list of a table ("zips" is open to all).
    function canViewList(name) {
        if (name === "zips")
            return true
        if (hasRight(rightKey(name) + "_view"))
            return true
        return (name === "scheduled_jobs" || name === "movements") && hasRight("settlements_view")
    }

    function canDelete(name) {
        if (d.noEdit.indexOf(name) >= 0)
            return false
        return hasRight(rightKey(name) + "_delete")
                || (name === "scheduled_jobs" && hasRight("settlements_delete"))
    }

    function canImport(name) {
        return d.importable.indexOf(name) >= 0 && hasRight(rightKey(name) + "_import")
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

    // "driver_groups" -> "Driver Groups List".
    function defaultTableTitle(name) {
        return String(name).split("_").map(function(word) {
            return word.charAt(0).toUpperCase() + word.slice(1)
        }).join(" ") + " " + qsTr("List")
    }

    // The open window of exactly that title, or null.
    function findWindow(title) {
        for (let i = 0; i < windowsList.length; ++i) {
            const window = windowsList[i]
            if (window && window.title === title)
                return window
        }
        return null
    }

    function hasRight(key) {
        return access() !== null && d.rights.hasRight(key)
    }

    // The rights group of a table, whose suffixed keys govern its list and editor.
    function rightKey(name) {
        return access() !== null ? d.rights.rightName(name) : name
    }

    // Made once the factory is complete, not inside the first binding that asks:
    // setting it there would change what that binding has just read.
    function access() {
        return d.rights
    }

    // The component of every window host, loaded once.
    function newHostComponent() {
        if (!d.host)
            d.host = Qt.createComponent("qrc:/qml/components/DynamicWindow.qml")
        return d.host
    }

    // A window host owned by the parent's window, else by the main page. Without a
    // parent it is a free top-level window, not kept above the main window.
    function newHost(parent) {
        newHostComponent()
        // The spare serves once its last page is gone.
        const spare = d.spare
        if (!parent && spare && !spare.page) {
            d.spare = null
            return spare
        }
        const owner = parent ? getParentWindow(parent) : mainWindow
        const window = d.host.status === Component.Ready
                ? (parent ? d.host.createObject(owner)
                          : d.host.createObject(owner, {transientParent: null, reusable: true}))
                : null
        if (!window)
            console.warn("Unable to create DynamicWindow, status:", d.host.status, ", error:", d.host.errorString())
        return window
    }

    // A window host that has closed. A top-level one made here is kept, without
    // its page, to host the next top-level window; any other is destroyed, as are
    // the windows it owns. Destroying a window empties Qt Quick's image cache of
    // every image no window shows, so the next window would read and decode all
    // its images again. A closed window is the factory's: nobody else destroys it.
    function release(window) {
        for (const name in singlePages) {
            if (singlePages[name] === window)
                singlePages[name] = null
        }
        for (let i = 0; i < windowsList.length; ++i) {
            const owned = windowsList[i]
            if (owned && owned !== window && owned.transientParent === window) {
                windowsList[i] = null
                owned.destroy()
            }
        }
        // A maximized or minimized window would come back so: only a plain one is kept.
        const plain = window.reusable && window.visibility === Window.Windowed
        if (window.windowName === "orders_view" && preparesOrderWindows) {
            d.preparing.restart()
            if (plain && !d.orderHost) {
                window.clearPage()
                d.orderHost = window
                return
            }
        }
        if (!plain || d.spare) {
            window.destroy()
            return
        }
        window.clearPage()
        d.spare = window
    }

    function addWindow(window) {
        const list = windowsList.filter(function(entry) { return entry !== null && entry !== undefined })
        list.push(window)
        windowsList = list
    }
}
