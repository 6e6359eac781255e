import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.enums 1.0
import tms.models 1.0
import tms.utils 1.0
import ".." as C
import "../maps" as Maps

// The dispatch panel of one order: its dispatch points, one collapsible row per
// stop, split drop or split pickup, with the miles, toll and fuel totals below
// them, and beside them the order's assets, the driver notifications, the truck's
// hours of service and the route map. The panel owns its list and its map and
// relays the list's routes to the map; the host window sets the order and the
// edit model and drives loading and saving through dispatchListModel.
Item {
    id: root

    readonly property alias dispatchListModel: listModel
    property alias orderId: listModel.orderId
    // The order's hazardous-material class, handed to the map for routing.
    property int hazMatType: 0
    // The host window's edit model: it shows load errors and carries the save on.
    property QtObject editModel: null
    // True on the current order's panel, false on the previous order's.
    property bool current: false
    readonly property bool processing: map.processing

    // What the rows read of the panel besides their own roles.
    readonly property real listWidth: pointsView.width
    readonly property bool carrierMode: listModel.carrierMode
    readonly property bool planningMode: listModel.planningMode
    readonly property bool powerOnly: listModel.powerOnly
    // The trailer the truck pulls, as a number (0: none).
    readonly property int truckTrailerId: Number(listModel.truckTrailer) || 0
    readonly property bool truckPullsTrailer: listModel.truckTrailer !== ""
    readonly property bool orderHasTrailer: listModel.trailer !== ""
    readonly property bool orderHasCarrier: listModel.carrier !== ""
    readonly property bool mapEditable: listModel.orderStatus === Order.Status.Unassigned
                                        || listModel.orderStatus === Order.Status.Assigned
                                        || listModel.orderStatus === Order.Status.InProgress
    readonly property bool loaded: d.loaded

    // The row document of a point type: Stop, SplitDrop or SplitPickup.
    function rowSource(pointType) {
        switch (pointType) {
        case OrderDispatchListModel.SplitDrop:
            return Qt.resolvedUrl("DispatchSplitDropDelegate.qml")
        case OrderDispatchListModel.SplitPickup:
            return Qt.resolvedUrl("DispatchSplitPickupDelegate.qml")
        default:
            return Qt.resolvedUrl("DispatchStopDelegate.qml")
        }
    }

    // Why the save cannot go yet ("" when nothing is missing): the first ticked row
    // whose dates are missing, and, while a later stop is ticked, that it comes first.
    function missingDatesText() {
        let first = null
        let names = []
        let lastTicked = null
        for (let i = 0; i < pointsView.count; ++i) {
            const loader = pointsView.itemAtIndex(i)
            const row = loader ? loader.item : null
            if (!row || !row.checked)
                continue
            lastTicked = row
            if (first === null && row.missingDates().length > 0) {
                first = row
                names = row.missingDates()
            }
        }
        if (first === null)
            return ""
        const dates = names.join(qsTr(" and "))
        if (lastTicked !== first)
            return qsTr("Enter %1 of \"%2\" first: the stops are dispatched in route order, and \"%3\" comes after it.")
                    .arg(dates).arg(first.name).arg(lastTicked.name)
        return qsTr("Enter %1 of \"%2\".").arg(dates).arg(first.name)
    }

    // Miles, toll miles and fuel: three decimals with the locale's grouping.
    function distanceText(value) {
        const number = Number(value)
        return (isFinite(number) ? number : 0).toLocaleString(Qt.locale(), "f", 3)
    }

    implicitWidth: 900
    implicitHeight: 600

    Component.onCompleted: d.handMap()

    OrderDispatchListModel {
        id: listModel

        autoCheckFirstStop: root.current
    }

    QtObject {
        id: d

        property bool loaded: false
        property QtObject handedMap: null
        // Empty until the map's toll cost first changes.
        property string tollCostText: ""
        readonly property bool showEmptyDistance: !listModel.carrierMode && !listModel.planningMode
        readonly property real emptyDistance: Number(listModel.emptyDistance) || 0
        readonly property real loadedDistance: Number(listModel.loadedDistance) || 0
        readonly property real mpg: Number(listModel.mpg) || 0
        readonly property bool statusNotified: listModel.orderStatus !== Order.Status.Unassigned
                                               && listModel.orderStatus !== Order.Status.Assigned
        readonly property bool emailShown: root.current && root.editModel !== null
                                           && root.editModel.emailFeature === true && !root.orderHasCarrier
                                           && statusNotified
        readonly property bool messageShown: root.current && root.editModel !== null
                                             && root.editModel.smsFeature === true && statusNotified

        // The list computes its miles with the map's model; it is handed over once.
        function handMap() {
            if (map.model && handedMap !== map.model) {
                handedMap = map.model
                listModel.setWebMap(map.model)
            }
        }
    }

    Connections {
        target: listModel

        function onStartRoutesChanging() {
            map.clear()
        }
        function onAddRoute(route, locations, routePolylines, editable) {
            for (let i = 0; i < locations.length; ++i) {
                if (!listModel.isEmptyLocation(locations[i]))
                    map.addLocation(locations[i], route)
            }
            map.setRoutePolylines(routePolylines, route)
            map.setLocked(!editable, route)
            map.setSaveEnabled(editable, route)
        }
        function onRoutesChanged() {
            map.calculate()
        }
        function onLoaded(errorText) {
            if (errorText !== "" && root.editModel)
                root.editModel.error(errorText)
            d.loaded = true
        }
        function onModelAboutToBeReset() {
            d.loaded = false
        }
        function onSaved(errorText) {
            if (root.editModel)
                root.editModel.onModelSaved(errorText, root.current, listModel.wasStopDispatched)
        }
    }

    Connections {
        target: map

        function onModelChanged() {
            d.handMap()
        }
        function onTollCostChanged() {
            d.tollCostText = MoneyConverter.money2String(map.tollCost)
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 10

        ColumnLayout {
            Layout.fillHeight: true
            Layout.preferredWidth: 400
            Layout.maximumWidth: 400
            spacing: 6

            ListView {
                id: pointsView

                objectName: "dispatchPoints"
                Layout.fillWidth: true
                Layout.fillHeight: true
                model: listModel
                spacing: 10
                clip: true
                keyNavigationEnabled: true
                boundsBehavior: Flickable.StopAtBounds
                flickableDirection: Flickable.VerticalFlick
                Controls.ScrollBar.vertical: Controls.ScrollBar {}

                // The row of the point's kind; it reads its roles through roles
                // (writing a role is assigning it there) and the panel's facts
                // through panel.
                delegate: Loader {
                    objectName: "dispatchRow" + index
                    Component.onCompleted: setSource(root.rowSource(model.pointType),
                                                     {"panel": root, "dispatchModel": listModel,
                                                      "roles": model, "rowIndex": index})
                }
            }

            GridLayout {
                id: totals

                objectName: "dispatchTotals"
                Layout.fillWidth: true
                visible: d.loaded
                columns: 2
                columnSpacing: 10
                rowSpacing: 2

                C.Label {
                    visible: d.showEmptyDistance
                    text: qsTr("Empty Miles:")
                    font.bold: true
                }
                C.Label {
                    objectName: "emptyMiles"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignRight
                    visible: d.showEmptyDistance
                    text: root.distanceText(d.emptyDistance)
                }
                C.Label {
                    text: qsTr("Loaded Miles:")
                    font.bold: true
                }
                C.Label {
                    objectName: "loadedMiles"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignRight
                    text: root.distanceText(d.loadedDistance)
                }
                C.Label {
                    visible: d.showEmptyDistance
                    text: qsTr("Total Miles:")
                    font.bold: true
                }
                C.Label {
                    objectName: "totalMiles"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignRight
                    visible: d.showEmptyDistance
                    text: root.distanceText(d.emptyDistance + d.loadedDistance)
                }
                C.Label {
                    visible: tollDistance.visible
                    text: qsTr("Toll Distance:")
                    font.bold: true
                }
                C.Label {
                    id: tollDistance

                    objectName: "tollDistance"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignRight
                    visible: map.showTollInfo && !listModel.carrierMode
                    text: root.distanceText(map.tollDistance)
                }
                C.Label {
                    visible: tollDistance.visible
                    text: qsTr("Toll Cost:")
                    font.bold: true
                }
                C.Label {
                    objectName: "tollCost"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignRight
                    visible: tollDistance.visible
                    text: d.tollCostText
                }
                C.Label {
                    visible: !listModel.carrierMode
                    text: qsTr("Fuel (gallons):")
                    font.bold: true
                }
                C.Label {
                    objectName: "fuel"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignRight
                    visible: !listModel.carrierMode
                    text: root.distanceText(d.mpg !== 0 ? (d.emptyDistance + d.loadedDistance) / d.mpg : 0)
                }
                C.Label {
                    visible: !listModel.carrierMode
                    text: qsTr("MpG:")
                    font.bold: true
                }
                C.Label {
                    objectName: "mpg"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignRight
                    visible: !listModel.carrierMode
                    text: d.mpg.toFixed(2)
                }
                C.Button {
                    objectName: "resetRoute"
                    Layout.columnSpan: 2
                    Layout.alignment: Qt.AlignRight
                    Layout.preferredWidth: 40
                    icon.name: "refresh"
                    toolTipText: qsTr("Reset Route")
                    visible: root.mapEditable && !listModel.carrierMode
                    enabled: d.loaded
                    onClicked: listModel.clearWaypoints()
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 6

            ColumnLayout {
                objectName: "dispatchAssets"
                Layout.fillWidth: true
                visible: d.loaded && !listModel.planningMode
                spacing: 2

                C.Label {
                    objectName: "carrier"
                    Layout.fillWidth: true
                    visible: root.orderHasCarrier
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: qsTr("Carrier: ") + listModel.carrier
                }
                C.Label {
                    objectName: "driver"
                    Layout.fillWidth: true
                    visible: !root.orderHasCarrier
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: qsTr("Driver: ") + listModel.driver
                }
                C.Label {
                    objectName: "truck"
                    Layout.fillWidth: true
                    visible: !root.orderHasCarrier
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: qsTr("Truck: ") + listModel.truck
                }
                C.Label {
                    objectName: "trailer"
                    Layout.fillWidth: true
                    visible: !root.orderHasCarrier
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: qsTr("Trailer: ") + listModel.trailer
                }
                RowLayout {
                    spacing: 10
                    visible: d.emailShown || d.messageShown

                    C.CheckBox {
                        objectName: "sendEmail"
                        text: qsTr("Send Email")
                        visible: d.emailShown
                        bindingTarget: root.current ? root.editModel : null
                        bindingProperty: "sendEmail"
                    }
                    C.CheckBox {
                        objectName: "sendMessage"
                        text: qsTr("Send Message")
                        visible: d.messageShown
                        bindingTarget: root.current ? root.editModel : null
                        bindingProperty: "sendMessage"
                    }
                }
                C.EldLogStatus {
                    objectName: "hoursOfService"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 30
                    eldLog: listModel.eldLogModel ? listModel.eldLogModel.eldLog : null
                    visible: eldLog !== null
                }
            }

            Maps.WebMap {
                id: map

                objectName: "dispatchMap"
                Layout.fillWidth: true
                Layout.fillHeight: true
                draggable: root.mapEditable && Rights.hasRight(Rights.OrderEditDistance)
                hazMatType: root.hazMatType
            }
        }
    }
}
