import QtQuick
import QtTest
import tms.test 1.0

// The distance calculator on the real map pages against the stand-in's route
// services: three stops with the miles of each leg, one stop without a route,
// a deletion down to one stop, "Calculating..." while the map works, the fuel at
// 0 and 5.5 miles per gallon, and the toll rows of the provider that has them.
Item {
    id: root

    width: 700
    height: 560

    property Component pageComponent: Qt.createComponent("qrc:/qml/pages/DistanceMapPage.qml")
    property var page: null

    readonly property var dallas: [32.7767, -96.797]
    readonly property var denton: [33.2148, -97.1331]
    readonly property var fortWorth: [32.7555, -97.3308]

    TestCase {
        name: "DistanceMapPage"
        when: windowShown

        function initTestCase() {
            verify(MapStandIn.ready)
            compare(root.pageComponent.status, Component.Ready, root.pageComponent.errorString())
        }

        function cleanup() {
            if (root.page)
                root.page.destroy()
            root.page = null
        }

        function openPage(provider) {
            if (provider === "trimble")
                MapStandIn.useProvider("trimble", "trimble-key-1")
            else
                MapStandIn.useProvider("google", "page-key-1")
            root.page = root.pageComponent.createObject(root, {width: root.width, height: root.height})
            verify(root.page)
            return root.page
        }

        function addStop(name, at) {
            root.page.locationsModel.addLocation("", "", "", "", "", at[0], at[1], name, name + ", TX")
        }

        function text(name) {
            return findChild(root.page, name).text
        }

        // The list's row, once the list has made it.
        function rowItem(index) {
            const list = findChild(root.page, "locationsList")
            list.positionViewAtIndex(index, 0)
            tryVerify(function() { return list.itemAtIndex(index) !== null }, 5000, "no row " + index)
            return list.itemAtIndex(index)
        }

        function rowText(index) {
            return findChild(rowItem(index), "distanceText").text
        }

        function miles(value) {
            return Number(value).toLocaleString(Qt.locale(), 'f', 3)
        }

        function waitForRoute() {
            tryVerify(function() { return !root.page.map.processing && root.page.map.totalDistance > 0 }, 15000,
                      "the route was never calculated")
        }

        // A stop's name cut short shows whole in the plain tip every row's text has,
        // as the text it is.
        function test_cutNameShowsInAPlainTip() {
            openPage("google")
            const name = "<b>Depot</b> & <i>Yard</i> " + new Array(12).join("Long Street Name ")
            addStop(name, root.dallas)
            const row = rowItem(0)
            const label = findChild(row, "nameText")
            tryVerify(function() { return label.truncated }, 5000)
            mouseMove(label, label.width / 2, label.height / 2)
            const tip = findChild(label, "rowTextTip")
            verify(tip !== null, "no tip of our own")
            tryVerify(function() { return tip.visible }, 5000)
            compare(tip.text, name)
            compare(tip.contentItem.textFormat, Text.PlainText)
            // The address's own tip waits for the pointer over the address.
            verify(!findChild(findChild(row, "addressText"), "rowTextTip").visible)
            PageScreenshot.waitForRendering(root.page)
            PageScreenshot.save(root.page, "cut-name-tip")
        }

        function test_threeStops_data() {
            return [{tag: "google", provider: "google", tolls: false},
                    {tag: "trimble", provider: "trimble", tolls: true}]
        }

        function test_threeStops(data) {
            const page = openPage(data.provider)
            compare(page.title, "Distance Calculator")
            addStop("Dallas", root.dallas)
            compare(text("totalMiles"), miles(0))
            addStop("Denton", root.denton)
            // The second stop starts a calculation at once.
            compare(text("totalMiles"), "Calculating...")
            addStop("Fort Worth", root.fortWorth)
            waitForRoute()
            const legs = page.map.pointsDistance
            compare(legs.length, 2)
            compare(rowText(0), miles(legs[0]))
            compare(rowText(1), miles(legs[1]))
            compare(rowText(2), "")
            compare(text("totalMiles"), miles(page.map.totalDistance))
            compare(findChild(page, "tollDistance").visible, data.tolls)
            compare(findChild(page, "tollCost").visible, data.tolls)

            // Fuel: the miles to 3 decimals over the miles per gallon; none at 0.
            compare(page.mpgSlider.value, 5.5)
            compare(text("mpg"), (5.5).toLocaleString(Qt.locale(), 'f', 1))
            compare(text("fuel"), miles((Math.round(page.map.totalDistance * 1000) / 1000) / 5.5))
            page.mpgSlider.value = 0
            compare(text("fuel"), miles(0))
            page.mpgSlider.value = 5.5
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "distancemap-three-stops-" + data.provider)
        }

        // One stop: no route, totals at 0, no leg shown, its markup shown as text;
        // deleting down to one stop clears the route again.
        function test_oneStopAndDeletion() {
            const page = openPage("google")
            page.locationsModel.addAddress("<b>Dallas, TX</b>")
            compare(findChild(rowItem(0), "nameText").text, "<b>Dallas, TX</b>")
            compare(findChild(rowItem(0), "nameText").textFormat, Text.PlainText)
            compare(page.map.processing, false)
            compare(text("totalMiles"), miles(0))
            compare(rowText(0), "")
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "distancemap-one-stop")

            page.locationsModel.remove(0)
            addStop("Denton", root.denton)
            addStop("Fort Worth", root.fortWorth)
            waitForRoute()
            mouseClick(findChild(rowItem(0), "deleteButton"))
            compare(page.locationsModel.rowCount(), 1)
            compare(page.map.processing, false)
            compare(page.map.totalDistance, 0)
            compare(text("totalMiles"), miles(0))
            compare(rowText(0), "")
        }
    }
}
