import QtQuick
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

        C.CompositeLocationSearchTextField { y: 450; width: 200 }
    }

    Component {
        id: nameDialog

        Dialogs.AbsentLocationNameDialog {}
    }

    SignalSpy {
        id: relatedSpy

        signalName: "handleRelatedFields"
    }

    TestCase {
        name: "SearchFields"
        when: windowShown

        function cleanup() {
            TestRights.set(4, [])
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
            tryVerify(function() { return control.suggestionPopup.opened }, 10000)
            compare(TestStandIn.requests("customers/list/search"), before + 1)
            tryVerify(function() { return control.suggestionPopup.list.itemAtIndex(0) !== null })
            verify(control.suggestionPopup.list.itemAtIndex(0).rowText.indexOf("Acme Foods Inc") >= 0)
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

        // The table popup shows the list page over the control's table; a double
        // click on a row chooses that record and closes the popup.
        function test_tablePopupShowsTheList() {
            tryVerify(function() { return TestStandIn.ready }, 20000)
            const control = createTemporaryObject(customerField, root, { "bindingTarget": record,
                                                                         "bindingProperty": "customerId",
                                                                         "addButtonVisible": false })
            control.openPopup()
            tryCompare(control.tablePopup, "opened", true)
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
            waitForRendering(view)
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
                waitForRendering(dialog.contentItem)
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
