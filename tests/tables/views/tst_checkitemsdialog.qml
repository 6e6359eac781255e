import QtQuick
import QtQuick.Controls
import QtTest
import tms.test 1.0
import "qrc:/qml/components/dialogs" as Dialogs

// The check-items dialog over the stand-in's drivers: Ok only while rows are
// ticked and no page loads; reopening unticks without asking the server again.
Item {
    id: root

    width: 800
    height: 700

    Component {
        id: dialogComponent

        Dialogs.CheckItemsTableDialog {
            tableName: "drivers"
        }
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    TestCase {
        name: "CheckItemsTableDialog"
        when: windowShown

        function offersOk(dialog) {
            return (dialog.standardButtons & Dialog.Ok) !== 0
        }

        function openLoaded(dialog) {
            const requests = TableViews.requests("drivers/list", "GET")
            dialog.open()
            tryVerify(function() { return dialog.tableModel !== null && dialog.tableModel.rowCount() > 2 }, 10000)
            tryVerify(function() { return TableViews.requests("drivers/list", "GET") >= requests + 1 })
            wait(300)
            // The first opening loads the list once.
            compare(TableViews.requests("drivers/list", "GET"), requests + 1)
        }

        function test_okHandsBackTheTickedIds() {
            if (!TableViews.ready())
                skip("stand-in not running")
            const dialog = createTemporaryObject(dialogComponent, root)
            const accepted = createTemporaryObject(spyComponent, root, { target: dialog, signalName: "idsAccepted" })
            openLoaded(dialog)
            const model = dialog.tableModel
            verify(model.checkable)
            verify(!offersOk(dialog))
            model.setChecked(0, true)
            model.setChecked(2, true)
            tryCompare(dialog, "checkedCount", 2)
            verify(offersOk(dialog))
            const expected = [model.rowId(0), model.rowId(2)]
            dialog.accept()
            compare(accepted.count, 1)
            compare(accepted.signalArguments[0][0].slice().sort(), expected.slice().sort())

            // Reopening unticks every row and sends nothing.
            const requests = TableViews.requests("drivers/list", "GET")
            dialog.open()
            tryCompare(dialog, "opened", true)
            compare(dialog.checkedCount, 0)
            compare(model.checkedIdList().length, 0)
            verify(!offersOk(dialog))
            wait(50)
            compare(TableViews.requests("drivers/list", "GET"), requests, TableViews.queries("drivers/list").join("\n"))

            // Ticking and unticking again hides Ok; a Shift range is counted too.
            model.setChecked(1, true)
            tryVerify(function() { return offersOk(dialog) })
            model.setChecked(1, false)
            tryVerify(function() { return !offersOk(dialog) })
            // A Shift range (which reloads the page) is counted too.
            const rangeLoaded = createTemporaryObject(spyComponent, root, { target: model, signalName: "rowsLoaded" })
            model.setCheckedRange([0, 1, 2], true)
            tryCompare(dialog, "checkedCount", 3)
            rangeLoaded.wait(10000)
            tryVerify(function() { return offersOk(dialog) })
            PageScreenshot.waitForRendering(dialog.contentItem)
            verify(PageScreenshot.save(root, "check-items-dialog") !== "")

            // While a page loads, Ok is hidden even with rows ticked.
            const loaded = createTemporaryObject(spyComponent, root, { target: model, signalName: "rowsLoaded" })
            model.select()
            verify(!offersOk(dialog))
            loaded.wait(10000)
            tryVerify(function() { return offersOk(dialog) || model.checkedIdList().length === 0 })
            dialog.reject()
            compare(accepted.count, 1)
        }

        // At its 400 pixels every control of the pager, "Active" among them, lies inside the pager.
        function test_pagerFits() {
            if (!TableViews.ready())
                skip("stand-in not running")
            const dialog = createTemporaryObject(dialogComponent, root)
            openLoaded(dialog)
            const pager = findChild(dialog.contentItem, "tablePager")
            const active = findChild(pager, "activeCheckBox")
            verify(active.visible)
            const row = active.parent
            PageScreenshot.waitForRendering(pager)
            for (let i = 0; i < row.children.length; ++i) {
                const item = row.children[i]
                if (!item.visible)
                    continue
                const left = item.mapToItem(pager, 0, 0).x
                verify(left >= 0 && left + item.width <= pager.width,
                       (item.objectName || String(item)) + " at " + left + ", " + item.width + " wide, pager " + pager.width)
            }
            compare(findChild(pager, "pageField").text, "1")
            verify(findChild(pager, "pageField").width >= 30)
            verify(PageScreenshot.save(root, "check-items-pager") !== "")
            dialog.reject()
        }

        function test_unknownTable() {
            const dialog = createTemporaryObject(dialogComponent, root, { tableName: "no_such_table" })
            dialog.open()
            tryCompare(dialog, "opened", true)
            compare(dialog.tableModel, null)
            verify(!offersOk(dialog))
            dialog.reject()
        }

        // The list's errors show in the message line; the dialog stays open.
        function test_errorsShowInTheMessageLine() {
            if (!TableViews.ready())
                skip("stand-in not running")
            TableViews.script("GET", "drivers/list*", [{ "status": 500 }])
            const dialog = createTemporaryObject(dialogComponent, root)
            dialog.open()
            const notifier = findChild(dialog.contentItem, "checkItemsNotifier")
            tryVerify(function() { return notifier.visible }, 10000)
            verify(notifier.text !== "")
            verify(dialog.visible)
            TableViews.clearScripts()
            dialog.reject()
        }
    }
}
