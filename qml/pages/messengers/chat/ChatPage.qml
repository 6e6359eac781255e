import QtQuick
import "qrc:/qml/components" as C

// The chat window. A channel asked for by switchToChannel is selected once the
// channel list has loaded.
C.Page {
    id: root

    property var pendingChannelId: null

    // Remembers the channel; it is selected when the channel list has (next) loaded.
    function switchToChannel(channelId) {
        pendingChannelId = channelId
    }

    title: qsTr("Chat")
    analyticsName: "Chat"
    minimumWidth: 600
    minimumHeight: 400
}
