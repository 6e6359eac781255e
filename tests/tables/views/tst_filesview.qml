import QtQuick
import QtQuick.Controls
import QtTest
import tms.test 1.0
import "qrc:/qml/components/table" as Table

// The files view: its buttons by the page's switches, drops of one and of
// several files (uploads against the stand-in), and the export's cancel.
Item {
    id: root

    width: 1000
    height: 700

    Component {
        id: modelComponent

        QtObject {
            property string tableName: "truck_files"
            property int count: 2
            readonly property bool checkable: false
            property bool viewEnabled: true
            property bool cameraFeature: false
            property bool waitForFile: false
            property int progressValue: 1
            property int progressMaximum: 4
            property string path: "trucks/77/files"
            property var idList: ["1", "2"]
            property var calls: []
            // What the table control reads of every model.
            readonly property int sortColumn: -1
            readonly property int sortOrder: Qt.AscendingOrder
            readonly property string rowIdName: "id"
            readonly property bool isIdIntType: true

            signal modelReset()
            signal error(string text)
            signal finished()
            signal fileAdded()
            signal fileUploadError(string text)

            function rowCount() { return 2 }
            function columnCount() { return 2 }
            function index(row, column) { return { "row": row, "column": column } }
            function data(index) { return index.column === 0 ? String(index.row + 1) : "file" + (index.row + 1) + ".pdf" }
            function rowId(row) { return String(row + 1) }
            function foreignKeyId() { return "77" }
            function activeColumns() { return shownColumns }
            function columns() { return null }
            function select() { modelReset() }
            function exportFiles(directory) { calls = calls.concat(["export " + directory]) }
            function cancel() { calls = calls.concat(["cancel"]) }
            function addFile(name, data) { calls = calls.concat(["add " + name]) }

            // The shown columns: "id" and "Name".
            property QtObject shownColumns: QtObject {
                function rowCount() { return 2 }
                function index(row, column) { return row }
                function data(row, role) { return row === 0 ? "id" : "Name" }
            }
        }
    }

    Component {
        id: viewComponent

        Table.FilesTableView {
            anchors.fill: parent
            editPageSource: Qt.resolvedUrl("FakeEditPage.qml")
            emailPageSource: Qt.resolvedUrl("FakeEmailPage.qml")
            cameraSource: Qt.resolvedUrl("FakeCameraPage.qml")
            viewerSource: Qt.resolvedUrl("FakeFileViewer.qml")
        }
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    TestCase {
        name: "FilesTableView"
        when: windowShown

        function cleanup() {
            TableViews.setUser(4, 1)
        }

        function createView(properties, model) {
            const tableModel = model || createTemporaryObject(modelComponent, root)
            return createTemporaryObject(viewComponent, root, Object.assign({ tableModel: tableModel }, properties || {}))
        }

        function state(view, name) {
            const button = findChild(view, name)
            return (button.visible ? "shown" : "hidden") + (button.enabled ? "" : " disabled")
        }

        function editorPage() {
            const popup = findChild(root, "fileEditorPopup")
            return popup && popup.contentItem ? popup.contentItem.item : null
        }

        function test_buttons_data() {
            return [
                { tag: "nothing selected", properties: {}, selected: false, add: "shown", edit: "shown disabled",
                  remove: "shown disabled", view: "shown disabled", download: "shown disabled", text: "Edit" },
                { tag: "selected", properties: {}, selected: true, add: "shown", edit: "shown",
                  remove: "shown", view: "shown", download: "shown", text: "Edit" },
                { tag: "read-only", properties: { readOnly: true }, selected: true, add: "shown disabled", edit: "shown",
                  remove: "shown", view: "shown", download: "shown", text: "View" },
                { tag: "adding not allowed", properties: { addButtonEnabled: false }, selected: true,
                  add: "shown disabled", edit: "shown", remove: "shown", view: "shown", download: "shown", text: "Edit" },
                { tag: "no editor", properties: { editButtonVisible: false, deleteButtonEnabled: false }, selected: true,
                  add: "shown", edit: "hidden disabled", remove: "shown disabled", view: "shown", download: "shown",
                  text: "Edit" }
            ]
        }

        function test_buttons(data) {
            const view = createView(data.properties)
            if (data.selected)
                view.table.currentRow = 0
            compare(state(view, "addFile"), data.add)
            compare(state(view, "editFile"), data.edit)
            compare(state(view, "deleteFile"), data.remove)
            compare(state(view, "viewFile"), data.view)
            compare(state(view, "downloadFile"), data.download)
            compare(findChild(view, "editFile").text, data.text)
            // No camera on this machine; no text-message right: both stay hidden when asked for.
            verify(!findChild(createView({ cameraButtonVisible: true }), "captureFile").visible)
            TableViews.setUser(1, 7)
            verify(!findChild(createView({ sendButtonVisible: true }), "sendFile").visible)
            compare(findChild(view, "filesDropArea").dragAccepted, data.add === "shown")
        }

        // One dropped file opens the editor on a new record holding it.
        function test_dropOneFile() {
            const view = createView({ extraPropertiesForEditPage: { "documentTypeEnabled": true, "noSuchProperty": 1 } })
            const drop = findChild(view, "filesDropArea")
            drop.filesCount = 1
            drop.filesUploadStarted()
            drop.fileDropped("scan.pdf", "bytes")
            const page = editorPage()
            verify(page !== null)
            compare(page.loadedId, "")
            verify(page.saveEnabled)
            compare(page.editModel.fileName, "scan.pdf")
            compare(page.editModel.foreignKey, "77")
            verify(page.editModel.documentTypeEnabled)
            verify(!findChild(view, "uploadProgress").visible)
            compare(view.tableModel.calls, [])
        }

        function test_editorHeight_data() {
            return [ { tag: "default", properties: {}, height: 180 },
                     { tag: "page asks for more", properties: { hightEditPage: 230 }, height: 230 } ]
        }

        // Edit opens the selected file in a popup as high as the page asks.
        function test_editorHeight(data) {
            const view = createView(data.properties)
            view.table.currentRow = 0
            mouseClick(findChild(view, "editFile"))
            const popup = findChild(root, "fileEditorPopup")
            tryCompare(popup, "opened", true)
            compare(popup.height, data.height)
            compare(editorPage().loadedId, "1")
            popup.close()
            tryCompare(popup, "visible", false)
        }

        function test_dropThreeFiles_data() {
            return [ { tag: "all uploaded", failing: false }, { tag: "one failing", failing: true } ]
        }

        // Three dropped files go up at once; a failure is told when the count is complete.
        function test_dropThreeFiles(data) {
            if (!TableViews.ready())
                skip("stand-in not running")
            const files = TableViews.truckFiles()
            const view = createView({}, files)
            const added = createTemporaryObject(spyComponent, root, { target: files, signalName: "fileAdded" })
            if (data.failing)
                TableViews.script("POST", "trucks/*", [{ "status": 500 }])
            TableViews.clearJournal()
            const drop = findChild(view, "filesDropArea")
            drop.filesCount = 3
            drop.filesUploadStarted()
            const progress = findChild(view, "uploadProgress")
            verify(progress.visible)
            for (const name of ["a.pdf", "b.pdf", "c.pdf"])
                drop.fileDropped(name, TableViews.picture())
            const result = findChild(view, "resultDialog")
            tryVerify(function() { return !progress.visible }, 10000)
            compare(TableViews.requests("/files", "POST"), 3)
            if (data.failing) {
                tryCompare(result, "visible", true)
                compare(result.title, "Finished with errors")
                verify(result.detailedText !== "")
                compare(added.count, 2)
                PageScreenshot.waitForRendering(root)
                verify(PageScreenshot.save(root, "files-finished-with-errors") !== "")
                result.close()
            } else {
                compare(added.count, 3)
                wait(50)
                verify(!result.visible)
            }
            TableViews.clearScripts()
        }

        // Cancel turns into "Canceling..." until the model is finished.
        function test_exportCancel() {
            const view = createView()
            view.table.exportFiles("/tmp/out")
            const dialog = findChild(view, "exportProgress")
            tryCompare(dialog, "opened", true)
            compare(view.tableModel.calls, ["export /tmp/out"])
            compare(dialog.title, "Downloading...")
            compare(dialog.messageText, "Downloading 1 out of 4")
            const cancel = findChild(view, "cancelExport")
            mouseClick(cancel)
            compare(view.tableModel.calls, ["export /tmp/out", "cancel"])
            verify(view.canceling)
            verify(!cancel.enabled)
            compare(dialog.title, "Canceling...")
            view.tableModel.finished()
            verify(!view.canceling)
            tryCompare(dialog, "visible", false)
        }

        // A photo from the camera page is uploaded and the popup closes.
        function test_camera() {
            const model = createTemporaryObject(modelComponent, root, { cameraFeature: true })
            const view = createView({ cameraButtonVisible: true }, model)
            const opened = createTemporaryObject(spyComponent, root, { target: view, signalName: "popupOpened" })
            const capture = findChild(view, "captureFile")
            verify(capture.visible)
            mouseClick(capture)
            const popup = findChild(root, "filesCameraPopup")
            tryCompare(popup, "opened", true)
            compare([opened.signalArguments[0][0], opened.signalArguments[0][1], opened.signalArguments[0][2]],
                    [true, 800, 650])
            popup.contentItem.item.savePhoto("Photo_1.jpg", TableViews.picture(true))
            compare(model.calls, ["add Photo_1.jpg"])
            tryCompare(popup, "visible", false)
            compare([opened.signalArguments[1][0], opened.signalArguments[1][1], opened.signalArguments[1][2]],
                    [false, 0, 0])
        }

        // The stand-in's files of a truck through the table control: rows shown, a
        // click selects one and enables its buttons.
        function test_screenshot() {
            if (!TableViews.ready())
                skip("stand-in not running")
            const files = TableViews.truckFiles()
            const view = createView({ sendButtonVisible: true }, files)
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
            compare(view.table.selectedId, files.rowId(0))
            verify(findChild(view, "deleteFile").enabled)
            PageScreenshot.waitForRendering(view)
            verify(PageScreenshot.save(view, "files-view") !== "")
        }
    }
}
