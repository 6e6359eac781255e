import QtQuick
import QtTest
import tms.test 1.0
import tms.utils 1.0

// The list window over the stand-in's lists: buttons by rights and selection,
// the editor it opens and the reload after a save, both delete questions, the
// deletion event, the export name and the message of a search that finds nothing.
Item {
    id: root

    width: 1000
    height: 700

    property Component pageComponent: Qt.createComponent("qrc:/qml/TableViewPage.qml")

    Component {
        id: spyComponent

        SignalSpy {}
    }

    // What a styled text reads as on the screen.
    TextEdit {
        id: reader

        visible: false
        textFormat: TextEdit.RichText
    }

    TestCase {
        name: "TableViewPage"
        when: windowShown

        function initTestCase() {
            WindowFactory.mainWindow = root
        }

        // The buttons follow the rights without binding loops, also on the first check of a run.
        function init() {
            failOnWarning(/Binding loop detected/)
        }

        function cleanup() {
            TestRights.set(4, [])
            const list = WindowFactory.windowsList
            for (let i = 0; i < list.length; ++i) {
                if (list[i])
                    list[i].destroy()
            }
            WindowFactory.windowsList = []
        }

        function openList(name, title) {
            verify(pageComponent.status === Component.Ready, pageComponent.errorString())
            const model = TablesFactory.model(name)
            verify(model !== null, name)
            const page = createTemporaryObject(pageComponent, root, {tableModel: model, title: title,
                                                                    analyticsName: title, width: 1000, height: 600})
            verify(page !== null)
            model.changeParent(page)
            page.show()
            tryVerify(function() { return model.rowCount() > 0 }, 5000)
            return page
        }

        function button(page, name) {
            const found = findChild(page, name)
            verify(found !== null, name)
            return found
        }

        function selectFirstRow(page) {
            const table = findChild(page, "table")
            const view = findChild(table, "contentTable")
            tryVerify(function() { return view.rows > 0 })
            PageScreenshot.waitForRendering(view)
            mouseClick(view, 20, 15)
            tryVerify(function() { return table.currentRow === 0 })
            return table
        }

        function test_buttonsFollowRights_data() {
            return [
                {tag: "administrator", type: 4, rights: [], add: true, edit: "Edit", del: true},
                {tag: "view only", type: 0, rights: [1], add: false, edit: "View", del: false},
                {tag: "edit and delete", type: 0, rights: [1, 3, 4], add: false, edit: "Edit", del: true},
            ]
        }

        function test_buttonsFollowRights(data) {
            verify(PageStandIn.ready)
            TestRights.set(data.type, data.rights)
            const page = openList("drivers", "Drivers List")
            compare(button(page, "addButton").visible, data.add)
            compare(button(page, "editButton").text, data.edit)
            compare(button(page, "editButton").visible, true)
            compare(button(page, "deleteButton").visible, data.del)
            // Nothing selected: nothing to open or delete.
            compare(button(page, "editButton").enabled, false)
            compare(button(page, "deleteButton").enabled, false)
            selectFirstRow(page)
            compare(button(page, "editButton").enabled, true)
            compare(button(page, "deleteButton").enabled, true)
            if (data.type === 4) {
                PageScreenshot.waitForRendering(page)
                PageScreenshot.save(page, "drivers-list")
            }
        }

        function test_editorReloadsTheList() {
            verify(PageStandIn.ready)
            const page = openList("drivers", "Drivers List")
            const table = selectFirstRow(page)
            const id = table.selectedId
            const opened = spyComponent.createObject(root, {target: page, signalName: "openPage"})
            mouseClick(button(page, "editButton"))
            compare(opened.count, 1)
            compare(opened.signalArguments[0][0], id)
            const window = WindowFactory.windowsList[WindowFactory.windowsList.length - 1]
            verify(window !== null)
            compare(window.title, "Driver - " + id)
            // This window is not modal: the editor has no parent either.
            compare(window.transientParent, null)
            compare(window.modality, Qt.NonModal)
            compare(window.page.parentAnalyticName, "Drivers List")
            const lists = PageStandIn.requests("drivers/list", "GET")
            window.page.saved()
            tryVerify(function() { return PageStandIn.requests("drivers/list", "GET") === lists + 1 })
            window.page.listDataChanged()
            tryVerify(function() { return PageStandIn.requests("drivers/list", "GET") === lists + 2 })
            // Opening the same record again reuses the window and connects nothing twice.
            mouseClick(button(page, "editButton"))
            compare(WindowFactory.windowsList.filter(function(w) { return w !== null }).length, 1)
            window.page.saved()
            tryVerify(function() { return PageStandIn.requests("drivers/list", "GET") === lists + 3 })
            wait(50)
            compare(PageStandIn.requests("drivers/list", "GET"), lists + 3)
        }

        function test_doubleClick_data() {
            return [{tag: "factory list", open: true}, {tag: "embedded list", open: false}]
        }

        function test_doubleClick(data) {
            verify(PageStandIn.ready)
            const page = openList("drivers", "Drivers List")
            page.openOnDoubleClick = data.open
            const table = findChild(page, "table")
            const doubled = spyComponent.createObject(root, {target: page, signalName: "rowDoubleClicked"})
            tryVerify(function() { return findChild(table, "contentTable").rows > 0 })
            PageScreenshot.waitForRendering(table)
            mouseDoubleClickSequence(findChild(table, "contentTable"), 20, 15)
            compare(doubled.count, 1)
            compare(WindowFactory.windowsList.filter(function(w) { return w !== null }).length, data.open ? 1 : 0)
        }

        function test_deleteAsks() {
            verify(PageStandIn.ready)
            const page = openList("drivers", "Drivers List")
            selectFirstRow(page)
            const deletes = PageStandIn.requests("drivers/", "DELETE")
            mouseClick(button(page, "deleteButton"))
            const dialog = findChild(page, "deleteDialog")
            tryCompare(dialog, "opened", true)
            compare([dialog.width, dialog.height], [300, 100])
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "delete-element")
            findChild(dialog.footer, "deleteNo").clicked()
            tryCompare(dialog, "visible", false)
            compare(PageStandIn.requests("drivers/", "DELETE"), deletes)
        }

        function test_deletionEventNamesOneRecord() {
            verify(PageStandIn.ready)
            // A driver no other record names, so that the deletion goes through.
            const id = PageStandIn.create("drivers", {firstName: "Una", lastName: "AAAA Unlinked", active: true})
            verify(id > 0)
            const page = openList("drivers", "Drivers List")
            // Sorted by last name, as a click on its header sorts, it is the first row.
            let lastName = -1
            const headers = []
            for (let column = 0; column < page.tableModel.columnCount(); ++column) {
                headers.push(page.tableModel.headerData(column, Qt.Horizontal))
                if (headers[column] === "Last Name")
                    lastName = column
            }
            verify(lastName >= 0, headers.join(", "))
            page.tableModel.sort(lastName, Qt.AscendingOrder)
            tryVerify(function() { return page.tableModel.rowId(0) === String(id) }, 5000)
            const table = selectFirstRow(page)
            const before = PageStandIn.events().length
            mouseClick(button(page, "deleteButton"))
            const dialog = findChild(page, "deleteDialog")
            tryCompare(dialog, "opened", true)
            findChild(dialog.footer, "deleteYes").clicked()
            tryVerify(function() { return PageStandIn.events().length > before }, 5000)
            compare(PageStandIn.events()[before], "item_delete")
            tryVerify(function() { return PageStandIn.record("drivers/" + id).id === undefined }, 5000)
        }

        function test_groupDeleteAsksTheModel() {
            verify(PageStandIn.ready)
            const page = openList("driver_groups", "Driver Groups List")
            selectFirstRow(page)
            mouseClick(button(page, "deleteButton"))
            compare(findChild(page, "deleteDialog").visible, false)
            const dialog = findChild(page, "groupDialog")
            tryCompare(dialog, "opened", true, 5000)
            compare([dialog.width, dialog.height], [360, 140])
            verify(dialog.message.indexOf("Do you want to delete") >= 0 || dialog.message.indexOf("assigned") >= 0,
                   dialog.message)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "delete-group")
            findChild(dialog.footer, "groupNo").clicked()
        }

        // A search that finds nothing names the column in bold and what was typed as
        // typed, whatever characters of markup it holds.
        function test_noResultMessageReadsAsTyped_data() {
            return [
                {tag: "ampersand and apostrophe", typed: "A&B's"},
                {tag: "tags and quotes", typed: "<b>zz\"q\"</b> &amp; O'Brien"}
            ]
        }

        function test_noResultMessageReadsAsTyped(data) {
            verify(PageStandIn.ready)
            const page = openList("vendors", "Vendors List")
            const table = findChild(page, "table")
            const bar = findChild(table, "searchView")
            mouseClick(findChild(table.pager, "searchButton"))
            verify(bar.visible)
            const columns = findChild(bar, "searchColumns")
            columns.currentIndex = columns.find("Legal Name")
            compare(bar.searchName, "name")
            const operators = findChild(bar.searchWidget, "operatorSelector")
            operators.currentIndex = operators.find("Contains")
            const field = findChild(bar.searchWidget, "searchText")
            field.forceActiveFocus()
            field.text = data.typed
            keyClick(Qt.Key_Return)
            const notifier = findChild(page, "notifier")
            tryVerify(function() { return notifier.visible }, 5000)
            compare(notifier.textFormat, Text.StyledText)
            verify(notifier.text.indexOf("<b>Legal Name</b>") > 0, notifier.text)
            reader.text = notifier.text
            compare(reader.getText(0, reader.length), "We couldn't find any result for: Legal Name Contains '" + data.typed + "'")
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "vendors-no-result-" + data.tag.replace(/ /g, "-"))
        }

        function test_exportName() {
            const page = openList("drivers", "Drivers List")
            compare(page.exportName(new Date(2027, 2, 5)), "Drivers List 2027-03-05")
            compare(findChild(page, "table").exportFileName, page.exportName(new Date()))
        }

        // The settlements history places the "Scheduled" button of the settlement
        // sending jobs in its top row once it is complete, shown while showScheduledJobs.
        function test_settlementsScheduledButton() {
            verify(PageStandIn.ready)
            const window = WindowFactory.tableWindow("settlements")
            verify(window !== null)
            WindowFactory.showWindow(window)
            const page = window.page
            tryVerify(function() { return page.scheduledList !== null })
            const item = page.scheduledList
            compare(item.parent, findChild(page, "buttonRow"))
            compare(item.type, ScheduledJobManager.Settlements)
            compare(item.action, ScheduledJobManager.SettlementsSending)
            tryVerify(function() { return item.visible })
            // After the row's own buttons.
            tryVerify(function() { return item.x > findChild(page, "deleteButton").x })
            tryVerify(function() { return page.tableModel.rowCount() > 0 }, 5000)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "settlements-history")
            page.showScheduledJobs = false
            verify(!item.visible)
        }
    }
}
