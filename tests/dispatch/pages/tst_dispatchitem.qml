import QtQuick
import QtTest
import tms.models 1.0
import tms.test 1.0
import tms.utils 1.0
import "qrc:/qml/components/dispatch"

// The dispatch panel over the stand-in's demo dispatch orders, its map on the
// contract page (which answers routes through the stand-in's Routes API when
// asked to) and once on the Google page: the row kind per point, the routes
// handed to the map, loading and its errors, the save handed to the window's
// edit model, the totals, the assets and notification boxes, and the map's rules.
Item {
    id: root

    width: 1000
    height: 640

    readonly property string contractPage: "qrc:/tests/maps/mapcontract.html"
    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")
    property var pageCalls: []

    Component {
        id: panelComponent

        DispatchItem {
            anchors.fill: parent
        }
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    Component {
        id: editorComponent

        RecordingDispatchEditor {}
    }

    TestCase {
        id: test

        name: "DispatchItem"
        when: windowShown

        readonly property int pointTypeRole: 265
        readonly property int checkedRole: 267

        function initTestCase() {
            verify(PageStandIn.ready)
            PageStandIn.useMapProvider("google", "page-key-1")
        }

        property bool signedInAsOther: false

        function cleanup() {
            PageStandIn.clearScripts()
            if (signedInAsOther) {
                signedInAsOther = false
                verify(PageStandIn.signInAs("admin@northwind.example", 4, []))
            }
        }

        function signInAs(email, type, rights) {
            signedInAsOther = true
            verify(PageStandIn.signInAs(email, type, rights))
        }

        // The demo order's dispatch list as the stand-in answers it, changed by `edit`
        // and answered so to the panel's next load.
        function answerOrder(order, edit) {
            const record = PageStandIn.record("orders/" + order + "/prepare-dispatch")
            verify(record.stops !== undefined, "no dispatch list for order " + order)
            edit(record)
            PageStandIn.answer("GET", "orders/" + order + "/prepare-dispatch", record)
        }

        // A loaded panel of `order`; options: current (true), editor (its properties),
        // page ("contract", "auto": the contract page answering routes, or "google"),
        // status (the order's status the list is answered with).
        function openPanel(order, options) {
            options = options || {}
            if (options.status)
                answerOrder(order, function(record) { record.status = options.status })
            const editor = createTemporaryObject(editorComponent, root, options.editor || {})
            const panel = createTemporaryObject(panelComponent, root,
                                                {"editModel": editor, "current": options.current !== false})
            const map = findChild(panel, "dispatchMap")
            verify(map.model, "the map has no model")
            if (options.page !== "google")
                map.pageUrl = root.contractPage + (options.page === "auto" ? "?auto=1" : "")
            panel.orderId = order
            tryCompare(panel, "loaded", true, 10000)
            PageScreenshot.waitForRendering(panel)
            return panel
        }

        function child(panel, name) {
            const item = findChild(panel, name)
            verify(item, "no " + name)
            return item
        }

        function readPage(panel) {
            const read = "typeof calls === 'undefined' ? '[]' : JSON.stringify(calls)"
            child(panel, "mapView").runJavaScript(read, function(result) { root.pageCalls = JSON.parse(result) })
        }

        function pageCallCount(panel, name) {
            readPage(panel)
            return root.pageCalls.filter(function(call) { return call.name === name }).length
        }

        function waitForPageCall(panel, name, count) {
            tryVerify(function() { return pageCallCount(panel, name) >= count }, 10000,
                      "the map page never received " + name + " " + count + " times")
        }

        function test_rowChoice_data() {
            return [
                {tag: "pickup and delivery", order: "18", edit: null,
                 rows: ["DispatchStopDelegate.qml", "DispatchStopDelegate.qml"]},
                {tag: "split drop", order: "12", edit: null,
                 rows: ["DispatchStopDelegate.qml", "DispatchSplitDropDelegate.qml"]},
                {tag: "split pickup", order: "12",
                 edit: function(record) { record.stops[0].type = "SplitPickup"; record.stops[1].type = "Delivery" },
                 rows: ["DispatchSplitPickupDelegate.qml", "DispatchStopDelegate.qml"]}
            ]
        }

        // Each point gets the row of its kind, handed the panel, the list and its own roles.
        function test_rowChoice(data) {
            if (data.edit)
                answerOrder(data.order, data.edit)
            const panel = openPanel(data.order)
            const view = child(panel, "dispatchPoints")
            compare(view.count, data.rows.length)
            for (let i = 0; i < data.rows.length; ++i) {
                const row = child(panel, "dispatchRow" + i)
                const source = String(row.source)
                verify(source.endsWith("/qml/components/dispatch/" + data.rows[i]), source)
            }
            // The list column: at most 400 px, rows 10 px apart, clipped, no overshoot.
            compare(view.width, 400)
            compare(view.spacing, 10)
            verify(view.clip)
            verify(view.keyNavigationEnabled)
            compare(view.boundsBehavior, Flickable.StopAtBounds)
            compare(view.flickableDirection, Flickable.VerticalFlick)
        }

        function test_autoCheckFirstStop_data() {
            return [
                {tag: "current order", current: true, checked: [true, false]},
                {tag: "previous order", current: false, checked: [false, false]}
            ]
        }

        // Only the current order's list ticks its first point when it loads.
        function test_autoCheckFirstStop(data) {
            const panel = openPanel("18", {"current": data.current})
            const list = panel.dispatchListModel
            compare(list.autoCheckFirstStop, data.current)
            for (let i = 0; i < data.checked.length; ++i)
                compare(list.data(list.index(i, 0), checkedRole), data.checked[i], "row " + i)
        }

        function test_routesOnMap_data() {
            return [
                {tag: "nothing dispatched", locked: 0, editable: 3},
                {tag: "pickup dispatched", locked: 2, editable: 2}
            ]
        }

        // The list's routes reach the map: the points of each route added, the
        // dispatched part locked and the rest open to dragging, then calculated.
        function test_routesOnMap(data) {
            answerOrder("18", function(record) {
                record.status = "InProgress"
                // Start point, pickup, delivery; a dispatched pickup locks its leg.
                const route = record.editableWaypoints
                compare(route.length, 3)
                if (data.locked > 0) {
                    record.lockedWaypoints = route.slice(0, 2)
                    record.editableWaypoints = route.slice(1)
                }
            })
            const panel = openPanel("18", {"page": "auto"})
            const map = child(panel, "dispatchMap")
            waitForPageCall(panel, "calcRoute", 1)
            compare(map.model.coordinates(OrderDispatchListModel.Locked).length, data.locked)
            compare(map.model.coordinates(OrderDispatchListModel.Editable).length, data.editable)
            verify(map.model.draggable(OrderDispatchListModel.Editable))
            if (data.locked > 0)
                verify(!map.model.draggable(OrderDispatchListModel.Locked))
            // The miles the map calculates come back into the list.
            tryVerify(function() { return panel.dispatchListModel.loadedDistance > 0 }, 10000)
            tryCompare(panel, "processing", false, 10000)
            PageScreenshot.save(panel, "dispatch-item-routes-" + data.tag.replace(/ /g, "-"))
        }

        // Totals, assets and Reset Route go while the list is read again and come
        // back with it; a load error goes to the window and the panel still counts as loaded.
        function test_loadingAndErrors() {
            const panel = openPanel("18")
            const list = panel.dispatchListModel
            const totals = child(panel, "dispatchTotals")
            const assets = child(panel, "dispatchAssets")
            verify(totals.visible)
            verify(assets.visible)
            verify(child(panel, "resetRoute").enabled)

            const seen = []
            const note = function() { seen.push([panel.loaded, totals.visible, assets.visible]) }
            list.modelAboutToBeReset.connect(note)
            PageStandIn.script("GET", "orders/18/prepare-dispatch", [{"pass": true, "delayMs": 200}])
            list.loadModel()
            tryCompare(seen, "length", 1, 10000)
            compare(seen[0], [false, false, false])
            tryCompare(panel, "loaded", true, 10000)
            verify(totals.visible)
            compare(panel.editModel.errors, [])

            PageStandIn.script("GET", "orders/18/prepare-dispatch",
                               [{"status": 404, "body": {"message": "Order 18 is gone"}}])
            list.loadModel()
            tryVerify(function() { return panel.editModel.errors.length === 1 }, 10000)
            verify(panel.editModel.errors[0].indexOf("Order 18 is gone") >= 0, panel.editModel.errors[0])
            tryCompare(panel, "loaded", true, 10000)
            verify(totals.visible)
            list.modelAboutToBeReset.disconnect(note)
        }

        // The panel is busy while its map is: here the page never answers the calculation.
        function test_processing() {
            const panel = openPanel("12")
            const map = child(panel, "dispatchMap")
            waitForPageCall(panel, "calcRoute", 1)
            verify(map.processing)
            verify(panel.processing)
            map.processing = false
            verify(!panel.processing)
        }

        function test_save_data() {
            return [
                {tag: "refused on the previous order", order: "18", current: false, refusal: "The stop is locked",
                 saved: ["The stop is locked", false, false]},
                {tag: "dispatched on the current order", order: "18", current: true, refusal: "",
                 saved: ["", true, true]}
            ]
        }

        // The list's save outcome goes to the window's edit model unchanged, with the
        // panel's current flag and whether a stop went out.
        function test_save(data) {
            const panel = openPanel(data.order, {"current": data.current, "page": "auto", "status": "InProgress"})
            const list = panel.dispatchListModel
            tryVerify(function() { return list.loadedDistance > 0 }, 10000, "the map gave no miles")
            tryCompare(panel, "processing", false, 10000)
            list.setData(list.index(0, 0), true, checkedRole)
            if (data.refusal !== "")
                PageStandIn.script("POST", "orders/" + data.order + "/stops/dispatch",
                                   [{"status": 422, "body": {"message": data.refusal}}])
            list.saveModel()
            tryVerify(function() { return panel.editModel.savedCalls.length === 1 }, 10000)
            compare(panel.editModel.savedCalls[0], data.saved)
            compare(PageStandIn.requests("orders/" + data.order + "/stops/dispatch", "POST") > 0, true)
        }

        function test_totals_data() {
            return [
                {tag: "grouped thousands", loaded: 1234.5, mpg: 6.5,
                 texts: {"loadedMiles": "1,234.500", "totalMiles": "1,234.500", "fuel": "189.923", "mpg": "6.50"}},
                {tag: "rounded decimals", loaded: 12.3456, mpg: 7.125,
                 texts: {"loadedMiles": "12.346", "totalMiles": "12.346", "fuel": "1.733", "mpg": "7.13"}},
                {tag: "no fuel economy", loaded: 250, mpg: 0,
                 texts: {"loadedMiles": "250.000", "totalMiles": "250.000", "fuel": "0.000", "mpg": "0.00"}},
                {tag: "nothing driven", loaded: 0, mpg: 6.4,
                 texts: {"loadedMiles": "0.000", "totalMiles": "0.000", "fuel": "0.000", "mpg": "6.40"}}
            ]
        }

        // Miles and fuel with three decimals and the locale's grouping, MpG with two;
        // the map (whose page never answers here) adds no empty miles.
        function test_totals(data) {
            const panel = openPanel("12")
            const list = panel.dispatchListModel
            compare(list.emptyDistance, 0)
            list.loadedDistance = data.loaded
            list.mpg = data.mpg
            compare(child(panel, "emptyMiles").text, "0.000")
            for (const name in data.texts)
                compare(child(panel, name).text, data.texts[name], name)
            // The Google map brings no toll figures: no toll rows, no toll cost text.
            verify(!child(panel, "tollDistance").visible)
            compare(child(panel, "tollCost").text, "")
            PageScreenshot.save(panel, "dispatch-item-totals-" + data.tag.replace(/ /g, "-"))
        }

        function test_modes_data() {
            return [
                {tag: "truck", order: "18",
                 shown: {"emptyMiles": true, "totalMiles": true, "fuel": true, "mpg": true, "resetRoute": true,
                         "dispatchAssets": true, "driver": true, "truck": true, "trailer": true, "carrier": false}},
                {tag: "carrier", order: "32",
                 shown: {"emptyMiles": false, "totalMiles": false, "fuel": false, "mpg": false, "resetRoute": false,
                         "dispatchAssets": true, "driver": false, "truck": false, "trailer": false, "carrier": true}},
                {tag: "planning", order: "7",
                 shown: {"emptyMiles": false, "totalMiles": false, "fuel": true, "mpg": true, "resetRoute": true,
                         "dispatchAssets": false}}
            ]
        }

        // Planning mode hides the empty miles and the assets; carrier mode the
        // empty miles, fuel, MpG and Reset Route, and names the carrier instead.
        function test_modes(data) {
            const panel = openPanel(data.order, {"status": "Assigned"})
            const list = panel.dispatchListModel
            for (const name in data.shown)
                compare(child(panel, name).visible, data.shown[name], name)
            if (data.shown.carrier)
                compare(child(panel, "carrier").text, "Carrier: " + list.carrier)
            if (data.shown.driver) {
                compare(child(panel, "driver").text, "Driver: " + list.driver)
                compare(child(panel, "truck").text, "Truck: " + list.truck)
                compare(child(panel, "trailer").text, "Trailer: " + list.trailer)
                verify(list.truck !== "")
            }
            PageScreenshot.save(panel, "dispatch-item-" + data.tag)
        }

        function test_notifications_data() {
            return [
                {tag: "in progress", status: "InProgress", current: true, email: true, message: true},
                {tag: "delivered", status: "Delivered", current: true, email: true, message: true},
                {tag: "assigned", status: "Assigned", current: true, email: false, message: false},
                {tag: "unassigned", status: "Unassigned", current: true, email: false, message: false},
                {tag: "previous order", status: "InProgress", current: false, email: false, message: false},
                {tag: "no e-mail feature", status: "InProgress", current: true, editor: {"emailFeature": false},
                 email: false, message: true},
                {tag: "no text feature", status: "InProgress", current: true, editor: {"smsFeature": false},
                 email: true, message: false},
                {tag: "carrier order", status: "InProgress", current: true, carrier: true, email: false, message: true}
            ]
        }

        // "Send Email" and "Send Message" only on the current order's panel, once the
        // order is under way, and each only with its feature (e-mail not to a carrier).
        function test_notifications(data) {
            answerOrder("18", function(record) {
                record.status = data.status
                if (data.carrier) {
                    record.carrier = "Blue Line Carriers"
                    record.carrierId = 1
                }
            })
            const panel = openPanel("18", {"current": data.current, "editor": data.editor})
            const email = child(panel, "sendEmail"), message = child(panel, "sendMessage")
            compare(email.visible, data.email)
            compare(message.visible, data.message)
            if (data.carrier)
                compare(child(panel, "carrier").text, "Carrier: Blue Line Carriers")
            if (!data.email || !data.message)
                return
            // Both ways: a tick reaches the edit model, the edit model's value the box.
            mouseClick(email)
            verify(panel.editModel.sendEmail)
            panel.editModel.sendMessage = true
            verify(message.checked)
            mouseClick(message)
            verify(!panel.editModel.sendMessage)
            PageScreenshot.save(panel, "dispatch-item-notifications")
        }

        // The hours-of-service row shows while the truck's ELD answers with a status.
        function test_hoursOfService_data() {
            return [
                {tag: "reported", answer: {"eldProvider": "Samsara", "truckEld": "T-1", "driverEld": "D-1",
                                           "status": "Driving", "location": "Joliet, IL"}, shown: true},
                {tag: "nothing reported", answer: {}, shown: false}
            ]
        }

        function test_hoursOfService(data) {
            PageStandIn.answer("GET", "eld-providers/hos-status", data.answer)
            const panel = openPanel("18")
            const row = child(panel, "hoursOfService")
            tryCompare(row, "visible", data.shown, 10000)
            compare(row.eldLog !== null, data.shown)
        }

        function test_mapRules_data() {
            return [
                {tag: "unassigned", status: "Unassigned", editable: true},
                {tag: "assigned", status: "Assigned", editable: true},
                {tag: "in progress", status: "InProgress", editable: true},
                {tag: "delivered", status: "Delivered", editable: false},
                {tag: "completed", status: "Completed", editable: false}
            ]
        }

        // The map is editable while the order is not yet delivered; only then can its
        // routes be dragged and the route reset. It routes for the order's hazardous class.
        function test_mapRules(data) {
            answerOrder("18", function(record) { record.status = data.status })
            const panel = openPanel("18")
            const map = child(panel, "dispatchMap")
            compare(panel.mapEditable, data.editable)
            compare(map.draggable, data.editable)
            compare(child(panel, "resetRoute").visible, data.editable)
            panel.hazMatType = 4
            compare(map.model.hazMatType, 4)
        }

        // Without the right to edit distances nothing can be dragged on an editable map.
        function test_mapDraggingRight() {
            signInAs("panel.dispatcher@northwind.example", 1, [5, 29, 55])
            const panel = openPanel("18", {"status": "Assigned"})
            verify(panel.mapEditable)
            verify(!child(panel, "dispatchMap").draggable)
        }

        // "Reset Route" drops the dragged via points and lets the map calculate again,
        // on a map cleared first (the route's points are not added twice).
        function test_resetRoute() {
            const panel = openPanel("18", {"page": "auto", "status": "Assigned"})
            const map = child(panel, "dispatchMap")
            waitForPageCall(panel, "calcRoute", 1)
            tryCompare(panel, "processing", false, 10000)
            const points = map.model.coordinates(OrderDispatchListModel.Editable).length
            const calcs = pageCallCount(panel, "calcRoute")
            const reset = child(panel, "resetRoute")
            verify(reset.visible && reset.enabled)
            mouseClick(reset)
            waitForPageCall(panel, "calcRoute", calcs + 1)
            compare(map.model.coordinates(OrderDispatchListModel.Editable).length, points)
            tryCompare(panel, "processing", false, 10000)
            verify(panel.dispatchListModel.loadedDistance > 0)
        }

        // The dispatch window as the demo dispatcher meets it (with the demo
        // dispatcher's rights): the panel of the order with its first stop ticked,
        // the totals and assets shown and the route on the Google page; saving posts
        // the dispatch and ends the window's save as a success.
        function test_dispatchWindow() {
            verify(frame.status === Component.Ready, frame.errorString())
            signInAs("dispatcher@northwind.example", 1,
                     [1, 5, 9, 21, 25, 26, 27, 29, 30, 31, 47, 52, 53, 54, 55, 65, 85, 86, 87, 180, 232, 233, 250, 251,
                      252])
            const order = "9"
            answerOrder(order, function(record) { record.status = "Assigned" })
            const window = createTemporaryObject(frame, root, {name: "order_dispatch", title: "Dispatch Order",
                                                                  width: 1000, height: 640})
            verify(window !== null && window.item !== null)
            window.load(order, false)
            tryCompare(window.editModel, "loading", false, 10000)
            const page = window.item
            tryVerify(function() { return page.currentItem !== null }, 10000)
            const panel = page.currentItem
            compare(panel.editModel, window.editModel)
            verify(panel.current)
            compare(panel.orderId, order)
            tryCompare(panel, "loaded", true, 10000)
            const list = panel.dispatchListModel
            verify(list.data(list.index(0, 0), checkedRole))
            verify(child(panel, "dispatchTotals").visible)
            verify(child(panel, "dispatchAssets").visible)
            tryVerify(function() { return list.emptyDistance + list.loadedDistance > 0 }, 20000,
                      "the map gave no miles")
            tryCompare(panel, "processing", false, 10000)
            PageScreenshot.save(panel, "dispatch-item-window")

            const posts = PageStandIn.requests("orders/" + order + "/stops/dispatch", "POST")
            const saved = createTemporaryObject(spyComponent, root, {target: window.editModel, signalName: "saved"})
            window.editModel.save()
            saved.wait(10000)
            compare(window.editModel.errorText(), "")
            compare(saved.signalArguments[0][0], true)
            compare(PageStandIn.requests("orders/" + order + "/stops/dispatch", "POST"), posts + 1)
            verify(list.wasStopDispatched)
        }

        // Orders, order 8, Dispatch as the demo dispatcher does it: the order's window
        // opens through the window factory as the list opens it, its Dispatch button
        // opens the dispatch window with the route on its Google map. Nothing
        // reaches the console meanwhile (the phone library's compiler notes aside,
        // which the client keeps out of its log).
        function test_dispatchFromTheOrderWindow() {
            failOnWarning(/^(?!qrc:\/qml\/libs\/LibPhoneNumber\.js:|This plugin)/)
            signInAs("dispatcher@northwind.example", 1,
                     [1, 5, 9, 21, 25, 26, 27, 29, 30, 31, 47, 52, 53, 54, 55, 65, 85, 86, 87, 180, 232, 233, 250, 251,
                      252])
            const opened = []
            try {
                const orderWindow = WindowFactory.editViewWindow("orders", "8")
                verify(orderWindow !== null)
                opened.push(orderWindow)
                orderWindow.saveWindowState = false
                WindowFactory.showWindow(orderWindow)
                tryCompare(orderWindow.page.editModel, "loading", false, 10000)
                compare(orderWindow.page.editModel.errorText(), "")
                // The locations' phones fill in after the order, no edits of it.
                for (const side of ["pickupPhone", "deliveryPhone"])
                    tryVerify(function() { return findChild(orderWindow.page, side).text !== "" }, 10000, side)
                compare(orderWindow.page.modified, false)
                const dispatch = findChild(orderWindow.page, "dispatchButton")
                verify(dispatch !== null)
                tryCompare(dispatch, "enabled", true, 10000)
                compare(dispatch.text, "Dispatch")
                PageScreenshot.waitForRendering(orderWindow.contentItem)
                const windows = WindowFactory.windowsList.filter(function(w) { return w !== null }).length
                mouseClick(dispatch)
                tryVerify(function() { return WindowFactory.windowsList.filter(function(w) { return w !== null }).length
                                              === windows + 1 }, 10000)
                const dispatchWindow = WindowFactory.windowsList[WindowFactory.windowsList.length - 1]
                opened.push(dispatchWindow)
                compare(dispatchWindow.title, "Dispatch Order - 8")
                const page = dispatchWindow.page.item
                tryVerify(function() { return page.currentItem !== null }, 10000)
                const panel = page.currentItem
                tryCompare(panel, "loaded", true, 10000)
                const map = child(panel, "dispatchMap")
                verify(String(map.pageUrl).indexOf("google_maps.html") >= 0, String(map.pageUrl))
                // The page is up and draws the order's route: the web engine's processes run.
                const view = child(map, "mapView")
                tryCompare(view, "loadProgress", 100, 20000)
                let drawn = 0
                tryVerify(function() {
                    view.runJavaScript("Object.keys(routePolylineMap).length + Object.keys(directionsDisplayMap).length",
                                       function(result) { drawn = result })
                    return drawn > 0
                }, 20000, "the map page draws no route")
                tryCompare(panel, "processing", false, 20000)
                PageScreenshot.waitForRendering(dispatchWindow.contentItem)
                PageScreenshot.save(dispatchWindow.contentItem, "dispatch-from-order-window")

                // Only the delivery ticked: the stop on the way, in progress, is ticked
                // with it. The delivery's arrival cannot be entered yet and is not asked
                // for; Ok names the stop whose times come first and sends nothing.
                const list = panel.dispatchListModel
                const stop = child(panel, "dispatchRow1").item
                const delivery = child(panel, "dispatchRow2").item
                const tick = child(delivery, "rowCheck")
                verify(!tick.checked)
                mouseClick(tick)
                verify(tick.checked && stop.checked)
                PageScreenshot.waitForRendering(dispatchWindow.contentItem)
                compare(child(delivery, "fromLabel").text, "From")
                verify(!child(delivery, "actualFrom").mandatory)
                compare(child(stop, "fromLabel").text, "From*")
                compare(child(stop, "toLabel").text, "To*")
                tryCompare(panel, "processing", false, 20000)
                const ok = child(dispatchWindow.page, "okButton")
                tryCompare(ok, "enabled", true, 10000)
                const posts = PageStandIn.requests("orders/8/stops/dispatch", "POST")
                mouseClick(ok)
                tryCompare(child(dispatchWindow.page, "notifier"), "text",
                           "Enter From and To of \"Stop: Music City Warehousing\" first: the stops are dispatched "
                           + "in route order, and \"Delivery: Crescent City Imports\" comes after it.")
                compare(PageStandIn.requests("orders/8/stops/dispatch", "POST"), posts)
                PageScreenshot.save(dispatchWindow.contentItem, "dispatch-delivery-ticked")

                // With the stop's times entered Ok sends both stops (the answer is
                // scripted, so the demo order stays as it is for the other tests).
                const arrived = new Date(stop.plannedDateFrom.getTime() + 15 * 60000)
                child(stop, "actualFrom").date = arrived
                child(stop, "actualTo").date = new Date(arrived.getTime() + 60 * 60000)
                verify(stop.missingDates().length === 0)
                PageStandIn.script("POST", "orders/8/stops/dispatch", [{"status": 200, "body": {}}])
                mouseClick(ok)
                tryVerify(function() { return PageStandIn.requests("orders/8/stops/dispatch", "POST") === posts + 1 },
                          10000, "Ok sent no dispatch")
                const sent = PageStandIn.lastBody("orders/8/stops/dispatch", "POST").stops
                compare(sent.map(function(s) { return s.id }), ["16", "17"])
                verify(sent[0].dateFrom !== null && sent[0].dateTo !== null)
                compare(sent[1].dateFrom, null)
            } finally {
                for (const window of opened.reverse()) {
                    if (window && typeof window.close === "function")
                        window.close()
                }
            }
        }

        // A list that cannot be read is reported through the window's own edit model.
        function test_dispatchWindowLoadError() {
            verify(frame.status === Component.Ready, frame.errorString())
            PageStandIn.script("GET", "orders/9/prepare-dispatch", [{"status": 404, "body": {"message": "Order 9 is gone"}}])
            const window = createTemporaryObject(frame, root, {name: "order_dispatch", title: "Dispatch Order",
                                                                  width: 1000, height: 640})
            const errors = createTemporaryObject(spyComponent, root, {target: window.editModel, signalName: "error"})
            window.load("9", false)
            tryVerify(function() { return window.item.currentItem !== null && window.item.currentItem.loaded }, 10000)
            tryVerify(function() { return errors.count > 0 }, 10000)
            verify(errors.signalArguments[0][0].indexOf("Order 9 is gone") >= 0, errors.signalArguments[0][0])
        }

        // The real Google page with the stand-in's Maps library and Routes API: the
        // route is calculated and its miles come back into the list.
        function test_googlePage() {
            const routes = PageStandIn.requests("/directions/v2:computeRoutes", "POST")
            const panel = openPanel("18", {"page": "google", "status": "Assigned"})
            const map = child(panel, "dispatchMap")
            verify(String(map.pageUrl).indexOf("google_maps.html") >= 0, String(map.pageUrl))
            tryVerify(function() { return panel.dispatchListModel.loadedDistance > 0 }, 20000,
                      "the Google page gave no miles")
            verify(PageStandIn.requests("/directions/v2:computeRoutes", "POST") > routes)
            tryCompare(panel, "processing", false, 10000)
            PageScreenshot.waitForRendering(panel)
            PageScreenshot.save(panel, "dispatch-item-google")
        }
    }
}
