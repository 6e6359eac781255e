import QtQuick
import QtTest
import tms.enums 1.0
import tms.test 1.0
import tms.utils 1.0

// The stop editor against the stand-in: which rows a stop's type, status and tender
// let the user change, the rule that ties the two window ends, the appointment of a
// tender stop sent at once (and only on a change), and the drop-and-hook location
// search of a split drop.
Item {
    id: root

    width: 700
    height: 720

    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")

    Component {
        id: signalSpy

        SignalSpy {}
    }

    TestCase {
        name: "OrderStopPage"
        when: windowShown

        function initTestCase() {
            verify(PageStandIn.ready)
            PageStandIn.applyLoginConfig()
        }

        function init() {
            TestRights.set(4, [])
        }

        function cleanup() {
            Config.setValue(Config.TrailerDropLimitation, "0", 0, true)
            PageStandIn.clearScripts()
        }

        // A stop of a fresh order of the demo's first customer.
        function makeStop(fields) {
            const model = PageStandIn.record("orders/1")
            const order = PageStandIn.create("orders", {
                status: "Assigned", type: "General", loadNumber: "STOP-" + Date.now(), rate: 900,
                billCustomerId: model.billCustomerId, invoicingCompanyId: model.invoicingCompanyId,
                pickupLocationId: model.pickupLocationId, deliveryLocationId: model.deliveryLocationId,
                shipperDateFrom: model.shipperDateFrom, consigneeDateFrom: model.consigneeDateFrom})
            verify(order > 0)
            const stop = {orderId: order, type: "Stop", status: "", priority: 1, locationId: model.pickupLocationId,
                          locationName: "Dock 1"}
            for (const name in fields)
                stop[name] = fields[name]
            const id = PageStandIn.create("order-stops", stop)
            verify(id > 0, "the fixture stop")
            return {order: order, id: id}
        }

        // The tender stop of demo order 2.
        function tenderStop() {
            for (const stop of PageStandIn.rows("orders/2/stops")) {
                if (Number(stop.tenderStopId) > 0)
                    return {order: 2, id: stop.id}
            }
            fail("no tender stop on order 2")
        }

        function openStop(stop) {
            verify(frame.status === Component.Ready, frame.errorString())
            const window = createTemporaryObject(frame, root, {name: "order_stop", title: "Order Stop", width: 600,
                                                                  height: 670})
            verify(window !== null && window.item !== null)
            window.editModel.orderId = String(stop.order)
            window.load(stop.id === 0 ? "0" : String(stop.id))
            tryCompare(window.editModel, "loading", false, 10000)
            compare(window.editModel.errorText(), "")
            return window
        }

        function field(window, name) {
            const found = findChild(window.item, name)
            verify(found !== null, name)
            return found
        }

        function rowStates(window) {
            return {
                type: field(window, "type").enabled,
                location: !field(window, "location").readOnly,
                appointment: field(window, "updateAppointment").visible ? field(window, "updateAppointment").enabled
                                                                           : "hidden",
                actual: field(window, "realDateFrom").enabled,
                payUnit: field(window, "payUnit").visible,
                trailer: !field(window, "trailer").readOnly,
            }
        }

        // The rows a stop lets the user change, by its type, status and tender.
        function test_rows_data() {
            return [
                {tag: "plain stop", stop: {},
                    want: {type: true, location: true, appointment: "hidden", actual: false, payUnit: false, trailer: true}},
                {tag: "dispatched", stop: {status: "Dispatched"},
                    want: {type: false, location: false, appointment: "hidden", actual: true, payUnit: false, trailer: true}},
                {tag: "tender", stop: {tenderStopId: 1},
                    want: {type: false, location: false, appointment: true, actual: false, payUnit: false, trailer: false}},
                {tag: "checked-in tender", stop: {tenderStopId: 1, status: "CheckedIn"},
                    want: {type: false, location: false, appointment: false, actual: false, payUnit: false, trailer: false}},
                {tag: "split drop", stop: {type: "SplitDrop", dropPayUnit: 50},
                    want: {type: true, location: true, appointment: "hidden", actual: false, payUnit: true, trailer: true}},
                {tag: "paired split drop", stop: {type: "SplitDrop", pairedStopId: 1, dropPayUnit: 50},
                    want: {type: false, location: true, appointment: "hidden", actual: false, payUnit: true, trailer: true}},
                {tag: "split pickup", stop: {type: "SplitPickup", dropPayUnit: 50},
                    want: {type: false, location: false, appointment: "hidden", actual: false, payUnit: true, trailer: true}},
            ]
        }

        function test_rows(data) {
            const window = openStop(makeStop(data.stop))
            compare(rowStates(window), data.want)
            PageScreenshot.waitForRendering(window)
            PageScreenshot.save(window, "order-stop-" + data.tag.replace(/ /g, "-"))
        }

        // A plain stop may have no window; one end filled makes the other required. Other types need both.
        function test_dateRule_data() {
            return [
                {tag: "stop, empty", type: "Stop", filled: "", from: false, to: false},
                {tag: "stop, from filled", type: "Stop", filled: "dateFrom", from: true, to: true},
                {tag: "stop, to filled", type: "Stop", filled: "dateTo", from: true, to: true},
                {tag: "pickup", type: "Pickup", filled: "", from: true, to: true},
            ]
        }

        function test_dateRule(data) {
            const window = openStop(makeStop({type: data.type}))
            const from = field(window, "dateFrom")
            const to = field(window, "dateTo")
            compare([from.text, to.text], ["", ""])
            if (data.filled !== "")
                window.editModel[data.filled] = new Date(2026, 11, 21, 9, 0)
            compare([from.mandatory, to.mandatory], [data.from, data.to])
            // The tool tip of the type names the four kinds a user picks from.
            compare(field(window, "type").toolTipText.split("\n").length, 4)
        }

        // The appointment of a tender stop: the reschedule reason exactly while the new start is
        // after the current end, a start after the end refused, nothing sent without a change.
        function test_appointment() {
            const stop = tenderStop()
            const window = openStop(stop)
            const page = window.item
            const model = window.editModel
            const dialog = page.updateAppointmentDialog
            const path = "appointment"
            const sentBefore = PageStandIn.requests(path, "PUT")
            mouseClick(field(window, "updateAppointment"))
            tryCompare(dialog, "opened", true)
            compare([dialog.width, dialog.height], [350, 200])
            compare(dialog.title, "Update appointment")
            compare(dialog.dateFrom.getTime(), model.dateFrom.getTime())
            compare(dialog.lateReasonVisible, false)
            // Unchanged: accepted, nothing sent.
            mouseClick(findChild(dialog.footer, "appointmentOk"))
            tryCompare(dialog, "opened", false)
            compare(PageStandIn.requests(path, "PUT"), sentBefore)

            mouseClick(field(window, "updateAppointment"))
            tryCompare(dialog, "opened", true)
            const later = new Date(model.dateTo.getTime() + 2 * 3600 * 1000)
            dialog.dateTo = new Date(later.getTime() + 3600 * 1000)
            dialog.dateFrom = later
            compare(dialog.lateReasonVisible, true)
            compare(dialog.acceptable, false)
            PageScreenshot.waitForRendering(window)
            PageScreenshot.save(window, "order-stop-appointment-reason")
            dialog.dateFrom = model.dateFrom
            compare(dialog.lateReasonVisible, false)

            // A start after the end stays in the dialog with the message.
            dialog.dateTo = new Date(model.dateFrom.getTime() - 3600 * 1000)
            dialog.tryAccept()
            compare(dialog.opened, true)
            compare(findChild(dialog.contentItem, "appointmentNotifier").text,
                    "Date To can not be erlier than Date From")

            const newTo = new Date(model.dateTo.getTime() + 1800 * 1000)
            dialog.dateTo = newTo
            const saved = signalSpy.createObject(root, {target: model, signalName: "saved"})
            dialog.tryAccept()
            tryCompare(dialog, "opened", false)
            saved.wait(10000)
            compare(saved.signalArguments[0][0], true)
            compare(PageStandIn.requests(path, "PUT"), sentBefore + 1)
            verify(PageStandIn.lastBody(path, "PUT").dateTo !== undefined)
            // The stop read again after the update has the new end.
            tryCompare(model, "loading", false)
            compare(model.dateTo.getTime(), newTo.getTime())
        }

        // With the trailer-drop limitation, a split drop's location look-up asks only for drop-and-hook
        // locations, and the stand-in answers with those alone.
        function test_dropAndHook_data() {
            return [
                {tag: "split drop, limited", limited: true, type: "SplitDrop", filtered: true},
                {tag: "stop, limited", limited: true, type: "Stop", filtered: false},
                {tag: "split drop, unlimited", limited: false, type: "SplitDrop", filtered: false},
            ]
        }

        function test_dropAndHook(data) {
            Config.setValue(Config.TrailerDropLimitation, data.limited ? "1" : "0", 0, true)
            // No location yet: the field looks nothing up by id.
            const window = openStop(makeStop({type: data.type, dropPayUnit: 50, locationId: null}))
            const helper = field(window, "location").helper
            const path = "locations/list/search"
            const sent = PageStandIn.requests(path)
            const refusedBefore = PageStandIn.refusals().length
            // Lakeside and Magnolia Lumber are for drop and hook, Lone Star is not.
            helper.text = "L"
            helper.search(false, false, true)
            tryVerify(function() { return PageStandIn.requests(path) > sent }, 5000, "the look-up")
            const search = PageStandIn.lastQueryItem(path, "search")
            compare(search.indexOf("DropAndHook") >= 0, data.filtered, search)
            const query = path + "?fields=id,dropAndHook&search=" + encodeURIComponent(search)
            const answer = PageStandIn.record(query)
            const rows = answer.items !== undefined ? answer.items : PageStandIn.rows(query)
            compare(PageStandIn.refusals().slice(refusedBefore), [])
            verify(rows.length > 0, query)
            const outside = rows.filter(function(row) { return !(row.dropAndHook === true || Number(row.dropAndHook) === 1) })
            compare(outside.length === 0, data.filtered, JSON.stringify(rows))
        }
    }
}
