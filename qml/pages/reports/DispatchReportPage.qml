import QtQuick
import "qrc:/qml/components" as C

// The Dispatch Report window.
C.Page {
    title: qsTr("Dispatch Report")
    analyticsName: "Dispatch Report"
    minimumWidth: 600
    minimumHeight: 400
}
