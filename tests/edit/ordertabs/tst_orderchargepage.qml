import QtQuick
import QtTest
import tms.enums 1.0
import tms.test 1.0
import tms.utils 1.0

// The accessorial editor of demo order 2 against the stand-in: the rate kinds and
// their dialogs, the detention dialog's input rules, the rate rule of Detention and
// Lumper, the driver's pay part and its charges-code search, and a saved detention.
Item {
    id: root

    width: 700
    height: 600

    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")

    Component {
        id: signalSpy

        SignalSpy {}
    }

    TestCase {
        name: "OrderChargePage"
        when: windowShown

        readonly property int orderView: 29
        readonly property int orderEdit: 31

        function initTestCase() {
            verify(PageStandIn.ready)
            PageStandIn.applyLoginConfig()
        }

        function init() {
            TestRights.set(4, [])
        }

        function openCharge() {
            verify(frame.status === Component.Ready, frame.errorString())
            const page = createTemporaryObject(frame, root, {name: "order_charges", title: "Order Accessorial",
                                                             width: 600, height: 430, closeOnSave: false})
            verify(page !== null && page.item !== null)
            const model = page.editModel
            model.orderId = "2"
            model.orderStatus = Order.Status.Assigned
            model.hasDriver = true
            page.load("0", true)
            tryCompare(model, "loading", false, 5000)
            compare(model.errorText(), "")
            return page
        }

        function field(page, name) {
            const found = findChild(page.item, name)
            verify(found !== null, name)
            return found
        }

        function accept(dialog) {
            tryCompare(dialog, "opened", true)
            dialog.accept()
            tryCompare(dialog, "opened", false)
        }

        // Each rate kind starts the rate from 0; its dialog's result is unrounded for distance and
        // hours, rounded to cents for a percentage; hours also make the charge a detention.
        function test_rateKinds_data() {
            return [
                {tag: "flat rate", kind: 0, rate: 0},
                {tag: "per hour", kind: 3, hours: "2.5", hourly: 40, rate: 100, detention: true},
                {tag: "per hour, unrounded", kind: 3, hours: "1.5", hourly: 33.33, rate: 49.995, detention: true},
                {tag: "percentage", kind: 1, percent: "12.35", rate: 152.47},
                {tag: "distance", kind: 2, distanceRate: 1.5},
            ]
        }

        function test_rateKinds(data) {
            const page = openCharge()
            const model = page.editModel
            const item = page.item
            model.rate = 77
            model.targetCost = 1234.56
            model.totalMiles = 321.4567
            item.chooseRateKind(data.kind)
            compare(model.rate, 0)
            if (data.hours !== undefined) {
                const dialog = item.detentionDialog
                tryCompare(dialog, "opened", true)
                compare(dialog.title, "Enter hours and rate")
                compare([dialog.width, dialog.height], [300, 150])
                compare(dialog.hours, "0")
                dialog.hours = data.hours
                dialog.rate = data.hourly
                PageScreenshot.waitForRendering(page)
                PageScreenshot.save(page, "order-charge-detention")
                accept(dialog)
            } else if (data.percent !== undefined) {
                const dialog = item.ratePercentDialog
                tryCompare(dialog, "opened", true)
                const percent = findChild(dialog, "dialogPercentField")
                percent.text = data.percent
                // 12.35 % of $1,234.56 is $152.468..., taken rounded to cents.
                accept(dialog)
            } else if (data.distanceRate !== undefined) {
                const dialog = item.distanceRateDialog
                tryCompare(dialog, "opened", true)
                compare(dialog.title, "Enter distance and rate...")
                compare(dialog.distance, 321.457)
                dialog.rate = data.distanceRate
                accept(dialog)
                data.rate = 1.5 * 321.457
            }
            compare(model.rate, data.rate)
            compare(model.type === OrderAccessorial.Detention, data.detention === true)
        }

        // Hours take one or two digits and up to two decimals; only then is OK offered.
        function test_detentionHours_data() {
            return [
                {tag: "2.5", hours: "2.5", acceptable: true},
                {tag: "two digits", hours: "12.25", acceptable: true},
                {tag: "three digits", hours: "123", acceptable: false},
                {tag: "three decimals", hours: "1.234", acceptable: false},
                {tag: "empty", hours: "", acceptable: false},
            ]
        }

        function test_detentionHours(data) {
            const page = openCharge()
            const dialog = page.item.detentionDialog
            page.item.chooseRateKind(3)
            tryCompare(dialog, "opened", true)
            // Opened with hours 0 and no rate: OK at once, and accepting changes nothing.
            compare(dialog.acceptable, true)
            // As pasted: the validator keeps a typed third digit or decimal out altogether.
            dialog.hours = data.hours
            compare(dialog.acceptable, data.acceptable, dialog.hours)
            dialog.reject()
        }

        // Detention and Lumper want a rate above 0; other types take any amount, also negative.
        function test_rateRule_data() {
            return [
                {tag: "other, negative", type: "Other", rate: -5, acceptable: true},
                {tag: "lumper, negative", type: "Lumper", rate: -5, acceptable: false},
                {tag: "detention, 0", type: "Detention", rate: 0, acceptable: false},
                {tag: "lumper, positive", type: "Lumper", rate: 35, acceptable: true},
            ]
        }

        function test_rateRule(data) {
            const page = openCharge()
            const model = page.editModel
            model.type = OrderAccessorial[data.type]
            model.rate = data.rate
            const rate = field(page, "rate")
            compare(rate.acceptableInput && !(rate.mandatory && rate.text.replace(/[\s$]/g, "") === ""), data.acceptable,
                    rate.text)
            if (data.acceptable)
                return
            const posts = PageStandIn.requests("orders/2/charges", "POST")
            mouseClick(findChild(page, "okButton"))
            tryCompare(findChild(page, "notifier"), "text", "Please fill all required fields correctly.")
            compare(PageStandIn.requests("orders/2/charges", "POST"), posts)
        }

        // The driver's part: hidden without the right, its booking rows only for an amount above 0,
        // a percent of the rate rounded to cents, and Deduct clearing the code and asking for deduction codes.
        function test_driverPart() {
            TestRights.set(0, [orderView, orderEdit])
            let page = openCharge()
            compare(page.item.driverPart.visible, false)
            compare(page.item.coDriverPart.visible, false)
            TestRights.set(4, [])
            page = openCharge()
            const model = page.editModel
            const part = page.item.driverPart
            verify(part.visible)
            compare(field(page, "driverChargesCode").visible, false)
            compare(field(page, "driverAccount").visible, false)
            model.driverChargeAmount = 10
            verify(field(page, "driverChargesCode").visible)
            verify(field(page, "driverInvoicingCompany").mandatory)
            verify(field(page, "driverAccount").mandatory)

            model.rate = 333.33
            mouseClick(field(page, "driverPercentButton"))
            tryCompare(part.percentDialog, "opened", true)
            findChild(part.percentDialog, "dialogPercentField").text = "15"
            accept(part.percentDialog)
            compare(model.driverChargeAmount, 50)

            const codes = "charges-codes/list/search"
            const search = function(deduct) {
                const sent = PageStandIn.requests(codes)
                const helper = field(page, "driverChargesCode").helper
                helper.text = "E"
                helper.search(false, false, true)
                tryVerify(function() { return PageStandIn.requests(codes) > sent }, 5000, "the code look-up")
                return PageStandIn.lastQueryItem(codes, "search")
            }
            const paySearch = search()
            model.driverChargesCodeId = "1"
            mouseClick(part.deductSwitch)
            compare(model.driverDeductionSelected, true)
            compare(model.driverChargesCodeId, "")
            const deductSearch = search()
            verify(paySearch !== deductSearch)
            for (const text of [paySearch, deductSearch]) {
                verify(text.indexOf("definedOrderStatus") >= 0, text)
                verify(text.indexOf("emptyOrderStatus") >= 0, text)
            }
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "order-charge-driver-part")
        }

        // The demo dispatcher holds the order rights but not those of codes, accounts or companies:
        // the pay part's look-ups still answer, with the demo's codes limited to the order's status.
        function test_dispatcherLookUps() {
            const dispatcherRights = [1, 5, 9, 21, 25, 26, 27, 29, 30, 31, 54, 55, 180]
            verify(PageStandIn.signInAs("dispatcher@northwind.example", 1, dispatcherRights))
            const userIdBefore = TestRights.userId()
            try {
                TestRights.set(1, dispatcherRights)
                // The code look-up names the dispatcher, as his own sign-in sets him.
                TestRights.setUserId(PageStandIn.signedInUserId())
                const page = openCharge()
                const refusedBefore = PageStandIn.refusals().length
                const lookUp = function(name, path, text) {
                    const helper = field(page, name).helper
                    const arrived = signalSpy.createObject(root, {target: helper, signalName: "suggestionsModelChanged"})
                    helper.text = text
                    helper.initSuggestions()
                    arrived.wait(5000)
                    compare(PageStandIn.refusals().slice(refusedBefore), [], name)
                    const names = []
                    for (let i = 0; i < helper.suggestionsModel.rowCount(); ++i)
                        names.push(String(helper.suggestionsModel.data(helper.suggestionsModel.index(i, 0), 257)))
                    return names
                }
                page.editModel.driverChargeAmount = 10
                page.editModel.orderStatus = Order.Status.Delivered
                // Earnings codes of any status, and the one limited to Assigned ... Delivered.
                const earnings = lookUp("driverChargesCode", "charges-codes/list/search", "D")
                verify(earnings.some(function(n) { return n.indexOf("DETENTION PAY") >= 0 }), earnings.join(","))
                verify(!earnings.some(function(n) { return n.indexOf("DRIVER DEDUCTION") >= 0 }), earnings.join(","))
                verify(lookUp("driverInvoicingCompany", "companies/list/search", "N").length > 0)
                // The company of the demo's "Money Codes" account.
                page.editModel.driverChargeInvoicingCompanyId = "1"
                const accounts = lookUp("driverAccount", "accounts/list/search", "M")
                verify(accounts.some(function(n) { return n.indexOf("Money Codes") >= 0 }), accounts.join(","))
                compare(PageStandIn.refusals().slice(refusedBefore), [])
                // A status the limited code does not name leaves it out.
                page.editModel.orderStatus = Order.Status.Unassigned
                const unassigned = lookUp("driverChargesCode", "charges-codes/list/search", "DR")
                verify(!unassigned.some(function(n) { return n.indexOf("DETENTION PAY") >= 0 }), unassigned.join(","))
            } finally {
                verify(PageStandIn.signInAs("admin@northwind.example", 4, []))
                TestRights.set(4, [])
                TestRights.setUserId(userIdBefore)
            }
        }

        // A detention of 2.5 hours at $40 is saved as a charge of $100 of the type Detention.
        function test_detentionSaved() {
            const page = openCharge()
            const model = page.editModel
            page.item.chooseRateKind(3)
            const dialog = page.item.detentionDialog
            tryCompare(dialog, "opened", true)
            dialog.hours = "2.5"
            dialog.rate = 40
            accept(dialog)
            model.description = "Detention at the consignee"
            const saved = signalSpy.createObject(root, {target: model, signalName: "saved"})
            mouseClick(findChild(page, "okButton"))
            saved.wait(10000)
            compare(saved.signalArguments[0][0], true)
            const body = PageStandIn.lastBody("orders/2/charges", "POST")
            compare([body.rate, body.quantity], [100, 1])
            verify(String(body.type) === "Detention" || Number(body.type) === OrderAccessorial.Detention, String(body.type))
            verify(!model.isNew)
        }
    }
}
