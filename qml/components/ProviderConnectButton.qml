import QtQuick
import tms.enums 1.0

// The Connect/Disconnect button of a provider account that signs in through the
// service: "Connect" in green while signed out, "Disconnect" in red while signed in.
// It works only on a saved record whose account model lets it (connectButtonEnabled)
// and, where the page asks for it, without unsaved edits; over a new record it says
// why it is off.
ButtonWithToolTip {
    id: root

    // The account model (isNew, connectButtonEnabled).
    property QtObject account: null
    property bool loggedIn: false
    // False while the page holds edits that are not saved.
    property bool saved: true

    objectName: "connectButton"
    implicitWidth: 90
    buttonWidth: 90
    buttonEnabled: root.account ? !root.account.isNew && root.account.connectButtonEnabled && root.saved : false
    text: root.loggedIn ? "Disconnect" : "Connect"
    color: root.loggedIn ? ButtonColors.Red : ButtonColors.Green
    toolTipText: root.account && root.account.isNew ? qsTr("Please save provider before connect") : ""
}
