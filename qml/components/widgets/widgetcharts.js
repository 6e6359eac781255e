.pragma library

// The geometry and texts of the dashboard charts, kept apart from the chart
// items so that every rule can be checked on plain numbers.

// The colours of the bar sets, by set index (cycling after the last).
var barColors = ["#209fdf", "#99ca53", "#f6a625", "#6d5fd5", "#bf593e"]
// A value-axis label of up to this width (padding included) needs no extra left margin.
var labelReservedWidth = 55
var labelPadding = 4
var barGap = 2

function barColor(setIndex) {
    return barColors[((setIndex % barColors.length) + barColors.length) % barColors.length]
}

// A value as the charts write it: blank gives "", a text that is not a number is
// kept, a number is written in the application's locale with `decimals` decimals
// (one unless told) and thousands grouped.
function numberText(value, decimals) {
    if (value === undefined || value === null)
        return ""
    var text = String(value)
    if (text.trim() === "")
        return ""
    var number = Number(text.trim())
    if (!isFinite(number))
        return text
    return number.toLocaleString(Qt.locale(), "f", decimals === undefined ? 1 : decimals)
}

// The left margin a chart needs beyond the reserved label width when its widest
// value-axis label is `labelWidth` pixels wide.
function extraLeftMargin(labelWidth) {
    return Math.max(0, Math.ceil(labelWidth + labelPadding - labelReservedWidth))
}

// The value axis of a chart: a range without width gets one, so that the ticks
// never stand 0 apart.
function axisRange(min, max) {
    var lower = isFinite(min) ? min : 0
    var upper = isFinite(max) ? max : 0
    if (upper <= lower)
        upper = lower + 1
    return { "min": lower, "max": upper }
}

function tolerance(value) {
    return 0.000001 * Math.max(1, Math.abs(value))
}

// The horizontal centre of a bar of set `setIndex` in category `index`.
// geometry: {plotLeft, plotWidth, categories, sets, relativeWidth}.
function barCentre(geometry, index, setIndex) {
    var c = geometry.categories
    var n = geometry.sets
    if (!(c > 0) || !(n > 0))
        return geometry.plotLeft
    var slot = geometry.plotWidth / c
    var barWidth = (slot / n - barGap) * geometry.relativeWidth
    return geometry.plotLeft + index * slot + slot / 2 + (setIndex - (n - 1) / 2) * (barWidth + barGap)
}

// The category labels of a small chart: every `step`-th category is labelled so
// that labels needing `extent` pixels along the axis never overlap on `plotWidth`
// pixels of `count` categories; 1 when there is nothing to space.
function categoryStep(count, plotWidth, extent) {
    if (!(count > 0) || !(plotWidth > 0) || !(extent > 0))
        return 1
    return Math.max(1, Math.ceil(count * extent / plotWidth))
}

// The top edge of a bar of value v; 0 for an axis without range.
// geometry: {plotTop, plotHeight, min, max}.
function barTop(geometry, v) {
    var range = geometry.max - geometry.min
    if (!(range > 0))
        return 0
    return geometry.plotTop + geometry.plotHeight * (1 - (v - geometry.min) / range)
}

// The set under the pointer: among the sets whose value at the category matches v
// within the tolerance, the one whose bar centre is nearest pointerX (a tie to the
// lower index); -1 when none matches. values[s] is set s's value at the category.
function hoveredSet(values, v, pointerX, geometry, index) {
    var limit = tolerance(v)
    var found = -1
    var best = Infinity
    for (var s = 0; s < values.length; ++s) {
        if (!(Math.abs(Number(values[s]) - v) <= limit))
            continue
        var distance = Math.abs(barCentre(geometry, index, s) - pointerX)
        if (distance < best) {
            best = distance
            found = s
        }
    }
    return found
}

// A tool tip's top-left corner: centred on x, its bottom edge on y.
function toolTipPosition(centreX, bottomY, width, height) {
    return { "x": centreX - width / 2, "y": bottomY - height }
}

// The direction from the centre to the pointer in degrees, 0 straight above the
// centre and growing clockwise, in [0, 360).
function pointerAngle(centreX, centreY, x, y) {
    var angle = Math.atan2(y - centreY, x - centreX) * 180 / Math.PI + 90
    angle = angle % 360
    return angle < 0 ? angle + 360 : angle
}

// The slice at `angle`: slices[i] = {startAngle, angleSpan}; an angle on a border
// belongs to the earlier slice; -1 when none holds it.
function sliceAt(slices, angle) {
    for (var i = 0; i < slices.length; ++i) {
        var relative = angle - slices[i].startAngle
        if (relative < 0)
            relative += 360
        if (relative <= slices[i].angleSpan)
            return i
    }
    return -1
}

// Whether a date field of a zoom popup holds a whole, valid date.
function readableDate(field) {
    return !!field && field.text !== "" && field.acceptableInput && !isNaN(field.date.getTime())
}
