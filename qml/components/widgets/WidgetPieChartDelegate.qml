import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import "qrc:/qml/components" as C
import "widgetcharts.js" as Charts

// The dashboard tile of a pie chart widget: a small pie with its legend at the
// right; a click opens a larger copy with a tool tip per slice and the dates of
// a custom period.
WidgetItem {
    id: root

    // A date of the zoom popup was edited since it opened or since Apply.
    property bool dateChanged: false
    property C.Popup zoomPopup: null
    readonly property alias chart: smallPie

    function openZoom() {
        if (!root.zoomPopup)
            root.zoomPopup = zoomComponent.createObject(root, { "parent": Controls.Overlay.overlay })
        if (root.zoomPopup)
            root.zoomPopup.open()
    }

    objectName: "widgetPieChart"

    Connections {
        target: root.widgetModel
        function onAppendPieSlice(label, sliceSet, color) {
            smallPie.appendSlice(label, sliceSet, color)
        }
        function onClear() {
            smallPie.clearSlices()
        }
    }

    Item {
        id: pieArea

        anchors.fill: parent

        WidgetPieChartView {
            id: smallPie

            objectName: "smallPie"
            anchors.fill: parent
            margins.top: 5
            margins.bottom: 0
            margins.left: 0
            margins.right: smallLegend.width + 10
        }

        VerticalChartLegend {
            id: smallLegend

            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            maximumWidth: pieArea.width * 0.35
            legendData: smallPie.legendData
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

            readonly property alias chart: zoomPie
            readonly property alias toolTip: sliceTip
            readonly property alias applyButton: periodRow.applyButton
            readonly property QtObject periods: root.widgetModel && root.widgetModel.periodFilterModel !== undefined
                                                ? root.widgetModel.periodFilterModel : null

            // The tool tip of the slice under the pointer while the pie is hovered.
            function hoverSlice(state, point) {
                if (!state) {
                    sliceTip.shown = false
                    return
                }
                const found = zoomPie.sliceAt(point)
                if (found >= 0) {
                    const slice = zoomPie.series.at(found)
                    const custom = root.widgetModel ? root.widgetModel.getToolTip(slice.label) : ""
                    sliceTip.text = custom !== "" ? custom : Charts.numberText(slice.value, 2)
                }
                sliceTip.shown = true
            }

            objectName: "pieZoomPopup"
            anchors.centerIn: parent
            width: 650
            height: 650
            modal: true
            closeButtonVisible: true

            onAboutToShow: {
                zoomPie.copyFrom(smallPie)
                root.dateChanged = false
            }
            onAboutToHide: {
                sliceTip.shown = false
                if (popup.periods)
                    popup.periods.customDate = false
            }

            Connections {
                target: root.widgetModel
                function onAppendPieSlice(label, sliceSet, color) {
                    zoomPie.appendSlice(label, sliceSet, color)
                }
                function onClear() {
                    zoomPie.clearSlices()
                }
            }

            ColumnLayout {
                anchors.fill: parent
                anchors.bottomMargin: 10
                spacing: 0

                C.Label {
                    id: titleLabel

                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: root.name
                    textFormat: Text.PlainText
                }

                Item {
                    id: zoomArea

                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    WidgetPieChartView {
                        id: zoomPie

                        objectName: "zoomPie"
                        anchors.fill: parent
                        margins.top: 0
                        margins.bottom: 0
                        margins.left: 0
                        margins.right: zoomLegend.width + 10

                        // The series tells when the pointer is over the pie; the slice
                        // under it follows from its position, again on every move.
                        Connections {
                            target: zoomPie.series
                            function onHovered(slice, state) {
                                popup.hoverSlice(state, pointer.point.position)
                            }
                        }

                        HoverHandler {
                            id: pointer

                            onPointChanged: {
                                if (sliceTip.shown)
                                    popup.hoverSlice(true, point.position)
                            }
                            // Qt Charts tells no leave when the pointer leaves the chart from a slice.
                            onHoveredChanged: {
                                if (!hovered)
                                    popup.hoverSlice(false, point.position)
                            }
                        }
                    }

                    VerticalChartLegend {
                        id: zoomLegend

                        anchors.right: parent.right
                        anchors.rightMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        maximumWidth: zoomArea.width * 0.3
                        legendData: zoomPie.legendData
                    }
                }

                WidgetPeriodRow {
                    id: periodRow

                    Layout.fillWidth: true
                    periods: popup.periods
                    dateChanged: root.dateChanged
                    onEdited: root.dateChanged = true
                    onApplied: {
                        root.widgetModel.calcByCustomPeriod()
                        if (popup.periods)
                            popup.periods.customDate = true
                        root.dateChanged = false
                    }
                }
            }

            WidgetChartToolTip {
                id: sliceTip

                objectName: "sliceToolTip"
                parent: popup.contentItem
                y: 10 + titleLabel.height
                maximumWidth: zoomPie.width
            }
        }
    }
}
