import QtQuick
import "qrc:/qml/components" as C

// The Drop Trailer Report window.
C.Page {
    title: qsTr("Drop Trailer Report")
    analyticsName: "Drop Trailer Report"
    minimumWidth: 600
    minimumHeight: 400
}
