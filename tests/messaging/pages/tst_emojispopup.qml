import QtQuick
import QtTest
import tms.models 1.0
import tms.test 1.0
import "qrc:/qml/pages/messengers" as Messengers

// The emoji picker inside the conversation page, which it reaches by id (root
// with its model, the conversation column, the message pane and field): its
// place, the groups' grids at 400 and 399 pixels, and a pick.
Item {
    id: host

    readonly property var popup: findChildNamed(page, "emojisPopup")
    readonly property var clConversation: findChildNamed(page, "clConversation")
    readonly property var pane: findChildNamed(page, "pane")
    readonly property var messageField: findChildNamed(page, "messageField")

    function findChildNamed(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        const children = item.children || []
        for (let i = 0; i < children.length; ++i) {
            const found = findChildNamed(children[i], name)
            if (found)
                return found
        }
        if (item.contentItem && item.contentItem !== item) {
            const found = findChildNamed(item.contentItem, name)
            if (found)
                return found
        }
        const data = item.data || []
        for (let i = 0; i < data.length; ++i) {
            if (data[i] && data[i].objectName === name)
                return data[i]
        }
        return null
    }

    width: 520
    height: 640

    Messengers.ConversationPage {
        id: page

        width: 420
        height: 600
        recipientIdentifiers: 1
        model: ChatConversationModel {}
    }

    TestCase {
        name: "EmojisPopup"
        when: windowShown

        function groups() {
            return findChild(popup.contentItem, "emojiGroups")
        }

        // The list is as wide as asked; the popup's left padding comes on top.
        function openWithList(width) {
            popup.close()
            clConversation.width = width + popup.leftPadding
            popup.open()
            tryCompare(popup, "opened", true)
            compare(groups().width, width)
            groups().positionViewAtBeginning()
            groups().forceLayout()
        }

        // The cell of an emoji, scrolled into the popup's sight.
        function cell(emoji) {
            const list = groups()
            for (let g = 0; g < list.count; ++g) {
                list.positionViewAtIndex(g, ListView.Beginning)
                list.forceLayout()
                const grid = list.itemAtIndex(g)
                if (!grid)
                    continue
                for (let i = 0; i < grid.count; ++i) {
                    if (grid.model.data(grid.model.index(i, 0), 257) !== emoji)
                        continue
                    const perLine = Math.floor(grid.width / 40)
                    list.contentY = grid.y + Math.floor(i / perLine) * 40
                    list.forceLayout()
                    grid.forceLayout()
                    return grid.itemAtIndex(i)
                }
            }
            return null
        }

        function cleanup() {
            popup.close()
            messageField.text = ""
        }

        function test_place() {
            openWithList(400)
            compare(popup.height, 250)
            compare(popup.y, clConversation.height - 250 - pane.height)
            compare(popup.width, clConversation.width)
            verify(popup.modal)
            verify(popup.clip)
            compare(groups().count, 10)
            compare(groups().currentIndex, 0)
            wait(50)
            verify(PageScreenshot.save(host, "emojis-popup") !== "")
        }

        function test_grid_data() {
            return [
                { tag: "400 px: 10 a line", width: 400, smileys: 490, symbols: 28 * 40 + 10 },
                { tag: "399 px: 9 a line", width: 399, smileys: 530, symbols: 31 * 40 + 10 },
            ]
        }

        function test_grid(data) {
            openWithList(data.width)
            const first = groups().itemAtIndex(0)
            verify(first)
            compare(first.count, 112)
            compare(first.height, data.smileys)
            compare(first.cellWidth, 40)
            compare(first.cellHeight, 40)
            verify(!first.interactive)
            groups().positionViewAtIndex(9, ListView.Beginning)
            groups().forceLayout()
            const last = groups().itemAtIndex(9)
            verify(last)
            compare(last.count, 276)
            compare(last.height, data.symbols)
        }

        function test_pick_data() {
            return [
                { tag: "ball with selector", emoji: "⚽️", units: 2 },
                { tag: "bare hand", emoji: "🖐", units: 2 },
                { tag: "bone", emoji: "🦴", units: 2 },
            ]
        }

        // At the end whatever the cursor, the cursor behind it, the popup closed.
        function test_pick(data) {
            openWithList(400)
            messageField.text = "Hello there"
            messageField.cursorPosition = 3
            const target = cell(data.emoji)
            verify(target, "no cell " + data.emoji)
            compare(target.width, 40)
            compare(target.radius, 10)
            mouseMove(target, 20, 20)
            tryVerify(() => Qt.colorEqual(target.color, "lightblue"))
            mouseClick(target)
            compare(messageField.text, "Hello there" + data.emoji)
            compare(messageField.text.length, 11 + data.units)
            compare(messageField.cursorPosition, messageField.text.length)
            tryCompare(popup, "opened", false)
        }
    }
}
