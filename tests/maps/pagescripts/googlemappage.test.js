// The Google map page's script, taken from the built page and run with the
// stand-in's Google Maps library and a recording bridge (pagesandbox.js): the
// title protocol, the Routes API requests it hands to the program, generations,
// drawing, via-point editing, the lettered markers, the shared polyline codec,
// free markers and bad input. Run by ctest: node --test googlemappage.test.js
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const path = require("node:path");
const vm = require("node:vm");
const {openSandbox, plain} = require("./pagesandbox.js");

const PAGE = process.env.TMS_GOOGLE_MAP_PAGE
             || path.join(__dirname, "../../../build/res/html/maps/google_maps.html");
const LIBRARY = process.env.TMS_GOOGLE_MAPS_LIBRARY || path.join(__dirname, "../../../server/maps/googlemaps.js");

const DALLAS = {location: "32.7767,-96.797", title: "Dallas yard"};
const DENTON = {location: "33.2148,-97.1331", title: "Denton DC"};
const FORT_WORTH = {location: "32.7555,-97.3308", title: "Fort Worth dock"};

// An initialized page (title "Initialized"), bridge calls so far forgotten.
async function openPage(drag) {
    const page = openSandbox(PAGE, LIBRARY);
    if (drag !== undefined)
        page.bridge.drag = drag;
    page.fireLoad();
    await page.advance(0);
    page.context.initializeMaps("page-key");
    await page.advance(0);
    assert.equal(page.document.title, "Initialized");
    page.bridge.calls.length = 0;
    return page;
}

function request(waypoints, extra) {
    return Object.assign({origin: DALLAS, destination: FORT_WORTH, avoidHighways: false, avoidTolls: false},
                         waypoints ? {waypoints: waypoints} : {}, extra || {});
}

function threeStops() {
    return request([{location: DENTON, stopover: true}]);
}

// calcRoute and the draggable answer; the computeRoute it leads to.
async function calc(page, req, routeId, order, quality) {
    page.context.calcRoute(req, routeId, order, quality);
    await page.advance(0);
    const computed = page.callsOf("computeRoute");
    return computed[computed.length - 1];
}

// Answers a computeRoute with straight polylines between its locations.
async function answer(page, computed, polylines) {
    const body = computed.args[0];
    const points = () => [body.origin].concat(body.intermediates || [], [body.destination]).map((w) => w.location.latLng);
    const legs = polylines || points().slice(1).map((end, i, ends) => page.context.encodePolyline(
        [[i === 0 ? body.origin.location.latLng.latitude : ends[i - 1].latitude,
          i === 0 ? body.origin.location.latLng.longitude : ends[i - 1].longitude], [end.latitude, end.longitude]]));
    page.context.routeCalculated(computed.args[2], computed.args[3], legs);
    await page.advance(0);
}

function sortedMarkers(page) {
    return page.markers().filter((m) => m.content === "img").map((m) => m.label + " " + m.title).sort();
}

function linesOf(page) {
    return page.maps.__standIn.map()._polylines;
}

test("title protocol and map creation", async (t) => {
    await t.test("Loaded waits for both the load handler and the channel", async () => {
        const page = openSandbox(PAGE, LIBRARY);
        await page.advance(0);
        assert.deepEqual(page.document.titles, []);
        page.fireLoad();
        assert.deepEqual(page.document.titles, ["Loaded"]);
    });

    for (const [key, suffix] of [["", ""], ["AIza-123_x", "&key=AIza-123_x"], ["a&b c", "&key=a%26b%20c"],
                                 [null, ""]]) {
        await t.test("initializeMaps with the key " + JSON.stringify(key), async () => {
            const page = openSandbox(PAGE, LIBRARY);
            page.fireLoad();
            await page.advance(0);
            page.context.initializeMaps(key);
            page.context.initializeMaps(key);
            assert.deepEqual(page.libraryScripts, ["https://maps.googleapis.com/maps/api/js?v=weekly&loading=async"
                                                   + "&libraries=marker&callback=initialize" + suffix]);
            await page.advance(0);
            assert.deepEqual(page.document.titles, ["Loaded", "Initialized"]);
        });
    }

    await t.test("the map as the page creates it, and an empty title at each calcRoute", async () => {
        const page = await openPage();
        const created = page.mapCalls("Map")[0];
        assert.equal(created.args[0], "[element div]");
        assert.deepEqual(created.args[1], {
            mapId: "DEMO_MAP_ID", mapTypeId: "roadmap", zoom: 7, center: {lat: 38.895111, lng: -77.036667},
            mapTypeControl: false, panControl: true, panControlOptions: {position: "TOP_RIGHT"}, zoomControl: true,
            zoomControlOptions: {style: "large", position: "LEFT_CENTER"}, scaleControl: true,
            fullscreenControl: false, streetViewControl: true, streetViewControlOptions: {position: "BOTTOM_RIGHT"}
        });
        assert.deepEqual(page.mapCalls("importLibrary").map((c) => c.args), [["marker"]]);
        page.context.calcRoute(threeStops(), 1, 1);
        assert.equal(page.document.title, "");
    });
});

test("Routes API request bodies and end-waypoint flags", async (t) => {
    const coordinates = (lat, lng) => ({location: {latLng: {latitude: lat, longitude: lng}}});
    const rows = [
        {tag: "two locations: no intermediates", req: request(), quality: undefined,
         origin: coordinates(32.7767, -96.797), destination: coordinates(32.7555, -97.3308),
         intermediates: undefined, flags: [true], sentQuality: "HIGH_QUALITY"},
        {tag: "a via point between two stops", req: request([{location: {lat: 33.1, lng: -97.0}, stopover: false}]),
         quality: "HIGH_QUALITY", intermediates: [coordinates(33.1, -97.0)], flags: [false, true],
         sentQuality: "HIGH_QUALITY"},
        {tag: "a stop and a via point, overview", quality: "OVERVIEW",
         req: request([{location: DENTON, stopover: true}, {location: {lat: 33, lng: -97.2}, stopover: false}]),
         intermediates: [coordinates(33.2148, -97.1331), coordinates(33, -97.2)], flags: [true, false, true],
         sentQuality: "OVERVIEW"},
        {tag: "a waypoint without stopover is a stop", req: request([{location: DENTON}]),
         intermediates: [coordinates(33.2148, -97.1331)], flags: [true, true], sentQuality: "HIGH_QUALITY"},
        {tag: "addresses by text, else by title",
         req: request(null, {origin: {location: "1200 Main St, Dallas, TX", title: "Yard"},
                             destination: {location: "", title: "Fort Worth, TX"}}),
         origin: {address: "1200 Main St, Dallas, TX"}, destination: {address: "Fort Worth, TX"}, flags: [true],
         sentQuality: "HIGH_QUALITY"},
        {tag: "coordinate texts and objects",
         req: request([{location: " 33.5 , -97.5 ", stopover: true}, {location: {lat: 33.6, lng: -97.6}, stopover: true}],
                      {origin: "32.1,-96.1", destination: {lat: 32.2, lng: -96.2}}),
         origin: coordinates(32.1, -96.1), destination: coordinates(32.2, -96.2),
         intermediates: [coordinates(33.5, -97.5), coordinates(33.6, -97.6)], flags: [true, true, true],
         sentQuality: "HIGH_QUALITY"},
        {tag: "numbers that are not finite make an address",
         req: request(null, {origin: {location: "1e999,5", title: "Far"}, destination: {location: {lat: NaN, lng: 1},
                                                                                        title: "Nowhere"}}),
         origin: {address: "1e999,5"}, destination: {address: "Nowhere"}, flags: [true], sentQuality: "HIGH_QUALITY"},
        {tag: "route options as booleans", req: request(null, {avoidHighways: 1, avoidTolls: true}),
         modifiers: {avoidHighways: true, avoidTolls: true, avoidFerries: false}, flags: [true],
         sentQuality: "HIGH_QUALITY"},
    ];
    for (const row of rows) {
        await t.test(row.tag, async () => {
            const page = await openPage();
            const computed = await calc(page, row.req, 4, 0, row.quality);
            const [body, flags, routeId, generation, quality] = computed.args;
            if (row.origin)
                assert.deepEqual(body.origin, row.origin);
            if (row.destination)
                assert.deepEqual(body.destination, row.destination);
            assert.deepEqual(body.intermediates, row.intermediates === undefined && !row.req.waypoints
                                                  ? undefined : row.intermediates || body.intermediates);
            if (row.intermediates === undefined && !row.req.waypoints)
                assert.equal("intermediates" in body, false);
            assert.deepEqual(flags, row.flags);
            assert.equal(body.travelMode, "DRIVE");
            assert.equal(body.computeAlternativeRoutes, false);
            assert.deepEqual(body.routeModifiers, row.modifiers || {avoidHighways: false, avoidTolls: false,
                                                                    avoidFerries: false});
            assert.equal(body.polylineEncoding, "ENCODED_POLYLINE");
            assert.equal(body.polylineQuality, row.sentQuality);
            assert.deepEqual([routeId, generation, quality], [4, 1, row.sentQuality]);
        });
    }
});

test("generations: only the newest answer of a route is drawn", async (t) => {
    await t.test("two calcRoute calls in quick succession", async () => {
        const page = await openPage();
        page.context.calcRoute(request(), 1, 1);
        page.context.calcRoute(threeStops(), 1, 1);
        await page.advance(0);
        const [first, second] = page.callsOf("computeRoute");
        assert.deepEqual([first.args[3], second.args[3]], [1, 2]);
        await answer(page, first);
        assert.equal(linesOf(page).length, 0);
        await answer(page, second);
        assert.equal(linesOf(page).length, 2);
    });

    await t.test("an edit's answer supersedes the first, and a later calcRoute continues the count", async () => {
        const page = await openPage();
        const first = await calc(page, threeStops(), 1, 1);
        await answer(page, first);
        page.maps.event.trigger(linesOf(page)[0], "click", {latLng: {lat: 33, lng: -96.95}});
        const edit = page.callsOf("computeRoute")[1];
        assert.deepEqual([edit.args[3], edit.args[4], edit.args[0].polylineQuality], [2, "OVERVIEW", "OVERVIEW"]);
        await answer(page, first);
        assert.equal(linesOf(page).length, 2, "the superseded answer is not drawn");
        const again = await calc(page, threeStops(), 1, 1);
        assert.equal(again.args[3], 3);
        assert.equal(linesOf(page).length, 0, "a new calcRoute clears what was drawn of the route");
        await answer(page, edit);
        assert.equal(linesOf(page).length, 0, "an answer from before the new calcRoute is not drawn");
        await answer(page, again);
        assert.equal(linesOf(page).length, 2);
    });

    await t.test("a route asked for before clear() is not computed", async () => {
        const page = await openPage();
        page.context.calcRoute(threeStops(), 1, 1);
        page.context.clear();
        await page.advance(0);
        assert.equal(page.callsOf("computeRoute").length, 0);
    });
});

test("legs from the program's polylines", async (t) => {
    const rows = [
        {tag: "empty polylines become straight legs", legs: (enc) => ["", ""],
         paths: [[[32.7767, -96.797], [33.2148, -97.1331]], [[33.2148, -97.1331], [32.7555, -97.3308]]]},
        {tag: "a polyline that does not decode becomes a straight leg", legs: (enc) => ["_p~iF~ps|U_", enc],
         paths: [[[32.7767, -96.797], [33.2148, -97.1331]], [[33.2148, -97.1331], [33, -97.2], [32.7555, -97.3308]]]},
        {tag: "a polyline off the globe becomes a straight leg", legs: (enc) => ["_~}}}|}}@_~}}}|}}@", enc],
         paths: [[[32.7767, -96.797], [33.2148, -97.1331]], [[33.2148, -97.1331], [33, -97.2], [32.7555, -97.3308]]]},
    ];
    for (const row of rows) {
        await t.test(row.tag, async () => {
            const page = await openPage();
            const computed = await calc(page, threeStops(), 1, 1);
            const second = page.context.encodePolyline([[33.2148, -97.1331], [33, -97.2], [32.7555, -97.3308]]);
            await answer(page, computed, row.legs(second));
            assert.deepEqual(page.polylines().map((l) => l.path.map((p) => [p.lat, p.lng])), row.paths);
        });
    }

    await t.test("an address stop without a polyline meets its neighbouring leg", async () => {
        const page = await openPage();
        const req = request([{location: {location: "Denton, TX", title: "Denton"}, stopover: true},
                             {location: {location: "Waco, TX", title: "Waco"}, stopover: true}]);
        const computed = await calc(page, req, 1, 1);
        const second = page.context.encodePolyline([[33.2, -97.1], [31.5, -97.1]]);
        await answer(page, computed, ["", second, ""]);
        // Denton's marker stands where the answer's second leg starts; Waco's where
        // it ends, as the leg after it has no path and leads to a known stop.
        assert.deepEqual(page.polylines().map((l) => l.path.map((p) => [p.lat, p.lng])),
                         [[[32.7767, -96.797], [33.2, -97.1]], [[33.2, -97.1], [31.5, -97.1]],
                          [[31.5, -97.1], [32.7555, -97.3308]]]);
        await page.advance(500);
        assert.deepEqual(sortedMarkers(page), ["A Dallas yard", "B Denton", "C Waco", "D Fort Worth dock"]);
    });

    await t.test("an address stop between two legs without paths has no marker", async () => {
        const page = await openPage();
        const req = request([{location: {location: "Denton, TX", title: "Denton"}, stopover: true}]);
        await answer(page, await calc(page, req, 1, 1), ["", ""]);
        await page.advance(500);
        assert.equal(page.polylines().length, 0);
        assert.deepEqual(sortedMarkers(page), ["A Dallas yard", "B Fort Worth dock"]);
    });

    for (const [tag, polylines] of [["no legs", []], ["a text", "abc"], ["null", null], ["an object", {0: "a"}]]) {
        await t.test("ZERO_RESULTS for " + tag, async () => {
            const page = await openPage();
            const computed = await calc(page, threeStops(), 1, 1);
            page.context.routeCalculated(1, computed.args[3], polylines);
            await page.advance(600);
            assert.deepEqual(page.callsOf("error").map((c) => c.args), [["ZERO_RESULTS"]]);
            assert.equal(page.polylines().length, 0);
        });
    }

    await t.test("an answer for an unknown route does nothing", async () => {
        const page = await openPage();
        page.context.routeCalculated(9, 1, ["_p~iF~ps|U_ulLnnqC"]);
        await page.advance(600);
        assert.equal(page.bridge.calls.length, 0);
        assert.equal(page.polylines().length, 0);
    });
});

test("drawing draggable and fixed routes", async (t) => {
    for (const row of [{drag: true, color: "#4285f4", weight: 6, viaTitle: "Drag to change route; double-click or "
                                                                          + "right-click to remove"},
                       {drag: false, color: "#5f6368", weight: 5, viaTitle: ""}]) {
        await t.test(row.drag ? "draggable" : "fixed", async () => {
            const page = await openPage(row.drag);
            const req = request([{location: {lat: 33.1, lng: -97.0}, stopover: false}, {location: DENTON, stopover: true}]);
            await answer(page, await calc(page, req, 1, 1));
            const lines = page.polylines();
            assert.equal(lines.length, 3);
            for (const line of lines) {
                assert.deepEqual([line.strokeColor, line.strokeWeight, line.strokeOpacity, line.geodesic, line.clickable],
                                 [row.color, row.weight, 1, false, row.drag]);
            }
            const via = page.markers().filter((m) => m.content === "div");
            assert.deepEqual(via.map((m) => [m.title, m.draggable, m.position]),
                             [[row.viaTitle, row.drag, {lat: 33.1, lng: -97.0}]]);
            await page.advance(500);
            assert.deepEqual(sortedMarkers(page), ["A Dallas yard", "B Denton DC", "C Fort Worth dock"]);
            // A click on a leg recalculates a draggable route only.
            page.maps.event.trigger(linesOf(page)[0], "click", {latLng: {lat: 33, lng: -97}});
            assert.equal(page.callsOf("computeRoute").length, row.drag ? 2 : 1);
        });
    }

    await t.test("stop titles: title, else text, else the coordinates", async () => {
        const page = await openPage();
        const req = request([{location: {location: "33.2148,-97.1331"}, stopover: true}],
                            {destination: "32.7555,-97.3308"});
        await answer(page, await calc(page, req, 1, 1));
        page.context.resetMarkers();
        assert.deepEqual(sortedMarkers(page), ["A Dallas yard", "B 33.2148,-97.1331", "C 32.7555,-97.3308"]);
    });
});

test("editing via points", async (t) => {
    async function drawn() {
        const page = await openPage();
        await answer(page, await calc(page, threeStops(), 1, 1));
        page.bridge.calls.length = 0;
        return page;
    }
    const intermediates = (computed) => computed.args[0].intermediates.map((w) => [w.location.latLng.latitude,
                                                                                    w.location.latLng.longitude]);

    await t.test("a click on a leg adds a via point at the leg's place", async () => {
        const page = await drawn();
        page.maps.event.trigger(linesOf(page)[1], "click", {latLng: new page.maps.LatLng(33, -97.2)});
        const [computed] = page.callsOf("computeRoute");
        assert.deepEqual(intermediates(computed), [[33.2148, -97.1331], [33, -97.2]]);
        assert.deepEqual(computed.args[1], [true, false, true]);
        assert.equal(computed.args[4], "OVERVIEW");
        // Before the answer, a click on the first leg as drawn goes before Denton.
        page.maps.event.trigger(linesOf(page)[0], "click", {latLng: {lat: 33, lng: -96.9}});
        assert.deepEqual(intermediates(page.callsOf("computeRoute")[1]), [[33, -96.9], [33.2148, -97.1331], [33, -97.2]]);
    });

    await t.test("the drag handle follows the leg, adds a via point when dropped and leaves the focus", async () => {
        const page = await drawn();
        const line = linesOf(page)[0];
        page.maps.event.trigger(line, "mousemove", {latLng: {lat: 33, lng: -96.9}});
        page.maps.event.trigger(line, "mousemove", {latLng: {lat: 33.1, lng: -96.95}});
        const handles = page.markers().filter((m) => m.title === "Drag to change route");
        assert.deepEqual(handles.map((m) => [m.draggable, m.position]), [[true, {lat: 33.1, lng: -96.95}]]);
        const handle = page.maps.__standIn.map()._markers.filter((m) => m._id === handles[0].id)[0];
        page.standIn.markerElement(handles[0].id).focus();
        page.maps.event.trigger(handle, "dragstart", {latLng: {lat: 33.1, lng: -96.95}});
        page.maps.event.trigger(page.maps.__standIn.map(), "mousemove", {latLng: {lat: 30, lng: -90}});
        assert.equal(page.markers().filter((m) => m.title === "Drag to change route").length, 1,
                     "a handle being dragged stays");
        page.maps.event.trigger(handle, "dragend", {latLng: new page.maps.LatLng(33.3, -96.7)});
        assert.deepEqual(intermediates(page.callsOf("computeRoute")[0]), [[33.3, -96.7], [33.2148, -97.1331]]);
        assert.equal(page.markers().filter((m) => m.title === "Drag to change route").length, 0);
        assert.equal(page.document.activeElement.localName, "gmp-advanced-marker");
        page.frame();
        assert.equal(page.document.activeElement, page.document.body);
    });

    await t.test("moving the mouse off the route hides the handle", async () => {
        const page = await drawn();
        page.maps.event.trigger(linesOf(page)[0], "mouseover", {latLng: {lat: 33, lng: -96.9}});
        page.maps.event.trigger(page.maps.__standIn.map(), "mousemove", {latLng: {lat: 30, lng: -90}});
        assert.equal(page.markers().filter((m) => m.content === "div").length, 0);
        assert.equal(page.callsOf("computeRoute").length, 0);
    });

    for (const gesture of ["dblclick", "contextmenu", "dragend"]) {
        await t.test("a via point's " + gesture, async () => {
            const page = await openPage();
            const req = request([{location: {lat: 33.1, lng: -97.0}, stopover: false}, {location: DENTON, stopover: true}]);
            await answer(page, await calc(page, req, 1, 1));
            page.bridge.calls.length = 0;
            const via = page.maps.__standIn.map()._markers.filter((m) => m._element.firstChild.localName === "div")[0];
            if (gesture === "dragend") {
                page.maps.event.trigger(via, "dragend", {latLng: new page.maps.LatLng(33.05, -96.8)});
            } else {
                const event = via.element.dispatch(gesture);
                assert.equal(event.defaultPrevented, true);
            }
            const [computed] = page.callsOf("computeRoute");
            assert.equal(computed.args[4], "OVERVIEW");
            assert.deepEqual(intermediates(computed), gesture === "dragend" ? [[33.05, -96.8], [33.2148, -97.1331]]
                                                                            : [[33.2148, -97.1331]]);
            const shown = page.markers().filter((m) => m.content === "div").map((m) => m.position);
            assert.deepEqual(shown, gesture === "dragend" ? [{lat: 33.05, lng: -96.8}] : []);
        });
    }

    await t.test("clear() during a drag: the drop changes nothing", async () => {
        const page = await drawn();
        page.maps.event.trigger(linesOf(page)[0], "mousemove", {latLng: {lat: 33, lng: -96.9}});
        const handle = page.maps.__standIn.map()._markers.filter((m) => m.title === "Drag to change route")[0];
        page.maps.event.trigger(handle, "dragstart", {latLng: {lat: 33, lng: -96.9}});
        page.context.clear();
        page.maps.event.trigger(handle, "dragend", {latLng: {lat: 33.3, lng: -96.7}});
        page.maps.event.trigger(handle, "click", {latLng: {lat: 33.3, lng: -96.7}});
        await page.advance(600);
        page.frame();
        assert.equal(page.callsOf("computeRoute").length, 0);
        assert.deepEqual([page.markers().length, page.polylines().length], [0, 0]);
    });
});

test("marker letters, merges and the marker reset", async (t) => {
    const rows = [[0, "A"], [25, "Z"], [26, "AA"], [27, "AB"], [701, "ZZ"], [702, "A"], [-1, ""], [NaN, ""]];
    for (const [index, label] of rows) {
        await t.test("letter of " + index, async () => {
            const page = openSandbox(PAGE, LIBRARY);
            assert.equal(page.context.markerLabel(index), label);
        });
    }

    // Two routes: route 2 drawn first in order; its last stop lies `metres` east of route 1's first.
    for (const [metres, labels] of [[50, ["A 2-a", "B 2-b", "C 1-b"]], [150, ["A 2-a", "B 2-b", "C 1-a", "D 1-b"]]]) {
        await t.test("stops " + metres + " m apart across routes", async () => {
            const page = await openPage();
            const east = metres / (111195 * Math.cos(33 * Math.PI / 180));
            page.context.drawRoutePolylines(["", ""], [{lat: 33, lng: -97, title: "1-a"}, {lat: 33.5, lng: -97, title: "1-b"}],
                                            1, 5, [[[33, -97], [33.5, -97]]]);
            page.context.drawRoutePolylines([], [{lat: 32, lng: -97, title: "2-a"}, {lat: 33, lng: -97 + east, title: "2-b"}],
                                            2, 1, [[[32, -97], [33, -97 + east]]]);
            await page.advance(499);
            assert.equal(page.mapCalls("Map.fitBounds").length, 0);
            await page.advance(1);
            assert.deepEqual(sortedMarkers(page), labels);
            // Both drawings asked for a fit: the one reset fits once, a second reset fits again, a third not.
            const fits = () => page.mapCalls("Map.fitBounds").length;
            assert.equal(fits(), 1);
            page.context.resetMarkers();
            page.context.resetMarkers();
            assert.equal(fits(), 2);
        });
    }

    await t.test("the 27th marker is AA, and clear() starts again at A", async () => {
        const page = await openPage();
        const markers = Array.from({length: 28}, (_, i) => ({lat: 30 + i * 0.01, lng: -97, title: "stop " + i}));
        page.context.drawRoutePolylines([], markers, 3, 0, []);
        page.context.resetMarkers();
        const labels = page.markers().map((m) => m.label);
        assert.deepEqual([labels[25], labels[26], labels[27]], ["Z", "AA", "AB"]);
        page.context.clear();
        page.context.drawRoutePolylines([], [{lat: 31, lng: -96, title: "again"}], 3, 0, []);
        assert.deepEqual(page.markers().map((m) => m.label), ["A"]);
    });
});

test("drawRoutePolylines", async (t) => {
    await t.test("decoded legs, coordinate legs where a polyline is empty, one grey line", async () => {
        const page = await openPage();
        const first = page.context.encodePolyline([[32, -97], [32.5, -97.5]]);
        page.context.drawRoutePolylines([first, "", "", "not a polyline"],
                                        [{lat: 32, lng: -97, title: "A<b>1</b>"}, {lat: NaN, lng: -97, title: "bad"},
                                         {lat: 33, lng: -98}, null],
                                        7, 2, [[], [[32.5, -97.5], [33, -98]], [[33, -98]], [[33, -98], [null, 4]]]);
        const lines = page.polylines();
        assert.equal(lines.length, 1);
        assert.deepEqual(lines[0].path, [{lat: 32, lng: -97}, {lat: 32.5, lng: -97.5}, {lat: 33, lng: -98}]);
        assert.deepEqual([lines[0].strokeColor, lines[0].strokeWeight, lines[0].clickable], ["#5f6368", 5, false]);
        assert.deepEqual(page.markers().map((m) => m.title), ["A<b>1</b>", "33,-98"]);
        // Drawn again, the route's line and markers are replaced.
        page.context.drawRoutePolylines([first], [{lat: 32, lng: -97, title: "only"}], 7, 2, []);
        assert.equal(page.polylines().length, 1);
        assert.deepEqual(page.markers().map((m) => m.title), ["only"]);
        // A calculated answer for the route removes the stored line.
        await answer(page, await calc(page, request(), 7, 2));
        assert.deepEqual(page.polylines().map((l) => l.strokeColor), ["#4285f4"]);
    });
});

test("encoded polyline codec", async (t) => {
    const page = openSandbox(PAGE, LIBRARY);
    const {encodePolyline, decodePolyline} = page.context;

    await t.test("the format's published example", () => {
        const points = [[38.5, -120.2], [40.7, -120.95], [43.252, -126.453]];
        assert.equal(encodePolyline(points), "_p~iF~ps|U_ulLnnqC_mqNvxq`@");
        assert.deepEqual(plain(decodePolyline("_p~iF~ps|U_ulLnnqC_mqNvxq`@")).map((p) => [p.lat, p.lng]), points);
    });

    await t.test("1,000 random points come back rounded to 1e-5", () => {
        let seed = 12345;
        const random = () => (seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648;
        const points = Array.from({length: 1000}, () => ({lat: random() * 180 - 90, lng: random() * 360 - 180}));
        const decoded = decodePolyline(encodePolyline(points));
        assert.equal(decoded.length, 1000);
        decoded.forEach((point, i) => {
            assert.equal(point.lat, Math.round(points[i].lat * 1e5) / 1e5);
            assert.equal(point.lng, Math.round(points[i].lng * 1e5) / 1e5);
        });
    });

    await t.test("points without two finite numbers are left out", () => {
        assert.equal(encodePolyline([[38.5, -120.2], [NaN, 1], [2, Infinity], null, {lat: "1", lng: 2},
                                     {lat: 40.7, lng: -120.95}]),
                     encodePolyline([[38.5, -120.2], [40.7, -120.95]]));
    });

    for (const text of ["_p~iF~ps|U_", "_p~iF", "_p~iF~ps|U\u0000", "~~~~~~~~~~~~~", "_p~iF ~ps|U", 42, null]) {
        await t.test("no points from " + JSON.stringify(text), () => {
            assert.deepEqual(plain(decodePolyline(text)), []);
        });
    }
});

test("free markers", async (t) => {
    await t.test("info shown as text, lines split at <br/>, the title when there is no info", async () => {
        const page = await openPage();
        page.context.addMarker("Truck <i>12</i>", "<b>x</b><br/>Driver: O'Brien & Sons<br/><script>alert(1)</script>",
                               32.7, -96.8);
        page.context.addMarker("Truck 14", "", 32.9, -96.9);
        const [first, second] = page.maps.__standIn.map()._markers;
        assert.equal(first.element.getAttribute("title"), "Truck <i>12</i>");
        page.maps.event.trigger(first, "click");
        const box = page.maps.__standIn.map()._infoWindows[0]._body.firstChild;
        assert.deepEqual(box.childNodes.map((n) => n.nodeType === 3 ? n.data : "<" + n.localName + ">"),
                         ["<b>x</b>", "<br>", "Driver: O'Brien & Sons", "<br>", "<script>alert(1)</script>"]);
        assert.equal(box.querySelectorAll("b").length + box.querySelectorAll("script").length, 0);
        page.maps.event.trigger(second, "click");
        assert.deepEqual(page.infoWindows().map((w) => w.text), ["Truck 14"]);
    });

    await t.test("add again, hide, show and fit", async () => {
        const page = await openPage();
        const fits = () => page.mapCalls("Map.fitBounds").length;
        page.context.fitMarkers();
        assert.equal(fits(), 0, "no markers, no fit");
        page.context.addMarker("T1", "", 32.7, -96.8);
        page.context.addMarker("T2", "", 33.7, -97.8);
        page.context.hideMarker("T1");
        assert.deepEqual(page.markers().map((m) => m.title), ["T2"]);
        assert.equal(fits(), 1);
        page.context.hideMarker("T1");
        page.context.fitMarker("T1");
        assert.equal(fits(), 1, "a hidden marker changes nothing and is not fitted");
        page.context.addMarker("T1", "other", 40, -100);
        assert.deepEqual(page.markers().map((m) => [m.title, m.position]),
                         [["T2", {lat: 33.7, lng: -97.8}], ["T1", {lat: 32.7, lng: -96.8}]]);
        page.context.showMarker("T2");
        page.context.fitMarker("T2");
        page.context.fitMarkers();
        assert.equal(fits(), 3);
        page.context.clear();
        assert.equal(page.markers().length, 0);
    });

    await t.test("titles that name members of plain objects", async () => {
        const page = await openPage();
        for (const title of ["__proto__", "constructor", "toString", "hasOwnProperty"])
            page.context.addMarker(title, "", 32.7, -96.8);
        page.context.hideMarker("__proto__");
        page.context.fitMarker("valueOf");
        page.context.showMarker("__proto__");
        assert.deepEqual(page.markers().map((m) => m.title).sort(),
                         ["__proto__", "constructor", "hasOwnProperty", "toString"]);
    });

    for (const [lat, lon] of [[NaN, 1], [1, Infinity], ["32.7", -96.8], [null, null], [undefined, 3]]) {
        await t.test("no marker at " + JSON.stringify([lat, lon]), async () => {
            const page = await openPage();
            page.context.addMarker("Bad", "", lat, lon);
            page.context.fitMarker("Bad");
            page.context.showMarker("Bad");
            assert.equal(page.markers().length, 0);
        });
    }
});

// Page tests find unplanned calls only while the stand-in refuses them.
test("the stand-in library refuses what it does not define", async (t) => {
    const rows = [
        ["a class", "google.maps.DirectionsService"],
        ["a library", "google.maps.importLibrary('places')"],
        ["a map method", "google.maps.__standIn.map().setOptions({})"],
        ["a map option", "new google.maps.Map(document.getElementById('map-canvas'), {tilt: 45})"],
        ["a polyline option", "new google.maps.Polyline({editable: true})"],
        ["a marker option", "new AdvancedMarkerElement({gmpClickable: true})"],
        ["an event", "google.maps.event.addListener(new google.maps.Polyline({}), 'drag', function() {})"],
        ["a position that is not one", "new google.maps.Polyline({path: [{lat: NaN, lng: 1}]})"],
        ["marker content that is markup", "new AdvancedMarkerElement({content: '<b>A</b>'})"],
        ["an assignment", "google.maps.__standIn.map().zoom = 3"],
    ];
    for (const [tag, expression] of rows) {
        await t.test(tag, async () => {
            const page = await openPage();
            assert.throws(() => vm.runInContext(expression, page.context), /google.maps stand-in/);
        });
    }
});
