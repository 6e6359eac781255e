import QtQuick
import "qrc:/qml/components" as C

// The QuickBooks window.
C.Page {
    title: qsTr("QuickBooks")
    analyticsName: "QuickBooks"
    minimumWidth: 600
    minimumHeight: 400
}
