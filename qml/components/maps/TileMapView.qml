import QtQuick
import tms.items 1.0
import ".." as C

// A still map of OpenStreetMap tiles from the plugin's tile server around one
// point, with a pin on it: centred on the coordinate while it is valid and on the
// fallback point otherwise, following every change. A tile server that is not set
// or answers no picture is reported on the map; the map itself stays.
Item {
    id: root

    // The pin's position (a geographic coordinate); an invalid one shows no pin.
    property var coordinate
    property real fallbackLatitude: 41.829511
    property real fallbackLongitude: -87.7805177
    property int zoomLevel: 17
    // Its parameters name the tile server ("osm.mapping.custom.host").
    property QtObject plugin: MapPlugin {}
    readonly property string errorString: grid.errorString !== "" ? grid.errorString : d.tileError
    readonly property alias grid: grid
    readonly property alias pin: pin
    readonly property alias notifier: notifier

    implicitWidth: 300
    implicitHeight: 300
    clip: true

    onErrorStringChanged: {
        if (errorString !== "")
            notifier.showError(errorString)
    }

    QtObject {
        id: d

        property string tileError
    }

    TileMapGrid {
        id: grid

        coordinate: root.coordinate
        fallbackLatitude: root.fallbackLatitude
        fallbackLongitude: root.fallbackLongitude
        zoomLevel: root.zoomLevel
        viewSize: Qt.size(root.width, root.height)
        pinSize: Qt.size(pin.implicitWidth, pin.implicitHeight)
        tileHost: root.plugin && root.plugin.parameters ? root.plugin.parameters["osm.mapping.custom.host"] || "" : ""
        // Tiles of another place may load where the last ones failed.
        onModelReset: d.tileError = ""
    }

    // The tiles and the pin; also the notifier's frame, at the map's own top.
    Rectangle {
        anchors.fill: parent
        color: "#eef0f3"

        Repeater {
            model: grid

            Image {
                required property url tileUrl
                required property real tileLeft
                required property real tileTop

                objectName: "mapTile"
                x: tileLeft
                y: tileTop
                width: grid.tileSize
                height: width
                sourceSize: Qt.size(width, height)
                asynchronous: true
                source: tileUrl
                onStatusChanged: {
                    if (status === Image.Error)
                        d.tileError = qsTr("The map could not be loaded from %1.").arg(grid.tileHost)
                }
            }
        }

        Image {
            id: pin

            objectName: "mapPin"
            source: "qrc:/images/location_point.png"
            visible: grid.pinVisible
            x: grid.pinPosition.x
            y: grid.pinPosition.y
        }

        Rectangle {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            width: attribution.implicitWidth + 6
            height: attribution.implicitHeight + 2
            color: "#ccffffff"

            Text {
                id: attribution

                anchors.centerIn: parent
                text: qsTr("© OpenStreetMap contributors")
                font.pixelSize: 9
                color: "#4a5260"
            }
        }

        C.MessageNotifier {
            id: notifier

            objectName: "mapNotifier"
        }
    }
}
