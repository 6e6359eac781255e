// The lettered stop markers of the map pages: their letters, which of them are
// shown when stops lie close together, and the pin they are drawn as.
var MARKER_MERGE_METRES = 100;
var MARKER_PIN_WIDTH = 27;
var MARKER_PIN_HEIGHT = 43;
var MARKER_PIN_COLOR = "#EA4335";

// The letter of the marker at index n: "A".."Z", then "AA".."ZZ" up to 701;
// from 702 on the first letter is dropped again ("A" for 702).
function markerLabel(n) {
    if (typeof n !== "number" || !isFinite(n) || n < 0)
        return "";
    n = Math.floor(n);
    var letter = String.fromCharCode(65 + n % 26);
    if (n >= 26 && n < 702)
        return String.fromCharCode(65 + Math.floor(n / 26) - 1) + letter;
    return letter;
}

// The indexes of the points {lat, lng} that are shown, in order: a point less
// than MARKER_MERGE_METRES from a point already shown is left out, as is one
// without finite coordinates.
function keptMarkerIndexes(points) {
    var kept = [];
    (Array.isArray(points) ? points : []).forEach(function(point, index) {
        if (!point || typeof point.lat !== "number" || typeof point.lng !== "number"
                || !isFinite(point.lat) || !isFinite(point.lng))
            return;
        for (var i = 0; i < kept.length; ++i) {
            if (haversineDistance(points[kept[i]], point) < MARKER_MERGE_METRES)
                return;
        }
        kept.push(index);
    });
    return kept;
}

// The pin of a lettered marker as an SVG document: 27 x 43, filled red with a
// white outline, the white label in 16 px type. Its tip is the bottom centre.
function markerPinSvg(label) {
    var text = String(label).replace(/[^A-Z]/g, "");
    return '<svg xmlns="http://www.w3.org/2000/svg" width="' + MARKER_PIN_WIDTH + '" height="' + MARKER_PIN_HEIGHT
           + '" viewBox="0 0 27 43">'
           + '<path d="M13.5 42 C11.6 34.6 1 27.4 1 14 A12.5 12.5 0 0 1 26 14 C26 27.4 15.4 34.6 13.5 42 Z"'
           + ' fill="' + MARKER_PIN_COLOR + '" stroke="#FFFFFF" stroke-width="1.5"/>'
           + '<text x="13.5" y="19.5" text-anchor="middle" font-family="Roboto, Arial, sans-serif" font-size="16"'
           + ' font-weight="bold" fill="#FFFFFF">' + text + '</text></svg>';
}

// The pin as an image address.
function markerPinUrl(label) {
    return "data:image/svg+xml;charset=UTF-8," + encodeURIComponent(markerPinSvg(label));
}
