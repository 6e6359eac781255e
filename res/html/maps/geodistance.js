// Great-circle distance on a sphere of the earth's mean radius.
var EARTH_RADIUS_METRES = 6371000;

// Metres between two points {lat, lng} (haversine formula); NaN when either
// lacks finite coordinates.
function haversineDistance(a, b) {
    if (!a || !b)
        return NaN;
    var rad = Math.PI / 180;
    var dLat = (b.lat - a.lat) * rad;
    var dLng = (b.lng - a.lng) * rad;
    var h = Math.sin(dLat / 2) * Math.sin(dLat / 2)
            + Math.cos(a.lat * rad) * Math.cos(b.lat * rad) * Math.sin(dLng / 2) * Math.sin(dLng / 2);
    return 2 * EARTH_RADIUS_METRES * Math.atan2(Math.sqrt(h), Math.sqrt(1 - h));
}
