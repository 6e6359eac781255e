import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import Qt.labs.platform as Platform
import tms.dialogs 1.0
import tms.enums 1.0
import tms.models 1.0
import tms.utils 1.0
import tms.validators 1.0 as Validators
import "qrc:/qml/components" as C
import "qrc:/qml/components/dialogs" as Dialogs

// The Send Email window: one e-mail, each recipient getting his own copy, with
// attachments. Editors embed it and fill it through the functions below.
C.Page {
    id: root

    property alias subject: subjectField.text
    // The text of the message.
    property alias message: messageField.text
    // Which of the company's sending configurations the message goes out with.
    property var emailType: EmailConfigType.General
    // The company on whose behalf it goes out; undefined, empty or 0 for none.
    property var companyId
    // An editor is still preparing a file for the attachments.
    property bool waitForFile: false
    // The recipients as [{email, name}], and the attachments as [{name, content}]
    // and [{name, url}], for the pages that fill this one.
    property var contacts: []
    property var attachments: []
    property var urls: []
    readonly property alias contactsModel: contactsModel
    readonly property alias attachmentsModel: d.attachmentsModel

    signal emailSent()

    function addContact(email, name) {
        contactsModel.addContact(email, name || "")
    }

    function addMessage(message) {
        root.message = message
    }

    function addAttachment(fileName, content) {
        d.attachmentsModel.addAttachment(fileName, content)
    }

    // A file that lies on the server at url, of size bytes.
    function addUrl(name, url, size) {
        d.attachmentsModel.addAttachment(name, url, size || 0)
    }

    // Empties the message text, the recipients and the attachments; the subject stays.
    function clearAll() {
        root.message = ""
        contactsModel.clearEverything()
        d.attachmentsModel.clearEverything()
    }

    title: qsTr("Send Email")
    analyticsName: "Send Email"
    minimumWidth: 850
    minimumHeight: 550
    preferredWidth: 850
    preferredHeight: 550

    Component.onCompleted: messageField.forceActiveFocus()

    QtObject {
        id: d

        property bool sending: false
        readonly property var attachmentsModel: contactsModel.attachmentsModel()
        readonly property bool areFilesUploaded: !d.attachmentsModel || !d.attachmentsModel.isFileUploading
        readonly property bool sendToAll: Rights.hasRight(Rights.SendEmailToAll)
        readonly property url homeFolder: Platform.StandardPaths.writableLocation(Platform.StandardPaths.HomeLocation)

        function refreshContacts() {
            root.contacts = contactsModel.contactList()
        }

        function refreshAttachments() {
            root.attachments = d.attachmentsModel.contentList()
            root.urls = d.attachmentsModel.urlList()
        }

        // A chooser's picked record: its address and name, added when it has both.
        function addChosen(dialog, addressField, nameField) {
            const address = dialog.helper ? dialog.helper.fieldValue(addressField) : undefined
            const name = dialog.helper ? dialog.helper.fieldValue(nameField) : undefined
            const addressText = address === undefined || address === null ? "" : String(address)
            const nameText = name === undefined || name === null ? "" : String(name)
            if (addressText !== "" && nameText !== "")
                contactsModel.addContact(addressText, nameText)
        }
    }

    Binding {
        target: d.attachmentsModel
        property: "waitForFile"
        value: root.waitForFile
        when: !!d.attachmentsModel
    }

    EmailContactsListModel {
        id: contactsModel

        onRowsInserted: d.refreshContacts()
        onRowsRemoved: d.refreshContacts()
        onModelReset: d.refreshContacts()
        onEmailSent: {
            d.sending = false
            root.emailSent()
        }
        onMessage: function(message) {
            d.sending = false
            notifier.showMessage(message)
        }
        onError: function(errorString) {
            d.sending = false
            notifier.showError(errorString)
        }
    }

    Connections {
        target: d.attachmentsModel

        function onRowsInserted() { d.refreshAttachments() }
        function onRowsRemoved() { d.refreshAttachments() }
        function onModelReset() { d.refreshAttachments() }
        function onError(errorString) { notifier.showError(errorString) }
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

                Rectangle {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 1
                    color: "lightgray"
                }

                RowLayout {
                    Layout.fillWidth: true
                    Layout.margins: 5

                    C.Button {
                        objectName: "addAttachmentButton"
                        highlighted: true
                        icon.name: "add"
                        onClicked: fileDialog.open()
                    }
                    C.Label {
                        Layout.fillWidth: true
                        text: qsTr("Attachments")
                        font.bold: true
                        font.pixelSize: 14
                        color: "#0D98DA"
                        horizontalAlignment: Text.AlignHCenter
                    }
                }

                Controls.ScrollView {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 150
                    clip: true
                    Controls.ScrollBar.horizontal.policy: Controls.ScrollBar.AlwaysOff
                    background: Rectangle { color: "#374486" }

                    ListView {
                        id: attachmentsList

                        objectName: "attachmentsList"
                        model: d.attachmentsModel
                        enabled: d.areFilesUploaded
                        interactive: d.areFilesUploaded
                        opacity: d.areFilesUploaded ? 1 : 0.5

                        delegate: C.ListMenuItemDelegate {
                            required property int index
                            required property var model

                            objectName: "attachment_" + index
                            width: attachmentsList.width
                            height: 40
                            textSpacing: 0
                            hoverEnabled: d.areFilesUploaded
                            text: model.text || ""
                            extraText: model.extraText || ""
                            deleteFeature: true
                            onDeleteClicked: d.attachmentsModel.remove(index)
                        }

                        Controls.BusyIndicator {
                            objectName: "attachmentsBusy"
                            anchors.centerIn: parent
                            running: !d.areFilesUploaded
                            visible: running
                        }
                    }
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: 10

            C.TextField {
                id: subjectField

                objectName: "subjectField"
                Layout.fillWidth: true
                placeholderText: qsTr("Subject...")
                font.pixelSize: 14
                noUpper: true
            }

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
                    implicitHeight: Math.max(70, contentHeight + topPadding + bottomPadding)
                }
            }

            RowLayout {
                Layout.fillWidth: true

                Controls.ProgressBar {
                    objectName: "progressBar"
                    Layout.fillWidth: true
                    visible: d.sending
                    from: 0
                    to: Math.max(1, contactsModel.progressMaximum)
                    value: Math.max(0, contactsModel.progress)
                }
                Item {
                    Layout.fillWidth: true
                    visible: !d.sending
                }
                C.Button {
                    objectName: "sendButton"
                    Layout.maximumWidth: 70
                    visible: !d.sending
                    text: qsTr("Send")
                    enabled: (subjectField.text !== "" || messageField.text !== "") && contactsList.count > 0
                             && d.areFilesUploaded
                    onClicked: {
                        d.sending = true
                        const company = root.companyId === undefined || root.companyId === null || root.companyId === ""
                                ? 0 : Number(root.companyId)
                        contactsModel.sendMessage(subjectField.text, messageField.text, root.emailType,
                                                  isNaN(company) ? 0 : company)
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
            text: qsTr("Email")
            onTriggered: emailDialog.open()
        }
        C.MenuItem {
            text: qsTr("Driver")
            onTriggered: driverDialog.open()
        }
        C.MenuItem {
            text: qsTr("Carrier")
            onTriggered: carrierDialog.open()
        }
        C.MenuItem {
            text: qsTr("Customer")
            onTriggered: customerDialog.open()
        }
        C.MenuItem {
            text: qsTr("Vendor")
            onTriggered: vendorDialog.open()
        }
        C.MenuItem {
            text: qsTr("Staff")
            onTriggered: staffDialog.open()
        }
        Controls.MenuSeparator {
            visible: d.sendToAll
            height: visible ? implicitHeight : 0
        }
        C.MenuItem {
            text: qsTr("All Drivers")
            visible: d.sendToAll
            height: visible ? implicitHeight : 0
            onTriggered: contactsModel.addAllDrivers()
        }
        C.MenuItem {
            text: qsTr("All Carriers")
            visible: d.sendToAll
            height: visible ? implicitHeight : 0
            onTriggered: contactsModel.addAllCarriers()
        }
        C.MenuItem {
            text: qsTr("All Customers")
            visible: d.sendToAll
            height: visible ? implicitHeight : 0
            onTriggered: contactsModel.addAllCustomers()
        }
        C.MenuItem {
            text: qsTr("All Vendors")
            visible: d.sendToAll
            height: visible ? implicitHeight : 0
            onTriggered: contactsModel.addAllVendors()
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

    Dialogs.TextDialog {
        id: emailDialog

        objectName: "emailDialog"
        parent: root
        title: qsTr("Email address")
        noUpper: true
        validator: Validators.EmailValidator {}
        onTextAccepted: function(text) { contactsModel.addEmail(text) }
    }

    Dialogs.TableDialog {
        id: driverDialog

        objectName: "driverDialog"
        parent: root
        title: qsTr("Select Driver")
        table: "drivers"
        field: "driverFullName"
        extraFields: ["driverFullName", "email"]
        filterModel: TableFilterModel {
            TableFilterColumn {
                name: "email"
                operation: ">"
                value: ""
            }
        }
        onHandleRelatedFields: d.addChosen(driverDialog, "email", "driverFullName")
    }

    Dialogs.TableDialog {
        id: staffDialog

        objectName: "staffDialog"
        parent: root
        title: qsTr("Select User")
        table: "users"
        field: "name"
        extraFields: ["name", "personalEmail"]
        // Users are offered by the address that is added.
        filterModel: TableFilterModel {
            TableFilterColumn {
                name: "personalEmail"
                operation: ">"
                value: ""
            }
        }
        onHandleRelatedFields: d.addChosen(staffDialog, "personalEmail", "name")
    }

    Dialogs.TableDialog {
        id: carrierDialog

        objectName: "carrierDialog"
        parent: root
        title: qsTr("Select Carrier")
        table: "carriers"
        field: "name"
        extraFields: ["name", "email"]
        filterModel: TableFilterModel {
            TableFilterColumn {
                name: "email"
                operation: ">"
                value: ""
            }
        }
        onHandleRelatedFields: d.addChosen(carrierDialog, "email", "name")
    }

    Dialogs.TableDialog {
        id: customerDialog

        objectName: "customerDialog"
        parent: root
        title: qsTr("Select Customer")
        table: "customers"
        field: "name"
        extraFields: ["name", "billingEmail"]
        filterModel: TableFilterModel {
            TableFilterColumn {
                name: "billingEmail"
                operation: ">"
                value: ""
            }
        }
        onHandleRelatedFields: d.addChosen(customerDialog, "billingEmail", "name")
    }

    Dialogs.TableDialog {
        id: vendorDialog

        objectName: "vendorDialog"
        parent: root
        title: qsTr("Select Vendor")
        table: "vendors"
        field: "name"
        extraFields: ["name", "email"]
        filterModel: TableFilterModel {
            TableFilterColumn {
                name: "email"
                operation: ">"
                value: ""
            }
        }
        onHandleRelatedFields: d.addChosen(vendorDialog, "email", "name")
    }

    FileOpenDialog {
        id: openDialog

        objectName: "openListDialog"
        title: qsTr("Open Contacts List")
        nameFilters: [qsTr("Ini Files (*.ini)")]
        folder: d.homeFolder
        fileName: "email_contacts.ini"
        onAccepted: contactsModel.openList(openDialog.fileName)
    }

    FileSaveDialog {
        id: saveDialog

        objectName: "saveListDialog"
        title: qsTr("Save Contacts List")
        nameFilters: [qsTr("Ini Files (*.ini)")]
        folder: d.homeFolder
        fileName: "email_contacts.ini"
        onAccepted: contactsModel.saveList(saveDialog.fileUrl)
    }

    FileOpenDialog {
        id: fileDialog

        objectName: "fileDialog"
        title: qsTr("Select File")
        onAccepted: d.attachmentsModel.addAttachment(fileDialog.fileName)
    }

    Dialogs.QuestionDialog {
        id: closeDialog

        objectName: "closeDialog"
        parent: root
        title: qsTr("Terminating Process")
        standardButtons: Controls.Dialog.Ok | Controls.Dialog.Cancel
        text: qsTr("Do you want to terminate process?")
        onAccepted: {
            d.sending = false
            contactsModel.cancelSending()
        }
    }
}
