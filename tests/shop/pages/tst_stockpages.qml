import QtQuick
import QtTest
import tms.test 1.0
import tms.utils 1.0

// The part editor and the stock window against the stand-in: the part window,
// the field rules and buttons of the part page, its tabs; the stock window's
// category back stack, its warehouse selector and the list's filters.
Item {
    id: root

    width: 1300
    height: 700

    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")

    Component {
        id: signalSpy

        SignalSpy {}
    }

    TestCase {
        name: "StockPages"
        when: windowShown

        function openPart(id) {
            verify(PageStandIn.ready)
            verify(frame.status === Component.Ready, frame.errorString())
            TestRights.set(4, [])
            const page = createTemporaryObject(frame, root, {name: "parts", width: 760, height: 520})
            verify(page !== null)
            verify(page.item !== null)
            page.load(id === undefined ? "" : id, id === undefined)
            tryCompare(page.editModel, "loading", false)
            compare(page.editModel.errorText(), "")
            return page
        }

        function field(page, name) {
            const found = findChild(page.item, name)
            verify(found !== null, name)
            return found
        }

        function partId(number) {
            const list = PageStandIn.record("parts/list?fields=id,partNumber&limit=0")
            for (let i = 0; i < list.items.length; ++i) {
                if (list.items[i].partNumber === number)
                    return String(list.items[i].id)
            }
            return ""
        }

        function test_partWindow() {
            TestRights.set(4, [])
            const window = WindowFactory.editViewWindow("parts", "")
            verify(window !== null)
            compare(window.title, "Part")
            compare(window.minimumWidth, 700)
            compare(window.minimumHeight, 400)
            verify(window.page.item !== null)
            compare(window.page.item.analyticsName, "Part")
            window.close()
        }

        function test_fieldRules_data() {
            return [
                {tag: "VIN of 17", name: "vin", text: "1HGCM82633A004352", acceptable: true},
                {tag: "VIN of 16", name: "vin", text: "1HGCM82633A00435", acceptable: false},
                {tag: "VIN with a sign", name: "vin", text: "1HGCM82633A00435-", acceptable: false},
                {tag: "empty VIN", name: "vin", text: "", acceptable: true},
                {tag: "warranty 65535", name: "warranty", text: "65535", acceptable: true},
                {tag: "warranty 65536", name: "warranty", text: "65536", acceptable: false},
                {tag: "warranty 12a", name: "warranty", text: "12a", acceptable: false}
            ]
        }

        function test_fieldRules(data) {
            const page = openPart()
            const control = field(page, data.name)
            control.text = data.text
            compare(control.acceptableInput, data.acceptable)
        }

        function test_newPart() {
            const page = openPart()
            const model = page.editModel
            compare(field(page, "itemId").text, "")
            compare(field(page, "name").maximumLength, 50)
            compare(field(page, "partNumber").maximumLength, 50)
            compare(field(page, "barcode").maximumLength, 50)
            compare(field(page, "description").maximumLength, 1024)
            // Part numbers keep their case.
            verify(field(page, "partNumber").noUpper)
            // No label printer here: no Print button at all.
            verify(!field(page, "printBarcode").visible)
            // Generate fills the barcode; the page then weighs printing.
            mouseClick(field(page, "generateBarcode"))
            tryVerify(function() { return model.barcode.length === 16 })
            compare(field(page, "barcode").text, model.barcode)
            verify(!model.printBarcodeEnabled)
            field(page, "name").text = "AIR FILTER"
            field(page, "partNumber").text = "P181052"
            verify(model.printBarcodeEnabled)
            // No counter request for a new part.
            compare(PageStandIn.requests("parts/0/counters", "GET"), 0)
            PageScreenshot.save(page, "part-new")

            // Mandatory fields block the save.
            const posts = PageStandIn.requests("parts", "POST")
            mouseClick(findChild(page, "applyButton"))
            tryCompare(findChild(page, "notifier"), "text", "Please fill all required fields correctly.")
            compare(PageStandIn.requests("parts", "POST"), posts)
        }

        function test_existingPartTabs() {
            const id = partId("B-1212")
            const page = openPart(id)
            compare(field(page, "itemId").text, id)
            compare(field(page, "name").text, "HEX BOLT M12")
            compare(field(page, "quantity").text, "14")
            const tabs = page.item.tabPanelModel
            tryVerify(function() { return page.editModel.itemsModel.totalCount === 2 })
            compare(page.editModel.logModel.totalCount, 3)
            PageScreenshot.save(page, "part-general")

            // Cross Reference: nothing selected, nothing to remove.
            page.item.tabPanel.currentIndex = 4
            tabs.click(4)
            const remove = field(page, "removeCrossReference")
            verify(!remove.enabled)
            verify(field(page, "addCrossReference").enabled)
            tryVerify(function() { return page.editModel.crossRefParts.length === 1 })
            compare(page.editModel.crossRefParts[0], id)
            PageScreenshot.save(page, "part-cross-reference")

            // The log: its rows, loaded on the first click of the tab.
            page.item.tabPanel.currentIndex = 5
            tabs.click(5)
            tryVerify(function() { return page.editModel.logModel.rowCount() === 3 })
            PageScreenshot.save(page, "part-log")
        }

        function stockWindow() {
            TestRights.set(4, [])
            const window = WindowFactory.tableWindow("parts")
            verify(window !== null)
            WindowFactory.showWindow(window)
            compare(window.title, "Stock")
            const page = window.page
            compare(page.minimumWidth, 700)
            compare(page.minimumHeight, 400)
            compare(page.preferredWidth, 1300)
            compare(page.preferredHeight, 600)
            verify(page.tableView.openOnDoubleClick)
            tryCompare(page, "warehousesLoaded", true)
            return window
        }

        // The category list loads apart from the table: its entry may come after the rows.
        function clickCategory(page, name) {
            const list = findChild(page, "categoryList")
            let found = null
            tryVerify(function() {
                for (let i = 0; i < list.count; ++i) {
                    const item = list.itemAtIndex(i)
                    if (item && item.text === name) {
                        found = item
                        return true
                    }
                }
                return false
            }, 5000, "no category " + name)
            mouseClick(found)
            return found
        }

        function test_stockCategories() {
            const window = stockWindow()
            const page = window.page
            const model = page.tableModel
            compare(page.headerText, "Categories")
            verify(!findChild(page, "backArrow").visible)
            tryVerify(function() { return model.rowCount() === 5 })

            // A: a category with sub-categories filters and opens its level.
            clickCategory(page, "1. Service and maintenance")
            compare(model.categoryId, "1.")
            compare(page.headerText, "1. Service and maintenance")
            compare(page.headerIdList, [""])
            verify(findChild(page, "backArrow").visible)
            tryVerify(function() { return model.rowCount() === 1 })
            // B below A.
            clickCategory(page, "1.1. Parts for fastening, spacing, locking and support")
            compare(model.categoryId, "1.1.")
            compare(page.headerIdList, ["", "1.1."])
            PageScreenshot.save(page, "stock-deeper")
            // Back once: A's level again, the filter stays B (no reload).
            const lists = PageStandIn.requests("parts/list", "GET")
            mouseClick(findChild(page, "categoryHeader"))
            compare(page.headerText, "1. Service and maintenance")
            compare(model.categoryId, "1.1.")
            wait(100)
            compare(PageStandIn.requests("parts/list", "GET"), lists)
            // C, another sub-category of A with sub-categories, and back: A's caption, arrow still shown.
            clickCategory(page, "1.2. Parts for transm, transfer, steering, springing, damping")
            mouseClick(findChild(page, "categoryHeader"))
            compare(page.headerText, "1. Service and maintenance")
            verify(findChild(page, "backArrow").visible)
            // Back to the top: no category filter.
            mouseClick(findChild(page, "categoryHeader"))
            compare(page.headerText, "Categories")
            compare(model.categoryId, "")
            verify(!findChild(page, "backArrow").visible)
            tryVerify(function() { return model.rowCount() === 5 })

            // A leaf twice: one reload, the row stays highlighted.
            clickCategory(page, "2. Engine, engine mounting, and equipment")
            clickCategory(page, "2.2. Lubricating system")
            tryVerify(function() { return model.rowCount() === 2 })
            wait(300)
            const before = PageStandIn.requests("parts/list", "GET")
            const leaf = clickCategory(page, "2.2.2. Oil filter")
            verify(leaf.highlighted)
            tryVerify(function() { return model.rowCount() === 1 })
            wait(300)
            const after = PageStandIn.requests("parts/list", "GET")
            compare(after, before + 1)
            clickCategory(page, "2.2.2. Oil filter")
            wait(100)
            compare(PageStandIn.requests("parts/list", "GET"), after)
            verify(leaf.highlighted)
            PageScreenshot.save(page, "stock-leaf")
            window.close()
        }

        function test_stockWarehouse() {
            const window = stockWindow()
            const page = window.page
            const model = page.tableModel
            const box = findChild(page, "warehouseBox")
            compare(box.currentIndex, 0)
            verify(box.enabled)
            compare(model.warehouseId, 0)
            box.currentIndex = 2
            verify(model.warehouseId !== 0)
            tryVerify(function() { return model.rowCount() === 2 })
            PageScreenshot.save(page, "stock-warehouse")
            // The blank entry again: all parts.
            box.currentIndex = 0
            compare(model.warehouseId, 0)
            tryVerify(function() { return model.rowCount() === 5 })
            // A warehouse fixed for the window: shown and locked; unknown: no entry, locked, kept.
            page.setWarehouse(model.warehouseId === 0 ? 99 : 99)
            compare(box.currentIndex, -1)
            verify(!box.enabled)
            compare(model.warehouseId, 99)
            // No import for parts; export named after the title.
            verify(!page.tableView.importButtonVisible)
            compare(page.tableView.exportName(new Date(2027, 2, 5)), "Stock 2027-03-05")
            window.close()
        }
    }
}
