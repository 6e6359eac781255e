import QtQuick
import QtTest
import tms.test 1.0
import tms.test.settlements 1.0
import tms.utils 1.0
import "qrc:/qml/components/dialogs" as Dialogs

// The NACHA files dialog against the stand-in's generation job (progress, listing,
// errors, cancel, downloads) and the settlements history page's export entries:
// the PDFs of the listed settlements into a folder, the NACHA files of the listed ids.
Item {
    id: root

    width: 900
    height: 700

    Component {
        id: signalSpy

        SignalSpy {}
    }

    Component {
        id: nachaDialog

        Dialogs.NachaFilesDownloadDialog {}
    }

    // Reads the dialog's label each time the model reports progress, after the dialog took it.
    Component {
        id: progressWatch

        Connections {
            property Item label
            property var seen: []

            function onProgressChanged(progress) {
                seen.push(label.text)
            }
        }
    }

    TestCase {
        id: test

        name: "SettlementPages"
        when: windowShown

        property var bankIds: []

        function initTestCase() {
            verify(PageStandIn.ready)
            Config.setValue(Config.CompanyID, "1", 0, true)
            Config.setValue(Config.DateFormat, "MM/dd/yyyy", 0, true)
            compare(PageStandIn.send("POST", "/test-control/settlement-demo", {}), 200)
            const rows = PageStandIn.record("settlements/list?fields=id,routingNumber&limit=100").items || []
            for (let i = 0; i < rows.length; ++i) {
                if (rows[i].routingNumber)
                    bankIds.push(String(rows[i].id))
            }
            verify(bankIds.length > 0, "the demo holds settlements with bank data")
        }

        function init() {
            TestRights.set(4, [])
            PageStandIn.clearScripts()
        }

        function cleanup() {
            const windows = WindowFactory.windowsList.slice()
            for (let i = 0; i < windows.length; ++i) {
                if (windows[i] && typeof windows[i].close === "function")
                    windows[i].close()
            }
            wait(0)
        }

        function openDialog() {
            const dialog = createTemporaryObject(nachaDialog, root)
            verify(dialog !== null)
            dialog.open()
            tryCompare(dialog, "opened", true)
            return dialog
        }

        // ---- the NACHA files dialog

        function test_nachaGeneration_data() {
            return [
                {tag: "files without errors", errors: [], message: false},
                {tag: "files with errors", errors: ["Settlement 9 has no bank data.", "Settlement 10 has no bank data."],
                 message: true},
                {tag: "nothing made", errors: ["No settlement has bank data."], noFiles: true, message: true}
            ]
        }

        function test_nachaGeneration(data) {
            const files = data.noFiles ? [] : [{invoicingCompany: "Northwind Freight LLC", url: "http://127.0.0.1:1/a"},
                                               {invoicingCompany: "", url: "http://127.0.0.1:1/b"},
                                               {invoicingCompany: "Northwind \"Brokerage\" / Inc", url: "http://127.0.0.1:1/c"}]
            PageStandIn.script("POST", "settlements/generate-nacha",
                               [{job: {queue: "nacha", progress: [0, 40], stepMs: 60},
                                 body: {files: files, errors: data.errors}}])
            const dialog = openDialog()
            const watch = progressWatch.createObject(dialog, {target: dialog.filesModel,
                                                              label: findChild(dialog.contentItem, "nachaProgressText")})
            const finished = signalSpy.createObject(dialog, {target: dialog.filesModel, signalName: "finished"})
            dialog.load(bankIds)
            verify(dialog.generating)
            compare(dialog.title, "Generating...")
            compare([dialog.width, dialog.height], [300, 150])
            compare(findChild(dialog.contentItem, "nachaProgressText").text, "0 out of 100%")
            if (data.tag === "files without errors") {
                tryVerify(function() { return watch.seen.length >= 2 }, 5000)
                PageScreenshot.waitForRendering(dialog.contentItem)
                PageScreenshot.save(root, "nacha-generating")
            }
            finished.wait(10000)
            compare(watch.seen.filter(function(text, i, all) { return all.indexOf(text) === i }),
                    ["0 out of 100%", "40 out of 100%", "100 out of 100%"])
            compare(PageStandIn.lastBody("settlements/generate-nacha", "POST").ids, bankIds)
            verify(!dialog.generating)
            compare(dialog.title, "Download Files")
            compare([dialog.width, dialog.height], [400, 400])
            const list = findChild(dialog.contentItem, "nachaFilesList")
            compare(list.count, files.length)
            const message = findChild(dialog, "nachaErrorDialog")
            tryCompare(message, "visible", data.message)
            if (data.message)
                compare(message.detailedText, data.errors.join("\n"))
            if (files.length > 0) {
                // Rows alternate white and light blue; a row without a name still lists.
                tryVerify(function() { return list.itemAtIndex(1) !== null })
                compare(String(list.itemAtIndex(0).color), "#ffffff")
                compare(String(list.itemAtIndex(1).color), "#e7f5fb")
                compare(list.itemAtIndex(0).height, 40)
            }
            if (data.tag === "files without errors") {
                PageScreenshot.waitForRendering(dialog.contentItem)
                PageScreenshot.save(root, "nacha-files")
            }
        }

        function test_nachaCancel_data() {
            return [
                {tag: "while generating", generating: true},
                {tag: "while listing", generating: false}
            ]
        }

        function test_nachaCancel(data) {
            PageStandIn.script("POST", "settlements/generate-nacha",
                               [{job: {queue: "nacha", progress: [10, 20, 30, 40, 50, 60], stepMs: data.generating ? 400 : 0},
                                 body: {files: [], errors: ["late error"]}}])
            const dialog = openDialog()
            const finished = signalSpy.createObject(dialog, {target: dialog.filesModel, signalName: "finished"})
            const progress = signalSpy.createObject(dialog, {target: dialog.filesModel, signalName: "progressChanged"})
            const cancels = PageStandIn.requests("", "DELETE")
            dialog.load(bankIds)
            if (data.generating)
                progress.wait(5000)
            else
                finished.wait(10000)
            findChild(dialog, "nachaErrorDialog").close()
            dialog.reject()
            tryCompare(dialog, "visible", false)
            if (data.generating) {
                // The job is cancelled on the server: its end reaches nobody.
                tryVerify(function() { return PageStandIn.requests("", "DELETE") === cancels + 1 }, 5000)
            }
            compare(finished.count, data.generating ? 0 : 1)
            verify(!findChild(dialog, "nachaErrorDialog").visible)
            compare(PageStandIn.requests("", "DELETE"), cancels + (data.generating ? 1 : 0))
        }

        function test_nachaEmptyList() {
            const before = PageStandIn.requests("settlements/generate-nacha", "POST")
            const dialog = openDialog()
            dialog.load([])
            wait(50)
            verify(dialog.generating)
            compare(PageStandIn.requests("settlements/generate-nacha", "POST"), before)
            dialog.reject()
            tryCompare(dialog, "visible", false)
        }

        // The real generation of the demo's settlements, and each file saved under its
        // company's name; a file that is gone reports its reason.
        function test_nachaDownload() {
            const folder = SettlementPageFixture.saveIntoFolder()
            const dialog = openDialog()
            const finished = signalSpy.createObject(dialog, {target: dialog.filesModel, signalName: "finished"})
            dialog.load(bankIds)
            finished.wait(10000)
            findChild(dialog, "nachaErrorDialog").close()
            const list = findChild(dialog.contentItem, "nachaFilesList")
            verify(list.count > 0)
            const name = dialog.filesModel.data(dialog.filesModel.index(0, 0), 257)
            compare(name, "Northwind Freight LLC")
            finished.clear()
            mouseClick(findChild(list.itemAtIndex(0), "nachaDownload_0"))
            tryVerify(function() { return SettlementPageFixture.files(folder).length === 1 }, 5000)
            // The company's name with the file's extension.
            compare(SettlementPageFixture.proposedNames(), [name + ".txt"])
            compare(SettlementPageFixture.files(folder), [name + ".txt"])
            // A NACHA file starts with its file header record.
            compare(SettlementPageFixture.fileText(folder + "/" + name + ".txt").substring(0, 3), "101")
            compare(finished.count, 0)
            verify(dialog.visible)
        }

        // ---- the history page

        function historyPage() {
            const window = WindowFactory.tableWindow("settlements")
            verify(window !== null)
            // Shown as the menu shows it: its pop-ups centre in the window's own area.
            WindowFactory.showWindow(window)
            const page = window.page
            tryVerify(function() { return page.tableModel.rowCount() > 0 }, 5000)
            return page
        }

        function listedIds(model) {
            const ids = []
            for (let row = 0; row < model.rowCount(); ++row)
                ids.push(model.rowId(row))
            return ids
        }

        function exportEntry(page, name) {
            const button = findChild(page, "exportButton")
            verify(button !== null)
            tryCompare(button, "visible", true)
            mouseClick(button)
            const entries = page.tablePager.exportMenuItems
            let item = null
            for (let i = 0; i < entries.length; ++i) {
                if (entries[i].objectName === name)
                    item = entries[i]
            }
            verify(item !== null, name)
            tryCompare(item, "visible", true)
            return item
        }

        function test_historyEntries() {
            const page = historyPage()
            const entries = page.tablePager.exportMenuItems
            const texts = []
            for (let i = 0; i < entries.length; ++i)
                texts.push(entries[i].text)
            compare(texts, ["Download Settlement Files", "NACHA File"])
        }

        // The export entries live in their menu only: nothing of them lies over the
        // Edit button, which opens the selected settlement wherever it is clicked.
        function test_historyEditOpensTheSettlement() {
            const page = historyPage()
            const row = listedIds(page.tableModel).map(String).indexOf("5")
            verify(row >= 0, "the history lists settlement 5")
            const table = findChild(page, "table")
            const view = findChild(table, "contentTable")
            tryVerify(function() { return view.rows > row })
            PageScreenshot.waitForRendering(view)
            mouseClick(view, 20, row * page.rowsHeight + page.rowsHeight / 2)
            tryCompare(table, "currentRow", row)
            compare(String(table.selectedId), "5")
            const windows = WindowFactory.windowsList.filter(function(w) { return w !== null }).length
            const edit = findChild(page, "editButton")
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "history-selected")
            mouseClick(edit.contentItem)
            verify(!findChild(page, "nachaQuestion").visible)
            tryVerify(function() { return WindowFactory.windowsList.filter(function(w) { return w !== null }).length
                                          === windows + 1 }, 5000)
            const window = WindowFactory.windowsList[WindowFactory.windowsList.length - 1]
            compare(window.title, "Settlement - 5")
        }

        function test_historyDownload_data() {
            return [
                {tag: "all files", failing: false},
                {tag: "one file missing", failing: true}
            ]
        }

        function test_historyDownload(data) {
            // A dialog takes its answer when it is made, with the page.
            const folder = SettlementPageFixture.chooseFolder()
            const page = historyPage()
            const ids = listedIds(page.tableModel)
            if (data.failing)
                PageStandIn.script("GET", "settlements/" + ids[0] + "/file", [{status: 404, body: {message: "gone"}}])
            const finished = signalSpy.createObject(page, {target: page.tableModel, signalName: "finished"})
            exportEntry(page, "downloadSettlementFilesItem").triggered()
            finished.wait(20000)
            const message = findChild(page, "settlementFilesMessage")
            tryCompare(message, "visible", true)
            const expected = ids.filter(function(id, i) { return !data.failing || i > 0 })
                                .map(function(id) { return "Settlement_" + id + ".pdf" }).sort()
            compare(SettlementPageFixture.files(folder), expected)
            if (data.failing) {
                compare(message.title, "Finished with errors")
                verify(message.detailedText.indexOf(ids[0]) >= 0 || message.detailedText !== "", message.detailedText)
            } else {
                compare(message.title, "Download Settlement Files")
            }
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "history-download-" + (data.failing ? "errors" : "done"))
            message.close()
        }

        function test_historyNacha() {
            const folder = SettlementPageFixture.saveIntoFolder()
            const page = historyPage()
            const ids = listedIds(page.tableModel)
            const question = findChild(page, "nachaQuestion")
            exportEntry(page, "nachaFileItem").triggered()
            tryCompare(question, "visible", true)
            const dialog = findChild(page, "nachaFilesDownloadDialog")
            verify(!dialog.visible)
            const finished = signalSpy.createObject(page, {target: dialog.filesModel, signalName: "finished"})
            question.accept()
            tryCompare(dialog, "visible", true)
            finished.wait(10000)
            compare(PageStandIn.lastBody("settlements/generate-nacha", "POST").ids, ids)
            // Company 1's file, saved under its company's name.
            const list = findChild(dialog.contentItem, "nachaFilesList")
            findChild(dialog, "nachaErrorDialog").close()
            verify(list.count > 0)
            mouseClick(findChild(list.itemAtIndex(0), "nachaDownload_0"))
            tryVerify(function() { return SettlementPageFixture.files(folder).length === 1 }, 5000)
            compare(SettlementPageFixture.proposedNames(), ["Northwind Freight LLC.txt"])
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "history-nacha")
            dialog.reject()
        }
    }
}
