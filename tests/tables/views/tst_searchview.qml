import QtQuick
import QtTest
import tms.models 1.0
import tms.utils 1.0
import tms.test 1.0
import "qrc:/qml/components/table" as Table

// The search bar over a table: the widget follows the chosen column, the bar's
// condition follows the widget, and the chosen column becomes the search column.
Item {
    id: root

    width: 900
    height: 200

    Component {
        id: barComponent

        Table.SearchView {
            width: 800
            rowIdName: "id"
            useJson: true
        }
    }

    Component {
        id: filterSpy

        SignalSpy {
            signalName: "filterChanged"
        }
    }

    TestCase {
        name: "SearchView"
        when: windowShown

        function columnRow(bar, name) {
            const columns = bar.model.searchColumns()
            for (let row = 0; row < columns.rowCount(); ++row) {
                if (columns.data(columns.index(row, 0), ColumnsModel.NameRole) === name)
                    return row
            }
            return -1
        }

        function choose(bar, name) {
            findChild(bar, "searchColumns").currentIndex = columnRow(bar, name)
        }

        function searchColumn(table) {
            const columns = table.columns()
            const names = []
            for (let row = 0; row < columns.rowCount(); ++row) {
                if (columns.data(columns.index(row, 0), ColumnsModel.SearchRole))
                    names.push(columns.data(columns.index(row, 0), ColumnsModel.NameRole))
            }
            return names
        }

        function createBar() {
            const table = TableViews.sampleTable()
            const bar = createTemporaryObject(barComponent, root, { model: table, visible: true })
            return bar
        }

        // The stored search column chooses the first widget: a date-time column's.
        function test_startsOnTheSearchColumn() {
            const bar = createBar()
            compare(bar.searchName, "created")
            verify(String(bar.searchWidget).indexOf("DateSearch") === 0, String(bar.searchWidget))
            compare(bar.searchWidget.type, "datetime")
            verify(!findChild(bar, "searchClear").visible)
        }

        function test_widgetByType_data() {
            return [
                { tag: "text", column: "name", widget: "TextFieldSearch", clear: true },
                { tag: "id", column: "id", widget: "TextFieldSearch", clear: true },
                { tag: "money", column: "amount", widget: "MoneySearch", clear: true },
                { tag: "double", column: "miles", widget: "DoubleSearch", clear: true },
                { tag: "percent", column: "percent", widget: "DoubleSearch", clear: true },
                { tag: "phone", column: "phone", widget: "PhoneNumberSearch", clear: true },
                { tag: "list", column: "status", widget: "ComboBoxSearch", clear: false },
                { tag: "file types", column: "fileTypes", widget: "ComboBoxSearch", clear: false },
                { tag: "change-log action", column: "actionId", widget: "TextFieldSearch", clear: true }
            ]
        }

        function test_widgetByType(data) {
            const bar = createBar()
            choose(bar, data.column)
            const widget = bar.searchWidget
            verify(String(widget).indexOf(data.widget) === 0, String(widget))
            compare(widget.searchName, data.column)
            compare(findChild(bar, "searchClear").visible, data.clear)
            compare(searchColumn(bar.model), [data.column])
            compare(bar.searchName, data.column)
            if (data.column === "id") {
                widget.searchText = "12a"
                verify(!findChild(widget, "searchText").acceptableInput)
                widget.searchText = "12"
                compare(widget.filter, '{"id":{"$cont":"12"}}')
            } else if (data.column === "amount") {
                compare(widget.decimals, 2)
            } else if (data.column === "percent") {
                compare([widget.precision, widget.scale], [2, 2])
            } else if (data.column === "miles") {
                compare(widget.scale, 1)
            } else if (data.column === "phone") {
                verify(widget.extentionEnabled)
            } else if (data.column === "fileTypes") {
                verify(widget.multiset)
            }
        }

        // A column change empties the bar's condition before the new widget's (empty) one.
        function test_columnChange() {
            const bar = createBar()
            choose(bar, "name")
            const spy = createTemporaryObject(filterSpy, root, { target: bar })
            bar.searchWidget.searchText = "Smith"
            compare(bar.filter, '{"name":{"$cont":"Smith"}}')
            compare(bar.filterLogText, "<b>Name</b> Contains 'Smith'")
            compare(spy.count, 1)
            choose(bar, "miles")
            compare(bar.filter, "")
            compare(spy.count, 2)
            // Without a condition a column change leaves the filter alone.
            choose(bar, "amount")
            compare(spy.count, 2)
        }

        function test_searchText() {
            const bar = createTemporaryObject(barComponent, root, { model: TableViews.sampleTable() })
            verify(!bar.visible)
            // A date column takes no preset.
            bar.searchText = "abc"
            verify(!bar.visible)
            compare(bar.filter, "")
            choose(bar, "name")
            bar.searchText = "<x>"
            verify(bar.visible)
            compare(bar.filter, '{"name":{"$cont":"<x>"}}')
            compare(bar.filterLogText, "<b>Name</b> Contains '&lt;x&gt;'")
            mouseClick(findChild(bar, "searchClear"))
            compare(bar.filter, "")
            compare(bar.searchText, "")
        }

        // A hidden bar reads its model's columns when it shows: the stored search column,
        // or a name given while it was hidden; the former model's condition is gone.
        function test_hiddenBarTakesColumnsWhenShown_data() {
            return [
                { tag: "stored column", given: "", searchName: "created", widget: "DateSearch" },
                { tag: "name given while hidden", given: "miles", searchName: "miles", widget: "DoubleSearch" },
            ]
        }

        function test_hiddenBarTakesColumnsWhenShown(data) {
            const bar = createBar()
            choose(bar, "name")
            bar.searchWidget.searchText = "Smith"
            verify(bar.filter !== "")
            bar.visible = false
            bar.model = TableViews.sampleTable()
            compare(bar.filter, "")
            compare(bar.searchWidget, null)
            if (data.given !== "")
                bar.searchName = data.given
            bar.visible = true
            compare(bar.searchName, data.searchName)
            verify(String(bar.searchWidget).indexOf(data.widget) === 0, String(bar.searchWidget))
            compare(searchColumn(bar.model), [data.searchName])
        }

        // The chosen column is found again by name, whatever its case.
        function test_searchNameSelects() {
            const bar = createBar()
            bar.searchName = "MILES"
            compare(findChild(bar, "searchColumns").currentText, "Miles")
            verify(String(bar.searchWidget).indexOf("DoubleSearch") === 0)
        }

        // Quotes, backslashes and control characters reach the stand-in as one valid JSON filter.
        function test_specialTextReachesTheServer() {
            if (!TableViews.ready())
                skip("stand-in not running")
            const table = TableViews.list("drivers")
            verify(table !== null)
            const bar = createTemporaryObject(barComponent, root, { model: table, visible: true })
            const loaded = createTemporaryObject(filterSpy, root, { target: table, signalName: "rowsLoaded" })
            const errors = createTemporaryObject(filterSpy, root, { target: table, signalName: "error" })
            choose(bar, "lastName")
            TableViews.clearJournal()
            bar.searchWidget.searchText = "O'Brien \"x\" \\ \u0001\u001f"
            table.filter = HttpFilterFormatter.formatCondition(HttpFilterFormatter.And, [bar.filter])
            table.select()
            loaded.wait(10000)
            compare(errors.count, 0)
            const sent = TableViews.filters("drivers/list")
            compare(sent.length, 1)
            verify(TableViews.isValidJson(sent[0]), sent[0])
            const found = []
            const walk = function(value) {
                if (value && typeof value === "object") {
                    if (value.lastName !== undefined)
                        found.push(value.lastName.$cont)
                    for (const key in value)
                        walk(value[key])
                }
            }
            walk(JSON.parse(sent[0]))
            compare(found, ["O''Brien \"x\" \\ \u0001\u001f"])
        }

        function test_screenshot() {
            const bar = createBar()
            choose(bar, "amount")
            findChild(bar, "operatorSelector").currentIndex = 1
            bar.searchWidget.money = 12.5
            PageScreenshot.waitForRendering(bar)
            verify(PageScreenshot.save(bar, "search-view") !== "")
        }
    }
}
