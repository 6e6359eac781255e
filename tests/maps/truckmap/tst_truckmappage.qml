import QtQuick
import QtTest
import tms.test 1.0

// The truck map page on the real Google map page against the stand-in: the demo
// trucks listed and placed (the one without a position listed only), a click on a
// row fitting the map to its marker, unchecking and "Check All", a refresh after
// the server's clock moved the trucks, and a refused load shown in the strip.
Item {
    id: root

    width: 1100
    height: 600

    property Component pageComponent: Qt.createComponent("qrc:/qml/pages/TruckMapPage.qml")
    property var page: null

    TestCase {
        name: "TruckMapPage"
        when: windowShown

        function initTestCase() {
            verify(MapStandIn.ready)
            compare(root.pageComponent.status, Component.Ready, root.pageComponent.errorString())
            MapStandIn.freezeClock(true)
        }

        function cleanup() {
            MapStandIn.clearScripts()
            if (root.page)
                root.page.destroy()
            root.page = null
        }

        function view() {
            return findChild(root.page.map, "mapView")
        }

        function pageValue(expression) {
            let text = undefined
            // Before the page defines its names the expression reads as null.
            view().runJavaScript("(function() { try { return JSON.stringify(" + expression + ") } catch (e) {"
                                 + " return 'null' } })()", function(result) { text = result })
            tryVerify(function() { return text !== undefined }, 5000)
            return text === null || text === "" ? null : JSON.parse(text)
        }

        // The page's truck markers by title: {lat, lng, visible}.
        function markers() {
            return pageValue("Object.keys(markersMap).reduce(function(all, t) { all[t] = {lat: markersMap[t].position.lat,"
                             + " lng: markersMap[t].position.lng, visible: markersMap[t].visible}; return all }, {})")
        }

        function visibleCount(all) {
            if (!all)
                return -1
            return Object.keys(all).filter(function(t) { return all[t].visible }).length
        }

        // The page once its first load has ended.
        function openPage() {
            MapStandIn.useProvider("google", "page-key-1")
            root.page = root.pageComponent.createObject(root, {width: root.width, height: root.height})
            verify(root.page)
            tryVerify(function() { return !root.page.trucksModel.processing && root.page.trucksModel.rowCount() > 0 },
                      15000, "the trucks never loaded")
            return root.page
        }

        function waitForMarkers(count) {
            let all = {}
            tryVerify(function() { all = markers(); return visibleCount(all) === count }, 15000,
                      "the map never showed " + count + " markers")
            return all
        }

        function row(index) {
            const list = findChild(root.page, "trucksList")
            list.positionViewAtIndex(index, 0)
            return list.itemAtIndex(index)
        }

        function test_trucksOnTheMap() {
            const page = openPage()
            compare(page.title, "Truck Map")
            compare(page.minimumWidth, 600)
            compare(page.preferredWidth, 1100)
            const model = page.trucksModel
            // Every truck is listed; the inactive one has no position and no marker.
            const all = waitForMarkers(model.rowCount() - 1)
            compare(Object.keys(all).length, model.rowCount() - 1)
            verify(page.refreshTimer.running)
            compare(page.refreshTimer.interval, 300000)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "truckmap-demo-trucks")

            // A click on the second row fits the map to that truck.
            const second = row(1)
            const unit = model.data(model.index(1, 0), 257)
            mouseClick(second, 60, second.height / 2)
            tryVerify(function() {
                const center = pageValue("{lat: map.getCenter().lat(), lng: map.getCenter().lng()}")
                return Math.abs(center.lat - all[unit].lat) < 1e-6 && Math.abs(center.lng - all[unit].lng) < 1e-6
            }, 5000, "the map was not fitted to " + unit)
            compare(findChild(root.page, "trucksList").currentIndex, 1)
        }

        function test_uncheckAndCheckAll() {
            const page = openPage()
            const count = page.trucksModel.rowCount() - 1
            waitForMarkers(count)
            mouseClick(findChild(row(0), "delegateCheckArea"))
            compare(page.trucksModel.data(page.trucksModel.index(0, 0), 260), false)
            waitForMarkers(count - 1)
            mouseClick(findChild(page, "trucksMenuButton"))
            const checkAll = findChild(page, "checkAllItem")
            tryVerify(function() { return checkAll.visible })
            mouseClick(checkAll)
            waitForMarkers(count)
        }

        // The five-minute refresh (fired by hand): the trucks moved with the server's
        // clock, and the markers follow them.
        function test_refreshMovesMarkers() {
            const page = openPage()
            const count = page.trucksModel.rowCount() - 1
            const before = waitForMarkers(count)
            const unit = page.trucksModel.data(page.trucksModel.index(0, 0), 257)
            MapStandIn.advanceClock(300)
            page.refreshTimer.stop()
            page.refreshTimer.triggered()
            let after = before
            tryVerify(function() {
                after = markers()
                return after && after[unit] !== undefined
                       && (after[unit].lat !== before[unit].lat || after[unit].lng !== before[unit].lng)
            }, 15000, "the marker of " + unit + " stayed where it was")
            compare(visibleCount(after), count)
            verify(page.refreshTimer.running)
            PageScreenshot.save(page, "truckmap-after-refresh")
        }

        function test_refusedLoad() {
            MapStandIn.script("GET", "trucks-planning/truck-map",
                              [{status: 422, body: {message: "Positions are late"}}])
            MapStandIn.useProvider("google", "page-key-1")
            root.page = root.pageComponent.createObject(root, {width: root.width, height: root.height})
            tryVerify(function() { return !root.page.trucksModel.processing }, 15000)
            compare(root.page.trucksModel.rowCount(), 0)
            tryVerify(function() { return root.page.notifier.visible }, 5000, "no error strip")
            compare(root.page.notifier.text, "Positions are late")
            verify(root.page.refreshTimer.running)
            compare(findChild(root.page, "searchField").enabled, false)
            PageScreenshot.waitForRendering(root.page)
            PageScreenshot.save(root.page, "truckmap-refused")
        }
    }
}
