import QtQuick
import QtTest
import tms.test 1.0
import tms.utils 1.0
import "qrc:/qml/pages" as Pages

// The PDF view page as the file viewer uses it: documents handed over with
// loadData are shown by our pdf.js viewer in a real window.
Item {
    id: root

    width: 800
    height: 600

    Component {
        id: pdfPage

        Pages.PdfViewPage {
            width: root.width
            height: root.height
        }
    }

    TestCase {
        name: "PdfViewPage"
        when: windowShown

        function init() {
            failOnWarning(/PdfViewPage\.qml/)
        }

        function webView(page) {
            return findChild(page, "pdfWebView")
        }

        // The result of a script run in the viewer.
        function js(page, script) {
            let done = false
            let result
            webView(page).runJavaScript(script, function(value) { result = value; done = true })
            tryVerify(function() { return done }, 10000, script)
            return result
        }

        function openPage() {
            const page = createTemporaryObject(pdfPage, root)
            verify(page)
            tryCompare(page, "initialized", true, 30000)
            return page
        }

        // Waits until the viewer shows a document of that many pages, each drawn.
        function waitForDocument(page, pages) {
            tryVerify(function() {
                return js(page, "PDFViewerApplication.pdfDocument ? PDFViewerApplication.pdfDocument.numPages : 0") === pages
                    && js(page, "document.querySelectorAll('.page[data-loaded]').length") >= 1
            }, 30000, "the document is shown")
        }

        // Grey levels of the viewer's middle column: the page is white with black
        // content, the viewer's background neither.
        function pageArea(page) {
            const view = webView(page)
            PageScreenshot.waitForRendering(view)
            const image = grabImage(view)
            let white = 0
            let black = 0
            for (let y = 40; y < view.height; y += 4) {
                for (let x = view.width / 4; x < view.width * 3 / 4; x += 4) {
                    const colour = image.pixel(x, y)
                    const grey = (colour.r + colour.g + colour.b) / 3 * 255
                    if (grey > 245)
                        ++white
                    else if (grey < 30)
                        ++black
                }
            }
            return {white: white, black: black}
        }

        function test_dataBeforeLoadIsShown() {
            const page = createTemporaryObject(pdfPage, root)
            page.loadData(DocumentSamples.pdf(["First page", "Second page"]))
            verify(!page.initialized)
            tryCompare(page, "initialized", true, 30000)
            waitForDocument(page, 2)
            tryVerify(function() { const area = pageArea(page); return area.white > 100 && area.black > 100 }, 10000)
            compare(js(page, "getComputedStyle(document.getElementById('print')).display"), "none")
            PageScreenshot.save(page, "pdf-view-two-pages")
        }

        function test_pngBecomesOnePage() {
            const page = openPage()
            page.loadData(DocumentSamples.image(400, 300, "PNG"))
            waitForDocument(page, 1)
            tryVerify(function() { return pageArea(page).white > 100 }, 10000)
            PageScreenshot.save(page, "pdf-view-png")
        }

        function test_unsupportedBytesAreCorrupted() {
            const page = openPage()
            const notifier = findChild(page, "pdfNotifier")
            page.loadData(DocumentSamples.pdf(["Shown before"]))
            waitForDocument(page, 1)
            verify(!notifier.visible)
            page.loadData(DocumentSamples.animatedGif())
            tryCompare(notifier, "visible", true, 10000)
            compare(notifier.text, "The file is corrupted!")
            // The viewer keeps the document it had.
            compare(js(page, "PDFViewerApplication.pdfDocument.numPages"), 1)
            PageScreenshot.save(page, "pdf-view-corrupted")
        }

        // A document that cannot be shown is reported also on a page that showed nothing yet.
        function test_firstLoadFails() {
            const page = createTemporaryObject(pdfPage, root)
            const notifier = findChild(page, "pdfNotifier")
            page.loadData(DocumentSamples.animatedGif())
            tryCompare(page, "initialized", true, 30000)
            tryCompare(notifier, "visible", true, 10000)
            compare(notifier.text, "The file is corrupted!")
        }

        function test_sameBytesDrawnOnce() {
            const page = openPage()
            js(page, "window.drawn = 0; const show = window.qpdf_ShowPdfFile;"
                     + "window.qpdf_ShowPdfFile = function(data) { ++window.drawn; show(data); }; true")
            // One sample given twice: two samples made apart may differ in their creation
            // time when a second passes between them.
            const first = DocumentSamples.pdf(["Same"])
            page.loadData(first)
            page.loadData(first)
            waitForDocument(page, 1)
            compare(js(page, "window.drawn"), 1)
            page.loadData(DocumentSamples.pdf(["Other", "pages"]))
            waitForDocument(page, 2)
            compare(js(page, "window.drawn"), 2)
        }

        // Neither a link of the document nor a script sends the viewer elsewhere.
        function test_fileLinkGoesNowhere() {
            const page = openPage()
            const view = webView(page)
            const viewer = view.url.toString()
            page.loadData(DocumentSamples.linkPdf("file:///etc/hostname"))
            waitForDocument(page, 1)
            const navigations = createTemporaryObject(signalSpy, root, {target: view, signalName: "navigationRequested"})
            mouseClick(view, view.width / 2, view.height / 2)
            js(page, "window.location.href = 'qrc:/3rdparty/pdfjs/viewer.css'; true")
            navigations.wait(10000)
            js(page, "window.open('file:///etc/hostname'); true")
            // The viewer is still there and holds its document.
            compare(js(page, "PDFViewerApplication.pdfDocument.numPages"), 1)
            compare(view.url.toString(), viewer)
            verify(!view.loading)
        }
    }

    Component {
        id: signalSpy

        SignalSpy {}
    }
}
