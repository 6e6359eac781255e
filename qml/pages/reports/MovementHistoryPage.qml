import QtQuick
import "qrc:/qml/components" as C

// The Movements History window.
C.Page {
    title: qsTr("Movements History")
    analyticsName: "Movements History"
    minimumWidth: 600
    minimumHeight: 400
}
