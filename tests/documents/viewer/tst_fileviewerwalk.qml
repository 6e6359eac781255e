import QtQuick
import QtQuick.Controls as Controls
import QtTest
import tms.test 1.0
import tms.utils 1.0
import "qrc:/qml/components/table" as Table

// A user's way through a truck's files and photos: the files table and the
// photos grid side by side, each opening the real file viewer popup.
Item {
    id: root

    width: 1200
    height: 800

    property QtObject filesModel
    property QtObject photosModel
    property string printed
    property string pdfId

    Row {
        anchors.fill: parent

        Table.FilesTableView {
            id: filesView

            width: 600
            height: root.height
            tableModel: root.filesModel
        }

        Table.PhotosTableView {
            id: photosView

            width: 600
            height: root.height
            tableModel: root.photosModel
        }
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    TestCase {
        name: "FileViewerWalk"
        when: windowShown

        function spy(target, signalName) {
            return createTemporaryObject(spyComponent, root, {target: target, signalName: signalName})
        }

        function upload(model, add, name, bytes) {
            const added = spy(model, "fileAdded")
            add(name, bytes)
            tryVerify(function() { return added.count === 1 }, 10000, "uploaded " + name)
            return String(added.signalArguments[0][0])
        }

        function initTestCase() {
            root.printed = DocumentSamples.usePdfPrinter()
            verify(PageStandIn.ready)
            const truck = String(PageStandIn.record("trucks/list?fields=id&limit=1").items[0].id)
            root.filesModel = TruckAttachments.files(truck)
            root.photosModel = TruckAttachments.photos(truck)
            root.pdfId = upload(root.filesModel, root.filesModel.addFile, "T101 registration.pdf",
                   DocumentSamples.pdf(["Truck registration", "Inspection report"]))
            upload(root.filesModel, root.filesModel.addFile, "T101 front.jpg", DocumentSamples.image(1024, 768, "JPEG"))
            upload(root.photosModel, root.photosModel.addPhoto, "cab.jpg", DocumentSamples.image(800, 600, "JPEG"))
            upload(root.photosModel, root.photosModel.addPhoto, "tyre.png", DocumentSamples.image(600, 400, "PNG"))
            filesView.table.load()
            root.photosModel.select()
            tryVerify(function() { return root.filesModel.idList.indexOf(root.pdfId) >= 0 && root.photosModel.idList.length >= 2 },
                      10000, "lists " + root.filesModel.idList + " / " + root.photosModel.idList)
        }

        function cleanupTestCase() {
            DocumentSamples.useSystemPrinters()
        }

        // The file viewer of the popup on screen, as the user sees it.
        function shownViewer() {
            const overlay = Controls.Overlay.overlay
            for (let i = 0; i < overlay.children.length; ++i) {
                const viewer = findChild(overlay.children[i], "fileViewer")
                if (overlay.children[i].visible && viewer)
                    return viewer
            }
            return null
        }

        // Opened: the popup's entering transition has ended.
        function settled(viewer) {
            let item = viewer
            while (item.parent !== Controls.Overlay.overlay)
                item = item.parent
            tryVerify(function() { return item.opacity === 1 && item.scale === 1 })
            PageScreenshot.waitForRendering(viewer)
        }

        function tool(viewer, name) {
            waitForItemPolished(findChild(viewer, "fileToolRow"))
            return findChild(viewer, name)
        }

        function shot(name) {
            wait(300)
            PageScreenshot.waitForRendering(Controls.Overlay.overlay)
            PageScreenshot.save(root.Window.window.contentItem, name)
        }

        function test_1_files() {
            // The PDF row is opened with a double click.
            tryVerify(function() { return filesView.table.rowCount >= 2 }, 10000)
            PageScreenshot.waitForRendering(filesView)
            const row = root.filesModel.idList.indexOf(root.pdfId)
            const cells = filesView.table.contentTable.contentItem.children
            let cell = null
            for (let i = 0; i < cells.length && !cell; ++i) {
                if (cells[i].row === row && cells[i].column === 1 && cells[i].visible)
                    cell = cells[i]
            }
            verify(cell !== null)
            mouseClick(cell, 20, 10)
            mouseDoubleClickSequence(cell, 20, 10)
            tryVerify(function() { return shownViewer() !== null && !shownViewer().loading }, 10000)
            const viewer = shownViewer()
            settled(viewer)
            tryCompare(viewer.view, "initialized", true, 30000)
            shot("walk-files-first")
            const first = viewer.fileName

            // The arrow keys step; at the end of the list a key does nothing.
            compare(first, "T101 registration.pdf")
            const toPhoto = row === 0 ? Qt.Key_Right : Qt.Key_Left
            const toPdf = row === 0 ? Qt.Key_Left : Qt.Key_Right
            keyClick(toPhoto)
            tryCompare(viewer, "fileName", "T101 front.jpg", 10000)
            const index = viewer.viewerController.currentIndex
            keyClick(toPhoto)
            compare(viewer.viewerController.currentIndex, index)
            keyClick(toPdf)
            tryCompare(viewer, "fileName", first, 10000)
            keyClick(toPhoto)
            tryCompare(viewer, "fileName", "T101 front.jpg", 10000)

            // Zoom with Control and the wheel, turn, print, open in a window.
            const view = viewer.view
            mouseWheel(view, view.width / 2, view.height / 2, 0, 120, Qt.NoButton, Qt.ControlModifier)
            compare(viewer.imageScale, 1.5)
            compare(findChild(viewer, "zoomList").currentText, "150%")
            mouseClick(tool(viewer, "rotateRightTool"))
            compare(viewer.imageRotation, 90)
            shot("walk-files-photo-zoomed")
            const print = tool(viewer, "printTool")
            verify(print.visible)
            mouseClick(print)
            tryVerify(function() { return PrintHelper.printEnabled && DocumentSamples.pdfPages(root.printed) === 1 }, 30000)
            mouseClick(tool(viewer, "expandTool"))
            tryVerify(function() { return shownViewer() === null })
            compare(viewer.imageRotation, 0)
            const window = WindowFactory.windowsList[WindowFactory.windowsList.length - 1]
            compare(window.title, "T101 front.jpg")
            compare(window.page.imageRotation, 90)
            wait(300)
            PageScreenshot.save(window.contentItem, "walk-files-window")
            window.d.forceClose = true
            window.close()
        }

        function test_2_photos() {
            const grid = findChild(photosView, "photosGrid")
            grid.currentIndex = 0
            photosView.viewFile()
            tryVerify(function() { return shownViewer() !== null && !shownViewer().loading }, 10000)
            const viewer = shownViewer()
            settled(viewer)
            const id = root.photosModel.idList[0]
            const storedBefore = TruckAttachments.picture(PageStandIn.content(root.photosModel.path + "/" + id + "/photo"))
            verify(storedBefore.width > 0)

            // Edit: crop to the upper left quarter, brighten, approve.
            mouseClick(tool(viewer, "editTool"))
            verify(viewer.isEditMode)
            const selection = findChild(viewer.view, "cropSelection")
            const item = findChild(viewer.view, "imageItem")
            const handle = findChild(selection, "cropHandle_bottomRight")
            // The handle follows the pointer: the drag is told in the window's terms.
            // Half the corner handle lies outside the view: it is taken by its inner part.
            const start = handle.mapToItem(root, handle.width / 4, handle.height / 4)
            mousePress(root, start.x, start.y)
            mouseMove(root, start.x - 20, start.y - 20)
            mouseMove(root, start.x - item.width / 2, start.y - item.height / 2)
            mouseRelease(root, start.x - item.width / 2, start.y - item.height / 2)
            verify(selection.width < item.width * 0.75)
            shot("walk-photos-selection")
            mouseClick(tool(viewer, "cropTool"))
            mouseClick(tool(viewer, "brightnessTool"))
            const slider = findChild(viewer, "brightnessSlider")
            mouseClick(slider, slider.width * 0.75, slider.height / 2)
            verify(viewer.imageBrightness > 0)
            shot("walk-photos-brightened")
            const puts = PageStandIn.requests("/photos/" + id, "PUT")
            mouseClick(tool(viewer, "approveTool"))
            tryVerify(function() { return !viewer.isEditMode }, 10000)
            compare(PageStandIn.requests("/photos/" + id, "PUT"), puts + 1)
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return shownViewer() === null })

            // Reopened: the stored photo is the cropped, brighter one.
            photosView.viewFile()
            tryVerify(function() { return !viewer.loading && viewer.view.imageItem.width > 0 }, 10000)
            const shown = TruckAttachments.picture(viewer.fileData)
            verify(shown.width < storedBefore.width)
            verify(shown.centre !== storedBefore.centre)
            compare(shown.width, TruckAttachments.picture(PageStandIn.content(root.photosModel.path + "/" + id + "/photo")).width)
            shot("walk-photos-reopened")
        }
    }
}
