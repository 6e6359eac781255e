import QtQuick
import "qrc:/qml/components" as C

// The Distance Calculator window.
C.Page {
    title: qsTr("Distance Calculator")
    analyticsName: "Distance Calculator"
    minimumWidth: 600
    minimumHeight: 400
}
