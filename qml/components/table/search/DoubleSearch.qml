import QtQuick
import QtQuick.Layouts
import tms.utils 1.0
import "../.." as Components

// Searches a number column: an operator and one number, or two for "Is between"
// and "Is not between". Each field takes at most `precision` integer digits and
// `scale` decimals, unsigned; the numbers go to the server as typed.
RowLayout {
    id: root

    property string searchName
    property string filter
    readonly property string filterLogText: selector.currentText + " '" + fromField.text + "'"
                                            + (d.toShown ? " '" + toField.text + "'" : "")
    property bool useJson: false
    property string searchText
    property int precision: 15
    property int scale: 2
    property int defaultComboBoxValue: -1
    readonly property int operation: d.operation

    signal changed()
    signal accepted()

    function clear() {
        fromField.text = ""
        toField.text = ""
        d.update()
    }

    function selectAll() {
        fromField.selectAll()
    }

    spacing: 5

    onSearchTextChanged: {
        fromField.text = searchText
        selector.actualValue = 1
        d.update()
    }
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
        readonly property var pattern: new RegExp("^(\\d{1," + Math.max(1, root.precision) + "}(\\.\\d{1,"
                                                  + Math.max(1, root.scale) + "})?)?$")

        function condition() {
            if (fromField.text === "" || (range && toField.text === ""))
                return ""
            return HttpFilterFormatter.formatColumnFilter(root.searchName, operation, fromField.text,
                                                          range ? toField.text : undefined)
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
        visible: root.width > 400 && d.toShown
        text: qsTr("From")
    }

    Components.TextField {
        id: fromField

        objectName: "fromNumber"
        Layout.fillWidth: true
        validator: RegularExpressionValidator { regularExpression: d.pattern }
        onEditingFinished: d.update()
        onAccepted: d.fromEntered()
    }

    Components.Label {
        Layout.maximumWidth: 130
        visible: root.width > 400 && d.toShown
        text: qsTr("To")
    }

    Components.TextField {
        id: toField

        objectName: "toNumber"
        Layout.fillWidth: true
        visible: d.toShown
        validator: RegularExpressionValidator { regularExpression: d.pattern }
        onEditingFinished: d.update()
        onAccepted: d.toEntered()
    }
}
