import QtQuick
import QtQuick.Controls as Controls
import QtTest
import Qt.labs.platform as Platform
import tms.enums 1.0
import tms.test 1.0
import "qrc:/qml/pages/reports" as Reports

// The report frame over a small controller of the test: the export dialog's name
// and filters, the PDF progress dialog and its Cancel, and the calculate button.
Item {
    id: root

    width: 1100
    height: 600

    // The frame's side of a report model.
    Component {
        id: controllerComponent

        QtObject {
            property int progress: -1
            property bool summarizing: false
            property bool exportEnabled: true
            property bool summaryEnabled: false
            property string smartSummary
            property QtObject builder: null
            property var exported: []
            property int calculations: 0
            property int cancels: 0

            signal startPdfPrinting()
            signal error(string errorString)

            function reportBuilder() { return builder }
            function exportToFile(url) { exported = exported.concat([String(url)]) }
            function calculate() { calculations += 1; progress = 0 }
            function cancel() { cancels += 1; progress = -1 }
            function clearEverything() {}
            function summarizeReport() {}
        }
    }

    Component {
        id: builderComponent

        QtObject {
            property int cancels: 0

            signal pdfPrintingProgress(int progress)
            signal pdfPrintingFinished(bool success)

            function cancelPdfPrinting() { cancels += 1 }
        }
    }

    Component {
        id: pageComponent

        Reports.ReportPage {
            id: page

            property bool ruleHolds: true
            readonly property alias buttons: row

            title: "Fleet Report"
            analyticsName: "Fleet Report"

            Reports.ReportButtonRow {
                id: row

                anchors.bottom: parent.bottom
                width: 290
                page: page
                fileName: "Fleet Report"
                calculateEnabled: page.ruleHolds
                onCalculateRequested: page.controller.calculate()
            }
        }
    }

    TestCase {
        name: "ReportPage"
        when: windowShown

        function initTestCase() {
            // The usage events go to the stand-in's collector from here on.
            verify(PageStandIn.ready)
        }

        function openPage() {
            const controller = createTemporaryObject(controllerComponent, root)
            const page = createTemporaryObject(pageComponent, root, {controller: controller})
            verify(page !== null)
            PageScreenshot.waitForRendering(page)
            return page
        }

        function progressDialog(page) {
            const dialog = findChild(page, "pdfProgressDialog")
            verify(dialog !== null)
            return dialog
        }

        function homeFile(name) {
            const home = String(Platform.StandardPaths.writableLocation(Platform.StandardPaths.HomeLocation))
            return home.replace(/^file:\/\//, "") + "/" + name
        }

        function test_sizes() {
            const page = openPage()
            compare([page.minimumWidth, page.minimumHeight, page.preferredWidth, page.preferredHeight],
                    [600, 500, 1100, 600])
        }

        // Each export proposes the report's name in the home folder with the chosen
        // format's filter alone, also after an export chose a full path.
        function test_export_data() {
            return [
                {tag: "pdf then excel", entries: ["exportPdf", "exportExcel"],
                 filters: [["PDF Files (*.pdf)"], ["Excel Files (*.xlsx)"]], endings: [".pdf", ".xlsx"]},
                {tag: "pdf twice", entries: ["exportPdf", "exportPdf"],
                 filters: [["PDF Files (*.pdf)"], ["PDF Files (*.pdf)"]], endings: [".pdf", ".pdf"]}
            ]
        }

        function test_export(data) {
            ReportFiles.answerSaveDialogs()
            const page = openPage()
            const shownBefore = ReportFiles.shownDialogs.length
            for (let i = 0; i < data.entries.length; ++i) {
                findChild(page, data.entries[i]).triggered()
                tryVerify(function() { return page.controller.exported.length === i + 1 }, 5000)
                const shown = ReportFiles.shownDialogs[shownBefore + i]
                compare(shown.title, "Export to file")
                compare(shown.file, homeFile("Fleet Report"))
                compare(shown.filters, data.filters[i])
                const exported = page.controller.exported[i]
                verify(exported.endsWith("/Fleet Report" + data.endings[i]), exported)
                // After an accepted export the dialog holds the chosen full path.
                verify(page.exportToFileDialog.fileName.endsWith("Fleet Report" + data.endings[i]))
            }
        }

        // The dialog follows the newest builder: progress, a finish closes it, Cancel
        // reaches only that builder and closes at once.
        function test_pdfProgress() {
            const page = openPage()
            const controller = page.controller
            const dialog = progressDialog(page)
            const first = createTemporaryObject(builderComponent, root)
            controller.builder = first
            controller.startPdfPrinting()
            tryCompare(dialog, "opened", true)
            compare(dialog.value, 0)
            compare(dialog.title, "Exporting to PDF...")
            compare([dialog.width, dialog.height], [300, 150])
            compare(dialog.x, Math.round((page.width - 300) / 2))
            first.pdfPrintingProgress(40)
            compare(dialog.value, 40)
            compare(findChild(dialog, "progressMessage").text, "Processing 40%")
            first.pdfPrintingFinished(false)
            tryCompare(dialog, "visible", false)

            // A summary's print opens nothing and leaves the target as it was.
            const summary = createTemporaryObject(builderComponent, root)
            controller.builder = summary
            controller.summarizing = true
            controller.startPdfPrinting()
            wait(0)
            compare(dialog.visible, false)
            controller.summarizing = false

            const second = createTemporaryObject(builderComponent, root)
            controller.builder = second
            controller.startPdfPrinting()
            tryCompare(dialog, "opened", true)
            compare(dialog.value, 0)
            first.pdfPrintingProgress(90)
            compare(dialog.value, 0)
            dialog.reject()
            compare(second.cancels, 1)
            compare(first.cancels, 0)
            compare(summary.cancels, 0)
            tryCompare(dialog, "visible", false)
        }

        // A summary printing while an export's dialog is open does not disturb it.
        function test_summaryDuringExport() {
            const page = openPage()
            const controller = page.controller
            const dialog = progressDialog(page)
            const export_ = createTemporaryObject(builderComponent, root)
            controller.builder = export_
            controller.startPdfPrinting()
            tryCompare(dialog, "opened", true)
            export_.pdfPrintingProgress(30)
            controller.summarizing = true
            controller.builder = createTemporaryObject(builderComponent, root)
            controller.startPdfPrinting()
            compare(dialog.visible, true)
            compare(dialog.value, 30)
            dialog.reject()
            compare(export_.cancels, 1)
        }

        // Calculate reads Cancel and turns red while running and stays enabled then,
        // whatever the page's rule; two quick clicks start one calculation.
        function test_calculateButton() {
            const page = openPage()
            const controller = page.controller
            const button = findChild(page, "calculateButton")
            compare(button.text, "Calculate")
            compare(button.color, ButtonColors.None)
            page.ruleHolds = false
            compare(button.enabled, false)
            page.ruleHolds = true
            compare(button.enabled, true)

            mouseClick(button)
            mouseClick(button)
            compare(controller.calculations, 1)
            compare(button.text, "Cancel")
            compare(button.color, ButtonColors.Red)
            // Still in its pause: the second click did nothing.
            compare(controller.cancels, 0)
            verify(button.pauseTimer.running)
            compare(button.pauseTimer.interval, 1000)
            page.ruleHolds = false
            button.pauseTimer.triggered()
            button.pauseTimer.stop()
            compare(button.enabled, true)
            mouseClick(button)
            compare(controller.cancels, 1)
            compare(button.text, "Calculate")
            button.pauseTimer.triggered()
            button.pauseTimer.stop()
            compare(button.enabled, false)
            tryVerify(function() { return PageStandIn.events().indexOf("report_calculate") >= 0 }, 5000)
        }

        // The export button follows the controller.
        function test_exportEnabled() {
            const page = openPage()
            const button = findChild(page, "exportButton")
            compare(button.enabled, true)
            page.controller.exportEnabled = false
            compare(button.enabled, false)
        }
    }
}
