import QtQuick
import QtTest
import tms.test 1.0
import tms.utils 1.0
import "qrc:/qml/components/widgets" as Widgets

// The widgets tab over the preferences model of the demo administrator: the
// groups in their grid, the bindings, and what a save leaves in the company's
// widget configuration (what a dispatcher's dashboard then shows).
Item {
    id: root

    width: 900
    height: 520

    Component {
        id: tabComponent

        Widgets.WidgetsTab {}
    }
    Component {
        id: signalSpy

        SignalSpy {}
    }

    TestCase {
        name: "WidgetsTab"
        when: windowShown

        readonly property var activeProperties: ["driversEquipmentWidgetActive", "dispatchWidgetActive", "ordersWidgetActive",
            "quickAccessWidgetActive", "dailyGrossWidgetActive", "topTenRoutesWidgetActive", "topTenCustomersWidgetActive"]
        readonly property var titles: ["Drivers and Equipment", "Dispatch", "Orders", "Quick Access", "Gross Ratio",
            "Top Lines", "Top Customers"]

        function loadedModel() {
            verify(PageStandIn.ready)
            TestRights.set(4, [])
            // Signed in as the client signs in: with the company's configuration.
            PageStandIn.applyLoginConfig()
            const model = EditFactory.model("config", root)
            verify(model !== null)
            const loaded = signalSpy.createObject(root, { target: model, signalName: "loaded" })
            model.load("0")
            loaded.wait(10000)
            // The widget settings arrive with the widget configuration.
            tryVerify(function() { return model.ordersWidgetModel.displayText !== "" }, 10000)
            return model
        }

        function group(tab, index) {
            const found = findChild(tab, "widgetGroup_" + activeProperties[index])
            verify(found !== null, activeProperties[index])
            return found
        }

        function save(model) {
            const saved = signalSpy.createObject(root, { target: model, signalName: "saved" })
            model.save()
            saved.wait(10000)
            compare(saved.signalArguments[0][0], true, model.errorText ? model.errorText() : "")
            const reloaded = signalSpy.createObject(root, { target: DashboardTiles.manager, signalName: "loaded" })
            DashboardTiles.loadWidgets()
            reloaded.wait(10000)
        }

        function test_groupsAndBindings() {
            const model = loadedModel()
            const tab = createTemporaryObject(tabComponent, root, { editModel: model, width: root.width })
            PageScreenshot.waitForRendering(tab)
            PageScreenshot.save(tab, "widgets-tab")

            for (let i = 0; i < 7; ++i) {
                const box = group(tab, i)
                compare(box.title, titles[i])
                // Row by row in two columns.
                compare(box.x, group(tab, i % 2).x, titles[i])
                if (i >= 2)
                    verify(box.y > group(tab, i - 2).y, titles[i])
                const active = findChild(box, "active")
                compare(active.checked, model[activeProperties[i]], titles[i])
                compare(findChild(box, "users").displayText, model[activeProperties[i].replace("Active", "Model")].displayText)
            }
            // Top Customers alone at the left of the fourth row.
            verify(group(tab, 1).x > group(tab, 0).x)
            compare(group(tab, 6).x, group(tab, 0).x)
            compare(model.ordersWidgetModel.displayText, "Coordinator, Accounting, Administrator, Trial, Manager, Data Entry")

            const active = findChild(group(tab, 2), "active")
            mouseClick(active)
            verify(!model.ordersWidgetActive)
            mouseClick(active)
            verify(model.ordersWidgetActive)
            model.ordersWidgetActive = false
            verify(!active.checked)
            model.ordersWidgetActive = true
        }

        // Orders no longer for coordinators, Gross Ratio for shop users and trial
        // users: saved in the order of the list, and a coordinator's dashboard loses
        // the orders tile.
        function test_saveUserTypes() {
            const model = loadedModel()
            const tab = createTemporaryObject(tabComponent, root, { editModel: model, width: root.width })
            const orders = findChild(group(tab, 2), "users")
            const gross = findChild(group(tab, 4), "users")
            const toggle = function(box, rows) {
                mouseClick(box)
                tryVerify(function() { return box.popup.opened })
                tryVerify(function() { return box.popup.contentItem.itemAtIndex(7) !== null })
                rows.forEach(function(row) { box.toggleRow(row) })
                box.popup.close()
                tryVerify(function() { return !box.popup.visible })
            }
            // Coordinator off; Administrator and Manager off, Shop User and Trial on.
            toggle(orders, [0])
            compare(orders.displayText, "Accounting, Administrator, Trial, Manager, Data Entry")
            toggle(gross, [3, 6, 4, 5])
            compare(gross.displayText, "Accounting, Shop User, Trial")
            PageScreenshot.waitForRendering(tab)
            PageScreenshot.save(tab, "widgets-tab-edited")
            save(model)
            compare(DashboardTiles.userTypes("Orders"), "3,4,5,7,8")
            compare(DashboardTiles.userTypes("DailyGross"), "3,6,5")

            TestRights.set(1, [])
            verify(DashboardTiles.activeWidgets().indexOf("Orders") < 0)
            verify(DashboardTiles.activeWidgets().indexOf("Dispatch") >= 0)
            TestRights.set(4, [])

            // As the demo company had it.
            toggle(orders, [0])
            toggle(gross, [3, 6, 4, 5])
            compare(gross.displayText, "Accounting, Administrator, Manager")
            save(model)
            compare(DashboardTiles.userTypes("Orders"), "1,3,4,5,7,8")
            compare(DashboardTiles.userTypes("DailyGross"), "3,4,7")
        }
    }
}
