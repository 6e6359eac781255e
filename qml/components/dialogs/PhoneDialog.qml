import QtQuick
import QtQuick.Controls as Controls
import ".."

// One phone number typed by the user: Ok is offered only for a valid number, and
// acceptance hands the number on in E.164 form.
Controls.Dialog {
    id: root

    signal phoneAccepted(string text)

    parent: Controls.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    width: 300
    height: 150
    standardButtons: Controls.Dialog.Cancel

    onOpened: {
        phoneField.text = ""
        phoneField.highlightMandatory = false
        phoneField.forceActiveFocus()
        root.standardButtons = Controls.Dialog.Cancel
    }
    onAccepted: {
        if (phoneField.text !== "" && phoneField.acceptableInput)
            root.phoneAccepted(phoneField.formatE164())
    }

    PhoneNumberField {
        id: phoneField

        objectName: "phoneField"
        width: root.availableWidth
        onTextChanged: root.standardButtons = phoneField.acceptableInput
                       ? Controls.Dialog.Ok | Controls.Dialog.Cancel : Controls.Dialog.Cancel
        onAccepted: {
            if (phoneField.acceptableInput)
                root.accept()
        }
    }
}
