import QtQuick
import QtTest
import tms.test 1.0

// The chat window and the text-message window over their real models against
// the stand-in's demo company: requests that wait for the lists, the menus and
// dialogs of a channel, compact mode, the drivers/groups switch, the search and
// the unread refresh, and the two demo notification links.
Item {
    id: root

    width: 900
    height: 640

    property Component chatPage: Qt.createComponent("qrc:/qml/pages/messengers/chat/ChatPage.qml")
    property Component smsPage: Qt.createComponent("qrc:/qml/pages/messengers/sms/SmsChatPage.qml")

    TestCase {
        name: "ChatPages"
        when: windowShown

        function channelNamed(name) {
            for (const row of PageStandIn.rows("chat/channels")) {
                if (row.name === name)
                    return row
            }
            return null
        }

        // The id in a demo notification's link that starts with `prefix`.
        function linked(prefix) {
            for (const row of PageStandIn.rows("notifications")) {
                const found = String(row.message || row.text || "").match(new RegExp("href=\"/" + prefix + "/([^\"]+)\""))
                if (found)
                    return found[1]
            }
            return ""
        }

        function openChat(before) {
            verify(chatPage.status === Component.Ready, chatPage.errorString())
            const page = createTemporaryObject(chatPage, root, {width: 900, height: 640})
            verify(page !== null)
            if (before)
                before(page)
            const spy = createTemporaryObject(spyComponent, root, {target: page.channelModel, signalName: "loaded"})
            spy.wait(10000)
            PageScreenshot.waitForRendering(page)
            return page
        }

        function openSms(before) {
            verify(smsPage.status === Component.Ready, smsPage.errorString())
            const page = createTemporaryObject(smsPage, root, {width: 900, height: 640})
            verify(page !== null)
            if (before)
                before(page)
            tryVerify(() => page.driversModel.rowCount() > 0, 10000)
            PageScreenshot.waitForRendering(page)
            return page
        }

        function child(item, name) {
            const found = findChild(item, name)
            verify(found !== null, name)
            return found
        }

        function init() {
            verify(PageStandIn.ready)
            PageStandIn.signInAs("admin@northwind.example", 4, [])
        }

        function test_pendingChannel() {
            const team = channelNamed("Dispatch team")
            verify(team !== null)
            const page = openChat(p => p.switchToChannel(team.id))
            tryCompare(page.conversationPage, "recipientIdentifiers", team.id)
            compare(page.conversationPage.recipientName, "Dispatch team")
            compare(page.pendingChannelId, 0)
            PageScreenshot.save(page, "chat-dispatch-team")
        }

        // The channel highlighted in the list, shown in the header and sent to by the input.
        function shownChannels(page) {
            const list = child(page, "contactsList")
            const row = list.currentIndex
            return {
                highlighted: row < 0 ? 0 : Number(page.listModel.data(page.listModel.index(row, 0), 259)),
                header: Number(page.conversationPage.recipientIdentifiers || 0),
                input: Number(page.conversationPage.model.channelId)
            }
        }

        function compareShown(page, id) {
            tryVerify(() => {
                const shown = shownChannels(page)
                return shown.highlighted === id && shown.header === id && shown.input === id
            }, 10000, JSON.stringify(shownChannels(page)) + " instead of " + id)
        }

        function test_linkInOpenWindow() {
            const team = channelNamed("Dispatch team")
            verify(team !== null)
            const other = PageStandIn.rows("chat/channels").find(row => row.id !== team.id)
            verify(other !== undefined)
            const page = openChat(p => p.switchToChannel(other.id))
            compareShown(page, other.id)
            // A link followed while the window is open selects its channel at once.
            page.switchToChannel(team.id)
            compareShown(page, team.id)
            compare(page.pendingChannelId, 0)
            // A pushed change of the channels keeps the channel the user is in.
            const loaded = createTemporaryObject(spyComponent, root, {target: page.channelModel, signalName: "loaded"})
            page.channelModel.refreshChannels()
            loaded.wait(10000)
            compareShown(page, team.id)
            // A link followed while the list reloads is carried out once it has.
            page.channelModel.refreshChannels()
            page.switchToChannel(other.id)
            loaded.wait(10000)
            compareShown(page, other.id)
            compare(page.pendingChannelId, 0)
        }

        function test_addMessage_data() {
            return [
                {tag: "with a text", text: "Please call the shipper.", compose: "Please call the shipper."},
                {tag: "without a text", text: "", compose: ""},
            ]
        }

        function test_addMessage(data) {
            const page = openChat(p => p.addMessage(1, data.text))
            tryVerify(() => page.conversationPage.recipientIdentifiers > 0)
            compare(page.conversationPage.multiChannel, false)
            compare(page.conversationPage.newMessageText, data.compose)
            compare(page.pendingDriverId, 0)
            compare(page.pendingMessage, "")
        }

        function test_menus_data() {
            return [
                {tag: "group channel", name: "Dispatch team", submenu: "Add", group: true},
                {tag: "direct channel", name: "", submenu: "Create Channel", group: false},
            ]
        }

        function test_menus(data) {
            let target = data.name !== "" ? channelNamed(data.name) : null
            if (!target) {
                for (const row of PageStandIn.rows("chat/channels")) {
                    if (row.type === "DM") {
                        target = row
                        break
                    }
                }
            }
            verify(target !== null)
            const page = openChat(p => p.switchToChannel(target.id))
            tryCompare(page.conversationPage, "recipientIdentifiers", target.id)
            const menu = child(page, "conversationMenu")
            compare(child(page, "addSubmenu").title, data.submenu)
            verify(child(page, "menuButton").visible)
            mouseClick(child(page, "menuButton"))
            tryCompare(menu, "opened", true)
            compare(child(page, "membersItem").visible, data.group)
            compare(child(page, "renameItem").visible, data.group)
            verify(child(page, "removeItem").visible)
            PageScreenshot.save(page, "chat-menu-" + (data.group ? "group" : "direct"))
            menu.close()
        }

        function test_dialogs_data() {
            return [
                {tag: "remove channel", name: "removeChannelDialog", width: 350, height: 130, title: "Remove Channel"},
                {tag: "leave channel", name: "removeYourselfFromChannelDialog", width: 350, height: 120, title: "Remove Member"},
                {tag: "channel name", name: "channelNameDialog", width: 350, height: 120, title: "Channel Name"},
                {tag: "members", name: "membersDialog", width: 350, height: 500, title: undefined},
            ]
        }

        function test_dialogs(data) {
            const team = channelNamed("Dispatch team")
            const page = openChat(p => p.switchToChannel(team.id))
            tryCompare(page.conversationPage, "recipientIdentifiers", team.id)
            const dialog = child(page, data.name)
            compare(dialog.width, data.width)
            compare(dialog.height, data.height)
            if (data.title !== undefined)
                compare(dialog.title, data.title)
            if (data.name === "removeChannelDialog") {
                verify(dialog.text.indexOf("<b>Dispatch team</b>") >= 0, dialog.text)
                verify(dialog.text.indexOf("All messages from this conversation will be lost!") >= 0)
            }
        }

        // Markup in a channel's name is shown as text in the removal question.
        function test_removeQuestionEscapesName() {
            const made = PageStandIn.created("chat/channels", {type: "Channel", name: "<i>Night</i> & day", members: []})
            verify(made.id !== undefined, JSON.stringify(made))
            const page = openChat(p => p.switchToChannel(made.id))
            tryCompare(page.conversationPage, "recipientIdentifiers", made.id)
            const text = child(page, "removeChannelDialog").text
            verify(text.indexOf("<b>&lt;i&gt;Night&lt;/i&gt; &amp; day</b>") >= 0, text)
        }

        function test_removeMember_data() {
            return [
                {tag: "oneself asks first", self: true},
                {tag: "another member goes at once", self: false},
            ]
        }

        function test_removeMember(data) {
            const team = channelNamed("Dispatch team")
            const page = openChat(p => p.switchToChannel(team.id))
            tryCompare(page.conversationPage, "recipientIdentifiers", team.id)
            const members = page.channelModel.getMembersModel(team.id)
            verify(members !== null)
            let pick = -1
            for (let i = 0; i < members.rowCount(); ++i) {
                const userId = members.data(members.index(i, 0), 260)
                if (page.channelModel.itsMe(Number(userId)) === data.self) {
                    pick = i
                    break
                }
            }
            verify(pick >= 0)
            const memberId = members.data(members.index(pick, 0), 258)
            const userId = members.data(members.index(pick, 0), 260)
            const path = "chat/channels/" + team.id + "/members/" + memberId
            const before = PageStandIn.requests(path, "DELETE")
            const dialog = child(page, "membersDialog")
            dialog.deleteMember(memberId, userId)
            const question = child(page, "removeYourselfFromChannelDialog")
            if (data.self) {
                tryCompare(question, "opened", true)
                compare(PageStandIn.requests(path, "DELETE"), before)
                question.reject()
                tryCompare(question, "opened", false)
            } else {
                compare(question.opened, false)
                tryVerify(() => PageStandIn.requests(path, "DELETE") === before + 1)
            }
        }

        function test_compactMode() {
            const page = openChat()
            const pane = child(page, "channelPane")
            compare(pane.width, 300)
            mouseMove(pane, 100, 20)
            const toggle = child(page, "collapseImage")
            tryCompare(toggle, "visible", true)
            verify(String(toggle.source).endsWith("/images/collapse.png"), String(toggle.source))
            mouseMove(toggle, 11, 11)
            verify(String(toggle.source).endsWith("/images/collapse_hover.png"), String(toggle.source))
            mouseClick(toggle)
            tryCompare(pane, "width", 60)
            verify(!child(page, "eSearch").visible)
            verify(!child(page, "bAdd").visible)
            PageScreenshot.save(page, "chat-compact")
        }

        function test_demoChatLink() {
            const id = linked("chat-channels")
            const team = channelNamed("Dispatch team")
            compare(Number(id), team.id)
            const page = openChat(p => p.switchToChannel(id))
            tryCompare(page.conversationPage, "recipientName", "Dispatch team")
        }

        function test_demoTextLink() {
            const phone = linked("sms_history")
            verify(phone !== "")
            const page = openSms(p => p.switchToChannel(phone))
            tryCompare(page.conversationPage, "recipientIdentifiers", phone)
            verify(page.conversationPage.recipientName !== "")
            compare(page.pendingPhoneNumber, "")
            PageScreenshot.save(page, "texts-driver-from-link")
        }

        function test_typeSwitch() {
            const page = openSms()
            const list = child(page, "contactsList")
            list.currentIndex = 0
            const itemId = page.conversationPage.itemId
            verify(itemId !== "")
            verify(child(page.conversationPage, "conversationHeader").visible)
            child(page, "typeSwitch").checked = true
            compare(page.conversationPage.recipientIdentifiers, "")
            compare(page.conversationPage.recipientName, "")
            compare(page.conversationPage.itemId, itemId)
            verify(!child(page.conversationPage, "conversationHeader").visible)
            verify(!child(page.conversationPage, "messageField").enabled)
            compare(page.listModel.model, page.groupsModel)
        }

        // The contacts and the conversation's header draw with nothing on the console:
        // a contact without a picture shows its initials.
        function test_contactIconsQuiet() {
            failOnWarning(/^(?!qrc:\/qml\/libs\/LibPhoneNumber\.js:)/)
            const page = openSms()
            const list = child(page, "contactsList")
            tryVerify(() => list.count > 0 && findChild(list, "delegateIcon") !== null, 10000)
            list.currentIndex = 0
            verify(child(page.conversationPage, "conversationHeader").visible)
            compare(child(child(page.conversationPage, "headerAvatar"), "iconInitials").visible, true)
            PageScreenshot.waitForRendering(page)
        }

        // Leaving a conversation for another one takes its rows away with nothing on the console.
        function test_leaveConversationQuiet() {
            failOnWarning(/MessageDelegate/)
            const page = openSms()
            const list = child(page, "contactsList")
            const rows = child(page.conversationPage, "listView")
            let walker = -1
            for (let i = 0; i < page.listModel.rowCount(); ++i) {
                if (String(page.listModel.data(page.listModel.index(i, 0), 257)) === "James Walker")
                    walker = i
            }
            verify(walker >= 0, "the demo's James Walker")
            list.currentIndex = walker
            tryVerify(() => rows.count > 0, 10000, "James Walker's texts")
            const itemId = page.conversationPage.itemId
            list.currentIndex = walker === 0 ? 1 : 0
            verify(page.conversationPage.itemId !== itemId)
            // The rows left behind go with the next turn of the event loop.
            wait(0)
        }

        function test_search() {
            const page = openSms()
            const name = String(page.driversModel.data(page.driversModel.index(0, 0), 257))
            const field = child(page, "eSearch")
            field.text = name.substring(0, 3).toLowerCase()
            verify(page.listModel.rowCount() >= 1)
            // The middle of a name does not match.
            field.text = name.substring(1, 5)
            for (let i = 0; i < page.listModel.rowCount(); ++i) {
                const shown = String(page.listModel.data(page.listModel.index(i, 0), 257)).toLowerCase()
                verify(shown.startsWith(field.text.toLowerCase()), shown)
            }
        }

        function test_unreadTimer() {
            const page = openSms()
            tryVerify(() => {
                for (let i = 0; i < page.listModel.rowCount(); ++i) {
                    if (Number(page.listModel.data(page.listModel.index(i, 0), 258)) > 0)
                        return true
                }
                return false
            }, 10000)
            let unread = -1
            let read = -1
            for (let i = 0; i < page.listModel.rowCount(); ++i) {
                if (Number(page.listModel.data(page.listModel.index(i, 0), 258)) > 0)
                    unread = unread < 0 ? i : unread
                else
                    read = read < 0 ? i : read
            }
            verify(unread >= 0 && read >= 0)
            const list = child(page, "contactsList")
            list.currentIndex = read
            compare(page.unreadTimer.running, false)
            list.currentIndex = unread
            compare(page.unreadTimer.running, true)
            compare(page.unreadTimer.interval, 1000)
            compare(page.unreadTimer.repeat, false)
            const before = PageStandIn.requests("text-messages/unread-count", "GET")
            tryVerify(() => PageStandIn.requests("text-messages/unread-count", "GET") > before, 3000)
        }

        function test_textsForSendSmsOnly() {
            verify(PageStandIn.signInAs("dispatcher@northwind.example", 1, [52]))
            const page = openSms()
            verify(page.driversModel.rowCount() > 0)
            PageScreenshot.save(page, "texts-send-sms-only")
        }
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }
}
