import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import Qt.labs.platform as Platform
import tms.dialogs 1.0
import tms.models 1.0
import "qrc:/qml/components" as C
import "qrc:/qml/components/dialogs" as Dialogs

// The Send Message window: one text to a list of phone numbers in one go. The
// order editor embeds it and fills it through the functions below.
C.Page {
    id: root

    // The text of the message.
    property alias message: messageField.text
    // The recipients as [{phone, name}], for the pages that fill this one.
    property var contacts: []
    readonly property alias contactsModel: contactsModel

    signal smsSent()

    function addContact(phone, name) {
        contactsModel.addContact(phone, name || "")
    }

    function addMessage(message) {
        root.message = message
    }

    // Empties the recipients and the message text.
    function clearAll() {
        contactsModel.clearEverything()
        root.message = ""
    }

    title: qsTr("Send Message")
    analyticsName: "Send Message"
    minimumWidth: 700
    minimumHeight: 400
    preferredWidth: 700
    preferredHeight: 400

    Component.onCompleted: messageField.forceActiveFocus()

    QtObject {
        id: d

        property bool sending: false
        readonly property int maximumLength: 1600
        readonly property url homeFolder: Platform.StandardPaths.writableLocation(Platform.StandardPaths.HomeLocation)

        function refreshContacts() {
            root.contacts = contactsModel.contactList()
        }

        // The chosen driver's number and name, added when it has both.
        function addChosen() {
            const phone = driverDialog.helper ? driverDialog.helper.fieldValue("phoneNumber") : undefined
            const name = driverDialog.helper ? driverDialog.helper.fieldValue("driverFullName") : undefined
            const phoneText = phone === undefined || phone === null ? "" : String(phone)
            const nameText = name === undefined || name === null ? "" : String(name)
            if (phoneText !== "" && nameText !== "")
                contactsModel.addContact(phoneText, nameText)
        }
    }

    PhoneContactsListModel {
        id: contactsModel

        onRowsInserted: d.refreshContacts()
        onRowsRemoved: d.refreshContacts()
        onModelReset: d.refreshContacts()
        onMessage: function(message) {
            notifier.showMessage(message)
            d.sending = false
            root.smsSent()
        }
        onError: function(errorString) {
            notifier.showError(errorString)
            d.sending = false
        }
        onFinished: d.sending = false
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.preferredWidth: 300
            Layout.fillHeight: true
            color: "#374486"

            ColumnLayout {
                anchors.fill: parent
                spacing: 0

                RowLayout {
                    Layout.fillWidth: true
                    Layout.margins: 5
                    Layout.topMargin: 10

                    C.Button {
                        id: addButton

                        objectName: "addContactButton"
                        highlighted: true
                        icon.name: "add"
                        onClicked: addMenu.popup(addButton, 0, addButton.height)
                    }
                    C.Label {
                        Layout.fillWidth: true
                        text: qsTr("Contacts")
                        font.bold: true
                        font.pixelSize: 14
                        color: "#0D98DA"
                        horizontalAlignment: Text.AlignHCenter
                    }
                    C.Button {
                        id: listButton

                        objectName: "listButton"
                        icon.name: "drawer"
                        onClicked: listMenu.popup(listButton, 0, listButton.height)
                    }
                }

                Controls.ScrollView {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    Controls.ScrollBar.horizontal.policy: Controls.ScrollBar.AlwaysOff
                    background: Rectangle { color: "#374486" }

                    ListView {
                        id: contactsList

                        objectName: "contactsList"
                        model: contactsModel
                        keyNavigationEnabled: true
                        boundsBehavior: Flickable.StopAtBounds

                        delegate: C.ListMenuItemDelegate {
                            required property int index
                            required property var model

                            objectName: "contact_" + index
                            width: contactsList.width
                            height: 40
                            textSpacing: 0
                            text: model.text || ""
                            extraText: model.extraText || ""
                            deleteFeature: true
                            highlighted: contactsList.currentIndex === index
                            onClicked: contactsList.currentIndex = index
                            onDeleteClicked: contactsModel.remove(index)
                        }
                    }
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: 10

            Controls.ScrollView {
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true

                C.TextArea {
                    id: messageField

                    objectName: "messageField"
                    placeholderText: qsTr("Compose message")
                    font.pixelSize: 14
                    wrapMode: TextEdit.Wrap
                    // A text area has no length limit of its own: longer text is cut back.
                    onTextChanged: {
                        if (length > d.maximumLength)
                            remove(d.maximumLength, length)
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true

                Controls.ProgressBar {
                    objectName: "progressBar"
                    Layout.fillWidth: true
                    visible: d.sending
                    from: 0
                    to: 100
                    value: Math.max(0, contactsModel.progress)
                }
                Item {
                    Layout.fillWidth: true
                    visible: !d.sending
                }
                C.Label {
                    objectName: "counter"
                    text: messageField.length + "/" + d.maximumLength
                }
                C.Button {
                    objectName: "sendButton"
                    Layout.maximumWidth: 70
                    visible: !d.sending
                    text: qsTr("Send")
                    enabled: messageField.text !== "" && contactsList.count > 0
                    onClicked: {
                        d.sending = true
                        contactsModel.sendMessage(messageField.text)
                    }
                }
                C.Button {
                    objectName: "cancelButton"
                    Layout.maximumWidth: 70
                    visible: d.sending
                    text: qsTr("Cancel")
                    onClicked: closeDialog.open()
                }
            }
        }
    }

    C.MessageNotifier {
        id: notifier

        objectName: "notifier"
    }

    Controls.Menu {
        id: addMenu

        objectName: "addMenu"

        C.MenuItem {
            text: qsTr("Phone")
            onTriggered: phoneDialog.open()
        }
        C.MenuItem {
            text: qsTr("Driver")
            onTriggered: driverDialog.open()
        }
        Controls.MenuSeparator {}
        Controls.Menu {
            objectName: "driversMenu"
            title: qsTr("Drivers")

            C.MenuItem {
                text: qsTr("All")
                onTriggered: contactsModel.addAll()
            }
            C.MenuItem {
                text: qsTr("All CD")
                onTriggered: contactsModel.addAllCompanyDrivers()
            }
            C.MenuItem {
                text: qsTr("All OO")
                onTriggered: contactsModel.addAllOwnerOperators()
            }
            C.MenuItem {
                text: qsTr("All LPD")
                onTriggered: contactsModel.addAllLeasePurchaseDrivers()
            }
        }
    }

    Controls.Menu {
        id: listMenu

        objectName: "listMenu"

        C.MenuItem {
            text: qsTr("Save Contacts List")
            onTriggered: saveDialog.open()
        }
        C.MenuItem {
            text: qsTr("Open Contacts List")
            onTriggered: openDialog.open()
        }
    }

    Dialogs.TableDialog {
        id: driverDialog

        objectName: "driverDialog"
        parent: root
        title: qsTr("Select Driver")
        table: "drivers"
        field: "driverFullName"
        extraFields: ["driverFullName", "phoneNumber"]
        filterModel: TableFilterModel {
            TableFilterColumn {
                name: "phoneNumber"
                operation: ">"
                value: ""
            }
        }
        onHandleRelatedFields: d.addChosen()
    }

    Dialogs.PhoneDialog {
        id: phoneDialog

        objectName: "phoneDialog"
        parent: root
        title: qsTr("Phone Number")
        onPhoneAccepted: function(text) { contactsModel.addPhone(text) }
    }

    FileOpenDialog {
        id: openDialog

        objectName: "openListDialog"
        title: qsTr("Open Contacts List")
        nameFilters: [qsTr("Ini Files (*.ini)")]
        folder: d.homeFolder
        fileName: "phone_contacts.ini"
        onAccepted: contactsModel.openList(openDialog.fileName)
    }

    FileSaveDialog {
        id: saveDialog

        objectName: "saveListDialog"
        title: qsTr("Save Contacts List")
        nameFilters: [qsTr("Ini Files (*.ini)")]
        folder: d.homeFolder
        fileName: "phone_contacts.ini"
        onAccepted: contactsModel.saveList(saveDialog.fileUrl)
    }

    Dialogs.QuestionDialog {
        id: closeDialog

        objectName: "closeDialog"
        parent: root
        title: qsTr("Terminating Process")
        text: qsTr("Do you want to terminate process?")
        standardButtons: Controls.Dialog.Ok | Controls.Dialog.Cancel
        onAccepted: {
            d.sending = false
            contactsModel.cancelSending()
        }
    }
}
