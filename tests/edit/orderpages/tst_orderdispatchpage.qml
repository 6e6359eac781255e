import QtQuick
import QtTest
import tms.test 1.0

// The order dispatch window against the stand-in's dispatch facts, with a recording
// dispatch item: the tab bar by the previous order, the save sequence over both
// lists and its warning, the text-message and e-mail windows it fills, and a save
// without the dispatch module that reports an error instead of a dispatch.
Item {
    id: root

    width: 900
    height: 800

    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")
    readonly property url recordingItem: Qt.resolvedUrl("RecordingDispatchItem.qml")

    TestCase {
        name: "OrderDispatchPage"
        when: windowShown

        function initTestCase() {
            verify(PageStandIn.ready)
            PageStandIn.applyLoginConfig()
        }

        function openDispatch(id, itemSource) {
            verify(frame.status === Component.Ready, frame.errorString())
            const window = createTemporaryObject(frame, root, {name: "order_dispatch", title: "Dispatch Order",
                                                                  width: 860, height: 760})
            verify(window !== null && window.item !== null)
            const page = window.item
            page.dispatchItemSource = itemSource === undefined ? root.recordingItem : itemSource
            window.load(String(id), false)
            tryCompare(window.editModel, "loading", false, 10000)
            compare(window.editModel.errorText(), "")
            return window
        }

        // Demo order 22 follows order 8 on the same truck: its window shows both tabs.
        function test_tabBar_data() {
            return [
                {tag: "after another order", order: 22, tabs: true, previous: "Previous Order - 8"},
                {tag: "first order of its truck", order: 8, tabs: false},
            ]
        }

        function test_tabBar(data) {
            const window = openDispatch(data.order)
            const page = window.item
            compare(page.tabBar.visible, data.tabs)
            compare(page.tabBar.currentIndex, 1)
            compare(findChild(page, "currentOrderTab").text, "Current Order - " + data.order)
            verify(page.currentItem !== null)
            compare(page.currentItem.current, true)
            compare(Number(page.currentItem.orderId), data.order)
            page.currentItem.dispatchListModel.loaded("")
            compare(page.busyIndicator.running, false)
            if (!data.tabs)
                return
            compare(findChild(page, "previousOrderTab").text, data.previous)
            compare(page.previousLoader.active, false)
            findChild(page, "previousOrderTab").clicked()
            compare(page.previousLoader.active, true)
            compare(page.previousItem.current, false)
            compare(Number(page.previousItem.orderId), 8)
            page.tabBar.currentIndex = 0
            PageScreenshot.waitForRendering(window)
            PageScreenshot.save(window, "order-dispatch-previous")
            page.tabBar.currentIndex = 1
            PageScreenshot.waitForRendering(window)
            PageScreenshot.save(window, "order-dispatch-current")
        }

        // The save sequence: a never-opened previous tab is skipped; a dispatched
        // previous order keeps the window open with the warning on the current tab.
        function test_saveSequence_data() {
            return [
                {tag: "previous tab never opened", openPrevious: false, previousDispatched: false,
                    previousSaves: 0, currentSaves: 1, saved: true},
                {tag: "previous saved, nothing dispatched", openPrevious: true, previousDispatched: false,
                    previousSaves: 1, currentSaves: 1, saved: true},
                {tag: "previous order dispatched", openPrevious: true, previousDispatched: true,
                    previousSaves: 1, currentSaves: 0, saved: false},
            ]
        }

        function test_saveSequence(data) {
            const window = openDispatch(22)
            const page = window.item
            const model = window.editModel
            if (data.openPrevious) {
                findChild(page, "previousOrderTab").clicked()
                page.tabBar.currentIndex = 0
                page.previousItem.dispatchListModel.wasStopDispatched = data.previousDispatched
            }
            const saved = createTemporaryObject(spyComponent, root, {target: model, signalName: "saved"})
            const warnings = createTemporaryObject(spyComponent, root, {target: model, signalName: "warning"})
            model.save()
            saved.wait(5000)
            compare(saved.signalArguments[0][0], data.saved)
            compare(page.currentItem.dispatchListModel.saves, data.currentSaves)
            if (data.openPrevious)
                compare(page.previousItem.dispatchListModel.saves, data.previousSaves)
            if (data.previousDispatched) {
                compare(warnings.count, 1)
                compare(warnings.signalArguments[0][0], "Previous Order has been dispatched, please dispatch the current one.")
                tryCompare(page.tabBar, "currentIndex", 1, 10000)
                tryCompare(page.currentItem.dispatchListModel, "truckReloads", 1, 10000)
            }
        }

        // A dispatched stop with both wishes: the text-message window, then the e-mail
        // window with its subject; contacts for a window that does not exist are ignored.
        function test_messageWindows() {
            const window = openDispatch(8)
            const page = window.item
            const model = window.editModel
            model.addPhoneContact("+15550100", "Nobody")
            model.addEmailContact("nobody@example.com", "Nobody")
            compare(page.smsWindow, null)
            compare(page.emailWindow, null)
            model.showSmsPage()
            verify(page.smsWindow !== null)
            model.addPhoneContact("+15550101", "Maria Garcia")
            model.addTextMessage("Load 8 is yours")
            compare(page.smsWindow.page.message, "Load 8 is yours")
            model.showEmailPage()
            verify(page.emailWindow !== null)
            compare(page.emailWindow.page.subject, "Order: 8 Pickup: 03/02/2026 08:00 Delivery: 03/04/2026 17:00")
            model.addEmailContact("maria@example.com", "Maria Garcia")
            model.addEmailMessage("Load 8 is yours")
            compare(page.emailWindow.page.contacts.map(function(c) { return c.email }), ["maria@example.com"])
            compare(page.emailWindow.page.message, "Load 8 is yours")
            page.smsWindow.close()
            page.emailWindow.close()
        }

        // Without the dispatch module the window opens empty and a save fails with a text.
        function test_withoutDispatchItem() {
            const window = openDispatch(8, "qrc:/qml/components/dispatch/NoSuchItem.qml")
            const page = window.item
            const model = window.editModel
            compare(page.currentItem, null)
            tryCompare(page.busyIndicator, "running", false)
            const saved = createTemporaryObject(spyComponent, root, {target: model, signalName: "saved"})
            model.save()
            saved.wait(5000)
            compare(saved.signalArguments[0][0], false)
            compare(model.errorText(), page.notAvailable)
        }
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }
}
