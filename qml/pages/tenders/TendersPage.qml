import QtQuick
import "qrc:/qml/components" as C

// The EDI Tenders window.
C.Page {
    title: qsTr("EDI Tenders")
    analyticsName: "EDI Tenders"
    minimumWidth: 600
    minimumHeight: 400
}
