import QtQuick
import QtTest
import tms.enums 1.0
import tms.test 1.0
import tms.utils 1.0

// The driver's charge, time-off and inventory editors in the editor window against
// the stand-in: their windows, the fields' limits, the split button and dialog, the
// charge code rules and filter, a settled or negatively settled charge.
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
        name: "DriverEditors"
        when: windowShown

        readonly property int settlements: 111
        readonly property int driverChargesEdit: 247

        // A record of driver 1 that the stand-in answers for "drivers/1/charges/7".
        function scriptCharge(fields) {
            const row = {id: 7, driverId: 1, type: "Deduction", subtype: "None", rate: 10, description: "Fixed",
                         date: "2026-03-01", account: {companyId: 1}, accountId: 1}
            for (const key in fields)
                row[key] = fields[key]
            PageStandIn.answer("GET", "drivers/1/charges/7", row)
        }

        function openEditor(name, size, rights, setUp) {
            verify(PageStandIn.ready)
            verify(frame.status === Component.Ready, frame.errorString())
            if (rights === undefined)
                TestRights.set(4, [])
            else
                TestRights.set(1, rights)
            const page = createTemporaryObject(frame, root, {name: name, width: size[0], height: size[1]})
            verify(page !== null)
            verify(page.item !== null)
            page.editModel.driverId = "1"
            if (setUp)
                setUp(page.editModel)
            return page
        }

        // Loads and waits for the record (the driver's groups come first).
        function loadRecord(page, id) {
            const loaded = signalSpy.createObject(root, {target: page.editModel, signalName: "loaded"})
            page.load(id === undefined ? "" : id, id === undefined)
            loaded.wait(5000)
            tryCompare(page.editModel, "loading", false)
            compare(page.editModel.errorText(), "")
            wait(0)
        }

        function openCharge(fields, rights) {
            const page = openEditor("driver_charges", [600, 500], rights, function(model) {
                model.page = DriverChargePage.Driver
            })
            if (fields === null) {
                loadRecord(page)
            } else {
                scriptCharge(fields)
                loadRecord(page, "7")
            }
            return page
        }

        function field(page, name) {
            const found = findChild(page.item, name)
            verify(found !== null, name)
            return found
        }

        function save(page) {
            const saved = signalSpy.createObject(root, {target: page.editModel, signalName: "saved"})
            mouseClick(findChild(page, "applyButton"))
            return saved
        }

        function test_windows_data() {
            return [
                {tag: "charge", name: "driver_charges", title: "Driver Charge", width: 600, height: 500,
                 analytics: "Driver Charge"},
                {tag: "time off", name: "driver_pto", title: "Driver PTO", width: 400, height: 250, analytics: ""}
            ]
        }

        function test_windows(data) {
            TestRights.set(4, [])
            const window = WindowFactory.editViewWindow(data.name, "")
            verify(window !== null)
            compare(window.title, data.title)
            compare(window.minimumWidth, data.width)
            compare(window.maximumWidth, data.width)
            compare(window.minimumHeight, data.height)
            compare(window.maximumHeight, data.height)
            verify(window.page.item !== null)
            compare(window.page.item.analyticsName, data.analytics)
            window.close()
        }

        function test_timeOff() {
            const page = openEditor("driver_pto", [400, 250])
            loadRecord(page)
            const model = page.editModel
            // Both dates are required.
            const posts = PageStandIn.requests("drivers/1/pto", "POST")
            mouseClick(findChild(page, "applyButton"))
            tryCompare(findChild(page, "notifier"), "text", "Please fill all required fields correctly.")
            compare(PageStandIn.requests("drivers/1/pto", "POST"), posts)
            // A "to" before the "from" is sent as entered; comments stop at 255.
            model.from = new Date(2026, 4, 8)
            model.to = new Date(2026, 4, 4)
            const comments = field(page, "comments")
            comments.forceActiveFocus()
            comments.text = "x".repeat(300)
            tryCompare(comments, "length", 255)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "driver-pto-new")
            const saved = save(page)
            saved.wait(5000)
            compare(saved.signalArguments[0][0], true)
            const body = PageStandIn.lastBody("drivers/1/pto", "POST")
            compare(body.dateFrom, "2026-05-08")
            compare(body.dateTo, "2026-05-04")
            compare(body.comments.length, 255)
            compare(body.driverId, 1)
        }

        function test_inventory() {
            const page = openEditor("driver_inventory", [400, 250])
            loadRecord(page)
            const model = page.editModel
            compare(field(page, "quantity").text, "1")
            compare(field(page, "name").text, "")
            compare(field(page, "comments").text, "")
            compare(Qt.formatDate(model.date, "yyyy-MM-dd"), Qt.formatDate(DateHelper.currentServerDate(), "yyyy-MM-dd"))

            const name = field(page, "name")
            name.forceActiveFocus()
            for (let i = 0; i < 45; ++i)
                keyClick(Qt.Key_A)
            compare(name.text.length, 40)
            const quantity = field(page, "quantity")
            quantity.text = "9999999"
            verify(quantity.acceptableInput)
            quantity.text = "10000000"
            verify(!quantity.acceptableInput)
            // An emptied quantity becomes 0 when editing finishes.
            quantity.forceActiveFocus()
            quantity.selectAll()
            keyClick(Qt.Key_Delete)
            keyClick(Qt.Key_Return)
            compare(quantity.text, "0")
            compare(model.quantity, 0)
            const comments = field(page, "comments")
            comments.text = "y".repeat(120)
            tryCompare(comments, "length", 100)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "driver-inventory-new")
            const saved = save(page)
            saved.wait(5000)
            compare(saved.signalArguments[0][0], true)
            const body = PageStandIn.lastBody("drivers/1/inventory", "POST")
            compare(body.quantity, 0)
            compare(body.name.length, 40)
            compare(body.driverId, 1)
        }

        function test_splitButton_data() {
            return [
                {tag: "1.00", fields: {rate: 1.0}, shown: false},
                {tag: "1.01", fields: {rate: 1.01}, shown: true},
                {tag: "settled", fields: {rate: 50, settlementId: 3}, shown: false},
                {tag: "new", fields: null, shown: false}
            ]
        }

        function test_splitButton(data) {
            const page = openCharge(data.fields)
            const split = field(page, "splitButton")
            compare(split.visible, data.shown)
        }

        function test_splitFlow() {
            const page = openCharge({rate: 100})
            const split = field(page, "splitButton")
            verify(split.visible)
            verify(split.enabled)
            // Unsaved edits disable it.
            const description = field(page, "description")
            description.forceActiveFocus()
            keyClick(Qt.Key_B)
            tryCompare(split, "enabled", false)
            scriptCharge({rate: 100})
            loadRecord(page, "7")
            tryCompare(split, "enabled", true)

            mouseClick(split)
            const dialog = findChild(page.item, "splitDialog")
            tryCompare(dialog, "opened", true)
            compare(dialog.money, 0)
            compare(dialog.max, 99.99)
            const amount = findChild(dialog.contentItem, "dialogMoneyField")
            amount.text = "$0"
            verify(!amount.acceptableInput)
            amount.text = "$99.99"
            verify(amount.acceptableInput)
            amount.text = "$100"
            verify(!amount.acceptableInput)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "driver-charge-split-dialog")
            amount.text = "$40"
            PageStandIn.answer("POST", "drivers/1/charges/7/split", {id: 7, rate: 60})
            const saved = signalSpy.createObject(root, {target: page.editModel, signalName: "saved"})
            dialog.accept()
            saved.wait(5000)
            compare(page.editModel.rate, 60)
            compare(PageStandIn.lastBody("drivers/1/charges/7/split", "POST").splitRate, 40)
        }

        function test_splitNeedsSettlementsRight() {
            const page = openCharge({rate: 100}, [driverChargesEdit])
            compare(field(page, "splitButton").visible, false)
        }

        function test_ownerChargeAndSubtype() {
            const page = openCharge({ownerCharge: true, driver: {payToOwnerId: 9}})
            const model = page.editModel
            const owner = field(page, "ownerCharge")
            verify(model.ownerChargeEnabled)
            verify(owner.enabled)
            verify(owner.checked)
            const subtype = field(page, "subtype")
            compare(subtype.count, 3)
            subtype.currentIndex = 1 // Escrow/Security Deposit
            compare(model.subtype, DriverRecurringCharge.Escrow)
            compare(model.ownerCharge, false)
            verify(!owner.enabled)
        }

        function test_companyChangeClearsAccount() {
            const page = openCharge({})
            const model = page.editModel
            compare(model.accountId, "1")
            verify(field(page, "account").enabled)
            field(page, "invoicingCompany").itemIdEdited()
            compare(model.accountId, "")
            model.invoicingCompany = ""
            verify(!field(page, "account").enabled)
        }

        function test_subtypeRows_data() {
            return [
                {tag: "plain", fields: {}, subtype: true, mileage: false, hours: false},
                {tag: "claim", fields: {claimId: 3}, subtype: false, mileage: false, hours: false},
                {tag: "order", fields: {orderId: 1}, subtype: false, mileage: false, hours: false},
                {tag: "lease by miles", fields: {subtype: "EquipmentLeasingMiles"}, subtype: true, mileage: true,
                 hours: false},
                {tag: "lease by odometer", fields: {subtype: "EquipmentLeasingOdometer"}, subtype: true,
                 mileage: true, hours: false},
                {tag: "reefer", fields: {subtype: "Reefer"}, subtype: true, mileage: false, hours: true}
            ]
        }

        function test_subtypeRows(data) {
            const page = openCharge(data.fields)
            compare(field(page, "subtype").visible, data.subtype)
            compare(field(page, "mileage").visible, data.mileage)
            compare(field(page, "engineHours").visible, data.hours)
            verify(field(page, "mileage").readOnly)
            verify(field(page, "engineHours").readOnly)
        }

        function test_chargeCodesMandatory() {
            Config.setValue(Config.UseChargesCodes, "1", 0, true)
            const page = openCharge(null)
            Config.setValue(Config.UseChargesCodes, "0", 0, true)
            verify(page.item.codeMandatory)
            verify(field(page, "chargesCode").mandatory)
            verify(!field(page, "type").enabled)
            verify(field(page, "invoicingCompany").isReadOnly)
            verify(field(page, "account").isReadOnly)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "driver-charge-codes-mandatory")
        }

        // The present conditions of the charge code filter: "name operation", then "OR"
        // for one joined by OR to the condition before it.
        function conditions(page) {
            const list = []
            const columns = field(page, "chargesCode").filterModel.data
            for (let i = 0; i < columns.length; ++i) {
                const c = columns[i]
                if (c.name !== "")
                    list.push(c.name + " " + c.operation + (c.groupOr ? " OR" : ""))
            }
            return list
        }

        function test_chargeCodeFilter_data() {
            const base = ["active =", "user ="]
            return [
                {tag: "journal", fields: {}, set: {}, expected: base.concat(["requireOrderNumber ="])},
                {tag: "new", fields: null, set: {}, expected: base.concat(["requireOrderNumber ="])},
                {tag: "claim", fields: null, set: {claimId: "3"},
                 expected: base.concat(["requireOrderNumber =", "type ="])},
                {tag: "maintenance", fields: null, set: {maintenanceId: "4"},
                 expected: base.concat(["requireOrderNumber =", "type <>"])},
                {tag: "order, status 0", fields: null, set: {orderId: "1"}, expected: base.concat(["emptyOrderStatus ="])},
                {tag: "order, status 4", fields: null, set: {orderId: "1", moveStatus: 4},
                 expected: base.concat(["definedOrderStatus SQLREPLACE", "emptyOrderStatus = OR"])}
            ]
        }

        function test_chargeCodeFilter(data) {
            const page = openCharge(data.fields)
            for (const key in data.set)
                page.editModel[key] = data.set[key]
            compare(conditions(page), data.expected)
        }

        function test_settledCharge_data() {
            return [
                {tag: "not exported", fields: {settlementId: 3}, account: false},
                {tag: "exported", fields: {settlementId: 3, extraData: {QBListID: true}}, account: true}
            ]
        }

        function test_settledCharge(data) {
            const page = openCharge(data.fields)
            tryCompare(field(page, "description"), "readOnly", true)
            verify(!field(page, "type").enabled)
            verify(field(page, "driverGroups").enabled)
            compare(field(page, "account").readOnly, data.account)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "driver-charge-settled-" + data.tag.replace(" ", "-"))
        }

        function test_negativeSettlement() {
            const page = openCharge({negativeSettlementId: 2})
            verify(page.editModel.readOnly)
            const note = field(page, "negativeSettlementNote")
            verify(note.visible)
            compare(note.text, "Unable to manually edit the charge linked to the negative settlement")
            compare(String(note.color), "#eb5858")
            compare(note.font.pixelSize, 14)
            tryCompare(field(page, "description"), "readOnly", true)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "driver-charge-negative-settlement")
        }
    }
}
