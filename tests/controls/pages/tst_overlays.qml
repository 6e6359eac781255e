import QtQuick
import QtQuick.Controls as Controls
import QtTest
import tms.utils 1.0
import "qrc:/qml/components" as C
import "qrc:/qml/components/tooltip" as Tips

// Tool tip width, the popup that keeps inside the window, the text menu, and the
// window factory's object walks.
Item {
    id: root

    width: 1000
    height: 400

    Item {
        id: page

        property string analyticsName: "Driver"
        property string tabAnalyticsName
        property string parentAnalyticName

        y: 50
        width: 400
        height: 300

        Item {
            id: pageChild
        }

        C.Popup {
            id: popup

            width: 100
            height: 100
            closeButtonVisible: true
        }

        C.LazyPopup {
            id: lazy

            property int made: 0

            host: page

            C.Popup {
                y: 20
                width: 80
                height: 60
                Component.onCompleted: ++lazy.made
            }
        }
    }

    Tips.ToolTip {
        id: tip

        parent: root
        text: "word ".repeat(200)
    }

    Controls.TextField {
        id: field

        y: 360
        width: 200
    }

    C.TextContextMenu {
        id: menu

        target: field
    }

    TestCase {
        name: "Overlays"
        when: windowShown

        function test_toolTipWidth() {
            verify(tip.textWidth > 600)
            compare(tip.width, 520)
            tip.visible = true
            tryCompare(tip.contentItem, "wrapMode", Text.WordWrap)
            tip.showOnFullWidth = true
            compare(tip.width, tip.textWidth + 20)
            tip.visible = false
            tip.showOnFullWidth = false
        }

        function test_popupFit_data() {
            return [
                { tag: "above the window", y: -200, inside: false },
                { tag: "inside the window", y: 20, inside: true },
            ]
        }

        function test_popupFit(data) {
            popup.y = data.y
            popup.open()
            tryCompare(popup, "opened", true)
            // The popup's own box starts inside the window (its shadow may reach beyond).
            verify(popup.contentItem.mapToItem(null, 0, 0).y - popup.topPadding >= 0)
            if (data.inside) {
                compare(popup.y, data.y)
                compare(popup.yOffset, 0)
            }
            popup.close()
            tryCompare(popup, "visible", false)
        }

        function test_popupAnalyticsName_data() {
            return [
                { tag: "page alone", tab: "", expected: "Driver" },
                { tag: "page and tab", tab: "Comments", expected: "Driver/Comments" },
            ]
        }

        function test_popupAnalyticsName(data) {
            page.tabAnalyticsName = data.tab
            page.parentAnalyticName = ""
            popup.y = 0
            popup.open()
            compare(page.parentAnalyticName, data.expected)
            popup.close()
            tryCompare(popup, "visible", false)
        }

        // A popup made on first use: nothing before, made once at its host, then
        // opened and closed as its own popup would be.
        function test_lazyPopup() {
            compare(lazy.popup, null)
            lazy.close()
            compare(lazy.popup, null)
            compare(lazy.opened, false)
            page.tabAnalyticsName = ""
            page.parentAnalyticName = ""
            lazy.open()
            const made = lazy.popup
            verify(made !== null)
            compare(lazy.made, 1)
            compare(made.parent, page)
            tryCompare(lazy, "opened", true)
            compare(lazy.visible, true)
            // Its usage events name the page it opened from.
            compare(page.parentAnalyticName, "Driver")
            lazy.close()
            tryCompare(lazy, "visible", false)
            compare(lazy.opened, false)
            lazy.open()
            tryCompare(lazy, "opened", true)
            compare(lazy.popup, made)
            compare(lazy.make(), made)
            compare(lazy.made, 1)
            lazy.close()
            tryCompare(lazy, "visible", false)
        }

        function test_popupCloseButton() {
            popup.y = 0
            popup.open()
            tryCompare(popup, "opened", true)
            const close = findChild(popup.contentItem, "popupCloseButton")
            verify(close.visible)
            mouseClick(close)
            tryCompare(popup, "visible", false)
        }

        // Entries: 0 Undo, 1 Redo, 3 Cut, 4 Copy, 5 Paste, 6 Delete, 7 Clear, 9 Select All.
        function enabledEntries() {
            const names = []
            for (const i of [0, 1, 3, 4, 5, 6, 7, 9]) {
                if (menu.itemAt(i).enabled)
                    names.push(menu.itemAt(i).text)
            }
            return names
        }

        function test_menuRules_data() {
            return [
                { tag: "read-only, selection", readOnly: true, text: "abc", from: 0, to: 1, entries: ["Copy", "Select All"] },
                { tag: "read-only, all selected", readOnly: true, text: "abc", from: 0, to: 3, entries: ["Copy"] },
                { tag: "empty field", readOnly: false, text: "", from: 0, to: 0, entries: [] },
                { tag: "editable, selection", readOnly: false, text: "abc", from: 1, to: 2,
                  entries: ["Cut", "Copy", "Delete", "Clear", "Select All"] },
            ]
        }

        function test_menuRules(data) {
            field.readOnly = data.readOnly
            field.text = data.text
            field.select(data.from, data.to)
            const entries = enabledEntries().filter(function(name) { return name !== "Paste" && name !== "Undo" })
            compare(entries, data.entries)
            field.readOnly = false
        }

        SignalSpy {
            id: edited

            target: field
            signalName: "textEdited"
        }

        function test_menuEditsCountAsTyping_data() {
            return [
                { tag: "cut", entry: 3, left: "ad" },
                { tag: "delete", entry: 6, left: "ad" },
                { tag: "clear", entry: 7, left: "" },
            ]
        }

        function test_menuEditsCountAsTyping(data) {
            field.text = "abcd"
            field.select(1, 3)
            edited.clear()
            menu.popup()
            menu.itemAt(data.entry).triggered()
            compare(field.text, data.left)
            compare(edited.count, 1)
            menu.close()
            tryVerify(function() { return field.activeFocus })
        }

        function test_removePlural_data() {
            return [
                { tag: "companies", text: "companies", expected: "company" },
                { tag: "Drivers", text: "Drivers", expected: "Driver" },
                { tag: "Address", text: "Address", expected: "Address" },
                { tag: "Comments", text: "Comments", expected: "Comment" },
                { tag: "no plural", text: "Equipment", expected: "Equipment" },
                { tag: "empty", text: "", expected: "" },
            ]
        }

        function test_removePlural(data) {
            compare(WindowFactory.removePlural(data.text), data.expected)
        }

        function test_parentWalks() {
            page.tabAnalyticsName = "Comments"
            compare(WindowFactory.getParentAnalyticsName(field), undefined)
            compare(WindowFactory.getParentAnalyticsName(pageChild), "Driver/Comments")
            compare(WindowFactory.getParentWindow(field).width, 1000)
            const lone = Qt.createQmlObject("import QtQml; QtObject {}", root)
            compare(WindowFactory.getParentWindow(lone), lone)
            lone.destroy()
        }
    }
}
