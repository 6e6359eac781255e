import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.controllers 1.0
import tms.enums 1.0
import tms.models 1.0
import tms.utils 1.0
import "qrc:/qml/components" as C
import "qrc:/qml/components/dialogs" as Dialogs
import "qrc:/qml/components/orders" as Orders
import "qrc:/qml/components/rateconfparser" as RateConf
import "qrc:/qml/components/table" as Table
import "qrc:/qml/components/table/search/dialogs" as SearchDialogs

// The planning board: the orders of one status tab above, the fleet's week below,
// and between them the buttons that connect orders to a truck or a carrier, take
// them off again and dispatch them. The controller decides; the page forwards
// selections and choices to it and opens the windows and dialogs.
C.Page {
    id: root

    // Where editor windows and pages are made (a test puts a recorder here).
    property var windowFactory: WindowFactory
    readonly property OrderPlanning controller: planning
    readonly property bool wide1: width > 1300
    readonly property bool wide2: width > 1250
    readonly property bool wide3: width > 950
    readonly property bool wide4: width > 750
    readonly property bool newButtonShown: Rights.hasRight(Rights.OrderAdd) && wide3
    readonly property alias ordersTable: ordersTable
    readonly property alias trucksTable: trucksTable
    readonly property alias ordersSearchDialog: searchDialog
    readonly property alias notifier: notifier

    title: qsTr("Order Planning")
    analyticsName: "Order Planning"
    minimumWidth: 700
    minimumHeight: 600
    preferredWidth: 1200
    preferredHeight: 800

    Component.onCompleted: {
        // The search dialog's first filter has loaded the orders already, unless it was too early.
        if (!d.ordersStarted) {
            ordersTable.searchFilter = searchDialog.filter
            ordersTable.load()
        }
        d.loadTrucks()
    }
    Component.onDestruction: searchDialog.groupsModel.storeValues("OrderPlanningOrderGroups")

    OrderPlanning {
        id: planning

        onError: function(text) { notifier.showError(text) }
        onWarning: function(text) { notifier.showWarning(text) }
        onDriverGroupsReadyChanged: d.loadTrucks()
        onFoundInStatus: function(status) {
            statusSlider.setStatus(status)
            d.oldFilter = searchDialog.filter
        }
        onOpenOrder: function(orderId) {
            if (orderId !== 0)
                d.openEditor("orders", String(orderId), ordersTable)
        }
    }

    QtObject {
        id: d

        readonly property var ordersModel: planning.ordersModel
        readonly property var trucksModel: planning.trucksModel
        readonly property var macropoint: planning.macropointModel
        // The order search: a search is under way, the filter changed by itself
        // (which reloads the table), and the filter when the dialog was last opened.
        property bool searching: false
        property bool ordersStarted: false
        property bool trucksStarted: false
        // The order groups the orders were last searched with.
        property string orderGroups: "[]"
        property bool filterIsChanged: false
        property var oldFilter: undefined
        // The trucks table selects its first row at the next load after a filter change.
        property bool chooseFirstRow: false
        // The row whose planning notes the notes dialog edits.
        property int notesRow: -1
        // The recipient of the text-message dialog.
        property string textPhone
        property string textName
        property string textItemId

        function hasRight(right) {
            return Rights.hasRight(right)
        }

        // The trucks' first load, once the driver groups chosen last are back in their filter.
        function loadTrucks() {
            if (planning.truckTableVisible && planning.driverGroupsReady && !trucksStarted)
                trucksTable.load()
        }

        // An editor window for a record; none for an empty id or "0" unless new is asked.
        function openEditor(name, id, table, isNew) {
            if (!isNew && (id === undefined || id === null || String(id) === "" || String(id) === "0"))
                return
            const window = root.windowFactory.editViewWindow(name, isNew ? 0 : String(id), null)
            if (!window)
                return
            const page = window.page
            if (page) {
                page.parentAnalyticName = root.analyticsName
                if (page.saved)
                    page.saved.connect(function() { table.load() })
            }
            root.windowFactory.showWindow(window)
        }

        function openDispatch() {
            const row = ordersTable.currentRow
            const id = row >= 0 ? ordersModel.rowId(row) : ""
            if (id === "" || id === "0")
                return
            const window = root.windowFactory.editViewWindow("order_dispatch", id, root)
            if (!window)
                return
            const page = window.page
            if (page) {
                page.analyticsName = "Dispatch Order"
                page.closeOnSave = true
                if (page.editModel)
                    page.editModel.saved.connect(function() { ordersTable.load() })
            }
            root.windowFactory.showWindow(window)
        }

        function connectTruckStep(dispatched) {
            const id = Number(trucksTable.selectedId) || 0
            Tracker.customScreenTriggered(root.title, root.analyticsName, "order_connect", id)
            planning.connectTruck(dispatched)
        }

        function truckPressed() {
            if (planning.disconnectTruckEnabled)
                planning.disconnectTruck()
            else if (planning.connectTruckEnabled)
                (macropoint.macropointAvailable ? connectTruckDialog : dispatchedDialog).open()
        }

        function carrierPressed() {
            if (planning.disconnectCarrierEnabled)
                planning.disconnectCarrier()
            else if (planning.connectCarrierEnabled)
                connectCarrierDialog.open()
        }

        function toolTip(connectable, disconnectable, what) {
            if (!connectable && !disconnectable)
                return what === "Truck" ? qsTr("To assign Truck to Order choose Truck from Table below")
                                        : qsTr("To assign Carrier to Order choose Carrier from Table below")
            if (connectable)
                return what === "Truck" ? qsTr("Assign Truck to the selected Order")
                                        : qsTr("Assign Carrier to the selected Order")
            return what === "Truck" ? qsTr("Unassign Truck from the selected Order")
                                    : qsTr("Unassign Carrier from the selected Order")
        }

        // A double-clicked truck cell: the column's id decides what opens.
        function truckCellDoubleClicked(row, column) {
            if (row < 0 || row >= trucksModel.rowCount())
                return
            const columns = trucksModel.activeColumns()
            const columnId = columns.data(columns.index(column, 0), ColumnsModel.IdRole)
            switch (columnId) {
            case 0:
                openEditor("drivers", trucksModel.driverId(row), trucksTable)
                break
            case 1:
                openEditor("drivers", trucksModel.coDriverId(row), trucksTable)
                break
            case 3:
                openEditor("trailers", trucksModel.trailerId(row), trucksTable)
                break
            case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11:
                planning.openOrderForTruck(trucksModel.truckId(row), columnId)
                break
            case 12: {
                const text = String(trucksModel.data(trucksModel.index(row, column)) || "").trim()
                // Only a record number opens an order.
                if (/^[0-9]+$/.test(text))
                    openEditor("orders", text, trucksTable)
                break
            }
            case 24:
                openEditor("orders", trucksModel.movementOrderId(row), trucksTable)
                break
            case 14:
            case 15:
                messageDriver(row)
                break
            case 26:
                notesRow = row
                notesDialog.open()
                notesDialog.text = trucksModel.truckPlanningNotes(row)
                break
            default:
                openEditor("trucks", trucksModel.rowId(row), trucksTable)
            }
        }

        // The chat when the driver's last message came from it, else a text message
        // to a phone number holding digits; nothing without a driver.
        function messageDriver(row) {
            const driverId = trucksModel.driverId(row)
            if (driverId === "" || driverId === "0")
                return
            if (trucksModel.isLastMessageFromChat(row)) {
                const page = chatPopup.show()
                if (page)
                    page.addMessage(driverId, "")
                return
            }
            const phone = trucksModel.driverPhoneNumber(row)
            if (!/[0-9]/.test(phone))
                return
            textPhone = phone
            textName = trucksModel.driverName(row)
            textItemId = driverId
            textConversation.phoneNumbers = [phone]
            textConversation.itemId = driverId
            textConversation.useDriver = true
            textPopup.pageProperties = {"recipientIdentifiers": [phone], "recipientName": textName,
                                        "recipientContactNames": [textName], "itemId": driverId,
                                        "useDriver": true, "model": textConversation}
            textPopup.show()
        }

        function postToDat() {
            const row = trucksTable.currentRow
            const page = datPopup.show()
            if (!page || row < 0)
                return
            page.editModel.prepareAndLoad(trucksModel.truckId(row), trucksModel.companyId(row), planning.postingIdDAT)
        }
    }

    Controls.SplitView {
        objectName: "splitView"
        anchors.fill: parent
        orientation: Qt.Vertical

        ColumnLayout {
            objectName: "ordersPart"
            Controls.SplitView.minimumHeight: 160
            Controls.SplitView.preferredHeight: trucksPart.visible ? root.height / 2 : root.height
            Controls.SplitView.fillHeight: !trucksPart.visible
            spacing: 0

            RowLayout {
                objectName: "ordersToolBar"
                Layout.fillWidth: true
                Layout.margins: 5
                spacing: 5

                C.Button {
                    objectName: "newButton"
                    text: qsTr("New")
                    icon.name: "add"
                    highlighted: true
                    visible: root.newButtonShown
                    onClicked: newMenu.popup()

                    Controls.Menu {
                        id: newMenu

                        objectName: "newMenu"

                        C.MenuItem {
                            objectName: "newOrderItem"
                            text: qsTr("New Order")
                            onTriggered: d.openEditor("orders", 0, ordersTable, true)
                        }
                        C.MenuItem {
                            objectName: "newQuoteItem"
                            text: qsTr("New Quote")
                            onTriggered: d.openEditor("orders_quote", 0, ordersTable, true)
                        }
                    }
                }
                C.Button {
                    objectName: "truckButton"
                    text: qsTr("Truck")
                    icon.name: planning.disconnectTruckEnabled ? "close" : "add"
                    visible: planning.truckTableVisible && d.hasRight(Rights.OrderConnect)
                    enabled: planning.connectTruckEnabled || planning.disconnectTruckEnabled
                    toolTipText: d.toolTip(planning.connectTruckEnabled, planning.disconnectTruckEnabled, "Truck")
                    onClicked: d.truckPressed()
                }
                C.Button {
                    objectName: "carrierButton"
                    text: qsTr("Carrier")
                    icon.name: planning.disconnectCarrierEnabled ? "close" : "add"
                    visible: d.hasRight(Rights.OrderConnect)
                    enabled: planning.connectCarrierEnabled || planning.disconnectCarrierEnabled
                    toolTipText: d.toolTip(planning.connectCarrierEnabled, planning.disconnectCarrierEnabled, "Carrier")
                    onClicked: d.carrierPressed()
                }
                C.Button {
                    objectName: "dispatchButton"
                    text: qsTr("Dispatch")
                    icon.name: "dispatch"
                    color: ButtonColors.Green
                    visible: d.hasRight(Rights.OrderDispatch)
                    enabled: planning.dispatchEnabled && d.ordersModel.dispatchEnabled
                    toolTipText: planning.dispatchButtonToolTip
                    onClicked: d.openDispatch()
                }
                C.OrderStatusSlider {
                    id: statusSlider

                    objectName: "statusSlider"
                    Layout.fillWidth: true
                    showExtraStatuses: root.wide4
                    onCurrentStatusChanged: planning.setOrdersStatus(currentStatus)
                    Component.onCompleted: planning.setOrdersStatus(currentStatus)
                }
                C.Label {
                    objectName: "ordersGroupLabel"
                    text: qsTr("Orders Group:")
                    visible: root.wide1
                }
                C.MultiComboBox {
                    objectName: "ordersGroupBox"
                    Layout.minimumWidth: 180
                    model: searchDialog.groupsModel
                    visible: root.wide2
                    onCountChanged: {
                        if (count > 0)
                            searchDialog.groupsModel.restoreValues("OrderPlanningOrderGroups")
                    }
                    // Filling the list changes its text too: only another choice searches again.
                    onDisplayTextChanged: {
                        const groups = JSON.stringify(searchDialog.groupsModel.checkedValues())
                        if (groups === d.orderGroups)
                            return
                        d.orderGroups = groups
                        searchDialog.setFilter()
                    }
                }
            }

            Table.TableViewControl {
                id: ordersTable

                objectName: "ordersTable"
                Layout.fillWidth: true
                Layout.fillHeight: true
                model: d.ordersModel
                columnsEnabled: true
                columnsFilterEnable: true
                multipleSelect: true
                pagerEnabled: true
                columnsParent: root
                searchDialog: searchDialog
                showNoResultsPrompt: false
                customAnalyticsAction: true
                exportFileName: "Planninig Orders " + Qt.formatDate(new Date(), "yyyy-MM-dd")

                onLoadingStarted: d.ordersStarted = true
                onRowDoubleClicked: function(itemId) { d.openEditor("orders", itemId, ordersTable) }
                onError: function(text) { notifier.showError(text) }
                onLoadingFinished: {
                    if (d.searching && d.ordersModel.rowCount() === 0)
                        planning.searchForOtherStatuses(searchDialog.getFiltersList(false))
                    d.searching = false
                    d.filterIsChanged = false
                }

                RateConf.RateConfParser {
                    objectName: "rateConfParser"
                    dragAndDropEnabled: root.newButtonShown
                    onError: function(text) { notifier.showError(text) }
                    onOrderCreated: ordersTable.load()
                }
            }
        }

        ColumnLayout {
            id: trucksPart

            objectName: "trucksPart"
            visible: planning.truckTableVisible
            Controls.SplitView.minimumHeight: 120
            Controls.SplitView.preferredHeight: root.height / 2
            Controls.SplitView.fillHeight: true
            spacing: 0

            // The controls wrap onto a second line when the window is too narrow for
            // one: each group (a caption with its box) stays together.
            Flow {
                id: trucksBar

                readonly property int lineHeight: 40

                objectName: "trucksToolBar"
                Layout.fillWidth: true
                // The width comes from the page, never from what the controls would take.
                Layout.preferredWidth: 1
                Layout.preferredHeight: implicitHeight
                Layout.margins: 5
                spacing: 5

                RowLayout {
                    height: trucksBar.lineHeight
                    spacing: 5

                    C.Label { text: qsTr("Truck Status:") }
                    C.MultiComboBox {
                        objectName: "truckStatusBox"
                        Layout.minimumWidth: 150
                        model: planning.truckStatusesModel
                        onDisplayTextChanged: d.trucksModel.truckStatuses = planning.truckStatusesFilter()
                    }
                }
                C.EldLogStatus {
                    objectName: "eldLogStatus"
                    height: trucksBar.lineHeight
                    eldLog: planning.eldLogModel.eldLog
                    visible: eldLog !== null
                    visibleButtonView: true
                    // The room of the whole toolbar, which wraps what does not fit.
                    availableWidth: trucksBar.width
                    windowFactory: root.windowFactory
                }
                RowLayout {
                    height: trucksBar.lineHeight
                    spacing: 5

                    C.Button {
                        objectName: "postToDatButton"
                        text: planning.postingIdDAT !== "" ? qsTr("Posted to DAT") : qsTr("Post to DAT")
                        icon.name: "export"
                        color: planning.postingIdDAT !== "" ? ButtonColors.Green : ButtonColors.None
                        visible: planning.postToDATEnabled
                        onClicked: d.postToDat()
                    }
                    C.Button {
                        objectName: "truckMapButton"
                        text: qsTr("Truck Map")
                        icon.name: "location"
                        toolTipText: qsTr("View Truck Locations based on your ELD integration")
                        visible: planning.truckMapVisible
                        onClicked: root.windowFactory.openPage("TruckMapPage")
                    }
                    C.Button {
                        objectName: "nearbyButton"
                        text: qsTr("Nearby")
                        icon.name: "search"
                        icon.color: nearbyDialog.filterActive ? "#1E97D4" : "white"
                        onClicked: nearbyDialog.open()
                    }
                }
                RowLayout {
                    height: trucksBar.lineHeight
                    spacing: 5

                    C.Label {
                        text: qsTr("Week:")
                        Controls.ToolTip.text: qsTr("Truck Scheduler History Filter to see previous week's locations")
                        Controls.ToolTip.visible: weekHover.hovered

                        HoverHandler { id: weekHover }
                    }
                    C.ComboBox {
                        objectName: "weekBox"
                        Layout.minimumWidth: 190
                        // Row 1 is the current week, the one the trucks are loaded for.
                        property bool started: false

                        model: planning.weekModel
                        Component.onCompleted: {
                            currentIndex = 1
                            started = true
                        }
                        onCurrentValueChanged: {
                            if (!started || !planning.truckTableVisible || currentValue === undefined
                                    || currentValue === d.trucksModel.currentWeekNumber)
                                return
                            d.trucksModel.currentWeekNumber = currentValue
                            d.trucksModel.select()
                        }
                    }
                }
                RowLayout {
                    height: trucksBar.lineHeight
                    spacing: 5
                    visible: d.trucksModel.calendarEnabled

                    C.Label {
                        text: qsTr("Time interval:")
                        Controls.ToolTip.text: qsTr("Split day by hours parts")
                        Controls.ToolTip.visible: intervalHover.hovered

                        HoverHandler { id: intervalHover }
                    }
                    C.ComboBox {
                        objectName: "timeIntervalBox"
                        Layout.minimumWidth: 100
                        model: planning.timeIntervalModel
                        onCurrentValueChanged: {
                            if (planning.truckTableVisible && currentValue !== undefined
                                    && currentValue !== d.trucksModel.hoursModel.timeInterval())
                                d.trucksModel.setTimeInterval(currentValue)
                        }
                    }
                }
                RowLayout {
                    height: trucksBar.lineHeight
                    spacing: 5

                    C.Label {
                        objectName: "scheduleLabel"
                        text: qsTr("Schedule")
                        font.bold: true
                        color: viewSwitch.checked ? "lightgray" : "#0D98DA"

                        TapHandler { onTapped: viewSwitch.checked = false }
                    }
                    Controls.Switch {
                        id: viewSwitch

                        objectName: "viewSwitch"
                        checked: d.trucksModel.calendarEnabled
                        onCheckedChanged: {
                            if (d.trucksModel.calendarEnabled !== checked)
                                d.trucksModel.calendarEnabled = checked
                        }
                    }
                    C.Label {
                        objectName: "timelineLabel"
                        text: qsTr("Timeline")
                        font.bold: true
                        color: viewSwitch.checked ? "#0D98DA" : "lightgray"

                        TapHandler { onTapped: viewSwitch.checked = true }
                    }
                }
                RowLayout {
                    height: trucksBar.lineHeight
                    spacing: 5

                    C.Label {
                        objectName: "driversGroupLabel"
                        text: qsTr("Drivers Group:")
                        Controls.ToolTip.text: qsTr("Filter Drivers by a Drivers Group")
                        Controls.ToolTip.visible: groupHover.hovered

                        HoverHandler { id: groupHover }
                    }
                    C.MultiComboBox {
                        objectName: "driversGroupBox"
                        Layout.minimumWidth: 180
                        model: planning.driverGroupsModel
                        onDisplayTextChanged: d.trucksModel.driverGroups = planning.driverGroupsFilter()
                    }
                }
            }

            Table.TableViewControl {
                id: trucksTable

                objectName: "trucksTable"
                Layout.fillWidth: true
                Layout.fillHeight: true
                model: planning.truckTableVisible ? d.trucksModel : null
                columnsEnabled: true
                columnsFilterEnable: true
                multipleSelect: false
                pagerEnabled: true
                columnsParent: root
                customAnalyticsAction: true
                customFilterLogMessage: qsTr("We couldn't find any result for the query")
                exportFileName: "Planninig Trucks " + Qt.formatDate(new Date(), "yyyy-MM-dd")

                onLoadingStarted: d.trucksStarted = true
                onCurrentRowChanged: planning.setTruckSelectedRow(currentRow)
                onCellDoubleClicked: function(row, column) { d.truckCellDoubleClicked(row, column) }
                onError: function(text) { notifier.showError(text) }
                onLoadingFinished: {
                    if (d.chooseFirstRow && d.trucksModel.rowCount() > 0) {
                        d.chooseFirstRow = false
                        trucksTable.currentRow = 0
                    }
                }
            }
        }
    }

    Connections {
        target: ordersTable.selection

        function onSelectedRowsChanged() {
            planning.setOrderSelectedRows(ordersTable.selection.selectedRows)
        }
    }

    Connections {
        target: d.trucksModel

        function onFiltersChanged() {
            d.chooseFirstRow = true
        }
    }

    SearchDialogs.OrdersSearchDialog {
        id: searchDialog

        parent: Controls.Overlay.overlay
        ordersModel: d.ordersModel
        orderStatusEnabled: false
        orderStatus: statusSlider.currentStatus
        holdFilter: statusSlider.holdFilter
        width: Math.min(implicitWidth, root.width)
        height: Math.min(implicitHeight, root.height)
        x: Math.round((root.width - width) / 2)
        y: Math.round((root.height - height) / 2)

        onOpened: {
            if (d.oldFilter === undefined)
                d.oldFilter = filter
        }
        // After the dialog has rebuilt its filter on closing.
        onClosed: Qt.callLater(function() {
            if (searchDialog.filter === d.oldFilter)
                return
            d.searching = true
            if (!d.filterIsChanged)
                ordersTable.load()
        })
        onFilterChanged: d.filterIsChanged = true
        onInvalidateFilter: d.filterIsChanged = true
    }

    SearchDialogs.SearchNearbyTruckDialog {
        id: nearbyDialog

        objectName: "nearbyDialog"
        parent: Controls.Overlay.overlay
        x: Math.round((parent.width - width) / 2)
        y: Math.round((parent.height - height) / 2)
        onAccepted: d.trucksModel.setNearbyFilters(zip, date, Number(radius) || 0)
    }

    Dialogs.ConnectOrderDialog {
        id: connectTruckDialog

        objectName: "connectTruckDialog"
        title: qsTr("Select Truck")
        table: "trucks"
        field: "connectTruckSearch"
        macropointModel: d.macropoint
        // The truck is the one selected in the trucks table, whatever the dialog chose.
        onOrderConnected: d.connectTruckStep(dispatched)
    }

    Dialogs.ConnectOrderDialog {
        id: connectCarrierDialog

        objectName: "connectCarrierDialog"
        title: qsTr("Select Carrier")
        table: "carriers"
        field: "name"
        displayCarrierFields: true
        macropointModel: d.macropoint
        onOrderConnected: function(id) {
            Tracker.customScreenTriggered(root.title, root.analyticsName, "order_connect", Number(id) || 0)
            planning.connectCarrier(Number(id) || 0)
        }
    }

    Dialogs.QuestionDialog {
        id: dispatchedDialog

        objectName: "dispatchedDialog"
        title: qsTr("Dispatched")
        width: 350
        text: qsTr("Dispatched orders are sent to driver app")
        onAccepted: d.connectTruckStep(true)
        onRejected: d.connectTruckStep(false)
    }

    Dialogs.TextAreaDialog {
        id: notesDialog

        objectName: "notesDialog"
        title: qsTr("Planning Notes")
        width: 400
        maximumLength: 1024
        readOnly: !d.hasRight(Rights.OrderPlanningEditNotes)
        onAccepted: {
            if (!readOnly && d.notesRow >= 0 && text.length <= 1024)
                d.trucksModel.setTruckPlanningNotes(d.notesRow, text)
        }
    }

    Orders.OrderPopup {
        id: datPopup

        objectName: "datPopup"
        host: root
        width: 600
        height: 500
        closePolicy: Controls.Popup.NoAutoClose
        freshEachOpening: true
        pageSource: "qrc:/qml/EditViewPage.qml"
        pageProperties: ({"name": "post_truck_dat", "refreshEnabled": false})
        onCreated: function(page) {
            if (!page.editModel)
                return
            page.editModel.postingIdChanged.connect(function() { trucksTable.load() })
            page.editModel.forceClose.connect(function() { datPopup.close() })
        }
    }

    Orders.OrderPopup {
        id: chatPopup

        objectName: "chatPopup"
        host: root
        width: 720
        height: 570
        pageWidth: 700
        pageHeight: 550
        freshEachOpening: true
        pageSource: "qrc:/qml/pages/messengers/chat/ChatPage.qml"
    }

    SmsConversationModel {
        id: textConversation

        onError: function(text) {
            if (textPopup.page && textPopup.page.notifier)
                textPopup.page.notifier.showError(text)
            else
                notifier.showError(text)
        }
        onPhoneNumbersChanged: {
            if (textPopup.page && typeof textPopup.page.clear === "function")
                textPopup.page.clear()
        }
    }

    Orders.OrderPopup {
        id: textPopup

        objectName: "textPopup"
        host: root
        width: 600
        height: 500
        freshEachOpening: true
        pageSource: "qrc:/qml/pages/messengers/ConversationPage.qml"
    }

    C.MessageNotifier {
        id: notifier

        objectName: "notifier"
    }
}
