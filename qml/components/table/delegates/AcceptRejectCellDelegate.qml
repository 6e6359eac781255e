import QtQuick
import "../.." as Components

// The cell with a tender row's two answers: accept and reject, usable while the
// row's value says the tender can still be answered.
Rectangle {
    id: root

    property var displayValue: false

    signal accept()
    signal reject()

    Row {
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 5

        Components.Button {
            objectName: "rowAccept"
            highlighted: true
            enabled: root.displayValue === true
            icon.name: "approve"
            onClicked: root.accept()
        }
        Components.Button {
            objectName: "rowReject"
            enabled: root.displayValue === true
            icon.name: "close"
            onClicked: root.reject()
        }
    }
}
