import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.items 1.0
import tms.utils 1.0
import "components" as C
import "components/private" as Private

// The window frame of every record editor: creates the editor model of a table
// name, shows the model's own page beside the tab panel and adds what all editors
// share: the button row, the busy state, the required-field check before saving,
// tracking of unsaved changes and the questions on closing with them, and the
// message strip for the model's texts.
C.Page {
    id: root

    property string name
    property QtObject editModel: null
    readonly property Item item: d.item
    property bool tabPanelCompactMode: false
    property bool cloneable: false
    property bool closeOnSave: false
    property bool refreshEnabled: true
    property bool alwaysEnabled: false
    property bool backButtonVisible: false
    property string saveAndCloseButtonText: qsTr("Ok")
    property string processingText
    property string actionBeforeSaveTooltip
    // Set by an opener that loads the record right after making the window: the
    // content is made disabled, as it is while the record loads, instead of being
    // made enabled only to be disabled at once.
    property bool loadsOnOpen: false
    // Set by an opener that opens a stored record: its load starts as soon as the
    // model is made, before the page, so the record is on its way from the server
    // while the page is built instead of after it.
    property string openingId
    property bool openingSaveEnabled: false
    // A window its opener loads at once (loadsOnOpen) shows its content once the
    // first load has ended, or this long after the load started if it takes
    // longer: the user meets the form filled rather than empty first, and a slow
    // server still gets the empty form at that moment.
    property int contentHoldMs: 250
    readonly property bool canAcceptReject: Rights.hasRight("tenders_accept_reject") && d.modelHas("canAcceptReject")
                                            && editModel.canAcceptReject === true
    readonly property bool readOnly: !d.editable || (editModel !== null && editModel.readOnly)
    readonly property bool modified: d.modified
    readonly property bool changed: d.changed
    readonly property alias notifier: notifier
    readonly property QtObject fileViewerPopup: d.fileViewerPopup

    signal close()
    signal saved()
    signal back()
    signal listDataChanged()
    signal idChanged(string itemId)
    signal copy(string name, string itemId)
    signal popupOpened(bool opened, int newWidth, int newHeight)

    function load(id, saveEnabled) {
        if (!d.contentShown && !contentHold.running)
            contentHold.start()
        d.saveEnabled = saveEnabled === true
        if (editModel)
            editModel.load(id === undefined || id === null ? "" : String(id))
        d.loadCalled = true
    }

    // The window's file viewer popup, made on first use; the tabs and lists of the
    // hosted page show their files in it.
    function fileViewer() {
        return d.fileViewer()
    }

    function clone(id) {
        if (!editModel)
            return
        editModel.clone(String(id))
        d.saveEnabled = true
    }

    function saveAndClose() {
        if (d.applyEnabled) {
            d.closeAfterSave = true
            d.save()
        } else {
            root.close()
        }
    }

    function accept(id) {
        editModel.accept(id)
    }

    function reject(id) {
        editModel.reject(id)
    }

    function openTab(name) {
        const model = d.item ? d.item.tabPanelModel : null
        if (!model)
            return
        for (let row = 0; row < model.data.length; ++row) {
            if (model.data[row].text === name) {
                d.selectTab(row, true)
                return
            }
        }
    }

    // Checks the required fields under item; false when any failed (they are highlighted).
    function highlightMandatoryFields(item) {
        const page = d.item
        const tabs = page ? tabPanel.count : 0
        if (!page || !page.multipage || tabs === 0) {
            if (tabs > 0 && tabPanel.currentIndex > 0)
                d.selectTab(0, false)
            return d.checkRequired(item)
        }
        const start = Math.max(0, tabPanel.currentIndex)
        let index = start
        do {
            if (!d.checkRequired(item))
                return false
            index = (index + 1) % tabs
            d.selectTab(index, false)
        } while (index !== start)
        return true
    }

    minimumWidth: 400
    minimumHeight: 100
    preferredWidth: 700
    preferredHeight: 700
    implicitHeight: flick.contentHeight + buttonRow.height + 25
    implicitWidth: flick.contentWidth + (tabPanel.visible ? tabPanel.width : 0) + 20

    onNameChanged: {
        if (d.completed)
            d.createModel()
    }
    onClose: notifier.hideMessage()
    onClosing: function(close) {
        if (d.modified) {
            close.accepted = false
            closeDialog.open()
        }
    }

    Component.onCompleted: {
        d.completed = true
        if (name !== "")
            d.createModel()
    }

    QtObject {
        id: d

        readonly property int administratorType: 4

        property bool completed: false
        property Item item: null
        property string itemId
        property bool saveEnabled: false
        property bool modified: false
        property bool changed: false
        property bool closeAfterSave: false
        property bool signalsConnected: false
        property bool editable: true
        property bool actionBeforeSaveRequired: false
        property int openTabAfterSaveAtRow: -1
        property QtObject fileViewerPopup: null
        property var invoicingCompanies: null
        property int qbOperation: 0
        // Table views and lists already hooked up: their signals are connected once.
        property var hooked: new Map()

        // load() has been called once.
        property bool loadCalled: false
        // The page is being made; a load that ends meanwhile runs again once it is.
        property bool makingPage: false
        property bool loadedBeforePage: false
        // The content is shown (see contentHoldMs); a window made for a record
        // holds it back until its first load ends.
        property bool contentShown: !root.loadsOnOpen

        readonly property bool processing: root.editModel !== null
                                           && (root.editModel.loading || root.editModel.saving)
                                           || (item !== null && item.processing === true)
                                           || (root.loadsOnOpen && !loadCalled)
        readonly property bool firstTab: tabPanel.count === 0 || tabPanel.currentIndex <= 0
        readonly property bool exists: root.editModel !== null && itemId !== "" && !root.editModel.isNew
        readonly property bool applyEnabled: !actionBeforeSaveRequired && !root.readOnly && !processing
                                             && (modified || saveEnabled)

        function modelHas(property) {
            return root.editModel !== null && property in root.editModel
        }

        // The model of the table name, unless the opener gave one; then its page.
        function createModel() {
            if (item)
                return
            if (!root.editModel)
                root.editModel = EditFactory.model(root.name, root)
            checkRights()
            if (!root.editModel)
                return
            makingPage = true
            if (root.openingId !== "")
                root.load(root.openingId, root.openingSaveEnabled)
            makePage()
            makingPage = false
            // The page and its own connections see the load end as any other.
            if (loadedBeforePage) {
                loadedBeforePage = false
                root.load(root.openingId, root.openingSaveEnabled)
            }
        }

        // The model's own page.
        function makePage() {
            // A page may be named without its ".qml" (the tender's is).
            const source = String(root.editModel.viewSource)
            const component = Qt.createComponent(source.endsWith(".qml") ? source : source + ".qml")
            if (component.status !== Component.Ready) {
                console.warn(component.errorString())
                return
            }
            item = component.createObject(flick.contentItem, {
                editModel: root.editModel,
                tabPanel: tabPanel,
                title: root.title,
                readOnly: root.readOnly
            })
            if (item)
                item.title = Qt.binding(function() { return root.title })
        }

        function checkRights() {
            const isNew = root.editModel ? root.editModel.isNew : Number(itemId) === 0
            editable = EditFactory.isEditable(root.name, isNew)
        }

        function selectTab(row, click) {
            tabPanel.currentIndex = row
            if (click && item && item.tabPanelModel)
                item.tabPanelModel.click(row)
        }

        function save() {
            if (!root.highlightMandatoryFields(item)) {
                closeAfterSave = false
                // A page may say itself what is missing.
                const text = item && typeof item.requiredFieldsText === "function" ? item.requiredFieldsText() : ""
                notifier.showError(text !== "" ? text : qsTr("Please fill all required fields correctly."))
                return
            }
            root.editModel.save()
        }

        function is(object, type) {
            return object instanceof type
        }

        // The edit signal of a control that has a binding target, or "".
        function editSignal(c) {
            const bound = c.bindingTarget !== null && c.bindingTarget !== undefined
            if (c instanceof Private.SearchTextFieldImpl)
                return bound ? "itemIdEdited()" : ""
            if (c instanceof Controls.TextField || c instanceof Controls.TextArea)
                return bound ? "textChanged()" : ""
            if (c instanceof Controls.SpinBox)
                return "valueModified()"
            if (c instanceof Controls.CheckBox || c instanceof Controls.RadioButton)
                return "toggled()"
            if (c.objectName === "MultiComboBox")
                return "displayTextChanged()"
            if (c.objectName === "SearchMultiComboBox")
                return "toggled()"
            if (c instanceof Controls.ComboBox)
                return bound ? (c.editable ? "editTextChanged()" : "currentIndexChanged()") : ""
            if (c instanceof C.ColorField)
                return "colorChanged()"
            if (c instanceof C.DateField || c instanceof C.PasswordField)
                return bound ? "textChanged()" : ""
            if (c instanceof ImageItem)
                return bound ? "imageChanged()" : ""
            if (c instanceof C.SuggestionEditField)
                return bound ? "itemIdChanged()" : ""
            if (c instanceof C.DynamicSuggestionEditField)
                return bound ? "textChanged()" : ""
            return ""
        }

        function passPopups(object) {
            if (object && object.popupOpened && !hooked.has(object)) {
                hooked.set(object, true)
                object.popupOpened.connect(root.popupOpened)
            }
        }

        function isFilesView(object) {
            return object.popupOpened !== undefined && object.error !== undefined
                    && object.bindingTarget === undefined && object.exportFileName === undefined
        }

        function isTableView(object) {
            return object.error !== undefined && object.exportFileName !== undefined
        }

        function routeErrors(view) {
            if (hooked.has(view))
                return
            hooked.set(view, true)
            view.error.connect(function(text) { notifier.showError(text) })
            if (view.popupOpened)
                view.popupOpened.connect(root.popupOpened)
        }

        // Connects the edit signals of every control under object to the model.
        function connectEdits(object) {
            const children = object.children
            for (let i = 0; i < children.length; ++i)
                connectEdit(children[i])
        }

        // One item: a bound control reports its edits; anything else is searched.
        function connectEdit(child) {
            if (child.ignoreEditTracking === true)
                return
            if (child.bindingTarget !== undefined) {
                const signalName = editSignal(child)
                if (signalName !== "")
                    root.editModel.connectOnEdit(child, signalName)
                if (child.bindingTarget !== null && (child instanceof Private.SearchTextFieldImpl
                                                     || child instanceof C.DateField))
                    passPopups(child)
                return
            }
            if (child instanceof C.TimeField) {
                passPopups(child)
            } else if (isTableView(child)) {
                routeErrors(child)
            } else if (isFilesView(child)) {
                routeErrors(child)
            } else if (child instanceof ListView) {
                hookList(child)
            } else if (child instanceof Loader) {
                hookLoader(child, true)
            } else if (child.children && child.children.length > 0) {
                connectEdits(child)
            }
        }

        function hookList(list) {
            if (!hooked.has(list)) {
                hooked.set(list, true)
                list.countChanged.connect(function() { connectEdits(list.contentItem) })
                if (list.itemReady)
                    list.itemReady.connect(function(item) { connectEdits(item) })
                if (list.dataChanged)
                    root.editModel.connectOnEdit(list, "dataChanged()")
            }
            connectEdits(list.contentItem)
        }

        function hookLoader(loader, edits) {
            const take = function() {
                const loaded = loader.item
                if (!loaded)
                    return
                if (isTableView(loaded) || isFilesView(loaded))
                    routeErrors(loaded)
                else if (edits)
                    connectEdit(loaded)
            }
            if (!hooked.has(loader)) {
                hooked.set(loader, true)
                loader.loaded.connect(take)
            }
            take()
        }

        // Read-only pages connect no edits: their loaders only pass on the popups
        // of the file or photo views they load.
        function hookLoaders(object) {
            const children = object.children
            for (let i = 0; i < children.length; ++i) {
                const child = children[i]
                if (child instanceof Loader) {
                    const loader = child
                    const take = function() {
                        if (loader.item && isFilesView(loader.item))
                            passPopups(loader.item)
                    }
                    loader.loaded.connect(take)
                    take()
                }
                if (child.children && child.children.length > 0)
                    hookLoaders(child)
            }
        }

        // Required-field check of every control under object; failing ones are highlighted.
        function checkRequired(object) {
            let passed = true
            const children = object ? object.children : null
            const count = children ? children.length : 0
            for (let i = 0; i < count; ++i) {
                const child = children[i]
                const mandatory = child.mandatory
                if (mandatory === undefined) {
                    // Items that cannot be required hold the controls that can.
                    if (!checkRequired(child))
                        passed = false
                    continue
                }
                // Hidden, disabled or read-only: so is everything inside it.
                if (!child.visible || !child.enabled || child.readOnly === true)
                    continue
                const kind = requiredKind(child)
                if (kind === 0) {
                    if (!checkRequired(child))
                        passed = false
                } else if (!checkControl(child, kind, mandatory === true)) {
                    passed = false
                }
            }
            return passed
        }

        // Whether a visible, enabled, editable control of a kind passes.
        function checkControl(c, kind, mandatory) {
            let failed = false
            switch (kind) {
            case 1: {
                const id = String(c.itemId === undefined || c.itemId === null ? "" : c.itemId)
                failed = (mandatory && (id === "" || id === "0"))
                        || (!!c.validator && c.text !== "" && !c.acceptableInput)
                break
            }
            case 2:
                failed = (c.text !== "" && c.itemId === "") || (mandatory && c.itemId === "")
                break
            case 3: {
                if (mandatory && c.noEmpty === true && c.money !== undefined && isNaN(c.money))
                    c.money = 0
                const text = c.text.replace(/\s|\$/g, "")
                failed = (mandatory && (text === "" || !c.acceptableInput))
                        || (!!c.validator && text !== "" && !c.acceptableInput)
                break
            }
            case 4:
                failed = mandatory && c.text === ""
                break
            case 5:
                failed = mandatory && (!c.model || c.model.checkedValues().length === 0)
                break
            case 6:
                failed = mandatory && (c.editable ? c.editText.replace(/\s/g, "") === ""
                                                  : c.currentIndex < 0 || c.currentText.replace(/\s/g, "") === "")
                break
            }
            if (failed)
                c.highlightMandatory = true
            return !failed
        }

        // 1 search field, 2 suggestion field, 3 text field, 4 text area or dynamic
        // suggestion field, 5 multi-select, 6 combo box, 0 anything else.
        function requiredKind(c) {
            if (c instanceof Controls.TextField)
                return 3
            if (c instanceof Controls.TextArea)
                return 4
            const name = c.objectName
            // A multi-select is known by its list of ticks, also when the page names it.
            if (name === "MultiComboBox" || name === "SearchMultiComboBox"
                    || (!!c.model && typeof c.model.checkedValues === "function"))
                return 5
            if (c instanceof Controls.ComboBox)
                return 6
            if (c instanceof Controls.AbstractButton)
                return 0
            if (c instanceof Private.SearchTextFieldImpl)
                return 1
            if (c instanceof C.SuggestionEditField)
                return 2
            if (c instanceof C.DynamicSuggestionEditField)
                return 4
            return 0
        }

        function clearHighlights(object) {
            const children = object ? object.children : []
            for (let i = 0; i < children.length; ++i) {
                const c = children[i]
                const kind = requiredKind(c)
                if (kind === 1 || kind === 3 || kind === 4 || kind === 6) {
                    if (c.mandatory === true && !(c instanceof C.DynamicSuggestionEditField))
                        c.highlightMandatory = false
                } else if (kind === 0) {
                    clearHighlights(c)
                }
            }
        }

        function fileViewer() {
            if (!fileViewerPopup) {
                const component = Qt.createComponent("qrc:/qml/components/FileViewerPopup.qml")
                if (component.status === Component.Ready) {
                    fileViewerPopup = component.createObject(root)
                    if (fileViewerPopup && fileViewerPopup.error)
                        fileViewerPopup.error.connect(function(text) { notifier.showError(text) })
                }
            }
            return fileViewerPopup
        }

        function runQB(operation) {
            qbOperation = operation
            if (root.editModel.qbInvoicingCompanyRequired) {
                companyDialog.open()
                return
            }
            startQB(0)
        }

        function startQB(company) {
            qbButton.enabled = false
            if (qbOperation === 1)
                root.editModel.unlinkQB(company)
            else
                root.editModel.updateQB(company)
        }
    }

    Connections {
        target: root.editModel

        function onModified() {
            if (flick.enabled)
                d.modified = true
        }
        function onSaveEnabled(enabled) {
            d.modified = enabled
        }
        // A save refused because another user changed the record: read it again, or
        // stay with what this window holds.
        function onChangedElsewhere() {
            const component = Qt.createComponent("qrc:/qml/components/ReloadRecordDialog.qml")
            const dialog = component.status === Component.Ready ? component.createObject(root.contentItem) : null
            if (!dialog)
                return
            dialog.reloadChosen.connect(function() {
                d.closeAfterSave = false
                root.editModel.load()
            })
            dialog.open()
        }
        function onIdChanged() {
            d.checkRights()
        }
        function onLoaded(reconnectSignals) {
            if (d.makingPage) {
                d.loadedBeforePage = true
                return
            }
            contentHold.stop()
            d.contentShown = true
            const model = root.editModel
            if (model.errorText() !== "") {
                notifier.showError(model.errorText())
                return
            }
            d.itemId = model.isNew ? "" : model.itemId
            d.checkRights()
            d.modified = false
            const page = d.item
            if (!page)
                return
            page.readOnly = Qt.binding(function() { return root.readOnly })
            if (!d.signalsConnected || reconnectSignals) {
                if (!root.readOnly)
                    d.connectEdits(page)
                else
                    d.hookLoaders(page)
                if (reconnectSignals && !root.readOnly)
                    d.hookLoaders(page)
                d.signalsConnected = true
            }
            if (model.isNew)
                d.clearHighlights(page)
            else if (!root.readOnly)
                root.highlightMandatoryFields(page)
            page.onLoaded()
        }
        function onSaved(success) {
            if (!success) {
                d.closeAfterSave = false
                const text = root.editModel.errorText()
                if (text !== "")
                    notifier.showError(text)
                return
            }
            d.saveEnabled = false
            d.modified = false
            d.changed = true
            const id = root.editModel.itemId
            if (id !== d.itemId) {
                d.itemId = id
                root.title = root.title + " - " + id
                root.idChanged(id)
            }
            root.saved()
            if (d.closeAfterSave) {
                closeTimer.start()
            } else if (d.openTabAfterSaveAtRow > 0 && d.item && d.item.tabPanelModel
                       && d.openTabAfterSaveAtRow < d.item.tabPanelModel.data.length) {
                d.selectTab(d.openTabAfterSaveAtRow, true)
            }
            d.openTabAfterSaveAtRow = -1
        }
        function onError(text, size) {
            notifier.showError(text, size)
        }
        function onMessage(text, size) {
            notifier.showMessage(text, size)
        }
        function onWarning(text, size) {
            notifier.showWarning(text, size)
        }
        function onShowFile(fileData, fileName) {
            const viewer = d.fileViewer()
            if (viewer)
                viewer.showFile(fileData, fileName)
        }
        function onFileLoadingStarted(fileName) {
            const viewer = d.fileViewer()
            if (viewer)
                viewer.preloadFileViewer(fileName)
        }
        function onActionBeforeSaveRequired(required) {
            d.actionBeforeSaveRequired = required
        }
        function onListDataChanged() {
            root.listDataChanged()
        }
        function onForcedClose() {
            root.close()
        }
        function onReadOnlyChanged() {
            if (root.editModel.readOnly)
                d.clearHighlights(d.item)
        }
        function onQbUpdated(success, operation) {
            if (success)
                notifier.showMessage(qsTr("QuickBooks operation has been successfully completed!"))
            else
                notifier.showError(root.editModel.errorText() !== "" ? root.editModel.errorText()
                                                                     : qsTr("QuickBooks operation has been failed!"))
            qbButton.enabled = true
        }
    }

    Connections {
        target: d.item ? d.item.tabPanelModel : null
        ignoreUnknownSignals: true

        function onOpenSaveDialog(selectedTabRow) {
            d.openTabAfterSaveAtRow = selectedTabRow
            tabSaveDialog.open()
        }
    }

    Timer {
        id: contentHold

        interval: root.contentHoldMs
        onTriggered: d.contentShown = true
    }

    Timer {
        id: closeTimer

        interval: 10
        onTriggered: root.close()
    }

    RowLayout {
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: buttonRow.top
        spacing: 0

        C.TabPanel {
            id: tabPanel

            objectName: "tabPanel"
            Layout.fillHeight: true
            Layout.preferredWidth: width
            visible: count > 0
            enabled: !d.processing
            compactMode: root.tabPanelCompactMode
            onCompactModeChanged: root.tabPanelCompactMode = compactMode
            onCurrentIndexChanged: flick.contentY = 0
        }

        Flickable {
            id: flick

            objectName: "content"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: 10
            clip: true
            enabled: !d.processing || root.alwaysEnabled
            visible: d.contentShown
            boundsBehavior: Flickable.StopAtBounds
            contentWidth: d.item ? Math.max(d.item.implicitWidth, width) : 0
            contentHeight: d.item ? Math.max(d.item.implicitHeight, height) : 0
            onMovementStarted: forceActiveFocus()

            Controls.ScrollBar.vertical: Controls.ScrollBar {}
            Controls.ScrollBar.horizontal: Controls.ScrollBar {}

            Binding {
                target: d.item
                property: "width"
                value: flick.contentWidth
            }
            Binding {
                target: d.item
                property: "height"
                value: flick.contentHeight
            }
        }
    }

    RowLayout {
        id: buttonRow

        objectName: "buttonRow"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 5
        height: 40
        spacing: 5

        C.Button {
            objectName: "extraMenuButton"
            Layout.maximumHeight: 32
            icon.name: "drawer"
            visible: !d.processing && d.item !== null && d.item.extraMenu !== null && d.exists && d.firstTab
            onClicked: d.item.extraMenu.popup()
        }
        C.Button {
            objectName: "fieldSettingsButton"
            icon.name: "config"
            visible: !d.processing && Rights.userType === d.administratorType && root.editModel !== null
                     && root.editModel.fieldsModel !== null && root.editModel.fieldsModel.rowCount() > 0 && d.firstTab
            onClicked: {
                const dialog = configDialog.make()
                if (!dialog)
                    return
                dialog.fieldsModel = root.editModel.fieldsModel
                dialog.tabsModel = root.editModel.tabsModel
                dialog.open()
            }
        }
        C.Button {
            objectName: "copyButton"
            text: qsTr("Copy")
            visible: !d.processing && root.cloneable && d.exists && d.firstTab
            onClicked: root.copy(root.name, d.itemId)
        }
        C.Button {
            objectName: "refreshButton"
            text: qsTr("Refresh")
            visible: !d.processing && root.editModel !== null && !root.editModel.isNew && root.refreshEnabled
                     && d.firstTab
            onClicked: root.editModel.load()
        }
        C.Button {
            id: qbButton

            objectName: "qbButton"
            text: "QB"
            visible: !root.readOnly && !d.processing && d.itemId !== "" && root.editModel !== null
                     && root.editModel.qbEnabled !== 0 && Rights.hasRight("quickbooks") && d.firstTab
            onClicked: qbMenu.popup()

            Controls.Menu {
                id: qbMenu

                C.MenuItem {
                    objectName: "qbUnlink"
                    text: qsTr("Unlink")
                    enabled: root.editModel !== null && (root.editModel.qbEnabled & 1) !== 0
                    palette.windowText: enabled ? "#EB5858" : "#cccccc"
                    onTriggered: d.runQB(1)
                }
                C.MenuItem {
                    objectName: "qbUpdate"
                    text: qsTr("Update")
                    enabled: root.editModel !== null && (root.editModel.qbEnabled & 2) !== 0
                    onTriggered: d.runQB(2)
                }
            }
        }
        Item {
            Layout.fillWidth: true
        }
        C.Label {
            visible: d.processing
            text: root.processingText
        }
        C.DelayedBusyIndicator {
            Layout.preferredWidth: 25
            Layout.preferredHeight: 25
            visible: d.processing
            busy: visible
        }
        C.Button {
            objectName: "acceptButton"
            text: qsTr("Accept")
            icon.name: "approve"
            highlighted: true
            visible: !d.processing && d.firstTab && root.canAcceptReject
            onClicked: root.accept(d.itemId)
        }
        C.Button {
            objectName: "rejectButton"
            text: qsTr("Reject")
            icon.name: "close"
            visible: !d.processing && d.firstTab && root.canAcceptReject
            onClicked: root.reject(d.itemId)
        }
        C.Button {
            objectName: "okButton"
            text: root.saveAndCloseButtonText
            // A window that only saves and closes has nothing to do while read-only.
            visible: !d.modelHas("canAcceptReject") && !(root.closeOnSave && root.readOnly)
            enabled: !d.actionBeforeSaveRequired
                     && (root.closeOnSave ? d.applyEnabled : cancelButton.enabled || d.applyEnabled)
            toolTipText: d.actionBeforeSaveRequired ? root.actionBeforeSaveTooltip : ""
            onClicked: root.saveAndClose()
        }
        C.Button {
            objectName: "backButton"
            text: qsTr("Back")
            visible: root.backButtonVisible
            onClicked: root.back()
        }
        C.Button {
            id: cancelButton

            objectName: "cancelButton"
            text: qsTr("Cancel")
            enabled: root.editModel === null || !root.editModel.saving
            onClicked: root.close()
        }
        C.Button {
            objectName: "applyButton"
            text: qsTr("Apply")
            visible: !root.readOnly && !root.closeOnSave
            enabled: d.applyEnabled
            toolTipText: d.actionBeforeSaveRequired ? root.actionBeforeSaveTooltip : ""
            onClicked: d.save()
        }
    }

    C.MessageNotifier {
        id: notifier

        objectName: "notifier"
    }

    // The window's own dialogs are made on first use: most windows never open
    // them, and each would cost every window its making.
    C.LazyPopup {
        id: configDialog

        host: root.contentItem

        EditViewConfigDialog {
            objectName: "configDialog"
        }
    }

    C.LazyPopup {
        id: closeDialog

        host: root.contentItem

        Controls.Dialog {
            objectName: "closeDialog"
            title: qsTr("Save Changes")
            modal: true
            width: 300
            anchors.centerIn: parent

            contentItem: C.Label {
                text: qsTr("Do you want to save changes?")
                wrapMode: Text.WordWrap
            }
            footer: Controls.DialogButtonBox {
                C.Button {
                    objectName: "saveChoice"
                    text: qsTr("Save")
                    onClicked: {
                        closeDialog.close()
                        root.saveAndClose()
                    }
                }
                C.Button {
                    objectName: "discardChoice"
                    text: qsTr("Discard")
                    onClicked: {
                        closeDialog.close()
                        root.forceClose()
                    }
                }
                C.Button {
                    objectName: "cancelChoice"
                    text: qsTr("Cancel")
                    onClicked: closeDialog.close()
                }
            }
        }
    }

    C.LazyPopup {
        id: tabSaveDialog

        host: root.contentItem

        Controls.Dialog {
            id: tabSaveDialogItem

            objectName: "tabSaveDialog"
            title: qsTr("Save Changes")
            modal: true
            width: 225
            height: 100
            padding: 4
            topPadding: 0
            bottomPadding: 0
            anchors.centerIn: parent

            header: C.Label {
                text: tabSaveDialogItem.title
                font.bold: true
                padding: 4
            }

            contentItem: C.Label {
                text: qsTr("Do you want to save changes?")
                wrapMode: Text.WordWrap
            }
            footer: Controls.DialogButtonBox {
                padding: 2

                C.Button {
                    objectName: "yesChoice"
                    text: qsTr("Yes")
                    onClicked: {
                        tabSaveDialog.close()
                        d.save()
                    }
                }
                C.Button {
                    objectName: "noChoice"
                    text: qsTr("No")
                    onClicked: {
                        tabSaveDialog.close()
                        d.openTabAfterSaveAtRow = -1
                    }
                }
            }
        }
    }

    C.LazyPopup {
        id: companyDialog

        host: root.contentItem

        Controls.Dialog {
            id: companyDialogItem

            objectName: "companyDialog"
            title: qsTr("Select Company")
            modal: true
            width: 300
            height: 150
            anchors.centerIn: parent

            onAboutToShow: {
                if (!d.invoicingCompanies) {
                    try {
                        d.invoicingCompanies = Qt.createQmlObject(
                                    "import tms.models 1.0; InvoicingCompanyListModel {}", companyDialogItem)
                    } catch (e) {
                        d.invoicingCompanies = null
                    }
                }
            }

            contentItem: ColumnLayout {
                C.ComboBox {
                    id: companyBox

                    objectName: "companyBox"
                    Layout.fillWidth: true
                    model: d.invoicingCompanies
                    onCountChanged: currentIndex = count > 0 ? 0 : -1
                }
                C.Label {
                    visible: d.qbOperation === 1
                    text: qsTr("Item will be unlinked from the selected company")
                    color: "#EB5858"
                }
            }
            footer: Controls.DialogButtonBox {
                C.Button {
                    objectName: "companyOk"
                    text: qsTr("OK")
                    onClicked: {
                        companyDialog.close()
                        d.startQB(companyBox.actualValue !== undefined ? Number(companyBox.actualValue) : 0)
                    }
                }
                C.Button {
                    text: qsTr("Cancel")
                    onClicked: companyDialog.close()
                }
            }
        }
    }
}
