import QtQuick
import QtQuick.Controls as Controls
import QtTest
import tms.enums 1.0
import tms.test 1.0
import tms.utils 1.0

// The load-board account page in the editor frame against the stand-in: the rows
// each board and login type shows, the DAT user name check, the connect button and
// the locks of a connected account, the sign-in popup's closing rule, and a whole
// Uber Freight sign-in through the stand-in's page.
Item {
    id: root

    width: 800
    height: 800

    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")

    Component {
        id: signalSpy

        SignalSpy {}
    }

    TestCase {
        name: "LoadBoardProviderPage"
        when: windowShown

        property string uberFreightId

        function initTestCase() {
            verify(PageStandIn.ready)
            const items = PageStandIn.record("load-board-providers/list?fields=id,provider").items
            for (let i = 0; i < items.length; ++i) {
                if (items[i].provider === "UberFreight")
                    uberFreightId = String(items[i].id)
            }
            verify(uberFreightId !== "")
        }

        function init() {
            failOnWarning(/(LoadBoardProviderPage|ProviderSignInDialog|ProviderConnectButton)\.qml/)
            TestRights.set(4, [])
            TestRights.setUserId(7)
        }

        function openEditor() {
            verify(frame.status === Component.Ready, frame.errorString())
            // The preferences page's popup is 400 by 330.
            const page = createTemporaryObject(frame, root, {name: "loadboard_providers", width: 400, height: 330,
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

        function test_rows_data() {
            const all = ["clientId", "clientSecret", "billToCustomer", "integrationId", "carrierCode", "loginType",
                         "connectButton"]
            return [
                {tag: "none", provider: LoadBoardProvider.None, oauth: false,
                 shown: ["clientId", "clientSecret", "billToCustomer"], idCaption: "Client ID*", all: all},
                {tag: "Coyote", provider: LoadBoardProvider.Coyote, oauth: false,
                 shown: ["clientId", "clientSecret", "billToCustomer"], idCaption: "Client ID*", all: all},
                {tag: "C.H. Robinson", provider: LoadBoardProvider.CHRobinson, oauth: false,
                 shown: ["billToCustomer", "carrierCode"], all: all},
                {tag: "Uber Freight client credentials", provider: LoadBoardProvider.UberFreight, oauth: false,
                 shown: ["loginType", "clientId", "clientSecret", "billToCustomer"], idCaption: "Client ID*", all: all},
                {tag: "Uber Freight OAuth", provider: LoadBoardProvider.UberFreight, oauth: true,
                 shown: ["loginType", "billToCustomer", "connectButton"], all: all},
                {tag: "DAT", provider: LoadBoardProvider.DAT, oauth: false, shown: ["clientId", "clientSecret"],
                 idCaption: "Service Account Username*", secretCaption: "Service Account Password*", all: all},
                {tag: "Truckstop", provider: LoadBoardProvider.TruckStop, oauth: false, shown: ["integrationId"],
                 all: all}
            ]
        }

        function test_rows(data) {
            const page = openEditor()
            loadRecord(page)
            const model = page.editModel
            verify(model.isNew)
            model.provider = data.provider
            model.uberFreightLoginType = data.oauth ? LoadBoardProvider.OAuth : LoadBoardProvider.ClientCredentials
            wait(0)
            for (let i = 0; i < data.all.length; ++i) {
                const name = data.all[i]
                compare(field(page, name).visible, data.shown.indexOf(name) >= 0, name)
            }
            for (const always of ["active", "name", "provider", "company"])
                verify(field(page, always).visible, always)
            if (data.idCaption)
                compare(field(page, "clientIdLabel").text, data.idCaption)
            if (data.secretCaption)
                compare(field(page, "clientSecretLabel").text, data.secretCaption)
            if (data.oauth) {
                const button = field(page, "connectButton")
                verify(!button.buttonEnabled)
                compare(button.toolTipText, "Please save provider before connect")
            }
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "loadboard-account-" + data.tag.replace(/[ .]+/g, "-"))
        }

        // A DAT user name must be an e-mail address; saving otherwise is refused.
        function test_datUserName() {
            const page = openEditor()
            loadRecord(page)
            const model = page.editModel
            model.provider = LoadBoardProvider.DAT
            model.name = "DAT check"
            model.companyId = String(PageStandIn.rows("load-boards/companies")[0].id)
            model.clientSecret = "dat-password"
            model.clientId = "dat-user"
            wait(0)
            const userName = field(page, "clientId")
            verify(!userName.acceptableInput)
            const saved = signalSpy.createObject(root, {target: model, signalName: "saved"})
            const posts = PageStandIn.requests("load-board-providers", "POST")
            mouseClick(findChild(page, "applyButton"))
            wait(100)
            compare(PageStandIn.requests("load-board-providers", "POST"), posts)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "loadboard-account-dat-refused")
            model.clientId = "dat.ops@velquor-freight.example"
            wait(0)
            verify(userName.acceptableInput)
        }

        // A connected Uber Freight account reads "Disconnect" in red and locks its
        // board and login type; an edit keeps Connect off until it is saved.
        function test_connectButton() {
            PageStandIn.script("GET", "load-board-providers/" + uberFreightId,
                               [{body: {id: Number(uberFreightId), name: "Uber Freight", provider: "UberFreight",
                                        active: true, loggedIn: true}}])
            const page = openEditor()
            loadRecord(page, uberFreightId)
            const model = page.editModel
            const button = field(page, "connectButton")
            verify(model.loggedIn)
            compare(model.uberFreightLoginType, LoadBoardProvider.OAuth)
            compare(button.text, "Disconnect")
            compare(button.color, ButtonColors.Red)
            verify(button.buttonEnabled)
            verify(!field(page, "provider").enabled)
            verify(!field(page, "loginType").enabled)
            compare(field(page, "providerLabel").toolTipText, "Please disconnect the account first")
            compare(field(page, "loginTypeLabel").toolTipText, "Please disconnect the account first")
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "loadboard-account-connected")
            PageStandIn.clearScripts()

            const plain = openEditor()
            loadRecord(plain, uberFreightId)
            const plainButton = field(plain, "connectButton")
            verify(!plain.editModel.loggedIn)
            compare(plainButton.text, "Connect")
            compare(plainButton.color, ButtonColors.Green)
            verify(plainButton.buttonEnabled)
            verify(field(plain, "provider").enabled)
            compare(field(plain, "providerLabel").toolTipText, "")
            const name = field(plain, "name")
            mouseClick(name)
            keyClick(Qt.Key_End)
            keyClick(Qt.Key_X)
            tryCompare(plainButton, "buttonEnabled", false)
            plain.editModel.connectButtonEnabled = false
            verify(!plainButton.buttonEnabled)
            plain.editModel.connectButtonEnabled = true
        }

        function test_popupClosing_data() {
            return [
                {tag: "closed on the authorization page", atCallback: false},
                {tag: "closed on the callback page", atCallback: true}
            ]
        }

        // Closed short of the callback page the sign-in ends; closed on it, the
        // page stays busy for the conclusion.
        function test_popupClosing(data) {
            const page = openEditor()
            loadRecord(page, uberFreightId)
            const model = page.editModel
            const popup = findChild(page.item, "signInPopup")
            compare(popup.width, 850)
            compare(popup.height, 690)
            mouseClick(findChild(field(page, "connectButton"), "innerButton"))
            tryCompare(popup, "opened", true)
            verify(model.processing)
            verify(!model.connectButtonEnabled)
            tryVerify(() => popup.currentAddress.indexOf("/uberfreight/authorize?state=") >= 0
                             && popup.loadProgress === 100, 60000)
            const base = popup.currentAddress.split("/uberfreight/authorize")[0]
            if (data.atCallback) {
                PageStandIn.script("GET", "/uberfreight/callback*", [{status: 200, contentType: "text/html",
                                                                       body: "<html><head><title>Signing in</title>"
                                                                             + "</head><body>Signing in</body></html>"}])
                popup.showAddress(base + "/uberfreight/callback?state=unused")
                const view = findChild(popup, "signInView")
                tryVerify(() => view.title === "Signing in" && !view.loading && popup.loadProgress === 100, 60000)
            }
            mouseClick(findChild(popup, "signInClose"))
            tryCompare(popup, "visible", false)
            compare(model.processing, data.atCallback)
            compare(model.connectButtonEnabled, !data.atCallback)
            verify(!model.loggedIn)
            PageStandIn.clearScripts()
            model.processing = false
            model.connectButtonEnabled = true
        }

        // Connect, Allow on the stand-in's Uber Freight page: connected, the boxes
        // locked; Disconnect turns it back.
        function test_signIn() {
            const page = openEditor()
            loadRecord(page, uberFreightId)
            const model = page.editModel
            const button = field(page, "connectButton")
            compare(button.text, "Connect")
            mouseClick(findChild(button, "innerButton"))
            const popup = findChild(page.item, "signInPopup")
            tryCompare(popup, "opened", true)
            tryVerify(() => popup.currentAddress.indexOf("/uberfreight/authorize?state=") >= 0
                             && popup.loadProgress === 100, 60000)
            const view = findChild(popup, "signInView")
            PageScreenshot.waitForRendering(view)
            PageScreenshot.save(popup.contentItem, "loadboard-account-uber-freight-page")
            view.runJavaScript("document.getElementById('allow').click()")
            tryCompare(model, "loggedIn", true, 20000)
            tryCompare(popup, "opened", false)
            verify(!model.processing)
            compare(button.text, "Disconnect")
            compare(button.color, ButtonColors.Red)
            verify(!field(page, "provider").enabled)
            verify(PageStandIn.record("load-board-providers/" + uberFreightId).loggedIn)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "loadboard-account-signed-in")
            tryCompare(button, "buttonEnabled", true)
            mouseClick(findChild(button, "innerButton"))
            tryCompare(model, "loggedIn", false, 5000)
            tryCompare(button, "buttonEnabled", true)
            compare(button.text, "Connect")
            verify(field(page, "provider").enabled)
            verify(!PageStandIn.record("load-board-providers/" + uberFreightId).loggedIn)
        }
    }
}
