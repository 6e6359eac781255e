import QtQuick
import QtQuick.Controls as Controls
import tms.utils 1.0
import ".." as C

// Asks for consent to the service's updated terms and privacy policy; OK only
// once the box is ticked. The tick stays when the dialog opens again.
Controls.Dialog {
    id: root

    objectName: "policiesDialog"
    parent: Controls.Overlay.overlay
    anchors.centerIn: parent
    width: 400
    modal: true
    closePolicy: Controls.Popup.NoAutoClose
    title: {
        const terms = Config.getTermsAndConditionsUrl() !== ""
        const privacy = Config.getPrivacyPolicyUrl() !== ""
        if (terms && privacy)
            return qsTr("We've updated our Privacy Policy and Terms of Services")
        if (terms)
            return qsTr("We've updated our Terms of Services")
        if (privacy)
            return qsTr("We've updated our Privacy Policy")
        return ""
    }

    C.AcceptPoliciesCheckBox {
        id: policies

        width: parent.width
    }

    footer: Controls.DialogButtonBox {
        Controls.Button {
            objectName: "policiesOkButton"
            text: qsTr("OK")
            enabled: policies.accepted
            Controls.DialogButtonBox.buttonRole: Controls.DialogButtonBox.AcceptRole
        }
    }
}
