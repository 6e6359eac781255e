import QtQuick
import "qrc:/qml/components" as C

// The Released Trailers window.
C.Page {
    title: qsTr("Released Trailers")
    analyticsName: "Released Trailers"
    minimumWidth: 600
    minimumHeight: 400
}
