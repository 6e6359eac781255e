import QtQuick
import QtQuick.Controls as Controls
import QtTest
import Qt.labs.platform as Platform
import tms.test 1.0
import tms.utils 1.0
import "qrc:/qml/components/dialogs" as Dialogs

// The import window over an import model of the test tree, and the upload and
// template dialogs through which lists start an import.
Item {
    id: root

    width: 1100
    height: 700

    FakeImportModel { id: importModel }

    Loader {
        id: window

        width: 1100
        height: 600
        source: "qrc:///qml/ImportViewPage.qml"
        onLoaded: {
            item.analyticsName = "Drivers List"
            item.importModel = importModel
        }
    }

    SignalSpy { id: closed; target: window.item; signalName: "close" }
    SignalSpy { id: imported; target: window.item; signalName: "imported" }
    SignalSpy { id: forced; target: window.item; signalName: "forceClose" }

    QtObject {
        id: importFactory

        property int made: 0
        function model(name) {
            ++made
            return uploadModel
        }
    }

    FakeImportModel { id: uploadModel }

    Dialogs.UploadDialog {
        id: upload

        tableName: "drivers"
        importFactory: importFactory
        nameFilters: ["XLSX File (*.xlsx)"]
        messageText: 'Supported file type for import is *.xlsx <br> <a href="download">Download Sample File</a>'
    }

    SignalSpy { id: sampleLoaded; target: upload; signalName: "sampleFileLoaded" }

    // The driver document types come from a sheet chosen in the upload dialog, over
    // the program's own import factory; OK opens the import window over its model.
    property var documentWindow: null

    Dialogs.UploadDialog {
        id: documentUpload

        tableName: "driver-document-types"
        nameFilters: ["XLSX File (*.xlsx)"]
        onAccepted: {
            root.documentWindow = WindowFactory.createWindow("../ImportViewPage",
                                                             {"importModel": documentUpload.importModel,
                                                              "analyticsName": "Drivers List"},
                                                             null)
            root.documentWindow.page.load(fileName, true)
            WindowFactory.showWindow(root.documentWindow)
        }
    }

    Dialogs.ImportTemplateDialog {
        id: template
    }

    // The import models of a list: the upload model for the table itself, one
    // for every template kind; none while `offers` is false.
    QtObject {
        id: listFactory

        property bool offers: true
        property var asked: []
        function model(name) {
            asked = asked.concat([name])
            if (!offers)
                return null
            return name.indexOf("_") > 0 ? templateModel : listUploadModel
        }
    }

    FakeImportModel { id: listUploadModel }
    FakeImportModel { id: templateModel }

    property Component listComponent: Qt.createComponent("qrc:/qml/TableViewPage.qml")

    Component {
        id: templateComponent

        Dialogs.ImportTemplateDialog {}
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    Component {
        id: uploadComponent

        Dialogs.UploadDialog {
            tableName: "drivers"
            anchors.centerIn: parent
        }
    }

    SignalSpy { id: accepted; target: template; signalName: "templateAccepted" }
    SignalSpy { id: fileRequested; target: template; signalName: "requestImportFileDialog" }

    TestCase {
        name: "Import"
        when: windowShown

        function init() {
            // The import window and its dialogs size themselves without binding loops.
            failOnWarning(/Binding loop detected/)
            importModel.processing = false
            importModel.checkable = true
            importModel.valuesChecked = false
            importModel.calls = []
            closed.clear()
            imported.clear()
            forced.clear()
            window.item.terminateQuestion.close()
            window.item.outcomeDialog.visible = false
            closed.clear()
            imported.clear()
        }

        // A failed case must not leave a modal dialog over the window for the next one.
        function cleanup() {
            ShellStandIn.clearScripts()
            template.close()
            upload.close()
        }

        function page() {
            return window.item
        }

        function test_viewLoaded() {
            tryVerify(function() { return findChild(page(), "importTable") !== null })
            compare(page().title, "Import")
            compare(page().preferredWidth, 1100)
            compare(page().minimumHeight, 400)
        }

        function test_importEnabled_data() {
            return [
                {tag: "checkable, nothing ticked", checkable: true, ticked: false, processing: false, enabled: false},
                {tag: "checkable, one ticked", checkable: true, ticked: true, processing: false, enabled: true},
                {tag: "not checkable", checkable: false, ticked: false, processing: false, enabled: true},
                {tag: "processing", checkable: false, ticked: true, processing: true, enabled: false},
            ]
        }

        function test_importEnabled(data) {
            importModel.checkable = data.checkable
            importModel.valuesChecked = data.ticked
            importModel.processing = data.processing
            compare(findChild(page(), "importButton").enabled, data.enabled)
        }

        function test_importSaves() {
            importModel.valuesChecked = true
            mouseClick(findChild(page(), "importButton"))
            compare(importModel.calls, ["save"])
        }

        function test_load() {
            page().load("/tmp/drivers.xlsx")
            page().load("17", false)
            compare(importModel.calls, ["load /tmp/drivers.xlsx", "loadFromProvider 17"])
        }

        function test_cancelIdleCloses() {
            mouseClick(findChild(page(), "cancelButton"))
            compare(closed.count, 1)
            verify(!page().terminateQuestion.visible)
        }

        function test_cancelWhileProcessingAsks() {
            importModel.processing = true
            mouseClick(findChild(page(), "cancelButton"))
            tryCompare(page().terminateQuestion, "opened", true)
            PageScreenshot.save(root, "import-terminate-question")
            page().terminateQuestion.reject()
            compare(closed.count, 0)
            compare(importModel.calls, [])
            mouseClick(findChild(page(), "cancelButton"))
            tryCompare(page().terminateQuestion, "opened", true)
            page().terminateQuestion.accept()
            compare(importModel.calls, ["terminate"])
            compare(forced.count, 1)
        }

        function test_titleBarClose_data() {
            return [{tag: "idle", processing: false, accepted: true}, {tag: "processing", processing: true, accepted: false}]
        }

        function test_titleBarClose(data) {
            importModel.processing = data.processing
            const event = {"accepted": true}
            page().closing(event)
            compare(event.accepted, data.accepted)
            compare(page().terminateQuestion.visible, !data.accepted)
        }

        function test_outcome_data() {
            return [
                {tag: "success", signal: "success", text: "drivers", title: "Finished",
                 shown: "All drivers were imported successfully.", height: 200},
                {tag: "one line", signal: "error", text: "Bad file", title: "Finished with errors", shown: "Bad file", height: 200},
                {tag: "three lines", signal: "error", text: "a<br>b<br>c", title: "Finished with errors", shown: "a<br>b<br>c", height: 240},
                {tag: "eleven lines", signal: "error", text: "x<br>".repeat(10) + "x", title: "Finished with errors", shown: "", height: 400},
            ]
        }

        function test_outcome(data) {
            importModel[data.signal](data.text)
            const dialog = page().outcomeDialog
            tryCompare(dialog, "opened", true)
            compare(dialog.title, data.title)
            compare(dialog.height, data.height)
            compare(dialog.width, 500)
            if (data.shown !== "")
                compare(dialog.detailedText, data.shown)
            if (data.tag === "three lines")
                PageScreenshot.save(root, "import-outcome")
            dialog.accept()
            tryCompare(closed, "count", 1)
            compare(imported.count, 1)
        }

        function test_savedAtOnce() {
            importModel.saved()
            compare(imported.count, 1)
            compare(closed.count, 1)
        }

        function test_uploadDialog() {
            upload.open()
            tryCompare(upload, "opened", true)
            compare(importFactory.made, 1)
            compare(upload.importModel, uploadModel)
            compare(upload.standardButtons, Controls.Dialog.Cancel)
            upload.fileName = "/tmp/drivers.xlsx"
            compare(upload.standardButtons, Controls.Dialog.Ok | Controls.Dialog.Cancel)
            PageScreenshot.save(root, "upload-dialog")
            upload.linkActivated("download")
            compare(uploadModel.calls, ["downloadSampleFile drivers"])
            uploadModel.sampleFileLoaded("Import Template.xlsx")
            compare(sampleLoaded.count, 1)
            compare(sampleLoaded.signalArguments[0][0], "Import Template.xlsx")
            upload.saveSampleFile("/tmp/t.xlsx")
            compare(uploadModel.calls[1], "saveSampleFile /tmp/t.xlsx")
            upload.close()
            tryCompare(upload, "visible", false)
            upload.open()
            tryCompare(upload, "opened", true)
            compare(upload.fileName, "")
            compare(importFactory.made, 1)
            upload.close()
        }

        // A file chosen in the system's file chooser: the page's window is active again
        // when the chooser closes, so that one press of OK accepts the dialog.
        function test_uploadOkOnePress() {
            const dialog = createTemporaryObject(uploadComponent, root, {importFactory: importFactory})
            const chosen = createTemporaryObject(spyComponent, root, {target: dialog, signalName: "accepted"})
            dialog.open()
            tryCompare(dialog, "opened", true)
            const window = root.Window.window
            tryCompare(window, "active", true)
            const chooser = findChild(dialog.contentItem, "uploadChooser")
            verify(chooser !== null)
            // The file the user picks in the chooser.
            chooser.fileName = PageStandIn.emptyFile("tolls.csv")
            verify(chooser.fileName !== "")
            mouseClick(findChild(dialog.contentItem, "uploadChooseButton"))
            // The user's choice in the chooser, a window of its own, once it is up.
            wait(500)
            chooser.accept()
            verify(dialog.fileName !== "")
            // The page's window takes the next click itself, without spending it on its activation.
            wait(300)
            tryCompare(window, "active", true)
            const ok = dialog.standardButton(Controls.Dialog.Ok)
            verify(ok !== null)
            PageScreenshot.waitForRendering(root)
            mouseClick(ok)
            compare(chosen.count, 1)
            tryCompare(dialog, "visible", false)
        }

        function test_templateLists_data() {
            return [
                {tag: "tolls", table: "tolls", texts: [" ", "E-ZPass", "Ktag", "I-PASS", "Prepass"]},
                {tag: "fuel cards", table: "fuel_card_transactions",
                 texts: [" ", "EFS Fuel Cards", "TCS Fuel Cards", "QuikQ Fuel Cards", "Pilot Flying J Fuel Cards", "Motive Fuel Cards"]},
                {tag: "money codes", table: "express_codes", texts: [" ", "EFS Money Codes"]},
                {tag: "no list", table: "customers", texts: []},
            ]
        }

        function test_templateLists(data) {
            template.tableName = data.table
            verify(template.importFromFile)
            compare(template.choices.map(function(row) { return row.text }), data.texts)
            compare(template.standardButtons, data.texts.length ? Controls.Dialog.Ok | Controls.Dialog.Cancel
                                                                : Controls.Dialog.Cancel)
        }

        function test_templateBlankRow() {
            template.tableName = "fuel_card_transactions"
            template.comboBox.currentIndex = 0
            accepted.clear()
            template.accept_()
            compare(template.fileChooser.nameFilters.length, 0)
            compare(accepted.count, 0)
        }

        // A kind's file is chosen in a dialog that starts in the home folder, and handed on with the kind.
        function test_templateFileChosen() {
            ShellStandIn.answerFileDialogs("/tmp/velquor-import-test/ezpass.csv")
            const dialog = createTemporaryObject(templateComponent, root, {tableName: "tolls"})
            ShellStandIn.answerFileDialogs("")
            const chosen = createTemporaryObject(spyComponent, root, {target: dialog, signalName: "templateAccepted"})
            dialog.comboBox.currentIndex = 1
            dialog.accept_()
            compare(dialog.fileChooser.nameFilters, ["CSV File (*.csv)"])
            compare(dialog.fileChooser.folder, Platform.StandardPaths.writableLocation(Platform.StandardPaths.HomeLocation))
            tryCompare(chosen, "count", 1)
            compare(chosen.signalArguments[0][0], "ezpass_tolls")
            compare(chosen.signalArguments[0][1], "/tmp/velquor-import-test/ezpass.csv")
        }

        function test_filters_data() {
            return [
                {tag: "drivers", type: "drivers", filter: "XLSX File (*.xlsx)"},
                {tag: "pilot", type: "pilot_fly_j_fuel_cards", filter: "XLSX File (*.xlsx)"},
                {tag: "ezpass", type: "ezpass_tolls", filter: "CSV File (*.csv)"},
                {tag: "loves", type: "loves_fuel_cards", filter: "CSV File (*.csv)"},
                {tag: "money codes", type: "express_codes", filter: "CSV File (*.csv)"},
            ]
        }

        function test_filters(data) {
            compare(template.filterOf(data.type), data.filter)
        }

        function openList(name) {
            verify(listComponent.status === Component.Ready, listComponent.errorString())
            const model = TablesFactory.model(name)
            verify(model !== null, name)
            const list = createTemporaryObject(listComponent, root, {tableModel: model, title: "Customers List",
                                                                    analyticsName: "Customers List", importFactory: listFactory,
                                                                    width: 1000, height: 600})
            verify(list !== null)
            model.changeParent(list)
            return list
        }

        function lastWindow() {
            const list = WindowFactory.windowsList.filter(function(w) { return w !== null })
            return list.length ? list[list.length - 1] : null
        }

        function closeWindows() {
            for (const window of WindowFactory.windowsList) {
                if (window) {
                    window.saveWindowState = false
                    window.d.forceClose = true
                    window.close()
                }
            }
            WindowFactory.windowsList = []
        }

        function test_listImportButton_data() {
            return [
                {tag: "customers", table: "customers", offers: true, shown: true},
                {tag: "no import model", table: "customers", offers: false, shown: false},
                {tag: "not importable", table: "orders", offers: true, shown: false},
            ]
        }

        function test_listImportButton(data) {
            TestRights.set(4, [])
            listFactory.offers = data.offers
            const list = openList(data.table)
            compare(findChild(list, "importButton").visible, data.shown)
            listFactory.offers = true
        }

        // With the program's factory a template list shows Import when a kind it offers is
        // built and the user holds the list's import right; a list without built kinds never does.
        function test_programFactoryImport_data() {
            return [
                {tag: "tolls, import right", table: "tolls", rights: [132, 244], shown: true},
                {tag: "tolls, no import right", table: "tolls", rights: [132], shown: false},
                {tag: "fuel cards, import right", table: "fuel_card_transactions", rights: [80, 84], shown: true},
                {tag: "fuel cards, no import right", table: "fuel_card_transactions", rights: [80], shown: false},
                {tag: "customers, administrator", table: "customers", rights: [], admin: true, shown: true},
                {tag: "drivers, administrator", table: "drivers", rights: [], admin: true, shown: true},
                {tag: "orders, no kind built", table: "orders", rights: [], admin: true, shown: false},
            ]
        }

        function test_programFactoryImport(data) {
            TestRights.set(data.admin ? 4 : 0, data.rights)
            const model = TablesFactory.model(data.table)
            verify(model !== null, data.table)
            const list = createTemporaryObject(listComponent, root, {tableModel: model, title: "Imports List",
                                                                    analyticsName: "Imports List", importFactory: ImportFactory,
                                                                    width: 1000, height: 600})
            verify(list !== null)
            model.changeParent(list)
            compare(findChild(list, "importButton").visible, data.shown)
            TestRights.set(4, [])
        }

        function test_listImportDialogs_data() {
            return [
                {tag: "customers", table: "customers", dialog: "upload",
                 extra: "Please note! Billing information needs to be input manually after import."},
                {tag: "locations", table: "locations", dialog: "upload", extra: ""},
                {tag: "vendors", table: "vendors", dialog: "upload", extra: ""},
                {tag: "tolls", table: "tolls", dialog: "template"},
            ]
        }

        function test_listImportDialogs(data) {
            verify(ShellStandIn.ready)
            TestRights.set(4, [])
            const list = openList(data.table)
            mouseClick(findChild(list, "importButton"))
            const dialog = data.dialog === "upload" ? list.uploadDialog : list.templateDialog
            const other = data.dialog === "upload" ? list.templateDialog : list.uploadDialog
            tryCompare(dialog, "opened", true)
            verify(!other.visible)
            compare(dialog.tableName, data.table)
            if (data.dialog === "upload") {
                compare(list.uploadDialog.extraText, data.extra)
                compare(list.uploadDialog.importModel, listUploadModel)
                compare(list.uploadDialog.nameFilters, ["XLSX File (*.xlsx)"])
                if (data.table === "customers") {
                    PageScreenshot.waitForRendering(list)
                    PageScreenshot.save(list, "list-upload-dialog")
                }
            }
            dialog.close()
        }

        // Upload OK: the import window over the dialog's model loads the file and
        // reloads the list once it has imported; the sample file is saved where the user says.
        function test_listUploadRoad() {
            verify(ShellStandIn.ready)
            TestRights.set(4, [])
            listUploadModel.calls = []
            // The list's file dialogs answer at once with this path.
            const path = "/tmp/velquor-import-test/Import Template.xlsx"
            ShellStandIn.answerFileDialogs(path)
            const list = openList("customers")
            ShellStandIn.answerFileDialogs("")
            list.uploadDialog.open()
            tryCompare(list.uploadDialog, "opened", true)

            listUploadModel.sampleFileLoaded("Import Template.xlsx")
            compare(findChild(list, "sampleSaveDialog").fileName, "Import Template.xlsx")
            tryVerify(function() { return listUploadModel.calls.indexOf("saveSampleFile " + path) >= 0 })

            list.uploadDialog.fileName = "/tmp/customers.xlsx"
            list.uploadDialog.accept()
            const window = lastWindow()
            verify(window !== null)
            compare(window.page.importModel, listUploadModel)
            compare(window.page.analyticsName, "Customers List")
            compare(window.transientParent, null)
            verify(window.visible)
            compare(listUploadModel.calls[listUploadModel.calls.length - 1], "load /tmp/customers.xlsx")
            const lists = ShellStandIn.requests("customers/list")
            window.page.imported()
            tryVerify(function() { return ShellStandIn.requests("customers/list") === lists + 1 }, 5000)
            closeWindows()
        }

        // A template: the import window over that kind's model, its errors in the list's strip.
        function test_listTemplateRoad() {
            verify(ShellStandIn.ready)
            TestRights.set(4, [])
            templateModel.calls = []
            listFactory.asked = []
            const list = openList("tolls")
            list.templateDialog.templateAccepted("ezpass_tolls", "/tmp/ezpass.csv")
            verify(listFactory.asked.indexOf("ezpass_tolls") >= 0)
            const window = lastWindow()
            verify(window !== null)
            compare(window.page.importModel, templateModel)
            verify(window.visible)
            compare(templateModel.calls, ["load /tmp/ezpass.csv"])
            templateModel.error("No rows in the file")
            compare(list.notifier.text, "No rows in the file")
            verify(list.notifier.visible)
            const lists = ShellStandIn.requests("tolls/list")
            window.page.imported()
            tryVerify(function() { return ShellStandIn.requests("tolls/list") === lists + 1 }, 5000)
            closeWindows()

            // "From a file" of the template dialog opens the upload dialog.
            list.templateDialog.requestImportFileDialog()
            tryCompare(list.uploadDialog, "opened", true)
            list.uploadDialog.close()
        }

        // The program's own kinds: a list's template opens the import window over the
        // kind's model, which shows the server's rows (newest first for fuel cards).
        function test_programKindsPreview_data() {
            const csv = Qt.resolvedUrl("../../files/golden/table.csv").toString().replace(/^file:\/\//, "")
            const workbook = Qt.resolvedUrl("tst_import.qml").toString().replace(/^file:\/\//, "")
            const fuel = [{"transactionDate": "2026-01-01T12:00:00-06:00", "cardNumber": "7083-1", "driverName": "ANA RUIZ"},
                          {"transactionDate": "2026-01-03T12:00:00-06:00", "cardNumber": "7083-3", "driverName": "BO LEE"},
                          {"transactionDate": "2026-01-02T12:00:00-06:00", "cardNumber": "7083-2", "driverName": "KIM DOE"}]
            return [
                {tag: "motive", table: "fuel_card_transactions", kind: "motive_fuel_cards", file: csv,
                 path: "fuel-card-transactions/parse", rows: fuel, newest: "7083-3", column: 1},
                {tag: "pilot", table: "fuel_card_transactions", kind: "pilot_fly_j_fuel_cards", file: workbook,
                 path: "fuel-card-transactions/parse", rows: fuel, newest: "7083-3", column: 0},
                {tag: "quikq", table: "fuel_card_transactions", kind: "quikq_fuel_cards", file: csv,
                 path: "fuel-card-transactions/parse", rows: fuel, newest: "7083-3", column: 1},
                {tag: "efs", table: "fuel_card_transactions", kind: "efs_fuel_cards", file: csv,
                 path: "fuel-card-transactions/parse", rows: fuel, newest: "7083-3", column: 0},
                {tag: "money codes", table: "express_codes", kind: "express_codes", file: csv, path: "express-codes/parse",
                 rows: [{"refNumber": "000412", "issuedTo": "ANA RUIZ", "issuedDate": "2026-02-10", "fee": 12.5,
                         "originalAmount": 150, "amountUsed": 120.25, "code": "00913", "void": true},
                        {"refNumber": "000413", "issuedTo": "BO LEE", "issuedDate": "2026-02-11", "fee": 0,
                         "originalAmount": 75, "amountUsed": 0, "code": "914"}],
                 newest: "412", column: 0},
            ]
        }

        function test_programKindsPreview(data) {
            verify(ShellStandIn.ready)
            TestRights.set(4, [])
            ShellStandIn.script("POST", data.path, [{"status": 200, "body": data.rows}])
            const model = TablesFactory.model(data.table)
            verify(model !== null, data.table)
            const list = createTemporaryObject(listComponent, root, {tableModel: model, title: "Imports List",
                                                                    analyticsName: "Imports List", importFactory: ImportFactory,
                                                                    width: 1000, height: 600})
            verify(list !== null)
            model.changeParent(list)
            list.templateDialog.templateAccepted(data.kind, data.file)
            const window = lastWindow()
            verify(window !== null)
            const importModel = window.page.importModel
            verify(importModel !== null)
            tryCompare(importModel.tableModel, "count", data.rows.length, 10000)
            tryCompare(importModel, "processing", false)
            const table = importModel.tableModel
            compare(String(table.data(table.index(0, data.column))), data.newest)
            verify(findChild(window.page, "importButton").enabled)
            // The busy indicator fades out before the picture is taken.
            const busy = findChild(window.page, "importBusy")
            verify(busy !== null)
            verify(!busy.running)
            tryVerify(function() { return busy.contentItem.opacity === 0 }, 3000)
            PageScreenshot.waitForRendering(window.page)
            PageScreenshot.save(window.page, "import-preview-" + data.tag.replace(" ", "-"))
            closeWindows()
        }

        // Three document types from a workbook: the stand-in reads the sheet, the
        // window shows its rows, imports them and closes.
        function test_driverDocumentTypes() {
            verify(ShellStandIn.ready)
            TestRights.set(4, [])
            const sheet = Qt.resolvedUrl("../../imports/driver-document-types.xlsx").toString().replace(/^file:\/\//, "")
            documentUpload.open()
            tryCompare(documentUpload, "opened", true)
            verify(documentUpload.importModel !== null)
            documentUpload.fileName = sheet
            documentUpload.accept()
            const window = root.documentWindow
            verify(window !== null)
            const model = window.page.importModel
            tryCompare(model.tableModel, "count", 3, 10000)
            tryCompare(model, "processing", false)
            const names = [0, 1, 2].map(function(row) { return String(model.tableModel.data(model.tableModel.index(row, 0))) })
            compare(names.sort(), ["Drug Test", "Hazmat Endorsement", "Medical Card"])
            const busy = findChild(window.page, "importBusy")
            tryVerify(function() { return busy.contentItem.opacity === 0 }, 3000)
            PageScreenshot.waitForRendering(window.page)
            PageScreenshot.save(window.page, "import-driver-document-types")

            const done = createTemporaryObject(spyComponent, root, {target: window.page, signalName: "imported"})
            const button = findChild(window.page, "importButton")
            verify(button.enabled)
            button.clicked()
            tryCompare(done, "count", 1, 10000)
            const bodies = ShellStandIn.calls("driver-document-types/bulk", "POST")
            compare(bodies, 1)
            closeWindows()
        }

        function test_eldRoad() {
            verify(ShellStandIn.ready)
            ShellStandIn.script("GET", "drivers/eld-providers",
                                [{"status": 200, "body": [{"id": 41, "name": "Main fleet", "provider": "Samsara"},
                                                          {"id": 42, "name": "Owner operators", "provider": "Motive"}]}])
            template.tableName = "drivers"
            verify(!template.importFromFile)
            template.open()
            tryVerify(function() { return template.comboBox.count === 3 }, 5000)
            compare(template.message, "")
            PageScreenshot.save(root, "import-template-eld")
            template.comboBox.currentIndex = 0
            template.accept_()
            compare(fileRequested.count, 1)
            accepted.clear()
            template.comboBox.currentIndex = 1
            template.accept_()
            compare(accepted.count, 1)
            compare(accepted.signalArguments[0][0], "drivers_eld")
            compare(accepted.signalArguments[0][1], "41")
            template.close()
            tryCompare(template, "visible", false)

            ShellStandIn.script("GET", "trucks/eld-providers", [{"status": 200, "body": []}])
            template.tableName = "trucks"
            template.open()
            tryCompare(template, "message", "No active ELD providers.", 5000)
            compare(template.comboBox.count, 1)
            template.close()
        }
    }
}
