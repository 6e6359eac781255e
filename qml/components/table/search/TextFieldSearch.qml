import QtQuick
import QtQuick.Layouts
import tms.utils 1.0
import "../.." as Components

// Searches a text column: an operator and a text. The condition is the JSON
// column filter of the chosen operator on searchPrefix + the text, apostrophes
// doubled as the server expects; "No Data" and "Not Empty" need no text.
RowLayout {
    id: root

    property string searchName
    property string filter
    readonly property string filterLogText: selector.currentText + " '" + field.text + "'"
    property bool useJson: false
    property string searchText
    property string searchPrefix
    property alias text: field.text
    property alias validator: field.validator
    property alias maximumLength: field.maximumLength
    property alias placeholderText: field.placeholderText
    property bool showSelector: true
    property int defaultComboBoxValue: -1
    readonly property int operation: d.operation

    signal changed()
    signal accepted()

    function clear() {
        field.text = ""
        d.update()
    }

    function selectAll() {
        field.selectAll()
    }

    // Takes the text as it stands now (the filter otherwise follows the end of an edit).
    function refresh() {
        d.update()
    }

    spacing: 5

    onSearchTextChanged: {
        field.text = searchText
        d.update()
    }
    onActiveFocusChanged: {
        if (activeFocus)
            field.forceActiveFocus()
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
        // HttpFilterFormatter::Operation of the chosen entry.
        readonly property int operation: selector.actualValue === undefined ? 0 : selector.actualValue
        readonly property bool needsNoText: operation === 0 || operation === 17 || operation === 18

        function condition() {
            if (operation === 0)
                return ""
            if (field.text === "" && operation !== 17 && operation !== 18)
                return ""
            const value = root.searchPrefix + field.text.replace(/'/g, "''")
            return HttpFilterFormatter.formatColumnFilter(root.searchName, operation, value)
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
    }

    Components.ComboBox {
        id: selector

        objectName: "operatorSelector"
        textRole: "text"
        Layout.minimumWidth: 140
        Layout.preferredWidth: 140
        visible: root.showSelector
        toolTipText: currentText
        toolTipVisible: hovered && d.operation !== 0
        model: ListModel {
            ListElement { text: " "; cost: 0 }
            ListElement { text: qsTr("No Data"); cost: 17 }
            ListElement { text: qsTr("Not Empty"); cost: 18 }
            ListElement { text: qsTr("Start with"); cost: 7 }
            ListElement { text: qsTr("End with"); cost: 8 }
            ListElement { text: qsTr("Equals"); cost: 1 }
            ListElement { text: qsTr("Does not equal"); cost: 2 }
            ListElement { text: qsTr("Contains"); cost: 9 }
        }
        onActualValueChanged: {
            if (!d.completed)
                return
            d.update()
            field.forceActiveFocus()
        }
    }

    Components.TextField {
        id: field

        objectName: "searchText"
        Layout.fillWidth: true
        maximumLength: 255
        enabled: !root.showSelector || !d.needsNoText
        onEditingFinished: d.update()
        onAccepted: {
            d.update()
            root.accepted()
        }
    }
}
