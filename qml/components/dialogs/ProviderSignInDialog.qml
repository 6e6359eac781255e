import QtQuick
import QtQuick.Controls as Controls
import QtWebEngine

// The sign-in popup of a provider account that signs in through the service: a
// web view on the account model's profile (the view is made only while open). The page opens it, calls the model's
// authorize request once the view exists (viewReady), shows the authorization
// page it gets (showAddress) and concludes when the view ends at endAddressPart
// (finishedAt). Closing short of the callback page ends the sign-in (abandoned).
Controls.Popup {
    id: root

    // The account model; its web profile is read only when the view is made.
    property QtObject account: null
    // The server's callback address holds this; the view may still be on it at closing.
    property string callbackPart: "/quickbooks/callback"
    // The address at which the sign-in ends holds this.
    property string endAddressPart: "integrations?connected"
    // Whether the account is signed in already (then no conclusion is drawn).
    property bool loggedIn: false
    readonly property string currentAddress: d.address
    readonly property int loadProgress: d.progress

    signal viewReady()
    signal finishedAt(string address)
    signal abandoned()

    function showAddress(address) {
        if (viewLoader.item)
            viewLoader.item.url = address
    }

    parent: Controls.Overlay.overlay
    anchors.centerIn: parent
    width: 800
    height: 780
    modal: true
    closePolicy: Controls.Popup.CloseOnEscape

    onOpened: {
        d.address = ""
        d.progress = 0
        viewLoader.active = root.account !== null
    }
    onClosed: {
        const atCallback = d.progress === 100 && d.address.indexOf(root.callbackPart) >= 0
        viewLoader.active = false
        if (!atCallback)
            root.abandoned()
    }

    QtObject {
        id: d

        property string address
        property int progress: 0

        // The address itself says how the sign-in went, so a load of the end
        // address concludes it at its full progress or once it has ended, loaded
        // or not (a failed load may report its progress before its address).
        function follow(view, loadEnded) {
            d.address = view.url.toString()
            d.progress = view.loadProgress
            if (!root.loggedIn && root.opened && (loadEnded || d.progress === 100)
                    && d.address.indexOf(root.endAddressPart) >= 0) {
                root.finishedAt(d.address)
                root.close()
            }
        }
    }

    Controls.ToolButton {
        objectName: "signInClose"
        anchors.right: parent.right
        anchors.top: parent.top
        width: 20
        height: 20
        padding: 0
        text: "\u2715"
        onClicked: root.close()
    }

    Loader {
        id: viewLoader

        anchors.fill: parent
        anchors.topMargin: 20
        active: false
        sourceComponent: WebEngineView {
            id: signInView

            objectName: "signInView"
            profile: root.account.profile
            onUrlChanged: d.address = url.toString()
            onLoadProgressChanged: d.follow(signInView, false)
            onLoadingChanged: loadingInfo => d.follow(signInView, loadingInfo.status !== WebEngineView.LoadStartedStatus)
            Component.onCompleted: root.viewReady()
        }
    }
}
