import QtQuick
import QtTest
import tms.enums 1.0
import tms.test 1.0
import tms.utils 1.0

// A staff user's charge and recurring charge editors, and the charges tabs of the
// user page, against the demo company: a picked code's takeover, the pickers'
// filters, the limit switch, the mandatory rows, the locked charge, the tab's
// buttons per rights and the editor it opens for the user.
Item {
    id: root

    width: 1000
    height: 860

    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")

    Component {
        id: signalSpy

        SignalSpy {}
    }

    TestCase {
        name: "UserChargePages"
        when: windowShown

        property string staffId: ""

        function initTestCase() {
            verify(PageStandIn.ready)
            WindowFactory.mainWindow = root
            PageStandIn.applyLoginConfig()
            verify(PageStandIn.signInAs("admin@northwind.example", 4, []))
            staffId = idOf("users", "email", "dispatcher@northwind.example")
            verify(staffId !== "")
        }

        function init() {
            verify(PageStandIn.signInAs("admin@northwind.example", 4, []))
            TestRights.set(4, [])
            Config.setValue(Config.UseChargesCodes, "0", 0, true)
        }

        function idOf(collection, key, value) {
            const rows = PageStandIn.record(collection + "/list?limit=200").items || []
            for (let i = 0; i < rows.length; ++i) {
                if (rows[i][key] === value)
                    return String(rows[i].id)
            }
            return ""
        }

        function openEditor(name, id, width, height) {
            verify(frame.status === Component.Ready, frame.errorString())
            const page = createTemporaryObject(frame, root, {name: name, preferredWidth: width || 600,
                                                              preferredHeight: height || 445})
            verify(page !== null && page.item !== null)
            page.editModel.userId = staffId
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

        function filterOf(item) {
            const list = {}
            const columns = item.filterModel.data
            for (let i = 0; i < columns.length; ++i) {
                if (columns[i].name !== "")
                    list[columns[i].name] = columns[i].operation + " " + JSON.stringify(columns[i].value)
            }
            return list
        }

        function test_codeTakeover_data() {
            return [{tag: "new charge takes the code's type", existing: false, type: ChargesType.Reimbursement},
                    {tag: "existing charge keeps its type", existing: true, type: ChargesType.Deduction}]
        }

        function test_codeTakeover(data) {
            const codeId = idOf("charges-codes", "name", "REIMBURSEMENT")
            verify(codeId !== "")
            const code = PageStandIn.record("charges-codes/" + codeId)
            const id = data.existing
                ? String(PageStandIn.create("users/" + staffId + "/charges",
                                            {type: "Deduction", rate: 12, date: "2026-12-01", description: "Taxi"}))
                : ""
            const page = openEditor("user_charges", id)
            const model = page.editModel
            compare(model.invoicingCompanyId, "")
            verify(!field(page, "account").enabled)
            field(page, "chargesCode").itemId = codeId
            tryCompare(model, "accountId", String(code.accountId), 10000)
            compare(model.invoicingCompanyId, String(code.invoicingCompanyId))
            compare(model.type, data.type)
            verify(field(page, "account").enabled)
            // The account picker offers the company's accounts of the eight types.
            const accounts = filterOf(field(page, "account"))
            compare(accounts.companyId, "= " + JSON.stringify(model.invoicingCompanyId))
            compare(accounts.accountType, "IN " + JSON.stringify(["Expense", "OtherExpense", "Income", "OtherIncome",
                "CostOfGoodsSold", "OtherCurrentAsset", "LongTermLiability", "OtherCurrentLiability"]))
            const codes = filterOf(field(page, "chargesCode"))
            compare(codes.active, "= 1")
            compare(codes.user, "= " + JSON.stringify(Rights.userId))
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "user-charge-code-" + (data.existing ? "existing" : "new"))
        }

        // With codes in use the code is mandatory; a rate of 0 is no rate.
        function test_mandatoryRows_data() {
            return [{tag: "codes in use, no code", codes: "1", rate: 25, label: "Charges Code*", saved: false},
                    {tag: "codes optional", codes: "0", rate: 25, label: "Charges Code", saved: true},
                    {tag: "zero rate", codes: "0", rate: 0, label: "Charges Code", saved: false}]
        }

        function test_mandatoryRows(data) {
            Config.setValue(Config.UseChargesCodes, data.codes, 0, true)
            const page = openEditor("user_charges", "")
            const model = page.editModel
            compare(field(page, "chargesCodeLabel").text, data.label)
            model.invoicingCompanyId = String(PageStandIn.record("companies/list").items[0].id)
            model.accountId = idOf("accounts", "name", "Money Codes")
            model.date = new Date(2026, 11, 3)
            model.rate = data.rate
            model.description = "Toll"
            const posts = PageStandIn.requests("users/" + staffId + "/charges", "POST")
            const saved = signalSpy.createObject(root, {target: model, signalName: "saved"})
            mouseClick(findChild(page, "applyButton"))
            if (data.saved) {
                saved.wait(10000)
                compare(saved.signalArguments[0][0], true, model.errorText())
            } else {
                tryVerify(() => page.notifier.visible, 5000)
                compare(page.notifier.text, "Please fill all required fields correctly.")
                compare(PageStandIn.requests("users/" + staffId + "/charges", "POST"), posts)
            }
        }

        function test_negativeSettlementNotice() {
            const id = PageStandIn.create("users/" + staffId + "/charges",
                                          {type: "Deduction", rate: 40, date: "2026-12-01",
                                           description: "Parking permit", negativeSettlementId: 7})
            const page = openEditor("user_charges", String(id))
            const notice = field(page, "negativeSettlementWarning")
            verify(notice.visible)
            compare(notice.font.pixelSize, 14)
            compare(String(notice.color), "#eb5858")
            verify(page.editModel.readOnly)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "user-charge-negative-settlement")
        }

        function test_limitSwitch() {
            const page = openEditor("user_recurring_charges", "")
            const model = page.editModel
            model.rateLimit = 250
            verify(field(page, "rateLimit").visible)
            verify(!field(page, "countLimit").visible)
            mouseClick(field(page, "numericLabel"))
            verify(model.isNumericChargeLimit)
            compare(model.rateLimit, 0)
            verify(field(page, "countLimit").visible)
            compare(String(field(page, "numericLabel").color), "#434a54")
            const count = field(page, "countLimit")
            count.forceActiveFocus()
            for (const key of "1234")
                keyClick(key)
            compare(count.text, "123")
            compare(model.countLimit, 123)
            // Monthly hides the day; weekly shows it again, empty.
            model.recurring = Recurring.Weekly
            verify(field(page, "deductionDay").visible)
            model.deductionDay = 5
            model.recurring = Recurring.Monthly
            verify(!field(page, "deductionDay").visible)
            compare(model.deductionDay, 0)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "user-recurring-charge-numeric")
            mouseClick(field(page, "amountLabel"))
            verify(!model.isNumericChargeLimit)
            compare(model.countLimit, 0)
        }

        function openUser() {
            const page = createTemporaryObject(frame, root, {name: "users", title: "User",
                                                              preferredWidth: root.width, preferredHeight: root.height})
            verify(page !== null && page.item !== null)
            page.load(staffId)
            tryCompare(page.editModel, "loading", false, 10000)
            return page
        }

        function test_tabButtons_data() {
            return [{tag: "every right", rights: [Rights.UserChargesView, Rights.UserChargesAdd,
                                                   Rights.UserChargesEdit, Rights.UserChargesDelete],
                     add: true, edit: "Edit", del: true},
                    {tag: "view only", rights: [Rights.UserChargesView], add: false, edit: "View", del: false}]
        }

        function test_tabButtons(data) {
            verify(PageStandIn.create("users/" + staffId + "/recurring-charges",
                                      {type: "Deduction", rate: 15, dateFrom: "2026-12-01", recurring: "Weekly",
                                       deductionDay: "Friday", description: "Parking"}) > 0)
            TestRights.set(1, data.rights.concat([Rights.UserView, Rights.UserEdit]))
            const page = openUser()
            const pane = field(page, "recurringChargesPane")
            const edit = findChild(pane, "user_recurring_chargesEdit")
            verify(!findChild(pane, "user_recurring_chargesToolbar").enabled)
            // Without the editor window's tab panel the stack is moved by hand.
            page.item.tabPanelModel.click(2)
            field(page, "userStack").currentIndex = 2
            tryVerify(() => pane.table !== null, 10000)
            PageScreenshot.waitForRendering(page)
            verify(findChild(pane, "user_recurring_chargesToolbar").enabled)
            compare(findChild(pane, "user_recurring_chargesAdd").visible, data.add)
            compare(findChild(pane, "user_recurring_chargesDelete").visible, data.del)
            compare(edit.text, data.edit)
            verify(!edit.enabled)
            tryVerify(() => pane.table.model.rowCount() > 0, 10000)
            pane.table.selection.select(0, Qt.NoModifier)
            pane.table.currentRow = 0
            tryVerify(() => edit.enabled, 5000)
            mouseClick(edit)
            tryVerify(() => pane.editor !== null && !pane.editor.editModel.loading, 10000)
            compare(pane.editor.editModel.userId, staffId)
            compare(pane.editor.editModel.readOnly, data.edit === "View")
            const path = "users/" + staffId + "/recurring-charges/" + pane.editor.editModel.itemId
            compare(PageStandIn.requests(path, "GET"), 1)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "user-recurring-charges-tab-" + data.edit.toLowerCase())
            pane.popup.close()
        }

        function selectRow(pane, id) {
            for (let row = 0; row < pane.table.model.rowCount(); ++row) {
                pane.table.selection.select(row, Qt.NoModifier)
                pane.table.currentRow = row
                if (pane.selectedId === String(id))
                    return true
            }
            return false
        }

        // An added charge goes below the user and reloads the list; No keeps a
        // charge, Yes deletes it through the user's model.
        function test_tabAddAndDelete() {
            const page = openUser()
            const pane = field(page, "chargesPane")
            page.item.tabPanelModel.click(1)
            field(page, "userStack").currentIndex = 1
            tryVerify(() => pane.table !== null && pane.table.model.rowCount() > 0, 10000)
            const list = "users/" + staffId + "/charges/list"
            const listed = PageStandIn.requests(list, "GET")
            const posts = PageStandIn.requests("users/" + staffId + "/charges", "POST")

            mouseClick(findChild(pane, "user_chargesAdd"))
            tryVerify(() => pane.editor !== null && !pane.editor.editModel.loading, 10000)
            const editor = pane.editor.editModel
            compare(editor.userId, staffId)
            verify(editor.isNew)
            verify(!editor.readOnly)
            editor.invoicingCompanyId = String(PageStandIn.record("companies/list").items[0].id)
            editor.accountId = idOf("accounts", "name", "Money Codes")
            editor.date = new Date(2026, 11, 18)
            editor.rate = 9.5
            editor.description = "Toll road"
            // The editor goes with the pop-up once saved: its new id is caught on the way.
            let made = ""
            editor.idChanged.connect(() => made = editor.itemId)
            const saved = signalSpy.createObject(root, {target: editor, signalName: "saved"})
            mouseClick(findChild(pane.editor, "okButton"))
            saved.wait(10000)
            compare(saved.signalArguments[0][0], true)
            verify(made !== "")
            tryCompare(pane.popup, "opened", false, 5000)
            tryVerify(() => PageStandIn.requests(list, "GET") > listed, 10000)
            compare(PageStandIn.requests("users/" + staffId + "/charges", "POST"), posts + 1)

            const path = "users/" + staffId + "/charges/" + made
            tryVerify(() => selectRow(pane, made), 10000)
            mouseClick(findChild(pane, "user_chargesDelete"))
            const dialog = findChild(pane, "user_chargesDeleteDialog")
            verify(dialog !== null)
            tryCompare(dialog, "opened", true)
            compare(dialog.itemId, String(made))
            dialog.reject()
            tryCompare(dialog, "opened", false)
            compare(PageStandIn.requests(path, "DELETE"), 0)
            mouseClick(findChild(pane, "user_chargesDelete"))
            tryCompare(dialog, "opened", true)
            dialog.accept()
            tryVerify(() => PageStandIn.requests(path, "DELETE") === 1, 10000)
            compare(PageStandIn.record(path).id, undefined)
        }

        // The fixed charges tab: always the single charge editor and the user's own list.
        function test_fixedChargesTab() {
            const page = openUser()
            const model = page.editModel
            const component = Qt.createComponent("qrc:/qml/pages/edit/tabs/UserPageChargesTab.qml")
            verify(component.status === Component.Ready, component.errorString())
            const tab = createTemporaryObject(component, root, {model: model})
            verify(tab !== null)
            compare(tab.editViewPageName, "user_charges")
            compare(tab.tableViewModel, model.chargesModel)
            const id = PageStandIn.create("users/" + staffId + "/charges",
                                          {type: "Earnings", rate: 5, date: "2026-12-02", description: "Coffee"})
            tab.deleteAction(String(id))
            tryVerify(() => PageStandIn.requests("users/" + staffId + "/charges/" + id, "DELETE") === 1, 10000)
        }
    }
}
