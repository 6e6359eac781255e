import QtQuick
import QtTest
import tms.enums 1.0
import tms.test 1.0
import tms.utils 1.0

// The movement and empty-move pages in the editor window against the stand-in:
// which rows show, which are enabled and required for a movement's state and the
// user's rights, the trailer tips, the empty move's trailer action and the
// window's refusal of a missing required field.
Item {
    id: root

    width: 800
    height: 600

    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")

    Component {
        id: signalSpy

        SignalSpy {}
    }

    TestCase {
        name: "MovementPages"
        when: windowShown

        readonly property int orderEditMovements: 178
        readonly property int orderEditDistance: 194
        readonly property int orderEditGrossPay: 215
        readonly property int continuity: 61
        readonly property int driverNotRequired: 23
        readonly property int trailerDropLimitation: 55

        function cleanup() {
            PageStandIn.clearScripts()
            PageStandIn.setServerValue(continuity, "0")
            PageStandIn.setServerValue(driverNotRequired, "0")
            PageStandIn.setServerValue(trailerDropLimitation, "0")
        }

        function open(name, rights, setUp) {
            verify(PageStandIn.ready)
            verify(frame.status === Component.Ready, frame.errorString())
            if (rights === undefined)
                TestRights.set(4, [])
            else
                TestRights.set(1, rights)
            const page = createTemporaryObject(frame, root, {name: name, width: 560, height: 480})
            verify(page !== null && page.item !== null)
            setUp(page.editModel)
            return page
        }

        function settle(page, id) {
            const loaded = signalSpy.createObject(root, {target: page.editModel, signalName: "loaded"})
            page.load(id, id === "")
            loaded.wait(5000)
            tryCompare(page.editModel, "loading", false)
            compare(page.editModel.errorText(), "")
            PageScreenshot.waitForRendering(page)
        }

        function openMovement(fields, rights) {
            const row = {id: 61, driverId: 5, coDriverId: 0, carrierId: 0, trailerId: "0", locationId: 1,
                         locationEndId: 2, distance: 12.5, payUnit: 40, loaded: true, orderStopEndId: 0,
                         extraData: {firstMovementId: 0, lastLoadedId: 61, newOrder: false, powerOnly: false}}
            for (const key in fields) {
                if (key === "extraData") {
                    for (const extra in fields.extraData)
                        row.extraData[extra] = fields.extraData[extra]
                } else {
                    row[key] = fields[key]
                }
            }
            PageStandIn.answer("GET", "orders/9/movements/61", row)
            const page = open("movements", rights, function(model) { model.orderId = "9" })
            settle(page, "61")
            return page
        }

        function item(page, name) {
            const found = findChild(page.item, name)
            verify(found !== null, name)
            return found
        }

        function shown(control) {
            return control.visible
        }

        function test_movementStates_data() {
            const all = [orderEditMovements, orderEditDistance, orderEditGrossPay]
            return [
                {tag: "driver", fields: {}, rights: all,
                 visible: {driver: true, coDriver: true, carrier: false, trailer: true, settlementWarning: false,
                           driverGroups: true},
                 enabled: {driver: true, coDriver: true, trailer: false, origin: false, distance: true},
                 labels: {driverLabel: "Driver*", trailerLabel: "Trailer*"}},
                {tag: "carrier", fields: {carrierId: 4, driverId: 0}, rights: all,
                 visible: {driver: false, coDriver: false, carrier: true, trailer: false, driverGroups: false},
                 enabled: {carrier: true}, labels: {carrierLabel: "Carrier*"}},
                {tag: "power only", fields: {extraData: {powerOnly: true}}, rights: all,
                 visible: {trailer: false, trailerLabel: false, driver: true}, enabled: {}, labels: {}},
                {tag: "past order", fields: {extraData: {newOrder: true}}, rights: all,
                 visible: {trailer: true}, enabled: {trailer: true}, labels: {}},
                {tag: "past order, no movement right", fields: {extraData: {newOrder: true}},
                 rights: [orderEditDistance], visible: {trailer: true}, enabled: {trailer: false}, labels: {}},
                {tag: "empty move", fields: {loaded: false}, rights: all, visible: {},
                 enabled: {origin: true}, labels: {}},
                {tag: "empty move, continuity", fields: {loaded: false}, continuity: "1", rights: all, visible: {},
                 enabled: {origin: false}, labels: {}},
                {tag: "LTL", fields: {generalOrderId: 3}, rights: all, visible: {}, enabled: {distance: false},
                 labels: {}},
                {tag: "no distance right", fields: {}, rights: [orderEditMovements], visible: {},
                 enabled: {distance: false}, labels: {}},
                {tag: "driver settled", fields: {driverSettlementId: 3, settlementDriverSkipped: "Paid"}, rights: all,
                 visible: {settlementWarning: true}, enabled: {driver: false, coDriver: true}, labels: {}},
                {tag: "carrier settled", fields: {carrierId: 4, carrierSettlementId: 3, settlementCarrierSkipped: ""},
                 rights: all, visible: {settlementWarning: true}, enabled: {carrier: false}, labels: {}},
                {tag: "settlement not skipped", fields: {driverSettlementId: 3, settlementDriverSkipped: "NoSkip"},
                 rights: all, visible: {settlementWarning: false}, enabled: {driver: true}, labels: {}},
                {tag: "driver not required", fields: {}, driverNotRequired: "1", rights: all, visible: {},
                 enabled: {}, labels: {driverLabel: "Driver"}}
            ]
        }

        function test_movementStates(data) {
            PageStandIn.setServerValue(continuity, data.continuity === undefined ? "0" : data.continuity)
            PageStandIn.setServerValue(driverNotRequired, data.driverNotRequired === undefined ? "0" : "1")
            const page = openMovement(data.fields, data.rights)
            for (const name in data.visible)
                compare(shown(item(page, name)), data.visible[name], name + " shown")
            for (const name in data.enabled)
                compare(item(page, name).enabled, data.enabled[name], name + " enabled")
            for (const name in data.labels)
                compare(item(page, name).text, data.labels[name], name)
            compare(item(page, "grossPay").isReadOnly, data.rights.indexOf(orderEditGrossPay) < 0)
            PageScreenshot.save(page, "movement-" + data.tag.replace(/[ ,]+/g, "-"))
        }

        // The label and the hover area each have their own text.
        function test_trailerTips() {
            const page = openMovement({})
            compare(item(page, "trailerLabel").toolTipText,
                    "User is able to edit Trailer on the past Orders. Please Roll Back Order for this purpose")
            const area = item(page, "trailerHoverArea")
            const tip = item(page, "trailerTip")
            verify(area.enabled)
            mouseMove(area, area.width / 2, area.height / 2)
            tryCompare(tip, "visible", true)
            compare(tip.text, "User is able to edit Trailer only on the past Orders. Please roll back Order for this purpose")
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "movement-trailer-tip")
            mouseMove(page, 1, 1)
            tryCompare(tip, "visible", false)
            // A past order's trailer is edited: no tip.
            const past = openMovement({extraData: {newOrder: true}})
            verify(!item(past, "trailerHoverArea").enabled)
        }

        function test_mandatoryRefusal() {
            const page = openMovement({driverId: 0})
            // An edit makes the window's save available.
            item(page, "coordinator").forceActiveFocus()
            page.editModel.targetCost = 41
            const puts = PageStandIn.requests("orders/9/movements/61", "PUT")
            mouseClick(findChild(page, "applyButton"))
            tryCompare(findChild(page, "notifier"), "text", "Please fill all required fields correctly.")
            compare(PageStandIn.requests("orders/9/movements/61", "PUT"), puts)
        }

        function openEmptyMove(info, rights) {
            PageStandIn.answer("GET", "orders/9/movements/62/new-empty-move-info", info)
            const page = open("dispatch_empty_move", rights, function(model) {
                model.orderId = 9
                model.movementId = 62
            })
            settle(page, "")
            return page
        }

        function test_trailerAction_data() {
            return [
                {tag: "trailer, no destination", trailerId: 7, limited: "1", destination: "", dropAndHook: false,
                 title: "Drop Trailer", enabled: false, newTrailer: false, tip: "Choose a location"},
                {tag: "trailer, plain place, limited", trailerId: 7, limited: "1", destination: "3", dropAndHook: false,
                 title: "Drop Trailer", enabled: false, newTrailer: false,
                 tip: "You are able to drop trailers only on the Drop&Hook locations"},
                {tag: "trailer, drop and hook", trailerId: 7, limited: "1", destination: "3", dropAndHook: true,
                 title: "Drop Trailer", enabled: true, newTrailer: false, tip: ""},
                {tag: "trailer, free", trailerId: 7, limited: "0", destination: "3", dropAndHook: false,
                 title: "Drop Trailer", enabled: true, newTrailer: false, tip: ""},
                {tag: "no trailer", trailerId: 0, limited: "1", destination: "", dropAndHook: false,
                 title: "Pickup Trailer", enabled: true, newTrailer: true, tip: ""}
            ]
        }

        function test_trailerAction(data) {
            PageStandIn.setServerValue(trailerDropLimitation, data.limited)
            const page = openEmptyMove({truckId: "1", unitNumber: "T-1", locationEndId: 1, trailerId: data.trailerId,
                                        dateTo: "2026-12-18T16:00:00.000Z"})
            const model = page.editModel
            if (data.destination !== "") {
                model.destinationId = data.destination
                model.addDestinationInfo("Somewhere", data.dropAndHook)
            }
            const box = item(page, "dropAndHook")
            compare(box.text, data.title)
            compare(box.enabled, data.enabled)
            compare(shown(item(page, "newTrailer")), data.newTrailer)
            verify(!item(page, "truck").enabled)
            const area = item(page, "trailerHoverArea")
            const tip = item(page, "trailerTip")
            mouseMove(area, 20, area.height / 2)
            if (data.tip !== "") {
                tryCompare(tip, "visible", true)
                compare(tip.text, data.tip)
            } else {
                // An enabled box shows no tip (a closing one may still fade out).
                tryVerify(function() { return !tip.visible }, 2000)
                verify(!tip.opened)
            }
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "empty-move-" + data.tag.replace(/[ ,]+/g, "-"))
            mouseMove(page, 1, 1)
        }

        // Picking up a trailer: the box makes the new trailer required; unticking empties it.
        function test_pickupTrailer() {
            const page = openEmptyMove({truckId: "1", unitNumber: "T-1", locationEndId: 1, trailerId: 0})
            const model = page.editModel
            const box = item(page, "dropAndHook")
            const newTrailer = item(page, "newTrailer")
            verify(!newTrailer.enabled)
            mouseClick(box)
            tryCompare(model, "dropAndHookTrailer", true)
            verify(newTrailer.enabled)
            verify(newTrailer.mandatory)
            model.newTrailerId = "5"
            mouseClick(box)
            tryCompare(model, "dropAndHookTrailer", false)
            compare(model.newTrailerId, "")
            // The window refuses an empty move without destination and end date.
            const posts = PageStandIn.requests("orders/9/movements/62/add-empty-move", "POST")
            mouseClick(findChild(page, "applyButton"))
            tryCompare(findChild(page, "notifier"), "text", "Please fill all required fields correctly.")
            compare(PageStandIn.requests("orders/9/movements/62/add-empty-move", "POST"), posts)
        }
    }
}
