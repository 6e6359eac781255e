import QtQuick
import QtCharts
import "widgetcharts.js" as Charts

// One pie of a dashboard tile: transparent, without Qt Charts' legend, slices
// in the colours the widget gives them; legendData feeds our legend.
ChartView {
    id: root

    // Entries {color, borderColor, label} of the slices, for our legend.
    property var legendData: []
    readonly property alias series: pieSeries

    function clearSlices() {
        pieSeries.clear()
        update()
    }

    function appendSlice(label, value, color) {
        const slice = pieSeries.append(label, Number(value))
        if (!slice)
            return null
        slice.color = color
        slice.borderColor = "white"
        update()
        return slice
    }

    // The slices of another pie, in order.
    function copyFrom(other) {
        pieSeries.clear()
        for (let i = 0; i < other.series.count; ++i) {
            const slice = other.series.at(i)
            appendSlice(slice.label, slice.value, slice.color)
        }
        update()
    }

    // The index of the slice under a point of the chart, -1 for none.
    function sliceAt(point) {
        const plot = root.plotArea
        const angle = Charts.pointerAngle(plot.x + plot.width * pieSeries.horizontalPosition,
                                          plot.y + plot.height * pieSeries.verticalPosition, point.x, point.y)
        const slices = []
        for (let i = 0; i < pieSeries.count; ++i)
            slices.push({ "startAngle": pieSeries.at(i).startAngle, "angleSpan": pieSeries.at(i).angleSpan })
        return Charts.sliceAt(slices, angle)
    }

    function update() {
        const entries = []
        for (let i = 0; i < pieSeries.count; ++i) {
            const slice = pieSeries.at(i)
            entries.push({ "color": String(slice.color), "borderColor": String(slice.borderColor), "label": slice.label })
        }
        legendData = entries
    }

    antialiasing: true
    backgroundColor: "transparent"
    plotAreaColor: "transparent"
    legend.visible: false
    backgroundRoundness: 0

    PieSeries {
        id: pieSeries

        horizontalPosition: 0.5
    }
}
