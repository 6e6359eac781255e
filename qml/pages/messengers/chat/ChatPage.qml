import QtQuick
import "qrc:/qml/components" as C

// The chat window. A channel asked for by switchToChannel, or a conversation
// with a driver asked for by addMessage, is opened once the channel list has loaded.
C.Page {
    id: root

    property var pendingChannelId: null
    // The driver whose conversation is to open, and the text to put into it.
    property var pendingDriverId: null
    property string pendingMessage

    signal messageSent()

    // Remembers the driver and the text; the conversation opens when the channel list has (next) loaded.
    function addMessage(driverId, message) {
        pendingDriverId = driverId
        pendingMessage = message
    }

    // Remembers the channel; it is selected when the channel list has (next) loaded.
    function switchToChannel(channelId) {
        pendingChannelId = channelId
    }

    title: qsTr("Chat")
    analyticsName: "Chat"
    minimumWidth: 600
    minimumHeight: 400
}
