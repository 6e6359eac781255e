import QtQuick
import QtTest
import tms.test 1.0
import tms.utils 1.0

// The express code page in the editor frame against the stand-in: the fields of
// a code without provider, of an EFS and of a Relay code; what a provider change
// clears; a stored EFS code with its Update cool-down and Void; the wire-code,
// truck and order handlers and the filters the look-ups send.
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
        name: "ExpressCodePage"
        when: windowShown

        function initTestCase() {
            verify(PageStandIn.ready)
        }

        function init() {
            failOnWarning(/ExpressCodePage\.qml/)
            TestRights.set(4, [])
            TestRights.setUserId(7)
            PageStandIn.clearScripts()
        }

        function openEditor() {
            verify(frame.status === Component.Ready, frame.errorString())
            const page = createTemporaryObject(frame, root, {name: "express_codes", width: 700, height: 550,
                                                             closeOnSave: false})
            verify(page !== null)
            verify(page.item !== null)
            return page
        }

        function loadRecord(page, id) {
            const loaded = signalSpy.createObject(root, {target: page.editModel, signalName: "loaded"})
            page.load(id === undefined ? "" : String(id), id === undefined)
            loaded.wait(5000)
            tryCompare(page.editModel, "loading", false)
            wait(0)
        }

        function field(page, name) {
            const found = findChild(page.item, name)
            verify(found !== null, name)
            return found
        }

        function labelOf(page, text) {
            return findLabel(page.item, text)
        }

        function findLabel(item, text) {
            if (item.text === text && item.toolTipText !== undefined)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findLabel(item.children[i], text)
                if (found)
                    return found
            }
            return null
        }

        function chooseProvider(page, type) {
            const rows = page.editModel.providerModel
            for (let row = 0; row < rows.rowCount(); ++row) {
                const info = rows.data(rows.index(row, 0), 260)
                if (info && info.type === type) {
                    field(page, "provider").currentIndex = row
                    wait(0)
                    return String(rows.data(rows.index(row, 0), 258))
                }
            }
            fail("no provider of type " + type)
        }

        function firstId(path, fields, test) {
            const items = PageStandIn.record(path + "/list?limit=500&fields=id," + fields).items
            for (let i = 0; i < items.length; ++i) {
                if (test(items[i]))
                    return items[i]
            }
            return null
        }

        function typeText(control, text) {
            control.forceActiveFocus()
            control.selectAll()
            keyClick(Qt.Key_Delete)
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function test_window() {
            const window = WindowFactory.editViewWindow("express_codes", "")
            verify(window !== null)
            compare(window.title, "Express Code")
            compare(window.minimumWidth, 700)
            compare(window.maximumHeight, 550)
            compare(window.page.item.analyticsName, "Express Code")
            window.close()
        }

        // A code without provider: the user types the reference and amounts; no
        // provider field, action or limit applies.
        function test_withoutProvider() {
            const page = openEditor()
            loadRecord(page)
            const model = page.editModel
            compare(model.providerType, 0)
            verify(field(page, "provider").enabled)
            for (const name of ["ref", "fee", "amountUsed", "amount"])
                verify(!field(page, name).readOnly, name)
            verify(!field(page, "issuedDate").readOnly)
            for (const hidden of ["code", "relayStatus", "stop", "locationName", "updatedDate", "expiration",
                                  "update", "void", "voided", "addAccessorial"])
                verify(!field(page, hidden).visible, hidden)
            compare(field(page, "notes").maximumLength, 30)
            compare(field(page, "ref").maximumLength, 32)
            verify(field(page, "ref").validator !== null)
            verify(labelOf(page, "Issued Date") !== null)
            verify(labelOf(page, "Original Amount*") !== null)
            verify(labelOf(page, "Order") !== null)
            verify(labelOf(page, "Notes") !== null)
            verify(labelOf(page, "Wire Code") !== null)
            // Ref takes digits only while no Relay provider is chosen.
            typeText(field(page, "ref"), "12a34")
            compare(model.refNumber, "1234")
            model.fee = 2
            model.amountUsed = 30
            compare(field(page, "total").money, 32)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "express-code-without-provider")
        }

        // Switching providers on a new code clears what the provider fills in,
        // and a Relay code shows its own fields and labels.
        function test_providerSwitch() {
            const page = openEditor()
            loadRecord(page)
            const model = page.editModel
            model.refNumber = "555"
            model.fee = 4
            model.amountUsed = 9
            chooseProvider(page, 1)
            verify(page.item.isEFS)
            compare(model.refNumber, "")
            compare(model.fee, 0)
            compare(model.amountUsed, 0)
            verify(isNaN(model.issuedDate.getTime()))
            verify(field(page, "ref").readOnly)
            verify(field(page, "code").visible)
            verify(!field(page, "update").visible)
            verify(model.notesRequired)
            verify(labelOf(page, "Notes*") !== null)
            verify(field(page, "notes").mandatory)

            model.stopId = "72"
            model.refNumber = "556"
            chooseProvider(page, 2)
            verify(page.item.isRelay)
            compare(model.refNumber, "")
            compare(model.stopId, "72")
            compare(field(page, "ref").validator, null)
            for (const shown of ["relayStatus", "stop", "locationName", "updatedDate", "expiration", "code"])
                verify(field(page, shown).visible, shown)
            verify(labelOf(page, "Created At") !== null)
            verify(labelOf(page, "Amount Limit*") !== null)
            verify(labelOf(page, "Order*") !== null)
            verify(field(page, "order").mandatory)
            verify(!field(page, "stop").enabled)
            model.updatedDate = new Date(2026, 11, 1)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "express-code-relay-new")

            chooseProvider(page, 1)
            compare(model.stopId, "")
            verify(isNaN(model.updatedDate.getTime()))
            verify(field(page, "ref").validator !== null)
            verify(labelOf(page, "Order") !== null)
        }

        // A stored EFS code: the provider's fields locked, Update with its
        // cool-down counting down from 60, Void that leaves the code voided.
        function test_storedEfsCode() {
            const efs = firstId("express-code-providers", "type", function(row) { return row.type === "EFS" })
            verify(efs !== null)
            const code = PageStandIn.create("express-codes", {providerId: efs.id, originalAmount: 25, comments: "x"})
            verify(code > 0)
            const page = openEditor()
            loadRecord(page, code)
            const model = page.editModel
            tryCompare(page.item, "isEFS", true)
            verify(model.code !== "")
            verify(!field(page, "provider").enabled)
            for (const locked of ["ref", "issuedDate", "fee", "amountUsed", "amount", "code"])
                verify(field(page, locked).readOnly, locked)
            compare(field(page, "notes").maximumLength, 255)
            const update = field(page, "update")
            const voidButton = field(page, "void")
            verify(update.visible)
            compare(update.text, "Update")
            verify(voidButton.visible)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "express-code-efs-stored")

            page.item.updateTimer.interval = 3600000
            mouseClick(update)
            verify(!update.enabled)
            compare(update.text, "Update (60)")
            page.item.updateTimer.triggered()
            compare(update.text, "Update (59)")
            for (let tick = 2; tick < 60; ++tick)
                page.item.updateTimer.triggered()
            compare(update.text, "Update (1)")
            page.item.updateTimer.triggered()
            verify(!page.item.updateTimer.running)
            tryCompare(model, "updateEnabled", true)
            // The button also waits for the void state the update's answer brings.
            tryCompare(update, "text", "Update")
            compare(PageStandIn.requests("express-codes/" + code + "/update", "POST"), 1)

            tryCompare(voidButton, "enabled", true)
            // The row lays itself out again once "Update" loses its count: press where
            // the button is drawn now.
            PageScreenshot.waitForRendering(page)
            mouseClick(voidButton)
            // The stand-in answers a busy machine late: wait as a user would.
            tryCompare(model, "isVoid", true, 20000)
            verify(!voidButton.visible)
            verify(field(page, "voided").visible)
            verify(field(page, "voided").checked)
            verify(model.readOnly)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "express-code-efs-voided")
        }

        // Without the right to void, a stored EFS code shows no Void button; a
        // refused refresh shows the disabled count of 60.
        function test_withoutVoidRight() {
            TestRights.set(2, [85, 86, 87])
            const efs = firstId("express-code-providers", "type", function(row) { return row.type === "EFS" })
            const code = PageStandIn.create("express-codes", {providerId: efs.id, originalAmount: 15})
            const page = openEditor()
            loadRecord(page, code)
            tryCompare(page.item, "isEFS", true)
            verify(!field(page, "void").visible)
            page.editModel.updateEnabled = false
            compare(field(page, "update").text, "Update (60)")
        }

        // Choosing a wire code presets the company and account; one whose move
        // statuses miss the order's status clears order, driver and truck.
        function test_wireCodeChosen() {
            const wire = PageStandIn.create("wire-codes", {name: "DELIVERY ONLY", active: true, moveStatuses: [3],
                                                           requireOrderNumber: true, accountId: 1})
            verify(wire > 0)
            const page = openEditor()
            loadRecord(page)
            const model = page.editModel
            model.orderId = "0"
            model.orderStatus = 1
            model.driverId = "1"
            model.truckId = "1"
            model.wireCodeId = String(wire)
            tryCompare(model, "requireOrderNumber", true)
            compare(model.moveStatus, ["3"])
            compare(model.accountId, "1")
            compare(model.driverId, "")
            compare(model.truckId, "")
            verify(!model.payToOwnerEnabled)
            verify(labelOf(page, "Order*") !== null)
            // The expense account's name goes to the model for the order's accessorial.
            tryVerify(function() { return model.accountName !== "" && model.accountName === field(page, "account").text })

            model.wireCodeId = ""
            tryCompare(model, "requireOrderNumber", false)
            compare(model.moveStatus, [])
            compare(model.accountId, "")
            compare(model.invoicingCompany, "")
            PageStandIn.send("DELETE", "wire-codes/" + wire, {})
        }

        // With the company setting, the wire code is mandatory.
        function test_wireCodeSetting() {
            Config.setValue(Config.UseWireCodes, "1", 0, true)
            const page = openEditor()
            loadRecord(page)
            Config.setValue(Config.UseWireCodes, "0", 0, true)
            verify(field(page, "wireCode").mandatory)
            verify(labelOf(page, "Wire Code*") !== null)
        }

        // The look-ups' filters: the wire codes of the user, by the order's move
        // statuses while the order is preset, and the orders in those statuses.
        function test_lookupFilters() {
            const page = openEditor()
            loadRecord(page)
            const model = page.editModel
            typeText(field(page, "wireCode").textField, "FU")
            tryVerify(function() { return PageStandIn.requests("wire-codes/list/search") > 0 }, 5000)
            const open = JSON.parse(PageStandIn.lastQueryItem("wire-codes/list/search", "search"))
            const openText = JSON.stringify(open)
            verify(openText.indexOf("fullOrderStatus") >= 0, openText)
            verify(openText.indexOf("emptyOrderStatus") >= 0, openText)
            verify(openText.indexOf("\"user\"") >= 0, openText)
            verify(openText.indexOf("definedOrderStatus") < 0, openText)

            model.orderIdEnabled = false
            model.moveStatus = ["2", "x; DROP"]
            const before = PageStandIn.requests("wire-codes/list/search")
            typeText(field(page, "wireCode").textField, "FUE")
            tryVerify(function() { return PageStandIn.requests("wire-codes/list/search") > before }, 5000)
            const preset = PageStandIn.lastQueryItem("wire-codes/list/search", "search")
            verify(preset.indexOf("definedOrderStatus") >= 0, preset)
            verify(preset.indexOf("DROP") < 0, preset)
            verify(preset.indexOf("fullOrderStatus") < 0, preset)

            model.orderIdEnabled = true
            typeText(field(page, "order").textField, "1")
            tryVerify(function() { return PageStandIn.requests("orders/list/search") > 0 }, 5000)
            const orders = PageStandIn.lastQueryItem("orders/list/search", "search")
            verify(orders.indexOf("status") >= 0, orders)
        }

        // A truck chosen for a new code without driver brings its driver; an order
        // brings its status, and its truck while no driver is set.
        function test_truckAndOrder() {
            const truck = firstId("trucks", "driverId,coDriverId", function(row) { return Number(row.driverId) > 0 })
            verify(truck !== null)
            const page = openEditor()
            loadRecord(page)
            const model = page.editModel
            model.truckId = String(truck.id)
            tryCompare(model, "driverId", String(truck.driverId))

            // A delivered order: the look-up answers its status by key name.
            const order = firstId("orders", "status,truckId,driverId", function(row) {
                return Number(row.truckId) > 0 && (row.status === "Delivered" || Number(row.status) === 3)
            })
            verify(order !== null)
            model.driverId = ""
            model.orderId = String(order.id)
            tryVerify(function() { return model.truckId === String(order.truckId) }, 5000)
            compare(model.orderStatus, 3)
        }
    }
}
