import QtQuick
import tms.controllers 1.0
import "qrc:/qml/components" as C

// The Movements History window. Its controller runs the report; openers narrow it
// (the driver page sets its driver and keeps it fixed) before it calculates.
C.Page {
    readonly property MovementsHistory controller: MovementsHistory {}

    title: qsTr("Movements History")
    analyticsName: "Movements History"
    minimumWidth: 600
    minimumHeight: 400
}
