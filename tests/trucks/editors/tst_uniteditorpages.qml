import QtQuick
import QtTest
import tms.enums 1.0
import tms.test 1.0
import tms.test.trucks 1.0
import tms.utils 1.0
import ".."

// The charge, recurring charge and inspection editors of a truck and a trailer in
// the editor window, as the unit pages host them, against the stand-in.
Item {
    id: root

    width: 800
    height: 600

    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")

    Component {
        id: signalSpy

        SignalSpy {}
    }

    Component {
        id: unitPopup

        UnitEditorPopup {}
    }

    TestCase {
        name: "UnitEditorPages"
        when: windowShown

        readonly property int trailerEdit: 11

        function openEditor(name, size, unitKey, rights) {
            verify(PageStandIn.ready)
            verify(frame.status === Component.Ready, frame.errorString())
            if (rights === undefined)
                TestRights.set(4, [])
            else
                TestRights.set(1, rights)
            const page = createTemporaryObject(frame, root, {name: name, width: size[0], height: size[1]})
            verify(page !== null)
            verify(page.item !== null)
            page.editModel[unitKey] = "1"
            return page
        }

        function loadRecord(page, id) {
            const loaded = signalSpy.createObject(root, {target: page.editModel, signalName: "loaded"})
            page.load(id === undefined ? "" : id, id === undefined)
            loaded.wait(5000)
            tryCompare(page.editModel, "loading", false)
            compare(page.editModel.errorText(), "")
            wait(0)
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

        function refused(page) {
            mouseClick(findChild(page, "applyButton"))
            tryCompare(findChild(page, "notifier"), "text", "Please fill all required fields correctly.")
        }

        function typeText(control, text) {
            control.forceActiveFocus()
            control.selectAll()
            keyClick(Qt.Key_Delete)
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        // Opens a popup editor of truck 1 and waits for its record.
        function openPopup(popup, id) {
            const editor = popup.openEditor(id)
            verify(editor !== null, popup.name)
            tryCompare(popup, "opened", true)
            tryCompare(editor.editModel, "loading", false, 5000)
            compare(editor.editModel.errorText(), "")
            compare(editor.editModel.truckId, "1")
            wait(0)
            return editor
        }

        // Ok saves and closes the popup.
        function saveAndClose(popup) {
            const saves = popup.savedCount
            mouseClick(findChild(popup.editor, "okButton"))
            tryCompare(popup, "savedCount", saves + 1, 5000)
            tryCompare(popup, "opened", false)
            verify(popup.savedId !== "")
            return popup.savedId
        }

        function popupOf(name, size) {
            return createTemporaryObject(unitPopup, root, {name: name, width: size[0], height: size[1],
                                                            setUp: function(model) { model.truckId = "1" }})
        }

        // The truck page's popups: a charge added and edited, a weekly plan made
        // monthly, and an inspection with its scanned report, which the truck editor
        // then shows.
        function test_truckRecordsInPopups() {
            TestRights.set(4, [])
            const charges = popupOf("truck_charges", [600, 345])
            let editor = openPopup(charges, "")
            let model = editor.editModel
            compare(model.invoicingCompany, String(Config.getValue(Config.CompanyID) || ""))
            model.invoicingCompany = "1"
            model.date = new Date(2026, 6, 14)
            model.rate = 87.4
            typeText(findChild(editor.item, "description"), "TOLL ADVANCE")
            PageScreenshot.waitForRendering(editor)
            PageScreenshot.save(root, "truck-charge-popup-new")
            const charge = saveAndClose(charges)
            let body = PageStandIn.lastBody("trucks/1/charges", "POST")
            compare(body.rate, 87.4)
            compare(body.description, "TOLL ADVANCE")

            editor = openPopup(charges, charge)
            model = editor.editModel
            compare(model.description, "TOLL ADVANCE")
            compare(Qt.formatDate(model.date, "yyyy-MM-dd"), "2026-07-14")
            compare(findChild(editor.item, "type").currentText, "Deduction")
            findChild(editor.item, "type").currentIndex = 1
            compare(model.type, 2)
            model.rate = 90
            PageScreenshot.waitForRendering(editor)
            PageScreenshot.save(root, "truck-charge-popup-edit")
            saveAndClose(charges)
            body = PageStandIn.lastBody("trucks/1/charges/" + charge, "PUT")
            compare(body.rate, 90)
            compare(body.type, 2)
            compare(PageStandIn.record("trucks/1/charges/" + charge).type, "Reimbursement")

            const plans = popupOf("truck_recurring_charges", [600, 430])
            editor = openPopup(plans, "")
            model = editor.editModel
            model.invoicingCompany = "1"
            model.startDate = new Date(2026, 0, 5)
            model.rate = 45
            typeText(findChild(editor.item, "description"), "PARKING")
            findChild(editor.item, "recurring").currentIndex = 1
            compare(model.recurring, TruckRecurringCharge.Weekly)
            const day = findChild(editor.item, "chargeDay")
            verify(day.visible)
            day.currentIndex = 3
            compare(model.chargeDay, 3)
            PageScreenshot.waitForRendering(editor)
            PageScreenshot.save(root, "truck-plan-popup-weekly")
            const plan = saveAndClose(plans)
            body = PageStandIn.lastBody("trucks/1/recurring-charges", "POST")
            compare(body.recurring, 1)
            compare(body.recurringChargeDay, 3)

            editor = openPopup(plans, plan)
            model = editor.editModel
            compare(model.recurring, TruckRecurringCharge.Weekly)
            compare(findChild(editor.item, "chargeDay").currentText, "Wednesday")
            findChild(editor.item, "recurring").currentIndex = 3
            compare(model.recurring, TruckRecurringCharge.Monthly)
            verify(!findChild(editor.item, "chargeDay").visible)
            PageScreenshot.waitForRendering(editor)
            PageScreenshot.save(root, "truck-plan-popup-monthly")
            saveAndClose(plans)
            body = PageStandIn.lastBody("trucks/1/recurring-charges/" + plan, "PUT")
            compare(body.recurring, 3)
            compare(body.recurringChargeDay, 0)
            const stored = PageStandIn.record("trucks/1/recurring-charges/" + plan)
            compare(stored.recurring, "Monthly")
            compare(stored.recurringChargeDay, "None")

            const scan = TruckRecordsFixture.answerFileDialogsWith("brake report.pdf", "%PDF-1.4 brake check")
            verify(scan !== "")
            const inspections = popupOf("truck_inspections", [420, 330])
            editor = openPopup(inspections, "")
            model = editor.editModel
            mouseClick(findChild(editor.item, "uploadButton"))
            tryCompare(model, "fileName", scan)
            findChild(editor.item, "type").currentIndex = 1
            compare(model.type, 1)
            typeText(findChild(editor.item, "reading"), "183020")
            compare(model.odometer, 183020)
            model.comment = "Brakes and lights"
            PageScreenshot.waitForRendering(editor)
            PageScreenshot.save(root, "truck-inspection-popup-scan")
            const inspection = saveAndClose(inspections)
            compare(PageStandIn.record("trucks/1/inspections/" + inspection).fileName, "brake report.pdf")

            // The truck editor shows the stored report.
            const truck = EditFactory.model("trucks", inspections)
            verify(truck !== null)
            truck.itemId = "1"
            const shown = signalSpy.createObject(root, {target: truck, signalName: "showFile"})
            truck.viewInspection(inspection, "brake report.pdf")
            shown.wait(5000)
            compare(shown.signalArguments[0][1], "brake report.pdf")
            const bytes = new Uint8Array(shown.signalArguments[0][0])
            compare(String.fromCharCode(bytes[0], bytes[1], bytes[2], bytes[3]), "%PDF")
        }

        function test_newCharge_data() {
            return [
                {tag: "truck", name: "truck_charges", key: "truckId", path: "trucks/1/charges", shot: "truck-charge-new"},
                {tag: "trailer", name: "trailer_charges", key: "trailerId", path: "trailers/1/charges",
                 shot: "trailer-charge-new"}
            ]
        }

        function test_newCharge(data) {
            const page = openEditor(data.name, [600, 345], data.key)
            loadRecord(page)
            const model = page.editModel
            compare(field(page, "type").currentText, "Deduction")
            verify(field(page, "type").enabled)
            verify(field(page, "date").enabled)
            // The company of the configuration, when the session has one.
            compare(model.invoicingCompany, String(Config.getValue(Config.CompanyID) || ""))
            model.invoicingCompany = "1"
            verify(field(page, "account").enabled)
            // A new charge's rate of 0 blocks saving, as do the empty date and description.
            const posts = PageStandIn.requests(data.path, "POST")
            refused(page)
            compare(PageStandIn.requests(data.path, "POST"), posts)
            model.date = new Date(2026, 5, 3)
            field(page, "description").forceActiveFocus()
            field(page, "description").text = "d".repeat(120)
            tryCompare(field(page, "description"), "length", 100)
            model.rate = 0.01
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, data.shot)
            const saved = save(page)
            saved.wait(5000)
            compare(saved.signalArguments[0][0], true, model.errorText())
            const body = PageStandIn.lastBody(data.path, "POST")
            compare(body.type, 1)
            compare(body.rate, 0.01)
            compare(body.date, "2026-06-03")
            compare(body.description.length, 100)
            compare(body.accountId, null)
            compare(body[data.key], 1)
        }

        function test_generatedCharge() {
            PageStandIn.answer("GET", "trucks/1/charges/7",
                               {id: 7, type: "Deduction", recurringChargeId: 3, date: "2026-03-01", rate: 125,
                                companyId: 2, accountId: 8, description: "Insurance"})
            const page = openEditor("truck_charges", [600, 345], "truckId")
            loadRecord(page, "7")
            verify(!field(page, "type").enabled)
            verify(!field(page, "date").enabled)
            verify(field(page, "rate").enabled)
            verify(field(page, "description").enabled)
            verify(field(page, "invoicingCompany").enabled)
            // The reply's account stays though its company is not the default one.
            compare(page.editModel.invoicingCompany, "2")
            compare(page.editModel.accountId, "8")
            compare(field(page, "account").itemId, "8")
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "truck-charge-generated")
        }

        // A stored type that names no kind shows no row and blocks Apply until one is picked.
        function test_chargeWithoutType_data() {
            return [
                {tag: "truck", name: "truck_charges", key: "truckId", charges: "trucks/1/charges", type: "None"},
                {tag: "trailer", name: "trailer_charges", key: "trailerId", charges: "trailers/1/charges",
                 type: "Bonus"},
            ]
        }

        function test_chargeWithoutType(data) {
            const charge = {date: "2026-03-01", rate: 125, companyId: 2, description: "Fuel advance"}
            charge[data.key] = 1
            charge.type = "Deduction"
            const id = PageStandIn.create(data.charges, charge)
            verify(id > 0)
            data.path = data.charges + "/" + id
            charge.id = id
            charge.type = data.type
            PageStandIn.answer("GET", data.path, charge)
            const page = openEditor(data.name, [600, 345], data.key)
            loadRecord(page, String(id))
            const type = field(page, "type")
            compare(type.currentIndex, -1)
            compare(type.displayText, "")
            compare(page.editModel.type, 0)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, data.tag + "-charge-without-type")
            // Another field edited: Apply is offered and refused while no type is picked.
            typeText(field(page, "description"), "Fuel advance, week 2")
            const puts = PageStandIn.requests(data.path, "PUT")
            refused(page)
            compare(PageStandIn.requests(data.path, "PUT"), puts)
            type.currentIndex = 1
            compare(page.editModel.type, 2)
            const saved = save(page)
            saved.wait(5000)
            compare(saved.signalArguments[0][0], true, page.editModel.errorText())
            compare(PageStandIn.lastBody(data.path, "PUT").type, 2)
        }

        // The model sends no type outside the three kinds, whoever calls it.
        function test_chargeModelRefusesNoType() {
            PageStandIn.answer("GET", "trucks/1/charges/7", {id: 7, type: "None", date: "2026-03-01", rate: 125,
                                                             companyId: 2, description: "Fuel advance"})
            const page = openEditor("truck_charges", [600, 345], "truckId")
            loadRecord(page, "7")
            const puts = PageStandIn.requests("trucks/1/charges/7", "PUT")
            const saved = signalSpy.createObject(root, {target: page.editModel, signalName: "saved"})
            page.editModel.save()
            saved.wait(5000)
            compare(saved.signalArguments[0][0], false)
            compare(page.editModel.errorText(), "Please choose the type of the charge.")
            compare(PageStandIn.requests("trucks/1/charges/7", "PUT"), puts)
        }

        function test_accountFollowsCompany() {
            PageStandIn.answer("GET", "trailers/1/charges/7",
                               {id: 7, type: "Earnings", date: "2026-03-01", rate: 125, companyId: 2, accountId: 8,
                                description: "Yard rental"})
            const page = openEditor("trailer_charges", [600, 345], "trailerId")
            loadRecord(page, "7")
            const account = field(page, "account")
            const filter = account.filterModel
            verify(filter !== null)
            // The company picked by the user empties the account.
            page.editModel.invoicingCompany = "3"
            field(page, "invoicingCompany").itemIdEdited()
            compare(account.itemId, "")
            compare(account.text, "")
            tryCompare(page.editModel, "accountId", "")
            // Only the company's accounts of the eight kinds are offered.
            const columns = []
            for (let i = 0; i < filter.data.length; ++i)
                columns.push(filter.data[i])
            verify(columns.length >= 2, columns.length)
            compare(String(columns[0].value), "3")
            compare(columns[1].operation, "IN")
            compare(columns[1].value.join(","), "Expense,OtherExpense,Income,OtherIncome,CostOfGoodsSold,"
                    + "OtherCurrentAsset,LongTermLiability,OtherCurrentLiability")
            // No company: no account.
            page.editModel.invoicingCompany = ""
            verify(!account.enabled)
        }

        function test_frequencyRules() {
            const page = openEditor("truck_recurring_charges", [600, 430], "truckId")
            loadRecord(page)
            const model = page.editModel
            const day = field(page, "chargeDay")
            const label = field(page, "chargeDayLabel")
            compare(field(page, "type").currentText, "Deduction")
            compare(field(page, "recurring").currentText, " ")
            verify(!day.visible)
            verify(!field(page, "warning").visible)
            // Blank frequency, no start date, rate 0, no description.
            const posts = PageStandIn.requests("trucks/1/recurring-charges", "POST")
            refused(page)
            model.recurring = TruckRecurringCharge.Weekly
            verify(day.visible)
            verify(label.visible)
            compare(label.text, "Charge Day*")
            verify(day.mandatory)
            compare(day.currentText, " ")
            model.invoicingCompany = "1"
            model.startDate = new Date(2025, 11, 1)
            model.rate = 40
            model.description = "Parking"
            // A weekly plan without a weekday is refused.
            refused(page)
            compare(PageStandIn.requests("trucks/1/recurring-charges", "POST"), posts)
            model.chargeDay = 5
            compare(day.currentText, "Friday")
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "truck-recurring-charge-weekly")
            let saved = save(page)
            saved.wait(5000)
            compare(saved.signalArguments[0][0], true, model.errorText())
            let body = PageStandIn.lastBody("trucks/1/recurring-charges", "POST")
            compare(body.recurring, 1)
            compare(body.recurringChargeDay, 5)
            // Switched to monthly: the day goes out of sight and out of the request.
            const id = model.itemId
            model.recurring = TruckRecurringCharge.Monthly
            verify(!day.visible)
            verify(!day.mandatory)
            saved = save(page)
            saved.wait(5000)
            compare(saved.signalArguments[0][0], true, model.errorText())
            body = PageStandIn.lastBody("trucks/1/recurring-charges/" + id, "PUT")
            compare(body.recurring, 3)
            compare(body.recurringChargeDay, 0)
            // Quarterly clears the day at once.
            model.recurring = TruckRecurringCharge.Biweekly
            model.chargeDay = 3
            model.recurring = TruckRecurringCharge.Quarterly
            compare(model.chargeDay, 0)
        }

        function test_planReadOnly() {
            // The unit's edit right alone does not make its charges editable.
            const page = openEditor("trailer_recurring_charges", [600, 430], "trailerId", [trailerEdit])
            loadRecord(page)
            verify(page.editModel.readOnly)
        }

        function test_truckInspection() {
            const page = openEditor("truck_inspections", [420, 330], "truckId")
            loadRecord(page)
            const model = page.editModel
            compare(field(page, "type").currentText, " ")
            verify(field(page, "reading").visible)
            verify(field(page, "fileName").isReadOnly)
            compare(field(page, "type").count, 6)
            // Type and comments are required.
            refused(page)
            model.type = 4
            compare(field(page, "type").currentText, "Tread Wear Inspection")
            field(page, "reading").text = "-5"
            verify(!field(page, "reading").acceptableInput)
            field(page, "reading").text = "182100"
            compare(model.odometer, 182100)
            model.comment = "Steer tires fine"
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "truck-inspection-new")
            const saved = save(page)
            saved.wait(5000)
            compare(saved.signalArguments[0][0], true, model.errorText())
            verify(model.itemId !== "")
            const stored = PageStandIn.record("trucks/1/inspections/" + model.itemId)
            compare(stored.type, "TreadWear")
            compare(stored.odometer, 182100)
        }

        function test_trailerInspection_data() {
            return [
                {tag: "reefer", trailerType: "R", count: 6},
                {tag: "van", trailerType: "V", count: 5}
            ]
        }

        function test_trailerInspection(data) {
            const page = openEditor("trailer_inspections", [420, 330], "trailerId")
            page.editModel.setTrailerType(data.trailerType)
            loadRecord(page)
            const model = page.editModel
            const type = field(page, "type")
            compare(type.count, data.count)
            verify(!field(page, "reading").visible)
            model.type = TrailerInspection.AI
            verify(!field(page, "reading").visible)
            if (data.trailerType !== "R")
                return
            model.type = TrailerInspection.RUPMS
            compare(type.currentText, "Reefer Unit PM Service")
            verify(field(page, "reading").visible)
            field(page, "reading").text = "1450"
            model.comment = "Belts replaced"
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "trailer-inspection-reefer")
            const saved = save(page)
            saved.wait(5000)
            compare(saved.signalArguments[0][0], true, model.errorText())
            const stored = PageStandIn.record("trailers/1/inspections/" + model.itemId)
            compare(stored.type, "RUPMS")
            compare(stored.serviceHours, 1450)
        }
    }
}
