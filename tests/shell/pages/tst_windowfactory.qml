import QtQuick
import QtTest
import tms.models 1.0
import tms.test 1.0
import tms.utils 1.0

// The window factory: editor and table tables, reuse by title, the rights checks
// per rights mask, the parent rule, names it does not know and the host a closed
// window keeps for the next one.
Item {
    id: root

    width: 400
    height: 300

    // Auto-nulled once the window it holds is deleted.
    property QtObject watched: null

    Item {
        id: owner

        property string analyticsName: "Drivers List"
    }

    TestCase {
        name: "WindowFactory"
        when: windowShown

        function initTestCase() {
            WindowFactory.mainWindow = root
        }

        function cleanup() {
            TestRights.set(4, [])
            const list = WindowFactory.windowsList
            for (let i = 0; i < list.length; ++i) {
                if (list[i])
                    list[i].destroy()
            }
            WindowFactory.windowsList = []
            WindowFactory.preparesOrderWindows = false
            WindowFactory.d.preparing.stop()
            for (const kept of [WindowFactory.d.spare, WindowFactory.d.preparedOrder, WindowFactory.d.orderHost]) {
                if (kept)
                    kept.destroy()
            }
            WindowFactory.d.spare = null
            WindowFactory.d.preparedOrder = null
            WindowFactory.d.orderHost = null
            root.watched = null
            wait(0)
        }

        // Closes a shown window as its close button does.
        function closeShown(window) {
            window.saveWindowState = false
            window.close()
            compare(WindowFactory.windowsList.indexOf(window), -1)
        }

        // A closed top-level window gives up its page and hosts the next top-level
        // window as a new host would: nothing of the page or its opener stays.
        function test_closedWindowHostsNext() {
            const first = WindowFactory.editViewWindow("trailers", 5)
            first.show()
            first.popupOpened(true, 1200, 900)
            compare(first.minimumWidth, 1250)
            closeShown(first)
            verify(!first.visible)
            tryVerify(() => first.page === null)
            const next = WindowFactory.editViewWindow("accounts", "")
            compare(next, first)
            compare(next.page.name, "accounts")
            compare(next.title, "Account")
            compare(next.windowName, "accounts_view")
            compare(next.minimumWidth, 600)
            compare(next.maximumHeight, 330)
            verify(next.saveWindowState)
            compare(next.d.isOpen, false)
            // A window with a parent is made anew: the spare is kept for a top-level one.
            const child = WindowFactory.editViewWindow("trailers", 6, owner)
            verify(child !== first)
        }

        function test_closedWindowDestroyed_data() {
            return [
                {tag: "with a parent", parent: true, maximized: false, spare: false},
                {tag: "maximized", parent: false, maximized: true, spare: false},
                {tag: "a spare kept already", parent: false, maximized: false, spare: true},
            ]
        }

        function test_closedWindowDestroyed(data) {
            const other = data.spare ? WindowFactory.editViewWindow("trailers", 7) : null
            const window = WindowFactory.editViewWindow("trailers", 8, data.parent ? owner : undefined)
            if (other) {
                other.show()
                closeShown(other)
                compare(WindowFactory.d.spare, other)
            }
            root.watched = window
            window.show()
            if (data.maximized)
                window.visibility = Window.Maximized
            closeShown(window)
            tryVerify(() => root.watched === null)
        }

        // The windows a kept window owns close with it, as they would if it were destroyed.
        function test_ownedWindowsGoWithTheirOwner() {
            const top = WindowFactory.editViewWindow("trailers", 9)
            top.show()
            const owned = WindowFactory.editViewWindow("changes_log", 10, top.page)
            compare(owned.transientParent, top)
            root.watched = owned
            closeShown(top)
            tryVerify(() => root.watched === null)
            tryVerify(() => top.page === null)
            compare(WindowFactory.d.spare, top)
        }

        // The order window made ahead: hidden and unlisted until an order opened
        // without a parent takes it, titled and loading that order as a window made
        // then would be. A closed order window hosts the next one made ahead.
        function test_preparedOrderWindow_data() {
            return [
                {tag: "stored order", id: 12, title: "Order - 12", itemId: "12", isNew: false},
                {tag: "new order", id: "", title: "Order", itemId: "", isNew: true},
            ]
        }

        function test_preparedOrderWindow(data) {
            WindowFactory.preparesOrderWindows = true
            // Only a closed order window sets the making ahead off.
            verify(!WindowFactory.d.preparing.running)
            WindowFactory.prepareOrderWindow()
            const prepared = WindowFactory.d.preparedOrder
            verify(prepared !== null)
            verify(prepared !== WindowFactory.d.spare)
            verify(!prepared.visible)
            compare(WindowFactory.windowsList.indexOf(prepared), -1)
            compare(prepared.page.name, "orders")
            compare(prepared.page.title, "Order")
            // Made and kept disabled, as a window opened for a record is, until it loads.
            compare(prepared.page.loadsOnOpen, true)
            compare(prepared.page.editModel.loading, false)
            compare(prepared.page.editModel.itemId, "")
            // A second call makes no second window.
            WindowFactory.prepareOrderWindow()
            compare(WindowFactory.d.preparedOrder, prepared)

            const window = WindowFactory.editViewWindow("orders", data.id)
            compare(window, prepared)
            compare(WindowFactory.d.preparedOrder, null)
            compare(window.title, data.title)
            compare(window.page.title, data.title)
            compare(window.windowName, "orders_view")
            compare([window.minimumWidth, window.minimumHeight], [700, 700])
            verify(WindowFactory.windowsList.indexOf(window) >= 0)
            compare(window.page.editModel.itemId, data.itemId)
            compare(window.page.editModel.isNew, data.isNew)
            // Found by its title as any other window.
            compare(WindowFactory.editViewWindow("orders", data.id), window)

            window.show()
            closeShown(window)
            tryVerify(() => window.page === null)
            compare(WindowFactory.d.orderHost, window)
            verify(WindowFactory.d.spare !== window)
            verify(WindowFactory.d.preparing.running)
            WindowFactory.d.preparing.stop()
            WindowFactory.prepareOrderWindow()
            compare(WindowFactory.d.preparedOrder, window)
            compare(WindowFactory.d.orderHost, null)
            compare(window.title, "Order")
            compare(window.page.editModel.itemId, "")
        }

        // Whatever else is opened leaves the order window made ahead where it is.
        function test_preparedOrderWindowKept_data() {
            return [
                {tag: "with a parent", name: "orders", id: 3, parent: true},
                {tag: "for a parent record", name: "orders", id: "", parentId: "4",
                    parentProperty: "billToCustomerId"},
                {tag: "a quote", name: "orders_quote", id: 5},
                {tag: "another editor", name: "trailers", id: 6},
            ]
        }

        function test_preparedOrderWindowKept(data) {
            WindowFactory.preparesOrderWindows = true
            WindowFactory.prepareOrderWindow()
            const prepared = WindowFactory.d.preparedOrder
            verify(prepared !== null)
            const window = WindowFactory.editViewWindow(data.name, data.id, data.parent ? owner : undefined,
                                                        data.parentId, data.parentProperty)
            verify(window !== null)
            verify(window !== prepared)
            compare(WindowFactory.d.preparedOrder, prepared)
            compare(prepared.page.editModel.itemId, "")
        }

        // None is made for a user who may not open orders, nor unless asked; one
        // made before the settings change is made again.
        function test_preparedOrderWindowRules() {
            WindowFactory.prepareOrderWindow()
            compare(WindowFactory.d.preparedOrder, null)
            WindowFactory.preparesOrderWindows = true
            TestRights.set(0, [Rights.string2right("trucks_view")])
            WindowFactory.prepareOrderWindow()
            compare(WindowFactory.d.preparedOrder, null)
            TestRights.set(0, [Rights.string2right("orders_view")])
            WindowFactory.prepareOrderWindow()
            const prepared = WindowFactory.d.preparedOrder
            verify(prepared !== null)
            Config.serverConfigReloaded()
            compare(WindowFactory.d.preparedOrder, null)
            compare(WindowFactory.d.orderHost, prepared)
            verify(WindowFactory.d.preparing.running)
            tryVerify(() => prepared.page === null)
            WindowFactory.d.preparing.stop()
            WindowFactory.prepareOrderWindow()
            compare(WindowFactory.d.preparedOrder, prepared)
        }

        function test_editorSettings_data() {
            return [
                {tag: "drivers", name: "drivers", title: "Driver", min: [700, 690], max: [16777215, 16777215],
                    preferred: [1200, 670], closeOnSave: false, refresh: true, button: "Ok"},
                {tag: "sms_history fixed", name: "sms_history", title: "Message", min: [610, 500], max: [610, 500],
                    preferred: [700, 670], closeOnSave: false, refresh: true, button: "Ok"},
                {tag: "order_groups", name: "order_groups", title: "Order Group", min: [400, 170],
                    max: [400, 170], preferred: [700, 670], closeOnSave: true, refresh: true, button: "Ok"},
                {tag: "orders", name: "orders", title: "Order", min: [700, 700], max: [16777215, 16777215],
                    preferred: [1350, 670], closeOnSave: false, refresh: true, button: "Ok"},
                {tag: "multipoint", name: "multipoint_inspections", title: "Multi-Point Vehicle Inspection",
                    min: [700, 670], max: [16777215, 16777215], preferred: [810, 670], closeOnSave: false,
                    refresh: true, button: "Ok"},
                {tag: "order_dispatch", name: "order_dispatch", title: "Dispatch Order", min: [700, 670],
                    max: [16777215, 16777215], preferred: [700, 670], closeOnSave: false, refresh: false,
                    button: "Ok"},
                {tag: "rate conf", name: "rate_conf_parse_preview", title: "Rate Confirmation Parse Preview",
                    min: [800, 670], max: [16777215, 16777215], preferred: [1350, 670], closeOnSave: true,
                    refresh: true, button: "Save"},
                {tag: "changes_log", name: "changes_log", title: "Changes Log", min: [620, 600],
                    max: [16777215, 16777215], preferred: [700, 670], closeOnSave: false, refresh: true,
                    button: "Ok"},
            ]
        }

        function test_editorSettings(data) {
            const window = WindowFactory.editViewWindow(data.name, "")
            verify(window !== null)
            const page = window.page
            verify(page !== null)
            compare(page.title, data.title)
            compare(window.title, data.title)
            compare(page.name, data.name)
            compare(page.windowName, data.name + "_view")
            compare([page.minimumWidth, page.minimumHeight], data.min)
            compare([page.maximumWidth, page.maximumHeight], data.max)
            compare([page.preferredWidth, page.preferredHeight], data.preferred)
            compare(page.closeOnSave, data.closeOnSave)
            compare(page.refreshEnabled, data.refresh)
            compare(page.saveAndCloseButtonText, data.button)
            compare(window.transientParent, null)
            compare(WindowFactory.windowsList.indexOf(window) >= 0, true)
        }

        function test_titlesAndReuse() {
            const first = WindowFactory.editViewWindow("changes_log", 1532)
            compare(first.title, "Changes Log - 1532")
            compare(WindowFactory.editViewWindow("changes_log", "1532"), first)
            const fresh = WindowFactory.editViewWindow("changes_log", 0)
            compare(fresh.title, "Changes Log")
            compare(WindowFactory.editViewWindow("changes_log"), fresh)
            verify(WindowFactory.editViewWindow("changes_log", 7) !== first)
            // The preview opens anew every time.
            const preview = WindowFactory.editViewWindow("rate_conf_parse_preview", "")
            verify(WindowFactory.editViewWindow("rate_conf_parse_preview", "") !== preview)
        }

        function test_cloneableByRight_data() {
            return [
                {tag: "may add orders", rights: [30], cloneable: true},
                {tag: "may not", rights: [29], cloneable: false},
            ]
        }

        function test_cloneableByRight(data) {
            TestRights.set(0, data.rights)
            compare(WindowFactory.editViewWindow("orders", "").page.cloneable, data.cloneable)
            compare(WindowFactory.editViewWindow("drivers", "").page.cloneable, false)
        }

        function test_parentRule() {
            const modal = WindowFactory.editViewWindow("changes_log", 5, owner)
            compare(modal.modality, Qt.WindowModal)
            compare(modal.transientParent, root.Window.window)
            compare(modal.page.parentAnalyticName, "Drivers List")
            const free = WindowFactory.editViewWindow("changes_log", 6)
            compare(free.modality, Qt.NonModal)
            compare(free.transientParent, null)
            // Two arguments: a visual item is the parent, anything else the properties.
            const byItem = WindowFactory.createWindow("../EditViewPage", owner)
            compare(byItem.transientParent, root.Window.window)
            const byProperties = WindowFactory.createWindow("../EditViewPage", {title: "Loose"})
            compare(byProperties.title, "Loose")
            compare(byProperties.transientParent, null)
        }

        function test_unknownNames() {
            const before = WindowFactory.windowsList.length
            compare(WindowFactory.editViewWindow("nope", 1), null)
            compare(WindowFactory.editViewWindow("Drivers", 1), null)
            compare(WindowFactory.tableWindow("nope"), null)
            compare(WindowFactory.createWindow("nope/Nowhere"), null)
            compare(WindowFactory.windowsList.length, before)
            WindowFactory.openEditView("nope", 1)
            compare(WindowFactory.windowsList.length, before)
        }

        function test_tableWindows_data() {
            return [
                {tag: "default", name: "driver_groups", title: "Driver Groups List", exportEnabled: true},
                {tag: "drivers", name: "drivers", title: "Drivers List", exportEnabled: true},
                {tag: "exception", name: "users", title: "Staff List", exportEnabled: true},
                {tag: "sms", name: "sms_history", title: "Message History", exportEnabled: true, child: "Message"},
                {tag: "zips", name: "zips", title: "Zips List", exportEnabled: false},
                {tag: "movement_history", name: "movement_history", title: "Movements History",
                    exportEnabled: true, child: "Movement", search: "truckUnitNumber"},
            ]
        }

        function test_tableWindows(data) {
            const window = WindowFactory.tableWindow(data.name)
            verify(window !== null)
            const page = window.page
            compare(page.title, data.title)
            compare(page.analyticsName, data.title)
            compare(window.windowName, data.name)
            compare(page.childItemName, data.child || "")
            compare(page.exportEnabled, data.exportEnabled)
            compare(page.openOnDoubleClick, true)
            if (data.search)
                compare(page.searchName, data.search)
            if (page.tableModel) {
                compare(page.tableModel.tableName, data.name)
                // The model lives and dies with the page.
                window.show()
                window.close()
                tryVerify(function() { return WindowFactory.windowsList.indexOf(window) < 0 })
            }
        }

        function test_tableWindowWithFilter() {
            const filter = Qt.createQmlObject("import tms.models 1.0; TableFilterModel {}", root)
            const window = WindowFactory.tableWindow("drivers", filter, owner)
            verify(window !== null)
            compare(window.modality === Qt.NonModal, true)
            compare(window.transientParent, root.Window.window)
            compare(window.page.tableModel.filterModel, filter)
        }

        function test_rights_data() {
            return [
                {tag: "administrator", type: 4, rights: [],
                    expect: {add: true, edit: true, view: true, list: true, del: true, imp: true},
                    orders: {add: true, imp: false}},
                {tag: "drivers view only", type: 0, rights: [1],
                    expect: {add: false, edit: false, view: true, list: true, del: false, imp: false},
                    orders: {add: false, imp: false}},
                {tag: "drivers all", type: 0, rights: [1, 2, 3, 4],
                    expect: {add: true, edit: true, view: true, list: true, del: true, imp: false},
                    orders: {add: false, imp: false}},
                {tag: "nothing", type: 0, rights: [],
                    expect: {add: false, edit: false, view: false, list: false, del: false, imp: false},
                    orders: {add: false, imp: false}},
            ]
        }

        function test_rights(data) {
            TestRights.set(data.type, data.rights)
            compare(WindowFactory.canAdd("drivers"), data.expect.add)
            compare(WindowFactory.canEdit("drivers"), data.expect.edit)
            compare(WindowFactory.canView("drivers"), data.expect.view)
            compare(WindowFactory.canViewList("drivers"), data.expect.list)
            compare(WindowFactory.canDelete("drivers"), data.expect.del)
            compare(WindowFactory.canImport("drivers"), data.expect.imp)
            compare(WindowFactory.canAdd("orders"), data.orders.add)
            compare(WindowFactory.canImport("orders"), false)
            // Tables whose records are never added, changed or opened, whatever the rights.
            compare(WindowFactory.canAdd("changes_log"), false)
            compare(WindowFactory.canEdit("changes_log"), false)
            compare(WindowFactory.canDelete("driver_charges"), false)
            compare(WindowFactory.canView("movements"), false)
            compare(WindowFactory.canViewList("zips"), true)
            compare(WindowFactory.canView("zips"), false)
        }

        function test_settlementRightsOpenScheduledJobs() {
            TestRights.set(0, [])
            compare(WindowFactory.canViewList("scheduled_jobs"), false)
            TestRights.set(0, [Rights.string2right("settlements_view"), Rights.string2right("settlements_edit"),
                               Rights.string2right("settlements_delete")])
            compare(WindowFactory.canViewList("scheduled_jobs"), true)
            compare(WindowFactory.canViewList("movements"), true)
            compare(WindowFactory.canEdit("scheduled_jobs"), true)
            compare(WindowFactory.canDelete("scheduled_jobs"), true)
            compare(WindowFactory.canAdd("scheduled_jobs"), false)
        }

        function test_singlePages() {
            const probe = Qt.createComponent("qrc:///qml/pages/planning/OrderPlanningPage.qml")
            if (probe.status !== Component.Ready)
                skip("the planning page is not part of this build")
            const first = WindowFactory.createWindow("planning/OrderPlanningPage")
            compare(WindowFactory.createWindow("planning/OrderPlanningPage"), first)
            first.show()
            first.close()
            tryVerify(function() { return WindowFactory.windowsList.indexOf(first) < 0 })
            // Its host may serve another page now: it no longer stands for this one.
            compare(WindowFactory.singlePages["planning/OrderPlanningPage"], null)
            tryVerify(() => first.page === null)
            const other = WindowFactory.editViewWindow("accounts", "")
            const again = WindowFactory.createWindow("planning/OrderPlanningPage")
            verify(again !== null && again !== other)
            compare(again.pageName, "planning/OrderPlanningPage")
        }
    }
}
