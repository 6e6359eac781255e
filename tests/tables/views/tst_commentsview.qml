import QtQuick
import QtQuick.Controls
import QtTest
import tms.test 1.0
import "qrc:/qml/components/table" as Table

// The comments view: which comments the signed-in user may edit and delete, the
// editor popup's loads, and the average score line.
Item {
    id: root

    width: 900
    height: 500

    // Two comments by user 9: the first an alert pop-up.
    Component {
        id: modelComponent

        QtObject {
            property string tableName: "truck_comments"
            property int count: 2
            readonly property bool checkable: false
            property var averageScore
            property int selects: 0
            property var deleted: []
            // What the table control reads of every model.
            readonly property int sortColumn: -1
            readonly property int sortOrder: Qt.AscendingOrder
            readonly property string rowIdName: "id"
            readonly property bool isIdIntType: true

            signal modelReset()
            signal error(string text)

            function rowCount() { return 2 }
            function columnCount() { return 2 }
            function index(row, column) { return { "row": row, "column": column } }
            function data(index) { return index.column === 0 ? String(index.row + 1) : "Comment " + (index.row + 1) }
            function rowId(row) { return String(row + 1) }
            function createdById(row) { return 9 }
            function popupAlert(row) { return row === 0 }
            function foreignKeyId() { return "77" }
            function deleteComment(id) { deleted = deleted.concat([id]) }
            function columns() { return null }
            function activeColumns() { return null }
            function select() { ++selects; modelReset() }
        }
    }

    Component {
        id: viewComponent

        Table.CommentsTableView {
            anchors.fill: parent
            editPageSource: Qt.resolvedUrl("FakeEditPage.qml")
        }
    }

    TestCase {
        name: "CommentsTableView"
        when: windowShown

        function cleanup() {
            TableViews.setUser(4, 1)
        }

        function createView(properties) {
            const model = createTemporaryObject(modelComponent, root)
            const view = createTemporaryObject(viewComponent, root, Object.assign({ tableModel: model }, properties || {}))
            return view
        }

        function editorPage() {
            const popup = findChild(root, "commentPopup")
            return popup && popup.contentItem ? popup.contentItem.item : null
        }

        function test_editability_data() {
            return [
                { tag: "dispatcher, another's alert", type: 1, user: 7, row: 0, readOnly: false, text: "View", remove: false },
                { tag: "administrator, another's alert", type: 4, user: 7, row: 0, readOnly: false, text: "Edit", remove: true },
                { tag: "author of the alert", type: 1, user: 9, row: 0, readOnly: false, text: "Edit", remove: true },
                { tag: "service account", type: 1, user: 0, row: 0, readOnly: false, text: "Edit", remove: true },
                { tag: "dispatcher, no alert", type: 1, user: 7, row: 1, readOnly: false, text: "Edit", remove: true },
                { tag: "read-only record", type: 4, user: 7, row: 1, readOnly: true, text: "View", remove: true }
            ]
        }

        function test_editability(data) {
            TableViews.setUser(data.type, data.user)
            const view = createView({ readOnly: data.readOnly })
            const edit = findChild(view, "editComment")
            const remove = findChild(view, "deleteComment")
            verify(!edit.enabled)
            verify(!remove.enabled)
            view.table.currentRow = data.row
            compare(edit.text, data.text)
            verify(edit.enabled)
            compare(remove.enabled, data.remove)

            // The editor opens the selected comment, read-only where it may not be edited.
            mouseClick(edit)
            const page = editorPage()
            verify(page !== null)
            compare(page.name, "truck_comments")
            compare(page.loadedId, String(data.row + 1))
            compare(page.editModel.foreignKey, "77")
            compare(page.editModel.readOnly, data.text === "View")
            findChild(root, "commentPopup").close()
        }

        // "Add" opens a new comment, also on a read-only record; a save reloads and the page closes the popup.
        function test_addAndSave() {
            const view = createView({ readOnly: true, scoreVisible: true, popupAlertVisible: true })
            const popup = findChild(root, "commentPopup")
            mouseClick(findChild(view, "addComment"))
            tryCompare(popup, "opened", true)
            const page = editorPage()
            compare(page.loadedId, "")
            compare(page.editModel.foreignKey, "77")
            compare(page.editModel.readOnly, false)
            verify(page.editModel.scoreVisible && page.editModel.popupAlertVisible && !page.editModel.actionDateVisible)
            compare([page.width, page.height], [400, 300])
            PageScreenshot.waitForRendering(root)
            verify(PageScreenshot.save(root, "comments-editor") !== "")
            const selects = view.tableModel.selects
            page.saved()
            page.close()
            tryCompare(popup, "visible", false)
            compare(view.tableModel.selects, selects + 1)
            // Each opening makes a new page.
            compare(editorPage(), null)
        }

        function test_delete() {
            const view = createView()
            view.table.currentRow = 1
            mouseClick(findChild(view, "deleteComment"))
            const dialog = findChild(view, "deleteCommentDialog")
            tryCompare(dialog, "opened", true)
            dialog.accept()
            compare(view.tableModel.deleted, ["2"])
        }

        function test_averageScore_data() {
            return [
                { tag: "none", score: undefined, text: "Average Score: No Points" },
                { tag: "zero", score: 0, text: "Average Score: No Points" },
                { tag: "scored", score: 4.5, text: "Average Score: 4.5 Points" }
            ]
        }

        function test_averageScore(data) {
            const view = createView({ scoreVisible: true })
            view.tableModel.averageScore = data.score
            compare(findChild(view, "averageScore").text, data.text)
            verify(!findChild(createView(), "averageScore").visible)
        }

        function test_errorsAreForwarded() {
            const view = createView()
            const spy = createTemporaryObject(spyComponent, root)
            spy.target = view
            spy.signalName = "error"
            view.tableModel.error("Not allowed")
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], "Not allowed")
        }

        // The stand-in's comments of a driver through the table control: rows shown,
        // a click selects one and enables its buttons.
        function test_screenshot() {
            if (!TableViews.ready())
                skip("stand-in not running")
            const comments = TableViews.driverComments()
            const view = createTemporaryObject(viewComponent, root, { tableModel: comments, scoreVisible: true })
            view.table.load()
            tryVerify(function() { return view.table.rowCount > 0 }, 10000)
            PageScreenshot.waitForRendering(view)
            const cells = view.table.contentTable.contentItem.children
            let cell = null
            for (let i = 0; i < cells.length && !cell; ++i) {
                if (cells[i].row === 0 && cells[i].column === 1 && cells[i].visible)
                    cell = cells[i]
            }
            verify(cell !== null)
            verify(cell.cellText !== "")
            mouseClick(cell, 20, 10)
            compare(view.table.currentRow, 0)
            compare(view.table.selectedId, comments.rowId(0))
            verify(findChild(view, "editComment").enabled)
            PageScreenshot.waitForRendering(view)
            verify(PageScreenshot.save(view, "comments-view") !== "")
        }
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }
}
