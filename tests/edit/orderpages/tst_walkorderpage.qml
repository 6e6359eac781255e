import QtQuick
import QtTest
import tms.enums 1.0
import tms.test 1.0
import tms.utils 1.0

// The demo administrator works on demo order 2 as a new user would, every answer
// the stand-in's own: adds a stop and moves it up, changes the appointment of the
// tender stop, records a detention with a driver deduction, attaches an LTL order,
// uploads a proof of delivery, enters a bid and makes an order group with a colour.
// (Named to run after the other page tests, which read demo order 2 as seeded.)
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
        name: "OrderPageWalk"
        when: windowShown

        function initTestCase() {
            verify(PageStandIn.ready)
            PageStandIn.applyLoginConfig()
            TestRights.set(4, [])
        }

        function openWindow(name, id, size) {
            verify(frame.status === Component.Ready, frame.errorString())
            const window = createTemporaryObject(frame, root, {name: name, width: size[0], height: size[1],
                                                                  preferredWidth: size[0], preferredHeight: size[1]})
            verify(window !== null && window.item !== null, name)
            window.load(id === undefined ? "" : String(id), id === undefined)
            tryCompare(window.editModel, "loading", false, 10000)
            compare(window.editModel.errorText(), "")
            return window
        }

        function showTab(window, objectName) {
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

        function shot(window, name) {
            PageScreenshot.waitForRendering(window)
            PageScreenshot.waitForRendering(window)
            PageScreenshot.save(window, "order-walk-2-" + name)
        }

        // Saves the popup's editor with its OK button and waits for the outcome.
        function saveIn(popup) {
            const saved = signalSpy.createObject(root, {target: popup.editor, signalName: "saved"})
            mouseClick(findChild(popup.page, "okButton"))
            saved.wait(10000)
            compare(saved.signalArguments[0][0], true, popup.editor.errorText())
        }

        function stops() {
            return PageStandIn.rows("orders/2/stops")
        }

        function test_walk() {
            const window = openWindow("orders", 2, [1350, 980])
            const page = window.item
            const order = window.editModel
            compare(order.status, Order.Status.Assigned)

            // A stop added at the end, then moved up one place.
            showTab(window, "stopsTabElement")
            const stopsTab = page.stopsTab.table
            tryVerify(function() { return order.stopsLoaded && stopsTab.table.count > 0 }, 10000)
            const before = stops()
            field(stopsTab, "stopsAdd").clicked()
            const stopPopup = page.stopsPopup
            tryCompare(stopPopup, "opened", true)
            tryCompare(stopPopup.editor, "loading", false)
            stopPopup.editor.type = OrderStop.Stop
            stopPopup.editor.locationId = String(before[0].locationId)
            stopPopup.editor.comments = "Fuel and scale"
            shot(window, "1-new-stop")
            saveIn(stopPopup)
            tryCompare(stopPopup, "opened", false)
            tryVerify(function() { return stops().length === before.length + 1 }, 10000)
            tryCompare(stopsTab.table, "count", before.length + 1, 10000)
            const added = stops()[before.length].id
            stopsTab.selection.select(before.length, Qt.NoModifier)
            tryVerify(function() { return field(stopsTab, "stopsUp").enabled }, 5000)
            field(stopsTab, "stopsUp").clicked()
            tryVerify(function() { return stops()[before.length - 1].id === added }, 10000, "the stop moved up")
            tryCompare(stopsTab, "currentRow", before.length - 1, 10000)
            shot(window, "2-stop-moved")

            // The tender stop's appointment, sent at once from its editor.
            tryVerify(function() { return order.stopsLoaded })
            let tenderRow = -1
            for (let row = 0; row < stopsTab.table.count; ++row) {
                if (order.stopsModel.tenderStopId(row) > 0)
                    tenderRow = row
            }
            verify(tenderRow >= 0, "the tender stop")
            stopsTab.selection.select(tenderRow, Qt.NoModifier)
            tryVerify(function() { return field(stopsTab, "stopsEdit").enabled }, 5000)
            field(stopsTab, "stopsEdit").clicked()
            tryCompare(stopPopup, "opened", true)
            tryCompare(stopPopup.editor, "loading", false)
            const stopPage = stopPopup.page.item
            mouseClick(field(stopPage, "updateAppointment"))
            const appointment = stopPage.updateAppointmentDialog
            tryCompare(appointment, "opened", true)
            const newTo = new Date(stopPopup.editor.dateTo.getTime() + 3600 * 1000)
            appointment.dateTo = newTo
            shot(window, "3-appointment")
            const puts = PageStandIn.requests("appointment", "PUT")
            const appointmentSaved = signalSpy.createObject(root, {target: stopPopup.editor, signalName: "saved"})
            appointment.tryAccept()
            appointmentSaved.wait(10000)
            compare(PageStandIn.requests("appointment", "PUT"), puts + 1)
            tryCompare(stopPopup.editor, "loading", false)
            compare(stopPopup.editor.dateTo.getTime(), newTo.getTime())
            stopPopup.close()
            tryCompare(stopPopup, "opened", false)

            // A detention of 2.5 hours at $40, $20 of it deducted from the driver.
            showTab(window, "chargesTabElement")
            const chargesTab = page.chargesTab.table
            tryVerify(function() { return chargesTab.table.loaded }, 10000)
            field(chargesTab, "chargesAdd").clicked()
            const chargePopup = page.chargesPopup
            tryCompare(chargePopup, "opened", true)
            const charge = chargePopup.editor
            tryCompare(charge, "loading", false)
            const chargePage = chargePopup.page.item
            chargePage.rateKind.currentIndex = 3
            chargePage.chooseRateKind(3)
            const detention = chargePage.detentionDialog
            tryCompare(detention, "opened", true)
            detention.hours = "2.5"
            detention.rate = 40
            detention.accept()
            compare([charge.rate, charge.type], [100, OrderAccessorial.Detention])
            verify(chargePage.driverPart.visible)
            charge.driverChargeAmount = 20
            chargePage.driverPart.deductSwitch.toggle()
            chargePage.driverPart.deductSwitch.toggled()
            compare(charge.driverDeductionSelected, true)
            const code = PageStandIn.record("charges-codes/list").items.find(function(row) {
                return row.name === "DRIVER DEDUCTION"
            })
            verify(code !== undefined, "the deduction code")
            charge.driverChargesCodeId = String(code.id)
            charge.driverChargeInvoicingCompanyId = String(code.invoicingCompanyId)
            charge.driverChargeAccountId = String(code.accountId)
            shot(window, "4-detention")
            saveIn(chargePopup)
            const body = PageStandIn.lastBody("orders/2/charges", "POST")
            compare([body.rate, body.quantity], [100, 1])
            tryVerify(function() { return chargesTab.table.count > 0 }, 10000)

            // An LTL order attached from the picker.
            const model = PageStandIn.record("orders/1")
            const ltl = PageStandIn.create("orders", {
                status: "Unassigned", type: "General", ltl: true, loadNumber: "LTL-WALK-" + Date.now(), rate: 400,
                billCustomerId: model.billCustomerId, invoicingCompanyId: model.invoicingCompanyId,
                pickupLocationId: model.pickupLocationId, deliveryLocationId: model.deliveryLocationId,
                shipperDateFrom: model.shipperDateFrom, consigneeDateFrom: model.consigneeDateFrom})
            verify(ltl > 0)
            showTab(window, "ltlTabElement")
            const ltlTab = page.ltlTab.table
            verify(field(ltlTab, "ltlAdd").enabled)
            field(ltlTab, "ltlAdd").clicked()
            tryCompare(ltlTab.picker, "opened", true)
            ltlTab.picker.itemId = String(ltl)
            tryVerify(function() { return !ltlTab.picker.dataRetrieving }, 5000)
            ltlTab.picker.accept()
            tryVerify(function() { return Number(PageStandIn.record("orders/" + ltl).generalOrderId) === 2 }, 10000)
            tryVerify(function() { return ltlTab.table.count > 0 }, 10000)
            shot(window, "5-ltl")

            // A proof of delivery uploaded in the files popup.
            showTab(window, "filesTabElement")
            const filePosts = PageStandIn.requests("orders/2/files/", "POST")
            page.openFile(0)
            const filePopup = page.filesPopup
            tryCompare(filePopup, "opened", true)
            tryCompare(filePopup.editor, "loading", false)
            filePopup.editor.fileName = "pod-walk.pdf"
            filePopup.editor.fileData = "%PDF-1.4 signed at the dock"
            filePopup.editor.type = 1
            shot(window, "6-pod")
            saveIn(filePopup)
            compare(PageStandIn.requests("orders/2/files/", "POST"), filePosts + 1)

            // A carrier's bid.
            const bidPopup = page.bidsPopup
            verify(bidPopup.show() !== null)
            bidPopup.page.load("", true)
            tryCompare(bidPopup.editor, "loading", false)
            compare(bidPopup.editor.orderId, "2")
            bidPopup.editor.price = 1375
            bidPopup.editor.carrierId = String(PageStandIn.record("orders/5").carrierId)
            shot(window, "7-bid")
            saveIn(bidPopup)
            compare(PageStandIn.lastBody("orders/2/bids", "POST").price, 1375)

            // An order group with a colour, in its own window.
            const group = openWindow("order_groups", undefined, [400, 170])
            group.editModel.name = "Walk " + Date.now()
            group.editModel.color = "#e9573f"
            PageScreenshot.waitForRendering(group)
            PageScreenshot.save(group, "order-walk-2-8-group")
            const groupSaved = signalSpy.createObject(root, {target: group.editModel, signalName: "saved"})
            findChild(group, "okButton").clicked()
            groupSaved.wait(10000)
            compare(groupSaved.signalArguments[0][0], true)
            compare(PageStandIn.record("order-groups/" + group.editModel.itemId).color, "#e9573f")
        }
    }
}
