import QtQuick
import QtTest
import tms.models 1.0
import tms.test 1.0
import tms.utils 1.0
import "qrc:/qml/components" as C

// The scheduled jobs against the stand-in: the "Scheduled" button's popup and
// links, and the job editor page with its item actions.
Item {
    id: root

    width: 1000
    height: 760

    property Component editorFrame: Qt.createComponent("qrc:/qml/EditViewPage.qml")

    FakeWindowFactory { id: factory }

    Rectangle {
        id: toolRow

        width: 800
        height: 40

        C.ScheduledShortListItem {
            id: shortList

            type: ScheduledJobManager.Settlements
            action: ScheduledJobManager.SettlementsSending
            windowFactory: factory
        }
    }

    Component {
        id: pageComponent

        Loader {
            property var editModel
            property bool readOnly: false

            y: 60
            width: 760
            height: 600
            Component.onCompleted: setSource("qrc:///qml/pages/edit/ScheduledJobPage.qml",
                                             {"editModel": editModel, "windowFactory": factory})
            onLoaded: item.readOnly = Qt.binding(function() { return readOnly })
        }
    }

    TestCase {
        name: "Scheduled"
        when: windowShown

        function initTestCase() {
            verify(ShellStandIn.ready)
        }

        function init() {
            factory.reset()
            ShellStandIn.clearScripts()
        }

        function test_shortListPopup() {
            compare(shortList.itemsTable, "settlements")
            compare(shortList.listTitle, "Scheduled Settlements List")
            const before = ShellStandIn.requests("scheduled-jobs/short-list")
            mouseClick(findChild(shortList, "scheduledButton"))
            tryCompare(shortList.popup, "opened", true)
            const list = findChild(shortList.popup.contentItem, "scheduledList")
            tryCompare(list, "count", 4, 5000)
            compare(shortList.popup.width, 398)
            compare(shortList.popup.x, 398)
            compare(findChild(shortList.popup.contentItem, "viewAllLabel").text, "View all")
            shortList.popup.close()
            shortList.popup.open()
            tryCompare(shortList.popup, "opened", true)
            tryCompare(ShellStandIn, "ready", true)
            tryVerify(function() { return ShellStandIn.requests("scheduled-jobs/short-list") === before + 2 }, 5000)

            // An empty reply keeps the rows and "View all".
            ShellStandIn.script("GET", "scheduled-jobs/short-list", [{"status": 200, "body": []}])
            shortList.popup.close()
            shortList.popup.open()
            wait(300)
            compare(list.count, 4)
            mouseClick(findChild(shortList.popup.contentItem, "viewAllArea"))
            compare(factory.calls, ["tableWindow scheduled_jobs", "showWindow scheduled_jobs"])
            compare(factory.lastWindow.page.rowsHeight, 50)
            verify(factory.lastWindow.page.showColumnLines)
            compare(factory.lastWindow.page.title, "Scheduled Settlements List")
            compare(factory.lastWindow.page.tableModel.itemsTable, "settlements")
            const filters = shortList.scheduledFilters.data
            compare(filters.length, 2)
            compare(filters[0].name, "type")
            compare(filters[0].value, 1)
            compare(filters[1].value, 3)
            shortList.popup.close()
        }

        function test_shortListLinks_data() {
            return [
                {tag: "table", link: "/settlements", calls: ["openTable settlements"]},
                {tag: "editor", link: "/orders/15", calls: ["editViewWindow orders 15", "showWindow orders"]},
                {tag: "first dash only", link: "/work-order-files/3", noWindow: true, calls: ["editViewWindow work_order-files 3"]},
                {tag: "one piece", link: "settlements", calls: []},
            ]
        }

        function test_shortListLinks(data) {
            factory.giveWindows = !data.noWindow
            shortList.openLink(data.link)
            compare(factory.calls, data.calls)
        }

        function loadPage(type, status) {
            const model = EditFactory.model("scheduled_jobs", root)
            verify(model)
            const page = createTemporaryObject(pageComponent, root, {"editModel": model})
            tryVerify(function() { return page.status === Loader.Ready })
            model.load(ShellStandIn.jobId(type, status))
            tryVerify(function() { return page.item.itemsTable !== null }, 10000)
            return page
        }

        function button(page, name) {
            return findChild(page.item, name)
        }

        function test_jobEditor() {
            const page = loadPage("Settlements", "Scheduled")
            const table = page.item.itemsTable
            tryVerify(function() { return table.model.rowCount() === 2 }, 5000)
            verify(button(page, "addToScheduleButton").enabled)
            verify(!button(page, "viewButton").enabled)
            verify(!button(page, "removeFromScheduleButton").enabled)
            compare(page.item.filterModel.data[1].value, page.editModel.companyId)
            wait(100)
            PageScreenshot.save(root, "scheduled-job")

            table.selection.select(0, Qt.NoModifier)
            verify(button(page, "viewButton").enabled)
            verify(button(page, "removeFromScheduleButton").enabled)
            const selected = table.selectedId
            mouseClick(button(page, "viewButton"))
            compare(factory.calls, ["editViewWindow settlements " + selected, "showWindow settlements"])

            // With a selected row and checked rows, the checked ones go.
            table.model.setChecked(1, true)
            tryCompare(table, "checkedCount", 1)
            const removals = ShellStandIn.calls("remove-items", "POST")
            page.item.removeConfirmed()
            tryVerify(function() { return ShellStandIn.calls("remove-items", "POST") === removals + 1 }, 5000)
            compare(ShellStandIn.calls("remove-item/", "DELETE"), 0)
            tryVerify(function() { return table.model.rowCount() === 1 }, 5000)
        }

        // A planned moment in the past can be applied and is refused with the reason.
        function test_pastMomentIsExplained() {
            verify(root.editorFrame.status === Component.Ready, root.editorFrame.errorString())
            const model = EditFactory.model("scheduled_jobs", root)
            const editor = createTemporaryObject(root.editorFrame, root, {editModel: model, name: "scheduled_jobs",
                                                                         title: "Scheduled Job", width: 760, height: 600})
            const loaded = createTemporaryObject(spyComponent, root, {"target": model})
            editor.load(ShellStandIn.jobId("Settlements", "Scheduled"))
            loaded.wait(10000)
            const field = findChild(editor.item, "scheduledForField")
            field.textField.forceActiveFocus()
            field.textField.clear()
            for (const key of "01/02/2020 10:00")
                keyClick(key)
            keyClick(Qt.Key_Tab)
            compare(field.textField.text, "1/2/2020 10:00")

            const apply = findChild(editor, "applyButton")
            verify(apply.visible)
            verify(apply.enabled)
            const puts = ShellStandIn.calls("scheduled-jobs/", "PUT")
            mouseClick(apply)
            tryCompare(editor.notifier, "text", "Scheduled For date must be in the future")
            verify(editor.notifier.visible)
            compare(ShellStandIn.calls("scheduled-jobs/", "PUT"), puts)
            PageScreenshot.waitForRendering(editor)
            PageScreenshot.save(editor, "scheduled-job-in-the-past")
        }

        function test_readOnlyJob() {
            const page = loadPage("Settlements", "Successful")
            page.readOnly = page.editModel.readOnly
            verify(page.editModel.readOnly)
            verify(!button(page, "addToScheduleButton").enabled)
            verify(!button(page, "removeFromScheduleButton").enabled)
            verify(page.item.dateField.readOnly)
            verify(!page.editModel.itemsTableModel.checkable)
        }

        function test_failedLoadBuildsNoTable() {
            ShellStandIn.script("GET", "scheduled-jobs/*", [{"status": 500, "body": {"message": "Jobs are down"}}], true)
            const model = EditFactory.model("scheduled_jobs", root)
            const page = createTemporaryObject(pageComponent, root, {"editModel": model})
            tryVerify(function() { return page.status === Loader.Ready })
            const loaded = createTemporaryObject(spyComponent, root, {"target": model})
            model.load("1")
            loaded.wait(10000)
            compare(page.item.itemsTable, null)
            verify(!button(page, "addToScheduleButton").enabled)
        }
    }

    Component {
        id: spyComponent

        SignalSpy {
            signalName: "loaded"
        }
    }
}
