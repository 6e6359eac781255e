import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import QtTest
import tms.models 1.0
import tms.test 1.0
import "qrc:/qml/components" as C
import "qrc:/qml/pages/edit"

// The record page base: read-only overrides that give every control its own
// binding back, the page height of the tab shown, and the usage events of
// opening, creating and updating a record.
Item {
    id: root

    width: 700
    height: 600

    QtObject {
        id: record

        property bool locked: false
        property bool active: true
        property bool voided: false
    }

    C.TabPanel {
        id: panel

        width: 40
    }

    Component {
        id: pageComponent

        EditPage {
            id: page

            property alias nameField: nameField
            property alias lockedField: lockedField
            property alias notes: notes
            property alias flag: flag
            property alias choice: choice
            property alias spin: spin
            property alias plainButton: plainButton
            property alias boundButton: boundButton
            property alias rightButton: rightButton
            property alias keptButton: keptButton
            property alias ownRule: ownRule
            property alias stack: stack
            property alias lateTab: lateTab

            analyticsName: "Driver"
            width: 600

            tabPanelModel: TabPanelModel {
                TabPanelElement {
                    text: "General"
                }
                TabPanelElement {
                    text: "Files"
                    analyticsName: "Documents"
                }
                TabPanelElement {
                    text: "Comments"
                    forceSendAnalitycs: true
                }
            }

            StackLayout {
                id: stack

                width: parent.width
                currentIndex: page.tabPanel ? page.tabPanel.currentIndex : 0

                Item {
                    implicitHeight: 300

                    Column {
                    C.TextField {
                        id: nameField
                    }
                    C.TextField {
                        id: lockedField

                        readOnly: record.locked
                    }
                    C.TextField {
                        id: ownRule

                        isReadOnly: true
                    }
                    Item {
                        width: 200
                        height: 100

                        C.TextArea {
                            id: notes
                        }
                        C.CheckBox {
                            id: flag
                        }
                    }
                    C.ComboBox {
                        id: choice
                    }
                    Controls.SpinBox {
                        id: spin
                    }
                    C.Button {
                        id: plainButton
                    }
                    C.Button {
                        id: boundButton

                        enabled: record.active
                    }
                    C.Button {
                        id: rightButton

                        rights: "drivers_edit"
                    }
                    C.Button {
                        id: keptButton

                        alwaysEnabledOnReadOnly: !record.voided
                    }
                    }
                }
                Item {
                    implicitHeight: 200
                }
                Item {
                    id: lateTab
                }
            }
        }
    }

    Component {
        id: modelComponent

        EditModel {}
    }

    TestCase {
        name: "EditPage"
        when: windowShown

        function createPage() {
            panel.currentIndex = 0
            const model = createTemporaryObject(modelComponent, root)
            const page = createTemporaryObject(pageComponent, root, {editModel: model, tabPanel: panel, title: "Driver"})
            verify(page !== null)
            return page
        }

        function cleanup() {
            record.locked = false
            record.active = true
            record.voided = false
            TestRights.set(4, [])
        }

        function test_readOnlyGivesBindingsBack() {
            const page = createPage()
            record.locked = true
            compare(page.lockedField.readOnly, true)
            record.locked = false

            page.readOnly = true
            compare(page.nameField.readOnly, true)
            compare(page.lockedField.readOnly, true)
            compare(page.notes.readOnly, true)
            compare(page.flag.enabled, false)
            compare(page.choice.enabled, false)
            compare(page.spin.enabled, false)
            compare(page.plainButton.enabled, false)
            compare(page.boundButton.enabled, false)
            // Data changes while read-only do not lift the override.
            record.active = true
            compare(page.boundButton.enabled, false)

            page.readOnly = false
            compare(page.nameField.readOnly, false)
            compare(page.flag.enabled, true)
            compare(page.spin.enabled, true)
            // The former bindings are back and follow their data again.
            record.locked = true
            compare(page.lockedField.readOnly, true)
            record.locked = false
            compare(page.lockedField.readOnly, false)
            record.active = false
            compare(page.boundButton.enabled, false)
            record.active = true
            compare(page.boundButton.enabled, true)

            // The second time the same overrides are only switched.
            page.readOnly = true
            compare(page.lockedField.readOnly, true)
            compare(page.boundButton.enabled, false)
            page.readOnly = false
            record.active = false
            compare(page.boundButton.enabled, false)
            record.active = true
            compare(page.boundButton.enabled, true)
        }

        function test_controlsWithTheirOwnRule() {
            const page = createPage()
            page.readOnly = true
            // isReadOnly: read-only by its own rule, left alone.
            compare(page.ownRule.readOnly, true)
            page.readOnly = false
            compare(page.ownRule.readOnly, true)

            // alwaysEnabledOnReadOnly follows data: the order's void rolled back.
            page.readOnly = true
            compare(page.keptButton.enabled, true)
            record.voided = true
            compare(page.keptButton.enabled, false)
            record.voided = false
            compare(page.keptButton.enabled, true)
        }

        function test_buttonRights_data() {
            return [
                {tag: "right held", type: 0, rights: [3], enabled: true},
                {tag: "right missing", type: 0, rights: [1], enabled: false},
                {tag: "administrator", type: 4, rights: [], enabled: true},
            ]
        }

        function test_buttonRights(data) {
            TestRights.set(data.type, data.rights)
            const page = createPage()
            page.readOnly = true
            compare(page.rightButton.enabled, data.enabled)
            compare(page.plainButton.enabled, false)
        }

        function test_heightFollowsTheTabShown() {
            const page = createPage()
            compare(panel.tabsModel, page.tabPanelModel)
            compare(page.implicitHeight, 310)
            panel.currentIndex = 1
            compare(page.implicitHeight, 210)
            panel.currentIndex = 2
            compare(page.implicitHeight, 10)
            // A tab whose content arrives late still sizes the page.
            page.lateTab.implicitHeight = 450
            compare(page.implicitHeight, 460)
        }

        function test_tabAnalyticsNames() {
            const page = createPage()
            page.editModel.load("15")
            tryCompare(page, "parentAnalyticName", "Driver")
            panel.currentIndex = 1
            compare(page.tabAnalyticsName, "Documents")
            panel.currentIndex = 2
            compare(page.tabAnalyticsName, "Comments")
            // The page was found first upward: its referrer is the tab left.
            compare(page.parentAnalyticName, "Driver/Comments")
            panel.currentIndex = 0
            compare(page.tabAnalyticsName, "General")
        }

        function test_eventsOnce() {
            verify(PageStandIn.ready)
            const before = PageStandIn.events().length
            const page = createPage()
            const model = page.editModel
            model.load("15")
            tryVerify(function() { return PageStandIn.events().length === before + 1 })
            compare(PageStandIn.events()[before], "page_view")
            compare(page.saved, true)

            // A Refresh is no second view.
            model.load()
            wait(0)
            // Coming back to the first tab is; a tab with forceSendAnalitycs is too.
            panel.currentIndex = 1
            panel.currentIndex = 2
            panel.currentIndex = 0
            tryVerify(function() { return PageStandIn.events().length === before + 3 })
            compare(PageStandIn.events().slice(before), ["page_view", "page_view", "page_view"])

            model.modified()
            compare(page.saved, false)
            tryCompare(model, "saving", false)
            model.save()
            tryVerify(function() { return PageStandIn.events().length === before + 4 })
            compare(PageStandIn.events()[before + 3], "item_edit")
            compare(page.saved, true)
        }

        function test_newRecordIsCreatedOnce() {
            verify(PageStandIn.ready)
            const before = PageStandIn.events().length
            const page = createPage()
            const model = page.editModel
            model.load("")
            tryCompare(model, "loading", false)
            compare(page.saved, true)
            model.save()
            tryCompare(model, "saving", false)
            model.save()
            tryVerify(function() {
                const events = PageStandIn.events()
                return events.length >= before + 2 && events[events.length - 1] === "item_edit"
            })
            compare(PageStandIn.events().slice(-2), ["item_create", "item_edit"])
        }

        function test_skipCreateItemAnalytic() {
            const before = PageStandIn.events().length
            const page = createPage()
            page.skipCreateItemAnalytic = true
            page.editModel.load("")
            tryCompare(page.editModel, "loading", false)
            page.editModel.save()
            tryCompare(page.editModel, "saving", false)
            page.editModel.save()
            tryVerify(function() {
                const events = PageStandIn.events()
                return events.length >= before + 1 && events[events.length - 1] === "item_edit"
            })
            compare(PageStandIn.events().slice(-2)[0] !== "item_create", true)
        }
    }
}
