import QtQuick
import QtQuick.Controls as Controls
import tms.utils 1.0
import "../table/filterlog.js" as FilterLog

// The base of the list search dialogs: it clears their filter controls and
// describes the active filter. Controls are recognised by what they offer: a
// multi-select by its model's checkedValues, a look-up by its itemId, a date field
// by its date, a combo box by its current index, a text field by its text.
ScrollableDialog {
    id: root

    property string filter
    property string filterLogText

    function resetFilter(object) {
        resetValueObjects(object)
        filter = ""
    }

    function resetValueObjects(object) {
        const children = object ? object.children : []
        for (let i = 0; i < children.length; ++i) {
            const child = children[i]
            if (!child.enabled || !child.visible)
                continue
            if (d.holdsValue(child))
                child.clear()
            else
                resetValueObjects(child)
        }
    }

    function updateFilterLog(mainLayout) {
        const entries = []
        const children = mainLayout.children
        for (let i = 0; i < children.length; ++i) {
            const child = children[i]
            if (!(child instanceof Controls.Label) || i + 1 >= children.length
                    || children[i + 1] instanceof Controls.Label) {
                continue
            }
            const value = d.describedValue(children[i + 1])
            if (value !== undefined)
                entries.push(FilterLog.entry(child.text, "= '" + value + "'"))
            ++i
        }
        filterLogText = FilterLog.joined(entries)
    }

    QtObject {
        id: d

        function isMultiSelect(item) {
            return item.model !== undefined && item.model !== null && typeof item.model.checkedValues === "function"
        }

        function hasItemId(item) {
            return item.itemId !== undefined
        }

        function isDateField(item) {
            return item.date !== undefined
        }

        function isComboBox(item) {
            return item.currentIndex !== undefined && item.currentText !== undefined
        }

        function validDate(date) {
            return date instanceof Date && !isNaN(date.getTime())
        }

        function filledId(itemId) {
            return itemId !== null && itemId !== "" && itemId !== "0" && itemId !== 0
        }

        function holdsValue(item) {
            if (typeof item.clear !== "function")
                return false
            if (isMultiSelect(item))
                return item.model.checkedValues().length > 0
            if (hasItemId(item))
                return filledId(item.itemId)
            if (isDateField(item))
                return validDate(item.date)
            if (isComboBox(item))
                return item.currentIndex > 0
            return typeof item.text === "string" && item.text !== ""
        }

        // The text a filter description shows for a control, undefined when it holds none.
        function describedValue(item) {
            if (isMultiSelect(item))
                return item.displayText !== "" && item.displayText !== " " ? item.displayText : undefined
            if (hasItemId(item))
                return filledId(item.itemId) ? item.text : undefined
            if (isDateField(item))
                return validDate(item.date) ? item.text : undefined
            if (isComboBox(item))
                return item.currentText !== "" && item.currentText !== " " ? item.currentText : undefined
            if (typeof item.text !== "string" || item.text === "")
                return undefined
            const prefix = item.prefix === undefined ? "" : String(item.prefix)
            if (prefix === "")
                return item.text
            // A money field shows its "$" alone when empty; other prefixed fields are left out.
            return item.money !== undefined && item.text !== prefix ? item.text : undefined
        }
    }
}
