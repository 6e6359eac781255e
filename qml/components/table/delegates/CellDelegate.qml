import QtQuick
import tms.items 1.0 as Items
import "../.." as Components

// One cell of a table control's rows: the value the model formatted, the row's
// colour, the check box of checkable tables (first column), presses and hovering
// reported to the control, which shows the tool tip of cut-off text. Cells are
// pooled by the rows view and kept over a refill of the rows, so everything read
// by call (cell colour, check mark) is read again on reuse and on each refill.
// The background, the column line and the text are drawn by the cell itself as
// one picture, so a scrolled cell is moved, not drawn again.
Items.CellPainter {
    id: root

    // The control's parts the cell works with (TableViewControl's delegateHost).
    property QtObject host

    // The cell's place and its roles' values, held by the painter, which takes a
    // refill's unchanged value without a word and reads its values again itself
    // when the rows view's model is refilled.
    required row
    required column
    required displayValue
    required textAlignmentValue
    required toolTipValue
    required columnType

    refillModel: host && !d.pooled ? host.cellsModel : null

    readonly property Item control: host ? host.control : null
    readonly property bool isUrl: columnType === 56
    readonly property bool selected: control ? control.selection.selectedRows.indexOf(row) >= 0 : false
    readonly property bool isLastColumn: host ? column === host.header.columns - 1 : false
    // The whole text of the cell, as it is copied and shown in the tool tip.
    readonly property string cellText: displayValue === undefined || displayValue === null ? ""
                                                                                          : String(displayValue)
    readonly property bool truncated: linesCut || elided
    // The lines the cell shows.
    readonly property var shownLines: lines
    readonly property string toolTipContent: {
        if (control && control.toolTipText !== "")
            return control.toolTipText
        if (toolTipValue !== undefined && toolTipValue !== null && String(toolTipValue) !== "")
            return String(toolTipValue)
        return cellText
    }
    readonly property bool hasOwnToolTip: (control && control.toolTipText !== "")
                                          || (toolTipValue !== undefined && toolTipValue !== null
                                              && String(toolTipValue) !== "")
    // Whether the control shows this cell's tool tip now (once its timer ran out).
    readonly property bool tipWanted: d.showTip && mouseArea.containsMouse
                                      && ((truncated && cellText !== "") || hasOwnToolTip)

    function rowColorOf(withCellColor) {
        if (selected)
            return "#0D98DA"
        if (withCellColor && d.cellColor !== "")
            return d.cellColor
        const rowColor = host ? host.rowColors[row] : undefined
        if (rowColor !== undefined && rowColor !== null && rowColor !== "")
            return rowColor
        if (row % 2 === 1)
            return control && !control.enabled ? "#f6f6f6" : "#e7f5fb"
        return control && !control.enabled ? "#f0f0f0" : "#ffffff"
    }

    // The cell's background colour.
    color: rowColorOf(true)
    lineColor: "#EFEFEF"
    // The part of the last column that fills the control (in the row's colour).
    stretchWidth: control && isLastColumn && !control.stretchLastSection
                  ? Math.max(0, control.width - host.d.headerWidth) : 0
    stretchColor: stretchWidth > 0 ? rowColorOf(false) : "white"
    text: cellText
    multiLine: !!control && control.showColumnLines && typeof displayValue === "string"
    textLineHeight: host ? host.lineHeight : 14
    textColor: isUrl ? "#035EFC" : "black"
    underline: isUrl && mouseArea.containsMouse
    pixelSize: 11
    textLeft: checkLoader.wanted ? checkLoader.x + checkLoader.width : 0
    leftPadding: d.rightAligned ? 0 : 12
    rightPadding: d.rightAligned ? 12 : 0
    horizontalAlignment: textAlignmentValue & (Qt.AlignLeft | Qt.AlignRight | Qt.AlignHCenter)

    implicitWidth: implicitTextWidth + 20
    implicitHeight: control ? control.rowsHeight : 30

    Component.onCompleted: d.readCallValues()
    TableView.onReused: {
        d.pooled = false
        d.readAgain(true)
    }
    TableView.onPooled: {
        d.pooled = true
        relayoutTimer.stop()
        d.showTip = false
        d.dropTip()
    }
    Component.onDestruction: d.dropTip()

    QtObject {
        id: d

        property string cellColor
        property bool showTip: false
        // In the rows view's pool, showing nothing: a refill is not its business.
        property bool pooled: false
        readonly property bool rightAligned: (root.textAlignmentValue & Qt.AlignRight) !== 0
        readonly property bool centred: (root.textAlignmentValue & Qt.AlignHCenter) !== 0
                                        && (root.textAlignmentValue & Qt.AlignVCenter) !== 0

        function readCallValues() {
            const model = root.control ? root.control.model : null
            cellColor = model && typeof model.columnColor === "function" ? (model.columnColor(root.row, root.column) || "")
                                                                         : ""
        }

        // What a cell shows of another row (reused, maybe in another size), or of its
        // row's new values.
        function readAgain(reused) {
            readCallValues()
            if (checkLoader.item && checkLoader.wanted)
                checkLoader.item.checked = root.control.model.isChecked(root.row)
            if (reused && centred)
                relayoutTimer.restart()
        }

        function dropTip() {
            if (root.host && root.host.tipCell === root)
                root.host.tipCell = null
        }
    }

    Timer {
        id: relayoutTimer

        interval: 100
        onTriggered: {
            root.hideText = true
            root.hideText = false
        }
    }

    MouseArea {
        id: mouseArea

        // The cell without its stretched part; it holds the check box.
        width: Math.max(0, root.width - root.stretchWidth)
        height: root.height
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        hoverEnabled: true
        cursorShape: root.isUrl ? Qt.PointingHandCursor : Qt.ArrowCursor

        onPressed: function(mouse) {
            const control = root.control
            if (!control)
                return
            if (mouse.button === Qt.LeftButton) {
                control.currentColumn = root.column
                control.selection.select(root.row, mouse.modifiers)
                root.host.contentTable.forceActiveFocus()
                root.host.d.pressButton = Qt.LeftButton
                control.pressed(root.row)
                return
            }
            control.selection.reset()
            control.selection.select(root.row, Qt.NoModifier)
            control.currentColumn = root.column
            root.host.contextInput.text = root.cellText
            root.host.columnsDialog.initColumnState(root.column)
            root.host.contextMenu.checkFeature = checkLoader.wanted
            root.host.d.pressButton = Qt.RightButton
            control.pressed(root.row)
            root.host.contextMenu.popup(mouseArea, mouse.x, mouse.y)
            control.clicked(root.row)
            root.host.contentTable.forceActiveFocus()
        }
        onClicked: function(mouse) {
            if (mouse.button === Qt.LeftButton && root.control)
                root.control.clicked(root.row)
        }
        onDoubleClicked: function(mouse) {
            if (mouse.button === Qt.LeftButton && root.control)
                root.control.doubleClicked(root.row)
        }
        onEntered: {
            if (!root.control)
                return
            root.control.entered(root.row)
            root.host.toolTipTimer.stop()
            if (root.truncated || root.hasOwnToolTip) {
                root.host.toolTipTimer.restart()
                d.showTip = true
                root.host.tipCell = root
            }
        }
        onExited: d.showTip = false

        // The check box of a checkable table's first column. Once made it stays with
        // the pooled cell, hidden while the view lets the cell show another column,
        // so a reload moves check boxes instead of making and destroying them.
        Loader {
            id: checkLoader

            readonly property bool wanted: root.column === 0 && root.control !== null && !!root.control.model
                                           && root.control.model.checkable === true

            x: 5
            anchors.verticalCenter: parent.verticalCenter
            active: false
            visible: wanted
            onWantedChanged: {
                if (wanted)
                    active = true
            }
            Component.onCompleted: {
                if (wanted)
                    active = true
            }
            sourceComponent: Components.CheckBox {
                id: checkBox

                objectName: "rowCheckBox"
                padding: 0
                checked: checkLoader.wanted && root.control.model.isChecked(root.row)

                // Marks set elsewhere (a range, "Check All") show at once.
                Connections {
                    target: root.control
                    function onRowChecksChanged() {
                        if (checkLoader.wanted)
                            checkBox.checked = root.control.model.isChecked(root.row)
                    }
                }

                // The click is taken here for its keyboard modifiers (Shift ranges).
                MouseArea {
                    anchors.fill: parent
                    onClicked: function(mouse) {
                        const state = !checkBox.checked
                        checkBox.checked = state
                        const range = root.control.selection.getCheckedRange(root.row, mouse.modifiers)
                        if (range.length > 1)
                            root.control.model.setCheckedRange(range, state)
                        else
                            root.control.model.setChecked(root.row, state)
                    }
                }
            }
        }
    }

    // A refill of the rows keeps the cell where it is, in its size, with the new values
    // of its roles. Only a cell that reads something by call follows it: the check
    // box's cell, and any cell while the model colours cells or this one is coloured.
    Connections {
        target: root.host
        enabled: checkLoader.wanted || d.cellColor !== "" || (root.host !== null && root.host.modelColorsCells)
        function onRefillsChanged() { d.readAgain(false) }
    }

    // The current row scrolls itself into view (the first column's cell does it).
    Connections {
        target: root.column === 0 && root.control ? root.control : null
        function onCurrentRowChanged() {
            if (root.control.currentRow !== root.row)
                return
            const view = root.host.contentTable
            const top = root.y - view.contentY
            const bottom = top + root.height
            if (bottom >= view.height)
                view.contentY += bottom - view.height + 5
            else if (top <= 0)
                view.contentY = Math.max(view.originY, view.contentY + top - 5)
        }
    }
}
