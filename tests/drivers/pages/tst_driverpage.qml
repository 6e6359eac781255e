import QtQuick
import QtQuick.Controls as Controls
import QtTest
import tms.enums 1.0
import tms.test 1.0
import tms.test.drivers 1.0
import tms.utils 1.0

// The driver page in the editor window against the demo company: its sixteen tabs
// and menu, the General tab's field settings, rights and input rules, the pay
// method's resets and the other pay rows, the zip, type, group and photo
// behaviour, and the save's three questions answered every way.
Item {
    id: root

    width: 1100
    height: 820

    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")
    // Field settings created in the stand-in: field id -> record id.
    property var settings: ({})
    property bool settlementDemo: false

    readonly property int miles: 1
    readonly property int percent: 2
    readonly property int flatSalary: 3
    readonly property int loadedMiles: 4
    readonly property int movementFlat: 5
    readonly property int guaranteedMiles: 6

    Component {
        id: signalSpy

        SignalSpy {}
    }

    TestCase {
        name: "DriverPage"
        when: windowShown

        readonly property int driverView: 1
        readonly property int driverEdit: 3
        readonly property int orderView: 29
        readonly property int financialView: 191
        readonly property int financialEdit: 192
        readonly property int movementsReport: 205

        function initTestCase() {
            verify(PageStandIn.ready)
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
        }

        function openPage(id) {
            verify(frame.status === Component.Ready, frame.errorString())
            const page = createTemporaryObject(frame, root, {name: "drivers", title: "Driver",
                                                              preferredWidth: root.width, preferredHeight: root.height})
            verify(page !== null && page.item !== null)
            const alertsPath = "drivers/" + id + "/comments-allert-popup"
            const asked = PageStandIn.requests(alertsPath)
            page.load(id)
            tryCompare(page.editModel, "loading", false, 10000)
            compare(page.editModel.errorText(), "")
            if (id !== "") {
                // A driver's pop-up comments come in their dialog once the record is there.
                tryVerify(() => PageStandIn.requests(alertsPath) === asked + 1, 10000)
                const alerts = field(page, "alertsDialog")
                if (alertCount(alertsPath) > 0) {
                    tryCompare(alerts, "opened", true, 10000)
                    alerts.close()
                    tryCompare(alerts, "visible", false)
                }
            }
            return page
        }

        // The pop-up comments the stand-in holds for a record.
        function alertCount(path) {
            return JSON.parse(Qt.atob(FileConverter.toBase64(PageStandIn.content(path)))).length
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

        // Scrolls the page so that the item stands at the top of the window.
        function showItem(page, item) {
            const content = findChild(page, "content")
            const top = item.mapToItem(content.contentItem, 0, 0).y
            content.contentY = Math.max(0, Math.min(top - 10, content.contentHeight - content.height))
        }

        function typeInto(item, text) {
            item.forceActiveFocus()
            item.selectAll()
            for (const key of text)
                keyClick(key)
        }

        // The drivers of the settlement demo (one per pay method), added once.
        function seedSettlementDemo() {
            if (!root.settlementDemo)
                compare(PageStandIn.send("POST", "/test-control/settlement-demo", {}), 200)
            root.settlementDemo = true
        }

        // The id of a demo driver by name.
        function demoDriver(first, last) {
            const rows = PageStandIn.record("drivers/list?limit=200").items
            for (const row of rows) {
                if (row.firstName === first && row.lastName === last)
                    return String(row.id)
            }
            fail("no demo driver " + first + " " + last)
        }

        // Makes a field of the driver page hidden or required, as the company's
        // administrator would, and lets the client read the settings again.
        function setField(fieldId, hidden, required) {
            const body = {tableName: "drivers", fieldName: fieldId, hidden: hidden, required: required}
            if (settings[fieldId] !== undefined)
                compare(PageStandIn.send("PUT", "table-fields/" + settings[fieldId], body), 200)
            else
                settings[fieldId] = PageStandIn.create("table-fields", body)
            verify(settings[fieldId] > 0)
            DriverPageFixture.loadFieldSettings()
            const expected = hidden ? "hidden" : required ? "required" : "optional"
            tryVerify(() => DriverPageFixture.fieldSetting("drivers", fieldId) === expected, 5000, fieldId)
        }

        function pickMethod(page, method) {
            const box = field(page, "payMethod")
            box.currentIndex = box.model.indexOfValue(method)
            box.activated(box.currentIndex)
        }

        // Apply as the user presses it; the spy follows the model's outcome.
        function apply(page) {
            const saved = signalSpy.createObject(root, {target: page.editModel, signalName: "saved"})
            const button = findChild(page, "applyButton")
            verify(button.enabled)
            mouseClick(button)
            return saved
        }

        // A save question has its width and at least its height, and its text stands
        // whole above the buttons.
        function verifyQuestionSize(dialog, width, height) {
            compare(dialog.width, width)
            verify(dialog.height >= height, "height " + dialog.height)
            verify(dialog.contentItem.height >= dialog.contentItem.implicitHeight - 0.5,
                   "text cut: " + dialog.contentItem.height + " of " + dialog.contentItem.implicitHeight)
        }

        // The frame: sixteen tabs in order with their icons, their counters and the
        // question before a record tab of a new driver; the ID and photo while new.
        function test_frame_data() {
            return [
                {tag: "new driver", id: ""},
                {tag: "stored driver", id: "1"},
            ]
        }

        function test_frame(data) {
            const page = openPage(data.id)
            const model = page.editModel
            const isNew = data.id === ""
            compare(page.item.analyticsName, "Driver")
            const tabs = page.item.tabPanelModel.data
            const texts = []
            const icons = []
            for (let i = 0; i < tabs.length; ++i) {
                texts.push(tabs[i].text)
                icons.push(tabs[i].iconName)
                verify(tabs[i].visible, tabs[i].text)
            }
            compare(texts, ["General", "Documents", "Files", "Comments", "PTO", "Charges", "Recurring Charges",
                            "Express Codes", "Fuel Card Transactions", "Tolls Transactions", "Settlements", "Tickets",
                            "Claims", "Accidents", "Inspections", "Inventory"])
            compare(icons, ["tab_general", "tab_files", "tab_files", "tab_comments", "pto", "charges", "deductions",
                            "tab_express_codes", "tab_fuel_card_transactions", "toll", "settlement", "ticket", "claim",
                            "accident", "inspection", "inventory"])
            verify(tabs[1].forceSendAnalitycs)
            compare(page.item.tabPanelModel.showSaveDialog, isNew)
            compare(field(page, "driverStack").children.length, 16)
            compare(field(page, "id").readOnly, !isNew)
            compare(field(page, "photoColumn").enabled, !isNew)
            if (!isNew) {
                compare(field(page, "id").text, "1")
                const counted = [[2, model.filesModel], [3, model.commentsModel], [4, model.ptoModel],
                                 [5, model.chargesModel], [6, model.deductionsModel], [7, model.expressCodesModel],
                                 [8, model.fuelCardTransactionsModel], [9, model.tollsModel],
                                 [10, model.settlementsModel], [11, model.ticketsModel], [12, model.claimsModel],
                                 [13, model.accidentsModel], [14, model.inspectionsModel], [15, model.inventoryModel]]
                // The counters come with the record, before any tab is opened.
                tryVerify(() => counted.some(entry => tabs[entry[0]].counter > 0), 10000)
                for (const [row, table] of counted)
                    compare(tabs[row].counter, table.totalCount, tabs[row].text)
                tryVerify(() => field(page, "photo").visible, 10000)
                tryVerify(() => field(page, "eldLogStatus").visible, 10000)
                tryVerify(() => field(page, "company").text !== "" && field(page, "coordinator").text !== "", 10000)
            } else {
                // The record tabs of a driver never saved ask to save first.
                page.item.tabPanelModel.click(3)
                // The question is made when first asked.
                const dialog = findChild(page, "tabSaveDialog")
                verify(dialog !== null)
                tryCompare(dialog, "opened", true)
                compare(field(page, "driverStack").currentIndex, 0)
                dialog.close()
                verify(field(page, "photoPlaceholder").visible)
            }
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, isNew ? "driver-page-new" : "driver-page-loaded")
            if (!isNew) {
                // The notes, the hours of service and the assignment at the bottom.
                showItem(page, field(page, "groupsGroup"))
                PageScreenshot.waitForRendering(page)
                PageScreenshot.save(page, "driver-page-loaded-bottom")
            }
        }

        // A loaded driver fills every row of the General tab as stored.
        function test_loadedValues() {
            const page = openPage("1")
            const stored = PageStandIn.record("drivers/1")
            compare(field(page, "firstName").text, stored.firstName)
            compare(field(page, "lastName").text, stored.lastName)
            compare(field(page, "city").text, stored.city)
            compare(field(page, "state").text, stored.state)
            compare(field(page, "licenseNumber").text, stored.licenseNumber)
            compare(field(page, "ssn").text, stored.ssn)
            compare(field(page, "email").text, stored.email)
            verify(field(page, "driverGroups").displayText !== "")
            verify(field(page, "fuelCards").displayText !== "")
            verify(field(page, "cdlClassifications").displayText !== "")
            compare(field(page, "payValue").money, stored.payValue)
            compare(field(page, "payValueLabel").text, "mile*")
            compare(field(page, "stopFeeRate").money, stored.stopFeeRate)
            compare(field(page, "fuelDiscountValue").money, stored.fuelDiscount)
            verify(field(page, "fuelDiscountValue").visible)
            tryVerify(() => field(page, "payTo").text !== "" || stored.payToId === undefined || stored.payToId === null,
                      10000)
            // The coordinator is one of the company's dispatchers.
            const coordinator = field(page, "coordinator")
            compare([coordinator.table, coordinator.field], ["users", "Name"])
            const filters = []
            for (let i = 0; i < coordinator.filterModel.data.length; ++i) {
                const column = coordinator.filterModel.data[i]
                filters.push(column.name + " " + column.operation + " " + column.value)
            }
            compare(filters, ["Type = 1", "systemUser = true"])
            compare(field(page, "footerTruck").text, "<b>Truck: </b>" + page.editModel.truck)
            verify(field(page, "footerCoordinator").visible)
            verify(field(page, "assignmentFooter").visible)
            verify(!page.notifier.visible, page.notifier.text)
        }

        // The company's settings hide fields and make them required; a required
        // field's label carries its star.
        function test_fieldSettings_data() {
            return [
                {tag: "address hidden", id: "Address", hidden: true, fields: ["address", "city", "zip", "country"]},
                {tag: "address required", id: "Address", required: true, labels: ["Address", "City / State", "Zip",
                                                                                  "Country"], fields: ["address", "zip"]},
                {tag: "e-mail optional", id: "Email", required: false, labels: ["Email"], fields: ["email"],
                    restore: true},
                {tag: "groups hidden", id: "Group", hidden: true, fields: ["driverGroups", "mainGroup", "groupsGroup"]},
                {tag: "ssn required", id: "SSN", required: true, labels: ["SSN"], fields: ["ssn"]},
                {tag: "coordinator hidden", id: "Coordinator", hidden: true, fields: ["coordinator"]},
                {tag: "pay to required", id: "PayTo", required: true, labels: ["Pay To"], fields: ["payTo"]},
                {tag: "pay method optional", id: "PayMethod", required: false, labels: ["Pay Method"],
                    fields: ["payMethod"], restore: true},
                {tag: "fuel discount required", id: "FuelDiscount", required: true, labels: ["Fuel Discount"],
                    fields: []},
                {tag: "transponders hidden", id: "Transponders", hidden: true, fields: ["transponders"]},
                {tag: "termination date hidden", id: "TerminationDate", hidden: true, fields: ["terminationDate"]},
                {tag: "settlement rows all hidden", ids: ["PayTo", "PayMethod", "PayToOwner", "FuelCard",
                                                          "Transponders", "StopFee", "FuelDiscount"],
                    hidden: true, fields: ["settlementsGroup"]},
            ]
        }

        function test_fieldSettings(data) {
            const ids = data.ids || [data.id]
            // Email and Pay Method are required unless the company says otherwise.
            const defaults = {Email: true, PayMethod: true}
            for (const id of ids)
                setField(id, data.hidden === true, data.required === true)
            const page = openPage("1")
            for (const name of data.fields)
                compare(field(page, name).visible, data.hidden !== true, name)
            for (const base of data.labels || []) {
                const item = label(page, base)
                verify(item.visible, base)
                compare(item.text, data.required ? base + "*" : base)
            }
            for (const name of data.fields)
                compare(field(page, name).mandatory === true, data.required === true, name)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "driver-page-setting-" + data.tag.replace(/ /g, "-"))
            for (const id of ids)
                setField(id, false, defaults[id] === true)
        }

        // Tabs the company hides leave their places to the others: pane N stays tab N.
        function test_tabSettings() {
            const hide = function(tab, hidden) {
                const body = {tableName: "drivers", tabName: tab, hidden: hidden}
                const key = "tab " + tab
                if (settings[key] !== undefined)
                    compare(PageStandIn.send("PUT", "table-tabs/" + settings[key], body), 200)
                else
                    settings[key] = PageStandIn.create("table-tabs", body)
                DriverPageFixture.loadFieldSettings()
                tryVerify(() => DriverPageFixture.tabShown("drivers", tab) === !hidden, 5000, tab)
            }
            hide("PTO", true)
            hide("Inventory", true)
            const page = openPage("1")
            const tabs = page.item.tabPanelModel.data
            compare(tabs[4].visible, false)
            compare(tabs[15].visible, false)
            compare(tabs[5].text, "Charges")
            verify(tabs[5].visible)
            page.item.tabPanel.currentIndex = 5
            compare(field(page, "driverStack").currentIndex, 5)
            verify(field(page, "chargesPane").visible)
            page.item.tabPanel.currentIndex = 0
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "driver-page-tabs-hidden")
            hide("PTO", false)
            hide("Inventory", false)
        }

        // The Employment and Groups boxes show while one of their fields is shown by
        // the rights and settings: with the SSN for the administrator, without it for
        // a user without the financial rights; a stored driver's values are in them.
        function test_boxes_data() {
            return [
                {tag: "administrator, driver 2", id: "2", rights: null},
                {tag: "administrator, new driver", id: "", rights: null},
                {tag: "drivers rights only, driver 2", id: "2", rights: [driverView, driverEdit]},
            ]
        }

        function test_boxes(data) {
            if (data.rights !== null) {
                TestRights.set(1, data.rights)
                verify(PageStandIn.signInAs("fleet.clerk@northwind.example", 1, data.rights))
            }
            // As the user opens it: the window factory's window, the record read first.
            const window = WindowFactory.editViewWindow("drivers", data.id)
            verify(window !== null)
            WindowFactory.showWindow(window)
            tryCompare(window, "visible", true)
            const page = window.page
            tryCompare(page.editModel, "loading", false, 10000)
            const withSsn = data.rights === null
            for (const name of ["employmentGroup", "hireDate", "reviewDate", "terminationDate", "firstCdlIssuanceDate",
                                "groupsGroup", "driverGroups"])
                tryVerify(() => field(page, name).visible, 5000, name)
            compare(field(page, "ssn").visible, withSsn)
            compare(field(page, "taxForm").visible, withSsn)
            if (data.id !== "") {
                const stored = PageStandIn.record("drivers/" + data.id)
                verify(stored.hireDate, "driver " + data.id + " has a hire date")
                verify(field(page, "hireDate").text !== "")
                if (withSsn)
                    compare(field(page, "ssn").text, stored.ssn)
            }
            showItem(page, field(page, "employmentGroup"))
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "driver-boxes-" + data.tag.replace(/[ ,]+/g, "-"))
        }

        // Financial rights: SSN, tax form and the pay rows; the card, transponder,
        // stop fee and discount rows stay for everybody.
        function test_rights_data() {
            return [
                {tag: "drivers only", rights: [1, 3], view: false, edit: false},
                {tag: "financial view", rights: [1, 3, 191], view: true, edit: false},
                {tag: "financial view and edit", rights: [1, 3, 191, 192], view: true, edit: true},
            ]
        }

        function test_rights(data) {
            TestRights.set(1, data.rights)
            // An owner-operator, so that the owner rows apply.
            const page = openPage(demoDriver("Maria", "Garcia"))
            for (const name of ["ssn", "taxForm", "payTo", "payMethod", "payValueLine", "secondPayLine", "payToOwner",
                                "ownerShareLine"])
                compare(field(page, name).visible, data.view, name)
            for (const name of ["fuelCards", "transponders", "stopFeeTypes", "fuelDiscountType", "settlementsGroup"])
                verify(field(page, name).visible, name)
            if (data.view) {
                compare(field(page, "ssn").readOnly, !data.edit)
                compare(field(page, "taxForm").enabled, data.edit)
                compare(field(page, "payTo").readOnly, !data.edit)
                compare(field(page, "payToOwner").readOnly, !data.edit)
                compare(field(page, "payToOwnerValue").readOnly, !data.edit)
                compare(field(page, "payMethod").enabled, data.edit)
                compare(field(page, "payMethod").mandatory, data.edit)
                compare(field(page, "payValue").readOnly, !data.edit)
                compare(field(page, "percent").readOnly, !data.edit)
                compare(label(page, "Pay Method").text, data.edit ? "Pay Method*" : "Pay Method")
            }
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "driver-page-rights-" + data.tag.replace(/ /g, "-"))
        }

        // A user who holds the drivers rights alone opens a demo driver: the General
        // tab fills, nothing of the other pages is asked for and no pay row shows.
        function test_driversRightsOnly() {
            seedSettlementDemo()
            const id = demoDriver("Lena", "Lowe")
            verify(PageStandIn.signInAs("fleet.clerk@northwind.example", 1, [driverView, driverEdit]))
            // What opening a driver must not need: the fuel-card, transponder, group,
            // charge and settlement rights (a coordinator's name needs the users right).
            const forbidden = () => PageStandIn.refusals().filter(entry => entry.endsWith(" 403")
                && /fuel-cards|transponders|groups|charges|settlements/.test(entry))
            const before = forbidden().length
            const page = openPage(id)
            compare(field(page, "firstName").text, "Lena")
            compare(field(page, "lastName").text, "Lowe")
            verify(field(page, "phone").text !== "")
            verify(field(page, "licenseNumber").text !== "")
            verify(field(page, "city").text !== "")
            verify(field(page, "driverGroups").visible)
            verify(!field(page, "ssn").visible)
            verify(!field(page, "payMethod").visible)
            const tabs = page.item.tabPanelModel.data
            verify(!tabs[5].visible && !tabs[6].visible && !tabs[10].visible)
            compare(forbidden().slice(before), [])
            verify(!page.notifier.visible, page.notifier.text)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "driver-page-drivers-rights-only")
        }

        // The tabs' list models by tab number (General and Documents have none).
        function tabModels(model) {
            return {2: model.filesModel, 3: model.commentsModel, 4: model.ptoModel, 5: model.chargesModel,
                    6: model.deductionsModel, 7: model.expressCodesModel, 8: model.fuelCardTransactionsModel,
                    9: model.tollsModel, 10: model.settlementsModel, 11: model.ticketsModel, 12: model.claimsModel,
                    13: model.accidentsModel, 14: model.inspectionsModel, 15: model.inventoryModel}
        }

        // A user who holds the driver's own rights opens driver 2: the names of its
        // company and coordinator and its truck's ELD row come without a refused
        // request, a record tab shows only with its records' view right, and every
        // tab shown lists its rows.
        function test_ownRightsOpening_data() {
            const records = [Rights.ExpressCodesView, Rights.FuelCardTransactionsView, Rights.TollView,
                             Rights.TicketsView, Rights.ClaimView, Rights.AccidentsView, Rights.InspectionsView]
            return [
                {tag: "drivers view", rights: [driverView], hidden: [5, 6, 7, 8, 9, 10, 11, 12, 13, 14]},
                {tag: "drivers view and edit", rights: [driverView, driverEdit],
                 hidden: [5, 6, 7, 8, 9, 10, 11, 12, 13, 14]},
                {tag: "with the records' view rights", rights: [driverView, driverEdit].concat(records),
                 hidden: [5, 6, 10]},
            ]
        }

        function test_ownRightsOpening(data) {
            const stored = PageStandIn.record("drivers/2")
            const company = PageStandIn.record("companies/" + stored.companyId).name
            const coordinator = PageStandIn.record("users/" + stored.dispatcherId).name
            verify(company !== undefined && company !== "" && coordinator !== undefined && coordinator !== "")
            const hos = PageStandIn.record("eld-providers/hos-status?truckId=" + stored.truckId)
            verify(PageStandIn.signInAs("fleet.clerk@northwind.example", 1, data.rights))
            // The names come from the server, not from what the administrator looked up before.
            PageStandIn.clearLookupCaches()
            const refused = () => PageStandIn.refusals().filter(entry => entry.endsWith(" 403"))
            const before = refused().length
            const page = openPage("2")
            tryCompare(field(page, "company"), "text", company, 10000)
            tryCompare(field(page, "coordinator"), "text", coordinator, 10000)
            if (hos.eldProvider !== undefined && hos.eldProvider !== "")
                tryVerify(() => field(page, "eldLogStatus").visible, 10000)
            compare(refused().slice(before), [])
            verify(!page.notifier.visible, page.notifier.text)

            const tabs = page.item.tabPanelModel.data
            const models = tabModels(page.editModel)
            for (let i = 1; i < tabs.length; ++i) {
                compare(tabs[i].visible, data.hidden.indexOf(i) < 0, tabs[i].text)
                if (!tabs[i].visible)
                    continue
                const table = models[i]
                const loaded = table === undefined ? null
                                                   : signalSpy.createObject(root, {target: table, signalName: "rowsLoaded"})
                page.item.tabPanelModel.click(i)
                if (loaded !== null) {
                    tryVerify(() => loaded.count > 0, 10000, tabs[i].text)
                    compare(table.rowCount(), table.totalCount, tabs[i].text)
                }
                compare(refused().slice(before), [], tabs[i].text)
            }
            verify(!page.notifier.visible, page.notifier.text)
            page.item.tabPanelModel.click(0)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "driver-page-own-rights-" + data.tag.replace(/[ ']/g, "-"))
        }

        // A look-up of the opening that fails anyway says so on the page.
        function test_lookupFailureShown_data() {
            return [
                {tag: "coordinator", path: "users/list/search"},
                {tag: "ELD row", path: "eld-providers/hos-status"},
            ]
        }

        function test_lookupFailureShown(data) {
            verify(PageStandIn.signInAs("fleet.clerk@northwind.example", 1, [driverView, driverEdit]))
            PageStandIn.clearLookupCaches()
            PageStandIn.script("GET", data.path, [{"status": 500, "body": {"message": "The look-up is resting"}}])
            const page = openPage("2")
            tryCompare(page.notifier, "visible", true, 10000)
            verify(page.notifier.text.indexOf("The look-up is resting") >= 0, page.notifier.text)
            PageStandIn.clearScripts()
        }

        // A loaded-miles driver gets an empty-mile rate, then goes to total miles:
        // the second save sends the empty-mile rate back to 0 and keeps the rate.
        function test_loadedMilesRoundTrip() {
            seedSettlementDemo()
            const id = demoDriver("Lena", "Lowe")
            const stored = PageStandIn.record("drivers/" + id)
            compare(stored.payMethod, "LoadedMiles")
            const page = openPage(id)
            compare(field(page, "payValueLabel").text, "loaded mile*")
            compare(field(page, "secondPayLabel").text, "empty mile")
            typeAmount(field(page, "payValue2"), "0.35")
            field(page, "notes").forceActiveFocus()
            let saved = apply(page)
            saved.wait(10000)
            compare(saved.signalArguments[0][0], true, page.editModel.errorText())
            let body = PageStandIn.lastBody("drivers/" + id, "PUT")
            compare(body.payMethod, "LoadedMiles")
            compare(body.payValue, stored.payValue)
            compare(body.payValue2, 0.35)
            showItem(page, field(page, "settlementsGroup"))
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "driver-pay-loaded-miles-saved")

            pickMethod(page, miles)
            compare(field(page, "payValueLabel").text, "mile*")
            saved = apply(page)
            saved.wait(10000)
            compare(saved.signalArguments[0][0], true, page.editModel.errorText())
            body = PageStandIn.lastBody("drivers/" + id, "PUT")
            compare(body.payMethod, "Miles")
            compare(body.payValue, stored.payValue)
            compare(body.payValue2, 0)
            const after = PageStandIn.record("drivers/" + id)
            compare(after.payValue2, 0)
            compare(after.payValue, stored.payValue)
        }

        // Choosing a pay method keeps the values it uses and zeroes the others; the
        // pay-value label names the unit and is starred while the driver is active.
        function test_payMethod_data() {
            return [
                {tag: "total miles", from: loadedMiles, to: miles, label: "mile", required: true,
                    kept: ["payValue"], second: ""},
                {tag: "loaded miles", from: miles, to: loadedMiles, label: "loaded mile", required: true,
                    kept: ["payValue", "payValue2"], second: "empty mile"},
                {tag: "percent", from: miles, to: percent, label: "percent", required: true, kept: ["percent"],
                    second: ""},
                {tag: "back to total miles", from: percent, to: miles, label: "mile", required: true,
                    kept: ["payValue"], second: ""},
                {tag: "flat salary", from: miles, to: flatSalary, label: "flat", required: false, kept: ["payValue"],
                    second: ""},
                {tag: "guaranteed miles", from: loadedMiles, to: guaranteedMiles, label: "mile", required: true,
                    kept: ["payValue", "guaranteedMiles"], second: "guaranteed miles"},
                {tag: "blank", from: miles, to: 0, label: "", required: false, kept: [], second: ""},
                {tag: "stored method without a row", from: miles, stored: movementFlat, label: "", required: false,
                    kept: ["percent", "payValue", "payValue2", "guaranteedMiles"], second: ""},
            ]
        }

        function test_payMethod(data) {
            const page = openPage("")
            const model = page.editModel
            model.payMethod = data.from
            const values = {percent: 12.5, payValue: 0.71, payValue2: 0.33, guaranteedMiles: 1800}
            for (const key in values)
                model[key] = values[key]
            if (data.stored !== undefined)
                model.payMethod = data.stored
            else
                pickMethod(page, data.to)
            for (const key in values)
                compare(model[key], data.kept.indexOf(key) >= 0 ? values[key] : 0, key)
            verify(model.active)
            compare(field(page, "payValueLabel").text, data.label + (data.required ? "*" : ""))
            compare(field(page, "payValueLine").enabled, data.label !== "")
            compare(field(page, "secondPayLabel").text, data.second)
            compare(field(page, "payValue2").visible, data.to === loadedMiles)
            compare(field(page, "guaranteedMiles").visible, data.to === guaranteedMiles)
            compare(field(page, "percent").visible, data.to === percent)
            const valueField = field(page, data.to === percent ? "percent" : "payValue")
            compare(valueField.mandatory, data.required)
            if (data.stored !== undefined)
                compare(field(page, "payMethod").currentIndex, -1)
            showItem(page, field(page, "settlementsGroup"))
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "driver-pay-" + data.tag.replace(/ /g, "-"))
            findChild(page, "content").contentY = 0

            // "Active" carries the star: an inactive driver's rate may stay 0.
            mouseClick(field(page, "active"))
            verify(!model.active)
            compare(field(page, "payValueLabel").text, data.label)
            compare(valueField.mandatory, false)
            mouseClick(field(page, "active"))
            compare(field(page, "payValueLabel").text, data.label + (data.required ? "*" : ""))
        }

        // Types into an amount field after its "$", as a user who clicked into it.
        function typeAmount(item, text) {
            item.forceActiveFocus()
            item.text = item.prefix
            item.cursorPosition = item.text.length
            for (const key of text)
                keyClick(key)
        }

        // What the pay fields take: a required rate refuses 0, the rates stop at twelve
        // digits and three decimals, the miles at 99999 and percentages at 100. The
        // host's check before saving decides.
        function test_payLimits_data() {
            return [
                {tag: "rate 0 while required", method: miles, name: "payValue", typed: "0", text: "$", passes: false},
                {tag: "rate 0.001", method: miles, name: "payValue", typed: "0.001", text: "$0.001", passes: true},
                {tag: "rate of thirteen digits", method: miles, name: "payValue", typed: "1234567890123",
                    text: "$123,456,789,012.000", passes: true},
                {tag: "rate of four decimals", method: miles, name: "payValue", typed: "1.2345", text: "$1.234",
                    passes: true},
                {tag: "empty mile 0", method: loadedMiles, name: "payValue2", typed: "0", text: "$0.000",
                    passes: true},
                {tag: "guaranteed miles 99999", method: guaranteedMiles, name: "guaranteedMiles", typed: "99999",
                    text: "99999", value: 99999, passes: true},
                {tag: "guaranteed miles 100000", method: guaranteedMiles, name: "guaranteedMiles", typed: "100000",
                    text: "10000", value: 10000, passes: true},
                {tag: "percent 0 while required", method: percent, name: "percent", typed: "0", text: "0",
                    passes: false},
                {tag: "percent 101", method: percent, name: "percent", typed: "101", text: "10.00", passes: true},
            ]
        }

        function test_payLimits(data) {
            const page = openPage("1")
            pickMethod(page, data.method)
            const item = field(page, data.name)
            if (item.prefix !== undefined)
                typeAmount(item, data.typed)
            else
                typeInto(item, data.typed)
            // The value is taken when the field is left.
            field(page, "firstName").forceActiveFocus()
            compare(item.text, data.text)
            if (data.value !== undefined)
                compare(page.editModel[data.name], data.value)
            compare(page.highlightMandatoryFields(page.item), data.passes)
        }

        // The stop fee's rate is asked for only once a stop type is checked; a
        // required rate of 0 stops the save.
        function test_stopFee() {
            const page = openPage("1")
            const model = page.editModel
            const rate = field(page, "stopFeeRate")
            verify(rate.enabled)
            verify(rate.mandatory)
            compare(label(page, "Rate").text, "Rate*")
            verify(page.highlightMandatoryFields(page.item))
            model.stopFeeRate = 0
            verify(!page.highlightMandatoryFields(page.item))
            model.stopFeeTypeModel.uncheckAll()
            verify(!rate.enabled)
            verify(!rate.mandatory)
            compare(label(page, "Rate").text, "Rate")
            verify(page.highlightMandatoryFields(page.item))
            const types = field(page, "stopFeeTypes")
            types.popup.open()
            tryCompare(types.popup, "opened", true)
            tryVerify(() => types.popup.contentItem.itemAtIndex(0) !== null)
            types.toggleRow(0)
            types.popup.close()
            verify(rate.enabled)
            verify(!page.highlightMandatoryFields(page.item))
            model.stopFeeRate = 15
            verify(page.highlightMandatoryFields(page.item))
        }

        // The fuel discount's value field follows its type, with its limits.
        function test_fuelDiscount_data() {
            return [
                {tag: "blank", type: 0, shown: ""},
                {tag: "none", type: 1, shown: ""},
                {tag: "share of the transaction", type: 2, shown: "fuelDiscountPercent", typed: "12.5", text: "12.50",
                    passes: true},
                {tag: "share of the discount, 101", type: 3, shown: "fuelDiscountPercent", typed: "101", text: "10.00",
                    passes: true},
                {tag: "per gallon, 0", type: 4, shown: "fuelDiscountValue", typed: "0", text: "$0.000", passes: true},
                {tag: "per gallon, required, 0", type: 4, required: true, shown: "fuelDiscountValue", typed: "0",
                    text: "$", passes: false},
                {tag: "per gallon, 1000", type: 4, required: true, shown: "fuelDiscountValue", typed: "1000",
                    text: "$100.000", passes: true},
                {tag: "per gallon, required, 0.055", type: 4, required: true, shown: "fuelDiscountValue",
                    typed: "0.055", text: "$0.055", passes: true},
            ]
        }

        function test_fuelDiscount(data) {
            if (data.required)
                setField("FuelDiscount", false, true)
            const page = openPage("1")
            const box = field(page, "fuelDiscountType")
            box.currentIndex = box.model.indexOfValue(data.type)
            box.activated(box.currentIndex)
            compare(page.editModel.fuelDiscountType, data.type)
            verify(box.width >= 80 && box.width <= 195, String(box.width))
            for (const name of ["fuelDiscountPercent", "fuelDiscountValue"])
                compare(field(page, name).visible, name === data.shown, name)
            if (data.shown !== "") {
                const item = field(page, data.shown)
                compare(item.mandatory, data.required === true)
                if (item.prefix !== undefined)
                    typeAmount(item, data.typed)
                else
                    typeInto(item, data.typed)
                field(page, "firstName").forceActiveFocus()
                compare(item.text, data.text)
                compare(page.highlightMandatoryFields(page.item), data.passes)
            }
            if (data.required)
                setField("FuelDiscount", false, false)
        }

        // Fuel cards and transponders name the field their "Add New" pre-fills.
        function test_addNewPrefill_data() {
            return [
                {tag: "card number", box: "fuelCards", typed: "70830500", field: "cardNumber"},
                {tag: "rfid tag", box: "fuelCards", typed: "RF12AB", field: "rfid"},
                {tag: "transponder", box: "transponders", typed: "EZ4001", field: "transponderNumber"},
            ]
        }

        function test_addNewPrefill(data) {
            const page = openPage("1")
            const box = field(page, data.box)
            box.model.searchText = data.typed
            compare(box.foreignKeyNameField, data.field)
            const before = WindowFactory.windowsList.length
            box.addNew()
            tryVerify(() => WindowFactory.windowsList.length === before + 1)
            const editor = WindowFactory.windowsList[before].page
            compare(editor.editModel[data.field], data.typed)
        }

        // A zip that comes with the record keeps the stored city; one the user picks
        // writes city, state and country.
        function test_zipFill() {
            verify(PageStandIn.create("zips", {zip: "75201", city: "DALLAS", state: "TX", nation: "USA"}) > 0)
            const stored = PageStandIn.record("drivers/1")
            compare(PageStandIn.send("PUT", "drivers/1", {city: "KATY"}), 200)
            const page = openPage("1")
            const model = page.editModel
            const zip = field(page, "zip")
            verify(zip.loaded)
            tryVerify(() => zip.text === stored.zip, 10000)
            // The stored zip resolves, and the record's city stays.
            tryVerify(() => zip.city !== "", 10000)
            compare(model.city, "KATY")
            compare(model.state, stored.state)
            zip.textField.forceActiveFocus()
            zip.textField.selectAll()
            for (const key of "75201")
                keyClick(key)
            tryCompare(model, "city", "DALLAS", 10000)
            compare(model.state, "TX")
            compare(model.country, "USA")
            compare(field(page, "city").text, "DALLAS")
            compare(PageStandIn.send("PUT", "drivers/1", {city: stored.city}), 200)
        }

        // Company drivers and lease-purchases have no owner to pay.
        function test_typeChange_data() {
            return [
                {tag: "to company driver", from: 2, to: 1, cleared: true},
                {tag: "to lease-purchase", from: 2, to: 3, cleared: true},
                {tag: "to owner-operator", from: 1, to: 2, cleared: false},
            ]
        }

        function test_typeChange(data) {
            const page = openPage("")
            const model = page.editModel
            model.type = data.from
            model.payToOwner = "1"
            model.payToOwnerValue = 15
            const box = field(page, "type")
            box.currentIndex = box.model.indexOfValue(data.to)
            box.activated(box.currentIndex)
            compare(model.type, data.to)
            compare(model.payToOwner, data.cleared ? "" : "1")
            compare(model.payToOwnerValue, data.cleared ? 0 : 15)
            compare(field(page, "payToOwner").visible, data.to === 2)
        }

        // The groups checked make the default-group choice; one group or none needs no choice.
        function test_groups() {
            const page = openPage("1")
            const model = page.editModel
            const main = field(page, "mainGroup")
            tryVerify(() => model.groupModel.displayText !== "", 10000)
            model.groupModel.uncheckAll()
            compare(main.count, 1)
            verify(!main.visible)
            const groups = field(page, "driverGroups")
            groups.popup.open()
            tryCompare(groups.popup, "opened", true)
            tryVerify(() => groups.popup.contentItem.itemAtIndex(1) !== null)
            groups.toggleRow(0)
            groups.toggleRow(1)
            groups.popup.close()
            compare(main.count, 3)
            verify(main.visible)
            verify(model.mainGroup !== "")
            compare(main.currentIndex, 1)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "driver-page-groups")
        }

        // The photo's menu: delete, then upload from the file dialog.
        function test_photoMenu() {
            // The page's file dialog is made with the page: it chooses this picture.
            verify(DriverPageFixture.answerFileDialogsWithPicture("driver.png") !== "")
            const page = openPage("1")
            const model = page.editModel
            tryVerify(() => field(page, "photo").visible, 10000)
            compare(field(page, "photoDialog").nameFilters, ["Images (*.jpg *.jpeg *.png)"])
            const area = field(page, "photoArea")
            const menu = field(page, "photoMenu")
            // A left click on a photo does nothing; a right click opens the menu.
            mouseClick(area)
            verify(!menu.opened)
            mouseClick(area, area.width / 2, area.height / 2, Qt.RightButton)
            tryCompare(menu, "opened", true)
            verify(field(page, "deletePhoto").visible)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "driver-page-photo-menu")
            const deletes = PageStandIn.requests("drivers/1/photo", "DELETE")
            mouseClick(field(page, "deletePhoto"))
            tryVerify(() => PageStandIn.requests("drivers/1/photo", "DELETE") === deletes + 1, 5000)
            verify(field(page, "photoPlaceholder").visible)
            tryCompare(menu, "opened", false)
            compare(FileConverter.toBase64(PageStandIn.content("drivers/1/photo")), "")

            // The placeholder opens the menu on a left click; there is nothing to delete.
            mouseClick(area)
            tryCompare(menu, "opened", true)
            verify(!field(page, "deletePhoto").visible)
            const uploads = PageStandIn.requests("drivers/1/photo", "POST")
            mouseClick(field(page, "uploadPhoto"))
            tryVerify(() => PageStandIn.requests("drivers/1/photo", "POST") === uploads + 1, 10000)
            tryVerify(() => field(page, "photo").visible, 5000)
            tryVerify(() => FileConverter.toBase64(PageStandIn.content("drivers/1/photo")) !== "", 5000)
            verify(model.hasPhoto)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "driver-page-photo-uploaded")
        }

        // The menu: orders and movements of a saved driver with the rights for them.
        function test_extraMenu_data() {
            return [
                {tag: "new driver", id: "", rights: null, orders: false, movements: false},
                {tag: "stored driver", id: "1", rights: null, orders: true, movements: true},
                {tag: "without the rights", id: "1", rights: [1, 3], orders: false, movements: false},
                {tag: "orders only", id: "1", rights: [1, 3, 29], orders: true, movements: false},
            ]
        }

        function test_extraMenu(data) {
            if (data.rights)
                TestRights.set(1, data.rights)
            const page = openPage(data.id)
            const orders = field(page, "ordersMenuItem")
            const movements = field(page, "movementsMenuItem")
            compare(orders.enabled, data.orders)
            compare(movements.enabled, data.movements)
            compare(findChild(page, "extraMenuButton").visible, data.id !== "")
            if (!data.orders || !data.movements)
                return
            page.item.extraMenu.popup()
            tryCompare(field(page, "driverMenu"), "opened", true)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "driver-page-menu")
            field(page, "driverMenu").close()
            const before = WindowFactory.windowsList.length
            orders.triggered()
            tryVerify(() => WindowFactory.windowsList.length === before + 1)
            compare(WindowFactory.windowsList[before].title, "Orders List")
            movements.triggered()
            tryVerify(() => WindowFactory.windowsList.length === before + 2)
            const report = WindowFactory.windowsList[before + 1]
            compare(report.title, "Movements History")
            compare(report.page.controller.driverId, "1")
            compare(report.page.controller.driverEnabled, false)
            tryCompare(report, "visible", true)
            // The driver's field is locked and the report is there without a click.
            const driverField = findChild(report.page, "driver")
            verify(driverField !== null)
            compare(driverField.enabled, false)
            tryVerify(() => report.page.controller.reportModel.rowCount() > 0, 10000)
            PageScreenshot.waitForRendering(report.page)
            PageScreenshot.save(report.page, "driver-movements")
        }

        // Changing the coordinator of a driver whose truck is connected asks first;
        // Cancel keeps the record as stored.
        function test_coordinatorQuestion_data() {
            return [
                {tag: "cancel", answer: "coordinatorCancel", puts: 0, saved: false},
                {tag: "escape", answer: "", puts: 0, saved: false},
                {tag: "ok", answer: "coordinatorOk", puts: 1, saved: true},
            ]
        }

        function test_coordinatorQuestion(data) {
            const stored = PageStandIn.record("drivers/1")
            const users = PageStandIn.record("users/list?limit=100").items
            let other = ""
            for (const user of users) {
                if (String(user.id) !== String(stored.dispatcherId) && user.systemUser
                        && (user.type === "Dispatcher" || Number(user.type) === 1)) {
                    other = String(user.id)
                    break
                }
            }
            verify(other !== "", "no second coordinator")
            const page = openPage("1")
            verify(page.editModel.truckIsConnected)
            field(page, "coordinator").itemId = other
            const puts = PageStandIn.requests("drivers/1", "PUT")
            const dialog = field(page, "coordinatorDialog")
            const saved = apply(page)
            tryCompare(dialog, "opened", true)
            verifyQuestionSize(dialog, 300, 120)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "driver-page-coordinator-question")
            if (data.answer !== "")
                mouseClick(findChild(dialog.footer, data.answer))
            else
                keyClick(Qt.Key_Escape)
            saved.wait(10000)
            compare(saved.signalArguments[0][0], data.saved, page.editModel.errorText())
            compare(PageStandIn.requests("drivers/1", "PUT"), puts + data.puts)
            compare(saved.count, 1)
            if (data.puts)
                compare(String(PageStandIn.lastBody("drivers/1", "PUT").dispatcherId), other)
            compare(PageStandIn.send("PUT", "drivers/1", {dispatcherId: Number(stored.dispatcherId)}), 200)
        }

        // An inactive driver with running recurring charges: Yes stops them and
        // saves, No saves, Cancel and Escape save nothing; each save reports once.
        function test_recurringChargesQuestion_data() {
            return [
                {tag: "no", answer: "recurringChargesNo", puts: 1, stops: 0, saved: true},
                {tag: "cancel", answer: "recurringChargesCancel", puts: 0, stops: 0, saved: false},
                {tag: "escape", answer: "", puts: 0, stops: 0, saved: false},
                {tag: "yes", answer: "recurringChargesYes", puts: 1, stops: 1, saved: true},
            ]
        }

        function test_recurringChargesQuestion(data) {
            const id = demoDriver("Nancy", "White")
            const page = openPage(id)
            verify(!page.editModel.active)
            typeInto(field(page, "notes"), "Asked about the phone plan")
            const puts = PageStandIn.requests("drivers/" + id, "PUT")
            const stopPath = "drivers/" + id + "/recurring-charges/deactivate"
            const stops = PageStandIn.requests(stopPath, "POST")
            const dialog = field(page, "recurringChargesDialog")
            const saved = apply(page)
            tryCompare(dialog, "opened", true, 10000)
            verifyQuestionSize(dialog, 420, 100)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "driver-page-recurring-charges-question")
            if (data.answer !== "")
                mouseClick(findChild(dialog.footer, data.answer))
            else
                keyClick(Qt.Key_Escape)
            saved.wait(10000)
            compare(saved.signalArguments[0][0], data.saved, page.editModel.errorText())
            compare(PageStandIn.requests(stopPath, "POST"), stops + data.stops)
            compare(PageStandIn.requests("drivers/" + id, "PUT"), puts + data.puts)
            compare(saved.count, 1)
            compare(page.editModel.saving, false)
        }

        // A terminated driver who still holds escrow: the question names the
        // driver and the amount; Yes saves, No keeps the record as stored.
        function test_escrowQuestion_data() {
            return [
                {tag: "no", answer: "escrowNo", puts: 0, saved: false, firstName: "Kar<i>en"},
                {tag: "escape", answer: "", puts: 0, saved: false},
                {tag: "yes", answer: "escrowYes", puts: 1, saved: true},
            ]
        }

        function test_escrowQuestion(data) {
            const id = demoDriver("Karen", "Moore")
            const page = openPage(id)
            const model = page.editModel
            verify(!isNaN(model.terminationDate.getTime()))
            if (data.firstName !== undefined)
                model.firstName = data.firstName
            typeInto(field(page, "notes"), "Final settlement pending")
            const puts = PageStandIn.requests("drivers/" + id, "PUT")
            const dialog = field(page, "escrowDialog")
            const saved = apply(page)
            tryCompare(dialog, "opened", true, 10000)
            verifyQuestionSize(dialog, 350, 120)
            const text = field(page, "escrowText").text
            const name = data.firstName !== undefined ? "Kar&lt;i&gt;en" : "Karen"
            compare(text, "<b>" + name + " Moore</b> currently has <b>$250.00</b> of escrow/security deposit. "
                          + "Are you sure you want to proceed with termination?")
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "driver-page-escrow-question" + (data.firstName ? "-markup" : ""))
            if (data.answer !== "")
                mouseClick(findChild(dialog.footer, data.answer))
            else
                keyClick(Qt.Key_Escape)
            saved.wait(10000)
            compare(saved.signalArguments[0][0], data.saved, model.errorText())
            compare(PageStandIn.requests("drivers/" + id, "PUT"), puts + data.puts)
            compare(model.saving, false)
        }

        // The driver's alerts open in their dialog, as plain text, and the window makes room for it.
        function test_alerts() {
            const page = openPage("")
            const dialog = field(page, "alertsDialog")
            const reports = signalSpy.createObject(root, {target: page, signalName: "popupOpened"})
            page.editModel.commentAlert("Call dispatch <b>before</b> loading")
            tryCompare(dialog, "opened", true)
            compare(dialog.width, 500)
            compare(dialog.height, 500)
            compare(dialog.title, "Driver Alerts")
            compare(findChild(dialog, "messageText").text, "Call dispatch <b>before</b> loading")
            compare([...reports.signalArguments[0]], [true, 500, 500])
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "driver-page-alerts")
            dialog.close()
            tryCompare(reports, "count", 2)
            compare([...reports.signalArguments[1]], [false, 0, 0])
        }

        // The footer: what is assigned, markup shown as typed, no row for nothing.
        function test_footer_data() {
            return [
                {tag: "coordinator alone", truck: "", trailer: "", coordinator: "Jordan Lee", shown: [false, false, true]},
                {tag: "nothing", truck: "", trailer: "", coordinator: "", shown: [false, false, false]},
                {tag: "markup", truck: "<b>T1</b>", trailer: "TR<i>", coordinator: "A & B", shown: [true, true, true]},
            ]
        }

        function test_footer(data) {
            const page = openPage("")
            const model = page.editModel
            model.truck = data.truck
            model.trailer = data.trailer
            model.coordinator = data.coordinator
            const names = ["footerTruck", "footerTrailer", "footerCoordinator"]
            for (let i = 0; i < names.length; ++i)
                compare(field(page, names[i]).visible, data.shown[i], names[i])
            compare(field(page, "assignmentFooter").visible, data.shown.indexOf(true) >= 0)
            if (data.tag === "markup") {
                compare(field(page, "footerTruck").text, "<b>Truck: </b>&lt;b&gt;T1&lt;/b&gt;")
                compare(field(page, "footerTrailer").text, "<b>Trailer: </b>TR&lt;i&gt;")
                compare(field(page, "footerCoordinator").text, "<b>Coordinator: </b>A &amp; B")
                PageScreenshot.waitForRendering(page)
                PageScreenshot.save(page, "driver-page-footer-markup")
            }
        }

        // What a user may type: refused, cut or shown as typed; a bad value stops
        // the save with the host's message.
        function test_badInput_data() {
            return [
                {tag: "letters in the id", id: "", name: "id", typed: "12a3", text: "123"},
                {tag: "1x as state", name: "state", typed: "1x", text: "X", blocks: true},
                {tag: "26-character name", name: "firstName", typed: "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                    text: "ABCDEFGHIJKLMNOPQRSTUVWXY"},
                {tag: "ssn 12-345-6789", name: "ssn", typed: "12-345-6789", text: "123-45-6789"},
                {tag: "ssn of eight digits", name: "ssn", typed: "12345678", text: "123-45-678", blocks: true},
                {tag: "bad e-mail", name: "email", typed: "ops@", text: "ops@", blocks: true},
                {tag: "licence with blanks", name: "licenseNumber", typed: "d 55 21", text: "D5521"},
                {tag: "note of 1001 characters", name: "notes", pasted: "n".repeat(1001), length: 1000},
            ]
        }

        function test_badInput(data) {
            const page = openPage(data.id !== undefined ? data.id : "1")
            const item = field(page, data.name)
            if (data.pasted !== undefined) {
                item.forceActiveFocus()
                item.text = data.pasted
                compare(item.text.length, data.length)
                return
            }
            typeInto(item, data.typed)
            if (data.text !== undefined)
                compare(item.text, data.text)
            if (!data.blocks)
                return
            verify(!item.acceptableInput, item.text)
            const puts = PageStandIn.requests("drivers/1", "PUT")
            mouseClick(findChild(page, "applyButton"))
            tryCompare(page.notifier, "visible", true)
            compare(page.notifier.text, "Please fill all required fields correctly.")
            compare(PageStandIn.requests("drivers/1", "PUT"), puts)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "driver-page-bad-" + data.name)
        }
    }
}
