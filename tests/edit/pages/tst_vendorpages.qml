import QtQuick
import QtTest
import tms.test 1.0
import tms.utils 1.0

// The vendor and invoicing-company pages in the editor window against the
// stand-in: the input rules of their fields, the tabs and file buttons each set
// of rights shows, the city, state and country a zip fills in, the Documents tab's
// tool tip and the Macropoint row.
Item {
    id: root

    width: 1100
    height: 800

    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")

    Component {
        id: signalSpy

        SignalSpy {}
    }

    TestCase {
        name: "VendorPages"
        when: windowShown

        // Right numbers of the signed-in user's rights.
        readonly property int companyView: 39
        readonly property int companyFilesView: 217
        readonly property int companyFilesEdit: 218
        readonly property int vendorView: 234
        readonly property int vendorFilesView: 238
        readonly property int vendorFilesEdit: 239

        function openEditor(name, rights) {
            verify(PageStandIn.ready)
            verify(frame.status === Component.Ready, frame.errorString())
            // An administrator holds every right.
            if (rights === undefined)
                TestRights.set(4, [])
            else
                TestRights.set(1, rights)
            const title = name === "vendors" ? "Vendor" : "Invoicing Company"
            const page = createTemporaryObject(frame, root, {name: name, title: title, width: 1000, height: 760})
            verify(page !== null)
            verify(page.item !== null)
            return page
        }

        function field(page, name) {
            const found = findChild(page.item, name)
            verify(found !== null, name)
            return found
        }

        function loadRecord(page, id) {
            page.load(id === undefined ? "" : id, id === undefined)
            tryCompare(page.editModel, "loading", false)
            compare(page.editModel.errorText(), "")
        }

        function tab(page, index) {
            return page.item.tabPanelModel.data[index]
        }

        function clickTab(page, index) {
            const row = findChild(page, "tabRow" + index)
            verify(row !== null, "tab " + index)
            mouseClick(row)
        }

        function test_inputRules_data() {
            const rows = []
            const add = function(fieldName, text, acceptable, pages) {
                for (const name of pages || ["vendors", "companies"])
                    rows.push({tag: name + " " + fieldName + " '" + text + "'", name: name, field: fieldName,
                               text: text, acceptable: acceptable})
            }
            add("state", "IL", true)
            add("state", "il", true)
            add("state", "I", false)
            add("state", "I1", false)
            add("usdot", "123", true)
            add("usdot", "123456789", true)
            add("usdot", "12", false)
            add("usdot", "1234567890", false)
            add("mcNumber", "12345678", true)
            add("mcNumber", "12", false)
            add("taxID", "123456789", true)
            add("taxID", "12-3456789", true)
            add("taxID", "--1-2-3--", true)
            add("taxID", "1234567890", false)
            add("taxID", "12a", false)
            add("originatorIdentifier", "1234567890", true)
            add("originatorIdentifier", "123456789", false)
            add("accountNumber", "AB 12 CD", true)
            add("accountNumber", "AB  12", false)
            add("accountNumber", "A".repeat(34), true)
            add("accountNumber", "A".repeat(35), false)
            add("routing", "123456789", true)
            add("routing", "12345678", false)
            add("email", "billing@northwind.example", true)
            add("email", "billing@", false)
            add("city", "SAINT PAUL", true)
            add("city", "ST 1", false)
            add("usdotPin", "1A23BC4D", true, ["companies"])
            add("usdotPin", "1a23bc4d", true, ["companies"])
            add("usdotPin", "AA23BC4D", false, ["companies"])
            add("usdotPin", "1A23BC4", false, ["companies"])
            return rows
        }

        function test_inputRules(data) {
            const page = openEditor(data.name)
            loadRecord(page)
            const input = field(page, data.field)
            input.text = data.text
            compare(input.acceptableInput, data.acceptable)
        }

        function test_typedText_data() {
            return [
                {tag: "vendor state", name: "vendors", field: "state", keys: "il", text: "IL", stored: "IL"},
                {tag: "company state", name: "companies", field: "state", keys: "mn", text: "MN", stored: "MN"},
                {tag: "state refuses digits", name: "vendors", field: "state", keys: "1i", text: "I", stored: "I"},
                {tag: "usdot pin", name: "companies", field: "usdotPin", keys: "1a23bc4d", text: "1A23BC4D", stored: "1A23BC4D"},
                {tag: "email keeps its case", name: "vendors", field: "email", keys: "Ap@x.io", text: "Ap@x.io", stored: "Ap@x.io"},
                {tag: "bank number of 9", name: "companies", field: "bankNumber", keys: "12345678901", text: "123456789", stored: "123456789"},
            ]
        }

        function test_typedText(data) {
            const page = openEditor(data.name)
            loadRecord(page)
            const input = field(page, data.field)
            input.forceActiveFocus()
            for (const key of data.keys)
                keyClick(key)
            compare(input.text, data.text)
            compare(page.editModel[data.field], data.stored)
        }

        function test_commentIsCut_data() {
            return [{tag: "vendor", name: "vendors"}, {tag: "company", name: "companies"}]
        }

        function test_commentIsCut(data) {
            const page = openEditor(data.name)
            loadRecord(page)
            const comments = field(page, "comments")
            comments.forceActiveFocus()
            comments.insert(0, "c".repeat(300))
            compare(comments.text.length, 255)
            compare(page.editModel.comments.length, 255)
        }

        function test_tabsAndFileButtons_data() {
            return [
                {tag: "vendor, view only", name: "vendors", rights: [234], tabs: [true, false],
                 add: false, edit: true},
                {tag: "vendor, files view", name: "vendors", rights: [234, 238], tabs: [true, true],
                 add: false, edit: true},
                {tag: "vendor, files edit", name: "vendors", rights: [234, 236, 238, 239], tabs: [true, true],
                 add: true, edit: true},
                {tag: "vendor, files edit on a read-only page", name: "vendors", rights: [234, 238, 239],
                 tabs: [true, true], add: false, edit: true},
                {tag: "vendor, files without view", name: "vendors", rights: [236, 238, 239], tabs: [true, true],
                 add: true, edit: false},
                {tag: "company, view only", name: "companies", rights: [39], tabs: [true, false, false],
                 add: false, edit: true},
                {tag: "company, files view", name: "companies", rights: [39, 217], tabs: [true, true, true],
                 add: false, edit: true},
                {tag: "company, files edit", name: "companies", rights: [39, 41, 217, 218], tabs: [true, true, true],
                 add: true, edit: true},
                {tag: "company, files without view", name: "companies", rights: [41, 217, 218], tabs: [true, true, true],
                 add: true, edit: false},
            ]
        }

        function test_tabsAndFileButtons(data) {
            const page = openEditor(data.name, data.rights)
            loadRecord(page, "1")
            const model = page.item.tabPanelModel
            compare(model.data.length, data.tabs.length)
            for (let i = 0; i < data.tabs.length; ++i)
                compare(tab(page, i).visible, data.tabs[i], "tab " + i)
            const filesIndex = data.tabs.length - 1
            if (!data.tabs[filesIndex]) {
                PageScreenshot.waitForRendering(page)
                PageScreenshot.save(page, data.name + "-general-only")
                return
            }
            // The lists are made on the first click of their tabs only.
            compare(field(page, "filesLoader").item, null)
            verify(tab(page, filesIndex).enabled)
            const before = PageStandIn.requests(data.name + "/1/files/list")
            clickTab(page, filesIndex)
            const view = field(page, "filesLoader").item
            verify(view !== null)
            tryVerify(function() { return PageStandIn.requests(data.name + "/1/files/list") > before })
            compare(view.hightEditPage, 230)
            compare(findChild(view, "addFile").enabled, data.add)
            compare(findChild(view, "editFile").visible, data.edit)
            compare(findChild(view, "viewFile").visible, data.edit)
            compare(findChild(view, "downloadFile").visible, data.edit)
            compare(findChild(view, "deleteFile").enabled, false) // no row chosen yet
            if (data.name === "companies")
                compare(view.extraPropertiesForEditPage.documentTypeEnabled, true)
            // A second click selects the list again.
            const after = PageStandIn.requests(data.name + "/1/files/list")
            clickTab(page, 0)
            clickTab(page, filesIndex)
            tryVerify(function() { return PageStandIn.requests(data.name + "/1/files/list") > after })
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, data.name + "-files-" + data.rights.join("-"))
        }

        function test_filesTabWaitsForTheFirstSave_data() {
            return [{tag: "vendor", name: "vendors", rights: [234, 235, 236, 238]},
                    {tag: "company", name: "companies", rights: [39, 40, 41, 217]}]
        }

        function test_filesTabWaitsForTheFirstSave(data) {
            const page = openEditor(data.name, data.rights)
            loadRecord(page)
            const filesTab = tab(page, data.name === "vendors" ? 1 : 2)
            verify(filesTab.visible)
            compare(filesTab.enabled, false)
            if (data.name === "companies")
                compare(tab(page, 1).enabled, true) // Documents
            const model = page.editModel
            model.name = "Prairie Hauling LLC"
            model.taxID = "123456789"
            model.address = "100 MAIN ST"
            model.city = "CHICAGO"
            model.state = "IL"
            model.zip = "60607"
            model.country = "US"
            // Nine digits pass the page; the editor refuses them and sends nothing.
            const posts = PageStandIn.requests(data.name, "POST")
            mouseClick(findChild(page, "applyButton"))
            tryCompare(findChild(page, "notifier"), "text",
                       "Tax ID should be in one of the following formats: XX-XXXXXXX or XXX-XX-XXXX")
            compare(PageStandIn.requests(data.name, "POST"), posts)
            compare(filesTab.enabled, false)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, data.name + "-tax-id-refused")

            field(page, "taxID").text = "12-3456789"
            const saved = signalSpy.createObject(root, {target: page, signalName: "saved"})
            mouseClick(findChild(page, "applyButton"))
            saved.wait(5000)
            compare(PageStandIn.requests(data.name, "POST"), posts + 1)
            verify(model.itemId !== "")
            compare(filesTab.enabled, true)
        }

        function test_zipFillsTheAddress_data() {
            return [
                {tag: "new vendor", name: "vendors", id: undefined, filled: true},
                {tag: "loaded vendor", name: "vendors", id: "1", filled: false},
                {tag: "new company", name: "companies", id: undefined, filled: true},
                {tag: "loaded company", name: "companies", id: "1", filled: false},
            ]
        }

        function test_zipFillsTheAddress(data) {
            const page = openEditor(data.name)
            loadRecord(page, data.id)
            const zip = field(page, "zip")
            const storedCity = page.editModel.city
            compare(zip.loaded, data.id !== undefined)
            // The zip list answers with a city of its own.
            zip.city = "LOOKUP CITY"
            zip.state = "WI"
            zip.country = "US"
            zip.valuesChanged()
            compare(page.editModel.city, data.filled ? "LOOKUP CITY" : storedCity)
            compare(page.editModel.state === "WI", data.filled)
            // A zip the user changes afterwards fills in every case.
            page.editModel.zip = "53703"
            compare(zip.loaded, false)
            zip.city = "MADISON"
            zip.valuesChanged()
            compare(page.editModel.city, "MADISON")
            compare(page.editModel.state, "WI")
            compare(page.editModel.country, "US")
        }

        function test_documentsTab() {
            const page = openEditor("companies", [39, 41, 217, 218])
            loadRecord(page, "1")
            const documents = tab(page, 1)
            compare(documents.text, "Documents")
            compare(documents.toolTip, "This tab is available for Invoicing Companies only")
            compare(documents.forceSendAnalitycs, true)
            // The tip shows only over a disabled tab.
            documents.entered()
            compare(documents.toolTipVisible, false)
            documents.enabled = false
            documents.entered()
            compare(documents.toolTipVisible, true)
            documents.exited()
            compare(documents.toolTipVisible, false)
            documents.enabled = true

            compare(field(page, "documentsLoader").item, null)
            clickTab(page, 1)
            const view = field(page, "documentsLoader").item
            verify(view !== null)
            compare(view.model, page.editModel.documentsModel)
            compare(view.editAllowed, true)
            tryVerify(function() { return findChild(view, "documentsList").count > 0 }, 5000)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "company-documents")
            const count = findChild(view, "documentsList").count
            clickTab(page, 0)
            clickTab(page, 1)
            tryCompare(findChild(view, "documentsList"), "count", count)
        }

        function test_documentsWithoutEditRight() {
            const page = openEditor("companies", [39, 41, 217])
            loadRecord(page, "1")
            clickTab(page, 1)
            const view = field(page, "documentsLoader").item
            verify(view !== null)
            compare(view.editAllowed, false)
            compare(findChild(view, "addDocumentType").visible, false)
            tryVerify(function() { return findChild(view, "documentsList").count > 0 }, 5000)
            compare(findChild(findChild(view, "documentRow0"), "uploadButton").enabled, false)
        }

        function test_macropointRow_data() {
            return [{tag: "off, then on", first: "0", then: "1"}, {tag: "on, then off", first: "1", then: "0"}]
        }

        function test_macropointRow(data) {
            const change = function(value) {
                Config.handleEvents(1001, {changed: [{name: "MacropointEnabled", companyId: 0, value: value}]})
            }
            change(data.first)
            const page = openEditor("companies")
            loadRecord(page, "1")
            const label = field(page, "macropointLabel")
            const input = field(page, "macropointCarrierId")
            compare(label.visible, data.first === "1")
            compare(input.visible, data.first === "1")
            change(data.then)
            compare(label.visible, data.then === "1")
            compare(input.visible, data.then === "1")
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "company-macropoint-" + data.then)
        }

        function test_vendorTypeChoice() {
            const page = openEditor("vendors")
            loadRecord(page)
            const box = field(page, "type")
            compare(box.count, 3)
            box.currentIndex = 2
            compare(page.editModel.type, 2)
            box.currentIndex = 0
            compare(page.editModel.type, 0)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "vendor-new")
        }
    }
}
