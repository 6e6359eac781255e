// The page's line to the program: the channel object "mapsBridge", kept as
// `bridge` once the web channel connects, and the title "Loaded" once the body
// has loaded and the bridge is there.
var bridge = null;
var pageLoaded = false;

function announceLoaded() {
    if (pageLoaded && bridge)
        document.title = "Loaded";
}

window.addEventListener("load", function() {
    pageLoaded = true;
    announceLoaded();
});

if (typeof QWebChannel === "function" && typeof qt === "object" && qt && qt.webChannelTransport) {
    new QWebChannel(qt.webChannelTransport, function(channel) {
        bridge = channel.objects.mapsBridge;
        announceLoaded();
    });
}
