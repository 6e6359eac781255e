import QtQuick
import QtTest
import tms.test 1.0
import tms.utils 1.0

// A file in its own window, as the file viewer popup's enlarge button opens it:
// a truck's PDF and a photo, zoomed, turned and printed to a PDF printer.
Item {
    id: root

    width: 200
    height: 200

    property string printed

    Component {
        id: signalSpy

        SignalSpy {}
    }

    TestCase {
        name: "FileWindow"
        when: windowShown

        // The printer is set up before anything in this engine reads the printers.
        function initTestCase() {
            root.printed = DocumentSamples.usePdfPrinter()
        }

        function cleanupTestCase() {
            DocumentSamples.useSystemPrinters()
        }

        function init() {
            failOnWarning(/FileViewerPage\.qml|PdfViewPage\.qml|WindowFactory\.qml/)
        }

        function closeWindows() {
            for (const window of WindowFactory.windowsList) {
                if (window) {
                    window.d.forceClose = true
                    window.close()
                }
            }
            WindowFactory.windowsList = []
        }

        function cleanup() {
            closeWindows()
        }

        function open(data, name) {
            const window = WindowFactory.fileWindow(data, name, 0)
            verify(window !== null)
            verify(window.visible)
            compare(window.title, name)
            compare(window.width, 800)
            compare(window.height, 600)
            verify(!window.saveWindowState)
            return window
        }

        // The result of a script run in the PDF viewer.
        function js(view, script) {
            let done = false
            let result
            findChild(view, "pdfWebView").runJavaScript(script, function(value) { result = value; done = true })
            tryVerify(function() { return done }, 10000, script)
            return result
        }

        function test_truckPdf() {
            const window = open(DocumentSamples.pdf(["Truck registration", "Inspection report"]), "T101 registration.pdf")
            const page = window.page
            compare(page.fileType, 1)
            tryCompare(page.view, "initialized", true, 30000)
            verify(!page.toolBar.visible)
            tryVerify(function() {
                return js(page.view, "PDFViewerApplication.pdfDocument ? PDFViewerApplication.pdfDocument.numPages : 0") === 2
                    && js(page.view, "document.querySelectorAll('.page[data-loaded]').length") >= 1
            }, 30000, "both pages shown")
            wait(200)
            PageScreenshot.waitForRendering(window.contentItem)
            PageScreenshot.save(window.contentItem, "file-window-pdf")
        }

        function test_photo() {
            const window = open(DocumentSamples.image(1600, 1200, "JPEG"), "T101 front.jpg")
            const page = window.page
            compare(page.fileType, 2)
            tryVerify(function() { return page.view && page.view.imageItem.width > 0 }, 10000)
            compare(page.imageScale, 1)

            // The selector, then Control and the wheel.
            const selector = page.zoomSelector
            selector.currentIndex = 3
            selector.activated(3)
            compare(page.imageScale, 1.5)
            mouseWheel(page.view, page.view.width / 2, page.view.height / 2, 0, 120, Qt.NoButton, Qt.ControlModifier)
            compare(page.imageScale, 2)
            compare(selector.currentText, "200%")

            // Turned to the right, then printed on the PDF printer: one page.
            const bar = page.toolBar
            PageScreenshot.waitForRendering(bar)
            mouseClick(findChild(bar, "rotateRightButton"))
            compare(page.imageRotation, 90)
            const print = findChild(bar, "printButton")
            verify(print.visible)
            const finished = createTemporaryObject(signalSpy, root, {target: PrintHelper, signalName: "printEnabledChanged"})
            mouseClick(print)
            tryVerify(function() { return PrintHelper.printEnabled && DocumentSamples.pdfPages(root.printed) === 1 }, 30000)
            verify(finished.count >= 2)
            PageScreenshot.waitForRendering(window.contentItem)
            PageScreenshot.save(window.contentItem, "file-window-photo")
        }
    }
}
