import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.models 1.0
import tms.utils 1.0

// The bell of the main page's menu bar with the unread badge, and its drop-down
// list of notifications: unread rows highlighted, a click marks a row read,
// older pages load at the end of the list, links open lists, records and chats.
Item {
    id: root

    // Where windows come from (the program's window factory).
    property var windowFactory: WindowFactory
    readonly property alias model: notificationsModel
    readonly property alias popup: popup
    readonly property bool bellEnabled: d.bellEnabled

    // Opens what a link in a notification points to ("/drivers", "/work-orders/7",
    // "/chat-channels/15", "/sms_history/<phone>").
    function openLink(link) {
        const parts = String(link).split("/")
        if (parts.length < 2)
            return
        // Lists and records open only for users who may see them.
        if (parts.length === 2) {
            if (root.windowFactory.canViewList(parts[1]))
                root.windowFactory.openTable(parts[1])
            return
        }
        const name = parts[1]
        const id = parts[2]
        let window = null
        if (name === "chat-channels" || name === "sms_history") {
            window = root.windowFactory.createWindow(name === "chat-channels" ? "messengers/chat/ChatPage"
                                                                             : "messengers/sms/SmsChatPage")
            if (!window)
                return
            window.page.switchToChannel(id)
        } else {
            const table = name.replace("-", "_")
            if (!root.windowFactory.canView(table))
                return
            window = root.windowFactory.editViewWindow(table, id)
            if (!window)
                return
        }
        root.windowFactory.showWindow(window)
    }

    // The list's scroll bar moved: each arrival at the end asks for the next older page.
    function scrolled(active, position, size) {
        const end = active && Math.abs(position + size - 1) < 0.0001
        if (end && !d.atEnd)
            notificationsModel.getNotifications(true)
        d.atEnd = end
    }

    function markRow(id, wasRead) {
        if (!wasRead)
            notificationsModel.markAsRead(id)
    }

    implicitWidth: 40
    implicitHeight: 20
    clip: true

    NotificationsModel {
        id: notificationsModel
    }

    QtObject {
        id: d

        property bool bellEnabled: true
        // Whether the last scroll left the list at its end: one arrival asks once.
        property bool atEnd: false
    }

    Timer {
        id: rearm

        objectName: "bellRearmTimer"
        interval: 20
        onTriggered: d.bellEnabled = true
    }

    Image {
        id: bell

        objectName: "bell"
        anchors.centerIn: parent
        height: root.height
        width: height
        source: "qrc:/images/notifications.png"
        fillMode: Image.PreserveAspectFit

        MouseArea {
            objectName: "bellArea"
            anchors.fill: parent
            enabled: d.bellEnabled
            onClicked: popup.open()
        }

        Rectangle {
            id: badge

            readonly property bool large: notificationsModel.unreadCount > 99

            objectName: "badge"
            visible: notificationsModel.unreadCount !== 0
            x: large ? 8 : 10
            y: 0
            height: 12
            radius: 10
            border.width: 0
            color: "#EB5858"
            width: Math.max(15, badgeText.implicitWidth + 10 + (large ? 5 : 0))

            Text {
                id: badgeText

                objectName: "badgeText"
                anchors.centerIn: parent
                color: "white"
                font.pixelSize: 9
                text: badge.large ? "99+" : notificationsModel.unreadCount
            }
        }
    }

    Popup {
        id: popup

        objectName: "notificationsPopup"
        parent: root.parent
        topPadding: 1
        bottomPadding: 1
        leftPadding: 0
        rightPadding: 0
        width: (parent ? parent.width / 2 : 0) - topPadding - bottomPadding
        x: width
        y: parent ? parent.height : 0
        height: Math.min(400, list.contentHeight + topPadding + bottomPadding + 50)
        closePolicy: Controls.Popup.CloseOnEscape | Controls.Popup.CloseOnPressOutside

        onOpened: list.positionViewAtBeginning()
        onAboutToShow: d.bellEnabled = false
        onClosed: rearm.restart()

        contentItem: ColumnLayout {
            spacing: 0

            Rectangle {
                color: "white"
                Layout.fillWidth: true
                Layout.preferredHeight: 50

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 20
                    anchors.rightMargin: 20

                    Label {
                        text: qsTr("Notifications")
                        font.pixelSize: 16
                        font.bold: true
                        Layout.fillWidth: true
                    }

                    Label {
                        id: markAll

                        objectName: "markAllLabel"
                        text: list.count > 0 ? qsTr("Mark all as read") : qsTr("You don't have any notifications")
                        font.pixelSize: 14
                        font.underline: markAllArea.containsMouse
                        color: markAllArea.pressed ? Qt.darker("gray", 2) : "gray"

                        MouseArea {
                            id: markAllArea

                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: containsMouse ? Qt.PointingHandCursor : Qt.ArrowCursor
                            onClicked: notificationsModel.markAllAsRead()
                        }
                    }
                }
            }

            ListView {
                id: list

                objectName: "notificationsList"
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: notificationsModel
                Layout.fillWidth: true
                Layout.fillHeight: true

                Controls.ScrollBar.vertical: Controls.ScrollBar {
                    id: scrollBar

                    objectName: "notificationsScrollBar"
                    onPositionChanged: root.scrolled(active, position, size)
                }

                delegate: Rectangle {
                    id: row

                    required property int index
                    required property string message
                    required property var date
                    required property var id
                    required property int wasRead

                    objectName: "notificationRow" + index
                    width: ListView.view.width
                    height: Math.max(50, content.implicitHeight + 20)
                    color: wasRead ? "white" : "#e7f5fb"

                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.markRow(row.id, row.wasRead)
                    }

                    Rectangle {
                        id: unreadDot

                        objectName: "unreadDot"
                        x: 10
                        anchors.verticalCenter: parent.verticalCenter
                        width: 10
                        height: 10
                        radius: 5
                        color: "#0D98DA"
                        opacity: row.wasRead ? 0 : 1
                    }

                    // The texts take the width the row leaves them as a binding, so the
                    // message's height is always the one of its lines at that width (a
                    // layout that sets the width while it arranges keeps the height of
                    // the lines wrapped before).
                    Column {
                        id: content

                        anchors.left: unreadDot.right
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.leftMargin: 10
                        anchors.rightMargin: 10
                        spacing: 2

                        HyperLabel {
                            objectName: "notificationMessage"
                            width: parent.width
                            height: contentHeight
                            richText: row.message
                            fontSizeMode: Text.FixedSize
                            onLinkActivated: function(link) {
                                root.markRow(row.id, row.wasRead)
                                root.openLink(link)
                            }
                        }

                        Label {
                            objectName: "notificationDate"
                            width: parent.width
                            text: row.date ? row.date.toLocaleString(Qt.locale(), "d MMM hh:mm") : ""
                            font.pixelSize: 10
                            color: "gray"
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                    }

                    Rectangle {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        anchors.leftMargin: 10
                        anchors.rightMargin: 10
                        height: 1
                        color: "lightgrey"
                    }
                }
            }
        }
    }
}
