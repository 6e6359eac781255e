// The Trimble map page's script, taken from the built page and run with the
// stand-in's ALKMaps library (pagesandbox.js), whose services are answered here
// (straight legs, reports the tests shape) on the sandbox clock: guides and
// their budgets, reconciliation of stop points, the route object and its leg
// metrics, state-report checks, stale tokens, the edit protocol, lettered and
// free markers, locked routes and bad input.
// Run by ctest: node --test trimblemappage.test.js
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const path = require("node:path");
const vm = require("node:vm");
const {openSandbox, plain} = require("./pagesandbox.js");

const PAGE = process.env.TMS_TRIMBLE_MAP_PAGE
             || path.join(__dirname, "../../../build/res/html/maps/trimble_maps.html");
const LIBRARY = process.env.TMS_TRIMBLE_MAPS_LIBRARY || path.join(__dirname, "../../../server/maps/trimblemaps.js");

const DALLAS = {lat: 32.7767, lon: -96.797, waypoint: true, title: "Dallas yard"};
const OKC = {lat: 35.4676, lon: -97.5164, waypoint: true, title: "OKC dock"};
const WICHITA = {lat: 37.6872, lon: -97.3301, waypoint: true, title: "Wichita DC"};

function miles(a, b) {
    const rad = Math.PI / 180;
    const h = Math.sin((b.lat - a.lat) * rad / 2) ** 2
              + Math.cos(a.lat * rad) * Math.cos(b.lat * rad) * Math.sin((b.lon - a.lon) * rad / 2) ** 2;
    return Math.round(2 * 3958.8 * Math.atan2(Math.sqrt(h), Math.sqrt(1 - h)) * 12) / 10;
}

// A state report of lines [code, total, toll, tolls].
function stateReport(lines) {
    return [{StateReportLines: lines.map(([code, total, toll, tolls]) => ({StCntry: code, Total: total, Toll: toll,
                                                                          Tolls: tolls}))}];
}

const TEXAS_REPORT = stateReport([["TX", 100, 0, 0], ["US", 100, 0, 0], ["TOTAL", 100, 0, 0]]);

// The services answered here: "route" with straight legs through three inner
// points and the mileage report, "reports" with page.reports(body) (default
// TEXAS_REPORT), "geocode" from page.places. page.held keeps async answers back.
function installServices(page) {
    page.reportBodies = [];
    page.routeBodies = [];
    page.reports = () => ({status: 200, answer: TEXAS_REPORT});
    page.places = {};
    page.hold = false;
    page.held = [];
    page.context.ALKMaps.__standIn.transport = (service, body, async, done) => {
        const answer = () => {
            if (service === "route") {
                page.routeBodies.push(plain(body));
                const stops = body.stops;
                const legs = stops.slice(1).map((end, i) => [0, 1, 2, 3, 4].map((k) => [
                    stops[i].lat + (end.lat - stops[i].lat) * k / 4, stops[i].lon + (end.lon - stops[i].lon) * k / 4]));
                const lines = stops.map((stop, i) => ({Stop: {Coords: {Lat: stop.lat.toFixed(6), Lon: stop.lon.toFixed(6)}},
                                                       LMiles: i === 0 ? 0 : miles(stops[i - 1], stop)}));
                return {status: 200, answer: {legs: legs, reports: [{MileageReportLines: lines}]}};
            }
            if (service === "reports") {
                page.reportBodies.push(plain(body));
                return page.reports(body);
            }
            const found = page.places[body.address.searchString];
            return found ? {status: 200, answer: [{Coords: {Lat: String(found.lat), Lon: String(found.lon)}}]}
                         : {status: 404, answer: null, text: "The address could not be found."};
        };
        const deliver = () => {
            const a = answer();
            done(a.status, a.answer, a.text !== undefined ? a.text : JSON.stringify(a.answer));
        };
        if (!async)
            deliver();
        else if (page.hold)
            page.held.push(deliver);
        else
            page.context.setTimeout(deliver, 0);
    };
}

async function openPage(key) {
    const page = openSandbox(PAGE, LIBRARY, true);
    installServices(page);
    page.fireLoad();
    await page.advance(0);
    assert.equal(page.document.title, "Loaded");
    page.context.initializeMaps(key === undefined ? "trimble-key" : key);
    page.bridge.calls.length = 0;
    return page;
}

function alk(page) {
    return page.context.ALKMaps.__standIn;
}

function mapCalls(page, name) {
    return plain(alk(page).calls.filter((call) => call.name === name));
}

function routes(page) {
    return page.callsOf("routeChanged").map((call) => call.args[0]);
}

function errors(page) {
    return page.callsOf("error").map((call) => call.args[0]);
}

async function calc(page, stops, routeId, extra) {
    const o = Object.assign({fallback: null, order: routeId, polylines: null, locked: false}, extra || {});
    page.context.calcRoute(plain(stops), routeId, o.fallback, o.order, o.polylines, o.locked);
    await page.advance(0);
}

test("initializeMaps blocks the context menu, sets the key and centres the map", async () => {
    const page = await openPage("the-key");
    assert.equal(page.document.title, "Initialized");
    assert.equal(page.context.ALKMaps.APIKey, "the-key");
    assert.equal(page.document.oncontextmenu(), false);
    const centre = mapCalls(page, "setCenter")[0].args;
    assert.equal(centre[1], 3);
    const lonLat = new page.context.ALKMaps.LonLat(centre[0].lon, centre[0].lat)
        .transform(new page.context.ALKMaps.Projection("EPSG:3857"), new page.context.ALKMaps.Projection("EPSG:4326"));
    assert.ok(Math.abs(lonLat.lon + 96) < 1e-9 && Math.abs(lonLat.lat - 35) < 1e-9);
    // The program's option assignments run in the same text.
    vm.runInContext("initializeMaps('k'); highwayOnly=true; avoidTolls=true; bordersClose=false; typeRouting=1; hazMatType=2", page.context);
    await calc(page, [DALLAS, OKC], 1);
    assert.deepEqual(mapCalls(page, "addRoute")[0].args[0].routeOptions,
                     {highwayOnly: true, tollDiscourage: true, distUnits: 0, bordersOpen: true, routingType: 1,
                      hazMatType: [2]});
    await page.advance(0);
    const report = page.reportBodies[0];
    assert.deepEqual(report.options, {HighwayOnly: true, TollRoads: 1, DistanceUnits: 0, BordersOpen: true,
                                      RoutingType: 1, HazMatTypes: [2]});
    assert.deepEqual(report.reportOptions, {reportFmt: "JSON", UseTollData: true});
    assert.equal(report.dataVersion, "Current");
    assert.equal(report.reportType, "State");
    assert.deepEqual(report.stops, [{Coords: {Lat: "32.7767", Lon: "-96.797"}}, {Coords: {Lat: "35.4676", Lon: "-97.5164"}}]);
});

test("without the library the page says so and stays uninitialized", async () => {
    const page = openSandbox(PAGE, LIBRARY, false);
    page.fireLoad();
    await page.advance(0);
    page.context.initializeMaps("key");
    assert.equal(page.document.title, "Loaded");
    assert.deepEqual(errors(page), ["The Trimble Maps library could not be loaded."]);
    page.context.calcRoute([DALLAS, OKC], 1, null, 1, null, false);
    page.context.addMarker("Truck", "", 35, -97);
    page.context.clear();
});

test("the page's own defaults ask for tolls allowed and closed borders", async () => {
    const page = await openPage();
    await calc(page, [DALLAS, OKC], 1);
    assert.deepEqual(mapCalls(page, "addRoute")[0].args[0].routeOptions,
                     {highwayOnly: false, tollDiscourage: false, distUnits: 0, bordersOpen: false, routingType: 0,
                      hazMatType: [0]});
    assert.deepEqual(mapCalls(page, "addRoute")[0].args[0].reportOptions, {type: "state", format: "json"});
    assert.deepEqual(mapCalls(page, "Layer.Routing")[0].args, ["Route Layer", {draggable: true, dragQueueSize: 1000}]);
    await page.advance(0);
    assert.equal(page.reportBodies[0].options.TollRoads, 3);
});

// Stops along a line from Dallas north, n of them.
function stopsAlong(n) {
    return Array.from({length: n}, (_, i) => ({lat: 32 + i * 0.1, lon: -97, waypoint: true, title: "S" + i}));
}

function candidatesPolyline(page, from, to, inner) {
    const points = [[from.lat, from.lon]];
    for (let i = 1; i <= inner; ++i)
        points.push([from.lat + (to.lat - from.lat) * i / (inner + 1), from.lon + (to.lon - from.lon) * i / (inner + 1)]);
    points.push([to.lat, to.lon]);
    return page.context.encodePolyline(points);
}

test("route guides: budget 23 minus the intermediate stops, spread over the candidates", async (t) => {
    const cases = [
        {name: "25 stops leave no budget", stops: 25, inner: 5, guides: 0},
        {name: "24 stops leave one guide", stops: 24, inner: 5, guides: 1},
        {name: "3 stops take at most 22", stops: 3, inner: 30, guides: 22},
        {name: "2 stops take at most 23", stops: 2, inner: 40, guides: 23},
        {name: "fewer candidates than budget take them all", stops: 3, inner: 4, guides: 8}
    ];
    for (const c of cases) {
        await t.test(c.name, async () => {
            const page = await openPage();
            const stops = stopsAlong(c.stops);
            const polylines = stops.slice(1).map((end, i) => candidatesPolyline(page, stops[i], end, c.inner));
            const result = plain(page.context.withRouteGuides(plain(stops), polylines));
            const guides = result.filter((p) => p.routeGuide);
            assert.equal(guides.length, c.guides);
            guides.forEach((g) => assert.equal(g.waypoint, false));
            assert.deepEqual(result.filter((p) => !p.routeGuide), stops);
            // Every guide lies between the two stops of its segment.
            for (let i = 1; i < result.length; ++i)
                assert.ok(result[i].lat > result[i - 1].lat);
        });
    }
    await t.test("of 10 candidates a budget of 4 takes 2, 4, 6 and 8", async () => {
        const page = await openPage();
        // 21 stops leave a budget of 4; only the first segment has a polyline.
        const stops = [{lat: 30, lon: -97, waypoint: true}, {lat: 31.1, lon: -97, waypoint: true}]
            .concat(stopsAlong(19).map((stop) => Object.assign(stop, {lat: stop.lat + 10})));
        const lines = [candidatesPolyline(page, stops[0], stops[1], 10)];
        const guides = plain(page.context.withRouteGuides(plain(stops), lines)).filter((p) => p.routeGuide);
        assert.deepEqual(guides.map((g) => Math.round((g.lat - 30) * 10)), [3, 5, 7, 9]);
    });
});

test("reconciliation of stop points with the mileage report", async (t) => {
    const report = (points) => points.map((p) => ({lat: p[0], lon: p[1]}));
    const stored = (points) => points.map((p, i) => ({lat: p[0], lon: p[1], waypoint: p[2] !== false,
                                                       routeGuide: false, title: "T" + i}));
    const cases = [
        {name: "none stored", stored: null, report: [[1, 1], [2, 2]],
         expect: [[1, 1, true], [2, 2, true]]},
        {name: "one added", stored: [[1, 1], [3, 3]], report: [[1, 1], [2, 2], [3, 3]],
         expect: [[1, 1, true], [2, 2, false], [3, 3, true]]},
        {name: "two removed", stored: [[1, 1], [2, 2], [2.5, 2.5], [3, 3]], report: [[1, 1], [3, 3]],
         expect: [[1, 1, true], [3, 3, true]]},
        {name: "moved", stored: [[1, 1], [2, 2, false], [3, 3]], report: [[1, 1], [2.2, 2.1], [3, 3]],
         expect: [[1, 1, true], [2.2, 2.1, false], [3, 3, true]]}
    ];
    for (const c of cases) {
        await t.test(c.name, async () => {
            const page = await openPage();
            if (c.stored)
                page.context.stopPointsMap["4"] = stored(c.stored);
            const points = plain(page.context.reconcileStopPoints("4", report(c.report)));
            assert.deepEqual(points.map((p) => [p.lat, p.lon, p.waypoint]), c.expect);
        });
    }
});

test("a two-stop route comes back with its polylines, distances and miles per state", async () => {
    const page = await openPage();
    page.reports = () => ({status: 200, answer: stateReport([["TX", 150.5, 10, 2.5], ["OK", 60, 5, 1.25],
                                                              ["US", 210.5, 15, 3.75], ["TOTAL", 210.5, 15, 3.75]])});
    await calc(page, [DALLAS, OKC], 7);
    await page.advance(0);
    assert.deepEqual(page.callsOf("routeCalculationStarted").map((c) => c.args), [[7]]);
    const [route] = routes(page);
    assert.deepEqual(route._stopPoints, [{lat: 32.7767, lon: -96.797, waypoint: true},
                                         {lat: 35.4676, lon: -97.5164, waypoint: true}]);
    assert.equal(route._routePolylines.length, 1);
    const decoded = plain(page.context.decodePolyline(route._routePolylines[0]));
    assert.equal(decoded.length, 5);
    assert.deepEqual(decoded[0], {lat: 32.7767, lng: -96.797});
    assert.deepEqual(route._routePolylineDistances, [miles(DALLAS, OKC)]);
    assert.deepEqual(route._legMetrics, [{milesPerState: {TX: 150.5, OK: 60}, tollDistance: 15, tollCost: 3.75}]);
    assert.equal(route.MileageReportLines.length, 2);
    assert.deepEqual(page.callsOf("routeChanged")[0].args[1], 7);
    // Stop handles are hidden: only via points show one.
    assert.deepEqual(plain(alk(page).handleIcons(7)), ["1x1", "1x1"]);
    assert.deepEqual(errors(page), []);
});

test("legs merge across guides, with one state report per stop-to-stop segment", async () => {
    const page = await openPage();
    const polylines = [candidatesPolyline(page, DALLAS, OKC, 1), candidatesPolyline(page, OKC, WICHITA, 1)];
    await calc(page, [DALLAS, OKC, WICHITA], 2, {polylines: polylines});
    assert.equal(mapCalls(page, "addRoute")[0].args[0].stops.length, 5);
    await page.advance(0);
    const [route] = routes(page);
    assert.equal(route._stopPoints.length, 3);
    assert.equal(route._routePolylines.length, 2);
    assert.equal(route._routePolylineDistances.length, 2);
    const first = plain(page.context.decodePolyline(route._routePolylines[0]));
    assert.deepEqual(first[0], {lat: 32.7767, lng: -96.797});
    assert.deepEqual(first[first.length - 1], {lat: 35.4676, lng: -97.5164});
    // No consecutive duplicates where the legs meet at the guide.
    for (let i = 1; i < first.length; ++i)
        assert.notDeepEqual(first[i], first[i - 1]);
    const lines = route.MileageReportLines;
    assert.ok(Math.abs(route._routePolylineDistances[0] - (lines[1].LMiles + lines[2].LMiles)) < 1e-9);
    assert.equal(page.reportBodies.length, 2);
    assert.equal(page.reportBodies[0].stops.length, 3);  // the guide rides along
    assert.equal(route._legMetrics.length, 2);
});

test("state reports that are incomplete or invalid send no route", async (t) => {
    const cases = [
        {name: "no total line", answer: stateReport([["TX", 100, 0, 0], ["OK", 50, 0, 0]]),
         error: "Trimble did not return a complete state report."},
        {name: "no state lines at all", answer: [{MileageReportLines: []}],
         error: "Trimble did not return a complete state report."},
        {name: "a negative toll", answer: stateReport([["TX", 100, 0, 0], ["TOTAL", 100, 5, -1]]),
         error: "Trimble returned invalid mileage or toll data."},
        {name: "non-finite miles", answer: [{StateReportLines: [{StCntry: "TX", Total: "Infinity", Toll: 0, Tolls: 0},
                                                                {StCntry: "TOTAL", Total: 1, Toll: 0, Tolls: 0}]}],
         error: "Trimble returned invalid mileage or toll data."},
        {name: "an empty toll cost", answer: [{StateReportLines: [{StCntry: "TOTAL", Total: 1, Toll: 0, Tolls: ""}]}],
         error: "Trimble returned invalid mileage or toll data."},
        {name: "a line without a state", answer: [{StateReportLines: [{Total: 1}, {StCntry: "TOTAL", Total: 1, Toll: 0,
                                                                                   Tolls: 0}]}],
         error: "Trimble returned invalid mileage or toll data."},
        {name: "a report that is no object", answer: ["nonsense"],
         error: "Trimble did not return a complete state report."},
        {name: "a failure with a response text", status: 500, text: "Report service down",
         error: "Report service down"},
        {name: "a failure without any text", status: 500, text: "", error: "Unable to calculate Trimble segment reports."}
    ];
    for (const c of cases) {
        await t.test(c.name, async () => {
            const page = await openPage();
            let asked = 0;
            // The second segment's report is the faulty one: nothing of the first is sent either.
            page.reports = () => (++asked === 1 ? {status: 200, answer: TEXAS_REPORT}
                                                : {status: c.status || 200, answer: c.status ? null : c.answer,
                                                   text: c.text});
            await calc(page, [DALLAS, OKC, WICHITA], 3);
            await page.advance(0);
            assert.deepEqual(errors(page), [c.error]);
            assert.deepEqual(routes(page), []);
            assert.equal(page.callsOf("routeCalculationStarted").length, 1);
        });
    }
    await t.test("lines TX, OK, US and TOTAL count TX and OK only, summed per code", async () => {
        const page = await openPage();
        page.reports = () => ({status: 200, answer: [{MileageReportLines: []}, {StateReportLines: [
            {StCntry: "TX", Total: 10, Toll: 0, Tolls: 0}, {StCntry: "OK", Total: 4, Toll: 0, Tolls: 0},
            {StCntry: "TX", Total: 2.5, Toll: 0, Tolls: 0}, {StCntry: "US", Total: 16.5, Toll: 0, Tolls: 0},
            {StCntry: "Tx", Total: 1, Toll: 0, Tolls: 0}, {StCntry: "TOTAL", Total: 16.5, Toll: 1.5, Tolls: 0}]}]});
        await calc(page, [DALLAS, OKC], 1);
        await page.advance(0);
        assert.deepEqual(routes(page)[0]._legMetrics, [{milesPerState: {TX: 12.5, OK: 4}, tollDistance: 1.5, tollCost: 0}]);
    });
});

test("a newer calculation makes the older one's reports stale", async () => {
    const page = await openPage();
    page.hold = true;
    await calc(page, [DALLAS, OKC], 5);
    page.held.shift()();             // the route answer of the first calculation
    await page.advance(0);
    assert.equal(page.held.length, 1);  // its first report is on the way
    await calc(page, [DALLAS, WICHITA], 5);
    page.hold = false;
    page.held.splice(0).forEach((deliver) => deliver());
    await page.advance(0);
    const sent = routes(page);
    assert.equal(sent.length, 1);
    assert.deepEqual(sent[0]._stopPoints[1], {lat: 37.6872, lon: -97.3301, waypoint: true});
    assert.equal(page.reportBodies.length, 2);
});

test("dragging a leg adds a via point, a recalculation and a report for each new leg", async () => {
    const page = await openPage();
    await calc(page, [DALLAS, OKC], 1);
    await page.advance(0);
    assert.equal(alk(page).dragLeg(1, 0, 34, -98), true);
    assert.equal(page.callsOf("routeEditStarted").length, 1);
    await page.advance(0);
    const [, dragged] = routes(page);
    assert.deepEqual(dragged._stopPoints.map((p) => p.waypoint), [true, false, true]);
    assert.deepEqual(dragged._stopPoints[1], {lat: 34, lon: -98, waypoint: false});
    assert.equal(dragged._routePolylines.length, 2);
    assert.equal(dragged._routePolylineDistances.length, 2);
    assert.equal(dragged._legMetrics.length, 2);
    assert.deepEqual(plain(alk(page).handleIcons(1)), ["1x1", null, "1x1"]);
    // The result ended the edit: the timeout sends nothing.
    await page.advance(30000);
    assert.equal(page.callsOf("routeEditCancelled").length, 0);
});

test("an edit without a result is cancelled after 30000 ms", async () => {
    const page = await openPage();
    await calc(page, [DALLAS, OKC], 1);
    await page.advance(0);
    page.hold = true;
    alk(page).dragLeg(1, 0, 34, -98);
    await page.advance(29999);
    assert.equal(page.callsOf("routeEditCancelled").length, 0);
    alk(page).dragLeg(1, 0, 34.5, -98);  // a new drag restarts the timer
    await page.advance(29999);
    assert.equal(page.callsOf("routeEditCancelled").length, 0);
    await page.advance(1);
    assert.equal(page.callsOf("routeEditCancelled").length, 1);
    assert.equal(page.callsOf("routeEditStarted").length, 2);
});

test("a drag the program refuses is undone and reported as cancelled", async () => {
    const page = await openPage();
    await calc(page, [DALLAS, OKC], 1);
    await page.advance(0);
    page.bridge.drag = false;
    alk(page).dragLeg(1, 0, 34, -98);
    await page.advance(0);
    assert.equal(mapCalls(page, "undoDrag").length, 1);
    assert.equal(page.callsOf("routeEditCancelled").length, 1);
    assert.equal(routes(page).length, 1);
    // The first result of a calculation is taken even when dragging is off.
    await calc(page, [DALLAS, OKC], 1);
    await page.advance(0);
    assert.equal(routes(page).length, 2);
});

test("a drag that starts on a stop is cancelled; one on a via point is not", async () => {
    const page = await openPage();
    await calc(page, [DALLAS, OKC], 1);
    await page.advance(0);
    assert.equal(alk(page).dragStop(1, 0, 33, -97), false);
    assert.equal(mapCalls(page, "dragCancelled").length, 1);
    assert.equal(page.callsOf("routeEditStarted").length, 0);
    alk(page).dragLeg(1, 0, 34, -98);
    await page.advance(0);
    assert.equal(alk(page).dragStop(1, 1, 34.2, -98.1), true);
    await page.advance(0);
    assert.deepEqual(routes(page).pop()._stopPoints[1], {lat: 34.2, lon: -98.1, waypoint: false});
});

test("route markers: lettered in route order, close ones skipped, titles escaped", async () => {
    const page = await openPage();
    // Route 2's start lies about 50 m from route 1's end.
    page.context.drawRoutePolylines([], [{lat: 35.4676, lon: -97.5164, title: "OKC <north> & \"gate\""},
                                         {lat: 37.6872, lon: -97.3301}], 2, 2, [], false);
    page.context.drawRoutePolylines([], [{lat: 32.7767, lon: -96.797, title: "Dallas\nDock 4"},
                                         {lat: 35.4680, lon: -97.5164, title: "OKC"}], 1, 1, [], false);
    const markers = plain(alk(page).markers());
    assert.deepEqual(markers.map((m) => [m.lat, m.lon]), [[32.7767, -96.797], [35.468, -97.5164], [37.6872, -97.3301]]);
    assert.deepEqual(markers[0].size, [27, 43]);
    assert.deepEqual(markers[0].offset, [-13, -43]);
    const labels = markers.map((m) => /%3E([A-Z]+)%3C%2Ftext/.exec(m.icon)[1]);
    assert.deepEqual(labels, ["A", "B", "C"]);
    assert.equal(alk(page).click(0), '<div class="marker-info">Dallas<br/>Dock 4</div>');
    assert.equal(alk(page).click(2), '<div class="marker-info">37.68720,-97.33010</div>');
    // A title with markup, when its route comes first.
    page.context.drawRoutePolylines([], [{lat: 35.4676, lon: -97.5164, title: "OKC <north> & \"gate\" 'b'"}], 2, 0, [],
                                    false);
    assert.equal(alk(page).click(0),
                 '<div class="marker-info">OKC &lt;north&gt; &amp; &quot;gate&quot; &#39;b&#39;</div>');
});

test("locked routes draw stored polylines, else their coordinate legs", async () => {
    const page = await openPage();
    const line = page.context.encodePolyline([[32.7767, -96.797], [33.5, -97], [35.4676, -97.5164]]);
    page.context.drawRoutePolylines([line, "", "!!broken"], [{lat: 32.7767, lon: -96.797, title: "A"}], 1, 1,
                                    [[], [[35.4676, -97.5164], [37.6872, -97.3301]], [[1, 1]]], false);
    const lines = plain(alk(page).lockedLines());
    assert.deepEqual(lines.map((l) => l.points.length), [3, 2]);
    assert.deepEqual(lines[0].style, {strokeColor: "#5f6368", strokeOpacity: 1, strokeWidth: 5});
    assert.equal(mapCalls(page, "zoomToExtent").length, 1);
    // Drawing again replaces the route's features.
    page.context.drawRoutePolylines([line], [], 1, 1, [], true);
    assert.equal(plain(alk(page).lockedLines()).length, 1);
});

test("without a key a locked route is drawn straight and the error is reported", async () => {
    const page = await openPage("");
    await calc(page, [DALLAS, {lat: 34, lon: -97, waypoint: false, routeGuide: true}, OKC, WICHITA], 1, {locked: true});
    assert.deepEqual(errors(page), ["API Key is empty!"]);
    assert.deepEqual(plain(alk(page).lockedLines()).map((l) => l.points), [
        [[32.7767, -96.797], [35.4676, -97.5164]], [[35.4676, -97.5164], [37.6872, -97.3301]]]);
    assert.equal(plain(alk(page).markers()).length, 3);
    assert.equal(mapCalls(page, "addRoute").length, 0);
    assert.equal(page.document.title, "");
});

test("a failed calculation retries once from the fallback stops, without guides", async () => {
    const page = await openPage();
    let routeAnswers = 0;
    const original = alk(page).transport;
    alk(page).transport = (service, body, async, done) => {
        if (service === "route" && ++routeAnswers === 1)
            return page.context.setTimeout(() => done(500, null, "No route between these stops"), 0);
        return original(service, body, async, done);
    };
    const polylines = [candidatesPolyline(page, DALLAS, OKC, 3)];
    await calc(page, [DALLAS, OKC], 1, {fallback: [DALLAS, WICHITA], polylines: polylines});
    await page.advance(0);
    const added = mapCalls(page, "addRoute");
    assert.equal(added.length, 2);
    assert.equal(added[0].args[0].stops.length, 5);
    assert.equal(added[1].args[0].stops.length, 2);
    assert.deepEqual(errors(page), []);
    assert.equal(routes(page)[0]._stopPoints[1].lat, 37.6872);
    // Without a fallback the failure's text is the error.
    routeAnswers = 0;
    await calc(page, [DALLAS, OKC], 1);
    assert.deepEqual(errors(page), ["No route between these stops"]);
});

test("stops without coordinates are geocoded; a failed one stops the calculation", async () => {
    const page = await openPage();
    page.places["Tulsa, OK"] = {lat: 36.154, lon: -95.9928};
    await calc(page, [DALLAS, {searchString: "Tulsa, OK", waypoint: true}], 1);
    await page.advance(0);
    assert.deepEqual(routes(page)[0]._stopPoints[1], {lat: 36.154, lon: -95.9928, waypoint: true});
    await calc(page, [DALLAS, {searchString: "Atlantis", waypoint: true}], 2);
    assert.deepEqual(errors(page), ["The address could not be found."]);
    assert.equal(mapCalls(page, "addRoute").length, 1);
});

test("bad input gives a page error or nothing, never an exception or partial metrics", async (t) => {
    const cases = [
        {name: "an empty stop list", run: (page) => page.context.calcRoute([], 1, null, 1, null, false),
         error: "Error: Please set at least 2 locations."},
        {name: "stops that are not objects", run: (page) => page.context.calcRoute("nonsense", 1, null, 1, null, false),
         error: "Error: Please set at least 2 locations."},
        {name: "LMiles as text", mileage: (lines) => { lines[1].LMiles = "12.5"; },
         error: "Trimble returned invalid mileage or toll data."},
        {name: "a mileage line without coordinates", mileage: (lines) => { delete lines[1].Stop; },
         error: "Trimble returned invalid mileage or toll data."},
        {name: "undecodable polylines", run: (page) => page.context.drawRoutePolylines(["~~~", null, 5], [], 1, 1, null,
                                                                                        false),
         error: null}
    ];
    for (const c of cases) {
        await t.test(c.name, async () => {
            const page = await openPage();
            if (c.mileage) {
                const original = alk(page).transport;
                alk(page).transport = (service, body, async, done) => original(service, body, async, (s, answer, text) => {
                    if (service === "route")
                        c.mileage(answer.reports[0].MileageReportLines);
                    done(s, answer, text);
                });
                await calc(page, [DALLAS, OKC], 1);
            } else {
                c.run(page);
            }
            await page.advance(0);
            assert.deepEqual(errors(page), c.error ? [c.error] : []);
            assert.deepEqual(routes(page), []);
            assert.deepEqual(plain(alk(page).lockedLines()), []);
        });
    }
});

test("free markers: shown again by title, info as text with line breaks", async () => {
    const page = await openPage();
    page.context.addMarker("Truck 12", "Driver: A <b>&amp;</b> B<br/>Load 7", 35, -97);
    page.context.addMarker("Truck 12", "other", 10, 10);
    page.context.addMarker("Truck 9", "", 36, -96);
    let markers = plain(alk(page).markers());
    assert.equal(markers.length, 2);
    assert.deepEqual(markers[0].size, [30, 30]);
    assert.equal(alk(page).click(0), '<div class="marker-info">Driver: A &lt;b&gt;&amp;amp;&lt;/b&gt; B<br/>Load 7</div>');
    assert.equal(alk(page).click(1), '<div class="marker-info">Truck 9</div>');
    page.context.hideMarker("Truck 12");
    assert.equal(plain(alk(page).markers()).length, 1);
    page.context.addMarker("Truck 12", "", 0, 0);
    markers = plain(alk(page).markers());
    assert.deepEqual(markers.map((m) => [m.lat, m.lon]).sort(), [[35, -97], [36, -96]]);
    page.context.clear();
    assert.equal(plain(alk(page).markers()).length, 0);
});

test("clear ends an edit silently and forgets the routes", async () => {
    const page = await openPage();
    await calc(page, [DALLAS, OKC], 1);
    await page.advance(0);
    page.hold = true;
    alk(page).dragLeg(1, 0, 34, -98);
    page.context.clear();
    assert.ok(mapCalls(page, "removeRoute").some((c) => c.args[0] === "1"));
    page.hold = false;
    page.held.splice(0).forEach((deliver) => deliver());
    await page.advance(30000);
    assert.equal(page.callsOf("routeEditCancelled").length, 0);
    assert.equal(routes(page).length, 1);
    assert.equal(plain(alk(page).markers()).length, 0);
    page.context.disableDragging();
    assert.deepEqual(mapCalls(page, "setDraggable")[0].args, [false]);
});
