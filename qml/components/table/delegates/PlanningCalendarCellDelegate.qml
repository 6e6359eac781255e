import QtQuick
import tms.utils 1.0
import "../../tooltip" as Tips

// One truck's calendar strip in the trucks planning table: the week's day columns
// with their hour lines, the current-time line in today's column and the truck's
// bars (orders and other records), each opening its record on a double-click.
// A left press selects the row and passes on to the bar under the pointer.
Rectangle {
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
    // The bar under the pointer, whose tool tip shows.
    property Item hoveredBar: null

    readonly property Item control: host ? host.control : null
    readonly property bool selected: control ? control.selection.selectedRows.indexOf(row) >= 0 : false
    readonly property bool isLastColumn: host ? column === host.header.columns - 1 : false
    // The free width of the table closed by the last column's filler.
    readonly property real fillerWidth: control && isLastColumn && !control.stretchLastSection
                                        ? Math.max(0, control.width - host.d.headerWidth) : 0
    // The calendar itself: the column without the filler.
    readonly property real calendarWidth: Math.max(0, width - fillerWidth)
    readonly property int dayCount: daysModel ? d.dayRows : 0
    readonly property int dayWidth: dayCount > 0 ? Math.floor(calendarWidth / dayCount) : 0
    readonly property int hourCount: hoursModel ? d.hourRows : 0
    readonly property int slotWidth: hourCount > 1 ? Math.floor(dayWidth / (hourCount + 1))
                                                   : hourCount === 1 ? dayWidth : 0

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

    // Pixels of a length counted in day columns (not truncated).
    function span(partOfWeek) {
        return dayCount > 0 ? partOfWeek * calendarWidth / dayCount : 0
    }

    implicitWidth: control && host ? host.d.columnWidthProvider(column) : 1000
    implicitHeight: control ? control.rowsHeight : 30
    color: rowColor(false)

    QtObject {
        id: d

        // Row counts, followed through the models' signals.
        property int dayRows: 0
        property int hourRows: 0

        function countDays() { dayRows = root.daysModel ? root.daysModel.rowCount() : 0 }
        function countHours() { hourRows = root.hoursModel ? root.hoursModel.rowCount() : 0 }
    }

    onDaysModelChanged: d.countDays()
    onHoursModelChanged: d.countHours()

    Connections {
        target: root.daysModel
        ignoreUnknownSignals: true
        function onModelReset() { d.countDays() }
        function onRowsInserted() { d.countDays() }
        function onRowsRemoved() { d.countDays() }
    }

    Connections {
        target: root.hoursModel
        ignoreUnknownSignals: true
        function onModelReset() { d.countHours() }
        function onRowsInserted() { d.countHours() }
        function onRowsRemoved() { d.countHours() }
    }

    // The day columns with their hour lines, separators and the current-time line.
    Row {
        objectName: "calendarDays"
        height: root.height

        Repeater {
            model: root.daysModel

            Item {
                id: dayColumn

                required property bool isCurrentDate

                objectName: "calendarDay"
                width: root.dayWidth
                height: root.height

                // One line down the centre of each hour slot; the slots of more than
                // one caption are inset by half a slot.
                Repeater {
                    model: root.hoursModel

                    Rectangle {
                        required property int index

                        objectName: "hourLine"
                        x: (root.hourCount > 1 ? Math.floor(root.slotWidth / 2) : 0) + index * root.slotWidth
                           + Math.floor(root.slotWidth / 2)
                        width: 1
                        height: dayColumn.height - 5
                        color: "#EFEFEF"
                    }
                }

                Rectangle {
                    objectName: "daySeparator"
                    x: dayColumn.width - 1
                    width: 1
                    height: dayColumn.height
                    color: "#EFEFEF"
                }

                Rectangle {
                    objectName: "currentTimeLine"
                    visible: dayColumn.isCurrentDate
                    x: Math.round((root.daysModel ? root.daysModel.partOfDay : 0) * dayColumn.width)
                    width: 4
                    height: dayColumn.height
                    color: "#9ad3ff"
                }
            }
        }
    }

    Rectangle {
        objectName: "calendarFiller"
        x: root.calendarWidth
        width: root.fillerWidth
        height: root.height
        visible: width > 0
        color: root.rowColor(true)
    }

    // The bars, in list order; the hovered one is lifted above the others. Bars
    // reaching past the week are cut at the calendar's edges.
    Item {
        objectName: "barLayer"
        width: root.calendarWidth
        height: root.height
        clip: true

        Repeater {
            id: bars

            model: root.itemsModel

            Item {
                id: bar

                required property int index
                required property var itemId
                required property string tableName
                required property string title
                required property string itemColor
                required property string toolTipValue
                required property var orderEvent
                required property var pickupDelay
                required property var deliveryDelay
                required property var pickupOverlap
                required property var deliveryOverlap
                required property var parentId
                required property string parentProperty

                readonly property bool hovered: root.hoveredBar === bar
                readonly property color barColor: itemColor !== "" ? itemColor : "transparent"
                readonly property real pickupOverlapX: Math.max(2, bar.offsetOf(pickupOverlap))
                readonly property real pickupOverlapWidth: root.span(pickupOverlap.partOfWeek)
                readonly property real deliveryOverlapWidth: root.span(deliveryOverlap.partOfWeek)
                // Whether the title can leave the overlaps out and keep 30 px.
                readonly property bool titleRoom: (pickupOverlap.partOfWeek !== 0 ? pickupOverlapX + pickupOverlapWidth : 0)
                                                  + (deliveryOverlap.partOfWeek !== 0 ? deliveryOverlapWidth : 0)
                                                  + 30 <= width

                // A band's left edge from the bar's left edge.
                function offsetOf(band) {
                    return (band.xBegin - orderEvent.xBegin) * root.dayWidth
                }

                objectName: "calendarBar"
                x: orderEvent.xBegin * root.dayWidth
                width: root.span(orderEvent.partOfWeek)
                height: root.height
                z: hovered ? bars.count + 1 : index

                Rectangle {
                    objectName: "barFrame"
                    anchors.fill: parent
                    color: "white"
                    opacity: 0.8
                    border.width: 2
                    border.color: bar.itemColor !== "" ? Qt.lighter(bar.itemColor, 0.85) : "transparent"
                }

                Rectangle {
                    objectName: "pickupDelay"
                    x: Math.max(2, bar.offsetOf(bar.pickupDelay))
                    y: 2
                    width: root.span(bar.pickupDelay.partOfWeek)
                    height: bar.height - 4
                    visible: bar.pickupDelay.partOfWeek !== 0
                    color: bar.barColor
                    opacity: 0.5
                }

                Rectangle {
                    objectName: "pickupOverlap"
                    x: bar.pickupOverlapX
                    y: 2
                    width: bar.pickupOverlapWidth
                    height: bar.height - 4
                    visible: bar.pickupOverlap.partOfWeek !== 0
                    color: bar.barColor
                    opacity: 0.9
                }

                Item {
                    id: titleArea

                    readonly property real leftInset: bar.titleRoom && bar.pickupOverlap.partOfWeek !== 0
                                                      ? bar.pickupOverlapX + bar.pickupOverlapWidth : 0
                    readonly property real rightInset: bar.titleRoom && bar.deliveryOverlap.partOfWeek !== 0
                                                       ? bar.deliveryOverlapWidth : 0

                    objectName: "titleArea"
                    x: 5 + leftInset
                    width: Math.max(0, bar.width - 10 - leftInset - rightInset)
                    height: bar.height
                    opacity: 0.8

                    Text {
                        objectName: "barTitle"
                        anchors.centerIn: parent
                        width: Math.min(implicitWidth, parent.width)
                        text: bar.title
                        textFormat: Text.PlainText
                        renderType: Text.NativeRendering
                        font.family: "Segoe UI"
                        font.bold: true
                        font.pixelSize: 12
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }

                Rectangle {
                    objectName: "deliveryDelay"
                    x: bar.offsetOf(bar.deliveryDelay)
                    y: 2
                    width: root.span(bar.deliveryDelay.partOfWeek) - 2
                    height: bar.height - 4
                    visible: bar.deliveryDelay.partOfWeek !== 0
                    color: bar.barColor
                    opacity: 0.5
                }

                Rectangle {
                    objectName: "deliveryOverlap"
                    x: bar.offsetOf(bar.deliveryOverlap)
                    y: 2
                    width: bar.deliveryOverlapWidth
                    height: bar.height - 4
                    visible: bar.deliveryOverlap.partOfWeek !== 0
                    color: bar.barColor
                    opacity: 0.9
                }

                MouseArea {
                    id: pointer

                    objectName: "barPointer"
                    anchors.fill: parent
                    hoverEnabled: true
                    onContainsMouseChanged: {
                        if (containsMouse)
                            root.hoveredBar = bar
                        else if (root.hoveredBar === bar)
                            root.hoveredBar = null
                    }
                    onDoubleClicked: {
                        const factory = root.windowFactory ? root.windowFactory : WindowFactory
                        const window = factory.editViewWindow(bar.tableName, bar.itemId, null, bar.parentId,
                                                              bar.parentProperty)
                        if (window)
                            factory.showWindow(window)
                    }
                }
            }
        }
    }

    Loader {
        objectName: "barToolTipLoader"
        active: root.hoveredBar !== null && root.hoveredBar.toolTipValue !== ""
        sourceComponent: Tips.ToolTip {
            objectName: "barToolTip"
            parent: root.hoveredBar
            visible: true
            text: root.hoveredBar ? root.hoveredBar.toolTipValue : ""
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
