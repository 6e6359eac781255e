import QtQuick
import QtQuick.Controls as Controls
import QtTest
import tms.test 1.0
import "qrc:/qml/components/table" as T
import "qrc:/qml/components/dialogs" as D

// The pager's page-size box and widths, the export options dialog, and an export
// of the drivers list through the stand-in's job, from the button to the file.
Item {
    id: root

    width: 1280
    height: 700

    Component {
        id: controlComponent

        T.TableViewControl {
            width: root.width
            height: root.height
            pagerEnabled: true
            exportFileName: "drivers.xlsx"
        }
    }

    Component {
        id: exportDialogComponent

        D.ExportDialog {}
    }

    SignalSpy {
        id: progressSpy

        signalName: "exportProgressChanged"
    }

    SignalSpy {
        id: exportFilesSpy

        signalName: "exportFiles"
    }

    SignalSpy {
        id: finishedSpy

        signalName: "loadingFinished"
    }

    TestCase {
        name: "TablePager"
        when: windowShown

        property var control: null
        property var model: null

        function makeControl(limit, width) {
            model = TableStandIn.table("drivers")
            model.limitCount = limit
            control = createTemporaryObject(controlComponent, root, { "model": model })
            if (width)
                control.width = width
            finishedSpy.target = control
            finishedSpy.clear()
            control.load()
            tryVerify(function() { return finishedSpy.count > 0 }, 10000)
        }

        function test_pageSizeBox_data() {
            return [
                { "tag": "offered", "limit": 25, "shown": "25", "modelLimit": 25 },
                { "tag": "not offered", "limit": 30, "shown": "500", "modelLimit": 30 }
            ]
        }

        function test_pageSizeBox(data) {
            makeControl(data.limit)
            const box = findChild(control.pager, "pageSizeBox")
            compare(box.currentText, data.shown)
            compare(model.limitCount, data.modelLimit)
        }

        function test_widths_data() {
            return [
                { "tag": "821", "width": 831, "active": "Active", "count": true, "page": true, "columns": true, "first": true },
                { "tag": "820", "width": 830, "active": "", "count": true, "page": true, "columns": true, "first": true },
                { "tag": "780", "width": 790, "active": "", "count": false, "page": true, "columns": true, "first": true },
                { "tag": "670", "width": 680, "active": "", "count": false, "page": false, "columns": true, "first": true },
                { "tag": "630", "width": 640, "active": "", "count": false, "page": false, "columns": false, "first": true },
                { "tag": "540", "width": 550, "active": "", "count": false, "page": false, "columns": false, "first": false }
            ]
        }

        function test_widths(data) {
            // The pager is 10 px narrower than the control (its margins).
            makeControl(5, data.width)
            const pager = control.pager
            compare(pager.width, data.width - 10)
            compare(findChild(pager, "activeCheckBox").text, data.active)
            compare(findChild(pager, "countLabel").text.indexOf("items") >= 0, data.count)
            compare(findChild(pager, "pageLabel").visible, data.page)
            compare(findChild(pager, "columnsButton").visible, data.columns)
            compare(findChild(pager, "exportButton").visible, data.columns)
            compare(findChild(pager, "firstButton").visible, data.first)
            compare(findChild(pager, "lastButton").visible, data.first)
        }

        function test_exportDialog_data() {
            return [
                { "tag": "250 rows, page 5", "count": 250, "items": 100, "page": 5,
                  "shownItems": 100, "totalPages": 3, "startPage": 3, "ok": true },
                { "tag": "pager size 50", "count": 1000, "items": 50, "page": 4,
                  "shownItems": 100, "totalPages": 10, "startPage": 4, "ok": true },
                { "tag": "empty list", "count": 0, "items": 100, "page": 1,
                  "shownItems": 100, "totalPages": 0, "startPage": 0, "ok": false }
            ]
        }

        function test_exportDialog(data) {
            const dialog = createTemporaryObject(exportDialogComponent, root)
            dialog.modelCount = data.count
            dialog.itemsToExport = data.items
            dialog.pageToExport = data.page
            dialog.open()
            tryVerify(function() { return dialog.opened })
            compare(dialog.itemsToExport, data.shownItems)
            compare(findChild(dialog, "itemsToExportBox").currentText, String(data.shownItems))
            compare(dialog.totalPages, data.totalPages)
            compare(dialog.pageToExport, data.startPage)
            compare(findChild(dialog, "pageToExportField").text, String(data.startPage))
            compare(dialog.typeToExport, "xlsx")
            compare((dialog.standardButtons & Controls.Dialog.Ok) !== 0, data.ok)
            // A larger page size lowers the page count, not the start page.
            if (data.count === 1000) {
                findChild(dialog, "itemsToExportBox").currentIndex = 2 // 500
                compare(dialog.totalPages, 2)
                compare(dialog.pageToExport, 4)
                compare(dialog.standardButtons & Controls.Dialog.Ok, 0)
                // An emptied field keeps the page and offers Cancel only.
                findChild(dialog, "pageToExportField").text = ""
                compare(dialog.pageToExport, 4)
                compare(dialog.standardButtons & Controls.Dialog.Ok, 0)
                findChild(dialog, "pageToExportField").text = "2"
                verify((dialog.standardButtons & Controls.Dialog.Ok) !== 0)
            }
            dialog.close()
        }

        function test_exportThroughServer() {
            // File dialogs are made with the pager: the answering ones must be there first.
            const target = TableStandIn.answerFileDialogs("drivers.csv")
            makeControl(5)
            model.useHttpExport = true
            mouseClick(findChild(control.pager, "exportButton"))
            const options = findChild(control.pager, "exportDialog")
            tryVerify(function() { return options.opened })
            verify(PageScreenshot.save(control, "export-options") !== "")
            findChild(options, "fileTypeBox").currentIndex = 1 // csv
            options.accept()
            // Each is made when the export ends its way.
            const shown = function(name) {
                const dialog = findChild(control.pager, name)
                return dialog !== null && dialog.opened
            }
            tryVerify(function() { return shown("exportFinishedDialog") || shown("exportErrorDialog") }, 15000)
            const failed = findChild(control.pager, "exportErrorDialog")
            verify(failed === null, failed ? failed.detailedText : "")
            const finished = findChild(control.pager, "exportFinishedDialog")
            compare(finished.path, target)
            verify(PageScreenshot.save(control, "export-finished") !== "")
            const text = TableStandIn.readText(target)
            const lines = text.trim().split("\n")
            compare(lines.length, control.count + 1) // the titles and every driver (one page of the 500 the pager shows)
            finished.close()
        }

        // Export Files hands its list the folder chosen in the dialog as a path.
        function test_exportFilesFolder() {
            const target = TableStandIn.answerFileDialogs("exported")
            makeControl(5)
            control.isFilesTable = true
            exportFilesSpy.target = control
            exportFilesSpy.clear()
            // The menu's Export Files opens this dialog.
            findChild(control.pager, "exportFolderDialog").open()
            tryVerify(function() { return exportFilesSpy.count === 1 }, 5000)
            compare(exportFilesSpy.signalArguments[0][0], target)
        }

        // Closing the list while the server still makes its file cancels the job.
        function test_exportCancelledWithThePager() {
            const target = TableStandIn.answerFileDialogs("cancelled.csv")
            makeControl(5)
            model.useHttpExport = true
            TableStandIn.script("GET", "drivers/list/export/csv",
                                [{ "job": { "queue": "exports", "progress": [10, 20, 30, 40], "stepMs": 300 } }])
            TableStandIn.clearJournal()
            progressSpy.target = model
            progressSpy.clear()
            mouseClick(findChild(control.pager, "exportButton"))
            const options = findChild(control.pager, "exportDialog")
            tryVerify(function() { return options.opened })
            findChild(options, "fileTypeBox").currentIndex = 1 // csv
            options.accept()
            tryVerify(function() { return progressSpy.count > 0 }, 10000)
            compare(TableStandIn.requests("jobs/exports", "DELETE"), 0)
            control.destroy()
            tryVerify(function() { return TableStandIn.requests("jobs/exports", "DELETE") === 1 }, 5000)
            compare(TableStandIn.readText(target), "")
            TableStandIn.clearScripts()
        }
    }
}
