import QtQuick
import QtQuick.Controls
import QtTest
import tms.models 1.0
import tms.utils 1.0
import tms.test 1.0
import "qrc:/qml/components/table" as Table

// The column filter dialog: rows joined by "And" and "Or" ("And" binds closer),
// the log, and the combination on every kind of close.
Item {
    id: root

    width: 900
    height: 600

    Component {
        id: dialogComponent

        Table.ColumnFilterDialog {
            title: "Name"
            filterName: "name"
            useJson: true
        }
    }

    Component {
        id: spyComponent

        SignalSpy {
            signalName: "filterChanged"
        }
    }

    TestCase {
        name: "ColumnFilterDialog"
        when: windowShown

        function rowWidget(dialog, index) {
            return findChild(dialog, "filterWidget" + index)
        }

        function widgets(dialog) {
            const list = []
            const find = function(item) {
                for (let i = 0; i < item.children.length; ++i) {
                    const child = item.children[i]
                    if (child.objectName === "filterWidget")
                        list.push(child.item)
                    find(child)
                }
            }
            find(dialog.contentItem)
            return list
        }

        function byName(dialog, name) {
            return radios(dialog, name)
        }

        function radios(dialog, name) {
            const list = []
            const find = function(item) {
                for (let i = 0; i < item.children.length; ++i) {
                    const child = item.children[i]
                    if (child.objectName === name)
                        list.push(child)
                    find(child)
                }
            }
            find(dialog.contentItem)
            return list
        }

        // As a click on the radio button does.
        function choose(button) {
            button.toggle()
            button.toggled()
        }

        function openDialog(properties) {
            const dialog = createTemporaryObject(dialogComponent, root, properties || {})
            dialog.open()
            tryCompare(dialog, "opened", true)
            return dialog
        }

        function addRows(dialog, count) {
            for (let i = 0; i < count; ++i)
                byName(dialog, "addRow")[0].clicked()
        }

        function setTexts(dialog, texts) {
            const list = widgets(dialog)
            for (let i = 0; i < texts.length; ++i) {
                list[i].selectAll()
                list[i].searchText = texts[i]
            }
        }

        function closeBy(dialog, how) {
            if (how === "ok")
                dialog.accept()
            else if (how === "escape")
                keyClick(Qt.Key_Escape)
            else
                mouseClick(root, 5, 5)
            tryCompare(dialog, "visible", false)
        }

        // A, B with "Or", C with "And": A or (B and C); the log names each join.
        function test_andBeforeOr_data() {
            return [ { tag: "Ok", how: "ok" }, { tag: "Escape", how: "escape" }, { tag: "click outside", how: "outside" } ]
        }

        function test_andBeforeOr(data) {
            const dialog = openDialog()
            addRows(dialog, 2)
            compare(dialog.rowCount, 3)
            setTexts(dialog, ["a", "b", "c"])
            choose(radios(dialog, "orButton")[1])
            const spy = createTemporaryObject(spyComponent, root, { target: dialog })
            let logWhenFiltered = ""
            dialog.filterChanged.connect(function() { logWhenFiltered = dialog.filterLogText })
            closeBy(dialog, data.how)
            compare(spy.count, 1)
            compare(dialog.filter, '{"$or":[{"name":{"$cont":"a"}},{"$and":[{"name":{"$cont":"b"}},{"name":{"$cont":"c"}}]}]}')
            compare(dialog.filterLogText, "(Contains 'a' Or Contains 'b' And Contains 'c')")
            compare(logWhenFiltered, dialog.filterLogText)
            // Opening and closing again without a change tells nothing.
            dialog.open()
            tryCompare(dialog, "opened", true)
            closeBy(dialog, "ok")
            compare(spy.count, 1)
        }

        // An empty first row and a second row with "Or": the second row alone, no join word.
        function test_emptyRowsAreSkipped() {
            const dialog = openDialog()
            addRows(dialog, 1)
            setTexts(dialog, ["", "b"])
            choose(radios(dialog, "orButton")[1])
            closeBy(dialog, "ok")
            compare(dialog.filter, '{"name":{"$cont":"b"}}')
            compare(dialog.filterLogText, "Contains 'b'")
            dialog.open()
            setTexts(dialog, ["", ""])
            closeBy(dialog, "escape")
            compare(dialog.filter, "")
            compare(dialog.filterLogText, "")
        }

        function test_tenRowsAtMost() {
            const dialog = openDialog()
            const add = byName(dialog, "addRow")[0]
            const remove = byName(dialog, "removeRow")[0]
            verify(!remove.visible)
            addRows(dialog, 9)
            compare(dialog.rowCount, 10)
            verify(!add.visible)
            remove.clicked()
            compare(dialog.rowCount, 9)
            verify(add.visible)
            tryCompare(dialog, "height", 400)
        }

        // A date range with one date gives no condition; an Enter in a widget closes like Ok.
        function test_dateRows() {
            const dialog = openDialog({ filterType: SqlTableColumn.Date, filterName: "pickupDate" })
            const widget = widgets(dialog)[0]
            verify(String(widget).indexOf("DateSearch") === 0)
            verify(!byName(dialog, "rowClear")[0].visible)
            findChild(widget, "operatorSelector").currentIndex = 1
            widget.date = new Date(2024, 2, 1)
            closeBy(dialog, "ok")
            compare(dialog.filter, "")
            dialog.open()
            tryCompare(dialog, "opened", true)
            findChild(widget, "toDate").date = new Date(2024, 2, 5)
            widget.accepted()
            tryCompare(dialog, "visible", false)
            compare(dialog.filter, '{"$and":[{"pickupDate":{"$gte":"2024-03-01"}},{"pickupDate":{"$lte":"2024-03-05"}}]}')
            compare(dialog.filterLogText, "Is between '3/1/2024' '3/5/2024'")
        }

        function test_widgetsByType_data() {
            return [
                { tag: "order file types", type: SqlTableColumn.OrderFileType, widget: "MultiComboBoxSearch", single: true },
                { tag: "change-log actions", type: SqlTableColumn.ChangeLogAction, widget: "MultiComboBoxSearch", single: true },
                { tag: "order status", type: SqlTableColumn.OrderStatus, widget: "ComboBoxSearch", single: false },
                { tag: "money", type: SqlTableColumn.Money, widget: "MoneySearch", single: false },
                { tag: "percent", type: SqlTableColumn.Percent, widget: "DoubleSearch", single: false },
                { tag: "text", type: SqlTableColumn.None, widget: "TextFieldSearch", single: false }
            ]
        }

        function test_widgetsByType(data) {
            const dialog = openDialog({ filterType: data.type, precision: 3 })
            const widget = widgets(dialog)[0]
            verify(String(widget).indexOf(data.widget) === 0, String(widget))
            compare(byName(dialog, "addRow")[0].visible, !data.single)
            if (data.type === SqlTableColumn.OrderFileType) {
                compare(widget.filterFormatter, 34)
                widget.model.setData(widget.model.index(1, 0), true, 258)
                closeBy(dialog, "ok")
                compare(dialog.filter, '{"name":{"$containsfrom":["\'POD\'"]}}')
            } else if (data.type === SqlTableColumn.Money) {
                compare(widget.decimals, 3)
            } else if (data.type === SqlTableColumn.Percent) {
                compare([widget.precision, widget.scale], [3, 3])
            }
        }

        // The id column of an integer-id table takes digits only.
        function test_idColumn() {
            const dialog = openDialog({ filterName: "id", rowIdName: "id" })
            const widget = widgets(dialog)[0]
            widget.searchText = "12x"
            verify(!findChild(widget, "searchText").acceptableInput)
        }

        // A change of the column name clears the conditions.
        function test_clear() {
            const dialog = openDialog()
            addRows(dialog, 1)
            setTexts(dialog, ["a", "b"])
            closeBy(dialog, "ok")
            verify(dialog.filter !== "")
            dialog.filterName = "other"
            compare(dialog.rowCount, 1)
            compare(dialog.filter, "")
            compare(widgets(dialog)[0].searchName, "other")
        }

        // The rows' combination is what reaches the stand-in, and it answers it.
        function test_rowsReachTheServer() {
            if (!TableViews.ready())
                skip("stand-in not running")
            const table = TableViews.list("drivers")
            const dialog = openDialog({ filterName: "lastName" })
            addRows(dialog, 2)
            setTexts(dialog, ["a", "o", "n"])
            choose(radios(dialog, "orButton")[1])
            closeBy(dialog, "ok")
            const loaded = createTemporaryObject(spyComponent, root, { target: table, signalName: "rowsLoaded" })
            TableViews.clearJournal()
            table.filter = HttpFilterFormatter.formatCondition(HttpFilterFormatter.And, [dialog.filter])
            table.select()
            loaded.wait(10000)
            const sent = TableViews.filters("drivers/list")
            compare(sent.length, 1)
            // The list's own conditions come beside the dialog's.
            const expected = '{"$or":[{"lastName":{"$cont":"a"}},{"$and":[{"lastName":{"$cont":"o"}},{"lastName":{"$cont":"n"}}]}]}'
            verify(sent[0].indexOf(expected) >= 0, sent[0])
            verify(table.rowCount() > 0)
        }

        function test_screenshot() {
            const dialog = openDialog()
            addRows(dialog, 2)
            setTexts(dialog, ["a", "b", "c"])
            choose(radios(dialog, "orButton")[1])
            PageScreenshot.waitForRendering(root)
            verify(PageScreenshot.save(root, "column-filter-dialog") !== "")
        }
    }
}
