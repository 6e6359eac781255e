import QtQuick
import QtQuick.Controls as Controls
import "../.." as Components
import "../../tooltip" as Tips

// One column header of a table control: its title (with the total and average
// lines of the model), the sort arrow, the filter icon of searchable columns, the
// resize handle on its right edge, the column menu and a tool tip.
Rectangle {
    id: root

    // The control's parts the header works with (TableViewControl's delegateHost).
    property QtObject host

    required property int column
    required property var title
    required property var columnWidth
    required property var searchable
    required property var toolTip

    readonly property Item control: host ? host.control : null
    readonly property bool isLastColumn: host ? column === host.header.columns - 1 : false
    readonly property real stretchWidth: control && isLastColumn && !control.stretchLastSection
                                         ? Math.max(0, control.width - host.d.headerWidth) : 0
    readonly property bool filterIconShown: control !== null && control.columnsFilterEnable && searchable === true
                                            && (hover.hovered || filterIcon.isSet)
    readonly property string toolTipContent: toolTip !== undefined && toolTip !== null && String(toolTip) !== ""
                                             ? String(toolTip) : textBlock.headerText
    readonly property bool hasOwnToolTip: toolTip !== undefined && toolTip !== null && String(toolTip) !== ""

    implicitWidth: columnWidth
    implicitHeight: host ? host.header.implicitHeight : 50
    color: "#374486"

    Item {
        id: textArea

        width: root.width - root.stretchWidth
        height: root.height

        Column {
            id: textBlock

            property string headerText: root.title ? String(root.title) : ""
            readonly property var lines: headerText.split(/[\r\n]/)
            property bool truncated: false

            function initHeaderText() {
                const model = root.control ? root.control.model : null
                if (model && typeof model.headerData === "function") {
                    const value = model.headerData(root.column, Qt.Horizontal)
                    headerText = value === undefined || value === null ? "" : String(value)
                } else {
                    headerText = root.title ? String(root.title) : ""
                }
            }

            function updateTruncated() {
                let cut = false
                for (let i = 0; i < lineRepeater.count && !cut; ++i) {
                    const item = lineRepeater.itemAt(i)
                    cut = item !== null && item.truncated
                }
                truncated = cut
            }

            x: 10
            y: 5
            width: parent.width - 10 - (root.filterIconShown ? 20 : 0)
            height: parent.height - 10

            Component.onCompleted: initHeaderText()

            Repeater {
                id: lineRepeater

                model: textBlock.lines.length

                Text {
                    required property int index

                    objectName: "headerLine"
                    width: textBlock.width
                    height: textBlock.height / textBlock.lines.length
                    text: textBlock.lines[index] === undefined ? "" : textBlock.lines[index]
                    textFormat: Text.PlainText
                    renderType: Text.NativeRendering
                    color: "#FEFEFE"
                    font.family: "Segoe UI"
                    font.bold: true
                    font.pixelSize: index === 0 ? 14 : 12
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    horizontalAlignment: Text.AlignLeft
                    verticalAlignment: Text.AlignVCenter
                    onTruncatedChanged: textBlock.updateTruncated()
                }
            }

            Connections {
                target: root
                function onTitleChanged() { textBlock.initHeaderText() }
            }

            Connections {
                target: root.control
                function onLoadingFinished() { textBlock.initHeaderText() }
                // A header cell kept for the control's next model reads that model's text.
                function onModelChanged() { textBlock.initHeaderText() }
            }
        }

        Rectangle {
            id: separator

            x: textArea.width - 1
            width: 1
            height: textArea.height
            color: "#EFEFEF"
        }

        Image {
            objectName: "sortArrow"
            x: Math.round(textArea.width / 2) - 10
            y: -5
            width: 20
            height: 20
            visible: root.control !== null && root.control.sortIndicatorVisible
                     && root.control.sortIndicatorColumn === root.column
            source: "qrc:/images/arrow_hover.png"
            rotation: root.control && root.control.sortIndicatorOrder === Qt.AscendingOrder ? 180 : 0

            Behavior on rotation {
                NumberAnimation { duration: 150 }
            }
        }
    }

    HoverHandler {
        id: hover
    }

    MouseArea {
        id: clickArea

        anchors.fill: textArea
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        hoverEnabled: true

        onClicked: function(mouse) {
            const control = root.control
            if (!control)
                return
            if (mouse.button === Qt.LeftButton || !control.columnsEnabled) {
                if (control.sortIndicatorColumn === root.column)
                    control.sortIndicatorOrder = control.sortIndicatorOrder === Qt.AscendingOrder
                            ? Qt.DescendingOrder : Qt.AscendingOrder
                else
                    control.sortIndicatorColumn = root.column
                return
            }
            root.host.columnsDialog.initColumnState(root.column)
            if (!menuLoader.active)
                menuLoader.active = true
            menuLoader.item.popup(clickArea, mouse.x, mouse.y)
        }
        onEntered: {
            if (!root.host)
                return
            root.host.toolTipTimer.stop()
            if (textBlock.truncated || root.hasOwnToolTip) {
                tip.due = true
                root.host.toolTipTimer.restart()
            }
        }
        onExited: tip.due = false
    }

    Image {
        id: filterIcon

        property bool isSet: false

        function updateIsSetProperty() {
            const dialog = root.host ? root.host.d.columnDialogMap[root.column] : undefined
            isSet = dialog !== undefined && dialog !== null && dialog.filter !== ""
        }

        objectName: "filterIcon"
        x: separator.x - 3 - width
        y: Math.round(root.height / 2) - 10
        width: 20
        height: 20
        visible: root.filterIconShown
        source: isSet ? "qrc:/images/filter-blue.png" : "qrc:/images/filter-white.png"

        Component.onCompleted: updateIsSetProperty()

        Connections {
            target: root.control
            function onHeaderFilterChanged() { filterIcon.updateIsSetProperty() }
        }

        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: root.host.d.openColumnFilterDialog(root.column)
        }
    }

    MouseArea {
        id: resizeHandle

        property real pressX: 0
        property real startWidth: 0
        readonly property bool handleEnabled: !(root.isLastColumn && root.control && root.control.stretchLastSection)

        objectName: "resizeHandle"
        x: separator.x - 8
        width: 16
        height: root.height
        enabled: handleEnabled
        cursorShape: handleEnabled ? Qt.SplitHCursor : Qt.ArrowCursor
        preventStealing: true

        onPressed: function(mouse) {
            pressX = mapToItem(null, mouse.x, 0).x
            startWidth = root.columnWidth
        }
        onPositionChanged: function(mouse) {
            if (!pressed || !root.host)
                return
            const width = Math.max(31, Math.round(startWidth + mapToItem(null, mouse.x, 0).x - pressX))
            root.host.d.resizeColumn(root.column, width)
        }
    }

    QtObject {
        id: tip

        property bool due: false
    }

    Loader {
        active: tip.due && clickArea.containsMouse && root.host && !root.host.toolTipTimer.running
                && (textBlock.truncated || root.hasOwnToolTip)
        sourceComponent: Tips.ToolTip {
            objectName: "headerToolTip"
            visible: true
            text: root.toolTipContent
            width: Math.min(textWidth, root.control.width / 2) + 20
        }
    }

    Loader {
        id: menuLoader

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
