import QtQuick
import QtTest
import tms.enums 1.0
import tms.test 1.0
import tms.utils 1.0

// The order page's Accessorials, Extra Pay and Express Codes tabs over demo order 2
// against the stand-in: the totals label, the buttons by the order's status and the
// user's rights, the driver an extra pay is made for, and what each popup is given.
Item {
    id: root

    width: 1400
    height: 1000

    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")

    TestCase {
        name: "OrderMoneyTabs"
        when: windowShown

        readonly property int orderView: 29
        readonly property int orderEdit: 31
        readonly property int expressCodesAdd: 86
        readonly property int expressCodesEdit: 87
        readonly property int orderEditFinalData: 200
        readonly property int orderExtraPay: 211

        function initTestCase() {
            verify(PageStandIn.ready)
            PageStandIn.applyLoginConfig()
        }

        function init() {
            TestRights.set(4, [])
        }

        function cleanup() {
            TestRights.set(4, [])
        }

        function openOrder(id) {
            verify(frame.status === Component.Ready, frame.errorString())
            const window = createTemporaryObject(frame, root, {name: "orders", title: "Order", width: 1350, height: 980,
                                                                  preferredWidth: 1350, preferredHeight: 980})
            verify(window !== null && window.item !== null)
            window.load(String(id), false)
            tryCompare(window.editModel, "loading", false, 10000)
            compare(window.editModel.errorText(), "")
            return window
        }

        // The tab's content once its table has loaded (with rows unless told otherwise).
        function openTab(window, name, mayBeEmpty) {
            const elements = window.item.tabPanelModel.data
            for (let i = 0; i < elements.length; ++i) {
                if (elements[i].objectName === name + "TabElement") {
                    window.item.tabPanelModel.click(i)
                    window.item.tabStack.currentIndex = i
                    const tab = window.item[name + "Tab"].table
                    verify(tab !== null, name)
                    tryVerify(function() { return mayBeEmpty ? tab.table.loaded : tab.table.count > 0 }, 10000,
                              name + " rows")
                    return tab
                }
            }
            fail("no tab " + name)
        }

        function field(item, name) {
            const found = findChild(item, name)
            verify(found !== null, name)
            return found
        }

        function selectFirst(tab) {
            tab.table.selection.select(0, Qt.NoModifier)
            verify(tab.rowSelected)
        }

        // The totals follow the order's rate and gross pay as they are typed, before any save.
        function test_totals() {
            const window = openOrder(2)
            const order = window.editModel
            const tab = openTab(window, "charges")
            const label = field(tab, "chargesTotals")
            compare(label.text, "Rate: " + MoneyConverter.money2String(order.rate) + ", Gross Pay: "
                    + MoneyConverter.money2String(order.targetCost))
            order.rate = 1234.5
            order.targetCost = 987.25
            compare(label.text, "Rate: $1,234.50, Gross Pay: $987.25")
            PageScreenshot.waitForRendering(window)
            PageScreenshot.save(window, "order-accessorials")
        }

        // Accessorials and extra pay by the order's status and the user's rights.
        function test_editableRules_data() {
            const base = [orderView, orderEdit]
            return [
                {tag: "assigned", status: Order.Status.Assigned, rights: base, charges: true, extraPay: true},
                {tag: "delivered", status: Order.Status.Delivered, rights: base, charges: true, extraPay: true},
                {tag: "TONU", status: Order.Status.TONU, rights: base, charges: true, extraPay: true},
                {tag: "completed", status: Order.Status.Completed, rights: base, charges: false, extraPay: false},
                {tag: "completed with extra pay right", status: Order.Status.Completed, rights: base.concat([orderExtraPay]),
                    charges: false, extraPay: false},
                {tag: "invoiced", status: Order.Status.Invoiced, rights: base, charges: false, extraPay: false},
                {tag: "invoiced with final data right", status: Order.Status.Invoiced,
                    rights: base.concat([orderEditFinalData]), charges: true, extraPay: false},
                {tag: "invoiced with extra pay right", status: Order.Status.Invoiced, rights: base.concat([orderExtraPay]),
                    charges: false, extraPay: true},
            ]
        }

        function test_editableRules(data) {
            TestRights.set(0, data.rights)
            const window = openOrder(2)
            const charges = openTab(window, "charges")
            const extraPay = openTab(window, "extraPay")
            window.editModel.status = data.status
            selectFirst(charges)
            selectFirst(extraPay)
            compare([field(charges, "chargesAdd").enabled, field(charges, "chargesDelete").enabled],
                    [data.charges, data.charges])
            compare(field(charges, "chargesEdit").text, data.charges ? "Edit" : "View")
            compare(field(charges, "chargesEdit").enabled, true)
            compare([field(extraPay, "extraPayAdd").enabled, field(extraPay, "extraPayDelete").enabled],
                    [data.extraPay, data.extraPay])
            compare(field(extraPay, "extraPayEdit").text, data.extraPay ? "Edit" : "View")
        }

        // Add on the Extra Pay tab: no driver, one driver straight to the editor, two through the picker.
        function test_extraPayDrivers_data() {
            return [
                {tag: "none", drivers: [], add: false},
                {tag: "one", drivers: [["Ann Lee", 3, 0]], add: true, opens: 3, owner: false},
                {tag: "one with an owner", drivers: [["Ann Lee", 3, 9]], add: true, opens: 3, owner: true},
                {tag: "two", drivers: [["Ann Lee", 3, 0], ["Bo Ray", 5, 8]], add: true, picks: 1, opens: 5, owner: true},
            ]
        }

        function test_extraPayDrivers(data) {
            const window = openOrder(2)
            const order = window.editModel
            const tab = openTab(window, "extraPay")
            order.driversModel.clear()
            for (const driver of data.drivers)
                order.driversModel.addItem(driver[0], driver[1], "", driver[2])
            compare(tab.driverCount, data.drivers.length)
            const add = field(tab, "extraPayAdd")
            compare(add.enabled, data.add)
            if (!data.add)
                return
            const popup = window.item.addExtraPayPopup
            mouseClick(add)
            if (data.picks !== undefined) {
                tryCompare(tab.driverPicker, "opened", true)
                compare(tab.driverPicker.title, "Select driver")
                compare(popup.opened, false)
                const box = field(tab.driverPicker.contentItem, "dialogComboBox")
                box.currentIndex = data.picks
                PageScreenshot.waitForRendering(window)
                PageScreenshot.save(window, "order-extra-pay-driver")
                tab.driverPicker.accept()
            }
            tryCompare(popup, "opened", true)
            const charge = popup.editor
            tryCompare(charge, "loading", false)
            compare(charge.driverId, String(data.opens))
            compare(charge.ownerChargeEnabled, data.owner)
            compare(charge.orderId, order.itemId)
            // Demo order 2 is Assigned: the new extra pay takes the status as a number.
            compare(charge.moveStatus, Order.Status.Assigned)
            popup.close()
        }

        // The date of a new extra pay: the delivery date, else today.
        function test_extraPayDate_data() {
            return [
                {tag: "delivery date", delivery: new Date(2026, 4, 14, 9, 30), want: "2026-05-14"},
                {tag: "no delivery date", delivery: new Date(NaN), want: Qt.formatDate(new Date(), "yyyy-MM-dd")},
            ]
        }

        function test_extraPayDate(data) {
            const window = openOrder(2)
            const order = window.editModel
            const tab = openTab(window, "extraPay")
            order.deliveryFrom = data.delivery
            const editor = tab.openExtraPayPopup(3, 0)
            verify(editor !== null)
            tryCompare(editor.editModel, "loading", false)
            compare(Qt.formatDate(editor.editModel.date, "yyyy-MM-dd"), data.want)
            window.item.addExtraPayPopup.close()
        }

        // The move status handed to the editors: a number for extra pay, a list of texts for a code;
        // a new record only from Assigned to Delivered, an edited one from Unassigned.
        function test_moveStatus_data() {
            return [
                {tag: "unassigned", status: Order.Status.Unassigned, added: null, edited: ["0"]},
                {tag: "assigned", status: Order.Status.Assigned, added: ["1"], edited: ["1"]},
                {tag: "in progress", status: Order.Status.InProgress, added: ["2"], edited: ["2"]},
                {tag: "delivered", status: Order.Status.Delivered, added: ["3"], edited: ["3"]},
                {tag: "quote", status: Order.Status.Quote, added: null, edited: null},
            ]
        }

        function test_moveStatus(data) {
            const window = openOrder(2)
            const order = window.editModel
            const codes = openTab(window, "expressCodes", true)
            const extraPay = openTab(window, "extraPay")
            order.status = data.status
            compare(codes.moveStatusFor(false), data.added)
            compare(codes.moveStatusFor(true), data.edited)

            const popup = window.item.addExtraPayPopup
            const added = extraPay.openExtraPayPopup(3, 0)
            tryCompare(added.editModel, "loading", false)
            compare(added.editModel.moveStatus, data.added ? data.status : 0)
            popup.close()
            selectFirst(extraPay)
            const edited = extraPay.edit()
            verify(edited !== null)
            tryCompare(edited.editModel, "loading", false)
            compare(edited.editModel.driverId, String(order.extraPayModel.driverId(0)))
            if (data.edited)
                compare(edited.editModel.moveStatus, data.status)
            popup.close()
        }

        // Express codes: Add needs its right and a driver; Edit reads View without the edit right.
        function test_expressCodeButtons_data() {
            const base = [orderView, orderEdit]
            return [
                {tag: "all rights", rights: base.concat([expressCodesAdd, expressCodesEdit]), add: true, edit: "Edit"},
                {tag: "no add right", rights: base.concat([expressCodesEdit]), add: false, edit: "Edit"},
                {tag: "no edit right", rights: base.concat([expressCodesAdd]), add: true, edit: "View"},
                {tag: "no driver", rights: base.concat([expressCodesAdd, expressCodesEdit]), noDriver: true, add: false,
                    edit: "Edit"},
            ]
        }

        function test_expressCodeButtons(data) {
            TestRights.set(0, data.rights)
            // Demo order 1 has the codes and no driver.
            const window = openOrder(1)
            const tab = openTab(window, "expressCodes")
            compare(window.editModel.driverId, "")
            if (!data.noDriver)
                window.editModel.driverId = "3"
            compare(field(tab, "expressCodesAdd").enabled, data.add)
            compare(field(tab, "expressCodesEdit").text, data.edit)
            compare(field(tab, "expressCodesRemove").enabled, false)
            selectFirst(tab)
            verify(field(tab, "expressCodesRemove").enabled)
        }

        // A new code takes the order's status as a list of texts and keeps the order fixed.
        function test_newExpressCode() {
            const window = openOrder(2)
            const order = window.editModel
            const tab = openTab(window, "expressCodes", true)
            const editor = tab.add()
            verify(editor !== null)
            tryCompare(editor.editModel, "loading", false)
            compare(editor.editModel.moveStatus, ["1"])
            compare(editor.editModel.orderIdEnabled, false)
            window.item.expressCodesPopup.close()
        }
    }
}
