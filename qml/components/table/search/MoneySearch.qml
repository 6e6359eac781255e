import QtQuick
import QtQuick.Layouts
import tms.utils 1.0
import "../.." as Components

// Searches a money column: an operator and one amount, or two for "Is between"
// and "Is not between". Amounts go to the server as numbers.
RowLayout {
    id: root

    property string searchName
    property string filter
    readonly property string filterLogText: selector.currentText + " '" + fromField.text + "'"
                                            + (d.toShown ? " '" + toField.text + "'" : "")
    property bool useJson: false
    property int decimals: 2
    property alias money: fromField.money
    property int defaultComboBoxValue: -1
    readonly property int operation: d.operation

    signal changed()
    signal accepted()

    function clear() {
        fromField.clear()
        toField.clear()
        d.update()
    }

    spacing: 5

    onActiveFocusChanged: {
        if (activeFocus)
            fromField.forceActiveFocus()
    }

    Component.onCompleted: {
        if (defaultComboBoxValue >= 0)
            selector.actualValue = defaultComboBoxValue
        else
            selector.currentIndex = selector.count - 1
        d.completed = true
        d.update()
    }

    QtObject {
        id: d

        property bool completed: false
        readonly property int operation: selector.actualValue === undefined ? 0 : selector.actualValue
        readonly property bool range: operation === 15 || operation === 16
        readonly property bool toShown: d.range

        function holdsAmount(field) {
            return !isNaN(field.money) && field.text !== ""
        }

        function condition() {
            if (!holdsAmount(fromField) || (range && !holdsAmount(toField)))
                return ""
            return HttpFilterFormatter.formatColumnFilter(root.searchName, operation, fromField.money,
                                                          range ? toField.money : undefined)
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
            if (d.toShown)
                toField.forceActiveFocus()
            else
                root.accepted()
        }

        function toEntered() {
            if (!isNaN(fromField.money) && !isNaN(toField.money))
                root.accepted()
            else if (isNaN(fromField.money))
                fromField.forceActiveFocus()
        }
    }

    Components.ComboBox {
        id: selector

        objectName: "operatorSelector"
        textRole: "text"
        Layout.minimumWidth: root.width > 450 ? 180 : 0
        Layout.maximumWidth: root.width > 450 ? Number.POSITIVE_INFINITY : 90
        Layout.preferredWidth: 180
        toolTipText: currentText
        model: ListModel {
            ListElement { text: qsTr("Is not between"); cost: 16 }
            ListElement { text: qsTr("Is between"); cost: 15 }
            ListElement { text: qsTr("Is less than or equal"); cost: 6 }
            ListElement { text: qsTr("Is less than"); cost: 4 }
            ListElement { text: qsTr("Is greater than or equal"); cost: 5 }
            ListElement { text: qsTr("Is greater than"); cost: 3 }
            ListElement { text: qsTr("Does not equal"); cost: 2 }
            ListElement { text: qsTr("Equal"); cost: 1 }
        }
        onActualValueChanged: d.update()
    }

    Components.Label {
        Layout.maximumWidth: 130
        visible: root.width > 300 && d.toShown
        text: qsTr("From")
    }

    Components.MoneyField {
        id: fromField

        objectName: "fromMoney"
        Layout.fillWidth: true
        decimals: root.decimals
        onMoneyChanged: d.update()
        Keys.onReturnPressed: function(event) {
            event.accepted = false
            Qt.callLater(d.fromEntered)
        }
        Keys.onEnterPressed: function(event) {
            event.accepted = false
            Qt.callLater(d.fromEntered)
        }
    }

    Components.Label {
        Layout.maximumWidth: 130
        visible: root.width > 300 && d.toShown
        text: qsTr("To")
    }

    Components.MoneyField {
        id: toField

        objectName: "toMoney"
        Layout.fillWidth: true
        visible: d.toShown
        decimals: root.decimals
        onMoneyChanged: d.update()
        Keys.onReturnPressed: function(event) {
            event.accepted = false
            Qt.callLater(d.toEntered)
        }
        Keys.onEnterPressed: function(event) {
            event.accepted = false
            Qt.callLater(d.toEntered)
        }
    }
}
