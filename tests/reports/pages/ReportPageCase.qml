import QtQuick
import QtQuick.Controls as Controls
import QtTest
import tms.test 1.0
import tms.utils 1.0

// A report page's test case against the stand-in, signed in as the demo
// administrator: opening the page, finding its items, calculating, double-clicking
// a result cell and the editor windows that opened meanwhile.
TestCase {
    id: testCase

    // The page's document under qml/pages/.
    property string pageName
    property Component pageComponent: Qt.createComponent("qrc:/qml/pages/" + pageName + ".qml")
    property var windowsBefore: []

    when: windowShown

    function initTestCase() {
        verify(PageStandIn.ready)
        PageStandIn.applyLoginConfig()
        Config.setValue(Config.CompanyID, "1", 0, true)
    }

    function init() {
        verify(PageStandIn.signInAs("admin@northwind.example", 4, []))
        // Before any page: its save dialog takes the name it proposes, in ReportFiles.folder.
        ReportFiles.answerSaveDialogs()
        windowsBefore = WindowFactory.windowsList.filter(w => w)
    }

    function cleanup() {
        PageStandIn.clearScripts()
        const opened = WindowFactory.windowsList.filter(w => w && windowsBefore.indexOf(w) < 0)
        WindowFactory.windowsList = WindowFactory.windowsList.filter(w => w && opened.indexOf(w) < 0)
        for (const window of opened)
            window.destroy()
    }

    function openPage(properties) {
        verify(pageComponent.status === Component.Ready, pageComponent.errorString())
        const page = createTemporaryObject(pageComponent, testCase.parent,
                                           Object.assign({width: 1100, height: 600}, properties || {}))
        verify(page !== null)
        PageScreenshot.waitForRendering(page)
        return page
    }

    function field(page, name) {
        const found = findChild(page, name)
        verify(found !== null, name)
        return found
    }

    // Clicks Calculate and waits for the report (or its failure) to come back.
    function calculate(page) {
        const button = field(page, "calculateButton")
        tryVerify(function() { return button.enabled }, 5000)
        mouseClick(button)
        tryVerify(function() { return page.controller.progress >= 0 || page.controller.exportEnabled }, 5000)
        tryCompare(page.controller, "progress", -1, 15000)
        button.pauseTimer.stop()
        button.pauseTimer.triggered()
    }

    // Exports the shown report to PDF and to Excel under the name the page proposes;
    // the PDF's text, and the workbook's rows as one text.
    function exportBoth(page, fileName) {
        const pdf = ReportFiles.folder + "/" + fileName + ".pdf"
        field(page, "exportPdf").triggered()
        tryVerify(function() { return ReportFiles.pdfText(pdf) !== "" }, 20000)
        tryCompare(field(page, "pdfProgressDialog"), "visible", false, 20000)
        const book = ReportFiles.folder + "/" + fileName + ".xlsx"
        field(page, "exportExcel").triggered()
        tryVerify(function() { return ReportFiles.xlsxRows(book).length > 1 }, 20000)
        return {pdf: ReportFiles.pdfText(pdf).replace(/\s+/g, " "), book: JSON.stringify(ReportFiles.xlsxRows(book))}
    }

    function doubleClickCell(table, row, column) {
        const content = findChild(table, "contentTable")
        verify(content !== null)
        // Qt 6.4's table view crashes positioning a view whose rows are being rebuilt:
        // position it once the rows are in and laid out.
        tryVerify(function() { return content.rows > row && content.columns > column }, 5000)
        PageScreenshot.waitForRendering(table)
        content.positionViewAtCell(Qt.point(column, row), TableView.Contain)
        PageScreenshot.waitForRendering(table)
        const cell = content.itemAtCell(Qt.point(column, row))
        verify(cell !== null, "cell " + row + "," + column)
        mouseDoubleClickSequence(cell, 5, 5)
    }

    // The windows the factory opened since the test began.
    function openedWindows() {
        return WindowFactory.windowsList.filter(w => w && windowsBefore.indexOf(w) < 0 && w.visible)
    }

    // Waits for the editor window of that title to open and load its record.
    function waitForEditor(title) {
        let window = null
        tryVerify(function() {
            window = openedWindows().find(w => String(w.title) === title) || null
            return window !== null && window.page && window.page.editModel && !window.page.editModel.loading
        }, 10000, title)
        return window
    }

    function openedTitles() {
        return openedWindows().map(w => String(w.title))
    }

    // The texts of a shown table, row by row.
    function tableTexts(model) {
        const rows = []
        for (let row = 0; row < model.rowCount(); ++row) {
            const cells = []
            for (let column = 0; column < model.columnCount(); ++column)
                cells.push(String(model.data(model.index(row, column))))
            rows.push(cells.join("|"))
        }
        return rows
    }
}
