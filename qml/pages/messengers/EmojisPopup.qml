import QtQuick
import QtQuick.Controls as Controls
import tms.models 1.0
import "qrc:/qml/components" as C

// The emoji picker of the conversation page: the catalogue by groups, its
// bottom on the message pane. A click appends the emoji to the message being
// written. It reaches the page's items by their ids: clConversation (the
// conversation column), pane (the message pane), root (the page, whose model
// gives the font) and messageField.
C.Popup {
    id: emojisPopup

    // For the host page; a click on an emoji does its work itself.
    signal chosedEmoji(string emoji)

    function pick(emoji) {
        messageField.text = messageField.text + emoji
        messageField.cursorPosition = messageField.text.length
        emojisPopup.close()
    }

    y: clConversation.height - 250 - pane.height
    width: clConversation.width
    height: 250
    rightPadding: 0
    modal: true
    clip: true

    ListView {
        id: groups

        objectName: "emojiGroups"
        anchors.fill: parent
        clip: true
        currentIndex: 0
        model: EmojiListModel {}
        section.property: "group"
        section.criteria: ViewSection.FullString
        section.delegate: C.Label {
            width: groups.width
            height: 25
            font.pixelSize: 18
            text: section
        }

        Controls.ScrollBar.vertical: Controls.ScrollBar {}

        delegate: GridView {
            id: grid

            required property var emojisModel

            // Every cell shows: the outer list scrolls.
            width: groups.width
            height: Math.ceil(count / Math.max(1, Math.floor(width / 40))) * 40 + 10
            cellWidth: 40
            cellHeight: 40
            clip: true
            interactive: false
            model: emojisModel

            delegate: Rectangle {
                required property string emoji

                width: 40
                height: 40
                radius: 10
                color: hover.containsMouse ? "lightblue" : "white"

                Text {
                    anchors.fill: parent
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: 26
                    font.family: root.model.font()
                    text: emoji
                }

                MouseArea {
                    id: hover

                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: emojisPopup.pick(emoji)
                }
            }
        }
    }
}
