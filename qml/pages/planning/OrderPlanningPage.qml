import QtQuick
import "qrc:/qml/components" as C

// The Order Planning window.
C.Page {
    title: qsTr("Order Planning")
    analyticsName: "Order Planning"
    minimumWidth: 600
    minimumHeight: 400
}
