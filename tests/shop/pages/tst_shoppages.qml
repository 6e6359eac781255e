import QtQuick
import QtTest
import tms.test 1.0
import tms.utils 1.0

// The warehouse and service pages in the editor window against the stand-in:
// their windows, the margin's bounds, the location's address line, the price that
// only those who approve work orders see and must give, and the description cut.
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
        name: "ShopPages"
        when: windowShown

        readonly property int servicesAdd: 146
        readonly property int servicesEdit: 147
        readonly property int servicesView: 149
        readonly property int workOrderApprove: 150

        function openEditor(name, rights) {
            verify(PageStandIn.ready)
            verify(frame.status === Component.Ready, frame.errorString())
            if (rights === undefined)
                TestRights.set(4, [])
            else
                TestRights.set(1, rights)
            const size = name === "warehouses" ? [600, 300] : [500, 250]
            const page = createTemporaryObject(frame, root, {name: name, width: size[0], height: size[1]})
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

        function save(page) {
            const saved = signalSpy.createObject(root, {target: page.editModel, signalName: "saved"})
            mouseClick(findChild(page, "applyButton"))
            return saved
        }

        function test_windows_data() {
            return [
                {tag: "warehouses", name: "warehouses", title: "Warehouse", width: 600, height: 300},
                {tag: "services", name: "services", title: "Service", width: 500, height: 250}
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
            compare(window.page.item.analyticsName, data.title)
            window.close()
        }

        function test_margin_data() {
            return [
                {tag: "100", text: "100", acceptable: true},
                {tag: "12.5", text: "12.5", acceptable: true},
                {tag: "0", text: "0", acceptable: true},
                {tag: "100.5", text: "100.5", acceptable: false},
                {tag: "three decimals", text: "1.125", acceptable: false},
                {tag: "negative", text: "-1", acceptable: false}
            ]
        }

        function test_margin(data) {
            const page = openEditor("warehouses")
            loadRecord(page)
            const margin = field(page, "margin")
            margin.text = data.text
            compare(margin.acceptableInput, data.acceptable)
        }

        function test_newWarehouse() {
            const page = openEditor("warehouses")
            loadRecord(page)
            const model = page.editModel
            // A refused margin blocks the save.
            field(page, "name").text = "Page yard"
            model.user = "1"
            model.location = "1"
            const margin = field(page, "margin")
            margin.text = "100.5"
            const posts = PageStandIn.requests("warehouses", "POST")
            mouseClick(findChild(page, "applyButton"))
            tryCompare(findChild(page, "notifier"), "text", "Please fill all required fields correctly.")
            compare(PageStandIn.requests("warehouses", "POST"), posts)

            // The location field resolves the record and fills the address line.
            const location = field(page, "location")
            tryVerify(function() { return location.text !== "" }, 5000)
            tryVerify(function() { return model.fullAddress !== "" }, 5000)
            compare(field(page, "fullAddress").text, model.fullAddress)
            margin.forceActiveFocus()
            margin.selectAll()
            for (const key of "12.5")
                keyClick(key)
            keyClick(Qt.Key_Return)
            compare(model.margin, 12.5)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "warehouse-new")
            const saved = save(page)
            saved.wait(5000)
            compare(saved.signalArguments[0][0], true)
            const body = PageStandIn.lastBody("warehouses", "POST")
            compare(body.margin, 12.5)
            compare(body.name, "Page yard")
            compare(body.locationId, 1)
            compare(body.userId, 1)

            // Clearing the location empties the address line.
            location.clear()
            tryCompare(model, "fullAddress", "")
        }

        function test_price_data() {
            return [
                {tag: "with the right", rights: [servicesView, servicesAdd, servicesEdit, workOrderApprove], shown: true},
                {tag: "without the right", rights: [servicesView, servicesAdd, servicesEdit], shown: false}
            ]
        }

        function test_price(data) {
            const page = openEditor("services", data.rights)
            loadRecord(page)
            const price = field(page, "price")
            compare(price.visible, data.shown)
            compare(price.mandatory, data.shown)
            field(page, "name").text = "Brake check " + data.tag
            const posts = PageStandIn.requests("services", "POST")
            if (data.shown) {
                // A price of 0 is refused; 0.01 goes.
                mouseClick(findChild(page, "applyButton"))
                tryCompare(findChild(page, "notifier"), "text", "Please fill all required fields correctly.")
                compare(PageStandIn.requests("services", "POST"), posts)
                price.setMoney(0.01)
                compare(price.acceptableInput, true)
            }
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "service-" + (data.shown ? "with-price" : "without-price"))
            const saved = save(page)
            saved.wait(5000)
            compare(saved.signalArguments[0][0], true)
            compare(PageStandIn.lastBody("services", "POST").price, data.shown ? 0.01 : 0)
        }

        function test_descriptionCut_data() {
            return [
                {tag: "typed", loaded: false},
                {tag: "loaded", loaded: true}
            ]
        }

        function test_descriptionCut(data) {
            const longText = "d".repeat(5000)
            if (data.loaded)
                PageStandIn.answer("GET", "services/77", {id: 77, name: "Long", description: longText, price: 10})
            const page = openEditor("services")
            if (data.loaded) {
                page.load("77", false)
                tryCompare(page.editModel, "loading", false)
            } else {
                loadRecord(page)
                field(page, "name").text = "Long"
                field(page, "price").setMoney(5)
                field(page, "description").text = longText
            }
            tryCompare(page.editModel, "description", longText.substring(0, 1024))
            compare(field(page, "description").text.length, 1024)
            // The cut is an edit the user may save.
            const saved = save(page)
            saved.wait(5000)
            compare(PageStandIn.lastBody(data.loaded ? "services/77" : "services", data.loaded ? "PUT" : "POST").description,
                    longText.substring(0, 1024))
        }
    }
}
