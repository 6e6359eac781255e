import QtQml
import tms.utils 1.0

// The configuration of the native location map: the OpenStreetMap plugin's name,
// locales and parameters, its servers taken from their settings. (Qt Location is
// not available here: this is a plain object that a map view reads.)
QtObject {
    readonly property string name: "osm"
    readonly property var locales: ["en_US"]
    readonly property var parameters: WebMapModelFactory.osmParameters()
}
