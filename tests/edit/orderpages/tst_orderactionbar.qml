import QtQuick
import QtQuick.Controls as Controls
import QtTest
import tms.enums 1.0
import tms.test 1.0
import tms.utils 1.0

// The order page's action bar and its dialogs over a real order model against the
// stand-in's demo orders: which actions each order offers to whom, the questions and
// the roll-back decision, the Clear Order, TONU, share and connect dialogs. Actions
// that would change a demo order are answered by a scripted reply; the walk takes
// orders of its own through their life with the stand-in's own answers.
Item {
    id: root

    width: 1400
    height: 1000

    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")

    Component {
        id: signalSpy

        SignalSpy {}
    }

    TextEdit {
        id: pasteTarget

        visible: false
    }

    TestCase {
        name: "OrderActionBar"
        when: windowShown

        readonly property string quoteTip: "Can't clear or void an order with Quote status"
        readonly property string clearTip: "Clear Order's dispatch data and choose whether to clear assets, accessorials and extra pay."

        function initTestCase() {
            verify(PageStandIn.ready)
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
            verify(frame.status === Component.Ready, frame.errorString())
            const window = createTemporaryObject(frame, root, {name: "orders", title: "Order", width: 1350, height: 980,
                                                                  preferredWidth: 1350, preferredHeight: 980})
            verify(window !== null)
            window.load(id === undefined ? "" : String(id), id === undefined)
            tryCompare(window.editModel, "loading", false, 10000)
            compare(window.editModel.errorText(), "")
            // A saved order's stops and movements follow its load: wait for them, so
            // that they never overwrite what a test sets afterwards.
            if (id !== undefined) {
                tryCompare(window.editModel, "stopsLoaded", true, 10000)
                tryCompare(window.item, "movementsLoaded", true, 10000)
            }
            return window
        }

        function field(parent, name) {
            const found = findChild(parent, name)
            verify(found !== null, name)
            return found
        }

        function spy(target, signalName) {
            return createTemporaryObject(signalSpy, root, {target: target, signalName: signalName})
        }

        function openDialog(window, name) {
            const dialog = window.item.dialog(name)
            dialog.open()
            tryCompare(dialog, "opened", true)
            return dialog
        }

        function closeDialog(dialog) {
            dialog.close()
            tryCompare(dialog, "opened", false)
        }

        // One control of the bar for an order, a user and the window's state: shown,
        // enabled, its text, tool tip and colour; the hint of the area around it.
        function test_control_data() {
            const onHold = "Order is on the Hold"
            return [
                {tag: "unassigned: connect", id: 1, control: "connectButton", shown: true, enabled: true, text: "Connect",
                 tip: "Connect the Truck to an Order"},
                {tag: "unassigned: route planning", id: 1, control: "dispatchButton", shown: true, text: "Route Planning",
                 tip: "Plan the Truck's route for this Order before dispatching", color: ButtonColors.None},
                {tag: "unassigned: TONU", id: 7, control: "tonuButton", shown: true, text: "TONU", tip: "Truck Order not used"},
                {tag: "unassigned: no disconnect", id: 1, control: "disconnectButton", shown: false},
                {tag: "unassigned without the connect right", id: 1, rights: [29, 31], control: "connectButton", shown: false},
                {tag: "in progress: dispatch", id: 3, control: "dispatchButton", shown: true, text: "Dispatch",
                 tip: "Dispatch Order via dispatch window", color: ButtonColors.Green},
                {tag: "in progress: roll back", id: 3, control: "rollBackButton", shown: true, enabled: true,
                 tip: "Roll the Order back to the previous status"},
                {tag: "in progress without the roll-back right", id: 3, rights: [29, 31], control: "rollBackButton", shown: false},
                {tag: "on hold: dispatch disabled", id: 3, set: {hold: true}, control: "dispatchButton", shown: true,
                 enabled: false, tip: onHold, hint: onHold},
                {tag: "on hold: unhold", id: 3, set: {hold: true}, control: "holdButton", shown: true, enabled: true,
                 text: "Unhold", tip: "Get Order back to the previous status", color: ButtonColors.Orange},
                {tag: "on hold: roll back disabled", id: 3, set: {hold: true}, control: "rollBackButton", shown: true,
                 enabled: false, hint: onHold, hintShown: true},
                {tag: "on hold: reason as plain text", id: 3, set: {hold: true, holdReason: "<b>Dock</b> closed"},
                 control: "holdReasonLabel", shown: true, text: "<b>Dock</b> closed"},
                {tag: "not on hold: no reason", id: 3, control: "holdReasonLabel", shown: false},
                {tag: "delivered: invoice", id: 14, control: "invoiceButton", shown: true, enabled: true, text: "Invoice",
                 color: ButtonColors.Green},
                {tag: "delivered on hold: no invoice", id: 4, control: "invoiceButton", shown: false},
                {tag: "held order: its reason", id: 4, control: "holdReasonLabel", shown: true,
                 text: "Customer disputes the detention charge"},
                {tag: "invoiced: complete", id: 5, control: "completeButton", shown: true, enabled: true, text: "Complete"},
                {tag: "invoiced on hold: no complete", id: 5, set: {hold: true}, control: "completeButton", shown: false},
                {tag: "invoiced: hold disabled", id: 5, control: "holdButton", shown: true, enabled: false, text: "Hold",
                 hint: "Invoiced or Completed Orders cannot be put on Hold", hintShown: true},
                {tag: "invoiced: roll back with its right", id: 5, rights: [29, 31, 210], control: "rollBackButton", shown: true},
                {tag: "invoiced: no roll back with the plain right", id: 5, rights: [29, 31, 171], control: "rollBackButton",
                 shown: false},
                {tag: "invoiced: clear needs its own right", id: 5, rights: [29, 31, 37], control: "clearButton", shown: true,
                 enabled: false, tip: "You do not have permission to perform the action"},
                {tag: "invoiced: clear with its own right", id: 5, rights: [29, 31, 212], control: "clearButton", shown: true,
                 enabled: true, tip: clearTip, color: ButtonColors.Red},
                {tag: "completed: no hold", id: 6, control: "holdBox", shown: false},
                {tag: "completed: no complete", id: 6, control: "completeButton", shown: false},
                {tag: "quote: available", id: 10, control: "availableButton", shown: true, enabled: true, text: "Available"},
                {tag: "quote: hold", id: 10, control: "holdButton", shown: true, enabled: true},
                {tag: "quote: clear disabled", id: 10, control: "clearButton", shown: true, enabled: false, tip: quoteTip,
                 hint: quoteTip},
                {tag: "quote: void disabled", id: 10, control: "voidButton", shown: true, enabled: false, tip: quoteTip},
                {tag: "quote: no dispatch", id: 10, control: "dispatchButton", shown: false},
                {tag: "unassigned: void", id: 1, control: "voidButton", shown: true, enabled: true, tip: "Void Order"},
                {tag: "unassigned without the void right", id: 1, rights: [29, 31, 37], control: "voidButton", shown: false},
                {tag: "TONU: invoice, no TONU", id: 19, control: "invoiceButton", shown: true},
                {tag: "TONU: no TONU button", id: 19, control: "tonuButton", shown: false},
                {tag: "checked in after the pickup: no TONU", id: 7, set: {checkedInAfterFirstPickup: true},
                 control: "tonuButton", shown: false},
                {tag: "unsaved changes: all disabled", id: 1, modified: true, control: "connectButton", shown: true,
                 enabled: false},
                {tag: "unsaved changes: hold disabled", id: 3, modified: true, control: "holdButton", shown: true,
                 enabled: false},
                {tag: "void: only the read-only row", id: 17, control: "orderButtonsLayout", shown: false},
                {tag: "void: read-only roll back", id: 17, control: "readOnlyRollBackButton", shown: true, enabled: true,
                 tip: "Roll the Void order back to Unassigned"},
                {tag: "void without the roll-back right", id: 17, rights: [29, 31], control: "readOnlyRollBackButton",
                 shown: false},
                {tag: "void: no read-only clear", id: 17, control: "readOnlyClearButton", shown: false},
                {tag: "TONU read-only: clear", id: 19, rights: [29, 37, 171], control: "readOnlyClearButton", shown: true,
                 enabled: true, tip: clearTip},
                {tag: "TONU read-only: no roll back without edit", id: 19, rights: [29, 37, 171],
                 control: "readOnlyRollBackButton", shown: false},
                {tag: "new order from a tender: share", set: {tenderStatus: 4}, control: "shareButton", shown: true,
                 text: "Share"},
                {tag: "new order from a tender: resend", set: {tenderStatus: 4}, control: "resendTenderButton", shown: true,
                 text: "Resend 990"},
                {tag: "new order from a tender: no connect", set: {tenderStatus: 4}, control: "connectButton", shown: false},
                {tag: "new order from a tender: no void", set: {tenderStatus: 4}, control: "voidButton", shown: false},
                {tag: "new order: no bar", control: "orderButtonsLayout", shown: false},
            ]
        }

        function test_control(data) {
            if (data.rights !== undefined)
                TestRights.set(1, data.rights)
            const window = openOrder(data.id)
            const order = window.editModel
            for (const name in data.set || {})
                order[name] = data.set[name]
            if (data.modified)
                order.modified()
            const control = field(window.item, data.control)
            compare(control.visible, data.shown)
            if (!data.shown)
                return
            if (data.enabled !== undefined)
                compare(control.enabled, data.enabled)
            if (data.text !== undefined)
                compare(control.text, data.text)
            if (data.tip !== undefined)
                compare(control.toolTipText, data.tip)
            if (data.color !== undefined)
                compare(control.color, data.color)
            if (data.control === "holdReasonLabel")
                compare(control.textFormat, Text.PlainText)
            if (data.hint !== undefined) {
                const box = field(window.item, data.control.replace("Button", "Box"))
                compare(box.hint, data.hint)
                compare(box.hintShown, data.hintShown === undefined ? !control.enabled : data.hintShown)
            }
        }

        // Roll Back shows on an assigned or unassigned order only once its movements
        // have loaded with at least one row.
        function test_rollBackWaitsForMovements() {
            const window = openOrder(1)
            const page = window.item
            const button = field(page, "rollBackButton")
            page.pageState.movementsLoaded = false
            compare(button.visible, false)
            page.pageState.movementsLoaded = true
            compare(button.visible, window.editModel.movementsModel.totalCount > 0)
        }

        // The quote's Clear and Void keep their tool tip after Available, until the order is saved.
        function test_availableKeepsQuoteTips() {
            const window = openOrder(10)
            const page = window.item
            field(page, "availableButton").clicked()
            verify(page.pageState.fromQuoteToAvailableProccess)
            compare(window.editModel.status, Order.Status.Unassigned)
            compare(field(page, "voidButton").toolTipText, quoteTip)
            compare(field(page, "clearButton").toolTipText, window.editModel.clearButtonEnabled ? quoteTip : "")
            // Available does not save: the bar waits for the save.
            compare(field(page, "orderButtonsLayout").enabled, false)
            window.editModel.saved(true)
            compare(page.pageState.fromQuoteToAvailableProccess, false)
            compare(field(page, "voidButton").toolTipText, "Void Order")
        }

        // The tender label: its text is fixed when it appears, its colour follows the status.
        function test_tenderLabel_data() {
            return [
                {tag: "updated", status: 4, rejected: false, color: "#f6b26b"},
                {tag: "canceled", status: 1, rejected: false, color: "#e06666"},
                {tag: "rejected", status: 4, rejected: true, color: "#f6b26b", text: "Tender Rejected"},
            ]
        }

        function test_tenderLabel(data) {
            const window = openOrder()
            const order = window.editModel
            order.tenderRejected = data.rejected
            const label = field(window.item, "tenderStatusLabel")
            compare(label.visible, false)
            order.tenderStatus = data.status
            compare(label.visible, true)
            compare(String(label.color), data.color)
            const shown = data.text !== undefined ? data.text : "Tender " + order.getTenderStatusName()
            compare(label.text, shown)
            // Not written again while it stays visible.
            order.tenderRejected = !data.rejected
            compare(label.text, shown)
        }

        // The menus of Send, Resend 990 and Connect, made on first use.
        function test_menus() {
            const window = openOrder(1)
            const page = window.item
            compare(page.dialog("connectMenu") !== null, true)
            const connect = page.dialog("connectMenu")
            compare(field(connect.contentItem, "connectTruckItem").text, "Truck")
            compare(field(connect.contentItem, "connectCarrierItem").text, "Carrier")
            const tender = page.dialog("tenderMenu")
            compare(field(tender.contentItem, "acceptTenderItem").text, "Accept")
            compare(field(tender.contentItem, "rejectTenderItem").text, "Reject")
            const send = page.dialog("sendMenu")
            const order = window.editModel
            send.open()
            tryCompare(send, "opened", true)
            compare(field(send.contentItem, "sendTextMessageItem").visible, order.smsFeature)
            compare(field(send.contentItem, "sendEmailItem").visible, order.emailFeature && order.truckId !== "")
            compare(field(send.contentItem, "sendChatItem").visible, true)
            send.close()
            // A user with the text-message right only has no e-mail item.
            TestRights.set(1, [29, 31, 36])
            const other = openOrder(3).item.dialog("sendMenu")
            other.open()
            tryCompare(other, "opened", true)
            compare(field(other.contentItem, "sendEmailItem").visible, false)
            compare(field(other.contentItem, "sendEmailItem").height, 0)
            compare(field(other.contentItem, "sendChatItem").visible, true)
            other.close()
        }

        // The Email item empties the e-mail page and names the order in its subject.
        function test_emailSubject() {
            const window = openOrder(3)
            const page = window.item
            const email = page.sendEmailPopup.show()
            verify(email !== null)
            email.addContact("old@example.com", "Old")
            page.sendEmailPopup.close()
            field(page.dialog("sendMenu").contentItem, "sendEmailItem").triggered()
            compare(email.contacts.length, 0)
            compare(email.subject, "Order: 3")
            page.sendEmailPopup.close()
        }

        // The roll-back decision: the TONU dialog, the question naming the target, or the stops.
        function test_rollBackDecision_data() {
            return [
                {tag: "void to unassigned", id: 17, control: "readOnlyRollBackButton",
                 question: "Do you want to roll back order to Unassigned status?"},
                {tag: "invoiced to delivered", id: 5, control: "rollBackButton",
                 question: "Do you want to roll back order to Delivered status?"},
                {tag: "invoiced TONU order to TONU", id: 15, control: "rollBackButton",
                 question: "Do you want to roll back order to TONU status?"},
                {tag: "completed to invoiced", id: 6, control: "rollBackButton",
                 question: "Do you want to roll back order to Invoiced status?"},
                {tag: "TONU opens its dialog", id: 19, control: "rollBackButton", dialog: "rollBackTonuDialog"},
                {tag: "in progress rolls back stops", id: 3, control: "rollBackButton", stops: true},
            ]
        }

        function test_rollBackDecision(data) {
            const window = openOrder(data.id)
            const page = window.item
            page.rollBackDialogSource = Qt.resolvedUrl("RecordingRollBackDialog.qml")
            const button = field(page, data.control)
            verify(button.visible)
            button.clicked()
            if (data.question !== undefined) {
                const question = page.dialog("rollBackDialog")
                tryCompare(question, "opened", true)
                compare(question.title, data.question)
                PageScreenshot.waitForRendering(window)
                PageScreenshot.save(window, "order-rollback-question-" + data.tag.replace(/ /g, "-"))
                closeDialog(question)
                compare(page.rollBackPopup, null)
            } else if (data.dialog !== undefined) {
                tryCompare(page.dialog(data.dialog), "opened", true)
                closeDialog(page.dialog(data.dialog))
            } else {
                verify(page.rollBackPopup !== null)
                compare(page.rollBackPopup.loads, ["3"])
                // While the stops roll back, the page is busy and Roll Back waits.
                page.rollBackPopup.processing = true
                verify(page.processing)
                compare(button.enabled, false)
                page.rollBackPopup.processing = false
                compare(button.enabled, true)
            }
        }

        // The complete question: its size and text; Yes completes the order.
        function test_completeQuestion() {
            const window = openOrder(5)
            field(window.item, "completeButton").clicked()
            const question = window.item.dialog("completeDialog")
            tryCompare(question, "opened", true)
            compare(question.width, 220)
            compare(question.title, "Do you want to complete order?")
            PageStandIn.answer("POST", "orders/5/complete", {})
            const posts = PageStandIn.requests("orders/5/complete", "POST")
            question.accept()
            tryVerify(function() { return PageStandIn.requests("orders/5/complete", "POST") === posts + 1 }, 5000)
        }

        // Hold asks for the reason, Unhold does not ask.
        function test_holdAndUnhold() {
            const window = openOrder(3)
            const page = window.item
            field(page, "holdButton").clicked()
            const reason = page.holdReasonDialog
            tryCompare(reason, "opened", true)
            closeDialog(reason)
            window.editModel.hold = true
            PageStandIn.answer("POST", "orders/3/unhold", {})
            const posts = PageStandIn.requests("orders/3/unhold", "POST")
            field(page, "holdButton").clicked()
            compare(reason.opened, false)
            tryVerify(function() { return PageStandIn.requests("orders/3/unhold", "POST") === posts + 1 }, 5000)
        }

        // The Clear Order and Void Order dialogs: all ticked on each opening, Clear
        // Assets takes Clear Extra Pay with it, Ok sends the three boxes.
        function test_clearOrderDialog_data() {
            return [
                {tag: "clear", dialog: "clearOrderDialog", control: "clearButton", title: "Clear Order", path: "clear",
                 text: "All dispatched movements will be removed. Select the additional data to clear:"},
                {tag: "void", dialog: "voidOrderDialog", control: "voidButton", title: "Void Order", path: "void",
                 text: "The order will be voided. All dispatched movements and updates will be removed. Select the additional data to clear:"},
            ]
        }

        function test_clearOrderDialog(data) {
            const window = openOrder(1)
            field(window.item, data.control).clicked()
            const dialog = window.item.dialog(data.dialog)
            tryCompare(dialog, "opened", true)
            compare(dialog.width, 450)
            compare(dialog.title, data.title)
            compare(field(dialog.contentItem, "clearOrderText").text, data.text)
            const assets = field(dialog.contentItem, "clearAssets")
            const accessorials = field(dialog.contentItem, "clearAccessorials")
            const extraPay = field(dialog.contentItem, "clearExtraPay")
            const note = field(dialog.contentItem, "clearAssetsNote")
            compare([assets.checked, accessorials.checked, extraPay.checked], [true, true, true])
            compare(extraPay.enabled, false)
            compare(note.visible, true)
            PageScreenshot.waitForRendering(window)
            PageScreenshot.save(window, "order-" + data.tag + "-dialog")
            mouseClick(assets)
            compare(assets.checked, false)
            compare(extraPay.checked, true)
            compare(extraPay.enabled, true)
            compare(note.visible, false)
            mouseClick(extraPay)
            mouseClick(accessorials)
            compare([assets.checked, accessorials.checked, extraPay.checked], [false, false, false])
            mouseClick(assets)
            compare(extraPay.checked, true)
            mouseClick(assets)
            mouseClick(extraPay)
            closeDialog(dialog)
            // Every opening starts with the three ticked.
            dialog.open()
            tryCompare(dialog, "opened", true)
            compare([assets.checked, accessorials.checked, extraPay.checked], [true, true, true])
            mouseClick(assets)
            mouseClick(accessorials)
            PageStandIn.answer("POST", "orders/1/" + data.path, {})
            const posts = PageStandIn.requests("orders/1/" + data.path, "POST")
            dialog.accept()
            tryVerify(function() { return PageStandIn.requests("orders/1/" + data.path, "POST") === posts + 1 }, 5000)
            compare(PageStandIn.lastQueryItem("orders/1/" + data.path, "clearAssets"), "false")
            compare(PageStandIn.lastQueryItem("orders/1/" + data.path, "clearAccessorials"), "false")
            compare(PageStandIn.lastQueryItem("orders/1/" + data.path, "clearExtraPay"), "true")
        }

        // The bar of orders in four states, as the user sees it.
        function test_barScreenshots_data() {
            return [
                {tag: "quote", id: 10},
                {tag: "in-progress", id: 3},
                {tag: "invoiced", id: 5},
                {tag: "held", id: 4},
            ]
        }

        function test_barScreenshots(data) {
            const window = openOrder(data.id)
            for (const name in data.set || {})
                window.editModel[name] = data.set[name]
            PageScreenshot.waitForRendering(window)
            PageScreenshot.save(window, "order-bar-" + data.tag)
        }

        // The order as the stand-in stores it, and the actions of its history, newest first.
        function storedOrder(id) {
            const order = PageStandIn.record("orders/" + id)
            verify(order.id !== undefined, "order " + id)
            return order
        }

        function historyActions(id) {
            return PageStandIn.rows("orders/" + id + "/history").map(function(row) {
                return row.action + ": " + row.comment
            })
        }

        // The controls of the bar a user sees, in the bar's order.
        function shownControls(page) {
            return ["shareButton", "sendButton", "resendTenderButton", "connectButton", "disconnectButton",
                    "dispatchButton", "invoiceButton", "completeButton", "availableButton", "holdButton",
                    "rollBackButton", "tonuButton", "clearButton", "voidButton", "readOnlyRollBackButton",
                    "readOnlyClearButton"].filter(function(name) { return field(page, name).visible })
        }

        // One step of the walk: the stored status and hold, the newest history row of
        // the step, the bar the user sees, and its picture.
        function checkStep(window, step) {
            const id = window.editModel.itemId
            tryVerify(function() {
                const stored = storedOrder(id)
                return stored.status === step.status && (stored.hold === true) === (step.hold === true)
            }, 10000, step.name + ": status and hold")
            tryVerify(function() {
                return historyActions(id).some(function(row) { return row.indexOf(step.history) === 0 })
            }, 10000, step.name + ": history row " + step.history)
            tryCompare(window.editModel, "loading", false, 10000)
            tryCompare(window.item.pageState, "movementsLoaded", true, 10000)
            tryVerify(function() { return String(shownControls(window.item)) === String(step.controls) }, 10000,
                      step.name + ": the bar shows " + step.controls + ", not " + shownControls(window.item))
            PageScreenshot.waitForRendering(window)
            PageScreenshot.save(window, "order-walk-" + step.name)
        }

        // A new unassigned order with a pickup and a delivery, made for the walk alone:
        // the stand-in makes its shipper and consignee stops.
        function walkOrder(loadNumber) {
            const model = storedOrder(1)
            const id = PageStandIn.create("orders", {
                status: "Unassigned", type: "General", loadNumber: loadNumber, rate: 1200,
                billCustomerId: model.billCustomerId, invoicingCompanyId: model.invoicingCompanyId,
                pickupLocationId: model.pickupLocationId, deliveryLocationId: model.deliveryLocationId,
                shipperDateFrom: model.shipperDateFrom, consigneeDateFrom: model.consigneeDateFrom})
            verify(id > 0, "the walk's order")
            return id
        }

        // The demo administrator takes a new order through its life from the bar, every
        // answer the stand-in's own: connects a truck with Macropoint tracking, dispatches,
        // holds and unholds, marks it TONU and rolls that back; then voids another order.
        function test_walk() {
            const id = walkOrder("WALK-1")
            const window = openOrder(id)
            const page = window.item
            const order = window.editModel
            compare(order.status, Order.Status.Unassigned)
            compare(shownControls(page), ["shareButton", "connectButton", "dispatchButton", "holdButton", "tonuButton",
                                          "clearButton", "voidButton"])
            compare(field(page, "dispatchButton").text, "Route Planning")

            // Connect: the first truck, found by its unit number, tracked with Macropoint.
            const truck = PageStandIn.record("trucks/1")
            verify(truck.unitNumber !== undefined && truck.unitNumber !== "")
            // The demo company tracks with Macropoint; a real sign-in learns so from the
            // company's service providers, which this fixture's sign-in does not read.
            order.macropointModel.macropointAvailable = true
            mouseClick(field(page, "connectButton"))
            const menu = page.dialog("connectMenu")
            tryCompare(menu, "opened", true)
            mouseClick(field(menu.contentItem, "connectTruckItem"))
            const connect = page.dialog("connectTruckDialog")
            tryCompare(connect, "opened", true)
            const search = field(connect.contentItem, "tableDialogField")
            mouseClick(search.textField)
            for (const key of String(truck.unitNumber))
                keyClick(key)
            tryVerify(function() { return search.suggestionPopup !== null && search.suggestionPopup.opened }, 10000, "the truck suggested")
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            tryCompare(connect, "itemId", "1", 5000)
            tryCompare(connect.finder, "processing", false, 10000)
            tryCompare(connect, "dataRetrieving", false, 10000)
            const tracking = order.macropointModel
            tracking.startTracking = new Date(2026, 11, 21, 8, 0)
            typeInto(field(connect.contentItem, "connectTrackingDuration"), "48")
            typeInto(field(connect.contentItem, "connectTrackingInterval"), "30")
            compare([tracking.trackingDuration, tracking.trackingInterval], [48, 30])
            const ok = field(connect.footer, "connectOkButton")
            tryCompare(ok, "enabled", true, 5000)
            PageScreenshot.waitForRendering(window)
            PageScreenshot.save(window, "order-walk-connect-dialog")
            mouseClick(ok)
            tryCompare(connect, "opened", false, 10000)
            const sent = PageStandIn.lastBody("orders/" + id + "/connect", "POST")
            compare(sent.truckId, 1)
            compare(sent.macropointOrder.trackingDuration, 48)
            compare(sent.macropointOrder.trackingInterval, 30)
            checkStep(window, {name: "1-connected", status: "Assigned", history: "PreAssign: Truck " + truck.unitNumber,
                               controls: ["shareButton", "sendButton", "disconnectButton", "dispatchButton", "holdButton",
                                          "tonuButton", "clearButton", "voidButton"]})
            compare(storedOrder(id).truckId, 1)
            compare(field(page, "dispatchButton").text, "Dispatch")

            // Dispatch: the button opens the dispatch window. Its editor is not there yet,
            // so the walk sends what its save sends (the first stop and its route) and
            // refreshes the order as its save does.
            mouseClick(field(page, "dispatchButton"))
            let dispatchWindow = null
            tryVerify(function() {
                dispatchWindow = WindowFactory.windowsList.find(function(shown) {
                    return shown && shown.title === "Dispatch Order - " + id
                }) || null
                return dispatchWindow !== null
            }, 5000, "the dispatch window")
            dispatchWindow.close()
            const stops = PageStandIn.rows("orders/" + id + "/stops")
            compare(stops.length, 2)
            compare(PageStandIn.send("POST", "orders/" + id + "/stops/dispatch",
                                     {stops: [{id: stops[0].id}],
                                      routes: [{routeId: 1, distance: 420, tollDistance: 0, tollCost: 0, pointsDistance: [420],
                                                coordinates: [{lat: 41.8665, lng: -87.6392, waypoint: true},
                                                              {lat: 41.5868, lng: -93.625, waypoint: true}],
                                                legs: [{distance: 420, polyline: "abc"}]}]}), 200)
            order.updateAfterDispatch()
            checkStep(window, {name: "2-dispatched", status: "Assigned", history: "MovementEdit: Movement added",
                               controls: ["shareButton", "sendButton", "disconnectButton", "dispatchButton", "holdButton",
                                          "rollBackButton", "tonuButton", "clearButton", "voidButton"]})
            compare(storedOrder(id).dispatched, true)

            // Hold, with its reason; the bar offers Unhold and holds the rest back.
            mouseClick(field(page, "holdButton"))
            const reason = page.holdReasonDialog
            tryCompare(reason, "opened", true)
            const reasonText = field(reason.contentItem, "dialogTextArea")
            typeInto(reasonText, "Dock closed")
            compare(reason.text, "Dock closed")
            PageScreenshot.waitForRendering(window)
            PageScreenshot.save(window, "order-walk-hold-reason")
            mouseClick(reason.standardButton(Controls.Dialog.Ok))
            checkStep(window, {name: "3-held", status: "Assigned", hold: true, history: "OrderHold: Put on hold",
                               controls: ["shareButton", "sendButton", "disconnectButton", "dispatchButton", "holdButton",
                                          "rollBackButton", "tonuButton", "clearButton", "voidButton"]})
            compare(storedOrder(id).holdReason, "Dock closed")
            compare(field(page, "holdButton").text, "Unhold")
            compare(field(page, "holdReasonLabel").text, "Dock closed")
            compare(field(page, "dispatchButton").enabled, false)
            compare(field(page, "rollBackButton").enabled, false)

            // Unhold asks nothing.
            mouseClick(field(page, "holdButton"))
            checkStep(window, {name: "4-released", status: "Assigned", history: "OrderHold: Hold released",
                               controls: ["shareButton", "sendButton", "disconnectButton", "dispatchButton", "holdButton",
                                          "rollBackButton", "tonuButton", "clearButton", "voidButton"]})
            compare(field(page, "holdButton").text, "Hold")
            compare(field(page, "holdReasonLabel").visible, false)
            compare(field(page, "dispatchButton").enabled, true)

            // TONU with a fee for the customer.
            tryCompare(field(page, "tonuButton"), "enabled", true, 5000)
            mouseClick(field(page, "tonuButton"))
            const tonu = page.dialog("markTonuDialog")
            tryCompare(tonu, "opened", true)
            const fee = field(tonu.contentItem, "tonuFee")
            PageScreenshot.waitForRendering(window)
            typeInto(fee, "150")
            keyClick(Qt.Key_Tab)
            compare(order.tonuModel.customerRate, 150)
            const tonuOk = field(tonu.contentItem.parent.parent, "tonuOkButton")
            tryCompare(tonuOk, "enabled", true, 5000)
            PageScreenshot.waitForRendering(window)
            PageScreenshot.save(window, "order-walk-tonu-dialog")
            mouseClick(tonuOk)
            tryCompare(tonu, "opened", false, 10000)
            checkStep(window, {name: "5-tonu", status: "TONU", history: "TONU",
                               controls: ["shareButton", "sendButton", "invoiceButton", "holdButton", "rollBackButton", "clearButton",
                                          "voidButton"]})
            compare(storedOrder(id).tonu, true)
            const fees = PageStandIn.rows("orders/" + id + "/charges").filter(function(charge) {
                return charge.type === "TONU"
            })
            compare(fees.length, 1)
            compare(fees[0].rate, 150)

            // Roll the TONU back: the truck stays, so the order goes back to Assigned.
            mouseClick(field(page, "rollBackButton"))
            const rollBack = page.dialog("rollBackTonuDialog")
            tryCompare(rollBack, "opened", true)
            const toAssigned = field(rollBack.contentItem, "rollBackToAssigned")
            verify(toAssigned.visible)
            mouseClick(toAssigned)
            const rollBackOk = rollBack.standardButton(Controls.Dialog.Ok)
            tryCompare(rollBackOk, "enabled", true)
            PageScreenshot.waitForRendering(window)
            PageScreenshot.save(window, "order-walk-rollback-tonu-dialog")
            mouseClick(rollBackOk)
            tryCompare(rollBack, "opened", false, 10000)
            checkStep(window, {name: "6-rolled-back", status: "Assigned", history: "OrderRollBack",
                               controls: ["shareButton", "sendButton", "disconnectButton", "dispatchButton", "holdButton",
                                          "rollBackButton", "tonuButton", "clearButton", "voidButton"]})
            compare(storedOrder(id).tonu, false)
            compare(storedOrder(id).truckId, 1)

            // Void another order: only the read-only row is left.
            const other = openOrder(walkOrder("WALK-VOID"))
            mouseClick(field(other.item, "voidButton"))
            const voiding = other.item.dialog("voidOrderDialog")
            tryCompare(voiding, "opened", true)
            mouseClick(voiding.standardButton(Controls.Dialog.Ok))
            tryCompare(voiding, "opened", false, 10000)
            checkStep(other, {name: "7-voided", status: "Void", history: "OrderVoid: Status: Unassigned → Void",
                              controls: ["readOnlyRollBackButton"]})
            compare(field(other.item, "orderButtonsLayout").visible, false)
        }

        // Clicks into a field (again, if the first click came while the window was busy) and types.
        function typeInto(item, text) {
            let clicks = 0
            tryVerify(function() {
                if (!item.activeFocus && clicks < 3) {
                    mouseClick(item)
                    ++clicks
                }
                return item.activeFocus
            }, 5000, "focus in " + item.objectName)
            item.selectAll()
            for (const key of text)
                keyClick(key)
        }

        // The mark-TONU dialog's height follows the rows it shows.
        function test_markTonuHeight_data() {
            const assigned = Order.Status.Assigned
            return [
                {tag: "unassigned", set: {}, height: 130},
                {tag: "assigned with a driver, no pay", set: {status: assigned, driverId: "1", coDriverId: "",
                                                              firstPickupCheckedIn: false}, height: 130 + 40 * 3},
                {tag: "assigned, driver paid", set: {status: assigned, driverId: "1", coDriverId: "",
                                                     firstPickupCheckedIn: false}, driverRate: 100, height: 130 + 40 * 6},
                {tag: "everything shown", set: {status: Order.Status.InProgress, driverId: "1", coDriverId: "2",
                                                firstPickupCheckedIn: false}, driverRate: 100, coDriverRate: 50,
                 height: 530},
                {tag: "pickup checked in", set: {status: assigned, driverId: "1", coDriverId: "",
                                                 firstPickupCheckedIn: true}, driverRate: 100, height: 130 + 40 * 4},
            ]
        }

        function test_markTonuHeight(data) {
            const window = openOrder(1)
            const order = window.editModel
            for (const name in data.set)
                order[name] = data.set[name]
            const dialog = openDialog(window, "markTonuDialog")
            compare(dialog.width, 365)
            order.tonuModel.driverRate = data.driverRate || 0
            order.tonuModel.coDriverRate = data.coDriverRate || 0
            compare(dialog.height, data.height)
            compare(field(dialog.contentItem, "lastLocation").visible, data.set.status !== undefined
                    && !data.set.firstPickupCheckedIn)
            if (data.tag === "everything shown") {
                PageScreenshot.waitForRendering(window)
                PageScreenshot.save(window, "order-mark-tonu-dialog")
            }
            closeDialog(dialog)
        }

        // Required fields of the mark-TONU dialog: a paid driver needs company,
        // account and date; a chosen last location needs its date.
        function test_markTonuRequired() {
            const window = openOrder(1)
            const order = window.editModel
            order.status = Order.Status.Assigned
            order.driverId = "1"
            order.firstPickupCheckedIn = false
            const form = order.tonuModel
            form.driverChargeAccountId = "5"
            const dialog = openDialog(window, "markTonuDialog")
            // The opening empties the form and presets the companies.
            compare(form.driverChargeAccountId, "")
            compare(form.driverChargeInvoicingCompanyId, order.invoicingCompanyId)
            const account = field(dialog.contentItem, "driverAccount")
            const date = field(dialog.contentItem, "driverDate")
            const locationDate = field(dialog.contentItem, "locationDate")
            form.driverRate = 120
            verify(account.mandatory && date.mandatory)
            compare(locationDate.mandatory, false)
            const posts = PageStandIn.requests("orders/1/mark-tonu", "POST")
            const ok = field(dialog.footer, "tonuOkButton")
            ok.clicked()
            compare(dialog.opened, true)
            verify(account.highlightMandatory)
            verify(date.highlightMandatory)
            // A pay of 0 hides them, and nothing stays highlighted.
            form.driverRate = 0
            compare(account.visible, false)
            compare(account.highlightMandatory, false)
            compare(date.highlightMandatory, false)
            // A last location makes its date required; removing it removes the highlight.
            form.movementDestinationId = "2"
            verify(locationDate.mandatory)
            ok.clicked()
            compare(dialog.opened, true)
            verify(locationDate.highlightMandatory)
            form.movementDestinationId = ""
            compare(locationDate.highlightMandatory, false)
            compare(PageStandIn.requests("orders/1/mark-tonu", "POST"), posts)
            // Filled, OK marks the order TONU.
            form.customerRate = 250
            PageStandIn.answer("POST", "orders/1/mark-tonu", {})
            ok.clicked()
            tryCompare(dialog, "opened", false)
            tryVerify(function() { return PageStandIn.requests("orders/1/mark-tonu", "POST") === posts + 1 }, 5000)
            compare(PageStandIn.lastBody("orders/1/mark-tonu", "POST").customerRate, 250)
        }

        // The "%" buttons: disabled without a fee; an accepted percent replaces the
        // pay with the fee's share rounded to cents; a text that is no percent offers no OK.
        function test_markTonuPercent_data() {
            return [
                {tag: "driver", button: "driverPercentButton", dialog: "driverPercentDialog", rate: "driverRate",
                 fee: 250, percent: "12.5", pay: 31.25},
                {tag: "co-driver", button: "coDriverPercentButton", dialog: "coDriverPercentDialog", rate: "coDriverRate",
                 fee: 333.33, percent: "33.33", pay: 111.1},
                {tag: "rounded half away from zero", button: "driverPercentButton", dialog: "driverPercentDialog",
                 rate: "driverRate", fee: 0.5, percent: "1", pay: 0.01},
            ]
        }

        function test_markTonuPercent(data) {
            const window = openOrder(1)
            const order = window.editModel
            order.status = Order.Status.InProgress
            order.driverId = "1"
            order.coDriverId = "2"
            const form = order.tonuModel
            const dialog = openDialog(window, "markTonuDialog")
            const button = field(dialog.contentItem, data.button)
            compare(button.enabled, false)
            form.customerRate = data.fee
            form[data.rate] = 99
            compare(button.enabled, true)
            button.clicked()
            const percent = dialog[data.dialog]
            verify(percent !== null)
            tryCompare(percent, "opened", true)
            compare([percent.width, percent.height], [300, 150])
            compare(percent.title, "Enter percent...")
            const input = field(percent.contentItem, "dialogPercentField")
            input.text = "abc"
            compare(input.acceptableInput, false)
            compare(percent.standardButtons, Controls.Dialog.Cancel)
            input.text = data.percent
            compare(percent.standardButtons, Controls.Dialog.Ok | Controls.Dialog.Cancel)
            const accepted = spy(percent, "percentAccepted")
            input.forceActiveFocus()
            keyClick(Qt.Key_Return)
            tryCompare(percent, "opened", false)
            compare(accepted.count, 1)
            compare(form[data.rate], data.pay)
            closeDialog(dialog)
        }

        // The TONU roll-back radios follow the order's assets, movements and check-in.
        function test_rollBackTonu_data() {
            return [
                {tag: "movements loading", loaded: false, set: {driverId: "1"}, text: "Loading order movements...",
                 radios: [false, false, false], ok: false},
                {tag: "no driver or carrier", loaded: true, set: {driverId: "", carrierId: ""},
                 text: "The order will be updated to Unassigned status.", radios: [false, false, false], ok: true,
                 target: "Unassigned"},
                {tag: "driver, pickup not checked in", loaded: true, set: {driverId: "1", firstPickupCheckedIn: false},
                 text: "Select the status to roll back this TONU order to:", radios: [true, true, false], ok: false,
                 pick: "rollBackToAssigned", target: "Assigned"},
                {tag: "carrier, pickup checked in", loaded: true,
                 set: {driverId: "", carrierId: "3", firstPickupCheckedIn: true, stopsLoaded: true},
                 text: "Select the status to roll back this TONU order to:", radios: [true, true, true], ok: false,
                 pick: "rollBackToInProgress", target: "InProgress"},
            ]
        }

        function test_rollBackTonu(data) {
            const window = openOrder(19)
            const page = window.item
            const order = window.editModel
            tryCompare(order, "rollBackButtonEnabled", true)
            page.pageState.movementsLoaded = data.loaded
            for (const name in data.set)
                order[name] = data.set[name]
            const dialog = openDialog(window, "rollBackTonuDialog")
            compare(dialog.width, 400)
            compare(dialog.title, "Roll Back TONU Order")
            compare(field(dialog.contentItem, "rollBackTonuText").text, data.text)
            const radios = ["rollBackToUnassigned", "rollBackToAssigned", "rollBackToInProgress"]
                .map(function(name) { return field(dialog.contentItem, name) })
            compare(radios.map(function(radio) { return radio.visible }), data.radios)
            const ok = dialog.standardButton(Controls.Dialog.Ok)
            compare(ok.enabled, data.ok)
            if (data.tag === "carrier, pickup checked in") {
                PageScreenshot.waitForRendering(window)
                PageScreenshot.save(window, "order-rollback-tonu-dialog")
            }
            if (data.target === undefined) {
                closeDialog(dialog)
                return
            }
            if (data.pick !== undefined) {
                mouseClick(field(dialog.contentItem, data.pick))
                tryCompare(ok, "enabled", true)
            }
            PageStandIn.answer("PUT", "orders/19", {})
            const puts = PageStandIn.requests("orders/19", "PUT")
            dialog.accept()
            tryVerify(function() { return PageStandIn.requests("orders/19", "PUT") === puts + 1 }, 5000)
            compare(PageStandIn.lastBody("orders/19", "PUT").status, data.target)
            tryCompare(order, "loading", false, 10000)
        }

        // The share dialog before and while the order is tracked.
        function test_shareDialog() {
            const window = openOrder(1)
            const order = window.editModel
            order.truckEldId = ""
            const dialog = openDialog(window, "shareOrderDialog")
            compare([dialog.width, dialog.height], [365, 220])
            compare(dialog.title, "Share Order")
            const notice = field(dialog.contentItem, "eldNotice")
            compare(notice.visible, true)
            compare(String(notice.color), "#d6a800")
            verify(field(dialog.contentItem, "trackingWindow").visible)
            compare(field(dialog.contentItem, "trackingRuns").visible, false)
            const share = field(dialog.contentItem, "shareTrackingButton")
            order.startTracking = new Date(NaN)
            order.endTracking = new Date(NaN)
            compare(share.enabled, false)
            // A start after the end is refused; nothing is sent.
            const posts = PageStandIn.requests("orders/1/start-tracking", "POST")
            order.startTracking = new Date(2026, 11, 21, 8, 0)
            order.endTracking = new Date(2026, 11, 20, 23, 59)
            compare(share.enabled, true)
            share.clicked()
            compare(field(dialog.contentItem, "shareNotifier").text, "Start Tracking must be earlier than End Tracking.")
            compare(PageStandIn.requests("orders/1/start-tracking", "POST"), posts)
            PageScreenshot.waitForRendering(window)
            PageScreenshot.save(window, "order-share-dialog-window")
            // Under way, Share waits for the answer.
            order.endTracking = new Date(2026, 11, 22, 23, 59)
            PageStandIn.answer("POST", "orders/1/start-tracking", {trackingId: "T-9",
                                                                    trackingLink: "https://track.example/T-9?a=1&b=2"})
            share.clicked()
            compare(share.enabled, false)
            tryCompare(field(dialog.contentItem, "trackingRuns"), "visible", true, 5000)
            compare(dialog.processing, false)
            compare(notice.visible, true)
            // The copy is the link without its markup.
            pasteTarget.text = ""
            field(dialog.contentItem, "copyLinkButton").clicked()
            pasteTarget.paste()
            compare(pasteTarget.text, "https://track.example/T-9?a=1&b=2")
            // A truck whose ELD connects is no message of the dialog.
            order.truckEldId = "ELD-77"
            compare(notice.visible, false)
            compare(field(dialog.contentItem, "shareNotifier").text.indexOf("ELD-77"), -1)
            PageScreenshot.waitForRendering(window)
            PageScreenshot.save(window, "order-share-dialog-link")
            // A failing stop shows its message and leaves the link.
            PageStandIn.script("POST", "orders/1/stop-tracking", [{status: 500, body: {message: "Tracking service is down"}}])
            field(dialog.contentItem, "stopTrackingButton").clicked()
            tryCompare(dialog, "processing", false, 5000)
            verify(field(dialog.contentItem, "shareNotifier").text.indexOf("Tracking service is down") >= 0)
            compare(field(dialog.contentItem, "trackingRuns").visible, true)
            closeDialog(dialog)
        }

        // A link that is not a web address is shown as text, never as a link.
        function test_shareLinkNotWeb() {
            const window = openOrder(1)
            const order = window.editModel
            const dialog = openDialog(window, "shareOrderDialog")
            order.startTracking = new Date(2026, 11, 21, 8, 0)
            order.endTracking = new Date(2026, 11, 22, 8, 0)
            PageStandIn.answer("POST", "orders/1/start-tracking", {trackingId: "T-10", trackingLink: "javascript:alert(1)"})
            field(dialog.contentItem, "shareTrackingButton").clicked()
            tryCompare(field(dialog.contentItem, "trackingRuns"), "visible", true, 5000)
            const link = field(dialog.contentItem, "trackingLink")
            compare(link.text.indexOf("<a "), -1)
            verify(link.text.indexOf("javascript:alert(1)") >= 0)
            closeDialog(dialog)
        }

        // Send via Email opens the e-mail window filled from the model's preview.
        function test_shareByEmail() {
            const window = openOrder(1)
            const dialog = openDialog(window, "shareOrderDialog")
            const before = WindowFactory.windowsList.length
            PageStandIn.answer("GET", "orders/1/tracking-email-preview", {
                subject: "Tracking of load 1", body: "Follow your load",
                recipients: [{email: "ops@customer.example", name: "Ops"}]})
            dialog.orderModel.trackingEmailPreview()
            tryVerify(function() { return WindowFactory.windowsList.length === before + 1 }, 5000)
            const mail = WindowFactory.windowsList[WindowFactory.windowsList.length - 1]
            compare(mail.page.subject, "Tracking of load 1")
            compare(mail.page.message, "Follow your load")
            compare(mail.page.contacts.length, 1)
            compare(mail.page.contacts[0].email, "ops@customer.example")
            mail.close()
            closeDialog(dialog)
        }

        // The connect dialog's size for each use.
        function test_connectSize_data() {
            return [
                {tag: "truck without Macropoint", dialog: "connectTruckDialog", macropoint: false, size: [350, 270]},
                {tag: "truck on the planning board", dialog: "connectTruckDialog", macropoint: false, noOrder: true,
                 size: [350, 170]},
                {tag: "truck with Macropoint", dialog: "connectTruckDialog", macropoint: true, size: [450, 400]},
                {tag: "carrier with Macropoint", dialog: "connectCarrierDialog", macropoint: true, size: [550, 450]},
                {tag: "carrier without Macropoint", dialog: "connectCarrierDialog", macropoint: false, size: [350, 170]},
            ]
        }

        function test_connectSize(data) {
            const window = openOrder(1)
            const tracking = window.editModel.macropointModel
            tracking.macropointAvailable = data.macropoint
            const dialog = window.item.dialog(data.dialog)
            if (data.noOrder)
                dialog.orderId = 0
            dialog.open()
            tryCompare(dialog, "opened", true)
            // The size of its use, taller only when its rows need it, and every row above the buttons.
            compare(dialog.width, data.size[0])
            verify(dialog.height >= data.size[1], "height " + dialog.height)
            if (dialog.height > data.size[1])
                compare(dialog.height, dialog.neededHeight)
            const grid = field(dialog.contentItem, "macropointGrid")
            const lowest = dialog.contentItem.mapFromItem(grid, 0, grid.height).y
            if (grid.visible)
                verify(dialog.contentItem.y + lowest <= dialog.footer.y, "rows run under the buttons: " + lowest)
            compare(field(dialog.contentItem, "macropointGrid").visible, data.macropoint)
            compare(field(dialog.contentItem, "connectDispatched").visible, data.dialog === "connectTruckDialog")
            if (data.tag === "carrier with Macropoint" || data.tag === "truck with Macropoint") {
                PageScreenshot.waitForRendering(window)
                PageScreenshot.save(window, "order-connect-" + data.tag.replace(/ /g, "-"))
            }
            closeDialog(dialog)
        }

        // Picking a truck looks up its start point: found, not found, failing, empty.
        function test_connectStartPoint_data() {
            return [
                {tag: "found", answers: [{status: 200, body: {location: {id: 2, name: "Joliet yard"},
                                                              date: "2026-12-20T06:30:00"}}], found: true},
                {tag: "not found", answers: [{status: 404, body: {message: "No start point"}}], found: false},
                {tag: "failing", answers: [{status: 500, body: {message: "Routing is down"}}], found: false},
                {tag: "empty reply", answers: [{status: 200, body: {}}], found: false},
            ]
        }

        function test_connectStartPoint(data) {
            const window = openOrder(1)
            const order = window.editModel
            order.macropointModel.macropointAvailable = false
            field(window.item, "connectButton").clicked()
            const menu = window.item.dialog("connectMenu")
            field(menu.contentItem, "connectTruckItem").triggered()
            const dialog = window.item.dialog("connectTruckDialog")
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "Select Truck")
            compare(dialog.field, "connectTruckSearch")
            PageStandIn.script("GET", "trucks/1/start-point", data.answers)
            const asked = PageStandIn.requests("trucks/1/start-point", "GET")
            const ok = field(dialog.footer, "connectOkButton")
            const cancel = field(dialog.footer, "connectCancelButton")
            compare(ok.enabled, false)
            dialog.itemId = "1"
            tryVerify(function() { return PageStandIn.requests("trucks/1/start-point", "GET") === asked + 1 }, 5000)
            compare(PageStandIn.lastQueryItem("trucks/1/start-point", "currentOrderId"), "1")
            tryCompare(dialog.finder, "processing", false, 5000)
            compare(cancel.enabled, true)
            const error = field(dialog.contentItem, "startPointError")
            const startPoint = field(dialog.contentItem, "startPoint")
            if (data.found) {
                tryCompare(startPoint, "itemId", "2")
                compare(error.visible, false)
                tryCompare(dialog, "dataRetrieving", false, 5000)
                compare(ok.enabled, true)
                PageScreenshot.waitForRendering(window)
                PageScreenshot.save(window, "order-connect-truck-start-point")
                // OK reports the truck and its start point; the model connects.
                PageStandIn.answer("POST", "orders/1/connect", {})
                const connects = PageStandIn.requests("orders/1/connect", "POST")
                const connected = spy(dialog, "orderConnected")
                ok.clicked()
                compare(connected.count, 1)
                compare(connected.signalArguments[0][0], "1")
                compare(connected.signalArguments[0][1], "2")
                tryVerify(function() { return PageStandIn.requests("orders/1/connect", "POST") === connects + 1 }, 5000)
                compare(PageStandIn.lastBody("orders/1/connect", "POST").startPointLocationId, 2)
                tryVerify(function() { return PageStandIn.events().indexOf("order_connect") >= 0 }, 5000)
                compare(dialog.opened, true)
            } else {
                if (data.tag !== "empty reply") {
                    compare(error.visible, true)
                    compare(error.text, "The starting point could not be found. Please enter it manually")
                }
                compare(startPoint.itemId, "")
                compare(ok.enabled, false)
            }
            cancel.clicked()
            tryCompare(dialog, "opened", false)
        }

        // Macropoint's limits keep OK disabled; the dialog closes only on a successful connection.
        function test_connectMacropoint() {
            const window = openOrder(1)
            const tracking = window.editModel.macropointModel
            tracking.macropointAvailable = true
            const dialog = window.item.dialog("connectCarrierDialog")
            dialog.open()
            tryCompare(dialog, "opened", true)
            verify(tracking.createOrder)
            dialog.itemId = "1"
            tryCompare(dialog, "dataRetrieving", false, 5000)
            const ok = field(dialog.footer, "connectOkButton")
            tracking.startTracking = new Date(2026, 11, 21, 8, 0)
            const duration = field(dialog.contentItem, "connectTrackingDuration")
            const interval = field(dialog.contentItem, "connectTrackingInterval")
            compare(interval.placeholderText, "Min 15")
            tracking.minTrackingDuration = 4
            tracking.trackingDuration = 24
            tracking.trackingInterval = 14
            compare(ok.enabled, false)
            tracking.trackingInterval = 15
            compare(ok.enabled, true)
            tracking.trackingDuration = 3
            compare(ok.enabled, false)
            tracking.trackingDuration = 999
            compare(ok.enabled, true)
            // A typed 0 is cleared at once; digits past 999 are refused.
            tracking.trackingInterval = 0
            interval.forceActiveFocus()
            keyClick(Qt.Key_0)
            compare(interval.text, "")
            duration.forceActiveFocus()
            duration.selectAll()
            keyClick(Qt.Key_1)
            keyClick(Qt.Key_0)
            keyClick(Qt.Key_0)
            keyClick(Qt.Key_0)
            compare(duration.text, "100")
            // Not creating the tracking order, the fields are disabled and do not block OK.
            tracking.createOrder = false
            compare(interval.enabled, false)
            compare(ok.enabled, true)
            tracking.macropointOrderCreationFinished(false)
            compare(dialog.opened, true)
            tracking.macropointOrderCreationFinished(true)
            tryCompare(dialog, "opened", false)
        }
    }
}
