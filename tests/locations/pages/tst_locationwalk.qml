import QtQuick
import QtTest
import tms.test 1.0
import tms.utils 1.0

// A new user's walk over the demo company, as the main menu opens it: the
// administrator opens the Locations list, double-clicks a demo location, sees the
// pin on the map, moves the address to another gazetteer place and saves, opens
// Monday to Friday 08:00-17:00 with "Copy to all", and from the Trailer Pool opens
// the order a dropped trailer came with.
Item {
    id: root

    width: 400
    height: 300

    Component {
        id: signalSpy

        SignalSpy {}
    }

    TestCase {
        name: "LocationWalk"
        when: windowShown

        function initTestCase() {
            verify(PageStandIn.ready)
            // The settings a sign-in hands to the client, its date formats first.
            Config.setValue(Config.DateTimeFormat, "M/d/yyyy h:mm", 0, true)
            Config.setValue(Config.DateFormat, "M/d/yyyy", 0, true)
            PageStandIn.applyLoginConfig()
            WindowFactory.mainWindow = root
            TestRights.set(4, [])
            Config.setValue(Config.MapProvider, "", 0, true)
        }

        function cleanupTestCase() {
            const list = WindowFactory.windowsList
            for (let i = 0; i < list.length; ++i) {
                if (list[i])
                    list[i].destroy()
            }
            WindowFactory.windowsList = []
        }

        function mapTiles(map) {
            const layer = map.children[0]
            const tiles = []
            for (let i = 0; i < layer.children.length; ++i) {
                if (layer.children[i].objectName === "mapTile")
                    tiles.push(layer.children[i])
            }
            return tiles
        }

        function waitForMap(map) {
            tryVerify(function() {
                const tiles = mapTiles(map)
                return tiles.length > 0 && tiles.length === map.grid.rowCount()
                        && tiles.every(function(tile) { return tile.status === Image.Ready })
            }, 10000, "the map's tiles")
        }

        // Clicks into a field and types; a window that has not taken the first click
        // (it was busy laying out) gets another, as a user clicks again.
        function typeInto(item, text) {
            let clicks = 0
            tryVerify(function() {
                if (!item.activeFocus && clicks < 3) {
                    mouseClick(item)
                    ++clicks
                }
                return item.activeFocus
            }, 5000, "focus in " + item.objectName)
            item.selectAll()
            for (const key of text)
                keyClick(key)
        }

        function saveAndWait(editor) {
            const saved = signalSpy.createObject(root, {target: editor.editModel, signalName: "saved"})
            mouseClick(findChild(editor, "applyButton"))
            saved.wait(10000)
            compare(saved.signalArguments[0][0], true, editor.editModel.errorText())
            saved.destroy()
        }

        function test_walk() {
            // Locations, from the menu.
            const list = WindowFactory.tableWindow("locations")
            verify(list !== null)
            WindowFactory.showWindow(list)
            const table = findChild(list.contentItem, "table")
            const content = findChild(table, "contentTable")
            tryVerify(function() { return content.rows >= 3 }, 10000)
            PageScreenshot.waitForRendering(list.contentItem)
            PageScreenshot.save(list.contentItem, "walk-1-locations-list")

            // The third demo location (St. Louis): one dropped trailer, no opening hours.
            const nameColumn = table.columnIndex("name")
            verify(nameColumn >= 0)
            let row = -1
            for (let i = 0; i < content.rows && row < 0; ++i) {
                if (String(table.model.data(table.model.index(i, nameColumn))).indexOf("Gateway Distribution Center") === 0)
                    row = i
            }
            verify(row >= 0, "Gateway Distribution Center in the list")
            mouseDoubleClickSequence(content.itemAtCell(Qt.point(nameColumn, row)), 10, 10)
            let window = null
            tryVerify(function() {
                window = WindowFactory.windowsList.find(w => w && String(w.title).indexOf("Location - ") === 0) || null
                return window !== null && window.page && window.page.editModel && !window.page.editModel.loading
            }, 10000, "the location's window")
            // Typing goes to the window in front.
            window.requestActivate()
            tryVerify(function() { return window.active }, 5000, "the location's window in front")
            const editor = window.page
            const model = editor.editModel
            compare(window.title, "Location - " + model.itemId)
            verify(window.minimumWidth >= 700 && window.minimumHeight >= 500)
            const map = findChild(editor, "map")
            verify(map.pin.visible)
            compare([model.latitude, model.longitude], [38.6244, -90.2225])
            waitForMap(map)
            PageScreenshot.waitForRendering(window.contentItem)
            PageScreenshot.save(window.contentItem, "walk-2-location-with-pin")

            // Another place of the gazetteer: Dallas Union Station.
            const pinBefore = Qt.point(map.grid.center.latitude, map.grid.center.longitude)
            typeInto(findChild(editor, "address"), "400 S Houston St")
            const zip = findChild(editor, "zip")
            typeInto(zip.textField, "75202")
            tryCompare(model, "city", "DALLAS", 10000)
            tryCompare(model, "latitude", 32.7757, 10000)
            saveAndWait(editor)
            compare(map.grid.center.latitude, 32.7757)
            compare(map.grid.center.longitude, -96.8083)
            verify(pinBefore.x !== map.grid.center.latitude)
            waitForMap(map)
            PageScreenshot.waitForRendering(window.contentItem)
            PageScreenshot.save(window.contentItem, "walk-3-moved-to-dallas")

            // Monday to Friday, 08:00 to 17:00.
            const card = findChild(editor, "openHours")
            for (let day = 1; day <= 5; ++day)
                mouseClick(findChild(card, "dayButton" + day))
            // The pointer leaves the strip, and with it Friday's tip.
            mouseMove(card, card.width - 5, 5)
            PageScreenshot.waitForRendering(window.contentItem)
            typeInto(findChild(card, "openTime1").textField, "08:00")
            typeInto(findChild(card, "closeTime1").textField, "17:00")
            keyClick(Qt.Key_Tab)
            mouseClick(findChild(card, "copyCell1"))
            for (let day = 1; day <= 5; ++day)
                compare(findChild(card, "closeTime" + day).timeValue, "17:00")
            saveAndWait(editor)
            const stored = PageStandIn.record("locations/" + model.itemId + "?relations=" + encodeURIComponent('{"openHours":true}'))
            compare(stored.address.toUpperCase(), "400 S HOUSTON ST")
            compare(stored.latitude, 32.7757)
            PageScreenshot.waitForRendering(window.contentItem)
            PageScreenshot.save(window.contentItem, "walk-4-weekday-hours")

            // The Trailer Pool, and the order of the dropped trailer.
            const poolTab = editor.item.tabPanelModel.data[1]
            compare(poolTab.counter, 1)
            mouseClick(findChild(window.contentItem, "tabRow1"))
            const pool = findChild(editor, "trailerPoolTableLoader").item
            tryCompare(pool, "rowCount", 1, 10000)
            const orderColumn = pool.columnIndex("Order")
            verify(orderColumn >= 0)
            const poolContent = findChild(pool, "contentTable")
            poolContent.positionViewAtColumn(orderColumn, TableView.Contain)
            PageScreenshot.waitForRendering(window.contentItem)
            PageScreenshot.save(window.contentItem, "walk-5-trailer-pool")
            mouseDoubleClickSequence(poolContent.itemAtCell(Qt.point(orderColumn, 0)), 10, 10)
            const orderId = model.trailerPoolModel.orderId(0)
            verify(orderId > 0)
            let order = null
            tryVerify(function() {
                order = WindowFactory.findWindow("Order - " + orderId)
                return order !== null && order.page && order.page.editModel && !order.page.editModel.loading
            }, 10000, "the order's window")
            compare(String(order.page.editModel.itemId), String(orderId))
            PageScreenshot.waitForRendering(order.contentItem)
            PageScreenshot.save(order.contentItem, "walk-6-order-of-the-trailer")
        }
    }
}
