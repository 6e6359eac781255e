import QtQuick
import QtTest
import tms.enums 1.0
import tms.test 1.0
import tms.utils 1.0

// The maintenance page in the editor window against the stand-in: its windows, the
// truck and trailer rules, the fields locked by charges with their hover text, the
// account filter and the company rule, the charge popup's set-up and the count
// after a charge is added.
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
        name: "MaintenancePage"
        when: windowShown

        function openEditor() {
            verify(PageStandIn.ready)
            verify(frame.status === Component.Ready, frame.errorString())
            TestRights.set(4, [])
            const page = createTemporaryObject(frame, root, {name: "maintenances", width: 600, height: 600})
            verify(page !== null)
            verify(page.item !== null)
            return page
        }

        function field(page, name) {
            const found = findChild(page.item, name)
            verify(found !== null, name)
            return found
        }

        function loadRecord(page, id) {
            page.load(id === undefined ? "" : String(id), id === undefined)
            tryCompare(page.editModel, "loading", false)
            compare(page.editModel.errorText(), "")
        }

        // The demo's truck maintenance with its shop, account and two charges.
        function demoMaintenance() {
            const list = PageStandIn.record("maintenances/list?fields=id,shopId,driverId,truckId")
            for (const row of list.items) {
                if (row.shopId > 0 && row.driverId > 0)
                    return row
            }
            fail("no demo maintenance")
        }

        function openTab(page, index) {
            page.item.tabPanel.currentIndex = index
            page.item.tabPanelModel.click(index)
        }

        // Stores whether a customisable field ("Driver", "Odometer", "Invoice",
        // "Amount", in that order) is required; editors opened later read it.
        function setRequired(row, required) {
            const settings = EditFactory.model("maintenances", root)
            settings.fieldsModel.setData(settings.fieldsModel.index(row, 0), required, 260)
            settings.destroy()
        }

        function test_windows() {
            TestRights.set(4, [])
            const window = WindowFactory.editViewWindow("maintenances", "")
            verify(window !== null)
            compare(window.title, "Maintenance")
            compare(window.minimumWidth, 600)
            compare(window.minimumHeight, 600)
            verify(window.page.item !== null)
            compare(window.page.item.analyticsName, "Maintenance")
            window.close()
            window.destroy()
        }

        function test_truckAndTrailer() {
            const page = openEditor()
            loadRecord(page)
            const model = page.editModel
            const truck = field(page, "truck")
            const trailer = field(page, "trailer")
            const odometer = field(page, "odometer")
            verify(truck.mandatory && trailer.mandatory)
            verify(truck.enabled && trailer.enabled && odometer.enabled)
            model.trailerId = "1"
            verify(!truck.enabled && !truck.mandatory)
            verify(!odometer.enabled && !odometer.mandatory)
            verify(trailer.enabled && trailer.mandatory)
            PageScreenshot.save(page, "maintenance-trailer")
            model.trailerId = ""
            verify(truck.enabled && truck.mandatory && odometer.enabled)
            model.truckId = "1"
            verify(!trailer.enabled && !trailer.mandatory)
        }

        function test_odometerRange_data() {
            return [
                {tag: "0 when optional", text: "0", required: false, acceptable: true},
                {tag: "0 when mandatory", text: "0", required: true, acceptable: false},
                {tag: "largest", text: "99999999", required: true, acceptable: true},
                {tag: "one past the largest", text: "100000000", required: false, acceptable: false},
                {tag: "negative", text: "-1", required: false, acceptable: false}
            ]
        }

        function test_odometerRange(data) {
            setRequired(1, data.required)
            const page = openEditor()
            loadRecord(page)
            const odometer = field(page, "odometer")
            compare(odometer.mandatory, data.required)
            odometer.text = data.text
            compare(odometer.acceptableInput, data.acceptable)
            setRequired(1, false)
        }

        function test_lockedWhileCharged() {
            const page = openEditor()
            const demo = demoMaintenance()
            loadRecord(page, demo.id)
            const model = page.editModel
            verify(model.countCharges >= 2)
            for (const name of ["driver", "truck", "trailer"])
                verify(!field(page, name).enabled, name)
            const hover = field(page, "truckHover")
            verify(hover.enabled)
            mouseMove(hover, 20, 5)
            tryVerify(function() { return field(page, "truckHoverToolTip").visible })
            compare(field(page, "truckHoverToolTip").text, "User can't edit field when charge created.")
            PageScreenshot.save(page, "maintenance-locked")
            // The shop's address appears once the Shop field has its vendor's fields.
            tryVerify(function() { return model.address !== "" })
            model.countCharges = 0
            verify(field(page, "driver").enabled && field(page, "truck").enabled)
            verify(!field(page, "truckHover").enabled)
        }

        function test_accountFilterAndCompany() {
            // The configured invoicing company comes with the sign-in.
            PageStandIn.applyLoginConfig()
            const page = openEditor()
            loadRecord(page)
            const model = page.editModel
            const account = field(page, "expenseAccount")
            const company = field(page, "company")
            // A new record starts with the configured company.
            verify(model.invoiceCompanyId !== "")
            verify(account.enabled)
            const filter = account.filterModel
            verify(filter !== null)
            compare(filter.data[0].name, "companyId")
            compare(String(filter.data[0].value), model.invoiceCompanyId)
            compare(filter.data[1].operation, "IN")
            compare(filter.data[1].value.length, 5)
            tryVerify(function() { return company.text !== "" })
            verify(account.mandatory)
            model.expenseAccountId = "1"
            // Another company drops the account.
            model.invoiceCompanyId = ""
            compare(model.expenseAccountId, "")
            verify(!account.enabled)
            tryCompare(company, "text", "")
            verify(!account.mandatory)
        }

        function test_addCharge() {
            const page = openEditor()
            const demo = demoMaintenance()
            loadRecord(page, demo.id)
            const model = page.editModel
            openTab(page, 1)
            const add = findChild(page.item, "addCharge")
            verify(add !== null)
            tryVerify(function() { return add.enabled })
            mouseClick(add)
            const popup = findChild(page.item, "chargePopup")
            tryVerify(function() { return popup.opened })
            compare(popup.width, 700)
            compare(popup.height, 380)
            const editor = findChild(popup.contentItem, "chargeEditor") || popup.contentItem
            const charge = editor.item.editModel
            tryCompare(charge, "loading", false)
            compare(charge.page, DriverChargePage.Maintenance)
            compare(charge.driverId, model.driverId)
            compare(charge.ownerChargeEnabled, model.payToOwner)
            compare(charge.invoicingCompany, model.invoiceCompanyId)
            compare(charge.maintenanceId, model.itemId)
            PageScreenshot.save(page, "maintenance-charge-popup")

            // A created charge raises the count and locks the unit fields.
            const before = model.countCharges
            const saved = signalSpy.createObject(root, {target: charge, signalName: "saved"})
            charge.type = ChargesType.Deduction
            charge.rate = 15
            charge.description = "Page charge"
            charge.date = new Date()
            charge.save()
            tryCompare(saved, "count", 1)
            tryCompare(model, "countCharges", before + 1)
            // The editor's close request closes the popup and ends the editor.
            editor.item.close()
            tryVerify(function() { return !popup.visible })
            tryVerify(function() { return editor.item === null })
        }

        function test_editChargeLoadsUnderTheDriver() {
            const page = openEditor()
            const demo = demoMaintenance()
            loadRecord(page, demo.id)
            const model = page.editModel
            openTab(page, 1)
            const table = findChild(page.item, "chargesTable")
            tryVerify(function() { return table && table.model.rowCount() > 0 })
            const id = table.model.rowId(0)
            const charges = model.countCharges
            const path = "drivers/" + model.driverId + "/charges/" + id
            const before = PageStandIn.requests(path, "GET")
            table.selectedId = id
            mouseClick(findChild(page.item, "editCharge"))
            tryVerify(function() { return PageStandIn.requests(path, "GET") === before + 1 })
            const popup = findChild(page.item, "chargePopup")
            const charge = popup.contentItem.item.editModel
            tryCompare(charge, "loading", false)
            compare(charge.itemId, String(id))
            // Opening a stored charge changes no count.
            compare(model.countCharges, charges)
            popup.close()
        }
    }
}
