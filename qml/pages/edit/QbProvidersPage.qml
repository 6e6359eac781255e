import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.enums 1.0
import tms.models 1.0
import tms.utils 1.0
import "../../components" as C
import "../../components/dialogs" as D

// One accounting connection of an invoicing company: the QuickBooks edition, the
// bank account, invoice items and expense accounts (only the chosen company's
// accounts are offered), the export options and the QuickBooks Online sign-in.
EditPage {
    id: root

    readonly property int type: root.editModel ? root.editModel.type : -1
    readonly property bool online: root.type === QbProviders.Online
    readonly property bool desktop: root.type === QbProviders.Desktop
    readonly property bool loggedIn: root.editModel ? root.editModel.loggedIn : false

    analyticsName: qsTr("QuickBooks Provider")
    implicitHeight: column.implicitHeight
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

    component AccountField: C.SearchTextField {
        Layout.fillWidth: true
        table: "accounts"
        field: "name"
        bindingTarget: root.editModel
        filterModel: TableFilterModel {
            TableFilterColumn {
                name: "companyId"
                operation: "="
                condition: "AND"
                value: root.editModel ? root.editModel.companyId : ""
            }
        }
    }
    component ItemField: C.TextField {
        Layout.fillWidth: true
        noUpper: true
        bindingTarget: root.editModel
    }

    Connections {
        target: root.editModel
        function onUrlAuthorized(success, url) {
            if (success)
                signIn.showAddress(url)
            else
                signIn.close()
        }
    }

    D.ProviderSignInDialog {
        id: signIn

        objectName: "signInPopup"
        account: root.editModel
        loggedIn: root.loggedIn
        onViewReady: root.editModel.authorizeRedirect()
        onFinishedAt: address => root.editModel.login(address)
        onAbandoned: {
            root.editModel.connectButtonEnabled = true
            root.editModel.processing = false
        }
    }

    ColumnLayout {
        id: column

        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: 640
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            C.Label {
                Layout.minimumWidth: 130
                text: qsTr("Invoicing Company*")
                toolTipText: qsTr("Select the Invoicing Company you want to apply settings below on")
            }
            C.SearchTextField {
                objectName: "company"
                Layout.fillWidth: true
                mandatory: true
                table: "companies"
                field: "name"
                bindingTarget: root.editModel
                bindingProperty: "companyId"
            }
        }

        Controls.GroupBox {
            Layout.fillWidth: true
            title: qsTr("Configuration")

            GridLayout {
                anchors.fill: parent
                columns: 4
                columnSpacing: 10
                rowSpacing: 10

                C.Label {
                    text: qsTr("Type")
                    toolTipText: qsTr("Select the type of your QuickBooks")
                }
                C.ComboBox {
                    objectName: "type"
                    Layout.fillWidth: true
                    model: root.editModel ? root.editModel.typeModel : null
                    textRole: "text"
                    valueRole: "value"
                    bindingTarget: root.editModel
                    bindingProperty: "type"
                }
                C.Label {
                    text: qsTr("Bank Account")
                    toolTipText: qsTr("Add Bank's Account name from your Charts of Accounts")
                }
                C.TextField {
                    objectName: "bankAccount"
                    Layout.fillWidth: true
                    maximumLength: 100
                    noUpper: true
                    bindingTarget: root.editModel
                    bindingProperty: "bankAccount"
                }

                C.Label {
                    objectName: "invoiceMemoLabel"
                    visible: root.desktop
                    text: qsTr("Invoice Memo")
                }
                C.TextField {
                    objectName: "invoiceMemo"
                    Layout.fillWidth: true
                    visible: root.desktop
                    maximumLength: 20
                    noUpper: true
                    bindingTarget: root.editModel
                    bindingProperty: "invoiceMemo"
                }
                Item {
                    Layout.columnSpan: root.desktop ? 2 : 4
                    Layout.preferredHeight: 1
                }

                RowLayout {
                    Layout.columnSpan: 3
                    spacing: 10

                    C.CheckBox {
                        objectName: "sandbox"
                        visible: root.online && Rights.userId === 0
                        text: qsTr("Sandbox")
                        bindingTarget: root.editModel
                        bindingProperty: "isSandbox"
                    }
                    C.CheckBox {
                        objectName: "generateInvoice"
                        text: qsTr("Generate Invoice File")
                        toolTipText: qsTr("Invoice PDF files will be generated on the Order - Files while exporting Orders to QuickBooks")
                        bindingTarget: root.editModel
                        bindingProperty: "generateInvoice"
                    }
                    C.CheckBox {
                        objectName: "rewriteExisting"
                        text: qsTr("Export: Rewrite Existing")
                        toolTipText: qsTr("When user export data from TMS to QuickBooks TMS will edit data based on the Changes done in TMS for Customers and Vendors")
                        bindingTarget: root.editModel
                        bindingProperty: "rewriteExisting"
                    }
                    C.CheckBox {
                        objectName: "useCheck"
                        visible: root.desktop
                        text: qsTr("Use Check")
                        bindingTarget: root.editModel
                        bindingProperty: "useCheck"
                    }
                }
                C.ProviderConnectButton {
                    Layout.alignment: Qt.AlignRight
                    Layout.preferredWidth: 90
                    visible: root.online
                    account: root.editModel
                    loggedIn: root.loggedIn
                    onButtonClicked: root.connectOrDisconnect()
                }
            }
        }

        C.ExpandingGroupBox {
            objectName: "companyDriverGroup"
            Layout.fillWidth: true
            title: qsTr("Item / Expense Accounts (Company Driver)")
            expanded: true

            GridLayout {
                width: parent.width
                columns: 2
                columnSpacing: 10
                rowSpacing: 10

                C.Label { text: qsTr("Invoice Item"); Layout.minimumWidth: 130
                          toolTipText: qsTr("Add Invoice Item for the Company Driver/Owner Operator/Lease-Purchase Driver based on your QuickBooks Charts of Accounts") }
                ItemField { objectName: "invoiceItem"; bindingProperty: "invoiceItem" }
                C.Label { text: qsTr("Fuel Cards")
                          toolTipText: qsTr("Select your Fuel cards to account for Company Driver/Owner Operator/Lease-Purchase Driver") }
                AccountField { objectName: "fuelCardsAccountId"; bindingProperty: "fuelCardsAccountId" }
                C.Label { text: qsTr("Express Codes")
                          toolTipText: qsTr("Select your Express Codes to account for Company Driver/Owner Operator/Lease-Purchase Driver") }
                AccountField { objectName: "expressCodesAccountId"; bindingProperty: "expressCodesAccountId" }
                C.Label { text: qsTr("Tolls")
                          toolTipText: qsTr("Select your Tolls to account for Company Driver/Owner Operator/Lease-Purchase Driver") }
                AccountField { objectName: "tollsAccountId"; bindingProperty: "tollsAccountId" }
                C.Label { text: qsTr("Paycheck")
                          toolTipText: qsTr("Select your Paycheck account for Company Driver/Owner Operator/Lease-Purchase Driver") }
                AccountField { objectName: "paycheckAccountId"; bindingProperty: "paycheckAccountId" }
            }
        }

        C.ExpandingGroupBox {
            Layout.fillWidth: true
            title: qsTr("Item / Expense Accounts (Owner-Operator)")
            expanded: false

            GridLayout {
                width: parent.width
                columns: 2
                columnSpacing: 10
                rowSpacing: 10

                C.Label { text: qsTr("Invoice Item"); Layout.minimumWidth: 130 }
                ItemField { objectName: "invoiceItemOwner"; bindingProperty: "invoiceItemOwner" }
                C.Label { text: qsTr("Fuel Cards") }
                AccountField { objectName: "fuelCardsAccountIdOwner"; bindingProperty: "fuelCardsAccountIdOwner" }
                C.Label { text: qsTr("Express Codes") }
                AccountField { objectName: "expressCodesAccountIdOwner"; bindingProperty: "expressCodesAccountIdOwner" }
                C.Label { text: qsTr("Tolls") }
                AccountField { objectName: "tollsAccountIdOwner"; bindingProperty: "tollsAccountIdOwner" }
                C.Label { text: qsTr("Paycheck") }
                AccountField { objectName: "paycheckAccountIdOwner"; bindingProperty: "paycheckAccountIdOwner" }
            }
        }

        C.ExpandingGroupBox {
            Layout.fillWidth: true
            title: qsTr("Item / Expense Accounts (Lease-Purchase)")
            expanded: false

            GridLayout {
                width: parent.width
                columns: 2
                columnSpacing: 10
                rowSpacing: 10

                C.Label { text: qsTr("Invoice Item"); Layout.minimumWidth: 130 }
                ItemField { objectName: "invoiceItemLease"; bindingProperty: "invoiceItemLease" }
                C.Label { text: qsTr("Fuel Cards") }
                AccountField { objectName: "fuelCardsAccountIdLease"; bindingProperty: "fuelCardsAccountIdLease" }
                C.Label { text: qsTr("Express Codes") }
                AccountField { objectName: "expressCodesAccountIdLease"; bindingProperty: "expressCodesAccountIdLease" }
                C.Label { text: qsTr("Tolls") }
                AccountField { objectName: "tollsAccountIdLease"; bindingProperty: "tollsAccountIdLease" }
                C.Label { text: qsTr("Paycheck") }
                AccountField { objectName: "paycheckAccountIdLease"; bindingProperty: "paycheckAccountIdLease" }
            }
        }

        C.ExpandingGroupBox {
            Layout.fillWidth: true
            title: qsTr("Expense Accounts (Staff)")
            expanded: false

            GridLayout {
                width: parent.width
                columns: 2
                columnSpacing: 10
                rowSpacing: 10

                C.Label { text: qsTr("Charges (Default)"); Layout.minimumWidth: 130 }
                AccountField { objectName: "chargesAccountIdStaff"; bindingProperty: "chargesAccountIdStaff" }
                C.Label { text: qsTr("Paycheck") }
                AccountField { objectName: "paycheckAccountIdStaff"; bindingProperty: "paycheckAccountIdStaff" }
            }
        }
    }
}
