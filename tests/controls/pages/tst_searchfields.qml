import QtQuick
import QtQuick.Controls as Controls
import QtTest
import tms.test 1.0
import tms.utils 1.0
import "qrc:/qml/components" as C
import "qrc:/qml/components/dialogs" as Dialogs

// Look-up fields without the server: the typing delay, the rights grey-out,
// the list-filter text, related fields, and the missing-name dialog.
Item {
    id: root

    width: 800
    height: 600

    QtObject {
        id: record

        property string customerId
        property string locationId
        property bool isNew: false
        signal loaded(bool reconnectSignals)
    }

    Component {
        id: searchField

        C.SearchTextField { y: 450; width: 200; table: "zips"; idName: "zip"; field: "zip" }
    }

    Component {
        id: extraField

        C.ExtraDataSearchTextField { y: 450; width: 200; table: "zips"; idName: "zip"; field: "zip" }
    }

    Component {
        id: locationField

        C.CompositeLocationSearchTextField { y: 450; width: 200; table: "locations"; field: "name" }
    }

    Component {
        id: nameDialog

        Dialogs.AbsentLocationNameDialog {}
    }

    Component {
        id: zipField

        C.ZipTextField { y: 450; width: 200 }
    }

    // Where the focus goes when it leaves a field.
    C.TextField {
        id: nextField

        x: 300
        y: 450
        width: 100
    }

    SignalSpy {
        id: notFoundSpy

        signalName: "notFound"
    }

    SignalSpy {
        id: relatedSpy

        signalName: "handleRelatedFields"
    }

    TestCase {
        name: "SearchFields"
        when: windowShown

        // The map provider a test chose, restored after it.
        property var savedMapProvider: undefined

        function cleanup() {
            TestRights.set(4, [])
            if (savedMapProvider !== undefined) {
                Config.setValue(Config.MapProvider, savedMapProvider, 0, true)
                savedMapProvider = undefined
            }
        }

        // Against the stand-in: "acm" suggests the customer after one request, and
        // its whole name left with the focus resolves it strictly.
        function test_customerLookUp() {
            tryVerify(function() { return TestStandIn.ready }, 20000)
            const control = createTemporaryObject(customerField, root, { "bindingTarget": record,
                                                                         "bindingProperty": "customerId" })
            const before = TestStandIn.requests("customers/list/search")
            control.textField.forceActiveFocus()
            for (const key of "acm")
                keyClick(key)
            compare(control.text, "ACM")
            tryVerify(function() { return control.suggestionPopup !== null && control.suggestionPopup.opened }, 10000)
            compare(TestStandIn.requests("customers/list/search"), before + 1)
            // The list hangs under the field, as wide as it.
            compare(control.suggestionPopup.width, control.textField.width)
            compare(control.suggestionPopup.y, control.textField.height - 1)
            tryVerify(function() { return control.suggestionPopup.list.itemAtIndex(0) !== null })
            verify(control.suggestionPopup.list.itemAtIndex(0).rowText.indexOf("Acme Foods Inc") >= 0)
            // The list's scroll bar, made when it first opened, follows the list.
            const bar = findChild(control.suggestionPopup.list, "suggestionScrollBar")
            verify(bar !== null)
            tryVerify(function() { return bar.size > 0 })
            for (const key of "e foods inc")
                keyClick(key)
            keyClick(Qt.Key_Escape)
            control.textField.focus = false
            tryVerify(function() { return control.itemId !== "" }, 10000)
            compare(control.text, "Acme Foods Inc")
            compare(record.customerId, control.itemId)
        }

        Component {
            id: customerField

            C.SearchTextField { y: 450; width: 200; table: "customers"; field: "name" }
        }

        // "acme" then leaving the field (as Tab does): leaving runs the strict search, which takes a record whose
        // name is the text or has a word beginning with it; "Acme Foods Inc" is
        // neither, so the text stays as typed, no id is set, nothing opens.
        function test_customerPartOfNameLeft() {
            tryVerify(function() { return TestStandIn.ready }, 20000)
            const control = createTemporaryObject(customerField, root, { "bindingTarget": record,
                                                                         "bindingProperty": "customerId",
                                                                         "mandatory": true })
            notFoundSpy.target = control
            notFoundSpy.clear()
            const before = TestStandIn.requests("customers/list/search")
            control.textField.forceActiveFocus()
            for (const key of "acme")
                keyClick(key)
            nextField.forceActiveFocus()
            notFoundSpy.wait(10000)
            const queries = TestStandIn.queries("customers/list/search")
            const search = queries[queries.length - 1].filter(function(pair) { return pair[0] === "search" })[0][1]
            verify(search.indexOf("\"$eq\":\"ACME\"") >= 0, search)
            verify(search.indexOf("\"$cont\":\" ACME\"") >= 0, search)
            compare(control.text, "ACME")
            compare(control.itemId, "")
            compare(record.customerId, "")
            verify(!control.isPopupOpened)
            verify(control.textField.showsRequired)
            verify(TestStandIn.requests("customers/list/search") > before)
        }

        // A zip typed in full is looked up at once: the request names the id and
        // the shown field, both "zip", and the extra fields; the stand-in answers
        // the repeated name with the city, state and country of that demo zip.
        // The suggestions of the typed text (their query has a "limit") may go out as
        // well, when the keys or the reply come slower than the suggestion timer.
        function test_zipLookUp() {
            tryVerify(function() { return TestStandIn.ready }, 20000)
            const control = createTemporaryObject(zipField, root)
            // The look-up is the query that asks for the extra fields; suggestion
            // and strict-search queries (of this field or a field of an earlier case
            // still answering) ask for the zip alone.
            const lookUps = function() {
                return TestStandIn.queries("zips/list/search").filter(function(query) {
                    return !query.some(function(pair) { return pair[0] === "limit" })
                        && query.some(function(pair) {
                            return pair[0] === "fields" && pair[1].indexOf("city") >= 0
                        })
                })
            }
            const before = lookUps().length
            control.textField.forceActiveFocus()
            for (const key of "75201")
                keyClick(key)
            tryCompare(control, "zip", "75201", 10000)
            compare(control.city, "DALLAS")
            compare(control.state, "TX")
            compare(control.country, "USA")
            const queries = lookUps()
            compare(queries.length, before + 1)
            const fields = queries[queries.length - 1].filter(function(pair) { return pair[0] === "fields" })
            compare(fields.length, 1)
            compare(fields[0][1], "DISTINCT(zip),zip,zip,city,state,nation")
        }

        // OK in the missing-name dialog creates the location from the dialog's
        // fields (capitals, no coordinates for an address the user wrote) and binds
        // its new id; a refused creation shows the server's text and clears the field.
        function test_nameDialogOkCreatesLocation_data() {
            return [
                { tag: "created", status: 0, message: "" },
                { tag: "refused", status: 400, message: "A location named DOCK 7 exists already" },
            ]
        }

        function test_nameDialogOkCreatesLocation(data) {
            tryVerify(function() { return TestStandIn.ready }, 20000)
            if (data.status !== 0)
                TestStandIn.answer("POST", "locations", data.status, data.message)
            const control = createTemporaryObject(locationField, root, { "bindingTarget": record,
                                                                         "bindingProperty": "locationId" })
            const before = TestStandIn.posted("locations").length
            control.text = "1 MAIN ST, DALLAS"
            control.helper.requestLocationEdit({ "name": "", "address": "1 Main St", "street": "1 Main St",
                                                 "city": "Dallas", "state": "TX", "country": "USA", "zip": "75201" })
            const dialog = control.locationEditDialog
            tryVerify(function() { return dialog.opened })
            compare(dialog.standardButtons & 0x00000400, 0) // no OK without a name
            dialog.name = "Dock 7"
            verify((dialog.standardButtons & 0x00000400) !== 0)
            dialog.accept()
            tryVerify(function() { return TestStandIn.posted("locations").length === before + 1 }, 10000)
            const body = TestStandIn.posted("locations")[before]
            compare(body.name, "DOCK 7")
            compare(body.address, "1 MAIN ST")
            compare(body.city, "DALLAS")
            compare(body.state, "TX")
            compare(body.country, "USA")
            compare(body.zip, "75201")
            verify(body.latitude === undefined && body.longitude === undefined)
            if (data.status === 0) {
                tryVerify(function() { return control.itemId !== "" }, 10000)
                verify(Number(control.itemId) > 0, control.itemId)
                compare(record.locationId, control.itemId)
            } else {
                tryCompare(control, "errorText", data.message, 10000)
                compare(control.text, "")
                compare(control.itemId, "")
                compare(record.locationId, "")
            }
        }

        // A map place without a name, as a user meets it: typed, reached with Down and
        // picked with Return; the dialog shows the place's "US" as USA, takes the name
        // clicked into its name field and typed, and OK creates the location with the
        // place's own country and coordinates.
        function test_namelessPlaceNamedByTheUser() {
            tryVerify(function() { return TestStandIn.ready }, 20000)
            savedMapProvider = Config.getValue(Config.MapProvider) ?? ""
            Config.setValue(Config.MapProvider, "trimble", 0, true) // map places are searched with it only
            TestStandIn.answerBody("GET", "locations/search", [{ "source": "places", "id": "P-9", "name": "",
                                                                 "address": "400 S Houston St", "city": "DALLAS",
                                                                 "state": "TX", "zip": "75202", "country": "US",
                                                                 "latitude": 32.7757, "longitude": -96.8083 }])
            const control = createTemporaryObject(locationField, root, { "bindingTarget": record,
                                                                         "bindingProperty": "locationId" })
            const before = TestStandIn.posted("locations").length
            mouseClick(control.textField)
            for (const key of "400")
                keyClick(key)
            tryVerify(function() { return control.suggestionPopup !== null && control.suggestionPopup.opened }, 10000)
            keyClick(Qt.Key_Down)
            verify(control.suggestionPopup.list.activeFocus)
            compare(control.suggestionPopup.currentIndex, 0)
            keyClick(Qt.Key_Return)
            const dialog = control.locationEditDialog
            tryVerify(function() { return dialog.opened })
            compare(dialog.country, "USA")
            compare(dialog.address, "400 S Houston St")
            const nameField = findChild(dialog.contentItem, "locationName")
            verify(nameField.activeFocus)
            mouseClick(findChild(dialog.contentItem, "locationCity"))
            mouseClick(nameField)
            verify(nameField.activeFocus)
            for (const key of "dock 9")
                keyClick(key)
            compare(dialog.name, "DOCK 9")
            const ok = dialog.standardButton(Controls.Dialog.Ok)
            verify(ok !== null)
            PageScreenshot.waitForRendering(dialog.contentItem)
            PageScreenshot.save(dialog.contentItem, "missing-location-name-typed")
            mouseClick(ok)
            tryVerify(function() { return TestStandIn.posted("locations").length === before + 1 }, 10000)
            const body = TestStandIn.posted("locations")[before]
            compare(body.name, "DOCK 9")
            compare(body.address, "400 S HOUSTON ST")
            compare(body.country, "US")
            compare(body.zip, "75202")
            compare(body.latitude, 32.7757)
            compare(body.longitude, -96.8083)
            tryVerify(function() { return control.itemId !== "" }, 10000)
            compare(record.locationId, control.itemId)
        }

        // The table popup shows the list page over the control's table, made when
        // it first shows (its active-only rule holds from the start); a double click
        // on a row chooses that record and closes the popup.
        function test_tablePopupShowsTheList() {
            tryVerify(function() { return TestStandIn.ready }, 20000)
            const control = createTemporaryObject(customerField, root, { "bindingTarget": record,
                                                                         "bindingProperty": "customerId",
                                                                         "addButtonVisible": false })
            compare(control.tableModel, null)
            const activeOnly = control.helper.hasActive
            control.openPopup()
            tryVerify(function() { return control.tablePopup !== null && control.tablePopup.opened })
            verify(control.tableModel !== null)
            compare(control.tableModel.hasActiveOnlyFilter, activeOnly)
            const loader = findChild(control.tablePopup.contentItem, "tableLoader")
                    || findChild(control.tablePopup, "tableLoader")
            verify(loader !== null)
            const page = loader.item
            verify(page !== null)
            compare(page.tableModel, control.tableModel)
            compare(page.exportEnabled, false)
            compare(page.columnsEnabled, false)
            compare(page.addButtonVisible, false)
            compare(page.writeAnalytics, false)
            compare(page.searchName, "name")
            compare(page.margins, 0)
            tryVerify(function() { return control.tableModel.rowCount() > 0 }, 10000)
            const view = findChild(page, "contentTable")
            tryVerify(function() { return view.rows > 0 })
            PageScreenshot.waitForRendering(view)
            PageScreenshot.save(control.tablePopup.contentItem, "search-field-table-popup")
            mouseDoubleClickSequence(view, 20, 15)
            tryCompare(control.tablePopup, "opened", false)
            verify(control.itemId !== "")
            compare(record.customerId, control.itemId)
        }

        function test_typingRestartsDelayAndDropsId() {
            const control = createTemporaryObject(searchField, root, { "bindingTarget": record,
                                                                       "bindingProperty": "customerId" })
            control.itemId = "12"
            compare(record.customerId, "12")
            control.textField.forceActiveFocus()
            keyClick("a")
            compare(control.itemId, "")
            compare(record.customerId, "")
            compare(control.text, "A")
            verify(control.suggestionTimer.running)
            compare(control.suggestionTimer.interval, 500)
            keyClick(Qt.Key_Backspace)
            verify(!control.suggestionTimer.running)
        }

        function test_rightsGreyOut_data() {
            return [
                { tag: "zips always", table: "zips", admin: false, allowed: true },
                { tag: "customers without the right", table: "customers", admin: false, allowed: false },
                { tag: "customers as administrator", table: "customers", admin: true, allowed: true },
                // The table's rights group names the key: "companies_files_view" (217), not "company_files_view".
                { tag: "company files by their group", table: "company_files", admin: false, rights: [217], allowed: true },
                { tag: "company files without it", table: "company_files", admin: false, rights: [218], allowed: false },
            ]
        }

        function test_rightsGreyOut(data) {
            TestRights.set(data.admin ? 4 : 0, data.rights || [])
            const control = createTemporaryObject(searchField, root, { "table": data.table })
            compare(control.searchAllowed, data.allowed)
            compare(findChild(control, "searchButton").source.toString().indexOf("light-grey") >= 0, !data.allowed)
        }

        function test_filterText_data() {
            return [
                { tag: "quotes doubled", text: "O'NEIL'S", byId: false, value: "O''NEIL''S" },
                { tag: "by id", text: "ACME", byId: true, value: "42" },
            ]
        }

        function test_filterText(data) {
            const control = createTemporaryObject(searchField, root, { "searchName": "name", "searchById": data.byId,
                                                                       "defaultFilter": HttpFilterFormatter.Equal })
            control.itemId = "42"
            control.text = data.text
            compare(control.formatSearchText(), data.value)
            const line = control.getJsonSearchLine()
            verify(line.indexOf(data.value) >= 0, line)
        }

        function test_relatedFieldsOnlyAfterUserChoice() {
            record.customerId = "5"
            const control = createTemporaryObject(extraField, root, { "bindingTarget": record, "bindingProperty": "customerId" })
            relatedSpy.target = control
            relatedSpy.clear()
            record.loaded(false)
            verify(!control.updateRelatedFields)
            control.helper.fieldValuesChanged()
            compare(relatedSpy.count, 0)
            control.helper.fieldValuesChanged()
            compare(relatedSpy.count, 1)
        }

        function test_nameDialogAllowsSaveOnlyWhenComplete_data() {
            return [
                { tag: "complete", name: "DOCK 4", zip: "75201", country: "USA", state: "TX", ok: true },
                { tag: "no name", name: "", zip: "75201", country: "USA", state: "TX", ok: false },
                { tag: "bad zip", name: "DOCK 4", zip: "7520", country: "USA", state: "TX", ok: false },
                { tag: "bad state", name: "DOCK 4", zip: "75201", country: "USA", state: "T", ok: false },
            ]
        }

        function test_nameDialogAllowsSaveOnlyWhenComplete(data) {
            const dialog = createTemporaryObject(nameDialog, root)
            dialog.open()
            tryVerify(function() { return dialog.opened })
            dialog.name = data.name
            dialog.address = "1 MAIN ST"
            dialog.city = "DALLAS"
            dialog.state = data.state
            dialog.zip = data.zip
            dialog.country = data.country
            compare((dialog.standardButtons & 0x00000400) !== 0, data.ok) // Ok
            if (data.tag === "complete") {
                PageScreenshot.waitForRendering(dialog.contentItem)
                verify(PageScreenshot.save(dialog.contentItem, "missing-location-name") !== "")
            }
            dialog.close()
        }

        function test_nameDialogCancelClears() {
            const control = createTemporaryObject(locationField, root)
            control.text = "SOME PLACE"
            control.helper.requestLocationEdit({ "address": "1 Main St", "city": "Dallas", "state": "TX",
                                                 "country": "USA", "zip": "75201" })
            const dialog = control.locationEditDialog
            tryVerify(function() { return dialog.opened })
            compare(dialog.address, "1 Main St")
            compare(dialog.name, "")
            dialog.reject()
            tryVerify(function() { return !dialog.visible })
            compare(control.text, "")
            compare(control.itemId, "")
        }
    }
}
