import QtQuick
import "qrc:/qml/components" as C

// The Invoicing window.
C.Page {
    title: qsTr("Invoicing")
    analyticsName: "Invoicing"
    minimumWidth: 600
    minimumHeight: 400
}
