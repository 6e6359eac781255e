import QtQuick
import QtTest
import tms.enums 1.0
import tms.test 1.0
import tms.utils 1.0

// The order page's Stops and LTL tabs against the stand-in: which stop buttons a
// selected stop allows by its row, type, status and the order's tender, the delete
// button by the order's status, moves and deletes on the server, and the LTL
// picker's orders and the rules of attaching them.
Item {
    id: root

    width: 1400
    height: 1000

    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")

    Component {
        id: signalSpy

        SignalSpy {}
    }

    TestCase {
        name: "OrderStopsTabs"
        when: windowShown

        // The fixture's stops in route order: [type, status, LTL order id, tender stop id].
        readonly property var fixtureStops: [
            ["Stop", "", 0, 0],
            ["Stop", "Dispatched", 0, 0],
            ["SplitPickup", "", 0, 0],
            ["SplitPickup", "", 7, 0],
            ["LTLPickup", "", 7, 0],
            ["Stop", "", 0, 3],
            ["Stop", "CheckedIn", 0, 0],
            ["Stop", "", 0, 0],
        ]

        function initTestCase() {
            verify(PageStandIn.ready)
            PageStandIn.applyLoginConfig()
        }

        function init() {
            TestRights.set(4, [])
        }

        function cleanup() {
            PageStandIn.clearScripts()
        }

        // A new order of the demo's first customer, made for one test.
        function makeOrder(fields) {
            const model = PageStandIn.record("orders/1")
            const record = {status: "Unassigned", type: "General", loadNumber: "TABS-" + Date.now(), rate: 900,
                            billCustomerId: model.billCustomerId, invoicingCompanyId: model.invoicingCompanyId,
                            pickupLocationId: model.pickupLocationId, deliveryLocationId: model.deliveryLocationId,
                            shipperDateFrom: model.shipperDateFrom, consigneeDateFrom: model.consigneeDateFrom}
            for (const name in fields || {})
                record[name] = fields[name]
            const id = PageStandIn.create("orders", record)
            verify(id > 0, "the fixture order")
            return id
        }

        // No pickup or delivery: the order holds only the fixture's stops.
        function stopsOrder() {
            const id = makeOrder({pickupLocationId: null, deliveryLocationId: null})
            for (let i = 0; i < fixtureStops.length; ++i) {
                const stop = fixtureStops[i]
                verify(PageStandIn.create("order-stops", {orderId: id, type: stop[0], status: stop[1], ltlOrderId: stop[2],
                                                          tenderStopId: stop[3], priority: i + 1,
                                                          locationName: "Dock " + (i + 1)}) > 0, "stop " + i)
            }
            return id
        }

        function openOrder(id) {
            verify(frame.status === Component.Ready, frame.errorString())
            const window = createTemporaryObject(frame, root, {name: "orders", title: "Order", width: 1350, height: 980,
                                                                  preferredWidth: 1350, preferredHeight: 980})
            verify(window !== null && window.item !== null)
            window.load(String(id), false)
            tryCompare(window.editModel, "loading", false, 10000)
            compare(window.editModel.errorText(), "")
            return window
        }

        // Clicks the tab and shows its content, as the window's tab strip does.
        function clickTab(window, objectName) {
            const elements = window.item.tabPanelModel.data
            for (let i = 0; i < elements.length; ++i) {
                if (elements[i].objectName === objectName) {
                    window.item.tabPanelModel.click(i)
                    window.item.tabStack.currentIndex = i
                    return
                }
            }
            fail("no tab " + objectName)
        }

        function field(item, name) {
            const found = findChild(item, name)
            verify(found !== null, name)
            return found
        }

        function openStopsTab(window) {
            clickTab(window, "stopsTabElement")
            const tab = window.item.stopsTab.table
            verify(tab !== null)
            tryVerify(function() { return window.editModel.stopsLoaded && tab.table.count > 0 }, 10000)
            return tab
        }

        function select(tab, row) {
            tab.selection.select(row, Qt.NoModifier)
            compare(tab.currentRow, row)
        }

        function buttons(tab) {
            return {edit: field(tab, "stopsEdit").enabled, copy: field(tab, "stopsCopy").visible,
                    delete: field(tab, "stopsDelete").enabled, up: field(tab, "stopsUp").enabled,
                    down: field(tab, "stopsDown").enabled}
        }

        function storedStops(id) {
            return PageStandIn.rows("orders/" + id + "/stops").map(function(stop) { return stop.locationName })
        }

        // One selected stop of the fixture, with and without a tender on its order.
        function test_stopButtons_data() {
            return [
                {tag: "first row", row: 0, want: {edit: true, copy: true, delete: true, up: false, down: true}},
                {tag: "first row of a tender", row: 0, tender: true,
                    want: {edit: true, copy: true, delete: true, up: false, down: false}},
                {tag: "dispatched", row: 1, want: {edit: true, copy: true, delete: false, up: false, down: false}},
                {tag: "split pickup", row: 2, want: {edit: true, copy: false, delete: false, up: false, down: false}},
                {tag: "split pickup with LTL", row: 3, want: {edit: true, copy: false, delete: false, up: true, down: true}},
                {tag: "LTL pickup", row: 4, want: {edit: true, copy: false, delete: false, up: true, down: true}},
                {tag: "from a tender", row: 5, want: {edit: true, copy: true, delete: false, up: true, down: true}},
                {tag: "checked in", row: 6, want: {edit: true, copy: true, delete: false, up: false, down: false}},
                {tag: "last row", row: 7, want: {edit: true, copy: true, delete: true, up: true, down: false}},
                {tag: "last row of a tender", row: 7, tender: true,
                    want: {edit: true, copy: true, delete: true, up: false, down: false}},
                {tag: "middle of a tender", row: 5, tender: true,
                    want: {edit: true, copy: true, delete: false, up: true, down: true}},
            ]
        }

        function test_stopButtons(data) {
            const window = openOrder(stopsOrder())
            if (data.tender)
                window.editModel.tenderId = "41"
            const tab = openStopsTab(window)
            compare(tab.table.count, fixtureStops.length)
            select(tab, data.row)
            compare(JSON.stringify(buttons(tab)), JSON.stringify(data.want))
            if (data.tag === "last row of a tender") {
                // Copy has just been shown: the row lays out again before the picture.
                PageScreenshot.waitForRendering(window)
                PageScreenshot.waitForRendering(window)
                PageScreenshot.save(window, "order-stops-tender")
            }
        }

        // Several rows selected: nothing that works on one stop is offered; one row again brings them back.
        function test_severalRows() {
            const window = openOrder(stopsOrder())
            const tab = openStopsTab(window)
            select(tab, 0)
            tab.selection.select(7, Qt.ControlModifier)
            compare(tab.selection.selectedRows.length, 2)
            const several = buttons(tab)
            compare([several.edit, several.delete, several.up, several.down, field(tab, "stopsCopy").enabled],
                    [false, false, false, false, false])
            verify(field(tab, "stopsAdd").enabled)
            select(tab, 7)
            compare(JSON.stringify(buttons(tab)), JSON.stringify({edit: true, copy: true, delete: true, up: true, down: false}))
        }

        // Delete is there only while the order is still on its way; Add follows the editable statuses.
        function test_statusRules_data() {
            return [
                {tag: "unassigned", status: Order.Status.Unassigned, deleteShown: true, add: true},
                {tag: "assigned", status: Order.Status.Assigned, deleteShown: true, add: true},
                {tag: "in progress", status: Order.Status.InProgress, deleteShown: true, add: true},
                {tag: "quote", status: Order.Status.Quote, deleteShown: false, add: true},
                {tag: "delivered", status: Order.Status.Delivered, deleteShown: false, add: false},
                {tag: "void", status: Order.Status.Void, deleteShown: false, add: false},
                {tag: "TONU", status: Order.Status.TONU, deleteShown: false, add: false},
                {tag: "paid", status: Order.Status.Paid, deleteShown: false, add: false},
            ]
        }

        function test_statusRules(data) {
            const window = openOrder(stopsOrder())
            const tab = openStopsTab(window)
            window.editModel.status = data.status
            select(tab, 7)
            compare(field(tab, "stopsDelete").visible, data.deleteShown)
            compare(field(tab, "stopsAdd").enabled, data.add)
            // Copy makes a new stop, so it follows Add.
            compare(field(tab, "stopsCopy").enabled, data.add)
        }

        // Up and Down move the stop on the server and keep it selected; Delete asks first.
        function test_moveAndDelete() {
            const id = stopsOrder()
            const window = openOrder(id)
            const tab = openStopsTab(window)
            select(tab, 5)
            mouseClick(field(tab, "stopsUp"))
            tryVerify(function() { return storedStops(id)[4] === "Dock 6" }, 10000)
            compare(storedStops(id)[5], "Dock 5")
            tryCompare(tab, "currentRow", 4, 10000)
            tryVerify(function() { return window.editModel.stopsLoaded })
            // The moved stop is still the selected one (once the reloaded rows are
            // selected again), and goes back down.
            tryVerify(function() { return Number(tab.tenderStopId) === 3 }, 10000)
            verify(field(tab, "stopsDown").enabled)
            mouseClick(field(tab, "stopsDown"))
            tryVerify(function() { return storedStops(id)[5] === "Dock 6" }, 10000)
            tryCompare(tab, "currentRow", 5, 10000)

            select(tab, 7)
            tryVerify(function() { return field(tab, "stopsDelete").enabled })
            mouseClick(field(tab, "stopsDelete"))
            tryCompare(tab.deleteDialog, "opened", true)
            compare(tab.deleteDialog.title, "Do you want to delete the selected item(s)?")
            PageScreenshot.waitForRendering(window)
            PageScreenshot.save(window, "order-stops-delete")
            tab.deleteDialog.accept()
            tryVerify(function() { return storedStops(id).length === fixtureStops.length - 1 }, 10000)
            verify(storedStops(id).indexOf("Dock 8") < 0)
            tryCompare(tab.table, "count", fixtureStops.length - 1, 10000)
        }

        // Add on the LTL tab: only a saved general order in an editable status; Remove follows it.
        function test_ltlRules_data() {
            return [
                {tag: "unassigned", add: true},
                {tag: "assigned", status: Order.Status.Assigned, add: true},
                {tag: "in progress", status: Order.Status.InProgress, add: true},
                {tag: "quote", status: Order.Status.Quote, add: true},
                {tag: "delivered", status: Order.Status.Delivered, add: false},
                {tag: "void", status: Order.Status.Void, add: false},
                {tag: "suborder", type: Order.Type.Suborder, add: false},
            ]
        }

        function test_ltlRules(data) {
            const window = openOrder(makeOrder())
            clickTab(window, "ltlTabElement")
            const tab = window.item.ltlTab.table
            verify(tab !== null)
            if (data.status !== undefined)
                window.editModel.status = data.status
            if (data.type !== undefined)
                window.editModel.type = data.type
            compare(field(tab, "ltlAdd").enabled, data.add)
            // Nothing selected, nothing to remove.
            compare(field(tab, "ltlRemove").enabled, false)
        }

        // The picker offers only open LTL orders that no order carries and no carrier moves;
        // the one picked is attached and can be removed again.
        function test_ltlPicker() {
            const general = makeOrder()
            const carrierId = PageStandIn.record("orders/5").carrierId
            verify(Number(carrierId) > 0, "a demo carrier")
            const offered = makeOrder({ltl: true, status: "Assigned"})
            const hidden = {
                delivered: makeOrder({ltl: true, status: "Delivered"}),
                notLtl: makeOrder({ltl: false}),
                carried: makeOrder({ltl: true, generalOrderId: 1}),
                withCarrier: makeOrder({ltl: true, carrierId: carrierId}),
            }
            const window = openOrder(general)
            clickTab(window, "ltlTabElement")
            const tab = window.item.ltlTab.table
            const picker = tab.picker
            compare(picker.title, "Select LTL order")
            mouseClick(field(tab, "ltlAdd"))
            tryCompare(picker, "opened", true)
            const refusedBefore = PageStandIn.refusals().length
            for (const name in hidden)
                verify(suggest(picker.helper, String(hidden[name])).indexOf(String(hidden[name])) < 0, name)
            verify(suggest(picker.helper, String(general)).indexOf(String(general)) < 0, "the order itself")
            verify(suggest(picker.helper, String(offered)).indexOf(String(offered)) >= 0)
            // The picker's own conditions go with the typed text.
            const search = PageStandIn.lastQueryItem("orders/list/search", "search")
            for (const condition of ['{"ltl":{"$eq":1}}', '{"status":{"$in":[["\'0\'","\'1\'"]]}}',
                                     '{"generalOrderId":{"$isnull":true}}', '{"id":{"$ne":"' + general + '"}}',
                                     '{"carrierId":{"$isnull":true}}'])
                verify(search.indexOf(condition) >= 0, condition + " in " + search)
            compare(PageStandIn.refusals().slice(refusedBefore), [])
            PageScreenshot.waitForRendering(window)
            PageScreenshot.save(window, "order-ltl-picker")
            picker.itemId = String(offered)
            tryVerify(function() { return !picker.dataRetrieving }, 5000)
            picker.accept()
            tryVerify(function() { return PageStandIn.requests("add-ltl", "POST") > 0 }, 5000, "add-ltl sent")
            compare(PageStandIn.refusals().slice(refusedBefore), [])
            tryVerify(function() { return Number(PageStandIn.record("orders/" + offered).generalOrderId) === general },
                      10000, "the LTL order carried")
            tryCompare(tab.table, "count", 1, 10000)

            tab.table.selection.select(0, Qt.NoModifier)
            verify(field(tab, "ltlRemove").enabled)
            mouseClick(field(tab, "ltlRemove"))
            tryCompare(tab.removeDialog, "opened", true)
            compare(tab.removeDialog.title, "Do you want to remove the selected item(s)?")
            tab.removeDialog.accept()
            tryVerify(function() {
                const ltl = PageStandIn.record("orders/" + offered).generalOrderId
                return ltl === undefined || ltl === null || Number(ltl) === 0
            }, 10000)
        }

        // The ids a look-up suggests for a typed text, once they have arrived.
        function suggest(helper, text) {
            const arrived = signalSpy.createObject(root, {target: helper, signalName: "suggestionsModelChanged"})
            helper.text = text
            helper.initSuggestions()
            arrived.wait(5000)
            const model = helper.suggestionsModel
            const ids = []
            for (let i = 0; i < model.rowCount(); ++i)
                ids.push(String(model.data(model.index(i, 0), 258)))
            return ids
        }
    }
}
