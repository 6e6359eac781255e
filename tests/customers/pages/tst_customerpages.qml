import QtQuick
import QtTest
import tms.test 1.0
import tms.enums 1.0
import tms.utils 1.0

// The customer contact page in the editor window against the stand-in (which of
// phone and e-mail is required, and a save), and the customer group page.
Item {
    id: root

    width: 800
    height: 600

    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")
    property Component groupPage: Qt.createComponent("qrc:///qml/pages/edit/CustomerGroupPage.qml")

    // The zip the new customers pick is on the stand-in.
    property bool zipCreated: false

    QtObject {
        id: group

        property string itemId: "12"
        property string name: "West Coast"
        property bool isNew: false
        property bool loading: false
    }

    TestCase {
        name: "CustomerPages"
        when: windowShown

        function openContact() {
            verify(PageStandIn.ready)
            verify(frame.status === Component.Ready, frame.errorString())
            const page = createTemporaryObject(frame, root, {name: "customer_contacts", title: "Contact", width: 400, height: 300})
            verify(page !== null && page.item !== null)
            page.editModel.customerId = "1"
            page.load("")
            tryCompare(page.editModel, "loading", false)
            return page
        }

        function test_reachability_data() {
            return [
                {tag: "neither", phone: "", email: "", phoneStar: true, emailStar: true},
                {tag: "phone", phone: "2145550100", email: "", phoneStar: true, emailStar: false},
                {tag: "email", phone: "", email: "ann@example.com", phoneStar: false, emailStar: true},
                {tag: "both", phone: "2145550100", email: "ann@example.com", phoneStar: true, emailStar: true},
            ]
        }

        function test_reachability(data) {
            verify(PageStandIn.ready)
            const page = openContact()
            const phone = findChild(page.item, "phone")
            const email = findChild(page.item, "email")
            phone.text = data.phone
            email.text = data.email
            compare(findChild(page.item, "phoneLabel").text, data.phoneStar ? "Phone*" : "Phone")
            compare(findChild(page.item, "emailLabel").text, data.emailStar ? "Email*" : "Email")
            compare(phone.mandatory, data.phoneStar)
            compare(email.mandatory, data.emailStar)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "customer-contact-" + data.tag)
        }

        function test_phoneExtension() {
            const page = openContact()
            const phone = findChild(page.item, "phone")
            verify(phone.extentionEnabled)
            compare(phone.maximumLength, 50)
            compare(findChild(page.item, "comments").maximumLength, 50)
            compare(findChild(page.item, "name").maximumLength, 100)
        }

        function test_saveContact() {
            const page = openContact()
            const model = page.editModel
            findChild(page.item, "name").text = "Ann Lee"
            findChild(page.item, "email").text = "ann@example.com"
            const saved = createTemporaryObject(signalSpy, root, {target: model, signalName: "saved"})
            model.save()
            saved.wait(10000)
            compare(saved.signalArguments[0][0], true, model.errorText())
            verify(!model.isNew)
            compare(model.customerId, "1")
        }

        function openCustomer(id) {
            verify(PageStandIn.ready)
            verify(frame.status === Component.Ready, frame.errorString())
            const page = createTemporaryObject(frame, root, {name: "customers", title: "Customer", width: 800, height: 600})
            verify(page !== null && page.item !== null)
            page.load(id)
            tryCompare(page.editModel, "loading", false, 10000)
            return page
        }

        function test_blacklistedNeedsItsRight_data() {
            return [
                {tag: "edit only", rights: [23], shown: false},
                {tag: "blacklist", rights: [23, 216], shown: true},
            ]
        }

        function test_blacklistedNeedsItsRight(data) {
            TestRights.set(0, data.rights)
            const page = openCustomer("")
            compare(findChild(page.item, "blacklisted").visible, data.shown)
            compare(findChild(page.item, "creditLimit").readOnly, true)
            TestRights.set(4, [])
        }

        function test_billingTypeRules() {
            const page = openCustomer("")
            const model = page.editModel
            const mailOnly = findChild(page.item, "mailOnly")
            const wex = findChild(page.item, "wexCapitalRefNo")
            compare(model.billingType, Order.BillingType.Factoring)
            compare(mailOnly.enabled, false)
            model.billingType = Order.BillingType.Direct
            compare(mailOnly.enabled, true)
            mailOnly.checked = true
            compare(model.mailOnly, true)
            // A user's choice of another type unticks Mail Only.
            const type = findChild(page.item, "billingType")
            type.currentIndex = 0
            type.activated(0)
            compare(model.billingType, Order.BillingType.Factoring)
            compare(model.mailOnly, false)
            compare(mailOnly.enabled, false)
            model.wexCapitalVisible = true
            compare(wex.visible, true)
            model.billingType = Order.BillingType.Direct
            compare(wex.visible, false)
            compare(wex.maximumLength, 10)
        }

        function test_newCustomerPage() {
            const page = openCustomer("")
            const model = page.editModel
            compare(findChild(page.item, "id").text, "")
            compare(findChild(page.item, "legalName").mandatory, true)
            compare(findChild(page.item, "billingAddress").enabled, false)
            model.address = "10 MAIN ST"
            compare(findChild(page.item, "billingAddress").text, "10 MAIN ST")
            compare(findChild(page.item, "mcSearch").visible, model.mcButtonVisible)
            findChild(page.item, "mcNumber").text = "12"
            compare(findChild(page.item, "mcSearch").enabled, false)
            findChild(page.item, "mcNumber").text = "123"
            compare(findChild(page.item, "mcSearch").enabled, true)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "customer-new")
        }

        // The list requests of a path so far.
        function listRequests(path) {
            return PageStandIn.requests(path + "/list") + PageStandIn.requests(path + "/list/search")
        }

        function showTab(page, row) {
            page.item.tabPanel.currentIndex = row
            page.item.tabPanelModel.click(row)
        }

        // The billing rows below Zip follow the main data while billing is off and take
        // their own values once it is on.
        function test_billingRows_data() {
            return [
                {tag: "country", field: "billingCountry", main: "country", mainValue: "CANADA", typed: "USA", stored: "USA"},
                {tag: "phone", field: "billingPhoneNumber", main: "phoneNumber", mainValue: "+12145550100",
                    typed: "2145550111", stored: "+12145550111"},
                {tag: "fax", field: "billingFaxNumber", main: "faxNumber", mainValue: "+12145550100",
                    typed: "2145550111", stored: "+12145550111"},
            ]
        }

        function test_billingRows(data) {
            const page = openCustomer("")
            const model = page.editModel
            const field = findChild(page.item, data.field)
            verify(field !== null, data.field)
            verify(field.visible)
            compare(field.enabled, false)
            model[data.main] = data.mainValue
            if (data.field !== "billingCountry")
                compare(model[data.field], data.mainValue)
            model.billingActive = true
            compare(field.enabled, true)
            field.text = data.typed
            field.editingFinished()
            compare(model[data.field], data.stored)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "customer-billing-" + data.tag)
        }

        function test_creditCheckDate() {
            const page = openCustomer("")
            const model = page.editModel
            const field = findChild(page.item, "creditCheckDate")
            verify(field !== null)
            model.creditCheckDate = new Date(2024, 0, 31)
            tryCompare(field, "text", "1/31/2024")
            field.textField.forceActiveFocus()
            field.textField.selectAll()
            for (const key of "03/05/2024")
                keyClick(key)
            keyClick(Qt.Key_Return)
            tryVerify(() => model.creditCheckDate.getMonth() === 2)
            compare(model.creditCheckDate.getDate(), 5)
            compare(model.creditCheckDate.getFullYear(), 2024)
        }

        // A zip the user picks fills city, state and country of its own block; a zip
        // that comes with a stored customer keeps the stored ones.
        function test_zipFillsCityAndState_data() {
            return [
                {tag: "main", id: "", zip: "zip", city: "city", state: "state", country: "country", filled: true},
                {tag: "billing", id: "", zip: "billingZip", city: "billingCity", state: "billingState",
                    country: "billingCountry", filled: true},
                {tag: "stored customer", id: "1", zip: "zip", city: "city", state: "state", country: "country",
                    filled: false},
            ]
        }

        function test_zipFillsCityAndState(data) {
            verify(PageStandIn.ready)
            if (data.id === "" && !zipCreated)
                zipCreated = PageStandIn.create("zips", {zip: "75201", city: "DALLAS", state: "TX", nation: "USA"}) > 0
            if (data.id !== "") {
                // The stored city is not the one the zip's look-up gives.
                const edited = openCustomer(data.id)
                edited.editModel.city = "KATY"
                const saved = createTemporaryObject(signalSpy, root, {target: edited.editModel, signalName: "saved"})
                edited.editModel.save()
                saved.wait(10000)
                compare(saved.signalArguments[0][0], true, edited.editModel.errorText())
            }
            const page = openCustomer(data.id)
            const model = page.editModel
            const zip = findChild(page.item, data.zip)
            if (data.id === "") {
                model.billingActive = data.zip === "billingZip"
                zip.textField.forceActiveFocus()
                for (const key of "75201")
                    keyClick(key)
                tryCompare(zip, "zip", "75201", 10000)
                tryCompare(model, data.city, "DALLAS")
                compare(model[data.state], "TX")
                compare(model[data.country], "USA")
                PageScreenshot.waitForRendering(page)
                PageScreenshot.save(page, "customer-zip-" + data.tag)
            } else {
                verify(model.zip !== "")
                tryVerify(() => zip.city !== "", 10000)
                verify(zip.city !== "KATY")
                compare(model.city, "KATY")
            }
        }

        // The search beside each Address fills only that block from the picked location.
        function test_addressSearch_data() {
            return [
                {tag: "main", button: "addressSearch", filled: "address", untouched: "billingAddress"},
                {tag: "billing", button: "billingAddressSearch", filled: "billingAddress", untouched: "address"},
            ]
        }

        function test_addressSearch(data) {
            const page = openCustomer("")
            const model = page.editModel
            model.billingActive = true
            const popups = createTemporaryObject(signalSpy, root, {target: page, signalName: "popupOpened"})
            const selects = PageStandIn.requests("locations/list")
            mouseClick(findChild(page.item, data.button))
            const popup = findChild(page.item, "addressSearchPopup")
            tryCompare(popup, "opened", true)
            compare(popup.width, 700)
            compare(popup.height, 400)
            compare(popups.count, 1)
            compare(popups.signalArguments[0][0], true)
            compare(popups.signalArguments[0][1], 700)
            compare(popups.signalArguments[0][2], 400)
            const locations = findChild(popup.contentItem, "locationsSearch")
            tryVerify(() => locations.tableView.count > 0, 10000)
            verify(PageStandIn.requests("locations/list") > selects)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "customer-address-search-" + data.tag)

            const location = PageStandIn.record("locations/1")
            verify(location.address !== undefined && location.address !== "")
            locations.rowDoubleClicked("1")
            tryCompare(popup, "opened", false)
            compare(popups.signalArguments[popups.count - 1][0], false)
            tryCompare(model, data.filled, location.address, 10000)
            compare(model[data.untouched], "")
        }

        // Files and contacts are made on the first click of their tab; contacts are
        // added in a popup editor and deleted after a confirmation.
        function test_filesAndContactsTabs() {
            const page = openCustomer("1")
            const model = page.editModel
            verify(findChild(page.item, "filesLoader").item === null)
            const filesAsked = listRequests("customers/1/files")
            showTab(page, 1)
            const files = findChild(page.item, "filesLoader").item
            verify(files !== null)
            compare(files.rights, Rights.CustomerView)
            tryVerify(() => listRequests("customers/1/files") === filesAsked + 1, 10000)
            tryCompare(files.table, "loaded", true, 10000)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "customer-files")
            // Every later click reloads the same table.
            showTab(page, 0)
            showTab(page, 1)
            compare(findChild(page.item, "filesLoader").item, files)
            tryVerify(() => listRequests("customers/1/files") === filesAsked + 2, 10000)

            compare(findChild(page.item, "addContact").enabled, false)
            showTab(page, 2)
            const table = findChild(page.item, "contactsTable")
            verify(table !== null)
            tryCompare(table, "loaded", true, 10000)
            const before = model.contactsModel.totalCount
            compare(findChild(page.item, "deleteContact").enabled, false)

            mouseClick(findChild(page.item, "addContact"))
            const popup = findChild(page.item, "contactPopup")
            tryCompare(popup, "opened", true)
            compare(popup.width, 400)
            compare(popup.height, 300)
            const editor = findChild(page.item, "contactEditor").item
            verify(editor !== null)
            compare(editor.name, "customer_contacts")
            compare(editor.editModel.customerId, "1")
            tryCompare(editor.editModel, "loading", false)
            findChild(editor.item, "name").text = "Ann Lee"
            findChild(editor.item, "email").text = "ann@example.com"
            const phone = findChild(editor.item, "phone")
            compare(phone.placeholderText, "e.q. 999-999-9999x222")
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "customer-contact-popup")
            editor.saveAndClose()
            tryCompare(popup, "opened", false, 10000)
            tryCompare(model.contactsModel, "totalCount", before + 1, 10000)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "customer-contacts")

            table.selection.currentRow = 0
            tryVerify(() => findChild(page.item, "deleteContact").enabled)
            mouseClick(findChild(page.item, "deleteContact"))
            const dialog = findChild(page.item, "deleteContactDialog")
            tryCompare(dialog, "opened", true)
            compare(dialog.itemId, String(table.selectedId))
            const removed = PageStandIn.requests("contacts/" + dialog.itemId, "DELETE")
            dialog.accept()
            tryCompare(model.contactsModel, "totalCount", before, 10000)
            compare(PageStandIn.requests("contacts/" + dialog.itemId, "DELETE"), removed + 1)
        }

        // The three boxes' tool tips show on hover, also while the box is disabled.
        function test_disabledBoxToolTip() {
            const page = openCustomer("")
            const mailOnly = findChild(page.item, "mailOnly")
            compare(mailOnly.enabled, false)
            const area = findChild(page.item, "mailOnlyHover")
            verify(area !== null)
            mouseMove(area, area.width / 2, area.height / 2)
            tryCompare(area, "containsMouse", true)
            const tip = area.toolTip
            tryVerify(() => tip.visible, 3000)
            compare(tip.text, "Billing documents won't be sent to the Customer via Billing Email, available only for Direct Billing Type")
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "customer-mail-only-tooltip")
            mouseMove(page, 1, 1)
        }

        function test_groupPage() {
            verify(groupPage.status === Component.Ready, groupPage.errorString())
            const page = createTemporaryObject(groupPage, root, {editModel: group, width: 400, height: 150})
            verify(page !== null)
            compare(findChild(page, "id").text, "12")
            compare(findChild(page, "id").readOnly, true)
            compare(findChild(page, "name").text, "West Coast")
            compare(findChild(page, "name").mandatory, true)
            compare(page.analyticsName, "Customer Group")
            findChild(page, "name").text = "Prairie"
            compare(group.name, "Prairie")
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "customer-group")
        }
    }

    Component {
        id: signalSpy

        SignalSpy {}
    }
}
