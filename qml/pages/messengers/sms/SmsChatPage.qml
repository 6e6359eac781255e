import QtQuick
import QtQuick.Controls as Controls
import tms.models 1.0
import "qrc:/qml/components" as C
import ".." as Messengers

// The text-message window: the drivers, or the driver groups, with their unread
// counts on the left and the text conversation with the chosen one on the right.
// A number asked for by switchToChannel is selected once the drivers have (next)
// been reset.
C.Page {
    id: root

    readonly property alias driversModel: driversModel
    readonly property alias groupsModel: groupsModel
    readonly property alias listModel: listModel
    readonly property alias conversationPage: conversationPage
    readonly property alias unreadTimer: unreadTimer
    readonly property alias pendingPhoneNumber: d.switchToConversation

    function switchToChannel(phoneNumber) {
        d.switchToConversation = phoneNumber
    }

    title: qsTr("Messages")
    analyticsName: "Messages"
    minimumWidth: 700
    minimumHeight: 400
    preferredWidth: 700
    preferredHeight: 600

    QtObject {
        id: d

        property string switchToConversation
        // The roles of a contact row.
        readonly property var roles: ({name: 257, unreadCount: 258, identifiers: 259, contactNames: 260,
                                       icon: 262, itemId: 265})

        function open(row) {
            const index = listModel.index(row, 0)
            const value = function(role) {
                const v = listModel.data(index, role)
                return v === undefined || v === null ? "" : v
            }
            conversationPage.recipientName = value(d.roles.name)
            conversationPage.recipientIdentifiers = value(d.roles.identifiers)
            conversationPage.recipientContactNames = value(d.roles.contactNames)
            conversationPage.useDriver = !typeSwitch.checked
            conversationPage.itemId = String(value(d.roles.itemId))
            conversationPage.iconSource = listModel.data(index, d.roles.icon)
            if (Number(value(d.roles.unreadCount)) !== 0 && !unreadTimer.running)
                unreadTimer.start()
        }


        // Selects the driver with the asked-for number, or no row when no shown driver has it.
        function carryOutPending() {
            if (switchToConversation === "")
                return
            const source = driversModel.getIndexByPhoneNumber(switchToConversation)
            const row = source < 0 || typeSwitch.checked ? -1
                                                         : listModel.mapFromSource(driversModel.index(source, 0)).row
            switchToConversation = ""
            contactsList.currentIndex = row
        }
    }

    SmsDriverContactsModel {
        id: driversModel

        // The filtered list follows the reset after this handler: look the number up then.
        onModelReset: Qt.callLater(d.carryOutPending)
    }

    SmsGroupContactsModel {
        id: groupsModel
    }

    ContactsFilterModel {
        id: listModel

        model: typeSwitch.checked ? groupsModel : driversModel
        searchText: eSearch.text
        containsSearch: false
    }

    Timer {
        id: unreadTimer

        interval: 1000
        repeat: false
        onTriggered: {
            const shown = typeSwitch.checked ? groupsModel : driversModel
            if (typeof shown.selectUnreadCount === "function")
                shown.selectUnreadCount()
        }
    }

    Row {
        anchors.fill: parent

        Rectangle {
            id: contacts

            width: 300
            height: parent.height
            color: "#374486"

            Column {
                id: contactsHeader

                width: parent.width
                topPadding: 15
                bottomPadding: 10
                spacing: 5

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 30

                    C.Label {
                        objectName: "driversLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.max(60, implicitWidth)
                        horizontalAlignment: Text.AlignHCenter
                        font.bold: true
                        font.pixelSize: 14
                        color: typeSwitch.checked ? "lightgray" : "#0D98DA"
                        text: qsTr("Drivers")

                        MouseArea {
                            anchors.fill: parent
                            onClicked: typeSwitch.checked = false
                        }
                    }

                    Controls.Switch {
                        id: typeSwitch

                        objectName: "typeSwitch"
                        onCheckedChanged: {
                            conversationPage.recipientName = ""
                            conversationPage.recipientIdentifiers = ""
                        }
                    }

                    C.Label {
                        objectName: "groupsLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.max(60, implicitWidth)
                        horizontalAlignment: Text.AlignHCenter
                        font.bold: true
                        font.pixelSize: 14
                        color: typeSwitch.checked ? "#0D98DA" : "lightgray"
                        text: qsTr("Groups")

                        MouseArea {
                            anchors.fill: parent
                            onClicked: typeSwitch.checked = true
                        }
                    }
                }

                C.TextField {
                    id: eSearch

                    objectName: "eSearch"
                    x: 5
                    width: parent.width - 10
                    placeholderText: qsTr("Search...")
                }
            }

            Controls.ScrollView {
                anchors.top: contactsHeader.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                clip: true
                Controls.ScrollBar.horizontal.policy: Controls.ScrollBar.AlwaysOff

                ListView {
                    id: contactsList

                    objectName: "contactsList"
                    boundsBehavior: Flickable.StopAtBounds
                    model: listModel
                    currentIndex: -1
                    onCurrentIndexChanged: {
                        if (currentIndex >= 0)
                            d.open(currentIndex)
                    }
                    delegate: C.ListMenuItemDelegate {
                        required property int index
                        required property var model

                        width: contactsList.width
                        text: model.name !== undefined && model.name !== null ? String(model.name) : ""
                        extraText: model.unitNumber !== undefined && model.unitNumber !== null ? String(model.unitNumber) : ""
                        counter: model.unreadCount !== undefined ? Number(model.unreadCount) : 0
                        iconSource: model.icon
                        backgroundColor: "#374486"
                        highlighted: ListView.isCurrentItem
                        onClicked: {
                            contactsList.currentIndex = index
                            contactsList.forceActiveFocus()
                        }
                    }
                }
            }
        }

        Messengers.ConversationPage {
            id: conversationPage

            objectName: "conversationPage"
            width: parent.width - contacts.width
            height: parent.height
            model: SmsConversationModel {
                id: conversationModel

                phoneNumbers: conversationPage.recipientIdentifiers ? conversationPage.recipientIdentifiers : []
                contactNames: conversationPage.recipientContactNames ? conversationPage.recipientContactNames : ""
                useDriver: conversationPage.useDriver
                itemId: conversationPage.itemId ? conversationPage.itemId : ""
                onPhoneNumbersChanged: conversationPage.clear()
                onError: function(errorString) { conversationPage.notifier.showError(errorString) }
            }
        }
    }
}
