import QtQuick
import QtTest
import tms.test 1.0
import tms.utils 1.0

// The toll, fuel card and express-code provider pages in the editor frame
// against the stand-in: the toll's field rules, provider dates and mandatory
// check; the card number and RFID lock; the provider rows; the Relay layout and
// the write-only key; the test environment for the operator only.
Item {
    id: root

    width: 800
    height: 600

    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")

    Component {
        id: signalSpy

        SignalSpy {}
    }

    TestCase {
        name: "TollPages"
        when: windowShown

        function initTestCase() {
            verify(PageStandIn.ready)
        }

        function init() {
            failOnWarning(/(TollPage|FuelCardPage|ExpressCodeProvidersPage)\.qml/)
            TestRights.set(4, [])
            // A user of the company; the service's own operator is user 0.
            TestRights.setUserId(7)
        }

        function openEditor(name, size) {
            verify(frame.status === Component.Ready, frame.errorString())
            const page = createTemporaryObject(frame, root, {name: name, width: size[0], height: size[1],
                                                             closeOnSave: false})
            verify(page !== null)
            verify(page.item !== null, name)
            return page
        }

        function loadRecord(page, id, saveEnabled) {
            const loaded = signalSpy.createObject(root, {target: page.editModel, signalName: "loaded"})
            page.load(id === undefined ? "" : String(id), saveEnabled === undefined ? id === undefined : saveEnabled)
            loaded.wait(5000)
            tryCompare(page.editModel, "loading", false)
            wait(0)
        }

        function field(page, name) {
            const found = findChild(page.item, name)
            verify(found !== null, name)
            return found
        }

        // Ok with a mandatory field missing: the frame refuses before any request.
        function refusedSave(page, path) {
            const before = PageStandIn.requests(path)
            mouseClick(findChild(page, "okButton"))
            wait(200)
            compare(page.editModel.saving, false)
            compare(PageStandIn.requests(path), before)
        }

        function save(page) {
            const saved = signalSpy.createObject(root, {target: page.editModel, signalName: "saved"})
            mouseClick(findChild(page, "okButton"))
            return saved
        }

        function typeText(control, text) {
            control.forceActiveFocus()
            control.selectAll()
            keyClick(Qt.Key_Delete)
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function firstId(path, field, value) {
            const items = PageStandIn.record(path + "/list?limit=500&fields=id," + field).items
            for (let i = 0; i < items.length; ++i) {
                if (items[i][field] === value)
                    return String(items[i].id)
            }
            return ""
        }

        function test_windows_data() {
            return [
                {tag: "toll", name: "tolls", title: "Toll", width: 420, height: 440, analytics: "Toll"},
                {tag: "fuel card", name: "fuel_cards", title: "Fuel Card", width: 500, height: 430,
                 analytics: "Fuel Card"}
            ]
        }

        function test_windows(data) {
            const window = WindowFactory.editViewWindow(data.name, "")
            verify(window !== null)
            compare(window.title, data.title)
            verify(window.minimumWidth >= data.width)
            verify(window.minimumHeight >= data.height)
            compare(window.page.item.analyticsName, data.analytics)
            window.close()
        }

        // A new toll: no owner charge, no group row, the transponder's rules, and
        // a save refused until the mandatory fields are filled.
        function test_newToll() {
            const page = openEditor("tolls", [420, 440])
            loadRecord(page)
            compare(field(page, "id").text, "")
            const owner = field(page, "payToOwner")
            verify(!owner.checked)
            verify(!owner.enabled)
            verify(!field(page, "driverGroups").visible)
            const transponder = field(page, "transponder")
            // Lower case kept; blanks and slashes refused; 16 characters at most.
            typeText(transponder, "ab-1.2/x y")
            compare(transponder.text, "ab-1.2xy")
            typeText(transponder, "abcdefghijklmnopq")
            compare(transponder.text, "abcdefghijklmnop")
            refusedSave(page, "tolls")
            typeText(transponder, "ez-1.A")
            page.editModel.transactionDate = new Date(2026, 4, 14, 9, 30)
            page.editModel.postDate = new Date(2026, 4, 14, 10, 0)
            page.editModel.amount = 7.5
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "toll-new")
            const saved = save(page)
            saved.wait(5000)
            compare(saved.signalArguments[0][0], true, page.editModel.errorText())
            const body = PageStandIn.lastBody("tolls", "POST")
            compare(body.transponder, "ez-1.A")
            compare(body.amount, 7.5)
            verify(body.transactionDate !== null)
            verify(page.editModel.itemId !== "")
        }

        // A provider's toll keeps its dates; a driver picked by the user brings
        // the owner charge and the groups, a loaded driver does not.
        function test_providerTollAndDriverPick() {
            const providerToll = firstId("tolls", "transponder", "EZ-40017")
            verify(providerToll !== "")
            const page = openEditor("tolls", [420, 440])
            loadRecord(page, providerToll)
            compare(page.editModel.providerIdEnabled, true)
            verify(field(page, "transactionDate").readOnly)
            verify(field(page, "postDate").readOnly)
            verify(!field(page, "plaza").readOnly)
            verify(field(page, "driverGroups").visible)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "toll-from-provider")

            const manual = firstId("tolls", "transponder", "TX-88001")
            const second = openEditor("tolls", [420, 440])
            loadRecord(second, manual)
            verify(!second.editModel.providerIdEnabled)
            verify(!field(second, "transactionDate").readOnly)
            // Shown as loaded: the stored choice, not the driver's defaults.
            verify(field(second, "payToOwner").checked)
            verify(field(second, "payToOwner").enabled)
            const driver = field(second, "driver")
            const calls = signalSpy.createObject(root, {target: driver, signalName: "handleRelatedFields"})
            wait(200)
            compare(calls.count, 0)
        }

        function test_fuelCardLock() {
            const page = openEditor("fuel_cards", [500, 430])
            loadRecord(page)
            const card = field(page, "cardNumber")
            const rfid = field(page, "rfid")
            verify(card.enabled && rfid.enabled)
            verify(card.mandatory && rfid.mandatory)
            // Neither a card number nor a tag: refused.
            refusedSave(page, "fuel-cards")
            // Upper-cased, letters and digits only (no blanks or punctuation).
            typeText(card, "ab 12-3c")
            compare(card.text, "AB123C")
            compare(page.editModel.cardNumber, "AB123C")
            // Text that cannot be typed, such as an umlaut, does not pass either.
            card.text = "AB\u00fc1"
            verify(!card.acceptableInput)
            verify(!rfid.enabled)
            typeText(card, "")
            verify(rfid.enabled)
            typeText(rfid, "rf7x")
            compare(rfid.text, "RF7X")
            verify(!card.enabled)
            verify(!card.mandatory)
            const provider = field(page, "provider")
            compare(provider.count, 10)
            const texts = []
            for (let i = 0; i < provider.count; ++i)
                texts.push(provider.textAt(i))
            compare(texts, [" ", "Comdata", "Compass", "EFS", "TCS", "QuikQ", "Pilot Flying J", "LOVEs", "Motive",
                            "Relay"])
            provider.currentIndex = 6
            compare(page.editModel.provider, 9)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "fuel-card-rfid")
            const saved = save(page)
            saved.wait(5000)
            compare(saved.signalArguments[0][0], true, page.editModel.errorText())
            const body = PageStandIn.lastBody("fuel-cards", "POST")
            compare(body.rfid, "RF7X")
            compare(body.cardNumber, "")
            compare(body.provider, "PilotFlyJ")
        }

        // A Relay account hides the login, asks for an API key and a company; the
        // stored key is never shown, and an untouched save keeps it.
        function test_relayProvider() {
            const page = openEditor("express_code_providers", [400, 400])
            loadRecord(page)
            verify(page.editModel.active)
            verify(!page.editModel.sandbox)
            verify(!field(page, "sandbox").visible)
            const login = field(page, "login")
            verify(login.visible)
            typeText(login, "MixedCase")
            compare(login.text, "MixedCase")
            typeText(field(page, "name"), "RELAY LUMPERS")
            const secret = field(page, "password")
            compare(secret.textField.placeholderText, "")
            verify(secret.mandatory)
            secret.textField.forceActiveFocus()
            for (const c of "key-123")
                keyClick(c)
            compare(page.editModel.password, "key-123")
            // The blank type row counts as no choice.
            refusedSave(page, "express-code-providers")
            field(page, "type").currentIndex = 2
            compare(page.editModel.type, 2)
            verify(!login.visible)
            compare(findChild(page.item, "secretLabel").text, "API Key*")
            // Without a company a Relay account is refused.
            refusedSave(page, "express-code-providers")
            page.editModel.companyId = "1"
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "express-code-provider-relay")
            const saved = save(page)
            saved.wait(5000)
            compare(saved.signalArguments[0][0], true, page.editModel.errorText())
            const id = page.editModel.itemId
            verify(id !== "")
            compare(PageStandIn.lastBody("express-code-providers", "POST").password, "key-123")

            const reopened = openEditor("express_code_providers", [400, 400])
            // Saved as it stands, without typing anything.
            loadRecord(reopened, id, true)
            const stored = field(reopened, "password")
            compare(stored.text, "")
            verify(stored.textField.placeholderText !== "")
            verify(!stored.mandatory)
            PageScreenshot.waitForRendering(reopened)
            PageScreenshot.save(reopened, "express-code-provider-stored-key")
            const again = save(reopened)
            again.wait(5000)
            compare(again.signalArguments[0][0], true, reopened.editModel.errorText())
            verify(!("password" in PageStandIn.lastBody("express-code-providers/" + id, "PUT")))
            compare(PageStandIn.record("express-code-providers/" + id).hasPassword, true)
        }

        function test_testEnvironmentForOperatorOnly() {
            TestRights.setUserId(0)
            const page = openEditor("express_code_providers", [400, 400])
            loadRecord(page)
            verify(field(page, "sandbox").visible)
            field(page, "type").currentIndex = 1
            verify(field(page, "login").visible)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "express-code-provider-operator")
        }
    }
}
