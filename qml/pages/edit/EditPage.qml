import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.utils 1.0
import "../../components" as C

// The base of every record page shown in the editor window: hands the page's tabs
// to the window's tab panel, makes the input controls read-only without losing
// their own bindings, sizes itself to the tab shown and files the usage events
// of opening, creating and updating a record.
Item {
    id: root

    required property QtObject editModel
    property Item tabPanel: null
    property QtObject tabPanelModel: null
    property Item extraMenu: null
    property string analyticsName
    property string tabAnalyticsName
    property string parentAnalyticName
    property string title
    property bool processing: false
    property bool readOnly: false
    property bool multipage: false
    property bool saved: editModel ? !editModel.isNew : false
    property bool skipCreateItemAnalytic: false

    // Called by the editor window after each successful load.
    function onLoaded() {
    }

    // Tells the editor window that hosts the page that a pop-up of that size opens
    // (opened true) or closes, so that the window can make room for it.
    function reportPopup(opened, width, height) {
        let editor = root.parent
        while (editor && (editor.popupOpened === undefined || editor.editModel === undefined))
            editor = editor.parent
        if (editor)
            editor.popupOpened(opened, width, height)
    }

    // Applies or lifts read-only on every input control under object.
    function setReadOnly(object, readOnly) {
        const children = object ? object.children : null
        if (!children)
            return
        for (let i = 0; i < children.length; ++i) {
            const child = children[i]
            const ownRule = child.isReadOnly === true
            if (child instanceof Controls.TextField || child instanceof Controls.TextArea) {
                if (!ownRule)
                    d.override(child, "readOnly", true, readOnly)
            } else if (child instanceof Controls.SpinBox) {
                d.override(child, "enabled", false, readOnly)
            } else if (child instanceof Controls.CheckBox || child instanceof Controls.ComboBox
                       || child instanceof Controls.RadioButton || child instanceof Controls.Switch
                       || child instanceof C.SuggestionEditField) {
                if (!ownRule)
                    d.override(child, "enabled", false, readOnly)
            } else if (child instanceof Controls.Button) {
                if (!d.holdsRights(child))
                    d.override(child, "enabled", false, readOnly)
            } else {
                setReadOnly(child, readOnly)
            }
        }
    }

    implicitHeight: d.currentTab ? d.currentTab.implicitHeight + 10 : 0

    onReadOnlyChanged: setReadOnly(root, readOnly)

    Component.onCompleted: {
        if (tabPanel)
            tabPanel.tabsModel = tabPanelModel
        d.stack = d.findStack(root)
        d.updateCurrentTab()
        if (readOnly)
            setReadOnly(root, true)
        d.writeAnalyticsEnable = true
    }

    Connections {
        target: root.editModel
        ignoreUnknownSignals: true

        function onLoaded() {
            root.saved = true
            d.newRecord = root.editModel.isNew
            if (!d.newRecord && d.writeAnalyticsEnable)
                d.track(d.screenEvent)
            else if (d.newRecord)
                d.writeAnalyticsCreateItem = !root.skipCreateItemAnalytic
        }
        function onModified() {
            root.saved = false
        }
        function onSaveEnabled(enabled) {
            root.saved = !enabled
        }
        function onSaved(success) {
            if (!success)
                return
            root.saved = true
            if (d.newRecord) {
                d.newRecord = false
                if (d.writeAnalyticsCreateItem) {
                    d.writeAnalyticsCreateItem = false
                    d.track(d.createEvent)
                }
            } else {
                d.track(d.updateEvent)
            }
        }
    }

    Connections {
        target: root.tabPanel

        function onCurrentIndexChanged() {
            d.tabChanged(root.tabPanel.currentIndex)
        }
    }

    Connections {
        target: d.stack

        function onCurrentIndexChanged() {
            d.updateCurrentTab()
        }
    }

    QtObject {
        id: d

        readonly property int screenEvent: 0
        readonly property int createEvent: 1
        readonly property int updateEvent: 2

        property bool writeAnalyticsEnable: false
        property bool writeAnalyticsCreateItem: false
        // The loaded record was new: its next successful save creates it.
        property bool newRecord: false
        // The read-only overrides made so far: control -> {property name: Binding}.
        property var overrides: new Map()
        property Item stack: null
        property Item currentTab: null

        function override(control, property, value, on) {
            let bindings = overrides.get(control)
            if (!bindings) {
                if (!on)
                    return
                bindings = {}
                overrides.set(control, bindings)
            }
            let binding = bindings[property]
            if (!binding) {
                if (!on)
                    return
                binding = overrideComponent.createObject(root, {target: control, property: property, value: value})
                binding.exempt = Qt.binding(function() { return control.alwaysEnabledOnReadOnly === true })
                bindings[property] = binding
            }
            binding.active = on
        }

        function holdsRights(button) {
            const wanted = button.rights
            if (wanted === undefined || wanted === null || wanted === 0 || wanted === "")
                return false
            if (typeof button.holdsRights === "function")
                return button.holdsRights(wanted)
            const list = Array.isArray(wanted) ? wanted : [wanted]
            return list.every(function(right) { return Rights.hasRight(right) })
        }

        // The tab stack of the page: the first StackLayout, nearest first.
        function findStack(item) {
            let level = [item]
            while (level.length > 0) {
                const next = []
                for (let i = 0; i < level.length; ++i) {
                    const children = level[i].children
                    for (let j = 0; j < children.length; ++j) {
                        if (children[j] instanceof StackLayout)
                            return children[j]
                        next.push(children[j])
                    }
                }
                level = next
            }
            return null
        }

        function updateCurrentTab() {
            if (!stack) {
                currentTab = null
                return
            }
            const index = stack.currentIndex
            currentTab = index >= 0 && index < stack.children.length ? stack.children[index] : null
        }

        function screenPath(object) {
            const tab = object.tabAnalyticsName
            return typeof tab === "string" && tab !== "" ? object.analyticsName + "/" + tab : object.analyticsName
        }

        function track(kind) {
            const id = Number(root.editModel ? root.editModel.itemId : 0) || 0
            if (kind === screenEvent)
                Tracker.screenTriggered(root, root.title, id)
            else if (kind === createEvent)
                Tracker.itemCreateTriggered(root, root.title, id)
            else
                Tracker.itemUpdateTriggered(root, root.title, id)
            root.parentAnalyticName = screenPath(root)
            writeAnalyticsEnable = false
        }

        function tabChanged(index) {
            for (let object = root; object; object = object.parent) {
                const name = object.parentAnalyticName
                if (typeof name === "string" && name !== "") {
                    object.parentAnalyticName = screenPath(object)
                    break
                }
            }
            const element = root.tabPanelModel && index >= 0 ? root.tabPanelModel.data[index] : null
            if (element)
                root.tabAnalyticsName = element.analyticsName !== "" ? element.analyticsName : element.text
            if (element && element.forceSendAnalitycs)
                track(screenEvent)
            else if (index === 0 && root.editModel && root.editModel.itemId !== "")
                track(screenEvent)
        }
    }

    Component {
        id: overrideComponent

        Binding {
            property bool active: true
            property bool exempt: false

            when: active && !exempt
        }
    }
}
