import QtQuick
import QtTest
import tms.enums 1.0
import tms.test 1.0
import tms.utils 1.0

// The accounting connection page in the editor frame against the stand-in: the
// rows each type shows, the sandbox for the operator only, the connect button's
// text, colour and enabling, and the account fields limited to the company.
Item {
    id: root

    width: 800
    height: 700

    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")

    Component {
        id: signalSpy

        SignalSpy {}
    }

    TestCase {
        name: "QbProvidersPage"
        when: windowShown

        function initTestCase() {
            verify(PageStandIn.ready)
        }

        function init() {
            failOnWarning(/(QbProvidersPage|ProviderSignInDialog)\.qml/)
            TestRights.set(4, [])
            TestRights.setUserId(7)
        }

        function openEditor() {
            verify(frame.status === Component.Ready, frame.errorString())
            const page = createTemporaryObject(frame, root, {name: "qb_providers", width: 700, height: 650,
                                                             closeOnSave: false})
            verify(page !== null)
            verify(page.item !== null)
            return page
        }

        function loadRecord(page, id) {
            const loaded = signalSpy.createObject(root, {target: page.editModel, signalName: "loaded"})
            page.load(id === undefined ? "" : String(id), id === undefined)
            loaded.wait(5000)
            tryCompare(page.editModel, "loading", false)
            wait(0)
        }

        function field(page, name) {
            const found = findChild(page.item, name)
            verify(found !== null, name)
            return found
        }

        function providerOf(type) {
            const items = PageStandIn.record("quickbooks-providers/list?fields=id,type,companyId").items
            for (let i = 0; i < items.length; ++i) {
                if (items[i].type === type)
                    return items[i]
            }
            return null
        }

        function test_typeRows_data() {
            return [
                {tag: "online, user", type: "Online", userId: 7, sandbox: false},
                {tag: "online, operator", type: "Online", userId: 0, sandbox: true},
                {tag: "desktop", type: "Desktop", userId: 0, sandbox: false}
            ]
        }

        function test_typeRows(data) {
            TestRights.setUserId(data.userId)
            const page = openEditor()
            loadRecord(page, providerOf(data.type).id)
            const desktop = data.type === "Desktop"
            compare(field(page, "invoiceMemo").visible, desktop)
            compare(field(page, "useCheck").visible, desktop)
            compare(field(page, "sandbox").visible, data.sandbox)
            compare(field(page, "connectButton").visible, !desktop)
            // Switching the type changes the rows at once.
            page.editModel.type = desktop ? QbProviders.Online : QbProviders.Desktop
            wait(0)
            compare(field(page, "invoiceMemo").visible, !desktop)
            compare(field(page, "connectButton").visible, desktop)
            PageScreenshot.save(page, "qb-provider-" + data.tag.replace(/[ ,]+/g, "-"))
        }

        function test_connectButton() {
            const page = openEditor()
            loadRecord(page, providerOf("Online").id)
            const button = field(page, "connectButton")
            verify(page.editModel.loggedIn)
            compare(button.text, "Disconnect")
            compare(button.color, ButtonColors.Red)
            verify(button.enabled)
            page.editModel.loggedIn = false
            compare(button.text, "Connect")
            compare(button.color, ButtonColors.Green)
            page.editModel.connectButtonEnabled = false
            verify(!button.enabled)
            page.editModel.connectButtonEnabled = true
            PageScreenshot.save(page, "qb-provider-connect")

            const fresh = openEditor()
            loadRecord(fresh)
            const freshButton = field(fresh, "connectButton")
            verify(fresh.editModel.isNew)
            verify(!freshButton.enabled)
            compare(freshButton.toolTipText, "Please save provider before connect")
        }

        function test_accountsOfTheCompany() {
            const page = openEditor()
            const online = providerOf("Online")
            loadRecord(page, online.id)
            const account = field(page, "fuelCardsAccountId")
            compare(String(account.filterModel.columns ? account.filterModel.columns[0].value
                                                       : account.filterModel.data[0].value),
                    String(online.companyId))
        }

        // Connect opens the sign-in popup on the stand-in's authorization page;
        // Allow ends it signed in, with "Disconnect" in red; Disconnect turns it back.
        function test_signIn() {
            const page = openEditor()
            loadRecord(page, providerOf("Online").id)
            const button = field(page, "connectButton")
            if (page.editModel.loggedIn) {
                mouseClick(button)
                tryCompare(page.editModel, "loggedIn", false, 5000)
                tryCompare(button, "enabled", true)
            }
            compare(button.text, "Connect")
            mouseClick(button)
            verify(page.editModel.processing)
            const popup = findChild(page.item, "signInPopup")
            verify(popup !== null)
            tryCompare(popup, "opened", true)
            tryVerify(() => popup.currentAddress.indexOf("/quickbooks/authorize?state=") >= 0
                             && popup.loadProgress === 100, 20000)
            PageScreenshot.save(popup.contentItem, "qb-provider-authorize")
            // The user presses Allow on the authorization page.
            const state = popup.currentAddress.split("state=")[1]
            popup.showAddress(popup.currentAddress.split("/quickbooks/authorize")[0]
                              + "/quickbooks/callback?state=" + state + "&allow=1")
            tryCompare(page.editModel, "loggedIn", true, 20000)
            tryCompare(popup, "opened", false)
            verify(!page.editModel.processing)
            compare(button.text, "Disconnect")
            compare(button.color, ButtonColors.Red)
            PageScreenshot.save(page, "qb-provider-signed-in")
            mouseClick(button)
            tryCompare(page.editModel, "loggedIn", false, 5000)
            compare(button.text, "Connect")
            // Leave the demo connection signed in for the other cases.
            mouseClick(button)
            tryVerify(() => popup.currentAddress.indexOf("state=") >= 0 && popup.loadProgress === 100, 20000)
            popup.showAddress(popup.currentAddress.split("/quickbooks/authorize")[0] + "/quickbooks/callback?state="
                              + popup.currentAddress.split("state=")[1] + "&allow=1")
            tryCompare(page.editModel, "loggedIn", true, 20000)
        }
    }
}
