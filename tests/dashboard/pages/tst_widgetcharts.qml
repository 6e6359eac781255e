import QtQuick
import QtTest
import "qrc:/qml/components/widgets/widgetcharts.js" as Charts

// The chart rules of the dashboard tiles on plain numbers: texts, margins, the
// bar and the slice under the pointer, where the tool tip goes.
TestCase {
    name: "WidgetCharts"

    function test_numberText_data() {
        return [
            { tag: "undefined", value: undefined, decimals: undefined, text: "" },
            { tag: "null", value: null, decimals: undefined, text: "" },
            { tag: "blank", value: "  ", decimals: undefined, text: "" },
            { tag: "not a number", value: "n/a", decimals: undefined, text: "n/a" },
            { tag: "grouped, one decimal", value: 1234.56, decimals: undefined, text: "1,234.6" },
            { tag: "number as text", value: " 1234.56 ", decimals: undefined, text: "1,234.6" },
            { tag: "negative", value: -2500000, decimals: undefined, text: "-2,500,000.0" },
            { tag: "zero", value: 0, decimals: undefined, text: "0.0" },
            { tag: "two decimals", value: 1234.5, decimals: 2, text: "1,234.50" }
        ]
    }

    function test_numberText(data) {
        compare(Charts.numberText(data.value, data.decimals), data.text)
    }

    function test_extraLeftMargin_data() {
        return [
            { tag: "none", width: 0, margin: 0 },
            { tag: "51 px fits", width: 51, margin: 0 },
            { tag: "52 px needs one", width: 52, margin: 1 },
            { tag: "a fraction rounds up", width: 51.2, margin: 1 },
            { tag: "wide", width: 80, margin: 29 }
        ]
    }

    function test_extraLeftMargin(data) {
        compare(Charts.extraLeftMargin(data.width), data.margin)
    }

    function test_categoryStep_data() {
        return [
            { tag: "all fit", count: 10, width: 230, extent: 13, step: 1 },
            { tag: "every second", count: 19, width: 230, extent: 19, step: 2 },
            { tag: "two hundred lanes", count: 200, width: 230, extent: 50, step: 44 },
            { tag: "no categories", count: 0, width: 230, extent: 13, step: 1 },
            { tag: "no width yet", count: 10, width: 0, extent: 13, step: 1 }
        ]
    }

    // Labels needing `extent` pixels each never overlap.
    function test_categoryStep(data) {
        const step = Charts.categoryStep(data.count, data.width, data.extent)
        compare(step, data.step)
        if (data.count > 0 && data.width > 0)
            verify(data.width / data.count * step >= data.extent)
    }

    function test_axisRange_data() {
        return [
            { tag: "normal", min: -10, max: 40, lower: -10, upper: 40 },
            { tag: "all zero", min: 0, max: 0, lower: 0, upper: 1 },
            { tag: "equal", min: 7, max: 7, lower: 7, upper: 8 },
            { tag: "not numbers", min: NaN, max: undefined, lower: 0, upper: 1 }
        ]
    }

    // The ticks never stand 0 apart.
    function test_axisRange(data) {
        const range = Charts.axisRange(data.min, data.max)
        compare(range.min, data.lower)
        compare(range.max, data.upper)
        verify((range.max - range.min) / 4 > 0)
    }

    // Four categories over 400 px from x = 10, two sets, bars half as wide as their share.
    readonly property var geometry: ({ "plotLeft": 10, "plotWidth": 400, "categories": 4, "sets": 2, "relativeWidth": 0.5,
                                       "plotTop": 5, "plotHeight": 200, "min": 0, "max": 100 })

    function test_barCentre_data() {
        return [
            { tag: "first set", categories: 4, sets: 2, index: 1, set: 0, centre: 147 },
            { tag: "second set", categories: 4, sets: 2, index: 1, set: 1, centre: 173 },
            { tag: "one set in the middle", categories: 4, sets: 1, index: 0, set: 0, centre: 60 },
            { tag: "no categories", categories: 0, sets: 2, index: 1, set: 1, centre: 10 },
            { tag: "no sets", categories: 4, sets: 0, index: 1, set: 0, centre: 10 }
        ]
    }

    function test_barCentre(data) {
        const g = Object.assign({}, geometry, { "categories": data.categories, "sets": data.sets })
        compare(Charts.barCentre(g, data.index, data.set), data.centre)
    }

    function test_barTop_data() {
        return [
            { tag: "a quarter", min: 0, max: 100, value: 25, top: 155 },
            { tag: "negative range", min: -50, max: 50, value: 0, top: 105 },
            { tag: "empty range", min: 3, max: 3, value: 3, top: 0 },
            { tag: "inverted range", min: 5, max: 1, value: 3, top: 0 }
        ]
    }

    function test_barTop(data) {
        const g = Object.assign({}, geometry, { "min": data.min, "max": data.max })
        compare(Charts.barTop(g, data.value), data.top)
    }

    function test_hoveredSet_data() {
        return [
            { tag: "within a millionth", values: [0.5000009, 7], value: 0.5, pointer: 173, set: 0 },
            { tag: "beyond a millionth", values: [0.500002, 7], value: 0.5, pointer: 147, set: -1 },
            { tag: "large values within 2", values: [2000001.9, 5], value: 2000000, pointer: 173, set: 0 },
            { tag: "large values beyond 2", values: [2000002.5, 5], value: 2000000, pointer: 147, set: -1 },
            { tag: "equal values, nearer second", values: [4, 4], value: 4, pointer: 170, set: 1 },
            { tag: "equal values, nearer first", values: [4, 4], value: 4, pointer: 150, set: 0 },
            { tag: "equal distance goes to the lower set", values: [4, 4], value: 4, pointer: 160, set: 0 },
            { tag: "no sets", values: [], value: 4, pointer: 160, set: -1 }
        ]
    }

    function test_hoveredSet(data) {
        compare(Charts.hoveredSet(data.values, data.value, data.pointer, geometry, 1), data.set)
    }

    function test_toolTipPosition() {
        const position = Charts.toolTipPosition(100, 50, 40, 20)
        compare(position.x, 80)
        compare(position.y, 30)
    }

    function test_pointerAngle_data() {
        return [
            { tag: "above", x: 100, y: 0, angle: 0 },
            { tag: "right", x: 200, y: 100, angle: 90 },
            { tag: "below", x: 100, y: 200, angle: 180 },
            { tag: "left", x: 0, y: 100, angle: 270 },
            { tag: "up and left", x: 0, y: 0, angle: 315 }
        ]
    }

    function test_pointerAngle(data) {
        fuzzyCompare(Charts.pointerAngle(100, 100, data.x, data.y), data.angle, 1e-9)
    }

    function test_sliceAt_data() {
        const slices = [{ "startAngle": 0, "angleSpan": 90 }, { "startAngle": 90, "angleSpan": 180 },
                        { "startAngle": 270, "angleSpan": 90 }]
        return [
            { tag: "top", slices: slices, angle: 0, slice: 0 },
            { tag: "border goes to the earlier slice", slices: slices, angle: 90, slice: 0 },
            { tag: "inside the second", slices: slices, angle: 91, slice: 1 },
            { tag: "last", slices: slices, angle: 359, slice: 2 },
            { tag: "no slices", slices: [], angle: 10, slice: -1 },
            { tag: "outside a partial pie", slices: [{ "startAngle": 0, "angleSpan": 30 }], angle: 200, slice: -1 }
        ]
    }

    function test_sliceAt(data) {
        compare(Charts.sliceAt(data.slices, data.angle), data.slice)
    }
}
