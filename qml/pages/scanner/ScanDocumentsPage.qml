import QtQuick
import "qrc:/qml/components" as C

// The Scan Documents window.
C.Page {
    title: qsTr("Scan Documents")
    analyticsName: "Scan Documents"
    minimumWidth: 600
    minimumHeight: 400
}
