import QtQuick
import QtQuick.Controls as Controls
import QtTest
import tms.test 1.0
import tms.utils 1.0
import "qrc:/qml/components/rateconfparser" as RateConf

// Rate confirmations dropped on a host: which files open a preview window, which are
// refused and with what text; the preview page over a demo rate confirmation parsed
// by the stand-in (its fields, validators, the suggestions swap, remove stop and the
// parse error that closes the window) and what a saved preview reports.
Item {
    id: root

    width: 400
    height: 300

    readonly property string previewTitle: "Rate Confirmation Parse Preview"

    RateConf.RateConfParser {
        id: parser
    }

    Component {
        id: spyComponent

        SignalSpy {
        }
    }

    SignalSpy {
        id: errors

        target: parser
        signalName: "error"
    }

    SignalSpy {
        id: created

        target: parser
        signalName: "orderCreated"
    }

    TestCase {
        name: "RateConfDrop"
        when: windowShown

        property var opened: []

        function init() {
            verify(PageStandIn.ready)
            errors.clear()
            created.clear()
            parser.dragAndDropEnabled = true
            parser.openOrderAfterAccept = true
        }

        function cleanup() {
            for (const window of opened) {
                if (window && typeof window.destroy === "function")
                    window.destroy()
            }
            opened = []
        }

        function dropArea() {
            const area = findChild(root, "rateConfDropArea")
            verify(area !== null)
            return area
        }

        // One drop of these [name, bytes] files, as the drop area hands them on.
        function drop(files) {
            const area = dropArea()
            area.filesCount = files.length
            for (const file of files)
                area.fileDropped(file[0], file[1])
        }

        function liveWindows() {
            return WindowFactory.windowsList.filter(function(window) { return !!window && window.visible })
        }

        function previewWindow(fileName) {
            const window = WindowFactory.findWindow(root.previewTitle + " - " + fileName)
            if (window && opened.indexOf(window) < 0)
                opened.push(window)
            return window
        }

        // The parsed preview of a demo rate confirmation dropped under fileName.
        function parsedPreview(fileName) {
            drop([[fileName, RateConfFixture.demoPdf("RC-40017")]])
            const window = previewWindow(fileName)
            verify(window !== null, fileName)
            const model = window.page.editModel
            tryVerify(function() { return !model.loading }, 20000)
            verify(model.loadNumber !== "")
            return window
        }

        function child(item, name) {
            const found = findChild(item, name)
            verify(found !== null, name)
            return found
        }

        function test_drop_data() {
            const pdf = RateConfFixture.demoPdf("RC-40017")
            const many = []
            for (let i = 0; i < 11; ++i)
                many.push(["rc-" + i + ".pdf", pdf])
            return [
                {tag: "one pdf", files: [["one.pdf", pdf]], previews: ["one.pdf"], errors: []},
                {tag: "three pdfs", files: [["a.pdf", pdf], ["b.pdf", pdf], ["c.pdf", pdf]],
                 previews: ["a.pdf", "b.pdf", "c.pdf"], errors: []},
                {tag: "a pdf named .txt", files: [["scan.txt", pdf]], previews: ["scan.txt"], errors: []},
                {tag: "a text named .pdf beside a pdf", files: [["notes.pdf", "plain words, no document"],
                                                               ["real.pdf", pdf]],
                 previews: ["real.pdf"], errors: ["Not supported format"]},
                {tag: "eleven files", files: many, previews: [],
                 errors: many.map(function() { return "Unable to parse more than 10 files simultaneously." })},
            ]
        }

        function test_drop(data) {
            const before = liveWindows().length
            drop(data.files)
            compare(errors.count, data.errors.length)
            for (let i = 0; i < data.errors.length; ++i)
                compare(errors.signalArguments[i][0], data.errors[i])
            for (const name of data.previews) {
                const window = previewWindow(name)
                verify(window !== null, name)
                compare(window.title, root.previewTitle + " - " + name)
            }
            compare(liveWindows().length, before + data.previews.length)
        }

        function test_refusesWhileDisabled() {
            parser.dragAndDropEnabled = false
            const area = dropArea()
            compare(area.enabled, false)
            compare(area.dragAccepted, false)
            // The area covers the host, not only the parser item.
            compare(area.parent, root)
            compare(area.width, root.width)
        }

        // A saved preview opens the new order (or only reports it when told not to).
        function test_savedPreview_data() {
            return [
                {tag: "opens the order", open: true},
                {tag: "reports only", open: false},
            ]
        }

        function test_savedPreview(data) {
            parser.openOrderAfterAccept = data.open
            const window = parsedPreview("saved-" + data.tag + ".pdf")
            const model = window.page.editModel
            model.saved(false)
            compare(created.count, 0)
            const before = liveWindows()
            model.saved(true)
            compare(created.count, 1)
            compare(created.signalArguments[0][0], String(model.itemId))
            const added = liveWindows().filter(function(other) { return before.indexOf(other) < 0 })
            compare(added.length, data.open ? 1 : 0)
            opened = opened.concat(added)
        }

        // The orders list window: drops while the user may add orders, its errors as the
        // list's, a created order reloads the list; its search dialog works on its model.
        function test_ordersListPage() {
            const window = WindowFactory.tableWindow("orders")
            verify(window !== null)
            opened.push(window)
            const page = window.page
            const list = page.tableModel
            tryVerify(function() { return page.searchDialog !== null })
            compare(page.searchDialog.objectName, "ordersSearchDialog")
            compare(page.searchDialog.ordersModel, list)
            const pageParser = child(page, "rateConfParser")
            compare(pageParser.dragAndDropEnabled, page.addButtonVisible)
            verify(pageParser.dragAndDropEnabled)
            const listErrors = createTemporaryObject(spyComponent, root, {target: list, signalName: "error"})
            pageParser.error("Not supported format")
            compare(listErrors.count, 1)
            compare(listErrors.signalArguments[0][0], "Not supported format")
            const lists = PageStandIn.requests("orders/list", "GET")
            pageParser.orderCreated("1")
            tryVerify(function() { return PageStandIn.requests("orders/list", "GET") > lists })
        }

        // As a new user: two demo rate confirmations dropped on the orders list open two
        // previews; one saved with its suggested location opens its order with the document
        // as its RC; the list is then searched by driver, shipper states and a radius.
        function test_ordersListWalk() {
            const window = WindowFactory.tableWindow("orders")
            verify(window !== null)
            opened.push(window)
            const page = window.page
            const list = page.tableModel
            tryVerify(function() { return page.searchDialog !== null })
            const area = child(page, "rateConfDropArea")
            area.filesCount = 2
            area.fileDropped("RC-40017.pdf", RateConfFixture.demoPdf("RC-40017"))
            area.fileDropped("RC-40018.pdf", RateConfFixture.demoPdf("RC-40018"))
            const first = previewWindow("RC-40017.pdf")
            const second = previewWindow("RC-40018.pdf")
            verify(first !== null && second !== null)
            const model = first.page.editModel
            tryVerify(function() { return !model.loading && !second.page.editModel.loading }, 20000)
            PageScreenshot.waitForRendering(first.contentItem)
            PageScreenshot.save(first.contentItem, "walk-preview-parsed")

            // The window refuses to save without the invoicing company the user has to pick.
            first.page.saveAndClose()
            compare(first.page.notifier.text, "Please fill all required fields correctly.")
            const companies = PageStandIn.rows("companies/invoicing-list")
            verify(companies.length > 0)
            child(first.page, "invoicingCompany").itemId = String(companies[0].id)
            compare(model.invoicingCompanyId, String(companies[0].id))
            // The first save asks for the stop's location; the suggestion stays chosen.
            first.page.saveAndClose()
            tryVerify(function() { return first.page.backButtonVisible }, 20000)
            compare(child(first.page, "previewStack").currentIndex, 1)
            PageScreenshot.waitForRendering(first.contentItem)
            PageScreenshot.save(first.contentItem, "walk-preview-suggestions")
            const lists = PageStandIn.requests("orders/list", "GET")
            const before = liveWindows()
            first.page.saveAndClose()
            tryVerify(function() { return !model.isNew }, 20000)
            const id = String(model.itemId)
            tryVerify(function() { return PageStandIn.requests("orders/list", "GET") > lists })
            tryVerify(function() { return liveWindows().some(function(other) {
                return before.indexOf(other) < 0 && other.page && other.page.editModel
                        && String(other.page.editModel.itemId) === id })
            }, 20000)
            opened = opened.concat(liveWindows().filter(function(other) { return before.indexOf(other) < 0 }))
            const files = PageStandIn.record("orders/" + id + "/files/list?limit=10").items
            compare(files.length, 1)
            compare(String(files[0].type), "RC")

            // The list searched three ways, each reloading it with rows.
            const dialog = page.searchDialog
            const orders = PageStandIn.record("orders/list?limit=100&fields=id,driverId,pickupId,pickupState").items
            const driven = orders.filter(function(order) { return Number(order.driverId) > 0 })[0]
            verify(driven !== undefined)
            const search = function(fields, check) {
                const before = PageStandIn.requests("orders/list", "GET")
                dialog.open()
                tryCompare(dialog, "opened", true)
                dialog.reset()
                for (const name in fields) {
                    const control = child(dialog.contentItem, name)
                    if (typeof fields[name] === "object")
                        control.itemId = fields[name].id
                    else
                        control.text = fields[name]
                }
                dialog.close()
                tryCompare(dialog, "opened", false)
                tryVerify(function() { return PageStandIn.requests("orders/list", "GET") > before })
                // Reset reloads the list too: the last request is the search's own.
                tryVerify(check, 10000)
                tryVerify(function() { return list.rowCount() > 0 }, 10000)
            }
            search({driverSearch: {id: driven.driverId}}, function() {
                return PageStandIn.lastQueryItem("orders/list", "search").indexOf("driverSearchFilter") >= 0
            })
            search({pickupStateSearch: "TX, OK"}, function() {
                return PageStandIn.lastQueryItem("orders/list", "search").indexOf("pickupState") >= 0
            })
            search({pickupLocationSearch: {id: driven.pickupId}, pickupRadiusSearch: "50"}, function() {
                return PageStandIn.lastQueryItem("orders/list", "pickupRadius") === "50"
                        && PageStandIn.lastQueryItem("orders/list", "pickupLocationId") === String(driven.pickupId)
            })
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(window.contentItem, "walk-orders-list-radius")
            compare(PageStandIn.refusals().filter(function(line) { return line.indexOf("orders/list") >= 0 }), [])
        }

        // Saves a parsed preview as the user would: picks the invoicing company, saves,
        // keeps the suggested locations and saves again; the new order's id.
        function savePreview(window) {
            const model = window.page.editModel
            // A save that needs nothing more closes the window and takes its page and
            // model away: the id is read when the model takes it.
            let savedId = ""
            model.idChanged.connect(function() {
                const id = String(model.itemId)
                if (id !== "" && id !== "0")
                    savedId = id
            })
            const companies = PageStandIn.rows("companies/invoicing-list")
            verify(companies.length > 0)
            child(window.page, "invoicingCompany").itemId = String(companies[0].id)
            window.page.saveAndClose()
            tryVerify(function() { return savedId !== "" || (window.page && window.page.backButtonVisible) }, 20000)
            if (savedId === "")
                window.page.saveAndClose()
            tryVerify(function() { return savedId !== "" }, 20000)
            return savedId
        }

        // On a new order's page a dropped rate confirmation becomes that order in the same
        // page, no second order window; a saved order's page takes no drops.
        function test_newOrderPage() {
            const orderWindow = WindowFactory.editViewWindow("orders", 0)
            verify(orderWindow !== null)
            opened.push(orderWindow)
            const order = orderWindow.page.editModel
            tryCompare(order, "loading", false, 10000)
            const orderParser = child(orderWindow.page, "rateConfParser")
            compare(orderParser.dragAndDropEnabled, true)
            compare(orderParser.openOrderAfterAccept, false)
            const area = child(orderWindow.page, "rateConfDropArea")
            area.filesCount = 1
            area.fileDropped("on-new-order.pdf", RateConfFixture.demoPdf("RC-40018"))
            const preview = previewWindow("on-new-order.pdf")
            verify(preview !== null)
            tryVerify(function() { return !preview.page.editModel.loading }, 20000)
            const before = liveWindows().filter(function(other) { return other !== preview })
            const loadNumber = preview.page.editModel.loadNumber
            const id = savePreview(preview)
            tryCompare(order, "itemId", id, 10000)
            tryCompare(order, "loading", false, 10000)
            compare(order.isNew, false)
            compare(order.loadNumber, loadNumber)
            compare(liveWindows().filter(function(other) {
                return before.indexOf(other) < 0 && String(other.title).indexOf("Order") === 0
            }), [])
            compare(orderParser.dragAndDropEnabled, false)
            compare(area.enabled, false)
        }

        function test_previewForm() {
            const window = parsedPreview("form.pdf")
            const page = window.page
            const model = page.editModel
            compare(child(page, "loadNumber").text, model.loadNumber)
            const form = child(page, "previewForm")
            const pdfView = child(page, "pdfView")
            verify(form.width > 0)
            tryCompare(pdfView, "x", child(page, "previewStack").width + 5)
            PageScreenshot.waitForRendering(form)
            PageScreenshot.save(window.contentItem, "rateconf-preview-form")
        }

        // A picked customer fills the fields it shows; what its record lacks is emptied.
        function test_customerPicked() {
            const customers = PageStandIn.record("customers/list?limit=50&fields=id,name,email,mcNumber").items
            verify(customers.length > 1)
            const window = parsedPreview("picked.pdf")
            const page = window.page
            const email = child(page, "email")
            email.text = "someone@example.com"
            const target = customers.filter(function(customer) {
                return String(customer.id) !== String(page.editModel.customerModel.itemId)
            })[0]
            const legalName = child(page, "legalName")
            legalName.itemId = String(target.id)
            tryCompare(child(page, "mcNumber"), "text", target.mcNumber ? String(target.mcNumber) : "")
            compare(email.text, target.email ? String(target.email) : "")
            compare(child(page, "addCustomer").enabled, false)
        }

        // A bill-to party the company does not know yet: its parsed name, then the
        // customer made from the fields, after which they are no longer edited here.
        function test_customerCreated() {
            PageStandIn.script("POST", "orders/parse",
                               [{status: 200, body: {loadNumber: "NEW-CUST", billToCustomer: {name: "Nobody Yet"}}}])
            drop([["new-customer.pdf", RateConfFixture.demoPdf("RC-40017")]])
            const window = previewWindow("new-customer.pdf")
            verify(window !== null)
            const page = window.page
            const customer = page.editModel.customerModel
            tryVerify(function() { return !page.editModel.loading }, 20000)
            compare(customer.isNew, true)
            compare(child(page, "legalName").text, "Nobody Yet")
            const add = child(page, "addCustomer")
            compare(add.enabled, true)
            compare(child(page, "mcNumber").enabled, true)
            child(page, "mcNumber").text = "123456"
            const posts = PageStandIn.requests("customers", "POST")
            add.clicked()
            tryVerify(function() { return !customer.isNew }, 10000)
            compare(PageStandIn.requests("customers", "POST"), posts + 1)
            compare(PageStandIn.lastBody("customers", "POST").name, "Nobody Yet")
            compare(add.enabled, false)
            compare(child(page, "mcNumber").enabled, false)
        }

        // The new customer's address picked from a saved location in the popup.
        function test_addressFromLocation() {
            PageStandIn.script("POST", "orders/parse",
                               [{status: 200, body: {loadNumber: "NEW-ADDR", billToCustomer: {name: "Nobody Yet"}}}])
            drop([["address.pdf", RateConfFixture.demoPdf("RC-40017")]])
            const window = previewWindow("address.pdf")
            verify(window !== null)
            const page = window.page
            tryVerify(function() { return !page.editModel.loading }, 20000)
            compare(page.editModel.customerModel.isNew, true)
            const location = PageStandIn.record("locations/list?limit=1&fields=id,address,city").items[0]
            verify(location !== undefined)
            const popup = child(page, "locationsPopup")
            const lists = PageStandIn.requests("locations/list", "GET")
            child(page, "addressSearch").clicked()
            tryCompare(popup, "opened", true)
            tryVerify(function() { return PageStandIn.requests("locations/list", "GET") > lists })
            const locations = child(popup.contentItem, "locationsPage")
            tryVerify(function() { return locations.tableModel.rowCount() > 0 }, 10000)
            PageScreenshot.waitForRendering(popup.contentItem)
            PageScreenshot.save(window.contentItem, "rateconf-preview-locations")
            locations.rowDoubleClicked(String(location.id))
            tryCompare(popup, "visible", false)
            tryCompare(child(page, "address"), "text", String(location.address), 10000)
            // The zip look-up that follows the location may write the city as the zip
            // table spells it (capitals); either way it is the location's city.
            compare(child(page, "city").text.toUpperCase(), String(location.city).toUpperCase())
        }

        // A zip chosen for the new customer fills its city, state and country.
        function test_zipFillsAddress() {
            PageStandIn.script("POST", "orders/parse",
                               [{status: 200, body: {loadNumber: "NEW-ZIP", billToCustomer: {name: "Nobody Yet"}}}])
            drop([["zip.pdf", RateConfFixture.demoPdf("RC-40017")]])
            const window = previewWindow("zip.pdf")
            verify(window !== null)
            const page = window.page
            tryVerify(function() { return !page.editModel.loading }, 20000)
            compare(page.editModel.customerModel.isNew, true)
            const zip = PageStandIn.record("zips/list?limit=1&fields=zip,city,state").items[0]
            verify(zip !== undefined)
            child(page, "zip").itemId = String(zip.zip)
            tryCompare(child(page, "city"), "text", String(zip.city), 10000)
            compare(child(page, "state").text, String(zip.state))
        }

        // A stop added in the list is scrolled to the middle (or the form's end) and its
        // empty mandatory fields are marked.
        function test_addedStopScrolled_data() {
            return [
                {tag: "after the shipper", after: 0},
                {tag: "after the consignee", after: -1},
            ]
        }

        function test_addedStopScrolled(data) {
            const window = parsedPreview("added-stop.pdf")
            const page = window.page
            const stops = page.editModel.stopsModel
            const count = stops.rowCount()
            const form = child(page, "previewForm")
            compare(form.contentY, 0)
            // The marks the page sets after loading are in: the new stop's come from the add.
            const marks = child(page, "highlightRestartTimer")
            tryVerify(function() { return !marks.running })
            const after = data.after < 0 ? count - 1 : data.after
            child(child(page, "stop_" + after), "addStopButton").clicked()
            compare(stops.rowCount(), count + 1)
            tryVerify(function() { return form.contentY > 0 })
            tryVerify(function() { return findChild(page, "stop_" + (after + 1)) !== null })
            const added = child(page, "stop_" + (after + 1))
            // Centred in the form as it shows (a few pixels for the list's own spacing).
            tryVerify(function() {
                const middle = added.mapToItem(form, 0, 0).y + added.height / 2
                return Math.abs(middle - form.height / 2) <= 10 || form.contentY === form.contentHeight - form.height
            })
            tryCompare(child(added, "nameField"), "showsRequired", true)
        }

        function test_validators_data() {
            return [
                {tag: "temperature -120", field: "temperatureMin", text: "-120", acceptable: true},
                {tag: "temperature 45", field: "temperatureMax", text: "45", acceptable: true},
                {tag: "temperature empty", field: "temperatureMin", text: "", acceptable: true},
                {tag: "temperature lone minus", field: "temperatureMin", text: "-", acceptable: false},
                {tag: "temperature 1000", field: "temperatureMax", text: "1000", acceptable: false},
                {tag: "temperature 4.5", field: "temperatureMin", text: "4.5", acceptable: false},
                {tag: "mc 12", field: "mcNumber", text: "12", acceptable: false},
                {tag: "mc 123", field: "mcNumber", text: "123", acceptable: true},
                {tag: "dot 12", field: "dotNumber", text: "12", acceptable: false},
                {tag: "dot 123456789", field: "dotNumber", text: "123456789", acceptable: true},
                {tag: "five e-mails", field: "email", text: "a@x.com,b@x.com,c@x.com,d@x.com,e@x.com",
                 acceptable: true},
                {tag: "six e-mails", field: "email", text: "a@x.com,b@x.com,c@x.com,d@x.com,e@x.com,f@x.com",
                 acceptable: false},
            ]
        }

        function test_validators(data) {
            const window = parsedPreview("validators-" + data.tag + ".pdf")
            const field = child(window.page, data.field)
            field.text = data.text
            compare(field.acceptableInput, data.acceptable)
        }

        function test_milesAndRpm_data() {
            return [
                {tag: "negative miles", rate: 1000, miles: -1, text: "", rpm: 0},
                {tag: "no miles", rate: 1000, miles: 0, text: "0.000", rpm: 0},
                {tag: "400 miles", rate: 1000, miles: 400, text: "400.000", rpm: 2.5},
            ]
        }

        function test_milesAndRpm(data) {
            const window = parsedPreview("miles-" + data.tag + ".pdf")
            const model = window.page.editModel
            model.rate = data.rate
            model.loadedMiles = data.miles
            compare(child(window.page, "loadedMiles").text, data.text)
            compare(child(window.page, "rpm").money, data.rpm)
        }

        // The suggestions take the form's place and the document moves left, with Back shown.
        function test_suggestionsSwap() {
            const window = parsedPreview("swap.pdf")
            const page = window.page
            const stack = child(page, "previewStack")
            const pdfView = child(page, "pdfView")
            page.editModel.openSuggestLocationDialog()
            compare(stack.currentIndex, 1)
            compare(page.backButtonVisible, true)
            tryCompare(pdfView, "x", 0)
            tryCompare(stack, "x", pdfView.width + 5)
            PageScreenshot.waitForRendering(stack)
            PageScreenshot.save(window.contentItem, "rateconf-preview-suggestions")
            page.back()
            compare(stack.currentIndex, 0)
            compare(page.backButtonVisible, false)
            tryCompare(stack, "x", 0)
            tryCompare(pdfView, "x", stack.width + 5)
        }

        function test_removeStop() {
            const window = parsedPreview("remove.pdf")
            const stops = window.page.editModel.stopsModel
            const count = stops.rowCount()
            verify(count >= 2)
            const dialog = child(window.page, "removeStopDialog")
            dialog.stopIndex = -1
            dialog.accept()
            compare(stops.rowCount(), count)
            dialog.stopIndex = count - 1
            dialog.open()
            tryCompare(dialog, "opened", true)
            dialog.accept()
            tryCompare(dialog, "visible", false)
            compare(stops.rowCount(), count - 1)
        }

        // However the error dialog goes, the window goes with it.
        function test_parseErrorClosesWindow_data() {
            return [
                {tag: "ok button", how: "ok"},
                {tag: "closed without its button", how: "close"},
                {tag: "outside click", how: "outside"},
            ]
        }

        function test_parseErrorClosesWindow(data) {
            const window = parsedPreview("error-" + data.how + ".pdf")
            const dialog = child(window.page, "errorsDialog")
            window.page.editModel.parseError("The document holds no load")
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "Finished with errors")
            compare(dialog.detailedText, "The document holds no load")
            if (data.how === "ok")
                dialog.accept()
            else if (data.how === "close")
                dialog.close()
            else
                mouseClick(dialog.parent, 2, 2)
            tryCompare(window, "visible", false)
        }
    }
}
