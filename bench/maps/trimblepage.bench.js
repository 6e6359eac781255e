// The Trimble map page's work on a route result: a 20-stop route with 10,000
// leg points reconciled with its mileage report, its legs merged into one
// encoded polyline per segment and their distances summed, against decoding the
// same polylines in the same run. Prints both times and their ratio (the
// processing should stay within twice the decoding); TMS_BENCH_SMOKE=1 runs a
// short pass. Run: node bench/maps/trimblepage.bench.js
"use strict";

const path = require("node:path");
const {openSandbox} = require("../../tests/maps/pagescripts/pagesandbox.js");

const PAGE = process.env.TMS_TRIMBLE_MAP_PAGE || path.join(__dirname, "../../build/res/html/maps/trimble_maps.html");
const LIBRARY = process.env.TMS_TRIMBLE_MAPS_LIBRARY || path.join(__dirname, "../../server/maps/trimblemaps.js");
const STOPS = 20;
const LEG_POINTS = 10000;
const smoke = process.env.TMS_BENCH_SMOKE === "1";

async function main() {
    const page = openSandbox(PAGE, LIBRARY, true);
    const alk = page.context.ALKMaps.__standIn;
    const perLeg = Math.floor(LEG_POINTS / (STOPS - 1));
    let lines = null;
    alk.transport = (service, body, async, done) => {
        const stops = body.stops;
        const legs = stops.slice(1).map((end, i) => Array.from({length: perLeg}, (_, k) => [
            stops[i].lat + (end.lat - stops[i].lat) * k / (perLeg - 1) + Math.sin(k) * 1e-3,
            stops[i].lon + (end.lon - stops[i].lon) * k / (perLeg - 1)]));
        lines = stops.map((stop, i) => ({Stop: {Coords: {Lat: stop.lat.toFixed(6), Lon: stop.lon.toFixed(6)}},
                                         LMiles: i === 0 ? 0 : 10}));
        page.context.setTimeout(() => done(200, {legs: legs, reports: [{MileageReportLines: lines}]}, ""), 0);
    };
    page.fireLoad();
    await page.advance(0);
    page.context.initializeMaps("bench-key");
    const stops = Array.from({length: STOPS}, (_, i) => ({lat: 30 + i * 0.3, lon: -97 + i * 0.1, waypoint: true}));
    page.bridge.drag = false;
    page.context.calcRoute(stops, 1, null, 1, null, true);
    await page.advance(0);
    const c = page.context;
    const reportStops = c.reportStops(lines);
    const polylines = c.drawnLegPolylines("1", c.stopPointsMap["1"]);

    // The fastest of several rounds: the machine's other work only ever adds time.
    const rounds = smoke ? 2 : 40;
    const time = (work) => {
        work();
        let best = Infinity;
        for (let r = 0; r < rounds; ++r) {
            const start = process.hrtime.bigint();
            work();
            best = Math.min(best, Number(process.hrtime.bigint() - start) / 1e6);
        }
        return best;
    };
    const processing = time(() => {
        const points = c.reconcileStopPoints("1", reportStops);
        c.drawnLegPolylines("1", points);
        c.drawnLegDistances(lines, points);
    });
    const decoding = time(() => polylines.forEach((line) => c.decodePolyline(line)));
    const ratio = processing / decoding;
    console.log(`route result of ${STOPS} stops, ${perLeg * (STOPS - 1)} leg points: processing ${processing.toFixed(2)} ms,`
                + ` decoding ${decoding.toFixed(2)} ms, ratio ${ratio.toFixed(2)}`);
    if (!smoke && ratio > 2)
        process.exitCode = 1;
}

main().catch((error) => {
    console.error(error);
    process.exitCode = 1;
});
