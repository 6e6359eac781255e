import QtQuick
import QtQuick.Controls as Controls
import QtTest
import tms.test 1.0
import tms.test.drivers 1.0
import tms.utils 1.0

// The trailer page in the editor window against the demo company: General new,
// loaded (a reefer with its year warning) and read-only, the field settings and
// input rules, the location rules, the type's reefer parts, the status line and
// the alert as text, Dimensions saved, and the nine record tabs under three sets
// of rights with their pop-ups, windows and questions.
Item {
    id: root

    width: 900
    height: 700

    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")
    // Field settings created in the stand-in: field id -> record id.
    property var settings: ({})

    // The demo trailers: TR201 a reefer from 2016 with every kind of record,
    // TR212 an "RA" reefer, TR213 placed without a date.
    readonly property string reefer: "1"
    readonly property string variant: "12"
    readonly property string undated: "13"

    readonly property int dimensionsTab: 1
    readonly property int inspectionsTab: 2
    readonly property int filesTab: 3
    readonly property int commentsTab: 4
    readonly property int chargesTab: 5
    readonly property int recurringTab: 6
    readonly property int maintenanceTab: 7
    readonly property int engineHoursTab: 8
    readonly property int claimsTab: 9
    readonly property int accidentsTab: 10

    Component {
        id: signalSpy

        SignalSpy {}
    }

    TestCase {
        name: "TrailerPage"
        when: windowShown

        readonly property var trailerRights: [Rights.TrailerView, Rights.TrailerAdd, Rights.TrailerEdit]

        function initTestCase() {
            verify(PageStandIn.ready)
            Config.setValue(Config.DateTimeFormat, "M/d/yyyy h:mm", 0, true)
            Config.setValue(Config.DateFormat, "M/d/yyyy", 0, true)
            WindowFactory.mainWindow = root
            PageStandIn.applyLoginConfig()
            PageStandIn.applyLoginHighlights()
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

        function openTrailer(id) {
            verify(frame.status === Component.Ready, frame.errorString())
            const page = createTemporaryObject(frame, root, {name: "trailers", title: "Trailer",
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
            compare(field(page, "trailerStack").currentIndex, index)
            const table = field(page, key + "Table")
            tryVerify(() => !table.model.loading && table.model.count > 0, 10000, key)
            return table
        }

        // The charges tab makes the recurring charges' charges as it opens and
        // reads its list again after their reply: opened once both reads are in.
        function openCharges(page) {
            const list = "trailers/" + reefer + "/charges/list"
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

        function refusesSave(page, path) {
            const saves = PageStandIn.requests(path, "PUT")
            mouseClick(findChild(page, "applyButton"))
            tryCompare(page.notifier, "visible", true)
            compare(page.notifier.text, "Please fill all required fields correctly.")
            compare(PageStandIn.requests(path, "PUT"), saves)
        }

        function setField(fieldId, hidden, required) {
            const body = {tableName: "trailers", fieldName: fieldId, hidden: hidden, required: required}
            if (settings[fieldId] !== undefined)
                compare(PageStandIn.send("PUT", "table-fields/" + settings[fieldId], body), 200)
            else
                settings[fieldId] = PageStandIn.create("table-fields", body)
            verify(settings[fieldId] > 0)
            DriverPageFixture.loadFieldSettings()
            const expected = hidden ? "hidden" : required ? "required" : "optional"
            tryVerify(() => DriverPageFixture.fieldSetting("trailers", fieldId) === expected, 5000, fieldId)
        }

        // A new trailer opens General and Dimensions only, Engine Hours stays off
        // even for a reefer, the menu waits for the first save; the location asks
        // for its date once either is given.
        function test_newTrailer() {
            const page = openTrailer("")
            const tabs = page.item.tabPanelModel.data
            compare(tabs.length, 11)
            verify(tabs[0].enabled && tabs[dimensionsTab].enabled)
            page.editModel.type = "R"
            for (let i = inspectionsTab; i < tabs.length; ++i)
                verify(!tabs[i].enabled, tabs[i].text)
            verify(!field(page, "ordersMenuItem").enabled)
            verify(!field(page, "movementsMenuItem").enabled)
            const location = field(page, "location")
            verify(!location.mandatory && !field(page, "locationDate").mandatory)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "trailer-general-new")
            page.editModel.locationDate = new Date(2026, 11, 18, 9, 30)
            verify(location.mandatory)
            compare(label(page, "Location").text, "Location*")
            compare(label(page, "Location Date").text, "Location Date*")
        }

        // The demo reefer: its values, the year tint, the temperature range and
        // Engine Hours; another type hides the range (keeping its values) and turns
        // Engine Hours off, whose tip still shows on hover; back to "R" brings both.
        function test_reeferParts() {
            const page = openTrailer(reefer)
            const model = page.editModel
            const stored = PageStandIn.record("trailers/" + reefer)
            compare(field(page, "unitNumber").text, stored.unitNumber)
            compare(model.type, "R")
            // It travels with the first demo truck and its driver.
            compare(model.truck, "T101")
            verify(model.driver !== "")
            verify(field(page, "truckStatus").visible && field(page, "driverStatus").visible)
            tryCompare(model, "yearColor", "Red", 5000)
            verify(field(page, "yearTint").visible)
            const range = field(page, "temperatureLayout")
            const engineHours = page.item.tabPanelModel.data[engineHoursTab]
            verify(range.visible && engineHours.enabled)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "trailer-general-reefer")
            model.minTemperature = "-20"
            model.maxTemperature = "35"
            model.type = "V"
            verify(!range.visible && !engineHours.enabled)
            compare(model.minTemperature, "-20")
            compare(model.maxTemperature, "35")
            compare(engineHours.toolTip, "Available only for Reefers")
            engineHours.entered()
            verify(engineHours.toolTipVisible)
            engineHours.exited()
            verify(!engineHours.toolTipVisible)
            model.type = "R"
            verify(range.visible && engineHours.enabled)
            compare(field(page, "minTemperature").text, "-20")
        }

        // A reefer variant is no reefer here: no range, no engine hours.
        function test_reeferVariant() {
            const page = openTrailer(variant)
            compare(page.editModel.type, "RA")
            verify(!field(page, "temperatureLayout").visible)
            verify(!page.item.tabPanelModel.data[engineHoursTab].enabled)
            verify(page.item.tabPanelModel.data[inspectionsTab].enabled)
        }

        // A user who holds the trailer's own rights (or the demo dispatcher's) opens
        // the reefer: its owner and location show their names without a refused
        // request, a record tab shows only with its records' view right, and every
        // tab shown lists its rows.
        function test_ownRightsOpening_data() {
            const dispatcher = [1, 5, 9, 21, 25, 26, 27, 29, 30, 31, 47, 52, 53, 54, 55, 65, 85, 86, 87, 180, 232, 233,
                                250, 251, 252]
            const attached = [chargesTab, recurringTab, maintenanceTab, claimsTab, accidentsTab]
            return [
                {tag: "trailers view", email: "fleet.clerk@northwind.example", rights: [Rights.TrailerView],
                 hidden: attached},
                {tag: "trailer rights", email: "fleet.clerk@northwind.example", rights: trailerRights, hidden: attached},
                {tag: "with the records' view rights", email: "fleet.clerk@northwind.example",
                 rights: trailerRights.concat([Rights.MaintenanceView, Rights.ClaimView, Rights.AccidentsView]),
                 hidden: [chargesTab, recurringTab]},
                {tag: "demo dispatcher", email: "dispatcher@northwind.example", rights: dispatcher, hidden: attached},
            ]
        }

        function test_ownRightsOpening(data) {
            const stored = PageStandIn.record("trailers/" + reefer)
            const lookups = [["owner", "ownerId", "vendors", "name"], ["lessor", "lessorId", "vendors", "name"],
                             ["lessee", "lesseeId", "vendors", "name"], ["customer", "customerId", "customers", "name"],
                             ["location", "locationId", "locations", "name"],
                             ["fullAddress", "locationId", "locations", "fullAddress"]]
            const expected = {}
            for (const [name, key, path, shown] of lookups) {
                if (stored[key] !== undefined && stored[key] !== null && String(stored[key]) !== "" && String(stored[key]) !== "0")
                    expected[name] = PageStandIn.record(path + "/" + stored[key])[shown]
            }
            verify(expected.owner && expected.location && expected.fullAddress, JSON.stringify(expected))
            verify(PageStandIn.signInAs(data.email, 1, data.rights))
            // The names come from the server, not from what the administrator looked up before.
            PageStandIn.clearLookupCaches()
            const refused = () => PageStandIn.refusals().filter(entry => entry.endsWith(" 403"))
            const before = refused().length
            const page = openTrailer(reefer)
            for (const name in expected)
                tryCompare(field(page, name), "text", expected[name], 10000, name)
            compare(refused().slice(before), [])
            verify(!page.notifier.visible, page.notifier.text)

            const model = page.editModel
            const models = {2: model.inspectionsModel, 3: model.filesModel, 4: model.commentsModel,
                            7: model.maintenanceTableModel, 8: model.engineHoursTableModel, 9: model.claimsTableModel,
                            10: model.accidentsTableModel}
            const tabs = page.item.tabPanelModel.data
            for (let i = 1; i < tabs.length; ++i) {
                compare(tabs[i].visible, data.hidden.indexOf(i) < 0, tabs[i].text)
                if (!tabs[i].visible)
                    continue
                const loaded = models[i] === undefined
                        ? null : signalSpy.createObject(root, {target: models[i], signalName: "rowsLoaded"})
                clickTab(page, i)
                if (loaded !== null) {
                    tryVerify(() => loaded.count > 0, 10000, tabs[i].text)
                    compare(models[i].rowCount(), models[i].totalCount, tabs[i].text)
                }
                compare(refused().slice(before), [], tabs[i].text)
            }
            verify(!page.notifier.visible, page.notifier.text)
            clickTab(page, 0)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "trailer-page-own-rights-" + data.tag.replace(/[ ']/g, "-"))
        }

        // The trailer rights alone open the trailer read-only and without an error;
        // the charge tabs and the records the user may not read stay hidden.
        function test_readOnly() {
            TestRights.set(0, [Rights.TrailerView])
            verify(PageStandIn.signInAs("dispatcher@northwind.example", 0, [Rights.TrailerView]))
            const page = openTrailer(reefer)
            verify(page.readOnly)
            verify(field(page, "unitNumber").readOnly)
            verify(!field(page, "active").enabled)
            verify(!field(page, "type").enabled)
            const tabs = page.item.tabPanelModel.data
            verify(!tabs[chargesTab].visible && !tabs[recurringTab].visible)
            verify(!tabs[maintenanceTab].visible && tabs[inspectionsTab].visible && tabs[engineHoursTab].visible)
            // The truck the user may not see is left out of the status line.
            compare(page.editModel.truck, "")
            verify(!field(page, "truckStatus").visible)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "trailer-general-readonly")
        }

        // Bad input is refused as typed or held back by the save.
        function test_badInput_data() {
            return [
                {tag: "temperature minus", name: "minTemperature", text: "-", acceptable: false, blocks: true},
                {tag: "temperature -1234", name: "maxTemperature", text: "-1234", acceptable: true, shown: "-123"},
                {tag: "temperature -40", name: "minTemperature", text: "-40", acceptable: true, shown: "-40"},
                {tag: "state T", name: "state", text: "T", acceptable: false, blocks: true},
                {tag: "state tx", name: "state", text: "txa", acceptable: true, shown: "TX"},
                {tag: "year 2o20", name: "year", text: "2o20", acceptable: false, shown: "220", blocks: true},
                {tag: "unit of 51", name: "unitNumber", text: "u".repeat(51), acceptable: true, shown: "U".repeat(50)},
                {tag: "vin", name: "vin", text: "1uyvs", acceptable: true, shown: "1UYVS"},
                {tag: "weight emptied", name: "weight", text: "", acceptable: true, shown: "0", finish: true},
            ]
        }

        function test_badInput(data) {
            const page = openTrailer(reefer)
            const control = field(page, data.name)
            typeInto(control, data.text)
            if (data.finish)
                control.editingFinished()
            compare(control.acceptableInput, data.acceptable, control.text)
            if (data.shown !== undefined)
                compare(control.text, data.shown)
            if (data.blocks === true)
                refusesSave(page, "trailers/" + reefer)
        }

        // A location date without a location is held back; a trailer placed
        // without a date asks for the date.
        function test_locationHalves_data() {
            return [
                {tag: "date without location", id: reefer, clear: "location"},
                {tag: "location without date", id: undated},
            ]
        }

        function test_locationHalves(data) {
            const page = openTrailer(data.id)
            // An edit, so that the window has something to save.
            if (data.clear === "location")
                page.editModel.locationId = ""
            else
                page.editModel.comments = "Seen at the yard"
            verify(field(page, "location").mandatory && field(page, "locationDate").mandatory)
            refusesSave(page, "trailers/" + data.id)
        }

        // The location and its date lock once set for a user without the right to
        // edit a trailer's location.
        function test_locationRights_data() {
            return [
                {tag: "no right", rights: trailerRights.concat([Rights.LocationView]), locked: true},
                {tag: "right", rights: trailerRights.concat([Rights.LocationView, Rights.TrailerEditLocation]),
                 locked: false},
            ]
        }

        function test_locationRights(data) {
            TestRights.set(0, data.rights)
            verify(PageStandIn.signInAs("dispatcher@northwind.example", 0, data.rights))
            const page = openTrailer(reefer)
            compare(field(page, "location").isReadOnly, data.locked)
            compare(field(page, "locationDate").isReadOnly, data.locked)
            const address = field(page, "fullAddress")
            tryVerify(() => address.text !== "", 10000)
            // Locked or not, the address opens the location's editor.
            const before = WindowFactory.windowsList.length
            mouseDoubleClickSequence(address)
            tryVerify(() => WindowFactory.windowsList.length === before + 1, 5000)
            const window = WindowFactory.windowsList[before]
            tryCompare(window.page.editModel, "loading", false, 10000)
            compare(String(window.page.editModel.itemId), page.editModel.locationId)
        }

        // Field settings: Year alone comes back when required; a hidden Customer
        // collapses the Shop box; HideShop takes it away.
        function test_fieldSettings_data() {
            return [
                {tag: "year hidden, required", id: "Year", hidden: true, required: true, name: "year", shown: true,
                 base: "Year"},
                {tag: "vin hidden, required", id: "VinNumber", hidden: true, required: true, name: "vin",
                 shown: false},
                {tag: "weight required", id: "Weight", hidden: false, required: true, name: "weight", shown: true,
                 base: "Weight"},
                {tag: "customer hidden", id: "Customer", hidden: true, required: false, name: "customer",
                 shown: false, collapsed: true},
            ]
        }

        function test_fieldSettings(data) {
            setField(data.id, data.hidden, data.required)
            const page = openTrailer(reefer)
            const control = field(page, data.name)
            compare(control.visible, data.shown)
            if (data.base !== undefined)
                compare(label(page, data.base).text, data.base + "*")
            if (data.collapsed) {
                const shop = field(page, "shopGroup")
                compare(shop.height, 0)
                compare(shop.opacity, 0)
            }
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "trailer-settings-" + data.name)
            setField(data.id, false, false)
        }

        // Tabs the company hides leave their places to the others (pane N stays
        // tab N); Maintenance has no setting and stays.
        function test_tabSettings_data() {
            return [
                {tag: "dimensions", tab: "Dimensions", index: dimensionsTab},
                {tag: "engine hours", tab: "EngineHours", index: engineHoursTab},
                {tag: "accidents", tab: "Accidents", index: accidentsTab},
            ]
        }

        function test_tabSettings(data) {
            const hide = function(hidden) {
                const body = {tableName: "trailers", tabName: data.tab, hidden: hidden}
                const key = "tab " + data.tab
                if (settings[key] !== undefined)
                    compare(PageStandIn.send("PUT", "table-tabs/" + settings[key], body), 200)
                else
                    settings[key] = PageStandIn.create("table-tabs", body)
                DriverPageFixture.loadFieldSettings()
                tryVerify(() => DriverPageFixture.tabShown("trailers", data.tab) === !hidden, 5000, data.tab)
            }
            hide(true)
            const page = openTrailer(reefer)
            const tabs = page.item.tabPanelModel.data
            compare(tabs[data.index].visible, false)
            verify(tabs[maintenanceTab].visible)
            page.item.tabPanel.currentIndex = maintenanceTab
            compare(field(page, "trailerStack").currentIndex, maintenanceTab)
            verify(field(page, "maintenancePane").visible)
            hide(false)
        }

        function test_hideShop() {
            Config.setValue(Config.HideShop, "1", 0, true)
            const page = openTrailer(reefer)
            verify(!field(page, "shopGroup").visible)
        }

        // Markup the server sends for the truck and the driver shows as text; the
        // alert shows its message as plain text and makes room in a host.
        function test_serverTextStaysText() {
            const page = openTrailer(reefer)
            const model = page.editModel
            model.truck = "<b>T1</b>"
            model.driver = "<img src=\"http://127.0.0.1:1/x.png\">"
            const truck = field(page, "truckStatus")
            compare(truck.text, "<b>Truck: </b>&lt;b&gt;T1&lt;/b&gt;")
            verify(field(page, "driverStatus").text.indexOf("<img") < 0)
            const popups = signalSpy.createObject(root, {target: page, signalName: "popupOpened"})
            model.commentAlert("<i>Check the seal</i>")
            const dialog = field(page, "messageDialog")
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "Trailer Alerts")
            compare(dialog.textFormat, TextEdit.PlainText)
            compare(dialog.detailedText, "<i>Check the seal</i>")
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "trailer-alert")
            verify(popups.count >= 1)
            compare(popups.signalArguments[0][0], true)
            dialog.close()
            tryCompare(dialog, "visible", false)
        }

        // Dimensions: every switch reports a view; a size typed and saved reaches
        // the trailer's dimension.
        function test_dimensions() {
            const views = () => PageStandIn.events().filter(name => name === "page_view").length
            const before = views()
            const page = openTrailer(reefer)
            // The opening reports its own view, which may reach the collector after the
            // load has ended: the switches count from there.
            tryVerify(() => views() === before + 1, 5000, "opening")
            // Dimensions reports each switch to it; Inspections none.
            clickTab(page, dimensionsTab)
            tryVerify(() => views() === before + 2, 5000, "first switch")
            clickTab(page, inspectionsTab)
            clickTab(page, dimensionsTab)
            tryVerify(() => views() === before + 3, 5000, "second switch")
            const length = field(page, "cargoLength")
            tryCompare(length, "text", "53")
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "trailer-dimensions")
            typeInto(length, "640")
            length.editingFinished()
            compare(page.editModel.cargoLength, 640)
            const saved = signalSpy.createObject(root, {target: page.editModel, signalName: "saved"})
            mouseClick(findChild(page, "applyButton"))
            tryCompare(saved, "count", 1, 10000)
            compare(PageStandIn.lastBody("trailers/" + reefer, "PUT").dimension.insideCargoLength, 640)
            // Read back, the trailer holds the new size.
            const again = openTrailer(reefer)
            compare(again.editModel.cargoLength, 640)
        }

        // The menu: Orders and Movements by their rights; Movements opens the
        // report on this trailer, its trailer filter fixed.
        function test_menu() {
            const page = openTrailer(reefer)
            verify(field(page, "ordersMenuItem").enabled)
            const before = WindowFactory.windowsList.length
            field(page, "movementsMenuItem").triggered()
            tryVerify(() => WindowFactory.windowsList.length === before + 1, 5000)
            const report = WindowFactory.windowsList[WindowFactory.windowsList.length - 1]
            compare(String(report.page.controller.trailerId), reefer)
            compare(report.page.controller.trailerEnabled, false)
        }

        // The tabs' buttons under three sets of rights: shown, enabled once a row is
        // selected, their texts and icons, the question.
        function test_toolbar_data() {
            const tabs = [
                {key: "inspections", index: inspectionsTab, add: 0, editBy: "page", editShown: Rights.TrailerView,
                 icon: "edit", remove: false, del: 0},
                {key: "charges", index: chargesTab, add: Rights.TrailerChargesEdit, editBy: Rights.TrailerChargesEdit,
                 editShown: Rights.TrailerChargesView, remove: false, del: Rights.TrailerChargesDelete,
                 tabRight: Rights.TrailerChargesView},
                {key: "recurringCharges", index: recurringTab, add: Rights.TrailerChargesEdit,
                 editBy: Rights.TrailerChargesEdit, editShown: Rights.TrailerChargesView, remove: false,
                 del: Rights.TrailerChargesDelete, tabRight: Rights.TrailerChargesView},
                {key: "maintenance", index: maintenanceTab, add: Rights.MaintenanceAdd,
                 editBy: Rights.MaintenanceEdit, editShown: Rights.MaintenanceView, remove: false,
                 del: Rights.MaintenanceDelete, tabRight: Rights.MaintenanceView},
                {key: "engineHours", index: engineHoursTab, add: 0, noEdit: true, remove: false, del: 0},
                {key: "claims", index: claimsTab, add: Rights.ClaimAdd, editBy: Rights.ClaimEdit,
                 editShown: Rights.ClaimView, remove: true, del: 0, tabRight: Rights.ClaimView},
                {key: "accidents", index: accidentsTab, add: Rights.AccidentsAdd, editBy: Rights.AccidentsEdit,
                 editShown: Rights.AccidentsView, remove: true, del: 0, tabRight: Rights.AccidentsView},
            ]
            const sets = [
                {name: "administrator", type: 4, rights: []},
                {name: "view-only", type: 0, rights: [Rights.TrailerView, Rights.TrailerChargesView,
                                                      Rights.MaintenanceView, Rights.ClaimView, Rights.AccidentsView]},
                {name: "trailer only", type: 0, rights: [Rights.TrailerView, Rights.TrailerEdit]},
            ]
            const rows = []
            for (const set of sets) {
                const holds = right => set.type === 4 || right === 0 || set.rights.indexOf(right) >= 0
                const pageEditable = holds(Rights.TrailerEdit)
                for (const tab of tabs) {
                    const canEdit = tab.editBy === "page" ? pageEditable : holds(tab.editBy)
                    const text = canEdit ? "Edit" : "View"
                    rows.push({tag: tab.key + " " + set.name, key: tab.key, index: tab.index, type: set.type,
                               rights: set.rights, tabShown: tab.tabRight === undefined || holds(tab.tabRight),
                               addShown: holds(tab.add), noEdit: tab.noEdit === true,
                               editShown: !tab.noEdit && holds(tab.editShown), editText: text,
                               editIcon: tab.icon || (text === "View" ? "view" : "edit"),
                               deleteShown: holds(tab.del), deleteText: tab.remove ? "Remove" : "Delete",
                               addEnabled: pageEditable || (tab.add !== 0 && holds(tab.add)),
                               deleteEnabled: pageEditable || (tab.del !== 0 && holds(tab.del)),
                               // Double-clicks open only for the tab's view right.
                               opens: !tab.noEdit && holds(tab.editShown)})
                }
            }
            return rows
        }

        function test_toolbar(data) {
            TestRights.set(data.type, data.rights)
            const page = openTrailer(reefer)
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
            const id = selectFirst(table)
            if (!data.noEdit)
                verify(edit.enabled)
            compare(remove.enabled, data.deleteEnabled)
            if (remove.visible && remove.enabled) {
                mouseClick(remove)
                const question = findChild(page.item, "warningDialog")
                tryCompare(question, "opened", true)
                compare(question.title, data.deleteText === "Remove" ? "Do you want to remove the selected item(s)?"
                                                                     : "Do you want to delete the selected item(s)?")
                compare(question.itemId, id)
                question.close()
                tryCompare(question, "visible", false)
            }
            const windows = WindowFactory.windowsList.length
            const popup = field(page, data.key + "Popup")
            table.rowDoubleClicked(id)
            if (data.opens)
                tryVerify(() => popup.opened || WindowFactory.windowsList.length === windows + 1, 5000)
            else {
                wait(0)
                verify(!popup.opened && WindowFactory.windowsList.length === windows)
            }
            if (data.type === 4) {
                PageScreenshot.waitForRendering(page)
                PageScreenshot.save(page, "trailer-tab-" + data.key)
            }
        }

        // A Yes ends in the model's operation of the tab with the row's id.
        function test_deleteCalls_data() {
            return [
                {tag: "engine hours", index: engineHoursTab, key: "engineHours", path: "trailers/1/engine-hours/"},
                {tag: "claim", index: claimsTab, key: "claims", path: "trailers/1/claims/"},
            ]
        }

        function test_deleteCalls(data) {
            const page = openTrailer(reefer)
            const table = openTab(page, data.index, data.key)
            const id = selectFirst(table)
            mouseClick(field(page, data.key + "Delete"))
            const question = findChild(page.item, "warningDialog")
            tryCompare(question, "opened", true)
            question.accept()
            tryVerify(() => PageStandIn.requests(data.path + id, "DELETE") === 1, 10000)
        }

        // Every click loads the tab's list again, the first included; a click on
        // Charges also has the recurring charges make their charges.
        function test_clicksReload_data() {
            return [
                {tag: "inspections", index: inspectionsTab, model: "inspectionsModel"},
                {tag: "files", index: filesTab, model: "filesModel"},
                {tag: "comments", index: commentsTab, model: "commentsModel"},
                {tag: "charges", index: chargesTab, model: "chargesModel"},
                {tag: "engine hours", index: engineHoursTab, model: "engineHoursTableModel"},
            ]
        }

        function test_clicksReload(data) {
            const page = openTrailer(reefer)
            const made = "trailers/1/recurring-charges/create-charges"
            const table = page.editModel[data.model]
            const loads = signalSpy.createObject(root, {target: table, signalName: "modelReset"})
            const list = "trailers/1/charges/list"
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
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "trailer-tab-" + data.model)
        }

        // A pop-up's editor gets the trailer's id before its record loads; the
        // inspection's offers the reefer unit's service; a save reloads the tab.
        function test_popups_data() {
            return [
                {tag: "inspection", index: inspectionsTab, key: "inspections", width: 420, height: 330},
                {tag: "charge", index: chargesTab, key: "charges", width: 600, height: 345},
                {tag: "recurring charge", index: recurringTab, key: "recurringCharges", width: 600, height: 430},
                {tag: "engine hours", index: engineHoursTab, key: "engineHours", width: 400, height: 200},
            ]
        }

        function test_popups(data) {
            const page = openTrailer(reefer)
            const table = openTab(page, data.index, data.key)
            mouseClick(field(page, data.key + "Add"))
            const popup = field(page, data.key + "Popup")
            tryCompare(popup, "opened", true)
            verify(popup.modal)
            compare(popup.width, data.width)
            compare(popup.height, data.height)
            const editor = field(page, data.key + "Pane").editor
            verify(editor !== null)
            compare(editor.closeOnSave, true)
            tryCompare(editor.editModel, "loading", false, 10000)
            compare(String(editor.editModel.trailerId), reefer)
            if (data.key === "inspections") {
                const types = editor.editModel.typesModel
                let service = false
                for (let row = 0; row < types.rowCount(); ++row)
                    service = service || types.data(types.index(row, 0), 257) === "Reefer Unit PM Service"
                verify(service, "the reefer unit's service")
            }
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "trailer-popup-" + data.key)
            const loads = signalSpy.createObject(root, {target: table.model, signalName: "modelReset"})
            editor.saved()
            tryCompare(loads, "count", 1, 10000)
            editor.close()
            tryCompare(popup, "visible", false)
        }

        // After a recurring charge is saved the charges reload only while their
        // list exists and is neither searched nor filtered.
        function test_recurringSaveReloadsCharges_data() {
            return [
                {tag: "plain", opened: true, search: "", reloads: true},
                {tag: "searched", opened: true, search: "zzz", reloads: false},
                {tag: "never opened", opened: false, search: "", reloads: false},
            ]
        }

        function test_recurringSaveReloadsCharges(data) {
            const page = openTrailer(reefer)
            if (data.opened) {
                const charges = openCharges(page)
                if (data.search !== "") {
                    charges.searchFilter = data.search
                    verify(charges.pager.isSearchSet)
                }
            }
            const recurring = openTab(page, recurringTab, "recurringCharges")
            const chargesModel = page.editModel.chargesModel
            tryVerify(() => !chargesModel.loading, 10000)
            const selects = signalSpy.createObject(root, {target: chargesModel, signalName: "modelReset"})
            const reloads = signalSpy.createObject(root, {target: recurring.model, signalName: "modelReset"})
            field(page, "recurringChargesPane").saved()
            if (data.reloads) {
                tryCompare(selects, "count", 1, 10000)
                return
            }
            // The recurring list's own reload comes back first; the charges stay.
            recurring.load()
            tryVerify(() => reloads.count > 0, 10000)
            compare(selects.count, 0)
        }

        // Editor windows: the trailer's id, the tab as their analytics parent, their
        // saves reloading the tab.
        function test_windows_data() {
            return [
                {tag: "maintenance", index: maintenanceTab, key: "maintenance", parentName: "Trailer/Maintenance"},
                {tag: "claim", index: claimsTab, key: "claims", parentName: "Trailer/Claims"},
                {tag: "accident", index: accidentsTab, key: "accidents", parentName: "Trailer/Accidents"},
            ]
        }

        function test_windows(data) {
            const page = openTrailer(reefer)
            const table = openTab(page, data.index, data.key)
            const before = WindowFactory.windowsList.length
            mouseClick(field(page, data.key + "Add"))
            tryVerify(() => WindowFactory.windowsList.length === before + 1, 5000)
            const window = WindowFactory.windowsList[WindowFactory.windowsList.length - 1]
            compare(window.modality, Qt.NonModal)
            tryCompare(window.page.editModel, "loading", false, 10000)
            compare(String(window.page.editModel.trailerId), reefer)
            compare(window.page.parentAnalyticName, data.parentName)
            const loads = signalSpy.createObject(root, {target: table.model, signalName: "modelReset"})
            window.page.saved()
            tryVerify(() => loads.count >= 1, 10000)
        }

        // Saves the record of a tab's pop-up through its Ok; the tab's list grows by one.
        function saveInPopup(page, key, table, fill) {
            const rows = table.model.totalCount
            mouseClick(field(page, key + "Add"))
            const popup = field(page, key + "Popup")
            tryCompare(popup, "opened", true)
            const editor = field(page, key + "Pane").editor
            tryCompare(editor.editModel, "loading", false, 10000)
            fill(editor.editModel)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "trailer-walk-" + key)
            mouseClick(findChild(editor, "okButton"))
            tryCompare(popup, "visible", false, 10000)
            tryCompare(table.model, "totalCount", rows + 1, 10000)
        }

        // As a user: the reefer shows its year warning, takes new dimensions and a
        // temperature range and is saved; an engine-hours reading and a reefer unit
        // service are added from their tabs; the "RA" trailer offers neither.
        function test_walk() {
            const page = openTrailer(reefer)
            const model = page.editModel
            tryCompare(model, "yearColor", "Red", 5000)
            typeInto(field(page, "minTemperature"), "-5")
            typeInto(field(page, "maxTemperature"), "38")
            clickTab(page, dimensionsTab)
            const height = field(page, "cargoHeight")
            typeInto(height, "110")
            height.editingFinished()
            const saved = signalSpy.createObject(root, {target: model, signalName: "saved"})
            mouseClick(findChild(page, "applyButton"))
            tryCompare(saved, "count", 1, 10000)
            const body = PageStandIn.lastBody("trailers/" + reefer, "PUT")
            compare(body.temperatureMin, "-5")
            compare(body.temperatureMax, "38")
            compare(body.dimension.insideCargoHeight, 110)

            const hours = openTab(page, engineHoursTab, "engineHours")
            saveInPopup(page, "engineHours", hours, editor => {
                editor.hours = 1500
                editor.date = new Date()
            })
            const inspections = openTab(page, inspectionsTab, "inspections")
            saveInPopup(page, "inspections", inspections, editor => {
                editor.type = 4 // the reefer unit's PM service
                editor.comment = "Reefer unit belts checked"
                editor.date = new Date()
            })
            const stored = PageStandIn.record("trailers/" + reefer + "/inspections/list?limit=100").items
            verify(stored.some(row => row.comments === "Reefer unit belts checked" && row.type === "RUPMS"),
                   JSON.stringify(stored))

            const other = openTrailer(variant)
            verify(!other.item.tabPanelModel.data[engineHoursTab].enabled)
            const otherInspections = openTabAllowEmpty(other, inspectionsTab)
            mouseClick(field(other, "inspectionsAdd"))
            const editor = field(other, "inspectionsPane").editor
            tryCompare(editor.editModel, "loading", false, 10000)
            const types = editor.editModel.typesModel
            for (let row = 0; row < types.rowCount(); ++row)
                verify(types.data(types.index(row, 0), 257) !== "Reefer Unit PM Service")
            editor.close()
        }

        function openTabAllowEmpty(page, index) {
            clickTab(page, index)
            return field(page, "trailerStack")
        }

        // The inspection file buttons: View needs a file and the viewer, Download a file.
        function test_inspectionFile() {
            const page = openTrailer(reefer)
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
            const save = findChild(page.item, "saveInspectionDialog")
            compare(save.fileName, page.editModel.inspectionFileName(withFile))
            save.close()
        }
    }
}
