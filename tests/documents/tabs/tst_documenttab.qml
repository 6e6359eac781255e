import QtQuick
import QtQuick.Controls as Controls
import QtTest
import tms.test 1.0
import tms.utils 1.0
import "qrc:/qml/components" as C

// The documents tab over the demo's first driver and first company on the
// stand-in, as the administrator and as a dispatcher who may only look: rows,
// search, colours and the expiry mark on fixed days, menus, type changes, the
// file viewer, downloads, the file editor and the import of types; and the
// document file page on its own.
Item {
    id: root

    property string driver
    property string company
    property QtObject viewer: null

    // What the record window offers the tabs it hosts.
    function fileViewer() {
        if (!viewer)
            viewer = viewerComponent.createObject(root)
        return viewer
    }

    width: 900
    height: 700

    Component {
        id: viewerComponent

        C.FileViewerPopup {}
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    Component {
        id: tabComponent

        C.DocumentTab {
            width: 860
            height: 500
            onError: function(text) { notifier.showError(text) }
        }
    }

    Component {
        id: pageComponent

        Loader {
            width: 400
            height: 250
            source: "qrc:/qml/EditViewPage.qml"
        }
    }

    C.MessageNotifier {
        id: notifier

        objectName: "tabNotifier"
    }

    TestCase {
        id: test

        name: "DocumentTab"
        when: windowShown

        readonly property var driverNames: ["CDL", "Medical Card", "MVR", "Drug Test", "Annual Clearinghouse Query",
                                            "Pre-employment Clearinghouse Query", "TWIC Card", "Passport"]
        readonly property var companyNames: ["Operating Authority", "W-9", "Certificate of Insurance", "IFTA License",
                                             "UCR Registration"]

        function spy(target, signalName) {
            return createTemporaryObject(spyComponent, root, {target: target, signalName: signalName})
        }

        function initTestCase() {
            verify(PageStandIn.ready)
            root.driver = String(PageStandIn.record("drivers/list?fields=id&limit=1").items[0].id)
            root.company = String(PageStandIn.record("companies/list?fields=id&limit=1").items[0].id)
        }

        function init() {
            signIn(true)
        }

        function cleanup() {
            PageStandIn.clearScripts()
            DocumentTabFixture.setToday("")
            notifier.hideMessage()
            if (root.viewer)
                root.viewer.close()
            for (const window of WindowFactory.windowsList) {
                if (window) {
                    window.d.forceClose = true
                    window.close()
                }
            }
            WindowFactory.windowsList = []
        }

        function cleanupTestCase() {
            signIn(true)
        }

        // The administrator, or a dispatcher who sees drivers and companies' files only.
        function signIn(edit) {
            if (edit)
                verify(PageStandIn.signInAs("admin@northwind.example", 4, []))
            else
                verify(PageStandIn.signInAs("dispatcher@northwind.example", 1,
                                            [Rights.DriverView, Rights.CompanyView, Rights.CompanyFilesView]))
        }

        function typesTable(kind) {
            return kind === "company" ? "company-document-types" : "driver-document-types"
        }

        // A tab over the kind's documents, loaded.
        function makeTab(kind) {
            const owner = kind === "company" ? "companies" : "drivers"
            const id = kind === "company" ? root.company : root.driver
            const model = DocumentTabFixture.list(typesTable(kind), owner, id)
            const tab = createTemporaryObject(tabComponent, root, {
                model: model,
                editRight: kind === "company" ? Rights.CompanyFilesEdit : Rights.DriverEdit
            })
            reload(tab)
            return tab
        }

        function reload(tab) {
            const finished = spy(tab.model, "finished")
            tab.load()
            tryCompare(finished, "count", 1, 10000)
            verify(finished.signalArguments[0][0], "the list loads")
            PageScreenshot.waitForRendering(tab)
        }

        function list(tab) {
            return findChild(tab, "documentsList")
        }

        function row(tab, index) {
            const view = list(tab)
            view.positionViewAtIndex(index, ListView.Contain)
            const item = view.itemAtIndex(index)
            verify(item !== null, "row " + index)
            return item
        }

        function rowOf(tab, name) {
            const view = list(tab)
            for (let i = 0; i < view.count; ++i) {
                if (row(tab, i).name === name)
                    return row(tab, i)
            }
            return null
        }

        function names(tab) {
            const shown = []
            for (let i = 0; i < list(tab).count; ++i)
                shown.push(row(tab, i).name)
            return shown
        }

        function isoDay(value) {
            return value.toISOString().slice(0, 10)
        }

        function dayAfter(iso, days) {
            const day = new Date(iso + "T12:00:00Z")
            day.setUTCDate(day.getUTCDate() + days)
            return isoDay(day)
        }

        // The entries of the row's context menu that are shown, top to bottom.
        function openMenu(tab, item) {
            mouseClick(findChild(item, "typeName"), 5, 5, Qt.RightButton)
            return findChild(tab, "rowMenu")
        }

        function shownEntries(menu) {
            const shown = []
            for (let i = 0; i < menu.count; ++i) {
                const entry = menu.itemAt(i)
                if (entry.visible)
                    shown.push(entry.objectName)
            }
            return shown.join(" ")
        }

        function trigger(menu, name) {
            tryCompare(menu, "opened", true)
            const entry = findChild(menu, name)
            verify(entry !== null && entry.visible, name)
            entry.triggered()
            menu.close()
        }

        // The name and value (a file part: its file name) of each part of a multipart body.
        function formFields(body) {
            const fields = {}
            const pattern = /name="([^"]+)"(?:; filename="([^"]*)")?[^\r\n]*\r\n(?:[^\r\n]+\r\n)*\r\n([^\r]*)/g
            let match
            while ((match = pattern.exec(body)) !== null)
                fields[match[1]] = match[2] !== undefined ? match[2] : match[3]
            return fields
        }

        function test_listing_data() {
            return [
                {tag: "driver", kind: "driver", names: driverNames, files: ["MVR", "Drug Test", "TWIC Card"],
                 dueToday: "MVR", expired: ["Drug Test"], valid: ["TWIC Card"], noExpiry: "Annual Clearinghouse Query"},
                {tag: "company", kind: "company", names: companyNames,
                 files: ["Operating Authority", "Certificate of Insurance", "IFTA License", "UCR Registration"],
                 dueToday: "IFTA License", expired: ["Certificate of Insurance"],
                 valid: ["Operating Authority", "UCR Registration"], noExpiry: ""},
            ]
        }

        // The types in the server's order without the hidden one, striped by
        // position; the expiry mark from the day the file is due, not the day before.
        function test_listing(data) {
            const tab = makeTab(data.kind)
            compare(names(tab), data.names)
            compare(tab.model.countHidden, 1)
            for (let i = 0; i < data.names.length; ++i)
                compare(String(row(tab, i).color), i % 2 === 0 ? "#e7f5fb" : "#ffffff", data.names[i])
            for (const name of data.files)
                verify(rowOf(tab, name).fileId !== 0, name)
            // A type without a file: nothing to view or download, no dates, no mark.
            const empty = rowOf(tab, data.kind === "company" ? "W-9" : "CDL")
            compare(empty.fileId, 0)
            for (const control of ["viewButton", "downloadButton", "issuedDate", "expirationDate"])
                compare(findChild(empty, control).enabled, false, control)
            compare(findChild(empty, "expirationDate").text, "")
            compare(findChild(empty, "expiredMark").visible, false)
            if (data.noExpiry !== "") {
                const undated = rowOf(tab, data.noExpiry)
                verify(findChild(undated, "issuedDate").text !== "")
                compare(findChild(undated, "expiredMark").visible, false)
            }

            const due = isoDay(rowOf(tab, data.dueToday).expirationDate)
            const marks = function() {
                const marked = []
                for (const name of data.names) {
                    if (findChild(rowOf(tab, name), "expiredMark").visible)
                        marked.push(name)
                }
                return marked.sort()
            }
            DocumentTabFixture.setToday(due)
            reload(tab)
            compare(marks(), data.expired.concat([data.dueToday]).sort())
            const mark = findChild(rowOf(tab, data.dueToday), "expiredMark")
            compare(String(mark.color), "#ff0000")
            compare(mark.opacity, 0.4)
            compare(mark.radius, 4)
            compare(mark.width, findChild(rowOf(tab, data.dueToday), "expirationDate").width - 2)
            PageScreenshot.save(tab, "documents-" + data.kind + "-due-today")
            DocumentTabFixture.setToday(dayAfter(due, -1))
            reload(tab)
            compare(marks(), data.expired.slice().sort())
        }

        function test_search_data() {
            return [
                {tag: "lower-case first letters", text: "m", shown: ["Medical Card", "MVR"]},
                {tag: "whole name in capitals", text: "TWIC CARD", shown: ["TWIC Card"]},
                {tag: "letters from the middle", text: "card", shown: []},
                {tag: "empty", text: "", shown: driverNames},
            ]
        }

        function test_search(data) {
            const tab = makeTab("driver")
            const search = findChild(tab, "documentsSearch")
            compare(search.placeholderText, "Search...")
            search.text = data.text
            compare(names(tab), data.shown)
            // Stripes follow the filtered list.
            if (data.shown.length > 0)
                compare(String(row(tab, 0).color), "#e7f5fb")
            if (data.shown.length > 1)
                compare(String(row(tab, 1).color), "#ffffff")
        }

        function test_menus_data() {
            const editorAll = "menuAddType menuAddMultiple menuHide"
            return [
                {tag: "editor, type 99 with a file", edit: true, row: 0,
                 shown: editorAll + " menuFirstSeparator menuView menuEditFile menuDownload menuUpload"
                        + " menuLastSeparator menuShowHidden"},
                {tag: "editor, type 100 without a file", edit: true, row: 1,
                 shown: editorAll + " menuRemoveType menuFirstSeparator menuEditType menuUpload"
                        + " menuLastSeparator menuShowHidden"},
                {tag: "viewer, type 99 with a file", edit: false, row: 0,
                 shown: "menuView menuEditFile menuDownload menuLastSeparator menuShowHidden"},
                {tag: "viewer, type 100 without a file", edit: false, row: 1, shown: ""},
                {tag: "editor, no hidden types", edit: true, row: 0, hidden: false,
                 shown: editorAll + " menuFirstSeparator menuView menuEditFile menuDownload menuUpload"},
            ]
        }

        // The entries by right and type id; a name with markup stays plain text.
        function test_menus(data) {
            signIn(data.edit)
            const types = [
                {id: 99, name: "Built in", hidden: false,
                 files: [{id: 7001, name: "built-in.png", expiration: "2030-01-01", issued: "2025-01-01"}]},
                {id: 100, name: "Own <b>type</b>", hidden: false, files: []},
            ]
            if (data.hidden !== false)
                types.push({id: 101, name: "Old", hidden: true, files: []})
            PageStandIn.script("GET", "driver-document-types/" + root.driver + "/documents/list",
                               [{status: 200, body: types}])
            const tab = makeTab("driver")
            compare(findChild(tab, "addDocumentType").visible, data.edit)
            compare(findChild(row(tab, 0), "uploadButton").enabled, data.edit)
            compare(findChild(row(tab, 1), "typeName").text, "Own <b>type</b>")
            compare(findChild(row(tab, 1), "typeName").textFormat, Text.PlainText)
            const menu = openMenu(tab, row(tab, data.row))
            if (data.shown === "") {
                verify(menu === null || !menu.visible, "no menu")
                return
            }
            tryCompare(menu, "opened", true)
            compare(shownEntries(menu), data.shown)
            if (data.edit) {
                compare(String(findChild(menu, "menuUpload").palette.windowText), "#008000")
                if (data.row === 1)
                    compare(String(findChild(menu, "menuRemoveType").palette.windowText), "#ff0000")
            }
            if (data.hidden !== false)
                compare(findChild(menu, "menuShowHidden").text, "Show hidden")
            PageScreenshot.save(tab, "documents-menu-" + (data.edit ? "editor-" : "viewer-") + data.row)
            menu.close()
            // Created once, shown again.
            const again = openMenu(tab, row(tab, data.row))
            compare(again, menu)
            tryCompare(again, "opened", true)
            again.close()
        }

        function test_createType_data() {
            return [
                {tag: "plain name, case kept", name: "Reefer Permit", stored: "Reefer Permit"},
                {tag: "markup and quotes", name: '<b>Hazmat</b> "X"', stored: '<b>Hazmat</b> "X"'},
                {tag: "300 characters", name: "L".repeat(300), stored: "L".repeat(300)},
                {tag: "spaces only", name: "   ", stored: ""},
            ]
        }

        // Ok creates the type once, as the last row; a blank name sends nothing.
        function test_createType(data) {
            const tab = makeTab("driver")
            const before = list(tab).count
            const posts = PageStandIn.requests("driver-document-types", "POST")
            mouseClick(findChild(tab, "addDocumentType"))
            const addMenu = findChild(tab, "addMenu")
            tryCompare(addMenu, "opened", true)
            findChild(addMenu, "addTypeItem").triggered()
            addMenu.close()
            const dialog = findChild(tab, "createTypeDialog")
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "Create Document Type")
            const field = findChild(dialog, "createTypeName")
            compare(field.text, "")
            tryVerify(function() { return field.activeFocus })
            field.text = data.name
            dialog.accept()
            dialog.accept()
            if (data.stored === "") {
                wait(0)
                compare(PageStandIn.requests("driver-document-types", "POST"), posts)
                compare(list(tab).count, before)
                return
            }
            tryCompare(list(tab), "count", before + 1, 10000)
            compare(PageStandIn.requests("driver-document-types", "POST"), posts + 1)
            compare(PageStandIn.lastBody("driver-document-types", "POST").name, data.stored)
            const added = row(tab, before)
            compare(added.name, data.stored)
            compare(findChild(added, "typeName").text, data.stored)
            verify(added.documentTypeId >= 100)
            compare(PageStandIn.send("DELETE", "driver-document-types/" + added.documentTypeId, {}), 200)
        }

        // Rename, hide, list the hidden, show and remove a type made for the test.
        function test_typeChanges() {
            const id = PageStandIn.create("driver-document-types", {name: "Oversize Permit"})
            verify(id >= 100)
            const tab = makeTab("driver")
            let item = rowOf(tab, "Oversize Permit")
            verify(item !== null)

            trigger(openMenu(tab, item), "menuEditType")
            const rename = findChild(tab, "renameTypeDialog")
            tryCompare(rename, "opened", true)
            compare(rename.title, "Edit Document Type...")
            const warning = findChild(rename, "renameWarning")
            compare(warning.text, "Please note!\nThis change will affect existing files of this type (if any).")
            compare(String(warning.color), "#eb5858")
            const field = findChild(rename, "renameTypeName")
            compare(field.text, "Oversize Permit")
            field.text = "Oversize & Overweight"
            PageScreenshot.save(root, "documents-rename")
            rename.accept()
            tryVerify(function() { return rowOf(tab, "Oversize & Overweight") !== null }, 10000)
            compare(PageStandIn.lastBody("driver-document-types/" + id, "PUT").name, "Oversize & Overweight")

            const hidden = tab.model.countHidden
            const count = list(tab).count
            trigger(openMenu(tab, rowOf(tab, "Oversize & Overweight")), "menuHide")
            tryCompare(tab.model, "countHidden", hidden + 1, 10000)
            compare(PageStandIn.requests("driver-document-types/" + id + "/hide", "POST"), 1)
            compare(list(tab).count, count - 1)

            let menu = openMenu(tab, row(tab, 0))
            compare(findChild(menu, "menuShowHidden").text, "Show hidden")
            const finished = spy(tab.model, "finished")
            trigger(menu, "menuShowHidden")
            tryCompare(finished, "count", 1, 10000)
            compare(list(tab).count, count + hidden)
            item = rowOf(tab, "Oversize & Overweight")
            compare(String(item.color), "#c0c0c0")
            compare(String(rowOf(tab, "Employment Application").color), "#c0c0c0")
            PageScreenshot.waitForRendering(tab)
            PageScreenshot.save(tab, "documents-hidden-shown")
            menu = openMenu(tab, item)
            compare(findChild(menu, "menuShowHidden").text, "Don't show hidden")
            compare(findChild(menu, "menuHide").text, "Show")
            trigger(menu, "menuHide")
            tryCompare(tab.model, "countHidden", hidden, 10000)
            compare(PageStandIn.requests("driver-document-types/" + id + "/show", "POST"), 1)

            trigger(openMenu(tab, rowOf(tab, "Oversize & Overweight")), "menuRemoveType")
            const remove = findChild(tab, "removeTypeDialog")
            tryCompare(remove, "opened", true)
            compare(remove.title, "Remove Type")
            compare(remove.text, "Do you want to remove Oversize & Overweight?")
            remove.accept()
            tryVerify(function() { return rowOf(tab, "Oversize & Overweight") === null }, 10000)
            compare(PageStandIn.requests("driver-document-types/" + id, "DELETE"), 1)
            compare(PageStandIn.refusals().filter(function(r) { return r.indexOf("document-types/" + id) >= 0 }), [])
        }

        // The viewer opens on the row's own file, with the tab's files to step through.
        function test_view() {
            const tab = makeTab("driver")
            compare(row(tab, 0).fileId, 0)
            compare(row(tab, 1).fileId, 0)
            const mvr = rowOf(tab, "MVR")
            const ids = tab.model.filesIdList()
            verify(ids.length >= 3)
            mouseClick(findChild(mvr, "viewButton"))
            verify(root.viewer !== null)
            tryCompare(root.viewer, "opened", true)
            const controller = root.viewer.viewerController
            compare(controller.path, "drivers/" + root.driver + "/files")
            compare(controller.idList, ids)
            compare(controller.currentIndex, ids.indexOf(String(mvr.fileId)))
            tryVerify(function() {
                return PageStandIn.requests("drivers/" + root.driver + "/files/" + mvr.fileId + "/file", "GET") > 0
            }, 10000)
            // An id no row holds opens nothing.
            root.viewer.close()
            tab.viewFile(987654)
            compare(root.viewer.opened, false)
        }

        function test_download_data() {
            return [
                {tag: "into a folder", name: "saved-mvr.png", saved: true},
                {tag: "into a folder that does not exist", name: "missing/saved-mvr.png", saved: false},
            ]
        }

        // The chosen file gets the stored bytes; a file that cannot be written is reported.
        function test_download(data) {
            const path = DocumentTabFixture.temporaryPath(data.name)
            DocumentTabFixture.answerFileDialogs(path)
            const tab = makeTab("driver")
            const mvr = rowOf(tab, "MVR")
            const errors = spy(tab, "error")
            mouseClick(findChild(mvr, "downloadButton"))
            const stored = PageStandIn.content("drivers/" + root.driver + "/files/" + mvr.fileId + "/file")
            verify(stored.byteLength > 0)
            if (data.saved) {
                tryVerify(function() { return DocumentTabFixture.fileSize(path) === stored.byteLength }, 10000)
                compare(errors.count, 0)
                compare(findChild(tab, "downloadDialog").nameFilters, ["File (*.png)"])
            } else {
                tryCompare(errors, "count", 1, 10000)
                verify(String(errors.signalArguments[0][0]).indexOf("saved-mvr.png") >= 0)
                compare(notifier.text, errors.signalArguments[0][0])
            }
        }

        function hostedPage(tab) {
            const popup = tab.filePopup
            tryCompare(popup, "opened", true)
            compare(popup.contentItem.objectName, "documentFileLoader")
            const page = popup.contentItem.item
            verify(page !== null)
            return page
        }

        // Edit File: the file's record with its own type fixed; saving re-reads the
        // row, closing reloads the list. Without the right it only shows.
        function test_editFile_data() {
            return [{tag: "editor", edit: true}, {tag: "viewer", edit: false}]
        }

        function test_editFile(data) {
            signIn(data.edit)
            const tab = makeTab("driver")
            const mvr = rowOf(tab, "MVR")
            const fileId = mvr.fileId
            const typeId = mvr.documentTypeId
            trigger(openMenu(tab, mvr), "menuEditFile")
            const page = hostedPage(tab)
            const model = page.editModel
            tryCompare(model, "itemId", String(fileId), 10000)
            tryCompare(model, "loading", false, 10000)
            compare(model.documentType, String(typeId))
            compare(model.documentTypeEnabled, false)
            compare(model.foreignKey, root.driver)
            const form = page.item
            const type = findChild(form, "documentType")
            compare(type.enabled, false)
            tryCompare(type, "text", "MVR", 10000)
            compare(findChild(form, "uploadButton").enabled, false)
            compare(page.readOnly, !data.edit)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(root, "documents-edit-file-" + data.tag)
            const ok = findChild(page, "okButton")
            // Without the right nothing is offered to change or save.
            for (const name of ["issuedDate", "expirationDate", "comments"])
                compare(findChild(form, name).readOnly, !data.edit, name)
            compare(ok.visible, data.edit)
            if (!data.edit) {
                const puts = PageStandIn.requests("drivers/" + root.driver + "/files/" + fileId, "PUT")
                mouseClick(findChild(page, "cancelButton"))
                tryCompare(tab.filePopup, "opened", false)
                compare(PageStandIn.requests("drivers/" + root.driver + "/files/" + fileId, "PUT"), puts)
                return
            }
            const comment = "Renewed at the DMV " + Date.now()
            model.comment = comment
            tryCompare(ok, "enabled", true)
            const lists = PageStandIn.requests("driver-document-types/" + root.driver + "/documents/list", "GET")
            mouseClick(ok)
            tryCompare(tab.filePopup, "opened", false, 10000)
            const put = PageStandIn.lastBody("drivers/" + root.driver + "/files/" + fileId, "PUT")
            compare(put.comments, comment)
            compare(String(put.documentTypeId), String(typeId))
            tryVerify(function() {
                return PageStandIn.requests("driver-document-types/" + root.driver + "/documents/list", "GET") > lists
            }, 10000)
        }

        // A new file for the type of a filtered row: the upload carries the row's type,
        // the dates and the comment, and the right row takes the new file.
        function test_uploadUnderFilter() {
            // The new file expires today: its row is marked at once.
            DocumentTabFixture.setToday("2027-01-05")
            const path = DocumentTabFixture.writeFile("w9 signed.pdf", "%PDF-1.4\n%%EOF\n")
            DocumentTabFixture.answerFileDialogs(path)
            const tab = makeTab("company")
            findChild(tab, "documentsSearch").text = "w-"
            compare(names(tab), ["W-9"])
            const w9 = row(tab, 0)
            const typeId = w9.documentTypeId
            const sourceRow = companyNames.indexOf("W-9")
            verify(sourceRow > 0)
            // The row at the W-9's filtered position in the whole list keeps its file.
            const firstFile = tab.model.data(tab.model.index(0, 0), 261)
            verify(firstFile !== 0)
            mouseClick(findChild(w9, "uploadButton"))
            const page = hostedPage(tab)
            const model = page.editModel
            tryCompare(model, "loading", false, 10000)
            compare(model.itemId, "")
            compare(model.documentType, String(typeId))
            const upload = findChild(page.item, "uploadButton")
            compare(upload.enabled, true)
            mouseClick(upload)
            tryCompare(model, "fileName", path, 10000)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(root, "documents-upload-file")
            compare(model.loadNewFile, true)
            model.issuedDate = new Date(Date.UTC(2026, 0, 5))
            model.expirationDate = new Date(Date.UTC(2027, 0, 5))
            model.comment = "Signed copy"
            const ok = findChild(page, "okButton")
            tryCompare(ok, "enabled", true)
            mouseClick(ok)
            tryCompare(tab.filePopup, "opened", false, 10000)
            const body = PageStandIn.lastBodyText("companies/" + root.company + "/files/", "POST")
            const fields = formFields(body)
            compare(fields.file, "w9 signed.pdf")
            compare(fields.documentTypeId, String(typeId))
            compare(fields.comments, "Signed copy")
            compare(fields.issued.slice(0, 10), "2026-01-05")
            compare(fields.expiration.slice(0, 10), "2027-01-05")
            // The filtered row is the W-9 row, wherever it stands in the whole list.
            tryVerify(function() { return list(tab).count === 1 && row(tab, 0).fileId !== 0 }, 10000)
            compare(row(tab, 0).name, "W-9")
            tryVerify(function() { return findChild(row(tab, 0), "expiredMark").visible }, 5000)
            compare(findChild(row(tab, 0), "expirationDate").text, "1/5/2027")
            compare(tab.model.data(tab.model.index(sourceRow, 0), 261), row(tab, 0).fileId)
            compare(tab.model.data(tab.model.index(0, 0), 261), firstFile)
            compare(PageStandIn.send("DELETE", "companies/" + root.company + "/files/" + row(tab, 0).fileId, {}), 200)
        }

        // Add multiple: a workbook of names through the import window; the names
        // already there are skipped, the new one is listed after the import.
        function test_importTypes() {
            const tab = makeTab("driver")
            mouseClick(findChild(tab, "addDocumentType"))
            const addMenu = findChild(tab, "addMenu")
            tryCompare(addMenu, "opened", true)
            findChild(addMenu, "addMultipleItem").triggered()
            addMenu.close()
            const dialog = findChild(tab, "importTypesDialog")
            tryCompare(dialog, "opened", true)
            compare(dialog.tableName, "driver-document-types")
            compare(dialog.nameFilters, ["XLSX File (*.xlsx)"])
            compare(findChild(dialog, "uploadMessage").text,
                    'Supported file type for import is *.xlsx <br> <a href="download">Download Sample File</a>')
            verify(dialog.importModel !== null)
            dialog.fileName = String(Qt.resolvedUrl("../../imports/driver-document-types.xlsx")).replace(/^file:\/\//, "")
            const windows = WindowFactory.windowsList.length
            dialog.accept()
            tryVerify(function() { return WindowFactory.windowsList.length === windows + 1 }, 10000)
            const page = WindowFactory.windowsList[windows].page
            compare(page.importModel, dialog.importModel)
            tryVerify(function() { return page.importModel.tableModel.rowCount() === 3 }, 10000)
            tryVerify(function() { return !page.importModel.processing }, 10000)
            const finished = spy(tab.model, "finished")
            const button = findChild(page, "importButton")
            tryCompare(button, "enabled", true)
            mouseClick(button)
            // A clean import closes the window at once; an outcome with skipped rows
            // shows until it is answered. Either way the list reloads.
            tryVerify(function() {
                return finished.count > 0 || (page.outcomeDialog !== undefined && page.outcomeDialog.opened)
            }, 20000)
            if (finished.count === 0) {
                PageScreenshot.save(page, "documents-import-outcome")
                page.outcomeDialog.accept()
            }
            tryVerify(function() { return finished.count > 0 }, 10000)
            compare(PageStandIn.requests("driver-document-types/bulk", "POST"), 1)
            tryVerify(function() { return rowOf(tab, "Hazmat Endorsement") !== null }, 10000)
            compare(names(tab).filter(function(n) { return n === "Medical Card" }).length, 1)
            compare(names(tab).filter(function(n) { return n === "Drug Test" }).length, 1)
            PageStandIn.send("DELETE", "driver-document-types/" + rowOf(tab, "Hazmat Endorsement").documentTypeId, {})
        }

        // A file named .xlsx that is no workbook: the import window tells so, nothing is stored.
        function test_importNoWorkbook() {
            const file = DocumentTabFixture.writeFile("types.xlsx", "Name\nHazmat Endorsement\n")
            const tab = makeTab("driver")
            const before = names(tab)
            const bulks = PageStandIn.requests("driver-document-types/bulk", "POST")
            const dialog = findChild(tab, "importTypesDialog")
            dialog.open()
            tryCompare(dialog, "opened", true)
            dialog.fileName = file
            const windows = WindowFactory.windowsList.length
            dialog.accept()
            tryVerify(function() { return WindowFactory.windowsList.length === windows + 1 }, 10000)
            const page = WindowFactory.windowsList[windows].page
            tryVerify(function() { return page.outcomeDialog.opened }, 20000)
            verify(String(page.outcomeDialog.detailedText) !== "")
            compare(page.importModel.tableModel.rowCount(), 0)
            PageScreenshot.save(page, "documents-import-no-workbook")
            compare(PageStandIn.requests("driver-document-types/bulk", "POST"), bulks)
            reload(tab)
            compare(names(tab), before)
        }

        function test_sampleFile_data() {
            return [
                {tag: "saved", name: "typeImportTemplate.xlsx", saved: true},
                {tag: "folder that does not exist", name: "missing/typeImportTemplate.xlsx", saved: false},
            ]
        }

        // The sample comes from the server and is written where the user chooses,
        // proposed under the server's name; a failed write is reported.
        function test_sampleFile(data) {
            const path = DocumentTabFixture.temporaryPath(data.name)
            DocumentTabFixture.answerFileDialogs(path)
            const tab = makeTab("driver")
            const errors = spy(tab, "error")
            const dialog = findChild(tab, "importTypesDialog")
            dialog.open()
            tryCompare(dialog, "opened", true)
            const save = findChild(tab, "sampleSaveDialog")
            compare(save.fileName, "typeImportTemplate.xlsx")
            const accepted = spy(save, "accepted")
            dialog.linkActivated("download")
            tryCompare(accepted, "count", 1, 10000)
            if (data.saved) {
                tryVerify(function() { return DocumentTabFixture.fileSize(path) > 0 }, 10000)
                compare(DocumentTabFixture.fileStart(path, 2), "PK")
                compare(errors.count, 0)
            } else {
                tryCompare(errors, "count", 1, 10000)
                verify(String(errors.signalArguments[0][0]).indexOf("typeImportTemplate.xlsx") >= 0)
            }
            dialog.close()
        }

        function test_filePage_data() {
            return [
                {tag: "type left empty", size: -1, bytes: "%PDF-1.4\n%%EOF\n", message: ""},
                {tag: "larger than 25 MiB", size: 26214401, message: "File size must be less than 25 Mb!"},
                {tag: "empty file", size: 0, message: "Unable to upload empty file"},
            ]
        }

        // The file page on its own, as the driver's file table opens it.
        function test_filePage(data) {
            const path = DocumentTabFixture.writeFile("page-" + data.size + ".pdf", data.bytes || "", data.size)
            verify(path !== "")
            DocumentTabFixture.answerFileDialogs(path)
            const loader = createTemporaryObject(pageComponent, root)
            tryVerify(function() { return loader.item !== null })
            const page = loader.item
            page.name = "driver_files"
            page.closeOnSave = true
            const model = page.editModel
            verify(model !== null)
            model.foreignKey = root.driver
            page.load("")
            tryCompare(model, "loading", false, 10000)
            const form = page.item
            compare(findChild(form, "documentType").enabled, true)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(loader, "document-file-page-" + data.size)
            tryVerify(function() { return model.documentTypeModel.rowCount() > 1 }, 10000)
            mouseClick(findChild(form, "uploadButton"))
            tryCompare(model, "fileName", path, 10000)
            const posts = PageStandIn.requests("drivers/" + root.driver + "/files/", "POST")
            const saved = spy(page, "saved")
            const pageNotifier = findChild(page, "notifier")
            const ok = findChild(page, "okButton")
            tryCompare(ok, "enabled", true)
            mouseClick(ok)
            if (data.message !== "") {
                tryCompare(pageNotifier, "text", data.message, 10000)
                compare(saved.count, 0)
                compare(PageStandIn.requests("drivers/" + root.driver + "/files/", "POST"), posts)
                compare(model.fileName, path)
                return
            }
            tryCompare(saved, "count", 1, 20000)
            const fields = formFields(PageStandIn.lastBodyText("drivers/" + root.driver + "/files/", "POST"))
            compare(fields.file, "page--1.pdf")
            verify(!("documentTypeId" in fields), "no type part")
            verify(model.itemId !== "0" && model.itemId !== "")
            compare(PageStandIn.send("DELETE", "drivers/" + root.driver + "/files/" + model.itemId, {}), 200)
        }
    }
}
