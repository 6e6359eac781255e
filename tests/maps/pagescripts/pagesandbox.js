// Runs a built map page's inline script in a script context of its own, with
// the little of a browser it needs: a document of plain elements, a clock that
// moves only when told (timers and animation frames), the channel object
// "mapsBridge" that records its calls, and the stand-in's Google Maps library,
// loaded when the page appends its script.
"use strict";

const fs = require("node:fs");
const vm = require("node:vm");

class Node {
    constructor(document, nodeType, nodeName) {
        this.ownerDocument = document;
        this.nodeType = nodeType;
        this.nodeName = nodeName;
        this.parentNode = null;
        this.childNodes = [];
    }
    get firstChild() { return this.childNodes[0] || null; }
    get textContent() { return this.childNodes.map((child) => child.textContent).join(""); }
    set textContent(text) {
        this.childNodes.forEach((child) => { child.parentNode = null; });
        this.childNodes = [];
        if (String(text) !== "")
            this.appendChild(this.ownerDocument.createTextNode(String(text)));
    }
    appendChild(child) {
        if (child.parentNode)
            child.parentNode.removeChild(child);
        this.childNodes.push(child);
        child.parentNode = this;
        this.ownerDocument.attached(child);
        return child;
    }
    removeChild(child) {
        const at = this.childNodes.indexOf(child);
        if (at < 0)
            throw new Error("removeChild: not a child");
        this.childNodes.splice(at, 1);
        child.parentNode = null;
        return child;
    }
    contains(node) {
        for (let n = node; n; n = n.parentNode) {
            if (n === this)
                return true;
        }
        return false;
    }
}

class Text extends Node {
    constructor(document, text) {
        super(document, 3, "#text");
        this.data = text;
    }
    get textContent() { return this.data; }
    set textContent(text) { this.data = String(text); }
}

const REFLECTED = ["id", "title", "alt", "src", "className", "width", "height"];

class Element extends Node {
    constructor(document, tagName) {
        super(document, 1, tagName.toUpperCase());
        this.tagName = this.nodeName;
        this.localName = tagName.toLowerCase();
        this.style = {};
        this.attributes = {};
        this.listeners = {};
        this.tabIndex = -1;
        this.rawHtml = null;
    }
    setAttribute(name, value) { this.attributes[name] = String(value); }
    getAttribute(name) { return name in this.attributes ? this.attributes[name] : null; }
    removeAttribute(name) { delete this.attributes[name]; }
    get children() { return this.childNodes.filter((child) => child.nodeType === 1); }
    // Markup is kept as written and never parsed: a test sees when a text went in as markup.
    set innerHTML(html) {
        this.textContent = "";
        this.rawHtml = String(html);
    }
    get innerHTML() {
        if (this.rawHtml !== null)
            return this.rawHtml;
        const escape = (text) => text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
        return this.childNodes.map((child) => child.nodeType === 3 ? escape(child.data)
                                              : "<" + child.localName + ">" + child.innerHTML + "</" + child.localName + ">")
                              .join("");
    }
    get textContent() { return this.rawHtml !== null ? this.rawHtml : super.textContent; }
    set textContent(text) {
        this.rawHtml = null;
        super.textContent = text;
    }
    addEventListener(type, handler) { (this.listeners[type] = this.listeners[type] || []).push(handler); }
    removeEventListener(type, handler) {
        this.listeners[type] = (this.listeners[type] || []).filter((h) => h !== handler);
    }
    // Delivers an event to this element and its ancestors until one stops it.
    dispatch(type, properties) {
        const event = Object.assign({type: type, target: this, button: 0, buttons: 0, clientX: 0, clientY: 0,
                                     pointerId: 1, defaultPrevented: false, stopped: false}, properties || {});
        event.preventDefault = () => { event.defaultPrevented = true; };
        event.stopPropagation = () => { event.stopped = true; };
        for (let node = this; node && !event.stopped; node = node.parentNode)
            (node.listeners && node.listeners[type] || []).slice().forEach((handler) => handler.call(node, event));
        return event;
    }
    closest(tag) {
        for (let node = this; node && node.nodeType === 1; node = node.parentNode) {
            if (node.localName === tag)
                return node;
        }
        return null;
    }
    querySelectorAll(tag) {
        const found = [];
        const walk = (node) => node.children.forEach((child) => {
            if (child.localName === tag)
                found.push(child);
            walk(child);
        });
        walk(this);
        return found;
    }
    focus() { this.ownerDocument.activeElement = this; }
    blur() {
        if (this.ownerDocument.activeElement === this)
            this.ownerDocument.activeElement = this.ownerDocument.body;
    }
    setPointerCapture() {}
    getBoundingClientRect() { return {left: 0, top: 0, width: 800, height: 600}; }
    get clientWidth() { return 800; }
    get clientHeight() { return 600; }
    get offsetHeight() { return 0; }
}
REFLECTED.forEach((name) => {
    const attribute = name === "className" ? "class" : name;
    Object.defineProperty(Element.prototype, name, {
        get() { return this.getAttribute(attribute) || ""; },
        set(value) { this.setAttribute(attribute, value); }
    });
});

class Document {
    constructor(onScript) {
        this.onScript = onScript;
        this.titles = [];
        this.currentScript = null;
        this.documentElement = new Element(this, "html");
        this.head = this.documentElement.appendChild(new Element(this, "head"));
        this.body = this.documentElement.appendChild(new Element(this, "body"));
        this.activeElement = this.body;
        for (const id of ["map-canvas", "map"]) {
            const element = this.body.appendChild(new Element(this, "div"));
            element.id = id;
        }
    }
    get title() { return this.titles.length ? this.titles[this.titles.length - 1] : ""; }
    set title(text) { this.titles.push(String(text)); }
    createElement(tag) { return new Element(this, tag); }
    createElementNS(namespace, tag) { return new Element(this, tag); }
    createTextNode(text) { return new Text(this, String(text)); }
    getElementById(id) {
        const walk = (node) => {
            if (node.id === id)
                return node;
            for (const child of node.children) {
                const found = walk(child);
                if (found)
                    return found;
            }
            return null;
        };
        return walk(this.documentElement);
    }
    attached(node) {
        if (node.nodeType === 1 && node.localName === "script" && node.src)
            this.onScript(node);
    }
}

// A value of the page's realm copied into this one, so that assert's deep
// comparisons see plain arrays and objects.
function plain(value) {
    return value === undefined ? undefined : JSON.parse(JSON.stringify(value));
}

// The one inline script of a built page (the script element without src).
function inlineScript(pagePath) {
    const html = fs.readFileSync(pagePath, "utf8");
    const scripts = [...html.matchAll(/<script(\s[^>]*)?>([\s\S]*?)<\/script>/g)].filter((m) => !/\ssrc=/.test(m[1] || ""));
    if (scripts.length !== 1)
        throw new Error(pagePath + " holds " + scripts.length + " inline scripts");
    return scripts[0][2];
}

// A page in a sandbox:
//   page.context        the page's globals (its functions, google.maps once loaded)
//   page.bridge.calls   [{name, args}] of every bridge call; page.bridge.drag answers draggable
//   page.advance(ms)    moves the clock, running due timers and the microtasks they leave
//   page.frame()        runs the waiting animation frames
// With `headLibrary` the library runs first, as a script element of the head
// does; otherwise it runs when the page appends its script.
function openSandbox(pagePath, libraryPath, headLibrary) {
    let now = 0;
    let nextTimer = 1;
    const timers = new Map();
    const frames = [];
    const scripts = [];
    const bridge = {calls: [], drag: true};
    const document = new Document((script) => scripts.push(script));
    const windowListeners = {};
    const sandbox = {
        document: document,
        console: console,
        setTimeout: (work, ms) => {
            const id = nextTimer++;
            timers.set(id, {at: now + Math.max(0, Number(ms) || 0), work: work, order: id});
            return id;
        },
        clearTimeout: (id) => { timers.delete(id); },
        requestAnimationFrame: (work) => { frames.push(work); return frames.length; },
        addEventListener: (type, handler) => { (windowListeners[type] = windowListeners[type] || []).push(handler); },
        qt: {webChannelTransport: {}},
        QWebChannel: function(transport, ready) {
            const record = (name) => function() {
                const args = Array.prototype.slice.call(arguments);
                bridge.calls.push({name: name, args: JSON.parse(JSON.stringify(args.filter((a) => typeof a !== "function")))});
                const callback = args.find((a) => typeof a === "function");
                if (callback)
                    sandbox.setTimeout(() => callback(typeof bridge.drag === "function" ? bridge.drag(args[0]) : bridge.drag), 0);
            };
            const objects = {mapsBridge: {}};
            ["draggable", "computeRoute", "error", "routeEditStarted", "routeEditCancelled",
             "routeCalculationStarted", "routeChanged"].forEach((name) => { objects.mapsBridge[name] = record(name); });
            sandbox.setTimeout(() => ready({objects: objects}), 0);
        }
    };
    sandbox.window = sandbox;
    const context = vm.createContext(sandbox);
    if (headLibrary)
        vm.runInContext(fs.readFileSync(libraryPath, "utf8"), context, {filename: libraryPath});
    vm.runInContext(inlineScript(pagePath), context, {filename: pagePath});

    const runScripts = () => {
        while (scripts.length) {
            const script = scripts.shift();
            document.currentScript = script;
            vm.runInContext(fs.readFileSync(libraryPath, "utf8"), context, {filename: libraryPath});
            document.currentScript = null;
        }
    };
    const page = {
        context: context,
        document: document,
        bridge: bridge,
        scripts: scripts,
        libraryScripts: [],
        get now() { return now; },
        async settle() {
            for (let i = 0; i < 5; ++i)
                await new Promise((resolve) => setImmediate(resolve));
        },
        async advance(ms) {
            const end = now + (ms || 0);
            for (;;) {
                runScripts();
                await page.settle();
                const due = [...timers.entries()].filter(([, t]) => t.at <= end)
                                                 .sort((a, b) => a[1].at - b[1].at || a[1].order - b[1].order)[0];
                if (!due)
                    break;
                timers.delete(due[0]);
                now = Math.max(now, due[1].at);
                due[1].work();
            }
            now = end;
            await page.settle();
        },
        frame() {
            frames.splice(0).forEach((work) => work(now));
        },
        fireLoad() {
            (windowListeners.load || []).forEach((handler) => handler({type: "load"}));
        },
        callsOf(name) { return bridge.calls.filter((call) => call.name === name); },
        get maps() { return context.google.maps; },
        get standIn() { return context.google.maps.__standIn; },
        // What the stand-in library shows and was asked, as plain values of this realm.
        markers() { return plain(page.standIn.markers()); },
        polylines() { return plain(page.standIn.polylines()); },
        infoWindows() { return plain(page.standIn.infoWindows()); },
        mapCalls(name) { return plain(page.standIn.calls.filter((call) => call.name === name)); }
    };
    const append = document.head.appendChild.bind(document.head);
    document.head.appendChild = (node) => {
        if (node.localName === "script")
            page.libraryScripts.push(node.src);
        return append(node);
    };
    return page;
}

module.exports = {openSandbox, inlineScript, plain};
