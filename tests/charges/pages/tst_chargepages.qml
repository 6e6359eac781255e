import QtQuick
import QtTest
import tms.enums 1.0
import tms.test 1.0
import tms.utils 1.0

// The account, charge code, wire code and recurring charge editors in the editor
// window against the stand-in: their windows, the recurring charge's fields by
// subtype, its collect-data date, limits, charge day and balance rule.
Item {
    id: root

    width: 800
    height: 700

    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")

    Component {
        id: signalSpy

        SignalSpy {}
    }

    TestCase {
        name: "ChargePages"
        when: windowShown

        function init() {
            // What an editor's load and its own rules put into its fields are no edits.
            failOnWarning(/disabled or readOnly/)
        }

        function initTestCase() {
            // The user's own company, as the sign-in sets it.
            Config.setValue(Config.CompanyID, "1", 0, true)
        }

        function openEditor(name, size, setUp) {
            verify(PageStandIn.ready)
            verify(frame.status === Component.Ready, frame.errorString())
            TestRights.set(4, [])
            const page = createTemporaryObject(frame, root, {name: name, width: size[0], height: size[1]})
            verify(page !== null)
            verify(page.item !== null)
            if (setUp)
                setUp(page.editModel)
            const loaded = signalSpy.createObject(root, {target: page.editModel, signalName: "loaded"})
            page.load("", true)
            loaded.wait(5000)
            tryCompare(page.editModel, "loading", false)
            wait(0)
            return page
        }

        function field(page, name) {
            const found = findChild(page.item, name)
            verify(found !== null, name)
            return found
        }

        function test_windows_data() {
            return [
                {tag: "account", name: "accounts", analytics: "Account", size: [600, 330]},
                {tag: "charge code", name: "charges_codes", analytics: "Charges Code", size: [500, 430]},
                {tag: "wire code", name: "wire_codes", analytics: "Wire Code", size: [500, 430]},
                {tag: "recurring charge", name: "driver_recurring_charges", analytics: "Recurring Charge",
                 size: [600, 620]}
            ]
        }

        function test_windows(data) {
            const page = openEditor(data.name, data.size)
            compare(page.item.analyticsName, data.analytics)
            if (data.name !== "driver_recurring_charges") {
                // New records start active.
                verify(page.editModel.active)
                verify(field(page, "active").checked)
            }
            if (data.name === "accounts")
                page.editModel.accountClass = 4
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, data.name + "-new")
        }

        // A new account shows no class until one is picked; picking the first row
        // (Asset) sets it and offers its types.
        function test_newAccountClass() {
            const page = openEditor("accounts", [600, 330])
            const model = page.editModel
            const accountClass = field(page, "accountClass")
            compare(model.accountClass, 0)
            compare(accountClass.displayText, "")
            accountClass.activated(0)
            compare(model.accountClass, 1)
            compare(accountClass.displayText, "Asset")
            compare(field(page, "accountType").currentText, "Other Current Asset")
        }

        // An account number takes no blanks and no colon, and at most seven characters.
        function test_accountNumberInput() {
            const page = openEditor("accounts", [600, 330])
            const number = field(page, "accountNumber")
            number.forceActiveFocus()
            keyClick(Qt.Key_2)
            keyClick(Qt.Key_7)
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_1)
            keyClick(Qt.Key_Colon, Qt.ShiftModifier)
            keyClick(Qt.Key_0)
            for (const key of [Qt.Key_5, Qt.Key_6, Qt.Key_7, Qt.Key_8])
                keyClick(key)
            compare(number.text, "2710567")
            compare(page.editModel.accountNumber, "2710567")
        }

        // A saved Liability account keeps its class and type on screen after the save
        // takes Equity out of the classes, and after a reload refills the types.
        function test_accountSavedAndReloaded() {
            const page = openEditor("accounts", [600, 330])
            const model = page.editModel
            model.name = "Equipment Loan"
            model.accountClass = 4
            model.accountType = 9
            model.invoicingCompanyId = "1"
            const saved = signalSpy.createObject(root, {target: model, signalName: "saved"})
            model.save()
            saved.wait(5000)
            tryVerify(function() { return model.itemId !== "" && model.itemId !== "0" })
            const accountClass = field(page, "accountClass")
            const accountType = field(page, "accountType")
            compare(accountClass.currentText, "Liability")
            compare(model.accountClass, 4)
            compare(accountType.currentText, "Long Term Liability")
            const loaded = signalSpy.createObject(root, {target: model, signalName: "loaded"})
            page.load(model.itemId, true)
            loaded.wait(5000)
            tryCompare(model, "loading", false)
            compare(model.accountClass, 4)
            compare(model.accountType, 9)
            compare(accountClass.currentText, "Liability")
            compare(accountType.currentText, "Long Term Liability")
        }

        // A charge code with every required field filled, two users among them,
        // passes the window's check of required fields.
        function test_chargeCodeWithUsersPassesTheCheck() {
            const page = openEditor("charges_codes", [500, 430])
            const model = page.editModel
            model.name = "Parking"
            model.invoicingCompany = "1"
            const users = model.usersModel
            // The box asks for its users when it opens.
            users.ensureSearched()
            tryVerify(function() { return users.rowCount() >= 2 }, 5000)
            model.accountId = "6"
            users.setData(users.index(0, 0), true, 258)
            users.setData(users.index(1, 0), true, 258)
            // Closing the list moves the ticked users to the top, among the chosen ones.
            users.sortCheckedToTop()
            compare(users.checkedValues().length, 2)
            verify(page.highlightMandatoryFields(page.item))
            users.setData(users.index(0, 0), false, 258)
            users.setData(users.index(1, 0), false, 258)
            users.sortCheckedToTop()
            compare(users.checkedValues().length, 0)
            verify(!page.highlightMandatoryFields(page.item))
        }

        function test_codePageRules_data() {
            return [
                {tag: "charge code", name: "charges_codes", type: true, addToSettlement: false, popup: 160},
                {tag: "wire code", name: "wire_codes", type: false, addToSettlement: true, popup: 190}
            ]
        }

        // A new code: the configured company, no account picked by the user, the
        // order statuses only with Require Order Number; the account follows the company.
        function test_codePageRules(data) {
            const page = openEditor(data.name, [500, 430])
            const model = page.editModel
            compare(model.invoicingCompany, "1")
            compare(field(page, "type").visible, data.type)
            if (data.type)
                compare(field(page, "type").currentText, "Deduction")
            compare(field(page, "addToSettlement").visible, data.addToSettlement)
            if (data.addToSettlement)
                verify(field(page, "addToSettlement").checked)
            compare(field(page, "users").minPopupHeight, data.popup)
            verify(!field(page, "requireOrderNumber").checked)
            const statuses = field(page, "moveStatuses")
            verify(!statuses.enabled)
            model.requireOrderNumber = true
            verify(statuses.enabled)
            model.accountId = "6"
            verify(field(page, "account").enabled)
            // Another company chosen: the account goes.
            field(page, "invoicingCompany").itemIdEdited()
            compare(model.accountId, "")
            model.invoicingCompany = ""
            verify(!field(page, "account").enabled)
        }

        // A new charge takes the picked code's type, company and account; a stored
        // one keeps its own type.
        function test_chargeCodeFill_data() {
            return [{tag: "new charge", stored: false}, {tag: "stored charge", stored: true}]
        }

        function test_chargeCodeFill(data) {
            // An Earnings code on company 1's money-codes account.
            const wire = openEditor("wire_codes", [500, 430])
            tryVerify(function() { return wire.editModel.accountId !== "" }, 5000)
            const account = wire.editModel.accountId
            const codePage = openEditor("charges_codes", [500, 430])
            const code = codePage.editModel
            code.name = "Safety bonus"
            code.type = ChargesType.Earnings
            code.accountId = account
            const codeSaved = signalSpy.createObject(root, {target: code, signalName: "saved"})
            code.save()
            codeSaved.wait(5000)
            compare(codeSaved.signalArguments[0][0], true)
            const codeId = code.itemId

            let id = ""
            if (data.stored) {
                const first = openEditor("driver_recurring_charges", [600, 620], function(model) {
                    model.driverId = "1"
                })
                const m = first.editModel
                m.recurring = Recurring.Weekly
                m.chargeDay = 1
                m.rate = 10
                m.startDate = new Date(2025, 0, 6)
                m.description = "Phone"
                m.invoicingCompany = "1"
                m.accountId = account
                const saved = signalSpy.createObject(root, {target: m, signalName: "saved"})
                m.save()
                saved.wait(5000)
                compare(saved.signalArguments[0][0], true)
                id = m.itemId
            }
            const page = openEditor("driver_recurring_charges", [600, 620], function(model) {
                model.driverId = "1"
            })
            const model = page.editModel
            if (data.stored) {
                const loaded = signalSpy.createObject(root, {target: model, signalName: "loaded"})
                page.load(id, true)
                loaded.wait(5000)
                tryCompare(model, "loading", false)
                wait(0)
            }
            model.invoicingCompany = "2"
            verify(model.accountId === "" || data.stored)
            model.accountId = ""
            field(page, "chargesCode").itemId = codeId
            tryCompare(model, "accountId", account, 5000)
            compare(model.invoicingCompany, "1")
            compare(model.chargesCodeId, codeId)
            compare(model.type, data.stored ? ChargesType.Deduction : ChargesType.Earnings)
        }

        // Escrow and advance charges go to the driver alone. The driver editor's popup
        // hides the driver and tells the owner flag itself.
        function test_ownerChargeOffForEscrowAndAdvance() {
            const page = openEditor("driver_recurring_charges", [600, 620], function(model) {
                model.driverVisible = false
                model.driverId = "1"
                model.ownerChargeEnabled = true
            })
            const model = page.editModel
            const owner = field(page, "ownerCharge")
            verify(model.ownerChargeEnabled)
            verify(owner.enabled)
            model.ownerCharge = true
            model.type = ChargesType.Earnings
            tryCompare(field(page, "subtype"), "count", 2)
            field(page, "subtype").currentIndex = 1
            compare(model.subtype, DriverRecurringCharge.Advance)
            verify(!model.ownerCharge)
            verify(!owner.enabled)
            model.subtype = DriverRecurringCharge.None
            verify(owner.enabled)
        }

        function test_subtypeFields_data() {
            return [
                {tag: "none", subtype: DriverRecurringCharge.None, truck: false, trailer: false, rate: true,
                 limit: true, rateLabel: ""},
                {tag: "escrow", subtype: DriverRecurringCharge.Escrow, truck: false, trailer: false, rate: true,
                 limit: true, rateLabel: ""},
                {tag: "miles", subtype: DriverRecurringCharge.EquipmentLeasingMiles, truck: false, trailer: false,
                 rate: false, limit: false, rateLabel: "Rate Per Mile*"},
                {tag: "odometer", subtype: DriverRecurringCharge.EquipmentLeasingOdometer, truck: true,
                 trailer: false, rate: false, limit: false, rateLabel: "Rate Per Mile*"},
                {tag: "reefer", subtype: DriverRecurringCharge.Reefer, truck: false, trailer: true, rate: false,
                 limit: false, rateLabel: "Rate Per Hour*"}
            ]
        }

        function test_subtypeFields(data) {
            const page = openEditor("driver_recurring_charges", [600, 620], function(model) {
                model.driverId = "1"
            })
            const model = page.editModel
            model.rate = 12
            model.subtype = data.subtype
            compare(field(page, "truck").visible, data.truck)
            compare(field(page, "trailer").visible, data.trailer)
            compare(field(page, "rate").visible, data.rate)
            compare(field(page, "chargeLimit").visible, data.limit)
            compare(field(page, "fixedCharge").visible, !data.rate)
            compare(field(page, "collectDataFrom").visible, !data.rate)
            // A hidden rate is zeroed.
            compare(model.rate, data.rate ? 12 : 0)
            if (!data.rate)
                compare(field(page, "ratePerLabel").text, data.rateLabel)
            if (data.subtype === DriverRecurringCharge.Reefer) {
                model.fixedCharge = 3
                model.ratePerMile = 0.5
                PageScreenshot.waitForRendering(page)
                PageScreenshot.save(page, "driver-recurring-charge-reefer")
                // Back to None: the equipment amounts go.
                model.subtype = DriverRecurringCharge.None
                compare(model.fixedCharge, 0)
                compare(model.ratePerMile, 0)
                verify(field(page, "rate").visible)
            }
        }

        function test_collectDate_data() {
            return [
                {tag: "monthly 2025", start: new Date(2025, 2, 31), recurring: Recurring.Monthly,
                 expected: new Date(2025, 2, 3)},
                {tag: "monthly 2024", start: new Date(2024, 2, 31), recurring: Recurring.Monthly,
                 expected: new Date(2024, 2, 2)},
                {tag: "monthly 29 February", start: new Date(2024, 1, 29), recurring: Recurring.Monthly,
                 expected: new Date(2024, 0, 29)},
                {tag: "weekly", start: new Date(2025, 2, 31), recurring: Recurring.Weekly,
                 expected: new Date(2025, 2, 24)},
                {tag: "biweekly", start: new Date(2025, 2, 31), recurring: Recurring.Biweekly,
                 expected: new Date(2025, 2, 17)},
                {tag: "no frequency", start: new Date(2025, 2, 31), recurring: Recurring.None, expected: null}
            ]
        }

        function test_collectDate(data) {
            const page = openEditor("driver_recurring_charges", [600, 620])
            const model = page.editModel
            model.subtype = DriverRecurringCharge.EquipmentLeasingMiles
            model.recurring = data.recurring
            model.startDate = data.start
            if (data.expected === null) {
                verify(isNaN(model.collectDataFrom.getTime()))
                verify(!field(page, "collectDataFrom").enabled)
                return
            }
            compare(Qt.formatDate(model.collectDataFrom, "yyyy-MM-dd"), Qt.formatDate(data.expected, "yyyy-MM-dd"))
            verify(field(page, "collectDataFrom").enabled)
            // Clearing the start date clears the collect-data date.
            model.startDate = new Date(NaN)
            verify(isNaN(model.collectDataFrom.getTime()))
        }

        function test_limitsAndBalance() {
            const page = openEditor("driver_recurring_charges", [600, 620])
            const model = page.editModel
            const balance = field(page, "showBalanceInSettlement")
            verify(!balance.enabled)
            model.rateLimit = 50
            verify(balance.enabled)
            model.showBalanceInSettlement = true
            // The limit back to 0: the box unticks itself.
            model.rateLimit = 0
            verify(!balance.enabled)
            verify(!model.showBalanceInSettlement)
            // Each toggle of the switch zeroes both limits.
            model.rateLimit = 20
            const limitSwitch = field(page, "limitSwitch")
            limitSwitch.toggleTo(true)
            compare(model.rateLimit, 0)
            compare(model.countLimit, 0)
            verify(field(page, "countLimit").visible)
            const count = field(page, "countLimit")
            // At most three digits.
            count.forceActiveFocus()
            keyClick(Qt.Key_1)
            keyClick(Qt.Key_0)
            keyClick(Qt.Key_0)
            keyClick(Qt.Key_0)
            compare(count.text, "100")
            compare(model.countLimit, 100)
            verify(balance.enabled)
        }

        function test_chargeDay() {
            const page = openEditor("driver_recurring_charges", [600, 620])
            const model = page.editModel
            const day = field(page, "chargeDay")
            model.recurring = Recurring.Weekly
            model.chargeDay = 5
            verify(day.mandatory)
            model.recurring = Recurring.Monthly
            verify(!day.mandatory)
            compare(day.currentIndex, 0)
            compare(model.chargeDay, 0)
            model.recurring = Recurring.Weekly
            verify(day.mandatory)
            compare(model.chargeDay, 0)
        }
    }
}
