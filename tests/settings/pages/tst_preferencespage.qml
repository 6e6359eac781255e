import QtQuick
import QtTest
import tms.test 1.0
import tms.utils 1.0

// The demo administrator on a page over the preferences model: switches "Use
// Wire Codes" and the label printer, saves, and the save ends once the server's
// configuration event is in; the values outlast the client, another client sees
// the switch, and the operator's switches stay out of the administrator's reach.
// Each invoicing company keeps its own notice and logo across switches and the
// save; the pickup message of an order group and the company default outlast
// the client.
Item {
    id: root

    width: 560
    height: 560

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
            PageScreenshot.waitForRendering(view)
            PageScreenshot.save(view, "preferences-loaded")

            mouseClick(wireCodes)
            verify(wireCodes.checked)
            verify(model.useWireCodes)
            mouseClick(printer)
            tryVerify(function() { return printer.popup.opened })
            PageScreenshot.waitForRendering(view)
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
            PageScreenshot.waitForRendering(view)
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

        function typeInto(item, text) {
            mouseClick(item)
            keySequence(StandardKey.SelectAll)
            for (const c of text)
                keyClick(c)
        }

        function test_companyValuesLogoAndTemplate() {
            verify(PageStandIn.ready)
            PageStandIn.applyLoginConfig()
            const companies = PageStandIn.record("companies/list?limit=0").items.slice(0, 2)
                .map(function(c) { return {id: c.id, name: c.name} })
            compare(companies.length, 2)
            const group = PageStandIn.record("order-groups/list?limit=0").items[0]
            const a = companies[0].id
            const b = companies[1].id
            const before = PageStandIn.loginConfig()

            const model = EditFactory.model("config", root)
            const view = createTemporaryObject(page, root, {editModel: model, width: root.width, height: root.height,
                                                            companies: companies,
                                                            orderGroups: [{id: group.id, name: group.name}]})
            const loaded = signalSpy.createObject(root, {target: model, signalName: "loaded"})
            model.load("0")
            loaded.wait(10000)
            const notice = field(view, "invoiceDirectNotice")
            const logo = field(view, "companyLogo")
            compare(notice.text, before["InvoiceDirectNotice/" + a])
            tryVerify(function() { return logo.status === Image.Ready })
            PageScreenshot.waitForRendering(view)
            PageScreenshot.save(view, "preferences-company-a")

            typeInto(notice, "pay northwind freight by ach")
            tryCompare(model, "invoiceDirectNotice", "pay northwind freight by ach")
            mouseClick(field(view, "company_" + b))
            compare(notice.text, before["InvoiceDirectNotice/" + b])
            tryVerify(function() { return logo.status === Image.Null })
            mouseClick(field(view, "company_" + a))
            compare(notice.text, "pay northwind freight by ach")
            mouseClick(field(view, "company_" + b))

            view.logoFile = PreferencesWalk.pngFile("brokerage-logo.png", "#2e7d32")
            verify(view.logoFile !== "")
            mouseClick(field(view, "addLogo"))
            tryVerify(function() { return logo.status === Image.Ready }, 5000)
            PageScreenshot.waitForRendering(view)
            PageScreenshot.save(view, "preferences-company-b-logo")

            const saved = signalSpy.createObject(root, {target: model, signalName: "saved"})
            mouseClick(field(view, "save"))
            saved.wait(10000)
            compare(saved.signalArguments[0][0], true)
            // The stand-in holds each value under its company, the logo under the second.
            const after = PageStandIn.loginConfig()
            compare(after["InvoiceDirectNotice/" + a], "pay northwind freight by ach")
            compare(after["InvoiceDirectNotice/" + b], before["InvoiceDirectNotice/" + b])
            compare(PageStandIn.content("companies/" + b + "/config-files/company-logo"),
                    PreferencesWalk.fileBytes(view.logoFile))

            // The pickup message of one order group, then the company default.
            const template = field(view, "templateOrderGroup")
            const done = signalSpy.createObject(root, {target: model, signalName: "templateOrderGroupDone"})
            mouseClick(field(view, "orderGroup_" + group.id))
            done.wait(5000)
            compare(template.text, group.orderPickupTemplate)
            typeInto(template, "pick up at dock four")
            tryCompare(model, "templateOrderGroup", "pick up at dock four")
            mouseClick(field(view, "saveTemplate"))
            tryCompare(done, "count", 2, 5000)
            mouseClick(field(view, "orderGroup_0"))
            compare(done.count, 3)
            typeInto(template, "call the shipper first")
            tryCompare(model, "templateOrderGroup", "call the shipper first")
            mouseClick(field(view, "saveTemplate"))
            tryCompare(done, "count", 4, 5000)
            PageScreenshot.waitForRendering(view)
            PageScreenshot.save(view, "preferences-templates-saved")

            // Started again: the sign-in brings the default, the group keeps its own.
            PageStandIn.applyLoginConfig()
            compare(PageStandIn.loginConfig()["TemplateOrderPickup/0"], "call the shipper first")
            const again = EditFactory.model("config", root)
            const loadedAgain = signalSpy.createObject(root, {target: again, signalName: "loaded"})
            again.load("0")
            loadedAgain.wait(10000)
            compare(again.templateOrderGroup, "call the shipper first")
            compare(again.invoiceDirectNotice, "pay northwind freight by ach")
            const doneAgain = signalSpy.createObject(root, {target: again, signalName: "templateOrderGroupDone"})
            again.templateOrderGroupId = group.id
            again.fillTemplateOrderGroup(group.id)
            doneAgain.wait(5000)
            compare(again.templateOrderGroup, "pick up at dock four")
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
