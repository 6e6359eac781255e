import QtQuick
import "qrc:/qml/components" as C

// The Send Message window.
C.Page {
    title: qsTr("Send Message")
    analyticsName: "Send Message"
    minimumWidth: 600
    minimumHeight: 400
}
