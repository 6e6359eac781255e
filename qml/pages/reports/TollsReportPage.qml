import QtQuick
import "qrc:/qml/components" as C

// The Tolls Report window.
C.Page {
    title: qsTr("Tolls Report")
    analyticsName: "Tolls Report"
    minimumWidth: 600
    minimumHeight: 400
}
