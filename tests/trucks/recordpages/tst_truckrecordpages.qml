import QtQuick
import QtTest
import tms.test 1.0
import tms.test.trucks 1.0
import tms.utils 1.0
import "qrc:/qml/components/table" as Table
import ".."

// The small record pages in the editor window against the stand-in: odometer and
// engine-hour readings and the truck inventory as the unit pages host them, the
// transponder window, the file page per owner table, and the group pages with
// their colour dialog, delete button and preset list.
Item {
    id: root

    width: 800
    height: 600

    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")
    property Component driverGroupPage: Qt.createComponent("qrc:/qml/pages/edit/DriverGroupsPage.qml")

    Component {
        id: signalSpy

        SignalSpy {}
    }

    Component {
        id: unitPopup

        UnitEditorPopup {}
    }

    Component {
        id: filesView

        Table.FilesTableView {
            width: 700
            height: 400
        }
    }

    TestCase {
        name: "TruckRecordPages"
        when: windowShown

        function init() {
            failOnWarning(/(TruckOdometerPage|TrailerEngineHoursPage|InventoryPage|TransponderPage|FilePage|TruckGroupsPage|DriverGroupsPage|CustomerGroupPage)\.qml/)
            TestRights.set(4, [])
        }

        // An editor hosted in a popup-sized EditViewPage, as the unit pages host them.
        function openEditor(name, size, setUp) {
            verify(PageStandIn.ready)
            verify(frame.status === Component.Ready, frame.errorString())
            const page = createTemporaryObject(frame, root, {name: name, width: size[0], height: size[1],
                                                             closeOnSave: true})
            verify(page !== null)
            verify(page.item !== null, name)
            if (setUp)
                setUp(page.editModel)
            return page
        }

        function loadRecord(page, id, saveEnabled) {
            const loaded = signalSpy.createObject(root, {target: page.editModel, signalName: "loaded"})
            page.load(id === undefined ? "" : id, saveEnabled === undefined ? id === undefined : saveEnabled)
            loaded.wait(5000)
            tryCompare(page.editModel, "loading", false)
            wait(0)
        }

        function field(page, name) {
            const found = findChild(page.item, name)
            verify(found !== null, name)
            return found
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

        // The readings and the inventory in the popups of the unit pages: each
        // opening makes a fresh editor, Ok saves and closes.
        function test_recordsInPopups_data() {
            return [
                {tag: "odometer", name: "truck_odometers", size: [400, 170], unit: "truckId", path: "trucks/1/odometers",
                 field: "odometer", text: "190210", key: "odometer", value: 190210},
                {tag: "engine hours", name: "trailer_engine_hours", size: [400, 135], unit: "trailerId",
                 path: "trailers/1/engine-hours", field: "hours", text: "1502", key: "engineHours", value: 1502},
                {tag: "inventory", name: "truck_inventory", size: [400, 250], unit: "truckId", path: "trucks/1/inventory",
                 field: "name", text: "STRAPS", key: "name", value: "STRAPS"}
            ]
        }

        function test_recordsInPopups(data) {
            const popup = createTemporaryObject(unitPopup, root, {name: data.name, width: data.size[0],
                                                                  height: data.size[1],
                                                                  setUp: function(model) { model[data.unit] = "1" }})
            let editor = popup.openEditor("")
            verify(editor !== null)
            tryCompare(popup, "opened", true)
            tryCompare(editor.editModel, "loading", false, 5000)
            typeText(findChild(editor.item, data.field), data.text)
            PageScreenshot.waitForRendering(editor)
            PageScreenshot.save(root, data.name + "-popup")
            mouseClick(findChild(editor, "okButton"))
            tryCompare(popup, "savedCount", 1, 5000)
            tryCompare(popup, "opened", false)
            compare(PageStandIn.lastBody(data.path, "POST")[data.key], data.value)
            const stored = PageStandIn.record(data.path + "/" + popup.savedId)
            compare(stored[data.key], data.value)
            if (data.tag !== "inventory")
                return
            // An item opened again is read from the server and written back in place.
            editor = popup.openEditor(popup.savedId)
            tryCompare(popup, "opened", true)
            tryCompare(editor.editModel, "loading", false, 5000)
            compare(findChild(editor.item, "name").text, "STRAPS")
            typeText(findChild(editor.item, "quantity"), "4")
            mouseClick(findChild(editor, "okButton"))
            tryCompare(popup, "savedCount", 2, 5000)
            tryCompare(popup, "opened", false)
            compare(PageStandIn.lastBody(data.path + "/" + popup.savedId, "PUT").quantity, 4)
            compare(PageStandIn.record(data.path + "/" + popup.savedId).quantity, 4)
        }

        // The Files tab of demo truck 1: Edit opens the file page on the stored file,
        // whose new expiration and comment are stored.
        function test_truckFilesTab() {
            const holder = createTemporaryQmlObject("import QtQuick; Item {}", root)
            const truck = EditFactory.model("trucks", holder)
            verify(truck !== null)
            truck.itemId = "1"
            const view = createTemporaryObject(filesView, root, {tableModel: truck.filesModel})
            verify(view !== null)
            view.table.load()
            tryVerify(function() { return truck.filesModel.rowCount() > 0 }, 5000)
            let row = -1
            for (let i = 0; i < truck.filesModel.rowCount(); ++i) {
                if (PageStandIn.record("trucks/1/files/" + truck.filesModel.rowId(i)).name === "registration.txt")
                    row = i
            }
            verify(row >= 0)
            const id = truck.filesModel.rowId(row)
            view.table.currentRow = row
            tryVerify(function() { return findChild(view, "editFile").enabled })
            mouseClick(findChild(view, "editFile"))
            const popup = findChild(view, "fileEditorPopup")
            tryCompare(popup, "opened", true)
            const editor = popup.contentItem.item
            tryCompare(editor.editModel, "loading", false, 5000)
            compare(editor.editModel.itemId, id)
            compare(findChild(editor.item, "fileName").text, "registration.txt")
            verify(!findChild(editor.item, "uploadButton").enabled)
            verify(findChild(editor.item, "expiration").visible)
            // Every field shows whole: the editor has the room its fields and buttons ask for.
            tryVerify(function() { return editor.height >= editor.implicitHeight }, 2000,
                      "the file editor asks for " + editor.implicitHeight + " and has " + editor.height)
            // ... and no more.
            verify(popup.height <= 260, "the file popup is " + popup.height + " high")
            typeText(findChild(editor.item, "comments"), "RENEWED AT DMV")
            editor.editModel.expirationDate = new Date(2029, 0, 31)
            PageScreenshot.waitForRendering(view)
            PageScreenshot.save(root, "truck-files-tab-file-page")
            mouseClick(findChild(editor, "okButton"))
            tryCompare(popup, "opened", false, 5000)
            const stored = PageStandIn.record("trucks/1/files/" + id)
            compare(stored.comments, "RENEWED AT DMV")
            compare(String(stored.expiration).substring(0, 10), "2029-01-31")
        }

        function test_readings_data() {
            return [
                {tag: "odometer", name: "truck_odometers", size: [400, 170], unit: "truckId", number: "odometer",
                 path: "trucks/1/odometers", key: "odometer", shot: "truck-odometer-new"},
                {tag: "engine hours", name: "trailer_engine_hours", size: [400, 135], unit: "trailerId", number: "hours",
                 path: "trailers/1/engine-hours", key: "engineHours", shot: "trailer-engine-hours-new"}
            ]
        }

        function test_readings(data) {
            const page = openEditor(data.name, data.size, function(model) { model[data.unit] = "1" })
            loadRecord(page)
            const number = field(page, data.number)
            compare(number.text, "0")
            verify(field(page, "date").text !== "")
            // "12a": the letter is refused as typed.
            typeText(number, "12a")
            compare(number.text, "12")
            compare(page.editModel[data.number], 12)
            // An emptied number becomes 0 when editing finishes.
            number.selectAll()
            keyClick(Qt.Key_Delete)
            keyClick(Qt.Key_Return)
            compare(number.text, "0")
            typeText(number, "182345")
            if (data.tag === "odometer") {
                const comments = field(page, "comments")
                comments.text = "c".repeat(300)
                tryCompare(comments, "length", 255)
            }
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, data.shot)
            const posts = PageStandIn.requests(data.path, "POST")
            const saved = save(page)
            saved.wait(5000)
            compare(saved.signalArguments[0][0], true)
            compare(PageStandIn.requests(data.path, "POST"), posts + 1)
            const body = PageStandIn.lastBody(data.path, "POST")
            compare(body[data.key], 182345)
            compare(body[data.unit], 1)
        }

        function test_readingDateRequired() {
            const page = openEditor("truck_odometers", [400, 170], function(model) { model.truckId = "1" })
            loadRecord(page)
            const date = field(page, "date").textField
            date.forceActiveFocus()
            date.selectAll()
            keyClick(Qt.Key_Delete)
            compare(field(page, "date").text, "")
            const posts = PageStandIn.requests("trucks/1/odometers", "POST")
            mouseClick(findChild(page, "okButton"))
            tryCompare(findChild(page, "notifier"), "text", "Please fill all required fields correctly.")
            compare(PageStandIn.requests("trucks/1/odometers", "POST"), posts)
        }

        function test_storedReadingIsReadOnly() {
            const page = openEditor("truck_odometers", [400, 170], function(model) { model.truckId = "1" })
            loadRecord(page, "1", false)
            verify(page.readOnly)
            tryCompare(findChild(page, "notifier"), "text",
                       "Readings cannot be changed; delete the reading and add a new one.")
        }

        function test_truckInventory() {
            const page = openEditor("truck_inventory", [400, 250], function(model) { model.truckId = "1" })
            loadRecord(page)
            compare(field(page, "quantity").text, "1")
            compare(Qt.formatDate(page.editModel.date, "yyyy-MM-dd"),
                    Qt.formatDate(DateHelper.currentServerDate(), "yyyy-MM-dd"))
            typeText(field(page, "name"), "CHAINS")
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "truck-inventory-new")
            const saved = save(page)
            saved.wait(5000)
            compare(saved.signalArguments[0][0], true)
            const body = PageStandIn.lastBody("trucks/1/inventory", "POST")
            compare(body.name, "CHAINS")
            compare(body.truckId, 1)
            compare(body.quantity, 1)
        }

        function test_transponderWindow() {
            const window = WindowFactory.editViewWindow("transponders", "")
            verify(window !== null)
            compare(window.title, "Transponder")
            verify(window.minimumWidth >= 500)
            verify(window.minimumHeight >= 430)
            compare(window.page.item.analyticsName, "Transponder")
            window.close()
        }

        function test_transponderNumber() {
            const page = openEditor("transponders", [500, 430])
            loadRecord(page)
            const number = field(page, "transponderNumber")
            // Typed letters are upper-cased; other characters refused; 16 at most.
            typeText(number, "ab-1.2#x")
            compare(number.text, "AB-1.2X")
            compare(page.editModel.transponderNumber, "AB-1.2X")
            typeText(number, "abcdefghijklmnopq")
            compare(number.text, "ABCDEFGHIJKLMNOP")
            // A number handed over by the host keeps its case.
            page.editModel.transponderNumber = "ez-77a"
            compare(number.text, "ez-77a")
            verify(field(page, "active").checked)
            const provider = field(page, "provider")
            compare(provider.count, 6)
            compare(provider.currentIndex, 0)
            provider.currentIndex = 3
            compare(page.editModel.provider, 4)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "transponder-new")
            const saved = save(page)
            saved.wait(5000)
            compare(saved.signalArguments[0][0], true)
            const body = PageStandIn.lastBody("transponders", "POST")
            compare(body.transponderNumber, "ez-77a")
            compare(body.provider, "Ktag")
            compare(body.active, true)
            compare(field(page, "id").text, page.editModel.itemId)
            verify(page.editModel.itemId !== "")
        }

        // An E-ZPass tag, which has no row, shows none and keeps its provider through a save.
        function test_transponderEZPass() {
            const id = PageStandIn.create("transponders", {transponderNumber: "EZ-5150", provider: "EZPass", active: true})
            verify(id > 0)
            const page = openEditor("transponders", [500, 430])
            loadRecord(page, String(id), false)
            compare(page.editModel.provider, 1)
            compare(field(page, "provider").currentIndex, -1)
            compare(field(page, "provider").displayText, "")
            const number = field(page, "transponderNumber")
            compare(number.text, "EZ-5150")
            typeText(number, "EZ-5151")
            const saved = save(page)
            saved.wait(5000)
            compare(saved.signalArguments[0][0], true)
            const stored = PageStandIn.record("transponders/" + id)
            compare(stored.provider, "EZPass")
            compare(stored.transponderNumber, "EZ-5151")
        }

        function test_filePageRows_data() {
            return [
                {tag: "truck", name: "truck_files", expiration: true},
                {tag: "trailer", name: "trailer_files", expiration: true},
                {tag: "vendor", name: "vendor_files", expiration: true},
                {tag: "maintenance", name: "maintenance_files", expiration: false},
                {tag: "inspection", name: "inspection_files", expiration: false},
                {tag: "accident", name: "accident_files", expiration: false}
            ]
        }

        function test_filePageRows(data) {
            const page = openEditor(data.name, [400, 180], function(model) { model.foreignKey = "1" })
            loadRecord(page)
            compare(field(page, "expiration").visible, data.expiration)
            const upload = field(page, "uploadButton")
            verify(upload.enabled)
            verify(field(page, "fileName").readOnly)
            if (data.tag === "truck" || data.tag === "maintenance") {
                PageScreenshot.waitForRendering(page)
                PageScreenshot.save(page, "file-page-" + data.tag)
            }
        }

        // An existing file: no upload, the expiration and comment go back by PUT.
        function test_fileExisting() {
            PageStandIn.answer("GET", "trucks/1/files/55", {id: 55, name: "registration.pdf", comments: "old",
                                                           expiration: "2027-03-01"})
            PageStandIn.answer("PUT", "trucks/1/files/55", {id: 55})
            const page = openEditor("truck_files", [400, 180], function(model) { model.foreignKey = "1" })
            loadRecord(page, "55", false)
            compare(field(page, "fileName").text, "registration.pdf")
            verify(!field(page, "uploadButton").enabled)
            compare(Qt.formatDate(page.editModel.expirationDate, "yyyy-MM-dd"), "2027-03-01")
            typeText(field(page, "comments"), "RENEWED")
            page.editModel.expirationDate = new Date(2028, 2, 1)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "file-page-existing")
            const saved = save(page)
            saved.wait(5000)
            compare(saved.signalArguments[0][0], true)
            const body = PageStandIn.lastBody("trucks/1/files/55", "PUT")
            compare(body.comments, "RENEWED")
            compare(body.expiration, "2028-03-01")
        }

        // The upload button's dialog chooses the file; empty and oversized files are refused.
        function test_fileChosen_data() {
            return [
                {tag: "a file", file: "insurance.pdf", size: 12, message: ""},
                {tag: "empty", file: "empty.pdf", size: 0, message: "Unable to upload empty file"},
                {tag: "too large", file: "large.pdf", size: 26214401, message: "File size must be less than 25 Mb!"}
            ]
        }

        function test_fileChosen(data) {
            const path = TruckRecordsFixture.answerFileDialogs(data.file, data.size)
            verify(path !== "")
            const page = openEditor("truck_files", [400, 180], function(model) { model.foreignKey = "1" })
            loadRecord(page)
            mouseClick(field(page, "uploadButton"))
            tryCompare(page.editModel, "fileName", path)
            compare(field(page, "fileName").text, path)
            verify(page.modified)
            const posts = PageStandIn.requests("trucks/1/files/", "POST")
            mouseClick(findChild(page, "okButton"))
            if (data.message === "") {
                tryVerify(function() { return !page.editModel.isNew }, 5000)
                compare(PageStandIn.requests("trucks/1/files/", "POST"), posts + 1)
            } else {
                tryCompare(findChild(page, "notifier"), "text", data.message)
                compare(PageStandIn.requests("trucks/1/files/", "POST"), posts)
                verify(page.editModel.isNew)
            }
        }

        // A file dropped on the file list arrives already chosen.
        function test_fileDropped() {
            const page = openEditor("trailer_files", [400, 180], function(model) { model.foreignKey = "1" })
            loadRecord(page, "", true)
            page.editModel.fileName = "dropped.txt"
            page.editModel.fileData = "dropped bytes"
            compare(field(page, "fileName").text, "dropped.txt")
            verify(field(page, "uploadButton").enabled)
            const saved = save(page)
            saved.wait(5000)
            compare(saved.signalArguments[0][0], true)
            verify(!page.editModel.isNew)
        }

        function test_groupWindows_data() {
            return [
                {tag: "truck", name: "truck_groups", title: "Truck Group", width: 600, height: 210},
                {tag: "driver", name: "driver_groups", title: "Driver Group", width: 400, height: 170},
                {tag: "customer", name: "customer_groups", title: "Customer Group", width: 400, height: 150}
            ]
        }

        function test_groupWindows(data) {
            const window = WindowFactory.editViewWindow(data.name, "")
            verify(window !== null)
            compare(window.title, data.title)
            compare(window.minimumWidth, data.width)
            compare(window.maximumHeight, data.height)
            verify(window.page.item !== null)
            compare(window.page.item.analyticsName, data.title)
            window.close()
        }

        // Colour dialog, delete button and, for trucks, the preset list.
        function test_groupPages_data() {
            return [
                {tag: "truck", name: "truck_groups", size: [600, 210], path: "truck-groups"},
                {tag: "driver", name: "driver_groups", size: [400, 170], path: "driver-groups"}
            ]
        }

        function test_groupPages(data) {
            const page = openEditor(data.name, data.size)
            loadRecord(page)
            const model = page.editModel
            typeText(field(page, "name"), "NIGHTS")
            const dialog = page.item.colorDialog
            compare(dialog.title, "Please choose a color")
            compare(dialog.modality, Qt.ApplicationModal)
            dialog.open()
            dialog.selectedColor = "#3366cc"
            dialog.accept()
            compare(model.color, "#3366cc")
            compare(field(page, "color").color, "#3366cc")
            mouseClick(field(page, "deleteColorButton"))
            compare(model.color, "")
            compare(field(page, "color").color, "")
            mouseClick(field(page, "editColorButton"))
            tryCompare(dialog, "visible", true)
            dialog.selectedColor = "#cc3300"
            dialog.accept()
            if (data.tag === "truck") {
                const presets = field(page, "highlightSet")
                tryVerify(function() { return presets.count > 1 }, 5000)
                compare(presets.textAt(0), "Default")
                compare(presets.textAt(1), "Long Haul")
                presets.currentIndex = 1
                verify(model.highlightSetId !== "")
            }
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, data.tag + "-group-new")
            const saved = save(page)
            saved.wait(5000)
            compare(saved.signalArguments[0][0], true)
            const body = PageStandIn.lastBody(data.path, "POST")
            compare(body.name, "NIGHTS")
            compare(body.color, "#cc3300")
            if (data.tag === "truck")
                verify(body.highlightSetId > 0)
            compare(field(page, "id").text, model.itemId)
        }

        // The demo's long-haul group shows its preset; choosing "Default" clears it.
        function test_truckGroupPreset() {
            const page = openEditor("truck_groups", [600, 210])
            let id = ""
            for (let candidate = 1; candidate < 40 && id === ""; ++candidate) {
                const group = PageStandIn.record("truck-groups/" + candidate)
                if (group.name === "Long Haul")
                    id = String(candidate)
            }
            verify(id !== "")
            loadRecord(page, id, false)
            const presets = field(page, "highlightSet")
            tryCompare(presets, "currentText", "Long Haul")
            presets.currentIndex = 0
            compare(page.editModel.highlightSetId, "")
        }

        // A colour text that is no colour is kept and sent as it is; the swatch shows no colour.
        function test_colorThatIsNoColor() {
            const page = openEditor("driver_groups", [400, 170])
            loadRecord(page)
            typeText(field(page, "name"), "ODD")
            page.editModel.color = "not-a-colour"
            compare(field(page, "color").color, "not-a-colour")
            const saved = save(page)
            saved.wait(5000)
            compare(saved.signalArguments[0][0], true)
            compare(PageStandIn.lastBody("driver-groups", "POST").color, "not-a-colour")
        }

        // A file name that climbs out of its folder and names nothing is refused before any upload.
        function test_fileNameClimbingOut() {
            const page = openEditor("truck_files", [400, 180], function(model) { model.foreignKey = "1" })
            loadRecord(page)
            page.editModel.fileName = "../../no-such-folder/../x.pdf"
            compare(field(page, "fileName").text, "../../no-such-folder/../x.pdf")
            const posts = PageStandIn.requests("trucks/1/files/", "POST")
            mouseClick(findChild(page, "okButton"))
            tryCompare(findChild(page, "notifier"), "text", "Can not open file!")
            compare(PageStandIn.requests("trucks/1/files/", "POST"), posts)
            verify(page.editModel.isNew)
        }

        function test_colorDialogWithoutModel() {
            const page = createTemporaryObject(driverGroupPage, root, {editModel: null})
            verify(page !== null)
            page.colorDialog.open()
            page.colorDialog.selectedColor = "#00ff00"
            page.colorDialog.accept()
            compare(page.colorDialog.selectedColor, "#00ff00")
        }

        function test_customerGroup() {
            const page = openEditor("customer_groups", [400, 150])
            loadRecord(page)
            typeText(field(page, "name"), "RETAIL")
            const saved = save(page)
            saved.wait(5000)
            compare(saved.signalArguments[0][0], true)
            compare(PageStandIn.lastBody("customer-groups", "POST").name, "RETAIL")
        }
    }
}
