import QtQuick
import QtTest
import tms.models 1.0
import tms.test 1.0
import "qrc:/qml/components/table" as T

// The table control over the drivers list of the stand-in: what each user action
// sends (the stand-in's journal), the no-results message and the selection
// across reloads.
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
        }
    }

    Component {
        id: titledPage

        TitledPage {}
    }

    SignalSpy {
        id: finishedSpy

        signalName: "loadingFinished"
    }

    SignalSpy {
        id: enterSpy

        signalName: "enterPressed"
    }

    SignalSpy {
        id: errorSpy

        signalName: "error"
    }

    TestCase {
        id: test

        name: "TableView"
        when: windowShown

        property var control: null
        property var model: null

        function lists() {
            return TableStandIn.lists("drivers/list")
        }

        function headerCell(column) {
            const children = control.headerTable.contentItem.children
            for (let i = 0; i < children.length; ++i) {
                if (children[i].column === column && children[i].title !== undefined)
                    return children[i]
            }
            return null
        }

        function cell(row, column) {
            const children = control.contentTable.contentItem.children
            for (let i = 0; i < children.length; ++i) {
                if (children[i].row === row && children[i].column === column && children[i].visible)
                    return children[i]
            }
            return null
        }

        function columnOf(name) {
            return control.columnIndex(name)
        }

        // Makes a control over a fresh drivers table (5 rows a page) and loads it.
        function makeControl(options) {
            model = TableStandIn.table("drivers")
            verify(model !== null)
            model.limitCount = 5
            if (options && options.unsortable)
                TableStandIn.makeUnsortable(model, options.unsortable)
            control = createTemporaryObject(controlComponent, options && options.parent ? options.parent : root,
                                            { "model": model })
            verify(control !== null)
            finishedSpy.target = control
            errorSpy.target = control
            finishedSpy.clear()
            errorSpy.clear()
            if (!options || options.load !== false)
                loadAndWait(function() { control.load() })
            TableStandIn.clearJournal()
        }

        function loadAndWait(action) {
            const before = finishedSpy.count
            action()
            tryVerify(function() { return finishedSpy.count > before }, 10000)
            wait(0) // the deferred layout of the turn
            // The view lays its cells out in its polish, which a busy host may not have run yet.
            tryVerify(function() { return !isPolishScheduled(control.contentTable) }, 10000)
        }

        function initTestCase() {
            verify(TableStandIn.ready)
        }

        function cleanup() {
            TableStandIn.clearScripts()
        }

        function test_firstLoad() {
            // load() before the model is set selects it once the model comes.
            model = TableStandIn.table("drivers")
            model.limitCount = 5
            TableStandIn.clearJournal()
            control = createTemporaryObject(controlComponent, root)
            finishedSpy.target = control
            finishedSpy.clear()
            control.load()
            compare(lists().length, 0)
            control.model = model
            tryVerify(function() { return finishedSpy.count === 1 }, 10000)
            const sent = lists()
            compare(sent.length, 1)
            compare(sent[0].limit, "5")
            compare(sent[0].page, "1")
            compare(sent[0].skipCount, "false")
            verify(control.loaded)
            compare(control.rowCount, 5)
            verify(control.count > 5)
            verify(control.pager.totalPages >= 2)
        }

        function test_headerClicks() {
            makeControl({ "unsortable": "city" })
            const sortedColumn = model.sortColumn
            verify(sortedColumn >= 0)
            const sortedName = model.columns().data(model.columns().index(0, 0), 258)
            verify(control.sortIndicatorVisible)

            // The sorted column flips its direction and reloads.
            loadAndWait(function() { mouseClick(headerCell(sortedColumn), 30, 20) })
            let sent = lists()
            compare(sent.length, 1)
            compare(sent[0].sort, sortedName + "||DESC")
            compare(control.sortIndicatorOrder, Qt.DescendingOrder)

            // Another column sorts ascending.
            const first = columnOf("firstName")
            loadAndWait(function() { mouseClick(headerCell(first), 30, 20) })
            sent = lists()
            compare(sent.length, 2)
            compare(sent[1].sort, "firstName||ASC")
            compare(control.sortIndicatorColumn, first)

            // An unsortable column changes nothing: the next load keeps the sort.
            const city = columnOf("city")
            mouseClick(headerCell(city), 30, 20)
            compare(control.sortIndicatorColumn, first)
            compare(model.sortColumn, first)
            loadAndWait(function() { control.pager.goToNextPage() })
            sent = lists()
            compare(sent.length, 3)
            compare(sent[2].sort, "firstName||ASC")
        }

        function test_paging() {
            makeControl()
            const pager = control.pager
            // Next page: the rows are not counted again.
            loadAndWait(function() { mouseClick(findChild(pager, "nextButton")) })
            let sent = lists()
            compare(sent.length, 1)
            compare(sent[0].page, "2")
            compare(sent[0].skipCount, "true")
            compare(pager.currentPage, 2)

            // Page 3 typed in, then a page size of 10: page 3 of 10 is past the end,
            // so the pager goes on to the last page.
            const field = findChild(pager, "pageField")
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_3)
            loadAndWait(function() { keyClick(Qt.Key_Return) })
            compare(pager.currentPage, 3)
            TableStandIn.clearJournal()
            const sizes = findChild(pager, "pageSizeBox")
            sizes.currentIndex = 5 // 10 rows, as the user picks it
            sizes.activated(5)
            tryVerify(function() { return lists().length === 2 }, 10000)
            tryCompare(pager, "currentPage", Math.ceil(control.count / 10), 10000)
            sent = lists()
            compare(sent[0].limit, "10")
            compare(sent[0].page, "3")
            compare(sent[1].page, String(Math.ceil(control.count / 10)))

            // Refresh counts again.
            tryVerify(function() { return !control.pager.loading })
            TableStandIn.clearJournal()
            mouseClick(findChild(pager, "refreshButton"))
            tryVerify(function() {
                return lists().some(function(query) { return query.skipCount === "false" && query.page === "2" })
            }, 10000)
        }

        function test_active() {
            makeControl()
            verify(lists().length === 0)
            const box = findChild(control.pager, "activeCheckBox")
            verify(box.visible)
            verify(box.checked)
            TableStandIn.clearJournal()
            loadAndWait(function() { mouseClick(box) })
            const sent = lists()
            compare(sent.length, 1)
            verify(!model.activeOnly)
            compare(sent[0].skipCount, "false")
            verify(sent[0].search === undefined || sent[0].search.indexOf("active") < 0, sent[0].search)
        }

        function test_badPageInput_data() {
            return [
                { "tag": "zero", "text": "0" },
                { "tag": "letters", "text": "abc" },
                { "tag": "too large", "text": "99999999" }
            ]
        }

        function test_badPageInput(data) {
            makeControl()
            const field = findChild(control.pager, "pageField")
            field.forceActiveFocus()
            field.selectAll()
            for (let i = 0; i < data.text.length; ++i)
                keyClick(data.text.charAt(i))
            keyClick(Qt.Key_Return)
            field.focus = false
            compare(control.pager.currentPage, 1)
            compare(field.text, "1")
            // No page but the first was asked for (Return on the kept "1" reloads it).
            const sent = lists()
            for (let i = 0; i < sent.length; ++i)
                compare(sent[i].page, "1")
        }

        function test_noResults_data() {
            return [
                { "tag": "search bar", "bar": true, "column": false, "page": 1, "custom": "",
                  "expected": "We couldn't find any result for: <b>Last Name</b> Equals 'ZZZ'" },
                { "tag": "column filter", "bar": false, "column": true, "page": 1, "custom": "",
                  "expected": "We couldn't find any result for: <b>City</b> Equals 'ZZZ'" },
                { "tag": "both", "bar": true, "column": true, "page": 1, "custom": "",
                  "expected": "We couldn't find any result for: <b>Last Name</b> Equals 'ZZZ' And <b>City</b> Equals 'ZZZ'" },
                { "tag": "custom message", "bar": true, "column": true, "page": 1, "custom": "No drivers there",
                  "expected": "No drivers there" },
                { "tag": "page 2", "bar": true, "column": false, "page": 2, "custom": "", "expected": "" },
                { "tag": "no filter", "bar": false, "column": false, "page": 1, "custom": "", "expected": "" },
                // What the user typed stays text in our markup: escaped once, whatever it holds.
                { "tag": "markup typed in a column filter", "bar": false, "column": true, "page": 1, "custom": "",
                  "text": "&AMP; <B>",
                  "expected": "We couldn't find any result for: <b>City</b> Equals '&amp;AMP; &lt;B&gt;'" }
            ]
        }

        // Picks "Equals" in a text search widget and types the text, as the user does.
        function enterEquals(widget, text) {
            const operators = findChild(widget, "operatorSelector")
            operators.currentIndex = operators.find("Equals")
            const field = findChild(widget, "searchText")
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_Delete)
            for (let i = 0; i < text.length; ++i)
                keyClick(text.charAt(i))
        }

        // Shows the search bar with the pager's search button, picks the column
        // and enters the condition; Return applies it.
        function searchBarEquals(name, text) {
            const bar = findChild(control, "searchView")
            if (!bar.visible)
                mouseClick(findChild(control.pager, "searchButton"))
            verify(bar.visible)
            const columns = findChild(bar, "searchColumns")
            const list = model.searchColumns()
            for (let row = 0; row < list.rowCount(); ++row) {
                if (list.data(list.index(row, 0), 258) === name)
                    columns.currentIndex = row
            }
            compare(bar.searchName, name)
            enterEquals(bar.searchWidget, text)
            keyClick(Qt.Key_Return)
        }

        // Opens the column's filter dialog with its header's funnel icon.
        function openColumnFilter(name) {
            const header = headerCell(columnOf(name))
            mouseMove(header, 40, 20)
            const icon = findChild(header, "filterIcon")
            tryVerify(function() { return icon.visible })
            mouseClick(icon)
            const dialog = columnDialogOf(name)
            verify(dialog !== null)
            tryCompare(dialog, "opened", true)
            return dialog
        }

        // The widgets of a column filter dialog's rows, in row order.
        function dialogWidgets(dialog) {
            const list = []
            const find = function(item) {
                for (let i = 0; i < item.children.length; ++i) {
                    const child = item.children[i]
                    if (child.objectName === "filterWidget" && child.item)
                        list.push(child.item)
                    find(child)
                }
            }
            find(dialog.contentItem)
            return list
        }

        // A column filter condition "Equals text" in the first row; Return closes
        // the dialog, which applies it.
        function columnFilterEquals(name, text) {
            const dialog = openColumnFilter(name)
            enterEquals(dialogWidgets(dialog)[0], text)
            keyClick(Qt.Key_Return)
            tryCompare(dialog, "visible", false)
            return dialog
        }

        function test_noResults(data) {
            makeControl()
            control.customFilterLogMessage = data.custom
            if (data.page > 1)
                loadAndWait(function() { control.pager.goToPage(data.page) })
            errorSpy.clear()
            const text = data.text !== undefined ? data.text : "ZZZ"
            if (data.bar)
                loadAndWait(function() { searchBarEquals("lastName", text) })
            if (data.column)
                loadAndWait(function() { columnFilterEquals("city", text) })
            if (!data.bar && !data.column)
                loadAndWait(function() { control.load() })
            if (data.bar || data.column)
                verify(model.filter !== "")
            if (data.expected === "") {
                compare(errorSpy.count, 0)
            } else {
                // With both, the bar's condition found nothing already.
                compare(errorSpy.count, data.bar && data.column ? 2 : 1)
                compare(errorSpy.signalArguments[errorSpy.count - 1][0], data.expected)
            }
        }

        // "Clear All Filters" of the header menu drops every column condition in one
        // reload, keeps the search bar's, and the column dialogs go with their rows.
        function test_clearAllFilters() {
            makeControl()
            loadAndWait(function() { searchBarEquals("lastName", "ZZZ") })
            loadAndWait(function() { columnFilterEquals("city", "AUSTIN") })
            loadAndWait(function() { columnFilterEquals("firstName", "ANN") })
            let sent = lists()
            compare(sent.length, 3)
            const last = sent[2].search
            verify(last.indexOf("lastName") >= 0 && last.indexOf("AUSTIN") >= 0 && last.indexOf("ANN") >= 0, last)
            compare(control.columnsFilterLogText,
                    " And <b>City</b> Equals 'AUSTIN' And <b>First Name</b> Equals 'ANN'")
            verify(findChild(headerCell(columnOf("city")), "filterIcon").isSet)

            TableStandIn.clearJournal()
            const header = headerCell(columnOf("state"))
            mouseClick(header, 30, 20, Qt.RightButton)
            const menu = findChild(header, "headerMenu")
            tryVerify(function() { return menu.opened })
            const item = findChild(menu, "clearFiltersItem")
            verify(item.visible)
            loadAndWait(function() { item.triggered() })
            menu.close()
            wait(50)
            sent = lists()
            compare(sent.length, 1)
            compare(model.filter, "{\"lastName\":{\"$eq\":\"ZZZ\"}}")
            verify(sent[0].search.indexOf("lastName") >= 0, sent[0].search)
            verify(sent[0].search.indexOf("city") < 0 && sent[0].search.indexOf("firstName") < 0, sent[0].search)
            compare(control.columnsFilterLogText, "")
            compare(columnDialogOf("city"), null)
            tryVerify(function() { return anyColumnDialog() === null })
            verify(!findChild(headerCell(columnOf("city")), "filterIcon").isSet)

            // A new dialog for the column starts empty.
            const dialog = openColumnFilter("city")
            compare(dialog.filter, "")
            compare(dialogWidgets(dialog)[0].filter, "")
            dialog.close()
            tryCompare(dialog, "visible", false)
            compare(lists().length, 1)
        }

        function test_emptyPageWithCount() {
            // No rows but a count: not empty, so no message.
            makeControl()
            TableStandIn.script("GET", "drivers/list", [{ "body": { "items": [], "total": 3 } }])
            errorSpy.clear()
            control.searchFilter = "{\"lastName\":{\"$eq\":\"ZZZ\"}}"
            loadAndWait(function() { control.load() })
            compare(control.rowCount, 0)
            compare(control.count, 3)
            compare(errorSpy.count, 0)
        }

        // The column filter dialog the control made for the column (its header's map), or null.
        function columnDialogOf(name) {
            const column = columnOf(name)
            const dialog = headerCell(column).host.d.columnDialogMap[column]
            return dialog === undefined ? null : dialog
        }

        // Any column filter dialog left in the window.
        function anyColumnDialog() {
            return findChild(control.Window.window.contentItem, "columnFilterDialog")
        }

        function test_selectionAcrossReloads() {
            makeControl()
            mouseClick(cell(2, 1), 20, 10)
            compare(control.currentRow, 2)
            const id = model.rowId(2)
            compare(control.selectedId, id)
            // The same record at the row: kept.
            loadAndWait(function() { control.load() })
            compare(control.currentRow, 2)
            compare(control.selectedId, id)
            compare(control.selection.selectedRows, [2])
            // The sort turned round: another record at the row, so the selection goes.
            loadAndWait(function() { mouseClick(headerCell(model.sortColumn), 30, 20) })
            verify(model.rowId(2) !== id)
            compare(control.currentRow, -1)
            compare(control.currentColumn, -1)
            compare(control.selectedId, undefined)
            compare(control.selection.selectedRows, [])
        }

        // A reload of the same size keeps the cells, which show the rows' new values
        // and tool tips (another record at each row once the sort turned round).
        function test_valuesAcrossReloads() {
            makeControl()
            const name = columnOf("lastName")
            const kept = cell(1, name)
            verify(kept !== null)
            const before = kept.text
            loadAndWait(function() { mouseClick(headerCell(model.sortColumn), 30, 20) })
            compare(cell(1, name), kept)
            for (let row = 0; row < model.rowCount(); ++row) {
                for (let column = 0; column < model.columnCount(); ++column) {
                    const shown = cell(row, column)
                    if (shown === null)
                        continue
                    const index = model.index(row, column)
                    const value = model.data(index)
                    compare(shown.text, value === undefined || value === null ? "" : String(value),
                            "row " + row + ", column " + column)
                    compare(shown.toolTipValue, model.data(index, Qt.ToolTipRole))
                }
            }
            verify(kept.text !== before)
        }

        // A reload of the same size keeps the cells: colours of their own that came
        // or went with the new rows show in the kept cells.
        function test_cellColoursAcrossReloads() {
            makeControl()
            const name = columnOf("lastName")
            const kept = cell(1, name)
            verify(kept !== null)
            compare(String(kept.color), "#e7f5fb")
            TableStandIn.colourLists("drivers", [{ "index": 1, "color": "#ff0000",
                                                   "columns": { "lastName": "#00ff00" } }])
            loadAndWait(function() { control.load() })
            compare(cell(1, name), kept)
            compare(String(kept.color), "#00ff00")
            compare(String(cell(1, 0).color), "#ff0000")
            TableStandIn.colourLists("drivers", [])
            loadAndWait(function() { control.load() })
            compare(cell(1, name), kept)
            compare(String(kept.color), "#e7f5fb")
            compare(String(cell(1, 0).color), "#e7f5fb")
        }

        // A reload of the same size keeps the cells where they are, unless the
        // columns' widths changed meanwhile (as a restored layout changes them, the
        // header's total kept): then the kept cells take the new widths.
        function test_widthsAcrossReloads() {
            makeControl()
            const name = columnOf("lastName")
            const kept = cell(1, name)
            const next = cell(1, name + 1)
            verify(kept !== null && next !== null)
            const x = kept.x
            const width = kept.width
            loadAndWait(function() { control.load() })
            compare(cell(1, name), kept)
            compare(kept.x, x)
            compare(kept.width, width)
            const columns = model.activeColumns()
            const nextWidth = columns.data(columns.index(name + 1, 0), ColumnsModel.WidthRole)
            verify(columns.setData(columns.index(name, 0), width + 40, ColumnsModel.WidthRole))
            verify(columns.setData(columns.index(name + 1, 0), nextWidth - 40, ColumnsModel.WidthRole))
            loadAndWait(function() { control.load() })
            compare(cell(1, name), kept)
            compare(kept.width, width + 40)
            compare(next.x, x + width + 40)
        }

        function test_columnsDialogClose() {
            makeControl()
            const dialog = control.columnsDialog
            // Closed without a change: nothing is loaded (the refresh after it is the only request).
            dialog.open()
            tryVerify(function() { return dialog.opened })
            dialog.close()
            tryVerify(function() { return !dialog.visible })
            loadAndWait(function() { mouseClick(findChild(control.pager, "refreshButton")) })
            compare(lists().length, 1)
            // Closed after a column was hidden: one reload.
            TableStandIn.clearJournal()
            dialog.open()
            tryVerify(function() { return dialog.opened })
            const columns = model.columns()
            let row = -1
            for (let i = 0; i < columns.rowCount(); ++i) {
                if (columns.data(columns.index(i, 0), 258) === "email")
                    row = i
            }
            verify(columns.setData(columns.index(row, 0), true, 260))
            tryVerify(function() { return dialog.stateChanged })
            loadAndWait(function() { dialog.close() })
            const sent = lists()
            compare(sent.length, 1)
            verify(sent[0].fields.indexOf("email") < 0, sent[0].fields)
        }

        // "Hide Column" in a cell's menu: the column goes with one reload, and the
        // column filters go with it; a required column offers no such item.
        function test_hideColumnFromCellMenu() {
            makeControl()
            loadAndWait(function() { columnFilterEquals("state", "NE") })
            verify(control.rowCount > 0)
            TableStandIn.clearJournal()
            const menu = findChild(control, "cellContextMenu")
            const item = findChild(menu, "hideColumnItem")

            mouseClick(cell(0, columnOf("id")), 10, 10, Qt.RightButton)
            tryVerify(function() { return menu.opened })
            verify(!item.visible)
            menu.close()
            tryVerify(function() { return !menu.visible })

            mouseClick(cell(0, columnOf("city")), 10, 10, Qt.RightButton)
            tryVerify(function() { return menu.opened })
            verify(item.visible)
            loadAndWait(function() { item.triggered() })
            menu.close()
            wait(50)
            const sent = lists()
            compare(sent.length, 1)
            verify(sent[0].fields.indexOf("city") < 0, sent[0].fields)
            verify(sent[0].search === undefined || sent[0].search.indexOf("NE") < 0, sent[0].search)
            compare(columnOf("city"), -1)
            compare(control.columnsFilterLogText, "")
            tryVerify(function() { return anyColumnDialog() === null })

            // The drivers table remembers its columns: City comes back for the other cases.
            const columns = model.columns()
            for (let i = 0; i < columns.rowCount(); ++i) {
                if (columns.data(columns.index(i, 0), 258) === "city")
                    verify(columns.setData(columns.index(i, 0), false, 260))
            }
        }

        // A page view is sent once per showing of the list, after its first load:
        // not for later loads while it stays shown.
        function test_pageViewOncePerShowing() {
            const before = TableStandIn.events().length
            const since = function() {
                return TableStandIn.events().slice(before).map(function(e) { return e.name + ":" + e.title })
            }
            const page = createTemporaryObject(titledPage, root, { "width": root.width, "height": root.height })
            page.title = "Drivers A"
            makeControl({ "parent": page })
            tryVerify(function() { return since().length > 0 }, 5000)
            loadAndWait(function() { control.load() })
            control.visible = false
            page.title = "Drivers B"
            control.visible = true
            loadAndWait(function() { control.load() })
            tryVerify(function() { return since().indexOf("page_view:Drivers B") >= 0 }, 5000)
            compare(since(), ["page_view:Drivers A", "page_view:Drivers B"])
        }

        function test_keys() {
            makeControl()
            control.returnFocus()
            keyClick(Qt.Key_Down)
            compare(control.currentRow, 0)
            keyClick(Qt.Key_Up)
            compare(control.currentRow, 0)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            compare(control.currentRow, 2)
            compare(control.selection.selectedRows, [2])
            for (let i = 0; i < 5; ++i)
                keyClick(Qt.Key_Down)
            compare(control.currentRow, control.rowCount - 1)
            enterSpy.target = control
            enterSpy.clear()
            keyClick(Qt.Key_Return)
            compare(enterSpy.count, 1)
        }

        function test_looks() {
            makeControl()
            // The cells are made in the frame after the rows arrive.
            tryVerify(function() { return cell(0, 1) !== null }, 5000)
            mouseClick(cell(0, 1), 20, 10)
            wait(50)
            const image = grabImage(control)
            // Header, the selected first row and the odd second row.
            compare(String(image.pixel(70, 5)), "#374486")
            compare(String(image.pixel(60, control.headerTable.height + 15)), "#0d98da")
            compare(String(image.pixel(60, control.headerTable.height + 30 + 15)), "#e7f5fb")
            verify(PageScreenshot.save(control, "drivers-list") !== "")
        }
    }
}
