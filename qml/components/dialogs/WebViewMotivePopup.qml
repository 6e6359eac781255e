import QtQuick

// The Motive sign-in of an account (a fuel-card connection, an ELD account): the
// provider sign-in popup on the account's model. Once its view exists it asks the model for Motive's sign-in
// page; `url`, set from outside, loads an address and follows every navigation.
// A sign-in that ends at "integrations?connected" goes to the model's login();
// closed anywhere short of the callback page, the sign-in is given up.
ProviderSignInDialog {
    id: root

    // The account model: profile, loggedIn, connectButtonEnabled, processing,
    // login(url) and authorizeMotiveRedirect().
    property QtObject model: null
    property string url

    account: root.model
    loggedIn: root.model ? root.model.loggedIn : false
    callbackPart: "/motive/callback"
    width: 850
    height: 690
    focus: true

    onAboutToShow: root.url = ""
    onUrlChanged: {
        if (root.url !== root.currentAddress)
            root.showAddress(root.url)
    }
    onCurrentAddressChanged: root.url = root.currentAddress
    onViewReady: root.model.authorizeMotiveRedirect()
    onFinishedAt: address => root.model.login(address)
    onAbandoned: {
        root.model.connectButtonEnabled = true
        root.model.processing = false
    }
}
