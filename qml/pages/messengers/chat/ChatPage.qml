import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.models 1.0
import tms.utils 1.0
import "qrc:/qml/components" as C
import "qrc:/qml/components/dialogs" as Dialogs
import ".." as Messengers

// The chat window: the user's channels on the left, the open conversation on
// the right, and the dialogs to create, rename and leave channels. A channel
// asked for by switchToChannel opens at once when it is listed, else once the
// channel list has (next) loaded, as a driver's conversation asked for by
// addMessage does. After a reload of the list the open channel stays selected.
C.Page {
    id: root

    readonly property alias channelModel: channelModel
    readonly property alias listModel: listModel
    readonly property alias conversationPage: conversationPage
    readonly property alias compactMode: rChannels.compactMode
    readonly property alias pendingChannelId: d.channelId
    readonly property alias pendingDriverId: d.driverId
    readonly property alias pendingMessage: d.message

    signal messageSent()
    signal popupOpened(bool opened, int newWidth, int newHeight)

    // Opens the driver's direct channel (creating it when there is none) and puts
    // the message into its compose field, once the channel list has loaded.
    function addMessage(driverId, message) {
        d.driverId = driverId
        d.message = message === undefined || message === null ? "" : message
    }

    // Opens the channel now when it is listed, else once the channel list has loaded.
    function switchToChannel(channelId) {
        d.channelId = Number(channelId)
        if (listModel.getIndexOfSortedChannel(d.channelId) >= 0)
            d.carryOutPending()
    }

    title: qsTr("Chat")
    analyticsName: "Chat"
    minimumWidth: 750
    minimumHeight: 400
    preferredWidth: 750
    preferredHeight: 600

    QtObject {
        id: d

        property bool creatingNewChannel: false
        property int driverId: 0
        property int channelId: 0
        property string message
        property bool filterChanged: false
        // Whether the open channel is a group channel.
        property bool openIsGroup: false
        property string openName
        property var leavingMemberId: 0

        readonly property int openChannelId: Number(conversationPage.recipientIdentifiers || 0)

        function value(row, role) {
            const v = listModel.data(listModel.index(row, 0), role)
            return v === undefined || v === null ? "" : v
        }

        // Opens the row's channel unless the highlight was moved by a filter or the model.
        function selectChannel(row) {
            if (row < 0 || row !== contactsList.currentIndex || filterChanged)
                return
            listModel.currentChannel = cFilter.currentIndex === 3 ? Number(value(row, 259)) : 0
            conversationPage.recipientName = String(value(row, 257))
            conversationPage.isUnreadMessages = Number(value(row, 258)) !== 0
            conversationPage.recipientIdentifiers = Number(value(row, 259))
            conversationPage.recipientContactNames = value(row, 260)
            conversationPage.iconSource = listModel.data(listModel.index(row, 0), 262)
            conversationPage.multiChannel = value(row, 263) === "Channel"
            openIsGroup = conversationPage.multiChannel
            openName = conversationPage.recipientName
            filterChanged = false
        }

        function placeMessage() {
            if (message !== "") {
                conversationPage.newMessageText = message
                message = ""
            }
        }

        // Highlights the row and opens its channel: the highlighted channel is the one shown.
        function setCurrent(row) {
            filterChanged = false
            contactsList.currentIndex = row
            selectChannel(row)
        }

        function carryOutPending() {
            if (channelId !== 0) {
                const row = listModel.getIndexOfSortedChannel(channelId)
                channelId = 0
                setCurrent(row)
            } else if (driverId !== 0) {
                const source = channelModel.getIndexByDriverId(driverId)
                if (source >= 0) {
                    setCurrent(listModel.getIndexOfSortedChannel(Number(channelModel.data(channelModel.index(source, 0), 259))))
                    placeMessage()
                } else {
                    channelModel.newDmChannel(driverId, true)
                }
                driverId = 0
            } else if (openChannelId !== 0) {
                // A reload took every row away and back: the open channel is selected again.
                const open = listModel.getIndexOfSortedChannel(openChannelId)
                if (open >= 0)
                    setCurrent(open)
            }
        }

        function chosen(id, isDriver) {
            if (creatingNewChannel) {
                channelModel.newDmChannel(Number(id), isDriver)
                creatingNewChannel = false
            } else if (openIsGroup) {
                channelModel.appendMemberToChannel(openChannelId, Number(id), isDriver)
            } else if (isDriver) {
                channelModel.newMultiChannel(openChannelId, Number(id), 0)
            } else {
                channelModel.newMultiChannel(openChannelId, 0, Number(id))
            }
        }

        function openRename() {
            channelNameField.text = openName
            channelNameDialog.open()
        }

        function escaped(text) {
            return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
                               .replace(/"/g, "&quot;")
        }
    }

    ChannelListModel {
        id: channelModel

        onLoaded: d.carryOutPending()
        onNewChannelCreated: {
            d.setCurrent(listModel.rowCount() > 0 ? 0 : -1)
            d.placeMessage()
        }
        onSwitchToChannel: function(channelId, useCurrentChannel) {
            d.filterChanged = true
            contactsList.currentIndex = listModel.getIndexOfSortedChannel(useCurrentChannel ? channelId : d.openChannelId)
        }
        onError: function(errorText) {
            // A message waiting for a driver's new channel is not carried into another one.
            d.message = ""
            conversationPage.notifier.showError(errorText)
        }
    }

    ChannelFilterModel {
        id: listModel

        model: channelModel
        searchText: eSearch.text
        containsSearch: true
    }

    RowLayout {
        anchors.fill: parent
        anchors.rightMargin: 5
        spacing: 0

        Rectangle {
            id: rChannels

            property bool compactMode: false
            readonly property int expandedWidth: 300
            readonly property int compactWidth: 60
            property bool animate: false

            objectName: "channelPane"
            z: 1
            Layout.fillHeight: true
            Layout.preferredWidth: compactMode ? compactWidth : expandedWidth
            color: "#374486"

            Behavior on Layout.preferredWidth {
                enabled: rChannels.animate
                NumberAnimation { duration: 150; onRunningChanged: if (!running) rChannels.animate = false }
            }

            HoverHandler {
                id: paneHover

                margin: 5
            }

            ColumnLayout {
                anchors.fill: parent
                spacing: 5

                C.TextField {
                    id: eSearch

                    objectName: "eSearch"
                    Layout.fillWidth: true
                    Layout.topMargin: 5
                    Layout.leftMargin: 5
                    Layout.rightMargin: 5
                    visible: !rChannels.compactMode
                    placeholderText: qsTr("Search channels...")
                    onTextChanged: d.filterChanged = true
                }

                C.ComboBox {
                    id: cFilter

                    objectName: "cFilter"
                    Layout.fillWidth: true
                    Layout.leftMargin: 5
                    Layout.rightMargin: 5
                    visible: !rChannels.compactMode
                    model: listModel.filterOptions
                    textRole: "text"
                    currentIndex: 0
                    onCurrentIndexChanged: {
                        listModel.currentChannel = 0
                        listModel.filter = currentIndex
                        d.filterChanged = true
                    }
                }

                Item {
                    Layout.fillWidth: true
                    Layout.leftMargin: 5
                    Layout.rightMargin: 5
                    implicitHeight: bAdd.visible ? bAdd.implicitHeight : 0

                    C.Button {
                        id: bAdd

                        objectName: "bAdd"
                        anchors.right: parent.right
                        visible: !rChannels.compactMode
                        highlighted: true
                        icon.name: "add"
                        onClicked: addMenu.popup(bAdd, 0, bAdd.height)
                    }

                    Controls.Menu {
                        id: addMenu

                        objectName: "addMenu"

                        C.MenuItem {
                            text: qsTr("Driver")
                            onTriggered: {
                                d.creatingNewChannel = true
                                driversDialog.open()
                            }
                        }

                        C.MenuItem {
                            text: qsTr("User")
                            onTriggered: {
                                d.creatingNewChannel = true
                                usersDialog.open()
                            }
                        }
                    }
                }

                Controls.ScrollView {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    Controls.ScrollBar.horizontal.policy: Controls.ScrollBar.AlwaysOff

                    ListView {
                        id: contactsList

                        objectName: "contactsList"
                        boundsBehavior: Flickable.StopAtBounds
                        model: listModel
                        currentIndex: 0
                        onCurrentIndexChanged: {
                            if (currentIndex < 0 && !d.filterChanged)
                                conversationPage.recipientIdentifiers = 0
                            else
                                d.selectChannel(currentIndex)
                        }

                        delegate: C.ListMenuItemDelegate {
                            id: channelRow

                            required property int index
                            required property var model

                            objectName: "channel_" + index
                            width: contactsList.width
                            height: 55
                            text: model.name !== undefined && model.name !== null ? String(model.name) : ""
                            extraText: model.lastMessage !== undefined && model.lastMessage !== null ? String(model.lastMessage) : ""
                            wordWrapText: Text.NoWrap
                            wordWrapExtraText: Text.NoWrap
                            counter: model.unreadCount !== undefined ? Number(model.unreadCount) : 0
                            iconSource: model.icon
                            iconVisible: true
                            compactMode: rChannels.compactMode
                            backgroundColor: "#374486"
                            highlighted: ListView.isCurrentItem
                            onClicked: {
                                d.filterChanged = false
                                contactsList.currentIndex = index
                                contactsList.forceActiveFocus()
                                d.selectChannel(index)
                            }
                            // A rename or a late icon of the open channel shows in the header at once.
                            onTextChanged: {
                                if (ListView.isCurrentItem && Number(model.identifiers) === d.openChannelId) {
                                    conversationPage.recipientName = text
                                    d.openName = text
                                }
                            }
                            onIconSourceChanged: {
                                if (ListView.isCurrentItem && Number(model.identifiers) === d.openChannelId)
                                    conversationPage.iconSource = iconSource
                            }
                        }
                    }
                }
            }

            Image {
                id: collapse

                objectName: "collapseImage"
                x: parent.width - width / 2
                y: 11
                z: 2
                width: 22
                height: 22
                visible: paneHover.hovered || collapseArea.containsMouse
                source: "qrc:/images/" + (rChannels.compactMode ? "expand" : "collapse")
                        + (collapseArea.containsMouse ? "_hover" : "") + ".png"

                MouseArea {
                    id: collapseArea

                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: {
                        rChannels.animate = true
                        rChannels.compactMode = !rChannels.compactMode
                    }
                }
            }
        }

        Messengers.ConversationPage {
            id: conversationPage

            objectName: "conversationPage"
            Layout.fillWidth: true
            Layout.fillHeight: true
            maximumLength: -1
            sendByEnter: true
            extraMenu: conversationMenu
            model: ChatConversationModel {
                id: conversationModel

                channelId: conversationPage.recipientIdentifiers ? Number(conversationPage.recipientIdentifiers) : 0
                contactNames: conversationPage.recipientContactNames ? conversationPage.recipientContactNames : []
                onChannelIdChanged: conversationPage.clear()
                onSent: function(body, createdDate) {
                    channelModel.updateLastMessage(conversationModel.channelId, body, createdDate, true)
                    root.messageSent()
                }
                onMessageMarkAsRead: function(channelId) { channelModel.markLastMessageAsRead(channelId) }
                onError: function(errorString) { conversationPage.notifier.showError(errorString) }
            }
            onNameClicked: {
                if (d.openIsGroup)
                    d.openRename()
            }
        }
    }

    Controls.Menu {
        id: conversationMenu

        objectName: "conversationMenu"

        Controls.Menu {
            id: addSubmenu

            objectName: "addSubmenu"
            title: d.openIsGroup ? qsTr("Add") : qsTr("Create Channel")

            C.MenuItem {
                text: qsTr("Driver")
                onTriggered: {
                    d.creatingNewChannel = false
                    driversDialog.open()
                }
            }

            C.MenuItem {
                text: qsTr("User")
                onTriggered: {
                    d.creatingNewChannel = false
                    usersDialog.open()
                }
            }
        }

        C.MenuItem {
            objectName: "membersItem"
            text: qsTr("Members")
            visible: d.openIsGroup
            height: visible ? implicitHeight : 0
            onTriggered: {
                membersDialog.model = channelModel.getMembersModel(d.openChannelId)
                membersDialog.open()
            }
        }

        C.MenuItem {
            objectName: "renameItem"
            text: qsTr("Rename")
            visible: d.openIsGroup
            height: visible ? implicitHeight : 0
            onTriggered: d.openRename()
        }

        Controls.MenuSeparator {}

        C.MenuItem {
            objectName: "removeItem"
            text: qsTr("Remove")
            contentItem: Text {
                leftPadding: 8
                text: qsTr("Remove")
                color: "red"
                verticalAlignment: Text.AlignVCenter
            }
            onTriggered: removeChannelDialog.open()
        }
    }

    Dialogs.TableDialog {
        id: driversDialog

        objectName: "driversDialog"
        title: qsTr("Select Driver")
        table: "drivers"
        field: "driverFullName"
        filterModel: TableFilterModel {
            TableFilterColumn {
                name: "active"
                operation: "="
                value: true
            }
        }
        onIdAccepted: function(id) { d.chosen(id, true) }
    }

    Dialogs.TableDialog {
        id: usersDialog

        objectName: "usersDialog"
        title: qsTr("Select User")
        table: "users"
        field: "name"
        filterModel: TableFilterModel {
            TableFilterColumn {
                name: "active"
                operation: "="
                value: true
            }
            TableFilterColumn {
                name: "id"
                operation: "<>"
                value: Rights.userId
            }
            TableFilterColumn {
                name: "systemUser"
                operation: "="
                value: true
            }
        }
        onIdAccepted: function(id) { d.chosen(id, false) }
    }

    Dialogs.QuestionDialog {
        id: removeChannelDialog

        objectName: "removeChannelDialog"
        width: 350
        height: 130
        title: qsTr("Remove Channel")
        textFormat: Text.StyledText
        horizontalAlignment: Text.AlignHCenter
        // The name comes from other users: it is escaped before it is set in bold.
        text: qsTr("Do you want to remove channel <b>%1</b>?").arg(d.escaped(d.openName))
              + "<br>" + qsTr("All messages from this conversation will be lost!")
        onAccepted: {
            channelModel.removeChannel(d.openChannelId)
            contactsList.currentIndex = contactsList.currentIndex - 1
        }
    }

    Dialogs.QuestionDialog {
        id: removeYourselfFromChannelDialog

        objectName: "removeYourselfFromChannelDialog"
        width: 350
        height: 120
        title: qsTr("Remove Member")
        horizontalAlignment: Text.AlignHCenter
        text: qsTr("Do you want to remove yourself from this channel?")
        onAccepted: {
            channelModel.removeMemberFromChannel(d.openChannelId, d.leavingMemberId)
            membersDialog.close()
        }
    }

    Controls.Dialog {
        id: channelNameDialog

        objectName: "channelNameDialog"
        parent: Controls.Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: 350
        height: 120
        title: qsTr("Channel Name")
        standardButtons: Controls.Dialog.Ok | Controls.Dialog.Cancel
        onAccepted: channelModel.renameChannel(d.openChannelId, channelNameField.text)

        RowLayout {
            anchors.fill: parent
            spacing: 10

            C.Label {
                text: qsTr("Name")
            }

            C.TextField {
                id: channelNameField

                objectName: "channelNameField"
                Layout.fillWidth: true
            }
        }
    }

    MembersDialog {
        id: membersDialog

        objectName: "membersDialog"
        parent: Controls.Overlay.overlay
        anchors.centerIn: parent
        onDeleteMember: function(memberId, userId) {
            if (channelModel.itsMe(Number(userId))) {
                d.leavingMemberId = memberId
                removeYourselfFromChannelDialog.open()
            } else {
                channelModel.removeMemberFromChannel(d.openChannelId, Number(memberId))
            }
        }
    }
}
