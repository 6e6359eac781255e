import QtQuick
import QtQuick.Controls as Controls
import tms.utils 1.0
import "../tooltip" as Tips
import ".." as Components

// The look-up control of the record editors and search dialogs: type part of a
// name for suggestions, leave the field to resolve an unambiguous match, or pick a
// record in the table popup. Its value is the helper's item id. Used through an
// outer document that gives the helper and the aliases itemId, idName, path,
// table, field and filterModel.
FocusScope {
    id: root

    required property var helper
    property alias isReadOnly: field.isReadOnly
    property alias readOnly: field.readOnly
    property alias text: field.text
    property alias maximumLength: field.maximumLength
    property alias validator: field.validator
    readonly property alias acceptableInput: field.acceptableInput
    property alias placeholderText: field.placeholderText
    property alias leftPadding: field.leftPadding
    readonly property alias contentWidth: field.contentWidth
    property alias font: field.font
    property alias toolTipText: field.toolTipText
    readonly property alias textActiveFocus: field.activeFocus
    readonly property bool hovered: field.hovered
    property var tableModel: null
    property bool mandatory: false
    property bool highlightMandatory: false
    property QtObject bindingTarget: null
    property string bindingProperty
    property bool modelValidationPassed: true
    property alias noUpper: field.noUpper
    property bool modifiedOnReadOnly: false
    property string messageForEmptyResult
    property bool isPopupOpened: false
    property bool openPopupOutsideComponent: false
    property int defaultFilter: -1
    property string filter
    property string searchName
    property bool searchById: false
    property bool addButtonVisible: true
    property string parentAnalyticName
    readonly property bool searchAllowed: d.searchAllowed
    readonly property bool showsRequired: !modelValidationPassed
                                          || (highlightMandatory
                                              && ((mandatory && !helper.isValidItemId)
                                                  || (field.validator !== null && field.text !== "" && !field.acceptableInput)))
    readonly property alias textField: field
    // The suggestion list and the table popup, null until they first open.
    readonly property QtObject suggestionPopup: suggestions.popup
    readonly property QtObject tablePopup: tables.popup
    readonly property alias suggestionTimer: timer

    signal accepted()
    signal itemIdEdited()
    signal editingFinished()
    signal fieldValuesChanged()
    signal notFound()
    signal error(string error)
    signal popupOpened(bool opened, int newWidth, int newHeight)
    signal popupOpenClicked()
    signal changed()

    function clear() {
        field.text = ""
        helper.text = ""
        helper.itemId = ""
    }

    function setSort(sortColumn, sortOrder) {
        if (tableModel && typeof tableModel.setSort === "function")
            tableModel.setSort(sortColumn, sortOrder)
    }

    function openPopup() {
        if (readOnly)
            return
        if (helper.isValidItemId)
            d.showTable()
        else
            helper.search(true, false, !d.searchAllowed)
    }

    function formatSearchText() {
        return searchById ? helper.itemId : field.text.replace(/'/g, "''")
    }

    function getJsonSearchLine() {
        const noValueNeeded = defaultFilter === HttpFilterFormatter.NoData || defaultFilter === HttpFilterFormatter.NotEmpty
        if (field.text === "" && !noValueNeeded)
            return ""
        // Looked up by id, the field filters once a suggestion is chosen: typed text alone names no record.
        if (searchById && !helper.isValidItemId && !noValueNeeded)
            return ""
        return HttpFilterFormatter.formatColumnFilter(searchName, defaultFilter, formatSearchText())
    }

    function setFilter() {
        const next = getJsonSearchLine()
        if (next !== filter) {
            filter = next
            changed()
        }
    }

    implicitWidth: field.implicitWidth
    implicitHeight: field.implicitHeight

    // Focus given to the control goes on to its text; focus it loses is left to its new owner.
    onActiveFocusChanged: {
        if (activeFocus && !field.activeFocus)
            field.forceActiveFocus()
    }
    onMessageForEmptyResultChanged: {
        if (tableModel)
            tableModel.messageForEmptyResult = messageForEmptyResult
    }
    onTableModelChanged: {
        if (tableModel)
            helper.hasActive = tableModel.hasActiveOnlyFilter
    }
    Component.onCompleted: d.prepareTable()

    QtObject {
        id: d

        property bool searchAllowed: true
        property bool editing: false
        property bool downKey: false

        // The table's rules, known without its model: the model (its columns and
        // requests) is made when the table is first shown.
        function prepareTable() {
            if (root.tableModel) {
                root.tableModel.destroy()
                root.tableModel = null
            }
            if (root.helper.table === "") {
                searchAllowed = true
                return
            }
            root.helper.hasActive = TablesFactory.activeOnly(root.helper.table)
            searchAllowed = WindowFactory.canViewList(root.helper.table)
        }

        function makeTableModel() {
            if (root.tableModel || root.helper.table === "")
                return
            const model = TablesFactory.model(root.helper.table, root.helper.filterModel, root.helper.path, root)
            if (model) {
                model.messageForEmptyResult = root.messageForEmptyResult
                model.limitCount = 10
            }
            root.tableModel = model
        }

        function showTable() {
            makeTableModel()
            tables.open()
        }

        // The list page of the popup: the control's table, nothing to export,
        // import or configure, no usage events of its own.
        function loadTablePage(tableLoader) {
            const properties = {
                exportEnabled: false,
                columnsEnabled: false,
                importButtonVisible: false,
                margins: 0,
                initialSearchName: root.helper.field,
                tableModel: root.tableModel,
                writeAnalytics: false
            }
            if (!root.addButtonVisible)
                properties.addButtonVisible = false
            tableLoader.setSource("qrc:/qml/TableViewPage.qml", properties)
            const page = tableLoader.item
            if (!page)
                return
            page.topPadding = page.topLayoutVisible ? 0 : 20
            page.searchName = root.helper.field
            page.searchText = field.text
            let analyticsName = root.parentAnalyticName
            if (analyticsName === "" && root.parent) {
                const name = WindowFactory.getParentAnalyticsName(root.parent)
                if (name !== undefined && name !== "")
                    analyticsName = name
            }
            page.parentAnalyticName = analyticsName
            page.rowDoubleClicked.connect(function(itemId) {
                root.helper.itemId = itemId
                tables.close()
            })
            page.show()
        }

        function latch() {
            if (!root.highlightMandatory && (root.mandatory || field.validator !== null))
                root.highlightMandatory = true
        }
    }

    Timer {
        id: timer

        interval: 500
        repeat: false
        onTriggered: root.helper.initSuggestions()
    }

    Connections {
        target: root.helper

        function onTextChanged() {
            if (!d.editing)
                field.text = root.helper.text
            root.setFilter()
        }
        function onIdChanged() {
            root.itemIdEdited()
            timer.stop()
            suggestions.close()
            root.setFilter()
            binding.give()
        }
        function onSuggestionsModelChanged() {
            if (root.helper.suggestionsModel.rowCount() > 0 && field.text !== "" && !root.helper.isValidItemId
                    && !suggestions.opened)
                suggestions.open()
            else if (root.helper.suggestionsModel.rowCount() === 0)
                suggestions.close()
        }
        function onFieldValuesChanged() {
            root.fieldValuesChanged()
        }
        function onNotFound() {
            root.notFound()
        }
        function onError(errorText) {
            root.error(errorText)
        }
        function onOpenTableView() {
            if (d.searchAllowed)
                d.showTable()
        }
        function onTableChanged() {
            d.prepareTable()
        }
        function onFilterModelChanged() {
            if (root.tableModel)
                root.tableModel.filterModel = root.helper.filterModel
        }
        function onPathChanged() {
            if (root.tableModel)
                root.tableModel.path = root.helper.path
        }
    }

    Components.TextField {
        id: field

        objectName: "searchText"
        anchors.fill: parent
        bindsText: false
        rightPadding: searchButton.visible ? searchButton.width : 12
        modelValidationPassed: !root.showsRequired

        onTextEdited: {
            d.editing = true
            if (root.helper.isValidItemId)
                root.helper.itemId = ""
            root.helper.text = text
            if (!readOnly) {
                if (text !== "") {
                    timer.restart()
                } else {
                    timer.stop()
                    suggestions.close()
                }
            }
            d.editing = false
        }
        onAccepted: root.accepted()
        onEditingFinished: {
            if (!root.helper.isValidItemId && !tables.opened) {
                if (activeFocus)
                    root.helper.search(false, false, !d.searchAllowed)
                else if (!d.downKey)
                    root.helper.search(false, true, true)
            }
            if (!(suggestions.popup && suggestions.popup.activeFocus) && !d.downKey)
                suggestions.close()
            d.latch()
            root.editingFinished()
        }
        onActiveFocusChanged: {
            if (!activeFocus)
                d.latch()
        }
        onAcceptableInputChanged: {
            if (validator !== null && acceptableInput && !root.helper.isValidItemId && text !== "")
                root.helper.search(false, false, !d.searchAllowed)
        }
        Keys.onDownPressed: {
            if (suggestions.visible) {
                d.downKey = true
                suggestions.popup.currentIndex = 0
                suggestions.popup.list.forceActiveFocus()
                d.downKey = false
            }
        }
    }

    Image {
        id: searchButton

        objectName: "searchButton"
        anchors.right: parent.right
        width: height
        height: field.height
        fillMode: Image.Pad
        visible: root.enabled && !root.readOnly
        source: d.searchAllowed ? "qrc:/images/search.png" : "qrc:/images/search-light-grey.png"

        MouseArea {
            id: searchArea

            anchors.fill: parent
            hoverEnabled: true
            onClicked: {
                if (!d.searchAllowed)
                    return
                if (!root.openPopupOutsideComponent)
                    root.openPopup()
                root.popupOpenClicked()
            }
        }

        Tips.ControlToolTip {
            control: searchButton
            toolTipObjectName: "searchToolTip"
            shown: searchArea.containsMouse && (!d.searchAllowed || root.helper.isValidItemId)
            text: d.searchAllowed
                  ? (root.helper.idName === "id" ? "ID" : root.helper.idName) + ": " + root.helper.itemId
                  : qsTr("You don't have permissions to view this list. Please use search suggestions instead")
        }
    }

    // Both popups are made on their first opening: a record page holds many look-up
    // fields and few of them ever show their list or table.
    Components.LazyPopup {
        id: suggestions

        host: root

        SuggestionPopup {
            // Not `field`: within the popup that name is its own property.
            field: root.textField
            model: root.helper.suggestionsModel
            rowLabel: function(row) {
                const id = row.model.itemId !== undefined ? String(row.model.itemId) : ""
                return row.rowText !== "" ? id + ": " + row.rowText : id
            }
            // Closed first: a pick may open a dialog (a place without a name), which must keep the focus.
            onPicked: function(index, row) {
                close()
                root.helper.setIdByIndex(index)
            }
            onOpened: root.popupOpened(true, width, height + field.height)
            onClosed: root.popupOpened(false, 0, 0)
        }
    }

    Components.LazyPopup {
        id: tables

        host: root

        Components.Popup {
            objectName: "tablePopup"
            x: searchButton.x + searchButton.width - width
            y: -height - 5
            width: 700
            height: 400
            modal: true
            closeButtonVisible: true
            onAboutToShow: root.isPopupOpened = true
            onAboutToHide: root.isPopupOpened = false
            onOpened: {
                d.loadTablePage(tableLoader)
                root.popupOpened(true, 700, 400)
            }
            onClosed: {
                tableLoader.source = ""
                root.popupOpened(false, 0, 0)
                field.forceActiveFocus()
            }

            Loader {
                id: tableLoader

                objectName: "tableLoader"
                anchors.fill: parent
            }
        }
    }

    FieldBinding {
        id: binding

        target: root.bindingTarget
        name: root.bindingProperty
        // A numeric id property takes the id as a number, 0 for none.
        read: function() {
            const id = root.helper.itemId
            return typeof binding.modelValue === "number" ? Number(id) || 0 : id
        }
        onReceived: function(value) {
            root.helper.itemId = isEmpty(value) || value === 0 ? "" : String(value)
        }
    }
}
