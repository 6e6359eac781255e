import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.enums 1.0
import tms.models 1.0
import tms.utils 1.0
import tms.validators 1.0 as Validators
import "qrc:/qml" as Shell
import "../../components" as C
import "../../components/dialogs" as Dialogs
import "../../components/table" as Table
import "../../components/tooltip" as Tips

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
    // Opens the location search whose pick fills the billing or the main address.
    function openAddressSearch(billing) {
        addressSearch.isBilling = billing
        addressSearch.open()
    }
    // Creates the files table on the first click of its tab and reloads it on every click.
    function activateFiles() {
        filesLoader.active = true
        if (filesLoader.item)
            filesLoader.item.table.load()
    }
    function activateContacts() {
        contactsLoader.active = true
        if (contactsLoader.item)
            contactsLoader.item.load()
    }

    // A check box's tool tip that also shows while the box is disabled.
    component HoverToolTip: MouseArea {
        id: area

        property alias text: tip.text
        readonly property alias toolTip: tip

        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.NoButton

        Tips.ToolTip {
            id: tip

            visible: area.containsMouse
            delay: 500
        }
    }

    analyticsName: "Customer"
    implicitWidth: general.implicitWidth
    extraMenu: Item {
        function popup() {
            menu.popup()
        }

        Controls.Menu {
            id: menu

            // The holder item has no place in the window: the menu opens over the page.
            parent: root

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
            onClicked: root.activateFiles()
        }
        TabPanelElement {
            objectName: "contactsTab"
            text: qsTr("Contacts")
            iconName: "inspection"
            enabled: root.editModel.itemId !== ""
            counter: root.editModel.contactsModel.totalCount
            onClicked: root.activateContacts()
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
                Item {
                    Layout.preferredHeight: 30
                    implicitWidth: blacklisted.implicitWidth
                    visible: Rights.hasRight(Rights.CustomerBlacklist)

                    C.CheckBox {
                        id: blacklisted

                        objectName: "blacklisted"
                        anchors.fill: parent
                        text: qsTr("Blacklisted")
                        bindingTarget: root.editModel
                        bindingProperty: "blacklisted"
                    }
                    HoverToolTip {
                        objectName: "blacklistedHover"
                        text: qsTr("Users won't be able to dispatch orders with added customers")
                    }
                }
                Item {
                    Layout.preferredHeight: 30
                    implicitWidth: mailOnly.implicitWidth

                    C.CheckBox {
                        id: mailOnly

                        objectName: "mailOnly"
                        anchors.fill: parent
                        enabled: root.editModel.billingType === Order.BillingType.Direct
                        text: qsTr("Mail Only")
                        bindingTarget: root.editModel
                        bindingProperty: "mailOnly"
                    }
                    HoverToolTip {
                        objectName: "mailOnlyHover"
                        text: qsTr("Billing documents won't be sent to the Customer via Billing Email, available only for Direct Billing Type")
                    }
                }
                Item {
                    Layout.preferredHeight: 30
                    implicitWidth: fourkitesUpdates.implicitWidth
                    visible: root.editModel.fourkitesUpdatesVisible

                    C.CheckBox {
                        id: fourkitesUpdates

                        objectName: "fourkitesUpdates"
                        anchors.fill: parent
                        text: qsTr("Fourkites Updates")
                        bindingTarget: root.editModel
                        bindingProperty: "fourkitesUpdates"
                    }
                    HoverToolTip {
                        objectName: "fourkitesUpdatesHover"
                        text: qsTr("When active dispatch data and Truck's location of orders for this customers will be updated on Fourkites")
                    }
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
                                C.Button {
                                    objectName: "addressSearch"
                                    Layout.maximumWidth: 40
                                    icon.name: "search"
                                    onClicked: root.openAddressSearch(false)
                                }
                            }

                            C.Label {
                                text: root.required("Address") ? qsTr("City* / State*") : qsTr("City / State")
                                toolTipText: qsTr("Customer's Address")
                            }
                            RowLayout {
                                Layout.fillWidth: true
                                C.TextField {
                                    id: cityField

                                    objectName: "city"
                                    Layout.fillWidth: true
                                    mandatory: root.required("Address")
                                    maximumLength: 50
                                    bindingTarget: root.editModel
                                    bindingProperty: "city"
                                }
                                C.TextField {
                                    id: stateField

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
                            C.ZipTextField {
                                objectName: "zip"
                                Layout.fillWidth: true
                                mandatory: root.required("Address")
                                // A zip that comes with the record keeps its city, state and country.
                                loaded: !root.editModel.isNew
                                bindingTarget: root.editModel
                                bindingProperty: "zip"
                                onZipChanged: loaded = root.editModel.loading
                                onValuesChanged: {
                                    if (loaded)
                                        return
                                    cityField.text = city
                                    stateField.text = state
                                    countryField.text = country
                                }
                            }

                            C.Label {
                                text: root.label(qsTr("Country"), "Address")
                            }
                            C.CountryTextField {
                                id: countryField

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
                        RowLayout {
                            Layout.fillWidth: true
                            visible: billing.billingShown
                            enabled: root.editModel.billingActive

                            C.TextField {
                                objectName: "billingAddress"
                                Layout.fillWidth: true
                                maximumLength: 100
                                bindingTarget: root.editModel
                                bindingProperty: "billingAddress"
                            }
                            C.Button {
                                objectName: "billingAddressSearch"
                                Layout.maximumWidth: 40
                                icon.name: "search"
                                onClicked: root.openAddressSearch(true)
                            }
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
                                id: billingCityField

                                objectName: "billingCity"
                                Layout.fillWidth: true
                                maximumLength: 50
                                bindingTarget: root.editModel
                                bindingProperty: "billingCity"
                            }
                            C.TextField {
                                id: billingStateField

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
                        C.ZipTextField {
                            objectName: "billingZip"
                            Layout.fillWidth: true
                            visible: billing.billingShown
                            enabled: root.editModel.billingActive
                            loaded: !root.editModel.isNew
                            bindingTarget: root.editModel
                            bindingProperty: "billingZip"
                            onZipChanged: loaded = root.editModel.loading
                            onValuesChanged: {
                                if (loaded)
                                    return
                                billingCityField.text = city
                                billingStateField.text = state
                                billingCountryField.text = country
                            }
                        }
                        C.Label {
                            visible: billing.billingShown
                            text: qsTr("Country")
                        }
                        C.CountryTextField {
                            id: billingCountryField

                            objectName: "billingCountry"
                            Layout.fillWidth: true
                            visible: billing.billingShown
                            enabled: root.editModel.billingActive
                            bindingTarget: root.editModel
                            bindingProperty: "billingCountry"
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
                            visible: billing.billingShown
                            text: qsTr("Phone Number")
                        }
                        C.PhoneNumberField {
                            objectName: "billingPhoneNumber"
                            Layout.fillWidth: true
                            visible: billing.billingShown
                            enabled: root.editModel.billingActive
                            bindingTarget: root.editModel
                            bindingProperty: "billingPhoneNumber"
                        }
                        C.Label {
                            visible: billing.billingShown
                            text: qsTr("Fax Number")
                        }
                        C.PhoneNumberField {
                            objectName: "billingFaxNumber"
                            Layout.fillWidth: true
                            visible: billing.billingShown
                            enabled: root.editModel.billingActive
                            bindingTarget: root.editModel
                            bindingProperty: "billingFaxNumber"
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
                            toolTipText: actualValue === Order.BillingMethod.Prepaid ? qsTr("Prepaid Billing Method")
                                       : actualValue === Order.BillingMethod.Collect ? qsTr("Collect Billing Method")
                                       : actualValue === Order.BillingMethod.COD ? qsTr("Cash on Delivery") : ""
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
                            toolTipText: actualValue === Order.BillingType.Factoring ? qsTr("Billing via Factoring company")
                                       : actualValue === Order.BillingType.Direct ? qsTr("Billing directly to the Customer") : ""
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
                            visible: root.editModel.wexCapitalVisible && root.editModel.billingType === Order.BillingType.Factoring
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
                            text: qsTr("Credit Check Date")
                            toolTipText: qsTr("Date of the last credit rating check")
                        }
                        C.DateField {
                            objectName: "creditCheckDate"
                            Layout.fillWidth: true
                            bindingTarget: root.editModel
                            bindingProperty: "creditCheckDate"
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

        Loader {
            id: filesLoader

            objectName: "filesLoader"
            active: false

            sourceComponent: Table.FilesTableView {
                objectName: "filesView"
                tableModel: root.editModel.filesModel
                rights: Rights.CustomerView
                readOnly: root.readOnly
                onError: function(errorText) { root.editModel.error(errorText) }
            }
        }

        ColumnLayout {
            id: contacts

            // The table control tells "no row" as an undefined id.
            readonly property var selectedId: contactsLoader.item ? contactsLoader.item.selectedId : undefined
            readonly property bool rowSelected: selectedId !== undefined && selectedId !== null && selectedId !== ""

            // Opens the contact editor on a new contact of this customer (empty id) or on a stored one.
            function openEditor(id) {
                contactPopup.open()
                contactEditor.setSource("qrc:/qml/EditViewPage.qml", {"name": "customer_contacts", "closeOnSave": true})
                const page = contactEditor.item
                if (!page || !page.editModel)
                    return
                page.editModel.customerId = root.editModel.itemId
                page.load(id)
            }

            objectName: "contactsPage"
            spacing: 5

            RowLayout {
                Layout.fillWidth: true
                enabled: contactsLoader.item !== null
                spacing: 5

                C.Button {
                    objectName: "addContact"
                    text: qsTr("Add")
                    icon.name: "add"
                    onClicked: contacts.openEditor("")
                }
                C.Button {
                    objectName: "editContact"
                    text: root.readOnly ? qsTr("View") : qsTr("Edit")
                    icon.name: root.readOnly ? "view" : "edit"
                    rights: Rights.CustomerView
                    enabled: contacts.rowSelected
                    onClicked: contacts.openEditor(String(contacts.selectedId))
                }
                C.Button {
                    objectName: "deleteContact"
                    text: qsTr("Delete")
                    icon.name: "delete"
                    enabled: contacts.rowSelected
                    onClicked: {
                        deleteContactDialog.itemId = contacts.rowSelected ? String(contacts.selectedId) : ""
                        deleteContactDialog.open()
                    }
                }
                Item {
                    Layout.fillWidth: true
                }
            }

            Loader {
                id: contactsLoader

                objectName: "contactsLoader"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: 300
                active: false

                sourceComponent: Table.TableViewControl {
                    objectName: "contactsTable"
                    model: root.editModel.contactsModel
                    pagerEnabled: true
                    onRowDoubleClicked: itemId => contacts.openEditor(itemId)
                    onError: errorString => root.editModel.error(errorString)
                }
            }

            Dialogs.DeleteDialog {
                id: deleteContactDialog

                objectName: "deleteContactDialog"
                parent: Controls.Overlay.overlay
                onAccepted: root.editModel.deleteContact(itemId)
            }

            C.Popup {
                id: contactPopup

                objectName: "contactPopup"
                parent: Controls.Overlay.overlay
                anchors.centerIn: parent
                modal: true
                focus: true
                width: 400
                height: 300
                // The style's own paddings would push the editor out of the popup.
                leftPadding: 0
                rightPadding: 0
                topPadding: 0
                bottomPadding: 0
                onClosed: contactEditor.source = ""

                contentItem: Loader {
                    id: contactEditor

                    objectName: "contactEditor"

                    onLoaded: {
                        item.width = Qt.binding(function() { return contactPopup.width })
                        item.height = Qt.binding(function() { return contactPopup.height })
                    }
                }

                Connections {
                    target: contactEditor.item
                    ignoreUnknownSignals: true

                    function onClose() {
                        contactPopup.close()
                    }

                    function onSaved() {
                        if (contactsLoader.item)
                            contactsLoader.item.load()
                    }
                }
            }
        }
    }

    // Picks a stored location for the main or the billing address.
    C.Popup {
        id: addressSearch

        // Which address block the chosen location fills.
        property bool isBilling: false

        objectName: "addressSearchPopup"
        anchors.centerIn: parent
        modal: true
        focus: true
        width: 700
        height: 400
        leftPadding: 0
        rightPadding: 0
        topPadding: 0
        bottomPadding: 0
        onAboutToShow: root.reportPopup(true, 700, 400)
        onOpened: locations.show()
        onAboutToHide: root.reportPopup(false, 0, 0)

        Shell.TableViewPage {
            id: locations

            objectName: "locationsSearch"
            anchors.fill: parent
            margins: 0
            exportEnabled: false
            columnsEnabled: false
            importButtonVisible: false
            addButtonVisible: false
            editButtonVisible: false
            deleteButtonVisible: false
            tableModel: TablesFactory.model("locations", null, "", locations)
            onRowDoubleClicked: itemId => {
                root.editModel.fillLocationData(itemId, addressSearch.isBilling)
                addressSearch.close()
            }
        }
    }
}
