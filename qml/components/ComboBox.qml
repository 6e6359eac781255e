import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Controls.Imagine
import tms.models 1.0
import tms.utils 1.0
import "tooltip/tipmaker.js" as TipMaker
import "private" as Private

// The single-choice box of the record pages: it picks one row of a list model and
// writes that row's value (actualValue) into a model property. A value selects
// its row only when it is strictly equal to the row's value; a value of no row
// shows no row.
Controls.ComboBox {
    id: root

    property var actualValue
    property var extraValue
    property int maximumLength: -1
    property bool mandatory: false
    property bool highlightMandatory: false
    property bool noUpper: Config.getValue(Config.UppercaseFields) === "0"
    property bool isReadOnly: false
    property QtObject bindingTarget: null
    property string bindingProperty
    property string toolTipText
    property bool toolTipVisible: hovered && toolTipText !== ""
    property bool showFullToolTip: false

    // Selects the first row, the "no choice" row of the program's lists.
    function clear() {
        currentIndex = count > 0 ? 0 : -1
    }

    textRole: d.kind === d.choiceList ? "text" : ""
    valueRole: "value"
    implicitHeight: 30
    enabled: !isReadOnly
    palette.buttonText: enabled ? "white" : "#ccd1d9"

    onCurrentIndexChanged: d.rowToValue()
    onToolTipVisibleChanged: d.makeTip()
    onModelChanged: d.rowToValue()
    onActualValueChanged: {
        d.valueToRow()
        d.giveValue()
    }
    onEditTextChanged: {
        d.fixEditText()
        if (d.completed)
            textBinding.give()
    }
    onActiveFocusChanged: {
        if (!activeFocus && (mandatory || validator) && !highlightMandatory)
            highlightMandatory = true
    }

    // The list is told to stop at its ends when it first opens: the box makes
    // its popup only once it is needed.
    onDownChanged: {
        if (down && popup.contentItem instanceof Flickable)
            popup.contentItem.boundsBehavior = Flickable.StopAtBounds
    }

    Component.onCompleted: {
        d.initialPath = Imagine.path
        Imagine.path = Qt.binding(function() { return d.showsRequired ? "qrc:/imagine-assets-mandatory" : d.initialPath })
        // A value that came with the page wins over the row the box starts on.
        d.completed = true
        // The box has put its first row's text in by now; the model's text wins.
        if (editable)
            textBinding.take()
        if (actualValue !== undefined)
            d.valueToRow()
        else
            d.rowToValue()
        d.giveValue()
    }

    delegate: Controls.ItemDelegate {
        id: row

        width: root.width
        highlighted: root.highlightedIndex === index

        contentItem: Controls.Label {
            id: rowLabel

            text: {
                if (root.textRole !== "") {
                    if (model[root.textRole] !== undefined)
                        return String(model[root.textRole])
                    // A script array of rows hands each row over whole, as modelData.
                    const entry = typeof modelData !== "undefined" ? modelData : undefined
                    return entry !== undefined && entry !== null && entry[root.textRole] !== undefined
                           ? String(entry[root.textRole]) : ""
                }
                if (model.text !== undefined)
                    return String(model.text)
                return modelData !== undefined ? String(modelData) : ""
            }
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            font.bold: root.currentIndex === index
            Component.onCompleted: {
                const rowColor = model.color
                if (rowColor !== undefined && rowColor !== null && rowColor !== "")
                    color = rowColor
            }
        }
    }

    QtObject {
        id: d

        readonly property int choiceList: 1
        readonly property int listModel: 2
        readonly property int kind: root.model instanceof ComboBoxListModel ? choiceList
                                    : root.model instanceof ListModel ? listModel : 0
        property bool completed: false
        // The value named no row of the list: rows that come later may hold it.
        property bool waitsForRow: false
        property string initialPath
        // The tool tip, made when first shown.
        property QtObject tip: null
        readonly property bool bound: root.bindingTarget !== null && root.bindingProperty !== ""
        // A multi-select box (its model offers checkedValues) counts as empty by its display text.
        readonly property bool multiSelect: root.model !== null && root.model !== undefined
                                            && typeof root.model.checkedValues === "function"
        readonly property bool showsRequired: root.highlightMandatory && root.mandatory
                                              && (multiSelect ? root.displayText.replace(/\s/g, "") === ""
                                                  : root.editable ? root.editText.replace(/\s/g, "") === ""
                                                  : root.currentIndex === -1
                                                    || root.currentText.replace(/\s/g, "") === "")

        function makeTip() {
            tip = TipMaker.make(root, tip, "controlToolTip", function() { return root.toolTipVisible })
        }

        function rowToValue() {
            if (!completed || !root.model)
                return
            let value
            if (kind === choiceList) {
                // No row chosen (a value that names none): the bound value stays as it is.
                if (root.currentIndex < 0 && d.bound && !root.editable)
                    return
                const index = root.model.index(root.currentIndex, 0)
                value = root.currentIndex < 0 ? undefined : root.model.data(index, ComboBoxListModel.ValueRole)
                root.extraValue = root.currentIndex < 0 ? undefined
                                                        : root.model.data(index, ComboBoxListModel.ExtraDataRole)
            } else if (kind === listModel && root.currentIndex >= 0) {
                value = root.model.get(root.currentIndex).cost
            } else {
                return
            }
            if (root.actualValue !== value)
                root.actualValue = value
        }

        // Writes the chosen value into the bound property. A value the model holds
        // already is not written again: a model that announces every write (equal
        // ones too) would come back into the binding that reads it.
        function giveValue() {
            if (bound && completed && !root.editable && root.bindingTarget[root.bindingProperty] !== root.actualValue)
                root.bindingTarget[root.bindingProperty] = root.actualValue
        }

        function followValue() {
            if (!completed || root.editable || root.actualValue === undefined)
                return
            if (root.currentIndex < 0 && !waitsForRow)
                return
            const row = root.model.indexOfValue(root.actualValue)
            if (row >= 0 || root.count > 0) {
                if (row !== root.currentIndex)
                    root.currentIndex = row
                waitsForRow = row < 0
            }
        }

        function valueToRow() {
            if (!completed)
                return
            let row = -1
            if (kind === choiceList) {
                row = root.model.indexOfValue(root.actualValue)
            } else if (kind === listModel) {
                // A page's own short list of "text" and "cost" rows.
                for (let i = 0; i < root.model.count && row < 0; ++i) {
                    if (root.model.get(i).cost === root.actualValue)
                        row = i
                }
            }
            // A value of no row of a filled list shows no row, never whichever row the
            // box was on, and finds its row when the list is filled again.
            const unmatched = row < 0 && kind === choiceList && !root.editable && root.count > 0
            if (row >= 0 || unmatched)
                root.currentIndex = row
            waitsForRow = unmatched
        }

        // Lets go of the chosen row when the text no longer begins it (row 0 is
        // exempt), then cuts and upper-cases; each rewrite comes back here once.
        // A text loaded from the bound model is shown as stored.
        function fixEditText() {
            if (!root.editable || textBinding.receiving)
                return
            const text = root.editText
            if (root.currentIndex > 0 && (text === "" || !root.textAt(root.currentIndex).startsWith(text))) {
                root.currentIndex = -1
                root.editText = text
                return
            }
            let fixed = text
            if (root.maximumLength >= 0 && fixed.length > root.maximumLength)
                fixed = fixed.substring(0, root.maximumLength)
            if (!root.noUpper)
                fixed = fixed.toUpperCase()
            if (fixed !== text)
                root.editText = fixed
        }
    }

    // Rows put into or taken out of the list move the chosen row: a box showing a
    // row goes back to the row of the value it holds, so that value is neither
    // lost nor replaced by whatever row now sits at the old place.
    Connections {
        target: d.kind === d.choiceList ? root.model : null

        function onModelReset() { d.followValue() }
        function onRowsInserted() { d.followValue() }
        function onRowsRemoved() { d.followValue() }
    }

    Binding {
        target: root
        property: "actualValue"
        when: d.bound && !root.editable
        value: root.bindingTarget ? root.bindingTarget[root.bindingProperty] : undefined
        restoreMode: Binding.RestoreNone
    }



    // An editable box binds its edit text.
    Private.FieldBinding {
        id: textBinding

        target: root.editable ? root.bindingTarget : null
        name: root.bindingProperty
        read: function() { return root.editText }
        writesBackOnLoad: false
        onReceived: function(value) {
            root.editText = isEmpty(value) ? "" : String(value)
        }
    }
}
