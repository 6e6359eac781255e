import QtQuick
import QtTest
import tms.models 1.0
import tms.test 1.0
import "qrc:/qml/components" as C

// The category box: the popup's tree, expanding and collapsing a category, choosing
// one without sub-categories, and the codes a loaded part may bring.
Item {
    id: root

    width: 600
    height: 500

    Component {
        id: boxComponent

        Item {
            property alias box: box
            property alias part: part

            anchors.fill: parent

            QtObject {
                id: part

                property string category
            }

            C.CategoryTreeComboBox {
                id: box

                x: 20
                y: 20
                width: 420
                popupHeight: 400
                mandatory: true
                treeModel: CategoriesListModel {}
                bindingTarget: part
                bindingProperty: "category"
            }
        }
    }

    TestCase {
        name: "CategoryTreeComboBox"
        when: windowShown

        function openTree(item) {
            item.box.popup.open()
            const loader = findChild(item.box.popup.contentItem, "categoryTreeLoader") || item.box.popup.contentItem
            tryCompare(loader, "status", Loader.Ready)
            const tree = findChild(loader.item, "categoryTree")
            verify(tree !== null)
            tryVerify(function() { return rowItem(tree, "1. Service and maintenance") !== null })
            return tree
        }

        function rowItem(tree, text) {
            return findChild(tree, "categoryRow_" + text)
        }

        function arrowOf(row) {
            return findChild(row, "categoryArrow")
        }

        function create(category) {
            const item = createTemporaryObject(boxComponent, root)
            verify(item !== null)
            if (category !== undefined)
                item.part.category = category
            return item
        }

        function test_chooseALeaf() {
            const item = create()
            const tree = openTree(item)
            compare(tree.rows, 14)
            const first = rowItem(tree, "1. Service and maintenance")
            compare(arrowOf(first).rotation, -90)
            compare(arrowOf(first).visible, true)

            // A category with sub-categories opens and closes; the popup stays.
            const firstArrow = function() { return arrowOf(rowItem(tree, "1. Service and maintenance")).rotation }
            mouseClick(first)
            tryCompare(tree, "rows", 23)
            tryVerify(function() { return firstArrow() === 0 })
            verify(item.box.popup.opened)
            mouseClick(rowItem(tree, "1. Service and maintenance"))
            tryCompare(tree, "rows", 14)
            tryVerify(function() { return firstArrow() === -90 })
            mouseClick(rowItem(tree, "1. Service and maintenance"))
            tryCompare(tree, "rows", 23)
            const group = rowItem(tree, "1.1. Parts for fastening, spacing, locking and support")
            mouseClick(group)
            tryVerify(function() { return rowItem(tree, "1.1.2. Screw") !== null })
            PageScreenshot.waitForRendering(item)
            PageScreenshot.save(root, "category-popup-open")

            mouseClick(rowItem(tree, "1.1.2. Screw"))
            tryCompare(item.box.popup, "opened", false)
            compare(item.box.actualValue, "1.1.2.")
            compare(item.box.displayText, "1.1.2. Screw")
            compare(item.part.category, "1.1.2.")

            // A level-1 category without sub-categories goes with one click.
            // The tree keeps its open rows between openings.
            item.box.popup.open()
            tryCompare(item.box.popup, "opened", true)
            compare(tree.rows, 29)
            tree.collapse(0)
            tryVerify(function() { return rowItem(tree, "10. Tires") !== null })
            mouseClick(rowItem(tree, "10. Tires"))
            tryCompare(item.box.popup, "opened", false)
            compare(item.part.category, "10.")
            compare(item.box.displayText, "10. Tires")
        }

        function test_arrowClick() {
            const item = create()
            const tree = openTree(item)
            const engine = function() { return rowItem(tree, "2. Engine, engine mounting, and equipment") }
            const arrow = arrowOf(engine())
            mouseClick(arrow, arrow.width / 2, arrow.height / 2)
            tryCompare(tree, "rows", 24)
            tryVerify(function() { return arrowOf(engine()).rotation === 0 })
            verify(item.box.popup.opened)
            const again = arrowOf(engine())
            mouseClick(again, again.width / 2, again.height / 2)
            tryCompare(tree, "rows", 14)
            compare(item.part.category, "")
        }

        function test_loadedCodes_data() {
            return [
                {tag: "a leaf", code: "8.8.4.", text: "8.8.4. Seat belt and other restraining systems"},
                {tag: "a category with sub-categories", code: "1.", text: ""},
                {tag: "empty", code: "", text: ""},
                {tag: "unknown", code: "99.", text: ""},
                {tag: "double dot", code: "1..", text: ""},
                {tag: "200 characters", code: "1".repeat(200), text: ""}
            ]
        }

        function test_loadedCodes(data) {
            const item = create(data.code)
            compare(item.box.displayText, data.text)
            compare(item.part.category, data.code)
            compare(item.box.popup.opened, false)
            if (data.tag === "a leaf") {
                PageScreenshot.waitForRendering(item)
                PageScreenshot.save(root, "category-loaded")
            }
        }
    }
}
