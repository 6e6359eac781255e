import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.dialogs 1.0
import tms.enums 1.0
import tms.models 1.0
import tms.utils 1.0
import tms.validators 1.0 as Validators
import "../../components" as C
import "../../components/dialogs" as Dialogs
import "../../components/table" as Table
import "tabs" as Tabs
import "qrc:///qml/helpers/settlementfiles.js" as SettlementFiles

// One outside carrier: profile, billing and rating, registration numbers and
// flags on the General tab; its files, contacts, insurance policies, charges,
// settlements and comments on the record tabs. Contacts, insurance and charges
// are edited in small pop-ups; a settlement is opened, viewed, saved or e-mailed
// from its tab; the menu lists the carrier's orders.
EditPage {
    id: root

    readonly property bool hasId: editModel.itemId !== ""
    readonly property Item emailPage: settlements.emailPage

    // The file name proposed for a settlement's document (see settlementfiles.js).
    function settlementFileName(id, carrierName, dateCell) {
        return SettlementFiles.fileName(id, carrierName, dateCell)
    }

    // The proposed name of the selected settlement, from the Name field and the
    // list's date column (found by name, in any letter case).
    function settlementName() {
        return settlements.fileName()
    }

    // A record tab's click: its content is made on the first click; every click reloads it.
    function openRecordTab(loader) {
        loader.active = true
        if (loader.item)
            loader.item.load()
    }

    // The Contacts, Insurance and Charges tabs: a button row over the table, the
    // record's editor in a pop-up and the delete confirmation.
    component RecordTab: ColumnLayout {
        id: tab

        // The prefix of the tab's object names.
        required property string key
        required property string editorName
        required property QtObject carrier
        required property QtObject tableModel
        property bool readOnly: false
        property int popupWidth: 400
        property int popupHeight: 370
        property int editorWidth: popupWidth
        property int editorHeight: popupHeight
        // What "Add" loads: no id at all, or the id that stands for a new record.
        property var newRecordId: undefined
        readonly property Item table: tableLoader.item
        readonly property var selectedId: table ? table.selectedId : undefined
        readonly property bool rowSelected: selectedId !== undefined && selectedId !== null && selectedId !== ""
        readonly property alias popup: popup
        readonly property Item editor: editorLoader.item

        signal deleteConfirmed(string id)

        function load() {
            tableLoader.active = true
            if (table)
                table.load()
        }

        // Opens the pop-up and loads the record id there (undefined: load() without an id).
        function openEditor(id) {
            popup.open()
            editorLoader.setSource("qrc:/qml/EditViewPage.qml", {"name": tab.editorName, "closeOnSave": true})
            const page = editorLoader.item
            if (!page || !page.editModel)
                return
            page.editModel.carrierId = tab.carrier.itemId
            if (id === undefined)
                page.load()
            else
                page.load(id)
        }

        objectName: key + "Page"
        spacing: 5

        RowLayout {
            Layout.fillWidth: true
            enabled: tab.table !== null
            spacing: 5

            C.Button {
                objectName: tab.key + "Add"
                text: qsTr("Add")
                icon.name: "add"
                onClicked: tab.openEditor(tab.newRecordId)
            }
            C.Button {
                objectName: tab.key + "Edit"
                text: tab.readOnly ? qsTr("View") : qsTr("Edit")
                icon.name: tab.readOnly ? "view" : "edit"
                rights: Rights.CarrierView
                enabled: tab.rowSelected
                onClicked: tab.openEditor(String(tab.selectedId))
            }
            C.Button {
                objectName: tab.key + "Delete"
                text: qsTr("Delete")
                icon.name: "delete"
                enabled: tab.rowSelected
                onClicked: {
                    deleteDialog.itemId = tab.rowSelected ? String(tab.selectedId) : ""
                    deleteDialog.open()
                }
            }
            Item {
                Layout.fillWidth: true
            }
        }

        Loader {
            id: tableLoader

            objectName: tab.key + "Loader"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 300
            active: false

            sourceComponent: Table.TableViewControl {
                objectName: tab.key + "Table"
                model: tab.tableModel
                pagerEnabled: true
                onRowDoubleClicked: itemId => tab.openEditor(String(itemId))
            }
        }

        Dialogs.DeleteDialog {
            id: deleteDialog

            objectName: tab.key + "DeleteDialog"
            parent: Controls.Overlay.overlay
            onAccepted: tab.deleteConfirmed(itemId)
        }

        C.Popup {
            id: popup

            objectName: tab.key + "Popup"
            parent: Controls.Overlay.overlay
            x: parent ? Math.round((parent.width - width) / 2) : 0
            y: parent ? Math.round((parent.height - height) / 2) : 0
            modal: true
            focus: true
            width: tab.popupWidth
            height: tab.popupHeight
            // The style's own paddings would push the editor out of the pop-up.
            leftPadding: 0
            rightPadding: 0
            topPadding: 0
            bottomPadding: 0
            onClosed: editorLoader.source = ""

            contentItem: Item {
                Loader {
                    id: editorLoader

                    objectName: tab.key + "Editor"
                    anchors.centerIn: parent
                    width: tab.editorWidth
                    height: tab.editorHeight

                    // The editor page sizes itself to its window; here it takes the pop-up's room.
                    onLoaded: {
                        item.width = Qt.binding(function() { return tab.editorWidth })
                        item.height = Qt.binding(function() { return tab.editorHeight })
                    }
                }
            }

            Connections {
                target: editorLoader.item
                ignoreUnknownSignals: true

                function onClose() {
                    popup.close()
                }

                function onSaved() {
                    if (tab.table)
                        tab.table.load()
                }
            }
        }
    }

    analyticsName: "Carrier"
    // The two columns share what the window gives alike; its narrowest still holds them.
    implicitWidth: 640
    extraMenu: Item {
        function popup() {
            menu.popup()
        }

        Controls.Menu {
            id: menu

            // The holder item has no place in the window: the menu opens over the page.
            parent: root

            objectName: "carrierMenu"

            C.MenuItem {
                objectName: "ordersMenuItem"
                text: qsTr("Orders")
                toolTipText: qsTr("Show the list of Orders for this Carrier")
                enabled: root.hasId && Rights.hasRight(Rights.OrderView)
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
            enabled: root.hasId
            counter: root.editModel.filesModel.totalCount
            onClicked: {
                filesLoader.active = true
                if (filesLoader.item)
                    filesLoader.item.table.load()
            }
        }
        TabPanelElement {
            objectName: "contactsTab"
            text: qsTr("Contacts")
            iconName: "inspection"
            enabled: root.hasId
            counter: root.editModel.contactsModel.totalCount
            onClicked: contacts.load()
        }
        TabPanelElement {
            objectName: "insuranceTab"
            text: qsTr("Insurance")
            iconName: "insurance"
            enabled: root.hasId
            counter: root.editModel.insuranceModel.totalCount
            onClicked: insurance.load()
        }
        TabPanelElement {
            objectName: "chargesTab"
            text: qsTr("Charges")
            iconName: "tab_charges"
            enabled: root.hasId
            counter: root.editModel.chargesModel.totalCount
            onClicked: charges.load()
        }
        TabPanelElement {
            objectName: "settlementsTab"
            text: qsTr("Settlements")
            iconName: "settlement"
            enabled: root.hasId
            visible: Rights.hasRight(Rights.SettlementView)
            counter: root.editModel.settlementsModel.totalCount
            onClicked: settlements.loadTable()
        }
        TabPanelElement {
            objectName: "commentsTab"
            text: qsTr("Comments")
            iconName: "tab_comments"
            enabled: root.hasId
            counter: root.editModel.commentsModel.totalCount
            onClicked: {
                commentsLoader.active = true
                if (commentsLoader.item)
                    commentsLoader.item.table.load()
            }
        }
    }

    StackLayout {
        objectName: "carrierStack"
        width: parent.width
        currentIndex: root.tabPanel ? root.tabPanel.currentIndex : 0

        RowLayout {
            id: general

            objectName: "generalTab"
            spacing: 10

            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                Layout.fillWidth: true
                Layout.preferredWidth: 1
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
                }

                C.ExpandingGroupBox {
                    title: qsTr("Profile")
                    Layout.fillWidth: true

                    GridLayout {
                        anchors.fill: parent
                        columns: 2
                        columnSpacing: 10

                        C.Label {
                            text: qsTr("Name*")
                            toolTipText: qsTr("Carrier's name; can be the same as the legal name")
                        }
                        C.TextField {
                            id: nameField

                            objectName: "name"
                            Layout.fillWidth: true
                            mandatory: true
                            maximumLength: 100
                            bindingTarget: root.editModel
                            bindingProperty: "name"
                        }

                        C.Label {
                            text: qsTr("Address*")
                        }
                        C.TextField {
                            objectName: "address"
                            Layout.fillWidth: true
                            mandatory: true
                            maximumLength: 100
                            bindingTarget: root.editModel
                            bindingProperty: "address"
                        }

                        C.Label {
                            text: qsTr("Country*")
                        }
                        C.CountryTextField {
                            id: countryField

                            objectName: "country"
                            Layout.fillWidth: true
                            mandatory: true
                            bindingTarget: root.editModel
                            bindingProperty: "country"
                        }

                        C.Label {
                            text: qsTr("City* / State*")
                        }
                        RowLayout {
                            Layout.fillWidth: true

                            C.TextField {
                                id: cityField

                                objectName: "city"
                                Layout.fillWidth: true
                                mandatory: true
                                maximumLength: 50
                                bindingTarget: root.editModel
                                bindingProperty: "city"
                            }
                            C.TextField {
                                id: stateField

                                objectName: "state"
                                Layout.preferredWidth: 50
                                Layout.maximumWidth: 50
                                mandatory: true
                                noUpper: false
                                validator: RegularExpressionValidator {
                                    regularExpression: /[A-Za-z]{2}/
                                }
                                bindingTarget: root.editModel
                                bindingProperty: "state"
                            }
                        }

                        C.Label {
                            text: qsTr("Zip*")
                        }
                        C.ZipTextField {
                            objectName: "zip"
                            Layout.fillWidth: true
                            mandatory: true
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
                            text: qsTr("Website")
                            toolTipText: qsTr("The Carrier's website")
                        }
                        C.WebUrlField {
                            objectName: "website"
                            Layout.fillWidth: true
                            maximumLength: 100
                            bindingTarget: root.editModel
                            bindingProperty: "website"
                        }

                        C.Label {
                            text: qsTr("ELD Provider")
                            toolTipText: qsTr("The Carrier's ELD provider")
                        }
                        C.ComboBox {
                            objectName: "eldProvider"
                            Layout.fillWidth: true
                            editable: true
                            maximumLength: 20
                            model: ["", "Motive", "Samsara", "Rovilo", "TrackEnsure", "Alfa ELD", "Swift ELD"]
                            bindingTarget: root.editModel
                            bindingProperty: "eldProvider"
                            Component.onCompleted: {
                                if (indicator)
                                    indicator.height = Qt.binding(function() { return height })
                            }
                        }

                        C.Label {
                            text: qsTr("TMS Provider")
                            toolTipText: qsTr("The Carrier's TMS Provider")
                        }
                        C.TextField {
                            objectName: "tmsProvider"
                            Layout.fillWidth: true
                            maximumLength: 20
                            noUpper: true
                            bindingTarget: root.editModel
                            bindingProperty: "tmsProvider"
                        }

                        C.Label {
                            text: qsTr("Phone Number")
                            toolTipText: qsTr("Carrier's phone number")
                        }
                        C.PhoneNumberField {
                            objectName: "phoneNumber"
                            Layout.fillWidth: true
                            maximumLength: 50
                            bindingTarget: root.editModel
                            bindingProperty: "phoneNumber"
                        }

                        C.Label {
                            text: qsTr("Fax")
                            toolTipText: qsTr("Carrier's fax number")
                        }
                        C.PhoneNumberField {
                            objectName: "faxNumber"
                            Layout.fillWidth: true
                            maximumLength: 50
                            bindingTarget: root.editModel
                            bindingProperty: "faxNumber"
                        }

                        C.Label {
                            text: qsTr("Email")
                            toolTipText: qsTr("Carrier's  email")
                        }
                        C.TextField {
                            objectName: "email"
                            Layout.fillWidth: true
                            maximumLength: 100
                            noUpper: true
                            validator: Validators.EmailValidator {}
                            bindingTarget: root.editModel
                            bindingProperty: "email"
                        }

                        C.Label {
                            objectName: "macropointCarrierIdLabel"
                            visible: macropointField.visible
                            text: qsTr("Macropoint Carrier ID")
                        }
                        C.TextField {
                            id: macropointField

                            objectName: "macropointCarrierId"
                            Layout.fillWidth: true
                            visible: root.editModel.macropointCarrierIdVisible
                            noUpper: true
                            bindingTarget: root.editModel
                            bindingProperty: "macropointCarrierId"
                        }
                    }
                }
            }

            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                spacing: 10

                // A narrow window wraps the row.
                Flow {
                    Layout.fillWidth: true
                    spacing: 10

                    C.CheckBox {
                        objectName: "f1099"
                        height: 30
                        text: qsTr("1099")
                        bindingTarget: root.editModel
                        bindingProperty: "f1099"
                    }
                    C.CheckBox {
                        objectName: "monitor"
                        height: 30
                        text: qsTr("Monitor ins.")
                        bindingTarget: root.editModel
                        bindingProperty: "monitor"
                    }
                    C.CheckBox {
                        objectName: "certInsOnFile"
                        height: 30
                        text: qsTr("Cert. ins. on file")
                        bindingTarget: root.editModel
                        bindingProperty: "certInsOnFile"
                    }
                    C.CheckBox {
                        objectName: "active"
                        height: 30
                        text: qsTr("Active")
                        bindingTarget: root.editModel
                        bindingProperty: "active"
                    }
                }

                C.ExpandingGroupBox {
                    title: qsTr("Billing & Rating")
                    Layout.fillWidth: true

                    GridLayout {
                        anchors.fill: parent
                        columns: 2
                        columnSpacing: 10

                        C.Label {
                            text: qsTr("Contract Date")
                            toolTipText: qsTr("Start date of the contract with the Carrier")
                        }
                        C.DateField {
                            objectName: "contractDate"
                            Layout.fillWidth: true
                            bindingTarget: root.editModel
                            bindingProperty: "contractDate"
                        }

                        C.Label {
                            text: qsTr("Days to Pay")
                        }
                        C.TextField {
                            objectName: "daysToPay"
                            Layout.fillWidth: true
                            validator: RegularExpressionValidator {
                                regularExpression: /0|[1-9][0-9]{0,8}/
                            }
                            bindingTarget: root.editModel
                            bindingProperty: "daysToPay"
                        }

                        C.Label {
                            text: qsTr("Factoring Company")
                            toolTipText: qsTr("Factoring Company of the Carrier")
                        }
                        C.TextField {
                            objectName: "factoringCompany"
                            Layout.fillWidth: true
                            maximumLength: 30
                            bindingTarget: root.editModel
                            bindingProperty: "factoringCompany"
                        }

                        C.Label {
                            text: qsTr("Credit Check Date")
                            toolTipText: qsTr("Date the Carrier's credit was last checked")
                        }
                        C.DateField {
                            objectName: "creditCheckDate"
                            Layout.fillWidth: true
                            bindingTarget: root.editModel
                            bindingProperty: "creditCheckDate"
                        }

                        C.Label {
                            text: qsTr("Safety Rating")
                            toolTipText: qsTr("Carrier's Safety Rating selected by user or pulled from Carrier 411")
                        }
                        C.ComboBox {
                            objectName: "safetyRating"
                            Layout.fillWidth: true
                            model: root.editModel.safetyRatingModel
                            bindingTarget: root.editModel
                            bindingProperty: "safetyRating"
                        }

                        C.Label {
                            text: qsTr("Safety Rating Date")
                            toolTipText: qsTr("Carrier's Safety Rating Date selected by user or pulled from Carrier 411")
                        }
                        C.DateField {
                            objectName: "safetyRatingDate"
                            Layout.fillWidth: true
                            bindingTarget: root.editModel
                            bindingProperty: "safetyRatingDate"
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
                            text: qsTr("Legal Name")
                            toolTipText: qsTr("Carrier's Legal Name")
                        }
                        C.TextField {
                            objectName: "legalName"
                            Layout.fillWidth: true
                            maximumLength: 100
                            bindingTarget: root.editModel
                            bindingProperty: "legalName"
                        }

                        C.Label {
                            text: qsTr("USDOT")
                            toolTipText: qsTr("Carrier's USDOT number. Up to 9 digits.")
                        }
                        C.TextField {
                            objectName: "usdot"
                            Layout.fillWidth: true
                            validator: RegularExpressionValidator {
                                regularExpression: /[0-9]{3,9}/
                            }
                            bindingTarget: root.editModel
                            bindingProperty: "usdot"
                        }

                        C.Label {
                            text: qsTr("MC Number")
                            toolTipText: qsTr("Carrier's MC Number, (if Carrier 411 integration is used,  will import Carrier's data via MC# search)")
                        }
                        C.TextField {
                            objectName: "mcNumber"
                            Layout.fillWidth: true
                            validator: RegularExpressionValidator {
                                regularExpression: /[0-9]{3,8}/
                            }
                            bindingTarget: root.editModel
                            bindingProperty: "mcNumber"
                        }

                        C.Label {
                            text: qsTr("SCAC")
                            toolTipText: qsTr("Carrier's Standard Carrier Alpha Code")
                        }
                        C.TextField {
                            objectName: "scac"
                            Layout.fillWidth: true
                            noUpper: false
                            placeholderText: "XXXX"
                            validator: RegularExpressionValidator {
                                regularExpression: /[a-zA-Z]{3,4}/
                            }
                            bindingTarget: root.editModel
                            bindingProperty: "scac"
                        }

                        C.Label {
                            text: qsTr("Tax ID")
                        }
                        C.TextField {
                            // The text length after the previous change.
                            property int direction: 0

                            objectName: "taxId"
                            Layout.fillWidth: true
                            maximumLength: 10
                            placeholderText: "XX-XXXXXXX"
                            validator: RegularExpressionValidator {
                                regularExpression: /[0-9]{2}-[0-9]{7}/
                            }
                            bindingTarget: root.editModel
                            bindingProperty: "taxId"
                            // Two digits typed get their dash; deleting back over it does not bring it back.
                            onTextChanged: {
                                if (text.length > direction && text.length === 2)
                                    text = text + "-"
                                direction = text.length
                            }
                        }
                    }
                }

                C.CheckBox {
                    objectName: "creditApproved"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.fillWidth: true
                    Layout.preferredHeight: 30
                    text: qsTr("Credit approved")
                    bindingTarget: root.editModel
                    bindingProperty: "creditApproved"
                }
            }
        }

        Loader {
            id: filesLoader

            objectName: "filesLoader"
            active: false

            sourceComponent: Table.FilesTableView {
                objectName: "filesView"
                tableModel: root.editModel.filesModel
                rights: Rights.CarrierView
                readOnly: root.readOnly
                onError: errorText => root.editModel.error(errorText)
            }
        }

        RecordTab {
            id: contacts

            key: "contacts"
            editorName: "carrier_contacts"
            carrier: root.editModel
            tableModel: root.editModel.contactsModel
            readOnly: root.readOnly
            popupWidth: 400
            popupHeight: 370
            onDeleteConfirmed: id => root.editModel.deleteContact(id)
        }

        RecordTab {
            id: insurance

            key: "insurance"
            editorName: "carrier_insurance"
            carrier: root.editModel
            tableModel: root.editModel.insuranceModel
            readOnly: root.readOnly
            popupWidth: 400
            popupHeight: 350
            onDeleteConfirmed: id => root.editModel.deleteInsurance(id)
        }

        RecordTab {
            id: charges

            key: "charges"
            editorName: "carrier_charges"
            carrier: root.editModel
            tableModel: root.editModel.chargesModel
            readOnly: root.readOnly
            popupWidth: 500
            popupHeight: 300
            editorWidth: 480
            editorHeight: 300
            newRecordId: 0
            onDeleteConfirmed: id => root.editModel.deleteCharge(id)
        }

        Tabs.SettlementsTab {
            id: settlements

            model: root.editModel
            ownerName: nameField.text
        }

        Loader {
            id: commentsLoader

            objectName: "commentsLoader"
            active: false

            sourceComponent: Table.CommentsTableView {
                objectName: "commentsView"
                tableModel: root.editModel.commentsModel
                scoreVisible: true
                actionDateVisible: true
                rights: Rights.CarrierView
                readOnly: root.readOnly
                onError: errorText => root.editModel.error(errorText)
            }
        }
    }
}
