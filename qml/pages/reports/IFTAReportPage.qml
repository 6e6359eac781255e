import QtQuick
import "qrc:/qml/components" as C

// The IFTA Report window.
C.Page {
    title: qsTr("IFTA Report")
    analyticsName: "IFTA Report"
    minimumWidth: 600
    minimumHeight: 400
}
