import QtQuick
import QtTest
import tms.test 1.0
import tms.utils 1.0

// The main page: which menus and items each user sees, the ELD menu, the
// dashboard and the update messages. The menu bar is placed as the root window does.
Item {
    id: root

    property QtObject page: null

    width: 1200
    height: 800

    // Every row starts from the same configuration; a row changes what it names.
    readonly property var baseConfig: ({
        CompanyName: "Northwind Freight",
        EdiTendersEnabled: "1",
        SmartReportEnabled: "1",
        EmailEnabled: true,
        SmsEnabled: true,
        HideShop: "0",
        ActiveEldProviders: [],
        ActiveWidgets: []
    })

    function createPage(userType, rights, config) {
        TestRights.set(userType, rights)
        const values = Object.assign({}, baseConfig, config || {})
        for (const key in values)
            Config.setValue(Config[key], values[key], 0, true)
        const component = Qt.createComponent("qrc:///qml/pages/MainPage.qml")
        if (component.status !== Component.Ready)
            throw new Error(component.errorString())
        page = component.createObject(root, {y: 40, width: root.width, height: root.height - 40})
        page.menuBar.parent = root
        page.menuBar.width = root.width
        return page
    }

    // "Title: item, item, Submenu{item, item}" with what a user sees of each menu.
    function shownItems(menu) {
        const out = []
        for (let i = 0; i < menu.count; ++i) {
            const item = menu.itemAt(i)
            if (item.subMenu)
                out.push(item.subMenu.title + "{" + shownItems(item.subMenu).join(", ") + "}")
            else if (item.height > 0)
                out.push(item.text === undefined ? "-" : item.text)
        }
        return out
    }

    function shownMenus(page) {
        const out = []
        for (let i = 0; i < page.menuBar.count; ++i) {
            const menu = page.menuBar.menuAt(i)
            out.push(menu.title + ": " + shownItems(menu).join(", "))
        }
        return out
    }

    function menuTitles(page) {
        const out = []
        for (let i = 0; i < page.menuBar.count; ++i)
            out.push(page.menuBar.menuAt(i).title)
        return out
    }

    function helpLine() {
        const items = ["Check for Updates"]
        if (Config.getTermsAndConditionsUrl() !== "")
            items.push("Terms and Conditions")
        if (Config.getPrivacyPolicyUrl() !== "")
            items.push("Privacy Policy")
        items.push("About")
        return "Help: " + items.join(", ")
    }

    // What the main page sees of the preferences window: its page and the page's close.
    Component {
        id: preferencesWindow

        QtObject {
            property QtObject page: QtObject {
                signal close()
            }
        }
    }

    TestCase {
        name: "MainPage"
        when: windowShown

        function cleanup() {
            if (root.page) {
                root.page.menuBar.destroy()
                root.page.destroy()
                root.page = null
            }
            for (const window of WindowFactory.windowsList) {
                if (window) {
                    window.saveWindowState = false
                    window.d.forceClose = true
                    window.close()
                }
            }
            WindowFactory.windowsList = []
        }

        function test_menus_data() {
            const adminMenus = [
                "Assets: Drivers, Trucks, Trailers, Fuel Cards, Transponders, Invoicing Companies, Vendors, Staff, -, "
                    + "Groups{Driver Groups, Truck Groups, Order Groups, Customer Groups}",
                "Operation: Orders, Order Planning, EDI Tenders, Load Boards, Locations, Customers, Carriers",
                "Safety: Tickets, Accidents, Claims, Driver Inspections, Vehicle Inspections, Maintenance",
                "Accounting: Invoicing, Generate Settlements, Settlements History, Recurring Driver Charges, "
                    + "Fuel Card Transactions, Tolls Transactions, Express Codes, Accounts, QuickBooks, -, "
                    + "Codes{Wire Codes, Charges Codes}",
                "Reports: Drivers Report, Trucks Report, Dispatch Report, Released Trailers, IFTA Report, "
                    + "Movements History, Drop Trailer Report, Tolls Report, Driver Charges Report, Mileage Report, "
                    + "Beta - Smart Report",
                "Shop: Stock, Services, Warehouses, Stock Orders, Work Orders, Transition Orders, Multi-Point Inspection",
                // Scanning is offered where the client carries a scanner library.
                "Tools: Preferences, -, Distance Calculator, Changes Log"
                    + (SystemInfo.scannerAvailable ? ", Scan Documents" : ""),
                "Messaging: Chat, Send Email, Text{Messages, Send Message, Message History}",
                helpLine()
            ]
            return [
                {tag: "administrator", userType: 4, rights: [], config: {}, menus: adminMenus},
                {tag: "administrator, HideShop 1", userType: 4, rights: [], config: {HideShop: "1"},
                 menus: adminMenus.filter(line => !line.startsWith("Shop:"))},
                {tag: "administrator, features off", userType: 4, rights: [],
                 config: {EdiTendersEnabled: "0", SmartReportEnabled: "0", EmailEnabled: false, SmsEnabled: false},
                 menus: adminMenus.map(line => line.replace("EDI Tenders, ", "").replace(", Beta - Smart Report", "")
                                              .replace(", Send Email, Text{Messages, Send Message, Message History}", ""))},
                {tag: "demo dispatcher", userType: 1, rights: [1, 5, 9, 21, 25, 26, 27, 29, 30, 31, 54, 55, 180],
                 config: {}, menus: [
                     "Assets: Drivers, Trucks, Trailers",
                     "Operation: Orders, Locations, Customers",
                     "Messaging: Chat",
                     helpLine()
                 ]},
                {tag: "only order groups", userType: 1, rights: [Rights.OrderGroupView], config: {}, menus: [
                     "Assets: -, Groups{Order Groups}",
                     "Messaging: Chat",
                     helpLine()
                 ]},
                {tag: "tenders switched off", userType: 1, rights: [Rights.OrderView, Rights.TendersView],
                 config: {EdiTendersEnabled: "0"}, menus: ["Operation: Orders", "Messaging: Chat", helpLine()]},
                {tag: "tenders switched on", userType: 1, rights: [Rights.OrderView, Rights.TendersView],
                 config: {}, menus: ["Operation: Orders, EDI Tenders", "Messaging: Chat", helpLine()]},
                {tag: "wire codes only", userType: 3, rights: [Rights.WireCodesView, Rights.SendSMS],
                 config: {SmsEnabled: false}, menus: ["Accounting: -, Codes{Wire Codes}", "Messaging: Chat", helpLine()]},
                {tag: "text messages", userType: 1, rights: [Rights.SmsHistoryView], config: {},
                 menus: ["Messaging: Chat, Text{Message History}", helpLine()]},
                {tag: "scanning", userType: 1, rights: [Rights.ScanDocuments], config: {},
                 menus: (SystemInfo.scannerAvailable ? ["Tools: Scan Documents"] : []).concat(["Messaging: Chat", helpLine()])},
                {tag: "no right at all", userType: 1, rights: [], config: {},
                 menus: ["Messaging: Chat", helpLine()]}
            ]
        }

        function test_menus(data) {
            const page = createPage(data.userType, data.rights, data.config)
            compare(shownMenus(page), data.menus)
            compare(page.title, "Northwind Freight")
            verify(WindowFactory.mainWindow === page)
        }

        // The bell at the right end of the bar, the search field left of it; neither is a menu.
        function test_bellAndSearchInTheBar() {
            const page = createPage(4, [])
            const bar = page.menuBar
            const bell = findChild(bar, "notificationsBell")
            const search = findChild(bar, "globalSearch")
            verify(bell && search)
            compare(bell.parent, bar)
            compare(search.parent, bar)
            compare(bell.x + bell.width, bar.width - 5)
            compare(bell.y + bell.height / 2, bar.height / 2)
            compare(search.x + search.width, bell.x - 5)
            compare(search.y, 5)
            compare(search.height, 30)
            compare(search.width, Math.min(page.width / 3, page.width - bar.contentWidth - bell.width - 10))
            compare(menuTitles(page).indexOf(""), -1)
            verify(search.x >= bar.contentWidth)
        }

        function test_screenshot() {
            const page = createPage(4, [], {ActiveWidgets: ["TopTenCustomers", "QuickAccess", "Orders", "DailyGross"],
                                            ActiveEldProviders: [{id: 3, name: "Rovilo Fleet"}]})
            tryVerify(() => menuTitles(page).indexOf("ELD") >= 0)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "mainpage-administrator")
        }

        // The dispatcher's Assets menu: the items he may not open take no room.
        function test_screenshotOfAMenu() {
            const page = createPage(1, [1, 5, 9, 21, 25, 26, 27, 29, 30, 31, 54, 55, 180])
            const menu = page.menuBar.menuAt(0)
            menu.popup(page, 0, 0)
            tryCompare(menu, "opened", true)
            PageScreenshot.waitForRendering(page)
            verify(menu.height < 200, menu.height)
            PageScreenshot.save(page, "mainpage-dispatcher-assets")
            menu.close()
        }

        function test_dashboard_data() {
            return [
                {tag: "three widgets", widgets: ["TopTenCustomers", "QuickAccess", "Orders"],
                 names: ["Quick Access", "Orders", "Top Customers"]},
                {tag: "unknown and wrong case skipped", widgets: ["orders", "Weather", "Dispatch"], names: ["Dispatch"]},
                {tag: "none", widgets: [], names: []}
            ]
        }

        function test_dashboard(data) {
            const page = createPage(4, [], {ActiveWidgets: data.widgets})
            const grid = findChild(page, "dashboardGrid")
            verify(grid)
            tryCompare(grid, "count", data.names.length)
            compare(findChild(page, "dashboard").visible, data.names.length > 0)
            const names = []
            for (let i = 0; i < grid.count; ++i) {
                tryVerify(() => grid.itemAtIndex(i) !== null)
                const tile = grid.itemAtIndex(i)
                compare([tile.width, tile.height], [330, 350])
                names.push(tile.name)
            }
            compare(names, data.names)
        }

        function eldEvent(action, id, name, active, provider) {
            return {provider: provider || "ELD", action: action, id: id, name: name || "", active: active}
        }

        function test_eldMenu() {
            const page = createPage(1, [Rights.ELD, Rights.OrderView], {
                ActiveEldProviders: [{id: 7, name: "Rovilo Fleet"}, {id: 9, name: "Rovilo OO"}]
            })
            const menu = page.d.eldMenu
            compare(menuTitles(page), ["Operation", "ELD", "Messaging", "Help"])
            tryCompare(menu, "count", 2)
            tryCompare(menu, "enabled", true)
            compare([menu.itemAt(0).text, menu.itemAt(1).text], ["Rovilo Fleet", "Rovilo OO"])

            const model = page.d.eldModel
            model.handleEvents(1006, eldEvent("update", 9, "Rovilo Owner Operators", true))
            tryCompare(menu.itemAt(1), "text", "Rovilo Owner Operators")
            model.handleEvents(1006, eldEvent("delete", 7))
            tryCompare(menu, "count", 1)
            compare(menuTitles(page), ["Operation", "ELD", "Messaging", "Help"])
            model.handleEvents(1006, eldEvent("update", 9, "Rovilo Owner Operators", false))
            compare(menuTitles(page), ["Operation", "Messaging", "Help"])
            tryCompare(menu, "count", 0)

            // Another provider's account changes nothing; a new ELD account brings the menu back.
            model.handleEvents(1006, eldEvent("create", 11, "Motive Fleet", true, "Motive"))
            compare(menuTitles(page), ["Operation", "Messaging", "Help"])
            model.handleEvents(1006, eldEvent("create", 12, "Rovilo New", true))
            compare(menuTitles(page), ["Operation", "ELD", "Messaging", "Help"])
            tryCompare(menu, "enabled", true)
            compare(menu.itemAt(0).text, "Rovilo New")
        }

        function test_eldMenuNeedsTheRight() {
            const page = createPage(1, [Rights.OrderView], {ActiveEldProviders: [{id: 7, name: "Rovilo Fleet"}]})
            compare(menuTitles(page), ["Operation", "Messaging", "Help"])
        }

        // Removing a menu after the ELD menu moved in does not lose its place before Messaging.
        function test_eldMenuFoundByTitle() {
            const page = createPage(4, [], {ActiveEldProviders: [{id: 7, name: "Rovilo Fleet"}]})
            const titles = menuTitles(page)
            compare(titles.slice(-3), ["ELD", "Messaging", "Help"])
            tryCompare(page.d.eldMenu, "enabled", true)
        }

        function test_eldPageClearsCacheForAnotherProvider() {
            const page = createPage(1, [Rights.ELD], {ActiveEldProviders: [{id: 7, name: "Rovilo Fleet"}]})
            const opened = []
            const open = (title) => {
                page.d.eldModel.finished(title, "https://" + title + ".example", "login-" + title, "secret-" + title)
                const window = WindowFactory.windowsList[WindowFactory.windowsList.length - 1]
                verify(window && window.page)
                opened.push(window.page.clearCache)
                return window
            }
            const first = open("A")
            compare(first.page.title, "ELD A")
            compare(first.page.login, "login-A")
            compare(first.page.password, "secret-A")
            compare(first.page.host, "https://A.example")
            open("A")
            open("B")
            open("B")
            open("A")
            compare(opened, [true, false, true, false, true])
        }

        // Against the stand-in: the chosen account's access data opens its tracking page,
        // also after an account before it left the menu. The demo accounts of the
        // tracking application are the freight company's ELD accounts 7 and 8.
        function test_eldAccountFromTheStandIn() {
            verify(TestStandIn.ready)
            const page = createPage(1, [Rights.ELD], {
                ActiveEldProviders: [{id: 7, name: "Rovilo Fleet"}, {id: 8, name: "Rovilo Owner Operators"}]
            })
            const menu = page.d.eldMenu
            tryCompare(menu, "count", 2)
            page.d.eldModel.handleEvents(1006, eldEvent("delete", 7))
            tryCompare(menu, "count", 1)
            const before = TestStandIn.requests("main/rovilo-view/8")
            menu.itemAt(0).triggered()
            tryVerify(() => WindowFactory.windowsList.length > 0, 10000)
            compare(TestStandIn.requests("main/rovilo-view/8"), before + 1)
            const window = WindowFactory.windowsList[WindowFactory.windowsList.length - 1]
            compare(window.title, "ELD Rovilo Owner Operators")
            compare(window.page.host, "https://oo.rovilo.example")
            compare(window.page.login, "oo@northwind.example")
            compare(window.page.password.length, 22)
            compare(window.page.clearCache, true)
        }

        function test_titleAfterPreferences() {
            const page = createPage(4, [])
            compare(page.title, "Northwind Freight")
            const preferences = preferencesWindow.createObject(root)
            page.followPreferences(preferences)
            Config.setValue(Config.CompanyName, "Northwind Freight & Sons", 0, true)
            compare(page.title, "Northwind Freight")
            preferences.page.close()
            compare(page.title, "Northwind Freight & Sons")
            preferences.destroy()
        }

        function test_updateMessages() {
            const page = createPage(4, [])
            const notifier = findChild(page, "mainPageNotifier")
            Updater.newUpdateAvailable(false)
            compare(notifier.visible, true)
            compare(notifier.text, "No update available")
            Updater.error(3, "Download failed")
            compare(notifier.text, "Download failed")
            const dialog = findChild(page, "updateDialog")
            Updater.newUpdateAvailable(true)
            tryCompare(dialog, "opened", true)
            dialog.reject()
            tryCompare(dialog, "visible", false)
        }

        function test_aboutShowsTheServerVersion() {
            const page = createPage(4, [])
            Config.setValue(Config.ServerVersion, "9.8.7", 0, true)
            const popup = findChild(page, "aboutPopup")
            popup.open()
            tryCompare(popup, "opened", true)
            const text = findChild(popup.contentItem, "aboutText").text
            verify(text.indexOf("Server version: 9.8.7") >= 0, text)
            verify(text.indexOf("Built on Qt ") >= 0, text)
            popup.close()
        }
    }
}
