import QtQuick
import QtTest
import tms.test 1.0

// The GPS tracking page against the stand-in's fake application: opened from the
// ELD menu's access data (no host of its own: the default address), it is sent to
// the login page, signs in there with the account's login and password, and
// arrives at the trucks overview; a truck's page opens at its unit.
Item {
    id: root

    width: 1000
    height: 700

    property Component pageComponent: Qt.createComponent("qrc:/qml/pages/RoviloPage.qml")
    property var page: null

    TestCase {
        name: "RoviloPage"
        when: windowShown

        function initTestCase() {
            verify(TrackingStandIn.ready)
            compare(root.pageComponent.status, Component.Ready, root.pageComponent.errorString())
        }

        function cleanup() {
            if (root.page)
                root.page.destroy()
            root.page = null
        }

        function pageValue(expression) {
            let text = undefined
            root.page.view.runJavaScript("JSON.stringify(" + expression + ")", function(result) { text = result })
            tryVerify(function() { return text !== undefined }, 5000)
            return text === null || text === "" ? null : JSON.parse(text)
        }

        function openPage(unitId) {
            const account = TrackingStandIn.account()
            verify(account.login !== undefined, "no access data of the ELD account")
            compare(account.host, "")
            root.page = root.pageComponent.createObject(root, {
                title: "ELD " + account.title, login: account.login, password: account.password,
                host: account.host, unitId: unitId, width: root.width, height: root.height
            })
            verify(root.page)
            compare(String(root.page.view.url), "")
            verify(root.page.startTimer.running)
            // The 500 ms wait, ended by hand.
            root.page.startTimer.stop()
            root.page.startTimer.triggered()
            return account
        }

        function waitForPage(path, heading) {
            tryVerify(function() {
                return String(root.page.view.url) === TrackingStandIn.host + path && !root.page.view.loading
                       && root.page.view.title === heading
            }, 15000, "the page never showed " + heading + " at " + path + " but " + root.page.view.title + " at "
                      + root.page.view.url)
        }

        // A truck's page sends the stranger to the login page; the model fills the
        // form in and the application returns to the overview, signed in. Signed in,
        // a truck's page opens at once.
        function test_signsIn() {
            const posts = TrackingStandIn.requests("/client/trucks/login")
            const account = openPage("T101")
            compare(root.page.title, "ELD " + account.title)
            compare(root.page.minimumWidth, 700)
            compare(root.page.preferredHeight, 700)
            compare(String(root.page.model.urlPath), TrackingStandIn.host + "/client/trucks/T101")
            waitForPage("/client/trucks", "Trucks")
            compare(pageValue("document.getElementById('account').textContent"), "Signed in as " + account.login)
            verify(TrackingStandIn.requests("/client/trucks/login") > posts)
            PageScreenshot.waitForRendering(root.page)
            PageScreenshot.save(root.page, "rovilo-signed-in")

            root.page.destroy()
            openPage("T102")
            waitForPage("/client/trucks/T102", "Truck T102")
            PageScreenshot.save(root.page, "rovilo-unit")
        }
    }
}
