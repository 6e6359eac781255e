import QtQuick
import QtTest
import tms.test 1.0
import tms.utils 1.0

// The demo administrator on a page over the preferences model: switches "Use
// Wire Codes" and the label printer, saves, and the save ends once the server's
// configuration event is in; the values outlast the client, another client sees
// the switch, and the operator's switches stay out of the administrator's reach.
Item {
    id: root

    width: 460
    height: 260

    property Component page: Qt.createComponent("PreferencesTestPage.qml")

    Component {
        id: signalSpy

        SignalSpy {}
    }

    TestCase {
        name: "PreferencesPage"
        when: windowShown

        function field(item, name) {
            const found = findChild(item, name)
            verify(found !== null, name)
            return found
        }

        function test_switchAndPrinterSaved() {
            verify(PageStandIn.ready)
            verify(page.status === Component.Ready, page.errorString())
            // Signed in as the client signs in: with the company's configuration.
            PageStandIn.applyLoginConfig()
            const wireCodesBefore = PageStandIn.loginConfig()["UseWireCodes/0"]
            compare(wireCodesBefore, "0")

            const model = EditFactory.model("config", root)
            verify(model !== null)
            const view = createTemporaryObject(page, root, {editModel: model, width: root.width, height: root.height})
            const loaded = signalSpy.createObject(root, {target: model, signalName: "loaded"})
            model.load("0")
            loaded.wait(10000)

            const wireCodes = field(view, "useWireCodes")
            const printer = field(view, "shopActivePrinter")
            verify(!wireCodes.checked)
            compare(printer.currentText, " ")
            waitForRendering(view)
            PageScreenshot.save(view, "preferences-loaded")

            mouseClick(wireCodes)
            verify(wireCodes.checked)
            verify(model.useWireCodes)
            mouseClick(printer)
            tryVerify(function() { return printer.popup.opened })
            waitForRendering(view)
            PageScreenshot.save(view, "preferences-printers")
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            tryVerify(function() { return !printer.popup.opened })
            compare(printer.currentText, "Zebra ZD420 Labels")
            compare(model.shopActivePrinter, "Zebra ZD420 Labels")

            const saved = signalSpy.createObject(root, {target: model, signalName: "saved"})
            const configReloaded = signalSpy.createObject(root, {target: Config, signalName: "serverConfigReloaded"})
            mouseClick(field(view, "save"))
            saved.wait(10000)
            compare(saved.count, 1)
            compare(saved.signalArguments[0][0], true)
            // The save ended on the server's configuration event, which brought the switch.
            verify(configReloaded.count >= 1)
            compare(String(Config.getValue(Config.UseWireCodes)), "1")
            compare(field(view, "status").text, "Saved.")
            waitForRendering(view)
            PageScreenshot.save(view, "preferences-saved")

            // Started again, the client gets the switch with its sign-in and the
            // printer from its configuration file; another client signs in to the same.
            compare(PageStandIn.loginConfig()["UseWireCodes/0"], "1")
            compare(PreferencesWalk.storedLocally("BarcodePrinter"), "Zebra ZD420 Labels")
            const again = EditFactory.model("config", root)
            const loadedAgain = signalSpy.createObject(root, {target: again, signalName: "loaded"})
            again.load("0")
            loadedAgain.wait(10000)
            verify(again.useWireCodes)
            compare(again.shopActivePrinter, "Zebra ZD420 Labels")
        }

        // A bulk written by hand with an operator's switch is refused and changes nothing.
        function test_operatorSwitchRefused() {
            verify(PageStandIn.ready)
            const before = PageStandIn.loginConfig()["HideShop/0"]
            compare(PageStandIn.send("POST", "preferences/bulk",
                                     [{key: {name: "HideShop", companyId: 0}, value: before !== "1"}]), 403)
            compare(PageStandIn.loginConfig()["HideShop/0"], before)
        }
    }
}
