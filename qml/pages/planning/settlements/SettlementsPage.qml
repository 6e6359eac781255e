import QtQuick
import "qrc:/qml/components" as C

// The Generate Settlements window.
C.Page {
    title: qsTr("Generate Settlements")
    analyticsName: "Generate Settlements"
    minimumWidth: 600
    minimumHeight: 400
}
