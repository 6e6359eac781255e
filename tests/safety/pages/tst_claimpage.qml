import QtQuick
import QtTest
import tms.test 1.0
import tms.utils 1.0

// The claim page in the editor window against the stand-in: the tabs of a new
// claim, the type of loss and amount rules from the field settings, the fields a
// booked charge locks with their hover text, the charge and contact popups with
// the charge editor's set-up, the phone forms a contact keeps, and the claims
// list's search dialog.
Item {
    id: root

    width: 1000
    height: 800

    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")
    property Component listPage: Qt.createComponent("qrc:/qml/TableViewPage.qml")

    Component {
        id: signalSpy

        SignalSpy {
        }
    }

    TestCase {
        name: "ClaimPage"
        when: windowShown

        readonly property int visibleRole: 258
        readonly property int requiredRole: 260
        readonly property var amountIds: ["AmountPaid", "AmountClaimed", "AmountPaidByOO", "AmountPaidByIC",
            "AmountPaidByAP", "AmountDeclined", "AmountSalvaged", "AmountSubrogated"]
        readonly property var amountFields: ["amountPaid", "amountClaimed", "amountPaidByOO", "amountPaidByIC",
            "amountPaidByAP", "amountDeclined", "amountSalvaged", "amountSubrogated"]

        QtObject {
            id: d

            property QtObject settings: null
            // The order the claim's fields are registered in.
            readonly property var fieldIds: ["TypeOfLoss", "DateOfLoss", "3PartyClaimNumber", "ClaimantName", "Broker",
                "LocationsOfLoss", "Towing", "Company", "OrderId", "InvoiceNumber", "Truck", "Trailer", "Driver",
                "Coordinator", "CheckNumber", "AmountPaid", "AmountClaimed", "AmountPaidByOO", "AmountPaidByIC",
                "AmountPaidByAP", "AmountDeclined", "AmountSalvaged", "AmountSubrogated", "Description"]
        }

        function openEditor(id, saveEnabled) {
            verify(frame.status === Component.Ready, frame.errorString())
            const page = createTemporaryObject(frame, root, {name: "claims", title: "Claim", width: 700, height: 670})
            verify(page !== null)
            verify(page.editModel !== null)
            verify(page.item !== null)
            page.load(id, saveEnabled === true)
            tryCompare(page.editModel, "loading", false)
            return page
        }

        function child(item, name) {
            const found = findChild(item.item ? item.item : item, name)
            verify(found !== null, name)
            return found
        }

        // Changes a field setting for editors opened afterwards.
        function setField(id, role, value) {
            if (!d.settings)
                d.settings = EditFactory.model("claims", root)
            const model = d.settings.fieldsModel
            const row = d.fieldIds.indexOf(id)
            verify(row >= 0, id)
            model.setData(model.index(row, 0), value, role)
        }

        function showTab(page, row) {
            page.item.tabPanel.currentIndex = row
            page.item.tabPanelModel.click(row)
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
            const window = WindowFactory.editViewWindow("claims", "1")
            verify(window !== null)
            compare(window.title, "Claim - 1")
            const page = window.page
            tryCompare(page.editModel, "loading", false)
            compare(page.item.analyticsName, "Claim")
            verify(page.editModel.caseNumber !== "")
            compare(child(page, "typeOfLoss").currentText, "Cargo Claim")
            window.destroy()
            WindowFactory.windowsList = []
        }

        function test_newClaimShowsOnlyGeneral() {
            verify(PageStandIn.ready)
            const page = openEditor("")
            const tabs = page.item.tabPanelModel.data
            compare(tabs.length, 7)
            const texts = []
            for (let i = 0; i < tabs.length; ++i)
                texts.push(tabs[i].text)
            compare(texts, ["General", "Files", "Pictures", "Accidents", "Comments", "Contacts", "Charges"])
            for (let i = 1; i < 7; ++i)
                compare(tabs[i].enabled, false, tabs[i].text)
            compare(child(page, "status").currentText, "Open")
            const type = child(page, "typeOfLoss")
            compare(type.count, 5)
            compare(type.currentIndex, 0)
            // No type: the amounts wait for one.
            for (const name of amountFields)
                compare(child(page, name).enabled, false, name)
            type.currentIndex = 1
            compare(page.editModel.typeOfLoss, 1)
            for (const name of amountFields)
                compare(child(page, name).enabled, true, name)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "claim-new")
        }

        function test_typeFollowsTheAmounts_data() {
            return [
                {tag: "type hidden, an amount shown", hide: ["TypeOfLoss"], require: [], shown: true, required: false},
                {tag: "type hidden, an amount required", hide: ["TypeOfLoss"], require: ["AmountSalvaged"],
                 shown: true, required: true},
                {tag: "type and amounts hidden", hide: ["TypeOfLoss"].concat(amountIds), require: [], shown: false,
                 required: false},
                {tag: "type required", hide: [], require: ["TypeOfLoss"], shown: true, required: true},
            ]
        }

        function test_typeFollowsTheAmounts(data) {
            verify(PageStandIn.ready)
            for (const id of data.hide)
                setField(id, visibleRole, false)
            for (const id of data.require)
                setField(id, requiredRole, true)
            const page = openEditor("", true)
            const type = child(page, "typeOfLoss")
            compare(type.visible, data.shown)
            compare(type.mandatory, data.required)
            if (data.shown)
                compare(child(page, "typeOfLossLabel").text, data.required ? "Type of Loss*" : "Type of Loss")
            if (!data.required)
                return
            // The blank row is no choice: the save is refused and sends nothing.
            page.editModel.caseNumber = "C-REQ"
            const posts = PageStandIn.requests("claims", "POST")
            mouseClick(findChild(page, "applyButton"))
            compare(findChild(page, "notifier").text, "Please fill all required fields correctly.")
            compare(PageStandIn.requests("claims", "POST"), posts)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "claim-" + data.tag.replace(/[ ,]+/g, "-"))
        }

        function test_everythingHidden() {
            verify(PageStandIn.ready)
            for (const id of d.fieldIds)
                setField(id, visibleRole, false)
            const page = openEditor("")
            compare(child(page, "detailsBox").visible, true)
            compare(child(page, "status").visible, true)
            compare(child(page, "caseNumber").visible, true)
            compare(child(page, "preventable").visible, true)
            compare(child(page, "typeOfLoss").visible, false)
            compare(child(page, "towing").visible, false)
            compare(child(page, "equipmentBox").opacity, 0)
            compare(child(page, "equipmentBox").height, 0)
            compare(child(page, "financialsBox").opacity, 0)
            compare(child(page, "description").visible, false)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "claim-everything-hidden")
        }

        function test_towingRequired() {
            verify(PageStandIn.ready)
            setField("Towing", requiredRole, true)
            const page = openEditor("", true)
            const towing = child(page, "towing")
            compare(towing.checked, true)
            compare(towing.enabled, false)
            compare(page.editModel.towing, true)
            compare(child(page, "towingCompanyLabel").text, "Towing Company*")
            compare(child(page, "towingLocationLabel").text, "Towing Location*")
            compare(child(page, "towingCompany").enabled, true)
        }

        // The first demo claim is stored without towing: required, its box shows
        // ticked and the save stores it on with the company and location picked.
        function test_requiredTowingSavesTicked() {
            verify(PageStandIn.ready)
            compare(PageStandIn.record("claims/1").towing, false)
            // The second demo claim's truck was towed.
            const towed = PageStandIn.record("claims/2")
            setField("Towing", requiredRole, true)
            const page = openEditor("1", true)
            const model = page.editModel
            compare(child(page, "towing").checked, true)
            compare(model.towing, true)
            child(page, "towingCompany").itemId = String(towed.towingCompanyId)
            child(page, "towingLocation").itemId = String(towed.towingLocationId)
            const saved = signalSpy.createObject(root, {target: page, signalName: "saved"})
            mouseClick(findChild(page, "applyButton"))
            saved.wait(10000)
            const sent = PageStandIn.lastBody("claims/1", "PUT")
            compare(sent.towing, true)
            compare(String(sent.towingLocationId), String(towed.towingLocationId))

            setField("Towing", requiredRole, false)
            const again = openEditor("1")
            compare(again.editModel.towing, true)
            compare(again.editModel.towingCompanyId, String(towed.towingCompanyId))
            compare(again.editModel.towingLocationId, String(towed.towingLocationId))
            compare(PageStandIn.send("PUT", "claims/1", {towing: false}), 200)
        }

        function test_chargesLockTheOrderAndEquipment() {
            verify(PageStandIn.ready)
            // The first demo claim has one charge.
            const page = openEditor("1")
            const model = page.editModel
            compare(model.countCharges, 1)
            for (const name of ["order", "truck", "trailer", "driver"])
                compare(child(page, name).enabled, false, name)
            compare(child(page, "company").enabled, true)
            const lock = child(page, "truckLock")
            compare(lock.enabled, true)
            mouseMove(lock, 10, 5)
            tryCompare(lock.toolTip, "visible", true)
            compare(lock.toolTip.text, "User can't edit field when charge created.")
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "claim-charge-lock")
            mouseMove(page, 5, 5)
            tryCompare(lock.toolTip, "visible", false)

            model.countCharges = 0
            for (const name of ["order", "truck", "trailer", "driver"])
                compare(child(page, name).enabled, true, name)
            compare(lock.enabled, false)
            mouseMove(lock, 10, 5)
            wait(700)
            compare(lock.toolTip.visible, false)
        }

        // A picked order fills the claim, its read-only broker too, with nothing on the console.
        function test_orderFillsTheClaim() {
            failOnWarning(/disabled or readOnly/)
            verify(PageStandIn.ready)
            const page = openEditor("")
            const model = page.editModel
            model.truckId = "3"
            const order = child(page, "order")
            const stored = PageStandIn.record("orders/2")
            order.itemId = "2"
            tryVerify(function() { return model.driverId !== "" }, 5000)
            compare(model.truckId, "3")
            compare(model.invoiceNumber, stored.invoiceNumber ? String(stored.invoiceNumber) : "")
            compare(model.broker, stored.billCustomerId ? String(stored.billCustomerId) : "")
            compare(child(page, "invoiceNumber").text, model.invoiceNumber)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "claim-order-picked")
        }

        function test_orderOfALoadedClaimFillsNothing() {
            verify(PageStandIn.ready)
            PageStandIn.answer("GET", "claims/77", {id: 77, status: "Open", type: "Cargo", orderId: 2, caseNumber: "C-77"})
            const page = openEditor("77")
            const order = child(page, "order")
            tryVerify(function() { return order.text !== "" }, 5000)
            compare(page.editModel.invoiceNumber, "")
            compare(page.editModel.driverId, "")
        }

        function test_chargePopup() {
            verify(PageStandIn.ready)
            const page = openEditor("1")
            const model = page.editModel
            const opened = createTemporaryObject(signalSpy, root, {target: page, signalName: "popupOpened"})
            showTab(page, 6)
            const add = child(page, "addCharge")
            compare(add.enabled, true)
            tryCompare(child(page, "chargesTable"), "count", 1)
            mouseClick(add)
            const popup = child(page, "chargePopup")
            tryCompare(popup, "opened", true)
            compare(popup.width, 700)
            compare(popup.height, 380)
            compare(opened.count, 1)
            const shown = opened.signalArguments[0]
            compare([shown[0], shown[1], shown[2]], [true, 700, 380])
            const editor = child(page, "chargeEditor").item
            verify(editor !== null)
            tryCompare(editor.editModel, "loading", false)
            compare(editor.editModel.page, 2)
            compare(editor.editModel.driverId, model.driverId)
            compare(editor.editModel.claimId, model.itemId)
            compare(editor.editModel.invoicingCompany, model.companyId)
            compare(editor.closeOnSave, true)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "claim-charge-popup")
            popup.close()
            tryCompare(popup, "opened", false)
            compare(opened.count, 2)
            const hidden = opened.signalArguments[1]
            compare([hidden[0], hidden[1], hidden[2]], [false, 0, 0])
            compare(model.countCharges, 1)

            // Without a driver there is nothing to charge.
            model.driverId = ""
            compare(add.enabled, false)
        }

        // The charge editor of a claim is editable by whoever may edit the claim
        // (without the drivers' charge rights), and closed to one who may only view it.
        function test_chargeEditorFollowsTheClaimsRights_data() {
            return [
                {tag: "claim editor", rights: [43, 45], add: true},
                {tag: "claim viewer", rights: [43], add: false}
            ]
        }

        function test_chargeEditorFollowsTheClaimsRights(data) {
            verify(PageStandIn.ready)
            TestRights.set(1, data.rights)
            const page = openEditor("1")
            showTab(page, 6)
            const add = child(page, "addCharge")
            tryCompare(page.editModel, "loading", false)
            compare(add.enabled, data.add)
            if (!data.add)
                return
            mouseClick(add)
            const popup = child(page, "chargePopup")
            tryCompare(popup, "opened", true)
            const editor = child(page, "chargeEditor").item
            verify(editor !== null)
            tryCompare(editor.editModel, "loading", false)
            compare(editor.readOnly, false)
            compare(editor.editModel.readOnly, false)
            popup.close()
            tryCompare(popup, "opened", false)
        }

        function test_deletingTheLastChargeUnlocks() {
            verify(PageStandIn.ready)
            const claim = PageStandIn.record("claims/3")
            verify(claim.driverId > 0)
            const charge = PageStandIn.create("drivers/" + claim.driverId + "/charges",
                                              {claimId: 3, date: "2026-01-05", type: "Deduction", rate: 20})
            verify(charge > 0)
            const page = openEditor("3")
            const model = page.editModel
            compare(model.countCharges, 1)
            compare(child(page, "driver").enabled, false)
            showTab(page, 6)
            const table = child(page, "chargesTable")
            tryCompare(table, "count", 1)
            compare(child(page, "deleteCharge").enabled, false)
            table.selection.currentRow = 0
            compare(child(page, "deleteCharge").enabled, true)
            mouseClick(child(page, "deleteCharge"))
            const dialog = child(page, "deleteChargeDialog")
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "Do you want to delete the selected item(s)?")
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "claim-delete-charge")
            dialog.accept()
            tryCompare(model, "countCharges", 0)
            tryCompare(table, "count", 0)
            for (const name of ["order", "truck", "trailer", "driver"])
                compare(child(page, name).enabled, true, name)
        }

        function test_contactPopupAndPhones_data() {
            return [
                {tag: "phone with extension", field: "phone", typed: "(312) 555-0147 x12", stored: "+13125550147x12"},
                {tag: "fax drops the extension", field: "fax", typed: "(312) 555-0147 x12", stored: "+13125550147"},
                {tag: "no number", field: "phone", typed: "CALL OFFICE", stored: "CALL OFFICE"},
            ]
        }

        function test_contactPopupAndPhones(data) {
            verify(PageStandIn.ready)
            const page = openEditor("1")
            showTab(page, 5)
            tryCompare(child(page, "contactsTable"), "count", 2)
            mouseClick(child(page, "addContact"))
            const popup = child(page, "contactPopup")
            tryCompare(popup, "opened", true)
            compare(popup.width, 400)
            compare(popup.height, 280)
            const editor = child(page, "contactEditor").item
            verify(editor !== null)
            tryCompare(editor.editModel, "loading", false)
            compare(editor.editModel.claimId, page.editModel.itemId)
            const field = findChild(editor.item, data.field)
            verify(field !== null)
            field.forceActiveFocus()
            field.text = data.typed
            field.editingFinished()
            tryCompare(editor.editModel, data.field, data.stored)
            if (data.tag === "phone with extension") {
                PageScreenshot.waitForRendering(page)
                PageScreenshot.save(page, "claim-contact-popup")
            }
            popup.close()
        }

        function test_searchDialogOfTheClaimsList() {
            verify(listPage.status === Component.Ready, listPage.errorString())
            const list = createTemporaryObject(listPage, root, {tableModel: TablesFactory.model("claims", root),
                                                   width: 900, height: 600})
            verify(list !== null)
            const dialog = list.searchDialog
            verify(dialog !== null)
            compare(dialog.objectName, "claimsSearchDialog")
            // Its natural size, never more than the page, centred.
            compare(dialog.width, 600)
            compare(dialog.height, 600)
            dialog.open()
            tryCompare(dialog, "opened", true)
            compare(dialog.x, 150)
            dialog.open()
            tryCompare(dialog, "opened", true)
            PageScreenshot.waitForRendering(list)
            PageScreenshot.save(list, "claims-search-dialog")
            dialog.close()
            tryCompare(dialog, "opened", false)
            compare(dialog.filter, "")
        }
    }
}
