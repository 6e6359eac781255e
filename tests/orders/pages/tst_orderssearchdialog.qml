import QtQuick
import QtTest
import tms.models 1.0
import tms.test 1.0
import tms.utils 1.0
import "qrc:/qml" as Shell
import "qrc:/qml/components/table/search/dialogs" as Dialogs

// The orders list's search dialog from the dialog factory, over the orders list model
// against the stand-in: the filter each set of fields gives on close, the radius
// blocks and their query items, Reset, groups, the status a host sets and hold.
Item {
    id: root

    width: 1000
    height: 800

    TestCase {
        name: "OrdersSearchDialog"
        when: windowShown

        function makeDialog() {
            verify(PageStandIn.ready)
            const model = TablesFactory.model("orders", root)
            verify(model !== null)
            const dialog = Shell.SearchDialogFactory.searchDialog(model, root)
            verify(dialog !== null)
            compare(dialog.ordersModel, model)
            return dialog
        }

        function child(item, name) {
            const found = findChild(item, name)
            verify(found !== null, name)
            return found
        }

        // Sets the fields the way the user would leave them: a number picks a row, an
        // object {id} chooses a look-up's item, a text is typed.
        function fill(dialog, fields) {
            for (const name in fields) {
                const control = child(dialog.contentItem, name)
                const value = fields[name]
                if (typeof value === "number")
                    control.currentIndex = value
                else if (typeof value === "object")
                    control.itemId = value.id
                else
                    control.text = value
            }
        }

        // Checks a group as its check box in the list does.
        function check(groups, row, checked) {
            verify(groups.setData(groups.index(row, 0), checked, Qt.UserRole + 2))
        }

        function openDialog(dialog) {
            dialog.open()
            tryCompare(dialog, "opened", true)
        }

        function closeDialog(dialog) {
            dialog.close()
            tryCompare(dialog, "opened", false)
        }

        function test_filterFromFields_data() {
            return [
                {tag: "nothing set", fields: {}, filter: ""},
                {tag: "status alone is not wrapped", fields: {statusSearch: 2}, filter: '{"status":{"$eq":1}}'},
                {tag: "id", fields: {idSearch: "12"}, filter: '{"id":{"$eq":"12"}}'},
                {tag: "states split, blanks dropped", fields: {pickupStateSearch: ", ,TX, OK ,,AR"},
                 filter: '{"pickupState":{"$in":[["\'TX\'","\'OK\'","\'AR\'"]]}}'},
                {tag: "only commas adds nothing", fields: {deliveryStateSearch: " , ,"}, filter: ""},
                {tag: "ltl no is kept", fields: {ltlSearch: 2}, filter: '{"ltl":{"$eq":0}}'},
                {tag: "ltl blank adds nothing", fields: {ltlSearch: 0}, filter: ""},
                {tag: "tarp as text", fields: {tarpSearch: 1}, filter: '{"tarp":{"$eq":"1"}}'},
                {tag: "tarp blank adds nothing", fields: {tarpSearch: 0}, filter: ""},
                {tag: "driver by its search filter", fields: {driverSearch: {id: 5}},
                 filter: '{"driverSearchFilter":{"$sqlreplace":[["\'5\'"]]}}'},
                {tag: "notes contain, quotes doubled", fields: {dispatchNotesSearch: "O'Neil"},
                 filter: '{"comments":{"$cont":"O\'\'Neil"}}'},
                {tag: "addresses contain", fields: {pickupAddressSearch: "Main", deliveryAddressSearch: "Elm"},
                 filter: '{"$and":[{"pickupFullAddr":{"$cont":"Main"}},{"deliveryFullAddr":{"$cont":"Elm"}}]}'},
                {tag: "order of the conditions",
                 fields: {commoditySearch: "Steel", pickupCitySearch: "Dallas", truckSearch: {id: 3},
                          customerSearch: {id: 7}, idSearch: "4", statusSearch: 1, enteredBySearch: {id: 2},
                          coordinatorSearch: {id: 9}, deliveryCitySearch: "Tulsa", ltlSearch: 1,
                          pickupZipSearch: "75001"},
                 filter: '{"$and":[{"status":{"$eq":0}},{"id":{"$eq":"4"}},{"billCustomerId":{"$eq":"7"}},'
                         + '{"truckSearchFilter":{"$sqlreplace":[["\'3\'"]]}},{"ltl":{"$eq":1}},'
                         + '{"planningUserId":{"$eq":"9"}},{"createdBy":{"$eq":"2"}},'
                         + '{"commodity":{"$eq":"Steel"}},{"pickupCity":{"$eq":"Dallas"}},'
                         + '{"pickupZip":{"$eq":"75001"}},{"deliveryCity":{"$eq":"Tulsa"}}]}'},
            ]
        }

        function test_filterFromFields(data) {
            const dialog = makeDialog()
            openDialog(dialog)
            fill(dialog, data.fields)
            const changes = createTemporaryObject(spyComponent, root, {target: dialog, signalName: "filterChanged"})
            closeDialog(dialog)
            compare(dialog.filter, data.filter)
            compare(changes.count, data.filter === "" ? 0 : 1)
            // The same fields closed again change nothing and reload nothing.
            const reloads = createTemporaryObject(spyComponent, root,
                                                  {target: dialog, signalName: "invalidateFilter"})
            openDialog(dialog)
            closeDialog(dialog)
            compare(changes.count, data.filter === "" ? 0 : 1)
            compare(reloads.count, 0)
            // The stand-in takes every filter the dialog makes.
            const refused = PageStandIn.refusals().length
            const lists = PageStandIn.requests("orders/list", "GET")
            dialog.ordersModel.filter = dialog.filter
            dialog.ordersModel.select()
            tryVerify(function() { return PageStandIn.requests("orders/list", "GET") > lists })
            compare(PageStandIn.lastQueryItem("orders/list", "search"), data.filter)
            compare(PageStandIn.refusals().slice(refused), [])
            dialog.destroy()
        }

        // A filled radius leaves its block's conditions out and reaches the list request
        // as query items; without a chosen location the radius is disabled and emptied.
        function test_radiusBlocks_data() {
            return [
                {tag: "pickup radius around a location", block: "pickup", location: 1, radius: "50",
                 filter: "", reloads: 1, items: {pickupLocationId: "1", pickupRadius: "50"}},
                {tag: "delivery radius around a location", block: "delivery", location: 2, radius: "25",
                 filter: "", reloads: 1, items: {deliveryLocationId: "2", deliveryRadius: "25"}},
                {tag: "radius without a location", block: "pickup", location: 0, radius: "50",
                 filter: '{"pickupCity":{"$eq":"Dallas"}}', reloads: 0, items: {pickupRadius: "0"}},
            ]
        }

        function test_radiusBlocks(data) {
            const dialog = makeDialog()
            openDialog(dialog)
            const radius = child(dialog.contentItem, data.block + "RadiusSearch")
            compare(radius.enabled, false)
            if (data.location > 0)
                child(dialog.contentItem, data.block + "LocationSearch").itemId = data.location
            compare(radius.enabled, data.location > 0)
            radius.text = data.radius
            child(dialog.contentItem, data.block + "CitySearch").text = "Dallas"
            const reloads = createTemporaryObject(spyComponent, root, {target: dialog, signalName: "invalidateFilter"})
            closeDialog(dialog)
            compare(dialog.filter, data.filter)
            compare(reloads.count, data.reloads)
            compare(radius.text, data.location > 0 ? data.radius : "")
            const lists = PageStandIn.requests("orders/list", "GET")
            dialog.ordersModel.select()
            tryVerify(function() { return PageStandIn.requests("orders/list", "GET") > lists })
            for (const item in data.items)
                compare(PageStandIn.lastQueryItem("orders/list", item), data.items[item], item)
            compare(PageStandIn.refusals().filter(function(line) { return line.indexOf("orders/list") >= 0 }), [])
            dialog.ordersModel.clearFilters()
            dialog.destroy()
        }

        function test_radiusRefusesLetters() {
            const dialog = makeDialog()
            openDialog(dialog)
            const radius = child(dialog.contentItem, "pickupRadiusSearch")
            child(dialog.contentItem, "pickupLocationSearch").itemId = 1
            radius.forceActiveFocus()
            keySequence("a")
            keySequence("1")
            keySequence("0")
            keySequence("0")
            keySequence("0")
            keySequence("0")
            compare(radius.text, "1000")
            const id = child(dialog.contentItem, "idSearch")
            id.forceActiveFocus()
            keySequence("a")
            keySequence("7")
            compare(id.text, "7")
            // Enter in the ID accepts the dialog with that ID.
            keyClick(Qt.Key_Return)
            tryCompare(dialog, "opened", false)
            compare(dialog.filter, '{"id":{"$eq":"7"}}')
            dialog.destroy()
        }

        // Reset clears the fields and the model's values and reloads a list that was
        // limited only by groups or a radius.
        function test_reset_data() {
            return [
                {tag: "a filter", group: false, radius: false, text: "Steel", reloads: 0},
                {tag: "groups alone", group: true, radius: false, text: "", reloads: 1},
                {tag: "radius alone", group: false, radius: true, text: "", reloads: 1},
            ]
        }

        function test_reset(data) {
            const dialog = makeDialog()
            const groups = createTemporaryObject(groupsComponent, root)
            dialog.groupsModel = groups
            openDialog(dialog)
            child(dialog.contentItem, "commoditySearch").text = data.text
            if (data.group)
                check(groups, 0, true)
            if (data.radius) {
                child(dialog.contentItem, "pickupLocationSearch").itemId = 1
                child(dialog.contentItem, "pickupRadiusSearch").text = "50"
            }
            closeDialog(dialog)
            verify(dialog.customFilterChanged === (data.group || data.radius))
            openDialog(dialog)
            const reloads = createTemporaryObject(spyComponent, root, {target: dialog, signalName: "invalidateFilter"})
            dialog.reset()
            compare(dialog.opened, true)
            compare(dialog.filter, "")
            compare(reloads.count, data.reloads)
            compare(dialog.customFilterChanged, false)
            compare(groups.checkedValues(), [])
            compare(child(dialog.contentItem, "commoditySearch").text, "")
            compare(child(dialog.contentItem, "pickupRadiusSearch").text, "")
            const lists = PageStandIn.requests("orders/list", "GET")
            dialog.ordersModel.select()
            tryVerify(function() { return PageStandIn.requests("orders/list", "GET") > lists })
            compare(PageStandIn.lastQueryItem("orders/list", "groups"), "")
            compare(PageStandIn.lastQueryItem("orders/list", "pickupRadius"), "0")
            closeDialog(dialog)
            dialog.destroy()
        }

        // Checking a group reloads the list on close; clearing the last one reloads it too.
        function test_groupsReload() {
            const dialog = makeDialog()
            const groups = createTemporaryObject(groupsComponent, root)
            dialog.groupsModel = groups
            const reloads = createTemporaryObject(spyComponent, root, {target: dialog, signalName: "invalidateFilter"})
            openDialog(dialog)
            check(groups, 1, true)
            closeDialog(dialog)
            compare(reloads.count, 1)
            compare(dialog.filter, "")
            dialog.ordersModel.select()
            tryVerify(function() { return PageStandIn.lastQueryItem("orders/list", "groups") === "2" })
            openDialog(dialog)
            check(groups, 1, false)
            closeDialog(dialog)
            compare(reloads.count, 2)
            openDialog(dialog)
            closeDialog(dialog)
            compare(reloads.count, 2)
            dialog.destroy()
        }

        // A host with the picker disabled: the status follows the host, an unknown status
        // keeps the row, hold leaves the status out while it is on, Reset keeps the status.
        function test_hostStatusAndHold() {
            const dialog = hostComponent.createObject(root, {ordersModel: TablesFactory.model("orders", root)})
            verify(dialog !== null)
            compare(dialog.filter, '{"status":{"$eq":0}}')
            dialog.orderStatus = 2
            compare(dialog.filter, '{"status":{"$eq":2}}')
            dialog.setOrderStatus(9)
            compare(child(dialog.contentItem, "statusSearch").currentText, "In Progress")
            compare(dialog.filter, '{"status":{"$eq":2}}')
            dialog.holdFilter = true
            compare(dialog.filter, '{"hold":{"$eq":1}}')
            openDialog(dialog)
            child(dialog.contentItem, "sealSearch").text = "S1"
            closeDialog(dialog)
            compare(dialog.filter, '{"$and":[{"hold":{"$eq":1}},{"seal":{"$eq":"S1"}}]}')
            dialog.holdFilter = false
            compare(dialog.filter, '{"$and":[{"status":{"$eq":2}},{"seal":{"$eq":"S1"}}]}')
            compare(dialog.getFiltersList(false), ['{"seal":{"$eq":"S1"}}'])
            openDialog(dialog)
            dialog.reset()
            closeDialog(dialog)
            compare(dialog.filter, '{"status":{"$eq":2}}')
            dialog.destroy()
        }

        function test_screenshot() {
            const dialog = makeDialog()
            openDialog(dialog)
            fill(dialog, {statusSearch: 2, pickupStateSearch: "TX, OK", driverSearch: {id: 1}})
            PageScreenshot.waitForRendering(dialog.contentItem)
            PageScreenshot.save(root, "orders-search-dialog")
            closeDialog(dialog)
            dialog.destroy()
        }
    }

    Component {
        id: spyComponent

        SignalSpy {
        }
    }

    Component {
        id: groupsComponent

        MultiComboBoxModel {
            MultiComboBoxItem { name: "East"; value: 1 }
            MultiComboBoxItem { name: "West"; value: 2 }
        }
    }

    Component {
        id: hostComponent

        Dialogs.OrdersSearchDialog {
            orderStatus: 0
            orderStatusEnabled: false
        }
    }
}
