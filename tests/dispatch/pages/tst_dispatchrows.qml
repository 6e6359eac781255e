import QtQuick
import QtTest
import tms.models 1.0
import tms.test 1.0
import tms.utils 1.0

// The dispatch panel's rows over the list model of the stand-in's demo dispatch
// orders (and replies of the same form changed where the demo has no such point):
// which fields each row kind shows, enables, leaves read-only and requires in each
// state; the trailer line, labels and tips; the date limits and calendar times;
// the late reason; the LTL pay pages; what the rows write into the list and what
// their look-ups ask of the server.
Item {
    id: root

    width: 420
    height: 1000

    property string lastLoaded: "none"

    readonly property int continuitySetting: 61
    readonly property int trailerNotRequiredSetting: 22
    readonly property int trailerDropLimitationSetting: 55
    // The edit window, for its check before a save.
    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")

    // What the panel hands its rows.
    QtObject {
        id: panel

        property real listWidth: points.width
        property bool current: true
    }

    OrderDispatchListModel {
        id: dispatchList

        autoCheckFirstStop: true
        onLoaded: function(errorText) { root.lastLoaded = errorText }
    }

    ListView {
        id: points

        objectName: "points"
        width: 400
        height: parent.height
        model: dispatchList
        spacing: 10
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        delegate: Loader {
            id: rowLoader

            required property var model
            required property int index
            required property int pointType

            readonly property var files: ["DispatchStopDelegate.qml", "DispatchSplitDropDelegate.qml",
                                          "DispatchSplitPickupDelegate.qml"]

            Component.onCompleted: setSource("qrc:/qml/components/dispatch/" + files[pointType],
                                             {roles: model, rowIndex: index, dispatchModel: dispatchList, panel: panel})
        }
    }

    TestCase {
        id: testCase

        name: "DispatchRows"
        when: windowShown

        function initTestCase() {
            verify(PageStandIn.ready)
        }

        function cleanup() {
            PageStandIn.clearScripts()
            PageStandIn.setServerValue(root.continuitySetting, "0")
            PageStandIn.setServerValue(root.trailerNotRequiredSetting, "0")
            PageStandIn.setServerValue(root.trailerDropLimitationSetting, "0")
        }

        // The prepare-dispatch reply of a demo order, changed by `edit` and answered once.
        function loadOrder(id, edit) {
            if (edit) {
                const reply = PageStandIn.record("orders/" + id + "/prepare-dispatch")
                verify(reply.stops !== undefined, "the demo order " + id)
                edit(reply)
                PageStandIn.answer("GET", "orders/" + id + "/prepare-dispatch", reply)
            }
            root.lastLoaded = "none"
            if (dispatchList.orderId === String(id))
                dispatchList.loadModel()
            else
                dispatchList.orderId = String(id)
            tryCompare(root, "lastLoaded", "", 10000)
            tryVerify(function() { return points.count === dispatchList.rowCount() && points.count > 0 })
            PageScreenshot.waitForRendering(root)
        }

        function row(index) {
            points.positionViewAtIndex(index, ListView.Beginning)
            const loader = points.itemAtIndex(index)
            verify(loader !== null && loader.item !== null, "row " + index)
            return loader.item
        }

        function field(item, name) {
            const found = findChild(item, name)
            verify(found !== null, name)
            return found
        }

        // A control as the edit window sees it: hidden, disabled, read-only, required.
        function stateOf(control) {
            if (!control.visible)
                return "hidden"
            const words = ["shown"]
            if (!control.enabled || control.buttonEnabled === false)
                words.push("disabled")
            if (control.readOnly === true || control.isReadOnly === true)
                words.push("readonly")
            if (control.mandatory === true)
                words.push("mandatory")
            return words.join(" ")
        }

        function tick(item) {
            const box = field(item, "rowCheck")
            if (!box.checked)
                mouseClick(box)
            verify(box.checked)
        }

        // Writes a role as the list model's own code would, then lets the row lay out again.
        function put(item, name, value) {
            item.write(name, value)
            PageScreenshot.waitForRendering(root)
        }

        function at(date, minutes) {
            return new Date(date.getTime() + minutes * 60000)
        }

        // --- the fields of each row kind, one row per state ---

        function test_fields_data() {
            const pickupOf = function(reply) { reply.stops[0].type = "SplitPickup" }
            const status = function(index, value) {
                return function(reply) { reply.stops[index].status = value }
            }
            return [
                // The current order's first stop comes ticked and open; its arrival
                // is entered, and asked for, only once the truck is there (in progress).
                {tag: "stop, first pickup, ticked", order: 18, row: 0, expect: {
                    rowCheck: "shown disabled", pointLocation: "shown readonly mandatory",
                    pointDate: "shown readonly mandatory", pointRefresh: "shown disabled",
                    actualFrom: "shown readonly", actualTo: "shown", sendUpdate: "shown",
                    trailerLine: "hidden"}},
                {tag: "stop, first pickup in progress", order: 18, edit: status(0, "InProgress"), row: 0, expect: {
                    pointLocation: "shown mandatory", pointDate: "shown mandatory", pointRefresh: "shown",
                    actualFrom: "shown mandatory", actualTo: "shown"}},
                {tag: "stop in progress between others", order: 8, row: 1, expect: {
                    rowCheck: "shown disabled", pointLocation: "hidden", actualFrom: "shown mandatory", actualTo: "shown",
                    lateReason: "hidden", ltlOrderId: "hidden"}},
                // Ticking a later stop asks for the departure of those before it.
                {tag: "stop before a ticked one", order: 18, row: 0, tickAlso: 1, expect: {
                    actualTo: "shown mandatory"}},
                // The last stop, ticked: its end point waits for "To".
                {tag: "stop, last delivery, ticked", order: 18, row: 1, check: true, expect: {
                    rowCheck: "shown", pointLocation: "shown disabled", actualFrom: "shown readonly",
                    actualTo: "shown", sendUpdate: "hidden", trailerLine: "hidden"}},
                {tag: "stop, last delivery, not ticked", order: 18, row: 1, expand: true, expect: {
                    rowCheck: "shown", pointLocation: "shown disabled readonly", actualFrom: "shown readonly",
                    actualTo: "shown readonly"}},
                // Neither truck nor carrier: no check box, the details stay disabled.
                {tag: "planning", order: 7, row: 0, expand: true, expect: {
                    rowCheck: "hidden", pointLocation: "shown disabled readonly mandatory",
                    actualFrom: "shown disabled readonly", sendUpdate: "hidden"}},
                // An outside carrier: no start or end point.
                {tag: "carrier", order: 32, row: 0, expect: {
                    rowCheck: "shown disabled", pointLocation: "hidden", actualFrom: "shown readonly",
                    trailerLine: "hidden"}},
                {tag: "power only, first row", order: 9, row: 0, expect: {
                    pointLocation: "shown readonly mandatory", actualFrom: "shown readonly",
                    trailerLine: "hidden"}},
                {tag: "split drop, ticked", order: 12, row: 1, check: true, expect: {
                    pointLocation: "shown disabled", actualFrom: "shown readonly",
                    grossPay: "shown mandatory", ltlOrders: "shown", ltlPay0: "shown mandatory",
                    newTrailerLine: "hidden"}},
                {tag: "split drop, not ticked", order: 12, row: 1, expand: true, expect: {
                    actualFrom: "shown readonly", actualTo: "shown readonly", ltlPay0: "shown readonly"}},
                {tag: "split pickup, ticked", order: 18, edit: pickupOf, row: 0, expect: {
                    pointLocation: "shown readonly mandatory", pointDate: "shown readonly mandatory",
                    actualFrom: "shown readonly", grossPay: "shown mandatory", sendUpdate: "shown"}},
                {tag: "split pickup in progress", order: 18, row: 0, edit: function(reply) {
                    reply.stops[0].type = "SplitPickup"
                    reply.stops[0].status = "InProgress"
                }, expect: {pointLocation: "shown mandatory", pointDate: "shown mandatory", pointRefresh: "shown",
                            actualFrom: "shown mandatory", actualTo: "shown"}},
            ]
        }

        function test_fields(data) {
            loadOrder(data.order, data.edit)
            const item = row(data.row)
            if (data.check)
                tick(item)
            if (data.tickAlso !== undefined)
                tick(row(data.tickAlso))
            if (data.expand)
                item.expanded = true
            PageScreenshot.waitForRendering(root)
            const got = {}
            for (const name in data.expect)
                got[name] = stateOf(field(item, name))
            compare(JSON.stringify(got), JSON.stringify(data.expect))
        }

        // --- dates ---

        function test_dateLimits() {
            loadOrder(18)
            const item = row(0)
            const from = field(item, "actualFrom"), to = field(item, "actualTo")
            verify(item.isDate(item.plannedDateFrom))
            compare(from.minimumDate, DateLimits.earliest(item.plannedDateFrom))
            compare(from.maximumDate, DateLimits.latest(item.plannedDateFrom))
            compare(to.minimumDate, DateLimits.earliest(item.plannedDateTo))
            compare(to.maximumDate, DateLimits.latest(item.plannedDateTo))
            // Three months out is refused at the field; the list keeps what it had.
            const before = item.roles.actualDateFrom
            const far = new Date(item.plannedDateFrom.getTime())
            far.setMonth(far.getMonth() + 3)
            from.textField.text = Qt.formatDateTime(far, "M/d/yyyy h:mm")
            verify(!from.acceptableInput)
            verify(item.sameDate(item.roles.actualDateFrom, before))
            // A day inside the window is taken and written.
            const near = at(item.plannedDateFrom, 24 * 60)
            from.date = near
            verify(item.sameDate(item.roles.actualDateFrom, near))
        }

        function test_calendarTime_data() {
            const pickupOf = function(reply) { reply.stops[0].type = "SplitPickup" }
            return [
                {tag: "stop From", order: 18, row: 0, name: "actualFrom", role: "actualDateFrom", time: "00:00"},
                {tag: "stop To", order: 18, row: 0, name: "actualTo", role: "actualDateTo", time: "23:59"},
                {tag: "split drop To", order: 12, row: 1, name: "actualTo", role: "actualDateTo", time: "23:59"},
                {tag: "split pickup From", order: 18, edit: pickupOf, row: 0, name: "actualFrom", role: "actualDateFrom", time: "00:00"},
                {tag: "split pickup To", order: 18, edit: pickupOf, row: 0, name: "actualTo", role: "actualDateTo", time: "00:00"},
            ]
        }

        // A day picked in the calendar of an empty field gets the row kind's time.
        function test_calendarTime(data) {
            loadOrder(data.order, data.edit)
            const item = row(data.row)
            tick(item)
            const control = field(item, data.name)
            control.date = new Date(NaN)
            verify(!item.isDate(item.roles[data.role]))
            control.openCalendar()
            tryVerify(function() { return control.popup.contentItem.item !== null })
            const selector = control.popup.contentItem.item
            const day = new Date(item.plannedDateFrom.getFullYear(), item.plannedDateFrom.getMonth(),
                                 item.plannedDateFrom.getDate(), 12, 0)
            selector.selectedDate = day
            selector.dateSelected()
            const written = item.roles[data.role]
            verify(item.isDate(written))
            compare(Qt.formatDateTime(written, "yyyy-MM-dd HH:mm"), Qt.formatDate(day, "yyyy-MM-dd") + " " + data.time)
        }

        // --- late reason ---

        function test_lateReason_data() {
            return [
                {tag: "on time", minutes: 0, shown: false},
                {tag: "one minute late", minutes: 1, shown: true},
            ]
        }

        // The stop the truck is at, reached after its planned end, asks why.
        function test_lateReason(data) {
            loadOrder(8)
            const item = row(1)
            verify(item.checked && item.fromEditable)
            put(item, "actualDateFrom", at(item.plannedDateTo, data.minutes))
            const box = field(item, "lateReasonGroup")
            compare(box.visible, data.shown)
            if (!data.shown)
                return
            compare(box.title, "Late Reason*")
            compare(field(item, "lateReason").mandatory, true)
            verify(field(item, "lateDetails").visible)
            // Unticked, the reason is no longer asked for.
            item.checked = false
            item.expanded = true
            PageScreenshot.waitForRendering(root)
            compare(field(item, "lateReason").mandatory, false)
            compare(box.title, "Late Reason")
        }

        // An EDI stop whose status went out already takes a reason only with an update.
        function test_lateReasonOfAnEdiStop() {
            loadOrder(8, function(reply) {
                reply.stops[1].tenderStopId = 41
                reply.stops[1].ediUpdated = true
                reply.stops[1].enableLocationUpdate = true
            })
            const item = row(1)
            tick(item)
            put(item, "actualDateFrom", at(item.plannedDateTo, 30))
            const picker = field(item, "lateReason"), details = field(item, "lateDetails")
            const sendUpdate = field(item, "sendUpdate")
            verify(sendUpdate.visible && sendUpdate.checked)
            compare(stateOf(picker), "shown mandatory")
            mouseClick(sendUpdate)
            compare(item.roles.sendLocationUpdate, false)
            compare(stateOf(picker), "shown disabled readonly")
            verify(details.isReadOnly)
            mouseClick(sendUpdate)
            compare(item.roles.sendLocationUpdate, true)
            compare(stateOf(picker), "shown mandatory")
            verify(!details.isReadOnly)
        }

        // Typed text is no code: the stored one is cleared until a suggestion is
        // picked; the details are cut at 255 characters.
        function test_lateReasonEntry() {
            loadOrder(8)
            const item = row(1)
            tick(item)
            put(item, "actualDateFrom", at(item.plannedDateTo, 90))
            const picker = field(item, "lateReason")
            verify(picker.visible, "the late-reason group")
            compare(item.roles.lateReason, "BE")
            verify(picker.text !== "", "the stored code's name")
            picker.textField.forceActiveFocus()
            picker.textField.selectAll()
            keyClick(Qt.Key_W)
            compare(item.roles.lateReason, "")
            compare(picker.itemId, "")
            picker.itemId = "BE"
            compare(item.roles.lateReason, "BE")

            const details = field(item, "lateDetails")
            details.text = "x".repeat(300)
            compare(details.text.length, 255)
            compare(item.roles.additionalDetails.length, 255)
        }

        // --- the trailer line of a stop ---

        function test_trailerLine_data() {
            const noTruckTrailer = function(reply) { reply.truckTrailer = null }
            return [
                // The truck's trailer goes down at the pickup's drop-and-hook place.
                {tag: "truck pulls a trailer, first pickup", order: 18, row: 0, label: "Drop Trailer",
                 box: "shown", field: "shown disabled", ticked: false},
                // Without one the first pickup takes one: disabled until "To" is set.
                {tag: "truck without a trailer, first pickup", order: 18, edit: noTruckTrailer, row: 0,
                 label: "Pickup Trailer", box: "shown disabled", field: "shown disabled", ticked: false},
                {tag: "power only, first row", order: 9, row: 0, label: "Drop Trailer", box: "shown disabled",
                 field: "hidden", ticked: true},
                {tag: "power only, last delivery", order: 9, row: 1, check: true, to: true, label: "Drop Trailer",
                 box: "hidden", field: "shown", ticked: false},
            ]
        }

        function test_trailerLine(data) {
            loadOrder(data.order, data.edit)
            const item = row(data.row)
            if (data.check)
                tick(item)
            put(item, "actualDateFrom", at(item.plannedDateFrom, 10))
            if (data.to)
                put(item, "actualDateTo", at(item.plannedDateTo, 10))
            verify(field(item, "trailerLine").visible)
            const box = field(item, "dropAndHook"), newTrailer = field(item, "newTrailer")
            compare(item.dropTrailerLabel, data.label)
            compare(box.text, data.label)
            compare(stateOf(box), data.box)
            compare(stateOf(newTrailer), data.field)
            compare(box.checked, data.ticked)
        }

        // A truck without a trailer picks one up at the first pickup: once ticked with
        // both dates the trailer is required whatever the setting says, and the
        // pickup is no drop.
        function test_pickupTrailer_data() {
            return [{tag: "trailer required", notRequired: "0"}, {tag: "trailer not required", notRequired: "1"}]
        }

        function test_pickupTrailer(data) {
            PageStandIn.setServerValue(root.trailerNotRequiredSetting, data.notRequired)
            loadOrder(18, function(reply) { reply.truckTrailer = null })
            const item = row(0)
            verify(item.isPickup)
            put(item, "actualDateFrom", at(item.plannedDateFrom, 10))
            const box = field(item, "dropAndHook"), newTrailer = field(item, "newTrailer")
            verify(!box.enabled)
            put(item, "actualDateTo", at(item.plannedDateTo, 10))
            verify(box.enabled)
            mouseClick(box)
            verify(box.checked)
            compare(item.roles.dropAndHookTrailer, false)
            compare(stateOf(newTrailer), "shown mandatory")
            compare(field(item, "newTrailerLabel").text, "New*")
            // Unticked, the trailer is cleared.
            mouseClick(box)
            compare(stateOf(newTrailer), "shown disabled")
            compare(item.roles.newTrailer, "")
        }

        function test_trailerTip() {
            PageStandIn.setServerValue(root.trailerDropLimitationSetting, "1")
            loadOrder(18, function(reply) { reply.stops[0].dropAndHook = false })
            const item = row(0)
            put(item, "actualDateFrom", at(item.plannedDateFrom, 10))
            verify(!field(item, "dropAndHook").enabled)
            compare(item.toolTipDropAndHookTrailer, "You are able to drop trailers only on the Drop&Hook locations")
            const area = field(item, "trailerHoverArea")
            mouseMove(area, 5, 5)
            tryVerify(function() { return field(item, "trailerTip").visible })
            mouseMove(root, 5, root.height - 5)
            tryVerify(function() { return !field(item, "trailerTip").visible })
        }

        // The new trailer's look-up asks for the free trailers; with continuity also
        // for those standing at the stop by its date.
        function test_trailerSearch_data() {
            return [
                {tag: "continuity off", continuity: "0", expect: ['"$notinsql":"unassignedTrailers"'],
                 absent: ['"locationId"', '"locationDate"']},
                {tag: "continuity on", continuity: "1",
                 expect: ['"$notinsql":"unassignedTrailers"', '"locationId"', '"locationDate"'], absent: []},
            ]
        }

        function test_trailerSearch(data) {
            PageStandIn.setServerValue(root.continuitySetting, data.continuity)
            loadOrder(18, function(reply) { reply.truckTrailer = null })
            const item = row(0)
            put(item, "actualDateFrom", at(item.plannedDateFrom, 10))
            put(item, "actualDateTo", at(item.plannedDateTo, 10))
            mouseClick(field(item, "dropAndHook"))
            const newTrailer = field(item, "newTrailer")
            verify(newTrailer.enabled)
            compare(newTrailer.messageForEmptyResult, "No available trailers at the selected location " + item.address)
            const list = "trailers/list/search"
            const before = PageStandIn.requests(list, "GET")
            newTrailer.textField.forceActiveFocus()
            keyClick(Qt.Key_T)
            tryVerify(function() { return PageStandIn.requests(list, "GET") > before }, 10000, "the search")
            const filter = PageStandIn.lastQueryItem(list, "search")
            for (const text of data.expect)
                verify(filter.indexOf(text) >= 0, text + " in " + filter)
            for (const text of data.absent)
                verify(filter.indexOf(text) < 0, text + " not in " + filter)
            compare(PageStandIn.refusals(), [])
        }

        // The start point's table lists drop-and-hook locations first: the sort
        // the row asks for holds on that hidden column when the table loads.
        function test_pointTableSortedByDropAndHook() {
            loadOrder(18, function(reply) { reply.stops[0].status = "InProgress" })
            const location = field(row(0), "pointLocation")
            verify(location.enabled && !location.isReadOnly)
            const list = "locations/list"
            const before = PageStandIn.requests(list, "GET")
            location.openPopup()
            tryVerify(function() { return location.tablePopup !== null && location.tablePopup.opened })
            tryVerify(function() { return PageStandIn.requests(list, "GET") > before }, 10000, "the table's load")
            tryVerify(function() { return location.tableModel && location.tableModel.rowCount() > 0 }, 10000)
            compare(PageStandIn.lastQueryItem(list, "sort"), "dropAndHook||DESC")
            location.tablePopup.close()
            compare(PageStandIn.refusals(), [])
        }

        // --- split points ---

        function test_arrivalWritesDropAndHook_data() {
            return [
                {tag: "split drop", order: 12, row: 1, expected: true},
                {tag: "split drop, power only", order: 12, row: 1, powerOnly: true, expected: false},
                {tag: "split pickup", order: 18, pickup: true, row: 0, expected: false},
                {tag: "split pickup, power only", order: 18, pickup: true, row: 0, powerOnly: true, expected: true},
            ]
        }

        function test_arrivalWritesDropAndHook(data) {
            loadOrder(data.order, function(reply) {
                if (data.pickup)
                    reply.stops[0].type = "SplitPickup"
                if (data.powerOnly)
                    reply.powerOnly = true
            })
            const item = row(data.row)
            tick(item)
            verify(item.truckPullsTrailer)
            compare(item.powerOnly, !!data.powerOnly)
            item.write("dropAndHookTrailer", !data.expected)
            field(item, "actualFrom").date = at(item.plannedDateFrom, 5)
            compare(item.roles.dropAndHookTrailer, data.expected)
        }

        // One page per LTL order: its label shows the most it may earn, then what was entered.
        function test_ltlPayUnits() {
            loadOrder(12)
            const item = row(1)
            tick(item)
            const units = item.ltlPayUnitModel
            verify(units !== null && units.rowCount() === 2)
            const tab = field(item, "ltlTab0")
            compare(tab.width, 100)
            compare(tab.text, String(units.data(units.index(0, 0), 257)))
            const max = units.data(units.index(0, 0), 258)
            const label = field(item, "ltlPayLabel0")
            compare(label.text, "Gross Pay (max: " + MoneyConverter.money2String(max) + ")*")
            const pay = field(item, "ltlPay0")
            compare(pay.money, 0)
            pay.forceActiveFocus()
            pay.selectAll()
            keyClick(Qt.Key_1)
            keyClick(Qt.Key_2)
            keyClick(Qt.Key_Tab)
            compare(units.data(units.index(0, 0), 258), 12)
            compare(label.text, "Gross Pay (max: $12.00)*")
            // A negative amount cannot be typed.
            pay.forceActiveFocus()
            pay.selectAll()
            keyClick(Qt.Key_Minus)
            verify(pay.text.indexOf("-") < 0)
        }

        function test_grossPay() {
            loadOrder(12)
            const item = row(1)
            tick(item)
            const pay = field(item, "grossPay")
            compare(pay.placeholderText, "max: " + MoneyConverter.money2String(item.maxGrossPay))
            compare(pay.money, item.grossPay)
            pay.money = 275.5
            compare(item.roles.grossPay, 275.5)
            // Nothing is no amount: the field is left empty and stays required.
            pay.money = 0
            compare(pay.text, "$")
            verify(pay.mandatory)
        }

        // --- the header ---

        function test_header() {
            loadOrder(18)
            const first = row(0), last = row(1)
            compare(first.height, 30 + first.contentItem.implicitHeight + 10)
            compare(first.width, points.width - 10)
            tryCompare(field(first, "arrow"), "rotation", -90)
            // The last stop has no next one.
            compare(field(last, "rowMiles").text, "")
            compare(last.height, 30)
            // Its arrow opens it; ticking keeps it open and the arrow then takes no clicks.
            mouseClick(field(last, "arrowArea"))
            verify(last.expanded)
            mouseClick(field(last, "rowCheck"))
            verify(last.checked)
            verify(dispatchList.data(dispatchList.index(1, 0), 267))
            mouseClick(field(last, "arrow"))
            verify(last.expanded)
            mouseClick(field(last, "rowCheck"))
            verify(!last.expanded)
        }

        // An order without truck or carrier: nothing is ticked, and each header opens and closes its row.
        function test_planningHeaders() {
            loadOrder(7)
            verify(dispatchList.planningMode)
            for (let i = 0; i < dispatchList.rowCount(); ++i) {
                const item = row(i)
                verify(!item.checked, "row " + i)
                verify(!item.autoChecked, "row " + i)
                compare(item.expanded, false)
                mouseClick(field(item, "headerArea"))
                compare(item.expanded, true, "row " + i + " opened")
                mouseClick(field(item, "headerArea"))
                compare(item.expanded, false, "row " + i + " closed")
            }
        }

        function test_nextStopMiles() {
            loadOrder(18, function(reply) { reply.stops[0].milesToNextStop = 1234.5 })
            compare(field(row(0), "rowMiles").text, "Next Stop: 1234.500 Mi")
            compare(field(row(1), "rowMiles").text, "")
        }

        // What the edit window checks before it saves: the ticked, open rows'
        // required and typed fields; nothing invalid passes.
        function test_windowCheck_data() {
            const late = function(item) {
                put(item, "actualDateFrom", at(item.plannedDateTo, 20))
                field(item, "lateReason").itemId = "BE"
            }
            return [
                {tag: "stop in progress, filled", order: 8, row: 1, set: late, passes: true},
                {tag: "stop in progress, no arrival", order: 8, row: 1, set: function(item) {
                    put(item, "actualDateFrom", new Date(NaN))
                }, passes: false},
                {tag: "late reason typed, not picked", order: 8, row: 1, set: function(item) {
                    late(item)
                    const picker = field(item, "lateReason")
                    picker.textField.forceActiveFocus()
                    picker.textField.selectAll()
                    keyClick(Qt.Key_Q)
                    compare(item.roles.lateReason, "")
                }, passes: false},
                {tag: "arrival three months out typed", order: 8, row: 1, set: function(item) {
                    late(item)
                    const far = new Date(item.plannedDateFrom.getTime())
                    far.setMonth(far.getMonth() + 3)
                    field(item, "actualFrom").textField.text = Qt.formatDateTime(far, "M/d/yyyy h:mm")
                }, passes: false},
                {tag: "split drop, gross pay 0", order: 12, row: 1, set: function(item) {
                    tick(item)
                    field(item, "grossPay").money = 0
                }, passes: false},
                // The pickup ticked with it needs its departure.
                {tag: "split drop, pickup without departure", order: 12, row: 1, set: function(item) {
                    tick(item)
                    field(item, "grossPay").money = 120
                }, passes: false},
                {tag: "split drop, gross pay given", order: 12, row: 1, set: function(item) {
                    tick(item)
                    field(item, "grossPay").money = 120
                    const pickup = row(0)
                    put(pickup, "actualDateTo", at(pickup.plannedDateTo, 5))
                }, passes: true},
            ]
        }

        function test_windowCheck(data) {
            verify(frame.status === Component.Ready, frame.errorString())
            loadOrder(data.order)
            const item = row(data.row)
            data.set(item)
            PageScreenshot.waitForRendering(root)
            const window = createTemporaryObject(frame, root, {width: 10, height: 10})
            compare(window.highlightMandatoryFields(points.contentItem), data.passes)
        }

        function test_labels_data() {
            const pickupOf = function(reply) { reply.stops[0].type = "SplitPickup" }
            return [
                {tag: "stop, first row", order: 18, row: 0, point: "Start Point*", from: "From", to: "To"},
                {tag: "stop, last row, ticked", order: 18, row: 1, check: true, point: "End Point", from: "From", to: "To"},
                // A place other than the stop's own asks for its date, and so the label.
                {tag: "stop, last row, other place", order: 18, row: 1, check: true, otherPlace: true,
                 point: "End Point*", from: "From", to: "To"},
                {tag: "stop, first row, later one ticked", order: 18, row: 0, tickAlso: 1, point: "Start Point*",
                 from: "From", to: "To*"},
                // The arrival is asked for only where it can be entered: once the truck is there.
                {tag: "stop in progress", order: 8, row: 1, point: "End Point", from: "From*", to: "To"},
                {tag: "split drop, not ticked", order: 12, row: 1, point: "End Point", from: "From", to: "To"},
                {tag: "split drop, ticked", order: 12, row: 1, check: true, point: "End Point", from: "From", to: "To"},
                {tag: "split pickup", order: 18, edit: pickupOf, row: 0, point: "Start Point*", from: "From", to: "To"},
            ]
        }

        function test_labels(data) {
            loadOrder(data.order, data.edit)
            const item = row(data.row)
            item.expanded = true
            if (data.check)
                tick(item)
            if (data.tickAlso !== undefined)
                tick(row(data.tickAlso))
            if (data.otherPlace) {
                const other = item.locationId === "1" ? "2" : "1"
                item.write("locationPoint", other)
                field(item, "pointLocation").itemId = other
            }
            PageScreenshot.waitForRendering(root)
            compare(field(item, "pointLabel").text, data.point)
            compare(field(item, "fromLabel").text, data.from)
            compare(field(item, "toLabel").text, data.to)
        }

        // A split drop picks a new trailer once the truck leaves it.
        function test_splitDropNewTrailer() {
            loadOrder(12)
            const item = row(1)
            tick(item)
            verify(!field(item, "newTrailerLine").visible)
            put(item, "actualDateTo", at(item.plannedDateTo, 15))
            verify(field(item, "newTrailerLine").visible)
            const trailer = field(item, "newTrailer")
            compare(trailer.mandatory, false)
            compare(trailer.messageForEmptyResult, "No available trailers at the selected location " + item.address)
            mouseMove(trailer, 10, 5)
            tryVerify(function() { return field(item, "newTrailerTip").visible })
            compare(field(item, "newTrailerTip").text, "Pickup a new Trailer")
        }

        function test_screenshots_data() {
            return [
                {tag: "stop", order: 18, row: 0},
                {tag: "split drop", order: 12, row: 1},
                {tag: "split pickup", order: 18, row: 0, pickup: true},
            ]
        }

        function test_screenshots(data) {
            loadOrder(data.order, data.pickup ? function(reply) { reply.stops[0].type = "SplitPickup" } : null)
            const item = row(data.row)
            tick(item)
            put(item, "actualDateFrom", at(item.plannedDateTo, 45))
            put(item, "actualDateTo", at(item.plannedDateTo, 120))
            PageScreenshot.waitForRendering(root)
            PageScreenshot.save(root, "dispatch-row-" + data.tag.replace(" ", "-"))
        }
    }
}
