import QtQuick
import "qrc:/qml/components" as C

// The Trucks Report window.
C.Page {
    title: qsTr("Trucks Report")
    analyticsName: "Trucks Report"
    minimumWidth: 600
    minimumHeight: 400
}
