import QtQuick
import QtTest
import tms.models 1.0
import tms.test 1.0
import "qrc:/qml/pages/messengers" as Messengers

// The conversation pane over a recording list of messages (its calls and the
// rules for sending, paging, marking read and grouping headers), the message
// bubbles and attachment tiles it draws, and the pane over the real chat model
// against the stand-in.
Item {
    id: root

    width: 640
    height: 600

    // Files waiting to be sent live in a real chat model's attachment list.
    ChatConversationModel {
        id: files
    }

    // A conversation as the pane reads it; it records the calls it gets.
    ListModel {
        id: recorder

        property var calls: []
        property var attachFilesModel: null

        function font() { return "" }
        function sendMessage(text) { calls.push("send:" + text) }
        function editMessage(id, text) { calls.push("edit:" + id + ":" + text) }
        function select(oldest) { calls.push(oldest === true ? "older" : "newest") }
        function markLastMessageAsRead() { calls.push("read") }
        function retry(row) { calls.push("retry:" + row) }
        function pathMedia() { return "chat/channels/7/media" }
        function downloadFile(row, fileIndex, path) { calls.push("download:" + row + ":" + fileIndex + ":" + path) }
        function addFile(name, data) { calls.push("drop:" + name) }
    }

    Component {
        id: paneComponent

        Messengers.ConversationPage {
            width: root.width
            height: root.height
        }
    }

    Component {
        id: smsComponent

        SmsConversationModel {}
    }

    Component {
        id: tilesComponent

        ListView {
            property bool sending: false
            property bool failed: false
            property var removed: []
            property var viewed: []
            property var saved: []

            width: 400
            height: 80
            orientation: ListView.Horizontal
            spacing: 3
            delegate: Messengers.AttachFileDelegate {
                width: 80
                height: 80
                canRemove: true
                sending: ListView.view.sending
                failed: ListView.view.failed
                onRemoveFile: ListView.view.removed.push(index)
                onViewFile: ListView.view.viewed.push(index)
                onDownloadFile: function(path) { ListView.view.saved.push(path) }
            }
        }
    }

    TestCase {
        name: "ConversationPage"
        when: windowShown

        readonly property var gif: new Uint8Array([
            0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0xff, 0x00, 0x00,
            0x00, 0x00, 0x00, 0x21, 0xf9, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00,
            0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b]).buffer

        // A 4 x 3 picture.
        function png() {
            return new Uint8Array([
            0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
            0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x03, 0x08, 0x02, 0x00, 0x00, 0x00, 0x3b, 0x96, 0x39,
            0x91, 0x00, 0x00, 0x00, 0x10, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x90, 0x9b, 0xf0, 0x1f,
            0x8e, 0x18, 0x70, 0x72, 0x00, 0x7d, 0xcc, 0x14, 0x1d, 0xa8, 0xad, 0x53, 0x4b, 0x00, 0x00, 0x00,
            0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82]).buffer
        }

        function message(fields) {
            const row = {messageId: 0, sentByMe: false, message: "", date: new Date(2026, 2, 7, 9, 5),
                         userName: "Ann Lee", status: 2, modifiedDate: new Date(NaN), scaleSize: 1,
                         containsText: true}
            for (const key in fields)
                row[key] = fields[key]
            return row
        }

        function openPane(properties) {
            const pane = createTemporaryObject(paneComponent, root, properties)
            verify(pane !== null)
            PageScreenshot.waitForRendering(pane)
            return pane
        }

        function child(item, name) {
            const found = findChild(item, name)
            verify(found !== null, name)
            return found
        }

        function bubbleAt(pane, row) {
            const list = child(pane, "listView")
            list.positionViewAtIndex(row, ListView.Contain)
            list.forceLayout()
            const item = list.itemAtIndex(row)
            verify(item !== null, "row " + row)
            return item
        }

        function init() {
            recorder.clear()
            recorder.calls = []
            recorder.attachFilesModel = null
            files.channelId = 0
            while (files.attachFilesModel.rowCount() > 0)
                files.attachFilesModel.remove(0)
        }

        function test_enter_data() {
            return [
                {tag: "chat: Enter sends", sendByEnter: true, modifiers: Qt.NoModifier, sent: true},
                {tag: "chat: Shift+Enter breaks the line", sendByEnter: true, modifiers: Qt.ShiftModifier, sent: false},
                {tag: "chat: Ctrl+Enter sends too", sendByEnter: true, modifiers: Qt.ControlModifier, sent: true},
                {tag: "texts: Enter breaks the line", sendByEnter: false, modifiers: Qt.NoModifier, sent: false},
            ]
        }

        function test_enter(data) {
            const pane = openPane({model: recorder, recipientIdentifiers: 7, sendByEnter: data.sendByEnter})
            const field = child(pane, "messageField")
            field.forceActiveFocus()
            keyClick(Qt.Key_H)
            keyClick(Qt.Key_I)
            keyClick(Qt.Key_Return, data.modifiers)
            if (data.sent) {
                compare(recorder.calls, ["send:hi"])
                compare(field.text, "")
            } else {
                compare(recorder.calls, [])
                compare(field.text, "hi\n")
            }
        }

        function test_send_data() {
            return [
                {tag: "blanks go as typed", text: "   ", files: false, edit: 0, calls: ["send:   "]},
                {tag: "files without text", text: "", files: true, edit: 0, calls: ["send:"]},
                {tag: "nothing to send ends the edit", text: "", files: false, edit: 12, calls: []},
                {tag: "an edit sends the text alone", text: "fixed", files: true, edit: 12, calls: ["edit:12:fixed"]},
            ]
        }

        function test_send(data) {
            recorder.attachFilesModel = files.attachFilesModel
            if (data.files)
                verify(files.addFile("notes.txt", PageStandIn.bytes("load list")))
            const pane = openPane({model: recorder, recipientIdentifiers: 7, sendByEnter: true})
            pane.editMessageId = data.edit
            pane.newMessageText = data.text
            const send = child(pane, "sendButton")
            compare(send.enabled, data.text !== "" || data.files)
            pane.sentMessage()
            compare(recorder.calls, data.calls)
            compare(pane.editMessageId, 0)
            compare(pane.newMessageText, "")
            // The pane never empties the waiting files itself.
            compare(files.attachFilesModel.rowCount(), data.files ? 1 : 0)
        }

        function test_paging_data() {
            return [
                {tag: "top while active", position: 0, active: true, calls: ["older"]},
                {tag: "bottom while active", position: -1, active: true, calls: ["newest"]},
                {tag: "a little below the top", position: 0.01, active: true, calls: []},
                {tag: "top without the bar in use", position: 0, active: false, calls: []},
            ]
        }

        function test_paging(data) {
            for (let i = 0; i < 60; ++i)
                recorder.append(message({messageId: i + 1, message: "message " + i}))
            const pane = openPane({model: recorder, recipientIdentifiers: 7})
            const bar = child(pane, "scrollBar")
            bar.position = 0.5
            recorder.calls = []
            bar.active = data.active
            bar.position = data.position === -1 ? 1 - bar.size : data.position
            compare(recorder.calls, data.calls)
            bar.active = false
        }

        // At-end change: mark and clear the flag; row change at the end with the
        // flag: mark and keep it; any other row change: set the flag.
        function test_readRule_data() {
            return [
                {tag: "new row at the end, flag set", atEnd: true, flag: true, calls: ["read"], after: true},
                {tag: "new row at the end, flag clear", atEnd: true, flag: false, calls: [], after: true},
                {tag: "new row scrolled up", atEnd: false, flag: false, calls: [], after: true},
            ]
        }

        function test_readRule(data) {
            for (let i = 0; i < 60; ++i)
                recorder.append(message({messageId: i + 1, message: "message " + i}))
            const pane = openPane({model: recorder, recipientIdentifiers: 7})
            const list = child(pane, "listView")
            if (!data.atEnd) {
                list.positionViewAtEnd()
                list.positionViewAtBeginning()
                list.contentY -= 400
                verify(!list.atYEnd)
            }
            pane.isUnreadMessages = data.flag
            recorder.calls = []
            recorder.insert(0, message({messageId: 100, message: "newest"}))
            // The list takes the new row at its next layout.
            list.forceLayout()
            compare(list.count, 61)
            compare(recorder.calls, data.calls)
            compare(pane.isUnreadMessages, data.after)

            // Scrolling back down to the newest message marks it and clears the flag.
            if (!data.atEnd) {
                list.positionViewAtIndex(0, ListView.End)
                tryVerify(() => list.atYEnd)
                compare(recorder.calls, ["read"])
                compare(pane.isUnreadMessages, false)
            }
        }

        function test_grouping() {
            const minute = new Date(2026, 2, 7, 9, 5)
            const next = new Date(2026, 2, 7, 9, 6)
            // Row 0 is the newest, at the bottom.
            recorder.append(message({userName: "Ann Lee", date: minute, message: "third"}))
            recorder.append(message({userName: "Ann Lee", date: minute, message: "second"}))
            recorder.append(message({userName: "Ann Lee", date: minute, message: "first"}))
            recorder.append(message({userName: "Bob Ray", date: minute, message: "other"}))
            recorder.append(message({userName: "Bob Ray", date: next, message: "later"}))
            const pane = openPane({model: recorder, recipientIdentifiers: 7})
            compare(bubbleAt(pane, 2).header, "Ann Lee, 7 Mar 09:05")
            compare(bubbleAt(pane, 2).atributesVisible, true)
            tryCompare(bubbleAt(pane, 1), "atributesVisible", false)
            tryCompare(bubbleAt(pane, 0), "atributesVisible", false)
            compare(bubbleAt(pane, 3).atributesVisible, true)
            compare(bubbleAt(pane, 4).atributesVisible, true)
            PageScreenshot.save(pane, "conversation-grouping")
        }

        function test_bubble_data() {
            return [
                {tag: "own", own: true, status: 2, colour: "lightblue", border: "transparent", header: "7 Mar 09:05"},
                {tag: "other's", own: false, status: 2, colour: "lightgrey", border: "transparent", header: "Ann Lee, 7 Mar 09:05"},
                {tag: "own failed", own: true, status: 3, colour: "lightblue", border: "red", header: "7 Mar 09:05"},
                {tag: "own still sending", own: true, status: 1, colour: "lightblue", border: "transparent", header: "", undated: true},
                // A date the server gave that cannot be read: the name alone.
                {tag: "other's undated", own: false, status: 2, colour: "lightgrey", border: "transparent", header: "Ann Lee", undated: true},
            ]
        }

        function test_bubble(data) {
            recorder.append(message({sentByMe: data.own, status: data.status, message: "<b>Gate 4</b>",
                                     date: data.undated ? new Date(NaN) : new Date(2026, 2, 7, 9, 5)}))
            const pane = openPane({model: recorder, recipientIdentifiers: 7})
            const bubble = bubbleAt(pane, 0)
            const rect = child(bubble, "bubble")
            verify(Qt.colorEqual(rect.color, data.colour), String(rect.color))
            verify(Qt.colorEqual(rect.border.color, data.border))
            compare(bubble.header, data.header)
            compare(child(bubble, "headerLabel").visible, data.header !== "")
            compare(child(bubble, "avatar").visible, !data.own)
            compare(child(bubble, "retryIcon").visible, data.status === 3)
            compare(child(bubble, "sendingSpinner").running, data.status === 1)
            // Markup is shown as typed.
            compare(child(bubble, "messageText").text, "<b>Gate 4</b>")
            compare(child(bubble, "messageText").textFormat, TextEdit.PlainText)
            const list = child(pane, "listView")
            if (data.own)
                compare(bubble.x + bubble.width, list.width - 10)
            if (data.status === 3) {
                recorder.calls = []
                mouseClick(child(bubble, "retryIcon"))
                compare(recorder.calls, ["retry:0"])
            }
            PageScreenshot.save(pane, "bubble-" + data.tag.replace(/[^a-z]+/g, "-"))
        }

        function test_bubbleWidth_data() {
            return [
                {tag: "short text keeps its width", text: "ok", wraps: false},
                {tag: "long text wraps 64 px inside the list", text: "word ".repeat(400), wraps: true},
                {tag: "line breaks", text: "a\n".repeat(40), wraps: false},
            ]
        }

        function test_bubbleWidth(data) {
            recorder.append(message({sentByMe: true, message: data.text}))
            const pane = openPane({model: recorder, recipientIdentifiers: 7})
            const rect = child(bubbleAt(pane, 0), "bubble")
            const list = child(pane, "listView")
            verify(rect.width <= list.width - 64)
            if (data.wraps)
                compare(rect.width, list.width - 64)
            else
                verify(rect.width < 200, String(rect.width))
        }

        function test_edited() {
            recorder.append(message({sentByMe: true, messageId: 5, message: "moved to 4 pm",
                                     modifiedDate: new Date(2026, 2, 7, 9, 30)}))
            recorder.append(message({sentByMe: true, messageId: 4, message: "at 3 pm"}))
            const pane = openPane({model: recorder, recipientIdentifiers: 7})
            verify(child(bubbleAt(pane, 0), "editedIcon").visible)
            verify(!child(bubbleAt(pane, 1), "editedIcon").visible)
            compare(child(bubbleAt(pane, 0), "editedToolTip").text, "Was edited at 7 Mar 09:30")
        }

        function test_menu_data() {
            return [
                {tag: "own with an id", own: true, id: 9, edit: true},
                {tag: "own without an id", own: true, id: 0, edit: false},
                {tag: "someone else's", own: false, id: 9, edit: false},
            ]
        }

        function test_menu(data) {
            recorder.append(message({sentByMe: data.own, messageId: data.id, message: "Dock 12"}))
            const pane = openPane({model: recorder, recipientIdentifiers: 7})
            const rect = child(bubbleAt(pane, 0), "bubble")
            mouseClick(rect, 10, 10, Qt.RightButton)
            const menu = child(pane, "messageMenu")
            tryCompare(menu, "opened", true)
            const edit = child(menu.contentItem, "editItem")
            compare(edit.visible, data.edit)
            if (data.edit) {
                edit.triggered()
                compare(pane.editMessageId, 9)
                compare(pane.newMessageText, "Dock 12")
            } else {
                menu.close()
            }
            tryCompare(menu, "opened", false)
        }

        function test_textPane() {
            const sms = createTemporaryObject(smsComponent, root)
            const pane = openPane({model: sms, recipientIdentifiers: "+13125550142"})
            compare(child(pane, "actionStrip").count, 1)
            const field = child(pane, "messageField")
            field.text = "x".repeat(2000)
            compare(field.text.length, 1600)
            compare(child(pane, "counter").text, "1600/1600")
            // Without files to attach a drag is refused.
            compare(child(pane, "filesList").height, 0)
            compare(pane.canAttach, false)
            // The header follows the recipient.
            verify(child(pane, "conversationHeader").visible)
            pane.recipientIdentifiers = ""
            verify(!child(pane, "conversationHeader").visible)
            verify(!child(pane, "sendButton").enabled)
        }

        function test_tiles_data() {
            return [
                {tag: "picture", name: "dock.PNG", data: "png", kind: "image", colour: "white"},
                {tag: "picture not loaded yet", name: "dock.png", data: "", kind: "placeholder", colour: "lightgray"},
                {tag: "animation", name: "truck.gif", data: "gif", kind: "animation", colour: "white"},
                {tag: "document", name: "rate.pdf", data: "text", kind: "placeholder", colour: "lightgray"},
                {tag: "text", name: "notes.txt", data: "text", kind: "placeholder", colour: "lightgray"},
            ]
        }

        function test_tiles(data) {
            const bytes = data.data === "png" ? png() : data.data === "gif" ? gif
                        : data.data === "text" ? PageStandIn.bytes("hello") : new ArrayBuffer(0)
            verify(files.addFile(data.name, bytes))
            const list = createTemporaryObject(tilesComponent, root, {model: files.attachFilesModel})
            PageScreenshot.waitForRendering(list)
            const tile = list.itemAtIndex(0)
            verify(tile !== null)
            compare(tile.kind, data.kind)
            verify(Qt.colorEqual(child(tile, "tile").color, data.colour))
            if (data.kind === "placeholder")
                compare(child(tile, "typeLabel").text, data.name.split(".").pop().toLowerCase())
            compare(child(tile, "nameLabel").text, data.name)
            compare(child(tile, "removeButton").x, 80 - 17)
            compare(child(tile, "removeButton").y, -3)
        }

        function test_tileClicks_data() {
            return [
                {tag: "normal", sending: false, failed: false, views: 1},
                {tag: "sending", sending: true, failed: false, views: 0},
                {tag: "failed", sending: false, failed: true, views: 0},
            ]
        }

        function test_tileClicks(data) {
            verify(files.addFile("dock.png", png()))
            const list = createTemporaryObject(tilesComponent, root,
                                               {model: files.attachFilesModel, sending: data.sending, failed: data.failed})
            PageScreenshot.waitForRendering(list)
            const tile = list.itemAtIndex(0)
            mouseClick(child(tile, "tile"), 40, 30)
            compare(list.viewed.length, data.views)
            mouseClick(child(tile, "removeButton"))
            compare(list.removed, [0])
            compare(child(tile, "sendingVeil").visible, data.sending)
            compare(child(tile, "picture").opacity, data.failed ? 0.5 : 1)
            PageScreenshot.save(list, "tile-" + data.tag)
        }

        function test_download_data() {
            return [
                {tag: "plain name", name: "rate.pdf", proposed: "rate.pdf"},
                {tag: "climbing name", name: "../../x.pdf", proposed: "x.pdf"},
                {tag: "backslash name", name: "a\\b.png", proposed: "b.png"},
            ]
        }

        // The proposed name keeps no folder part; the chosen full path is reported.
        function test_download(data) {
            const folder = PageStandIn.answerSaveDialogs()
            verify(files.addFile(data.name, PageStandIn.bytes("pdf")))
            const list = createTemporaryObject(tilesComponent, root, {model: files.attachFilesModel})
            PageScreenshot.waitForRendering(list)
            const tile = list.itemAtIndex(0)
            compare(tile.proposedName(), data.proposed)
            mouseClick(child(tile, "tile"), 40, 30, Qt.RightButton)
            const menu = child(tile, "tileMenu")
            tryCompare(menu, "opened", true)
            mouseClick(child(menu.contentItem, "downloadItem"))
            tryCompare(list.saved, "length", 1)
            compare(list.saved[0], folder + "/" + data.proposed)
        }
    }
}
