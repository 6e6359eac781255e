import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Qt.labs.platform as Platform
import tms.items 1.0
import tms.utils 1.0
import "pages" as Pages

// The program's one main window: the login page, then the main page pushed over
// it. It owns how the program ends (close confirmation, logout, quit), shows the
// message of a session the server ended, keeps the window size per user and
// carries the tray icon and the taskbar badge.
ApplicationWindow {
    id: root

    readonly property string analyticsName: "Main Window"
    // The unread notifications last announced; the tray icon shows a mark for any.
    property int countNotification: 0
    readonly property alias pageStack: stack

    function showWindow() {
        show()
        raise()
        requestActivate()
    }

    function saveWindowState() {
        const maximized = visibility === Window.Maximized ? 1 : 0
        Config.setLocalValue(d.windowStateKey(), maximized + ":" + width + ":" + height)
    }

    function restoreWindowState() {
        const stored = Config.getLocalValue(d.windowStateKey())
        const fields = stored === undefined || stored === null || String(stored) === "" ? [] : String(stored).split(":")
        if (fields.length < 3)
            return
        if (Number(fields[0]) === 1) {
            showMaximized()
            return
        }
        const storedWidth = parseInt(fields[1], 10)
        const storedHeight = parseInt(fields[2], 10)
        if (isNaN(storedWidth) || isNaN(storedHeight))
            return
        width = d.clamp(storedWidth, minimumWidth, Math.max(minimumWidth, Screen.desktopAvailableWidth))
        height = d.clamp(storedHeight, minimumHeight, Math.max(minimumHeight, Screen.desktopAvailableHeight))
    }

    function closeApp() {
        // Several ways may end the program at once (a dismissed message fires more
        // than one signal): the session is logged out once.
        if (d.closing)
            return
        d.closing = true
        if (Rights.userId !== 0)
            saveWindowState()
        Config.logout()
    }

    width: 850
    height: 700
    minimumWidth: 850
    minimumHeight: 700
    visible: true
    title: stack.currentItem && stack.currentItem.title ? stack.currentItem.title : Qt.application.name
    menuBar: stack.currentItem && stack.currentItem.menuBar ? stack.currentItem.menuBar : null

    onClosing: function(close) {
        close.accepted = false
        if (Updater.processing)
            return
        closeDialog.open()
    }

    QtObject {
        id: d

        property bool closing: false

        function windowStateKey() {
            return "WindowOptions_" + Rights.userId + "_generalWindow"
        }

        function clamp(value, low, high) {
            return Math.min(Math.max(value, low), high)
        }
    }

    StackView {
        id: stack

        anchors.fill: parent
        focus: true
        initialItem: loginPage
    }

    Pages.LoginPage {
        id: loginPage

        objectName: "loginPage"
        onAuthorized: {
            loginPage.enabled = false
            stack.push("qrc:///qml/pages/MainPage.qml")
            root.restoreWindowState()
        }
    }

    Connections {
        target: Config

        function onServerLogout(message) {
            logoutDialog.text = message
            logoutDialog.open()
        }

        function onShowNotification(title, body) {
            tray.showMessage(title, body)
        }

        function onCountNotificationsChanged(count) {
            root.countNotification = count
            taskbarButton.updateCounter(count)
        }

        function onLoggedOut() {
            // Not inside the signal: the quit waits for the next turn of the event loop.
            Qt.callLater(function() { Qt.quit() })
        }
    }

    Platform.MessageDialog {
        id: closeDialog

        objectName: "closeDialog"
        title: Qt.application.name
        // The blanks widen the dialog, whose width cannot be set, so its title fits.
        text: "         " + qsTr("Do you want to close TMS?") + "                "
        buttons: Platform.MessageDialog.Yes | Platform.MessageDialog.No
        modality: Qt.ApplicationModal
        onAccepted: root.closeApp()
    }

    Platform.MessageDialog {
        id: logoutDialog

        objectName: "logoutDialog"
        title: Qt.application.name
        buttons: Platform.MessageDialog.Ok
        modality: Qt.ApplicationModal
        // There is no way back into the session: any dismissal ends the program.
        onAccepted: root.closeApp()
        onRejected: root.closeApp()
        onVisibleChanged: {
            if (!visible)
                root.closeApp()
        }
    }

    // The unread count as a badge on the program's taskbar button.
    TaskbarButton {
        id: taskbarButton

        objectName: "taskbarButton"
    }

    Platform.SystemTrayIcon {
        id: tray

        objectName: "trayIcon"
        tooltip: Qt.application.name
        // The tray loads its picture only once it is complete, and shows at once when it
        // becomes visible: the picture is set first, then the icon is shown with it.
        Component.onCompleted: {
            icon.source = Qt.binding(function() {
                return "qrc:/images/" + Qt.application.name.replace(" ", "").toLowerCase()
                        + (root.countNotification !== 0 ? "_mark" : "") + ".png"
            })
            visible = true
        }
        onActivated: function(reason) {
            if (reason === Platform.SystemTrayIcon.Trigger)
                root.showWindow()
        }

        menu: Platform.Menu {
            Platform.MenuItem {
                text: qsTr("Open") + " " + Qt.application.name
                onTriggered: root.showWindow()
            }
            Platform.MenuSeparator {}
            Platform.MenuItem {
                text: qsTr("Quit")
                onTriggered: root.closeApp()
            }
        }
    }
}
