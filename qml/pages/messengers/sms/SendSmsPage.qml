import QtQuick
import "qrc:/qml/components" as C

// The Send Message window.
C.Page {
    id: root

    // The text of the message.
    property string message
    // The recipients: {phone, name} each.
    property var contacts: []

    signal smsSent()

    // Adds a recipient; a number already listed is not added again.
    function addContact(phone, name) {
        if (!phone || root.contacts.some(function(contact) { return contact.phone === phone }))
            return
        root.contacts = root.contacts.concat([{ phone: phone, name: name }])
    }

    // Empties the message: no text, no recipients.
    function clearAll() {
        root.message = ""
        root.contacts = []
    }

    // The message text becomes this one.
    function addMessage(message) {
        root.message = message
    }

    title: qsTr("Send Message")
    analyticsName: "Send Message"
    minimumWidth: 600
    minimumHeight: 400
}
