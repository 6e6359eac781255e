import QtQuick
import tms.models 1.0
import tms.utils 1.0
import "../.." as Components
import "valuelists.js" as ValueLists

// Searches a code column by several checked values of the column type's fixed
// list: one condition of `filterFormatter` (In by default) on the checked
// values, each between apostrophes, joined with ",". A type without a list
// keeps the model the host gave.
Components.MultiComboBox {
    id: root

    property string searchName
    property string filter
    readonly property string filterLogText: qsTr("Equals") + " '" + displayText + "'"
    property bool useJson: true
    property int type: 0
    // HttpFilterFormatter::Operation; 11 is In.
    property int filterFormatter: 11

    signal changed()

    onTypeChanged: d.chooseList()
    onDisplayTextChanged: d.evaluate()

    Component.onCompleted: {
        d.completed = true
        d.chooseList()
    }

    Component {
        id: listComponent

        MultiComboBoxModel {}
    }

    Component {
        id: itemComponent

        MultiComboBoxItem {}
    }

    QtObject {
        id: d

        property bool completed: false
        property QtObject ownList: null

        function chooseList() {
            if (!completed)
                return
            const list = ValueLists.multiList(root.type)
            if (list === null)
                return
            const previous = ownList
            const next = listComponent.createObject(root)
            for (const entry of list)
                next.data.push(itemComponent.createObject(next, { "name": entry[0], "value": entry[1] }))
            ownList = next
            root.model = next
            if (previous)
                previous.destroy()
            evaluate()
        }

        function evaluate() {
            if (!completed)
                return
            const values = root.model && typeof root.model.checkedValues === "function"
                    ? root.model.checkedValues() : []
            if (values.length === 0) {
                root.filter = ""
            } else {
                const quoted = values.map(function(value) {
                    const text = value === undefined || value === null ? "" : String(value)
                    return text === "" ? text : "'" + text + "'"
                })
                root.filter = HttpFilterFormatter.formatColumnFilter(root.searchName, root.filterFormatter,
                                                                     quoted.join(","))
            }
            root.changed()
        }
    }
}
