import QtQuick
import QtQuick.Layouts
import tms.models 1.0
import "../" as Components
import "search/searchwidgets.js" as SearchWidgets
import "filterlog.js" as FilterLog

// The search bar of a table: a choice of column and the search widget that fits
// the column's type. Its `filter` is the chosen widget's condition; the host
// stores it as its search filter and reloads while the bar is shown. The chosen
// column is the table's search column (kept with the column layout).
Item {
    id: root

    property QtObject model: null
    property string searchName
    property string initialSearchName
    property string searchText
    property string filter
    readonly property string filterLogText: widget.item ? FilterLog.entry(columns.currentText, widget.item.filterLogText)
                                                        : ""
    property string rowIdName
    property bool useJson: false
    property bool isIdIntType: true
    readonly property Item searchWidget: widget.item

    implicitHeight: 30
    height: visible ? implicitHeight : 0
    visible: false

    onModelChanged: d.takeModel()
    onSearchNameChanged: {
        if (d.columnsWaiting)
            d.nameGiven = true
        d.selectByName()
    }
    onVisibleChanged: {
        if (!visible)
            return
        d.readWaitingColumns()
        d.makeWidget()
        d.focusWidget(true)
    }
    onSearchTextChanged: {
        if (searchText !== "") {
            d.readWaitingColumns()
            d.makeWidget()
        }
        const item = widget.item
        if (!item || item.searchText === undefined)
            return
        item.searchText = searchText
        if (searchText !== "") {
            filter = item.filter
            visible = true
        }
    }

    QtObject {
        id: d

        property QtObject columnList: null
        property bool showClear: false
        property bool choosing: false
        // The widget of the chosen column, made when the bar shows or a search text
        // comes: a hidden bar (most tables' bar) makes none for every model it gets.
        property var pendingWidget: null

        function makeWidget() {
            const pending = pendingWidget
            if (!pending)
                return
            pendingWidget = null
            widget.setSource(pending.url, pending.properties)
            root.filter = widget.item ? widget.item.filter : ""
        }

        // The model's search columns wait while the bar is hidden and has no search
        // text (most tables' bar): a table that gets model after model, shown or
        // not, reads them only when the bar shows or a search text comes.
        property bool columnsWaiting: false
        // A search name given while the columns waited: it wins over the stored one.
        property bool nameGiven: false

        function takeModel() {
            if (root.visible || root.searchText !== "") {
                columnsWaiting = false
                loadColumns(false)
                return
            }
            columnsWaiting = true
            nameGiven = false
            columnList = null
            if (columns.model !== null)
                columns.model = null
            // The former model's widget and condition go, as a column chosen anew drops them.
            dropWidget()
        }

        function dropWidget() {
            pendingWidget = null
            widget.source = ""
            root.filter = ""
        }

        function readWaitingColumns() {
            if (!columnsWaiting)
                return
            columnsWaiting = false
            loadColumns(nameGiven)
        }

        function loadColumns(keepName) {
            if (!root.model || typeof root.model.searchColumns !== "function") {
                columnList = null
                columns.model = null
                return
            }
            columnList = root.model.searchColumns()
            // A model whose columns are not set yet has no search columns.
            if (!columnList) {
                columns.model = null
                return
            }
            // The name given meanwhile, else the stored search column; read before the
            // box takes the columns (a box already made chooses its first entry then).
            let name = keepName ? root.searchName : ""
            for (let row = 0; row < columnList.rowCount() && !keepName; ++row) {
                if (data(row, ColumnsModel.SearchRole))
                    name = data(row, ColumnsModel.NameRole)
            }
            columns.model = columnList
            if (name !== "" && name !== root.searchName)
                root.searchName = name
            else
                selectByName()
        }

        function data(row, role) {
            return columnList.data(columnList.index(row, 0), role)
        }

        function selectByName() {
            if (!columnList)
                return
            columnList.initialSearchName = root.initialSearchName
            columnList.searchName = root.searchName
            const wanted = root.searchName.toLowerCase()
            for (let row = 0; row < columnList.rowCount(); ++row) {
                if (String(data(row, ColumnsModel.NameRole)).toLowerCase() === wanted) {
                    if (columns.currentIndex !== row)
                        columns.currentIndex = row
                    else if (!widget.item)
                        columnChosen()
                    return
                }
            }
            if (!widget.item && columns.currentIndex >= 0)
                columnChosen()
        }

        function columnChosen() {
            if (!columnList || columns.currentIndex < 0 || columns.currentIndex >= columnList.rowCount())
                return
            const row = columns.currentIndex
            const name = String(data(row, ColumnsModel.NameRole))
            const type = data(row, ColumnsModel.TypeRole)
            const precision = data(row, ColumnsModel.PrecisionRole)
            const idColumn = name === root.rowIdName && root.isIdIntType
            const choice = SearchWidgets.widgetFor(type, false, precision, idColumn)
            const properties = choice.properties
            properties.searchName = name
            properties.useJson = root.useJson
            if (choice.idValidator)
                properties.validator = idValidator
            showClear = choice.clearButton
            dropWidget()
            pendingWidget = {url: Qt.resolvedUrl("search/" + choice.source), properties: properties}
            if (root.visible || root.searchText !== "")
                makeWidget()
            if (root.searchName !== name)
                root.searchName = name
            columnList.setData(columnList.index(row, 0), true, ColumnsModel.SearchRole)
            focusWidget(false)
        }

        function focusWidget(select) {
            const item = widget.item
            if (!item)
                return
            item.forceActiveFocus()
            if (select && typeof item.selectAll === "function")
                item.selectAll()
        }
    }

    RegularExpressionValidator {
        id: idValidator

        regularExpression: /\d{0,10}$/
    }

    RowLayout {
        anchors.fill: parent
        spacing: 5

        Components.ComboBox {
            id: columns

            objectName: "searchColumns"
            Layout.minimumWidth: root.width > 600 ? 180 : 0
            Layout.maximumWidth: root.width > 600 ? Number.POSITIVE_INFINITY : 80
            Layout.preferredWidth: 180
            Layout.fillHeight: true
            textRole: "title"
            toolTipText: currentText
            onCurrentIndexChanged: d.columnChosen()
            // The closed box's list makes no rows: the bar takes new columns with
            // every model of its table, shown or not.
            Component.onCompleted: popup.contentItem.model = Qt.binding(function() {
                return columns.popup.visible ? columns.delegateModel : null
            })
        }

        Loader {
            id: widget

            objectName: "searchWidget"
            Layout.fillWidth: true
            Layout.fillHeight: true
        }

        Components.Button {
            id: clearButton

            objectName: "searchClear"
            Layout.preferredWidth: 30
            Layout.fillHeight: true
            visible: d.showClear
            icon.name: "clear"
            focusPolicy: Qt.NoFocus
            onClicked: {
                root.searchText = ""
                const item = widget.item
                if (!item)
                    return
                item.clear()
                if (item.filter !== "")
                    item.changed()
                item.forceActiveFocus()
            }
        }
    }

    Connections {
        target: widget.item
        ignoreUnknownSignals: true

        function onChanged() {
            root.filter = widget.item.filter
        }
    }

    Connections {
        target: d.columnList
        ignoreUnknownSignals: true

        function onRowsMoved() {
            d.selectByName()
        }

        function onLayoutChanged() {
            d.selectByName()
        }
    }
}
