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
    var codes = [];
    var previousLat = 0;
    var previousLng = 0;
    var list = Array.isArray(points) ? points : [];
    // Locals: a long line is encoded without a global look-up per point.
    var precision = POLYLINE_PRECISION;
    var round = Math.round;
    var finite = isFinite;
    var isList = Array.isArray;
    var push = function(delta) {
        var bits = delta < 0 ? ~(delta << 1) : (delta << 1);
        while (bits >= 0x20) {
            codes.push((0x20 | (bits & 0x1f)) + 63);
            bits >>>= 5;
        }
        codes.push(bits + 63);
    };
    for (var i = 0; i < list.length; ++i) {
        var point = list[i];
        var pair = isList(point);
        var lat = pair ? point[0] : (point ? point.lat : undefined);
        var lng = pair ? point[1] : (point ? point.lng : undefined);
        if (typeof lat !== "number" || typeof lng !== "number" || !finite(lat) || !finite(lng))
            continue;
        var latValue = round(lat * precision);
        var lngValue = round(lng * precision);
        push(latValue - previousLat);
        push(lngValue - previousLng);
        previousLat = latValue;
        previousLng = lngValue;
    }
    // In slices, so a long line stays within the engine's argument limit.
    var text = "";
    for (var at = 0; at < codes.length; at += 8192)
        text += String.fromCharCode.apply(null, codes.slice(at, at + 8192));
    return text;
}
