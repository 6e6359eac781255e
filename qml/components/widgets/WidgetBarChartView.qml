import QtQuick
import QtQuick.Controls as Controls
import QtCharts
import "widgetcharts.js" as Charts

// One bar chart of a dashboard tile: transparent, without Qt Charts' legend and
// value labels; the value-axis labels are ours (numbers grouped by thousands),
// and so is the legend, which reads legendData. A compact chart (the small tile)
// draws its category labels itself: as many as fit side by side, each whole, and
// turned labels cut to the band below the plot.
ChartView {
    id: root

    property var categories: []
    property int labelAngle: 0
    property bool categoriesVisible: true
    property bool compactLabels: false
    property real minimum: 0
    property real maximum: 0
    // Entries {color, borderColor, label} of the sets, for our legend.
    property var legendData: []
    property bool hasData: false
    readonly property alias series: barSeries
    readonly property real extraMargin: {
        const widths = Math.max(minMetrics.advanceWidth, maxMetrics.advanceWidth)
        return Charts.extraLeftMargin(widths)
    }
    readonly property bool ownCategoryLabels: compactLabels && categoriesVisible && hasData
    readonly property bool turnedLabels: labelAngle % 180 !== 0
    // The band under the plot that holds our own labels.
    readonly property real labelBand: !ownCategoryLabels ? 0 : turnedLabels ? 72 : labelMetrics.height + 6
    // Every labelStep-th category is labelled.
    readonly property int labelStep: {
        if (!ownCategoryLabels)
            return 1
        let extent = labelMetrics.height + 2
        if (!turnedLabels) {
            extent = 0
            for (let i = 0; i < categories.length; ++i)
                extent = Math.max(extent, labelMetrics.advanceWidth(String(categories[i])))
            extent += 6
        }
        return Charts.categoryStep(categories.length, plotArea.width, extent)
    }

    function clearSets() {
        barSeries.clear()
        update()
    }

    function appendSet(label, values) {
        const set = barSeries.append(label, values)
        if (!set)
            return null
        set.color = Charts.barColor(barSeries.count - 1)
        set.borderColor = "white"
        update()
        return set
    }

    // The sets of another chart, in order.
    function copyFrom(other) {
        barSeries.clear()
        for (let i = 0; i < other.series.count; ++i) {
            const set = other.series.at(i)
            appendSet(set.label, set.values)
        }
        update()
    }

    function update() {
        const entries = []
        for (let i = 0; i < barSeries.count; ++i) {
            const set = barSeries.at(i)
            entries.push({ "color": String(set.color), "borderColor": String(set.borderColor), "label": set.label })
        }
        legendData = entries
        hasData = barSeries.count > 0 && barSeries.at(0).count > 0
    }

    antialiasing: true
    backgroundColor: "transparent"
    plotAreaColor: "transparent"
    legend.visible: false
    backgroundRoundness: 0
    margins.top: 5
    margins.bottom: labelBand
    margins.right: 0
    margins.left: hasData ? Charts.labelReservedWidth + extraMargin : 0

    BarSeries {
        id: barSeries

        labelsVisible: false

        axisX: BarCategoryAxis {
            categories: root.categories
            labelsAngle: root.labelAngle
            labelsVisible: !root.compactLabels
            visible: root.categoriesVisible && root.hasData
            lineVisible: false
            gridLineColor: root.palette.mid
            labelsColor: root.palette.text
        }
        axisY: ValueAxis {
            id: valueAxis

            readonly property var range: Charts.axisRange(root.minimum, root.maximum)

            min: range.min
            max: range.max
            tickCount: 5
            labelFormat: "%.1f"
            labelsVisible: false
            lineVisible: false
            minorGridVisible: false
            gridLineColor: root.palette.mid
            visible: root.hasData
        }
    }

    FontMetrics {
        id: labelMetrics

        font.pixelSize: 11
    }
    TextMetrics {
        id: minMetrics

        font.pixelSize: 11
        text: Charts.numberText(root.minimum)
    }
    TextMetrics {
        id: maxMetrics

        font.pixelSize: 11
        text: Charts.numberText(root.maximum)
    }

    // The value-axis labels, right-aligned beside the plot area.
    Repeater {
        model: root.hasData ? 5 : 0

        Controls.Label {
            required property int index
            readonly property real tick: valueAxis.min + (valueAxis.max - valueAxis.min) * index / 4
            readonly property point position: {
                root.plotArea // follow the plot area
                return root.mapToPosition(Qt.point(0, tick), barSeries)
            }

            objectName: "valueLabel"
            x: root.plotArea.x - Charts.labelPadding - implicitWidth
            y: position.y - implicitHeight / 2
            font.pixelSize: 11
            color: root.palette.text
            text: Charts.numberText(tick)
        }
    }

    // The category labels of a compact chart, centred under their categories.
    Repeater {
        model: root.ownCategoryLabels ? root.categories.length : 0

        Controls.Label {
            required property int index
            readonly property real slot: root.plotArea.width / Math.max(1, root.categories.length)
            readonly property real centreX: root.plotArea.x + slot * (index + 0.5)
            readonly property real centreY: root.plotArea.y + root.plotArea.height + root.labelBand / 2

            objectName: "categoryLabel"
            visible: index % root.labelStep === 0
            width: root.turnedLabels ? root.labelBand - 6 : Math.min(implicitWidth, slot * root.labelStep - 2)
            x: centreX - width / 2
            y: centreY - height / 2
            rotation: root.labelAngle
            // A turned label ends at the axis; a cut one shows its beginning.
            horizontalAlignment: root.turnedLabels ? Text.AlignRight : Text.AlignHCenter
            elide: Text.ElideRight
            font.pixelSize: 11
            color: root.palette.text
            textFormat: Text.PlainText
            text: String(root.categories[index])
        }
    }
}
