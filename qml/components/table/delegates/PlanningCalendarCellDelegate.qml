import QtQuick
import tms.items 1.0
import tms.utils 1.0
import "../../tooltip" as Tips

// One truck's calendar strip in the trucks planning table: the week's day columns
// with their hour lines, the current-time line in today's column and the truck's
// bars (orders and other records), each opening its record on a double-click.
// A left press selects the row and passes on to the bar under the pointer.
Item {
    id: root

    // The control's parts the cell works with (TableViewControl's delegateHost).
    property QtObject host
    property int row: -1
    property int column: -1
    property QtObject hoursModel: null
    property QtObject daysModel: null
    property QtObject itemsModel: null
    // Where a bar's record is opened; null: the shell's window factory.
    property var windowFactory: null

    readonly property Item control: host ? host.control : null
    readonly property bool selected: control ? control.selection.selectedRows.indexOf(row) >= 0 : false
    readonly property bool isLastColumn: host ? column === host.header.columns - 1 : false
    // The free width of the table closed by the last column's filler.
    readonly property real fillerWidth: control && isLastColumn && !control.stretchLastSection
                                        ? Math.max(0, control.width - host.d.headerWidth) : 0
    // The picture of the strip: days, lines, filler and bars (bar(), barAt(), hoveredIndex).
    readonly property alias calendar: strip
    // The calendar itself: the column without the filler.
    readonly property alias calendarWidth: strip.calendarWidth
    readonly property alias dayCount: strip.dayCount
    readonly property alias dayWidth: strip.dayWidth
    readonly property alias hourCount: strip.hourCount
    readonly property alias slotWidth: strip.slotWidth

    function rowColor(withModelColor) {
        if (selected)
            return "#0D98DA"
        if (withModelColor) {
            const rowColor = host ? host.rowColors[row] : undefined
            if (rowColor !== undefined && rowColor !== null && rowColor !== "")
                return rowColor
        }
        if (row % 2 === 1)
            return control && !control.enabled ? "#f6f6f6" : "#e7f5fb"
        return control && !control.enabled ? "#f0f0f0" : "#ffffff"
    }

    implicitWidth: control && host ? host.d.columnWidthProvider(column) : 1000
    implicitHeight: control ? control.rowsHeight : 30

    // Background, day columns with their hour lines, separators and the
    // current-time line, the filler and the bars, in one item: a scrolled table
    // moves these pictures and draws only the strips of the rows it brings in.
    PlanningCalendarStrip {
        id: strip

        objectName: "calendarStrip"
        anchors.fill: parent
        daysModel: root.daysModel
        hoursModel: root.hoursModel
        itemsModel: root.itemsModel
        color: root.rowColor(false)
        fillerWidth: root.fillerWidth
        fillerColor: root.rowColor(true)
        // The part of the strip the rows view shows (the cell stands in its loader).
        viewLeft: root.host && root.parent ? root.host.contentTable.contentX - root.parent.x : 0
        viewWidth: root.host ? root.host.contentTable.width : -1
    }

    // The hovered bar's place, where its tool tip stands.
    Item {
        id: hoveredBar

        objectName: "hoveredBar"
        x: strip.hoveredRect.x
        width: strip.hoveredRect.width
        height: root.height
    }

    // The bars' pointer: the bar under it is lifted, shows its tool tip and opens
    // its record on a double-click. Presses beside the bars pass on.
    MouseArea {
        id: pointer

        property int pressedIndex: -1

        objectName: "barPointer"
        width: strip.calendarWidth
        height: root.height
        hoverEnabled: true
        onPositionChanged: strip.hoveredIndex = strip.barAt(mouseX, mouseY)
        onContainsMouseChanged: strip.hoveredIndex = containsMouse ? strip.barAt(mouseX, mouseY) : -1
        onPressed: function(mouse) {
            pressedIndex = strip.barAt(mouse.x, mouse.y)
            if (pressedIndex < 0)
                mouse.accepted = false
        }
        onDoubleClicked: function(mouse) {
            const bar = strip.bar(pressedIndex)
            if (bar.itemId === undefined)
                return
            const factory = root.windowFactory ? root.windowFactory : WindowFactory
            const window = factory.editViewWindow(bar.tableName, bar.itemId, null, bar.parentId, bar.parentProperty)
            if (window)
                factory.showWindow(window)
        }
    }

    Loader {
        objectName: "barToolTipLoader"
        active: strip.hoveredIndex >= 0 && strip.hoveredToolTip !== ""
        sourceComponent: Tips.ToolTip {
            objectName: "barToolTip"
            parent: hoveredBar
            visible: true
            text: strip.hoveredToolTip
        }
    }

    // Selects the row on a left press and lets the press go on to the bar below.
    MouseArea {
        objectName: "cellPressArea"
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        cursorShape: Qt.ArrowCursor
        onPressed: function(mouse) {
            mouse.accepted = false
            const control = root.control
            if (!control)
                return
            control.entered(root.row)
            control.currentColumn = root.column
            control.selection.select(root.row, mouse.modifiers)
            root.host.contentTable.forceActiveFocus()
            control.pressed(root.row)
        }
    }

    // The current row scrolls itself into view (the first column's cell does it).
    Connections {
        target: root.column === 0 && root.control ? root.control : null
        function onCurrentRowChanged() {
            if (root.control.currentRow !== root.row)
                return
            const view = root.host.contentTable
            // The cell may sit in a loader: its place in the rows view is the loader's.
            const top = root.mapToItem(view.contentItem, 0, 0).y - view.contentY
            const bottom = top + root.height
            if (bottom >= view.height)
                view.contentY += bottom - view.height + 5
            else if (top <= 0)
                view.contentY = Math.max(view.originY, view.contentY + top - 5)
        }
    }
}
