import QtQuick
import QtQuick.Controls as Controls
import QtTest
import tms.test 1.0
import tms.utils 1.0
import "qrc:/qml/components" as C

// The editor window with a small record editor over the stand-in: edits mark it
// modified, required fields stop a save, the buttons and both "Save Changes"
// questions, the title that gains the new id and the read-only window.
Item {
    id: root

    width: 800
    height: 700

    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")
    readonly property string samplePage: Qt.resolvedUrl("SamplePage.qml")

    Component {
        id: spyComponent

        SignalSpy {}
    }

    Component {
        id: fieldComponent

        C.TextField {
            width: 100
        }
    }

    Component {
        id: moneyComponent

        C.MoneyField {
            width: 100
        }
    }

    Component {
        id: areaComponent

        C.TextArea {
            width: 100
        }
    }

    Component {
        id: comboComponent

        C.ComboBox {
            width: 100
            model: ["", "One", "Two"]
        }
    }

    Component {
        id: suggestionComponent

        C.SuggestionEditField {
            width: 100
        }
    }

    Component {
        id: holderComponent

        Column {}
    }

    TestCase {
        name: "EditViewPage"
        when: windowShown

        function cleanup() {
            TestRights.set(4, [])
        }

        function open(id, saveEnabled) {
            verify(frame.status === Component.Ready, frame.errorString())
            const model = SampleEditors.model(samplePage)
            const page = createTemporaryObject(frame, root, {editModel: model, name: "warehouses", title: "Warehouse",
                                                             width: 760, height: 640})
            verify(page !== null)
            verify(page.item !== null)
            page.load(id, saveEnabled)
            tryCompare(model, "loading", false)
            return page
        }

        function control(page, name) {
            const found = findChild(page.item, name)
            verify(found !== null, name)
            return found
        }

        function button(page, name) {
            const found = findChild(page, name)
            verify(found !== null, name)
            return found
        }

        function spy(target, signalName) {
            return createTemporaryObject(spyComponent, root, {target: target, signalName: signalName})
        }

        // A stored record: name "Depot", kind Dry.
        function newRecord() {
            const page = open("", false)
            control(page, "name").text = "Depot"
            control(page, "kind").currentIndex = 0
            const saved = spy(page, "saved")
            mouseClick(button(page, "applyButton"))
            saved.wait(5000)
            verify(page.editModel.itemId !== "")
            return page.editModel.itemId
        }

        function test_editsMarkModified_data() {
            return [
                {tag: "text field", edit: function(page) { control(page, "name").forceActiveFocus(); keyClick(Qt.Key_A) }},
                {tag: "text area", edit: function(page) { control(page, "notes").forceActiveFocus(); keyClick(Qt.Key_A) }},
                {tag: "check box", edit: function(page) { mouseClick(control(page, "active")) }},
                {tag: "combo box", edit: function(page) { control(page, "kind").currentIndex = 1 }},
                {tag: "spin box", edit: function(page) { control(page, "count").increase(); control(page, "count").valueModified() }},
            ]
        }

        function test_editsMarkModified(data) {
            verify(PageStandIn.ready)
            const page = open("", false)
            compare(page.modified, false)
            compare(button(page, "applyButton").enabled, false)
            data.edit(page)
            compare(page.modified, true)
            compare(button(page, "applyButton").enabled, true)
        }

        function test_untrackedAndBusyEditsDoNotCount() {
            verify(PageStandIn.ready)
            const id = newRecord()
            const page = open(id, false)
            compare(page.editModel.name.toUpperCase(), "DEPOT")
            control(page, "untracked").text = "not tracked"
            compare(page.modified, false)
            // A refresh runs: what the program writes meanwhile is no user edit.
            page.editModel.load()
            control(page, "name").text = "changed while loading"
            compare(page.modified, false)
            tryCompare(page.editModel, "loading", false)
            compare(page.modified, false)
        }

        function test_requiredFieldKinds_data() {
            return [
                {tag: "text empty", component: fieldComponent, props: {mandatory: true}, passes: false},
                {tag: "text blanks and $", component: fieldComponent, props: {mandatory: true, text: " $ "}, passes: false},
                {tag: "text filled", component: fieldComponent, props: {mandatory: true, text: "ABC"}, passes: true},
                {tag: "text not required", component: fieldComponent, props: {}, passes: true},
                {tag: "text hidden", component: fieldComponent, props: {mandatory: true, visible: false}, passes: true},
                {tag: "text disabled", component: fieldComponent, props: {mandatory: true, enabled: false}, passes: true},
                {tag: "text read-only", component: fieldComponent, props: {mandatory: true, readOnly: true}, passes: true},
                {tag: "money NaN noEmpty", component: moneyComponent, props: {mandatory: true, noEmpty: true, money: NaN},
                    passes: true},
                {tag: "area empty", component: areaComponent, props: {mandatory: true}, passes: false},
                {tag: "area filled", component: areaComponent, props: {mandatory: true, text: "x"}, passes: true},
                {tag: "combo none", component: comboComponent, props: {mandatory: true, currentIndex: -1}, passes: false},
                {tag: "combo blank row", component: comboComponent, props: {mandatory: true, currentIndex: 0}, passes: false},
                {tag: "combo chosen", component: comboComponent, props: {mandatory: true, currentIndex: 1}, passes: true},
                {tag: "combo editable blank", component: comboComponent, props: {mandatory: true, editable: true,
                    editText: "  "}, passes: false},
                {tag: "suggestion text without id", component: suggestionComponent, props: {}, text: "ACME",
                    passes: false},
                {tag: "suggestion required", component: suggestionComponent, props: {mandatory: true}, passes: false},
                {tag: "suggestion chosen", component: suggestionComponent, props: {mandatory: true, itemId: "4"},
                    passes: true},
            ]
        }

        function test_requiredFieldKinds(data) {
            const page = open("", false)
            const holder = createTemporaryObject(holderComponent, root)
            const c = createTemporaryObject(data.component, holder, data.props)
            if (data.text !== undefined)
                c.textField.text = data.text
            compare(page.highlightMandatoryFields(holder), data.passes)
            if (data.props.mandatory && c.visible && c.enabled && c.readOnly !== true)
                compare(c.highlightMandatory, !data.passes)
            if (data.tag === "money NaN noEmpty")
                compare(c.money, 0)
        }

        function test_saveStopsAtRequiredFields() {
            verify(PageStandIn.ready)
            const page = open("", true)
            const posts = PageStandIn.requests("warehouses", "POST")
            control(page, "kind").currentIndex = -1
            mouseClick(button(page, "applyButton"))
            compare(findChild(page, "notifier").text, "Please fill all required fields correctly.")
            compare(findChild(page, "notifier").visible, true)
            compare(control(page, "name").highlightMandatory, true)
            compare(control(page, "kind").highlightMandatory, true)
            // OK stays open as well.
            const closed = spy(page, "close")
            mouseClick(button(page, "okButton"))
            wait(20)
            compare(closed.count, 0)
            compare(PageStandIn.requests("warehouses", "POST"), posts)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "editor-required")
        }

        function test_multipageStopsOnTheFailingTab() {
            const page = open("", true)
            page.item.multipage = true
            control(page, "name").text = "North"
            control(page, "kind").currentIndex = 1
            const tabs = findChild(page, "tabPanel")
            compare(tabs.currentIndex, 0)
            compare(page.highlightMandatoryFields(page.item), false)
            compare(tabs.currentIndex, 2)
            compare(control(page, "code").highlightMandatory, true)
            control(page, "code").text = "C1"
            compare(page.highlightMandatoryFields(page.item), true)
            compare(tabs.currentIndex, 2)
            // Without multipage the first tab is checked.
            page.item.multipage = false
            control(page, "code").text = ""
            compare(page.highlightMandatoryFields(page.item), true)
            compare(tabs.currentIndex, 0)
        }

        function test_newRecordGetsItsIdInTheTitle() {
            verify(PageStandIn.ready)
            const page = open("", false)
            const idSpy = spy(page, "idChanged")
            control(page, "name").forceActiveFocus()
            keyClick(Qt.Key_B)
            control(page, "kind").currentIndex = 1
            const saved = spy(page, "saved")
            mouseClick(button(page, "applyButton"))
            saved.wait(5000)
            const id = page.editModel.itemId
            verify(id !== "")
            compare(page.title, "Warehouse - " + id)
            compare(idSpy.count, 1)
            compare(idSpy.signalArguments[0][0], id)
            compare(page.modified, false)
            compare(page.changed, true)
            compare(button(page, "applyButton").enabled, false)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "editor-saved")
        }

        function test_okButton() {
            verify(PageStandIn.ready)
            // Without changes OK only closes.
            const id = newRecord()
            const page = open(id, false)
            const puts = PageStandIn.requests("warehouses/" + id, "PUT")
            const closed = spy(page, "close")
            mouseClick(button(page, "okButton"))
            compare(closed.count, 1)
            compare(PageStandIn.requests("warehouses/" + id, "PUT"), puts)

            // With changes it saves, then closes 10 ms after the save.
            const edited = open(id, false)
            control(edited, "notes").forceActiveFocus()
            keyClick(Qt.Key_Z)
            const closing = spy(edited, "close")
            const seen = []
            edited.saved.connect(function() { seen.push(closing.count) })
            mouseClick(button(edited, "okButton"))
            tryCompare(closing, "count", 1, 5000)
            // The window closes after the save, not with it.
            compare(seen, [0])
            compare(PageStandIn.requests("warehouses/" + id, "PUT"), puts + 1)
        }

        function test_cancelRefreshCopy() {
            verify(PageStandIn.ready)
            const id = newRecord()
            const page = open(id, false)
            page.cloneable = true
            const gets = PageStandIn.requests("warehouses/" + id, "GET")
            mouseClick(button(page, "refreshButton"))
            // The reload may start on a later pass: its request is what counts.
            tryVerify(() => PageStandIn.requests("warehouses/" + id, "GET") === gets + 1, 5000)
            tryCompare(page.editModel, "loading", false)
            const copy = button(page, "copyButton")
            // Copy shows once the page is cloneable; it is pressed where it is drawn.
            tryVerify(() => copy.visible && copy.enabled, 5000)
            PageScreenshot.waitForRendering(page)
            const copied = spy(page, "copy")
            mouseClick(copy)
            tryCompare(copied, "count", 1, 5000)
            compare(copied.signalArguments[0][0], "warehouses")
            compare(copied.signalArguments[0][1], id)
            const closed = spy(page, "close")
            mouseClick(button(page, "cancelButton"))
            compare(closed.count, 1)
            // Copy and Refresh belong to the first tab only.
            findChild(page, "tabPanel").currentIndex = 1
            compare(button(page, "copyButton").visible, false)
            compare(button(page, "refreshButton").visible, false)
        }

        function test_closeWithChangesAsks() {
            const page = open("", false)
            control(page, "notes").forceActiveFocus()
            keyClick(Qt.Key_Q)
            const close = {accepted: true}
            page.closing(close)
            compare(close.accepted, false)
            const dialog = findChild(page, "closeDialog")
            tryCompare(dialog, "opened", true)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "editor-save-changes")
            // Cancel keeps the window and the changes.
            mouseClick(findChild(dialog.footer, "cancelChoice"))
            tryCompare(dialog, "visible", false)
            compare(page.modified, true)
            // Discard closes without asking again.
            page.closing(close)
            tryCompare(dialog, "opened", true)
            const forced = spy(page, "forceClose")
            mouseClick(findChild(dialog.footer, "discardChoice"))
            compare(forced.count, 1)
        }

        function test_tabSwitchAsks() {
            verify(PageStandIn.ready)
            const page = open("", false)
            control(page, "name").text = "West"
            control(page, "kind").currentIndex = 0
            page.item.tabPanelModel.showSaveDialog = true
            page.item.tabPanelModel.click(1)
            const dialog = findChild(page, "tabSaveDialog")
            tryCompare(dialog, "opened", true)
            compare([dialog.width, dialog.height], [225, 100])
            const saved = spy(page, "saved")
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "editor-tab-save-changes")
            mouseClick(findChild(dialog.footer, "yesChoice"))
            saved.wait(5000)
            compare(findChild(page, "tabPanel").currentIndex, 1)
        }

        // The window's own dialogs are made by their first use, not with the window.
        function test_dialogsMadeOnFirstUse_data() {
            return [
                {tag: "save changes on close", name: "closeDialog", ask: function(page) {
                    control(page, "notes").forceActiveFocus()
                    keyClick(Qt.Key_Q)
                    page.closing({accepted: true})
                }},
                {tag: "save changes on a tab", name: "tabSaveDialog", ask: function(page) {
                    page.item.tabPanelModel.showSaveDialog = true
                    page.item.tabPanelModel.click(1)
                }},
                // The sample record has no field settings to show the button for.
                {tag: "field settings", name: "configDialog", ask: function(page) {
                    button(page, "fieldSettingsButton").clicked()
                }},
            ]
        }

        function test_dialogsMadeOnFirstUse(data) {
            verify(PageStandIn.ready)
            const page = open("", false)
            for (const name of ["closeDialog", "tabSaveDialog", "companyDialog", "configDialog"])
                compare(findChild(page, name), null, name)
            data.ask(page)
            const dialog = findChild(page, data.name)
            verify(dialog !== null)
            tryCompare(dialog, "opened", true)
            if (data.name === "configDialog")
                compare([dialog.fieldsModel, dialog.tabsModel], [page.editModel.fieldsModel, page.editModel.tabsModel])
            dialog.close()
            tryCompare(dialog, "visible", false)
            // Asked again, the same dialog opens.
            data.ask(page)
            compare(findChild(page, data.name), dialog)
            tryCompare(dialog, "opened", true)
        }

        // An opener that loads the record at once has the content made disabled, as
        // it stays while the record loads; the loaded record enables it.
        function test_loadsOnOpen_data() {
            return [
                {tag: "loads on open", loadsOnOpen: true},
                {tag: "opened alone", loadsOnOpen: false},
            ]
        }

        function test_loadsOnOpen(data) {
            verify(PageStandIn.ready)
            const model = SampleEditors.model(samplePage)
            const page = createTemporaryObject(frame, root, {editModel: model, name: "warehouses", title: "Warehouse",
                                                             width: 760, height: 640, loadsOnOpen: data.loadsOnOpen})
            verify(page !== null && page.item !== null)
            const content = findChild(page, "content")
            compare(content.enabled, !data.loadsOnOpen)
            compare(findChild(page, "tabPanel").enabled, !data.loadsOnOpen)
            page.load("", false)
            tryCompare(model, "loading", false)
            compare(content.enabled, true)
            compare(findChild(page, "tabPanel").enabled, true)
        }

        // A window made for a record shows its content once the first load has ended,
        // filled, whatever its outcome; a slower answer gets the empty form after the
        // hold. A page opened alone shows it at once.
        function test_contentHold_data() {
            return [
                {tag: "stored record", stored: true, holdMs: 250, delayMs: 0, loadsOnOpen: true, name: "DEPOT"},
                {tag: "missing record", stored: false, holdMs: 250, delayMs: 0, loadsOnOpen: true, name: ""},
                {tag: "slow answer", stored: true, holdMs: 0, delayMs: 3000, loadsOnOpen: true, name: ""},
                {tag: "opened alone", stored: true, holdMs: 250, delayMs: 0, loadsOnOpen: false, name: ""},
            ]
        }

        function test_contentHold(data) {
            verify(PageStandIn.ready)
            const id = data.stored ? newRecord() : "987654"
            if (data.delayMs > 0)
                PageStandIn.script("GET", "warehouses/" + id, [{pass: true, delayMs: data.delayMs}])
            const model = SampleEditors.model(samplePage)
            const page = createTemporaryObject(frame, root, {editModel: model, name: "warehouses", title: "Warehouse",
                                                             width: 760, height: 640, loadsOnOpen: data.loadsOnOpen,
                                                             contentHoldMs: data.holdMs})
            verify(page !== null && page.item !== null)
            const content = findChild(page, "content")
            compare(content.visible, !data.loadsOnOpen)
            let shownName = null
            content.visibleChanged.connect(function() {
                if (content.visible && shownName === null)
                    shownName = control(page, "name").text.toUpperCase()
            })
            page.load(id, false)
            if (data.loadsOnOpen && data.holdMs > 0)
                compare(content.visible, false)
            if (data.delayMs > 0) {
                tryCompare(content, "visible", true)
                verify(model.loading)
            }
            tryCompare(model, "loading", false, data.delayMs + 5000)
            verify(content.visible)
            if (data.loadsOnOpen)
                compare(shownName, data.name)
            if (!data.stored)
                verify(page.notifier.visible)
        }

        // An opener that opens a stored record names it to the window: the record is
        // asked for as soon as the model is made, before its page, and the page takes
        // the load as any other (edits count, the page told once), also one that ended
        // before the page was made.
        function test_openingId_data() {
            return [
                {tag: "from the server", heldHere: false},
                {tag: "ended before the page", heldHere: true},
            ]
        }

        function test_openingId(data) {
            verify(PageStandIn.ready)
            const id = newRecord()
            const reads = PageStandIn.requests("warehouses/" + id, "GET")
            const model = SampleEditors.model(samplePage)
            model.heldHere = data.heldHere
            const page = createTemporaryObject(frame, root, {editModel: model, name: "warehouses", title: "Warehouse",
                                                             width: 760, height: 640, loadsOnOpen: true,
                                                             openingId: id})
            verify(page !== null && page.item !== null)
            compare(page.item.idWhenMade, id)
            compare(page.item.madeWhileLoading, true)
            tryCompare(model, "loading", false)
            compare(page.item.loadsTaken, 1)
            compare(findChild(page, "content").enabled, true)
            if (!data.heldHere) {
                compare(control(page, "name").text.toUpperCase(), "DEPOT")
                compare(PageStandIn.requests("warehouses/" + id, "GET"), reads + 1)
            }
            compare(page.modified, false)
            control(page, "notes").forceActiveFocus()
            keyClick(Qt.Key_A)
            compare(page.modified, true)
        }

        function test_popupsAndTabsByName() {
            const page = open("", false)
            const popups = spy(page, "popupOpened")
            control(page, "when").popupOpened(true, 300, 200)
            compare(popups.count, 1)
            compare([popups.signalArguments[0][0], popups.signalArguments[0][1], popups.signalArguments[0][2]], [true, 300, 200])
            page.openTab("Codes")
            compare(findChild(page, "tabPanel").currentIndex, 2)
            page.openTab("Nowhere")
            compare(findChild(page, "tabPanel").currentIndex, 2)
        }

        function test_readOnlyHidesApply() {
            TestRights.set(0, [])
            const page = open("", false)
            compare(page.readOnly, true)
            compare(page.item.readOnly, true)
            compare(button(page, "applyButton").visible, false)
            compare(control(page, "name").readOnly, true)
            // No edit signals: nothing marks the window modified.
            control(page, "notes").text = "x"
            compare(page.modified, false)
            const closed = spy(page, "close")
            mouseClick(button(page, "okButton"))
            compare(closed.count, 1)
        }
    }
}
