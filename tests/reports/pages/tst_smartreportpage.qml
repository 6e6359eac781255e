import QtQuick
import QtTest
import tms.test 1.0
import tms.utils 1.0

// Beta - Smart Report against the stand-in's assistant: the suggestions, sending
// with Enter and Shift+Enter, the length cap, scripted failures and answers, and
// the links of an answer.
Item {
    id: root

    width: 1100
    height: 600

    property Component smartPage: Qt.createComponent("qrc:/qml/pages/reports/SmartReportPage.qml")

    TestCase {
        name: "SmartReportPage"
        when: windowShown

        function initTestCase() {
            verify(PageStandIn.ready)
            verify(PageStandIn.signInAs("admin@northwind.example", 4, []))
        }

        function cleanup() {
            PageStandIn.clearScripts()
        }

        function openPage() {
            verify(smartPage.status === Component.Ready, smartPage.errorString())
            const page = createTemporaryObject(smartPage, root, {width: 1100, height: 600})
            verify(page !== null)
            tryVerify(function() { return page.controller.promptSuggestions.length > 0 }, 5000)
            PageScreenshot.waitForRendering(page)
            return page
        }

        function field(page, name) {
            const found = findChild(page, name)
            verify(found !== null, name)
            return found
        }

        function message(page, row) {
            const list = field(page, "conversation")
            list.positionViewAtIndex(row, ListView.Contain)
            const item = list.itemAtIndex(row)
            verify(item !== null, "row " + row)
            return item
        }

        function type(text) {
            for (const ch of text)
                keyClick(ch)
        }

        function test_startsEmpty() {
            const page = openPage()
            compare(page.title, "Beta - Smart Report")
            compare(page.analyticsName, "Smart Report")
            const input = field(page, "requestInput")
            verify(input.activeFocus)
            compare(input.placeholderText, "Enter your report request using natural language")
            compare(field(page, "counter").text, "0/3000")
            compare(field(page, "sendButton").enabled, false)
            compare(field(page, "promptsButton").enabled, false)
            compare(field(page, "notice").text,
                    "AI can make mistakes. Double-check important info.\n Analysis of large datasets may be based on partial data.")
            verify(field(page, "startSuggestions").visible)
            PageScreenshot.save(page, "smart-report-suggestions")
        }

        // A suggestion sends itself; the cards go once the conversation has a row.
        function test_suggestionClick() {
            const page = openPage()
            const cards = field(page, "startSuggestions")
            const prompt = page.controller.promptSuggestions[0]
            mouseClick(cards.itemAtIndex(0))
            tryCompare(field(page, "conversation"), "count", 2, 10000)
            tryVerify(function() { return !cards.visible })
            compare(PageStandIn.lastBody("reports/smart", "POST").request, prompt)
            compare(message(page, 0).role, "user")
            verify(message(page, 1).content !== "")
            verify(field(page, "requestInput").activeFocus)
            compare(field(page, "promptsButton").enabled, true)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "smart-report-conversation")
        }

        // Enter sends what was typed, Shift+Enter breaks the line; Enter that cannot
        // send breaks the line too.
        function test_enter_data() {
            return [
                {tag: "enter sends", keys: ["Hi", Qt.Key_Return], sent: "Hi", left: ""},
                {tag: "shift+enter", keys: ["a", [Qt.Key_Return, Qt.ShiftModifier], "b", Qt.Key_Enter],
                 sent: "a\nb", left: ""},
                {tag: "empty", keys: [Qt.Key_Return], sent: null, left: "\n"}
            ]
        }

        function test_enter(data) {
            const page = openPage()
            const before = PageStandIn.requests("reports/smart", "POST")
            field(page, "requestInput").forceActiveFocus()
            for (const key of data.keys) {
                if (typeof key === "string")
                    type(key)
                else if (Array.isArray(key))
                    keyClick(key[0], key[1])
                else
                    keyClick(key)
            }
            if (data.sent === null) {
                wait(0)
                compare(page.controller.rowCount(), 0)
            } else {
                tryCompare(field(page, "conversation"), "count", 2, 10000)
                compare(PageStandIn.requests("reports/smart", "POST"), before + 1)
                compare(PageStandIn.lastBody("reports/smart", "POST").request, data.sent)
            }
            compare(field(page, "requestInput").text, data.left)
        }

        // While an answer is on its way nothing more is sent: Send, Enter and Prompts
        // are off and the user's row shows the busy indicator.
        function test_waiting() {
            const page = openPage()
            PageStandIn.script("POST", "reports/smart", [{pass: true, delayMs: 600}])
            const input = field(page, "requestInput")
            input.forceActiveFocus()
            type("first")
            keyClick(Qt.Key_Return)
            tryCompare(page.controller, "calculating", true)
            compare(field(page, "promptsButton").enabled, false)
            type("x")
            keyClick(Qt.Key_Return)
            compare(input.text, "x\n")
            compare(field(page, "sendButton").enabled, false)
            verify(findChild(message(page, 0), "waitIndicator").running)
            tryCompare(page.controller, "calculating", false, 10000)
            compare(PageStandIn.requests("reports/smart", "POST") > 0, true)
            compare(page.controller.rowCount(), 2)
            compare(findChild(message(page, 0), "waitIndicator").running, false)
            compare(field(page, "promptsButton").enabled, true)
        }

        function test_lengthCap() {
            const page = openPage()
            const input = field(page, "requestInput")
            input.forceActiveFocus()
            input.text = "x".repeat(2998)
            input.cursorPosition = input.length
            type("abcd")
            compare(input.length, 3000)
            compare(field(page, "counter").text, "3000/3000")
        }

        // A failure is a red row of the conversation, not a strip message.
        function test_errorRow() {
            const page = openPage()
            PageStandIn.script("POST", "reports/smart", [{status: 500, body: {message: "The assistant is offline"}}])
            page.controller.sendRequest("How many orders were delivered today?")
            tryCompare(field(page, "conversation"), "count", 2, 10000)
            const row = message(page, 1)
            compare(row.role, "error")
            compare(findChild(row, "bubble").color, "#eb5858")
            compare(findChild(message(page, 0), "bubble").color, "#add8e6")
            compare(page.notifier.visible, false)
        }

        // Only web links open; an answer's HTML and images stay text, also in a long answer.
        function test_answerLinks() {
            const page = openPage()
            const content = "See [bad](javascript:alert(1)), [local](file:///etc/passwd) and "
                          + "[fleet](https://example.com/fleet).\n\n<script>alert(2)</script>"
                          + "<img src=\"http://127.0.0.1:9/pixel.png\">\n\n" + "word ".repeat(40000)
            PageStandIn.script("POST", "reports/smart",
                               [{status: 200, body: {conversationId: "c-1",
                                                     message: {role: "assistant", content: content}}}])
            page.controller.sendRequest("links please")
            tryCompare(field(page, "conversation"), "count", 2, 10000)
            const text = findChild(message(page, 1), "messageText")
            verify(text.text.indexOf("&lt;script&gt;") >= 0)
            verify(text.text.indexOf("<img") < 0)
            const links = []
            const pattern = /href="([^"]*)"/g
            let match
            while ((match = pattern.exec(text.text)) !== null)
                links.push(match[1])
            compare(links.length, 3, links.join(" "))
            const before = ReportFiles.openedUrls.length
            for (const link of links)
                text.linkActivated(link)
            compare(ReportFiles.openedUrls.slice(before), ["https://example.com/fleet"])
        }

        // The Prompts popup sends a suggestion and closes.
        function test_promptsPopup() {
            const page = openPage()
            page.controller.sendRequest("How many orders were delivered today?")
            tryCompare(field(page, "conversation"), "count", 2, 10000)
            const button = field(page, "promptsButton")
            mouseClick(button)
            const popup = field(page, "promptsPopup")
            tryCompare(popup, "opened", true)
            compare([popup.width, popup.height], [300, 300])
            compare(popup.y, -300)
            const cards = findChild(popup.contentItem, "popupSuggestions")
            tryVerify(function() { return cards.itemAtIndex(1) !== null })
            mouseClick(cards.itemAtIndex(1))
            tryCompare(popup, "visible", false)
            tryCompare(field(page, "conversation"), "count", 4, 10000)
            compare(PageStandIn.lastBody("reports/smart", "POST").request, page.controller.promptSuggestions[1])
        }

        // No suggestions: only the input pane, at the bottom.
        function test_noSuggestions() {
            PageStandIn.script("GET", "reports/smart/prompt-suggestions", [{status: 200, body: {suggestions: []}}])
            verify(smartPage.status === Component.Ready)
            const page = createTemporaryObject(smartPage, root, {width: 1100, height: 600})
            tryVerify(function() { return PageStandIn.requests("reports/smart/prompt-suggestions") > 0 })
            wait(0)
            compare(field(page, "startSuggestions").visible, false)
            const input = field(page, "requestInput")
            verify(input.mapToItem(page, 0, 0).y > page.height / 2)
        }
    }
}
