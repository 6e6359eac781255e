import QtQuick
import "qrc:/qml/components" as C

// The text-message conversations. A number asked for by switchToChannel is
// selected once the driver contact list has (next) been reset.
C.Page {
    id: root

    property string pendingPhoneNumber

    function switchToChannel(phoneNumber) {
        pendingPhoneNumber = phoneNumber
    }

    title: qsTr("Messages")
    analyticsName: "Messages"
    minimumWidth: 600
    minimumHeight: 400
}
