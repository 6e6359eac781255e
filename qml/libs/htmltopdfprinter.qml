import QtQuick
import QtWebEngine

// The HTML printer's page: one hidden web view that loads a page and prints it to
// a PDF file or into memory; finished(pdf) carries true/false or the PDF bytes.
Item {
    id: root

    signal finished(var pdf)

    // pageSize is a QPageSize id, which the view hands on as it is: its own page
    // size names (WebEngineView.A4) count from another start and give other pages.
    function printToPdf(data, orientation, filePath, pageSize) {
        d.pageOrientation = orientation
        d.filePath = filePath
        d.pageSize = pageSize
        if (d.isLocalFile(data))
            webEngine.url = data
        else
            webEngine.loadHtml(data.toString())
    }

    width: 800
    height: 600
    visible: false

    QtObject {
        id: d

        property var pageOrientation: 0
        property var filePath: ""
        property int pageSize: 0

        function isLocalFile(url) {
            return String(url).startsWith("file:///")
        }

        // The local path of a file URL: its prefix gone and its escapes ("%23" for
        // "#", "%25" for "%") read back, so the file is written under its own name.
        function removeFilePrefix(urlString) {
            const text = String(urlString)
            if (Qt.platform.os === "windows" && text.startsWith("file:///"))
                return decodeURIComponent(text.substring(8))
            if (text.startsWith("file://"))
                return decodeURIComponent(text.substring(7))
            return text
        }

        function layoutOrientation() {
            return d.pageOrientation === 1 ? WebEngineView.Landscape : WebEngineView.Portrait
        }
    }

    Timer {
        id: printTimer

        interval: 0
        onTriggered: {
            if (d.isLocalFile(d.filePath)) {
                webEngine.printToPdf(d.removeFilePrefix(d.filePath), d.pageSize, d.layoutOrientation())
            } else {
                webEngine.printToPdf(function(result) { root.finished(result) }, d.pageSize,
                                     d.layoutOrientation())
            }
        }
    }

    WebEngineView {
        id: webEngine

        anchors.fill: parent
        settings.localContentCanAccessFileUrls: true
        settings.localContentCanAccessRemoteUrls: true
        onLoadingChanged: function(loadRequest) {
            if (loadRequest.status === WebEngineView.LoadSucceededStatus)
                printTimer.start()
            else if (loadRequest.status === WebEngineView.LoadFailedStatus)
                root.finished(d.isLocalFile(d.filePath) ? false : "")
        }
        onPdfPrintingFinished: function(filePath, success) { root.finished(success) }
    }
}
