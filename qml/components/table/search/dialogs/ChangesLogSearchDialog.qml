import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.models 1.0
import tms.utils 1.0
import "../../.." as C
import "../../../dialogs" as Dialogs
import ".." as Search

// The change log's search: when, by whom, which action on which table and item,
// and text in the record's state before or after. Closing the dialog in any way
// turns the criteria that are set into the list's filter; Reset clears them and
// the filter at once.
Dialogs.SearchDialog {
    id: root

    // The list's filter from the criteria that are set; the list reloads only when
    // the text changes.
    function setFilter() {
        // A dialog closed while a text is being typed still searches for it.
        for (const text of [itemId, stateBefore, stateAfter])
            text.refresh()
        const conditions = []
        const add = function(condition) {
            if (condition !== "")
                conditions.push(condition)
        }
        add(from.filter)
        add(d.untilEndOfMinute(to.filter))
        if (itemId.text !== "")
            add(itemId.filter)
        if (stateBefore.text !== "")
            add(stateBefore.filter)
        add(stateAfter.filter)
        add(actions.filter)
        add(users.filter)
        add(tables.filter)

        updateFilterLog(grid)
        const next = HttpFilterFormatter.formatCondition(HttpFilterFormatter.And, conditions)
        if (next !== filter)
            filter = next
    }

    objectName: "changesLogSearchDialog"
    title: qsTr("Search")
    modal: true
    implicitWidth: 350
    implicitHeight: 600
    width: 350
    height: 600
    preferedWidth: 350
    standardButtons: Controls.Dialog.Ok | Controls.Dialog.Reset

    onOpened: from.forceActiveFocus()
    onClosed: setFilter()
    onReset: resetFilter(grid)

    QtObject {
        id: d

        // "To" takes the whole minute: its date text gets ":59" seconds.
        function untilEndOfMinute(condition) {
            return condition === "" ? "" : condition.replace(/"}}/, ':59"}}')
        }
    }

    GridLayout {
        id: grid

        // The pane is as wide as the dialog; its frame takes the rest of the room.
        width: root.availableWidth - 30
        columns: 2
        columnSpacing: 10
        rowSpacing: 10

        C.Label {
            text: qsTr("From")
            font.pixelSize: 12
        }
        Search.DateSearch {
            id: from

            objectName: "fromSearch"
            Layout.fillWidth: true
            Layout.preferredWidth: 120
            Layout.minimumWidth: 60
            type: "datetime"
            searchName: "timeStamp"
            useJson: true
            showSelector: false
            defaultComboBoxValue: HttpFilterFormatter.GreaterThanOrEqual
            onAccepted: root.accept()
        }

        C.Label {
            text: qsTr("To")
            font.pixelSize: 12
        }
        Search.DateSearch {
            id: to

            objectName: "toSearch"
            Layout.fillWidth: true
            Layout.preferredWidth: 120
            Layout.minimumWidth: 60
            type: "datetime"
            searchName: "timeStamp"
            useJson: true
            showSelector: false
            defaultComboBoxValue: HttpFilterFormatter.LowerThanOrEqual
            // A day picked in the calendar reaches to its last minute.
            defaultDateFrom: new Date(2000, 0, 1, 23, 59)
            onAccepted: root.accept()
        }

        C.Label {
            text: qsTr("Users")
        }
        Search.MultiComboBoxSearch {
            id: users

            objectName: "usersSearch"
            Layout.fillWidth: true
            Layout.preferredWidth: 120
            Layout.minimumWidth: 60
            searchName: "userId"
            model: ChangesLogUsersModel {}
        }

        C.Label {
            text: qsTr("Actions")
        }
        Search.MultiComboBoxSearch {
            id: actions

            objectName: "actionsSearch"
            Layout.fillWidth: true
            Layout.preferredWidth: 120
            Layout.minimumWidth: 60
            searchName: "actionId"
            type: 17
        }

        C.Label {
            text: qsTr("Tables")
        }
        Search.MultiComboBoxSearch {
            id: tables

            objectName: "tablesSearch"
            Layout.fillWidth: true
            Layout.preferredWidth: 120
            Layout.minimumWidth: 60
            searchName: "tableName"
            model: ChangesLogTablesModel {}
        }

        C.Label {
            text: qsTr("Item ID")
        }
        Search.TextFieldSearch {
            id: itemId

            objectName: "itemIdSearch"
            Layout.fillWidth: true
            Layout.preferredWidth: 120
            Layout.minimumWidth: 60
            searchName: "itemID"
            useJson: true
            showSelector: false
            defaultComboBoxValue: HttpFilterFormatter.Equal
            onAccepted: root.accept()
        }

        C.Label {
            text: qsTr("State Before")
        }
        Search.TextFieldSearch {
            id: stateBefore

            objectName: "stateBeforeSearch"
            Layout.fillWidth: true
            Layout.preferredWidth: 120
            Layout.minimumWidth: 60
            searchName: "stateBefore"
            useJson: true
            showSelector: false
            defaultComboBoxValue: HttpFilterFormatter.Contains
            onAccepted: root.accept()
        }

        C.Label {
            text: qsTr("State After")
        }
        Search.TextFieldSearch {
            id: stateAfter

            objectName: "stateAfterSearch"
            Layout.fillWidth: true
            Layout.preferredWidth: 120
            Layout.minimumWidth: 60
            searchName: "stateAfter"
            useJson: true
            showSelector: false
            defaultComboBoxValue: HttpFilterFormatter.Contains
            onAccepted: root.accept()
        }
    }
}
