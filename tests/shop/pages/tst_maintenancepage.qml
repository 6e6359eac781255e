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
        // The first truck's, whose repair two driver charges share.
        function demoMaintenance() {
            const list = PageStandIn.record("maintenances/list?fields=id,shopId,driverId,truckId,invoiceNumber")
            for (const row of list.items) {
                if (row.invoiceNumber === "INV-4410")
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

        // The drop area's file reader, as a drop of files from the desktop reaches it.
        function dropFiles(page, urls) {
            const drop = field(page, "filesDropArea")
            verify(drop.dragAccepted)
            let reader = null
            for (let i = 0; i < drop.resources.length; ++i) {
                if (typeof drop.resources[i].readLocalFiles === "function")
                    reader = drop.resources[i]
            }
            verify(reader !== null)
            drop.filesCount = urls.length
            drop.filesUploadStarted()
            reader.readLocalFiles(urls)
        }

        // A new user's round: a new truck maintenance whose driver comes with the
        // truck, a shop with its address, a company and its expense account, saved;
        // a driver charge added through the popup (the unit fields lock) and deleted
        // (they unlock); two files dropped on the Files tab; reopened, all kept.
        function test_newMaintenanceWalk() {
            PageStandIn.applyLoginConfig()
            const page = openEditor()
            loadRecord(page)
            const model = page.editModel
            verify(model.isNew)

            let truck = null
            for (const row of PageStandIn.record("trucks/list?fields=id,driverId").items) {
                if (row.driverId > 0) {
                    truck = row
                    break
                }
            }
            verify(truck !== null, "a truck with a driver")
            model.truckId = String(truck.id)
            tryCompare(model, "driverId", String(truck.driverId), 5000)
            tryVerify(function() { return field(page, "driver").text !== "" }, 5000)

            let shop = null
            for (const row of PageStandIn.record("vendors/list?fields=id,address,city").items) {
                if (row.address && row.city) {
                    shop = row
                    break
                }
            }
            verify(shop !== null, "a vendor with an address")
            model.shop = String(shop.id)
            tryVerify(function() { return model.address.indexOf(shop.address) === 0 }, 5000)
            verify(model.address.indexOf(shop.city) > 0)

            verify(model.invoiceCompanyId !== "")
            const filter = field(page, "expenseAccount").filterModel.data
            let account = null
            for (const row of PageStandIn.record("accounts/list?fields=id,companyId,accountType").items) {
                if (String(row.companyId) === model.invoiceCompanyId && filter[1].value.indexOf(row.accountType) >= 0) {
                    account = row
                    break
                }
            }
            verify(account !== null, "an expense account of the company")
            model.expenseAccountId = String(account.id)
            tryVerify(function() { return field(page, "expenseAccount").text !== "" }, 5000)
            model.dateFrom = new Date()
            model.invoiceNumber = "WALK-80"
            model.amount = 245.5
            model.odometer = 120400
            model.description = "Brake pads, front axle"
            PageScreenshot.save(page, "maintenance-walk-new")

            const saved = signalSpy.createObject(root, {target: model, signalName: "saved"})
            mouseClick(findChild(page, "applyButton"))
            tryCompare(saved, "count", 1, 5000)
            verify(saved.signalArguments[0][0], model.errorText())
            verify(model.itemId !== "")
            const id = model.itemId

            // A charge through the popup locks the unit fields.
            openTab(page, 1)
            const add = field(page, "addCharge")
            tryVerify(function() { return add.enabled })
            mouseClick(add)
            const popup = field(page, "chargePopup")
            tryVerify(function() { return popup.opened })
            const editor = findChild(popup.contentItem, "chargeEditor") || popup.contentItem
            const charge = editor.item.editModel
            tryCompare(charge, "loading", false)
            // A deduction under a charges code of the company, booked to the code's account.
            let code = null
            for (const row of PageStandIn.record("charges-codes/list?fields=id,type,accountId,invoicingCompanyId").items) {
                if (row.type === "Deduction" && row.accountId > 0
                        && String(row.invoicingCompanyId) === model.invoiceCompanyId) {
                    code = row
                    break
                }
            }
            verify(code !== null, "a deduction code with an account")
            charge.type = ChargesType.Deduction
            charge.chargesCodeId = String(code.id)
            charge.accountId = String(code.accountId)
            tryVerify(function() { return findChild(editor.item, "account").text !== "" }, 5000)
            charge.rate = 35
            charge.description = "Driver's share of brake pads"
            charge.date = new Date()
            PageScreenshot.save(page, "maintenance-walk-charge")
            const chargeSaved = signalSpy.createObject(root, {target: editor.item, signalName: "saved"})
            mouseClick(findChild(editor.item, "okButton"))
            tryCompare(chargeSaved, "count", 1, 5000)
            tryCompare(model, "countCharges", 1)
            tryVerify(function() { return !popup.visible })
            for (const name of ["driver", "truck", "trailer"])
                verify(!field(page, name).enabled, name)
            const table = field(page, "chargesTable")
            tryVerify(function() { return table.model.rowCount() === 1 }, 5000)
            PageScreenshot.save(page, "maintenance-walk-charged")

            // Deleting it, after the question, unlocks them.
            table.selectedId = table.model.rowId(0)
            mouseClick(field(page, "deleteCharge"))
            const question = field(page, "deleteChargeDialog")
            tryCompare(question, "opened", true)
            compare(question.title, "Do you want to delete the selected item(s)?")
            PageScreenshot.save(page, "maintenance-walk-delete-question")
            question.accept()
            tryCompare(model, "countCharges", 0, 5000)
            tryVerify(function() { return table.model.rowCount() === 0 }, 5000)
            verify(field(page, "driver").enabled && field(page, "truck").enabled)

            // Two files dropped on the Files tab go up together.
            openTab(page, 2)
            const files = model.filesModel
            tryVerify(function() { return findChild(page.item, "filesDropArea") !== null }, 5000)
            dropFiles(page, [Qt.resolvedUrl("tst_maintenancepage.qml"), Qt.resolvedUrl("tst_shoppages.qml")])
            tryCompare(files, "totalCount", 2, 10000)
            tryVerify(function() { return !field(page, "uploadProgress").visible }, 5000)
            PageScreenshot.save(page, "maintenance-walk-files")

            // Reopened, the record is as it was left.
            const again = openEditor()
            loadRecord(again, id)
            const stored = again.editModel
            compare(stored.truckId, String(truck.id))
            compare(stored.driverId, String(truck.driverId))
            compare(stored.shop, String(shop.id))
            compare(stored.expenseAccountId, String(account.id))
            compare(stored.invoiceCompanyId, model.invoiceCompanyId)
            compare(stored.invoiceNumber, "WALK-80")
            verify(!isNaN(stored.dateFrom.getTime()))
            compare(stored.countCharges, 0)
            tryVerify(function() { return stored.address.indexOf(shop.address) === 0 }, 5000)
            tryVerify(function() { return field(again, "expenseAccount").text !== "" }, 5000)
            PageScreenshot.save(again, "maintenance-walk-reopened")
            openTab(again, 2)
            tryCompare(stored.filesModel, "totalCount", 2, 5000)
            PageScreenshot.save(again, "maintenance-walk-reopened-files")
        }
    }
}
