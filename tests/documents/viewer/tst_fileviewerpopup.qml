import QtQuick
import QtQuick.Controls as Controls
import QtTest
import tms.test 1.0
import tms.utils 1.0
import "qrc:/qml/components" as C
import "qrc:/qml/components/table" as Table

// The file viewer popup over a demo truck's files and photos on the stand-in:
// what each kind of file shows and offers, zoom, steps, edit and upload, the
// tool panel, size reports and error routing.
Item {
    id: root

    width: 1100
    height: 900

    property string truck
    property var files: ({})     // name -> id
    property var photos: []      // ids
    property QtObject filesModel
    property QtObject photosModel
    property string printed

    Component {
        id: popupComponent

        C.FileViewerPopup {}
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    Component {
        id: viewsComponent

        Row {
            property alias filesView: filesView
            property alias photosView: photosView

            width: 1000
            height: 400

            Table.FilesTableView {
                id: filesView

                width: 500
                height: 400
                tableModel: root.filesModel
            }

            Table.PhotosTableView {
                id: photosView

                width: 500
                height: 400
                tableModel: root.photosModel
            }
        }
    }

    SignalSpy {
        id: added

        signalName: "fileAdded"
    }

    TestCase {
        id: test

        name: "FileViewerPopup"
        when: windowShown

        function spy(target, signalName) {
            return createTemporaryObject(spyComponent, root, {target: target, signalName: signalName})
        }

        function upload(model, add, name, bytes) {
            added.clear()
            added.target = model
            add(name, bytes)
            tryVerify(function() { return added.count === 1 }, 10000, "uploaded " + name)
            return String(added.signalArguments[0][0])
        }

        function initTestCase() {
            root.printed = DocumentSamples.usePdfPrinter()
            verify(PageStandIn.ready)
            const list = PageStandIn.record("trucks/list?fields=id&limit=1")
            root.truck = String(list.items[0].id)
            root.filesModel = TruckAttachments.files(root.truck)
            root.photosModel = TruckAttachments.photos(root.truck)
            const samples = {
                "registration.pdf": DocumentSamples.pdf(["Truck registration"]),
                "front.png": DocumentSamples.image(640, 480, "PNG"),
                "side.jpg": DocumentSamples.image(900, 700, "JPEG"),
                "scan.tif": DocumentSamples.image(300, 200, "TIFF"),
                "blink.gif": DocumentSamples.animatedGif(),
                "notes.bin": "plain words",
                "png inside.tif": DocumentSamples.image(320, 240, "PNG"),
                "invoice.jpg": DocumentSamples.pdf(["Named as a picture"]),
            }
            const f = {}
            for (const name in samples)
                f[name] = upload(root.filesModel, root.filesModel.addFile, name, samples[name])
            root.files = f
            const p = []
            p.push(upload(root.photosModel, root.photosModel.addPhoto, "a.jpg", DocumentSamples.image(800, 600, "JPEG")))
            p.push(upload(root.photosModel, root.photosModel.addPhoto, "b.png", DocumentSamples.image(400, 300, "PNG")))
            root.photos = p
        }

        function cleanupTestCase() {
            DocumentSamples.useSystemPrinters()
        }

        function cleanup() {
            PageStandIn.clearScripts()
            for (const window of WindowFactory.windowsList) {
                if (window) {
                    window.d.forceClose = true
                    window.close()
                }
            }
            WindowFactory.windowsList = []
        }

        function makePopup(photo, ids, index, editing) {
            const popup = createTemporaryObject(popupComponent, root)
            popup.enableEditing = editing === undefined ? true : editing
            const c = popup.viewerController
            c.isPhoto = photo
            c.path = photo ? root.photosModel.path : root.filesModel.path
            c.idList = ids
            c.currentIndex = index
            return popup
        }

        // Opens the file as the files table does and waits until it is shown.
        function open(popup, name) {
            const loaded = spy(popup.viewer, "loaded")
            popup.viewFile(name)
            tryVerify(function() { return loaded.count === 1 }, 10000, "shown " + name)
            return popup
        }

        function tool(popup, name) {
            const item = findChild(popup.contentItem, name)
            // Tools that have just appeared are placed by the row's next layout.
            waitForItemPolished(findChild(popup.contentItem, "fileToolRow"))
            return item
        }

        function shownTools(popup) {
            const names = ["zoomList", "rotateRightTool", "rotateLeftTool", "printTool", "expandTool", "editTool",
                           "contrastTool", "brightnessTool", "grayscaleTool", "cropTool", "eraseTool",
                           "approveTool", "discardTool"]
            return names.filter(function(n) { return tool(popup, n).visible }).join(" ")
        }

        function test_types_data() {
            const all = "zoomList rotateRightTool rotateLeftTool printTool expandTool"
            return [
                {tag: "pdf", name: "registration.pdf", view: "pdfView", tools: "printTool expandTool", edit: false},
                {tag: "png", name: "front.png", view: "imageView", tools: all + " editTool", edit: true},
                {tag: "jpeg", name: "side.jpg", view: "imageView", tools: all + " editTool", edit: true},
                // Qt's TIFF writer takes the edited picture back: editable.
                {tag: "tif", name: "scan.tif", view: "imageView", tools: all + " editTool", edit: true},
                {tag: "png named tif", name: "png inside.tif", view: "imageView", tools: all + " editTool", edit: true},
                {tag: "pdf named jpg", name: "invoice.jpg", view: "imageView", tools: all, edit: false},
                {tag: "gif", name: "blink.gif", view: "animatedView", tools: "expandTool", edit: false},
                {tag: "unknown", name: "notes.bin", view: "errorView", tools: "", edit: false},
            ]
        }

        function test_types(data) {
            const ids = Object.keys(root.files).map(function(n) { return root.files[n] })
            const popup = makePopup(false, ids, ids.indexOf(root.files[data.name]))
            open(popup, data.name)
            const viewer = popup.viewer
            compare(viewer.view.objectName, data.view)
            compare(viewer.fileName, data.name)
            compare(viewer.editModeEnabled, data.edit)
            compare(shownTools(popup), data.tools)
            compare(popup.keptName, data.name)
            if (data.tag === "tif") {
                // Written back as a TIFF (little-endian "II*\0" or big-endian "MM\0*").
                const bytes = new Uint8Array(findChild(viewer.view, "imageItem").toByteArray())
                const magic = String.fromCharCode(bytes[0], bytes[1])
                verify(magic === "II" || magic === "MM", magic)
            }
            if (data.view === "errorView")
                compare(findChild(viewer.view, "errorText").text, data.name + "\nUnsupported type of file!")
            // Nothing is editable where the page does not allow it.
            viewer.enableEditing = false
            viewer.viewFile(viewer.fileData, data.name)
            compare(viewer.editModeEnabled, false)
            compare(viewer.imageGrayscale, false)
            if (data.tag === "pdf") {
                tryCompare(viewer.view, "initialized", true, 30000)
                wait(500)
                PageScreenshot.waitForRendering(popup.contentItem)
                PageScreenshot.save(popup.contentItem, "file-viewer-pdf")
            }
        }

        function test_photoWithoutName() {
            const popup = makePopup(true, root.photos, 0)
            open(popup)
            compare(popup.viewer.fileName, "")
            compare(popup.viewer.view.objectName, "imageView")
            verify(popup.viewer.editModeEnabled)
            compare(popup.keptName, "")
        }

        function test_preload_data() {
            return [
                {tag: "pdf any case", name: "Report.PDF", view: "pdfView"},
                {tag: "no name", name: undefined, view: "imageView"},
                {tag: "picture", name: "front.png", view: "imageView"},
                {tag: "unknown", name: "notes.bin", view: "imageView"},
            ]
        }

        function test_preload(data) {
            const popup = makePopup(false, [root.files["registration.pdf"]], 0)
            popup.preloadFileViewer(data.name)
            const viewer = popup.viewer
            verify(popup.opened || popup.visible)
            verify(viewer.loading)
            compare(viewer.fileName, "Loading...")
            compare(viewer.view.objectName, data.view)
            compare(shownTools(popup), "")
            // The PDF that arrives takes the PDF view whatever was prepared.
            const loaded = spy(viewer, "loaded")
            viewer.viewerController.viewFile()
            tryVerify(function() { return loaded.count === 1 }, 10000)
            verify(!viewer.loading)
            compare(viewer.view.objectName, "pdfView")
        }

        function test_zoom_data() {
            return [
                {tag: "in from 1", start: 1, dx: 0, dy: 120, ctrl: true, scale: 1.5},
                {tag: "in from 0.75", start: 0.75, dx: 0, dy: 120, ctrl: true, scale: 1},
                {tag: "in from 2", start: 2, dx: 0, dy: 120, ctrl: true, scale: 3},
                {tag: "in at 4", start: 4, dx: 0, dy: 120, ctrl: true, scale: 4},
                {tag: "out from 1", start: 1, dx: 0, dy: -120, ctrl: true, scale: 0.75},
                {tag: "out from 2", start: 2, dx: 0, dy: -120, ctrl: true, scale: 1.5},
                {tag: "out from 4", start: 4, dx: 0, dy: -120, ctrl: true, scale: 3},
                {tag: "out at 0.5", start: 0.5, dx: 0, dy: -120, ctrl: true, scale: 0.5},
                {tag: "horizontal zooms out", start: 1, dx: 120, dy: 0, ctrl: true, scale: 0.75},
                {tag: "no control scrolls", start: 1, dx: 0, dy: -120, ctrl: false, scale: 1},
            ]
        }

        function test_zoom(data) {
            const popup = makePopup(false, [root.files["side.jpg"]], 0)
            open(popup, "side.jpg")
            const viewer = popup.viewer
            viewer.imageScale = data.start
            compare(popup.zoomList.currentText, (data.start * 100) + "%")
            const view = viewer.view
            PageScreenshot.waitForRendering(view)
            mouseWheel(view, view.width / 2, view.height / 2, data.dx, data.dy, Qt.NoButton,
                       data.ctrl ? Qt.ControlModifier : Qt.NoModifier)
            compare(viewer.imageScale, data.scale)
            compare(popup.zoomList.currentText, (data.scale * 100) + "%")
        }

        // Spun fifty times each way, the zoom stays within its list; the list sets it too.
        function test_zoomBounds() {
            const popup = makePopup(false, [root.files["front.png"]], 0)
            open(popup, "front.png")
            const view = popup.viewer.view
            PageScreenshot.waitForRendering(view)
            for (let i = 0; i < 50; ++i)
                mouseWheel(view, 100, 100, 0, 120, Qt.NoButton, Qt.ControlModifier)
            compare(popup.viewer.imageScale, 4)
            for (let i = 0; i < 50; ++i)
                mouseWheel(view, 100, 100, 0, -120, Qt.NoButton, Qt.ControlModifier)
            compare(popup.viewer.imageScale, 0.5)
            popup.zoomList.activated(3)
            compare(popup.viewer.imageScale, 1.5)

            // A 30 MB picture is shown fitted, like any other.
            const big = DocumentSamples.image(3400, 3000, "BMP")
            verify(big.byteLength > 30000000)
            const loaded = spy(popup.viewer, "loaded")
            popup.viewer.imageScale = 1
            popup.showFile(big, "big.bmp")
            compare(loaded.count, 1)
            const item = findChild(popup.viewer.view, "imageItem")
            compare(item.height, 600)
            compare(item.width, 680)
            verify(popup.viewer.editModeEnabled)
        }

        function test_steps() {
            // Files no earlier test has fetched: every step goes to the server.
            const ids = [upload(root.filesModel, root.filesModel.addFile, "one.png", DocumentSamples.image(200, 150, "PNG")),
                         upload(root.filesModel, root.filesModel.addFile, "two.jpg", DocumentSamples.image(150, 200, "JPEG")),
                         upload(root.filesModel, root.filesModel.addFile, "three.pdf", DocumentSamples.pdf(["Three"])),
                         upload(root.filesModel, root.filesModel.addFile, "four.png", DocumentSamples.image(90, 90, "PNG"))]
            const file = function(index) { return root.filesModel.path + "/" + ids[index] + "/file" }
            const popup = makePopup(false, ids.slice(0, 3), 0)
            open(popup, "one.png")
            const viewer = popup.viewer
            const c = viewer.viewerController
            verify(viewer.activeFocus)
            keyClick(Qt.Key_Left)
            compare(c.currentIndex, 0)

            // Quick steps with held replies: the current file stays until the next
            // is there, and only the file now current is shown.
            PageStandIn.script("GET", file(1), [{"pass": true, "delayMs": 600}])
            PageStandIn.script("GET", file(2), [{"pass": true, "delayMs": 200}])
            const loaded = spy(viewer, "loaded")
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Right)
            compare(c.currentIndex, 2)
            compare(viewer.fileName, "one.png")
            tryCompare(viewer, "fileName", "three.pdf", 10000)
            wait(800)
            compare(viewer.fileName, "three.pdf")
            compare(loaded.count, 1)
            keyClick(Qt.Key_Right)
            compare(c.currentIndex, 2)
            keyClick(Qt.Key_Left)
            tryCompare(viewer, "fileName", "two.jpg", 10000)

            // A download that fails in the middle: the error leaves, the popup stays
            // and the file on screen stays.
            const errors = spy(popup, "error")
            c.idList = ids
            c.currentIndex = 2
            PageStandIn.script("GET", file(3), [{"status": 500, "body": {"error": "Storage is down"}}])
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Right)
            compare(c.currentIndex, 3)
            tryVerify(function() { return errors.count === 1 }, 10000)
            verify(popup.visible)
            compare(viewer.fileName, "two.jpg")
        }

        function test_oneFile() {
            const popup = makePopup(false, [root.files["front.png"]], 0)
            open(popup, "front.png")
            const c = popup.viewer.viewerController
            verify(!c.showButtons)
            const next = findChild(popup.viewer, "nextZoneButton")
            mouseMove(popup.viewer, popup.viewer.width - 40, popup.viewer.height / 2)
            verify(!next.visible)
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Left)
            compare(c.currentIndex, 0)
        }

        function test_stepButtons() {
            const ids = [root.files["front.png"], root.files["side.jpg"]]
            const popup = makePopup(false, ids, 0)
            open(popup, "front.png")
            const viewer = popup.viewer
            const next = findChild(viewer, "nextZoneButton")
            const previous = findChild(viewer, "previousZoneButton")
            const content = findChild(viewer, "fileContent")
            mouseMove(content, content.width - 30, content.height / 2)
            tryVerify(function() { return next.visible })
            mouseMove(content, 30, content.height / 2)
            tryVerify(function() { return !next.visible })
            verify(!previous.visible) // at the first file
            mouseMove(content, content.width - 30, content.height / 2)
            tryVerify(function() { return next.visible })
            mouseClick(next)
            compare(viewer.viewerController.currentIndex, 1)
            tryCompare(viewer, "fileName", "side.jpg", 10000)
        }

        function selectionOf(viewer) {
            return findChild(viewer.view, "cropSelection")
        }

        // Edit, crop, brighten and approve: one multipart PUT to the file on screen,
        // the stored picture changed; reopened, the change is what shows.
        function test_editCropApprove() {
            const popup = makePopup(true, root.photos, 0)
            open(popup)
            const viewer = popup.viewer
            const id = root.photos[0]
            mouseClick(tool(popup, "editTool"))
            verify(viewer.isEditMode)
            verify(!popup.closeButtonVisible)
            compare(shownTools(popup), "zoomList rotateRightTool rotateLeftTool editTool contrastTool brightnessTool grayscaleTool"
                    + " cropTool eraseTool approveTool discardTool")
            const selection = selectionOf(viewer)
            verify(selection.visible)
            const item = findChild(viewer.view, "imageItem")
            compare(selection.width, item.width)
            selection.width = item.width / 2
            selection.height = item.height / 2
            PageScreenshot.waitForRendering(popup.contentItem)
            PageScreenshot.save(popup.contentItem, "file-viewer-edit-selection")
            mouseClick(tool(popup, "cropTool"))
            compare(selection.width, item.width) // over the whole, new picture
            mouseClick(tool(popup, "brightnessTool"))
            popup.brightnessSlider.value = 60
            popup.brightnessSlider.moved()
            compare(viewer.imageBrightness, 60)

            // A step whose file has not arrived yet: the edit still goes to the shown photo.
            PageStandIn.script("GET", root.photosModel.path + "/" + root.photos[1] + "/photo", [{"pass": true, "delayMs": 1500}])
            keyClick(Qt.Key_Right)
            compare(viewer.viewerController.currentIndex, 1)
            const before = PageStandIn.requests("/photos/" + id, "PUT")
            const other = PageStandIn.requests("/photos/" + root.photos[1], "PUT")
            mouseClick(tool(popup, "approveTool"))
            tryVerify(function() { return !viewer.isEditMode }, 10000)
            compare(PageStandIn.requests("/photos/" + id, "PUT"), before + 1)
            compare(PageStandIn.requests("/photos/" + root.photos[1], "PUT"), other)
            const stored = TruckAttachments.picture(PageStandIn.content(root.photosModel.path + "/" + id + "/photo"))
            compare(stored.width, 400)
            compare(stored.height, 300)
            compare(viewer.imageBrightness, 0)
            compare(popup.brightnessSlider.visible, false)

            // Reopened: the stored, changed photo.
            tryVerify(function() { return viewer.viewerController.currentIndex === 1 && !viewer.loading })
            popup.close()
            popup.viewerController.currentIndex = 0
            open(popup)
            compare(findChild(viewer.view, "imageItem").format(), "jpeg")
            compare(TruckAttachments.picture(viewer.fileData).width, 400)
        }

        // A failed upload keeps the picture editable and changes nothing stored.
        function test_failedUpload() {
            const popup = makePopup(false, [root.files["front.png"]], 0)
            open(popup, "front.png")
            const viewer = popup.viewer
            const path = root.filesModel.path + "/" + root.files["front.png"]
            const stored = PageStandIn.content(path + "/file")
            mouseClick(tool(popup, "editTool"))
            mouseClick(tool(popup, "grayscaleTool"))
            verify(viewer.imageGrayscale)
            PageStandIn.script("PUT", path, [{"status": 500, "body": {"error": "Disk full"}}])
            const errors = spy(popup, "error")
            mouseClick(tool(popup, "approveTool"))
            tryVerify(function() { return errors.count === 1 }, 10000)
            verify(String(errors.signalArguments[0][0]) !== "")
            verify(viewer.isEditMode)
            verify(viewer.imageGrayscale)
            verify(popup.visible)
            compare(PageStandIn.content(path + "/file"), stored)
        }

        function test_panel() {
            const popup = makePopup(false, [root.files["front.png"]], 0)
            open(popup, "front.png")
            const viewer = popup.viewer
            mouseClick(tool(popup, "editTool"))
            mouseClick(tool(popup, "contrastTool"))
            verify(popup.contrastSlider.visible)
            compare(viewer.headerMargin, 25)
            mouseClick(tool(popup, "brightnessTool"))
            verify(!popup.contrastSlider.visible)
            verify(popup.brightnessSlider.visible)
            compare(viewer.headerMargin, 25)
            mouseClick(tool(popup, "brightnessTool"))
            compare(viewer.headerMargin, 0)

            // The eraser waits for pending changes; then closes both sliders.
            const eraser = tool(popup, "eraseTool")
            viewer.imageContrast = 40
            mouseClick(eraser)
            verify(!viewer.eraseTool)
            compare(eraser.toolTipText, "Please save current changes first")
            viewer.imageContrast = 0
            compare(eraser.toolTipText, "")
            mouseClick(tool(popup, "contrastTool"))
            mouseClick(eraser)
            verify(viewer.eraseTool)
            verify(!popup.contrastSlider.visible)
            compare(viewer.headerMargin, 50)
            verify(!selectionOf(viewer).visible)
            popup.greySlider.value = 255
            popup.greySlider.moved()
            compare(String(viewer.eraseColor), "#ffffff")
            popup.brushSlider.value = 30
            compare(viewer.eraseSize, 30)
            mouseMove(findChild(viewer.view, "imageItem"), 100, 100)
            PageScreenshot.waitForRendering(popup.contentItem)
            PageScreenshot.save(popup.contentItem, "file-viewer-eraser")
            // Crop with the eraser on only turns it off.
            const item = findChild(viewer.view, "imageItem")
            const width = item.width
            mouseClick(tool(popup, "cropTool"))
            verify(!viewer.eraseTool)
            compare(item.width, width)
            verify(selectionOf(viewer).visible)

            // Steps keep the panel; a new download resets it.
            mouseClick(tool(popup, "contrastTool"))
            popup.contrastSlider.value = 30
            popup.contrastSlider.moved()
            popup.viewerController.moveNext()
            compare(popup.contrastSlider.value, 30)
            popup.preloadFileViewer("front.png")
            compare(popup.contrastSlider.value, 0)
            compare(viewer.imageContrast, 0)
            compare(viewer.headerMargin, 0)
            compare(popup.brushSlider.value, 18)
        }

        function test_turnsAndWindow() {
            const popup = makePopup(false, [root.files["side.jpg"]], 0)
            open(popup, "side.jpg")
            const close = findChild(popup.contentItem, "popupCloseButton")
            verify(close.visible)
            mouseClick(tool(popup, "editTool"))
            verify(!close.visible)
            mouseClick(tool(popup, "discardTool"))
            verify(close.visible)
            for (let i = 0; i < 5; ++i)
                mouseClick(tool(popup, "rotateRightTool"))
            compare(popup.viewer.imageRotation, 450)
            mouseClick(tool(popup, "expandTool"))
            tryVerify(function() { return !popup.visible })
            compare(popup.viewer.imageRotation, 0)
            const window = WindowFactory.windowsList[WindowFactory.windowsList.length - 1]
            compare(window.title, "side.jpg")
            compare(window.page.imageRotation, 450)
        }

        function test_print() {
            const popup = makePopup(false, [root.files["registration.pdf"]], 0)
            open(popup, "registration.pdf")
            const print = tool(popup, "printTool")
            verify(print.visible)
            mouseClick(print)
            tryVerify(function() { return PrintHelper.printEnabled && DocumentSamples.pdfPages(root.printed) === 1 }, 30000)
        }

        function test_errors() {
            const popup = makePopup(false, ["not a number"], 0)
            const errors = spy(popup, "error")
            popup.viewFile("x.png")
            tryVerify(function() { return errors.count === 1 })
            verify(popup.visible)
            verify(popup.viewer.loading)
            popup.viewer.viewFile(undefined, "x.png")
            compare(errors.count, 2)
            compare(errors.signalArguments[1][0], "The file is corrupted!")
            tryVerify(function() { return !popup.visible })
        }

        // The record window grows with the popup and comes back; the table views tell theirs.
        function test_sizeReports() {
            const window = WindowFactory.createWindow("../EditViewPage", {"name": "trucks"})
            verify(window)
            WindowFactory.showWindow(window)
            const page = window.page
            const reports = spy(page, "popupOpened")
            const width = window.width
            page.editModel.showFile(DocumentSamples.image(1200, 900, "PNG"), "big.png")
            tryVerify(function() { return reports.count >= 1 })
            const popup = page.fileViewerPopup
            verify(popup.visible)
            compare(reports.signalArguments[0][0], true)
            tryVerify(function() { return window.width >= popup.width + 50 && window.height >= popup.height + 50 })
            popup.close()
            tryVerify(function() { return reports.signalArguments[reports.count - 1][0] === false })
            tryCompare(window, "width", width)

            const views = createTemporaryObject(viewsComponent, root)
            root.filesModel.select()
            root.photosModel.select()
            tryVerify(function() { return root.filesModel.idList.length > 0 && root.photosModel.idList.length > 0 }, 10000)
            for (const view of [views.filesView, views.photosView]) {
                const told = spy(view, "popupOpened")
                if (view === views.photosView) {
                    findChild(view, "photosGrid").currentIndex = 0
                    view.viewFile()
                } else {
                    const table = findChild(view, "filesTable")
                    table.currentRow = 0
                    findChild(view, "viewFile").clicked()
                }
                tryVerify(function() { return told.count >= 1 }, 10000)
                compare(told.signalArguments[0][0], true)
                verify(told.signalArguments[0][1] >= 800)
                keyClick(Qt.Key_Escape)
                tryVerify(function() { return told.signalArguments[told.count - 1][0] === false })
                compare(told.signalArguments[told.count - 1][1], 0)
            }
        }
    }
}
