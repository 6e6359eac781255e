import QtQuick
import "qrc:/qml/components" as C

// The Mileage Report window.
C.Page {
    title: qsTr("Mileage Report")
    analyticsName: "Mileage Report"
    minimumWidth: 600
    minimumHeight: 400
}
