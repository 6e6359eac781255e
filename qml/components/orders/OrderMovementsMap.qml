import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.enums 1.0
import tms.utils 1.0
import "../../components" as C
import "../../components/maps" as Maps

// The map area of the order's Movements tab: the routes of all movements on the web
// map (the locked part of each route beside the part the user may drag) and, while
// the table is wide enough, a side panel with the movements' stops, the totals and
// the Reset Route and Save Route buttons. The route list is made with the area;
// without one (the dispatch module is not there) the map stays empty.
RowLayout {
    id: root

    required property QtObject order
    // The width of the movements table: the side panel shows only above 800.
    property real tableWidth: width
    // The map and the route list; tests put recording ones here.
    property Component mapComponent: Component {
        Maps.WebMap {}
    }
    property Component routeListComponent: null
    readonly property QtObject movementsList: d.list
    readonly property Item map: mapLoader.item
    readonly property bool showTollInfo: map !== null && map.showTollInfo === true
    readonly property bool carrierMode: d.list !== null && d.list.carrierMode === true
    readonly property bool routeEditable: d.list !== null && d.list.saveEnabled === true
                                          && order.status !== Order.Status.Completed
    readonly property alias sidePanel: sidePanel
    readonly property alias saveQuestion: saveQuestion
    readonly property alias fillTimer: fillTimer

    // The route list's role numbers.
    readonly property int movementIdRole: 257
    readonly property int distanceRole: 258
    readonly property int tollDistanceRole: 259
    readonly property int tollCostRole: 260
    readonly property int locationsModelRole: 262
    readonly property int mpgRole: 264

    function routeValue(row, role) {
        const list = d.list
        return list ? list.data(list.index(row, 0), role) : undefined
    }

    // Distance, toll distance, toll cost and MpG of the route list's row; null past its end.
    function routeValues(row) {
        if (!d.list || row < 0 || row >= d.list.rowCount())
            return null
        return {
            distance: Number(routeValue(row, distanceRole)) || 0,
            tollDistance: Number(routeValue(row, tollDistanceRole)) || 0,
            tollCost: Number(routeValue(row, tollCostRole)) || 0,
            mpg: Number(routeValue(row, mpgRole)) || 0
        }
    }

    // Puts every movement's locked and editable parts on the map, then lets the
    // map calculate the routes once the current event is handled.
    function fillMap() {
        const map = root.map
        const list = d.list
        if (!map || !list)
            return
        map.clear()
        for (let i = 0; i < list.rowCount(); ++i) {
            const locations = routeValue(i, locationsModelRole)
            if (!locations)
                continue
            const movementId = routeValue(i, movementIdRole)
            const locked = locations.routeLocations(true)
            if (locked && locked.length >= 2) {
                const lockedId = locations.lockedRouteId
                for (const location of locked)
                    map.addLocation(location, lockedId)
                map.setRouteOrder(2 * i, lockedId)
                map.setRoutePolylines(locations.routePolylines(true), lockedId)
                map.setLocked(true, lockedId)
                map.setRouteMetrics(locations.lockedDistance, locations.lockedTollDistance, locations.lockedTollCost,
                                    lockedId)
                map.setSaveEnabled(false, lockedId)
            }
            const editable = locations.routeLocations(false)
            if (editable && editable.length >= 2) {
                for (const location of editable)
                    map.addLocation(location, movementId)
                map.setRouteOrder(2 * i + 1, movementId)
                map.setRoutePolylines(locations.routePolylines(false), movementId)
                map.setLocked(false, movementId)
                map.setRouteMetrics(locations.editableStoredDistance, locations.editableStoredTollDistance,
                                    locations.editableStoredTollCost, movementId)
                map.setRouteStartWaypointId(locations.editableStartWaypointId, movementId)
                map.setSaveEnabled(locations.saveEnabled, movementId)
            }
        }
        fillTimer.restart()
    }

    // The user dragged route `routeId`: its movement's totals become the locked part plus the new route.
    function routeDragged(routeId) {
        const list = d.list
        if (!list || !root.map)
            return
        for (let row = 0; row < list.rowCount(); ++row) {
            if (Number(routeValue(row, movementIdRole)) !== Number(routeId))
                continue
            const locations = routeValue(row, locationsModelRole)
            if (!locations || !locations.hasEditableRoute)
                return
            const index = list.index(row, 0)
            list.setData(index, locations.lockedDistance + routeMetric("distance", routeId), distanceRole)
            list.setData(index, locations.lockedTollDistance + routeMetric("routeTollDistance", routeId),
                         tollDistanceRole)
            list.setData(index, locations.lockedTollCost + routeMetric("routeTollCost", routeId), tollCostRole)
            const points = root.map.pointsDistance
            list.setPointsDistance(index, typeof points === "function" ? root.map.pointsDistance(routeId) : points)
            return
        }
    }

    // The map's figure of one route; 0 where the map cannot tell it.
    function routeMetric(name, routeId) {
        const map = root.map
        return map && typeof map[name] === "function" ? Number(map[name](routeId)) || 0 : 0
    }

    function resetRoute() {
        if (d.list)
            d.list.load(root.order.movements(), true)
    }

    function number(value, decimals) {
        return (Number(value) || 0).toLocaleString(Qt.locale(), "f", decimals)
    }

    spacing: 0

    Component.onCompleted: {
        let list = null
        if (root.routeListComponent) {
            list = root.routeListComponent.createObject(root)
        } else {
            try {
                list = Qt.createQmlObject("import tms.models 1.0; OrderMovementsListModel {}", root, "movementsList")
            } catch (error) {
                list = null
            }
        }
        if (list && "orderId" in list)
            list.orderId = Qt.binding(function() { return root.order.itemId })
        d.list = list
    }

    QtObject {
        id: d

        property QtObject list: null
    }

    Connections {
        target: d.list
        ignoreUnknownSignals: true

        function onLoaded() {
            root.fillMap()
        }
    }

    Timer {
        id: fillTimer

        interval: 0
        repeat: false
        onTriggered: {
            if (root.map)
                root.map.calculate()
        }
    }

    Loader {
        id: mapLoader

        objectName: "movementsWebMap"
        Layout.fillWidth: true
        Layout.fillHeight: true
        sourceComponent: root.mapComponent
    }
    Binding {
        target: mapLoader.item
        property: "draggable"
        value: Rights.hasRight(Rights.OrderEditDistance) && root.routeEditable
        when: mapLoader.item !== null
    }
    Binding {
        target: mapLoader.item
        property: "hazMatType"
        value: root.order.hazMatType
        when: mapLoader.item !== null
    }

    Connections {
        target: root.map
        ignoreUnknownSignals: true

        function onDistanceChanged(routeId) {
            root.routeDragged(routeId)
        }
    }

    Rectangle {
        id: sidePanel

        objectName: "movementsSidePanel"
        Layout.preferredWidth: 300
        Layout.fillHeight: true
        visible: root.tableWidth > 800
        color: "#374486"

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            Controls.ScrollView {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.topMargin: 20
                Controls.ScrollBar.horizontal.policy: Controls.ScrollBar.AlwaysOff
                background: Rectangle {
                    color: "#374486"
                }

                Column {
                    width: 300

                    Repeater {
                        model: d.list

                        delegate: Column {
                            id: block

                            required property var model
                            readonly property var movementId: model.movementId
                            readonly property var waypointsModel: model.waypointsModel

                            width: 300
                            spacing: 0

                            C.Label {
                                objectName: "movementTitle"
                                width: 300
                                topPadding: 10
                                bottomPadding: 10
                                text: qsTr("Movement: ") + block.movementId
                                font.pixelSize: 14
                                font.bold: true
                                color: "#0D98DA"
                                horizontalAlignment: Text.AlignHCenter
                            }
                            ListView {
                                width: 300
                                height: Math.max(80, 80 * count)
                                clip: true
                                keyNavigationEnabled: true
                                boundsBehavior: Flickable.StopAtBounds
                                model: block.waypointsModel

                                delegate: C.ListMenuItemDelegate {
                                    required property int index
                                    required property var model

                                    width: 300
                                    height: 80
                                    text: model.text !== undefined ? String(model.text) : ""
                                    extraText: (model.extraText !== undefined ? String(model.extraText) : "")
                                               + (model.distance !== undefined && model.distance !== null
                                                  ? "\n" + root.number(model.distance, 3) : "")
                                    backgroundColor: "#374486"
                                    onClicked: ListView.view.currentIndex = index
                                }
                            }
                        }
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.margins: 10
                spacing: 10

                GridLayout {
                    objectName: "movementsTotals"
                    Layout.fillWidth: true
                    columns: 2
                    columnSpacing: 5
                    rowSpacing: 2

                    C.Label {
                        text: qsTr("Distance:")
                        font.bold: true
                        color: "#FEFEFE"
                    }
                    C.Label {
                        objectName: "totalDistance"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignRight
                        text: root.number(d.list ? d.list.totalDistance : 0, 3)
                        color: "#FEFEFE"
                    }
                    C.Label {
                        visible: root.showTollInfo && !root.carrierMode
                        text: qsTr("Toll Distance:")
                        font.bold: true
                        color: "#FEFEFE"
                    }
                    C.Label {
                        objectName: "totalTollDistance"
                        Layout.fillWidth: true
                        visible: root.showTollInfo && !root.carrierMode
                        horizontalAlignment: Text.AlignRight
                        text: root.number(d.list ? d.list.totalTollDistance : 0, 3)
                        color: "#FEFEFE"
                    }
                    C.Label {
                        visible: root.showTollInfo && !root.carrierMode
                        text: qsTr("Toll Cost:")
                        font.bold: true
                        color: "#FEFEFE"
                    }
                    C.Label {
                        objectName: "totalTollCost"
                        Layout.fillWidth: true
                        visible: root.showTollInfo && !root.carrierMode
                        horizontalAlignment: Text.AlignRight
                        text: MoneyConverter.money2String(d.list ? d.list.totalTollCost : 0)
                        color: "#FEFEFE"
                    }
                    C.Label {
                        visible: !root.carrierMode
                        text: qsTr("Fuel (gallons):")
                        font.bold: true
                        color: "#FEFEFE"
                    }
                    C.Label {
                        objectName: "totalFuel"
                        Layout.fillWidth: true
                        visible: !root.carrierMode
                        horizontalAlignment: Text.AlignRight
                        text: {
                            const mpg = d.list ? Number(d.list.averageMpG) || 0 : 0
                            return root.number(mpg > 0 ? d.list.totalDistance / mpg : 0, 3)
                        }
                        color: "#FEFEFE"
                    }
                    C.Label {
                        visible: !root.carrierMode
                        text: qsTr("Average MpG:")
                        font.bold: true
                        color: "#FEFEFE"
                    }
                    C.Label {
                        objectName: "averageMpG"
                        Layout.fillWidth: true
                        visible: !root.carrierMode
                        horizontalAlignment: Text.AlignRight
                        text: root.number(d.list ? d.list.averageMpG : 0, 2)
                        color: "#FEFEFE"
                    }
                }
                ColumnLayout {
                    Layout.fillHeight: true
                    visible: root.order.movementsModel.totalCount !== 0
                    enabled: !(root.map && root.map.processing === true)

                    Item {
                        Layout.fillHeight: true
                    }
                    C.Button {
                        objectName: "resetRoute"
                        Layout.preferredWidth: 40
                        icon.name: "refresh"
                        toolTipText: qsTr("Reset Route")
                        enabled: root.routeEditable
                        onClicked: root.resetRoute()
                    }
                    C.Button {
                        objectName: "saveRoute"
                        Layout.preferredWidth: 40
                        icon.name: "save_photo"
                        highlighted: true
                        toolTipText: qsTr("Save Route")
                        enabled: root.routeEditable
                        onClicked: saveQuestion.open()
                    }
                }
            }
        }
    }

    Controls.Dialog {
        id: saveQuestion

        objectName: "saveRouteQuestion"
        parent: root
        anchors.centerIn: parent
        modal: true
        width: 250
        height: 120
        title: qsTr("Save Route")
        standardButtons: Controls.Dialog.Yes | Controls.Dialog.No
        onAccepted: {
            if (root.map && root.map.model)
                root.map.model.saveMiles(Number(root.order.itemId))
        }

        C.Label {
            width: saveQuestion.availableWidth
            wrapMode: Text.WordWrap
            text: qsTr("Do you want to save changes to order?")
        }
    }
}
