import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.utils 1.0
import "../../../components" as C
import ".." as Edit

// The dispatch window of an order: the dispatch item of the order and, when the
// previous order of the same assets must be dispatched first, the item of that
// order on a tab of its own. The model runs the save sequence; the page saves the
// lists it is asked for and fills the text-message and e-mail windows it opens.
// Without the dispatch module's item the window shows no list and a save ends in
// an error, never in a dispatch that was not made.
Edit.EditPage {
    id: root

    // The dispatch item of one order; tests put a recording one here.
    property url dispatchItemSource: "qrc:/qml/components/dispatch/DispatchItem.qml"
    // The windows opened last for the text message and the e-mail (null until opened).
    property QtObject smsWindow: null
    property QtObject emailWindow: null
    readonly property Item currentItem: currentLoader.item
    readonly property Item previousItem: previousLoader.item
    readonly property QtObject dispatchModelCurr: currentItem ? currentItem.dispatchListModel : null
    readonly property QtObject dispatchModelPrev: previousItem ? previousItem.dispatchListModel : null
    readonly property alias tabBar: tabBar
    readonly property alias busyIndicator: busy
    readonly property alias previousLoader: previousLoader
    readonly property string notAvailable: qsTr("The dispatch list of the order is not available.")

    // The editor window of order `id` (when there is one), reloading `list` after its save.
    function openOrder(id, list) {
        if (id === undefined || id === null || String(id) === "" || String(id) === "0")
            return
        const window = WindowFactory.editViewWindow("orders", String(id), root)
        if (!window)
            return
        window.page.parentAnalyticName = root.analyticsName
        window.page.saved.connect(function() {
            if (list)
                list.loadModel()
        })
        WindowFactory.showWindow(window)
    }

    // What the window says when a save is refused for a date still missing.
    function requiredFieldsText() {
        for (const item of [previousItem, currentItem]) {
            const text = item ? item.missingDatesText() : ""
            if (text !== "")
                return text
        }
        return ""
    }

    function showPreviousTab() {
        previousLoader.active = true
    }

    processing: (currentItem !== null && currentItem.processing === true)
                || (previousItem !== null && previousItem.processing === true)
    implicitWidth: 700
    implicitHeight: 640

    Controls.BusyIndicator {
        id: busy

        objectName: "dispatchBusy"
        parent: Controls.Overlay.overlay
        anchors.centerIn: parent
        width: 100
        height: 100
        running: true
        visible: running
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 5

        Controls.TabBar {
            id: tabBar

            objectName: "dispatchTabBar"
            Layout.alignment: Qt.AlignHCenter
            visible: !!root.editModel && root.editModel.prevOrderVisible === true
            currentIndex: 1

            C.TabButton {
                objectName: "previousOrderTab"
                width: implicitWidth
                text: qsTr("Previous Order") + (root.editModel && root.editModel.orderIdPrev !== 0
                                                ? " - " + root.editModel.orderIdPrev : "")
                onClicked: root.showPreviousTab()
                onDoubleClicked: root.openOrder(root.editModel.orderIdPrev, root.dispatchModelPrev)
            }
            C.TabButton {
                objectName: "currentOrderTab"
                width: implicitWidth
                text: qsTr("Current Order") + (root.editModel && root.editModel.orderId !== 0
                                               ? " - " + root.editModel.orderId : "")
                onDoubleClicked: root.openOrder(root.editModel.orderId, root.dispatchModelCurr)
            }
        }

        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: tabBar.visible ? tabBar.currentIndex : 1

            Loader {
                id: previousLoader

                objectName: "previousDispatch"
                active: false
                source: active ? root.dispatchItemSource : ""
                onLoaded: {
                    item.editModel = root.editModel
                    item.current = false
                    item.orderId = Qt.binding(function() { return root.editModel.orderIdPrev })
                    item.hazMatType = Qt.binding(function() { return root.editModel.hazMatTypePrev })
                }
            }
            Loader {
                id: currentLoader

                objectName: "currentDispatch"
                source: root.dispatchItemSource
                onLoaded: {
                    item.editModel = root.editModel
                    item.current = true
                    item.orderId = Qt.binding(function() { return root.editModel.orderId })
                    item.hazMatType = Qt.binding(function() { return root.editModel.hazMatType })
                }
                onStatusChanged: {
                    if (status === Loader.Error || status === Loader.Null)
                        busy.running = false
                }
            }
        }
    }

    Connections {
        target: root.dispatchModelCurr
        ignoreUnknownSignals: true

        function onLoaded() {
            busy.running = false
        }
    }

    Connections {
        target: root.editModel
        ignoreUnknownSignals: true

        function onShowSmsPage() {
            root.smsWindow = WindowFactory.createWindow("messengers/sms/SendSmsPage", root)
            if (root.smsWindow)
                WindowFactory.showWindow(root.smsWindow)
        }
        function onShowEmailPage() {
            const list = root.dispatchModelCurr
            const subject = "Order: " + root.editModel.orderId + " Pickup: " + (list ? list.pickupFromDate() : "")
                    + " Delivery: " + (list ? list.deliveryToDate() : "")
            root.emailWindow = WindowFactory.createWindow("messengers/sms/SendEmailPage", {"subject": subject}, root)
            if (root.emailWindow)
                WindowFactory.showWindow(root.emailWindow)
        }
        function onAddUrl(name, url, size) {
            if (root.emailWindow && root.emailWindow.page)
                root.emailWindow.page.addUrl(name, url, size)
        }
        function onAddEmailContact(email, name) {
            if (root.emailWindow && root.emailWindow.page)
                root.emailWindow.page.addContact(email, name)
        }
        function onAddEmailMessage(message) {
            if (root.emailWindow && root.emailWindow.page)
                root.emailWindow.page.message = message
        }
        function onAddPhoneContact(phone, name) {
            if (root.smsWindow && root.smsWindow.page)
                root.smsWindow.page.addContact(phone, name)
        }
        function onAddTextMessage(message) {
            if (root.smsWindow && root.smsWindow.page)
                root.smsWindow.page.message = message
        }
        function onLoaded() {
            tabBar.currentIndex = 1
        }
        function onStartSaveModel(current) {
            if (current) {
                if (root.dispatchModelCurr)
                    root.dispatchModelCurr.saveModel()
                else
                    root.editModel.onModelSaved(root.notAvailable, true, false)
                return
            }
            if (previousLoader.active && root.dispatchModelPrev)
                root.dispatchModelPrev.saveModel()
            else if (previousLoader.active)
                root.editModel.onModelSaved(root.notAvailable, false, false)
            else
                root.editModel.onModelSaved("", false, false)
        }
        function onReloadCurrentOrderTrucksInfo() {
            if (root.dispatchModelCurr)
                root.dispatchModelCurr.reloadTrucksInfo()
        }
    }
}
