import QtQuick
import tms.utils 1.0
import "qrc:/qml" as Shell

// A list of items a driver settlement pays, such as fuel-card transactions or
// tolls: a double-click on a row's settlement cell opens the settlement that paid
// it, one on any other cell the row's own editor, whose saves reload the list.
// The settlement column is found by its id, wherever the user moved it.
Shell.TableViewPage {
    id: root

    // The id the table gives its settlement column.
    property int settlementColumnId: -1
    // The editor the rows open in.
    property string editorName

    // The generic opening of the selected row never runs here.
    onOpenOnDoubleClickChanged: {
        if (openOnDoubleClick)
            openOnDoubleClick = false
    }
    onCellDoubleClicked: function(row, column) {
        routing.open(row, column)
    }

    QtObject {
        id: routing

        readonly property int columnIdRole: 265
        // Editor pages already reloading the list on save.
        property var followed: new Map()

        // A record id as the table holds it: digits only and not 0, else "".
        function usableId(value) {
            const text = value === undefined || value === null ? "" : String(value).trim()
            return /^\d+$/.test(text) && Number(text) !== 0 ? text : ""
        }

        function columnId(column) {
            const columns = root.tableModel.activeColumns()
            return columns ? columns.data(columns.index(column, 0), columnIdRole) : undefined
        }

        function reload() {
            if (root.tableModel)
                root.tableModel.select()
        }

        function show(name, id) {
            const window = WindowFactory.editViewWindow(name, id)
            if (!window)
                return null
            window.page.parentAnalyticName = root.analyticsName
            WindowFactory.showWindow(window)
            return window.page
        }

        function open(row, column) {
            if (!root.tableModel || row < 0 || column < 0)
                return
            if (columnId(column) === root.settlementColumnId) {
                const settlement = usableId(root.tableModel.data(root.tableModel.index(row, column)))
                if (settlement !== "")
                    show("settlements", settlement)
                return
            }
            const id = usableId(root.tableModel.rowId(row))
            if (id === "")
                return
            const page = show(root.editorName, id)
            if (page && !followed.has(page)) {
                followed.set(page, true)
                page.saved.connect(reload)
            }
        }
    }
}
