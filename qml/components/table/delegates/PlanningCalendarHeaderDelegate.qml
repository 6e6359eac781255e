import QtQuick
import QtQuick.Controls as Controls
import "../.." as Components

// The header of the trucks planning table's calendar column: the week's day
// captions with the hour captions of the chosen split under them. It widens the
// column to the split (finer splits need wider days) and offers the column menu.
Rectangle {
    id: root

    // The control's parts the header works with (TableViewControl's delegateHost).
    property QtObject host
    property int column: -1
    property QtObject hoursModel: null
    property QtObject daysModel: null
    readonly property int minimumWidth: 1000

    readonly property Item control: host ? host.control : null
    readonly property bool isLastColumn: host ? column === host.header.columns - 1 : false
    readonly property real stretchWidth: control && isLastColumn && !control.stretchLastSection
                                         ? Math.max(0, control.width - host.d.headerWidth) : 0
    readonly property real calendarWidth: Math.max(0, width - stretchWidth)
    readonly property int dayCount: daysModel ? d.dayRows : 0
    readonly property int dayWidth: dayCount > 0 ? Math.floor(calendarWidth / dayCount) : 0
    readonly property int hourCount: hoursModel ? d.hourRows : 0
    readonly property int slotWidth: hourCount > 1 ? Math.floor(dayWidth / (hourCount + 1))
                                                   : hourCount === 1 ? dayWidth : 0

    // The column width of a split of the day (eight days of 125, 200 or 456 px).
    function widthOf(timeInterval) {
        switch (timeInterval) {
        case 3:
            return 1600
        case 12:
            return 3648
        default:
            return minimumWidth
        }
    }

    function applyWidth() {
        d.countHours()
        if (!hoursModel || !host || column < 0)
            return
        host.d.resizeColumn(column, widthOf(hoursModel.timeInterval()))
    }

    implicitWidth: 1000
    implicitHeight: host ? host.header.implicitHeight : 50
    color: "#374486"

    onHoursModelChanged: applyWidth()
    onDaysModelChanged: d.countDays()
    onColumnChanged: applyWidth()

    QtObject {
        id: d

        property int dayRows: 0
        property int hourRows: 0

        function countDays() { dayRows = root.daysModel ? root.daysModel.rowCount() : 0 }
        function countHours() { hourRows = root.hoursModel ? root.hoursModel.rowCount() : 0 }
    }

    Connections {
        target: root.hoursModel
        ignoreUnknownSignals: true
        function onModelReset() { root.applyWidth() }
    }

    Connections {
        target: root.daysModel
        ignoreUnknownSignals: true
        function onModelReset() { d.countDays() }
        function onRowsInserted() { d.countDays() }
        function onRowsRemoved() { d.countDays() }
    }

    FontMetrics {
        id: captionMetrics

        font.family: "Segoe UI"
        font.bold: true
        font.pixelSize: 14
    }

    Row {
        objectName: "headerDays"
        height: root.height

        Repeater {
            model: root.daysModel

            Item {
                id: dayHeader

                required property string day

                objectName: "dayHeader"
                width: root.dayWidth
                height: root.height

                Text {
                    id: caption

                    objectName: "dayCaption"
                    x: 10
                    y: 5
                    width: Math.max(0, dayHeader.width - 10)
                    height: root.hourCount > 0 ? Math.ceil(captionMetrics.height) : Math.max(0, dayHeader.height - 10)
                    text: dayHeader.day
                    textFormat: Text.PlainText
                    renderType: Text.NativeRendering
                    color: "#FEFEFE"
                    font.family: "Segoe UI"
                    font.bold: true
                    font.pixelSize: 14
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }

                Row {
                    objectName: "hourCaptions"
                    x: root.hourCount > 1 ? Math.floor(root.slotWidth / 2) : 0
                    y: caption.y + caption.height
                    height: Math.max(0, dayHeader.height - y - 5)
                    visible: root.hourCount > 0

                    Repeater {
                        model: root.hoursModel

                        Text {
                            required property string hour

                            objectName: "hourCaption"
                            width: root.slotWidth
                            height: parent.height
                            text: hour
                            textFormat: Text.PlainText
                            renderType: Text.NativeRendering
                            color: "#FEFEFE"
                            font.family: "Segoe UI"
                            font.bold: true
                            font.pixelSize: 10
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                    }
                }

                Rectangle {
                    objectName: "dayHeaderSeparator"
                    x: dayHeader.width - 1
                    width: 1
                    height: dayHeader.height
                    color: "#EFEFEF"
                }
            }
        }
    }

    // The column menu on a right click; left clicks sort nothing here.
    MouseArea {
        id: menuArea

        objectName: "headerMenuArea"
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onClicked: function(mouse) {
            const control = root.control
            if (!control)
                return
            if (control.columnsEnabled)
                root.host.columnsDialog.initColumnState(root.column)
            if (!menuLoader.active)
                menuLoader.active = true
            menuLoader.item.popup(menuArea, mouse.x, mouse.y)
        }
    }

    Loader {
        id: menuLoader

        objectName: "headerMenuLoader"
        active: false
        sourceComponent: Controls.Menu {
            objectName: "headerMenu"

            Components.MenuItem {
                objectName: "visibleColumnsItem"
                text: qsTr("Visible Columns")
                visible: root.control.columnsEnabled
                height: visible ? implicitHeight : 0
                onTriggered: root.host.columnsDialog.open()
            }
            Components.MenuItem {
                objectName: "hideColumnItem"
                text: qsTr("Hide Column")
                visible: root.control.columnsEnabled && root.host.columnsDialog.hideColumnEnabled
                height: visible ? implicitHeight : 0
                onTriggered: root.host.columnsDialog.hideCurrentColumn()
            }
            Components.MenuItem {
                objectName: "clearFiltersItem"
                text: qsTr("Clear All Filters")
                visible: root.control.columnsFilterEnable && root.host.d.isAnyHeaderFilters
                height: visible ? implicitHeight : 0
                onTriggered: root.host.d.clearHeaderFilters()
            }
        }
    }
}
