import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import "qrc:/qml/components" as C
import "widgetcharts.js" as Charts

// The dashboard tile of a bar chart widget: a small chart with its legend; a
// click opens a larger copy with long category names, a tool tip per bar and,
// where the widget offers them, the dates of a custom period.
WidgetItem {
    id: root

    property bool showTimeSelectors: false
    // A date of the zoom popup was edited since it opened or since Apply.
    property bool dateChanged: false
    property C.Popup zoomPopup: null
    readonly property alias chart: smallChart

    function openZoom() {
        if (!root.zoomPopup)
            root.zoomPopup = zoomComponent.createObject(root, { "parent": Controls.Overlay.overlay })
        if (root.zoomPopup)
            root.zoomPopup.open()
    }

    objectName: "widgetBarChart"

    Connections {
        target: root.widgetModel
        function onAppendBarSet(title, barSet) {
            smallChart.appendSet(title, barSet)
        }
        function onClear() {
            smallChart.clearSets()
        }
        function onRangeChanged(min, max) {
            smallChart.minimum = min
            smallChart.maximum = max
        }
    }

    Item {
        anchors.fill: parent

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            WidgetBarChartView {
                id: smallChart

                objectName: "smallChart"
                Layout.fillWidth: true
                Layout.fillHeight: true
                categories: root.widgetModel ? root.widgetModel.barCategoriesXAxisShortName : []
                labelAngle: root.widgetModel ? root.widgetModel.axisXLegendAngle : 0
                categoriesVisible: !!root.widgetModel && root.widgetModel.axisXLegendVisible
                compactLabels: true
            }
            HorizontalChartLegend {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 10
                Layout.bottomMargin: 10
                Layout.preferredWidth: Math.min(naturalWidth, maximumWidth)
                maximumWidth: Math.max(0, parent.width - 40)
                legendData: smallChart.legendData
            }
        }

        MouseArea {
            objectName: "smallChartArea"
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: root.openZoom()
        }
    }

    Component {
        id: zoomComponent

        C.Popup {
            id: popup

            readonly property alias chart: zoomChart
            readonly property alias toolTip: barTip
            readonly property alias applyButton: periodRow.applyButton
            readonly property QtObject periods: root.widgetModel && root.widgetModel.periodFilterModel !== undefined
                                                ? root.widgetModel.periodFilterModel : null

            // The tool tip of the bar under the pointer: state is whether the
            // series is hovered, index the category, set the bar set reported.
            function hoverBar(state, index, set, pointer) {
                if (!state) {
                    barTip.shown = false
                    return
                }
                if (!set || index < 0 || index >= set.count)
                    return
                const category = Math.floor(index + 0.5)
                const v = set.at(category)
                const values = []
                for (let s = 0; s < zoomChart.series.count; ++s)
                    values.push(zoomChart.series.at(s).at(category))
                const plot = zoomChart.plotArea
                const geometry = {
                    "plotLeft": plot.x, "plotWidth": plot.width, "plotTop": plot.y, "plotHeight": plot.height,
                    "categories": zoomChart.categories.length, "sets": zoomChart.series.count,
                    "relativeWidth": zoomChart.series.barWidth,
                    "min": zoomChart.series.axisY.min, "max": zoomChart.series.axisY.max
                }
                const found = Charts.hoveredSet(values, v, pointer.x, geometry, category)
                if (found < 0)
                    return
                const hovered = zoomChart.series.at(found)
                const custom = root.widgetModel ? root.widgetModel.getToolTip(hovered.label + "_" + category) : ""
                barTip.text = custom !== "" ? custom : Charts.numberText(hovered.at(category))
                barTip.anchorX = Charts.barCentre(geometry, category, found)
                barTip.anchorY = Charts.barTop(geometry, values[found])
                barTip.shown = true
            }

            objectName: "barZoomPopup"
            anchors.centerIn: parent
            width: 650
            height: root.showTimeSelectors ? 650 : 600
            modal: true
            closeButtonVisible: true

            onAboutToShow: {
                zoomChart.copyFrom(smallChart)
                root.dateChanged = false
            }
            onAboutToHide: {
                barTip.shown = false
                if (root.showTimeSelectors && popup.periods)
                    popup.periods.customDate = false
            }

            // With time selectors the open chart follows the model's reloads.
            Connections {
                target: root.showTimeSelectors ? root.widgetModel : null
                function onAppendBarSet(title, barSet) {
                    zoomChart.appendSet(title, barSet)
                }
                function onClear() {
                    zoomChart.clearSets()
                }
            }

            ColumnLayout {
                anchors.fill: parent
                anchors.bottomMargin: 10
                spacing: 0

                C.Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: root.name
                    textFormat: Text.PlainText
                }

                WidgetBarChartView {
                    id: zoomChart

                    objectName: "zoomChart"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    categories: root.widgetModel ? root.widgetModel.barCategoriesXAxisLongName : []
                    labelAngle: smallChart.labelAngle
                    categoriesVisible: smallChart.categoriesVisible
                    minimum: smallChart.minimum
                    maximum: smallChart.maximum

                    // The series tells which bar the pointer entered or left; the
                    // pointer's moves over it place the tool tip again.
                    Connections {
                        target: zoomChart.series
                        function onHovered(status, index, barset) {
                            pointer.index = index
                            pointer.barSet = status ? barset : null
                            popup.hoverBar(status, index, barset, pointer.point.position)
                        }
                    }

                    HoverHandler {
                        id: pointer

                        property int index: -1
                        property QtObject barSet: null

                        onPointChanged: {
                            if (barSet)
                                popup.hoverBar(true, index, barSet, point.position)
                        }
                        // Qt Charts tells no leave when the pointer leaves the chart from a bar.
                        onHoveredChanged: {
                            if (!hovered) {
                                barSet = null
                                popup.hoverBar(false, index, null, point.position)
                            }
                        }
                    }

                    WidgetChartToolTip {
                        id: barTip

                        property real anchorX: 0
                        property real anchorY: 0

                        objectName: "barToolTip"
                        maximumWidth: zoomChart.width
                        x: Charts.toolTipPosition(anchorX, anchorY, width, height).x
                        y: Charts.toolTipPosition(anchorX, anchorY, width, height).y
                    }
                }

                HorizontalChartLegend {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 10
                    Layout.bottomMargin: 10
                    Layout.preferredWidth: Math.min(naturalWidth, maximumWidth)
                    maximumWidth: Math.max(0, parent.width - 40)
                    legendData: zoomChart.legendData
                }

                WidgetPeriodRow {
                    id: periodRow

                    Layout.fillWidth: true
                    visible: root.showTimeSelectors
                    periods: popup.periods
                    fieldsEnabled: root.showTimeSelectors && popup.periods !== null
                    mandatory: visible
                    dateChanged: root.dateChanged
                    onEdited: root.dateChanged = true
                    onApplied: {
                        root.widgetModel.calcByCustomPeriod()
                        root.dateChanged = false
                    }
                }
            }
        }
    }
}
