import QtQuick
import QtQuick.Controls as Controls
import Qt.labs.platform as Platform
import tms.dialogs 1.0
import "qrc:/qml/components" as C
import "qrc:/qml/components/dialogs" as Dialogs

// The base of every report window: the page's report model as its controller,
// the message strip for the controller's errors, the "Export to file" dialog
// that hands the chosen file to the controller, and the progress of a PDF
// export with its Cancel. A summary's background print shows no progress.
C.Page {
    id: root

    required property QtObject controller
    readonly property alias notifier: notifier
    readonly property alias exportToFileDialog: exportDialog

    minimumWidth: 600
    minimumHeight: 500
    preferredWidth: 1100
    preferredHeight: 600

    Connections {
        target: root.controller

        function onStartPdfPrinting() {
            // The summary prints in the background; an export's dialog stays as it is.
            if (root.controller.summarizing)
                return
            printer.target = root.controller.reportBuilder()
            progressDialog.value = 0
            progressDialog.open()
        }
    }

    // Follows the builder of the newest export.
    Connections {
        id: printer

        target: null
        ignoreUnknownSignals: true

        function onPdfPrintingProgress(progress) {
            progressDialog.value = progress
        }

        function onPdfPrintingFinished(success) {
            progressDialog.close()
        }
    }

    C.MessageNotifier {
        id: notifier

        objectName: "reportNotifier"
    }

    FileSaveDialog {
        id: exportDialog

        objectName: "exportToFileDialog"
        title: qsTr("Export to file")
        folder: Platform.StandardPaths.writableLocation(Platform.StandardPaths.HomeLocation)
        onAccepted: root.controller.exportToFile(fileUrl)
    }

    Dialogs.ProgressDialog {
        id: progressDialog

        objectName: "pdfProgressDialog"
        parent: root
        anchors.centerIn: undefined
        x: Math.round((root.width - width) / 2)
        y: Math.round((root.height - height) / 2)
        title: qsTr("Exporting to PDF...")
        messageText: qsTr("Processing ") + Math.round(value) + "%"
        from: 0
        to: 100
        onRejected: {
            if (printer.target)
                printer.target.cancelPdfPrinting()
            close()
        }
    }
}
