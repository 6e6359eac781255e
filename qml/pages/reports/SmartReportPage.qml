import QtQuick
import "qrc:/qml/components" as C

// The Smart Report window.
C.Page {
    title: qsTr("Smart Report")
    analyticsName: "Smart Report"
    minimumWidth: 600
    minimumHeight: 400
}
