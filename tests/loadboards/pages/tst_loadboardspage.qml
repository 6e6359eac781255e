import QtQuick
import QtTest
import tms.enums 1.0
import tms.test 1.0
import tms.utils 1.0

// The Load Boards window against the stand-in as the demo dispatcher: the company
// chosen as its list arrives, when Search may be clicked, a search with its two
// tables in step, a load opened in the side dialog with its route (a recording map
// in place of the web map), and a Truckstop load booked through the suggested
// locations into a new order window.
Item {
    id: root

    width: 1200
    height: 800

    property Component pageComponent: Qt.createComponent("qrc:/qml/pages/loadboards/LoadBoardsPage.qml")

    // Counts what the dialog asks of the map.
    Component {
        id: recordingMap

        Item {
            property int clears: 0
            property int added: 0
            property int calculated: 0
            property var routes: []

            function clear(routeId) {
                clears += 1
            }
            function addLocation(location, routeId) {
                added += 1
                routes.push(routeId)
            }
            function calculate() {
                calculated += 1
            }
        }
    }

    TestCase {
        name: "LoadBoardsPage"
        when: windowShown

        readonly property var dispatcherRights: [1, 5, 9, 21, 25, 26, 27, 29, 30, 31, 54, 55, 85, 86, 87, 180, 232, 233,
                                                 250, 251, 252]

        function initTestCase() {
            verify(PageStandIn.ready)
            Config.setValue(Config.DateTimeFormat, "M/d/yyyy h:mm", 0, true)
            Config.setValue(Config.DateFormat, "M/d/yyyy", 0, true)
            PageStandIn.applyLoginConfig()
            verify(PageStandIn.signInAs("dispatcher@northwind.example", 1, dispatcherRights))
            TestRights.set(1, dispatcherRights)
            WindowFactory.mainWindow = root
        }

        function cleanup() {
            const list = WindowFactory.windowsList
            for (let i = 0; i < list.length; ++i) {
                if (list[i])
                    list[i].destroy()
            }
            WindowFactory.windowsList = []
        }

        function openPage() {
            verify(pageComponent.status === Component.Ready, pageComponent.errorString())
            const page = createTemporaryObject(pageComponent, root, {width: 1200, height: 800})
            verify(page)
            const boards = findChild(page, "boards")
            verify(boards)
            // The company list arrives and its first company is chosen.
            tryVerify(() => boards.companyId !== 0, 10000)
            tryVerify(() => boards.providersModel.displayText !== "", 10000)
            return page
        }

        function pickSuggestion(field, text) {
            field.textField.forceActiveFocus()
            for (const key of text)
                keyClick(key)
            // The field's 500 ms wait, driven here.
            verify(field.searchTimer.running)
            field.searchTimer.stop()
            field.updateSuggestion(field.text)
            tryVerify(() => field.popup.opened, 10000)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            tryVerify(() => field.validInput, 5000)
        }

        // Every condition met but the one a row leaves out.
        function test_searchEnabling_data() {
            return [
                {tag: "all met", missing: ""},
                {tag: "origin not resolved", missing: "originZip"},
                {tag: "no company", missing: "company"},
                {tag: "origin typed, not picked", missing: "originPicked"},
                {tag: "destination typed, not picked", missing: "destinationPicked"},
                {tag: "no load board ticked", missing: "providers"},
                {tag: "no equipment type", missing: "equipment"},
            ]
        }

        function test_searchEnabling(data) {
            const page = openPage()
            const boards = findChild(page, "boards")
            const origin = findChild(page, "origin")
            const destination = findChild(page, "destination")
            const equipment = findChild(page, "equipmentType")
            boards.originZip = data.missing === "originZip" ? "" : "75201"
            if (data.missing === "company")
                boards.companyId = 0
            origin.text = "DALLAS, TX"
            origin.selected = data.missing !== "originPicked"
            if (data.missing === "destinationPicked") {
                destination.text = "HOUSTON"
                destination.selected = false
            }
            if (data.missing === "providers") {
                const providers = boards.providersModel
                for (let i = 0; i < providers.rowCount(); ++i)
                    providers.setData(providers.index(i, 0), false, 258)
            }
            equipment.itemId = data.missing === "equipment" ? "" : "R"
            const search = findChild(page, "searchButton")
            compare(search.enabled, data.missing === "")
            // The pager's refresh follows the same rule.
            compare(findChild(page, "resultsTable").refreshEnabled, search.enabled)
        }

        function test_suggestionsWaitForSearch() {
            const page = openPage()
            const boards = findChild(page, "boards")
            const origin = findChild(page, "origin")
            origin.textField.forceActiveFocus()
            keyClick("A")
            keyClick("u")
            verify(!origin.searchTimer.running)
            keyClick("s")
            verify(origin.searchTimer.running)
            for (const key of "tin")
                keyClick(key)
            compare(origin.searchTimer.interval, 500)
            // A text not asked for before: answers are kept per text.
            const before = PageStandIn.requests("locations/search", "GET")
            // While a search runs the page is disabled (the field loses its unpicked text)
            // and the field's ask is dropped.
            boards.processing = true
            origin.searchTimer.stop()
            origin.updateSuggestion("Austin")
            wait(50)
            compare(PageStandIn.requests("locations/search", "GET"), before)
            boards.processing = false
            origin.updateSuggestion("Austin")
            tryVerify(() => PageStandIn.requests("locations/search", "GET") === before + 1, 5000,
                      "asked " + (PageStandIn.requests("locations/search", "GET") - before))
        }

        // Searches the one board named, from Dallas, for the page's default equipment.
        function searchBoard(page, board) {
            const boards = findChild(page, "boards")
            const providers = boards.providersModel
            for (let i = 0; i < providers.rowCount(); ++i)
                providers.setData(providers.index(i, 0), providers.data[i].name === board, 258)
            pickSuggestion(findChild(page, "origin"), "Dallas")
            if (findChild(page, "equipmentType").itemId === "")
                boards.equipmentType = "R"
            const search = findChild(page, "searchButton")
            tryVerify(() => search.enabled)
            mouseClick(search)
            tryCompare(boards, "processing", false, 15000)
            tryVerify(() => findChild(page, "resultsTable").rowCount > 0, 10000)
        }

        function test_datBookingCancelledFromItsCell() {
            const page = openPage()
            const boards = findChild(page, "boards")
            searchBoard(page, "DAT One")
            const actions = findChild(page, "actionsTable")
            const cell = findChild(actions, "bookButton")
            verify(cell)
            compare(cell.text, "Book")
            mouseClick(cell)
            // The board waits for the broker: the running booking may be cancelled, and only that.
            tryCompare(cell, "text", "Cancel", 10000)
            verify(cell.enabled)
            verify(boards.bookProcessing)
            verify(!findChild(page, "searchButton").enabled)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "load-boards-cancelable")
            mouseClick(cell)
            tryCompare(boards, "bookProcessing", false, 15000)
            // A cancelled load may be booked again; no order was made.
            tryCompare(cell, "text", "Book")
            verify(cell.enabled)
            compare(findChild(page, "suggestDialog").opened, false)
        }

        function test_tablesInStepAndDialogBook() {
            const page = openPage()
            const boards = findChild(page, "boards")
            searchBoard(page, "Truckstop")
            const results = findChild(page, "resultsTable")
            const actions = findChild(page, "actionsTable")
            compare(actions.rowCount, results.rowCount)
            // One row current in both; the action column scrolls with the results.
            results.currentRow = 2
            compare(actions.selection.selectedRows, [2])
            results.contentTable.contentY = 40
            compare(actions.contentTable.contentY, 40)

            // Book from the dialog: the viewed row is booked and the dialog closes at once.
            const dialog = findChild(page, "loadDialog")
            dialog.mapComponent = recordingMap
            actions.view(1)
            tryCompare(dialog, "opened", true, 10000)
            compare(results.currentRow, 1)
            compare(actions.selection.selectedRows, [1])
            const book = findChild(dialog.contentItem, "dialogBookButton")
            verify(book.enabled)
            mouseClick(book)
            tryCompare(dialog, "visible", false)
            tryVerify(() => boards.bookProcessing || findChild(page, "suggestDialog").opened, 10000)
            compare(boards.loadBoard.loadNumber, "TS-1-105")
        }

        // A load offered without a customer, booked with every board ticked (as they
        // come): the customer is asked where the order takes it, a DAT booking, and
        // the one picked is billed.
        function test_customerAskedWhereBilled_data() {
            return [
                {tag: "Truckstop load", source: "TruckStop", asked: false, billed: 0},
                {tag: "DAT load", source: "DAT", asked: true, billed: 42},
            ]
        }

        function test_customerAskedWhereBilled(data) {
            const page = openPage()
            const boards = findChild(page, "boards")
            const providers = boards.providersModel
            for (let i = 0; i < providers.rowCount(); ++i)
                verify(providers.data[i].checked, providers.data[i].name)
            verify(boards.containsDatProvider())
            const place = city => ({name: city + " Dock", timeZone: "CT", lat: 32.78, lon: -96.8,
                                    address: {street: "1 Main St", city: city, state: "TX", zip: "75201", country: "US"}})
            const stop = (type, city) => ({type: type, location: place(city), scheduledDateFrom: "2026-12-22T18:00:00",
                                           scheduledDateTo: "2026-12-22T18:00:00", commodity: "Steel"})
            const offered = {source: data.source, loadNumber: "C-1", rate: 900, loadedMiles: 450, weight: 40000,
                             equipmentType: "V", providerId: 3, isBookable: true, _bookDetails: {reference: "C-1"},
                             stops: [stop("Pickup", "DALLAS"), stop("Delivery", "HOUSTON")]}
            PageStandIn.script("POST", "load-boards/search", [{status: 200, body: {loads: [offered], errors: []}}])
            PageStandIn.script("POST", "load-boards/book",
                               [{status: 200, body: {status: "Booked"},
                                 job: {queue: "load-boards", progress: [50], stepMs: 20}}])
            // Saved locations near the stops, none the same: the user chooses.
            const other = {id: 1, name: "Saved", address: "9 Side St", city: "DALLAS", state: "TX", zip: "75201", country: "US"}
            PageStandIn.script("POST", "orders/match-stops-locations",
                               [{status: 200, body: [{itemId: 0, locations: [other]}, {itemId: 1, locations: [other]}]}])
            PageStandIn.script("POST", "orders", [{status: 200, body: {id: 1}}])
            pickSuggestion(findChild(page, "origin"), "Dallas")
            if (findChild(page, "equipmentType").itemId === "")
                boards.equipmentType = "R"
            const search = findChild(page, "searchButton")
            tryVerify(() => search.enabled)
            mouseClick(search)
            tryCompare(boards, "processing", false, 15000)
            const actions = findChild(page, "actionsTable")
            tryCompare(actions, "rowCount", 1, 10000)
            const windows = WindowFactory.windowsList.length
            actions.book(0)
            const suggest = findChild(page, "suggestDialog")
            tryCompare(suggest, "opened", true, 20000)
            compare(suggest.customerFieldVisible, data.asked)
            if (data.asked)
                suggest.customerId = 42
            PageScreenshot.waitForRendering(suggest.contentItem)
            PageScreenshot.save(suggest.contentItem, "load-boards-customer-" + data.source)
            tryVerify(() => findChild(suggest.contentItem, "okButton").enabled)
            mouseClick(findChild(suggest.contentItem, "okButton"))
            tryVerify(() => WindowFactory.windowsList.length > windows, 20000)
            compare(PageStandIn.lastBody("/orders", "POST").billCustomerId, data.billed)
            PageStandIn.clearScripts()
        }

        function test_searchAndBook() {
            const page = openPage()
            const boards = findChild(page, "boards")
            const search = findChild(page, "searchButton")
            verify(!search.enabled)

            pickSuggestion(findChild(page, "origin"), "Dallas")
            verify(boards.originZip !== "")
            verify(findChild(page, "originRadius").enabled)
            verify(!findChild(page, "destinationRadius").enabled)
            const equipment = findChild(page, "equipmentType")
            if (equipment.itemId === "")
                boards.equipmentType = "R"
            tryVerify(() => search.enabled)

            // A destination typed but not picked holds the search back.
            const destination = findChild(page, "destination")
            destination.textField.forceActiveFocus()
            keyClick("H")
            keyClick("o")
            verify(!search.enabled)
            findChild(page, "origin").textField.forceActiveFocus()
            tryCompare(destination, "text", "")
            tryVerify(() => search.enabled)

            mouseClick(search)
            tryCompare(boards, "processing", false, 15000)
            const results = findChild(page, "resultsTable")
            const actions = findChild(page, "actionsTable")
            tryVerify(() => results.rowCount > 0, 10000)
            compare(actions.rowCount, results.rowCount)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "load-boards-results")

            // View the first load: the side dialog with its route on a recording map.
            const dialog = findChild(page, "loadDialog")
            dialog.mapComponent = recordingMap
            tryVerify(() => dialog.map !== null)
            actions.view(0)
            tryCompare(dialog, "opened", true, 10000)
            tryVerify(() => dialog.map.calculated === 1, 5000)
            verify(dialog.map.clears >= 1)
            verify(dialog.map.added >= 2)
            compare(dialog.map.routes[0], 2)
            compare(results.currentRow, 0)
            compare(findChild(dialog.contentItem, "notes").visible, boards.loadBoard.notes !== "")
            PageScreenshot.waitForRendering(dialog.contentItem)
            PageScreenshot.save(dialog.contentItem, "load-board-dialog")
            dialog.close()
            tryCompare(dialog, "visible", false)

            // Book a Truckstop load: its stops are confirmed, then the order window opens.
            const providers = boards.providersModel
            for (let i = 0; i < providers.rowCount(); ++i)
                providers.setData(providers.index(i, 0), providers.data[i].name === "Truckstop", 258)
            mouseClick(search)
            tryCompare(boards, "processing", false, 15000)
            tryVerify(() => results.rowCount > 0, 10000)
            const row = 0
            const windows = WindowFactory.windowsList.length
            actions.book(row)
            const suggest = findChild(page, "suggestDialog")
            tryVerify(() => suggest.opened || WindowFactory.windowsList.length > windows, 20000)
            if (suggest.opened) {
                compare(suggest.customerFieldVisible, boards.customerAsked())
                if (suggest.customerFieldVisible && suggest.customerId === 0)
                    suggest.customerId = boards.getCurrentCustomerId() || 1
                PageScreenshot.waitForRendering(suggest.contentItem)
                PageScreenshot.save(suggest.contentItem, "load-boards-suggest")
                tryVerify(() => findChild(suggest.contentItem, "okButton").enabled)
                mouseClick(findChild(suggest.contentItem, "okButton"))
            }
            tryVerify(() => WindowFactory.windowsList.length > windows, 20000)
        }
    }
}
