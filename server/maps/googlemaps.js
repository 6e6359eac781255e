// The stand-in's Google Maps JavaScript API, served at "/maps/api/js": the part
// of google.maps the client's map page calls, drawn on an SVG inside the map
// element with a plain projection (degrees scaled by the zoom, no tiles). It
// calls the function named by the "callback" item of its own address once it is
// defined. Every call is recorded in google.maps.__standIn.calls, and anything
// this library does not define (a name, an option, an event) throws, so page
// tests find calls nobody planned for.
(function(global) {
"use strict";

var document = global.document;
var calls = [];
var nextId = 1;
var currentMap = null;

function fail(what) {
    throw new Error("google.maps stand-in: " + what + " is not defined");
}

// A JSON-safe picture of a value for the journal.
function snapshot(value, depth) {
    if (value === null || typeof value !== "object" && typeof value !== "function")
        return value === undefined ? null : value;
    if (typeof value === "function")
        return "[function]";
    if (value instanceof LatLng)
        return {lat: value.lat(), lng: value.lng()};
    if ("_standInName" in value)
        return "[" + value._standInName + "#" + value._id + "]";
    if ("nodeType" in value && typeof value.nodeType === "number")
        return "[element " + String(value.nodeName).toLowerCase() + "]";
    if ((depth || 0) > 5)
        return "[...]";
    if (Array.isArray(value))
        return value.map(function(item) { return snapshot(item, (depth || 0) + 1); });
    var copy = {};
    Object.keys(value).forEach(function(key) { copy[key] = snapshot(value[key], (depth || 0) + 1); });
    return copy;
}

function record(name, args) {
    calls.push({name: name, args: Array.prototype.map.call(args || [], function(arg) { return snapshot(arg, 0); })});
}

// An object that throws when code reads or writes a name it does not have.
function strict(target, name) {
    return new Proxy(target, {
        get: function(object, key, receiver) {
            if (typeof key === "symbol" || key in object)
                return Reflect.get(object, key, receiver);
            if (key === "then" || key === "toJSON")
                return undefined;
            fail(name + "." + key);
        },
        set: function(object, key, value, receiver) {
            if (typeof key === "symbol" || key in object)
                return Reflect.set(object, key, value, receiver);
            fail(name + "." + key + " (assignment)");
        }
    });
}

function checkOptions(kind, options, allowed) {
    if (options === undefined || options === null)
        return {};
    if (typeof options !== "object")
        throw new TypeError("google.maps stand-in: " + kind + " options must be an object");
    Object.keys(options).forEach(function(key) {
        if (allowed.indexOf(key) < 0)
            fail(kind + " option \"" + key + "\"");
    });
    return options;
}

function finite(value) {
    return typeof value === "number" && isFinite(value);
}

// --- positions ---

function LatLng(lat, lng) {
    if (!finite(lat) || !finite(lng))
        throw new TypeError("google.maps stand-in: LatLng(" + lat + ", " + lng + ") is not a position");
    this._lat = Math.max(-90, Math.min(90, lat));
    this._lng = lng;
    return strict(this, "LatLng");
}
LatLng.prototype.lat = function() { return this._lat; };
LatLng.prototype.lng = function() { return this._lng; };
LatLng.prototype.equals = function(other) {
    var point = toLatLng(other);
    return point.lat() === this._lat && point.lng() === this._lng;
};
LatLng.prototype.toJSON = function() { return {lat: this._lat, lng: this._lng}; };
LatLng.prototype.toString = function() { return "(" + this._lat + ", " + this._lng + ")"; };

// LatLng or {lat, lng}; anything else throws, as nothing may be drawn from it.
function toLatLng(value) {
    if (value instanceof LatLng)
        return value;
    if (value && typeof value === "object" && finite(value.lat) && finite(value.lng))
        return new LatLng(value.lat, value.lng);
    throw new TypeError("google.maps stand-in: " + JSON.stringify(snapshot(value)) + " is not a LatLng or LatLngLiteral");
}

function LatLngBounds() {
    this._south = Infinity;
    this._west = Infinity;
    this._north = -Infinity;
    this._east = -Infinity;
    var bounds = strict(this, "LatLngBounds");
    record("LatLngBounds", arguments);
    Array.prototype.forEach.call(arguments, function(point) { if (point) bounds.extend(point); });
    return bounds;
}
LatLngBounds.prototype.extend = function(point) {
    record("LatLngBounds.extend", arguments);
    var p = toLatLng(point);
    this._south = Math.min(this._south, p.lat());
    this._north = Math.max(this._north, p.lat());
    this._west = Math.min(this._west, p.lng());
    this._east = Math.max(this._east, p.lng());
    return this;
};
LatLngBounds.prototype.isEmpty = function() { return this._south > this._north; };
LatLngBounds.prototype.getCenter = function() {
    return new LatLng((this._south + this._north) / 2, (this._west + this._east) / 2);
};
LatLngBounds.prototype.getNorthEast = function() { return new LatLng(this._north, this._east); };
LatLngBounds.prototype.getSouthWest = function() { return new LatLng(this._south, this._west); };
LatLngBounds.prototype.contains = function(point) {
    var p = toLatLng(point);
    return p.lat() >= this._south && p.lat() <= this._north && p.lng() >= this._west && p.lng() <= this._east;
};
LatLngBounds.prototype.toJSON = function() {
    return {south: this._south, west: this._west, north: this._north, east: this._east};
};

// --- events ---

var EVENTS = {
    Map: ["click", "mousemove", "mouseout", "idle", "zoom_changed", "center_changed"],
    Polyline: ["click", "dblclick", "mousedown", "mouseup", "mousemove", "mouseover", "mouseout", "rightclick"],
    AdvancedMarkerElement: ["click", "gmp-click", "drag", "dragstart", "dragend"],
    InfoWindow: ["closeclick"]
};

function listenersOf(instance) {
    if (!instance || typeof instance !== "object" || !("_listeners" in instance))
        throw new TypeError("google.maps stand-in: events need a map object, not " + JSON.stringify(snapshot(instance)));
    return instance._listeners;
}

var event = strict({
    addListener: function(instance, name, handler) {
        record("event.addListener", arguments);
        var listeners = listenersOf(instance);
        if ((EVENTS[instance._standInName] || []).indexOf(name) < 0)
            fail("the event \"" + name + "\" of " + instance._standInName);
        if (typeof handler !== "function")
            throw new TypeError("google.maps stand-in: a listener must be a function");
        var entry = {name: name, handler: handler};
        listeners.push(entry);
        return strict({remove: function() {
            var at = listeners.indexOf(entry);
            if (at >= 0)
                listeners.splice(at, 1);
        }}, "MapsEventListener");
    },
    removeListener: function(listener) {
        record("event.removeListener", arguments);
        listener.remove();
    },
    clearInstanceListeners: function(instance) {
        record("event.clearInstanceListeners", arguments);
        listenersOf(instance).length = 0;
    },
    clearListeners: function(instance, name) {
        record("event.clearListeners", arguments);
        var listeners = listenersOf(instance);
        for (var i = listeners.length - 1; i >= 0; --i) {
            if (listeners[i].name === name)
                listeners.splice(i, 1);
        }
    },
    // Runs the listeners as the library would (tests use it to act as a user).
    trigger: function(instance, name) {
        record("event.trigger", arguments);
        var args = Array.prototype.slice.call(arguments, 2);
        listenersOf(instance).slice().forEach(function(entry) {
            if (entry.name === name)
                entry.handler.apply(instance, args);
        });
    }
}, "google.maps.event");

function mapsEvent(latLng, domEvent) {
    return strict({latLng: latLng, domEvent: domEvent || null, stop: function() {}}, "MapMouseEvent");
}

function emit(instance, name, args) {
    instance._listeners.slice().forEach(function(entry) {
        if (entry.name === name)
            entry.handler.apply(instance, args || []);
    });
}

function addListenerMethod(prototype) {
    prototype.addListener = function(name, handler) {
        return event.addListener(this, name, handler);
    };
}

// --- drawing ---

var SVG = "http://www.w3.org/2000/svg";

function element(tag, style, parent) {
    var node = document.createElement(tag);
    Object.keys(style || {}).forEach(function(key) { node.style[key] = style[key]; });
    if (parent)
        parent.appendChild(node);
    return node;
}

function svgElement(tag, attributes, parent) {
    var node = document.createElementNS(SVG, tag);
    Object.keys(attributes || {}).forEach(function(key) { node.setAttribute(key, String(attributes[key])); });
    if (parent)
        parent.appendChild(node);
    return node;
}

var schedule = typeof global.requestAnimationFrame === "function"
               ? function(work) { global.requestAnimationFrame(work); }
               : function(work) { global.setTimeout(work, 16); };

// --- constants ---

var ControlPosition = strict({}, "google.maps.ControlPosition");
["TOP_LEFT", "TOP_CENTER", "TOP_RIGHT", "LEFT_TOP", "LEFT_CENTER", "LEFT_BOTTOM", "RIGHT_TOP", "RIGHT_CENTER",
 "RIGHT_BOTTOM", "BOTTOM_LEFT", "BOTTOM_CENTER", "BOTTOM_RIGHT"].forEach(function(name) {
    Reflect.defineProperty(ControlPosition, name, {value: name, enumerable: true});
});
var MapTypeId = strict({ROADMAP: "roadmap", SATELLITE: "satellite", HYBRID: "hybrid", TERRAIN: "terrain"},
                       "google.maps.MapTypeId");
var ZoomControlStyle = strict({DEFAULT: "default", SMALL: "small", LARGE: "large"}, "google.maps.ZoomControlStyle");

var MIN_ZOOM = 0;
var MAX_ZOOM = 21;

// --- the map ---

var MAP_OPTIONS = ["mapId", "mapTypeId", "zoom", "center", "mapTypeControl", "panControl", "panControlOptions",
                   "zoomControl", "zoomControlOptions", "scaleControl", "fullscreenControl", "streetViewControl",
                   "streetViewControlOptions"];

function Map(container, options) {
    if (!container || container.nodeType !== 1)
        throw new TypeError("google.maps stand-in: Map needs an element, not " + JSON.stringify(snapshot(container)));
    var o = checkOptions("Map", options, MAP_OPTIONS);
    ["panControlOptions", "zoomControlOptions", "streetViewControlOptions"].forEach(function(name) {
        checkOptions("Map " + name, o[name], ["position", "style"]);
    });
    this._standInName = "Map";
    this._id = nextId++;
    this._listeners = [];
    this._options = o;
    this._container = container;
    this._center = toLatLng(o.center || {lat: 0, lng: 0});
    this._zoom = finite(o.zoom) ? o.zoom : 0;
    this._polylines = [];
    this._markers = [];
    this._infoWindows = [];
    this._renderPending = false;
    this._pan = null;
    this._root = element("div", {position: "relative", overflow: "hidden", width: "100%", height: "100%",
                                 background: "#f2efe9", fontFamily: "Roboto, Arial, sans-serif",
                                 userSelect: "none"});
    this._svg = svgElement("svg", {width: "100%", height: "100%"}, this._root);
    this._svg.style.position = "absolute";
    this._svg.style.left = "0";
    this._svg.style.top = "0";
    this._grid = svgElement("g", {stroke: "#d6d2c8", "stroke-width": 1}, this._svg);
    this._lines = svgElement("g", {fill: "none", "stroke-linecap": "round", "stroke-linejoin": "round"}, this._svg);
    this._markerLayer = element("div", {position: "absolute", left: "0", top: "0", width: "0", height: "0"}, this._root);
    this._overlay = element("div", {position: "absolute", left: "0", top: "0", width: "0", height: "0"}, this._root);
    this._controls = element("div", {}, this._root);
    this._scale = null;
    this._zoomText = null;
    container.appendChild(this._root);
    var map = strict(this, "Map");
    record("Map", arguments);
    map._buildControls();
    map._listenToPointer();
    currentMap = map;
    map._invalidate();
    return map;
}
addListenerMethod(Map.prototype);

Map.prototype.getDiv = function() { return this._container; };
Map.prototype.getCenter = function() { return this._center; };
Map.prototype.getZoom = function() { return this._zoom; };
Map.prototype.setCenter = function(latLng) {
    record("Map.setCenter", arguments);
    this._center = toLatLng(latLng);
    emit(this, "center_changed");
    this._invalidate();
};
Map.prototype.setZoom = function(zoom) {
    record("Map.setZoom", arguments);
    if (!finite(zoom))
        throw new TypeError("google.maps stand-in: zoom " + zoom + " is not a number");
    this._zoom = Math.max(MIN_ZOOM, Math.min(MAX_ZOOM, zoom));
    emit(this, "zoom_changed");
    this._invalidate();
};
Map.prototype.panTo = function(latLng) {
    record("Map.panTo", arguments);
    this._center = toLatLng(latLng);
    this._invalidate();
};
// The whole zoom level at which the bounds fit inside the map less the padding.
Map.prototype.fitBounds = function(bounds, padding) {
    record("Map.fitBounds", arguments);
    if (!(bounds instanceof LatLngBounds))
        throw new TypeError("google.maps stand-in: fitBounds takes a LatLngBounds");
    if (bounds.isEmpty())
        return;
    var pad = finite(padding) ? padding : 40;
    var size = this._size();
    var width = Math.max(1, size.width - 2 * pad);
    var height = Math.max(1, size.height - 2 * pad);
    var spanLng = Math.max(bounds._east - bounds._west, 1e-9);
    var spanLat = Math.max(bounds._north - bounds._south, 1e-9);
    var zoom = Math.floor(Math.log2(Math.min(width / spanLng, height / spanLat) * 360 / 256));
    this._zoom = Math.max(MIN_ZOOM, Math.min(MAX_ZOOM, zoom));
    this._center = bounds.getCenter();
    emit(this, "zoom_changed");
    emit(this, "center_changed");
    this._invalidate();
};

Map.prototype._size = function() {
    var width = this._root.clientWidth || this._container.clientWidth || 800;
    var height = this._root.clientHeight || this._container.clientHeight || 600;
    return {width: width, height: height};
};
Map.prototype._pixelsPerDegree = function() { return 256 * Math.pow(2, this._zoom) / 360; };
// Map pixels (from the map's top left corner) of a position.
Map.prototype._pixel = function(latLng) {
    var p = toLatLng(latLng);
    var size = this._size();
    var scale = this._pixelsPerDegree();
    return {x: size.width / 2 + (p.lng() - this._center.lng()) * scale,
            y: size.height / 2 - (p.lat() - this._center.lat()) * scale};
};
Map.prototype._latLngAt = function(x, y) {
    var size = this._size();
    var scale = this._pixelsPerDegree();
    var lat = Math.max(-90, Math.min(90, this._center.lat() + (size.height / 2 - y) / scale));
    return new LatLng(lat, this._center.lng() + (x - size.width / 2) / scale);
};
Map.prototype._eventPosition = function(domEvent) {
    var box = this._root.getBoundingClientRect();
    return this._latLngAt(domEvent.clientX - box.left, domEvent.clientY - box.top);
};

Map.prototype._invalidate = function() {
    if (this._renderPending)
        return;
    this._renderPending = true;
    var map = this;
    schedule(function() {
        map._renderPending = false;
        map._render();
    });
};

Map.prototype._render = function() {
    var map = this;
    this._drawGrid();
    this._polylines.forEach(function(line) { line._draw(map); });
    this._markers.forEach(function(marker) { marker._place(map); });
    this._infoWindows.forEach(function(window) { window._place(map); });
    if (this._scale)
        this._drawScale();
    if (this._zoomText)
        this._zoomText.textContent = "zoom " + this._zoom;
};

// Lines of latitude and longitude, about every 80 pixels.
Map.prototype._drawGrid = function() {
    while (this._grid.firstChild)
        this._grid.removeChild(this._grid.firstChild);
    var size = this._size();
    var scale = this._pixelsPerDegree();
    var steps = [0.0001, 0.0002, 0.0005, 0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 45];
    var step = steps.filter(function(s) { return s * scale >= 80; })[0] || 90;
    var west = this._latLngAt(0, 0).lng();
    var east = this._latLngAt(size.width, 0).lng();
    var north = this._latLngAt(0, 0).lat();
    var south = this._latLngAt(0, size.height).lat();
    for (var lng = Math.ceil(west / step) * step; lng <= east; lng += step) {
        var x = this._pixel({lat: this._center.lat(), lng: lng}).x;
        svgElement("line", {x1: x, y1: 0, x2: x, y2: size.height}, this._grid);
    }
    for (var lat = Math.ceil(south / step) * step; lat <= north; lat += step) {
        var y = this._pixel({lat: lat, lng: this._center.lng()}).y;
        svgElement("line", {x1: 0, y1: y, x2: size.width, y2: y}, this._grid);
    }
};

Map.prototype._drawScale = function() {
    var metresPerPixel = 111320 * Math.cos(this._center.lat() * Math.PI / 180) / this._pixelsPerDegree();
    var metres = metresPerPixel * 100;
    var nice = Math.pow(10, Math.floor(Math.log10(metres)));
    [5, 2, 1].some(function(f) { if (f * nice <= metres) { nice *= f; return true; } return false; });
    this._scale.style.width = Math.round(nice / metresPerPixel) + "px";
    this._scale.textContent = nice >= 1000 ? nice / 1000 + " km" : nice + " m";
};

Map.prototype._position = function(node, position) {
    var places = {
        TOP_LEFT: {left: "10px", top: "10px"}, TOP_CENTER: {left: "50%", top: "10px"},
        TOP_RIGHT: {right: "10px", top: "10px"}, LEFT_TOP: {left: "10px", top: "60px"},
        LEFT_CENTER: {left: "10px", top: "50%"}, LEFT_BOTTOM: {left: "10px", bottom: "60px"},
        RIGHT_TOP: {right: "10px", top: "60px"}, RIGHT_CENTER: {right: "10px", top: "50%"},
        RIGHT_BOTTOM: {right: "10px", bottom: "60px"}, BOTTOM_LEFT: {left: "10px", bottom: "24px"},
        BOTTOM_CENTER: {left: "50%", bottom: "24px"}, BOTTOM_RIGHT: {right: "10px", bottom: "24px"}
    };
    var place = places[position] || places.TOP_LEFT;
    node.style.position = "absolute";
    Object.keys(place).forEach(function(key) { node.style[key] = place[key]; });
};

var CONTROL_STYLE = {background: "#ffffff", border: "0", borderRadius: "2px", boxShadow: "0 1px 4px rgba(0,0,0,0.3)",
                     color: "#666666", font: "bold 16px Roboto, Arial, sans-serif", textAlign: "center"};

function controlButton(label, title, parent, onClick) {
    var button = element("button", CONTROL_STYLE, parent);
    button.style.display = "block";
    button.style.width = "28px";
    button.style.height = "28px";
    button.style.margin = "0 0 2px 0";
    button.style.cursor = "pointer";
    button.textContent = label;
    button.title = title;
    button.addEventListener("click", function(domEvent) {
        domEvent.stopPropagation();
        onClick();
    });
    return button;
}

Map.prototype._buildControls = function() {
    var map = this;
    var o = this._options;
    if (o.zoomControl !== false) {
        var zoom = element("div", {}, this._controls);
        this._position(zoom, (o.zoomControlOptions || {}).position || "RIGHT_BOTTOM");
        controlButton("+", "Zoom in", zoom, function() { map.setZoom(map._zoom + 1); });
        controlButton("\u2212", "Zoom out", zoom, function() { map.setZoom(map._zoom - 1); });
        this._zoomText = element("div", {font: "10px Roboto, Arial, sans-serif", color: "#444444"}, zoom);
    }
    if (o.panControl) {
        var pan = element("div", {}, this._controls);
        this._position(pan, (o.panControlOptions || {}).position || "TOP_LEFT");
        [["\u2191", "Pan up", 0, 1], ["\u2190", "Pan left", -1, 0], ["\u2192", "Pan right", 1, 0],
         ["\u2193", "Pan down", 0, -1]].forEach(function(arrow) {
            var button = controlButton(arrow[0], arrow[1], pan, function() {
                var step = 100 / map._pixelsPerDegree();
                map.panTo({lat: map._center.lat() + arrow[3] * step, lng: map._center.lng() + arrow[2] * step});
            });
            button.style.display = "inline-block";
            button.style.margin = "0 1px";
        });
    }
    if (o.streetViewControl) {
        var street = element("div", CONTROL_STYLE, this._controls);
        this._position(street, (o.streetViewControlOptions || {}).position || "RIGHT_BOTTOM");
        street.style.width = "28px";
        street.style.height = "28px";
        street.style.lineHeight = "28px";
        street.textContent = "\u263A";
        street.title = "Street View (not in the stand-in)";
    }
    if (o.mapTypeControl) {
        var types = element("div", CONTROL_STYLE, this._controls);
        this._position(types, "TOP_LEFT");
        types.textContent = "Map";
    }
    if (o.fullscreenControl) {
        var full = element("div", CONTROL_STYLE, this._controls);
        this._position(full, "RIGHT_TOP");
        full.textContent = "\u26F6";
    }
    var credit = element("div", {position: "absolute", left: "4px", bottom: "2px", font: "10px Roboto, Arial, sans-serif",
                                 color: "#555555"}, this._controls);
    credit.textContent = "Stand-in map \u00B7 no tiles \u00B7 " + (o.mapId || "") + " \u00B7 " + (o.mapTypeId || "");
    if (o.scaleControl) {
        this._scale = element("div", {position: "absolute", right: "50px", bottom: "2px", height: "12px",
                                      borderBottom: "2px solid #444444", borderLeft: "2px solid #444444",
                                      borderRight: "2px solid #444444", font: "10px Roboto, Arial, sans-serif",
                                      color: "#333333", textAlign: "center"}, this._controls);
    }
};

// Dragging the background pans, the wheel zooms; mouse events on the
// background are the map's own.
Map.prototype._listenToPointer = function() {
    var map = this;
    this._svg.addEventListener("pointerdown", function(domEvent) {
        map._pan = {x: domEvent.clientX, y: domEvent.clientY, center: map._center, moved: false};
    });
    this._svg.addEventListener("pointermove", function(domEvent) {
        if (!map._pan || !(domEvent.buttons & 1))
            return;
        var dx = domEvent.clientX - map._pan.x;
        var dy = domEvent.clientY - map._pan.y;
        if (!map._pan.moved && Math.abs(dx) + Math.abs(dy) < 4)
            return;
        map._pan.moved = true;
        var scale = map._pixelsPerDegree();
        map._center = new LatLng(map._pan.center.lat() + dy / scale, map._pan.center.lng() - dx / scale);
        map._invalidate();
    });
    this._svg.addEventListener("pointerup", function(domEvent) {
        var pan = map._pan;
        map._pan = null;
        if (pan && pan.moved)
            emit(map, "idle");
        else if (domEvent.target === map._svg || domEvent.target.parentNode === map._grid)
            emit(map, "click", [mapsEvent(map._eventPosition(domEvent), domEvent)]);
    });
    this._svg.addEventListener("mousemove", function(domEvent) {
        if (domEvent.target === map._svg || domEvent.target.parentNode === map._grid)
            emit(map, "mousemove", [mapsEvent(map._eventPosition(domEvent), domEvent)]);
    });
    this._root.addEventListener("mouseleave", function(domEvent) {
        emit(map, "mouseout", [mapsEvent(map._eventPosition(domEvent), domEvent)]);
    });
    this._svg.addEventListener("wheel", function(domEvent) {
        domEvent.preventDefault();
        map.setZoom(map._zoom + (domEvent.deltaY < 0 ? 1 : -1));
    });
};

function setMapOf(overlay, list, map) {
    if (map !== null && map !== undefined && !(map instanceof Map))
        throw new TypeError("google.maps stand-in: " + overlay._standInName + " takes a Map or null");
    var old = overlay._map;
    if (old === map)
        return;
    if (old) {
        var at = old[list].indexOf(overlay);
        if (at >= 0)
            old[list].splice(at, 1);
        overlay._detach(old);
        old._invalidate();
    }
    overlay._map = map || null;
    if (map) {
        map[list].push(overlay);
        overlay._attach(map);
        map._invalidate();
    }
}

// --- polylines ---

var POLYLINE_OPTIONS = ["path", "geodesic", "strokeColor", "strokeOpacity", "strokeWeight", "clickable", "map",
                        "zIndex"];

function Polyline(options) {
    var o = checkOptions("Polyline", options, POLYLINE_OPTIONS);
    this._standInName = "Polyline";
    this._id = nextId++;
    this._listeners = [];
    this._map = null;
    this._path = [];
    this._style = {geodesic: false, strokeColor: "#000000", strokeOpacity: 1, strokeWeight: 3, clickable: true,
                   zIndex: 0};
    this._line = null;
    this._hit = null;
    var line = strict(this, "Polyline");
    record("Polyline", arguments);
    line._apply(o);
    return line;
}
addListenerMethod(Polyline.prototype);

Polyline.prototype._apply = function(o) {
    var line = this;
    if ("path" in o) {
        if (!Array.isArray(o.path))
            throw new TypeError("google.maps stand-in: a Polyline path must be an array");
        this._path = o.path.map(toLatLng);
    }
    Object.keys(o).forEach(function(key) {
        if (key !== "path" && key !== "map")
            line._style[key] = o[key];
    });
    if ("map" in o)
        setMapOf(this, "_polylines", o.map);
    else if (this._map)
        this._map._invalidate();
};
Polyline.prototype.setOptions = function(options) {
    record("Polyline.setOptions", arguments);
    this._apply(checkOptions("Polyline", options, POLYLINE_OPTIONS));
};
Polyline.prototype.setMap = function(map) {
    record("Polyline.setMap", arguments);
    setMapOf(this, "_polylines", map);
};
Polyline.prototype.getMap = function() { return this._map; };
Polyline.prototype.setPath = function(path) {
    record("Polyline.setPath", arguments);
    this._apply({path: path});
};

Polyline.prototype._attach = function(map) {
    var line = this;
    this._line = svgElement("polyline", {}, map._lines);
    this._line.style.pointerEvents = "none";
    // A wider invisible line takes the mouse, as thin lines are hard to hit.
    this._hit = svgElement("polyline", {stroke: "transparent"}, map._lines);
    var forward = function(domName, name) {
        line._hit.addEventListener(domName, function(domEvent) {
            if (!line._style.clickable || !line._map)
                return;
            domEvent.stopPropagation();
            emit(line, name, [mapsEvent(line._map._eventPosition(domEvent), domEvent)]);
        });
    };
    forward("click", "click");
    forward("dblclick", "dblclick");
    forward("mousedown", "mousedown");
    forward("mouseup", "mouseup");
    forward("mousemove", "mousemove");
    forward("mouseenter", "mouseover");
    forward("mouseleave", "mouseout");
    forward("contextmenu", "rightclick");
    this._hit.addEventListener("pointerdown", function(domEvent) {
        if (line._style.clickable)
            domEvent.stopPropagation();
    });
};
Polyline.prototype._detach = function(map) {
    map._lines.removeChild(this._line);
    map._lines.removeChild(this._hit);
    this._line = null;
    this._hit = null;
};
Polyline.prototype._draw = function(map) {
    var points = this._path.map(function(point) {
        var pixel = map._pixel(point);
        return pixel.x.toFixed(1) + "," + pixel.y.toFixed(1);
    }).join(" ");
    var s = this._style;
    this._line.setAttribute("points", points);
    this._line.setAttribute("stroke", s.strokeColor);
    this._line.setAttribute("stroke-opacity", String(s.strokeOpacity));
    this._line.setAttribute("stroke-width", String(s.strokeWeight));
    this._hit.setAttribute("points", points);
    this._hit.setAttribute("stroke-width", String(s.strokeWeight + 10));
    this._hit.style.pointerEvents = s.clickable ? "stroke" : "none";
    this._hit.style.cursor = "default";
};

// --- advanced markers ---

var MARKER_OPTIONS = ["map", "position", "title", "content", "gmpDraggable", "zIndex"];

// The pin a marker shows without content of its own.
function defaultPin() {
    var pin = svgElement("svg", {width: 26, height: 37, viewBox: "0 0 26 37"});
    svgElement("path", {d: "M13 36 C11 28 1 22 1 12.5 A12 12 0 0 1 25 12.5 C25 22 15 28 13 36 Z", fill: "#d93025",
                        stroke: "#b31412", "stroke-width": 1}, pin);
    svgElement("circle", {cx: 13, cy: 12.5, r: 4.5, fill: "#7d1a12"}, pin);
    pin.style.display = "block";
    return pin;
}

function AdvancedMarkerElement(options) {
    var o = checkOptions("AdvancedMarkerElement", options, MARKER_OPTIONS);
    this._standInName = "AdvancedMarkerElement";
    this._id = nextId++;
    this._listeners = [];
    this._map = null;
    this._position = null;
    this._title = "";
    this._content = null;
    this._draggable = false;
    this._zIndex = 0;
    this._drag = null;
    this._element = element("gmp-advanced-marker", {position: "absolute", left: "0", top: "0",
                                                    transform: "translate(-50%, -100%)", outline: "none"});
    var marker = strict(this, "AdvancedMarkerElement");
    record("AdvancedMarkerElement", arguments);
    marker._listenToPointer();
    marker.content = "content" in o ? o.content : null;
    ["position", "title", "gmpDraggable", "zIndex", "map"].forEach(function(key) {
        if (key in o)
            marker[key] = o[key];
    });
    return marker;
}
addListenerMethod(AdvancedMarkerElement.prototype);

function markerProperty(name, read, write) {
    Object.defineProperty(AdvancedMarkerElement.prototype, name, {
        get: read,
        set: function(value) {
            record("AdvancedMarkerElement." + name + "=", [value]);
            write.call(this, value);
            if (this._map)
                this._map._invalidate();
        }
    });
}
markerProperty("map", function() { return this._map; }, function(map) { setMapOf(this, "_markers", map); });
markerProperty("position", function() { return this._position; }, function(position) {
    this._position = position === null || position === undefined ? null : toLatLng(position).toJSON();
});
markerProperty("title", function() { return this._title; }, function(title) {
    this._title = title === null || title === undefined ? "" : String(title);
    if (this._title)
        this._element.setAttribute("title", this._title);
    else
        this._element.removeAttribute("title");
});
markerProperty("content", function() { return this._content; }, function(content) {
    if (content !== null && content !== undefined && (typeof content !== "object" || !("nodeType" in content)))
        throw new TypeError("google.maps stand-in: marker content must be a DOM node");
    while (this._element.firstChild)
        this._element.removeChild(this._element.firstChild);
    this._content = content || null;
    this._element.appendChild(content || defaultPin());
});
markerProperty("gmpDraggable", function() { return this._draggable; }, function(draggable) {
    this._draggable = !!draggable;
    this._element.tabIndex = this._draggable ? 0 : -1;
});
markerProperty("zIndex", function() { return this._zIndex; }, function(zIndex) {
    this._zIndex = finite(zIndex) ? zIndex : 0;
    this._element.style.zIndex = String(this._zIndex);
});
Object.defineProperty(AdvancedMarkerElement.prototype, "element", {get: function() { return this._element; }});

AdvancedMarkerElement.prototype._attach = function(map) { map._markerLayer.appendChild(this._element); };
AdvancedMarkerElement.prototype._detach = function(map) {
    if (this._element.parentNode === map._markerLayer)
        map._markerLayer.removeChild(this._element);
};
AdvancedMarkerElement.prototype._place = function(map) {
    if (!this._position) {
        this._element.style.display = "none";
        return;
    }
    var pixel = map._pixel(this._position);
    this._element.style.display = "block";
    this._element.style.left = pixel.x.toFixed(1) + "px";
    this._element.style.top = pixel.y.toFixed(1) + "px";
    var clickable = this._draggable || this._listeners.some(function(entry) {
        return entry.name === "click" || entry.name === "gmp-click";
    });
    this._element.style.cursor = this._draggable ? "grab" : (clickable ? "pointer" : "default");
    if (clickable && this._element.tabIndex < 0)
        this._element.tabIndex = 0;
};

// A press and release without moving is a click; with moving, a drag.
AdvancedMarkerElement.prototype._listenToPointer = function() {
    var marker = this;
    var node = this._element;
    node.addEventListener("pointerdown", function(domEvent) {
        domEvent.stopPropagation();
        if (domEvent.button !== 0)
            return;
        marker._drag = {x: domEvent.clientX, y: domEvent.clientY, moved: false};
        if (marker._draggable && typeof node.setPointerCapture === "function")
            node.setPointerCapture(domEvent.pointerId);
    });
    node.addEventListener("pointermove", function(domEvent) {
        var drag = marker._drag;
        if (!drag || !marker._draggable || !marker._map)
            return;
        if (!drag.moved && Math.abs(domEvent.clientX - drag.x) + Math.abs(domEvent.clientY - drag.y) < 4)
            return;
        var position = marker._map._eventPosition(domEvent);
        marker._position = position.toJSON();
        marker._map._invalidate();
        if (!drag.moved) {
            drag.moved = true;
            emit(marker, "dragstart", [mapsEvent(position, domEvent)]);
        }
        emit(marker, "drag", [mapsEvent(position, domEvent)]);
    });
    node.addEventListener("pointerup", function(domEvent) {
        var drag = marker._drag;
        marker._drag = null;
        if (!drag || !marker._map)
            return;
        domEvent.stopPropagation();
        var position = drag.moved ? marker._map._eventPosition(domEvent) : toLatLng(marker._position);
        if (drag.moved) {
            marker._position = position.toJSON();
            emit(marker, "dragend", [mapsEvent(position, domEvent)]);
        } else {
            emit(marker, "click", [mapsEvent(position, domEvent)]);
            emit(marker, "gmp-click", [mapsEvent(position, domEvent)]);
        }
    });
    node.addEventListener("mousemove", function(domEvent) { domEvent.stopPropagation(); });
    node.addEventListener("click", function(domEvent) { domEvent.stopPropagation(); });
};

var markerLibrary = strict({AdvancedMarkerElement: AdvancedMarkerElement}, "google.maps.marker");

// --- info windows ---

function InfoWindow(options) {
    var o = checkOptions("InfoWindow", options, ["content"]);
    this._standInName = "InfoWindow";
    this._id = nextId++;
    this._listeners = [];
    this._map = null;
    this._anchor = null;
    this._content = null;
    this._box = element("div", {position: "absolute", left: "0", top: "0", transform: "translate(-50%, -100%)",
                                background: "#ffffff", borderRadius: "8px", padding: "10px 26px 10px 12px",
                                boxShadow: "0 2px 7px 1px rgba(0,0,0,0.3)", maxWidth: "260px",
                                font: "13px Roboto, Arial, sans-serif", whiteSpace: "normal"});
    this._box.className = "standin-info-window";
    this._body = element("div", {}, this._box);
    this._body.className = "standin-info-window-content";
    var close = element("button", {position: "absolute", right: "4px", top: "2px", border: "0", background: "none",
                                   font: "16px Roboto, Arial, sans-serif", cursor: "pointer", color: "#555555"},
                        this._box);
    close.textContent = "\u00D7";
    close.title = "Close";
    var window = strict(this, "InfoWindow");
    record("InfoWindow", arguments);
    close.addEventListener("click", function(domEvent) {
        domEvent.stopPropagation();
        window.close();
        emit(window, "closeclick");
    });
    if ("content" in o)
        window.setContent(o.content);
    return window;
}
addListenerMethod(InfoWindow.prototype);

// A text is markup, as the real library takes it; a node is shown as it is.
InfoWindow.prototype.setContent = function(content) {
    record("InfoWindow.setContent", arguments);
    while (this._body.firstChild)
        this._body.removeChild(this._body.firstChild);
    this._content = content;
    if (content && typeof content === "object" && typeof content.nodeType === "number")
        this._body.appendChild(content);
    else
        this._body.innerHTML = content === null || content === undefined ? "" : String(content);
};
InfoWindow.prototype.getContent = function() { return this._content; };
InfoWindow.prototype.open = function(optionsOrMap, anchor) {
    record("InfoWindow.open", arguments);
    var map = optionsOrMap;
    var at = anchor;
    if (optionsOrMap && !(optionsOrMap instanceof Map)) {
        var o = checkOptions("InfoWindow.open", optionsOrMap, ["anchor", "map"]);
        at = o.anchor;
        map = o.map || (at && at._map);
    }
    if (!(map instanceof Map))
        throw new TypeError("google.maps stand-in: InfoWindow.open needs a map");
    if (at !== undefined && at !== null && !(at instanceof AdvancedMarkerElement))
        throw new TypeError("google.maps stand-in: an InfoWindow's anchor must be a marker");
    this._anchor = at || null;
    if (this._map !== map) {
        if (this._map)
            this.close();
        this._map = map;
        map._infoWindows.push(this);
        map._overlay.appendChild(this._box);
    }
    map._invalidate();
};
InfoWindow.prototype.close = function() {
    record("InfoWindow.close", arguments);
    if (!this._map)
        return;
    var at = this._map._infoWindows.indexOf(this);
    if (at >= 0)
        this._map._infoWindows.splice(at, 1);
    if (this._box.parentNode === this._map._overlay)
        this._map._overlay.removeChild(this._box);
    this._map = null;
    this._anchor = null;
};
InfoWindow.prototype._place = function(map) {
    var anchor = this._anchor;
    if (!anchor || !anchor._position || !anchor._map) {
        this._box.style.display = anchor ? "none" : "block";
        if (!anchor) {
            var center = map._pixel(map._center);
            this._box.style.left = center.x + "px";
            this._box.style.top = center.y + "px";
        }
        return;
    }
    var pixel = map._pixel(anchor._position);
    var height = anchor._element.offsetHeight || 40;
    this._box.style.display = "block";
    this._box.style.left = pixel.x.toFixed(1) + "px";
    this._box.style.top = (pixel.y - height - 6).toFixed(1) + "px";
};

// --- what page tests read ---

var standIn = strict({
    calls: calls,
    clearCalls: function() { calls.length = 0; },
    map: function() { return currentMap; },
    // Where a position shows, in the page's coordinates.
    pixelOf: function(latLng) {
        if (!currentMap)
            return null;
        var box = currentMap._root.getBoundingClientRect();
        var pixel = currentMap._pixel(latLng);
        return {x: box.left + pixel.x, y: box.top + pixel.y};
    },
    polylines: function() {
        return currentMap ? currentMap._polylines.map(function(line) {
            var copy = {path: line._path.map(function(point) { return point.toJSON(); })};
            Object.keys(line._style).forEach(function(key) { copy[key] = line._style[key]; });
            return copy;
        }) : [];
    },
    markers: function() {
        return currentMap ? currentMap._markers.map(function(marker) {
            var content = marker._content;
            return {id: marker._id, title: marker._title, position: marker._position, draggable: marker._draggable,
                    content: content ? String(content.nodeName).toLowerCase() : null,
                    label: content && content.getAttribute ? content.getAttribute("alt") : null};
        }) : [];
    },
    infoWindows: function() {
        return currentMap ? currentMap._infoWindows.map(function(window) {
            return {text: window._body.textContent, html: window._body.innerHTML,
                    anchor: window._anchor ? window._anchor._id : null};
        }) : [];
    },
    // The marker's element, for a test that presses it.
    markerElement: function(id) {
        var found = currentMap ? currentMap._markers.filter(function(marker) { return marker._id === id; })[0] : null;
        return found ? found._element : null;
    }
}, "google.maps.__standIn");

var maps = strict({
    Map: Map,
    Polyline: Polyline,
    LatLng: LatLng,
    LatLngBounds: LatLngBounds,
    InfoWindow: InfoWindow,
    event: event,
    ControlPosition: ControlPosition,
    MapTypeId: MapTypeId,
    ZoomControlStyle: ZoomControlStyle,
    importLibrary: function(name) {
        record("importLibrary", arguments);
        if (name !== "marker")
            fail("the library \"" + name + "\"");
        return Promise.resolve(markerLibrary);
    },
    __standIn: standIn
}, "google.maps");

global.google = strict({maps: maps}, "google");

// The callback named in this script's address runs once the library is there.
var script = document.currentScript;
var query = script && script.src ? String(script.src).split("#")[0].split("?")[1] || "" : "";
var callback = "";
query.split("&").forEach(function(item) {
    var eq = item.indexOf("=");
    if (eq > 0 && item.slice(0, eq) === "callback")
        callback = decodeURIComponent(item.slice(eq + 1));
});
if (callback) {
    global.setTimeout(function() {
        if (!/^[A-Za-z_$][\w$]*$/.test(callback) || typeof global[callback] !== "function")
            throw new Error("google.maps stand-in: the callback \"" + callback + "\" is not a function of the page");
        record("callback", [callback]);
        global[callback]();
    }, 0);
}
})(this);
