import QtQuick
import QtTest
import tms.test 1.0
import tms.utils 1.0

// The fuel-card transaction editor against the stand-in: its unit-price, discount,
// item, ZIP and driver rules, the provider's record on its second tab, and the
// provider record pages read-only; the fuel-card and toll lists' double-click
// routing to the settlement or the row's own editor.
Item {
    id: root

    width: 900
    height: 700

    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")

    Component {
        id: signalSpy

        SignalSpy {}
    }

    Component {
        id: plainObject

        QtObject {
            property real fees: NaN
            property real amount: NaN
        }
    }

    TestCase {
        name: "FuelCardTransactionPages"
        when: windowShown

        readonly property int columnIdRole: 265
        readonly property int hiddenRole: 260

        function initTestCase() {
            verify(PageStandIn.ready)
            // The settled fuel-card transaction and toll come with the settlement demo.
            compare(PageStandIn.send("POST", "/test-control/settlement-demo", {}), 200)
        }

        function init() {
            failOnWarning(/(FuelCardTransactionsPage|[A-Za-z]+FuelCardPage|CityStateField|ShownMoneyField|SettledItemsListPage)\.qml/)
            TestRights.set(4, [])
            TestRights.setUserId(7)
        }

        function cleanup() {
            // Windows closed before may linger in the list as dead references.
            const windows = WindowFactory.windowsList.slice()
            for (let i = 0; i < windows.length; ++i) {
                if (windows[i] && typeof windows[i].close === "function")
                    windows[i].close()
            }
            wait(0)
        }

        function openEditor(id) {
            verify(frame.status === Component.Ready, frame.errorString())
            const page = createTemporaryObject(frame, root, {name: "fuel_card_transactions", width: 900,
                                                             height: 700, closeOnSave: false})
            verify(page !== null)
            verify(page.item !== null)
            const loaded = signalSpy.createObject(root, {target: page.editModel, signalName: "loaded"})
            page.load(id === undefined ? "" : String(id), id === undefined)
            loaded.wait(5000)
            tryCompare(page.editModel, "loading", false)
            wait(0)
            return page
        }

        function field(item, name) {
            const found = findChild(item, name)
            verify(found !== null, name)
            return found
        }

        function typeText(control, text) {
            control.forceActiveFocus()
            control.selectAll()
            keyClick(Qt.Key_Delete)
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        // A few frames first, so that the style's pictures are drawn too.
        function snap(item, name) {
            for (let i = 0; i < 3; ++i)
                PageScreenshot.waitForRendering(item)
            PageScreenshot.save(item, name)
        }

        function firstId(path, name, value) {
            const items = PageStandIn.record(path + "/list?limit=500&fields=id," + name).items
            for (let i = 0; i < items.length; ++i) {
                if (String(items[i][name]) === String(value))
                    return String(items[i].id)
            }
            return ""
        }

        function transaction(invoice) {
            const id = firstId("fuel-card-transactions", "invoice", invoice)
            verify(id !== "", invoice)
            return id
        }

        // The record page the "Original Transaction" tab shows, once loaded.
        function recordPage(page) {
            const loader = field(page.item, "recordLoader")
            tryVerify(function() { return loader.status === Loader.Ready })
            return loader.item
        }

        function showRecordTab(page) {
            const panel = page.item.tabPanel
            verify(panel !== null)
            panel.currentIndex = 1
            wait(0)
        }

        // ---- the transaction page

        function test_window() {
            const window = WindowFactory.editViewWindow("fuel_card_transactions", "")
            verify(window !== null)
            compare(window.title, "Fuel Card Transaction")
            verify(window.minimumWidth >= 700)
            verify(window.minimumHeight >= 660)
            compare(window.page.item.analyticsName, "Fuel Card")
        }

        function test_unitPriceRule_data() {
            return [
                {tag: "both empty", retail: NaN, your: NaN, mandatory: true},
                {tag: "both 0", retail: 0, your: 0, mandatory: true},
                {tag: "retail set", retail: 3.899, your: 0, mandatory: false},
                {tag: "yours set", retail: 0, your: 3.7, mandatory: false},
                {tag: "both set", retail: 3.899, your: 3.7, mandatory: false}
            ]
        }

        function test_unitPriceRule(data) {
            const page = openEditor()
            const retail = field(page.item, "retailUnitPrice")
            const your = field(page.item, "yourUnitPrice")
            retail.money = data.retail
            your.money = data.your
            for (const [control, label] of [[retail, "retailUnitPriceLabel"], [your, "yourUnitPriceLabel"]]) {
                compare(control.mandatory, data.mandatory, label)
                compare(field(page.item, label).text.endsWith("*"), data.mandatory, label)
                compare(control.type, data.mandatory ? 2 : 1, label)
            }
            if (data.tag === "both 0") {
                snap(page, "fuel-transaction-new")
            }
        }

        // The discount may not pass amount plus fees; the total follows the model.
        function test_discountAndTotal() {
            const page = openEditor()
            const model = page.editModel
            model.quantity = 10
            model.retailUnitPrice = 4
            model.fees = 2
            const amount = model.amount
            verify(amount > 0)
            const discount = field(page.item, "discount")
            compare(discount.max, amount + 2)
            typeText(discount, String(amount + 3))
            keyClick(Qt.Key_Tab)
            verify(model.discount <= amount + 2, String(model.discount))
            typeText(discount, "5")
            keyClick(Qt.Key_Tab)
            compare(model.discount, 5)
            compare(field(page.item, "total").money, model.fees + model.amount - model.discount)
        }

        function test_cardAndState() {
            const page = openEditor()

            const card = field(page.item, "cardNumber")
            typeText(card, "ab-12 c")
            compare(card.text, "AB12C")
            compare(page.editModel.cardNumber, "AB12C")
            const state = field(page.item, "state")
            typeText(state, "ilx")
            compare(state.text, "IL")
            compare(page.editModel.state, "IL")
        }

        function test_itemRule_data() {
            return [
                {tag: "EFS", invoice: "FC-1101", efs: true},
                {tag: "Comdata", invoice: "FC-2201", efs: false}
            ]
        }

        function test_itemRule(data) {
            const page = openEditor(transaction(data.invoice))
            const item = field(page.item, "item")
            compare(item.mandatory, data.efs)
            compare(item.expandEnabled, !data.efs)
            compare(item.textField.isReadOnly, data.efs)
            compare(field(page.item, "itemLabel").text, data.efs ? "Item*" : "Item")
            compare(field(page.item, "transactionDate").readOnly, true)
            compare(field(page.item, "type").currentText, "Fuel")
            snap(page, "fuel-transaction-" + data.tag)
        }

        // A ZIP's city and state go into their fields and the model, and the row
        // hides until both are cleared again.
        function test_zipRow() {
            const page = openEditor()
            const zip = field(page.item, "zip")
            verify(zip.visible)
            zip.city = "Joliet"
            zip.state = "IL"
            compare(page.editModel.city, "Joliet")
            compare(page.editModel.state, "IL")
            verify(!zip.visible)
            page.editModel.city = ""
            verify(!zip.visible)
            page.editModel.state = ""
            verify(zip.visible)
        }

        // A driver chosen by the user: owner charge first, then the fuel-card
        // deduction, then the groups; the group row shows with a driver only.
        function test_driverArguments() {
            const drivers = PageStandIn.record("drivers/list?limit=500&fields=id,ownerChargeEnabled,fuelCardDeducted").items
            let chosen = null
            for (let i = 0; i < drivers.length && !chosen; ++i) {
                if (drivers[i].ownerChargeEnabled === true && Number(drivers[i].fuelCardDeducted) === 2)
                    chosen = drivers[i]
            }
            verify(chosen !== null, "a demo driver paid through an owner who deducts fuel from the owner")
            const page = openEditor()
            const model = page.editModel
            verify(!field(page.item, "driverGroups").visible)
            verify(!field(page.item, "payToOwner").enabled)
            const driver = field(page.item, "driver")
            const related = signalSpy.createObject(root, {target: driver, signalName: "handleRelatedFields"})
            driver.helper.itemId = String(chosen.id)
            related.wait(5000)
            tryCompare(model, "payToOwnerEnabled", true)
            compare(model.payToOwner, true)
            verify(field(page.item, "payToOwner").enabled)
            verify(field(page.item, "driverGroups").visible)
        }

        function test_originalTransactionTab_data() {
            return [
                {tag: "EFS", invoice: "FC-1101", page: "EfsFuelCardPage", analytics: "EFS Fuel Card"},
                {tag: "Fleet One", invoice: "FC-4401", page: "FleetOneFuelCardPage", analytics: "Fuel Card"},
                {tag: "Comdata", invoice: "FC-2201", page: "ComdataFuelCardPage", analytics: "Comdata Fuel Card"},
                {tag: "Motive", invoice: "FC-9901", page: "MotiveFuelCardPage", analytics: "Motive Fuel Card",
                 last: "description3"},
                {tag: "Compass", invoice: "FC-3301", page: "CompassFuelCardPage", analytics: "Compass Fuel Card",
                 last: "totalToPay"},
                {tag: "Love's", invoice: "FC-7701", page: "LovesFuelCardPage", analytics: "LOVEs Fuel Card",
                 last: "totalAmountDue"},
                {tag: "Pilot Flying J", invoice: "FC-8801", page: "PilotFlyJFuelCardPage",
                 analytics: "Pilot Flying J Fuel Card", last: "odometer"},
                {tag: "QuikQ", invoice: "FC-6601", page: "QuikqFuelCardPage", analytics: "QuikQ Fuel Card",
                 last: "productDescription"},
                {tag: "TCS", invoice: "FC-5501", page: "TcsFuelCardPage", analytics: "Tcs Fuel Card",
                 last: "gasPpg"},
                {tag: "Relay", invoice: "FC-1001", page: "RelayFuelCardPage", analytics: "Relay Fuel Card",
                 last: "totalDiscountedPrice", card: "integrationId"}
            ]
        }

        // The provider's record page loads with the record model and read-only;
        // a reload brings a new page for the new record.
        function test_originalTransactionTab(data) {
            const page = openEditor(transaction(data.invoice))
            verify(page.item.tabPanelModel.data[1].enabled)
            const record = recordPage(page)
            compare(record.editModel, page.editModel.originalTransactionModel)
            verify(String(record.editModel.viewSource).endsWith(data.page + ".qml"))
            compare(record.analyticsName, data.analytics)
            verify(field(record, data.card !== undefined ? data.card : "cardNumber").readOnly)
            showRecordTab(page)
            snap(page, "fuel-transaction-original-" + data.page)

            const reloaded = signalSpy.createObject(root, {target: page.editModel, signalName: "originalTransactionChanged"})
            page.editModel.load(page.editModel.itemId)
            reloaded.wait(5000)
            const second = recordPage(page)
            verify(second !== record)
            compare(second.editModel, page.editModel.originalTransactionModel)
            if (data.last !== undefined)
                scrolledToEnd(page, second, data.last)
        }

        // The host's area holds the whole page: scrolled to its end, the page's
        // last field is in view.
        function scrolledToEnd(page, record, last) {
            const host = field(page.item, "recordHost")
            verify(record.implicitWidth > 0 && record.implicitHeight > 0)
            compare(host.contentHeight, Math.max(record.implicitHeight, host.height))
            compare(host.contentWidth, Math.max(record.implicitWidth, host.width))
            host.contentY = Math.max(0, host.contentHeight - host.height)
            host.contentX = Math.max(0, host.contentWidth - host.width)
            const control = field(record, last)
            const corner = control.mapToItem(host, control.width, control.height)
            verify(corner.y <= host.height + 1 && corner.x <= host.width + 1, last + " out of view")
            const origin = control.mapToItem(host, 0, 0)
            verify(origin.y >= -1, last + " above the view")
        }

        function test_manualTransactionHasNoRecord() {
            const page = openEditor(transaction("INV-90877"))
            verify(!page.item.tabPanelModel.data[1].enabled)
            compare(field(page.item, "recordLoader").status, Loader.Null)
            verify(!field(page.item, "transactionDate").readOnly)
        }

        // A loaded text longer than its field goes back whole unless edited.
        function test_longInvoiceKept() {
            const longInvoice = "INV-" + "1234567890".repeat(2) + "ABCDEF"
            compare(longInvoice.length, 30)
            const id = PageStandIn.create("fuel-card-transactions", {
                cardNumber: "7083 0999", invoice: longInvoice, transactionDate: "2026-12-01T10:00:00Z", type: "Fuel",
                quantity: 10, retailUnitPrice: 3.5, amount: 35})
            verify(id > 0)
            const page = openEditor(id)
            compare(page.editModel.invoice, longInvoice)
            compare(field(page.item, "invoice").text, longInvoice.substring(0, 20))
            page.editModel.locationName = "Pilot Travel Center 2"
            const saved = signalSpy.createObject(root, {target: page.editModel, signalName: "saved"})
            page.editModel.save()
            saved.wait(5000)
            compare(saved.signalArguments[0][0], true, page.editModel.errorText())
            compare(PageStandIn.lastBody("fuel-card-transactions/" + id, "PUT").invoice, longInvoice)
        }

        // ---- the provider record pages

        function recordOf(invoice) {
            const page = openEditor(transaction(invoice))
            return {page: page, record: recordPage(page)}
        }

        function test_efsFields_data() {
            return [
                {tag: "total from retail amount", values: {fees: 2, amount: 100, retailAmount: 110, discount: 5},
                 name: "total", text: "$107.00"},
                {tag: "total from amount", values: {fees: 2, amount: 100, retailAmount: 0, discount: 5},
                 name: "total", text: "$97.00"},
                {tag: "unit price 3 decimals", values: {unitPrice: 3.7991}, name: "unitPrice", text: "$3.799"},
                {tag: "quantity 2 decimals", values: {quantity: 12.346}, name: "quantity", text: "12.35"},
                {tag: "type 0 blank", values: {useType: 0}, name: "useType", text: " "},
                {tag: "type fuel", values: {useType: 1}, name: "useType", text: "Fuel"},
                {tag: "unknown item", values: {item: "NOPE"}, name: "item", text: ""},
                {tag: "card cut to 25", values: {cardNumber: "1".repeat(30)}, name: "cardNumber", text: "1".repeat(25)},
                {tag: "NaN amounts", values: {fees: NaN, amount: NaN, retailAmount: NaN, discount: NaN},
                 name: "total", text: "$0.00"}
            ]
        }

        function test_efsFields(data) {
            const shown = recordOf("FC-1101")
            for (const name in data.values)
                shown.record.editModel[name] = data.values[name]
            const control = field(shown.record, data.name)
            tryCompare(control, control.displayText !== undefined ? "displayText" : "text", data.text)
        }

        function test_fleetOneFields_data() {
            return [
                {tag: "product tire", values: {productCode2: "4"}, name: "productCode2", text: "Tire Purchase"},
                {tag: "product empty", values: {productCode2: ""}, name: "productCode2", text: " "},
                {tag: "card cut to 8", values: {cardNumber: "123456789012"}, name: "cardNumber", text: "12345678"},
                {tag: "unit cut to 6", values: {unitNumber: "U".repeat(30)}, name: "unitNumber", text: "UUUUUU"},
                {tag: "cash advance fees signed", values: {cashAdvanceFees: -2.5}, name: "cashAdvanceFees",
                 text: "$-2.50"},
                {tag: "invoice total signed", values: {totalAmount: -12}, name: "totalAmount", text: "$-12.00"},
                {tag: "net PPU signed", values: {netPPU: -0.25}, name: "netPPU", text: "$-0.25"},
                {tag: "gallons 2 decimals", values: {quantity: 70.456}, name: "quantity", text: "70.46"}
            ]
        }

        function test_fleetOneFields(data) {
            const shown = recordOf("FC-4401")
            for (const name in data.values)
                shown.record.editModel[name] = data.values[name]
            const control = field(shown.record, data.name)
            tryCompare(control, control.displayText !== undefined ? "displayText" : "text", data.text)
        }

        function test_comdataFields_data() {
            return [
                {tag: "cancelled", values: {recordIdentifier: "C1"}, name: "recordIdentifier", text: "Cancelled"},
                {tag: "card cut to 10", values: {cardNumber: "123456789012"}, name: "cardNumber", text: "1234567890"},
                {tag: "stop name cut to 15", values: {truckStopName: "ABCDEFGHIJKLMNOPQRST"}, name: "truckStopName",
                 text: "ABCDEFGHIJKLMNO"},
                {tag: "indicator first digit", values: {tranNumberIndicator: 12}, name: "tranNumberIndicator", text: "1"},
                {tag: "PPG 3 decimals", values: {tractorFuelPricePerGallon: 3.9491}, name: "tractorFuelPricePerGallon",
                 text: "3.949"},
                {tag: "gallons 2 decimals", values: {reeferGallons: 3.9491}, name: "reeferGallons", text: "3.95"},
                {tag: "no oil", values: {}, name: "quartsOil", text: "0.00"},
                {tag: "no other fuel price", values: {}, name: "otherFuelPricePerGallon", text: "0.000"},
                {tag: "money 2 decimals", values: {oilAmount: 12.5}, name: "oilAmount", text: "$12.50"},
                {tag: "base amount", values: {amount: 375.16}, name: "amount", text: "$375.16"}
            ]
        }

        function test_comdataFields(data) {
            const shown = recordOf("FC-2201")
            for (const name in data.values)
                shown.record.editModel[name] = data.values[name]
            const control = field(shown.record, data.name)
            tryCompare(control, control.displayText !== undefined ? "displayText" : "text", data.text)
        }

        // The field a record property shows, as the user reads it.
        function checkShown(invoice, data) {
            const shown = recordOf(invoice)
            for (const name in data.values)
                shown.record.editModel[name] = data.values[name]
            const control = field(shown.record, data.name)
            tryCompare(control, control.displayText !== undefined ? "displayText" : "text", data.text)
            return control
        }

        function test_motiveFields_data() {
            return [
                {tag: "quantity 3 decimals", values: {quantity2: 12.3456}, name: "quantity2", text: "12.346"},
                {tag: "price per unit 3 decimals", values: {pricePerUnit1: 12.3456}, name: "pricePerUnit1",
                 text: "$12.346"},
                {tag: "your price 3 decimals", values: {yourPrice3: 12.3456}, name: "yourPrice3", text: "$12.346"},
                {tag: "amount paid 2 decimals", values: {amountPaid: 12.3456}, name: "amountPaid", text: "$12.35"},
                {tag: "cost 2 decimals", values: {cost3: 12.3456}, name: "cost3", text: "$12.35"},
                {tag: "net amount 2 decimals", values: {netAmount2: 12.3456}, name: "netAmount2", text: "$12.35"},
                {tag: "card cut to 20", values: {cardNumber: "9".repeat(24)}, name: "cardNumber", text: "9".repeat(20)},
                {tag: "merchant cut to 100", values: {merchantName: "M".repeat(120)}, name: "merchantName",
                 text: "M".repeat(100)},
                {tag: "date and time", values: {transactionDate: new Date(2026, 11, 5, 9, 7)}, name: "transactionDate",
                 text: "12/5/2026 9:07"},
                {tag: "NaN quantity", values: {quantity1: NaN}, name: "quantity1", text: "0.000"},
                {tag: "description of 400 whole", values: {description2: "d".repeat(400)}, name: "description2",
                 text: "d".repeat(400)}
            ]
        }

        function test_motiveFields(data) {
            checkShown("FC-9901", data)
        }

        function test_compassFields_data() {
            return [
                {tag: "demo card digits only", values: {}, name: "cardNumber", text: "60113301"},
                {tag: "fuel quantity 2 decimals", values: {quantity: 12.3456}, name: "quantity", text: "12.35"},
                {tag: "DEF quantity 3 decimals", values: {defQuantity: 12.3456}, name: "defQuantity", text: "12.346"},
                {tag: "reefer quantity 2 decimals", values: {reeferQuantity: 12.3456}, name: "reeferQuantity",
                 text: "12.35"},
                {tag: "PPG 3 decimals", values: {reeferPpg: 12.3456}, name: "reeferPpg", text: "12.346"},
                {tag: "fuel amount", values: {amount: 297.5}, name: "amount", text: "$297.50"},
                {tag: "total to pay", values: {totalToPay: 12.3456}, name: "totalToPay", text: "$12.35"},
                {tag: "tran date", values: {tranDate: new Date(2026, 0, 31, 23, 59)}, name: "tranDate",
                 text: "1/31/2026 23:59"}
            ]
        }

        function test_compassFields(data) {
            checkShown("FC-3301", data)
        }

        function test_lovesFields_data() {
            return [
                {tag: "diesel gallons 3 decimals", values: {quantity: 12.3456}, name: "quantity", text: "12.346"},
                {tag: "diesel gross cost is the amount", values: {amount: 12.3456}, name: "amount", text: "$12.35"},
                {tag: "quarts 3 decimals", values: {quartsOfOil: 2}, name: "quartsOfOil", text: "2.000"},
                {tag: "total due", values: {totalAmountDue: 325.27}, name: "totalAmountDue", text: "$325.27"},
                {tag: "negative amount shown", values: {totalAmountDue: -5}, name: "totalAmountDue", text: "$-5.00"}
            ]
        }

        function test_lovesFields(data) {
            checkShown("FC-7701", data)
        }

        function test_pilotFields_data() {
            return [
                {tag: "quantity 2 decimals", values: {quantity: 12.3456}, name: "quantity", text: "12.35"},
                {tag: "fuel is the amount", values: {amount: 293.934}, name: "amount", text: "$293.93"},
                {tag: "transaction number plain", values: {transactionNumber: 551207}, name: "transactionNumber",
                 text: "551207"},
                {tag: "store number zero", values: {storeNumber: 0}, name: "storeNumber", text: "0"},
                {tag: "odometer", values: {odometer: 412880}, name: "odometer", text: "412880"},
                {tag: "card cut to 10", values: {cardNumber: "1234567890123"}, name: "cardNumber", text: "1234567890"}
            ]
        }

        function test_pilotFields(data) {
            checkShown("FC-8801", data)
        }

        function test_quikqFields_data() {
            return [
                {tag: "quantity 3 decimals", values: {quantity: 12.3456}, name: "quantity", text: "12.346"},
                {tag: "ppg 3 decimals", values: {ppg: 12.3456}, name: "ppg", text: "$12.346"},
                {tag: "adjusted ppg 3 decimals", values: {adjustedPpg: 3.8591}, name: "adjustedPpg", text: "$3.859"},
                {tag: "amount 2 decimals", values: {amount: 12.3456}, name: "amount", text: "$12.35"},
                {tag: "tax 2 decimals", values: {tax: 3.125}, name: "tax", text: "$3.13"},
                {tag: "card cut to 16", values: {cardNumber: "1".repeat(20)}, name: "cardNumber", text: "1".repeat(16)},
                {tag: "city cut to 20", values: {city: "C".repeat(25)}, name: "city", text: "C".repeat(20)}
            ]
        }

        function test_quikqFields(data) {
            checkShown("FC-6601", data)
        }

        function test_tcsFields_data() {
            return [
                {tag: "fuel quantity 3 decimals", values: {quantity: 12.3456}, name: "quantity", text: "12.346"},
                {tag: "bio quantity 2 decimals", values: {bioQuantity: 12.3456}, name: "bioQuantity", text: "12.35"},
                {tag: "def quantity 2 decimals", values: {defQuantity: 12.3456}, name: "defQuantity", text: "12.35"},
                {tag: "gas quantity 3 decimals", values: {gasQuantity: 12.3456}, name: "gasQuantity", text: "12.346"},
                {tag: "fuel ppg 3 decimals", values: {fuelPpg: 12.3456}, name: "fuelPpg", text: "$12.346"},
                {tag: "fuel amount 2 decimals", values: {fuelAmount: 12.3456}, name: "fuelAmount", text: "$12.35"},
                {tag: "card cut to 10", values: {cardNumber: "123456789012"}, name: "cardNumber", text: "1234567890"},
                {tag: "city of 50", values: {city: "C".repeat(60)}, name: "city", text: "C".repeat(50)}
            ]
        }

        function test_tcsFields(data) {
            checkShown("FC-5501", data)
        }

        function test_relayFields_data() {
            return [
                {tag: "own quantity 3 decimals", values: {quantity: 12.3456}, name: "quantity", text: "12.346"},
                {tag: "fees plain 3 decimals", values: {fees: 1.5}, name: "fees", text: "1.500"},
                {tag: "price plain 3 decimals", values: {totalRetailPrice: 195.4512}, name: "totalRetailPrice",
                 text: "195.451"},
                {tag: "integration id from the card", values: {}, name: "integrationId", text: "76001001"},
                {tag: "integration id cut to 16", values: {integrationId: "I".repeat(20)}, name: "integrationId",
                 text: "I".repeat(16)},
                {tag: "created at", values: {createdAt: new Date(2026, 6, 4, 8, 30)}, name: "createdAt",
                 text: "7/4/2026 8:30"}
            ]
        }

        function test_relayFields(data) {
            checkShown("FC-1001", data)
        }

        // A provider record with what its fields cannot take: a date that did not
        // parse, a state of three letters, a negative price, no quantity and a long
        // name. The page shows what it can and writes nothing back.
        function test_badRecord_data() {
            return [
                {tag: "date that did not parse", name: "createdAt", text: ""},
                {tag: "state of three letters", name: "state", text: "ILL", flagged: true},
                {tag: "negative fee", name: "fees", text: "-2.500", flagged: true},
                {tag: "no quantity", name: "quantity", text: "0.000"},
                {tag: "long location cut", name: "locationName", text: "L".repeat(60)}
            ]
        }

        function test_badRecord(data) {
            const reply = PageStandIn.created("fuel-card-transactions", {
                provider: "Relay", cardNumber: "7600 2002", invoice: "FC-BAD-" + data.name,
                transactionDate: "2026-12-01T10:00:00Z", type: "Fuel", amount: 40,
                createdAt: "yesterday noon", state: "ILL", fees: -2.5, locationName: "L".repeat(80)})
            const id = reply.id
            verify(id > 0, JSON.stringify(reply))
            const page = openEditor(id)
            showRecordTab(page)
            const record = recordPage(page)
            const model = record.editModel
            const before = model[data.name]
            const control = field(record, data.name)
            compare(control.text, data.text)
            control.forceActiveFocus()
            field(record, data.name === "driverName" ? "productType" : "driverName").forceActiveFocus()
            wait(0)
            if (data.flagged)
                verify(control.showsRequired || !control.acceptableInput, data.name)
            const after = model[data.name]
            verify(after === before || (after instanceof Date && String(after) === String(before))
                   || (isNaN(after) && isNaN(before)), data.name)
            if (data.tag === "state of three letters")
                snap(page, "fuel-transaction-relay-bad-record")
        }

        // A value past its field's maximum is shown, flagged, and stays in the record.
        function test_overMaximum_data() {
            return [
                {tag: "Compass fuel quantity", invoice: "FC-3301", name: "quantity", acceptable: false},
                {tag: "Compass DEF quantity", invoice: "FC-3301", name: "defQuantity", acceptable: false},
                {tag: "Love's diesel gallons", invoice: "FC-7701", name: "quantity", acceptable: false},
                {tag: "Pilot quantity", invoice: "FC-8801", name: "quantity", acceptable: true},
                {tag: "TCS bio quantity", invoice: "FC-5501", name: "bioQuantity", acceptable: false},
                {tag: "Relay fees", invoice: "FC-1001", name: "fees", acceptable: false},
                {tag: "Motive price per unit", invoice: "FC-9901", name: "pricePerUnit2", acceptable: false},
                {tag: "QuikQ ppg", invoice: "FC-6601", name: "ppg", acceptable: false}
            ]
        }

        function test_overMaximum(data) {
            const shown = recordOf(data.invoice)
            showRecordTab(shown.page)
            const model = shown.record.editModel
            model[data.name] = 12345678.5
            const control = field(shown.record, data.name)
            tryVerify(function() { return control.text.indexOf("678") >= 0 }, 2000, control.text)
            compare(control.acceptableInput, data.acceptable)
            control.forceActiveFocus()
            field(shown.record, "cardNumber" in model ? "cardNumber" : "integrationId").forceActiveFocus()
            wait(0)
            compare(model[data.name], 12345678.5)
        }

        // The Compass fuel discount may not pass the fuel amount shown beside it.
        function test_compassDiscountFollowsAmount_data() {
            return [
                {tag: "below", amount: 100, discount: 8, acceptable: true},
                {tag: "above", amount: 5, discount: 8, acceptable: false}
            ]
        }

        function test_compassDiscountFollowsAmount(data) {
            const shown = recordOf("FC-3301")
            shown.record.editModel.amount = data.amount
            shown.record.editModel.discount = data.discount
            const control = field(shown.record, "discount")
            tryCompare(control, "max", data.amount)
            compare(control.acceptableInput, data.acceptable)
        }

        // Shown-only amounts take no typing and follow the record.
        function test_shownOnlyFields_data() {
            return [
                {tag: "Motive amount paid", invoice: "FC-9901", name: "amountPaid", text: "$99.10"},
                {tag: "Motive description", invoice: "FC-9901", name: "description1", value: "Pump 9", text: "Pump 9"},
                {tag: "Compass total to pay", invoice: "FC-3301", name: "totalToPay", text: "$99.10"},
                {tag: "Love's fee", invoice: "FC-7701", name: "fee", text: "$99.10"},
                {tag: "Pilot invoice amount", invoice: "FC-8801", name: "invoiceAmount", text: "$99.10"},
                {tag: "QuikQ total", invoice: "FC-6601", name: "total", text: "$99.10"},
                {tag: "TCS gas amount", invoice: "FC-5501", name: "gasAmount", text: "$99.10"}
            ]
        }

        function test_shownOnlyFields(data) {
            const shown = recordOf(data.invoice)
            showRecordTab(shown.page)
            const model = shown.record.editModel
            const control = field(shown.record, data.name)
            verify(control.readOnly)
            const before = model[data.name]
            const shownBefore = control.text
            typeText(control, "5")
            field(shown.record, "cardNumber").forceActiveFocus()
            compare(control.text, shownBefore)
            compare(model[data.name], before)
            model[data.name] = data.value !== undefined ? data.value : 99.1
            tryCompare(control, "text", data.text)
        }

        // Two-way fields of a read-only page write nothing back.
        function test_boundFieldsWriteNothing_data() {
            return [
                {tag: "Motive card", invoice: "FC-9901", name: "cardNumber", away: "vehicleId"},
                {tag: "Motive item quantity", invoice: "FC-9901", name: "quantity1", away: "cardNumber"},
                {tag: "Compass fuel amount", invoice: "FC-3301", name: "amount", away: "cardNumber"},
                {tag: "Pilot store number", invoice: "FC-8801", name: "storeNumber", away: "cardNumber"},
                {tag: "QuikQ ppg", invoice: "FC-6601", name: "ppg", away: "cardNumber"},
                {tag: "TCS state", invoice: "FC-5501", name: "state", away: "cardNumber"},
                {tag: "Relay product", invoice: "FC-1001", name: "productType", away: "locationName"}
            ]
        }

        function test_boundFieldsWriteNothing(data) {
            const shown = recordOf(data.invoice)
            showRecordTab(shown.page)
            const model = shown.record.editModel
            const control = field(shown.record, data.name)
            verify(control.readOnly)
            const before = model[data.name]
            const shownBefore = control.text
            typeText(control, "7")
            field(shown.record, data.away).forceActiveFocus()
            compare(control.text, shownBefore)
            compare(model[data.name], before)
        }

        // With the page read-only the date fields offer no calendar and no clear button.
        function test_dateFieldsReadOnly_data() {
            return [
                {tag: "Motive", invoice: "FC-9901", name: "transactionDate"},
                {tag: "Compass", invoice: "FC-3301", name: "tranDate"},
                {tag: "Relay", invoice: "FC-1001", name: "createdAt"}
            ]
        }

        function test_dateFieldsReadOnly(data) {
            const shown = recordOf(data.invoice)
            showRecordTab(shown.page)
            const control = field(shown.record, data.name)
            verify(control.readOnly)
            const buttons = [findChild(control, "calendarButton"), findChild(control, "clearButton")]
            for (let i = 0; i < buttons.length; ++i) {
                if (buttons[i] !== null)
                    verify(!buttons[i].visible)
            }
        }

        // Read-only, yet a mandatory field or one its validator refuses is
        // highlighted once it had the focus.
        function test_recordHighlights_data() {
            return [
                {tag: "EFS empty card", invoice: "FC-1101", values: {cardNumber: ""}, name: "cardNumber"},
                {tag: "Comdata letters in card", invoice: "FC-2201", values: {cardNumber: "12AB"}, name: "cardNumber"},
                {tag: "Comdata bad state", invoice: "FC-2201", values: {truckStopState: "ILL"}, name: "truckStopState"},
                {tag: "Motive empty invoice #", invoice: "FC-9901", values: {invoiceNumber: ""}, name: "invoiceNumber"},
                {tag: "Love's empty cardholder", invoice: "FC-7701", values: {cardholderName: ""},
                 name: "cardholderName"},
                {tag: "Pilot empty card description", invoice: "FC-8801", values: {cardDescription: ""},
                 name: "cardDescription"},
                {tag: "Pilot empty product", invoice: "FC-8801", values: {product: ""}, name: "product"},
                {tag: "QuikQ empty trailer", invoice: "FC-6601", values: {trailerNumber: ""}, name: "trailerNumber"},
                {tag: "QuikQ empty ppg", invoice: "FC-6601", values: {ppg: NaN}, name: "ppg"},
                {tag: "QuikQ empty adjusted ppg", invoice: "FC-6601", values: {adjustedPpg: NaN}, name: "adjustedPpg"},
                {tag: "TCS empty trailer", invoice: "FC-5501", values: {trailerNumber: ""}, name: "trailerNumber"},
                {tag: "TCS empty fuel ppg", invoice: "FC-5501", values: {fuelPpg: NaN}, name: "fuelPpg"},
                {tag: "Compass letters in card", invoice: "FC-3301", values: {cardNumber: "12AB"}, name: "cardNumber",
                 away: "invoice"},
                {tag: "TCS city with digits", invoice: "FC-5501", values: {city: "Toledo 2"}, name: "city"},
                {tag: "Relay state ILL", invoice: "FC-1001", values: {state: "ILL"}, name: "state", away: "driverName"},
                {tag: "Motive state of one letter", invoice: "FC-9901", values: {merchantState: "I"},
                 name: "merchantState"}
            ]
        }

        function test_recordHighlights(data) {
            const shown = recordOf(data.invoice)
            showRecordTab(shown.page)
            for (const name in data.values)
                shown.record.editModel[name] = data.values[name]
            const control = field(shown.record, data.name)
            verify(control.readOnly)
            verify(!control.showsRequired)
            control.forceActiveFocus()
            const away = data.away !== undefined ? data.away
                         : ("invoice" in shown.record.editModel ? "invoice"
                            : ("unitNumber" in shown.record.editModel ? "unitNumber" : "cardNumber"))
            field(shown.record, away).forceActiveFocus()
            tryVerify(function() { return control.showsRequired }, 2000, data.name)
            if (data.tag === "Comdata bad state") {
                snap(shown.page, "fuel-transaction-comdata-highlight")
            }
            // The record keeps what it held.
            for (const name in data.values) {
                const kept = shown.record.editModel[name]
                verify(kept === data.values[name] || (isNaN(kept) && isNaN(data.values[name])), name)
            }
        }

        // Another class of model: nothing to show, and no crash.
        function test_recordPageOfAnotherModel_data() {
            return [{tag: "EFS", page: "EfsFuelCardPage"}, {tag: "Fleet One", page: "FleetOneFuelCardPage"},
                    {tag: "Comdata", page: "ComdataFuelCardPage"}, {tag: "Motive", page: "MotiveFuelCardPage"},
                    {tag: "Compass", page: "CompassFuelCardPage"}, {tag: "Love's", page: "LovesFuelCardPage"},
                    {tag: "Pilot Flying J", page: "PilotFlyJFuelCardPage"}, {tag: "QuikQ", page: "QuikqFuelCardPage"},
                    {tag: "TCS", page: "TcsFuelCardPage"}]
        }

        function test_recordPageOfAnotherModel(data) {
            const component = Qt.createComponent("qrc:/qml/pages/edit/fuelcards/" + data.page + ".qml")
            verify(component.status === Component.Ready, component.errorString())
            const page = createTemporaryObject(component, root, {editModel: plainObject.createObject(root)})
            verify(page !== null)
            compare(field(page, "cardNumber").text, "")
        }

        // ---- the lists

        // The list window with its settlement column shown (the tables hide it at first).
        function listWindow(name, settlementColumn) {
            const window = WindowFactory.tableWindow(name)
            verify(window !== null)
            const page = window.page
            verify(!page.openOnDoubleClick)
            tryVerify(function() { return page.tableModel.rowCount() > 0 }, 5000)
            if (settlementColumn !== undefined) {
                // Each case starts from the table's own layout.
                page.tableModel.columns().reset()
                setHidden(page.tableModel, settlementColumn, false)
                reloadRows(page.tableModel)
            }
            return window
        }

        // As the columns dialog does on closing: the rows come again in the new layout.
        function reloadRows(model) {
            const reset = signalSpy.createObject(root, {target: model, signalName: "modelReset"})
            model.select()
            reset.wait(5000)
        }

        function setHidden(model, id, hidden) {
            const columns = model.columns()
            columns.setData(columns.index(columns.indexById(id), 0), hidden, hiddenRole)
            compare(visualColumn(model, id) < 0, hidden)
        }

        function visualColumn(model, id) {
            const columns = model.activeColumns()
            for (let i = 0; i < columns.rowCount(); ++i) {
                if (columns.data(columns.index(i, 0), columnIdRole) === id)
                    return i
            }
            return -1
        }

        function rowWithSettlement(model, column, settled) {
            for (let row = 0; row < model.rowCount(); ++row) {
                const value = String(model.data(model.index(row, column)) || "")
                if ((value !== "" && value !== "0") === settled)
                    return row
            }
            return -1
        }

        function windowCount() {
            return WindowFactory.windowsList.filter(function(window) { return window !== null }).length
        }

        function test_listTitles_data() {
            return [
                {tag: "fuel cards", name: "fuel_card_transactions", title: "Fuel Card Transactions List"},
                {tag: "tolls", name: "tolls", title: "Tolls List"}
            ]
        }

        function test_listTitles(data) {
            const window = listWindow(data.name)
            compare(window.title, data.title)
            compare(window.page.analyticsName, data.title)
            window.page.openOnDoubleClick = true
            verify(!window.page.openOnDoubleClick)
        }

        function test_listRouting_data() {
            return [
                {tag: "fuel cards", name: "fuel_card_transactions", column: 19, editor: "Fuel Card Transaction",
                 layout: "as defined"},
                {tag: "fuel cards, settlement moved first", name: "fuel_card_transactions", column: 19,
                 editor: "Fuel Card Transaction", layout: "moved"},
                {tag: "fuel cards, hidden then shown", name: "fuel_card_transactions", column: 19,
                 editor: "Fuel Card Transaction", layout: "hidden"},
                {tag: "tolls", name: "tolls", column: 10, editor: "Toll", layout: "as defined"},
                {tag: "tolls, settlement moved first", name: "tolls", column: 10, editor: "Toll", layout: "moved"}
            ]
        }

        // The settlement cell opens the settlement, any other cell the row;
        // wherever the user put the settlement column.
        function test_listRouting(data) {
            const window = listWindow(data.name, data.column)
            const page = window.page
            const model = page.tableModel
            const columns = model.columns()
            const before = visualColumn(model, data.column)
            verify(before > 0)
            if (data.layout === "moved") {
                columns.move(columns.indexById(data.column), 0, 1)
            } else if (data.layout === "hidden") {
                setHidden(model, data.column, true)
                compare(visualColumn(model, data.column), -1)
                setHidden(model, data.column, false)
            }
            reloadRows(model)
            const settlementColumn = visualColumn(model, data.column)
            verify(settlementColumn >= 0)
            if (data.layout === "moved")
                compare(settlementColumn, 0)
            const row = rowWithSettlement(model, settlementColumn, true)
            verify(row >= 0, "a demo row paid by a settlement")
            const settlement = String(model.data(model.index(row, settlementColumn)))
            page.cellDoubleClicked(row, settlementColumn)
            const opened = WindowFactory.findWindow("Settlement - " + settlement)
            verify(opened !== null, settlement)
            compare(opened.page.parentAnalyticName, page.analyticsName)

            const other = data.layout === "moved" ? before : (settlementColumn === 0 ? 1 : 0)
            verify(other !== settlementColumn)
            page.cellDoubleClicked(row, other)
            const own = WindowFactory.findWindow(data.editor + " - " + model.rowId(row))
            verify(own !== null, model.rowId(row))
            compare(own.page.parentAnalyticName, page.analyticsName)
            if (data.layout === "moved") {
                snap(page, "list-" + data.name + "-settlement-first")
            }
        }

        function test_unusableSettlementCell_data() {
            return [
                {tag: "empty", value: ""},
                {tag: "zero", value: "0"},
                {tag: "group separators", value: "12,345"},
                {tag: "text", value: "paid"}
            ]
        }

        // Nothing opens, not even the transaction.
        function test_unusableSettlementCell(data) {
            const window = listWindow("fuel_card_transactions", 19)
            const model = window.page.tableModel
            const column = visualColumn(model, 19)
            const row = 0
            verify(model.setData(model.index(row, column), data.value, Qt.EditRole))
            const count = windowCount()
            window.page.cellDoubleClicked(row, column)
            wait(0)
            compare(windowCount(), count)
        }

        // Saving the transaction reloads the list; saving the settlement does not (a
        // transaction the settlement holds keeps what it was settled with: another one is saved).
        function test_reloadAfterSave() {
            const window = listWindow("fuel_card_transactions", 19)
            const page = window.page
            const model = page.tableModel
            const column = visualColumn(model, 19)
            const row = rowWithSettlement(model, column, true)
            verify(row >= 0)
            page.cellDoubleClicked(row, column)
            const settlement = WindowFactory.findWindow("Settlement - " + model.data(model.index(row, column)))
            verify(settlement !== null)
            const listed = signalSpy.createObject(root, {target: model, signalName: "modelReset"})
            settlement.page.saved()
            wait(200)
            compare(listed.count, 0)

            const open = rowWithSettlement(model, column, false)
            verify(open >= 0)
            page.cellDoubleClicked(open, column === 0 ? 1 : 0)
            const own = WindowFactory.findWindow("Fuel Card Transaction - " + model.rowId(open))
            verify(own !== null)
            tryCompare(own.page.editModel, "loading", false)
            const saved = signalSpy.createObject(root, {target: own.page, signalName: "saved"})
            own.page.editModel.locationName = "Flying J Toledo East"
            own.page.editModel.save()
            saved.wait(5000)
            listed.wait(5000)
            verify(listed.count >= 1)
        }
    }
}
