import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import Qt.labs.qmlmodels
import tms.utils 1.0
import tms.models 1.0
import tms.enums 1.0
import "qrc:/qml/components" as C
import "qrc:/qml/components/dialogs" as Dialogs
import "qrc:/qml/components/widgets" as Widgets

// The home of the program after sign-in: the menus of every list, report and tool
// the user may open, the dashboard, and the update and About dialogs. The root
// window puts menuBar at its top and shows title as its own.
Controls.Page {
    id: root

    readonly property T.MenuBar menuBar: Basic.MenuBar {
        id: mainMenuBar

        objectName: "mainMenuBar"
        palette.button: "#374486"
        palette.mid: "#47569F"
        palette.buttonText: "white"

        Controls.Menu {
            id: assetsMenu

            title: qsTr("Assets")

            Entry { text: qsTr("Drivers"); iconName: "driver"; enabled: Rights.hasRight(Rights.DriverView); table: "drivers" }
            Entry { text: qsTr("Trucks"); iconName: "truck"; enabled: Rights.hasRight(Rights.TruckView); table: "trucks" }
            Entry { text: qsTr("Trailers"); iconName: "trailer"; enabled: Rights.hasRight(Rights.TrailerView); table: "trailers" }
            Entry { text: qsTr("Fuel Cards"); iconName: "fuel_card_transaction"; enabled: Rights.hasRight(Rights.FuelCardsView); table: "fuel_cards" }
            Entry { text: qsTr("Transponders"); iconName: "toll"; enabled: Rights.hasRight(Rights.TranspondersView); table: "transponders" }
            Entry { text: qsTr("Invoicing Companies"); iconName: "vendor"; enabled: Rights.hasRight(Rights.CompanyView); table: "companies" }
            Entry { text: qsTr("Vendors"); iconName: "vendor"; enabled: Rights.hasRight(Rights.VendorView); table: "vendors" }
            Entry { text: qsTr("Staff"); iconName: "user"; enabled: Rights.hasRight(Rights.UserView); table: "users" }
            Controls.MenuSeparator {}
            Controls.Menu {
                id: groupsMenu

                title: qsTr("Groups")

                Entry { text: qsTr("Driver Groups"); iconName: "driver_group"; enabled: Rights.hasRight(Rights.DriverGroupView); table: "driver_groups" }
                Entry { text: qsTr("Truck Groups"); iconName: "truck"; enabled: Rights.hasRight(Rights.TruckGroupView); table: "truck_groups" }
                Entry { text: qsTr("Order Groups"); iconName: "order_group"; enabled: Rights.hasRight(Rights.OrderGroupView); table: "order_groups" }
                Entry { text: qsTr("Customer Groups"); iconName: "customer_group"; enabled: Rights.hasRight(Rights.CustomerGroupView); table: "customer_groups" }
            }
        }

        Controls.Menu {
            title: qsTr("Operation")

            Entry { text: qsTr("Orders"); iconName: "order"; enabled: Rights.hasRight(Rights.OrderView); table: "orders" }
            Entry { text: qsTr("Order Planning"); iconName: "planning"; enabled: Rights.hasRight(Rights.OrderPlanningView); page: "planning/OrderPlanningPage" }
            Entry { text: qsTr("EDI Tenders"); iconName: "planning"; enabled: d.configIsOne(Config.EdiTendersEnabled) && Rights.hasRight(Rights.TendersView); page: "tenders/TendersPage" }
            Entry { text: qsTr("Load Boards"); iconName: "planning"; enabled: Rights.hasRight(Rights.LoadBoardsView); page: "loadboards/LoadBoardsPage" }
            Entry { text: qsTr("Locations"); iconName: "location"; enabled: Rights.hasRight(Rights.LocationView); table: "locations" }
            Entry { text: qsTr("Customers"); iconName: "customer"; enabled: Rights.hasRight(Rights.CustomerView); table: "customers" }
            Entry { text: qsTr("Carriers"); iconName: "carrier"; enabled: Rights.hasRight(Rights.CarrierView); table: "carriers" }
        }

        Controls.Menu {
            title: qsTr("Safety")

            Entry { text: qsTr("Tickets"); iconName: "ticket"; enabled: Rights.hasRight(Rights.TicketsView); table: "tickets" }
            Entry { text: qsTr("Accidents"); iconName: "accident"; enabled: Rights.hasRight(Rights.AccidentsView); table: "accidents" }
            Entry { text: qsTr("Claims"); iconName: "claim"; enabled: Rights.hasRight(Rights.ClaimView); table: "claims" }
            Entry { text: qsTr("Driver Inspections"); iconName: "inspection"; enabled: Rights.hasRight(Rights.InspectionsView); table: "inspections" }
            Entry { text: qsTr("Vehicle Inspections"); iconName: "vehicle_inspection"; enabled: Rights.hasRight(Rights.VehicleInspectionView); table: "vehicle_inspections" }
            Entry { text: qsTr("Maintenance"); iconName: "maintenance"; enabled: Rights.hasRight(Rights.MaintenanceView); table: "maintenances" }
        }

        Controls.Menu {
            id: accountingMenu

            title: qsTr("Accounting")
            width: 200

            Entry { text: qsTr("Invoicing"); iconName: "accounting"; enabled: Rights.hasRight(Rights.Invoicing); page: "planning/OrderAccountingPage" }
            Entry { text: qsTr("Generate Settlements"); iconName: "settlement"; enabled: Rights.hasRight(Rights.Settlements); page: "planning/settlements/SettlementsPage" }
            Entry { text: qsTr("Settlements History"); iconName: "settlement"; enabled: Rights.hasRight(Rights.SettlementView); table: "settlements" }
            Entry { text: qsTr("Recurring Driver Charges"); iconName: "deductions"; enabled: Rights.hasRight(Rights.RecurringChargesList); table: "driver_recurring_charges" }
            Entry { text: qsTr("Fuel Card Transactions"); iconName: "fuel_card_transaction"; enabled: Rights.hasRight(Rights.FuelCardTransactionsView); table: "fuel_card_transactions" }
            Entry { text: qsTr("Tolls Transactions"); iconName: "toll"; enabled: Rights.hasRight(Rights.TollView); table: "tolls" }
            Entry { text: qsTr("Express Codes"); iconName: "express_code"; enabled: Rights.hasRight(Rights.ExpressCodesView); table: "express_codes" }
            Entry { text: qsTr("Accounts"); iconName: "account"; enabled: Rights.hasRight(Rights.AccountView); table: "accounts" }
            Entry { text: qsTr("QuickBooks"); iconName: "quickbooks"; enabled: Rights.hasRight(Rights.QuickBooks); page: "quickbooks/QuickBooksPage" }
            Controls.MenuSeparator {}
            Controls.Menu {
                id: codesMenu

                title: qsTr("Codes")

                Entry { text: qsTr("Wire Codes"); iconName: "express_code"; enabled: Rights.hasRight(Rights.WireCodesView); table: "wire_codes" }
                Entry { text: qsTr("Charges Codes"); iconName: "charges"; enabled: Rights.hasRight(Rights.ChargesCodesView); table: "charges_codes" }
            }
        }

        Controls.Menu {
            title: qsTr("Reports")

            Entry { text: qsTr("Drivers Report"); iconName: "driver"; enabled: Rights.hasRight(Rights.DriversBasicReport); page: "reports/DriversReportPage" }
            Entry { text: qsTr("Trucks Report"); iconName: "trucks_report"; enabled: Rights.hasRight(Rights.TrucksBasicReport); page: "reports/TrucksReportPage" }
            Entry { text: qsTr("Dispatch Report"); iconName: "dispatch_report"; enabled: Rights.hasRight(Rights.DispatchReport); page: "reports/DispatchReportPage" }
            Entry { text: qsTr("Released Trailers"); iconName: "released_trailers_report"; enabled: Rights.hasRight(Rights.ReleasedTrailersReport); page: "reports/TrailersReportPage" }
            Entry { text: qsTr("IFTA Report"); iconName: "ifta"; enabled: Rights.hasRight(Rights.IFTAReport); page: "reports/IFTAReportPage" }
            Entry { text: qsTr("Movements History"); iconName: "movement_history"; enabled: Rights.hasRight(Rights.MovemenstHistoryReport); page: "reports/MovementHistoryPage" }
            Entry { text: qsTr("Drop Trailer Report"); iconName: "drop_trailer_report"; enabled: Rights.hasRight(Rights.DropTrailerReport); page: "reports/DropTrailerReportPage" }
            Entry { text: qsTr("Tolls Report"); iconName: "toll"; enabled: Rights.hasRight(Rights.TollsReport); page: "reports/TollsReportPage" }
            Entry { text: qsTr("Driver Charges Report"); iconName: "charges"; enabled: Rights.hasRight(Rights.ChargesReport); page: "reports/ChargesReportPage" }
            Entry { text: qsTr("Mileage Report"); iconName: "mileage-report"; enabled: Rights.hasRight(Rights.MileageReport); page: "reports/MileageReportPage" }
            Entry { text: qsTr("Beta - Smart Report"); iconName: "ai"; enabled: d.configIsOne(Config.SmartReportEnabled) && Rights.hasRight(Rights.SmartReport); page: "reports/SmartReportPage" }
        }

        Controls.Menu {
            title: qsTr("Shop")
            enabled: !d.hideShop

            Entry { text: qsTr("Stock"); iconName: "parts"; enabled: Rights.hasRight(Rights.PartView); table: "parts" }
            Entry { text: qsTr("Services"); iconName: "services"; enabled: Rights.hasRight(Rights.ServicesView); table: "services" }
            Entry { text: qsTr("Warehouses"); iconName: "warehouse"; enabled: Rights.hasRight(Rights.WarehousesView); table: "warehouses" }
            Entry { text: qsTr("Stock Orders"); iconName: "stock_order"; enabled: Rights.hasRight(Rights.StockOrderView); table: "stock_orders" }
            Entry { text: qsTr("Work Orders"); iconName: "work_order"; enabled: Rights.hasRight(Rights.WorkOrderView); table: "work_orders" }
            Entry { text: qsTr("Transition Orders"); iconName: "transition_orders"; enabled: Rights.hasRight(Rights.TransitionOrderView); table: "transition_orders" }
            Entry { text: qsTr("Multi-Point Inspection"); iconName: "multipoint_inspection"; enabled: Rights.hasRight(Rights.MultiPointInspectionView); table: "multipoint_inspections" }
        }

        Controls.Menu {
            title: qsTr("Tools")

            Entry {
                id: preferencesItem

                text: qsTr("Preferences")
                iconName: "config"
                enabled: Rights.userType === User.Administrator
                onTriggered: root.openPreferences()
            }
            Controls.MenuSeparator {
                visible: preferencesItem.enabled
                height: preferencesItem.enabled ? implicitHeight : 0
            }
            Entry { text: qsTr("Distance Calculator"); iconName: "calc"; enabled: Rights.hasRight(Rights.DistanceCalculator); page: "DistanceMapPage" }
            Entry { text: qsTr("Changes Log"); iconName: "change_log"; enabled: Rights.hasRight(Rights.ChangesLogView); table: "changes_log" }
            Entry { text: qsTr("Scan Documents"); iconName: "scanner"; enabled: Rights.hasRight(Rights.ScanDocuments) && d.scannerAvailable; page: "scanner/ScanDocumentsPage" }
        }

        Controls.Menu {
            id: messagingMenu

            title: qsTr("Messaging")

            Entry { text: qsTr("Chat"); iconName: "send_sms"; page: "messengers/chat/ChatPage" }
            Entry { text: qsTr("Send Email"); iconName: "send_email"; enabled: Rights.hasRight(Rights.SendEmail) && d.configFlag(Config.EmailEnabled); page: "messengers/sms/SendEmailPage" }
            Controls.Menu {
                id: textMenu

                title: qsTr("Text")

                Entry { text: qsTr("Messages"); iconName: "send_sms"; enabled: Rights.hasRight(Rights.SendSMS) && d.configFlag(Config.SmsEnabled); page: "messengers/sms/SmsChatPage" }
                Entry { text: qsTr("Send Message"); iconName: "send_sms"; enabled: Rights.hasRight(Rights.SendSMS) && d.configFlag(Config.SmsEnabled); page: "messengers/sms/SendSmsPage" }
                Entry { text: qsTr("Message History"); iconName: "send_sms"; enabled: Rights.hasRight(Rights.SmsHistoryView) && d.configFlag(Config.SmsEnabled); table: "sms_history" }
            }
        }

        Controls.Menu {
            id: helpMenu

            title: qsTr("Help")

            C.MenuItem {
                objectName: "checkUpdatesItem"
                text: qsTr("Check for Updates")
                icon.name: "update"
                enabled: !Updater.processing
                onTriggered: Updater.checkUpdates()
            }
            Entry {
                text: qsTr("Terms and Conditions")
                iconName: "terms_and_condition"
                enabled: Config.getTermsAndConditionsUrl() !== ""
                onTriggered: Qt.openUrlExternally(Config.getTermsAndConditionsUrl())
            }
            Entry {
                text: qsTr("Privacy Policy")
                iconName: "privacy_policy"
                enabled: Config.getPrivacyPolicyUrl() !== ""
                onTriggered: Qt.openUrlExternally(Config.getPrivacyPolicyUrl())
            }
            C.MenuItem {
                text: qsTr("About")
                icon.name: "info"
                onTriggered: aboutPopup.open()
            }
        }

        // The bell and the search field sit in the bar, right of the menus; they are
        // children of the bar, not menus of it.
        C.NotificationsItem {
            id: bell

            objectName: "notificationsBell"
            parent: mainMenuBar
            anchors.right: parent.right
            anchors.rightMargin: 5
            anchors.verticalCenter: parent.verticalCenter
        }

        C.GlobalSearchItem {
            objectName: "globalSearch"
            parent: mainMenuBar
            anchors.right: bell.left
            anchors.rightMargin: 5
            y: 5
            height: 30
            width: Math.min(root.width / 3, root.width - mainMenuBar.contentWidth - bell.width - 10)
        }
    }

    // Private state; open to the tests.
    readonly property QtObject d: QtObject {
        readonly property EldMenuModel eldModel: EldMenuModel {}
        readonly property T.Menu eldMenu: eldMenu
        // Holds the ELD menu while it is not shown.
        readonly property T.MenuBar eldBar: Basic.MenuBar {
            Controls.Menu {
                id: eldMenu

                title: qsTr("ELD")
            }
        }
        // The provider whose tracking page was opened last.
        property string lastEldTitle
        readonly property bool hideShop: String(Config.getValue(Config.HideShop)) === "1"
        // Scanning needs a scanner library built into this client.
        readonly property bool scannerAvailable: SystemInfo.scannerAvailable

        function configFlag(name) {
            const value = Config.getValue(name)
            return value === true || value === 1 || value === "1" || String(value).toLowerCase() === "true"
        }

        function configIsOne(name) {
            return String(Config.getValue(name)) === "1"
        }
    }

    // An entry of a menu: opens a table or a page; hidden when not allowed.
    component Entry: C.MenuItem {
        property string table
        property string page
        property string iconName

        icon.name: iconName
        height: enabled ? implicitHeight : 0
        visible: enabled
        onTriggered: {
            if (table !== "")
                WindowFactory.openTable(table)
            else if (page !== "")
                WindowFactory.openPage(page)
        }
    }

    function readTitle() {
        title = Config.getValue(Config.CompanyName) || ""
    }

    function isSeparator(item) {
        return item && item.text === undefined
    }

    function hasEnabledItem(menu) {
        if (!menu.enabled)
            return false
        for (let i = 0; i < menu.count; ++i) {
            const item = menu.itemAt(i)
            if (!isSeparator(item) && item.enabled)
                return true
        }
        return false
    }

    // Removes a submenu without enabled items, with the separator before it.
    function removeEmptySubmenu(parentMenu, subMenu) {
        if (hasEnabledItem(subMenu))
            return
        for (let i = 0; i < parentMenu.count; ++i) {
            if (parentMenu.itemAt(i).subMenu === subMenu) {
                const separator = i > 0 && isSeparator(parentMenu.itemAt(i - 1)) ? parentMenu.itemAt(i - 1) : null
                parentMenu.removeMenu(subMenu)
                if (separator)
                    parentMenu.removeItem(separator)
                return
            }
        }
    }

    // Menus are decided once: rights and configuration are read when they are made.
    function removeEmptyMenus() {
        removeEmptySubmenu(assetsMenu, groupsMenu)
        removeEmptySubmenu(accountingMenu, codesMenu)
        removeEmptySubmenu(messagingMenu, textMenu)
        for (let i = mainMenuBar.count - 1; i >= 0; --i) {
            const menu = mainMenuBar.menuAt(i)
            if (menu !== helpMenu && !hasEnabledItem(menu))
                mainMenuBar.removeMenu(menu)
        }
    }

    function menuIndex(bar, menu) {
        for (let i = 0; i < bar.count; ++i) {
            if (bar.menuAt(i) === menu)
                return i
        }
        return -1
    }

    // MenuBar.insertMenu of Qt 6.4 can leave the menus after the new one out of
    // order: the wanted order is put back item by item.
    function insertMenuAt(index, menu) {
        const wanted = []
        for (let i = 0; i < mainMenuBar.count; ++i)
            wanted.push(mainMenuBar.menuAt(i))
        wanted.splice(index, 0, menu)
        mainMenuBar.insertMenu(index, menu)
        for (let i = 0; i < wanted.length; ++i) {
            const current = menuIndex(mainMenuBar, wanted[i])
            if (current !== i)
                mainMenuBar.moveItem(current, i)
        }
    }

    // The ELD menu stands before Messaging while the user may use it and there are providers.
    function placeEldMenu() {
        const show = Rights.hasRight(Rights.ELD) && d.eldModel.rowCount() > 0
        const inMain = menuIndex(mainMenuBar, eldMenu) >= 0
        if (show && !inMain) {
            eldMenu.enabled = false
            d.eldBar.takeMenu(menuIndex(d.eldBar, eldMenu))
            insertMenuAt(mainMenuBar.count - 2, eldMenu)
            // Its items may have been made before it moved in.
            if (eldMenu.count > 0)
                enableEldMenu()
        } else if (!show && inMain) {
            mainMenuBar.takeMenu(menuIndex(mainMenuBar, eldMenu))
            d.eldBar.addMenu(eldMenu)
        }
    }

    // Other menus may have gone meanwhile: the menu is found again by its title.
    function enableEldMenu() {
        for (let i = 0; i < mainMenuBar.count; ++i) {
            const menu = mainMenuBar.menuAt(i)
            if (menu.title === qsTr("ELD"))
                menu.enabled = true
        }
    }

    // The items stand in the menu in the model's order; an item's place is its row.
    function openEldAccount(item) {
        for (let i = 0; i < eldMenu.count; ++i) {
            if (eldMenu.itemAt(i) === item) {
                d.eldModel.retrieveLoginInfo(i)
                return
            }
        }
    }

    function openPreferences() {
        const window = WindowFactory.editViewWindow("config")
        if (!window)
            return
        followPreferences(window)
        WindowFactory.showWindow(window)
    }

    // The company name is read again when the preferences page closes (OK, Cancel, or a closing save).
    function followPreferences(window) {
        if (window.page && window.page.close)
            window.page.close.connect(root.readTitle)
    }

    Component.onCompleted: {
        readTitle()
        WindowFactory.mainWindow = root
        WindowFactory.preparesOrderWindows = true
        removeEmptyMenus()
        placeEldMenu()
    }

    Instantiator {
        model: d.eldModel
        asynchronous: true

        delegate: C.MenuItem {
            id: eldItem

            required property string title

            text: title
            icon.name: "eld"
            onTriggered: root.openEldAccount(eldItem)
        }

        onObjectAdded: (index, object) => {
            eldMenu.insertItem(index, object)
            if (index === 0)
                root.enableEldMenu()
        }
        onObjectRemoved: (index, object) => {
            for (let i = 0; i < eldMenu.count; ++i) {
                if (eldMenu.itemAt(i) === object) {
                    eldMenu.takeItem(i)
                    break
                }
            }
        }
    }

    Connections {
        target: d.eldModel

        function onModelReset() {
            root.placeEldMenu()
        }
        function onRowsInserted() {
            root.placeEldMenu()
        }
        function onRowsRemoved() {
            root.placeEldMenu()
        }
        function onFinished(title, host, login, password) {
            const window = WindowFactory.createWindow("RoviloPage", {
                title: "ELD " + title,
                login: login,
                password: password,
                host: host,
                clearCache: title !== d.lastEldTitle
            })
            if (!window)
                return
            d.lastEldTitle = title
            WindowFactory.showWindow(window)
        }
    }

    Connections {
        target: Updater

        function onNewUpdateAvailable(available) {
            if (available)
                updateDialog.open()
            else
                messageNotifier.showWarning(qsTr("No update available"))
        }
        function onUpdateInstalled(success) {
            if (success)
                messageNotifier.showMessage(qsTr("Update was successfully installed, please restart the program"))
            progressDialog.close()
        }
        function onError(code, errString) {
            messageNotifier.showError(errString)
            progressDialog.close()
        }
    }

    // The company logo, behind the widgets.
    Image {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        width: Math.min(250, implicitWidth)
        height: Math.min(250, implicitHeight)
        source: "qrc:/logo.png"
        fillMode: Image.PreserveAspectFit
        asynchronous: true
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 10
        spacing: grid.count > 0 ? 10 : 0

        Controls.ScrollView {
            objectName: "dashboard"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: grid.count > 0
            Controls.ScrollBar.horizontal.policy: Controls.ScrollBar.AlwaysOff
            contentWidth: availableWidth

            GridView {
                id: grid

                objectName: "dashboardGrid"
                cellWidth: 340
                cellHeight: 360
                boundsBehavior: Flickable.StopAtBounds
                model: WidgetsListModel {}

                delegate: DelegateChooser {
                    role: "type"

                    DelegateChoice {
                        roleValue: WidgetsListModel.DataList

                        Widgets.WidgetDataListDelegate {
                            name: model.name
                            widgetModel: model.widgetModel
                        }
                    }
                    DelegateChoice {
                        roleValue: WidgetsListModel.QuickAccess

                        Widgets.WidgetQuickAccessDelegate {
                            name: model.name
                            widgetModel: model.widgetModel
                        }
                    }
                    DelegateChoice {
                        roleValue: WidgetsListModel.BarChart

                        Widgets.WidgetBarChartDelegate {
                            name: model.name
                            widgetModel: model.widgetModel
                            showTimeSelectors: !!(model.widgetModel && model.widgetModel.showTimeSelectors)
                        }
                    }
                    DelegateChoice {
                        roleValue: WidgetsListModel.PieChart

                        Widgets.WidgetPieChartDelegate {
                            name: model.name
                            widgetModel: model.widgetModel
                        }
                    }
                    // Line charts have no tile.
                    DelegateChoice {
                        Item {}
                    }
                }
            }
        }

        Item {
            visible: !grid.visible
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }

    C.MessageNotifier {
        id: messageNotifier

        objectName: "mainPageNotifier"
    }

    Controls.Dialog {
        id: updateDialog

        objectName: "updateDialog"
        title: qsTr("Updater")
        parent: Controls.Overlay.overlay
        anchors.centerIn: parent
        width: 300
        modal: true
        standardButtons: Controls.Dialog.Yes | Controls.Dialog.No

        Controls.Label {
            width: parent.width
            wrapMode: Text.WordWrap
            text: qsTr("New update is available.\nDo you want to install it now?")
        }

        onAccepted: {
            if (Updater.needAdminRights()) {
                Updater.startAdminUpdater()
                return
            }
            close()
            progressDialog.open()
            Updater.installUpdates()
        }
        onRejected: close()
    }

    Dialogs.ProgressDialog {
        id: progressDialog

        objectName: "updateProgressDialog"
        title: qsTr("Updating application")
        standardButtons: Controls.Dialog.NoButton
        from: 0
        to: 100
        value: Updater.progressValue
        messageText: Updater.progressText
    }

    Controls.Popup {
        id: aboutPopup

        property string serverVersion

        objectName: "aboutPopup"
        parent: Controls.Overlay.overlay
        modal: true
        focus: true
        width: Math.min(root.width, root.height) * 2 / 3
        x: (root.width - width) / 2
        y: root.height / 6
        padding: 20

        onAboutToShow: serverVersion = Config.getValue(Config.ServerVersion) || ""

        Controls.ToolButton {
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: -10
            text: "\u2715"
            onClicked: aboutPopup.close()
        }

        ColumnLayout {
            width: parent.width
            spacing: 10

            Controls.Label {
                text: qsTr("About")
                font.bold: true
            }
            Controls.Label {
                objectName: "aboutText"
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                text: Qt.application.name.toUpperCase() + "\n\n"
                      + qsTr("Client version: ") + (typeof APP_VERSION_STR === "undefined" ? "" : APP_VERSION_STR) + "\n"
                      + qsTr("Server version: ") + aboutPopup.serverVersion + "\n"
                      + qsTr("Built on Qt ") + (typeof QT_VERSION_STR === "undefined" ? "" : QT_VERSION_STR) + "\n\n"
                      + (typeof APP_COPYRIGHT === "undefined" ? "" : APP_COPYRIGHT)
            }
        }
    }
}
