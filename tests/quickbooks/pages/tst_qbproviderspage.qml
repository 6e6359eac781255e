import QtQuick
import QtQuick.Controls as Controls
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

    // The editor as the preferences page hosts it: an editor frame named
    // "qb_providers" in a modal popup; Add loads a new record, Edit the chosen one,
    // and closing the popup is when the page refreshes its list of connections.
    Component {
        id: preferencesPopup

        Controls.Popup {
            id: popup

            readonly property Item editor: frameLoader.item
            property int listRefreshes: 0

            function openConnection(id) {
                open()
                if (id === undefined)
                    editor.load("", true)
                else
                    editor.load(String(id))
            }

            parent: Controls.Overlay.overlay
            anchors.centerIn: parent
            width: 700
            height: 650
            modal: true
            closePolicy: Controls.Popup.NoAutoClose
            padding: 0
            onClosed: ++listRefreshes

            contentItem: Loader {
                id: frameLoader

                Component.onCompleted: setSource("qrc:/qml/EditViewPage.qml",
                                                 {name: "qb_providers", closeOnSave: false})
            }
        }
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
            verify(button.buttonEnabled)
            page.editModel.loggedIn = false
            compare(button.text, "Connect")
            compare(button.color, ButtonColors.Green)
            page.editModel.connectButtonEnabled = false
            verify(!button.buttonEnabled)
            page.editModel.connectButtonEnabled = true
            PageScreenshot.save(page, "qb-provider-connect")

            const fresh = openEditor()
            loadRecord(fresh)
            const freshButton = field(fresh, "connectButton")
            verify(fresh.editModel.isNew)
            verify(!freshButton.buttonEnabled)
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

        function test_signInPopupClosing_data() {
            return [
                {tag: "closed on the authorization page", atCallback: false},
                {tag: "closed on the callback page", atCallback: true}
            ]
        }

        // The popup closes by its close button, not by a click beside it; closed
        // short of the callback page it ends the sign-in, closed on the callback
        // page (the server still concluding) it keeps the page busy.
        function test_signInPopupClosing(data) {
            const page = openEditor()
            loadRecord(page, providerOf("Online").id)
            const model = page.editModel
            model.loggedIn = false
            const popup = findChild(page.item, "signInPopup")
            mouseClick(field(page, "connectButton"))
            tryCompare(popup, "opened", true)
            verify(model.processing)
            verify(!model.connectButtonEnabled)
            tryVerify(() => popup.currentAddress.indexOf("/quickbooks/authorize?state=") >= 0
                             && popup.loadProgress === 100, 60000)
            const base = popup.currentAddress.split("/quickbooks/authorize")[0]
            if (data.atCallback) {
                // A callback page that stays (the real one moves on at once).
                PageStandIn.script("GET", "/quickbooks/callback*", [{status: 200, contentType: "text/html",
                                                                      body: "<html><head><title>Signing in</title>"
                                                                            + "</head><body>Signing in</body></html>"}])
                popup.showAddress(base + "/quickbooks/callback?state=unused")
                // The address changes before the new load starts: wait for the page itself.
                const view = findChild(popup, "signInView")
                verify(view !== null)
                tryVerify(() => view.title === "Signing in" && !view.loading && popup.loadProgress === 100, 60000)
                compare(popup.currentAddress.indexOf("/quickbooks/callback"), base.length)
            }
            mouseClick(root, 2, 2)
            wait(50)
            verify(popup.opened, "a click beside the popup leaves it open")
            mouseClick(findChild(popup, "signInClose"))
            tryCompare(popup, "visible", false)
            compare(model.processing, data.atCallback)
            compare(model.connectButtonEnabled, !data.atCallback)
            verify(!model.loggedIn)
            PageStandIn.clearScripts()
            // Leave the demo connection as it was for the other cases.
            model.processing = false
            model.connectButtonEnabled = true
        }

        // Signs the connection in through the stand-in's authorization page: Allow.
        // Short of the sign-in it says where the view stopped and what its loads
        // and the model reported on the way.
        function allowSignIn(popup, model) {
            tryVerify(() => popup.currentAddress.indexOf("/quickbooks/authorize?state=") >= 0
                             && popup.loadProgress === 100, 60000)
            const view = findChild(popup, "signInView")
            verify(view !== null)
            const events = []
            const onLoading = info => events.push("load " + info.status + " " + info.url + " " + info.errorDomain + "/"
                                                + info.errorCode + " " + info.errorString)
            const onEnded = (status, code) => events.push("renderer ended " + status + " " + code)
            const onError = text => events.push("model: " + text)
            view.loadingChanged.connect(onLoading)
            view.renderProcessTerminated.connect(onEnded)
            model.error.connect(onError)
            popup.showAddress(popup.currentAddress.split("/quickbooks/authorize")[0] + "/quickbooks/callback?state="
                              + popup.currentAddress.split("state=")[1] + "&allow=1")
            for (let waited = 0; !model.loggedIn && waited < 20000; waited += 50)
                wait(50)
            model.error.disconnect(onError)
            if (!model.loggedIn) {
                fail("not signed in; the view is at " + popup.currentAddress + " (" + popup.loadProgress + "%, "
                     + (view.loading ? "loading" : "not loading") + "); " + events.join("; "))
            }
        }

        // The administrator's round in the preferences popup: the first demo company's
        // connection, Desktop and Online rows, Apply, Connect and Allow, "Disconnect" in
        // red, Disconnect; closing the popup refreshes the list. A dispatcher's Apply is
        // refused by the stand-in and told on the page.
        function test_walkInPreferencesPopup() {
            const host = createTemporaryObject(preferencesPopup, root)
            const online = providerOf("Online")
            host.openConnection(online.id)
            tryCompare(host, "opened", true)
            const editor = host.editor
            verify(editor !== null && editor.item !== null)
            const model = editor.editModel
            tryCompare(model, "loading", false, 5000)
            compare(model.companyId, String(online.companyId))
            tryVerify(() => field(editor, "company").text !== "", 5000)
            const button = field(editor, "connectButton")
            if (model.loggedIn) {
                mouseClick(button)
                tryCompare(model, "loggedIn", false, 5000)
            }
            compare(button.text, "Connect")

            // The rows follow the type chosen in its box.
            const type = field(editor, "type")
            type.currentIndex = type.indexOfValue(QbProviders.Desktop)
            type.activated(type.currentIndex)
            tryCompare(model, "type", QbProviders.Desktop)
            verify(field(editor, "invoiceMemo").visible && !button.visible)
            PageScreenshot.save(host.contentItem, "qb-walk-desktop")
            type.currentIndex = type.indexOfValue(QbProviders.Online)
            type.activated(type.currentIndex)
            tryCompare(model, "type", QbProviders.Online)
            verify(!field(editor, "invoiceMemo").visible && button.visible)
            model.bankAccount = "Operating Checking"
            const saved = signalSpy.createObject(root, {target: model, signalName: "saved"})
            mouseClick(findChild(editor, "applyButton"))
            tryCompare(saved, "count", 1, 5000)
            verify(saved.signalArguments[0][0], model.errorText())
            compare(PageStandIn.record("quickbooks-providers/" + online.id).bankAccount, "Operating Checking")

            // Connect: the sign-in popup opens above the preferences popup.
            mouseClick(button)
            const signIn = findChild(editor.item, "signInPopup")
            tryCompare(signIn, "opened", true)
            verify(signIn.z >= host.z)
            allowSignIn(signIn, model)
            tryCompare(signIn, "opened", false)
            verify(host.opened)
            compare(button.text, "Disconnect")
            compare(button.color, ButtonColors.Red)
            PageScreenshot.save(host.contentItem, "qb-walk-signed-in")
            mouseClick(button)
            tryCompare(model, "loggedIn", false, 5000)
            tryCompare(button, "buttonEnabled", true)
            compare(button.text, "Connect")
            compare(button.color, ButtonColors.Green)

            const refreshes = host.listRefreshes
            host.close()
            tryCompare(host, "visible", false)
            compare(host.listRefreshes, refreshes + 1)

            // A dispatcher sees the page but the stand-in keeps the record.
            verify(PageStandIn.signInAs("dispatcher@northwind.example", 1, [Rights.QuickBooks]))
            host.openConnection(online.id)
            tryCompare(model, "loading", false, 5000)
            model.bankAccount = "Dispatcher's account"
            mouseClick(findChild(editor, "applyButton"))
            tryCompare(saved, "count", 2, 5000)
            verify(!saved.signalArguments[1][0])
            verify(model.errorText() !== "")
            tryCompare(findChild(editor, "notifier"), "visible", true)
            PageScreenshot.save(host.contentItem, "qb-walk-dispatcher-refused")
            compare(PageStandIn.record("quickbooks-providers/" + online.id).bankAccount, "Operating Checking")
            verify(PageStandIn.signInAs("admin@northwind.example", 4, []))
            // Leave the demo connection signed in for the other cases.
            host.openConnection(online.id)
            tryCompare(model, "loading", false, 5000)
            tryCompare(button, "buttonEnabled", true)
            mouseClick(button)
            allowSignIn(signIn, model)
            host.close()
        }

        function test_signIn_data() {
            return [
                {tag: "end page shown", endPageDown: false},
                {tag: "end page unreachable", endPageDown: true}
            ]
        }

        // Connect opens the sign-in popup on the stand-in's authorization page;
        // Allow ends it signed in, with "Disconnect" in red; Disconnect turns it back.
        // The address the sign-in ends at says how it went, so an end page that
        // cannot be loaded still concludes it.
        function test_signIn(data) {
            const page = openEditor()
            loadRecord(page, providerOf("Online").id)
            const button = field(page, "connectButton")
            if (page.editModel.loggedIn) {
                mouseClick(button)
                tryCompare(page.editModel, "loggedIn", false, 5000)
                tryCompare(button, "buttonEnabled", true)
            }
            compare(button.text, "Connect")
            mouseClick(button)
            verify(page.editModel.processing)
            const popup = findChild(page.item, "signInPopup")
            verify(popup !== null)
            tryCompare(popup, "opened", true)
            tryVerify(() => popup.currentAddress.indexOf("/quickbooks/authorize?state=") >= 0
                             && popup.loadProgress === 100, 60000)
            if (!data.endPageDown)
                PageScreenshot.save(popup.contentItem, "qb-provider-authorize")
            if (data.endPageDown)
                PageStandIn.script("GET", "/integrations*", [{drop: true}, {drop: true}, {drop: true}, {drop: true}])
            // The user presses Allow on the authorization page.
            allowSignIn(popup, page.editModel)
            PageStandIn.clearScripts()
            tryCompare(popup, "opened", false)
            verify(!page.editModel.processing)
            compare(button.text, "Disconnect")
            compare(button.color, ButtonColors.Red)
            if (!data.endPageDown)
                PageScreenshot.save(page, "qb-provider-signed-in")
            mouseClick(button)
            tryCompare(page.editModel, "loggedIn", false, 5000)
            compare(button.text, "Connect")
            // Leave the demo connection signed in for the other cases (the button
            // takes presses again once the sign-out has ended).
            tryCompare(button, "buttonEnabled", true)
            mouseClick(button)
            tryCompare(popup, "opened", true)
            allowSignIn(popup, page.editModel)
        }
    }
}
