import QtQuick
import QtQuick.Layouts
import tms.utils 1.0
import tms.validators 1.0 as Validators
import "../.." as Components

// Searches a date or date-time column: an operator and one date, or two for
// "Is between" and "Is not between". Dates go to the server as local
// "yyyy-MM-dd", date-times as "yyyy-MM-dd h:mm" (24-hour clock).
RowLayout {
    id: root

    property string searchName
    property string filter
    readonly property string filterLogText: selector.currentText + " '" + fromField.text + "'"
                                            + (d.toShown ? " '" + toField.text + "'" : "")
    property bool useJson: false
    property bool searchByDateOnly: false
    // "date" or "datetime"
    property string type: "date"
    property bool showSelector: true
    property int defaultComboBoxValue: -1
    property alias defaultDateFrom: fromField.defaultDate
    property alias date: fromField.date
    property alias text: fromField.text
    readonly property int operation: d.operation

    signal changed()
    signal accepted()

    function clear() {
        fromField.date = new Date(NaN)
        toField.date = new Date(NaN)
        d.update()
    }

    // The text a date stands for in a condition; an empty text for no date.
    function formatValue(value) {
        if (!(value instanceof Date) || isNaN(value.getTime()))
            return ""
        return Qt.formatDateTime(value, type === "datetime" ? "yyyy-MM-dd h:mm" : "yyyy-MM-dd")
    }

    spacing: 5

    onActiveFocusChanged: {
        if (activeFocus)
            fromField.forceActiveFocus()
    }

    Component.onCompleted: {
        if (searchByDateOnly) {
            operators.append([
                { text: qsTr("Equal (Date only)"), cost: 19 },
                { text: qsTr("Does not equal (date only)"), cost: 20 },
                { text: qsTr("Is greater than (Date only)"), cost: 21 },
                { text: qsTr("Is greater than or equal (Date only)"), cost: 23 },
                { text: qsTr("Is less than (Date only)"), cost: 22 },
                { text: qsTr("Is less than or equal (Date only)"), cost: 24 }
            ])
        }
        if (defaultComboBoxValue >= 0)
            selector.actualValue = defaultComboBoxValue
        else
            selector.currentIndex = selector.count - 2
        d.completed = true
        d.update()
    }

    QtObject {
        id: d

        property bool completed: false
        readonly property int operation: selector.actualValue === undefined ? 0 : selector.actualValue
        readonly property bool noData: operation === 17
        readonly property bool range: operation === 15 || operation === 16
        readonly property bool toShown: d.range && root.showSelector
        readonly property bool wide: root.width > 550 && d.toShown

        function valid(value) {
            return value instanceof Date && !isNaN(value.getTime())
        }

        function condition() {
            if (!noData && (!valid(fromField.date) || (range && !valid(toField.date))))
                return ""
            return HttpFilterFormatter.formatColumnFilter(root.searchName, operation,
                                                          root.formatValue(fromField.date),
                                                          root.formatValue(toField.date))
        }

        function update() {
            if (!completed)
                return
            const next = condition()
            if (next !== root.filter) {
                root.filter = next
                root.changed()
            }
        }

        function fromEntered() {
            if (fromField.text === "")
                return
            if (d.toShown)
                toField.forceActiveFocus()
            else
                root.accepted()
        }

        function toEntered() {
            if (fromField.text !== "" && fromField.acceptableInput && toField.text !== "")
                root.accepted()
            else if (fromField.text === "" || !fromField.acceptableInput)
                fromField.forceActiveFocus()
        }
    }

    Components.ComboBox {
        id: selector

        objectName: "operatorSelector"
        textRole: "text"
        Layout.fillWidth: d.noData
        Layout.minimumWidth: root.width > 500 ? 180 : 0
        Layout.maximumWidth: d.noData ? Number.POSITIVE_INFINITY : root.width > 500 ? Number.POSITIVE_INFINITY : 80
        Layout.preferredWidth: 180
        visible: root.showSelector
        toolTipText: currentText
        model: ListModel {
            id: operators

            ListElement { text: qsTr("Is not between"); cost: 16 }
            ListElement { text: qsTr("Is between"); cost: 15 }
            ListElement { text: qsTr("Is less than or equal"); cost: 6 }
            ListElement { text: qsTr("Is less than"); cost: 4 }
            ListElement { text: qsTr("Is greater than or equal"); cost: 5 }
            ListElement { text: qsTr("Is greater than"); cost: 3 }
            ListElement { text: qsTr("Does not equal"); cost: 2 }
            ListElement { text: qsTr("Equal"); cost: 1 }
            ListElement { text: qsTr("No Data"); cost: 17 }
        }
        onActualValueChanged: {
            if (!d.completed)
                return
            if (!d.noData) {
                if (d.toShown && d.valid(fromField.date))
                    toField.forceActiveFocus()
                else
                    fromField.forceActiveFocus()
            }
            d.update()
        }
    }

    Components.Label {
        Layout.maximumWidth: 130
        visible: d.wide
        text: qsTr("From")
    }

    Components.DateField {
        id: fromField

        objectName: "fromDate"
        Layout.fillWidth: true
        visible: !d.noData
        type: root.type === "datetime" ? Validators.DateTimeValidator.DateTime : Validators.DateTimeValidator.Date
        onDateChanged: d.update()
        onAccepted: d.fromEntered()
    }

    Components.Label {
        Layout.maximumWidth: 130
        visible: d.wide
        text: qsTr("To")
    }

    Components.DateField {
        id: toField

        objectName: "toDate"
        Layout.fillWidth: true
        visible: d.toShown
        type: fromField.type
        onDateChanged: d.update()
        onAccepted: d.toEntered()
    }
}
