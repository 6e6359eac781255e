import QtQuick
import "qrc:/qml/components" as C

// The Load Boards window.
C.Page {
    title: qsTr("Load Boards")
    analyticsName: "Load Boards"
    minimumWidth: 600
    minimumHeight: 400
}
