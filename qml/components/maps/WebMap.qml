import QtQuick
import QtWebChannel
import QtWebEngine
import tms.utils 1.0
import "qrc:/qml/components" as C

// A web map: the map page of the company's map provider in a web view, driven by
// its model's statements and answering through the channel object "mapsBridge"
// and its document title. Without a model (no known provider) it shows no page
// and its functions do nothing.
Item {
    id: root

    readonly property QtObject model: WebMapModelFactory.model(root)
    // The page shown: the model's own page.
    property url pageUrl: model ? model.pageUrl : ""
    property bool processing: false
    property bool routeEditing: false
    readonly property real totalDistance: model ? model.totalDistance : 0
    readonly property real tollDistance: model ? model.totalTollDistance : 0
    readonly property real tollCost: model ? model.totalTollCost : 0
    property var pointsDistance: []
    readonly property bool showTollInfo: model ? model.showTollInfo : false
    property bool draggable: true
    property var hazMatType: model ? model.hazMatType : 0

    signal finished()
    signal distanceChanged(real routeId)

    function addLocation(location, routeId) {
        if (model)
            model.addLocation(location, routeId)
    }

    function setSaveEnabled(saveEnabled, routeId) {
        if (model)
            model.setSaveEnabled(saveEnabled, routeId)
    }

    function setLocked(locked, routeId) {
        if (model)
            model.setLocked(locked, routeId)
    }

    function setRouteOrder(order, routeId) {
        if (model)
            model.setRouteOrder(order, routeId)
    }

    function setRouteStartWaypointId(waypointId, routeId) {
        if (model)
            model.setRouteStartWaypointId(waypointId, routeId)
    }

    function setRouteMetrics(distance, tollDistance, tollCost, routeId) {
        if (model)
            model.setRouteMetrics(distance, tollDistance, tollCost, routeId)
    }

    function setRoutePolylines(routePolylines, routeId) {
        if (model)
            model.setRoutePolylines(routePolylines, routeId)
    }

    // Every route and marker goes, whatever the route id.
    function clear(routeId) {
        if (!model)
            return
        if (routeEditing) {
            routeEditing = false
            processing = false
        }
        model.clear()
    }

    function calculate() {
        if (!model)
            return
        routeEditing = false
        processing = true
        model.calc()
    }

    function addMarker(title, info, coords) {
        if (model)
            model.addMarker(title, info, coords)
    }

    function resetMarkers() {
        d.run("resetMarkers();")
    }

    function showMarker(title) {
        d.runWithTitle("showMarker", title)
    }

    function hideMarker(title) {
        d.runWithTitle("hideMarker", title)
    }

    function scrollToMarker(title) {
        d.runWithTitle("fitMarker", title)
    }

    onHazMatTypeChanged: {
        if (model && model.hazMatType !== hazMatType)
            model.hazMatType = hazMatType
    }

    QtObject {
        id: d

        function run(script) {
            if (root.model)
                view.runJavaScript(script)
        }

        // The title reaches the page as a string literal.
        function runWithTitle(name, title) {
            run(name + "(" + JSON.stringify(String(title)) + ")")
        }
    }

    Connections {
        target: root.model
        ignoreUnknownSignals: true

        function onRunJavaScript(script) {
            view.runJavaScript(script)
        }
        function onError(error) {
            notifier.showError(error)
        }
        function onFinished() {
            root.finished()
            root.processing = false
        }
        function onDistanceChanged(routeId) {
            root.distanceChanged(routeId)
            root.pointsDistance = root.model.pointsDistance(routeId)
        }
        function onDisableDragging(disable) {
            if (disable || !root.draggable)
                view.runJavaScript("disableDragging();")
        }
    }

    // What the map page calls.
    QtObject {
        id: bridge

        WebChannel.id: "mapsBridge"

        function routeChanged(json, routeId) {
            root.processing = true
            root.model.onRouteChanged(json, routeId)
        }
        function routeEditStarted() {
            root.routeEditing = true
            root.processing = true
        }
        function routeEditCancelled() {
            if (!root.routeEditing)
                return
            root.routeEditing = false
            root.processing = false
        }
        function routeCalculationStarted(routeId) {
            root.routeEditing = false
            root.processing = true
            root.model.onRouteCalculationStarted(routeId)
        }
        function computeRoute(request, endWaypoints, routeId, requestGeneration, polylineQuality) {
            root.processing = true
            root.model.requestRoute(request, endWaypoints, routeId, requestGeneration, polylineQuality)
        }
        function error(error) {
            root.model.onError(error)
        }
        function draggable(routeId) {
            return root.draggable && root.model.draggable(routeId)
        }
    }

    WebChannel {
        id: channel

        registeredObjects: [bridge]
    }

    WebEngineView {
        id: view

        objectName: "mapView"
        anchors.fill: parent
        webChannel: channel
        url: root.pageUrl
        // The map pages live in the resources and load their provider's scripts.
        settings.localContentCanAccessRemoteUrls: true

        Component.onCompleted: WebMapModelFactory.routeMapScripts(profile)
        onTitleChanged: {
            if (root.model)
                root.model.onTitleChanged(title)
        }
        onJavaScriptDialogRequested: function(request) {
            request.accepted = true
            request.dialogReject()
        }
        onContextMenuRequested: function(request) {
            request.accepted = true
        }
    }

    C.MessageNotifier {
        id: notifier

        objectName: "mapMessages"
    }
}
