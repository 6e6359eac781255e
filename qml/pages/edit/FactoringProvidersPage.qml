import QtQuick
import QtQuick.Layouts
import tms.dialogs 1.0
import tms.enums 1.0
import tms.utils 1.0
import tms.validators 1.0 as Validators
import "../../components" as C
import "../../components/dialogs" as D

// One account through which an invoicing company's invoices reach its factoring
// company. Only the fields the chosen provider uses are shown; a change of provider
// after the load fills its default host (and Love's default address). An Apex
// Capital account connects at Apex's own pages in a popup; a Triumph account
// downloads the public key its provider asks for. A stored secret is never shown:
// the field stays empty, and a save without typing keeps it.
EditPage {
    id: root

    readonly property int provider: root.editModel ? root.editModel.provider : -1
    readonly property bool isCustomerEmail: root.provider === FactoringProvider.CustomerEmail
    readonly property bool isFactoringEmail: root.provider === FactoringProvider.FactoringEmail
    readonly property bool isCompass: root.provider === FactoringProvider.Compass
    readonly property bool isRTSFinancial: root.provider === FactoringProvider.RTSFinancial
    readonly property bool isEngageFinancial: root.provider === FactoringProvider.EngageFinancial
    readonly property bool isOTRCapital: root.provider === FactoringProvider.OTRCapital
    readonly property bool isTBSFactoring: root.provider === FactoringProvider.TBSFactoring
    readonly property bool isWinFactor: root.provider === FactoringProvider.WinFactor
    readonly property bool isTAFS: root.provider === FactoringProvider.TAFS
    readonly property bool isTriumph: root.provider === FactoringProvider.Triumph
    readonly property bool isSaintJohn: root.provider === FactoringProvider.SaintJohn
    readonly property bool isApex: root.provider === FactoringProvider.Apex
    readonly property bool isWexCapital: root.provider === FactoringProvider.WexCapital
    readonly property bool isLovesFinancial: root.provider === FactoringProvider.LovesFinancial
    readonly property bool isPorterFreight: root.provider === FactoringProvider.PorterFreight
    readonly property bool isOxmereUser: Rights.userId === 0
    property bool isDataLoaded: false

    readonly property bool showsHost: root.isCompass || root.isEngageFinancial || root.isWinFactor || root.isTriumph
                                      || root.isRTSFinancial || root.isOTRCapital || root.isWexCapital
    readonly property bool showsLogin: root.showsHost || root.isTAFS
    readonly property bool showsEmail: root.isFactoringEmail || root.isTBSFactoring || root.isLovesFinancial
    readonly property bool showsClient: root.isRTSFinancial || root.isOTRCapital || root.isTBSFactoring
                                        || root.isSaintJohn || root.isLovesFinancial
    readonly property bool loggedIn: root.editModel ? root.editModel.loggedIn : false

    analyticsName: qsTr("Factoring Provider")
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

    // A field whose validator now accepts several addresses judges its text anew.
    function revalidate(field, count) {
        if (count <= 1 || field.acceptableInput)
            return
        const typed = field.text
        field.text = ""
        field.text = typed
    }

    // The provider chosen after the load brings its default host (none clears a typed
    // one) and, for Love's, the default address.
    function applyProviderDefaults() {
        if (!root.editModel)
            return
        hostField.text = root.editModel.defaultHost()
        if (root.isLovesFinancial)
            emailField.text = Config.getValue(Config.BillingProviderLovesDefaultEmailTo)
    }

    Connections {
        target: root.editModel
        function onLoadingChanged() {
            root.isDataLoaded = !root.editModel.loading
        }
        function onApexUrlAuthorized(success, url) {
            if (success)
                signIn.showAddress(url)
            else
                signIn.close()
        }
    }

    FileSaveDialog {
        id: savePublicKeyDialog

        objectName: "savePublicKeyDialog"
        // Kept out of the layout; it shows as a window of its own.
        visible: false
        onAccepted: root.editModel.downloadPublicKey(savePublicKeyDialog.fileName)
    }

    D.ProviderSignInDialog {
        id: signIn

        objectName: "signInPopup"
        width: 850
        height: 690
        focus: true
        account: root.editModel
        loggedIn: root.loggedIn
        callbackPart: "/apex/callback"
        onViewReady: root.editModel.authorizeApexRedirect()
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
        width: 680
        columns: 2
        columnSpacing: 10
        rowSpacing: 10

        C.Label {
            Layout.minimumWidth: 150
            text: qsTr("Invoicing Company*")
        }
        C.SearchTextField {
            objectName: "company"
            Layout.fillWidth: true
            mandatory: true
            isReadOnly: !root.editModel || !root.editModel.isNew
            table: "companies"
            field: "Name"
            bindingTarget: root.editModel
            bindingProperty: "companyId"
        }

        C.Label {
            text: qsTr("Provider*")
        }
        C.ComboBox {
            objectName: "provider"
            Layout.fillWidth: true
            mandatory: true
            model: root.editModel ? root.editModel.providerModel : null
            textRole: "text"
            valueRole: "value"
            bindingTarget: root.editModel
            bindingProperty: "provider"
            // Applied once the choice has settled; a change that a load brings is not one.
            onCurrentValueChanged: {
                if (root.isDataLoaded)
                    Qt.callLater(root.applyProviderDefaults)
            }
        }

        C.Label {
            objectName: "emailLabel"
            visible: root.showsEmail
            text: root.isLovesFinancial ? qsTr("Send Orders To*") : qsTr("Email*")
        }
        C.TextField {
            id: emailField

            objectName: "email"
            Layout.fillWidth: true
            visible: root.showsEmail
            mandatory: visible
            noUpper: true
            maximumLength: 100
            validator: Validators.EmailValidator {
                count: root.isTBSFactoring ? 1 : 5
                onCountChanged: Qt.callLater(root.revalidate, emailField, count)
            }
            bindingTarget: root.editModel
            bindingProperty: "email"
        }

        C.Label {
            visible: root.isLovesFinancial
            text: qsTr("Send Submittal Form To*")
        }
        C.TextField {
            id: submittalField

            objectName: "submittalFormEmail"
            Layout.fillWidth: true
            visible: root.isLovesFinancial
            mandatory: visible
            noUpper: true
            maximumLength: 100
            validator: Validators.EmailValidator {
                count: 5
                onCountChanged: Qt.callLater(root.revalidate, submittalField, count)
            }
            bindingTarget: root.editModel
            bindingProperty: "submittalFormEmail"
        }

        C.Label {
            visible: root.isFactoringEmail
            text: qsTr("Subject")
        }
        RowLayout {
            Layout.fillWidth: true
            visible: root.isFactoringEmail
            spacing: 10

            C.TextField {
                objectName: "subject"
                Layout.fillWidth: true
                noUpper: true
                maximumLength: 100
                bindingTarget: root.editModel
                bindingProperty: "subject"
            }
            C.Button {
                objectName: "defaultSubject"
                text: qsTr("Default")
                icon.name: "refresh"
                onClicked: root.editModel.setDefaultBillingProviderSubject()
            }
        }

        C.Label {
            visible: root.isTAFS || root.isPorterFreight
            text: (root.isTAFS ? qsTr("Access Key") : qsTr("Auth Token")) + "*"
        }
        C.PasswordField {
            objectName: "accessKey"
            Layout.fillWidth: true
            visible: root.isTAFS || root.isPorterFreight
            // A stored key is kept unless a new one is typed.
            mandatory: visible && !(root.editModel && root.editModel.accessKeyStored)
            maximumLength: 100
            textField.placeholderText: root.editModel && root.editModel.accessKeyStored ? qsTr("Stored; type to replace")
                                                                                        : ""
            bindingTarget: root.editModel
            bindingProperty: "accessKey"
        }

        C.Label {
            visible: root.showsHost
            text: qsTr("Host*")
        }
        C.TextField {
            id: hostField

            objectName: "host"
            Layout.fillWidth: true
            visible: root.showsHost
            mandatory: visible
            noUpper: true
            maximumLength: 100
            validator: RegularExpressionValidator {
                regularExpression: /\S*$/
            }
            bindingTarget: root.editModel
            bindingProperty: "host"
        }

        C.Label {
            visible: root.showsLogin
            text: qsTr("User*")
        }
        C.TextField {
            objectName: "user"
            Layout.fillWidth: true
            visible: root.showsLogin
            mandatory: visible
            noUpper: true
            maximumLength: 50
            bindingTarget: root.editModel
            bindingProperty: "user"
        }

        C.Label {
            objectName: "passwordLabel"
            visible: root.showsLogin
            text: root.isTriumph ? qsTr("Password") : qsTr("Password*")
        }
        C.PasswordField {
            objectName: "password"
            Layout.fillWidth: true
            visible: root.showsLogin
            // A stored password is kept unless a new one is typed.
            mandatory: visible && !root.isTriumph && !(root.editModel && root.editModel.passwordStored)
            maximumLength: 50
            textField.placeholderText: root.editModel && root.editModel.passwordStored ? qsTr("Stored; type to replace")
                                                                                       : ""
            bindingTarget: root.editModel
            bindingProperty: "password"
        }

        C.Label {
            visible: root.isTriumph
            text: qsTr("Public Key")
        }
        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: downloadButton.implicitHeight
            visible: root.isTriumph

            C.Button {
                id: downloadButton

                objectName: "downloadPublicKey"
                text: qsTr("Download")
                icon.name: "export"
                enabled: root.saved
                onClicked: {
                    savePublicKeyDialog.fileName = "triumph-" + root.editModel.itemId + ".pub"
                    savePublicKeyDialog.open()
                }
            }
        }

        C.Label {
            objectName: "clientLabel"
            visible: root.showsClient
            text: qsTr("Client") + (root.isTBSFactoring ? " #" : root.isSaintJohn || root.isLovesFinancial ? " ID" : "")
                  + "*"
        }
        C.TextField {
            objectName: "client"
            Layout.fillWidth: true
            visible: root.showsClient
            mandatory: visible
            noUpper: true
            maximumLength: root.isLovesFinancial ? 10 : 50
            validator: RegularExpressionValidator {
                regularExpression: root.isLovesFinancial ? /\S*$/ : /.*$/
            }
            bindingTarget: root.editModel
            bindingProperty: "client"
        }

        RowLayout {
            Layout.columnSpan: 2
            Layout.fillWidth: true
            spacing: 10

            C.ProviderConnectButton {
                id: connectButton

                visible: root.isApex
                account: root.editModel
                loggedIn: root.loggedIn
                saved: root.saved
                onButtonClicked: root.connectOrDisconnect()
            }
            C.CheckBox {
                objectName: "sendOnlyApprovedOrdersFiles"
                visible: !root.isCustomerEmail
                text: qsTr("Send only Approved Order Files")
                toolTipText: root.isPorterFreight ? qsTr("Only files approved on the Order")
                                                  : qsTr("Only files approved on the Order - Files will be sent via email")
                bindingTarget: root.editModel
                bindingProperty: "sendOnlyApprovedOrdersFiles"
            }
            C.CheckBox {
                objectName: "mergeFiles"
                visible: root.isFactoringEmail
                text: qsTr("Merge Files")
                toolTipText: qsTr("All files sent via email will be merged to one PDF document")
                bindingTarget: root.editModel
                bindingProperty: "mergeFiles"
            }
            C.CheckBox {
                objectName: "sendSubmittalForm"
                visible: root.isFactoringEmail
                text: qsTr("Send Submittal Form")
                bindingTarget: root.editModel
                bindingProperty: "sendSubmittalForm"
            }
            C.CheckBox {
                objectName: "matchInvoicesByDriver"
                visible: root.isTAFS
                text: qsTr("Match Invoices by Driver")
                toolTipText: qsTr("If enabled, the system will try to match submitted invoices by specific driver names. If disabled, the system will match the invoices to the first driver it finds in your TAFS portal.")
                bindingTarget: root.editModel
                bindingProperty: "matchInvoicesByDriver"
            }
            C.CheckBox {
                objectName: "testEnv"
                visible: root.isOxmereUser && (root.isTAFS || root.isSaintJohn || root.isApex)
                text: qsTr("Test environment")
                bindingTarget: root.editModel
                bindingProperty: "testEnv"
            }
            Item {
                Layout.fillWidth: true
            }
        }
    }
}
