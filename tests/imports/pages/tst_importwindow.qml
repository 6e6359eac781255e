import QtQuick
import QtTest
import tms.test 1.0
import tms.utils 1.0

// The import window over the drivers and trucks import models against the
// stand-in: a workbook previewed and its ticked rows imported, and the drivers and
// vehicles of a demo ELD account imported with their ELD links.
Item {
    id: root

    width: 1100
    height: 700

    Component {
        id: windowComponent

        Loader {
            width: 1100
            height: 600
            source: "qrc:///qml/ImportViewPage.qml"
        }
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    TestCase {
        name: "ImportWindow"
        when: windowShown

        function initTestCase() {
            verify(PageStandIn.ready)
        }

        function init() {
            TestRights.set(4, [])
        }

        // The import window over a new model of the kind, as a list opens it.
        function openWindow(kind, analyticsName) {
            const model = ImportFactory.model(kind)
            verify(model !== null, kind)
            const window = createTemporaryObject(windowComponent, root)
            tryVerify(function() { return window.item !== null })
            window.item.analyticsName = analyticsName
            window.item.importModel = model
            return window.item
        }

        function json(path) {
            const bytes = new Uint8Array(PageStandIn.content(path))
            let text = ""
            for (let i = 0; i < bytes.length; ++i)
                text += String.fromCharCode(bytes[i])
            return JSON.parse(text)
        }

        function stored(path, key) {
            const byKey = {}
            for (const row of PageStandIn.record(path + "/list?limit=100000").items)
                byKey[row[key]] = row
            return byKey
        }

        // The preview column under this caption.
        function columnOf(table, caption) {
            for (let column = 0; column < table.columnCount(); ++column) {
                if (table.headerData(column, Qt.Horizontal) === caption)
                    return column
            }
            return -1
        }

        function localFile(name) {
            return String(Qt.resolvedUrl("../" + name)).replace(/^file:\/\//, "")
        }

        // Imports what is ticked and waits for the outcome, which ends the window.
        function importTicked(page, shot) {
            const closed = createTemporaryObject(spyComponent, root, {target: page, signalName: "close"})
            const button = findChild(page, "importButton")
            tryCompare(button, "enabled", true)
            mouseClick(button)
            const outcome = page.outcomeDialog
            tryCompare(outcome, "opened", true, 20000)
            PageScreenshot.save(root, "import-" + shot + "-outcome")
            const title = outcome.title
            const text = outcome.detailedText
            outcome.accept()
            tryCompare(closed, "count", 1)
            return {title: title, text: text}
        }

        function test_fromFile_data() {
            return [
                {tag: "drivers", kind: "drivers", list: "Drivers List", file: "drivers.xlsx", path: "drivers",
                 key: "licenseNumber", rows: ["WALK-DL 1", "WALK-DL 2", "WALK-DL 3"], keyColumn: "License Number",
                 shown: {column: "First Name", text: "MARIA"}},
                {tag: "trucks", kind: "trucks", list: "Trucks List", file: "trucks.xlsx", path: "trucks",
                 key: "unitNumber", rows: ["WALK-T1", "WALK-T2"], keyColumn: "Unit Number",
                 shown: {column: "Make", text: "FREIGHTLINER"}}
            ]
        }

        // A sheet is previewed row by row; only the ticked rows are stored, once,
        // however often the same sheet is imported.
        function test_fromFile(data) {
            const page = openWindow(data.kind, data.list)
            const model = page.importModel
            page.load(localFile(data.file), true)
            const table = model.tableModel
            tryVerify(function() { return table.rowCount() === data.rows.length }, 10000)
            tryVerify(function() { return !model.processing }, 10000)
            tryVerify(function() { return findChild(page, "importTable") !== null })
            // The preview shows the sheet's values as they will be stored.
            const keyColumn = columnOf(table, data.keyColumn)
            verify(keyColumn >= 0, data.keyColumn)
            const shownColumn = columnOf(table, data.shown.column)
            verify(shownColumn >= 0, data.shown.column)
            let firstRow = -1
            for (let row = 0; row < table.rowCount(); ++row) {
                if (String(table.data(table.index(row, keyColumn))) === data.rows[0])
                    firstRow = row
            }
            verify(firstRow >= 0, "the sheet's first row is previewed")
            compare(String(table.data(table.index(firstRow, shownColumn))), data.shown.text)
            PageScreenshot.save(root, "import-" + data.kind + "-file-preview")

            // All rows but the last ticked.
            verify(!findChild(page, "importButton").enabled)
            const kept = []
            for (let row = 0; row < table.rowCount(); ++row) {
                const key = String(table.data(table.index(row, keyColumn)))
                if (key !== data.rows[data.rows.length - 1]) {
                    table.setChecked(row, true)
                    kept.push(key)
                }
            }
            const outcome = importTicked(page, data.kind + "-file")
            compare(outcome.title, "Finished", outcome.text)
            let records = stored(data.path, data.key)
            for (const key of kept)
                verify(records[key] !== undefined, key)
            verify(records[data.rows[data.rows.length - 1]] === undefined)

            // The same sheet again updates the records instead of doubling them.
            const count = PageStandIn.record(data.path + "/list?limit=100000").items.length
            const second = openWindow(data.kind, data.list)
            second.load(localFile(data.file), true)
            tryVerify(function() { return second.importModel.tableModel.rowCount() === data.rows.length }, 10000)
            second.importModel.tableModel.checkAll()
            // Unchanged rows may be told as skipped, never as failed.
            const again = importTicked(second, data.kind + "-file-again")
            for (const line of again.text.split("<br>")) {
                if (line.indexOf("Row ") === 0)
                    verify(line.endsWith("already imported"), line)
            }
            compare(PageStandIn.record(data.path + "/list?limit=100000").items.length, count + 1)
        }

        function test_fromEldAccount_data() {
            return [
                {tag: "drivers", kind: "drivers_eld", path: "drivers", list: "Drivers List"},
                {tag: "trucks", kind: "trucks_eld", path: "trucks", list: "Trucks List"}
            ]
        }

        // A demo ELD account lists its drivers or vehicles; the imported ones keep
        // their link to the account.
        function test_fromEldAccount(data) {
            const accounts = json(data.path + "/eld-providers")
            verify(accounts.length > 0, "a demo ELD account")
            const account = accounts[0]
            const page = openWindow(data.kind, data.list)
            const model = page.importModel
            page.load(String(account.id), false)
            tryVerify(function() { return model.tableModel.rowCount() > 0 }, 10000)
            tryVerify(function() { return !model.processing }, 10000)
            compare(PageStandIn.lastBody(data.path + "/parse", "POST").providerId, account.id)
            PageScreenshot.save(root, "import-" + data.kind + "-preview")
            const rows = model.tableModel.rowCount()
            model.tableModel.checkAll()
            const outcome = importTicked(page, data.kind)
            compare(outcome.title, "Finished", outcome.text)
            let linked = 0
            for (const record of PageStandIn.record(data.path + "/list?limit=100000").items) {
                if (record.eldProviderId === account.id && record.eldId !== null && record.eldId !== "")
                    ++linked
            }
            verify(linked >= rows, linked + " of " + rows + " linked")
        }
    }
}
