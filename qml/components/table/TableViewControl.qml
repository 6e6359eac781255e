import QtQuick
import QtQuick.Controls as Controls
import Qt.labs.qmlmodels
import tms.models 1.0
import tms.utils 1.0
import "delegates" as Delegates
import "../../helpers" as Helpers
import ".." as Components
import "../tooltip" as Tips
import "filterlog.js" as FilterLog

// The table control of the lists: a header row over the shown columns, the rows
// of one table model, the search bar and pager below, the columns and column
// filter dialogs, the menus, keyboard navigation and the row selection. It keeps
// only view state; rows, columns, widths and the sort live in the model.
Item {
    id: root

    property var model
    property alias contentTable: contentTable
    property alias headerTable: header
    property alias rowCount: contentTable.rows
    // Another model, or a reset to another number of rows, keeps the rows view's cells
    // to be refilled. Until another model's rows are in, the former ones stay (waiting)
    // and hidden: rowCount still counts them.
    property bool holdsCells: false
    // With holdsCells: while the control is hidden its cells wait for the model's rows
    // and its header for the model's columns (both taken once shown, or on
    // showModelRows(); until then the header shows the columns it had).
    property bool refillsWhenShown: false
    readonly property alias cellsWaiting: cellsModel.waiting
    // The model's rows, also while the cells wait for them.
    readonly property alias modelRows: cellsModel.sourceRows
    property int currentRow: -1
    property int currentColumn: -1
    readonly property int count: model && model.count ? model.count : 0
    property int rowsHeight: 30
    property bool delegateEnabled: true
    property bool loaded: false
    property bool showColumnLines: false
    property bool stretchLastSection: false
    property bool columnsFilterEnable: d.isSqlModel
    property bool columnsEnabled: true
    property bool showNoResultsPrompt: true
    property bool stopBusyIndicatorAfterLoad: true
    property bool customAnalyticsAction: false
    property bool writeAnalytics: true
    property var selectedId: undefined
    // Replaces the plain list request of the refresh and the paging when set.
    property var loadFunction: null
    property list<QtObject> contextMenuItems
    property list<QtObject> tableContextMenuItems
    property alias selection: selectionHelper
    property alias multipleSelect: selectionHelper.multipleSelect
    property int sortIndicatorColumn: model ? model.sortColumn : -1
    property bool sortIndicatorVisible: model ? model.sortColumn >= 0 : false
    property int sortIndicatorOrder: model ? model.sortOrder : Qt.AscendingOrder
    property string searchFilter
    // A condition of the host page (its search panel) that every load keeps beside
    // the search bar's and the columns' own.
    property string fixedFilter
    property string columnsFilterLogText
    property string customFilterLogMessage
    property string toolTipText
    property var searchDialog: null
    property alias exportFileName: tablePager.exportFileName
    property alias exportEnabled: tablePager.exportEnabled
    property alias columnsParent: tablePager.parentPage
    property alias columnsDialog: columnsDialog
    property alias searchName: searchView.searchName
    property alias initialSearchName: searchView.initialSearchName
    property alias searchText: searchView.searchText
    property alias pager: tablePager
    property alias pagerEnabled: tablePager.visible
    property alias isFilesTable: tablePager.isFilesTable
    property alias refreshEnabled: tablePager.refreshEnabled
    property var horizontalScrollBarPolicy: Controls.ScrollBar.AsNeeded
    property var verticalScrollBarPolicy: Controls.ScrollBar.AsNeeded

    signal loadingStarted()
    signal loadingFinished()
    signal rowDoubleClicked(string itemId)
    signal cellClicked(int row, int column)
    signal cellDoubleClicked(int row, int column)
    signal clicked(int row)
    signal pressed(int row)
    signal doubleClicked(int row)
    signal entered(int row)
    signal error(string errorString)
    signal enterPressed()
    signal accept(int row)
    signal reject(int row)
    signal view(int row)
    signal book(int row)
    signal cancel()
    signal headerFilterChanged()
    // The model's row marks changed (one, a range or all). The check boxes follow the
    // control's model through this, so that their connections stay as they are when
    // the control is given another model (a settlements payee: every kept cell).
    signal rowChecksChanged()
    signal exportFiles(string directory)

    function returnFocus() {
        contentTable.forceActiveFocus()
    }

    function load() {
        if (loadFunction) {
            loadFunction()
            return
        }
        if (model)
            model.select()
        else
            d.selectOnModelChanged = true
    }

    function columnText(column) {
        if (!model || typeof model.index !== "function")
            return ""
        const value = model.data(model.index(currentRow, column))
        return value === undefined || value === null ? "" : value
    }

    function columnTextById(column, id) {
        if (!model)
            return ""
        const rows = typeof model.rowCount === "function" ? model.rowCount() : rowCount
        for (let i = 0; i < rows; ++i) {
            if (model.rowId(i) === id) {
                const value = model.data(model.index(i, column))
                return value === undefined || value === null ? "" : value
            }
        }
        return ""
    }

    function columnIndex(columnName) {
        if (!model)
            return -1
        const columns = model.activeColumns()
        if (!columns)
            return -1
        const wanted = String(columnName).toLowerCase()
        for (let i = 0; i < columns.rowCount(); ++i) {
            const name = columns.data(columns.index(i, 0), ColumnsModel.NameRole)
            if (name !== undefined && String(name).toLowerCase() === wanted)
                return i
        }
        return -1
    }

    // The name of the shown column at that index; empty outside the columns.
    function columnName(column) {
        const columns = model && typeof model.activeColumns === "function" ? model.activeColumns() : null
        if (!columns || column < 0 || column >= columns.rowCount())
            return ""
        const name = columns.data(columns.index(column, 0), ColumnsModel.NameRole)
        return name === undefined || name === null ? "" : String(name)
    }

    // Ends a wait for the model's rows (holdsCells): the rows view shows what the model has now.
    function showModelRows() {
        cellsModel.showSource()
        d.attachHeader()
    }

    implicitWidth: 200
    implicitHeight: 150

    Component.onCompleted: {
        delegateHost.readRowColors()
        d.updateDeferred()
    }
    onHoldsCellsChanged: d.updateDeferred()
    onRefillsWhenShownChanged: d.updateDeferred()
    onModelChanged: {
        delegateHost.readRowColors()
        d.updateDeferred()
        cellsModel.sourceModel = root.model ? root.model : null
        // A hidden table's header keeps the columns it shows until the table is
        // shown or refilled: taking them down and making them again at each model
        // (a settlements payee) cost a rebuild of every hidden header.
        if (!cellsModel.deferred)
            d.attachHeader()
        d.updateFilters()
        if (d.selectOnModelChanged) {
            d.selectOnModelChanged = false
            if (root.model)
                root.model.select()
        }
    }
    onSearchFilterChanged: d.updateFilters()
    onFixedFilterChanged: d.updateFilters()
    // The filter dialogs live in the window; they go with the control.
    Component.onDestruction: {
        for (const column in d.columnDialogMap)
            d.columnDialogMap[column].destroy()
    }
    onWidthChanged: d.resizeTable(true, true)
    onVisibleChanged: {
        if (visible) {
            writeAnalytics = true
        } else {
            selectionHelper.lastCheckedRow = 0
        }
        d.updateDeferred()
    }
    onLoadingFinished: {
        if (customAnalyticsAction || !writeAnalytics)
            return
        Tracker.screenTriggered(root, d.pageTitle())
        writeAnalytics = false
    }

    onSortIndicatorColumnChanged: {
        if (!model || !loaded || sortIndicatorColumn === model.sortColumn)
            return
        const column = sortIndicatorColumn
        if (!d.isSortable(column)) {
            sortIndicatorColumn = model.sortColumn
            return
        }
        const columns = model.columns()
        const row = columns.indexById(headerModel.data(headerModel.index(0, column), ColumnsModel.IdRole))
        if (row >= 0) {
            columns.setData(columns.index(row, 0), true, ColumnsModel.SortedColumnRole)
            columns.setData(columns.index(row, 0), Qt.AscendingOrder, ColumnsModel.SortOrderRole)
        }
        sortIndicatorVisible = true
        sortIndicatorOrder = Qt.AscendingOrder
        model.sort(column, Qt.AscendingOrder)
    }
    onSortIndicatorOrderChanged: {
        if (!model || !loaded || sortIndicatorColumn !== model.sortColumn || sortIndicatorOrder === model.sortOrder)
            return
        const column = sortIndicatorColumn
        if (!d.isSortable(column)) {
            sortIndicatorOrder = model.sortOrder
            return
        }
        const columns = model.columns()
        const row = columns.indexById(headerModel.data(headerModel.index(0, column), ColumnsModel.IdRole))
        if (row >= 0)
            columns.setData(columns.index(row, 0), sortIndicatorOrder, ColumnsModel.SortOrderRole)
        sortIndicatorVisible = true
        model.sort(column, sortIndicatorOrder)
    }

    onPressed: function(row) {
        if (d.pressButton !== Qt.LeftButton || currentColumn < 0 || !model)
            return
        const type = headerModel.data(headerModel.index(0, currentColumn), ColumnsModel.TypeRole)
        if (type !== 56)
            return
        d.openAddress(String(columnText(currentColumn)))
    }
    onClicked: function(row) {
        selectedId = d.selectedId()
        cellClicked(currentRow, currentColumn)
    }
    onDoubleClicked: function(row) {
        selectedId = d.selectedId()
        if (selectedId !== undefined && selectedId !== null && selectedId !== "")
            rowDoubleClicked(selectedId)
        cellDoubleClicked(currentRow, currentColumn)
    }

    QtObject {
        id: d

        property bool selectOnModelChanged: false
        property bool isAnyHeaderFilters: false
        property int headerWidth: 0
        readonly property int headerHeight: root.model && root.model.headerHeight ? root.model.headerHeight : 0
        property bool isSqlModel: false
        readonly property bool isHttpModel: root.model !== null && root.model !== undefined
                                            && root.model.page !== undefined
        property var columnDialogMap: ({})
        // The columns of columnDialogMap in the order their dialogs were made.
        property var columnDialogOrder: []
        // The mouse button of the latest press on a cell (addresses open on a left press only).
        property int pressButton: Qt.NoButton
        property bool pendingHeaderLayout: false
        property bool pendingContentLayout: false
        // The shown columns' widths as the header last read them.
        property var shownWidths: []
        // What the tables were last laid out for (layoutKey()); whether the rows view
        // kept its cells in the model's latest reset; whether a layout is asked for
        // by more than a reset of the model.
        property string laidOutFor: ""
        property bool refilled: false
        property bool layoutWanted: false

        onHeaderWidthChanged: resizeTable(true, true)

        function attachHeader() {
            headerModel.model = root.model ? root.model.activeColumns() : null
        }

        // A table that holds its cells and refills when shown waits, while hidden,
        // for its model's rows and columns. Set here, and only for such a table,
        // rather than bound in every table: with the binding, closing a settlement
        // window crashed in Qt's deletion of its objects about one run in two.
        function updateDeferred() {
            if (!root.holdsCells && !cellsModel.deferred)
                return
            const deferred = root.holdsCells && root.refillsWhenShown && !root.visible
            if (cellsModel.deferred === deferred)
                return
            cellsModel.deferred = deferred
            if (!deferred)
                attachHeader()
        }

        function pageTitle() {
            for (let item = root.parent; item; item = item.parent) {
                if (typeof item.title === "string")
                    return item.title
            }
            return ""
        }

        function isSortable(column) {
            return headerModel.data(headerModel.index(0, column), ColumnsModel.SortableRole) === true
        }

        // Opens the address of a Url cell: the web only, "http://" added to a bare host.
        function openAddress(text) {
            const address = text.trim()
            if (address === "")
                return
            const lower = address.toLowerCase()
            let url = address
            if (!lower.startsWith("http://") && !lower.startsWith("https://")) {
                // A text that names another scheme ("javascript:", "file:") is no web address.
                if (/^[a-z][a-z0-9+.-]*:/i.test(address) && !/^[^:\/]+:[0-9]+(\/|$)/.test(address))
                    return
                url = "http://" + address
            }
            Qt.openUrlExternally(url)
        }

        function selectedId() {
            const model = root.model
            if (!model)
                return undefined
            const rows = typeof model.rowCount === "function" ? model.rowCount() : root.rowCount
            if (root.currentRow !== -1 && root.currentRow < rows && selectionHelper.currentRow !== -1) {
                const id = model.rowId(root.currentRow)
                return id !== undefined && id !== null && id !== "" ? id : undefined
            }
            return undefined
        }

        function columnWidthProvider(column) {
            if (!root.model)
                return 50
            const w = headerModel.data(headerModel.index(0, column), ColumnsModel.WidthRole)
            const width = w === undefined || w === null ? 50 : w
            if (column === header.columns - 1)
                return Math.max(width, root.width - headerWidth + width)
            return width
        }

        function resizeColumn(column, width) {
            if (!root.loaded || !root.model)
                return
            const index = headerModel.index(0, column)
            const old = headerModel.data(index, ColumnsModel.WidthRole)
            if (width === old)
                return
            headerWidth += Math.max(31, width) - Math.max(31, old)
            headerModel.setData(index, width, ColumnsModel.WidthRole)
            resizeTable(true, true)
        }

        // Lays the tables out again at the end of this turn, once for all requests of the turn.
        function resizeTable(updateHeader, updateContentTable) {
            pendingHeaderLayout = pendingHeaderLayout || updateHeader
            pendingContentLayout = pendingContentLayout || updateContentTable
            layoutWanted = true
            Qt.callLater(d.runResize)
        }

        // The same after a reset of the model. Cells the rows view kept where they are
        // are not laid out again unless what their layout depends on changed.
        function resizeAfterReset(updateHeader) {
            pendingHeaderLayout = pendingHeaderLayout || updateHeader
            pendingContentLayout = true
            Qt.callLater(d.runResize)
        }

        // The columns' widths, the control's width and the header's height: all a
        // layout of kept cells depends on.
        function layoutKey() {
            return shownWidths.join(",") + "/" + root.width + "/" + headerHeight
        }

        function runResize() {
            const updateHeader = pendingHeaderLayout
            const updateContent = pendingContentLayout
            const kept = refilled && !layoutWanted && layoutKey() === laidOutFor
            pendingHeaderLayout = false
            pendingContentLayout = false
            layoutWanted = false
            refilled = false
            if (kept)
                return
            if (updateHeader && updateContent)
                laidOutFor = layoutKey()
            if (updateHeader && header.contentWidth > 0 && header.rows > 0)
                header.forceLayout()
            if (updateContent && contentTable.contentWidth > 0 && contentTable.rows > 0)
                contentTable.forceLayout()
            header.returnToBounds()
            contentTable.returnToBounds()
        }

        function displayHeaders() {
            const model = root.model
            // A plain model (the totals row's) has no columns of its own.
            if (!model || typeof model.columns !== "function")
                return
            const columns = model.columns()
            if (!columns)
                return
            let sortColumn = -1
            let sortOrder = Qt.AscendingOrder
            if (model.sortColumn >= 0) {
                sortColumn = model.sortColumn
                sortOrder = model.sortOrder
            }
            // A page's own order on a column not shown stays; no header shows it.
            const hiddenSort = typeof model.sortsByHiddenColumn === "function" && model.sortsByHiddenColumn()
            // The columns are read in one call: each call from here costs far more than the reading.
            const layout = columns.headerLayout(hiddenSort)
            if (hiddenSort || layout.hiddenSorted)
                root.sortIndicatorColumn = -1
            if (layout.sortColumn >= 0) {
                sortColumn = layout.sortColumn
                sortOrder = layout.sortOrder
            }
            shownWidths = layout.widths
            headerWidth = layout.width
            if (sortColumn >= 0) {
                root.sortIndicatorColumn = sortColumn
                root.sortIndicatorOrder = sortOrder
                model.setSort(sortColumn, sortOrder)
            }
        }

        function updateFilters() {
            const model = root.model
            if (!isSqlModel || !model)
                return false
            const parts = [root.fixedFilter, root.searchFilter]
            let text = [root.fixedFilter, root.searchFilter].filter(function(part) { return part !== "" }).join(" AND ")
            const oldLog = root.columnsFilterLogText
            let log = ""
            let any = false
            for (const column of columnDialogOrder) {
                const dialog = columnDialogMap[column]
                if (!dialog || dialog.filter === "")
                    continue
                if (text !== "") {
                    text += " AND "
                    log += " And "
                }
                parts.push(dialog.filter)
                text += dialog.filter
                log += FilterLog.entry(dialog.title, dialog.filterLogText)
                any = true
            }
            root.columnsFilterLogText = log
            isAnyHeaderFilters = any
            const filter = isHttpModel ? HttpFilterFormatter.formatCondition(HttpFilterFormatter.And, parts) : text
            if (log !== oldLog)
                root.headerFilterChanged()
            if (model.filter !== filter) {
                model.filter = filter
                return true
            }
            return false
        }

        function openColumnFilterDialog(column) {
            if (!columnDialogMap[column]) {
                const component = Qt.createComponent("ColumnFilterDialog.qml")
                if (component.status !== Component.Ready) {
                    console.log("Unable to create ColumnFilterDialog, status:", component.status, ", error:",
                                component.errorString())
                    return
                }
                const window = WindowFactory.getParentWindow(root) || root
                const index = headerModel.index(0, column)
                const dialog = component.createObject(window.contentItem ? window.contentItem : window, {
                    "objectName": "columnFilterDialog",
                    "title": headerModel.data(index, ColumnsModel.TitleRole),
                    "filterName": headerModel.data(index, ColumnsModel.NameRole),
                    "filterType": headerModel.data(index, ColumnsModel.TypeRole),
                    "precision": headerModel.data(index, ColumnsModel.PrecisionRole),
                    "useJson": isHttpModel,
                    "rowIdName": root.model ? root.model.rowIdName : "id",
                    "isIdIntType": root.model ? root.model.isIdIntType : true
                })
                if (!dialog) {
                    console.log("Unable to create ColumnFilterDialog, status:", component.status, ", error:",
                                component.errorString())
                    return
                }
                dialog.filterChanged.connect(function() {
                    if (d.updateFilters() && root.model)
                        root.model.select()
                })
                const map = columnDialogMap
                map[column] = dialog
                columnDialogMap = map
                columnDialogOrder = columnDialogOrder.concat([column])
            }
            columnDialogMap[column].open()
        }

        function clearHeaderFilters() {
            for (const column in columnDialogMap)
                columnDialogMap[column].destroy()
            columnDialogMap = {}
            columnDialogOrder = []
            if (updateFilters()) {
                if (root.model)
                    root.model.select()
                return true
            }
            return false
        }
    }

    // What the delegates reach of the control.
    QtObject {
        id: delegateHost

        readonly property Item control: root
        readonly property QtObject d: d
        readonly property Item header: header
        readonly property Item contentTable: contentTable
        readonly property var headerModel: headerModel
        readonly property QtObject columnsDialog: columnsDialog
        readonly property QtObject contextMenu: contextMenu
        readonly property Item contextInput: contextInput
        readonly property QtObject toolTipTimer: toolTipTimer
        // The cell the pointer rests on whose tool tip may show.
        property Item tipCell: null
        // Counts the refills of the rows view that kept its cells.
        property int refills: 0
        // The rows view's model, whose refills the plain cells read themselves.
        readonly property QtObject cellsModel: cellsModel
        // The height of a line of cell text.
        readonly property real lineHeight: Math.max(1, cellFont.height)
        // The model's row colours, read once per change for all cells. The list stays
        // while the colours are the same (another model's rows alike), so the cells do not
        // read theirs again.
        property var rowColors: []
        // The model colours cells: the cells read theirs again on each refill.
        readonly property bool modelColorsCells: !!root.model && root.model.hasCellColors === true

        function readRowColors() {
            const colors = root.model && root.model.rowColors ? root.model.rowColors : []
            let same = colors.length === rowColors.length
            for (let row = 0; same && row < colors.length; ++row)
                same = colors[row] === rowColors[row]
            if (!same)
                rowColors = Array.from(colors)
        }
    }

    FontMetrics {
        id: cellFont

        font.pixelSize: 11
    }

    Helpers.SelectionHelper {
        id: selectionHelper

        currentRow: root.currentRow
        onCurrentRowChanged: {
            root.currentRow = currentRow
            root.selectedId = d.selectedId()
        }
    }

    HeaderTableModel {
        id: headerModel

        onModelChanged: d.resizeTable(true, true)
    }

    TableView {
        id: header

        objectName: "headerTable"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: d.headerHeight
        implicitHeight: d.headerHeight
        clip: true
        interactive: false
        reuseItems: false
        syncView: contentTable.rows > 0 ? contentTable : null
        syncDirection: Qt.Horizontal
        boundsBehavior: contentTable.boundsBehavior
        model: headerModel
        rowHeightProvider: function(row) { return d.headerHeight > 0 ? d.headerHeight : 50 }
        columnWidthProvider: function(column) { return d.columnWidthProvider(column) }

        delegate: DelegateChooser {
            role: "columnType"

            DelegateChoice {
                roleValue: 64

                Loader {
                    id: calendarHeader

                    required property int column

                    source: "qrc:/qml/components/table/delegates/PlanningCalendarHeaderDelegate.qml"
                    onLoaded: {
                        item.host = delegateHost
                        item.column = Qt.binding(function() { return calendarHeader.column })
                        item.daysModel = Qt.binding(function() { return root.model ? root.model.daysModel : null })
                        item.hoursModel = Qt.binding(function() { return root.model ? root.model.hoursModel : null })
                    }
                }
            }
            DelegateChoice {
                Delegates.HeaderDelegate {
                    host: delegateHost
                }
            }
        }
    }

    Rectangle {
        anchors.fill: contentTable
        color: "#E0E3EB"
    }

    TableView {
        id: contentTable

        objectName: "contentTable"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: searchView.visible ? searchView.top : tablePager.visible ? tablePager.top : parent.bottom
        anchors.bottomMargin: tablePager.visible ? 5 : 0
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        reuseItems: true
        columnWidthProvider: function(column) { return d.columnWidthProvider(column) }
        focus: true
        // Kept cells of a former model's rows are not drawn (nor reachable). A hidden
        // control's are out of reach anyway: enabling and disabling them would walk
        // every kept cell at each change of the model.
        opacity: cellsModel.waiting ? 0 : 1
        enabled: !cellsModel.waiting || !root.visible

        Controls.ScrollBar.vertical: Controls.ScrollBar {
            active: true
            policy: root.verticalScrollBarPolicy
        }
        Controls.ScrollBar.horizontal: Controls.ScrollBar {
            active: true
            policy: root.horizontalScrollBarPolicy
        }

        model: cellsModel
        onWidthChanged: d.resizeTable(true, true)

        Keys.onUpPressed: {
            if (root.currentRow > 0)
                selectionHelper.select(root.currentRow - 1, Qt.NoModifier)
        }
        Keys.onDownPressed: {
            if (root.currentRow < 0) {
                if (rows > 0)
                    selectionHelper.select(0, Qt.NoModifier)
            } else if (root.currentRow < rows - 1) {
                selectionHelper.select(root.currentRow + 1, Qt.NoModifier)
            }
        }
        Keys.onReturnPressed: root.enterPressed()
        Keys.onEnterPressed: root.enterPressed()

        delegate: DelegateChooser {
            role: "columnType"

            DelegateChoice {
                roleValue: 90

                Delegates.UrlListCellDelegate {
                    host: delegateHost
                }
            }
            DelegateChoice {
                roleValue: 64

                Loader {
                    id: calendarCell

                    required property int row
                    required property int column
                    required property var calendarItemsModel

                    // The bars follow the row: a pooled cell reused for another row shows that row's.
                    source: "qrc:/qml/components/table/delegates/PlanningCalendarCellDelegate.qml"
                    onLoaded: {
                        item.host = delegateHost
                        item.row = Qt.binding(function() { return calendarCell.row })
                        item.column = Qt.binding(function() { return calendarCell.column })
                        item.daysModel = Qt.binding(function() { return root.model ? root.model.daysModel : null })
                        item.hoursModel = Qt.binding(function() { return root.model ? root.model.hoursModel : null })
                        item.itemsModel = Qt.binding(function() {
                            const items = calendarCell.calendarItemsModel
                            return typeof items === "object" ? items : null
                        })
                    }
                }
            }
            DelegateChoice {
                roleValue: 73

                Loader {
                    id: acceptRejectCell

                    required property int row
                    required property var displayValue

                    source: "qrc:/qml/components/table/delegates/AcceptRejectCellDelegate.qml"
                    onLoaded: {
                        item.displayValue = Qt.binding(function() { return acceptRejectCell.displayValue })
                        item.implicitHeight = Qt.binding(function() { return root.rowsHeight })
                        item.color = Qt.binding(function() {
                            return root.selection.selectedRows.indexOf(row) >= 0 ? "#0D98DA"
                                                                                 : row % 2 === 1 ? "#e7f5fb" : "#ffffff"
                        })
                        item.accept.connect(function() { root.accept(row) })
                        item.reject.connect(function() { root.reject(row) })
                    }
                }
            }
            DelegateChoice {
                roleValue: 88

                Loader {
                    required property int row
                    required property var displayValue

                    source: "qrc:/qml/components/table/delegates/BookCellDelegate.qml"
                    onLoaded: {
                        item.displayValue = Qt.binding(function() { return displayValue })
                        item.delegateEnabled = Qt.binding(function() { return root.delegateEnabled })
                        item.color = Qt.binding(function() {
                            if (root.selection.selectedRows.indexOf(row) >= 0)
                                return "#0D98DA"
                            if (row % 2 === 1)
                                return root.enabled ? "#e7f5fb" : "#f6f6f6"
                            return root.enabled ? "#ffffff" : "#f0f0f0"
                        })
                        item.view.connect(function() { root.view(row) })
                        item.book.connect(function() { root.book(row) })
                        item.cancel.connect(function() { root.cancel() })
                    }
                }
            }
            DelegateChoice {
                Delegates.CellDelegate {
                    host: delegateHost
                }
            }
        }
    }

    // The rows view's model: the control's model, whose resets of an unchanged size
    // refill the cells the view has instead of making new ones.
    ReusingTableProxyModel {
        id: cellsModel

        delegateRole: "columnType"
        holdCells: root.holdsCells
        // What the cells below take from their rows (their required properties).
        refillRoles: ["displayValue", "textAlignmentValue", "toolTipValue", "columnType", "calendarItemsModel"]
        // Those a table model gives per column.
        columnRoles: ["textAlignmentValue", "columnType"]
        // The plain cells read a refill's values themselves; the kinds of cell with a
        // delegate of their own (the chooser above) are told of them.
        cellsReadValues: true
        notifiedKinds: [90, 64, 73, 88]

        onRefilled: {
            d.refilled = true
            delegateHost.refills += 1
        }

        onSourceModelChanged: {
            const model = root.model
            if (!model) {
                modelConnections.target = null
                return
            }
            modelConnections.target = model
            d.isSqlModel = model.filter !== undefined
            d.displayHeaders()
            root.loaded = true
        }
    }

    // The text of the right-clicked cell, for "Copy".
    TextInput {
        id: contextInput

        visible: false
    }

    Connections {
        id: modelConnections

        target: null
        ignoreUnknownSignals: true

        function onStartLoading() {
            root.loadingStarted()
        }
        function onRowColorsChanged() { delegateHost.readRowColors() }
        function onCheckedChanged() { root.rowChecksChanged() }
        function onCheckedRangeChanged() { root.rowChecksChanged() }
        function onCheckedAllChanged() { root.rowChecksChanged() }
        function onError(errString) {
            root.error(errString)
            if (root.stopBusyIndicatorAfterLoad)
                root.loadingFinished()
        }
        function onModelAboutToBeReset() {
            d.refilled = false
        }
        function onModelReset() {
            const model = root.model
            const empty = !!model && model.rowCount() === 0 && model.count === 0
            const filtered = !!model && ((model.filter !== undefined && model.filter !== "")
                                         || (d.isHttpModel && model.isExraFilterSet === true))
            if (empty && filtered && root.showNoResultsPrompt && tablePager.currentPage === 1) {
                let message = ""
                if (root.searchDialog)
                    message = root.searchDialog.filterLogText
                else if (root.searchFilter !== "")
                    message = searchView.filterLogText
                message += root.columnsFilterLogText
                root.error(root.customFilterLogMessage !== ""
                           ? root.customFilterLogMessage
                           : HttpFilterFormatter.noResultMessage(qsTr("We couldn't find any result for: "), message))
            }
            if (root.selectedId !== d.selectedId()) {
                selectionHelper.reset()
                root.currentRow = -1
                root.currentColumn = -1
            }
            if (root.stopBusyIndicatorAfterLoad)
                root.loadingFinished()
            d.displayHeaders()
            d.resizeAfterReset(!empty)
        }
    }

    Connections {
        target: root.searchDialog
        ignoreUnknownSignals: true

        function onFilterChanged() {
            root.searchFilter = root.searchDialog.filter
            root.load()
        }
        function onInvalidateFilter() {
            root.searchFilter = root.searchDialog.filter
            root.load()
        }
    }

    ColumnsDialog {
        id: columnsDialog

        property int currentColumn: 0
        property bool hideColumnEnabled: false
        property bool stateChanged: false

        function initColumnState(column) {
            if (!root.model)
                return
            const index = headerModel.index(0, column)
            if (headerModel.data(index, ColumnsModel.HiddenRole) === true)
                return
            currentColumn = column
            hideColumnEnabled = headerModel.data(index, ColumnsModel.RequiredRole) !== true
        }

        function hideCurrentColumn() {
            if (!root.model)
                return
            const columns = root.model.activeColumns()
            columns.setData(columns.index(currentColumn, 0), true, ColumnsModel.HiddenRole)
            if (!d.clearHeaderFilters())
                root.model.select()
        }

        parent: Controls.Overlay.overlay
        x: parent ? Math.round((parent.width - width) / 2) : 0
        y: parent ? Math.round((parent.height - height) / 2) : 0
        // Its rows are made while it is shown: a table whose model changes often
        // (a new one for every payee, order or page) builds no hidden dialog.
        model: visible && root.model ? root.model.columns() : undefined

        onOpened: stateChanged = false
        onClosed: {
            if (root.model && stateChanged) {
                if (!d.clearHeaderFilters())
                    root.model.select()
            }
        }

        Connections {
            target: columnsDialog.visible && root.model ? root.model.columns() : null
            function onStateChanged(opts) {
                columnsDialog.stateChanged = true
            }
        }
    }

    Controls.Menu {
        id: contextMenu

        property bool checkFeature: false
        property bool separatorVisible: false

        function updateSeparator() {
            // The items outlive the table while a page is torn down.
            if (!root)
                return
            let any = false
            for (let i = 0; i < root.contextMenuItems.length; ++i)
                any = any || root.contextMenuItems[i].visible === true
            separatorVisible = any
        }

        objectName: "cellContextMenu"

        Component.onCompleted: {
            let widest = implicitWidth
            for (let i = 0; i < root.contextMenuItems.length; ++i) {
                const item = root.contextMenuItems[i]
                addItem(item)
                widest = Math.max(widest, item.implicitWidth)
                if (item.visibleChanged)
                    item.visibleChanged.connect(updateSeparator)
            }
            width = widest
            updateSeparator()
        }

        Components.MenuItem {
            objectName: "copyItem"
            text: qsTr("Copy")
            onTriggered: {
                contextInput.selectAll()
                contextInput.copy()
            }
        }
        Controls.MenuSeparator {
            visible: root.columnsEnabled
            height: visible ? implicitHeight : 0
        }
        Components.MenuItem {
            objectName: "visibleColumnsItem"
            text: qsTr("Visible Columns")
            visible: root.columnsEnabled
            height: visible ? implicitHeight : 0
            onTriggered: columnsDialog.open()
        }
        Components.MenuItem {
            objectName: "hideColumnItem"
            text: qsTr("Hide Column")
            visible: root.columnsEnabled && columnsDialog.hideColumnEnabled
            height: visible ? implicitHeight : 0
            onTriggered: columnsDialog.hideCurrentColumn()
        }
        Controls.MenuSeparator {
            visible: contextMenu.checkFeature
            height: visible ? implicitHeight : 0
        }
        Components.MenuItem {
            objectName: "checkAllItem"
            text: qsTr("Check All")
            visible: contextMenu.checkFeature
            height: visible ? implicitHeight : 0
            onTriggered: {
                if (root.model && typeof root.model.checkAll === "function")
                    root.model.checkAll()
            }
        }
        Components.MenuItem {
            objectName: "uncheckAllItem"
            text: qsTr("Uncheck All")
            visible: contextMenu.checkFeature
            height: visible ? implicitHeight : 0
            onTriggered: {
                if (root.model && typeof root.model.uncheckAll === "function")
                    root.model.uncheckAll()
            }
        }
        Controls.MenuSeparator {
            objectName: "pageItemsSeparator"
            visible: contextMenu.separatorVisible
            height: visible ? implicitHeight : 0
        }
    }

    // The empty area under the last row takes right clicks for the table menu.
    MouseArea {
        objectName: "belowRowsArea"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: contentTable.bottom
        height: Math.max(0, root.height - (root.rowCount * root.rowsHeight + 5) - header.height
                         - (searchView.visible ? searchView.height + 5 : 0)
                         - (tablePager.visible ? tablePager.height + 5 : 0))
        acceptedButtons: Qt.RightButton
        onPressed: function(mouse) {
            if (root.tableContextMenuItems.length > 0)
                tableContextMenu.popup()
            else
                mouse.accepted = false
        }
    }

    Controls.Menu {
        id: tableContextMenu

        objectName: "tableContextMenu"

        Component.onCompleted: {
            let widest = implicitWidth
            for (let i = 0; i < root.tableContextMenuItems.length; ++i) {
                addItem(root.tableContextMenuItems[i])
                widest = Math.max(widest, root.tableContextMenuItems[i].implicitWidth)
            }
            width = widest
        }
    }

    Timer {
        id: toolTipTimer

        interval: 500
        repeat: false
        running: false
    }

    // The tool tip of the hovered cell, once its timer ran out: the whole text of a
    // cut-off value, or the cell's own tip.
    Loader {
        id: cellTip

        readonly property Item cell: delegateHost.tipCell

        active: cell !== null && cell.tipWanted && !toolTipTimer.running
        sourceComponent: Tips.ToolTip {
            objectName: "cellToolTip"
            parent: cellTip.cell
            visible: true
            text: cellTip.cell ? cellTip.cell.toolTipContent : ""
            width: Math.min(textWidth, root.width / 2) + 20
        }
    }

    SearchView {
        id: searchView

        objectName: "searchView"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: tablePager.visible ? tablePager.top : parent.bottom
        anchors.margins: 5
        visible: false
        model: root.model ? root.model : null
        useJson: d.isHttpModel
        rowIdName: root.model ? root.model.rowIdName : "id"
        isIdIntType: root.model ? root.model.isIdIntType : true

        onFilterChanged: {
            root.searchFilter = filter
            if (visible && root.model)
                root.model.select()
        }
    }

    TablePager {
        id: tablePager

        objectName: "tablePager"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 5
        visible: false
        table: root
        columnsEnabled: root.columnsEnabled
        searchEnabled: d.isSqlModel
        isSearchSet: root.searchFilter !== ""
        isHttpModel: d.isHttpModel

        onFilterClicked: {
            if (root.searchDialog)
                root.searchDialog.open()
            else
                searchView.visible = !searchView.visible
        }
        onExportFiles: function(directory) { root.exportFiles(directory) }
    }
}
