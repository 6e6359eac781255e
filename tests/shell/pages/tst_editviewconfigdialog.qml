import QtQuick
import QtTest
import tms.test 1.0

// The field settings dialog: visible follows required, what may not be changed
// is disabled, the search finds words by their beginning, the tabs page needs tabs.
Item {
    id: root

    width: 500
    height: 500

    property Component dialogComponent: Qt.createComponent("qrc:/qml/EditViewConfigDialog.qml")

    TestCase {
        name: "EditViewConfigDialog"
        when: windowShown

        function openDialog(withTabs) {
            verify(dialogComponent.status === Component.Ready, dialogComponent.errorString())
            const dialog = createTemporaryObject(dialogComponent, root, {
                fieldsModel: SampleEditors.fields(root), tabsModel: SampleEditors.tabs(withTabs, root)})
            dialog.open()
            tryCompare(dialog, "opened", true)
            return dialog
        }

        function row(dialog, text) {
            const list = findChild(dialog.contentItem, "fieldList")
            tryVerify(function() { return findChild(list, "field_" + text) !== null }, 2000, text)
            return findChild(list, "field_" + text)
        }

        function test_visibleFollowsRequired() {
            const dialog = openDialog(true)
            compare([dialog.width, dialog.height], [300, 400])
            const driver = row(dialog, "Driver")
            compare(findChild(driver, "visibleBox").checked, true)
            compare(findChild(driver, "visibleBox").enabled, false)
            compare(findChild(driver, "requiredBox").checked, true)

            // Requiring a hidden field shows it as visible.
            const coDriver = row(dialog, "Co Driver")
            compare(findChild(coDriver, "visibleBox").checked, false)
            mouseClick(findChild(coDriver, "requiredBox"))
            compare(dialog.fieldsModel.isRequired("coDriver"), true)
            compare(findChild(coDriver, "visibleBox").checked, true)
            compare(findChild(coDriver, "visibleBox").enabled, false)

            const notes = row(dialog, "Notes")
            compare(findChild(notes, "visibleBox").enabled, false)
            compare(findChild(notes, "requiredBox").enabled, true)
            PageScreenshot.waitForRendering(dialog.contentItem)
            PageScreenshot.save(dialog.contentItem, "config-dialog")

            // A locked box still shows its state: unticked, the same box is drawn otherwise.
            const locked = findChild(notes, "visibleBox")
            verify(locked.checked)
            verify(!locked.enabled)
            const ticked = grabImage(root)
            locked.checked = false
            PageScreenshot.waitForRendering(dialog.contentItem)
            const corner = locked.indicator.mapToItem(root, 0, 0)
            const unticked = grabImage(root)
            let differing = 0
            for (let x = corner.x; x < corner.x + locked.indicator.width; ++x) {
                for (let y = corner.y; y < corner.y + locked.indicator.height; ++y) {
                    if (!Qt.colorEqual(ticked.pixel(x, y), unticked.pixel(x, y)))
                        ++differing
                }
            }
            verify(differing > 20, "pixels changed: " + differing)
        }

        function test_search() {
            const dialog = openDialog(true)
            const search = findChild(dialog.contentItem, "search")
            compare(search.activeFocus, true)
            compare(search.text, "")
            keyClick(Qt.Key_D)
            keyClick(Qt.Key_R)
            keyClick(Qt.Key_I)
            compare(search.text, "dri")
            const list = findChild(dialog.contentItem, "fieldList")
            tryCompare(list, "count", 2)
            // Opening again starts with an empty search.
            dialog.close()
            tryCompare(dialog, "visible", false)
            dialog.open()
            compare(search.text, "")
            tryCompare(list, "count", 4)
        }

        function test_tabsNeedTabs_data() {
            return [{tag: "with tabs", tabs: true}, {tag: "without", tabs: false}]
        }

        function test_tabsNeedTabs(data) {
            const dialog = openDialog(data.tabs)
            compare(findChild(dialog.contentItem, "tabsTab").enabled, data.tabs)
        }
    }
}
