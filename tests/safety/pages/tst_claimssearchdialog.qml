import QtQuick
import QtTest
import tms.test 1.0
import tms.utils 1.0
import "qrc:/qml" as Shell

// The claims list's search dialog from the dialog factory: the filter and the
// filter log each set of criteria gives when the dialog closes, Reset, and the
// factory's answer for other tables.
Item {
    id: root

    width: 900
    height: 800

    TestCase {
        name: "ClaimsSearchDialog"
        when: windowShown

        function makeDialog() {
            const model = TablesFactory.model("claims", root)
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

        // Sets the criteria the way the user would leave them.
        function fill(dialog, criteria) {
            for (const name in criteria) {
                const control = child(dialog.contentItem, name)
                const value = criteria[name]
                if (name === "amountSearch") {
                    child(control, "operatorSelector").currentIndex = value.operator
                    child(control, "fromMoney").money = value.from
                    if (value.to !== undefined)
                        child(control, "toMoney").money = value.to
                } else if (typeof value === "number") {
                    control.currentIndex = value
                } else if (name.endsWith("Search") && control.itemId !== undefined) {
                    control.itemId = value
                } else {
                    control.text = value
                }
            }
        }

        function test_filterFromCriteria_data() {
            return [
                {tag: "nothing set", criteria: {}, filter: "", log: ""},
                {tag: "status alone", criteria: {statusSearch: 1},
                 filter: '{"status":{"$eq":"0"}}', log: "<b>Status</b> = 'Open'"},
                {tag: "status and file number", criteria: {statusSearch: 2, caseNumberSearch: "F-1"},
                 filter: '{"$and":[{"status":{"$eq":"1"}},{"caseNumber":{"$cont":"F-1"}}]}',
                 log: "<b>Status</b> = 'Close' And <b>File #</b> = 'F-1'"},
                {tag: "type none is a type", criteria: {typeSearch: 1},
                 filter: '{"type":{"$eq":"0"}}', log: "<b>Type of Loss</b> = 'None'"},
                {tag: "id equals, enter-free", criteria: {idSearch: "12"},
                 filter: '{"id":{"$eq":"12"}}', log: "<b>ID</b> = '12'"},
                {tag: "quotes and backslashes", criteria: {descriptionSearch: "O'Neil \\ \"big\""},
                 filter: '{"description":{"$cont":"O\'\'Neil \\\\ \\"big\\""}}',
                 log: "<b>Description</b> = 'O'Neil \\ \"big\"'"},
                {tag: "amount greater than", criteria: {amountSearch: {operator: 5, from: 100}},
                 filter: '{"amount":{"$gt":100}}', log: "<b>Amount Paid</b> Is greater than '$100.00'"},
                {tag: "amount 0 adds nothing", criteria: {amountSearch: {operator: 7, from: 0}}, filter: "", log: ""},
                {tag: "amount negative adds nothing", criteria: {amountSearch: {operator: 7, from: -5}}, filter: "",
                 log: ""},
                {tag: "between without its second amount", criteria: {amountSearch: {operator: 1, from: 10}},
                 filter: "", log: ""},
                {tag: "order of the conditions",
                 criteria: {caseNumberSearch: "F", fileNumberSearch: "P", preventableSearch: 1, truckSearch: "1",
                            idSearch: "3"},
                 filter: '{"$and":[{"id":{"$eq":"3"}},{"preventable":{"$eq":"1"}},{"fileNumber":{"$cont":"P"}},'
                         + '{"caseNumber":{"$cont":"F"}},{"truckId":{"$eq":"1"}}]}',
                 log: ""},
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
            // Closing again with the same criteria changes nothing.
            dialog.open()
            tryCompare(dialog, "opened", true)
            dialog.close()
            tryCompare(dialog, "opened", false)
            compare(changes.count, data.filter === "" ? 0 : 1)
            dialog.destroy()
        }

        function test_resetClearsAtOnce() {
            const dialog = makeDialog()
            dialog.open()
            tryCompare(dialog, "opened", true)
            fill(dialog, {statusSearch: 2, caseNumberSearch: "F-1", amountSearch: {operator: 7, from: 50}})
            PageScreenshot.waitForRendering(dialog.contentItem)
            PageScreenshot.save(root, "claims-search-filled")
            keyClick(Qt.Key_Escape)
            tryCompare(dialog, "opened", false)
            verify(dialog.filter !== "")
            dialog.open()
            tryCompare(dialog, "opened", true)
            dialog.reset()
            compare(dialog.filter, "")
            compare(dialog.opened, true)
            compare(child(dialog.contentItem, "statusSearch").currentIndex, 0)
            compare(child(dialog.contentItem, "caseNumberSearch").text, "")
            dialog.close()
            tryCompare(dialog, "opened", false)
            compare(dialog.filter, "")
            dialog.destroy()
        }

        function test_factoryAnswers() {
            compare(Shell.SearchDialogFactory.searchDialog(TablesFactory.model("trucks", root), root), null)
            compare(Shell.SearchDialogFactory.searchDialog(null, root), null)
            const dialog = makeDialog()
            compare(dialog.parent, root)
            compare(dialog.implicitWidth, 600)
            compare(dialog.implicitHeight, 700)
            compare(dialog.preferedWidth, 600)
            dialog.destroy()
        }
    }

    Component {
        id: spyComponent

        SignalSpy {
        }
    }
}
