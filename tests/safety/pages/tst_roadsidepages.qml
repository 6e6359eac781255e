import QtQuick
import QtQuick.Controls as Controls
import QtTest
import tms.test 1.0
import tms.utils 1.0

// The ticket, inspection and violation pages in the editor window against the
// stand-in: mandatory rules and validators, Paid and Amount, the tabs of a new
// record, the violation popup with its code search and read-only form, and the
// captions the user's rights give.
Item {
    id: root

    width: 1000
    height: 800

    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")

    TestCase {
        name: "RoadsidePages"
        when: windowShown

        readonly property int visibleRole: 258
        readonly property var ticketFields: ["TicketNumber", "IssuedDate", "ViolationNumber", "Status", "State", "Order",
            "Driver", "Truck", "Trailer", "CourtDate", "Defender", "Company", "Member", "CourtResults", "Amount",
            "Description"]

        QtObject {
            id: d

            property QtObject settings: null
        }

        function openEditor(name, id, width, height) {
            verify(frame.status === Component.Ready, frame.errorString())
            const page = createTemporaryObject(frame, root, {name: name, title: name, width: width || 750,
                                                   height: height || 700})
            verify(page !== null)
            verify(page.item !== null, name)
            page.load(id)
            tryCompare(page.editModel, "loading", false)
            return page
        }

        function child(page, name) {
            const found = findChild(page.item, name)
            verify(found !== null, name)
            return found
        }

        function typeInto(field, text) {
            field.forceActiveFocus()
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function setTicketField(id, value) {
            if (!d.settings)
                d.settings = EditFactory.model("tickets", root)
            const model = d.settings.fieldsModel
            model.setData(model.index(ticketFields.indexOf(id), 0), value, visibleRole)
        }

        function refused(page, path) {
            const posts = PageStandIn.requests(path, "POST")
            mouseClick(findChild(page, "applyButton"))
            compare(findChild(page, "notifier").text, "Please fill all required fields correctly.")
            compare(PageStandIn.requests(path, "POST"), posts)
        }

        function showTab(page, row) {
            page.item.tabPanel.currentIndex = row
            page.item.tabPanelModel.click(row)
        }

        function init() {
            TestRights.set(4, [])
        }

        function cleanup() {
            setTicketField("Amount", true)
            TestRights.set(4, [])
        }

        function test_windowsFromTheFactory_data() {
            return [
                {tag: "ticket", name: "tickets", title: "Ticket - 1", analytics: "Ticket", width: 750, height: 700},
                {tag: "inspection", name: "inspections", title: "Driver Inspection - 1", analytics: "Inspection",
                 width: 700, height: 420},
            ]
        }

        function test_windowsFromTheFactory(data) {
            verify(PageStandIn.ready)
            WindowFactory.mainWindow = root
            const window = WindowFactory.editViewWindow(data.name, "1")
            verify(window !== null)
            compare(window.title, data.title)
            compare(window.minimumWidth, data.width)
            compare(window.minimumHeight, data.height)
            tryCompare(window.page.editModel, "loading", false)
            compare(window.page.item.analyticsName, data.analytics)
            compare(window.page.editModel.errorText(), "")
            window.destroy()
            WindowFactory.windowsList = []
        }

        function test_ticketState() {
            verify(PageStandIn.ready)
            const page = openEditor("tickets", "")
            const tabs = page.item.tabPanelModel.data
            compare(tabs.length, 3)
            compare(tabs[1].enabled, false)
            compare(tabs[2].enabled, false)
            const state = child(page, "state")
            typeInto(state, "txa")
            compare(state.text, "TX")
            compare(page.editModel.state, "TX")
            state.text = "t"
            refused(page, "tickets")
            state.text = ""
            child(page, "ticketNumber").text = "T-1"
            mouseClick(findChild(page, "applyButton"))
            tryVerify(function() { return page.editModel.itemId !== "" }, 5000)
            tryCompare(tabs[1], "enabled", true)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "ticket-saved")
        }

        function test_ticketPaidNeedsAmount() {
            verify(PageStandIn.ready)
            const page = openEditor("tickets", "")
            const amount = child(page, "amount")
            compare(amount.mandatory, false)
            mouseClick(child(page, "paid"))
            compare(page.editModel.paid, true)
            compare(amount.mandatory, true)
            compare(child(page, "amountLabel").text, "Amount*")
            tryCompare(amount, "text", "$")
            refused(page, "tickets")
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "ticket-paid-without-amount")
            page.editModel.amount = 120
            mouseClick(findChild(page, "applyButton"))
            tryVerify(function() { return page.editModel.itemId !== "" }, 5000)
            compare(PageStandIn.lastBody("tickets", "POST").paid, true)
            compare(PageStandIn.lastBody("tickets", "POST").amount, 120)
        }

        function test_ticketAmountHidden() {
            verify(PageStandIn.ready)
            setTicketField("Amount", false)
            const page = openEditor("tickets", "")
            compare(child(page, "amount").visible, false)
            compare(child(page, "paid").visible, false)
            compare(child(page, "paidLabel").visible, false)
            compare(child(page, "amountLabel").visible, false)
        }

        function test_inspectionNewTabs() {
            verify(PageStandIn.ready)
            const page = openEditor("inspections", "", 700, 520)
            const tabs = page.item.tabPanelModel.data
            compare(tabs.length, 6)
            compare(tabs[0].enabled, true)
            compare(tabs[1].enabled, true)
            compare(tabs[1].forceSendAnalitycs, true)
            for (let i = 2; i < 6; ++i)
                compare(tabs[i].enabled, false, tabs[i].text)
            compare(child(page, "level").currentText.trim(), "")
            compare(child(page, "status").currentText, "Open")
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "inspection-new")
            showTab(page, 1)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "inspection-verification")
        }

        function test_inspectionMandatory_data() {
            return [
                {tag: "blank level", level: 0, state: "tx", saved: false},
                {tag: "one-letter state", level: 2, state: "t", saved: false},
                {tag: "walkaround", level: 2, state: "tx", saved: true},
            ]
        }

        function test_inspectionMandatory(data) {
            verify(PageStandIn.ready)
            const page = openEditor("inspections", "", 700, 520)
            child(page, "reportNumber").text = "R-1"
            page.editModel.date = new Date(2024, 4, 2)
            const state = child(page, "state")
            typeInto(state, data.state)
            compare(state.text, data.state.toUpperCase())
            page.editModel.level = data.level
            compare(child(page, "level").currentValue, data.level)
            if (!data.saved) {
                refused(page, "inspections")
                return
            }
            mouseClick(findChild(page, "applyButton"))
            tryVerify(function() { return page.editModel.itemId !== "" }, 5000)
            const body = PageStandIn.lastBody("inspections", "POST")
            compare(body.level, "Walkaround")
            compare(body.state, "TX")
            compare(body.courtResult, "Empty")
        }

        function test_violationPopup() {
            verify(PageStandIn.ready)
            const page = openEditor("inspections", "1", 700, 520)
            const model = page.editModel
            tryCompare(model.violationsModel, "totalCount", 2)
            showTab(page, 2)
            const table = child(page, "violationsTable")
            tryCompare(table, "count", 2)
            compare(child(page, "editViolation").text, "Edit")
            mouseClick(child(page, "addViolation"))
            const popup = child(page, "violationPopup")
            tryCompare(popup, "opened", true)
            compare(popup.width, 460)
            compare(popup.height, 340)
            const editor = child(page, "violationEditor").item
            verify(editor !== null)
            tryCompare(editor.editModel, "loading", false)
            compare(editor.editModel.inspectionId, model.itemId)
            compare(editor.readOnly, false)

            // A typed code that is not chosen blocks saving; choosing the row stores the code.
            const code = findChild(editor.item, "violationCode")
            findChild(editor.item, "violationDiscovered").text = "8 over"
            typeInto(code.textField, "speeding 6-10")
            tryCompare(code.popup, "opened", true)
            compare(code.model.rowCount(), 1)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "inspection-violation-search")
            const posts = PageStandIn.requests("inspections/1/violations", "POST")
            mouseClick(findChild(editor, "okButton"))
            compare(findChild(editor, "notifier").text, "Please fill all required fields correctly.")
            compare(PageStandIn.requests("inspections/1/violations", "POST"), posts)
            code.popup.picked(0, 0)
            compare(editor.editModel.violationCode, "392.2-SLLS2")
            verify(code.text.indexOf("392.2-SLLS2 State/Local Laws - Speeding 6-10") === 0)
            mouseClick(findChild(editor, "okButton"))
            tryCompare(popup, "opened", false)
            compare(PageStandIn.lastBody("inspections/1/violations", "POST").violationCode, "392.2-SLLS2")
            tryCompare(model.violationsModel, "totalCount", 3)
        }

        function test_readOnlyInspection() {
            verify(PageStandIn.ready)
            TestRights.set(1, [170, 162])
            const page = openEditor("inspections", "1", 700, 520)
            compare(page.readOnly, true)
            showTab(page, 2)
            const table = child(page, "violationsTable")
            tryCompare(table, "count", 2)
            compare(child(page, "addViolation").enabled, false)
            compare(child(page, "editViolation").text, "View")
            table.selection.currentRow = 0
            compare(child(page, "deleteViolation").enabled, false)
            compare(child(page, "editViolation").enabled, true)
            mouseClick(child(page, "editViolation"))
            const popup = child(page, "violationPopup")
            tryCompare(popup, "opened", true)
            const editor = child(page, "violationEditor").item
            tryCompare(editor.editModel, "loading", false)
            compare(editor.readOnly, true)
            compare(findChild(editor.item, "violationDiscovered").readOnly, true)
            verify(editor.editModel.violationDiscovered !== "")
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "inspection-violation-read-only")
            popup.close()

            showTab(page, 5)
            tryCompare(child(page, "ticketsTable"), "count", 1)
            compare(child(page, "editTicket").text, "View")
            compare(child(page, "addTicket").enabled, false)
        }

        function test_ticketsTab() {
            verify(PageStandIn.ready)
            TestRights.set(1, [170, 168, 162, 160])
            const page = openEditor("inspections", "1", 700, 520)
            tryCompare(page.editModel.ticketsModel, "totalCount", 1)
            showTab(page, 5)
            const table = child(page, "ticketsTable")
            tryCompare(table, "count", 1)
            compare(child(page, "editTicket").text, "Edit")
            table.selection.currentRow = 0
            mouseClick(child(page, "removeTicket"))
            const dialog = child(page, "removeTicketDialog")
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "Do you want to remove the selected item(s)?")
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "inspection-remove-ticket")
            dialog.accept()
            tryCompare(page.editModel.ticketsModel, "totalCount", 0)
            page.editModel.addTicket(String(dialog.itemId))
            tryCompare(page.editModel.ticketsModel, "totalCount", 1)
        }
    }
}
