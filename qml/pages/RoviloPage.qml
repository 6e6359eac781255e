import QtQuick
import QtQuick.Controls as Controls
import "qrc:/qml/components" as C

// The ELD provider's tracking application for one account. The access data is
// handed over, never shown: only the title and host appear on the page.
C.Page {
    id: root

    property string login
    property string password
    property string host
    property string unitId
    // Clear the web view's HTTP cache before loading (another account than last time).
    property bool clearCache: false

    analyticsName: "ELD"
    minimumWidth: 800
    minimumHeight: 600

    Controls.Label {
        objectName: "hostLabel"
        anchors.centerIn: parent
        text: root.host
    }
}
