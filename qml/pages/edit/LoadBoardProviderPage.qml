import QtQuick
import QtQuick.Layouts
import tms.enums 1.0
import tms.utils 1.0
import tms.validators 1.0 as Validators
import "../../components" as C
import "../../components/dialogs" as D

// One company account at a load board. Only the fields the chosen board takes are
// shown; an Uber Freight account signing in by OAuth 2.0 connects at Uber
// Freight's own pages in a popup instead of keeping credentials. A stored secret
// is never shown: the field stays empty, and a save without typing keeps it.
EditPage {
    id: root

    readonly property int provider: root.editModel ? root.editModel.provider : -1
    readonly property bool chRobinson: root.provider === LoadBoardProvider.CHRobinson
    readonly property bool dat: root.provider === LoadBoardProvider.DAT
    readonly property bool uberFreight: root.provider === LoadBoardProvider.UberFreight
    readonly property bool truckStop: root.provider === LoadBoardProvider.TruckStop
    readonly property bool oauth: root.editModel
                                  ? root.editModel.uberFreightLoginType === LoadBoardProvider.OAuth : false
    readonly property bool loggedIn: root.editModel ? root.editModel.loggedIn : false
    readonly property bool signsInAtBoard: root.uberFreight && root.oauth
    // The board and the way of signing in stay while the account is connected.
    readonly property bool locked: root.signsInAtBoard && root.loggedIn
    readonly property bool credentials: !root.chRobinson && !root.truckStop && !root.signsInAtBoard
    readonly property string lockedText: root.locked ? qsTr("Please disconnect the account first") : ""

    analyticsName: qsTr("Load Board Provider")
    implicitHeight: grid.implicitHeight
    processing: root.editModel ? root.editModel.processing : false

    function connectOrDisconnect() {
        if (!root.editModel)
            return
        root.editModel.connectButtonEnabled = false
        if (root.loggedIn) {
            root.editModel.logout()
            return
        }
        signIn.open()
        root.editModel.processing = true
    }

    Validators.EmailValidator {
        id: emailValidator
    }

    Connections {
        target: root.editModel
        function onUberFreightUrlAuthorized(success, url) {
            if (success)
                signIn.showAddress(url)
            else
                signIn.close()
        }
    }

    D.ProviderSignInDialog {
        id: signIn

        objectName: "signInPopup"
        width: 850
        height: 690
        focus: true
        account: root.editModel
        loggedIn: root.loggedIn
        callbackPart: "/uberfreight/callback"
        onViewReady: root.editModel.authorizeUberFreightRedirect()
        onFinishedAt: address => root.editModel.login(address)
        onAbandoned: {
            root.editModel.connectButtonEnabled = true
            root.editModel.processing = false
        }
    }

    GridLayout {
        id: grid

        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: 380
        columns: 2
        columnSpacing: 10
        rowSpacing: 10

        Item {
            Layout.preferredWidth: 1
        }
        C.CheckBox {
            objectName: "active"
            text: qsTr("Active")
            bindingTarget: root.editModel
            bindingProperty: "active"
        }

        C.Label {
            Layout.minimumWidth: 150
            text: qsTr("Name*")
        }
        C.TextField {
            objectName: "name"
            Layout.fillWidth: true
            mandatory: true
            maximumLength: 100
            bindingTarget: root.editModel
            bindingProperty: "name"
        }

        C.Label {
            objectName: "providerLabel"
            text: qsTr("Provider*")
            toolTipText: root.lockedText
        }
        C.ComboBox {
            objectName: "provider"
            Layout.fillWidth: true
            mandatory: true
            enabled: !isReadOnly && !root.locked
            model: root.editModel ? root.editModel.providerModel : null
            textRole: "text"
            valueRole: "value"
            bindingTarget: root.editModel
            bindingProperty: "provider"
        }

        C.Label {
            objectName: "loginTypeLabel"
            visible: root.uberFreight
            text: qsTr("Login By*")
            toolTipText: root.lockedText
        }
        C.ComboBox {
            objectName: "loginType"
            Layout.fillWidth: true
            visible: root.uberFreight
            enabled: !isReadOnly && !root.locked
            model: root.editModel ? root.editModel.uberFreightLoginTypeModel : null
            textRole: "text"
            valueRole: "value"
            bindingTarget: root.editModel
            bindingProperty: "uberFreightLoginType"
        }

        C.Label {
            objectName: "clientIdLabel"
            visible: root.credentials
            text: root.dat ? qsTr("Service Account Username*") : qsTr("Client ID*")
        }
        C.TextField {
            objectName: "clientId"
            Layout.fillWidth: true
            visible: root.credentials
            mandatory: true
            maximumLength: 100
            noUpper: true
            validator: root.dat ? emailValidator : null
            bindingTarget: root.editModel
            bindingProperty: "clientId"
        }

        C.Label {
            objectName: "clientSecretLabel"
            visible: root.credentials
            text: root.dat ? qsTr("Service Account Password*") : qsTr("Client Secret*")
        }
        C.PasswordField {
            objectName: "clientSecret"
            Layout.fillWidth: true
            visible: root.credentials
            // A stored secret is kept unless a new one is typed.
            mandatory: root.editModel ? !root.editModel.clientSecretStored : true
            maximumLength: 300
            textField.placeholderText: root.editModel && root.editModel.clientSecretStored
                                       ? qsTr("Stored; type to replace") : ""
            bindingTarget: root.editModel
            bindingProperty: "clientSecret"
        }

        C.Label {
            visible: !root.dat && !root.truckStop
            text: qsTr("Bill-to Customer*")
        }
        C.SearchTextField {
            objectName: "billToCustomer"
            Layout.fillWidth: true
            visible: !root.dat && !root.truckStop
            mandatory: true
            table: "customers"
            field: "name"
            bindingTarget: root.editModel
            bindingProperty: "billToCustomerId"
        }

        C.Label {
            visible: root.truckStop
            text: qsTr("Integration ID*")
        }
        C.TextField {
            objectName: "integrationId"
            Layout.fillWidth: true
            visible: root.truckStop
            mandatory: true
            maximumLength: 100
            noUpper: true
            bindingTarget: root.editModel
            bindingProperty: "integrationId"
        }

        C.Label {
            text: qsTr("Invoicing Company *")
        }
        C.SearchTextField {
            objectName: "company"
            Layout.fillWidth: true
            mandatory: true
            table: "companies"
            field: "Name"
            bindingTarget: root.editModel
            bindingProperty: "companyId"
        }

        C.Label {
            visible: root.chRobinson
            text: qsTr("Carrier Code*")
        }
        C.TextField {
            objectName: "carrierCode"
            Layout.fillWidth: true
            visible: root.chRobinson
            mandatory: true
            maximumLength: 100
            noUpper: true
            bindingTarget: root.editModel
            bindingProperty: "carrierCode"
        }

        Item {
            Layout.preferredWidth: 1
            visible: connectButton.visible
        }
        C.ProviderConnectButton {
            id: connectButton

            visible: root.signsInAtBoard
            account: root.editModel
            loggedIn: root.loggedIn
            saved: root.saved
            onButtonClicked: root.connectOrDisconnect()
        }
    }
}
