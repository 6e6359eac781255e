import QtQuick
import tms.utils 1.0
import "../.." as Components
import "valuelists.js" as ValueLists

// Searches a code column by one value of the column type's fixed list; the first,
// blank entry stands for no condition. A type without a list keeps the list the
// host gave (elements with `text` and `cost`). With `multiset` the column holds
// several codes in one text and the value is matched by containment.
Components.ComboBox {
    id: root

    property string searchName
    property string filter
    readonly property string filterLogText: qsTr("Equals") + " '" + currentText + "'"
    property bool useJson: false
    property int type: 0
    property bool multiset: false
    // The value the current condition was built from.
    property var lastValue

    signal changed()

    function clear() {
        currentIndex = count > 0 ? 0 : -1
    }

    textRole: "text"

    onTypeChanged: d.chooseList()
    onCurrentIndexChanged: d.evaluate()
    onModelChanged: d.evaluate()

    Component.onCompleted: {
        d.completed = true
        d.chooseList()
        d.evaluate()
    }

    ListModel {
        id: ownList
    }

    QtObject {
        id: d

        property bool completed: false

        function chooseList() {
            if (!completed)
                return
            const list = ValueLists.comboList(root.type)
            if (list === null)
                return
            ownList.clear()
            ownList.append([{ "text": " ", "cost": "" }].concat(list.map(function(entry) {
                return { "text": qsTranslate("ComboBoxSearch", entry[0]), "cost": entry[1] }
            })))
            if (root.model !== ownList)
                root.model = ownList
            root.currentIndex = 0
            evaluate()
        }

        function currentValue() {
            if (!root.model || root.currentIndex < 0)
                return undefined
            if (typeof root.model.get === "function")
                return root.model.get(root.currentIndex).cost
            return root.actualValue
        }

        function evaluate() {
            if (!completed)
                return
            const value = currentValue()
            if (value === root.lastValue)
                return
            root.lastValue = value
            const text = value === undefined || value === null ? "" : String(value)
            root.filter = text === "" ? ""
                                      : HttpFilterFormatter.formatColumnFilter(root.searchName,
                                                                               root.multiset ? 9 : 1, text)
            root.changed()
        }
    }
}
