// The stand-in's Trimble Maps library (ALKMaps 1.2), served at "/maps/trimble.js":
// the part of ALKMaps the client's Trimble map page calls, drawn on an SVG inside
// the map element in spherical Mercator (no tiles). Routes, geocoding and state
// reports come from the stand-in's services beside this script ("route",
// "geocode", "reports" under SERVICE_BASE); a test replaces the transport. Every
// call is recorded in ALKMaps.__standIn.calls, and anything this library does not
// define (a name, an option) throws, so page tests find calls nobody planned for.
(function(global) {
"use strict";

var SERVICE_BASE = "@SERVICE_BASE@";
var document = global.document;
var calls = [];
var nextId = 1;
var currentMap = null;
var EARTH_RADIUS = 6378137;
var MAX_RESOLUTION = 156543.03392804097;

function fail(what) {
    throw new Error("ALKMaps stand-in: " + what + " is not defined");
}

function snapshot(value, depth) {
    if (value === null || typeof value !== "object" && typeof value !== "function")
        return value === undefined ? null : value;
    if (typeof value === "function")
        return "[function]";
    if ("_standInName" in value)
        return "[" + value._standInName + "#" + value._id + "]";
    if ((depth || 0) > 5)
        return "[...]";
    if (Array.isArray(value))
        return value.map(function(item) { return snapshot(item, (depth || 0) + 1); });
    var copy = {};
    Object.keys(value).forEach(function(key) { copy[key] = snapshot(value[key], (depth || 0) + 1); });
    return copy;
}

function record(name, args) {
    calls.push({name: name, args: snapshot(Array.prototype.slice.call(args || []))});
}

// An object whose unknown names throw instead of reading as undefined.
function strict(target, name) {
    return new Proxy(target, {
        get: function(object, key) {
            if (typeof key === "symbol" || key in object || key === "then" || key === "toJSON")
                return object[key];
            fail(name + "." + String(key));
        }
    });
}

function checkOptions(options, allowed, what) {
    Object.keys(options || {}).forEach(function(key) {
        if (allowed.indexOf(key) < 0)
            fail(what + " option \"" + key + "\"");
    });
}

function named(object, kind) {
    object._standInName = kind;
    object._id = nextId++;
    return object;
}

// --- transport ---

// Sends body to a service beside this script; done(status, answer, text).
function httpTransport(service, body, async, done) {
    var request = new global.XMLHttpRequest();
    request.open("POST", SERVICE_BASE + service, async);
    request.setRequestHeader("Content-Type", "text/plain;charset=UTF-8");
    var finish = function() {
        var answer = null;
        try {
            answer = JSON.parse(request.responseText);
        } catch (error) {
            answer = null;
        }
        done(request.status, answer, request.responseText);
    };
    if (async) {
        request.onload = finish;
        request.onerror = function() { done(0, null, "The Trimble services could not be reached."); };
    }
    try {
        request.send(JSON.stringify(Object.assign({key: maps.APIKey}, body)));
    } catch (error) {
        // A synchronous call that could not reach the server.
        done(0, null, "The Trimble services could not be reached.");
        return;
    }
    if (!async)
        finish();
}

var standIn = {calls: calls, transport: httpTransport};

function send(service, body, async, success, failure) {
    standIn.transport(service, body, async, function(status, answer, text) {
        if (status >= 200 && status < 300 && answer !== null)
            success(answer);
        else
            failure({responseText: text || ""});
    });
}

// --- geometry ---

function Projection(code) {
    if (code !== "EPSG:4326" && code !== "EPSG:3857")
        fail("projection " + code);
    this.code = code;
}
Projection.prototype.getCode = function() { return this.code; };

function LonLat(lon, lat) {
    this.lon = Number(lon);
    this.lat = Number(lat);
}
LonLat.prototype.transform = function(from, to) {
    if (!(from instanceof Projection) || !(to instanceof Projection))
        fail("LonLat.transform without two projections");
    if (from.code === "EPSG:4326" && to.code === "EPSG:3857") {
        var x = this.lon * Math.PI / 180 * EARTH_RADIUS;
        var y = Math.log(Math.tan(Math.PI / 4 + this.lat * Math.PI / 360)) * EARTH_RADIUS;
        this.lon = x;
        this.lat = y;
    } else if (from.code === "EPSG:3857" && to.code === "EPSG:4326") {
        var lon = this.lon / EARTH_RADIUS * 180 / Math.PI;
        var lat = (2 * Math.atan(Math.exp(this.lat / EARTH_RADIUS)) - Math.PI / 2) * 180 / Math.PI;
        this.lon = lon;
        this.lat = lat;
    }
    return this;
};

function toGeographic(x, y) {
    return new LonLat(x, y).transform(new Projection("EPSG:3857"), new Projection("EPSG:4326"));
}

function toMercator(lon, lat) {
    return new LonLat(lon, lat).transform(new Projection("EPSG:4326"), new Projection("EPSG:3857"));
}

// Coordinates as the services word them: six decimals.
function rounded(value) {
    return Math.round(value * 1e6) / 1e6;
}

function Bounds() {
    this.left = Infinity;
    this.bottom = Infinity;
    this.right = -Infinity;
    this.top = -Infinity;
}
Bounds.prototype.extend = function(lonLat) {
    if (!(lonLat instanceof LonLat))
        fail("Bounds.extend of anything but a LonLat");
    this.left = Math.min(this.left, lonLat.lon);
    this.right = Math.max(this.right, lonLat.lon);
    this.bottom = Math.min(this.bottom, lonLat.lat);
    this.top = Math.max(this.top, lonLat.lat);
};

function Size(w, h) { this.w = w; this.h = h; }
function Pixel(x, y) { this.x = x; this.y = y; }

function GeometryPoint(x, y) {
    this.x = Number(x);
    this.y = Number(y);
}
function LineString(points) {
    if (!Array.isArray(points) || points.some(function(p) { return !(p instanceof GeometryPoint); }))
        fail("LineString of anything but points");
    this.components = points;
    named(this, "LineString");
}
LineString.prototype.getVertices = function() { return this.components.slice(); };
LineString.prototype.clone = function() {
    var points = new Array(this.components.length);
    for (var i = 0; i < points.length; ++i)
        points[i] = new GeometryPoint(this.components[i].x, this.components[i].y);
    return new LineString(points);
};
// Moves every point from one projection to the other, in place.
LineString.prototype.transform = function(from, to) {
    if (!(from instanceof Projection) || !(to instanceof Projection))
        fail("LineString.transform without two projections");
    if (from.code === to.code)
        return this;
    var points = this.components;
    var degrees = 180 / Math.PI;
    var exp = Math.exp, atan = Math.atan, log = Math.log, tan = Math.tan;
    var toGeographic = from.code === "EPSG:3857";
    for (var i = 0; i < points.length; ++i) {
        var point = points[i];
        if (toGeographic) {
            point.x = point.x / EARTH_RADIUS * degrees;
            point.y = (2 * atan(exp(point.y / EARTH_RADIUS)) - Math.PI / 2) * degrees;
        } else {
            point.x = point.x / degrees * EARTH_RADIUS;
            point.y = log(tan(Math.PI / 4 + point.y / degrees / 2)) * EARTH_RADIUS;
        }
    }
    return this;
};

// --- map ---

function Map(elementId, options) {
    checkOptions(options, [], "Map");
    var element = document.getElementById(elementId);
    if (!element)
        fail("map element \"" + elementId + "\"");
    record("Map", arguments);
    named(this, "Map");
    this.element = element;
    this.layers = [];
    this.popups = [];
    this.center = new LonLat(0, 0);
    this.zoom = 0;
    currentMap = this;
}
Map.prototype.getProjectionObject = function() { return new Projection("EPSG:3857"); };
Map.prototype.setCenter = function(lonLat, zoom) {
    record("setCenter", arguments);
    this.center = new LonLat(lonLat.lon, lonLat.lat);
    this.zoom = zoom;
    redraw();
};
Map.prototype.addLayer = function(layer) {
    record("addLayer", [layer.name]);
    this.layers.push(layer);
    redraw();
};
Map.prototype.zoomToExtent = function(bounds) {
    if (!(bounds instanceof Bounds) || !isFinite(bounds.left))
        fail("zoomToExtent of an empty extent");
    record("zoomToExtent", [toGeographic(bounds.left, bounds.bottom), toGeographic(bounds.right, bounds.top)]);
    this.center = new LonLat((bounds.left + bounds.right) / 2, (bounds.bottom + bounds.top) / 2);
    var span = Math.max(bounds.right - bounds.left, bounds.top - bounds.bottom, 1);
    var size = Math.max(1, Math.min(this.element.clientWidth || 800, this.element.clientHeight || 600) - 80);
    this.zoom = Math.max(0, Math.min(18, Math.floor(Math.log2(MAX_RESOLUTION * size / span))));
    redraw();
};
Map.prototype.addPopup = function(popup, exclusive) {
    record("addPopup", [popup.contentHTML, exclusive]);
    this.popups.push(popup);
    redraw();
};
Map.prototype.removePopup = function(popup) {
    this.popups = this.popups.filter(function(p) { return p !== popup; });
    redraw();
};

// --- layers, features and markers ---

function Events(owner) {
    this.owner = owner;
    this.handlers = {};
}
Events.prototype.register = function(type, object, handler) {
    if (type !== "click")
        fail("event \"" + type + "\"");
    (this.handlers[type] = this.handlers[type] || []).push(handler.bind(object));
};
Events.prototype.trigger = function(type) {
    (this.handlers[type] || []).forEach(function(handler) { handler({type: type}); });
};

function Icon(url, size, offset) {
    this.url = String(url);
    this.size = size || new Size(20, 20);
    this.offset = offset || new Pixel(-this.size.w / 2, -this.size.h / 2);
}

function Marker(lonLat, icon) {
    if (!(lonLat instanceof LonLat) || !(icon instanceof Icon))
        fail("Marker without a LonLat and an Icon");
    named(this, "Marker");
    this.lonlat = lonLat;
    this.icon = icon;
    this.events = strict(new Events(this), "Marker.events");
    this.destroyed = false;
}
Marker.prototype.destroy = function() { this.destroyed = true; };

function MarkersLayer(name) {
    named(this, "Layer.Markers");
    this.name = name;
    this.markers = [];
}
MarkersLayer.prototype.addMarker = function(marker) {
    if (this.markers.indexOf(marker) < 0)
        this.markers.push(marker);
    redraw();
};
MarkersLayer.prototype.removeMarker = function(marker) {
    this.markers = this.markers.filter(function(m) { return m !== marker; });
    redraw();
};

function VectorFeature(geometry, attributes, style) {
    checkOptions(style, ["strokeColor", "strokeOpacity", "strokeWidth"], "feature style");
    named(this, "Feature.Vector");
    this.geometry = geometry;
    this.attributes = attributes || {};
    this.style = style || {};
    this.destroyed = false;
}
VectorFeature.prototype.destroy = function() { this.destroyed = true; };

function VectorLayer(name) {
    named(this, "Layer.Vector");
    this.name = name;
    this.features = [];
}
VectorLayer.prototype.addFeatures = function(features) {
    record("addFeatures", [features.map(function(f) { return f.style; })]);
    this.features = this.features.concat(features);
    redraw();
};
VectorLayer.prototype.removeFeatures = function(features) {
    this.features = this.features.filter(function(f) { return features.indexOf(f) < 0; });
    redraw();
};

function FramedCloud(id, lonLat, size, contentHTML, anchor, closeBox) {
    named(this, "Popup.FramedCloud");
    this.lonlat = lonLat;
    this.contentHTML = String(contentHTML);
    this.closeBox = closeBox === true;
}
FramedCloud.prototype.destroy = function() {};

// --- routing ---

function RouteHandle(routeId, stopIndex, lonLat) {
    named(this, "RouteHandle");
    this.attributes = {routeId: routeId, stopIndex: stopIndex};
    this.lonlat = lonLat;
    this.icon = null;
}
RouteHandle.prototype.setIcon = function(icon) {
    if (!(icon instanceof Icon))
        fail("setIcon of anything but an Icon");
    this.icon = icon;
    redraw();
};

function RoutingLayer(name, options) {
    checkOptions(options, ["draggable", "dragQueueSize"], "Layer.Routing");
    if (options && options.dragQueueSize > 1000)
        fail("a drag queue above 1000");
    record("Layer.Routing", arguments);
    named(this, "Layer.Routing");
    this.name = name;
    this.draggable = !!(options && options.draggable);
    this.routes = {};
    this.onRouteModified = null;
    this.dragControl = {onStart: null, onComplete: null};
}
RoutingLayer.prototype.setDraggable = function(on) {
    record("setDraggable", arguments);
    this.draggable = on === true;
};

var ROUTE_OPTIONS = ["highwayOnly", "tollDiscourage", "distUnits", "bordersOpen", "routingType", "hazMatType"];

RoutingLayer.prototype.addRoute = function(options) {
    checkOptions(options, ["stops", "functionOptions", "routeOptions", "reportOptions", "success", "failure"],
                 "addRoute");
    checkOptions(options.routeOptions, ROUTE_OPTIONS, "routeOptions");
    checkOptions(options.reportOptions, ["type", "format"], "reportOptions");
    checkOptions(options.functionOptions, ["routeId"], "functionOptions");
    if (!Array.isArray(options.stops) || options.stops.some(function(s) { return !(s instanceof LonLat); }))
        fail("addRoute with stops that are not LonLats");
    record("addRoute", arguments);
    var id = String(options.functionOptions.routeId);
    var route = {id: id, stops: options.stops.map(function(s) {
        var geo = toGeographic(s.lon, s.lat);
        return {lat: rounded(geo.lat), lon: rounded(geo.lon)};
    }), options: options, answer: null, previous: null, legs: [], handles: []};
    this.routes[id] = route;
    calculate(this, route, function(response) { options.success(response); }, options.failure);
};

// Asks the route service for the route's stops and keeps the answer on it.
function calculate(layer, route, success, failure) {
    var stops = route.stops.slice();
    send("route", {stops: stops, options: route.options.routeOptions, reportType: route.options.reportOptions.type},
         true, function(answer) {
             if (layer.routes[route.id] !== route)
                 return;
             route.stops = stops;
             route.answer = answer;
             route.legs = (answer.legs || []).map(function(points) {
                 return new LineString(points.map(function(p) {
                     var m = toMercator(p[1], p[0]);
                     return new GeometryPoint(m.lon, m.lat);
                 }));
             });
             route.handles = stops.map(function(stop, index) {
                 return new RouteHandle(route.id, index, toMercator(stop.lon, stop.lat));
             });
             redraw();
             success(answer.reports);
         }, function(error) {
             if (layer.routes[route.id] === route)
                 failure(error);
         });
}

RoutingLayer.prototype.removeRoute = function(routeId) {
    record("removeRoute", arguments);
    delete this.routes[String(routeId)];
    redraw();
};
RoutingLayer.prototype.undoDrag = function(routeId) {
    record("undoDrag", arguments);
    var route = this.routes[String(routeId)];
    if (route && route.previous) {
        route.stops = route.previous.stops;
        route.legs = route.previous.legs;
        route.handles = route.previous.handles;
        route.previous = null;
        redraw();
    }
};
RoutingLayer.prototype.getRouteElements = function(routeId) {
    var route = this.routes[String(routeId)];
    return route ? {stops: route.handles.slice(), legs: route.legs.slice()} : null;
};

// A drag that ends at (lat, lon): on a leg it adds a via stop after the leg's
// start, on a stop handle it moves that stop. Recalculates and reports the
// route through onRouteModified.
function drag(layer, routeId, handle, legIndex, lat, lon) {
    var route = layer.routes[String(routeId)];
    if (!route || !route.answer)
        throw new Error("ALKMaps stand-in: no calculated route " + routeId + " to drag");
    if (!layer.draggable) {
        record("dragRefused", [routeId]);
        return false;
    }
    if (typeof layer.dragControl.onStart === "function" && layer.dragControl.onStart(handle) === false) {
        record("dragCancelled", [routeId, handle ? handle.attributes.stopIndex : legIndex]);
        return false;
    }
    route.previous = {stops: route.stops.slice(), legs: route.legs.slice(), handles: route.handles.slice()};
    var point = {lat: rounded(lat), lon: rounded(lon)};
    if (handle)
        route.stops[handle.attributes.stopIndex] = point;
    else
        route.stops.splice(legIndex + 1, 0, point);
    if (typeof layer.dragControl.onComplete === "function")
        layer.dragControl.onComplete(handle);
    record("dragged", [routeId, route.stops]);
    calculate(layer, route, function(response) {
        if (typeof layer.onRouteModified === "function")
            layer.onRouteModified(route.id, response);
    }, function() {});
    return true;
}

// --- geocoding and reports ---

var Geocoder = {
    geocode: function(options) {
        checkOptions(options, ["address", "async", "success", "failure"], "Geocoder.geocode");
        if (options.async !== false)
            fail("asynchronous geocoding");
        record("geocode", [options.address]);
        send("geocode", {address: options.address}, false, options.success, options.failure);
    }
};

var ReportType = {STATE: "State", MILEAGE: "Mileage"};

var Services = {
    postReports: function(options) {
        checkOptions(options, ["stops", "reportType", "reportOptions", "options", "dataVersion", "success", "failure"],
                     "Services.postReports");
        checkOptions(options.reportOptions, ["reportFmt", "UseTollData"], "reportOptions");
        checkOptions(options.options, ["HighwayOnly", "TollRoads", "DistanceUnits", "BordersOpen", "RoutingType",
                                       "HazMatTypes"], "report options");
        record("postReports", [{stops: options.stops, reportType: options.reportType,
                                reportOptions: options.reportOptions, options: options.options,
                                dataVersion: options.dataVersion}]);
        send("reports", {stops: options.stops, reportType: options.reportType, reportOptions: options.reportOptions,
                         options: options.options, dataVersion: options.dataVersion},
             true, options.success, options.failure);
    }
};

// --- drawing ---

var SVG = "http://www.w3.org/2000/svg";

function redraw() {
    var map = currentMap;
    if (!map || typeof document.createElementNS !== "function")
        return;
    var width = map.element.clientWidth || 800;
    var height = map.element.clientHeight || 600;
    var resolution = MAX_RESOLUTION / Math.pow(2, map.zoom);
    var px = function(x, y) {
        return [(x - map.center.lon) / resolution + width / 2, (map.center.lat - y) / resolution + height / 2];
    };
    var svg = document.createElementNS(SVG, "svg");
    svg.setAttribute("width", width);
    svg.setAttribute("height", height);
    svg.setAttribute("style", "background:#e8eef2;display:block");
    var add = function(tag, attributes, parent) {
        var node = document.createElementNS(SVG, tag);
        Object.keys(attributes).forEach(function(name) { node.setAttribute(name, attributes[name]); });
        (parent || svg).appendChild(node);
        return node;
    };
    var polyline = function(points, color, widthPx, opacity) {
        add("polyline", {points: points.map(function(p) { return px(p.x, p.y).join(","); }).join(" "),
                         fill: "none", stroke: color, "stroke-width": widthPx, "stroke-opacity": opacity});
    };
    var image = function(lonLat, icon, onClick) {
        var at = px(lonLat.lon, lonLat.lat);
        var node = add("image", {href: icon.url, x: at[0] + icon.offset.x, y: at[1] + icon.offset.y,
                                 width: icon.size.w, height: icon.size.h});
        if (onClick && node.addEventListener)
            node.addEventListener("click", onClick);
    };
    map.layers.forEach(function(layer) {
        if (layer instanceof RoutingLayer) {
            Object.keys(layer.routes).forEach(function(id) {
                var route = layer.routes[id];
                route.legs.forEach(function(leg) { polyline(leg.components, "#2f6fd6", 6, 0.9); });
                route.handles.forEach(function(handle) {
                    image(handle.lonlat, handle.icon || new Icon(HANDLE_ICON, new Size(12, 12)));
                });
            });
        } else if (layer instanceof VectorLayer) {
            layer.features.forEach(function(feature) {
                polyline(feature.geometry.components, feature.style.strokeColor, feature.style.strokeWidth,
                         feature.style.strokeOpacity);
            });
        } else if (layer instanceof MarkersLayer) {
            layer.markers.forEach(function(marker) {
                image(marker.lonlat, marker.icon, function() { marker.events.trigger("click"); });
            });
        }
    });
    map.popups.forEach(function(popup) {
        var at = px(popup.lonlat.lon, popup.lonlat.lat);
        var box = add("foreignObject", {x: at[0] - 90, y: at[1] - 110, width: 180, height: 64});
        var body = document.createElement("div");
        body.setAttribute("style", "background:#fff;border:1px solid #888;border-radius:6px;padding:6px;"
                                   + "font:12px sans-serif");
        body.innerHTML = popup.contentHTML;
        box.appendChild(body);
    });
    while (map.element.firstChild)
        map.element.removeChild(map.element.firstChild);
    map.element.appendChild(svg);
}

var HANDLE_ICON = "data:image/svg+xml;charset=UTF-8,"
                  + encodeURIComponent('<svg xmlns="http://www.w3.org/2000/svg" width="12" height="12">'
                                       + '<circle cx="6" cy="6" r="5" fill="#fff" stroke="#202124" stroke-width="2"/></svg>');
var START_FLAG = "data:image/svg+xml;charset=UTF-8,"
                 + encodeURIComponent('<svg xmlns="http://www.w3.org/2000/svg" width="30" height="30">'
                                      + '<path d="M6 28V3h2v25z" fill="#333"/><path d="M8 3h16l-4 5 4 5H8z" fill="#2e9e44"/></svg>');

// --- test hooks ---

// Drags leg legIndex of the route to (lat, lon); false when the drag was refused.
standIn.dragLeg = function(routeId, legIndex, lat, lon) {
    return drag(standIn.routingLayer(), routeId, null, legIndex, lat, lon);
};
// Starts a drag on the handle of stop stopIndex and drops it at (lat, lon).
standIn.dragStop = function(routeId, stopIndex, lat, lon) {
    var layer = standIn.routingLayer();
    var route = layer.routes[String(routeId)];
    var handle = route ? route.handles[stopIndex] : null;
    if (!handle)
        throw new Error("ALKMaps stand-in: route " + routeId + " has no stop " + stopIndex);
    return drag(layer, routeId, handle, -1, lat, lon);
};
standIn.routingLayer = function() {
    var layer = currentMap ? currentMap.layers.filter(function(l) { return l instanceof RoutingLayer; })[0] : null;
    if (!layer)
        throw new Error("ALKMaps stand-in: no routing layer");
    return layer;
};
standIn.map = function() { return currentMap; };
// What is drawn, as plain values.
standIn.lockedLines = function() {
    var lines = [];
    (currentMap ? currentMap.layers : []).forEach(function(layer) {
        if (layer instanceof VectorLayer) {
            layer.features.forEach(function(feature) {
                lines.push({style: feature.style, points: feature.geometry.components.map(function(p) {
                    var geo = toGeographic(p.x, p.y);
                    return [rounded(geo.lat), rounded(geo.lon)];
                })});
            });
        }
    });
    return lines;
};
function shownMarkers() {
    var shown = [];
    (currentMap ? currentMap.layers : []).forEach(function(layer) {
        if (layer instanceof MarkersLayer) {
            layer.markers.forEach(function(marker) {
                var geo = toGeographic(marker.lonlat.lon, marker.lonlat.lat);
                shown.push({lat: rounded(geo.lat), lon: rounded(geo.lon), icon: marker.icon.url,
                            size: [marker.icon.size.w, marker.icon.size.h],
                            offset: [marker.icon.offset.x, marker.icon.offset.y], marker: marker});
            });
        }
    });
    return shown;
}
standIn.markers = function() {
    return shownMarkers().map(function(shown) {
        var copy = Object.assign({}, shown);
        delete copy.marker;
        return copy;
    });
};
// Clicks the index-th marker shown; the popup's content then.
standIn.click = function(index) {
    shownMarkers()[index].marker.events.trigger("click");
    var popups = currentMap.popups;
    return popups.length ? popups[popups.length - 1].contentHTML : null;
};
standIn.handleIcons = function(routeId) {
    var route = standIn.routingLayer().routes[String(routeId)];
    return route ? route.handles.map(function(h) { return h.icon ? h.icon.size.w + "x" + h.icon.size.h : null; }) : [];
};

var maps = {
    APIKey: "",
    Projection: Projection,
    LonLat: LonLat,
    Bounds: Bounds,
    Size: Size,
    Pixel: Pixel,
    Icon: Icon,
    Marker: Marker,
    Map: Map,
    Layer: strict({Routing: RoutingLayer, Vector: VectorLayer, Markers: MarkersLayer}, "ALKMaps.Layer"),
    Feature: strict({Vector: VectorFeature}, "ALKMaps.Feature"),
    Geometry: strict({Point: GeometryPoint, LineString: LineString}, "ALKMaps.Geometry"),
    Popup: strict({FramedCloud: FramedCloud}, "ALKMaps.Popup"),
    Geocoder: strict(Geocoder, "ALKMaps.Geocoder"),
    Services: strict(Services, "ALKMaps.Services"),
    ReportType: strict(ReportType, "ALKMaps.ReportType"),
    IconUrls: strict({START_FLAG: START_FLAG}, "ALKMaps.IconUrls"),
    __standIn: standIn
};
global.ALKMaps = strict(maps, "ALKMaps");
})(this);
