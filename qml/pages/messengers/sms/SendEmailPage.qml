import QtQuick
import tms.enums 1.0
import "qrc:/qml/components" as C

// The Send Email window.
C.Page {
    id: root

    property string subject
    // The text of the message.
    property string message
    // Which of the company's sending configurations the message goes out with.
    property int emailType: EmailConfigType.General
    // The invoicing company on whose behalf it goes out; empty for the main one.
    property string companyId
    // Attachments are still being fetched from the server.
    property bool waitForFile: false
    // The recipients: {email, name} each.
    property var contacts: []
    // Attachments held here: {name, content} each, names distinct.
    property var attachments: []
    // Attachments fetched from the server when sending: {name, url, size} each.
    property var urls: []

    signal emailSent()

    // Adds a recipient; an address already listed is not added again.
    function addContact(email, name) {
        if (!email || root.contacts.some(function(contact) { return contact.email === email }))
            return
        root.contacts = root.contacts.concat([{ email: email, name: name }])
    }

    // The message text becomes this one.
    function addMessage(message) {
        root.message = message
    }

    // Adds a file's content; a second file of the same name replaces the first.
    function addAttachment(fileName, content) {
        if (!fileName)
            return
        root.attachments = root.attachments.filter(function(file) { return file.name !== fileName })
                                           .concat([{ name: fileName, content: content }])
    }

    // Adds a file that lies on the server at the path url; a path already listed is not added again.
    function addUrl(name, url, size) {
        if (!url || root.urls.some(function(file) { return file.url === url }))
            return
        root.urls = root.urls.concat([{ name: name, url: url, size: size }])
    }

    // Empties the message: no text, no recipients, no attachments (the subject stays).
    function clearAll() {
        root.message = ""
        root.contacts = []
        root.attachments = []
        root.urls = []
    }

    title: qsTr("Send Email")
    analyticsName: "Send Email"
    minimumWidth: 600
    minimumHeight: 400

    // What the message holds so far: recipients, subject and attachments.
    Column {
        objectName: "summary"
        anchors.fill: parent
        anchors.margins: 10
        spacing: 6

        C.Label {
            objectName: "recipients"
            width: parent.width
            wrapMode: Text.Wrap
            text: qsTr("To: %1").arg(root.contacts.map(function(contact) {
                return contact.name ? contact.name + " <" + contact.email + ">" : contact.email
            }).join(", "))
        }
        C.Label {
            objectName: "subjectLine"
            width: parent.width
            elide: Text.ElideRight
            text: qsTr("Subject: %1").arg(root.subject)
        }
        C.Label {
            objectName: "attachmentsLine"
            width: parent.width
            wrapMode: Text.Wrap
            text: qsTr("Attachments: %1").arg(root.attachments.map(function(file) { return file.name })
                                             .concat(root.urls.map(function(file) { return file.name })).join(", "))
                  + (root.waitForFile ? " " + qsTr("(fetching…)") : "")
        }
    }
}
