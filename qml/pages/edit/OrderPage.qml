import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.enums 1.0
import tms.models 1.0
import tms.utils 1.0
import "../../components" as C
import "../../components/dialogs" as Dialogs
import "../../components/maps" as Maps
import "../../components/orders" as Orders
import "../../components/rateconfparser" as RateConf
import "../../components/table" as Table
import "../../components/tenders" as Tenders
import "../../components/validators" as FieldValidators

// The order (load) editor: thirteen tabs over one order model, the popups that
// edit the order's stops, charges, extra pay, express codes, bids, files and
// movements or send its messages, and the questions the model asks while saving
// or acting. The General tab is made with the page; every other tab's table is
// made on the tab's first click and reloaded on each click.
EditPage {
    id: root

    // The rules of the General tab's Status field.
    readonly property bool isStatusEditable: general.statusField.isStatusEditable
    readonly property bool isStatusDatesEditable: general.statusField.isStatusDatesEditable
    readonly property bool movementsLoaded: d.movementsLoaded
    readonly property bool billingInfoLoaded: d.billingInfoLoaded
    // The page's private state, for the tabs that read and write it.
    readonly property alias pageState: d
    readonly property alias generalTab: general
    readonly property alias tabStack: stack
    readonly property alias stopsTab: stopsTab
    readonly property alias ltlTab: ltlTab
    readonly property alias chargesTab: chargesTab
    readonly property alias extraPayTab: extraPayTab
    readonly property alias expressCodesTab: expressCodesTab
    readonly property alias blindShipmentsTab: blindShipmentsTab
    readonly property alias bidsTab: bidsTab
    readonly property alias filesTab: filesTab
    readonly property alias picturesTab: picturesTab
    readonly property alias iftaTab: iftaTab
    readonly property alias movementsTab: movementsTab
    readonly property alias movementsMapLoader: movementsMapLoader
    readonly property alias historyTab: historyTab
    readonly property alias stopsPopup: stopsPopup
    readonly property alias addExtraPayPopup: addExtraPayPopup
    readonly property alias expressCodesPopup: expressCodesPopup
    readonly property alias chargesPopup: chargesPopup
    readonly property alias bidsPopup: bidsPopup
    readonly property alias filesPopup: filesPopup
    readonly property alias movementPopup: movementPopup
    readonly property alias dispatchEmptyMovePopup: dispatchEmptyMovePopup
    readonly property alias sendEmailPopup: sendEmailPopup
    readonly property alias sendSMSPopup: sendSMSPopup
    readonly property alias chatPopup: chatPopup
    readonly property QtObject assetsAlertsDialog: dialogs.assetsAlertsDialog
    readonly property QtObject holdReasonDialog: dialogs.holdReasonDialog
    readonly property QtObject rejectTenderDialog: dialogs.rejectTenderDialog
    readonly property QtObject saveWithoutRateDialog: dialogs.saveWithoutRateDialog
    readonly property QtObject startPointDialog: dialogs.startPointDialog
    readonly property QtObject invoiceDateDialog: dialogs.invoiceDateDialog
    readonly property QtObject fileViewer: fileViewerLoader.item
    // The stop roll-back dialog of this order, made on first use from its document.
    // The web map and the route list of the Movements tab (the real ones unless set).
    property Component movementsMapComponent: Component {
        Maps.WebMap {}
    }
    property Component movementsRouteListComponent: null
    property url rollBackDialogSource: "qrc:/qml/components/dispatch/OrderRollBackDialog.qml"
    readonly property QtObject rollBackPopup: d.rollBackPopup

    // A question of the page by its property name, made on its first use: most
    // orders are opened and closed without any of them.
    function dialog(name) {
        if (!dialogs[name])
            dialogs[name] = dialogs.components[name].createObject(root)
        return dialogs[name]
    }

    // Whether a field of the order's field settings is shown, and required.
    function shown(key) {
        const fields = root.editModel.fieldsModel
        return d.fieldsRevision >= 0 && fields !== null && fields.isVisible(key)
    }
    function required(key) {
        const fields = root.editModel.fieldsModel
        return d.fieldsRevision >= 0 && fields !== null && fields.isRequired(key)
    }
    // Whether a switchable tab is shown.
    function tabShown(name) {
        const tabs = root.editModel.tabsModel
        return d.tabsRevision >= 0 && tabs !== null && tabs.isVisible(name)
    }
    function isValidDate(value) {
        return value instanceof Date && !isNaN(value.getTime())
    }

    // A typed location that holds a zip or postal code somewhere in it, while the order is not loading.
    function checkLocation(text) {
        return !root.editModel.loading && d.zipValidator.regularExpression.test(String(text))
    }

    // The order's dispatch editor in a window of its own ("Route Planning" while
    // the order has neither a carrier nor a truck).
    function openDispatchWindow() {
        const order = root.editModel
        const window = WindowFactory.editViewWindow("order_dispatch", order.itemId, root)
        if (!window)
            return
        const page = window.page
        page.analyticsName = "Dispatch Order"
        if (order.carrierId === "" && order.truckId === "") {
            page.title = qsTr("Route Planning") + " - " + order.itemId
            page.analyticsName = "Route Planning"
        }
        page.closeOnSave = true
        if (page.editModel)
            page.editModel.saved.connect(function(success) { order.updateAfterDispatch() })
        WindowFactory.showWindow(window)
    }

    // The stop roll-back dialog, made on first use; null while the page has none.
    function stopRollBackDialog() {
        if (d.rollBackPopup || root.rollBackDialogSource.toString() === "")
            return d.rollBackPopup
        const component = Qt.createComponent(root.rollBackDialogSource)
        if (component.status === Component.Ready)
            d.rollBackPopup = component.createObject(root, {editModel: root.editModel})
        else
            console.warn("The stop roll-back dialog cannot be made:", component.errorString())
        return d.rollBackPopup
    }

    // The analytics event of connecting a truck or carrier.
    function trackConnect() {
        Tracker.customScreenTriggered(root, root.title, "order_connect", parseInt(root.editModel.itemId, 10) || 0)
    }

    // Stops the running export of the order's files.
    function startCanceling() {
        d.canceling = true
        root.editModel.filesModel.cancel()
    }

    // The route list of the Movements tab's map, while the model asks for a refresh.
    function loadMovementsList() {
        const order = root.editModel
        if (!order.needRefreshRoute || !movementsMapLoader.active || order.loadingInfoTable)
            return
        const map = movementsMapLoader.item
        if (map && map.movementsList)
            map.movementsList.load(order.movements(), false)
        order.needRefreshRoute = false
    }

    // The selected file of the Files tab in the page's file viewer.
    function viewFile() {
        // The Files tab's content holds its table.
        const table = filesTab.table ? filesTab.table.table : null
        if (!table)
            return
        fileViewerLoader.active = true
        const viewer = fileViewerLoader.item
        if (!viewer)
            return
        const files = root.editModel.filesModel
        viewer.enableEditing = true
        viewer.viewerController.isPhoto = false
        viewer.viewerController.path = files.path
        viewer.viewerController.idList = files.idList
        viewer.viewerController.currentIndex = table.currentRow
        Tracker.customScreenTriggered(root, "File", "file_view", parseInt(table.selectedId, 10) || 0)
        const column = table.columnIndex("name")
        viewer.viewFile(column >= 0 ? String(table.columnText(column)) : "")
    }

    // A stop in its popup (0: a new one); a stop of an LTL order opens that order instead.
    function openStop(stopId) {
        const order = root.editModel
        const row = stopsTab.table ? stopsTab.table.currentRow : -1
        const type = order.stopsModel.stopType(row)
        if (Number(stopId) !== 0 && (type === OrderStop.LTLPickup || type === OrderStop.LTLDelivery)) {
            const window = WindowFactory.editViewWindow("orders", order.stopsModel.stopLtlOrderId(row))
            if (!window)
                return
            window.page.saved.connect(function() { order.updateStopsTable(true) })
            WindowFactory.showWindow(window)
            return
        }
        const page = stopsPopup.show()
        if (!page)
            return
        page.editModel.orderStatus = order.status
        page.load(stopId)
    }

    // An accessorial in its popup (0: a new one).
    function openCharge(chargeId, saveEnabled) {
        const order = root.editModel
        const page = chargesPopup.show()
        if (!page)
            return null
        page.editModel.orderStatus = order.status
        page.editModel.hasDriver = order.driverId !== ""
        page.editModel.hasCoDriver = order.coDriverId !== ""
        page.load(chargeId, saveEnabled === true)
        return page
    }

    // A file of the order in its popup (0: a new one).
    function openFile(fileId) {
        const page = filesPopup.show()
        if (!page)
            return
        page.editModel.foreignKey = String(root.editModel.filesModel.foreignKeyId())
        page.load(fileId)
    }

    // The movement selected in the Movements tab, for a user who may edit movements.
    function openMovement() {
        const table = movementsTab.table
        const editable = movementsTab.editEnabled === undefined || movementsTab.editEnabled
        if (!table || !editable || !Rights.hasRight(Rights.OrderEditMovements))
            return
        const page = movementPopup.show()
        if (!page)
            return
        page.editModel.orderId = root.editModel.itemId
        page.load(String(table.selectedId))
    }

    analyticsName: "Order"
    processing: root.editModel.tonuModel.processing || (rollBackPopup !== null && rollBackPopup.processing === true)
    implicitWidth: (stack.currentIndex >= 0 && stack.currentIndex < stack.children.length
                    ? stack.children[stack.currentIndex].implicitWidth : 0) + 10

    tabPanelModel: TabPanelModel {
        showSaveDialog: root.editModel.isNew

        TabPanelElement {
            objectName: "generalTabElement"
            text: qsTr("General")
            iconName: "tab_general"
        }
        TabPanelElement {
            objectName: "stopsTabElement"
            text: qsTr("Stops")
            iconName: "tab_stops"
            counter: root.editModel.stopsModel.totalCount
            toolTip: qsTr("Add additional Stops to the Order")
            onEntered: toolTipVisible = true
            onExited: toolTipVisible = false
            onClicked: {
                stopsTab.active = true
                root.editModel.updateStopsTable()
            }
        }
        TabPanelElement {
            objectName: "ltlTabElement"
            text: qsTr("LTL")
            iconName: "tab_ltl"
            counter: root.editModel.ltlModel.totalCount
            enabled: root.editModel.type === Order.Type.General && root.editModel.tenderId === ""
            toolTip: qsTr("Assign LTL Orders to this General Order")
            onEntered: toolTipVisible = true
            onExited: toolTipVisible = false
            onClicked: ltlTab.load()
        }
        TabPanelElement {
            objectName: "chargesTabElement"
            text: qsTr("Accessorials")
            iconName: "tab_charges"
            counter: root.editModel.chargesModel.totalCount
            enabled: !root.editModel.hold
            toolTip: root.editModel.hold ? d.unholdFirst : qsTr("Add Order Accessorials to the Invoice")
            onEntered: toolTipVisible = true
            onExited: toolTipVisible = false
            onClicked: chargesTab.load()
        }
        TabPanelElement {
            objectName: "extraPayTabElement"
            text: qsTr("Extra Pay")
            iconName: "extra_pay"
            counter: root.editModel.extraPayModel.totalCount
            enabled: !root.editModel.hold
            visible: Rights.hasRight(Rights.OrderExtraPay) && root.tabShown("ExtraPay")
            toolTip: root.editModel.hold ? d.unholdFirst : qsTr("Add Extra pays or deductions for the Driver")
            onEntered: toolTipVisible = true
            onExited: toolTipVisible = false
            onClicked: extraPayTab.load()
        }
        TabPanelElement {
            objectName: "expressCodesTabElement"
            text: qsTr("Express Codes")
            iconName: "tab_express_codes"
            counter: root.editModel.expressCodesModel.totalCount
            enabled: !root.editModel.hold
            visible: root.tabShown("ExpressCodes")
            toolTip: root.editModel.hold ? d.unholdFirst
                                         : qsTr("Generate Express Codes for the Driver. You can generate EFS Money codes directly from the TMS if you have WEX SOAP integration")
            onEntered: toolTipVisible = true
            onExited: toolTipVisible = false
            onClicked: expressCodesTab.load()
        }
        TabPanelElement {
            objectName: "blindShipmentsTabElement"
            text: qsTr("Blind Shipments")
            iconName: "tab_billing"
            visible: root.tabShown("BlindShipments")
            forceSendAnalitycs: true
            toolTip: qsTr("Used in the case where you need to show different Shipper and/or Consignee addresses on the Order and Invoice")
            onEntered: toolTipVisible = true
            onExited: toolTipVisible = false
        }
        TabPanelElement {
            objectName: "bidsTabElement"
            text: qsTr("Bids")
            iconName: "tab_bids"
            counter: root.editModel.unapprovedBidsCount
            enabled: root.editModel.type === Order.Type.General
            visible: root.tabShown("Bids")
            toolTip: qsTr("Add Bids to the Order. Brokerage operation where you are getting bids from different carriers")
            onEntered: toolTipVisible = true
            onExited: toolTipVisible = false
            onClicked: bidsTab.load()
        }
        TabPanelElement {
            objectName: "filesTabElement"
            text: qsTr("Files")
            iconName: "tab_files"
            counter: root.editModel.filesModel.totalCount
            onClicked: filesTab.load()
        }
        TabPanelElement {
            objectName: "picturesTabElement"
            text: qsTr("Pictures")
            iconName: "tab_photos"
            counter: root.editModel.photosModel.totalCount
            visible: root.tabShown("Pictures")
            forceSendAnalitycs: true
            onClicked: {
                picturesTab.active = true
                if (picturesTab.item)
                    picturesTab.item.load()
            }
        }
        TabPanelElement {
            objectName: "iftaTabElement"
            text: qsTr("IFTA")
            iconName: "ifta"
            counter: root.editModel.iftaModel.totalCount
            enabled: root.editModel.type === Order.Type.General
                     || (root.editModel.type === Order.Type.Suborder && counter !== 0)
            visible: root.tabShown("IFTA")
            toolTip: qsTr("Check the Order miles driven in each State used for the IFTA  Report")
            onEntered: toolTipVisible = true
            onExited: toolTipVisible = false
            onClicked: {
                iftaTab.active = true
                root.editModel.updateIFTATable()
            }
        }
        TabPanelElement {
            objectName: "movementsTabElement"
            text: qsTr("Movements")
            iconName: "tab_movements"
            counter: root.editModel.movementsModel.totalCount
            toolTip: qsTr("Check the Movements made on Order")
            onEntered: toolTipVisible = true
            onExited: toolTipVisible = false
            onClicked: {
                movementsTab.active = true
                d.refreshRoute = true
                if (!root.editModel.loadingInfoTable) {
                    movementsMapLoader.active = counter !== 0
                    root.editModel.updateMovementsTable()
                }
            }
        }
        TabPanelElement {
            objectName: "historyTabElement"
            text: qsTr("Order History")
            iconName: "tab_log"
            counter: root.editModel.historyModel.totalCount
            toolTip: qsTr("Check the history of actions associated with this Order by when they were done and which user was responsible")
            onEntered: toolTipVisible = true
            onExited: toolTipVisible = false
            onClicked: historyTab.load()
        }
    }

    // One tab's table over one of the order's table models, made on the first load.
    component TableTab: Loader {
        id: tab

        property QtObject tableModel
        property bool filesTable: false
        readonly property Item table: item

        // Makes the table when needed and reloads it.
        function load() {
            active = true
            if (item)
                item.load()
        }

        active: false

        sourceComponent: Component {
            Table.TableViewControl {
                objectName: tab.objectName + "Table"
                model: tab.tableModel
                pagerEnabled: true
                isFilesTable: tab.filesTable
            }
        }
    }

    QtObject {
        id: d

        // The Movements tab was clicked: its map area follows the next movements load.
        property bool refreshRoute: false
        property bool movementsLoaded: false
        property bool billingInfoLoaded: false
        // A quote is being turned into an available order (until the next successful save).
        property bool fromQuoteToAvailableProccess: false
        property bool canceling: false
        property QtObject rollBackPopup: null
        readonly property FieldValidators.ZipValidator zipValidator: FieldValidators.ZipValidator {}
        // Raised whenever the order's field settings or tab settings change, so the rules read them again.
        property int fieldsRevision: 0
        property int tabsRevision: 0
        readonly property string unholdFirst: qsTr("Forbidden action, please unhold Order")

        // Calls a function that a tab's content may offer.
        function callOn(item, name) {
            if (item && typeof item[name] === "function")
                item[name]()
        }
        // Reloads a tab's table when it has been made.
        function reload(tab) {
            if (tab.table)
                tab.table.load()
        }
    }

    Connections {
        target: root.editModel.fieldsModel
        ignoreUnknownSignals: true

        function onModelReset() { ++d.fieldsRevision }
        function onRowsInserted() { ++d.fieldsRevision }
        function onRowsRemoved() { ++d.fieldsRevision }
        function onDataChanged() { ++d.fieldsRevision }
    }
    Connections {
        target: root.editModel.tabsModel
        ignoreUnknownSignals: true

        function onModelReset() { ++d.tabsRevision }
        function onRowsInserted() { ++d.tabsRevision }
        function onRowsRemoved() { ++d.tabsRevision }
        function onDataChanged() { ++d.tabsRevision }
    }

    // What the order model asks of the page.
    Connections {
        target: root.editModel
        ignoreUnknownSignals: true

        function onFieldsModelChanged() { ++d.fieldsRevision }
        function onTabsModelChanged() { ++d.tabsRevision }
        function onAddUrl(name, url, size) {
            if (sendEmailPopup.page)
                sendEmailPopup.page.addUrl(name, url, size)
        }
        function onAddEmailContact(email, name) {
            if (sendEmailPopup.page)
                sendEmailPopup.page.addContact(email, name)
        }
        function onAddEmailMessage(message) {
            if (sendEmailPopup.page)
                sendEmailPopup.page.addMessage(message)
        }
        function onAddPhoneContact(phone, name) {
            if (sendSMSPopup.page)
                sendSMSPopup.page.addContact(phone, name)
        }
        function onAddTextMessage(message) {
            if (sendSMSPopup.page)
                sendSMSPopup.page.addMessage(message)
        }
        function onAddChatMessage(driver, message) {
            const page = chatPopup.show()
            if (page)
                page.addMessage(driver, message)
        }
        function onSelectStopRow(row) {
            if (stopsTab.table)
                stopsTab.table.selection.select(row)
        }
        function onBillingInfoLoaded(loaded) {
            d.billingInfoLoaded = loaded
        }
        function onLoaded() {
            if (root.editModel.isNew)
                d.movementsLoaded = true
            general.pickupBlock.showLock()
            general.deliveryBlock.showLock()
        }
        function onSaveWithoutRate() {
            root.dialog("saveWithoutRateDialog").open()
        }
        function onStopsLoadedChanged() {
            if (root.editModel.stopsLoaded)
                d.callOn(stopsTab.table, "updateButtons")
        }
        function onCommentAlert(message) {
            const alerts = root.dialog("assetsAlertsDialog")
            alerts.detailedText = message
            alerts.open()
        }
        function onStartReject() {
            root.dialog("rejectTenderDialog").open()
        }
        function onOpenDispatchWindow() {
            root.openDispatchWindow()
        }
        function onInvoiceDateLoaded(date) {
            const dates = root.dialog("invoiceDateDialog")
            dates.selectedDate = date
            dates.open()
        }
        function onSaved(success) {
            if (success)
                d.fromQuoteToAvailableProccess = false
        }
        function onDownloadFileFinished() {
            d.callOn(filesTab.table, "closeDownloadProgress")
        }
        function onConfirmNewStartPoint(locationId, date, locationName, continueOrderSave) {
            const question = root.dialog("startPointDialog")
            question.suggestedLocationId = locationId
            question.suggestedDate = date
            question.suggestedLocationName = locationName
            question.continueOrderSave = continueOrderSave
            question.open()
        }
    }

    // What the order's tables tell the page.
    Connections {
        target: root.editModel.movementsModel

        function onStartLoading() {
            d.movementsLoaded = false
        }
        function onRowsLoaded() {
            d.movementsLoaded = true
            if (movementsMapLoader.active)
                root.loadMovementsList()
            else if (d.refreshRoute)
                movementsMapLoader.active = true
            d.callOn(movementsTab.table, "updateTableInfoProperties")
        }
    }
    Connections {
        target: root.editModel.filesModel

        function onCheckedChanged() {
            filesTab.checkedCount = root.editModel.filesModel.checkedIdList().length
        }
        function onCheckedAllChanged() {
            filesTab.checkedCount = root.editModel.filesModel.checkedIdList().length
        }
        function onRowsLoaded() {
            d.callOn(filesTab.table, "updateApproveText")
        }
        function onFinished() {
            d.canceling = false
        }
    }
    Connections {
        target: root.editModel.bidsModel

        function onRowsLoaded() {
            d.callOn(bidsTab.table, "updateBidsButtonsText")
        }
    }
    Connections {
        target: expressCodesPopup.editor
        ignoreUnknownSignals: true

        function onFillAccessorial(amount, accountName) {
            if (!expressCodesPopup.editor.addAccessorial)
                return
            const page = root.openCharge(0, true)
            if (!page)
                return
            page.editModel.rate = amount
            page.editModel.description = accountName
        }
    }

    StackLayout {
        id: stack

        objectName: "orderStack"
        anchors.fill: parent
        currentIndex: root.tabPanel ? root.tabPanel.currentIndex : 0

        onCurrentIndexChanged: {
            if (children[currentIndex] === blindShipmentsTab)
                blindShipmentsTab.active = true
        }

        Orders.OrderGeneralTab {
            id: general

            objectName: "generalTab"
            order: root.editModel
            page: root
        }
        TableTab {
            id: stopsTab

            objectName: "stopsTab"
            tableModel: root.editModel.stopsModel
            sourceComponent: Component {
                Orders.OrderStopsTab {
                    order: root.editModel
                    page: root
                }
            }
        }
        TableTab {
            id: ltlTab

            objectName: "ltlTab"
            tableModel: root.editModel.ltlModel
            sourceComponent: Component {
                Orders.OrderLtlTab {
                    order: root.editModel
                    page: root
                }
            }
        }
        TableTab {
            id: chargesTab

            objectName: "chargesTab"
            tableModel: root.editModel.chargesModel
            sourceComponent: Component {
                Orders.OrderChargesTab {
                    order: root.editModel
                    page: root
                }
            }
        }
        TableTab {
            id: extraPayTab

            objectName: "extraPayTab"
            tableModel: root.editModel.extraPayModel
            sourceComponent: Component {
                Orders.OrderExtraPayTab {
                    order: root.editModel
                    page: root
                }
            }
        }
        TableTab {
            id: expressCodesTab

            objectName: "expressCodesTab"
            tableModel: root.editModel.expressCodesModel
            sourceComponent: Component {
                Orders.OrderExpressCodesTab {
                    order: root.editModel
                    page: root
                }
            }
        }
        // Made when the tab is first shown: it edits only the places printed on the
        // invoice, which the order keeps whether the tab exists or not. Made on a
        // read-only page, its controls are read-only too.
        Loader {
            id: blindShipmentsTab

            readonly property Item shipperBox: item ? item.shipperBox : null
            readonly property Item consigneeBox: item ? item.consigneeBox : null

            objectName: "blindShipmentsTab"
            active: false

            onLoaded: {
                if (root.readOnly)
                    root.setReadOnly(blindShipmentsTab, true)
            }

            sourceComponent: Component {
                Orders.OrderBlindShipmentsTab {
                    order: root.editModel
                    page: root
                }
            }
        }
        TableTab {
            id: bidsTab

            objectName: "bidsTab"
            tableModel: root.editModel.bidsModel
            sourceComponent: Component {
                Orders.OrderBidsTab {
                    order: root.editModel
                    page: root
                }
            }
        }
        TableTab {
            id: filesTab

            // The number of checked files, and whether a file was ever dropped on the table.
            property int checkedCount: 0
            property bool fileDropped: false

            objectName: "filesTab"
            tableModel: root.editModel.filesModel
            filesTable: true
            sourceComponent: Component {
                Orders.OrderFilesTab {
                    order: root.editModel
                    page: root
                    tab: filesTab
                }
            }
        }
        Loader {
            id: picturesTab

            objectName: "picturesTab"
            active: false

            sourceComponent: Component {
                Table.PhotosTableView {
                    objectName: "photosView"
                    tableModel: root.editModel.photosModel
                    rights: Rights.OrderView
                    readOnly: root.readOnly
                    onError: text => root.editModel.error(text)
                }
            }
        }
        TableTab {
            id: iftaTab

            objectName: "iftaTab"
            tableModel: root.editModel.iftaModel
        }
        Item {
            id: movementsTab

            property alias active: movementsTable.active
            readonly property Item table: movementsTable.item
            readonly property bool editEnabled: !!movementsTable.item && movementsTable.item.editEnabled

            objectName: "movementsTab"

            TableTab {
                id: movementsTable

                objectName: "movementsTable"
                anchors.fill: parent
                tableModel: root.editModel.movementsModel
                sourceComponent: Component {
                    Orders.OrderMovementsTab {
                        order: root.editModel
                        page: root
                    }
                }
            }
            // The map of the movements' routes, in the tab's lower pane once the tab exists.
            Loader {
                id: movementsMapLoader

                objectName: "movementsMap"
                parent: movementsTable.item ? movementsTable.item.mapPane : movementsTab
                anchors.fill: parent
                active: false
                visible: !!movementsTable.item
                sourceComponent: Component {
                    Orders.OrderMovementsMap {
                        order: root.editModel
                        tableWidth: movementsTable.item ? movementsTable.item.table.width : 0
                        mapComponent: root.movementsMapComponent
                        routeListComponent: root.movementsRouteListComponent
                    }
                }
                onActiveChanged: root.loadMovementsList()
                onLoaded: root.loadMovementsList()
            }
        }
        TableTab {
            id: historyTab

            objectName: "historyTab"
            tableModel: root.editModel.historyModel
        }
    }

    Orders.OrderPopup {
        id: stopsPopup

        objectName: "stopsPopup"
        host: root
        width: 620
        height: 690
        pageWidth: 600
        pageHeight: 670
        editorName: "order_stop"
        onCreated: function(page) {
            page.editModel.orderStatus = root.editModel.status
            page.editModel.orderId = Qt.binding(function() { return root.editModel.itemId })
        }
        onEditorSaved: {
            const stop = editor
            const order = root.editModel
            if (stop.type === OrderStop.OrderPickup || stop.type === OrderStop.OrderDelivery)
                order.needUpdatePickupDeliveryInfo = true
            if (stop.startPointCheckRequired)
                order.checkStartPointAfterStopSave(stop.itemId, stop.dateFrom, stop.dateTo)
            order.updateStopsTable(true)
        }
    }
    Orders.OrderPopup {
        id: addExtraPayPopup

        objectName: "addExtraPayPopup"
        host: root
        width: 600
        height: 410
        editorName: "driver_charges"
        freshEachOpening: true
        closeOnSave: false
        onCreated: function(page) {
            const charge = page.editModel
            charge.page = DriverChargePage.Order
            charge.loaded.connect(function() { charge.addAccessorialVisible = true })
        }
        onEditorSaved: {
            const charge = editor
            extraPayTab.load()
            root.editModel.historyModel.select()
            if (charge.addAccessorial) {
                const page = root.openCharge(0, true)
                if (!page)
                    return
                page.editModel.rate = charge.rate
                page.editModel.description = charge.description
            }
        }
    }
    Orders.OrderPopup {
        id: expressCodesPopup

        objectName: "expressCodesPopup"
        host: root
        width: 700
        height: 580
        editorName: "express_codes"
        freshEachOpening: true
        closeOnSave: false
        onCreated: function(page) {
            const code = page.editModel
            code.loaded.connect(function() { code.addAccessorialVisible = true })
        }
        onEditorSaved: {
            root.editModel.historyModel.select()
            d.reload(expressCodesTab)
        }
    }
    Orders.OrderPopup {
        id: chargesPopup

        objectName: "chargesPopup"
        host: root
        width: 620
        height: 450
        pageWidth: 600
        pageHeight: 430
        editorName: "order_charges"
        onCreated: function(page) {
            const order = root.editModel
            page.editModel.orderStatus = order.status
            page.editModel.orderId = Qt.binding(function() { return order.itemId })
            page.editModel.hasDriver = order.driverId !== ""
            page.editModel.hasCoDriver = order.coDriverId !== ""
        }
        onEditorSaved: {
            d.reload(chargesTab)
            root.editModel.historyModel.select()
        }
    }
    Orders.OrderPopup {
        id: bidsPopup

        objectName: "bidsPopup"
        host: root
        width: 400
        height: 180
        editorName: "order_bids"
        onCreated: function(page) {
            page.editModel.orderId = Qt.binding(function() { return root.editModel.itemId })
        }
        onEditorSaved: d.reload(bidsTab)
    }
    Orders.OrderPopup {
        id: filesPopup

        objectName: "filesPopup"
        host: root
        width: 420
        height: 230
        pageWidth: 400
        pageHeight: 210
        editorName: "order_files"
        onCreated: function(page) {
            if ("orderId" in page.editModel)
                page.editModel.orderId = Qt.binding(function() { return root.editModel.itemId })
        }
        onEditorSaved: {
            root.editModel.historyModel.select()
            d.reload(filesTab)
        }
    }
    Orders.OrderPopup {
        id: movementPopup

        objectName: "movementPopup"
        host: root
        width: 420
        height: 400
        editorName: "movements"
        onEditorSaved: {
            const movement = editor
            const order = root.editModel
            if (movement.originId !== movement.initOriginId)
                order.needRefreshRoute = true
            if (movement.changeDrivers()) {
                order.driverId = movement.driverId
                order.coDriverId = movement.coDriverId
                order.carrierId = movement.carrierId
            }
            if (movement.changeTrailer())
                order.trailerId = movement.trailerId
            order.needUpdateTargetCost = true
            order.updateMovementsTable()
            order.updateIFTATable()
        }
    }
    Orders.OrderPopup {
        id: dispatchEmptyMovePopup

        objectName: "dispatchEmptyMovePopup"
        host: root
        width: 530
        height: 350
        pageWidth: 500
        pageHeight: 350
        editorName: "dispatch_empty_move"
        onEditorSaved: {
            root.editModel.needRefreshRoute = true
            root.editModel.updateMovementsTable()
            root.editModel.historyModel.select()
        }
    }
    Orders.OrderPopup {
        id: sendEmailPopup

        objectName: "sendEmailPopup"
        host: root
        width: 870
        height: 570
        pageWidth: 850
        pageHeight: 550
        pageSource: "qrc:/qml/pages/messengers/sms/SendEmailPage.qml"
        sizeHost: root
        onCreated: function(page) {
            page.waitForFile = Qt.binding(function() { return root.editModel.waitForFile === true })
            page.emailSent.connect(function() { root.editModel.markDispatched() })
        }
        onAboutToHide: {
            if (filesTab.table)
                filesTab.table.table.forceActiveFocus()
        }
    }
    Orders.OrderPopup {
        id: sendSMSPopup

        objectName: "sendSMSPopup"
        host: root
        width: 720
        height: 570
        pageWidth: 700
        pageHeight: 550
        pageSource: "qrc:/qml/pages/messengers/sms/SendSmsPage.qml"
        sizeHost: root
        onCreated: function(page) {
            page.smsSent.connect(function() { root.editModel.markDispatched() })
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
        pageSource: "qrc:/qml/pages/messengers/chat/ChatPage.qml"
        sizeHost: root
        onCreated: function(page) {
            page.messageSent.connect(function() { root.editModel.markDispatched() })
        }
    }

    // The page's questions, made by dialog() on their first use.
    QtObject {
        id: dialogs

        property QtObject assetsAlertsDialog: null
        property QtObject holdReasonDialog: null
        property QtObject rejectTenderDialog: null
        property QtObject saveWithoutRateDialog: null
        property QtObject startPointDialog: null
        property QtObject invoiceDateDialog: null
        // The action bar's dialogs and menus.
        property QtObject completeDialog: null
        property QtObject rollBackDialog: null
        property QtObject clearOrderDialog: null
        property QtObject voidOrderDialog: null
        property QtObject markTonuDialog: null
        property QtObject rollBackTonuDialog: null
        property QtObject shareOrderDialog: null
        property QtObject connectTruckDialog: null
        property QtObject connectCarrierDialog: null
        property QtObject sendMenu: null
        property QtObject tenderMenu: null
        property QtObject connectMenu: null
        readonly property var components: ({
            "assetsAlertsDialog": assetsAlertsDialogComponent,
            "holdReasonDialog": holdReasonDialogComponent,
            "rejectTenderDialog": rejectTenderDialogComponent,
            "saveWithoutRateDialog": saveWithoutRateDialogComponent,
            "startPointDialog": startPointDialogComponent,
            "invoiceDateDialog": invoiceDateDialogComponent,
            "completeDialog": completeDialogComponent,
            "rollBackDialog": rollBackDialogComponent,
            "clearOrderDialog": clearOrderDialogComponent,
            "voidOrderDialog": voidOrderDialogComponent,
            "markTonuDialog": markTonuDialogComponent,
            "rollBackTonuDialog": rollBackTonuDialogComponent,
            "shareOrderDialog": shareOrderDialogComponent,
            "connectTruckDialog": connectTruckDialogComponent,
            "connectCarrierDialog": connectCarrierDialogComponent,
            "sendMenu": sendMenuComponent,
            "tenderMenu": tenderMenuComponent,
            "connectMenu": connectMenuComponent
        })
    }

    Component {
        id: assetsAlertsDialogComponent

        Dialogs.MessageDialog {
            id: assetsAlertsDialog

            objectName: "assetsAlertsDialog"
            title: qsTr("Assets Alerts")
            width: 500
            height: 500
            textFormat: TextEdit.RichText
            onAboutToShow: root.reportPopup(true, width, height)
            onAboutToHide: root.reportPopup(false, 0, 0)
        }
    }

    Component {
        id: holdReasonDialogComponent

        Dialogs.TextAreaDialog {
            id: holdReasonDialog

            objectName: "holdReasonDialog"
            title: qsTr("Reason")
            maximumLength: 200
            onAccepted: root.editModel.orderHold(text)
        }
    }

    Component {
        id: rejectTenderDialogComponent

        Tenders.RejectTenderDialog {
            id: rejectTenderDialog

            objectName: "rejectTenderDialog"
            parent: Controls.Overlay.overlay
            model: root.editModel.rejectTenderModel
            onAccepted: root.editModel.rejectTender()
            onRejected: root.editModel.rejectTenderModel.clear()
        }
    }

    Component {
        id: saveWithoutRateDialogComponent

        Dialogs.QuestionDialog {
            id: saveWithoutRateDialog

            objectName: "saveWithoutRateDialog"
            title: qsTr("Save Order")
            text: qsTr("Order Rate is $0.00! Do you want to save order?")
            onAccepted: root.editModel.saveOrder(true)
            onRejected: root.editModel.saveOrder(false)
        }
    }

    Component {
        id: startPointDialogComponent

        Dialogs.QuestionDialog {
            id: startPointDialog

            // The suggestion the model found, kept from its question until the answer.
            property string suggestedLocationId
            property date suggestedDate
            property string suggestedLocationName
            property bool continueOrderSave: false

            objectName: "startPointDialog"
            width: 400
            title: qsTr("Adjust start point")
            text: qsTr("The system has found a different suggested start point based on updated time continuity of the movements and orders in TMS.\nCurrent Start Point: %1 @ %2.\nSuggested Start Point: %3 @ %4.\nDo you want to update it?")
                  .arg(general.assetsBox.item ? general.assetsBox.item.startPointText : "")
                  .arg(general.assetsBox.item ? general.assetsBox.item.startPointDateText : "")
                  .arg(suggestedLocationName).arg(Qt.formatDateTime(suggestedDate, "M/d/yyyy h:mm"))
            onAccepted: root.editModel.updateStartPointAndSave(suggestedLocationId, suggestedDate)
            onRejected: {
                if (continueOrderSave)
                    root.editModel.saveOrder(true)
            }
        }
    }

    Component {
        id: invoiceDateDialogComponent

        Dialogs.DateDialog {
            id: invoiceDateDialog

            objectName: "invoiceDateDialog"
            width: 300
            title: qsTr("Choose Invoice Date")
            readOnly: root.readOnly
            onValueAccepted: function(value) { root.editModel.orderInvoice(value) }
        }
    }

    Component {
        id: completeDialogComponent

        Dialogs.QuestionDialog {
            objectName: "completeDialog"
            width: 220
            title: qsTr("Do you want to complete order?")
            onAccepted: root.editModel.orderComplete()
        }
    }

    Component {
        id: rollBackDialogComponent

        // Its title names the target status; the action bar sets it before opening.
        Dialogs.QuestionDialog {
            objectName: "rollBackDialog"
            onAccepted: root.editModel.orderRollBack()
        }
    }

    Component {
        id: clearOrderDialogComponent

        Orders.ClearOrderDialog {
            objectName: "clearOrderDialog"
            orderModel: root.editModel
        }
    }

    Component {
        id: voidOrderDialogComponent

        Orders.ClearOrderDialog {
            objectName: "voidOrderDialog"
            orderModel: root.editModel
            isVoid: true
        }
    }

    Component {
        id: markTonuDialogComponent

        Orders.MarkTonuDialog {
            objectName: "markTonuDialog"
            orderModel: root.editModel
        }
    }

    Component {
        id: rollBackTonuDialogComponent

        Orders.RollBackTonuDialog {
            objectName: "rollBackTonuDialog"
            orderModel: root.editModel
            movementsLoaded: d.movementsLoaded
        }
    }

    Component {
        id: shareOrderDialogComponent

        Orders.ShareOrderDialog {
            objectName: "shareOrderDialog"
            orderModel: root.editModel
        }
    }

    Component {
        id: connectTruckDialogComponent

        Dialogs.ConnectOrderDialog {
            objectName: "connectTruckDialog"
            title: qsTr("Select Truck")
            table: "trucks"
            field: "connectTruckSearch"
            orderId: parseInt(root.editModel.itemId, 10) || 0
            macropointModel: root.editModel.macropointModel
            onAboutToShow: date = root.editModel.dateToFindTruckStartPoint()
            onOrderConnected: function(id, startPointId, startPointDate) {
                root.trackConnect()
                root.editModel.connectTruck(id, startPointId, startPointDate, dispatched)
            }
        }
    }

    Component {
        id: connectCarrierDialogComponent

        Dialogs.ConnectOrderDialog {
            objectName: "connectCarrierDialog"
            title: qsTr("Select Carrier")
            table: "carriers"
            field: "name"
            displayCarrierFields: true
            orderId: parseInt(root.editModel.itemId, 10) || 0
            macropointModel: root.editModel.macropointModel
            onOrderConnected: function(id) {
                root.trackConnect()
                root.editModel.connectCarrier(id)
            }
        }
    }

    Component {
        id: sendMenuComponent

        Controls.Menu {
            objectName: "sendMenu"

            C.MenuItem {
                objectName: "sendTextMessageItem"
                visible: root.editModel.smsFeature && Rights.hasRight(Rights.OrderSendSMS)
                height: visible ? implicitHeight : 0
                text: qsTr("Text Message")
                icon.name: "send_sms"
                onTriggered: {
                    const page = sendSMSPopup.show()
                    if (!page)
                        return
                    page.clearAll()
                    d.callOn(root.editModel, "sendSMS")
                }
            }
            C.MenuItem {
                objectName: "sendEmailItem"
                visible: root.editModel.emailFeature && root.editModel.truckId !== ""
                         && Rights.hasRight(Rights.OrderSendEmail)
                height: visible ? implicitHeight : 0
                text: qsTr("Email")
                icon.name: "send_email"
                onTriggered: {
                    const page = sendEmailPopup.show()
                    if (!page)
                        return
                    page.clearAll()
                    page.subject = qsTr("Order: ") + root.editModel.itemId
                    d.callOn(root.editModel, "sendEmail")
                }
            }
            C.MenuItem {
                objectName: "sendChatItem"
                visible: Rights.hasRight(Rights.OrderSendSMS)
                height: visible ? implicitHeight : 0
                text: qsTr("Chat Message")
                icon.name: "send_sms"
                onTriggered: d.callOn(root.editModel, "sendInChat")
            }
        }
    }

    Component {
        id: tenderMenuComponent

        Controls.Menu {
            objectName: "tenderMenu"

            C.MenuItem {
                objectName: "acceptTenderItem"
                text: qsTr("Accept")
                onTriggered: root.editModel.acceptTender()
            }
            C.MenuItem {
                objectName: "rejectTenderItem"
                text: qsTr("Reject")
                onTriggered: root.editModel.rejectTender()
            }
        }
    }

    Component {
        id: connectMenuComponent

        Controls.Menu {
            objectName: "connectMenu"

            C.MenuItem {
                objectName: "connectTruckItem"
                text: qsTr("Truck")
                onTriggered: root.dialog("connectTruckDialog").open()
            }
            C.MenuItem {
                objectName: "connectCarrierItem"
                text: qsTr("Carrier")
                onTriggered: root.dialog("connectCarrierDialog").open()
            }
        }
    }

    Loader {
        id: fileViewerLoader

        active: false

        sourceComponent: Component {
            C.FileViewerPopup {
                parent: Controls.Overlay.overlay
                onError: text => root.editModel.error(text)
                onClosed: {
                    if (filesTab.table)
                        filesTab.table.table.forceActiveFocus()
                }
            }
        }
    }

    // A rate confirmation dropped on a new order becomes that order, in this page.
    RateConf.RateConfParser {
        objectName: "rateConfParser"
        dragAndDropEnabled: root.editModel.isNew
        openOrderAfterAccept: false
        onError: errorText => root.editModel.error(errorText)
        onOrderCreated: orderId => root.editModel.load(orderId)
    }
}
