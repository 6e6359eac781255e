import QtQuick
import "qrc:/qml/components" as C

// The Send Email window.
C.Page {
    id: root

    property string subject
    // The recipients: {email, name} each.
    property var contacts: []

    // Adds a recipient; an address already listed is not added again.
    function addContact(email, name) {
        if (!email || root.contacts.some(function(contact) { return contact.email === email }))
            return
        root.contacts = root.contacts.concat([{ email: email, name: name }])
    }

    // Empties the message: no recipients.
    function clearAll() {
        root.contacts = []
    }

    title: qsTr("Send Email")
    analyticsName: "Send Email"
    minimumWidth: 600
    minimumHeight: 400
}
