import QtQuick
import QtTest
import tms.test 1.0
import tms.utils 1.0
import "qrc:/qml/pages" as Pages

// The file viewer page in a window of 800 x 600, as the window factory opens it.
Item {
    id: root

    width: 800
    height: 600

    Component {
        id: viewerPage

        Pages.FileViewerPage {
            width: root.width
            height: root.height
        }
    }

    Component {
        id: signalSpy

        SignalSpy {}
    }

    TestCase {
        name: "FileViewerPage"
        when: windowShown

        function init() {
            failOnWarning(/FileViewerPage\.qml|PdfViewPage\.qml/)
        }

        function cleanup() {
            PrintHelper.printEnabled = true
        }

        // A page showing the file, with the spies of its outcome signals.
        function show(data, name) {
            const page = createTemporaryObject(viewerPage, root)
            verify(page)
            const loaded = createTemporaryObject(signalSpy, root, {target: page, signalName: "loaded"})
            const error = createTemporaryObject(signalSpy, root, {target: page, signalName: "error"})
            page.viewFile(data, name)
            return {page: page, loaded: loaded, error: error}
        }

        function showImage(width, height) {
            const shown = show(DocumentSamples.image(width, height, "JPEG"), "photo.jpg")
            const page = shown.page
            tryVerify(function() { return page.view && page.view.imageItem.width > 0 }, 10000)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.waitForRendering(page.toolBar)
            return page
        }

        function test_pdfWithoutToolBar() {
            const shown = show(DocumentSamples.pdf(["Bill of lading"]), "bol.pdf")
            const page = shown.page
            compare(shown.loaded.count, 1)
            compare(shown.error.count, 0)
            compare(page.fileType, 1)
            compare(page.initialWidth, 800)
            compare(page.initialHeight, 600)
            verify(!page.toolBar.visible)
            tryCompare(page.view, "initialized", true, 30000)
            compare(page.view.width, 800)
            compare(page.view.helper.rawData.byteLength > 0, true)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "file-viewer-pdf")
        }

        function test_imageToolBar() {
            const page = showImage(1600, 1200)
            compare(page.fileType, 2)
            compare(page.initialWidth, -1)
            compare(page.initialHeight, -1)
            const bar = page.toolBar
            verify(bar.visible)
            compare(bar.width, 175)
            compare(bar.height, 23)
            compare(bar.opacity, 0.8)
            compare(bar.y, 5)
            compare(bar.x + bar.width, root.Window.window.contentItem.width - 20)
            verify(findChild(bar, "rotateRightButton").visible)
            verify(findChild(bar, "rotateLeftButton").visible)
            compare(findChild(bar, "printButton").visible, PrintHelper.printerAvailable)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "file-viewer-image")
        }

        // Turning takes clicks only while printing is ready, and is not wrapped.
        function test_turnButtons() {
            const page = showImage(400, 300)
            const right = findChild(page.toolBar, "rotateRightButton")
            const left = findChild(page.toolBar, "rotateLeftButton")
            mouseClick(right)
            compare(page.imageRotation, 90)
            mouseClick(right)
            mouseClick(right)
            mouseClick(right)
            compare(page.imageRotation, 360)
            PrintHelper.printEnabled = false
            mouseClick(left)
            compare(page.imageRotation, 360)
            PrintHelper.printEnabled = true
            mouseClick(left)
            compare(page.imageRotation, 270)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "file-viewer-turned")
        }

        function test_fitScale_data() {
            return [
                {tag: "fits 800 x 600", width: 800, height: 600, scale: 1, entry: "100%"},
                {tag: "narrowed to 400", width: 400, height: 600, scale: 0.5, entry: "50%"},
                {tag: "narrowed to 320", width: 320, height: 600, scale: 0.4, entry: ""},
            ]
        }

        function test_fitScale(data) {
            const page = showImage(1600, 1200)
            compare(page.view.imageItem.width, 800)
            compare(page.view.imageItem.height, 600)
            page.width = data.width
            page.height = data.height
            compare(page.imageScale, data.scale)
            compare(page.zoomSelector.currentIndex >= 0 ? page.zoomSelector.currentText : "", data.entry)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "file-viewer-fit-" + data.width)
        }

        function test_wheel_data() {
            return [
                {tag: "up from 1", from: 1, delta: 120, control: true, to: 1.5},
                {tag: "up from 0.5", from: 0.5, delta: 120, control: true, to: 0.75},
                {tag: "up from 3", from: 3, delta: 120, control: true, to: 4},
                {tag: "up from 4", from: 4, delta: 120, control: true, to: 4},
                {tag: "down from 1", from: 1, delta: -120, control: true, to: 0.75},
                {tag: "down from 0.75", from: 0.75, delta: -120, control: true, to: 0.5},
                {tag: "down from 0.5", from: 0.5, delta: -120, control: true, to: 0.5},
                {tag: "down from 3", from: 3, delta: -120, control: true, to: 2},
                {tag: "without Control", from: 1, delta: 120, control: false, to: 1},
            ]
        }

        function test_wheel(data) {
            const page = showImage(400, 300)
            page.imageScale = data.from
            mouseWheel(page.view, page.view.width / 2, page.view.height / 2, 0, data.delta, Qt.NoButton,
                       data.control ? Qt.ControlModifier : Qt.NoModifier)
            compare(page.imageScale, data.to)
        }

        function test_selector_data() {
            return [
                {tag: "50%", index: 0, scale: 0.5},
                {tag: "150%", index: 3, scale: 1.5},
                {tag: "400%", index: 6, scale: 4},
            ]
        }

        function test_selector(data) {
            const page = showImage(400, 300)
            const selector = page.zoomSelector
            compare(selector.count, 7)
            compare(selector.currentText, "100%")
            selector.currentIndex = data.index
            selector.activated(data.index)
            compare(page.imageScale, data.scale)
            compare(selector.currentText, data.tag)
        }

        function test_gifPlays() {
            const shown = show(DocumentSamples.animatedGif(), "truck.gif")
            const page = shown.page
            compare(page.fileType, 3)
            compare(shown.loaded.count, 1)
            verify(!page.toolBar.visible)
            const animation = findChild(page, "animatedImage")
            tryCompare(animation, "status", Image.Ready, 5000)
            tryCompare(animation, "frameCount", 2, 5000)
            verify(animation.playing)
            compare(animation.x, 0)
            compare(animation.y, 0)
            const frame = animation.currentFrame
            tryVerify(function() { return animation.currentFrame !== frame }, 5000)
        }

        // The name decides: TIFF bytes named ".tif" are a still image.
        function test_tiffByName() {
            const shown = show(DocumentSamples.image(200, 100, "TIFF"), "scan.tif")
            const page = shown.page
            compare(page.fileType, 2)
            tryCompare(page.view.imageItem, "width", 200, 5000)
            compare(page.view.imageItem.height, 100)
        }

        function test_errors_data() {
            return [
                {tag: "no data", data: undefined, name: "a.pdf", text: "The file is corrupted!"},
                {tag: "text file", data: "plain words", name: "notes.txt", text: "Unsupported type of file!"},
                {tag: "word document named pdf", data: "PK\u0003\u0004 not a pdf", name: "",
                 text: "Unsupported type of file!"},
            ]
        }

        function test_errors(data) {
            const shown = show(data.data, data.name)
            compare(shown.error.count, 1)
            compare(shown.error.signalArguments[0][0], data.text)
            compare(shown.loaded.count, 0)
            verify(!shown.page.toolBar.visible)
            compare(shown.page.initialWidth, -1)
        }
    }
}
