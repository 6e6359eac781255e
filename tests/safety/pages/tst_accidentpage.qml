import QtQuick
import QtTest
import tms.test 1.0
import tms.utils 1.0

// The accident page in the editor window against the stand-in: the tabs of a new
// accident, the towing, PADA and injury rules from the field settings and from
// the user's ticks, the order's driver and equipment, the claims tab with its
// remove question, the description's length and a viewer's read-only page.
Item {
    id: root

    width: 1000
    height: 800

    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")

    Component {
        id: signalSpy

        SignalSpy {
        }
    }

    TestCase {
        name: "AccidentPage"
        when: windowShown

        readonly property int visibleRole: 258
        readonly property int requiredRole: 260
        readonly property int checkedRole: 258
        readonly property var generalFields: ["FileNumber", "3rdPartyFileNumber", "Status", "DateOfLoss", "Location",
            "LocationDescription", "ClaimantName", "TowingLocation", "PadaFacility", "InsuranceReported", "Injury",
            "DamagesCost"]

        function openEditor(id, saveEnabled) {
            verify(frame.status === Component.Ready, frame.errorString())
            const page = createTemporaryObject(frame, root, {name: "accidents", title: "Accident", width: 700,
                                                   height: 670})
            verify(page !== null)
            verify(page.editModel !== null)
            verify(page.item !== null)
            page.load(id, saveEnabled === true)
            tryCompare(page.editModel, "loading", false)
            return page
        }

        function child(page, name) {
            const found = findChild(page.item, name)
            verify(found !== null, name)
            return found
        }

        // Changes a field setting for editors opened afterwards.
        function setField(id, role, value) {
            if (!d.settings)
                d.settings = EditFactory.model("accidents", root)
            const model = d.settings.fieldsModel
            const row = d.fieldIds.indexOf(id)
            verify(row >= 0, id)
            model.setData(model.index(row, 0), value, role)
        }

        function showTab(page, row) {
            page.item.tabPanel.currentIndex = row
            page.item.tabPanelModel.click(row)
        }

        QtObject {
            id: d

            property QtObject settings: null
            // The order the accident's fields are registered in.
            readonly property var fieldIds: ["FileNumber", "3rdPartyFileNumber", "Status", "DateOfLoss", "Location",
                "LocationDescription", "ClaimantName", "TowingLocation", "PadaFacility", "InsuranceReported",
                "Injury", "DamagesCost", "Company", "OrderId", "Driver", "Truck", "Trailer", "Description"]
        }

        function init() {
            TestRights.set(4, [])
        }

        function cleanup() {
            for (let i = 0; i < d.fieldIds.length; ++i) {
                setField(d.fieldIds[i], visibleRole, true)
                setField(d.fieldIds[i], requiredRole, false)
            }
            TestRights.set(4, [])
        }

        function test_windowFromTheFactory() {
            verify(PageStandIn.ready)
            WindowFactory.mainWindow = root
            const window = WindowFactory.editViewWindow("accidents", "1")
            verify(window !== null)
            compare(window.title, "Accident - 1")
            compare(window.minimumWidth, 700)
            compare(window.minimumHeight, 670)
            const page = window.page
            tryCompare(page.editModel, "loading", false)
            compare(page.item.analyticsName, "Accident")
            compare(page.editModel.itemId, "1")
            verify(page.editModel.caseNumber !== "")
            window.destroy()
            WindowFactory.windowsList = []
        }

        function test_newAccidentShowsOnlyGeneral() {
            verify(PageStandIn.ready)
            const page = openEditor("")
            const tabs = page.item.tabPanelModel.data
            compare(tabs.length, 5)
            compare(tabs[0].enabled, true)
            for (let i = 1; i < 5; ++i) {
                compare(tabs[i].enabled, false, tabs[i].text)
                compare(tabs[i].counter, 0, tabs[i].text)
            }
            compare(child(page, "itemId").text, "")
            compare(child(page, "status").currentText, "Open")
            compare(child(page, "status").count, 3)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "accident-new")
        }

        function test_rulesFromFieldSettings_data() {
            return [
                {tag: "towing required", field: "TowingLocation", box: "towing", label: "towingLabel",
                 labelText: "Towing Location*", place: "towingLocation"},
                {tag: "pada required", field: "PadaFacility", box: "pada", label: "padaLabel",
                 labelText: "PADA Facility*", place: "padaFacility"},
                {tag: "injury required", field: "Injury", box: "injury", label: "", labelText: "", place: ""},
            ]
        }

        function test_rulesFromFieldSettings(data) {
            verify(PageStandIn.ready)
            setField(data.field, requiredRole, true)
            const page = openEditor("", true)
            const box = child(page, data.box)
            compare(box.checked, true)
            compare(box.enabled, false)
            compare(page.editModel[data.box], true)
            if (data.label !== "") {
                compare(child(page, data.label).text, data.labelText)
                compare(child(page, data.place).mandatory, true)
                compare(child(page, data.place).enabled, true)
            } else {
                compare(box.text, "Injury*")
                const kinds = findChild(page.item, "MultiComboBox")
                compare(kinds.enabled, true)
                compare(kinds.mandatory, true)
            }
            // Saving without the place (or a kind) is refused and sends nothing.
            const posts = PageStandIn.requests("accidents", "POST")
            mouseClick(findChild(page, "applyButton"))
            compare(findChild(page, "notifier").text, "Please fill all required fields correctly.")
            compare(PageStandIn.requests("accidents", "POST"), posts)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "accident-" + data.tag.replace(/ /g, "-"))
        }

        // A required box shows ticked on a record stored with it off and saves it on:
        // the fourth demo accident has towing, PADA and injury off.
        function test_requiredBoxSavesTicked_data() {
            return [
                {tag: "towing", field: "TowingLocation", box: "towing", place: "towingLocation",
                 placeProperty: "towingLocationId"},
                {tag: "pada", field: "PadaFacility", box: "pada", place: "padaFacility",
                 placeProperty: "padaCompanyId"},
                {tag: "injury", field: "Injury", box: "injury", place: "", placeProperty: ""},
            ]
        }

        function test_requiredBoxSavesTicked(data) {
            verify(PageStandIn.ready)
            const stored = PageStandIn.record("accidents/4")
            compare(stored[data.box], false)
            // The second demo accident was towed to a location and tested at a vendor.
            const second = PageStandIn.record("accidents/2")
            setField(data.field, requiredRole, true)
            const page = openEditor("4", true)
            const model = page.editModel
            const box = child(page, data.box)
            compare(box.checked, true)
            compare(model[data.box], true)
            if (data.place !== "") {
                const place = child(page, data.place)
                compare(place.enabled, true)
                place.itemId = String(second[data.placeProperty])
                compare(model[data.placeProperty], String(second[data.placeProperty]))
            } else {
                // A tow-away accident: a kind that turns no other rule on.
                model.injuryModel.setData(model.injuryModel.index(2, 0), true, checkedRole)
            }
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "accident-required-" + data.tag)
            const saved = signalSpy.createObject(root, {target: page, signalName: "saved"})
            mouseClick(findChild(page, "applyButton"))
            saved.wait(10000)
            const sent = PageStandIn.lastBody("accidents/4", "PUT")
            compare(sent[data.box], true)
            if (data.place !== "")
                compare(String(sent[data.placeProperty]), String(second[data.placeProperty]))

            // Read back with the field no longer required: the box and its place stay.
            setField(data.field, requiredRole, false)
            const again = openEditor("4")
            compare(again.editModel[data.box], true)
            compare(child(again, data.box).checked, true)
            if (data.place !== "")
                compare(again.editModel[data.placeProperty], String(second[data.placeProperty]))
            compare(PageStandIn.send("PUT", "accidents/4", {towing: false, pada: false, injury: false,
                                                            towAwayAccident: false}), 200)
        }

        function test_generalGroupHidden() {
            verify(PageStandIn.ready)
            for (let i = 0; i < generalFields.length; ++i)
                setField(generalFields[i], visibleRole, false)
            const page = openEditor("")
            compare(child(page, "generalBox").visible, false)
            tryCompare(child(page, "factsGrid"), "y", 10)
            compare(child(page, "equipmentBox").visible, true)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "accident-general-hidden")
        }

        function test_userTicks() {
            verify(PageStandIn.ready)
            const page = openEditor("")
            const model = page.editModel
            const towing = child(page, "towing")
            const towingLocation = child(page, "towingLocation")
            compare(towingLocation.enabled, false)
            mouseClick(towing)
            compare(model.towing, true)
            compare(towingLocation.enabled, true)
            compare(towingLocation.mandatory, true)
            compare(child(page, "towingLabel").text, "Towing Location*")
            model.towingLocationId = "3"
            mouseClick(towing)
            compare(towingLocation.enabled, false)
            compare(model.towingLocationId, "")

            // Bodily Injury turns PADA on and requires its facility; unchecked, PADA stays ticked.
            const injury = child(page, "injury")
            const kinds = findChild(page.item, "MultiComboBox")
            compare(kinds.enabled, false)
            mouseClick(injury)
            compare(kinds.enabled, true)
            model.injuryModel.setData(model.injuryModel.index(1, 0), true, checkedRole)
            const pada = child(page, "pada")
            compare(model.pada, true)
            compare(pada.checked, true)
            compare(pada.text, "PADA*")
            compare(child(page, "padaFacility").mandatory, true)
            compare(child(page, "padaFacility").enabled, true)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "accident-bodily-injury")
            model.injuryModel.setData(model.injuryModel.index(1, 0), false, checkedRole)
            compare(pada.text, "PADA")
            compare(pada.checked, true)
            // Unticking the injury clears the kinds.
            model.injuryModel.setData(model.injuryModel.index(0, 0), true, checkedRole)
            mouseClick(injury)
            compare(model.injuryModel.checkedValues().length, 0)
            compare(kinds.enabled, false)
        }

        function test_orderFillsEmptyOnly() {
            verify(PageStandIn.ready)
            const page = openEditor("")
            const model = page.editModel
            model.driverId = "2"
            const order = child(page, "order")
            // The demo's second order is dispatched with a driver, truck and trailer.
            order.itemId = "2"
            tryVerify(function() { return model.truckId !== "" }, 5000)
            compare(model.orderId, "2")
            compare(model.driverId, "2")
            verify(model.trailerId !== "")
        }

        function test_orderOfALoadedAccidentFillsNothing() {
            verify(PageStandIn.ready)
            PageStandIn.answer("GET", "accidents/77", {id: 77, status: "Open", orderId: 2, caseNumber: "F-77"})
            const page = openEditor("77")
            const model = page.editModel
            compare(model.orderId, "2")
            const order = child(page, "order")
            tryVerify(function() { return order.text !== "" }, 5000)
            compare(model.truckId, "")
            compare(model.driverId, "")
        }

        function test_claimsTab() {
            verify(PageStandIn.ready)
            const page = openEditor("3")
            const model = page.editModel
            const tabs = page.item.tabPanelModel.data
            tryCompare(tabs[1], "counter", 2)
            showTab(page, 1)
            const table = child(page, "claimsTable")
            tryCompare(table, "count", 2)
            compare(child(page, "editClaim").text, "Edit")
            compare(child(page, "removeClaim").enabled, false)
            table.selection.currentRow = 0
            compare(child(page, "removeClaim").enabled, true)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "accident-claims")

            mouseClick(child(page, "removeClaim"))
            const dialog = child(page, "removeClaimDialog")
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "Do you want to remove the selected item(s)?")
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "accident-remove-claim")
            const removed = PageStandIn.requests("claims/" + table.selectedId, "DELETE")
            dialog.accept()
            tryCompare(model.claimsModel, "totalCount", 1)
            tryCompare(table, "count", 1)
            compare(PageStandIn.requests("claims/" + dialog.itemId, "DELETE"), removed + 1)
        }

        function test_descriptionIsCut() {
            verify(PageStandIn.ready)
            const page = openEditor("")
            const description = child(page, "description")
            description.forceActiveFocus()
            description.text = "x".repeat(7000)
            tryCompare(description, "length", 6000)
            compare(page.editModel.description.length, 6000)
        }

        function test_viewerSeesReadOnly() {
            verify(PageStandIn.ready)
            TestRights.set(1, [166])
            const page = openEditor("1")
            compare(page.readOnly, true)
            compare(child(page, "caseNumber").readOnly, true)
            compare(child(page, "towing").enabled, false)
            showTab(page, 1)
            compare(child(page, "addClaim").enabled, false)
            compare(child(page, "editClaim").text, "View")
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "accident-read-only")
        }
    }
}
