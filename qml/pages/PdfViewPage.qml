import QtQuick
import QtWebChannel
import QtWebEngine
import tms.items 1.0
import tms.utils 1.0
import "qrc:/qml/components" as C

// Shows a PDF (or an image turned into one) in our pdf.js viewer. Data given
// before the viewer has loaded is drawn once it has.
C.Page {
    id: root

    property bool showPrintButton: false
    property bool printButtonEnabled: PrintHelper.printEnabled
    readonly property alias initialized: webView.initialized
    readonly property alias helper: pdfHelper

    function loadData(fileData) {
        pdfHelper.viewPdf(fileData)
    }

    function loadFile(filePath) {
        pdfHelper.viewPdfFile(filePath)
    }

    function drawPDF(fileData) {
        if (!webView.initialized)
            return
        if (fileData === "") {
            notifier.showError(qsTr("The file is corrupted!"))
            return
        }
        // Base64 holds no quote character.
        webView.runJavaScript("qpdf_ShowPdfFile('" + fileData + "')")
    }

    implicitWidth: 800
    implicitHeight: 600

    onPrintButtonEnabledChanged: {
        if (webView.initialized)
            webView.runJavaScript("setPrintEnabled(%1)".arg(root.printButtonEnabled ? 1 : 0))
    }

    PdfViewHelper {
        id: pdfHelper

        onRawDataChanged: {
            if (webView.initialized)
                root.drawPDF(pdfHelper.fileData)
            else
                webView.drawPending = true
        }
    }

    QtObject {
        id: printBridge

        WebChannel.id: "printBridge"

        function printDoc() {
            PrintHelper.printFile(pdfHelper.rawData)
        }
    }

    WebChannel {
        id: channel

        registeredObjects: [printBridge]
    }

    WebEngineView {
        id: webView

        readonly property url viewerUrl: "qrc:/3rdparty/pdfjs/viewer.html"
        property bool initialized: false
        // Data (or a failure) came before the viewer was ready.
        property bool drawPending: false

        objectName: "pdfWebView"
        anchors.fill: parent
        webChannel: channel
        url: viewerUrl

        onLoadingChanged: function(request) {
            if (initialized || loadProgress !== 100)
                return
            initialized = true
            if (drawPending)
                root.drawPDF(pdfHelper.fileData)
            if (!root.showPrintButton)
                runJavaScript("setPrintVisible(%1)".arg(false))
        }
        // The viewer never leaves its page: web links open in the system browser,
        // anything else goes nowhere.
        onNavigationRequested: function(request) {
            if (!initialized && request.url.toString() === viewerUrl.toString())
                return
            request.reject()
            root.openLink(request.url)
        }
        onNewWindowRequested: function(request) {
            root.openLink(request.requestedUrl)
        }
        onContextMenuRequested: function(request) {
            request.accepted = true
        }
        onJavaScriptDialogRequested: function(request) {
            request.accepted = true
            request.dialogReject()
        }
    }

    C.MessageNotifier {
        id: notifier

        objectName: "pdfNotifier"
    }

    // Only http and https leave the program.
    function openLink(url) {
        const text = url.toString()
        if (/^https?:\/\//i.test(text))
            Qt.openUrlExternally(url)
    }
}
