import QtQuick
import QtTest
import tms.enums 1.0
import tms.test 1.0
import tms.utils 1.0

// The work order page in the editor window against the stand-in: its window, the
// four ways of adding a part, the dialogs a double click opens by column, the
// invoice number's characters, Create Maintenance, and what users without the
// right to approve work orders see.
Item {
    id: root

    width: 900
    height: 700

    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")

    Component {
        id: signalSpy

        SignalSpy {}
    }

    TestCase {
        name: "WorkOrderPage"
        when: windowShown

        readonly property int workOrderAdd: 142
        readonly property int workOrderEdit: 143
        readonly property int workOrderView: 145
        readonly property int workOrderApprove: 150
        readonly property int maintenanceAdd: 122

        function init() {
            // A new order's date and user, filled by its load, are no edits.
            failOnWarning(/disabled or readOnly/)
        }

        function openEditor(rights) {
            verify(PageStandIn.ready)
            verify(frame.status === Component.Ready, frame.errorString())
            if (rights === undefined)
                TestRights.set(4, [])
            else
                TestRights.set(1, rights)
            const page = createTemporaryObject(frame, root, {name: "work_orders", width: 650, height: 670})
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
            page.load(id === undefined ? "" : id, id === undefined)
            tryCompare(page.editModel, "loading", false)
            compare(page.editModel.errorText(), "")
        }

        // The demo's record of that name in a collection.
        function idOf(collection, name) {
            const items = PageStandIn.record(collection + "/list?fields=id,name").items
            for (let i = 0; i < items.length; ++i) {
                if (items[i].name === name)
                    return String(items[i].id)
            }
            return ""
        }

        function firstId(collection) {
            return String(PageStandIn.record(collection + "/list?fields=id").items[0].id)
        }

        // A new order in the main shop with a bolt, a numbered oil pump and a service.
        function fillNewOrder(page, serial) {
            const model = page.editModel
            model.warehouseId = idOf("warehouses", "Main Shop")
            model.addPart(idOf("parts", "HEX BOLT M12"), "", "HEX BOLT M12", "BOSCH", "B-1212")
            model.addPart(idOf("parts", "OIL PUMP"), serial === undefined ? "SN-7731" : serial, "OIL PUMP", "DETROIT", "23538705")
            tryCompare(model.partsModel, "count", 2)
            model.addService(firstId("services"), "LABOUR", 80, "")
            compare(model.servicesModel.count, 1)
        }

        function doubleClick(table, row, columnName) {
            const column = table.columnIndex(columnName)
            verify(column >= 0, columnName)
            table.cellDoubleClicked(row, column)
        }

        function test_window() {
            TestRights.set(4, [])
            const window = WindowFactory.editViewWindow("work_orders", "")
            verify(window !== null)
            compare(window.title, "Work Order")
            compare(window.minimumWidth, 650)
            compare(window.minimumHeight, 670)
            verify(window.page.item !== null)
            compare(window.page.item.analyticsName, "Work Order")
            window.close()
        }

        function test_partModes_data() {
            return [
                {tag: "barcode", index: 0, field: "barcode", serial: false, filter: "quantitySum"},
                {tag: "name", index: 1, field: "name", serial: false, filter: "quantitySum"},
                {tag: "part number", index: 2, field: "partNumber", serial: false, filter: "quantitySum"},
                {tag: "serial number", index: 3, field: "partNumber", serial: true,
                 filter: "quantitySumBySerialNumber"}
            ]
        }

        function test_partModes(data) {
            const page = openEditor()
            loadRecord(page)
            const search = field(page, "partSearch")
            const serial = field(page, "serialNumber")
            // No warehouse, no look-up.
            verify(!search.enabled)
            page.editModel.warehouseId = idOf("warehouses", "Main Shop")
            verify(search.enabled)
            field(page, "addType").currentIndex = data.index
            compare(search.field, data.field)
            compare(serial.visible, data.serial)
            compare(search.placeholderText, data.serial ? "Part Number" : "")
            const filter = field(page, "partFilter")
            compare(filter.data[0].name, data.filter)
            if (data.serial) {
                tryVerify(function() { return search.width > 0 && search.width <= 180 }, 1000, "width " + search.width)
                serial.text = "SN-1"
                field(page, "addType").currentIndex = 0
                compare(serial.text, "")
                field(page, "addType").currentIndex = 3
                compare(serial.text, "")
                PageScreenshot.save(page, "workorder-serial-mode")
            }
        }

        // The part look-up's table is made when first shown and lists the stock of
        // the warehouse chosen before.
        function test_partTableOfWarehouse() {
            const page = openEditor()
            loadRecord(page)
            const main = idOf("warehouses", "Main Shop")
            page.editModel.warehouseId = main
            const search = field(page, "partSearch")
            compare(search.tableModel, null)
            search.itemId = String(PageStandIn.record("parts/list?fields=id,name").items[0].id)
            search.openPopup()
            tryVerify(function() { return search.tablePopup !== null && search.tablePopup.opened })
            compare(search.tableModel.warehouseId, Number(main))
            search.tablePopup.close()
            tryCompare(search.tablePopup, "visible", false)
        }

        function test_partNotFound() {
            const page = openEditor()
            loadRecord(page)
            page.editModel.warehouseId = idOf("warehouses", "Main Shop")
            field(page, "addType").currentIndex = 3
            const errors = signalSpy.createObject(root, {target: page.editModel, signalName: "error"})
            const search = field(page, "partSearch")
            search.text = "NOPE"
            search.notFound()
            compare(errors.count, 1)
            compare(errors.signalArguments[0][0],
                    "Part with Part Number NOPE and without Serial Number does not exist on the selected warehouse!")
        }

        function test_dialogsByColumn_data() {
            return [
                {tag: "part quantity", table: "partsTable", row: 0, column: "Quantity", dialog: "partQuantityDialog"},
                {tag: "part price", table: "partsTable", row: 0, column: "Price", dialog: "partPriceDialog"},
                {tag: "numbered part quantity", table: "partsTable", row: 1, column: "Quantity", dialog: ""},
                {tag: "service quantity", table: "servicesTable", row: 0, column: "Quantity",
                 dialog: "serviceQuantityDialog"},
                {tag: "service price", table: "servicesTable", row: 0, column: "Price", dialog: "servicePriceDialog"},
                {tag: "description", table: "servicesTable", row: 0, column: "Description",
                 dialog: "descriptionDialog"},
                {tag: "technicians", table: "servicesTable", row: 0, column: "Technician", dialog: "mechanicsDialog"}
            ]
        }

        function test_dialogsByColumn(data) {
            const page = openEditor()
            loadRecord(page)
            fillNewOrder(page)
            const names = ["partQuantityDialog", "partPriceDialog", "serviceQuantityDialog", "servicePriceDialog",
                           "descriptionDialog", "mechanicsDialog"]
            const table = field(page, data.table)
            // The bolt sorts before the pump.
            compare(page.editModel.partsModel.data(page.editModel.partsModel.index(1, 3)), "SN-7731")
            compare(page.editModel.partsModel.data(page.editModel.partsModel.index(0, 0)), "HEX BOLT M12")
            doubleClick(table, data.row, data.column)
            for (const name of names) {
                const dialog = findChild(root, name)
                verify(dialog !== null, name)
                if (name === data.dialog)
                    tryVerify(function() { return dialog.opened }, 2000, name)
                else
                    verify(!dialog.visible, name)
            }
            if (data.dialog === "")
                return
            const dialog = findChild(root, data.dialog)
            PageScreenshot.save(page, "workorder-" + data.dialog)
            if (data.dialog === "partQuantityDialog") {
                dialog.textAccepted("3")
                compare(page.editModel.partQuantity(0), 3)
            } else if (data.dialog === "mechanicsDialog") {
                // The new line's picker asks without a line id; an outside press closes it unapplied.
                tryVerify(function() { return page.editModel.serviceMechanicsModel.rowCount() > 0 })
                mousePress(root, 5, 5)
                mouseRelease(root, 5, 5)
                tryVerify(function() { return !dialog.visible })
                compare(page.editModel.servicesModel.data(page.editModel.servicesModel.index(0, 4)), "")
            } else if (data.dialog === "descriptionDialog") {
                // Only its buttons or Escape close it.
                mouseClick(root, 5, 5)
                verify(dialog.visible)
                keyClick(Qt.Key_Escape)
                tryVerify(function() { return !dialog.visible })
            }
            dialog.close()
        }

        function test_invoiceNumber_data() {
            return [
                {tag: "plain", text: "INV-2026-7", acceptable: true},
                {tag: "slash", text: "INV/7", acceptable: false},
                {tag: "backslash", text: "INV\\7", acceptable: false},
                {tag: "colon", text: "A:B", acceptable: false},
                {tag: "quote", text: "A\"B", acceptable: false},
                {tag: "comma", text: "A,B", acceptable: false}
            ]
        }

        function test_invoiceNumber(data) {
            const page = openEditor()
            loadRecord(page)
            const invoice = field(page, "invoiceNumber")
            compare(invoice.maximumLength, 25)
            invoice.text = data.text
            compare(invoice.acceptableInput, data.acceptable)
        }

        // Typed, the excluded characters never arrive, and the field stops at 25.
        function test_invoiceNumberTyped() {
            const page = openEditor()
            loadRecord(page)
            const invoice = field(page, "invoiceNumber")
            invoice.text = ""
            invoice.forceActiveFocus()
            for (const c of "INV/7;A")
                keyClick(c)
            compare(invoice.text, "INV7A")
            for (let i = 0; i < 30; ++i)
                keyClick("9")
            compare(invoice.text.length, 25)
        }

        function test_quantityInput_data() {
            return [
                {tag: "one", text: "1", acceptable: true},
                {tag: "three decimals", text: "2.125", acceptable: true},
                {tag: "largest", text: "9999999.999", acceptable: true},
                {tag: "zero", text: "0", acceptable: false},
                {tag: "1e9", text: "1e9", acceptable: false},
                {tag: "four decimals", text: "1.0001", acceptable: false},
                {tag: "too large", text: "10000000", acceptable: false}
            ]
        }

        function test_quantityInput(data) {
            const page = openEditor()
            loadRecord(page)
            const dialog = findChild(root, "partQuantityDialog")
            dialog.open()
            const input = findChild(dialog.contentItem, "dialogTextField")
            verify(input !== null)
            input.text = data.text
            compare(input.acceptableInput, data.acceptable)
            dialog.close()
        }

        function test_createMaintenance_data() {
            return [
                {tag: "truck only", truck: true, trailer: false, maintenance: "", right: true, enabled: true},
                {tag: "truck and trailer", truck: true, trailer: true, maintenance: "", right: true, enabled: false},
                {tag: "no vehicle", truck: false, trailer: false, maintenance: "", right: true, enabled: false},
                {tag: "linked already", truck: true, trailer: false, maintenance: "3", right: true, enabled: false},
                {tag: "without the right", truck: false, trailer: true, maintenance: "", right: false, enabled: false}
            ]
        }

        function test_createMaintenance(data) {
            const rights = [workOrderAdd, workOrderEdit, workOrderView, workOrderApprove]
            if (data.right)
                rights.push(maintenanceAdd)
            const page = openEditor(rights)
            loadRecord(page)
            const model = page.editModel
            if (data.truck)
                model.truckId = firstId("trucks")
            if (data.trailer)
                model.trailerId = firstId("trailers")
            model.maintenanceId = data.maintenance
            compare(field(page, "createMaintenance").enabled, data.enabled)
        }

        function test_withoutApproval() {
            const page = openEditor([workOrderAdd, workOrderEdit, workOrderView])
            loadRecord(page)
            fillNewOrder(page)
            for (const name of ["approved", "taxable", "subtotal", "taxTotal", "total"])
                verify(!field(page, name).visible, name)
            compare(page.editModel.partsModel.columnCount(), 5)
            compare(page.editModel.servicesModel.columnCount(), 4)
            compare(field(page, "partsTable").columnIndex("Price"), -1)
            PageScreenshot.save(page, "workorder-without-approval")
        }

        function test_storedOrder() {
            const page = openEditor()
            loadRecord(page)
            // The other tests' orders stay new: this one takes the other pump.
            fillNewOrder(page, "SN-7732")
            const saved = signalSpy.createObject(root, {target: page.editModel, signalName: "saved"})
            mouseClick(findChild(page, "applyButton"))
            tryCompare(saved, "count", 1, 10000)
            verify(saved.signalArguments[0][0], page.editModel.errorText())
            const id = page.editModel.itemId
            verify(id !== "")
            tryVerify(function() { return page.editModel.partsModel.count === 2 && page.editModel.getWorkOrderServiceId(0) > 0 })
            // The warehouse field is read-only now; its button changes the warehouse.
            verify(field(page, "warehouse").readOnly)
            verify(field(page, "changeWarehouse").visible)
            PageScreenshot.save(page, "workorder-stored")
            // Its documents are listed under the work order.
            const files = PageStandIn.requests("work-orders/" + id + "/files/list")
            page.item.tabPanel.currentIndex = 1
            page.item.tabPanelModel.click(1)
            compare(findChild(page.item, "filesLoader").item.rights, Rights.WorkOrderView)
            tryVerify(function() { return PageStandIn.requests("work-orders/" + id + "/files/list") > files }, 5000)
            PageScreenshot.save(page, "workorder-documents")

            // Someone who may only view the work order reads it; its files follow its rights.
            const viewer = openEditor([workOrderView])
            loadRecord(viewer, id)
            verify(viewer.item.readOnly)
            compare(EditFactory.isEditable("work_order_files", true), false)
            TestRights.set(1, [workOrderView, workOrderEdit])
            compare(EditFactory.isEditable("work_order_files", true), true)
        }

        // A new user's round: a work order on a truck (its odometer joins the
        // description) in the main shop, a part by barcode and one by serial number, a
        // service with two technicians, Taxable, saved; a part added to the stored
        // order pushes its totals; a warehouse change clears the parts; a user who may
        // not approve edits and saves without losing the totals.
        function test_walk() {
            const page = openEditor([workOrderAdd, workOrderEdit, workOrderView, workOrderApprove, maintenanceAdd])
            loadRecord(page)
            const model = page.editModel
            const bolt = idOf("parts", "HEX BOLT M12")
            const pump = idOf("parts", "OIL PUMP")
            compare(PageStandIn.send("PUT", "parts/" + bolt, {"barcode": "WALK-0001"}), 200)

            const truckItem = PageStandIn.record("trucks/list?fields=id,unitNumber,lastOdometer").items[0]
            field(page, "truck").itemId = String(truckItem.id)
            tryCompare(model, "description", "Odometer: " + truckItem.lastOdometer)
            field(page, "warehouse").itemId = idOf("warehouses", "Main Shop")
            compare(model.warehouseId, idOf("warehouses", "Main Shop"))

            // By barcode: typed and entered.
            const search = field(page, "partSearch")
            search.textField.forceActiveFocus()
            for (const c of "WALK-0001")
                keyClick(c)
            keyClick(Qt.Key_Return)
            tryCompare(model.partsModel, "count", 1, 5000)
            compare(model.partsModel.data(model.partsModel.index(0, 0)), "HEX BOLT M12")
            compare(search.itemId, "")
            // By serial number: the part first, then its serial number.
            field(page, "addType").currentIndex = 3
            search.itemId = pump
            const serial = field(page, "serialNumber")
            tryVerify(function() { return serial.enabled && search.helper.fieldValue("name") === "OIL PUMP" })
            serial.text = "SN-7731"
            serial.accepted()
            tryCompare(model.partsModel, "count", 2, 5000)
            compare(serial.text, "")
            compare(model.partsModel.data(model.partsModel.index(1, 0)), "OIL PUMP")

            // A service with two technicians.
            field(page, "serviceSearch").itemId = firstId("services")
            tryCompare(model.servicesModel, "count", 1, 5000)
            const services = field(page, "servicesTable")
            doubleClick(services, 0, "Technician")
            const picker = model.serviceMechanicsModel
            tryVerify(function() { return picker.rowCount() >= 2 })
            picker.setData(picker.index(0, 0), true, 258)
            picker.setData(picker.index(1, 0), true, 258)
            mouseClick(findChild(root, "mechanicsOk"))
            tryVerify(function() { return String(model.servicesModel.data(model.servicesModel.index(0, 4))).indexOf(", ") > 0 })

            const taxable = field(page, "taxable")
            if (!taxable.checked)
                mouseClick(taxable)
            verify(model.taxable)
            PageScreenshot.save(page, "workorder-walk-new")
            const saved = signalSpy.createObject(root, {target: model, signalName: "saved"})
            mouseClick(findChild(page, "applyButton"))
            tryCompare(saved, "count", 1, 10000)
            verify(saved.signalArguments[0][0], model.errorText())
            const id = model.itemId
            tryVerify(function() { return model.getWorkOrderServiceId(0) > 0 && model.partsModel.count === 2 })
            let record = PageStandIn.record("work-orders/" + id)
            compare(record.subtotal, model.subtotal)
            compare(record.taxTotal, model.taxTotal)
            compare(record.technician.split(", ").length, 2)
            verify(record.comments.indexOf("Odometer: ") === 0)

            // A part added to the stored order: its totals follow at once.
            const pushes = PageStandIn.requests("work-orders/" + id + "/total", "PUT")
            field(page, "addType").currentIndex = 1
            search.itemId = bolt
            tryVerify(function() { return PageStandIn.requests("work-orders/" + id + "/total", "PUT") === pushes + 1 }, 5000)
            tryVerify(function() { return PageStandIn.record("work-orders/" + id).subtotal === model.subtotal })
            PageScreenshot.save(page, "workorder-walk-stored")

            // Another warehouse: the parts go.
            findChild(root, "warehouseDialog").idAccepted(idOf("warehouses", "North Yard"), "North Yard")
            tryCompare(model.partsModel, "count", 0, 5000)
            record = PageStandIn.record("work-orders/" + id)
            compare(record.warehouseId, Number(idOf("warehouses", "North Yard")))
            compare(record.subtotal, model.subtotal)
            const kept = record.subtotal
            verify(kept > 0)

            // Someone who may not approve edits and saves it.
            verify(PageStandIn.signInAs("walk.clerk@northwind.example", 1, [workOrderView, workOrderAdd, workOrderEdit]))
            const clerk = openEditor([workOrderView, workOrderAdd, workOrderEdit])
            loadRecord(clerk, id)
            verify(!field(clerk, "total").visible)
            clerk.editModel.description = clerk.editModel.description + "\nChecked"
            const clerkSaved = signalSpy.createObject(root, {target: clerk.editModel, signalName: "saved"})
            mouseClick(findChild(clerk, "applyButton"))
            tryCompare(clerkSaved, "count", 1, 10000)
            verify(clerkSaved.signalArguments[0][0], clerk.editModel.errorText())
            record = PageStandIn.record("work-orders/" + id)
            compare(record.subtotal, kept)
            compare(record.taxable, true)
            verify(record.comments.indexOf("Checked") > 0)
            PageScreenshot.save(clerk, "workorder-walk-clerk")
            verify(PageStandIn.signInAs("admin@northwind.example", 4, []) || true)
        }
    }
}
