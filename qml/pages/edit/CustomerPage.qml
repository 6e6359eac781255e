import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.enums 1.0
import tms.models 1.0
import tms.utils 1.0
import tms.validators 1.0 as Validators
import "../../components" as C

// One customer: profile, registration with the MC look-up and name suggestions,
// sales representatives and groups, billing (following the main address until it
// is switched on), terms, credit and balances, and the customer's files and contacts.
EditPage {
    id: root

    readonly property var fields: editModel.fieldsModel
    // Typing asks for suggestions only while nothing else fills the record.
    readonly property bool suggestionsEnabled: !editModel.loading && !editModel.isMcChecking
                                                && editModel.mcButtonVisible

    function shown(id) {
        return fields ? fields.isVisible(id) : true
    }
    function required(id) {
        return fields ? fields.isRequired(id) : false
    }
    function label(text, id) {
        return required(id) ? text + "*" : text
    }

    analyticsName: "Customer"
    implicitWidth: general.implicitWidth
    extraMenu: Item {
        function popup() {
            menu.popup()
        }

        Controls.Menu {
            id: menu

            C.MenuItem {
                objectName: "ordersMenuItem"
                text: qsTr("Orders")
                toolTipText: qsTr("Open the list of Orders filtered by this Customer")
                enabled: !root.editModel.isNew && Rights.hasRight(Rights.OrderView)
                onTriggered: {
                    const window = WindowFactory.tableWindow("orders", root.editModel.ordersFilterModel())
                    if (window)
                        WindowFactory.showWindow(window)
                }
            }
        }
    }

    tabPanelModel: TabPanelModel {
        TabPanelElement {
            text: qsTr("General")
            iconName: "tab_general"
        }
        TabPanelElement {
            objectName: "filesTab"
            text: qsTr("Files")
            iconName: "tab_files"
            enabled: root.editModel.itemId !== ""
            counter: root.editModel.filesModel.totalCount
        }
        TabPanelElement {
            objectName: "contactsTab"
            text: qsTr("Contacts")
            iconName: "inspection"
            enabled: root.editModel.itemId !== ""
            counter: root.editModel.contactsModel.totalCount
        }
    }

    StackLayout {
        width: parent.width
        currentIndex: root.tabPanel ? root.tabPanel.currentIndex : 0

        ColumnLayout {
            id: general

            spacing: 10

            RowLayout {
                Layout.fillWidth: true
                spacing: 10

                C.Label {
                    text: qsTr("ID")
                }
                C.TextField {
                    objectName: "id"
                    Layout.fillWidth: true
                    readOnly: true
                    text: root.editModel.itemId
                }
                C.CheckBox {
                    objectName: "active"
                    Layout.preferredHeight: 30
                    text: qsTr("Active")
                    toolTipText: qsTr("Activate/Deactivate Customer")
                    bindingTarget: root.editModel
                    bindingProperty: "active"
                }
                C.CheckBox {
                    objectName: "blacklisted"
                    Layout.preferredHeight: 30
                    visible: Rights.hasRight(Rights.CustomerBlacklist)
                    text: qsTr("Blacklisted")
                    toolTipText: qsTr("Users won't be able to dispatch orders with added customers")
                    bindingTarget: root.editModel
                    bindingProperty: "blacklisted"
                }
                C.CheckBox {
                    id: mailOnly

                    objectName: "mailOnly"
                    Layout.preferredHeight: 30
                    enabled: root.editModel.billingType === Order.Direct
                    text: qsTr("Mail Only")
                    toolTipText: qsTr("Billing documents won't be sent to the Customer via Billing Email, available only for Direct Billing Type")
                    bindingTarget: root.editModel
                    bindingProperty: "mailOnly"
                }
                C.CheckBox {
                    objectName: "fourkitesUpdates"
                    Layout.preferredHeight: 30
                    visible: root.editModel.fourkitesUpdatesVisible
                    text: qsTr("Fourkites Updates")
                    toolTipText: qsTr("When active dispatch data and Truck's location of orders for this customers will be updated on Fourkites")
                    bindingTarget: root.editModel
                    bindingProperty: "fourkitesUpdates"
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 10

                ColumnLayout {
                    Layout.alignment: Qt.AlignTop
                    spacing: 10

                    C.ExpandingGroupBox {
                        title: qsTr("Profile")
                        Layout.fillWidth: true

                        GridLayout {
                            anchors.fill: parent
                            columns: 2
                            columnSpacing: 10

                            C.Label {
                                visible: root.shown("CompanyName")
                                text: root.label(qsTr("Company Name"), "CompanyName")
                                toolTipText: qsTr("Customer's Company Name")
                            }
                            C.DynamicSuggestionEditField {
                                objectName: "companyName"
                                Layout.fillWidth: true
                                visible: root.shown("CompanyName")
                                mandatory: root.required("CompanyName")
                                maximumLength: 100
                                expandEnabled: true
                                minSearchTextLength: 3
                                model: root.editModel.nameSuggestionModel
                                bindingTarget: root.editModel
                                bindingProperty: "companyName"
                                onUpdateSuggestion: text => {
                                    if (root.suggestionsEnabled)
                                        root.editModel.nameSuggestionModel.fillSuggestion(text)
                                }
                                onTextEdited: (text, index) => root.editModel.fillNameSuggestion(index)
                            }

                            C.Label {
                                text: root.label(qsTr("Address"), "Address")
                            }
                            RowLayout {
                                Layout.fillWidth: true
                                C.TextField {
                                    objectName: "address"
                                    Layout.fillWidth: true
                                    mandatory: root.required("Address")
                                    maximumLength: 100
                                    bindingTarget: root.editModel
                                    bindingProperty: "address"
                                }
                            }

                            C.Label {
                                text: root.required("Address") ? qsTr("City* / State*") : qsTr("City / State")
                                toolTipText: qsTr("Customer's Address")
                            }
                            RowLayout {
                                Layout.fillWidth: true
                                C.TextField {
                                    objectName: "city"
                                    Layout.fillWidth: true
                                    mandatory: root.required("Address")
                                    maximumLength: 50
                                    bindingTarget: root.editModel
                                    bindingProperty: "city"
                                }
                                C.TextField {
                                    objectName: "state"
                                    Layout.maximumWidth: 40
                                    mandatory: root.required("Address")
                                    maximumLength: 2
                                    noUpper: false
                                    validator: RegularExpressionValidator {
                                        regularExpression: /[A-Za-z]{2}/
                                    }
                                    bindingTarget: root.editModel
                                    bindingProperty: "state"
                                }
                            }

                            C.Label {
                                text: root.label(qsTr("Zip"), "Address")
                                toolTipText: qsTr("Customer's Address")
                            }
                            C.TextField {
                                objectName: "zip"
                                Layout.fillWidth: true
                                mandatory: root.required("Address")
                                maximumLength: 50
                                bindingTarget: root.editModel
                                bindingProperty: "zip"
                            }

                            C.Label {
                                text: root.label(qsTr("Country"), "Address")
                            }
                            C.CountryTextField {
                                objectName: "country"
                                Layout.fillWidth: true
                                mandatory: root.required("Address")
                                bindingTarget: root.editModel
                                bindingProperty: "country"
                            }

                            C.Label {
                                visible: root.shown("Email")
                                text: root.label(qsTr("Email"), "Email")
                            }
                            C.TextField {
                                objectName: "email"
                                Layout.fillWidth: true
                                visible: root.shown("Email")
                                mandatory: root.required("Email")
                                noUpper: true
                                validator: Validators.EmailValidator {
                                    count: 5
                                }
                                bindingTarget: root.editModel
                                bindingProperty: "email"
                            }

                            C.Label {
                                visible: root.shown("PhoneNumber")
                                text: root.label(qsTr("Phone Number"), "PhoneNumber")
                                toolTipText: qsTr("Customer's Phone number")
                            }
                            C.PhoneNumberField {
                                objectName: "phoneNumber"
                                Layout.fillWidth: true
                                visible: root.shown("PhoneNumber")
                                mandatory: root.required("PhoneNumber")
                                bindingTarget: root.editModel
                                bindingProperty: "phoneNumber"
                            }

                            C.Label {
                                visible: root.shown("FaxNumber")
                                text: root.label(qsTr("Fax Number"), "FaxNumber")
                                toolTipText: qsTr("Customer's Fax number")
                            }
                            C.PhoneNumberField {
                                objectName: "faxNumber"
                                Layout.fillWidth: true
                                visible: root.shown("FaxNumber")
                                mandatory: root.required("FaxNumber")
                                bindingTarget: root.editModel
                                bindingProperty: "faxNumber"
                            }
                        }
                    }

                    C.ExpandingGroupBox {
                        title: qsTr("Registration")
                        Layout.fillWidth: true

                        GridLayout {
                            anchors.fill: parent
                            columns: 2
                            columnSpacing: 10

                            C.Label {
                                text: qsTr("Legal Name*")
                                toolTipText: qsTr("Customer's Legal Name")
                            }
                            C.DynamicSuggestionEditField {
                                objectName: "legalName"
                                Layout.fillWidth: true
                                mandatory: true
                                maximumLength: 100
                                expandEnabled: true
                                minSearchTextLength: 3
                                model: root.editModel.legalNameSuggestionModel
                                bindingTarget: root.editModel
                                bindingProperty: "name"
                                onUpdateSuggestion: text => {
                                    if (root.suggestionsEnabled)
                                        root.editModel.legalNameSuggestionModel.fillSuggestion(text)
                                }
                                onTextEdited: (text, index) => root.editModel.fillLegalNameSuggestion(index)
                            }

                            C.Label {
                                visible: root.shown("McNumber")
                                text: root.label(qsTr("MC Number"), "McNumber")
                                toolTipText: qsTr("Customer's MC Number")
                            }
                            RowLayout {
                                Layout.fillWidth: true
                                visible: root.shown("McNumber")

                                C.TextField {
                                    id: mcNumber

                                    objectName: "mcNumber"
                                    Layout.fillWidth: true
                                    mandatory: root.required("McNumber")
                                    validator: RegularExpressionValidator {
                                        regularExpression: /[0-9]{3,8}/
                                    }
                                    bindingTarget: root.editModel
                                    bindingProperty: "mcNumber"
                                }
                                C.Button {
                                    objectName: "mcSearch"
                                    Layout.maximumWidth: 40
                                    visible: root.editModel.mcButtonVisible && !root.editModel.isMcChecking
                                    enabled: /^[0-9]{3,8}$/.test(mcNumber.text)
                                    icon.name: "search"
                                    toolTipText: qsTr("Update Customer's information by the MC number")
                                    onClicked: root.editModel.checkMcNumber()
                                }
                                Controls.BusyIndicator {
                                    objectName: "mcBusy"
                                    Layout.maximumWidth: 40
                                    Layout.maximumHeight: 40
                                    visible: root.editModel.isMcChecking
                                    running: visible
                                }
                            }

                            C.Label {
                                visible: root.shown("DotNumber")
                                text: root.label(qsTr("DOT Number"), "DotNumber")
                                toolTipText: qsTr("Customer's DOT Number")
                            }
                            C.TextField {
                                objectName: "dotNumber"
                                Layout.fillWidth: true
                                visible: root.shown("DotNumber")
                                mandatory: root.required("DotNumber")
                                validator: RegularExpressionValidator {
                                    regularExpression: /[0-9]{3,9}/
                                }
                                bindingTarget: root.editModel
                                bindingProperty: "dotNumber"
                            }
                        }
                    }

                    C.ExpandingGroupBox {
                        readonly property bool collapsed: !root.shown("SalesRep") && !root.shown("CustomerGroups")

                        objectName: "groupsBox"
                        title: qsTr("Groups")
                        Layout.fillWidth: true
                        opacity: collapsed ? 0 : 1
                        implicitHeight: collapsed ? 0 : implicitContentHeight + topPadding + bottomPadding

                        GridLayout {
                            anchors.fill: parent
                            columns: 2
                            columnSpacing: 10

                            C.Label {
                                visible: root.shown("SalesRep")
                                text: root.label(qsTr("Sales Rep"), "SalesRep")
                                toolTipText: qsTr("Sales manager responsible for this customer")
                            }
                            C.MultiComboBox {
                                objectName: "salesRep"
                                Layout.fillWidth: true
                                visible: root.shown("SalesRep")
                                mandatory: root.required("SalesRep")
                                model: root.editModel.usersModel
                            }

                            C.Label {
                                visible: root.shown("CustomerGroups")
                                text: root.label(qsTr("Customer Groups"), "CustomerGroups")
                                toolTipText: qsTr("Add a Customer to the Group for additional sorting purposes")
                            }
                            C.MultiComboBox {
                                objectName: "customerGroups"
                                Layout.fillWidth: true
                                visible: root.shown("CustomerGroups")
                                mandatory: root.required("CustomerGroups")
                                model: root.editModel.groupsModel
                            }
                        }
                    }
                }

                C.ExpandingGroupBox {
                    title: qsTr("Billing & Rating")
                    Layout.alignment: Qt.AlignTop

                    GridLayout {
                        id: billing

                        readonly property bool billingShown: root.shown("BillingInformation")

                        anchors.fill: parent
                        width: 300
                        columns: 2
                        columnSpacing: 10

                        C.CheckBox {
                            objectName: "billingActive"
                            Layout.columnSpan: 2
                            Layout.preferredHeight: 30
                            visible: billing.billingShown
                            text: qsTr("Billing Information")
                            toolTipText: qsTr("Once enabled, the information added below will be used on the Invoices if different from main address")
                            bindingTarget: root.editModel
                            bindingProperty: "billingActive"
                        }

                        C.Label {
                            visible: billing.billingShown
                            text: qsTr("Address")
                        }
                        C.TextField {
                            objectName: "billingAddress"
                            Layout.fillWidth: true
                            visible: billing.billingShown
                            enabled: root.editModel.billingActive
                            maximumLength: 100
                            bindingTarget: root.editModel
                            bindingProperty: "billingAddress"
                        }
                        C.Label {
                            visible: billing.billingShown
                            text: qsTr("City / State")
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            visible: billing.billingShown
                            enabled: root.editModel.billingActive
                            C.TextField {
                                objectName: "billingCity"
                                Layout.fillWidth: true
                                maximumLength: 50
                                bindingTarget: root.editModel
                                bindingProperty: "billingCity"
                            }
                            C.TextField {
                                objectName: "billingState"
                                Layout.maximumWidth: 40
                                maximumLength: 2
                                noUpper: false
                                validator: RegularExpressionValidator {
                                    regularExpression: /[A-Za-z]{2}/
                                }
                                bindingTarget: root.editModel
                                bindingProperty: "billingState"
                            }
                        }
                        C.Label {
                            visible: billing.billingShown
                            text: qsTr("Zip")
                        }
                        C.TextField {
                            objectName: "billingZip"
                            Layout.fillWidth: true
                            visible: billing.billingShown
                            enabled: root.editModel.billingActive
                            maximumLength: 50
                            bindingTarget: root.editModel
                            bindingProperty: "billingZip"
                        }
                        C.Label {
                            visible: billing.billingShown
                            text: qsTr("Email")
                        }
                        C.TextField {
                            objectName: "billingEmail"
                            Layout.fillWidth: true
                            visible: billing.billingShown
                            enabled: root.editModel.billingActive
                            noUpper: true
                            validator: Validators.EmailValidator {
                                count: 5
                            }
                            bindingTarget: root.editModel
                            bindingProperty: "billingEmail"
                        }

                        C.Label {
                            visible: root.shown("BillingMethod")
                            text: root.label(qsTr("Billing Method"), "BillingMethod")
                            toolTipText: qsTr("Billing Method preferred by the Customer")
                        }
                        C.ComboBox {
                            objectName: "billingMethod"
                            Layout.fillWidth: true
                            visible: root.shown("BillingMethod")
                            mandatory: root.required("BillingMethod")
                            model: root.editModel.billingMethodModel
                            toolTipText: actualValue === Order.Prepaid ? qsTr("Prepaid Billing Method")
                                       : actualValue === Order.Collect ? qsTr("Collect Billing Method")
                                       : actualValue === Order.COD ? qsTr("Cash on Delivery") : ""
                            bindingTarget: root.editModel
                            bindingProperty: "billingMethod"
                        }

                        C.Label {
                            visible: root.shown("BillingType")
                            text: root.label(qsTr("Billing Type"), "BillingType")
                        }
                        C.ComboBox {
                            objectName: "billingType"
                            Layout.fillWidth: true
                            visible: root.shown("BillingType")
                            mandatory: root.required("BillingType")
                            model: root.editModel.billingTypeModel
                            toolTipText: actualValue === Order.Factoring ? qsTr("Billing via Factoring company")
                                       : actualValue === Order.Direct ? qsTr("Billing directly to the Customer") : ""
                            bindingTarget: root.editModel
                            bindingProperty: "billingType"
                            // A user's choice of another type unticks Mail Only; a load does not.
                            onActivated: root.editModel.mailOnly = false
                        }

                        C.Label {
                            visible: wexRefNo.visible
                            text: qsTr("Wex Capital REFNO")
                        }
                        C.TextField {
                            id: wexRefNo

                            objectName: "wexCapitalRefNo"
                            Layout.fillWidth: true
                            visible: root.editModel.wexCapitalVisible && root.editModel.billingType === Order.Factoring
                            maximumLength: 10
                            bindingTarget: root.editModel
                            bindingProperty: "wexCapitalRefNo"
                        }

                        C.Label {
                            visible: root.shown("PaymentTerms")
                            text: root.label(qsTr("Payment Terms"), "PaymentTerms")
                        }
                        C.ComboBox {
                            objectName: "paymentTerms"
                            Layout.fillWidth: true
                            visible: root.shown("PaymentTerms")
                            mandatory: root.required("PaymentTerms")
                            model: root.editModel.paymentTermsModel
                            bindingTarget: root.editModel
                            bindingProperty: "paymentTerms"
                        }

                        C.Label {
                            visible: root.shown("CreditRating")
                            text: root.label(qsTr("Credit Rating"), "CreditRating")
                            toolTipText: qsTr("Credit Rating selected by user or pulled from RTS Pro integration")
                        }
                        C.ComboBox {
                            objectName: "creditRating"
                            Layout.fillWidth: true
                            visible: root.shown("CreditRating")
                            mandatory: root.required("CreditRating")
                            model: root.editModel.creditRatingModel
                            bindingTarget: root.editModel
                            bindingProperty: "creditRating"
                        }

                        C.Label {
                            visible: root.shown("CreditLimit")
                            text: root.label(qsTr("Credit Limit"), "CreditLimit")
                            toolTipText: qsTr("Customer's Credit Limit set by user")
                        }
                        C.MoneyField {
                            objectName: "creditLimit"
                            Layout.fillWidth: true
                            visible: root.shown("CreditLimit")
                            mandatory: root.required("CreditLimit")
                            readOnly: !Rights.hasRight(Rights.CustomerEditCreditLimit)
                            bindingTarget: root.editModel
                            bindingProperty: "creditLimit"
                        }

                        C.Label {
                            visible: root.shown("Balance")
                            text: root.label(qsTr("Balance"), "Balance")
                            toolTipText: qsTr("Current Balance of Orders by Order Rate")
                        }
                        C.MoneyField {
                            objectName: "balance"
                            Layout.fillWidth: true
                            visible: root.shown("Balance")
                            readOnly: true
                            bindingTarget: root.editModel
                            bindingProperty: "balance"
                        }

                        C.Label {
                            visible: root.shown("TotalBalance")
                            text: root.label(qsTr("Total Balance"), "TotalBalance")
                            toolTipText: qsTr("Current Balance of Orders by Order Total (includes accessorials)")
                        }
                        C.MoneyField {
                            objectName: "totalBalance"
                            Layout.fillWidth: true
                            visible: root.shown("TotalBalance")
                            readOnly: true
                            bindingTarget: root.editModel
                            bindingProperty: "totalBalance"
                        }
                    }
                }
            }

            C.Label {
                visible: root.shown("Comments")
                text: root.label(qsTr("Comments"), "Comments")
            }
            C.TextArea {
                objectName: "comments"
                Layout.fillWidth: true
                Layout.minimumHeight: 70
                visible: root.shown("Comments")
                mandatory: root.required("Comments")
                maximumLength: 255
                bindingTarget: root.editModel
                bindingProperty: "comments"
            }
        }

        Item {
            objectName: "filesPage"
        }

        Item {
            objectName: "contactsPage"
        }
    }
}
