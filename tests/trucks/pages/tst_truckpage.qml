import QtQuick
import QtQuick.Controls as Controls
import QtTest
import tms.enums 1.0
import tms.test 1.0
import tms.test.drivers 1.0
import tms.utils 1.0

// The truck page in the editor window against the demo company: the General tab
// new, loaded and read-only, its field settings and input rules, the location,
// trailer and group rules, the save's three questions answered both ways, Post
// to DAT, the menu, and the fourteen record tabs under three sets of rights.
Item {
    id: root

    width: 1100
    height: 820

    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")
    // Field settings created in the stand-in: field id -> record id.
    property var settings: ({})

    readonly property int inspectionsTab: 1
    readonly property int filesTab: 2
    readonly property int commentsTab: 3
    readonly property int chargesTab: 4
    readonly property int recurringTab: 5
    readonly property int fuelTab: 6
    readonly property int odometerTab: 7
    readonly property int maintenanceTab: 8
    readonly property int tollsTab: 9
    readonly property int ticketsTab: 10
    readonly property int claimsTab: 11
    readonly property int accidentsTab: 12
    readonly property int vehicleInspectionTab: 13
    readonly property int inventoryTab: 14

    Component {
        id: signalSpy

        SignalSpy {}
    }

    TestCase {
        name: "TruckPage"
        when: windowShown

        // The truck rights alone: view, add, edit.
        readonly property var truckRights: [Rights.TruckView, Rights.TruckAdd, Rights.TruckEdit]

        function initTestCase() {
            verify(PageStandIn.ready)
            Config.setValue(Config.DateTimeFormat, "M/d/yyyy h:mm", 0, true)
            Config.setValue(Config.DateFormat, "M/d/yyyy", 0, true)
            WindowFactory.mainWindow = root
            PageStandIn.applyLoginConfig()
        }

        function init() {
            verify(PageStandIn.signInAs("admin@northwind.example", 4, []))
            TestRights.set(4, [])
        }

        function cleanup() {
            const list = WindowFactory.windowsList
            for (let i = 0; i < list.length; ++i) {
                if (list[i])
                    list[i].destroy()
            }
            WindowFactory.windowsList = []
            Config.setValue(Config.HideShop, "0", 0, true)
            PageStandIn.clearScripts()
        }

        function openTruck(id) {
            verify(frame.status === Component.Ready, frame.errorString())
            const page = createTemporaryObject(frame, root, {name: "trucks", title: "Truck",
                                                              preferredWidth: root.width, preferredHeight: root.height})
            verify(page !== null && page.item !== null)
            page.load(id)
            tryCompare(page.editModel, "loading", false, 10000)
            compare(page.editModel.errorText(), "")
            return page
        }

        function field(page, name) {
            const item = findChild(page.item, name)
            verify(item !== null, name)
            return item
        }

        // The label of a field row: the text base, with or without its star.
        function label(page, base) {
            const search = function(item) {
                if (!item)
                    return null
                if (item.text === base || item.text === base + "*")
                    return item
                for (let i = 0; i < item.children.length; ++i) {
                    const found = search(item.children[i])
                    if (found)
                        return found
                }
                return null
            }
            const found = search(page.item)
            verify(found !== null, base)
            return found
        }

        function typeInto(item, text) {
            item.forceActiveFocus()
            item.selectAll()
            keyClick(Qt.Key_Delete)
            for (const key of text)
                keyClick(key)
        }

        function clickTab(page, index) {
            page.item.tabPanel.currentIndex = index
            page.item.tabPanelModel.click(index)
        }

        function openTab(page, index, key) {
            clickTab(page, index)
            compare(field(page, "truckStack").currentIndex, index)
            const table = field(page, key + "Table")
            tryVerify(() => !table.model.loading && table.model.count > 0, 10000, key)
            return table
        }

        // The charges tab makes the recurring charges' charges as it opens and
        // reads its list again after their reply: opened once both reads are in.
        function openCharges(page) {
            const list = "trucks/1/charges/list"
            const lists = PageStandIn.requests(list, "GET")
            const table = openTab(page, chargesTab, "charges")
            tryVerify(() => PageStandIn.requests(list, "GET") >= lists + 2, 10000, "the reload after the charges made")
            tryVerify(() => !table.model.loading, 10000)
            return table
        }

        function selectFirst(table) {
            table.selection.currentRow = 0
            tryVerify(() => table.selectedId !== undefined && String(table.selectedId) !== "", 5000)
            return String(table.selectedId)
        }

        function closePopup(popup) {
            popup.close()
            tryCompare(popup, "visible", false)
        }

        // Makes a field of the truck page hidden or required, as the company's
        // administrator would, and lets the client read the settings again.
        function setField(fieldId, hidden, required) {
            const body = {tableName: "trucks", fieldName: fieldId, hidden: hidden, required: required}
            if (settings[fieldId] !== undefined)
                compare(PageStandIn.send("PUT", "table-fields/" + settings[fieldId], body), 200)
            else
                settings[fieldId] = PageStandIn.create("table-fields", body)
            verify(settings[fieldId] > 0)
            DriverPageFixture.loadFieldSettings()
            const expected = hidden ? "hidden" : required ? "required" : "optional"
            tryVerify(() => DriverPageFixture.fieldSetting("trucks", fieldId) === expected, 5000, fieldId)
        }

        // A demo truck whose extra data holds an order in progress, with that order's id.
        function truckInProgress() {
            const trucks = PageStandIn.record("trucks/list?limit=50").items
            for (const truck of trucks) {
                const record = PageStandIn.record("trucks/" + truck.id + "?extraData=true")
                const extra = record.extraData || {}
                const order = extra.inProgressOrderId || record["extraData.inProgressOrderId"]
                if (order > 0)
                    return {id: String(truck.id), order: String(order)}
            }
            fail("no demo truck with an order in progress")
        }

        // The Groups and Insurance boxes show while their fields are shown, for a
        // stored and a new truck, as the administrator and as a truck clerk.
        function test_boxes_data() {
            return [
                {tag: "administrator, truck 5", id: "5", admin: true},
                {tag: "administrator, new truck", id: "", admin: true},
                {tag: "truck rights only, truck 5", id: "5", admin: false},
            ]
        }

        function test_boxes(data) {
            if (!data.admin) {
                TestRights.set(1, truckRights)
                verify(PageStandIn.signInAs("fleet.clerk@northwind.example", 1, truckRights))
            }
            // As the user opens it: the window factory's window, the record read first.
            const window = WindowFactory.editViewWindow("trucks", data.id)
            verify(window !== null)
            WindowFactory.showWindow(window)
            tryCompare(window, "visible", true)
            const page = window.page
            tryCompare(page.editModel, "loading", false, 10000)
            for (const name of ["groupsGroup", "truckGroups", "insuranceGroup", "liabilityOnDate", "liabilityOffDate"])
                tryVerify(() => field(page, name).visible, 5000, name)
            if (data.id !== "") {
                const stored = PageStandIn.record("trucks/" + data.id)
                compare(field(page, "liabilityOnDate").text !== "", !!stored.liabilityOnDate)
            }
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "truck-boxes-" + data.tag.replace(/[ ,]+/g, "-"))
        }

        // A truck's and a trailer's window at its opening size shows every field of
        // the General tab whole.
        function test_openingWidth_data() {
            return [
                {tag: "truck 5", name: "trucks", id: "5"},
                {tag: "new truck", name: "trucks", id: ""},
                {tag: "trailer 1", name: "trailers", id: "1"},
                {tag: "new trailer", name: "trailers", id: ""},
            ]
        }

        function test_openingWidth(data) {
            const window = WindowFactory.editViewWindow(data.name, data.id)
            verify(window !== null)
            WindowFactory.showWindow(window)
            tryCompare(window, "visible", true)
            tryCompare(window.page.editModel, "loading", false, 10000)
            const general = findChild(window.page.item, "generalTab")
            verify(general !== null)
            tryVerify(() => general.visible && general.width > 0, 5000)
            waitForRendering(window.contentItem)
            const inputs = []
            const collect = function(item) {
                if (!item.visible)
                    return
                if (item.objectName !== "" && item.mandatory !== undefined && item.width > 0)
                    inputs.push(item)
                for (let i = 0; i < item.children.length; ++i)
                    collect(item.children[i])
            }
            collect(general)
            verify(inputs.length > 10, inputs.length)
            const cut = []
            for (const item of inputs) {
                const right = item.mapToItem(window.contentItem, item.width, 0).x
                if (right > window.width + 0.5)
                    cut.push(item.objectName + " to " + Math.round(right))
            }
            PageScreenshot.save(window.contentItem, "opening-width-" + data.tag.replace(/ /g, "-"))
            compare(cut, [], "window " + window.width)
        }

        // A new truck: no id, every record tab disabled, the DAT button off; the
        // location and its date wait until one of them is given.
        function test_newTruck() {
            const page = openTruck("")
            compare(field(page, "id").text, "")
            const tabs = page.item.tabPanelModel.data
            compare(tabs.length, 15)
            verify(tabs[0].enabled)
            for (let i = 1; i < tabs.length; ++i)
                verify(!tabs[i].enabled, tabs[i].text)
            const dat = field(page, "postToDat")
            verify(!dat.visible || !dat.enabled)
            const location = field(page, "location")
            const locationDate = field(page, "locationDate")
            verify(!location.mandatory && !locationDate.mandatory)
            compare(label(page, "Location").text, "Location")
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "truck-general-new")
            page.editModel.locationDate = new Date(2026, 11, 18, 9, 30)
            verify(location.mandatory && locationDate.mandatory)
            compare(label(page, "Location").text, "Location*")
            compare(label(page, "Location Date").text, "Location Date*")
            // The menu waits for the first save.
            verify(!field(page, "ordersMenuItem").enabled)
            verify(!field(page, "movementsMenuItem").enabled)
        }

        // A loaded truck shows its values; the posted truck's DAT button is green.
        function test_loadedTruck() {
            const stored = PageStandIn.record("trucks/1")
            const page = openTruck("1")
            const model = page.editModel
            compare(field(page, "id").text, "1")
            compare(field(page, "unit").text, stored.unitNumber)
            compare(field(page, "make").text, stored.make)
            tryVerify(() => field(page, "location").text !== "", 10000)
            tryVerify(() => field(page, "fullAddress").text !== "", 10000)
            verify(field(page, "location").mandatory && field(page, "locationDate").mandatory)
            const dat = field(page, "postToDat")
            compare(model.postingIdDAT, "DAT-7001")
            tryVerify(() => dat.visible, 10000)
            compare(dat.text, "Posted to DAT")
            compare(dat.icon.name, "export")
            compare(dat.color, ButtonColors.Green)
            verify(dat.enabled)
            // Unsaved edits hold the posting back.
            model.make = "Volvo"
            tryVerify(() => !dat.enabled)
            for (let i = 1; i < page.item.tabPanelModel.data.length; ++i)
                verify(page.item.tabPanelModel.data[i].enabled)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "truck-general-loaded")
        }

        // A user who holds the truck's own rights opens a truck: every look-up field
        // whose record the truck names shows that record's name without a refused
        // request, a record tab shows only with its records' view right, and every
        // tab shown lists its rows.
        function test_ownRightsOpening_data() {
            const records = [Rights.FuelCardTransactionsView, Rights.MaintenanceView, Rights.TollView,
                             Rights.TicketsView, Rights.ClaimView, Rights.AccidentsView, Rights.VehicleInspectionView]
            const attached = [fuelTab, maintenanceTab, tollsTab, ticketsTab, claimsTab, accidentsTab,
                              vehicleInspectionTab]
            return [
                {tag: "trucks view", rights: [Rights.TruckView], hidden: [chargesTab, recurringTab].concat(attached)},
                {tag: "truck rights", rights: truckRights, hidden: [chargesTab, recurringTab].concat(attached)},
                {tag: "with the records' view rights", rights: truckRights.concat(records),
                 hidden: [chargesTab, recurringTab]},
            ]
        }

        function test_ownRightsOpening(data) {
            const stored = PageStandIn.record("trucks/1")
            const lookups = [["coordinator", "dispatcherId", "users", "name"], ["company", "companyId", "companies", "name"],
                             ["owner", "ownerId", "vendors", "name"], ["lessor", "lessorId", "vendors", "name"],
                             ["lessee", "lesseeId", "vendors", "name"], ["customer", "customerId", "customers", "name"],
                             ["driver", "driverId", "drivers", "driverFullName"],
                             ["coDriver", "coDriverId", "drivers", "driverFullName"],
                             ["trailer", "trailerId", "trailers", "unitNumber"], ["location", "locationId", "locations", "name"],
                             ["fullAddress", "locationId", "locations", "fullAddress"]]
            const expected = {}
            for (const [name, key, path, shown] of lookups) {
                if (stored[key] !== undefined && stored[key] !== null && String(stored[key]) !== "" && String(stored[key]) !== "0")
                    expected[name] = PageStandIn.record(path + "/" + stored[key])[shown]
            }
            verify(["coordinator", "company", "owner", "driver", "location"].every(name => expected[name]),
                   JSON.stringify(expected))
            verify(PageStandIn.signInAs("fleet.clerk@northwind.example", 1, data.rights))
            // The names come from the server, not from what the administrator looked up before.
            PageStandIn.clearLookupCaches()
            const refused = () => PageStandIn.refusals().filter(entry => entry.endsWith(" 403"))
            const before = refused().length
            const page = openTruck("1")
            for (const name in expected)
                tryCompare(field(page, name), "text", expected[name], 10000, name)
            compare(refused().slice(before), [])
            verify(!page.notifier.visible, page.notifier.text)

            const model = page.editModel
            const models = {1: model.inspectionModel, 2: model.filesModel, 3: model.commentsModel,
                            6: model.fuelCardTransactionsModel, 7: model.odometersTableModel,
                            8: model.maintenancesTableModel, 9: model.tollsTableModel, 10: model.ticketsTableModel,
                            11: model.claimsTableModel, 12: model.accidentsTableModel,
                            13: model.vehicleInspectionModel, 14: model.inventoryModel}
            const tabs = page.item.tabPanelModel.data
            for (let i = 1; i < tabs.length; ++i) {
                compare(tabs[i].visible, data.hidden.indexOf(i) < 0, tabs[i].text)
                if (!tabs[i].visible)
                    continue
                const loaded = signalSpy.createObject(root, {target: models[i], signalName: "rowsLoaded"})
                clickTab(page, i)
                tryVerify(() => loaded.count > 0, 10000, tabs[i].text)
                compare(models[i].rowCount(), models[i].totalCount, tabs[i].text)
                compare(refused().slice(before), [], tabs[i].text)
            }
            verify(!page.notifier.visible, page.notifier.text)
            clickTab(page, 0)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "truck-page-own-rights-" + data.tag.replace(/[ ']/g, "-"))
        }

        // A user holding the truck view right alone opens a truck read-only and
        // without an error; the DAT button stays usable.
        function test_readOnly() {
            TestRights.set(0, [Rights.TruckView])
            verify(PageStandIn.signInAs("dispatcher@northwind.example", 0, [Rights.TruckView]))
            const page = openTruck("1")
            verify(page.readOnly)
            verify(field(page, "unit").readOnly)
            verify(!field(page, "active").enabled)
            verify(!field(page, "fuelType").enabled)
            const dat = field(page, "postToDat")
            tryVerify(() => dat.visible, 10000)
            verify(dat.enabled)
            // Tabs whose right is missing stay hidden; the others open.
            const tabs = page.item.tabPanelModel.data
            verify(!tabs[chargesTab].visible && !tabs[recurringTab].visible)
            verify(!tabs[fuelTab].visible && !tabs[tollsTab].visible)
            verify(tabs[odometerTab].visible && tabs[inventoryTab].visible)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "truck-general-readonly")
        }

        // Bad input is refused or held back, and the save asks for correct fields.
        function test_badInput_data() {
            return [
                // A year's digits that cannot begin one are refused as they are typed.
                {tag: "year 0999", name: "year", text: "0999", acceptable: false, shown: ""},
                {tag: "year 3000", name: "year", text: "3000", acceptable: false, shown: ""},
                {tag: "year 20", name: "year", text: "20", acceptable: false, shown: "20", blocks: true},
                {tag: "year 2019", name: "year", text: "2019", acceptable: true},
                {tag: "state T1", name: "state", text: "T1", acceptable: false, blocks: true},
                {tag: "state tx", name: "state", text: "tx", acceptable: true, shown: "TX"},
                {tag: "unit of 51", name: "unit", text: "u".repeat(51), acceptable: true, shown: "U".repeat(50)},
                {tag: "plate", name: "plate", text: "ab 123", acceptable: true, shown: "AB 123"},
                {tag: "vin", name: "vin", text: "1xkwd", acceptable: true, shown: "1XKWD"},
            ]
        }

        function test_badInput(data) {
            const page = openTruck("1")
            const control = field(page, data.name)
            typeInto(control, data.text)
            compare(control.acceptableInput, data.acceptable, control.text)
            if (data.shown !== undefined)
                compare(control.text, data.shown)
            if (data.blocks !== true)
                return
            const saves = PageStandIn.requests("trucks/1", "PUT")
            mouseClick(findChild(page, "applyButton"))
            tryCompare(page.notifier, "visible", true)
            compare(page.notifier.text, "Please fill all required fields correctly.")
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "truck-bad-" + data.name)
            compare(PageStandIn.requests("trucks/1", "PUT"), saves)
        }

        // A location date without a location is held back like any missing field.
        function test_locationDateWithoutLocation() {
            const page = openTruck("1")
            page.editModel.locationId = ""
            verify(!isNaN(page.editModel.locationDate))
            verify(field(page, "location").mandatory)
            const saves = PageStandIn.requests("trucks/1", "PUT")
            mouseClick(findChild(page, "applyButton"))
            tryCompare(page.notifier, "visible", true)
            compare(page.notifier.text, "Please fill all required fields correctly.")
            compare(PageStandIn.requests("trucks/1", "PUT"), saves)
        }

        // Markup in a name stays text: the unit shows as typed.
        function test_markupShownAsText() {
            const page = openTruck("1")
            const unit = field(page, "unit")
            typeInto(unit, "<b>x</b>")
            compare(unit.text, "<B>X</B>")
            compare(page.editModel.unit, "<B>X</B>")
        }

        // Field settings: hidden fields leave with their labels, mandatory ones
        // gain a star; the boxes without a shown field take no space.
        function test_fieldSettings_data() {
            return [
                {tag: "model required", id: "Model", hidden: false, required: true, name: "model", base: "Model"},
                {tag: "vin hidden", id: "VinNumber", hidden: true, required: false, name: "vin", base: "VIN Number"},
                {tag: "group hidden", id: "Group", hidden: true, required: false, name: "truckGroups",
                 box: "groupsGroup"},
                {tag: "customer hidden", id: "Customer", hidden: true, required: false, name: "customer",
                 box: "shopGroup"},
                {tag: "insurance hidden", ids: ["LiabilityEffDate", "LiabilityExpDate"], hidden: true,
                 required: false, name: "liabilityOnDate", box: "insuranceGroup"},
            ]
        }

        function test_fieldSettings(data) {
            const ids = data.ids || [data.id]
            for (const id of ids)
                setField(id, data.hidden, data.required)
            const page = openTruck("1")
            const control = field(page, data.name)
            compare(control.visible, !data.hidden)
            if (data.box !== undefined)
                compare(field(page, data.box).visible, !data.hidden)
            if (data.base !== undefined && !data.hidden) {
                compare(label(page, data.base).text, data.base + "*")
                verify(control.mandatory)
            }
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "truck-settings-" + data.name)
            for (const id of ids)
                setField(id, false, false)
        }

        // HideShop "1" takes the Shop box off the page.
        function test_hideShop_data() {
            return [
                {tag: "shown", value: "0", shown: true},
                {tag: "hidden", value: "1", shown: false},
            ]
        }

        function test_hideShop(data) {
            Config.setValue(Config.HideShop, data.value, 0, true)
            const page = openTruck("1")
            compare(field(page, "shopGroup").visible, data.shown)
            compare(field(page, "customer").mandatory && !data.shown, false)
        }

        // The location and its date lock once set for a user without the right to
        // edit a truck's location; with it they stay open.
        function test_locationRights_data() {
            return [
                {tag: "existing, no right", id: "1", rights: truckRights, locked: true},
                {tag: "existing, right", id: "1", rights: truckRights.concat([Rights.TruckEditLocation]),
                 locked: false},
                {tag: "new, no right", id: "", rights: truckRights, locked: false},
            ]
        }

        function test_locationRights(data) {
            TestRights.set(0, data.rights)
            verify(PageStandIn.signInAs("dispatcher@northwind.example", 0, data.rights))
            const page = openTruck(data.id)
            const location = field(page, "location")
            const locationDate = field(page, "locationDate")
            compare(location.isReadOnly, data.locked)
            compare(locationDate.isReadOnly, data.locked)
            if (data.id === "") {
                // Chosen on a new truck, the location locks without the right.
                page.editModel.locationId = String(PageStandIn.record("locations/list?limit=1").items[0].id)
                compare(location.isReadOnly, true)
                compare(locationDate.isReadOnly, false)
            }
        }

        // An order in progress locks the trailer and names itself in the tool tip.
        function test_trailerLock() {
            const busy = truckInProgress()
            const continuity = Config.getValue(Config.OrderTimeLocationContinuity)
            Config.setValue(Config.OrderTimeLocationContinuity, "1", 0, true)
            const page = openTruck(busy.id)
            Config.setValue(Config.OrderTimeLocationContinuity, continuity, 0, true)
            const trailer = field(page, "trailer")
            tryCompare(page.editModel, "trailerEnabled", false, 10000)
            verify(trailer.isReadOnly)
            compare(trailer.toolTipText, "Forbidden to change Trailer while current Order " + busy.order
                    + " is In Progress")
            page.editModel.trailerEnabled = true
            verify(!trailer.isReadOnly)
            compare(trailer.toolTipText, "")
        }

        // With time-location continuity the trailer picker asks for the trailers at
        // the truck's location, there by its location date; the empty list names the address.
        function test_trailerFilter() {
            const continuity = Config.getValue(Config.OrderTimeLocationContinuity)
            Config.setValue(Config.OrderTimeLocationContinuity, "1", 0, true)
            const page = openTruck("13")
            Config.setValue(Config.OrderTimeLocationContinuity, "0", 0, true)
            const trailer = field(page, "trailer")
            const filter = trailer.filterModel
            verify(filter !== null)
            const address = field(page, "fullAddress")
            tryVerify(() => address.text !== "", 10000)
            compare(trailer.messageForEmptyResult, "No available trailers at the selected location " + address.text)
            const other = openTruck("1")
            Config.setValue(Config.OrderTimeLocationContinuity, continuity, 0, true)
            compare(field(other, "trailer").filterModel, null)
        }

        // A double click on the full address opens the location's editor.
        function test_addressOpensLocation() {
            const page = openTruck("13")
            const address = field(page, "fullAddress")
            tryVerify(() => address.text !== "", 10000)
            const before = WindowFactory.windowsList.length
            mouseDoubleClickSequence(address)
            tryVerify(() => WindowFactory.windowsList.length === before + 1, 5000)
            const window = WindowFactory.windowsList[before]
            tryCompare(window.page.editModel, "loading", false, 10000)
            compare(String(window.page.editModel.itemId), String(page.editModel.locationId))
        }

        // The default group shows once a group is checked, with the blank entry first.
        function test_defaultGroup() {
            const page = openTruck("2")
            const groups = page.editModel.groupModel
            const mainGroup = field(page, "mainGroup")
            for (let row = 0; row < groups.rowCount(); ++row)
                groups.setData(groups.index(row, 0), false, 258)
            page.editModel.fillMainGroups()
            tryCompare(mainGroup, "visible", false)
            groups.setData(groups.index(0, 0), true, 258)
            page.editModel.fillMainGroups()
            tryCompare(mainGroup, "visible", true)
            compare(mainGroup.count, 2)
        }

        // "Add New" of the two multi-selections writes the typed text where it belongs.
        function test_addNewPrefill_data() {
            return [
                {tag: "transponder", name: "transponders", text: "TX-991", property: "transponderNumber"},
                {tag: "card digits", name: "fuelCards", text: "70001234", property: "cardNumber"},
                {tag: "card letters", name: "fuelCards", text: "RF12A", property: "rfid"},
            ]
        }

        function test_addNewPrefill(data) {
            const page = openTruck("1")
            const box = field(page, data.name)
            box.model.searchText = data.text
            compare(box.foreignKeyNameField, data.property)
            const before = WindowFactory.windowsList.length
            box.addNew()
            tryVerify(() => WindowFactory.windowsList.length === before + 1, 5000)
            const window = WindowFactory.windowsList[WindowFactory.windowsList.length - 1]
            tryCompare(window.page.editModel, "loading", false, 10000)
            compare(window.page.editModel[data.property], data.text)
        }

        // The driver of another truck with another coordinator: the question keeps
        // the signal's six values; Cancel brings the previous driver back, OK the
        // driver's coordinator.
        function test_driverCoordinator_data() {
            return [
                {tag: "ok", ok: true},
                {tag: "cancel", ok: false},
            ]
        }

        function test_driverCoordinator(data) {
            const other = PageStandIn.record("trucks/2")
            const page = openTruck("1")
            const model = page.editModel
            const ownDriver = model.driverId
            const ownCoordinator = model.dispatcherId
            const dialog = field(page, "updateExistingCoordinatorDialog")
            model.driverId = String(other.driverId)
            tryCompare(dialog, "opened", true, 10000)
            compare(String(dialog.driverId), String(other.driverId))
            compare(String(dialog.prevDriverId), ownDriver)
            compare(dialog.updateCodriver, false)
            verify(dialog.driverDispatcher !== "" && dialog.truckDispatcher !== "")
            compare(dialog.text, "Please note! This will change the coordinator \nof the truck from "
                    + dialog.truckDispatcher + "\nto " + dialog.driverDispatcher)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "truck-change-coordinator")
            mouseClick(field(page, data.ok ? "updateExistingCoordinatorDialogOk"
                                           : "updateExistingCoordinatorDialogCancel"))
            tryCompare(dialog, "visible", false)
            if (data.ok) {
                compare(model.driverId, String(other.driverId))
                tryCompare(model, "dispatcherId", String(dialog.driverDispatcherId), 10000)
            } else {
                compare(model.driverId, ownDriver)
                compare(model.dispatcherId, ownCoordinator)
            }
        }

        // The save-time coordinator question: OK goes on to the reassignment
        // check, Cancel ends the save without a request.
        function test_saveCoordinator_data() {
            return [
                {tag: "ok", ok: true},
                {tag: "cancel", ok: false},
            ]
        }

        function test_saveCoordinator(data) {
            const page = openTruck("1")
            const model = page.editModel
            const dialog = field(page, "coordinatorDialog")
            const validated = signalSpy.createObject(root, {target: model, signalName: "validated"})
            const saved = signalSpy.createObject(root, {target: model, signalName: "saved"})
            const checks = PageStandIn.requests("trucks/1", "PUT")
            model.notifyDriverCoordinatorUpdate()
            tryCompare(dialog, "opened", true)
            compare(dialog.text, "Please note! This will also change the \ncoordinator of the driver assigned to \nthis truck")
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "truck-coordinator-save")
            if (data.ok) {
                mouseClick(field(page, "coordinatorDialogOk"))
                tryVerify(() => validated.count > 0 || saved.count > 0, 10000)
            } else {
                keyClick(Qt.Key_Escape)
                tryCompare(validated, "count", 1)
                compare(validated.signalArguments[0][0], false)
                compare(PageStandIn.requests("trucks/1", "PUT"), checks)
            }
            tryCompare(dialog, "visible", false)
        }

        // A save that moves another truck's driver asks "Assets Mismatch"; each
        // toggle reaches the model; OK saves, Cancel sends nothing.
        function test_assetsMismatch_data() {
            return [
                {tag: "ok", ok: true, other: "3", truck: "4"},
                {tag: "cancel", ok: false, other: "5", truck: "6"},
            ]
        }

        function test_assetsMismatch(data) {
            const other = PageStandIn.record("trucks/" + data.other)
            const page = openTruck(data.truck)
            const model = page.editModel
            const question = field(page, "updateExistingCoordinatorDialog")
            const lookups = PageStandIn.requests("drivers/" + other.driverId + "/coordinator")
            const answered = signalSpy.createObject(root, {target: model, signalName: "dispatcherIdChanged"})
            model.driverId = String(other.driverId)
            // The driver's coordinator is looked up; another one is asked about.
            tryVerify(() => PageStandIn.requests("drivers/" + other.driverId + "/coordinator") === lookups + 1, 10000)
            tryVerify(() => question.opened || answered.count > 0 || !model.loading, 10000)
            wait(100)
            if (question.opened)
                mouseClick(field(page, "updateExistingCoordinatorDialogOk"))
            tryCompare(question, "visible", false)
            compare(model.driverId, String(other.driverId))
            const driverField = field(page, "driver")
            tryVerify(() => String(driverField.itemId) === String(other.driverId), 10000, String(driverField.itemId))
            const dialog = field(page, "reassignmentDialog")
            const saved = signalSpy.createObject(root, {target: model, signalName: "saved"})
            const puts = PageStandIn.requests("trucks/" + data.truck, "PUT")
            // Apply as the user presses it: the page's fields pass the host's check.
            mouseClick(findChild(page, "applyButton"))
            const coordinator = field(page, "coordinatorDialog")
            tryVerify(() => coordinator.opened || dialog.opened, 10000)
            if (coordinator.opened)
                mouseClick(field(page, "coordinatorDialogOk"))
            tryCompare(dialog, "opened", true, 10000)
            verify(model.reassignmentModel.rowCount() > 0)
            const check = findChild(dialog.contentItem, "reassignmentCheck0_0")
            verify(check !== null)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "truck-assets-mismatch-dialog")
            if (data.ok) {
                dialog.accept()
                saved.wait(10000)
                compare(saved.signalArguments[0][0], true, model.errorText())
                verify(!PageStandIn.record("trucks/" + data.other).driverId)
            } else {
                // A toggle, as the box makes it, reaches the model.
                const before = check.checked
                check.toggle()
                check.toggled()
                compare(model.reassignmentModel.data(model.reassignmentModel.index(0, 0), 259)[0].checked, !before)
                dialog.reject()
                saved.wait(10000)
                compare(saved.signalArguments[0][0], false)
                compare(PageStandIn.requests("trucks/" + data.truck, "PUT"), puts)
            }
        }

        // The truck's pop-up comments come in "Truck Alerts" as plain text, and the
        // host is asked for room while it shows.
        function test_alerts() {
            const page = openTruck("1")
            const dialog = field(page, "alertsDialog")
            if (dialog.opened)
                closePopup(dialog)
            const room = signalSpy.createObject(root, {target: page, signalName: "popupOpened"})
            page.editModel.commentAlert("<b>Brakes</b> due")
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "Truck Alerts")
            compare(dialog.detailedText, "<b>Brakes</b> due")
            compare(dialog.textFormat, TextEdit.PlainText)
            verify(room.count >= 1)
            compare(room.signalArguments[0][0], true)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "truck-alerts")
            closePopup(dialog)
            compare(room.signalArguments[room.count - 1][0], false)
        }

        // Post to DAT: the popup loads the truck's posting; a new posting id comes
        // back into the truck and turns the button; the editor's close closes it.
        function test_postToDat() {
            const page = openTruck("1")
            const dat = field(page, "postToDat")
            tryVerify(() => dat.visible && dat.enabled, 10000)
            mouseClick(dat)
            const popup = field(page, "datPopup")
            tryCompare(popup, "opened", true)
            verify(popup.modal)
            const editor = popup.editor
            verify(editor !== null)
            compare(editor.refreshEnabled, false)
            tryCompare(editor.editModel, "loading", false, 10000)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "truck-post-dat")
            editor.editModel.postingIdChanged("")
            compare(page.editModel.postingIdDAT, "")
            compare(dat.text, "Post to DAT")
            compare(dat.color, ButtonColors.None)
            editor.editModel.postingIdChanged("DAT-9")
            compare(dat.text, "Posted to DAT")
            editor.editModel.forceClose()
            tryCompare(popup, "visible", false)
        }

        // The menu: orders and movements of a saved truck, for the rights' holders.
        function test_menu_data() {
            return [
                {tag: "administrator", type: 4, rights: [], orders: true, movements: true},
                {tag: "truck rights", type: 0, rights: [Rights.TruckView, Rights.TruckEdit], orders: false,
                 movements: false},
                {tag: "orders", type: 0, rights: [Rights.TruckView, Rights.OrderView], orders: true, movements: false},
            ]
        }

        function test_menu(data) {
            TestRights.set(data.type, data.rights)
            const page = openTruck("1")
            compare(field(page, "ordersMenuItem").enabled, data.orders)
            compare(field(page, "movementsMenuItem").enabled, data.movements)
            if (!data.movements)
                return
            const before = WindowFactory.windowsList.length
            field(page, "movementsMenuItem").triggered()
            tryVerify(() => WindowFactory.windowsList.length === before + 1, 5000)
            const report = WindowFactory.windowsList[WindowFactory.windowsList.length - 1]
            compare(String(report.page.controller.truckId), "1")
            compare(report.page.controller.truckEnabled, false)
        }

        // The tabs' buttons under three sets of rights: shown, enabled once a row is
        // selected, their texts and icons, the double-click.
        function test_toolbar_data() {
            const tabs = [
                {key: "inspections", index: inspectionsTab, add: 0, editBy: "page", editShown: Rights.TruckView,
                 icon: "edit", remove: false, del: 0},
                {key: "charges", index: chargesTab, add: Rights.TruckChargesEdit, editBy: Rights.TruckChargesEdit,
                 editShown: Rights.TruckChargesView, remove: false, del: Rights.TruckChargesDelete,
                 tabRight: Rights.TruckChargesView},
                {key: "recurringCharges", index: recurringTab, add: Rights.TruckChargesEdit,
                 editBy: Rights.TruckChargesEdit, editShown: Rights.TruckChargesView, remove: false,
                 del: Rights.TruckChargesDelete, tabRight: Rights.TruckChargesView},
                {key: "fuelCardTransactions", index: fuelTab, add: 0, editBy: Rights.FuelCardTransactionsEdit,
                 editShown: Rights.TruckView, remove: true, del: 0, tabRight: Rights.FuelCardTransactionsView},
                {key: "odometer", index: odometerTab, add: 0, noEdit: true, remove: false, del: 0},
                {key: "maintenance", index: maintenanceTab, add: Rights.MaintenanceAdd, editBy: Rights.MaintenanceEdit,
                 editShown: Rights.TruckView, remove: false, del: Rights.MaintenanceDelete,
                 tabRight: Rights.MaintenanceView},
                {key: "tolls", index: tollsTab, add: 0, editBy: Rights.TollEdit, editShown: Rights.TruckView,
                 remove: true, del: 0, tabRight: Rights.TollView},
                {key: "tickets", index: ticketsTab, add: Rights.TicketsAdd, editBy: Rights.TicketsEdit,
                 editShown: Rights.TruckView, remove: true, del: 0, tabRight: Rights.TicketsView},
                {key: "claims", index: claimsTab, add: Rights.ClaimAdd, editBy: Rights.ClaimEdit,
                 editShown: Rights.TruckView, remove: true, del: 0, tabRight: Rights.ClaimView},
                {key: "accidents", index: accidentsTab, add: Rights.AccidentsAdd, editBy: Rights.AccidentsEdit,
                 editShown: Rights.TruckView, remove: true, del: 0, tabRight: Rights.AccidentsView},
                {key: "vehicleInspection", index: vehicleInspectionTab, add: Rights.VehicleInspectionAdd,
                 editBy: Rights.VehicleInspectionEdit, editShown: Rights.VehicleInspectionView, remove: "delete",
                 del: Rights.VehicleInspectionDelete, tabRight: Rights.VehicleInspectionView},
                {key: "inventory", index: inventoryTab, add: 0, editBy: "page", editShown: Rights.TruckView,
                 remove: false, del: 0},
            ]
            const sets = [
                {name: "administrator", type: 4, rights: []},
                // The truck's own lists and the view rights of the records it lists.
                {name: "view-only", type: 0, rights: [Rights.TruckView, Rights.TruckChargesView,
                                                      Rights.FuelCardTransactionsView, Rights.MaintenanceView,
                                                      Rights.TollView, Rights.TicketsView, Rights.ClaimView,
                                                      Rights.AccidentsView, Rights.VehicleInspectionView]},
                {name: "none", type: 0, rights: [Rights.TruckView]},
            ]
            const rows = []
            for (const set of sets) {
                const holds = right => set.type === 4 || right === 0 || set.rights.indexOf(right) >= 0
                const pageEditable = holds(Rights.TruckEdit)
                for (const tab of tabs) {
                    const canEdit = tab.editBy === "page" ? pageEditable : holds(tab.editBy)
                    const text = canEdit ? "Edit" : "View"
                    rows.push({tag: tab.key + " " + set.name, key: tab.key, index: tab.index, type: set.type,
                               rights: set.rights, tabShown: tab.tabRight === undefined || holds(tab.tabRight),
                               addShown: holds(tab.add), noEdit: tab.noEdit === true,
                               editShown: !tab.noEdit && holds(tab.editShown), editText: text,
                               editIcon: tab.icon || (text === "View" ? "view" : "edit"),
                               deleteShown: holds(tab.del), deleteText: tab.remove ? "Remove" : "Delete",
                               question: tab.remove === true ? "remove" : "delete",
                               // Buttons without a right wait for an editable page.
                               addEnabled: pageEditable || (tab.add !== 0 && holds(tab.add)),
                               deleteEnabled: pageEditable || (tab.del !== 0 && holds(tab.del))})
                }
            }
            return rows
        }

        function test_toolbar(data) {
            TestRights.set(data.type, data.rights)
            const page = openTruck("1")
            const element = page.item.tabPanelModel.data[data.index]
            compare(element.visible, data.tabShown)
            if (!data.tabShown)
                return
            const table = openTab(page, data.index, data.key)
            const add = field(page, data.key + "Add")
            const edit = field(page, data.key + "Edit")
            const remove = field(page, data.key + "Delete")
            compare(add.visible, data.addShown, "Add")
            compare(add.icon.name, "add")
            if (add.visible)
                compare(add.enabled, data.addEnabled, "Add enabled")
            compare(edit.visible, data.editShown, "Edit")
            if (!data.noEdit) {
                compare(edit.text, data.editText)
                compare(edit.icon.name, data.editIcon)
            }
            compare(remove.visible, data.deleteShown, "Delete")
            compare(remove.text, data.deleteText)
            compare(remove.icon.name, "delete")
            verify(!edit.enabled && !remove.enabled)
            selectFirst(table)
            if (!data.noEdit)
                verify(edit.enabled)
            compare(remove.enabled, data.deleteEnabled)
            if (remove.visible && remove.enabled) {
                mouseClick(remove)
                const question = findChild(page.item, "deleteDialog")
                tryCompare(question, "opened", true)
                compare(question.title, data.question === "remove" ? "Do you want to remove the selected item(s)?"
                                                                   : "Do you want to delete the selected item(s)?")
                compare(question.itemId, String(table.selectedId))
                closePopup(question)
            }
            if (data.type === 4) {
                PageScreenshot.waitForRendering(page)
                PageScreenshot.save(page, "truck-tab-" + data.key)
            }
        }

        // Every click loads the tab's list again, the first included; a click on
        // Charges also has the recurring charges make their charges.
        function test_clicksReload_data() {
            return [
                {tag: "inspections", index: inspectionsTab, model: "inspectionModel"},
                {tag: "charges", index: chargesTab, model: "chargesModel"},
                {tag: "odometer", index: odometerTab, model: "odometersTableModel"},
                {tag: "tolls", index: tollsTab, model: "tollsTableModel"},
                {tag: "inventory", index: inventoryTab, model: "inventoryModel"},
                {tag: "files", index: filesTab, model: "filesModel"},
                {tag: "comments", index: commentsTab, model: "commentsModel"},
            ]
        }

        function test_clicksReload(data) {
            const page = openTruck("1")
            const made = "trucks/1/recurring-charges/create-charges"
            const table = page.editModel[data.model]
            const loads = signalSpy.createObject(root, {target: table, signalName: "modelReset"})
            const list = "trucks/1/charges/list"
            for (let click = 1; click <= 2; ++click) {
                const loaded = loads.count
                const creates = PageStandIn.requests(made, "POST")
                const lists = PageStandIn.requests(list, "GET")
                clickTab(page, data.index)
                tryVerify(() => loads.count > loaded, 10000, "click " + click)
                if (data.tag === "charges") {
                    tryVerify(() => PageStandIn.requests(made, "POST") === creates + 1, 10000, "click " + click)
                    // A click while the charges are still being made makes none: the
                    // next click waits for the list read again after their reply.
                    tryVerify(() => PageStandIn.requests(list, "GET") >= lists + 2, 10000,
                              "the reload after click " + click)
                    // Every read sent is answered before the next click: one still on
                    // its way would serve that click's own read and its reload at once.
                    tryVerify(() => loads.count - loaded >= PageStandIn.requests(list, "GET") - lists, 10000,
                              "the reads of click " + click + " answered")
                } else
                    compare(PageStandIn.requests(made, "POST"), creates)
            }
        }

        // A double-click opens what Edit/View opens, except on the odometer and,
        // without its view right, on a vehicle inspection.
        function test_doubleClick_data() {
            return [
                {tag: "charge", index: chargesTab, key: "charges", rights: null, opens: "popup"},
                {tag: "odometer", index: odometerTab, key: "odometer", rights: null, opens: "nothing"},
                {tag: "vehicle inspection", index: vehicleInspectionTab, key: "vehicleInspection", rights: null,
                 opens: "window"},
                {tag: "vehicle inspection, no view right", index: vehicleInspectionTab, key: "vehicleInspection",
                 rights: [Rights.TruckView, Rights.TruckEdit], opens: "nothing"},
                {tag: "ticket, truck rights", index: ticketsTab, key: "tickets", rights: [Rights.TruckView],
                 opens: "window"},
            ]
        }

        function test_doubleClick(data) {
            if (data.rights !== null)
                TestRights.set(0, data.rights)
            const page = openTruck("1")
            const table = openTab(page, data.index, data.key)
            const id = selectFirst(table)
            const windows = WindowFactory.windowsList.length
            const popup = field(page, data.key + "Popup")
            table.rowDoubleClicked(id)
            if (data.opens === "popup") {
                tryCompare(popup, "opened", true)
                const editor = field(page, data.key + "Pane").editor
                tryCompare(editor.editModel, "loading", false, 10000)
                compare(String(editor.editModel.itemId), id)
                closePopup(popup)
            } else if (data.opens === "window") {
                tryVerify(() => WindowFactory.windowsList.length === windows + 1, 5000)
                const window = WindowFactory.windowsList[windows]
                tryCompare(window.page.editModel, "loading", false, 10000)
                compare(String(window.page.editModel.itemId), id)
            } else {
                wait(50)
                compare(WindowFactory.windowsList.length, windows)
                verify(!popup.opened)
            }
        }

        // A pop-up's editor gets the truck's id before its record loads (the toll's
        // does not), is sized as asked, and its save reloads the tab.
        function test_popups_data() {
            return [
                {tag: "inspection", index: inspectionsTab, key: "inspections", width: 420, height: 330, truck: true},
                {tag: "charge", index: chargesTab, key: "charges", width: 600, height: 345, truck: true},
                {tag: "recurring charge", index: recurringTab, key: "recurringCharges", width: 600, height: 430,
                 truck: true},
                {tag: "odometer", index: odometerTab, key: "odometer", width: 400, height: 170, truck: true},
                {tag: "inventory", index: inventoryTab, key: "inventory", width: 400, height: 250, truck: true},
                {tag: "toll", index: tollsTab, key: "tolls", width: 420, height: 440, truck: false, row: true},
            ]
        }

        function test_popups(data) {
            const page = openTruck("1")
            const table = openTab(page, data.index, data.key)
            if (data.row) {
                selectFirst(table)
                mouseClick(field(page, data.key + "Edit"))
            } else {
                mouseClick(field(page, data.key + "Add"))
            }
            const popup = field(page, data.key + "Popup")
            tryCompare(popup, "opened", true)
            verify(popup.modal)
            compare(popup.width, data.width)
            compare(popup.height, data.height)
            const editor = field(page, data.key + "Pane").editor
            verify(editor !== null)
            compare(editor.closeOnSave, true)
            tryCompare(editor.editModel, "loading", false, 10000)
            if (data.truck)
                compare(String(editor.editModel.truckId), "1")
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "truck-popup-" + data.key)
            const loads = signalSpy.createObject(root, {target: table.model, signalName: "modelReset"})
            editor.saved()
            tryCompare(loads, "count", 1, 10000)
            editor.close()
            tryCompare(popup, "visible", false)
        }

        // After a recurring charge is saved the charges reload only while their
        // list is neither searched nor filtered.
        function test_recurringSaveReloadsCharges_data() {
            return [
                {tag: "plain", search: "", reloads: true},
                {tag: "searched", search: "zzz", reloads: false},
            ]
        }

        function test_recurringSaveReloadsCharges(data) {
            const page = openTruck("1")
            const charges = openCharges(page)
            if (data.search !== "") {
                charges.searchFilter = data.search
                verify(charges.pager.isSearchSet)
            }
            const recurring = openTab(page, recurringTab, "recurringCharges")
            const pane = field(page, "recurringChargesPane")
            const selects = signalSpy.createObject(root, {target: page.editModel.chargesModel, signalName: "modelReset"})
            const reloads = signalSpy.createObject(root, {target: recurring.model, signalName: "modelReset"})
            tryVerify(() => !page.editModel.chargesModel.loading, 10000)
            selects.clear()
            pane.saved()
            if (data.reloads) {
                tryCompare(selects, "count", 1, 10000)
                return
            }
            // The recurring list's own reload comes back first; the charges stay.
            recurring.load()
            tryVerify(() => reloads.count > 0, 10000)
            compare(selects.count, 0)
        }

        // Editor windows: modal ones to the truck page, free ones with the tab as
        // their analytics parent; each gets the truck's id but the fuel card's.
        function test_windows_data() {
            return [
                {tag: "fuel card", index: fuelTab, key: "fuelCardTransactions", modal: true, truck: false, row: true},
                {tag: "maintenance", index: maintenanceTab, key: "maintenance", modal: false, truck: true,
                 parentName: "Truck/Maintenance"},
                {tag: "ticket", index: ticketsTab, key: "tickets", modal: true, truck: true},
                {tag: "claim", index: claimsTab, key: "claims", modal: false, truck: true,
                 parentName: "Truck/Claims"},
                {tag: "accident", index: accidentsTab, key: "accidents", modal: false, truck: true,
                 parentName: "Truck/Accidents"},
                {tag: "vehicle inspection", index: vehicleInspectionTab, key: "vehicleInspection", modal: true,
                 truck: true},
            ]
        }

        function test_windows(data) {
            const page = openTruck("1")
            const table = openTab(page, data.index, data.key)
            const before = WindowFactory.windowsList.length
            if (data.row) {
                selectFirst(table)
                mouseClick(field(page, data.key + "Edit"))
            } else {
                mouseClick(field(page, data.key + "Add"))
            }
            tryVerify(() => WindowFactory.windowsList.length === before + 1, 5000)
            const window = WindowFactory.windowsList[WindowFactory.windowsList.length - 1]
            compare(window.modality !== Qt.NonModal, data.modal)
            tryCompare(window.page.editModel, "loading", false, 10000)
            if (data.truck)
                compare(String(window.page.editModel.truckId), "1")
            if (data.parentName !== undefined)
                compare(window.page.parentAnalyticName, data.parentName)
            const loads = signalSpy.createObject(root, {target: table.model, signalName: "modelReset"})
            window.page.saved()
            tryVerify(() => loads.count >= 1, 10000)
        }

        // The two pick dialogs: titles, no OK without a choice, the add call with the id.
        function test_pickers_data() {
            return [
                {tag: "fuel card", index: fuelTab, key: "fuelCardTransactions", dialog: "fuelCardTransactionPicker",
                 title: "Select Fuel Card Transaction"},
                {tag: "toll", index: tollsTab, key: "tolls", dialog: "tollPicker", title: "Select..."},
            ]
        }

        function test_pickers(data) {
            const page = openTruck("1")
            openTab(page, data.index, data.key)
            mouseClick(field(page, data.key + "Add"))
            const dialog = findChild(page.item, data.dialog)
            verify(dialog !== null)
            tryCompare(dialog, "opened", true)
            compare(dialog.title, data.title)
            compare(dialog.itemId, "")
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "truck-picker-" + data.key)
            closePopup(dialog)
        }

        // The inspection file buttons: View needs a file and the viewer, Download a file.
        function test_inspectionFile() {
            const page = openTruck("1")
            const table = openTab(page, inspectionsTab, "inspections")
            const view = field(page, "inspectionsView")
            const download = field(page, "inspectionsDownload")
            verify(!view.enabled && !download.enabled)
            let withFile = -1
            for (let row = 0; row < table.model.count; ++row) {
                if (page.editModel.inspectionFileName(row) !== "")
                    withFile = row
            }
            verify(withFile >= 0, "a demo inspection with a file")
            table.selection.currentRow = withFile
            tryVerify(() => download.enabled, 5000)
            compare(view.enabled, page.editModel.viewEnabled)
            mouseClick(download)
            const save = findChild(page.item, "inspectionSaveDialog")
            compare(save.fileName, page.editModel.inspectionFileName(withFile))
            save.close()
        }

        // Opening a truck until the General tab shows its loaded values.
        function benchmark_openTruck() {
            const started = Date.now()
            const window = WindowFactory.editViewWindow("trucks", "1")
            verify(window !== null)
            const page = window.page
            tryVerify(() => !page.editModel.loading && findChild(page.item, "unit").text !== ""
                      && findChild(page.item, "location").text !== "", 10000)
            console.log("truck page open: " + (Date.now() - started) + " ms")
        }
    }
}
