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
            waitForRendering(page)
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
            compare(model.billingType, Order.Factoring)
            compare(mailOnly.enabled, false)
            model.billingType = Order.Direct
            compare(mailOnly.enabled, true)
            mailOnly.checked = true
            compare(model.mailOnly, true)
            // A user's choice of another type unticks Mail Only.
            const type = findChild(page.item, "billingType")
            type.currentIndex = 0
            type.activated(0)
            compare(model.billingType, Order.Factoring)
            compare(model.mailOnly, false)
            compare(mailOnly.enabled, false)
            model.wexCapitalVisible = true
            compare(wex.visible, true)
            model.billingType = Order.Direct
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
            waitForRendering(page)
            PageScreenshot.save(page, "customer-new")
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
            waitForRendering(page)
            PageScreenshot.save(page, "customer-group")
        }
    }

    Component {
        id: signalSpy

        SignalSpy {}
    }
}
