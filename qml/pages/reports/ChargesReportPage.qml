import QtQuick
import "qrc:/qml/components" as C

// The Driver Charges Report window.
C.Page {
    title: qsTr("Driver Charges Report")
    analyticsName: "Driver Charges Report"
    minimumWidth: 600
    minimumHeight: 400
}
