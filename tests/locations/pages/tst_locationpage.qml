import QtQuick
import QtTest
import tms.test 1.0
import tms.utils 1.0

// The location page in the editor window against the stand-in: plain or place
// search fields by map provider, a place picked and saved, an address typed in
// ordinary case geocoded, the Address star by configuration, what starts a
// geocode, a loaded zip that keeps its city, the Trailer Pool tab and the records
// it opens, the map's centre and tiles, and the demo dispatcher's save.
Item {
    id: root

    width: 1000
    height: 900

    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")
    // The map provider and address rule each case starts from.
    property var savedProvider
    property var savedAddressRule
    property var savedUppercase

    Component {
        id: signalSpy

        SignalSpy {}
    }

    TestCase {
        name: "LocationPage"
        when: windowShown

        // The demo administrator's rights; the demo dispatcher's (locations without drop and hook).
        readonly property var dispatcherRights: [1, 5, 9, 21, 25, 26, 27, 29, 30, 31, 54, 55, 180]

        function initTestCase() {
            verify(PageStandIn.ready)
            // The settings a sign-in hands to the client, its date formats first.
            Config.setValue(Config.DateTimeFormat, "M/d/yyyy h:mm", 0, true)
            Config.setValue(Config.DateFormat, "M/d/yyyy", 0, true)
            PageStandIn.applyLoginConfig()
            WindowFactory.mainWindow = root
            savedProvider = Config.getValue(Config.MapProvider) ?? ""
            savedAddressRule = Config.getValue(Config.OrderLocationAddressRequired) ?? ""
            savedUppercase = Config.getValue(Config.UppercaseFields) ?? ""
        }

        function cleanup() {
            Config.setValue(Config.MapProvider, savedProvider, 0, true)
            Config.setValue(Config.OrderLocationAddressRequired, savedAddressRule, 0, true)
            Config.setValue(Config.UppercaseFields, savedUppercase, 0, true)
            PageStandIn.clearScripts()
            TestRights.set(4, [])
            const list = WindowFactory.windowsList
            for (let i = 0; i < list.length; ++i) {
                if (list[i])
                    list[i].destroy()
            }
            WindowFactory.windowsList = []
        }

        function openEditor(provider, rights) {
            verify(frame.status === Component.Ready, frame.errorString())
            Config.setValue(Config.MapProvider, provider || "", 0, true)
            if (rights === undefined)
                TestRights.set(4, [])
            else
                TestRights.set(1, rights)
            const page = createTemporaryObject(frame, root, {name: "locations", title: "Location", preferredWidth: 880,
                                                             height: 880})
            verify(page !== null)
            verify(page.item !== null)
            return page
        }

        function load(page, id) {
            page.load(id === undefined ? "" : String(id), id === undefined)
            tryCompare(page.editModel, "loading", false, 10000)
            compare(page.editModel.errorText(), "")
        }

        function field(page, name) {
            const found = findChild(page.item, name)
            verify(found !== null, name)
            return found
        }

        function typeInto(item, text) {
            mouseClick(item)
            tryVerify(function() { return item.activeFocus }, 5000, "focus in " + item.objectName)
            item.selectAll()
            for (const key of text)
                keyClick(key)
        }

        // A location of the administrator's company; the demo's first has three dropped trailers.
        function makeLocation(extra) {
            const record = Object.assign({name: "Test Dock", address: "1200 S Canal St", city: "CHICAGO", state: "IL",
                                          zip: "60607", country: "USA", latitude: 41.8665, longitude: -87.6392},
                                         extra || {})
            const id = PageStandIn.create("locations", record)
            verify(id > 0)
            return id
        }

        function saveAndWait(page) {
            const saved = signalSpy.createObject(root, {target: page.editModel, signalName: "saved"})
            mouseClick(findChild(page, "applyButton"))
            saved.wait(10000)
            compare(saved.signalArguments[0][0], true, page.editModel.errorText())
            saved.destroy()
        }

        function tilesOf(map) {
            const layer = map.children[0]
            const tiles = []
            for (let i = 0; i < layer.children.length; ++i) {
                if (layer.children[i].objectName === "mapTile")
                    tiles.push(layer.children[i])
            }
            return tiles
        }

        // Waits until the map shows every tile of its view.
        function waitForTiles(map) {
            tryVerify(function() {
                const tiles = tilesOf(map)
                return tiles.length > 0 && tiles.length === map.grid.rowCount()
                        && tiles.every(function(tile) { return tile.status === Image.Ready })
            }, 10000, "the map's tiles")
        }

        function test_fieldsPerProvider_data() {
            return [
                {tag: "no provider", provider: "", plain: true},
                {tag: "google", provider: "google", plain: true},
                {tag: "trimble", provider: "trimble", plain: false},
            ]
        }

        function test_fieldsPerProvider(data) {
            const page = openEditor(data.provider)
            load(page, makeLocation())
            for (const name of ["name", "address"]) {
                compare(findChild(page.item, name) !== null, data.plain, name)
                const suggestion = "suggestion" + name.charAt(0).toUpperCase() + name.substring(1)
                compare(findChild(page.item, suggestion) !== null, !data.plain, suggestion)
            }
            const shown = field(page, data.plain ? "name" : "suggestionName")
            compare(shown.text, "Test Dock")
            // Either form saves.
            page.editModel.comments = "checked " + data.tag
            saveAndWait(page)
        }

        // A place found by name fills the record (its "US" named USA by the country
        // field) and is saved with its texts and its own position; neither list pops
        // up for the texts the place set.
        function test_placePickedAndSaved() {
            const page = openEditor("trimble")
            load(page)
            // Each change of the text searches (typed, then upper-cased): both get the place.
            const place = {status: 200, body: [{
                source: "places", id: "P-1001", name: "Dallas Union Station", address: "400 S Houston St",
                city: "DALLAS", state: "TX", zip: "75202", country: "US", latitude: 32.7757, longitude: -96.8083}]}
            PageStandIn.script("GET", "locations/search", [place, place])
            const name = field(page, "suggestionName")
            const searches = PageStandIn.requests("locations/search", "GET")
            mouseClick(name.textField)
            for (const key of "Dalla")
                keyClick(key)
            tryVerify(function() { return name.popup.opened }, 10000)
            const searched = PageStandIn.requests("locations/search", "GET")
            verify(searched > searches)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "location-name-suggestions")
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            const model = page.editModel
            tryCompare(model, "country", "USA")
            compare(model.name, "DALLAS UNION STATION")
            compare(model.address, "400 S HOUSTON ST")
            compare(field(page, "suggestionAddress").text, "400 S HOUSTON ST")
            compare([model.city, model.state, model.zip], ["DALLAS", "TX", "75202"])
            compare(field(page, "country").text, "USA")
            compare([model.latitude, model.longitude], [32.7757, -96.8083])
            compare(field(page, "latitude").text, "32.7757")
            verify(!field(page, "suggestionAddress").popup.opened)
            verify(!name.popup.opened)
            // The texts the place set start no search.
            compare(PageStandIn.requests("locations/search", "GET"), searched)
            const map = field(page, "map")
            verify(map.pin.visible)
            compare(map.grid.center.latitude, 32.7757)

            const posts = PageStandIn.requests("locations", "POST")
            saveAndWait(page)
            compare(PageStandIn.requests("locations", "POST"), posts + 1)
            const body = PageStandIn.lastBody("locations", "POST")
            compare(body.name, "DALLAS UNION STATION")
            compare(body.address, "400 S HOUSTON ST")
            compare(body.country, "USA")
            compare(body.zip, "75202")
            compare([body.latitude, body.longitude], [32.7757, -96.8083])
            verify(model.itemId !== "")
            waitForTiles(map)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "location-place-saved")
        }

        // Typed as a user types it, the address geocodes at the stand-in, which
        // matches the place without regard to case.
        function test_typedAddressGeocodes_data() {
            return [
                {tag: "upper-cased fields", uppercase: "1", address: "400 S HOUSTON ST"},
                {tag: "fields as typed", uppercase: "0", address: "400 S Houston St"},
            ]
        }

        function test_typedAddressGeocodes(data) {
            Config.setValue(Config.UppercaseFields, data.uppercase, 0, true)
            const page = openEditor("")
            load(page)
            const model = page.editModel
            typeInto(field(page, "name"), "Union Station Dock")
            typeInto(field(page, "address"), "400 S Houston St")
            keyClick(Qt.Key_Tab)
            compare(model.address, data.address)
            const geocodes = PageStandIn.requests("maps/geocode", "POST")
            const zip = field(page, "zip")
            typeInto(zip.textField, "75202")
            tryCompare(zip, "zip", "75202", 10000)
            // The chosen zip fills city, state and country and geocodes the address.
            tryCompare(model, "city", "DALLAS", 10000)
            compare([model.state, model.country], ["TX", "USA"])
            tryVerify(function() { return !isNaN(model.latitude) }, 10000, "the geocoded position")
            compare([model.latitude, model.longitude], [32.7757, -96.8083])
            verify(PageStandIn.requests("maps/geocode", "POST") > geocodes)
            const body = PageStandIn.lastBody("maps/geocode", "POST")
            compare(body.address, data.address)
            compare(body.country, "USA")
            saveAndWait(page)
            compare(PageStandIn.lastBody("locations", "POST").address, data.address)
        }

        function test_addressStar_data() {
            return [
                {tag: "required", rule: "1", label: "Address*", saves: false},
                {tag: "not required", rule: "0", label: "Address", saves: true},
                {tag: "not set", rule: "", label: "Address", saves: true},
            ]
        }

        function test_addressStar(data) {
            Config.setValue(Config.OrderLocationAddressRequired, data.rule, 0, true)
            const page = openEditor("")
            load(page, makeLocation())
            compare(field(page, "addressLabel").text, data.label)
            page.editModel.address = ""
            const path = "locations/" + page.editModel.itemId
            const puts = PageStandIn.requests(path, "PUT")
            mouseClick(findChild(page, "applyButton"))
            if (data.saves) {
                tryCompare(page.editModel, "loading", false)
                tryVerify(function() { return PageStandIn.requests(path, "PUT") === puts + 1 }, 10000)
            } else {
                tryCompare(page.notifier, "text", "Please fill all required fields correctly.")
                verify(field(page, "address").showsRequired)
                compare(PageStandIn.requests(path, "PUT"), puts)
                PageScreenshot.waitForRendering(page)
                PageScreenshot.save(page, "location-address-required")
            }
        }

        // What asks the model for a geocode: editing the address (plain: when
        // acceptable; suggestion field: always), the city or the state; a zip change
        // while a country is shown. The name never does, nor an unacceptable state.
        function test_geocodeTriggers_data() {
            return [
                {tag: "plain address", provider: "", field: "address", keys: "401 S Houston St", geocodes: true},
                {tag: "suggestion address", provider: "trimble", field: "suggestionAddress", keys: "401 S Houston",
                 geocodes: true},
                {tag: "city", provider: "", field: "city", keys: "Cicero", geocodes: true},
                {tag: "state", provider: "", field: "state", keys: "in", geocodes: true},
                {tag: "state of one letter", provider: "", field: "state", keys: "i", geocodes: false},
                {tag: "name", provider: "", field: "name", keys: "Other Dock", geocodes: false},
                {tag: "suggestion name", provider: "trimble", field: "suggestionName", keys: "Other", geocodes: false},
                {tag: "zip with a country", provider: "", zip: "75201", geocodes: true},
            ]
        }

        function test_geocodeTriggers(data) {
            const page = openEditor(data.provider)
            load(page, makeLocation())
            const model = page.editModel
            const moves = signalSpy.createObject(root, {target: model, signalName: "lonLatChanged"})
            const geocodes = PageStandIn.requests("maps/geocode", "POST")
            if (data.zip !== undefined) {
                model.zip = data.zip
            } else {
                const input = field(page, data.field)
                typeInto(input.textField !== undefined ? input.textField : input, data.keys)
                keyClick(Qt.Key_Tab)
            }
            if (data.geocodes) {
                tryVerify(function() { return PageStandIn.requests("maps/geocode", "POST") > geocodes }, 10000)
                verify(moves.count > 0)
            } else {
                wait(0)
                compare(moves.count, 0)
                compare(PageStandIn.requests("maps/geocode", "POST"), geocodes)
                compare([model.latitude, model.longitude], [41.8665, -87.6392])
            }
            moves.destroy()
        }

        // A zip that comes with a stored location keeps the stored city, state and
        // country, whatever its look-up says; a zip the user picks fills them.
        function test_loadedZipKeepsCity() {
            const page = openEditor("")
            load(page, makeLocation({city: "CICERO"}))
            const model = page.editModel
            const zip = field(page, "zip")
            tryVerify(function() { return zip.city !== "" }, 10000, "the zip's look-up")
            compare(zip.city, "CHICAGO")
            compare(zip.loaded, true)
            compare([model.city, model.state, model.country], ["CICERO", "IL", "USA"])
            typeInto(zip.textField, "75201")
            tryCompare(model, "zip", "75201", 10000)
            tryCompare(model, "city", "DALLAS", 10000)
            compare(model.state, "TX")
        }

        function test_trailerPoolTab() {
            const page = openEditor("")
            load(page)
            const poolTab = page.item.tabPanelModel.data[1]
            compare(poolTab.text, "Trailer Pool")
            compare(poolTab.iconName, "trailer_pool")
            compare(poolTab.enabled, false)
            compare(poolTab.counter, 0)

            // The demo's first location: three trailers, counted before the tab is opened.
            load(page, 1)
            compare(page.editModel.name.indexOf("Lakeside Cold Storage"), 0)
            verify(poolTab.enabled)
            tryCompare(poolTab, "counter", 3, 10000)
            const loader = field(page, "trailerPoolTableLoader")
            compare(loader.item, null)
            waitForTiles(field(page, "map"))
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "location-general")

            const selects = PageStandIn.requests("trailer-pool", "GET")
            mouseClick(findChild(page, "tabRow1"))
            verify(loader.item !== null)
            tryCompare(loader.item, "rowCount", 3, 10000)
            tryVerify(function() { return PageStandIn.requests("trailer-pool", "GET") === selects + 1 }, 10000)
            mouseClick(findChild(page, "tabRow0"))
            mouseClick(findChild(page, "tabRow1"))
            tryVerify(function() { return PageStandIn.requests("trailer-pool", "GET") === selects + 2 }, 10000)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "location-trailer-pool")

            // A location without drops shows no counter.
            load(page, makeLocation())
            tryCompare(poolTab, "counter", 0, 10000)
        }

        // The shown columns in the pool's order: Trailer, Truck, Drop Date, Days Idle,
        // Driver, Coordinator, User, Order ID, Trailer Type.
        function test_poolDoubleClick_data() {
            return [
                {tag: "trailer", column: 0, name: "Trailer", editor: "Trailer", key: "trailerId"},
                {tag: "truck", column: 1, name: "Truck", editor: "Truck", key: "truckId"},
                {tag: "driver", column: 4, name: "Driver", editor: "Driver", key: "driverId"},
                {tag: "order", column: 7, name: "Order", editor: "Order", key: "orderId"},
                {tag: "drop date", column: 2, name: "dropDate"},
                {tag: "days idle", column: 3, name: ""},
                {tag: "driver without id", column: 4, name: "Driver", scripted: true},
            ]
        }

        function test_poolDoubleClick(data) {
            const page = openEditor("")
            load(page, 1)
            const poolTab = page.item.tabPanelModel.data[1]
            tryCompare(poolTab, "counter", 3, 10000)
            if (data.scripted) {
                PageStandIn.script("GET", "locations/" + page.editModel.itemId + "/trailer-pool", [{status: 200, body: [
                    {trailer: "X1", truck: "T9", driver: "", dropDate: "2026-12-18T08:00:00", daysIdle: 1,
                     trailerId: 5, truckId: 6, orderId: 7}]}])
            }
            mouseClick(findChild(page, "tabRow1"))
            const table = field(page, "trailerPoolTableLoader").item
            tryCompare(table, "rowCount", data.scripted ? 1 : 3, 10000)
            compare(table.columnName(data.column), data.name)
            const content = findChild(table, "contentTable")
            // Scrolled to the column, as a user scrolls to it.
            content.positionViewAtColumn(data.column, TableView.Contain)
            PageScreenshot.waitForRendering(table)
            const cell = content.itemAtCell(Qt.point(data.column, 0))
            verify(cell !== null)
            const before = WindowFactory.windowsList.filter(w => w !== null).length
            const selects = PageStandIn.requests("trailer-pool", "GET")
            mouseDoubleClickSequence(cell, 10, 10)
            const windows = WindowFactory.windowsList.filter(w => w !== null)
            if (data.editor === undefined) {
                compare(windows.length, before)
                return
            }
            const id = page.editModel.trailerPoolModel[data.key](0)
            verify(id > 0)
            const window = WindowFactory.findWindow(data.editor + " - " + id)
            verify(window !== null, data.editor + " - " + id)
            compare(window.page.name, data.editor.toLowerCase() + "s")
            compare(window.page.parentAnalyticName, "Location/Trailer Pool")
            // A save in that window reloads the pool.
            window.page.saved()
            tryVerify(function() { return PageStandIn.requests("trailer-pool", "GET") === selects + 1 }, 10000)
        }

        function test_mapCentre_data() {
            return [
                {tag: "no position", record: {address: "1 Nowhere Rd", city: "NOWHERE", state: "ZZ", zip: "99999",
                                              latitude: null, longitude: null},
                 pin: false, latitude: 41.829511, longitude: -87.7805177},
                {tag: "a position", record: {}, pin: true, latitude: 41.8665, longitude: -87.6392},
            ]
        }

        function test_mapCentre(data) {
            const page = openEditor("")
            load(page, makeLocation(data.record))
            const map = field(page, "map")
            compare(map.height, 300)
            compare(map.zoomLevel, 17)
            tryCompare(map.grid, "pinVisible", data.pin)
            compare(map.grid.center.latitude, data.latitude)
            compare(map.grid.center.longitude, data.longitude)
            compare(field(page, "latitude").text, data.pin ? String(data.latitude) : "")
            compare(field(page, "longitude").text, data.pin ? String(data.longitude) : "")
            if (data.pin) {
                // The pin's foot on the centre: a quarter of its width in, at its bottom.
                compare(map.pin.x + map.pin.width / 4, map.width / 2)
                compare(map.pin.y + map.pin.height, map.height / 2)
            }
            waitForTiles(map)
            compare(map.errorString, "")
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(map, "location-map-" + (data.pin ? "pin" : "fallback"))
        }

        // Tiles that fail to load are reported on the map; the page goes on.
        function test_failingTiles_data() {
            return [
                {tag: "404", host: "/osm/missing/", message: "The map could not be loaded from "},
                {tag: "garbage", host: "/maps/api/js?tile=", message: "The map could not be loaded from "},
                {tag: "no server", host: "", message: "No map tile server is set."},
                {tag: "not an address", host: "tiles", message: "The map tile server \"tiles\" is not an http or https address."},
            ]
        }

        function test_failingTiles(data) {
            const page = openEditor("")
            load(page, makeLocation())
            const map = field(page, "map")
            const good = map.grid.tileHost
            const origin = good.substring(0, good.indexOf("/osm/tiles/"))
            const host = data.host.startsWith("/") ? origin + data.host : data.host
            map.plugin = Qt.createQmlObject('import QtQml; QtObject { property var parameters }', map)
            map.plugin.parameters = {"osm.mapping.custom.host": host}
            compare(map.grid.tileHost, host)
            tryVerify(function() { return map.errorString.indexOf(data.message) === 0 }, 10000, map.errorString)
            const notifier = map.notifier
            verify(notifier.visible)
            compare(notifier.text, map.errorString)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(map, "location-map-error-" + data.tag.replace(/ /g, "-"))
            page.editModel.comments = "tiles " + data.tag
            saveAndWait(page)
        }

        // An unfinished time in the hours blocks the save; the field is flagged.
        function test_badTimeBlocksSave() {
            const page = openEditor("")
            load(page, makeLocation())
            const card = field(page, "openHours")
            mouseClick(findChild(card, "dayButton1"))
            const open = findChild(card, "openTime1").textField
            typeInto(open, "7:5")
            keyClick(Qt.Key_Tab)
            const path = "locations/" + page.editModel.itemId
            const puts = PageStandIn.requests(path, "PUT")
            mouseClick(findChild(page, "applyButton"))
            tryCompare(page.notifier, "text", "Please fill all required fields correctly.")
            verify(open.showsRequired)
            compare(PageStandIn.requests(path, "PUT"), puts)
        }

        // Another user changes the contact while the window is open; this window's
        // own change of it is refused, and the window offers to read the record
        // again: Reload shows the other user's contact, which stays stored.
        function test_changedElsewhereOffersReload() {
            const page = openEditor("")
            const id = makeLocation({contact: "Lee"})
            load(page, id)
            const path = "locations/" + id
            compare(PageStandIn.send("PUT", path, {contact: "Jordan"}), 200)
            const contact = field(page, "contact")
            typeInto(contact, "Robin")
            keyClick(Qt.Key_Tab)
            mouseClick(findChild(page, "applyButton"))
            tryVerify(function() { return findChild(page.contentItem, "reloadDialog") !== null
                                          && findChild(page.contentItem, "reloadDialog").opened }, 10000,
                      "no offer to reload")
            verify(page.notifier.text.indexOf("Another user changed \"contact\"") === 0, page.notifier.text)
            compare(PageStandIn.record(path).contact, "Jordan")
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "location-changed-elsewhere")
            mouseClick(findChild(page.contentItem, "reloadChoice"))
            tryCompare(page.editModel, "loading", false, 10000)
            tryCompare(contact, "text", "Jordan")
            compare(page.modified, false)
            compare(PageStandIn.record(path).contact, "Jordan")
        }

        // A save that meets no other user's change offers nothing.
        function test_ownSaveOffersNoReload() {
            const page = openEditor("")
            load(page, makeLocation({contact: "Lee"}))
            typeInto(field(page, "contact"), "Robin")
            keyClick(Qt.Key_Tab)
            saveAndWait(page)
            const dialog = findChild(page.contentItem, "reloadDialog")
            verify(dialog === null || !dialog.opened)
        }

        // The demo dispatcher keeps locations but may not change Drop and Hook: the
        // box shows the stored state disabled, and an edited address geocodes and saves.
        function test_dispatcherSaves() {
            verify(PageStandIn.signInAs("dispatcher@northwind.example", 1, dispatcherRights))
            try {
                const page = openEditor("", dispatcherRights)
                // The demo's second location (Des Moines), which no other case changes.
                load(page, 2)
                const model = page.editModel
                compare(model.name.indexOf("Prairie Grain Terminal"), 0)
                const dropAndHook = field(page, "dropAndHook")
                compare(dropAndHook.enabled, false)
                compare(dropAndHook.checked, model.dropAndHook)
                const puts = PageStandIn.requests("locations/2", "PUT")
                const geocodes = PageStandIn.requests("maps/geocode", "POST")
                typeInto(field(page, "address"), "460 Elevator Rd")
                keyClick(Qt.Key_Tab)
                tryVerify(function() { return PageStandIn.requests("maps/geocode", "POST") > geocodes }, 10000)
                tryVerify(function() { return !isNaN(model.latitude) }, 10000, "the geocoded position")
                saveAndWait(page)
                compare(model.errorText(), "")
                compare(PageStandIn.requests("locations/2", "PUT"), puts + 1)
                verify(!PageStandIn.lastBody("locations/2", "PUT").hasOwnProperty("dropAndHook"))
                waitForTiles(field(page, "map"))
                PageScreenshot.waitForRendering(page)
                PageScreenshot.save(page, "location-dispatcher")
            } finally {
                verify(PageStandIn.signInAs("admin@northwind.example", 4, []))
            }
        }
    }
}
