import QtQuick
import "qrc:/qml/components" as C

// The Drivers Report window.
C.Page {
    title: qsTr("Drivers Report")
    analyticsName: "Drivers Report"
    minimumWidth: 600
    minimumHeight: 400
}
