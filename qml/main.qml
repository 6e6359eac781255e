import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

ApplicationWindow {
    id: root

    width: 1024
    height: 720
    visible: true
    title: qsTr("Velquor TMS")

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 8

        Label {
            Layout.alignment: Qt.AlignHCenter
            text: root.title
            font.pixelSize: 24
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            objectName: "versionLabel"
            text: typeof APP_VERSION_STR === "undefined" ? "" : APP_VERSION_STR
        }
    }
}
