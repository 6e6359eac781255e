import QtQuick
import QtTest
import tms.test 1.0
import tms.test.settlements 1.0
import tms.utils 1.0

// A staff user's settlements tab over the user editor model against the stand-in:
// the table made on the first load, the buttons by rights and selection, the
// proposed file names, download, delete and the e-mail pop-up.
Item {
    id: root

    width: 900
    height: 600

    property Component tab: Qt.createComponent("qrc:/qml/pages/edit/tabs/UserSettlementsTab.qml")

    Component {
        id: signalSpy

        SignalSpy {}
    }

    TestCase {
        name: "UserSettlementsTab"
        when: windowShown

        property string userId
        property string settlementId

        function initTestCase() {
            verify(PageStandIn.ready)
            Config.setValue(Config.CompanyID, "1", 0, true)
            // The list's date cells as a company with these formats shows them.
            Config.setValue(Config.DateFormat, "MM/dd/yyyy", 0, true)
            Config.setValue(Config.DateTimeFormat, "MM/dd/yyyy hh:mm", 0, true)
            // The e-mail feature, as a sign-in of a company with e-mail gives it.
            Config.setValue(Config.EmailEnabled, true, 0, true)
            compare(PageStandIn.send("POST", "/test-control/settlement-demo", {}), 200)
            const rows = PageStandIn.record("settlements/list?fields=id,type,userId&limit=100").items || []
            for (let i = 0; i < rows.length; ++i) {
                if (rows[i].type === "Staff" && rows[i].userId) {
                    userId = String(rows[i].userId)
                    settlementId = String(rows[i].id)
                }
            }
            verify(userId !== "", "the demo holds a staff settlement")
        }

        function init() {
            TestRights.set(4, [])
            PageStandIn.clearScripts()
        }

        function userModel() {
            const model = EditFactory.model("users", root)
            verify(model !== null)
            const loaded = signalSpy.createObject(model, {target: model, signalName: "loaded"})
            model.load(userId)
            loaded.wait(5000)
            return model
        }

        function makeTab(model) {
            verify(tab.status === Component.Ready, tab.errorString())
            const item = createTemporaryObject(tab, root, {model: model, width: root.width, height: root.height})
            verify(item !== null)
            return item
        }

        function loadedTab(model) {
            const item = makeTab(model)
            const reset = signalSpy.createObject(item, {target: model.settlementsModel, signalName: "modelReset"})
            item.loadTable()
            reset.wait(5000)
            tryCompare(item.table, "loaded", true, 10000)
            tryVerify(function() { return model.settlementsModel.rowCount() > 0 }, 5000)
            return item
        }

        function select(item, row) {
            item.table.selection.currentRow = row
            tryVerify(function() { return item.rowSelected })
        }

        function button(item, name) {
            const found = findChild(item, name)
            verify(found !== null, name)
            return found
        }

        // The list reads of the user's settlements so far.
        function listReads() {
            const path = "users/" + userId + "/settlements/list"
            return PageStandIn.requests(path, "GET") + PageStandIn.requests(path + "/search", "GET")
        }

        function test_tableMadeOnFirstLoad() {
            const model = userModel()
            const before = listReads()
            const item = makeTab(model)
            wait(50)
            compare(item.table, null)
            compare(listReads(), before)
            // Nothing selected: the whole row is disabled.
            verify(!button(item, "settlementEdit").parent.enabled)
            item.loadTable()
            tryVerify(function() { return listReads() === before + 1 }, 5000)
            const table = item.table
            verify(table !== null)
            item.loadTable()
            tryVerify(function() { return listReads() === before + 2 }, 5000)
            compare(item.table, table)
            tryVerify(function() { return model.settlementsModel.rowCount() > 0 }, 5000)
            verify(!button(item, "settlementEdit").parent.enabled)
            select(item, 0)
            verify(button(item, "settlementEdit").parent.enabled)
            PageScreenshot.waitForRendering(item)
            PageScreenshot.save(item, "user-settlements")
        }

        function test_rights_data() {
            return [
                {tag: "view, edit and delete", rights: [126, 127, 128], edit: "Edit", del: true, view: true},
                {tag: "view only", rights: [126], edit: "View", del: false, view: true},
                {tag: "delete without view", rights: [128], del: true, view: false},
                {tag: "none", rights: [], del: false, view: false}
            ]
        }

        function test_rights(data) {
            TestRights.set(3, data.rights)
            const item = makeTab(userModel())
            compare(button(item, "settlementEdit").visible, data.view)
            if (data.view)
                compare(button(item, "settlementEdit").text, data.edit)
            compare(button(item, "settlementDelete").visible, data.del)
            compare(button(item, "settlementView").visible, data.view)
            compare(button(item, "settlementDownload").visible, data.view)
            compare(button(item, "settlementSend").visible, data.view && item.model.emailFeature)
        }

        // The proposed name: the user's name with "_" for blanks, the date cell up to
        // its first blank with "-" for "/"; a name never names a folder.
        function test_download_data() {
            return [
                {tag: "demo name", name: "", dateColumn: true},
                {tag: "John Smith", name: "John Smith", dateColumn: true},
                {tag: "slash and quotes", name: "Ann \"A/B\" O'Lee", dateColumn: true, shown: "Ann_\"A-B\"_O'Lee"},
                {tag: "no date column", name: "John Smith", dateColumn: false}
            ]
        }

        function test_download(data) {
            const model = userModel()
            if (data.name !== "")
                model.name = data.name
            // A save dialog takes its answer when it is made, with the tab.
            const folder = SettlementPageFixture.saveIntoFolder()
            const item = loadedTab(model)
            const table = item.table
            const dateColumn = table.columnIndex("Date")
            verify(dateColumn >= 0)
            let date = ""
            if (data.dateColumn) {
                select(item, 0)
                const cell = String(table.model.data(table.model.index(0, dateColumn)))
                verify(/^\d\d\/\d\d\/\d{4}/.test(cell), cell)
                date = "_" + cell.split(" ")[0].replace(/\//g, "-")
            } else {
                // As the columns dialog does: the rows come again without the date.
                const columns = model.settlementsModel.columns()
                const id = model.settlementsModel.activeColumns().data(
                             model.settlementsModel.activeColumns().index(dateColumn, 0), 265)
                columns.setData(columns.index(columns.indexById(id), 0), true, 260)
                const reset = signalSpy.createObject(item, {target: model.settlementsModel, signalName: "modelReset"})
                model.settlementsModel.select()
                reset.wait(5000)
                compare(table.columnIndex("Date"), -1)
                select(item, 0)
            }
            const id = String(item.selectedId)
            const shown = data.shown || String(model.name).replace(/ /g, "_")
            const expected = "Settlement_" + id + "_" + shown + date + ".pdf"
            compare(item.fileName(), expected)
            mouseClick(button(item, "settlementDownload"))
            tryVerify(function() { return SettlementPageFixture.files(folder).length === 1 }, 5000)
            compare(SettlementPageFixture.proposedNames(), [expected])
            const saved = SettlementPageFixture.files(folder)[0]
            verify(saved.indexOf("/") < 0)
            compare(SettlementPageFixture.fileText(folder + "/" + saved).substring(0, 4), "%PDF")
            if (!data.dateColumn)
                model.settlementsModel.columns().reset()
        }

        function test_delete() {
            const model = userModel()
            const item = loadedTab(model)
            select(item, 0)
            const id = String(item.selectedId)
            PageStandIn.answer("DELETE", "settlements/" + id, {})
            const lists = listReads()
            mouseClick(button(item, "settlementDelete"))
            const dialog = findChild(item, "settlementDeleteDialog")
            tryCompare(dialog, "opened", true)
            compare(dialog.itemId, id)
            dialog.accept()
            wait(500)
            tryVerify(function() { return PageStandIn.requests("settlements/" + id, "DELETE") === 1 }, 5000)
            // The model reloads the list after the delete.
            tryVerify(function() { return listReads() > lists }, 5000)
        }

        function test_email() {
            const model = userModel()
            verify(model.emailFeature)
            const item = loadedTab(model)
            select(item, 0)
            const id = String(item.selectedId)
            tryVerify(function() { return item.emailPage !== null }, 5000)
            mouseClick(button(item, "settlementSend"))
            const popup = findChild(item, "emailPopup")
            tryCompare(popup, "opened", true)
            compare([popup.width, popup.height], [870, 570])
            const page = item.emailPage
            compare(page.subject, "Settlement: " + id)
            tryVerify(function() { return page.urls.length === 1 }, 5000)
            compare(page.urls[0].url, "settlements/" + id + "/file")
            tryVerify(function() { return page.contacts.length > 0 }, 5000)
            tryCompare(page, "waitForFile", false)
            const sent = PageStandIn.requests("settlements/" + id + "/update-email-sent-date", "POST")
            page.emailSent()
            tryVerify(function() {
                return PageStandIn.requests("settlements/" + id + "/update-email-sent-date", "POST") === sent + 1
            }, 5000)
            popup.close()
        }
    }
}
