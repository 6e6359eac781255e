import QtQuick
import "qrc:/qml/components" as C

// The Send Email window.
C.Page {
    title: qsTr("Send Email")
    analyticsName: "Send Email"
    minimumWidth: 600
    minimumHeight: 400
}
