import QtQuick
import QtQuick.Controls as Controls
import QtTest
import tms.enums 1.0
import tms.test 1.0
import tms.utils 1.0

// The staff user page in the editor window against the demo company: the General
// tab's rules, the rights dialog's Ok, Cancel and outside press, the tabs a new
// user must be saved for, and the refusal of a system user without rights.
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
        name: "UserPage"
        when: windowShown

        readonly property int rightState: 257

        function initTestCase() {
            verify(PageStandIn.ready)
            WindowFactory.mainWindow = root
            PageStandIn.applyLoginConfig()
        }

        function init() {
            verify(PageStandIn.signInAs("admin@northwind.example", 4, []))
            TestRights.set(4, [])
        }

        function userId(email) {
            for (let id = 1; id <= 40; ++id) {
                if (PageStandIn.record("users/" + id).email === email)
                    return String(id)
            }
            return ""
        }

        function openPage(id) {
            verify(frame.status === Component.Ready, frame.errorString())
            const page = createTemporaryObject(frame, root, {name: "users", title: "User",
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

        function typeInto(item, text) {
            item.forceActiveFocus()
            item.selectAll()
            for (const key of text)
                keyClick(key)
        }

        function dialogOf(page) {
            return field(page, "generalTab").rightsDialog
        }

        function openRights(page) {
            const button = field(page, "rightsButton")
            verify(button.enabled)
            button.clicked()
            const dialog = dialogOf(page)
            tryCompare(dialog, "opened", true)
            return dialog
        }

        // The check box of the shown row whose title is label.
        function rightBox(dialog, label) {
            const view = findChild(dialog.contentItem, "rightsView")
            const rows = view.contentItem.children
            for (let i = 0; i < rows.length; ++i) {
                const box = findChild(rows[i], "rightCheckBox")
                if (box && box.visible && box.text === label)
                    return box
            }
            return null
        }

        function rowState(view, row, parentIndex) {
            const model = view.model
            return model.data(model.index(row, 0, parentIndex), rightState)
        }

        function test_addressRule_data() {
            return [
                {tag: "nothing", fields: {}, required: false},
                {tag: "address alone", fields: {address: "1 Main St"}, required: false},
                {tag: "city", fields: {city: "Ames"}, required: true},
                {tag: "state", fields: {state: "IA"}, required: true},
                {tag: "country", fields: {country: "USA"}, required: true},
            ]
        }

        function test_addressRule(data) {
            const page = openPage("")
            for (const name in data.fields)
                field(page, name).text = data.fields[name]
            const star = data.required ? "*" : ""
            compare(field(page, "cityLabel").text, "City / State" + star)
            compare(field(page, "zipLabel").text, "Zip" + star)
            compare(field(page, "countryLabel").text, "Country" + star)
            for (const name of ["city", "state", "zip", "country"])
                compare(field(page, name).mandatory, data.required, name)
        }

        function test_typedInput_data() {
            return [
                {tag: "state upper-cased", name: "state", typed: "tx", shown: "TX", acceptable: true},
                {tag: "state keeps two letters", name: "state", typed: "t1x", shown: "TX", acceptable: true},
                {tag: "state of one letter", name: "state", typed: "t", shown: "T", acceptable: false},
                {tag: "ssn grouped", name: "ssn", typed: "123456789", shown: "123-45-6789", acceptable: true},
                {tag: "ssn without letters", name: "ssn", typed: "12a34", shown: "123-4", acceptable: false},
                {tag: "login e-mail stays as typed", name: "email", typed: "Ann@Example.com", shown: "Ann@Example.com",
                 acceptable: true},
                {tag: "personal e-mail stays as typed", name: "personalEmail", typed: "Ann@Home.net",
                 shown: "Ann@Home.net", acceptable: true},
                {tag: "extension of four", name: "extention", typed: "123456", shown: "1234", acceptable: true},
            ]
        }

        function test_typedInput(data) {
            const page = openPage("")
            if (data.name === "email")
                page.editModel.systemUser = true
            const input = field(page, data.name)
            typeInto(input, data.typed)
            compare(input.text, data.shown)
            compare(input.acceptableInput, data.acceptable)
            if (data.name === "ssn")
                compare(input.cursorPosition, data.shown.length)
        }

        function test_commentsCut() {
            const page = openPage("")
            const comments = field(page, "comments")
            comments.forceActiveFocus()
            comments.insert(0, "x".repeat(5000))
            verify(comments.length <= 255, "length " + comments.length)
            verify(comments.height >= 70)
        }

        // A ZIP that comes with a loaded user keeps the stored address; a picked one fills it.
        function test_zipFill() {
            const id = userId("dispatcher@northwind.example")
            const loaded = openPage(id)
            const zip = field(loaded, "zip")
            const stored = PageStandIn.record("users/" + id)
            zip.city = "Elsewhere"
            zip.state = "ZZ"
            zip.country = "Canada"
            zip.valuesChanged()
            compare(field(loaded, "city").text, stored.city)

            const fresh = openPage("")
            const freshZip = field(fresh, "zip")
            freshZip.itemId = "50010"
            freshZip.city = "Ames"
            freshZip.state = "IA"
            freshZip.country = "USA"
            freshZip.valuesChanged()
            compare(field(fresh, "city").text, "Ames")
            compare(field(fresh, "state").text, "IA")
            compare(field(fresh, "country").text, "USA")
        }

        function test_verificationIcon() {
            const id = userId("dispatcher@northwind.example")
            const page = openPage(id)
            const model = page.editModel
            const icon = field(page, "verificationIcon")
            const email = field(page, "email")
            const expected = function() {
                return model.userPasswordCreated ? "qrc:/images/verified.png" : "qrc:/images/unverified.png"
            }
            compare(String(icon.source), expected())
            const initial = email.text
            typeInto(email, "other@northwind.example")
            compare(String(icon.source), "qrc:/images/unverified.png")
            typeInto(email, initial)
            compare(String(icon.source), expected())
        }

        function test_typeRightsAndPay() {
            const page = openPage("")
            const model = page.editModel
            model.systemUser = true
            const rights = field(page, "rights")
            model.accountType = User.Administrator
            compare(rights.text, "Full")
            verify(!field(page, "rightsButton").enabled)
            model.accountType = User.None
            compare(rights.text, "")
            model.accountType = User.Safety
            compare(rights.text, model.rightLabel)
            verify(rights.text !== "")
            verify(field(page, "rightsButton").enabled)

            const payTo = field(page, "payTo")
            model.taxForm = User.F1099
            verify(payTo.enabled)
            model.taxForm = 2
            verify(!payTo.enabled)
        }

        function test_loadRow_data() {
            return [
                {tag: "coordinator", type: User.Dispatcher, system: true},
                {tag: "not a system user", type: User.Dispatcher, system: false},
                {tag: "other type", type: User.Safety, system: true},
            ]
        }

        function test_loadRow(data) {
            const page = openPage("")
            const model = page.editModel
            model.systemUser = data.system
            model.accountType = data.type
            const row = field(page, "loadRow")
            compare(row.enabled, model.isLoadEnabled)
            compare(field(page, "paymentMethod").toolTipText, model.loadDisabilityReason)
            if (!model.isLoadEnabled && !model.doDefaultChargesSetInPreferences && data.system
                    && data.type === User.Dispatcher) {
                compare(model.loadDisabilityReason, "No default charges expense account set in Preferences")
            }
            if (data.type !== User.Dispatcher || !data.system)
                compare(row.enabled, false)
        }

        function test_paymentFields_data() {
            return [
                {tag: "none", method: 0, percentShown: true, percentEnabled: false},
                {tag: "margin", method: 1, percentShown: true, percentEnabled: false},
                {tag: "rate", method: 2, percentShown: true, percentEnabled: true},
                {tag: "flat", method: 5, percentShown: false, percentEnabled: true},
            ]
        }

        function test_paymentFields(data) {
            const page = openPage("")
            page.editModel.paymentMethod = data.method
            const percent = field(page, "paymentPercent")
            compare(percent.visible, data.percentShown)
            compare(field(page, "paymentMoney").visible, !data.percentShown)
            if (data.percentShown)
                compare(percent.enabled, data.percentEnabled && field(page, "loadRow").enabled)
        }

        function test_rightsDialog() {
            const id = userId("dispatcher@northwind.example")
            const page = openPage(id)
            const model = page.editModel
            const stored = model.rightLabel
            const started = Date.now()
            let dialog = openRights(page)
            console.log("rights dialog opened in", Date.now() - started, "ms")
            compare(dialog.width, 400)
            compare(dialog.height, 400)
            const view = findChild(dialog.contentItem, "rightsView")
            tryVerify(() => view.rows > 0, 3000)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "user-rights-dialog")

            const first = rowState(view, 0)
            const other = first === Qt.Checked ? Qt.Unchecked : Qt.Checked

            // A group passes its state down; one right less makes it partial, none unchecked.
            const group = view.model.index(0, 0)
            const leaves = view.model.rowCount(group)
            verify(leaves > 0)
            view.model.setData(group, Qt.Checked, rightState)
            compare(rowState(view, 0), Qt.Checked)
            for (let i = 0; i < leaves; ++i)
                compare(rowState(view, i, group), Qt.Checked)
            view.model.setData(view.model.index(0, 0, group), Qt.Unchecked, rightState)
            compare(rowState(view, 0), leaves > 1 ? Qt.PartiallyChecked : Qt.Unchecked)
            for (let i = 0; i < leaves; ++i)
                view.model.setData(view.model.index(i, 0, group), Qt.Unchecked, rightState)
            compare(rowState(view, 0), Qt.Unchecked)

            // A click on the group's box checks it, as the user sees it.
            const box = rightBox(dialog, view.model.data(group, 258))
            verify(box !== null)
            mouseClick(box)
            compare(rowState(view, 0), Qt.Checked)
            tryCompare(box, "checkState", Qt.Checked)
            view.expand(0)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "user-rights-dialog-group")

            // Cancel drops the edits and the next opening starts collapsed at the top.
            view.expandRecursively()
            mouseClick(findChild(dialog.contentItem, "rightsCancel"))
            tryCompare(dialog, "opened", false)
            compare(model.rightLabel, stored)
            verify(!view.isExpanded(0))
            compare(view.contentY, 0)

            // A press outside drops them too.
            dialog = openRights(page)
            compare(rowState(view, 0), first)
            view.model.setData(view.model.index(0, 0), other, rightState)
            mouseClick(page, 5, 5)
            tryCompare(dialog, "opened", false)
            compare(model.rightLabel, stored)
            compare(rowState(view, 0), first)

            // Ok stores the tree and marks the record changed.
            dialog = openRights(page)
            view.model.setData(view.model.index(0, 0), other, rightState)
            const expected = model.userRightsModel.rightsHex()
            verify(expected !== stored)
            mouseClick(findChild(dialog.contentItem, "rightsOk"))
            tryCompare(dialog, "opened", false)
            compare(model.rightLabel, expected)
            compare(field(page, "rights").text, expected)
            verify(findChild(page, "applyButton").enabled)
            dialog = openRights(page)
            compare(rowState(view, 0), other)
            dialog.close()
        }

        // The administrator makes the dispatcher a Safety user with one right less and
        // finds that right missing when he opens him again.
        function test_typeAndOneRightLess() {
            const id = userId("dispatcher@northwind.example")
            let page = openPage(id)
            const before = PageStandIn.record("users/" + id)
            const model = page.editModel
            field(page, "accountType").currentIndex = 2
            compare(model.accountType, User.Safety)
            const preset = model.rightLabel
            compare(field(page, "rights").text, preset)

            const dialog = openRights(page)
            const view = findChild(dialog.contentItem, "rightsView")
            let group = -1
            for (let row = 0; row < view.model.rowCount() && group < 0; ++row) {
                if (rowState(view, row) === Qt.Checked)
                    group = row
            }
            verify(group >= 0)
            const groupIndex = view.model.index(group, 0)
            view.model.setData(view.model.index(0, 0, groupIndex), Qt.Unchecked, rightState)
            mouseClick(findChild(dialog.contentItem, "rightsOk"))
            tryCompare(dialog, "opened", false)
            const edited = model.rightLabel
            verify(edited !== preset)
            const saved = signalSpy.createObject(root, {target: model, signalName: "saved"})
            mouseClick(findChild(page, "applyButton"))
            saved.wait(10000)
            compare(saved.signalArguments[0][0], true, model.errorText())

            page = openPage(id)
            compare(page.editModel.accountType, User.Safety)
            compare(page.editModel.rightLabel, edited)
            const again = openRights(page)
            const reopened = findChild(again.contentItem, "rightsView")
            compare(reopened.model.data(reopened.model.index(0, 0, reopened.model.index(group, 0)), rightState),
                    Qt.Unchecked)
            verify(rowState(reopened, group) !== Qt.Checked)
            again.close()

            // The demo dispatcher stays as the other walks know him.
            page.editModel.accountType = User.Dispatcher
            page.editModel.rightLabel = before.rights
            const restored = signalSpy.createObject(root, {target: page.editModel, signalName: "saved"})
            page.editModel.save()
            restored.wait(10000)
            compare(PageStandIn.record("users/" + id).type, "Dispatcher")
        }

        // The groups the company hides are left out of the tree.
        function test_hiddenGroups_data() {
            return [
                {tag: "shop hidden", key: Config.HideShop, value: "1", group: "Shop"},
                {tag: "EDI off", key: Config.EdiTendersEnabled, value: "0", group: "EDI Tenders"},
                {tag: "smart report off", key: Config.SmartReportEnabled, value: "0", group: "Smart Report"},
            ]
        }

        function test_hiddenGroups(data) {
            const before = Config.getValue(data.key)
            Config.setValue(data.key, data.value, 0, true)
            const page = openPage(userId("dispatcher@northwind.example"))
            const dialog = openRights(page)
            const view = findChild(dialog.contentItem, "rightsView")
            tryVerify(() => view.rows > 0, 3000)
            const labels = []
            for (let i = 0; i < view.model.rowCount(); ++i)
                labels.push(view.model.data(view.model.index(i, 0), 258))
            verify(labels.indexOf(data.group) < 0, labels.join(", "))
            dialog.close()
            Config.setValue(data.key, before, 0, true)
        }

        function test_generalTabShot() {
            const page = openPage(userId("dispatcher@northwind.example"))
            compare(field(page, "userStack").count, 4)
            compare(page.item.tabPanelModel.data[0].visible, true)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "user-general-tab")
        }

        // A holder of the staff users' view right opens a user of an invoicing
        // company: the company's name comes without a refused request.
        function test_ownRightsOpening_data() {
            return [
                {tag: "users view", rights: [Rights.UserView]},
                {tag: "users view and their charges", rights: [Rights.UserView, Rights.UserChargesView]},
            ]
        }

        function test_ownRightsOpening(data) {
            let id = ""
            let stored = ({})
            for (let candidate = 1; candidate <= 40 && id === ""; ++candidate) {
                stored = PageStandIn.record("users/" + candidate)
                if (stored.invoicingCompanyId !== undefined && stored.invoicingCompanyId !== null
                        && String(stored.invoicingCompanyId) !== "" && String(stored.invoicingCompanyId) !== "0")
                    id = String(candidate)
            }
            verify(id !== "", "no demo user of an invoicing company")
            const company = PageStandIn.record("companies/" + stored.invoicingCompanyId).name
            verify(company !== undefined && company !== "")
            verify(PageStandIn.signInAs("office.clerk@northwind.example", 1, data.rights))
            // The names come from the server, not from what the administrator looked up before.
            PageStandIn.clearLookupCaches()
            const refused = () => PageStandIn.refusals().filter(entry => entry.endsWith(" 403"))
            const before = refused().length
            const page = openPage(id)
            tryCompare(field(page, "invoicingCompany"), "text", company, 10000)
            compare(refused().slice(before), [])
            verify(!page.notifier.visible, page.notifier.text)
        }

        // An enabled system user of a limited type needs rights; an administrator does not.
        function test_refusedWithoutRights() {
            const page = openPage("")
            const model = page.editModel
            field(page, "name").text = "Rita Rightless"
            model.systemUser = true
            field(page, "email").text = "rita.rightless@northwind.example"
            model.accountType = User.None
            compare(model.rightLabel, "")
            const posts = PageStandIn.requests("users", "POST")
            mouseClick(findChild(page, "applyButton"))
            tryCompare(page.notifier, "visible", true)
            compare(page.notifier.text, "Not allowed to create user without rights!")
            verify(field(page, "rights").showsRequired)
            compare(PageStandIn.requests("users", "POST"), posts)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "user-refused-without-rights")

            model.accountType = User.Administrator
            const saved = signalSpy.createObject(root, {target: model, signalName: "saved"})
            mouseClick(findChild(page, "applyButton"))
            saved.wait(10000)
            compare(saved.signalArguments[0][0], true, model.errorText())
            verify(!model.isNew)
        }

        // A user never saved asks first; No sends nothing, Yes saves and then asks once
        // for the charges of the recurring charges.
        function test_newUserCharges() {
            const page = openPage("")
            const model = page.editModel
            const posts = PageStandIn.requests("users", "POST")
            page.item.tabPanelModel.click(1)
            // The question is made when first asked.
            const dialog = findChild(page, "tabSaveDialog")
            verify(dialog !== null)
            tryCompare(dialog, "opened", true)
            PageScreenshot.waitForRendering(page)
            mouseClick(findChild(dialog.footer, "noChoice"))
            tryCompare(dialog, "opened", false)
            compare(field(page, "userStack").currentIndex, 0)
            compare(PageStandIn.requests("users", "POST"), posts)

            field(page, "name").text = "Carl Charges"
            page.item.tabPanelModel.click(1)
            tryCompare(dialog, "opened", true)
            const saved = signalSpy.createObject(root, {target: model, signalName: "saved"})
            PageScreenshot.waitForRendering(page)
            mouseClick(findChild(dialog.footer, "yesChoice"))
            tryVerify(() => saved.count > 0 || page.notifier.visible, 10000)
            verify(saved.count > 0, page.notifier.text)
            compare(saved.signalArguments[0][0], true, model.errorText())
            const path = "users/" + model.itemId + "/recurring-charges/create-charges"
            tryVerify(() => PageStandIn.requests(path, "POST") === 1, 10000)
            compare(PageStandIn.requests("users", "POST"), posts + 1)
        }
    }
}
