import QtQuick
import QtTest
import tms.enums 1.0
import tms.test 1.0
import tms.test.orders 1.0
import tms.utils 1.0

// The order page in the editor window over a real order model against the
// stand-in's demo orders: the tab strip in each order state, the tables made on
// a tab's first click, the popups and what follows their saves, the questions and
// dialogs the model's signals open, and the General tab's fields and rules.
Item {
    id: root

    width: 1400
    height: 1000

    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")

    Component {
        id: signalSpy

        SignalSpy {}
    }

    Component {
        id: fakeEditor

        FakeOrderSubEditor {}
    }

    TestCase {
        name: "OrderPage"
        when: windowShown

        // Right numbers of the signed-in user's rights.
        readonly property int orderView: 29
        readonly property int orderEdit: 31
        readonly property int orderExtraPay: 211
        // The demo dispatcher's rights (no users or carriers view).
        readonly property var dispatcherRights: [1, 5, 9, 21, 25, 26, 27, 29, 30, 31, 54, 55, 180]

        function initTestCase() {
            verify(PageStandIn.ready)
            // The company settings a sign-in hands to the client (Macropoint among them).
            PageStandIn.applyLoginConfig()
        }

        function init() {
            TestRights.set(4, [])
        }

        function cleanup() {
            PageStandIn.clearScripts()
            TestRights.set(4, [])
        }

        function openOrder(id) {
            verify(PageStandIn.ready)
            verify(frame.status === Component.Ready, frame.errorString())
            const window = createTemporaryObject(frame, root, {name: "orders", title: "Order", width: 1350, height: 980,
                                                                  preferredWidth: 1350, preferredHeight: 980})
            verify(window !== null)
            verify(window.item !== null)
            window.load(id === undefined ? "" : String(id), id === undefined)
            tryCompare(window.editModel, "loading", false, 10000)
            compare(window.editModel.errorText(), "")
            return window
        }

        function field(window, name) {
            const found = findChild(window.item, name)
            verify(found !== null, name)
            return found
        }

        function tabRow(window, objectName) {
            const elements = window.item.tabPanelModel.data
            for (let i = 0; i < elements.length; ++i) {
                if (elements[i].objectName === objectName)
                    return i
            }
            fail("no tab " + objectName)
        }

        function tabElement(window, objectName) {
            return window.item.tabPanelModel.data[tabRow(window, objectName)]
        }

        function clickTab(window, objectName) {
            window.item.tabPanelModel.click(tabRow(window, objectName))
        }

        // Whether a validator's expression takes the whole text, as the validator does.
        function wholeMatch(expression, text) {
            const anchored = new RegExp("^(?:" + expression.source + ")$", expression.flags)
            return anchored.test(text)
        }

        function spy(target, signalName) {
            return createTemporaryObject(signalSpy, root, {target: target, signalName: signalName})
        }

        // The General tab of an order in each of its main states, as the user sees it.
        function test_generalTab_data() {
            return [
                {tag: "unassigned", id: 1, status: "Unassigned", statusEditable: true, carrier: false, loadNumberRequired: true},
                {tag: "in progress", id: 3, status: "In Progress", statusEditable: true, carrier: false, loadNumberRequired: true},
                {tag: "carrier", id: 5, status: "Invoiced", statusEditable: false, carrier: true, loadNumberRequired: true},
                {tag: "quote", id: 10, status: "Quote", statusEditable: true, carrier: false, loadNumberRequired: false},
            ]
        }

        function test_generalTab(data) {
            const window = openOrder(data.id)
            const page = window.item
            const order = window.editModel
            compare(field(window, "id").text, String(data.id))
            compare(field(window, "status").text, data.status)
            compare(page.isStatusEditable, data.statusEditable)
            compare(field(window, "carrierBox").visible, data.carrier)
            compare(field(window, "loadNumber").mandatory, data.loadNumberRequired)
            // The shipper and consignee come with the order, not empty.
            verify(order.pickupId !== "")
            verify(order.deliveryId !== "")
            compare(window.modified, false)
            // The action bar's TONU and Roll Back follow the stops and movements read after the order.
            tryCompare(order, "stopsLoaded", true, 10000)
            tryCompare(page, "movementsLoaded", true, 10000)
            PageScreenshot.waitForRendering(window)
            PageScreenshot.save(window, "order-general-" + data.tag.replace(/ /g, "-"))
        }

        // The thirteen tabs: their order, texts and the rules of the order's state and the user's rights.
        function test_tabStrip() {
            const window = openOrder(1)
            const elements = window.item.tabPanelModel.data
            compare(elements.length, 13)
            const texts = []
            for (let i = 0; i < elements.length; ++i)
                texts.push(elements[i].text)
            compare(texts, ["General", "Stops", "LTL", "Accessorials", "Extra Pay", "Express Codes", "Blind Shipments",
                            "Bids", "Files", "Pictures", "IFTA", "Movements", "Order History"])
            compare(tabElement(window, "iftaTabElement").toolTip,
                    "Check the Order miles driven in each State used for the IFTA  Report")
        }

        function test_tabRules_data() {
            const unhold = "Forbidden action, please unhold Order"
            return [
                {tag: "on hold: money tabs disabled", set: {hold: true}, tab: "chargesTabElement", enabled: false, visible: true, toolTip: unhold},
                {tag: "on hold: extra pay disabled", set: {hold: true}, tab: "extraPayTabElement", enabled: false, visible: true, toolTip: unhold},
                {tag: "on hold: express codes disabled", set: {hold: true}, tab: "expressCodesTabElement", enabled: false, visible: true, toolTip: unhold},
                {tag: "not on hold", set: {hold: false}, tab: "chargesTabElement", enabled: true, visible: true, toolTip: "Add Order Accessorials to the Invoice"},
                {tag: "tender: LTL disabled", set: {tenderId: "77"}, tab: "ltlTabElement", enabled: false, visible: true},
                {tag: "suborder: LTL disabled", set: {type: Order.Type.Suborder}, tab: "ltlTabElement", enabled: false, visible: true},
                {tag: "suborder: bids disabled", set: {type: Order.Type.Suborder}, tab: "bidsTabElement", enabled: false, visible: true},
                // A suborder's IFTA tab opens only when it has rows.
                {tag: "suborder: IFTA with rows only", set: {type: Order.Type.Suborder}, tab: "iftaTabElement", enabled: "rows", visible: true},
                {tag: "general: IFTA enabled", set: {type: Order.Type.General}, tab: "iftaTabElement", enabled: true, visible: true},
                {tag: "without the extra pay right", rights: [29, 31], tab: "extraPayTabElement", enabled: true, visible: false},
                {tag: "with the extra pay right", rights: [29, 31, 211], tab: "extraPayTabElement", enabled: true, visible: true},
                {tag: "bids switched off", set: {type: Order.Type.General}, hide: "Bids", tab: "bidsTabElement", enabled: true, visible: false},
                {tag: "pictures switched off", hide: "Pictures", tab: "picturesTabElement", enabled: true, visible: false},
            ]
        }

        function test_tabRules(data) {
            if (data.rights !== undefined)
                TestRights.set(1, data.rights)
            const window = openOrder(1)
            const order = window.editModel
            for (const name in data.set || {})
                order[name] = data.set[name]
            if (data.hide !== undefined)
                order.tabsModel.uncheck(data.hide)
            const element = tabElement(window, data.tab)
            compare(element.enabled, data.enabled === "rows" ? element.counter !== 0 : data.enabled)
            compare(element.visible, data.visible)
            if (data.toolTip !== undefined)
                compare(element.toolTip, data.toolTip)
            if (data.hide !== undefined)
                order.tabsModel.check(data.hide)
        }

        // A tab's table is made on its first click and loaded again on every click.
        function test_lazyTables() {
            const window = openOrder(1)
            const page = window.item
            compare(page.historyTab.active, false)
            compare(page.filesTab.active, false)
            const loads = spy(window.editModel.historyModel, "rowsLoaded")
            clickTab(window, "historyTabElement")
            verify(page.historyTab.active)
            verify(page.historyTab.table !== null)
            tryCompare(loads, "count", 1, 10000)
            clickTab(window, "historyTabElement")
            tryCompare(loads, "count", 2, 10000)
            // Other tabs are still not made.
            compare(page.filesTab.active, false)
            compare(page.chargesTab.active, false)
        }

        // A new order asks to be saved before another tab opens.
        function test_newOrderTabAsksToSave() {
            const window = openOrder()
            const page = window.item
            verify(page.tabPanelModel.showSaveDialog)
            const asked = spy(page.tabPanelModel, "openSaveDialog")
            clickTab(window, "stopsTabElement")
            compare(asked.count, 1)
            compare(page.stopsTab.active, false)
        }

        // Each popup: its size, the editor it hosts and what it is given before loading.
        function test_popups_data() {
            return [
                {tag: "stop", popup: "stopsPopup", editor: "order_stop", size: [620, 690, 600, 670], open: "stop"},
                {tag: "charge", popup: "chargesPopup", editor: "order_charges", size: [620, 450, 600, 430], open: "charge"},
                {tag: "extra pay", popup: "addExtraPayPopup", editor: "driver_charges", size: [600, 410, 600, 410]},
                {tag: "bid", popup: "bidsPopup", editor: "order_bids", size: [400, 180, 400, 180]},
                {tag: "file", popup: "filesPopup", editor: "order_files", size: [420, 230, 400, 210], open: "file"},
                {tag: "express code", popup: "expressCodesPopup", editor: "express_codes", size: [700, 580, 700, 580]},
                {tag: "movement", popup: "movementPopup", editor: "movements", size: [420, 400, 420, 400]},
                {tag: "empty move", popup: "dispatchEmptyMovePopup", editor: "dispatch_empty_move", size: [530, 350, 500, 350]},
                {tag: "email", popup: "sendEmailPopup", size: [870, 570, 850, 550]},
                {tag: "text message", popup: "sendSMSPopup", size: [720, 570, 700, 550]},
                {tag: "chat", popup: "chatPopup", size: [720, 570, 700, 550]},
            ]
        }

        function test_popups(data) {
            const window = openOrder(3)
            const order = window.editModel
            const popup = window.item[data.popup]
            compare(popup.editorName, data.editor === undefined ? "" : data.editor)
            compare([popup.width, popup.height, popup.pageWidth, popup.pageHeight], data.size)
            if (data.fake) {
                // Editors that come later are not made yet: their popups stay closed.
                compare(popup.show(), null)
                compare(popup.opened, false)
                popup.editorModel = createTemporaryObject(fakeEditor, root)
            }
            let content
            if (data.open === "stop") {
                window.item.openStop(0)
                content = popup.page
            } else if (data.open === "charge") {
                content = window.item.openCharge(0)
            } else if (data.open === "file") {
                window.item.openFile(0)
                content = popup.page
            } else {
                content = popup.show()
            }
            verify(content !== null)
            tryCompare(popup, "opened", true)
            if (data.editor !== undefined && !data.fake)
                compare(content.editModel.isNew, true)
            if (data.open === "stop" || data.open === "charge") {
                compare(content.editModel.orderStatus, order.status)
                compare(String(content.editModel.orderId), order.itemId)
            }
            if (data.open === "charge") {
                tryCompare(content.editModel, "loading", false)
                compare(content.editModel.hasDriver, order.driverId !== "")
            }
            if (data.tag === "extra pay") {
                // Loaded, a driver charge of the order offers to add an accessorial.
                content.load("", false)
                tryCompare(content.editModel, "addAccessorialVisible", true)
            }
            PageScreenshot.waitForRendering(window)
            PageScreenshot.save(window, "order-popup-" + data.tag.replace(/ /g, "-"))
            popup.close()
            tryCompare(popup, "opened", false)
        }

        // What the page does after a stop was saved in its popup.
        function test_stopSaved_data() {
            return [
                {tag: "pickup", type: OrderStop.OrderPickup, pickupInfo: true},
                {tag: "delivery", type: OrderStop.OrderDelivery, pickupInfo: true},
                {tag: "other stop", type: OrderStop.Stop, pickupInfo: false},
            ]
        }

        function test_stopSaved(data) {
            const window = openOrder(1)
            const order = window.editModel
            const page = window.item
            page.openStop(0)
            const popup = page.stopsPopup
            verify(popup.page !== null)
            order.needUpdatePickupDeliveryInfo = false
            popup.editor.type = data.type
            const loads = spy(order.stopsModel, "rowsLoaded")
            popup.editorSaved()
            compare(order.needUpdatePickupDeliveryInfo, data.pickupInfo)
            // The stops are read again.
            tryVerify(function() { return loads.count > 0 }, 10000)
            popup.close()
        }

        // A movement saved in its popup hands its new drivers and trailer to the order.
        function test_movementSaved_data() {
            return [
                {tag: "drivers and trailer changed", drivers: true, trailer: true},
                {tag: "nothing changed", drivers: false, trailer: false},
            ]
        }

        function test_movementSaved(data) {
            const window = openOrder(3)
            const order = window.editModel
            const popup = window.item.movementPopup
            const movement = createTemporaryObject(fakeEditor, root)
            popup.editorModel = movement
            verify(popup.show() !== null)
            const driver = order.driverId
            const trailer = order.trailerId
            movement.driverId = "901"
            movement.coDriverId = ""
            movement.carrierId = ""
            movement.trailerId = "902"
            movement.originId = "5"
            movement.initOriginId = "6"
            movement.changesDrivers = data.drivers
            movement.changesTrailer = data.trailer
            order.needRefreshRoute = false
            popup.editorSaved()
            compare(order.needRefreshRoute, true)
            compare(order.driverId, data.drivers ? "901" : driver)
            compare(order.trailerId, data.trailer ? "902" : trailer)
            popup.close()
        }

        // The questions and dialogs the model's signals open.
        function test_modelSignals_data() {
            return [
                {tag: "save without rate", signal: "saveWithoutRate", args: [], dialog: "saveWithoutRateDialog",
                 title: "Save Order", text: "Order Rate is $0.00! Do you want to save order?"},
                {tag: "assets alert", signal: "commentAlert", args: ["Truck 101: &lt;b&gt;brakes&lt;/b&gt;"], dialog: "assetsAlertsDialog",
                 title: "Assets Alerts", detail: "Truck 101: &lt;b&gt;brakes&lt;/b&gt;"},
                {tag: "tender rejection", signal: "startReject", args: [], dialog: "rejectTenderDialog"},
                {tag: "invoice date", signal: "invoiceDateLoaded", args: [new Date(2026, 11, 18)], dialog: "invoiceDateDialog",
                 title: "Choose Invoice Date"},
                {tag: "start point", signal: "confirmNewStartPoint", args: ["12", new Date(2026, 11, 20, 7, 5), "Gary Yard", false],
                 dialog: "startPointDialog", title: "Adjust start point", contains: "Suggested Start Point: Gary Yard @ 12/20/2026 7:05."},
            ]
        }

        function test_modelSignals(data) {
            const window = openOrder(2)
            const order = window.editModel
            order[data.signal].apply(order, data.args)
            tryVerify(function() { return window.item[data.dialog] !== null && window.item[data.dialog].opened })
            const dialog = window.item[data.dialog]
            if (data.title !== undefined)
                compare(dialog.title, data.title)
            if (data.text !== undefined)
                compare(dialog.text, data.text)
            if (data.detail !== undefined)
                compare(dialog.detailedText, data.detail)
            if (data.contains !== undefined)
                verify(dialog.text.indexOf(data.contains) >= 0, dialog.text)
            if (data.dialog === "invoiceDateDialog")
                compare(dialog.selectedDate.getDate(), 18)
            PageScreenshot.waitForRendering(window)
            PageScreenshot.save(window, "order-dialog-" + data.tag.replace(/ /g, "-"))
            dialog.close()
            tryCompare(dialog, "opened", false)
        }

        // The start point question saves on No only when the save is to continue.
        function test_startPointNo_data() {
            return [
                {tag: "save continues", continueSave: true, saves: 1},
                {tag: "stop saved", continueSave: false, saves: 0},
            ]
        }

        function test_startPointNo(data) {
            const window = openOrder(2)
            const order = window.editModel
            const saves = spy(order, "saved")
            order.confirmNewStartPoint("12", new Date(2026, 11, 20, 7, 5), "Gary Yard", data.continueSave)
            tryVerify(function() { return window.item.startPointDialog !== null && window.item.startPointDialog.opened })
            const dialog = window.item.startPointDialog
            dialog.reject()
            if (data.saves > 0)
                saves.wait(10000)
            else
                wait(0)
            compare(saves.count, data.saves)
        }

        // The messaging signals reach the page of their popup.
        function test_messagingSignals() {
            const window = openOrder(3)
            const order = window.editModel
            const page = window.item
            const chat = page.chatPopup
            order.addChatMessage("101", "Your next load is ready")
            tryCompare(chat, "opened", true)
            verify(chat.page !== null)
            chat.close()
            const sms = page.sendSMSPopup.show()
            verify(sms !== null)
            order.addPhoneContact("(312) 555-0101", "Sam Carter")
            order.addTextMessage("Pickup at 8:00")
            compare(sms.contacts.length, 1)
            compare(sms.contacts[0].phone, "(312) 555-0101")
            compare(sms.message, "Pickup at 8:00")
            page.sendSMSPopup.close()
        }

        // A changed rate is saved and read back when the order opens again.
        function test_rateKeptAfterReopening() {
            const window = openOrder(2)
            const rate = field(window, "rate")
            const saved = spy(window.editModel, "saved")
            rate.money = 2150.75
            compare(window.editModel.rate, 2150.75)
            window.editModel.save()
            saved.wait(10000)
            compare(saved.signalArguments[0][0], true)
            compare(PageStandIn.record("orders/2").rate, 2150.75)
            const again = openOrder(2)
            compare(field(again, "rate").money, 2150.75)
        }

        // The order window the factory made ahead opens an order as a window made then:
        // the General tab shown filled, unmodified, edits counted, the save kept; once
        // closed, its window is made ahead again and opens the saved order.
        function test_windowMadeAhead() {
            WindowFactory.preparesOrderWindows = true
            const opened = []
            try {
                WindowFactory.prepareOrderWindow()
                const prepared = WindowFactory.d.preparedOrder
                verify(prepared !== null)
                const window = WindowFactory.editViewWindow("orders", 2)
                compare(window, prepared)
                opened.push(window)
                window.saveWindowState = false
                window.show()
                const frame = window.page
                tryCompare(frame.editModel, "loading", false, 10000)
                compare(frame.editModel.errorText(), "")
                compare(window.title, "Order - 2")
                verify(findChild(frame, "content").visible)
                compare(field(frame, "id").text, "2")
                compare(frame.modified, false)
                const rate = field(frame, "rate")
                verify(rate.enabled && !rate.readOnly)
                rate.text = "1875.25"
                verify(frame.modified)
                rate.money = 1875.25
                compare(frame.editModel.rate, 1875.25)
                const saved = spy(frame.editModel, "saved")
                frame.editModel.save()
                saved.wait(10000)
                compare(saved.signalArguments[0][0], true, frame.editModel.errorText())
                compare(PageStandIn.record("orders/2").rate, 1875.25)
                window.close()
                tryVerify(() => window.page === null)
                compare(WindowFactory.d.orderHost, window)
                verify(WindowFactory.d.preparing.running)
                WindowFactory.d.preparing.stop()
                WindowFactory.prepareOrderWindow()
                const again = WindowFactory.editViewWindow("orders", 2)
                compare(again, window)
                again.show()
                tryCompare(again.page.editModel, "loading", false, 10000)
                compare(field(again.page, "rate").money, 1875.25)
                compare(again.page.modified, false)
            } finally {
                WindowFactory.preparesOrderWindows = false
                WindowFactory.d.preparing.stop()
                for (const kept of opened.concat([WindowFactory.d.preparedOrder, WindowFactory.d.orderHost])) {
                    if (kept)
                        kept.destroy()
                }
                WindowFactory.d.preparedOrder = null
                WindowFactory.d.orderHost = null
                WindowFactory.windowsList = []
            }
        }

        // A new order saved with no rate asks first; No saves nothing.
        function test_newOrderWithoutRateAsks() {
            const window = openOrder()
            const saved = spy(window.editModel, "saved")
            const posts = PageStandIn.requests("orders", "POST")
            window.editModel.save()
            tryVerify(function() { return window.item.saveWithoutRateDialog !== null
                                          && window.item.saveWithoutRateDialog.opened })
            const dialog = window.item.saveWithoutRateDialog
            compare(dialog.title, "Save Order")
            compare(dialog.width, 300)
            dialog.reject()
            tryCompare(saved, "count", 1)
            compare(saved.signalArguments[0][0], false)
            compare(PageStandIn.requests("orders", "POST"), posts)
        }

        // Controls and model properties follow each other both ways; loading writes nothing.
        function test_bindings_data() {
            return [
                {tag: "load number", control: "loadNumber", property: "loadNumber", value: "LD-7781"},
                {tag: "BOL", control: "bol", property: "bol", value: "BOL-55"},
                {tag: "pickup number", control: "pickupNumber", property: "pickupNumber", value: "PU-19"},
                {tag: "delivery number", control: "deliveryNumber", property: "deliveryNumber", value: "DL-20"},
                {tag: "seal", control: "seal", property: "seal", value: "SL-1"},
                {tag: "pieces", control: "pieces", property: "pieces", value: "12"},
                {tag: "internal notes", control: "dispatchNotes", property: "dispatchNotes", value: "Call ahead"},
                {tag: "external notes", control: "externalNotes", property: "driverNotes", value: "PPE at the dock"},
                {tag: "minimum temperature", control: "temperatureMin", property: "temperatureMin", value: "-5"},
            ]
        }

        function test_bindings(data) {
            const window = openOrder(1)
            const order = window.editModel
            const control = field(window, data.control)
            compare(String(control.text), String(order[data.property]))
            compare(window.modified, false)
            control.text = data.value
            compare(String(order[data.property]), data.value)
            order[data.property] = data.value + "9"
            compare(String(control.text), data.value + "9")
        }

        function test_rateBinding() {
            const window = openOrder(1)
            const order = window.editModel
            const rate = field(window, "rate")
            compare(rate.money, order.rate)
            order.rate = 1875.5
            compare(rate.money, 1875.5)
        }

        // Miles as the user reads them, and the rates per mile.
        function test_miles_data() {
            return [
                {tag: "all known", empty: 12.5, loaded: 480.25, total: 492.75, texts: ["12.500", "480.250", "492.750"], rpm: 2, rplm: 985.5 / 480.25},
                {tag: "calculating", empty: -1, loaded: -1, total: -1, texts: ["", "", "Calculating..."], rpm: 0, rplm: 0},
                {tag: "no miles", empty: 0, loaded: 0, total: 0, texts: ["0.000", "0.000", "0.000"], rpm: 0, rplm: 0},
            ]
        }

        function test_miles(data) {
            const window = openOrder(1)
            const order = window.editModel
            order.rate = 985.5
            order.emptyMiles = data.empty
            order.loadedMiles = data.loaded
            order.totalMiles = data.total
            compare([field(window, "eDistanceEmpty").text, field(window, "eDistanceLoaded").text,
                     field(window, "eDistance").text], data.texts)
            compare(field(window, "ratePerMile").money.toFixed(4), data.rpm.toFixed(4))
            compare(field(window, "ratePerLoadedMile").money.toFixed(4), data.rplm.toFixed(4))
        }

        // Leaving a rate of exactly 0 warns; another rate does not.
        function test_zeroRateWarning_data() {
            return [
                {tag: "zero", rate: 0, warnings: 1},
                {tag: "some rate", rate: 120, warnings: 0},
            ]
        }

        function test_zeroRateWarning(data) {
            const window = openOrder(1)
            const order = window.editModel
            const rate = field(window, "rate")
            const warnings = spy(order, "warning")
            rate.forceActiveFocus()
            order.rate = data.rate
            field(window, "loadNumber").forceActiveFocus()
            if (data.warnings > 0) {
                warnings.wait(2000)
                compare(warnings.signalArguments[0][0], "Order Rate is $0.00, please check your entry")
            } else {
                wait(0)
                compare(warnings.count, 0)
            }
        }

        // The invoice number takes the invoice's characters only, and freezes once completed.
        function test_invoicePattern_data() {
            return [
                {tag: "plain", text: "INV-2026#14", acceptable: true},
                {tag: "lower case", text: "inv (a)&b_c+d$e", acceptable: true},
                {tag: "em dash", text: "A—B", acceptable: true},
                {tag: "slash", text: "A/B", acceptable: false},
                {tag: "markup", text: "<b>", acceptable: false},
                {tag: "too long", text: "ABCDEFGHIJKLMNOPQRSTUVWXYZ", acceptable: false},
            ]
        }

        function test_invoicePattern(data) {
            const window = openOrder(1)
            const invoice = field(window, "invoiceNumber")
            compare(wholeMatch(invoice.validator.regularExpression, data.text) && data.text.length <= invoice.maximumLength,
                    data.acceptable)
        }

        // The temperature fields take an optional minus and up to three digits.
        function test_temperature_data() {
            return [
                {tag: "negative", text: "-5", acceptable: true},
                {tag: "three digits", text: "120", acceptable: true},
                {tag: "empty", text: "", acceptable: true},
                {tag: "double minus", text: "--5", acceptable: false},
                {tag: "four digits", text: "1234", acceptable: false},
                {tag: "letters", text: "5F", acceptable: false},
            ]
        }

        function test_temperature(data) {
            const window = openOrder(1)
            for (const name of ["temperatureMin", "temperatureMax"]) {
                const control = field(window, name)
                compare(wholeMatch(control.validator.regularExpression, data.text), data.acceptable, name)
            }
        }

        // The HazMat row follows the map provider and the equipment; leaving HazMat equipment clears the type.
        function test_hazMat() {
            const provider = Config.getValue(Config.MapProvider)
            Config.setValue(Config.MapProvider, "trimble")
            const window = openOrder(1)
            const order = window.editModel
            const hazMat = field(window, "hazMatType")
            order.equipmentType = "VZ"
            compare(hazMat.visible, true)
            order.hazMatType = Order.HazMatType.Flammable
            order.equipmentType = "V"
            compare(hazMat.visible, false)
            compare(order.hazMatType, Order.HazMatType.None)
            Config.setValue(Config.MapProvider, "google")
            const other = openOrder(1)
            other.editModel.equipmentType = "RZ"
            compare(field(other, "hazMatType").visible, false)
            Config.setValue(Config.MapProvider, provider)
        }

        // The Macropoint box shows only for an order tracked by Macropoint.
        function test_macropointBox() {
            // With the company's Macropoint service on: an assigned order shows the box, an unassigned one not.
            const tracked = openOrder(2)
            tracked.editModel.macropointModel.macropointAvailable = true
            const trackedBox = field(tracked, "macropointBox")
            const untracked = openOrder(1)
            untracked.editModel.macropointModel.macropointAvailable = true
            const untrackedBox = field(untracked, "macropointBox")
            compare(trackedBox.visible, true)
            compare(untrackedBox.visible, false)
            // Ticked, its fields are asked for; the interval is whole minutes and empty means none.
            const tracking = tracked.editModel.macropointModel
            tracking.createOrder = true
            const interval = field(tracked, "trackingInterval")
            compare(interval.mandatory, true)
            compare(field(tracked, "trackingDuration").mandatory, true)
            interval.text = "30"
            interval.textEdited()
            compare(tracking.trackingInterval, 30)
            interval.text = ""
            interval.textEdited()
            compare(tracking.trackingInterval, 0)
            compare(interval.text, "")
            PageScreenshot.waitForRendering(tracked)
            PageScreenshot.save(tracked, "order-general-macropoint")
            tracked.editModel.macropointModel.macropointAvailable = false
            compare(trackedBox.visible, false)
        }

        // A box an order without a carrier or assets does not show appears when the
        // order gets one, edits the order and, on a read-only page, is read-only.
        function test_boxShownLater_data() {
            return [
                {tag: "carrier", box: "carrierBox", set: "carrierId", value: "1", control: "carrierDriver",
                 bound: "carrierDriver"},
                {tag: "truck", box: "assetsBox", set: "truckId", value: "101", control: "eStartPointDate",
                 bound: "startPointDate"},
            ]
        }

        function test_boxShownLater(data) {
            const window = openOrder(1)
            const page = window.item
            const order = window.editModel
            compare(field(window, data.box).visible, false)
            page.readOnly = true
            order[data.set] = data.value
            compare(field(window, data.box).visible, true)
            const control = field(window, data.control)
            verify(control.visible)
            compare(control.readOnly, true)
            page.readOnly = false
            compare(control.readOnly, false)
            if (data.tag === "carrier") {
                control.text = "JOHN"
                control.textEdited()
                compare(order[data.bound], "JOHN")
            }
            order[data.set] = ""
            compare(field(window, data.box).visible, false)
        }

        // A 100,000-character paste into the notes is cut to the field's maximum.
        function test_longPaste() {
            const window = openOrder(1)
            const order = window.editModel
            const notes = field(window, "dispatchNotes")
            notes.text = "x".repeat(100000)
            compare(notes.text.length, notes.maximumLength)
            compare(order.dispatchNotes.length, notes.maximumLength)
        }

        // The demo dispatcher opens an order and a new order without an error.
        function test_dispatcherOpens_data() {
            return [
                {tag: "carrier order", id: 5},
                {tag: "new order", id: undefined},
            ]
        }

        function test_dispatcherOpens(data) {
            verify(PageStandIn.signInAs("dispatcher@northwind.example", 1, dispatcherRights))
            try {
                TestRights.set(1, dispatcherRights)
                const window = openOrder(data.id)
                const errors = spy(window.editModel, "error")
                // The name look-ups of the General tab answer the dispatcher too.
                PageScreenshot.waitForRendering(window)
                wait(500)
                compare(errors.count, 0, errors.count > 0 ? String(errors.signalArguments[0][0]) : "")
                compare(window.editModel.errorText(), "")
                PageScreenshot.save(window, "order-dispatcher-" + data.tag.replace(/ /g, "-"))
            } finally {
                verify(PageStandIn.signInAs("admin@northwind.example", 4, []))
            }
        }
    }
}
