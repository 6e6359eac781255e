import QtQuick
import QtTest
import tms.test 1.0
import tms.utils 1.0
import "qrc:/qml" as Shell

// The change log's search dialog from the dialog factory against the demo company:
// the filter and summary each set of criteria gives when the dialog closes, the
// end of the minute that "To" reaches, Reset, and the option lists of the log.
Item {
    id: root

    width: 700
    height: 760

    TestCase {
        name: "ChangesLogSearchDialog"
        when: windowShown

        function initTestCase() {
            verify(PageStandIn.ready)
            verify(PageStandIn.signInAs("admin@northwind.example", 4, []))
            TestRights.set(4, [])
        }

        function makeDialog() {
            const model = TablesFactory.model("changes_log", root)
            verify(model !== null)
            const dialog = Shell.SearchDialogFactory.searchDialog(model, root)
            verify(dialog !== null)
            return dialog
        }

        function child(item, name) {
            const found = findChild(item, name)
            verify(found !== null, name)
            return found
        }

        function fill(dialog, criteria) {
            for (const name in criteria) {
                const control = child(dialog.contentItem, name)
                const value = criteria[name]
                if (value instanceof Date)
                    control.date = value
                else if (Array.isArray(value))
                    check(control.model, value)
                else
                    control.text = value
            }
        }

        // Ticks the entries of a multiple choice whose values are listed, as a kept
        // choice comes back.
        function check(list, values) {
            Config.setLocalValue("changesLogSearchTest", JSON.stringify(values), true)
            list.restoreValues("changesLogSearchTest")
        }

        function test_filterFromCriteria_data() {
            return [
                {tag: "nothing set", criteria: {}, filter: "", log: ""},
                {tag: "to alone ends its minute", criteria: {toSearch: new Date(2022, 10, 4, 8, 1)},
                 filter: '{"timeStamp":{"$lte":"2022-11-04 8:01:59"}}', log: "<b>To</b> = '11/4/2022 8:01'"},
                {tag: "from and to of the calendar",
                 criteria: {fromSearch: new Date(2022, 10, 1, 0, 0), toSearch: new Date(2022, 10, 4, 23, 59)},
                 filter: '{"$and":[{"timeStamp":{"$gte":"2022-11-01 0:00"}},{"timeStamp":{"$lte":"2022-11-04 23:59:59"}}]}',
                 log: ""},
                {tag: "an impossible date is no condition", criteria: {fromSearch: "13/45/2020"}, filter: "", log: ""},
                {tag: "item id with capital ID", criteria: {itemIdSearch: "1234"},
                 filter: '{"itemID":{"$eq":"1234"}}', log: "<b>Item ID</b> = '1234'"},
                {tag: "state before contains", criteria: {stateBeforeSearch: "city=Ames"},
                 filter: '{"stateBefore":{"$cont":"city=Ames"}}', log: "<b>State Before</b> = 'city=Ames'"},
                {tag: "actions in", criteria: {actionsSearch: ["I", "D"]},
                 filter: '{"actionId":{"$in":["\'I\',\'D\'"]}}', log: ""},
                {tag: "order of the conditions",
                 criteria: {stateAfterSearch: "b", itemIdSearch: "7", toSearch: new Date(2023, 0, 2, 9, 5),
                            actionsSearch: ["U"], stateBeforeSearch: "a"},
                 filter: '{"$and":[{"timeStamp":{"$lte":"2023-01-02 9:05:59"}},{"itemID":{"$eq":"7"}},'
                         + '{"stateBefore":{"$cont":"a"}},{"stateAfter":{"$cont":"b"}},{"actionId":{"$in":["\'U\'"]}}]}',
                 log: "<b>To</b> = '1/2/2023 9:05' And <b>Actions</b> = 'UPDATE' And <b>Item ID</b> = '7'"
                      + " And <b>State Before</b> = 'a' And <b>State After</b> = 'b'"},
            ]
        }

        function test_filterFromCriteria(data) {
            const dialog = makeDialog()
            dialog.open()
            tryCompare(dialog, "opened", true)
            fill(dialog, data.criteria)
            const changes = createTemporaryObject(spyComponent, root, {target: dialog, signalName: "filterChanged"})
            dialog.close()
            tryCompare(dialog, "opened", false)
            compare(dialog.filter, data.filter)
            if (data.log !== "")
                compare(dialog.filterLogText, data.log)
            compare(changes.count, data.filter === "" ? 0 : 1)
            // Closing again without a change loads nothing again.
            dialog.open()
            tryCompare(dialog, "opened", true)
            dialog.close()
            tryCompare(dialog, "opened", false)
            compare(changes.count, data.filter === "" ? 0 : 1)
            dialog.destroy()
        }

        function test_resetAndSize() {
            const dialog = makeDialog()
            compare(dialog.width, 350)
            compare(dialog.height, 600)
            compare(dialog.preferedWidth, 350)
            dialog.open()
            tryCompare(dialog, "opened", true)
            fill(dialog, {itemIdSearch: "5", fromSearch: new Date(2024, 0, 1, 6, 30)})
            PageScreenshot.waitForRendering(dialog.contentItem)
            PageScreenshot.save(root, "changes-log-search")
            dialog.close()
            tryCompare(dialog, "opened", false)
            verify(dialog.filter !== "")
            dialog.open()
            tryCompare(dialog, "opened", true)
            dialog.reset()
            compare(dialog.filter, "")
            compare(dialog.opened, true)
            compare(child(dialog.contentItem, "itemIdSearch").text, "")
            dialog.close()
            tryCompare(dialog, "opened", false)
            compare(dialog.filter, "")
            compare(dialog.filterLogText, "")
            dialog.destroy()
        }

        // The list filtered as the table window filters it: only the demo customer's
        // deletions, one by each of the two staff users who wrote them.
        function test_listFollowsTheFilter() {
            const model = TablesFactory.model("changes_log", root)
            const dialog = Shell.SearchDialogFactory.searchDialog(model, root)
            const now = new Date()
            dialog.open()
            tryCompare(dialog, "opened", true)
            fill(dialog, {fromSearch: new Date(now.getTime() - 2 * 86400000),
                          toSearch: new Date(now.getTime() + 2 * 86400000), itemIdSearch: "1",
                          actionsSearch: ["D"]})
            dialog.close()
            tryCompare(dialog, "opened", false)
            verify(dialog.filter.indexOf('"itemID":{"$eq":"1"}') >= 0, dialog.filter)
            model.filter = dialog.filter
            model.select()
            tryCompare(model, "count", 2, 10000)

            dialog.open()
            tryCompare(dialog, "opened", true)
            fill(dialog, {itemIdSearch: "1' OR '1'='1"})
            dialog.close()
            tryCompare(dialog, "opened", false)
            model.filter = dialog.filter
            model.select()
            tryCompare(model, "count", 0, 10000)
            dialog.destroy()
        }

        // The users of the log by e-mail, or by number when a user has none.
        function test_userOptions() {
            const dialog = makeDialog()
            const users = child(dialog.contentItem, "usersSearch").model
            tryVerify(() => users.rowCount() > 0, 5000)
            let byNumber = false
            for (let i = 0; i < users.data.length; ++i) {
                const name = String(users.data[i].name)
                if (/^[0-9]+$/.test(name))
                    byNumber = true
            }
            verify(byNumber)
            dialog.destroy()
        }
    }

    Component {
        id: spyComponent

        SignalSpy {
        }
    }
}
