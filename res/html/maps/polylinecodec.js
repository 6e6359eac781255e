// The encoded polyline format: latitude before longitude, each value as the
// difference to the previous point in units of 1e-5 degrees, zig-zag signed, in
// 5-bit chunks offset by 63 with bit 0x20 marking a following chunk.
var POLYLINE_PRECISION = 1e5;

// The points {lat, lng} of an encoded polyline; [] when the text is not one
// whole polyline (a stray character, a cut chunk, a lone latitude, a point off
// the globe), so that nothing is drawn from a broken text.
function decodePolyline(text) {
    if (typeof text !== "string")
        return [];
    var points = [];
    var index = 0;
    var lat = 0;
    var lng = 0;
    while (index < text.length) {
        var deltas = [0, 0];
        for (var k = 0; k < 2; ++k) {
            var result = 0;
            var shift = 0;
            var chunk;
            do {
                if (index >= text.length || shift > 25)
                    return [];
                chunk = text.charCodeAt(index++) - 63;
                if (chunk < 0 || chunk > 63)
                    return [];
                result |= (chunk & 0x1f) << shift;
                shift += 5;
            } while (chunk >= 0x20);
            deltas[k] = (result & 1) ? ~(result >>> 1) : (result >>> 1);
        }
        lat += deltas[0];
        lng += deltas[1];
        var point = {lat: lat / POLYLINE_PRECISION, lng: lng / POLYLINE_PRECISION};
        if (Math.abs(point.lat) > 90 || Math.abs(point.lng) > 180)
            return [];
        points.push(point);
    }
    return points;
}

// The encoded polyline of points given as {lat, lng} or [lat, lng]; points
// without two finite numbers are left out.
function encodePolyline(points) {
    var text = "";
    var previous = [0, 0];
    (Array.isArray(points) ? points : []).forEach(function(point) {
        var pair = Array.isArray(point) ? point : (point ? [point.lat, point.lng] : []);
        if (typeof pair[0] !== "number" || typeof pair[1] !== "number" || !isFinite(pair[0]) || !isFinite(pair[1]))
            return;
        for (var k = 0; k < 2; ++k) {
            var value = Math.round(pair[k] * POLYLINE_PRECISION);
            var delta = value - previous[k];
            previous[k] = value;
            var bits = delta < 0 ? ~(delta << 1) : (delta << 1);
            while (bits >= 0x20) {
                text += String.fromCharCode((0x20 | (bits & 0x1f)) + 63);
                bits >>>= 5;
            }
            text += String.fromCharCode(bits + 63);
        }
    });
    return text;
}
