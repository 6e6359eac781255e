import QtQuick
import QtQuick.Controls as Controls
import QtTest
import tms.test 1.0
import tms.utils
import "qrc:/qml/components" as C

// The searchable multi-select against the stand-in: the truck page's fuel-card
// box pages, searches, keeps its choice and offers "Add New" when nothing matches.
Item {
    id: root

    width: 500
    height: 500

    C.SearchMultiComboBox {
        id: box

        x: 10
        y: 10
        width: 260
        foreignKeyNameField: "cardNumber"
    }

    SignalSpy {
        id: toggles

        target: box
        signalName: "toggled"
    }

    TestCase {
        name: "SearchMultiComboBox"
        when: windowShown

        property var list
        property var field

        function initTestCase() {
            if (!TestStandIn.ready)
                fail("the stand-in did not start")
            box.model = TestStandIn.fuelCards()
            list = findChild(box.popup.contentItem, "resultList")
            field = findChild(box.popup.contentItem, "searchField")
        }

        function openList() {
            box.popup.open()
            tryCompare(box.popup, "opened", true)
            tryCompare(box.model, "isFetching", false, 10000)
        }

        function closeList() {
            box.popup.close()
            tryCompare(box.popup, "visible", false)
            tryCompare(box.model, "isFetching", false, 10000)
        }

        function test_1_pagesAndKeepsChoice() {
            openList()
            tryCompare(list, "count", 20, 10000)
            compare(field.activeFocus, true)
            // The popup takes its height from the laid-out list, on a later frame.
            PageScreenshot.waitForRendering(box.popup.contentItem)
            const firstHeight = box.popup.height
            list.positionViewAtEnd()
            tryCompare(list, "count", 40, 10000)
            compare(box.popup.height, firstHeight)

            list.positionViewAtBeginning()
            PageScreenshot.waitForRendering(list)
            toggles.clear()
            const name = box.model.data(box.model.index(0, 0), Qt.UserRole + 1)
            mouseClick(list.itemAtIndex(0))
            compare(toggles.count, 1)
            compare(box.displayText, "")
            PageScreenshot.waitForRendering(box.popup.contentItem)
            PageScreenshot.save(box, "search-multi-combo-box-open")
            closeList()
            compare(box.displayText, name)
            compare(box.model.checkedValues().length, 1)
        }

        function test_2_searchAndClose() {
            openList()
            const before = TestStandIn.searches()
            field.forceActiveFocus()
            keyClick(Qt.Key_7)
            keyClick(Qt.Key_0)
            keyClick(Qt.Key_Minus)
            keyClick(Qt.Key_Space)
            compare(field.text, "70")
            compare(box.model.searchText, "70")
            tryVerify(function() { return TestStandIn.searches() > before }, 3000)
            tryCompare(box.model, "isFetching", false, 10000)
            verify(list.count > 0)
            const typed = TestStandIn.searches()
            closeList()
            compare(field.text, "")
            // One request: page 1 without the text.
            tryVerify(function() { return TestStandIn.searches() > typed }, 3000)
            tryCompare(box.model, "isFetching", false, 10000)
            compare(TestStandIn.searches(), typed + 1)
            const closing = TestStandIn.queries("fuel-cards/list/search")[typed]
            compare(closing.some(function(item) { return item[0] === "page" && item[1] === "1" }), true)
            compare(closing.some(function(item) { return item[1].indexOf("$cont") >= 0 }), false)
            // Closing with an empty text searches nothing.
            const reopened = TestStandIn.searches()
            box.popup.open()
            tryCompare(box.popup, "opened", true)
            closeList()
            compare(TestStandIn.searches(), reopened)
        }

        function test_3_noMatches() {
            openList()
            box.text = "ZZZZ9"
            field.forceActiveFocus()
            keyClick(Qt.Key_Return)
            tryCompare(box.model, "isFetching", false, 10000)
            // The chosen card does not match either, so the list is empty.
            tryCompare(list, "count", 0)
            const notice = findChild(list.footerItem, "noMatches")
            tryCompare(notice, "visible", true)
            compare(findChild(list.footerItem, "addNewLink").visible, true)
            compare(findChild(list.footerItem, "busy").running, false)
            PageScreenshot.waitForRendering(box.popup.contentItem)
            PageScreenshot.save(box, "search-multi-combo-box-no-matches")
            // "Add New" opens the editor of a new card; its save searches page 1 again.
            box.addNew()
            const editor = WindowFactory.findWindow(qsTr("Fuel Card"))
            verify(editor)
            verify(editor.page.editModel)
            compare(String(editor.page.editModel).indexOf("FuelCardModel"), 0)
            compare(editor.page.editModel.itemId, "")
            compare(editor.page.editModel.isNew, true)
            box.model.clear()
            editor.page.saved()
            compare(box.model.isFetching, true)
            tryCompare(box.model, "isFetching", false, 10000)
            editor.visible = false
            editor.destroy()
            closeList()
        }

        function test_4_clearDropsTheChoice() {
            box.clear()
            compare(box.model.checkedValues().length, 0)
            tryCompare(box, "displayText", "")
        }
    }
}
