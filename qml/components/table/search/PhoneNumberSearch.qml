import QtQuick
import tms.utils 1.0
import "../.." as Components

// Searches a phone column for one number, sent in E.164 form (with the extension
// where the column allows one). The field is evaluated when editing finishes,
// when it is emptied, when searchText is set and by clear(); an unchanged text
// is not evaluated again.
Components.PhoneNumberField {
    id: root

    property string searchName
    property string filter
    readonly property string filterLogText: qsTr("Equals") + " '" + phone + "'"
    property bool useJson: false
    property string searchText
    // The text last evaluated.
    property string lastValue

    signal changed()

    function clear() {
        text = ""
        d.evaluate()
    }

    onSearchTextChanged: {
        text = searchText
        d.evaluate()
    }
    onEditingFinished: d.evaluate()
    onTextChanged: {
        if (text === "")
            d.evaluate()
    }

    QtObject {
        id: d

        function evaluate() {
            if (root.text === root.lastValue)
                return
            // A number with an extension is otherwise taken only when editing finishes
            // (and then shown in international form, which counts as evaluated).
            if (root.extentionEnabled && root.text !== "")
                root.phone = root.isValidNumber(root.text) ? root.formatE164() : root.text
            root.lastValue = root.text
            root.filter = root.text === "" ? ""
                                           : HttpFilterFormatter.formatColumnFilter(root.searchName, 1,
                                                                                    root.extentionEnabled ? root.phone
                                                                                    : root.formatE164())
            root.changed()
        }
    }
}
