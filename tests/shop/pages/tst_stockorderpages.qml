import QtQuick
import QtTest
import tms.enums 1.0
import tms.test 1.0
import tms.utils 1.0

// The stock order and transition order pages in the editor window against the
// stand-in: their windows, the add-by modes and the look-up's stock filter, the
// warehouse pickers' filters, the dialogs a double click opens, the not-found
// messages, Remove, read-only pages, and a new user's round of buying and moving.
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
        name: "StockOrderPages"
        when: windowShown

        readonly property int stockOrderAdd: 138
        readonly property int stockOrderEdit: 139
        readonly property int stockOrderView: 141
        readonly property int transitionOrderAdd: 155
        readonly property int transitionOrderEdit: 156
        readonly property int transitionOrderView: 158
        readonly property int workOrderApprove: 150

        function openEditor(name, rights, userType) {
            verify(PageStandIn.ready)
            verify(frame.status === Component.Ready, frame.errorString())
            if (rights === undefined)
                TestRights.set(4, [])
            else
                TestRights.set(userType === undefined ? 1 : userType, rights)
            const page = createTemporaryObject(frame, root, {name: name, width: 650, height: 670})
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

        function idOf(collection, name) {
            const items = PageStandIn.record(collection + "/list?fields=id,name&limit=0").items
            for (let i = 0; i < items.length; ++i) {
                if (items[i].name === name)
                    return String(items[i].id)
            }
            return ""
        }

        function doubleClick(table, row, columnName) {
            const column = table.columnIndex(columnName)
            verify(column >= 0, columnName)
            table.cellDoubleClicked(row, column)
        }

        function save(page) {
            const saved = signalSpy.createObject(root, {target: page.editModel, signalName: "saved"})
            mouseClick(findChild(page, "applyButton"))
            tryCompare(saved, "count", 1, 10000)
            verify(saved.signalArguments[0][0], page.editModel.errorText())
        }

        function test_windows_data() {
            return [
                {tag: "stock order", name: "stock_orders", title: "Stock Order", width: 650, height: 670},
                {tag: "transition order", name: "transition_orders", title: "Transition Order", width: 600, height: 400}
            ]
        }

        function test_windows(data) {
            TestRights.set(4, [])
            const window = WindowFactory.editViewWindow(data.name, "")
            verify(window !== null)
            compare(window.title, data.title)
            compare(window.minimumWidth, data.width)
            compare(window.minimumHeight, data.height)
            verify(window.page.item !== null)
            compare(window.page.item.analyticsName, data.title)
            window.close()
        }

        function test_addModes_data() {
            return [
                {tag: "stock barcode", page: "stock_orders", index: 0, field: "barcode", serial: false, filter: ""},
                {tag: "stock serial number", page: "stock_orders", index: 3, field: "partNumber", serial: true, filter: ""},
                {tag: "transition name", page: "transition_orders", index: 1, field: "name", serial: false,
                 filter: "quantitySum"},
                {tag: "transition part number", page: "transition_orders", index: 2, field: "partNumber", serial: false,
                 filter: "quantitySum"},
                {tag: "transition serial number", page: "transition_orders", index: 3, field: "partNumber", serial: true,
                 filter: "quantitySumBySerialNumber"}
            ]
        }

        function test_addModes(data) {
            const page = openEditor(data.page)
            loadRecord(page)
            const search = field(page, "partSearch")
            const serial = field(page, "serialNumber")
            const filter = field(page, "partFilter")
            verify(!search.enabled)
            compare(filter.data[0].operation, "")
            page.editModel[data.page === "stock_orders" ? "warehouseId" : "warehouseFromId"] = idOf("warehouses", "Main Shop")
            verify(search.enabled)
            field(page, "addType").currentIndex = data.index
            compare(search.field, data.field)
            compare(serial.visible, data.serial)
            compare(search.placeholderText, data.serial ? "Part Number" : "")
            // Only a move is limited to the stock of its source.
            compare(filter.data[0].operation, data.filter === "" ? "" : "<>")
            if (data.filter !== "")
                compare(filter.data[0].name, data.filter)
            if (data.serial) {
                tryVerify(function() { return search.width > 0 && search.width <= 180 }, 1000, "width " + search.width)
                // Part first: the focus moves to the empty serial field; Enter adds a unit, the part stays.
                search.itemId = idOf("parts", "OIL PUMP")
                tryVerify(function() { return serial.enabled && search.helper.fieldValue("name") === "OIL PUMP" })
                verify(serial.activeFocus)
                compare(page.editModel.partsModel.count, 0)
                serial.accepted()
                compare(page.editModel.partsModel.count, 0)
                serial.text = data.page === "stock_orders" ? "NEW-SERIAL-1" : "SN-7731"
                serial.accepted()
                tryCompare(page.editModel.partsModel, "count", 1, 5000)
                compare(serial.text, "")
                compare(search.itemId, idOf("parts", "OIL PUMP"))
                PageScreenshot.save(page, data.page + "-serial-mode")
                field(page, "addType").currentIndex = 0
                field(page, "addType").currentIndex = 3
                compare(serial.text, "")
            } else {
                search.itemId = idOf("parts", "HEX BOLT M12")
                tryCompare(page.editModel.partsModel, "count", 1, 5000)
                compare(search.itemId, "")
                search.itemId = idOf("parts", "HEX BOLT M12")
                tryVerify(function() { return page.editModel.partQuantity(0) === 2 }, 5000)
            }
        }

        function test_notFound_data() {
            return [
                {tag: "stock barcode", page: "stock_orders", index: 0, text: "NOPE1",
                 message: "Part with Barcode NOPE1 does not exist!"},
                {tag: "stock serial", page: "stock_orders", index: 3, text: "NOPE2",
                 message: "Part with Part Number NOPE2 does not exist!"},
                {tag: "transition name", page: "transition_orders", index: 1, text: "NOPE3",
                 message: "Part with Name NOPE3 does not exist on the selected warehouse!"},
                {tag: "transition serial", page: "transition_orders", index: 3, text: "NOPE4",
                 message: "Part with Part Number NOPE4 and without Serial Number does not exist on the selected warehouse!"}
            ]
        }

        function test_notFound(data) {
            const page = openEditor(data.page)
            loadRecord(page)
            page.editModel[data.page === "stock_orders" ? "warehouseId" : "warehouseFromId"] = idOf("warehouses", "Main Shop")
            field(page, "addType").currentIndex = data.index
            const errors = signalSpy.createObject(root, {target: page.editModel, signalName: "error"})
            const search = field(page, "partSearch")
            search.text = data.text
            search.notFound()
            compare(errors.count, 1)
            compare(errors.signalArguments[0][0], data.message)
            compare(search.text, data.text)
        }

        function test_warehouseFilters_data() {
            return [
                {tag: "administrator", userType: 4, fromOperation: ">", fromValue: "0"},
                {tag: "clerk", userType: 1, fromOperation: "=", fromValue: "own"}
            ]
        }

        function test_warehouseFilters(data) {
            const page = openEditor("transition_orders", [transitionOrderAdd, transitionOrderView], data.userType)
            loadRecord(page)
            const from = field(page, "warehouseFromFilter")
            const to = field(page, "warehouseToFilter")
            compare(from.data[0].name, "userId")
            compare(from.data[0].operation, data.fromOperation)
            compare(from.data[0].value, data.fromValue === "own" ? String(Rights.userId) : data.fromValue)
            compare(from.data[1].operation, ">")
            compare(to.data[0].operation, ">")
            const main = idOf("warehouses", "Main Shop"), north = idOf("warehouses", "North Yard")
            page.editModel.warehouseFromId = main
            page.editModel.warehouseToId = north
            compare(to.data[0].operation, "<>")
            compare(to.data[0].value, main)
            compare(from.data[1].operation, "<>")
            compare(from.data[1].value, north)
            compare(to.data.length, 1)

            const stock = openEditor("stock_orders", [stockOrderAdd, stockOrderView], data.userType)
            loadRecord(stock)
            const filter = field(stock, "warehouseFilter")
            compare(filter.data[0].operation, data.fromOperation)
        }

        function test_dialogs_data() {
            return [
                {tag: "quantity", row: 0, column: "Quantity", dialog: "partQuantityDialog"},
                {tag: "price", row: 0, column: "Price", dialog: "partPriceDialog"},
                {tag: "numbered quantity", row: 1, column: "Quantity", dialog: ""}
            ]
        }

        function test_dialogs(data) {
            const page = openEditor("stock_orders")
            loadRecord(page)
            const model = page.editModel
            model.warehouseId = idOf("warehouses", "Main Shop")
            model.addPart(idOf("parts", "HEX BOLT M12"), "", "HEX BOLT M12", "BOSCH", "B-1212")
            model.addPart(idOf("parts", "OIL PUMP"), "DLG-" + data.tag.length, "OIL PUMP", "DETROIT", "23538705")
            tryCompare(model.partsModel, "count", 2, 5000)
            doubleClick(field(page, "partsTable"), data.row, data.column)
            for (const name of ["partQuantityDialog", "partPriceDialog"]) {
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
            PageScreenshot.save(page, "stockorder-" + data.dialog)
            if (data.dialog === "partQuantityDialog") {
                const input = findChild(dialog.contentItem, "dialogTextField")
                for (const bad of ["0", "-1", "10000000", "0.0001"]) {
                    input.text = bad
                    verify(!input.acceptableInput, bad)
                }
                input.text = "9999999.999"
                verify(input.acceptableInput)
                dialog.textAccepted("3")
                compare(model.partQuantity(0), 3)
            } else {
                dialog.moneyAccepted(4.25)
                compare(model.partPrice(0), 4.25)
                compare(model.total, 4.25 + model.partPrice(1))
            }
            dialog.close()
        }

        function test_removeAndRules() {
            const page = openEditor("transition_orders")
            loadRecord(page)
            const model = page.editModel
            model.warehouseFromId = idOf("warehouses", "North Yard")
            model.addPart(idOf("parts", "HEX BOLT M12"), "", "HEX BOLT M12")
            const remove = field(page, "removePart")
            const table = field(page, "partsTable")
            verify(!remove.visible)
            table.selection.currentRow = 0
            tryCompare(table, "currentRow", 0)
            verify(remove.visible)
            const errors = signalSpy.createObject(root, {target: model, signalName: "error"})
            mouseClick(remove)
            const dialog = findChild(root, "removePartDialog")
            tryVerify(function() { return dialog.opened })
            PageScreenshot.save(page, "transitionorder-remove")
            mouseClick(findChild(dialog.contentItem, "yesButton"))
            compare(errors.count, 1)
            compare(errors.signalArguments[0][0], "Cannot remove last part! At least one part required!")
            compare(model.partsModel.count, 1)

            // The stock order's Remove is always there, enabled with a selection.
            const stock = openEditor("stock_orders")
            loadRecord(stock)
            verify(field(stock, "removePart").visible)
            verify(!field(stock, "removePart").enabled)
        }

        function test_withoutPrices() {
            const page = openEditor("stock_orders", [stockOrderAdd, stockOrderEdit, stockOrderView])
            loadRecord(page)
            verify(!field(page, "total").visible)
            verify(!field(page, "totalLabel").visible)
            compare(field(page, "partsTable").columnIndex("Price"), -1)
            compare(page.editModel.partsModel.columnCount(), 5)
            PageScreenshot.save(page, "stockorder-without-prices")
        }

        // A new user's round: three filters and two numbered pumps bought into the main
        // shop, one pump moved to the north yard, the other moved again after it left.
        function test_walk() {
            const main = idOf("warehouses", "Main Shop"), north = idOf("warehouses", "North Yard")
            const filter = idOf("parts", "OIL FILTER"), pump = idOf("parts", "OIL PUMP")
            const stockOf = function(part, warehouse, serial) {
                const lines = PageStandIn.record("warehouses/" + part + "/parts/list?limit=0").items
                let sum = 0
                for (const line of lines) {
                    if (String(line.warehouseId) === warehouse && (line.serialNumber || "") === (serial || ""))
                        sum += line.quantity
                }
                return sum
            }
            const filtersBefore = stockOf(filter, main)

            const page = openEditor("stock_orders")
            loadRecord(page)
            const model = page.editModel
            field(page, "warehouse").itemId = main
            field(page, "vendor").itemId = String(PageStandIn.record("vendors/list?fields=id").items[0].id)
            field(page, "invoiceNumber").text = "INV-WALK"
            const search = field(page, "partSearch")
            field(page, "addType").currentIndex = 1
            for (let i = 0; i < 3; ++i) {
                search.itemId = filter
                tryVerify(function() { return model.partsModel.count === 1 && model.partQuantity(0) === i + 1 }, 5000)
            }
            field(page, "addType").currentIndex = 3
            search.itemId = pump
            const serial = field(page, "serialNumber")
            tryVerify(function() { return serial.enabled && search.helper.fieldValue("name") === "OIL PUMP" })
            serial.text = "WALK-P1"
            serial.accepted()
            tryCompare(model.partsModel, "count", 2, 5000)
            serial.text = "WALK-P2"
            serial.accepted()
            tryCompare(model.partsModel, "count", 3, 5000)
            doubleClick(field(page, "partsTable"), 0, "Price")
            findChild(root, "partPriceDialog").moneyAccepted(4.5)
            findChild(root, "partPriceDialog").close()
            compare(model.total, 13.5)
            PageScreenshot.save(page, "stockorder-walk-new")
            save(page)
            tryVerify(function() { return model.itemId !== "" && model.partsModel.count === 3 }, 5000)
            verify(field(page, "warehouse").readOnly)
            compare(stockOf(filter, main), filtersBefore + 3)
            compare(stockOf(pump, main, "WALK-P1"), 1)
            compare(PageStandIn.record("stock-orders/" + model.itemId).total, 13.5)
            PageScreenshot.save(page, "stockorder-walk-stored")
            // Its documents are listed under the stock order, with its rights.
            const files = PageStandIn.requests("stock-orders/" + model.itemId + "/files/list")
            page.item.tabPanel.currentIndex = 1
            page.item.tabPanelModel.click(1)
            compare(findChild(page.item, "filesLoader").item.rights, Rights.StockOrderView)
            tryVerify(function() { return PageStandIn.requests("stock-orders/" + model.itemId + "/files/list") > files }, 5000)
            PageScreenshot.save(page, "stockorder-documents")

            // Someone who may only view it reads it: the quantity dialog opens read-only.
            const reader = openEditor("stock_orders", [stockOrderView, workOrderApprove])
            loadRecord(reader, model.itemId)
            verify(reader.item.readOnly)
            tryCompare(reader.editModel.partsModel, "count", 3, 5000)
            doubleClick(field(reader, "partsTable"), 0, "Quantity")
            const readOnlyQuantity = findChild(reader.item, "partQuantityDialog")
            tryVerify(function() { return readOnlyQuantity.opened }, 2000)
            verify(readOnlyQuantity.readOnly)
            PageScreenshot.save(reader, "stockorder-read-only-quantity")
            readOnlyQuantity.close()

            // One pump on to the north yard.
            const move = openEditor("transition_orders")
            loadRecord(move)
            const transition = move.editModel
            field(move, "warehouseFrom").itemId = main
            field(move, "warehouseTo").itemId = north
            const moveSearch = field(move, "partSearch")
            field(move, "addType").currentIndex = 3
            const moveSerial = field(move, "serialNumber")
            moveSerial.text = "WALK-P1"
            moveSearch.itemId = pump
            tryCompare(transition.partsModel, "count", 1, 5000)
            compare(moveSerial.text, "")
            compare(moveSearch.itemId, "")
            PageScreenshot.save(move, "transitionorder-walk-new")
            save(move)
            tryVerify(function() { return transition.itemId !== "" }, 5000)
            compare(stockOf(pump, main, "WALK-P1"), 0)
            compare(stockOf(pump, north, "WALK-P1"), 1)
            verify(field(move, "warehouseFrom").readOnly)

            // The same pump again from the main shop: refused with a message, nothing kept.
            const again = openEditor("transition_orders")
            loadRecord(again)
            again.editModel.warehouseFromId = main
            again.editModel.warehouseToId = north
            const errors = signalSpy.createObject(root, {target: again.editModel, signalName: "error"})
            again.editModel.addPart(pump, "WALK-P1", "OIL PUMP")
            tryCompare(errors, "count", 1, 5000)
            compare(errors.signalArguments[0][0], "There are no parts with this serial number in the selected warehouse")
            // Straight to the server, the move is refused whole.
            compare(PageStandIn.send("POST", "transition-orders",
                                     {"date": "2026-12-19T10:00:00", "warehouseFromId": main, "warehouseToId": north,
                                      "parts": [{"partId": pump, "quantity": 1, "serialNumber": "WALK-P1"}]}), 400)
            compare(stockOf(pump, north, "WALK-P1"), 1)

            // Someone who may only view the order reads it.
            const viewer = openEditor("transition_orders", [transitionOrderView])
            loadRecord(viewer, transition.itemId)
            verify(viewer.item.readOnly)
            tryCompare(viewer.editModel.partsModel, "count", 1, 5000)
            doubleClick(field(viewer, "partsTable"), 0, "Quantity")
            verify(!findChild(viewer.item, "partQuantityDialog").visible)
            PageScreenshot.save(viewer, "transitionorder-read-only")
        }
    }
}
