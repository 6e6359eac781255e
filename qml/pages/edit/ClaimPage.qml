import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.enums 1.0
import tms.models 1.0
import tms.utils 1.0
import tms.validators 1.0 as Validators
import "../../components" as C
import "../../components/dialogs" as Dialogs
import "../../components/table" as Tables
import "../../components/tooltip" as Tips

// One insurance claim: its details, driver and equipment and the money on the
// General tab; its files, pictures, accidents, comments, contacts and the driver
// charges booked against it on tabs of their own, once the claim exists.
EditPage {
    id: root

    // A field that cannot change while charges are booked against the claim: the
    // area around it tells why when the pointer rests on it.
    component LockArea: MouseArea {
        id: area

        readonly property alias toolTip: tip

        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.NoButton
        enabled: d.locked

        Tips.ToolTip {
            id: tip

            visible: area.enabled && area.containsMouse
            delay: 500
            text: qsTr("User can't edit field when charge created.")
        }
    }

    analyticsName: "Claim"
    implicitWidth: 640

    tabPanelModel: TabPanelModel {
        TabPanelElement {
            text: qsTr("General")
            iconName: "tab_general"
        }
        TabPanelElement {
            text: qsTr("Files")
            iconName: "tab_files"
            enabled: d.exists
            counter: d.exists ? root.editModel.filesModel.totalCount : 0
            onClicked: d.show(filesLoader)
        }
        TabPanelElement {
            text: qsTr("Pictures")
            iconName: "tab_photos"
            enabled: d.exists
            forceSendAnalitycs: true
            counter: d.exists ? root.editModel.photosModel.totalCount : 0
            onClicked: d.show(photosLoader)
        }
        TabPanelElement {
            text: qsTr("Accidents")
            iconName: "accident"
            enabled: d.exists
            counter: d.exists ? root.editModel.accidentsModel.totalCount : 0
            onClicked: d.show(accidentsLoader)
        }
        TabPanelElement {
            text: qsTr("Comments")
            iconName: "tab_comments"
            enabled: d.exists
            counter: d.exists ? root.editModel.commentsModel.totalCount : 0
            onClicked: d.show(commentsLoader)
        }
        TabPanelElement {
            text: qsTr("Contacts")
            iconName: "inspection"
            enabled: d.exists
            counter: d.exists ? root.editModel.contactsModel.totalCount : 0
            onClicked: d.show(contactsLoader)
        }
        TabPanelElement {
            text: qsTr("Charges")
            iconName: "charges"
            enabled: d.exists
            counter: d.exists ? root.editModel.chargesModel.totalCount : 0
            onClicked: d.show(chargesLoader)
        }
    }

    QtObject {
        id: d

        readonly property bool exists: root.editModel.itemId !== ""
        readonly property QtObject fields: root.editModel.fieldsModel
        readonly property bool locked: root.editModel.countCharges !== 0
        readonly property var amountIds: ["AmountPaid", "AmountClaimed", "AmountPaidByOO", "AmountPaidByIC",
            "AmountPaidByAP", "AmountDeclined", "AmountSalvaged", "AmountSubrogated"]
        readonly property bool anyAmountShown: {
            fields
            return amountIds.some(function(id) { return shown(id) })
        }
        readonly property bool anyAmountRequired: {
            fields
            return amountIds.some(function(id) { return required(id) })
        }
        readonly property bool amountsEnabled: typeOfLoss.currentIndex > 0
        // The charge being edited was loaded as new through Add.
        property bool newCharge: false

        function shown(id) {
            return fields.isVisible(id)
        }
        function required(id) {
            return fields.isRequired(id)
        }
        function label(base, mandatory) {
            return mandatory ? base + "*" : base
        }
        function selected(id) {
            return id !== undefined && id !== null && id !== ""
        }
        // Creates the tab's view on its first click and reloads it on every click.
        function show(loader) {
            loader.active = true
            const view = loader.item
            if (!view)
                return
            if (typeof view.load === "function")
                view.load()
            else
                view.table.load()
        }
        // An order's value as the model takes it: "" for nothing, 0 or false.
        function orderValue(name) {
            const value = order.helper.fieldValue(name)
            if (value === undefined || value === null || value === false || value === 0 || value === "0")
                return ""
            return String(value)
        }
        function openAccident(id) {
            if (!selected(id))
                return
            const window = WindowFactory.editViewWindow("accidents", String(id), root)
            if (!window)
                return
            window.page.parentAnalyticName = root.analyticsName + "/" + root.tabAnalyticsName
            window.page.saved.connect(root.editModel.accidentsModel.select)
            WindowFactory.showWindow(window)
        }
        // The embedded editor of a popup, created afresh on each opening.
        function openEditor(popup, loader, name) {
            popup.open()
            loader.setSource("qrc:/qml/EditViewPage.qml", {"name": name, "closeOnSave": true})
            const page = loader.item
            return page && page.editModel ? page : null
        }
        function editContact(id) {
            const page = openEditor(contactPopup, contactEditor, "claim_contacts")
            if (!page)
                return
            page.editModel.claimId = root.editModel.itemId
            page.load(id === undefined ? "" : String(id))
        }
        function addCharge() {
            const page = openEditor(chargePopup, chargeEditor, "driver_charges")
            if (!page)
                return
            newCharge = true
            page.editModel.page = DriverChargePage.Claim
            // A new charge keeps the driver and the owner switch but resets the
            // invoicing company and the claim: those two are set after loading.
            page.editModel.driverId = root.editModel.driverId
            page.editModel.ownerChargeEnabled = root.editModel.payToOwner
            page.load()
            page.editModel.invoicingCompany = root.editModel.companyId
            page.editModel.claimId = root.editModel.itemId
        }
        function editCharge(id) {
            const page = openEditor(chargePopup, chargeEditor, "driver_charges")
            if (!page)
                return
            newCharge = false
            page.editModel.page = DriverChargePage.Claim
            page.editModel.driverId = root.editModel.driverId
            page.load(String(id))
        }
        // The editor window makes room for the charge popup while it is shown.
        function tellEditor(opened, width, height) {
            let editor = root.parent
            while (editor && (editor.popupOpened === undefined || editor.editModel === undefined))
                editor = editor.parent
            if (editor)
                editor.popupOpened(opened, width, height)
        }
    }

    StackLayout {
        anchors.fill: parent
        anchors.rightMargin: 3
        currentIndex: root.tabPanel ? root.tabPanel.currentIndex : 0

        // The General tab scrolls in a window too small for all of its fields.
        Flickable {
            id: generalScroll

            objectName: "generalScroll"
            clip: true
            contentWidth: width
            contentHeight: general.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            Controls.ScrollBar.vertical: Controls.ScrollBar {}

        ColumnLayout {
            id: general

            objectName: "generalTab"
            width: generalScroll.width - 12
            height: Math.max(implicitHeight, generalScroll.height)
            spacing: 10

            RowLayout {
                spacing: 10

                C.Label {
                    text: qsTr("ID")
                }
                C.TextField {
                    objectName: "itemId"
                    Layout.preferredWidth: 195
                    isReadOnly: true
                    readOnly: true
                    text: root.editModel.itemId
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 10

                Controls.GroupBox {
                    objectName: "detailsBox"
                    Layout.alignment: Qt.AlignTop
                    Layout.fillWidth: true
                    Layout.preferredWidth: 300
                    title: qsTr("Claim Details")

                    GridLayout {
                        anchors.fill: parent
                        columns: 2
                        columnSpacing: 10
                        rowSpacing: 3

                        C.Label {
                            text: qsTr("Status*")
                        }
                        C.ComboBox {
                            id: status

                            objectName: "status"
                            Layout.fillWidth: true
                            mandatory: true
                            model: root.editModel.statusModel
                            textRole: "text"
                            valueRole: "value"
                            bindingTarget: root.editModel
                            bindingProperty: "status"
                        }

                        C.Label {
                            objectName: "typeOfLossLabel"
                            visible: typeOfLoss.visible
                            text: d.label(qsTr("Type of Loss"), typeOfLoss.mandatory)
                        }
                        C.ComboBox {
                            id: typeOfLoss

                            objectName: "typeOfLoss"
                            Layout.fillWidth: true
                            visible: d.shown("TypeOfLoss") || d.anyAmountShown
                            mandatory: d.required("TypeOfLoss") || d.anyAmountRequired
                            model: root.editModel.typeModel
                            textRole: "text"
                            valueRole: "value"
                            bindingTarget: root.editModel
                            bindingProperty: "typeOfLoss"
                        }

                        C.Label {
                            text: qsTr("File #*")
                        }
                        C.TextField {
                            objectName: "caseNumber"
                            Layout.fillWidth: true
                            mandatory: true
                            maximumLength: 50
                            bindingTarget: root.editModel
                            bindingProperty: "caseNumber"
                        }

                        C.Label {
                            visible: dateOfLost.visible
                            text: d.label(qsTr("Date of Loss"), dateOfLost.mandatory)
                        }
                        C.DateField {
                            id: dateOfLost

                            objectName: "dateOfLost"
                            Layout.fillWidth: true
                            visible: d.shown("DateOfLoss")
                            mandatory: d.required("DateOfLoss")
                            type: Validators.DateTimeValidator.DateTime
                            bindingTarget: root.editModel
                            bindingProperty: "dateOfLost"
                        }

                        C.Label {
                            visible: fileNumber.visible
                            text: d.label(qsTr("3rd Party Claim #"), fileNumber.mandatory)
                        }
                        C.TextField {
                            id: fileNumber

                            objectName: "fileNumber"
                            Layout.fillWidth: true
                            visible: d.shown("3PartyClaimNumber")
                            mandatory: d.required("3PartyClaimNumber")
                            maximumLength: 50
                            bindingTarget: root.editModel
                            bindingProperty: "fileNumber"
                        }

                        C.Label {
                            visible: claimant.visible
                            text: d.label(qsTr("Claimant Name"), claimant.mandatory)
                        }
                        C.SearchTextField {
                            id: claimant

                            objectName: "claimant"
                            Layout.fillWidth: true
                            visible: d.shown("ClaimantName")
                            mandatory: d.required("ClaimantName")
                            table: "vendors"
                            field: "name"
                            bindingTarget: root.editModel
                            bindingProperty: "claimantId"
                        }

                        C.Label {
                            visible: broker.visible
                            text: qsTr("Broker")
                        }
                        C.SearchTextField {
                            id: broker

                            objectName: "broker"
                            Layout.fillWidth: true
                            visible: d.shown("Broker")
                            readOnly: true
                            addButtonVisible: false
                            table: "customers"
                            field: "name"
                            bindingTarget: root.editModel
                            bindingProperty: "broker"
                        }

                        C.Label {
                            visible: location.visible
                            text: d.label(qsTr("Location of Loss"), location.mandatory)
                        }
                        C.SearchTextField {
                            id: location

                            objectName: "location"
                            Layout.fillWidth: true
                            visible: d.shown("LocationsOfLoss")
                            mandatory: d.required("LocationsOfLoss")
                            table: "locations"
                            field: "name"
                            bindingTarget: root.editModel
                            bindingProperty: "locationId"
                        }

                        C.CheckBox {
                            id: towing

                            objectName: "towing"
                            visible: d.shown("Towing")
                            text: qsTr("Towing")
                            mandatory: d.required("Towing")
                            enabled: !mandatory
                            bindingTarget: root.editModel
                            bindingProperty: "towing"
                        }
                        C.CheckBox {
                            objectName: "preventable"
                            text: qsTr("Preventable")
                            bindingTarget: root.editModel
                            bindingProperty: "preventable"
                        }

                        C.Label {
                            objectName: "towingCompanyLabel"
                            visible: towingCompany.visible
                            enabled: towing.checked
                            text: d.label(qsTr("Towing Company"), towingCompany.mandatory)
                        }
                        C.SearchTextField {
                            id: towingCompany

                            objectName: "towingCompany"
                            Layout.fillWidth: true
                            visible: d.shown("Towing")
                            mandatory: towing.checked
                            enabled: mandatory
                            table: "vendors"
                            field: "name"
                            bindingTarget: root.editModel
                            bindingProperty: "towingCompanyId"
                        }

                        C.Label {
                            objectName: "towingLocationLabel"
                            visible: towingLocation.visible
                            enabled: towing.checked
                            text: d.label(qsTr("Towing Location"), towingLocation.mandatory)
                        }
                        C.SearchTextField {
                            id: towingLocation

                            objectName: "towingLocation"
                            Layout.fillWidth: true
                            visible: d.shown("Towing")
                            mandatory: towing.checked
                            enabled: mandatory
                            table: "locations"
                            field: "name"
                            bindingTarget: root.editModel
                            bindingProperty: "towingLocationId"
                        }
                    }
                }

                ColumnLayout {
                    Layout.alignment: Qt.AlignTop
                    Layout.fillWidth: true
                    Layout.preferredWidth: 300
                    spacing: 10

                    Controls.GroupBox {
                        id: equipmentBox

                        readonly property bool anyShown: d.shown("Company") || d.shown("OrderId")
                                                         || d.shown("InvoiceNumber") || d.shown("Truck")
                                                         || d.shown("Trailer") || d.shown("Driver")
                                                         || d.shown("Coordinator")

                        objectName: "equipmentBox"
                        Layout.fillWidth: true
                        Layout.preferredHeight: anyShown ? implicitHeight : 0
                        Layout.preferredWidth: anyShown ? implicitWidth : 0
                        opacity: anyShown ? 1 : 0
                        title: qsTr("Driver & Equipment")

                        GridLayout {
                            anchors.fill: parent
                            columns: 2
                            columnSpacing: 10
                            rowSpacing: 3

                            C.Label {
                                visible: company.visible
                                text: d.label(qsTr("Company"), company.mandatory)
                            }
                            C.SearchTextField {
                                id: company

                                objectName: "company"
                                Layout.fillWidth: true
                                visible: d.shown("Company")
                                mandatory: d.required("Company")
                                table: "companies"
                                field: "name"
                                bindingTarget: root.editModel
                                bindingProperty: "companyId"
                            }

                            C.Label {
                                visible: orderArea.visible
                                text: d.label(qsTr("Order ID"), order.mandatory)
                            }
                            Item {
                                id: orderArea

                                objectName: "orderArea"
                                Layout.fillWidth: true
                                implicitHeight: order.implicitHeight
                                visible: d.shown("OrderId")

                                C.ExtraDataSearchTextField {
                                    id: order

                                    objectName: "order"
                                    anchors.left: parent.left
                                    anchors.right: parent.right
                                    enabled: !d.locked
                                    mandatory: d.required("OrderId")
                                    table: "orders"
                                    field: "id"
                                    extraFields: ["driverId", "coDriverId", "truckId", "trailerId", "planningUserId",
                                        "invoiceNumber", "billCustomerId"]
                                    bindingTarget: root.editModel
                                    bindingProperty: "orderId"
                                    onHandleRelatedFields: {
                                        if (root.editModel.loading || itemId === "" || itemId === "0")
                                            return
                                        root.editModel.setOrderInfo(d.orderValue("driverId"), d.orderValue("coDriverId"),
                                                                    d.orderValue("truckId"), d.orderValue("trailerId"),
                                                                    d.orderValue("planningUserId"),
                                                                    d.orderValue("invoiceNumber"),
                                                                    d.orderValue("billCustomerId"))
                                    }
                                }
                                LockArea {
                                    objectName: "orderLock"
                                }
                            }

                            C.Label {
                                visible: invoiceNumber.visible
                                text: qsTr("Invoice #")
                            }
                            C.TextField {
                                id: invoiceNumber

                                objectName: "invoiceNumber"
                                Layout.fillWidth: true
                                visible: d.shown("InvoiceNumber")
                                isReadOnly: true
                                readOnly: true
                                text: root.editModel.invoiceNumber
                            }

                            C.Label {
                                visible: truckArea.visible
                                text: d.label(qsTr("Truck"), truck.mandatory)
                            }
                            Item {
                                id: truckArea

                                objectName: "truckArea"
                                Layout.fillWidth: true
                                implicitHeight: truck.implicitHeight
                                visible: d.shown("Truck")

                                C.SearchTextField {
                                    id: truck

                                    objectName: "truck"
                                    anchors.left: parent.left
                                    anchors.right: parent.right
                                    enabled: !d.locked
                                    mandatory: d.required("Truck")
                                    table: "trucks"
                                    field: "unitNumber"
                                    bindingTarget: root.editModel
                                    bindingProperty: "truckId"
                                }
                                LockArea {
                                    objectName: "truckLock"
                                }
                            }

                            C.Label {
                                visible: trailerArea.visible
                                text: d.label(qsTr("Trailer"), trailer.mandatory)
                            }
                            Item {
                                id: trailerArea

                                objectName: "trailerArea"
                                Layout.fillWidth: true
                                implicitHeight: trailer.implicitHeight
                                visible: d.shown("Trailer")

                                C.SearchTextField {
                                    id: trailer

                                    objectName: "trailer"
                                    anchors.left: parent.left
                                    anchors.right: parent.right
                                    enabled: !d.locked
                                    mandatory: d.required("Trailer")
                                    table: "trailers"
                                    field: "unitNumber"
                                    bindingTarget: root.editModel
                                    bindingProperty: "trailerId"
                                }
                                LockArea {
                                    objectName: "trailerLock"
                                }
                            }

                            C.Label {
                                visible: driverArea.visible
                                text: d.label(qsTr("Driver"), driver.mandatory)
                            }
                            Item {
                                id: driverArea

                                objectName: "driverArea"
                                Layout.fillWidth: true
                                implicitHeight: driver.implicitHeight
                                visible: d.shown("Driver")

                                C.SearchTextField {
                                    id: driver

                                    objectName: "driver"
                                    anchors.left: parent.left
                                    anchors.right: parent.right
                                    enabled: !d.locked
                                    mandatory: d.required("Driver")
                                    table: "drivers"
                                    field: "driverFullName"
                                    bindingTarget: root.editModel
                                    bindingProperty: "driverId"
                                }
                                LockArea {
                                    objectName: "driverLock"
                                }
                            }

                            C.Label {
                                visible: coordinator.visible
                                text: d.label(qsTr("Coordinator"), coordinator.mandatory)
                            }
                            C.SearchTextField {
                                id: coordinator

                                objectName: "coordinator"
                                Layout.fillWidth: true
                                visible: d.shown("Coordinator")
                                mandatory: d.required("Coordinator")
                                table: "users"
                                field: "name"
                                filterModel: TableFilterModel {
                                    TableFilterColumn {
                                        name: "type"
                                        operation: "="
                                        value: User.Dispatcher
                                    }
                                    TableFilterColumn {
                                        name: "systemUser"
                                        operation: "="
                                        value: true
                                    }
                                }
                                bindingTarget: root.editModel
                                bindingProperty: "coordinatorId"
                            }
                        }
                    }

                    Controls.GroupBox {
                        id: financialsBox

                        readonly property bool anyShown: d.shown("CheckNumber") || d.anyAmountShown

                        objectName: "financialsBox"
                        Layout.fillWidth: true
                        Layout.preferredHeight: anyShown ? implicitHeight : 0
                        Layout.preferredWidth: anyShown ? implicitWidth : 0
                        opacity: anyShown ? 1 : 0
                        title: qsTr("Financials")

                        GridLayout {
                            anchors.fill: parent
                            columns: 2
                            columnSpacing: 10
                            rowSpacing: 3

                            C.Label {
                                visible: checkNumber.visible
                                text: d.label(qsTr("Check Number"), checkNumber.mandatory)
                            }
                            C.TextField {
                                id: checkNumber

                                objectName: "checkNumber"
                                Layout.fillWidth: true
                                visible: d.shown("CheckNumber")
                                mandatory: d.required("CheckNumber")
                                maximumLength: 255
                                bindingTarget: root.editModel
                                bindingProperty: "checkNumber"
                            }

                            C.Label {
                                visible: amountPaid.visible
                                text: d.label(qsTr("Amount Paid"), amountPaid.mandatory)
                            }
                            C.MoneyField {
                                id: amountPaid

                                objectName: "amountPaid"
                                Layout.fillWidth: true
                                visible: d.shown("AmountPaid")
                                mandatory: d.required("AmountPaid")
                                enabled: d.amountsEnabled
                                type: Validators.MoneyValidator.Unsigned
                                bindingTarget: root.editModel
                                bindingProperty: "amountPaid"
                            }

                            C.Label {
                                visible: amountClaimed.visible
                                text: d.label(qsTr("Amount Claimed"), amountClaimed.mandatory)
                            }
                            C.MoneyField {
                                id: amountClaimed

                                objectName: "amountClaimed"
                                Layout.fillWidth: true
                                visible: d.shown("AmountClaimed")
                                mandatory: d.required("AmountClaimed")
                                enabled: d.amountsEnabled
                                type: Validators.MoneyValidator.Unsigned
                                bindingTarget: root.editModel
                                bindingProperty: "amountClaimed"
                            }

                            C.Label {
                                visible: amountPaidByOO.visible
                                text: d.label(qsTr("Amount Paid by O/O"), amountPaidByOO.mandatory)
                                toolTipText: qsTr("Amount Paid by Owner Operator")
                            }
                            C.MoneyField {
                                id: amountPaidByOO

                                objectName: "amountPaidByOO"
                                Layout.fillWidth: true
                                visible: d.shown("AmountPaidByOO")
                                mandatory: d.required("AmountPaidByOO")
                                enabled: d.amountsEnabled
                                type: Validators.MoneyValidator.Unsigned
                                bindingTarget: root.editModel
                                bindingProperty: "amountPaidByOO"
                            }

                            C.Label {
                                visible: amountPaidByIC.visible
                                text: d.label(qsTr("Amount Paid by IC"), amountPaidByIC.mandatory)
                                toolTipText: qsTr("Amount Paid by Insurance Company")
                            }
                            C.MoneyField {
                                id: amountPaidByIC

                                objectName: "amountPaidByIC"
                                Layout.fillWidth: true
                                visible: d.shown("AmountPaidByIC")
                                mandatory: d.required("AmountPaidByIC")
                                enabled: d.amountsEnabled
                                type: Validators.MoneyValidator.Unsigned
                                bindingTarget: root.editModel
                                bindingProperty: "amountPaidByIC"
                            }

                            C.Label {
                                visible: amountPaidByAP.visible
                                text: d.label(qsTr("Amount Paid by AP"), amountPaidByAP.mandatory)
                                toolTipText: qsTr("Amount Paid by Account Payable")
                            }
                            C.MoneyField {
                                id: amountPaidByAP

                                objectName: "amountPaidByAP"
                                Layout.fillWidth: true
                                visible: d.shown("AmountPaidByAP")
                                mandatory: d.required("AmountPaidByAP")
                                enabled: d.amountsEnabled
                                type: Validators.MoneyValidator.Unsigned
                                bindingTarget: root.editModel
                                bindingProperty: "amountPaidByAP"
                            }

                            C.Label {
                                visible: amountDeclined.visible
                                text: d.label(qsTr("Amount Declined"), amountDeclined.mandatory)
                            }
                            C.MoneyField {
                                id: amountDeclined

                                objectName: "amountDeclined"
                                Layout.fillWidth: true
                                visible: d.shown("AmountDeclined")
                                mandatory: d.required("AmountDeclined")
                                enabled: d.amountsEnabled
                                type: Validators.MoneyValidator.Unsigned
                                bindingTarget: root.editModel
                                bindingProperty: "amountDeclined"
                            }

                            C.Label {
                                visible: amountSalvaged.visible
                                text: d.label(qsTr("Amount Salvaged"), amountSalvaged.mandatory)
                            }
                            C.MoneyField {
                                id: amountSalvaged

                                objectName: "amountSalvaged"
                                Layout.fillWidth: true
                                visible: d.shown("AmountSalvaged")
                                mandatory: d.required("AmountSalvaged")
                                enabled: d.amountsEnabled
                                type: Validators.MoneyValidator.Unsigned
                                bindingTarget: root.editModel
                                bindingProperty: "amountSalvaged"
                            }

                            C.Label {
                                visible: amountSubrogated.visible
                                text: d.label(qsTr("Amount Subrogated"), amountSubrogated.mandatory)
                            }
                            C.MoneyField {
                                id: amountSubrogated

                                objectName: "amountSubrogated"
                                Layout.fillWidth: true
                                visible: d.shown("AmountSubrogated")
                                mandatory: d.required("AmountSubrogated")
                                enabled: d.amountsEnabled
                                type: Validators.MoneyValidator.Unsigned
                                bindingTarget: root.editModel
                                bindingProperty: "amountSubrogated"
                            }
                        }
                    }
                }
            }

            C.Label {
                visible: description.visible
                text: d.label(qsTr("Description"), description.mandatory)
            }
            C.TextArea {
                id: description

                objectName: "description"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: 30
                visible: d.shown("Description")
                mandatory: d.required("Description")
                maximumLength: 6000
                bindingTarget: root.editModel
                bindingProperty: "description"
            }
            // Without the description the groups stay at the top.
            Item {
                Layout.fillHeight: true
                visible: !description.visible
            }
        }
        }

        Loader {
            id: filesLoader

            active: false
            sourceComponent: Tables.FilesTableView {
                tableModel: root.editModel.filesModel
                rights: Rights.ClaimView
                readOnly: root.readOnly
                onError: function(errorText) { root.editModel.error(errorText, 1) }
            }
        }

        Loader {
            id: photosLoader

            active: false
            sourceComponent: Tables.PhotosTableView {
                tableModel: root.editModel.photosModel
                rights: Rights.ClaimView
                readOnly: root.readOnly
                onError: function(errorText) { root.editModel.error(errorText, 1) }
            }
        }

        Loader {
            id: accidentsLoader

            active: false
            sourceComponent: ColumnLayout {
                function load() {
                    accidentsTable.load()
                }

                spacing: 5

                RowLayout {
                    spacing: 5

                    C.Button {
                        objectName: "addAccident"
                        text: qsTr("Add")
                        icon.name: "add"
                        enabled: !root.readOnly
                        onClicked: accidentPicker.open()
                    }
                    C.Button {
                        objectName: "editAccident"
                        text: Rights.hasRight(Rights.AccidentsEdit) ? qsTr("Edit") : qsTr("View")
                        icon.name: Rights.hasRight(Rights.AccidentsEdit) ? "edit" : "view"
                        rights: Rights.ClaimView
                        enabled: d.selected(accidentsTable.selectedId)
                        onClicked: d.openAccident(accidentsTable.selectedId)
                    }
                    C.Button {
                        objectName: "removeAccident"
                        text: qsTr("Remove")
                        icon.name: "delete"
                        enabled: !root.readOnly && d.selected(accidentsTable.selectedId)
                        onClicked: {
                            removeAccidentDialog.itemId = String(accidentsTable.selectedId)
                            removeAccidentDialog.open()
                        }
                    }
                }

                Tables.TableViewControl {
                    id: accidentsTable

                    objectName: "accidentsTable"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    model: root.editModel.accidentsModel
                    pagerEnabled: true
                    onRowDoubleClicked: function(itemId) { d.openAccident(itemId) }
                }
            }
        }

        Loader {
            id: commentsLoader

            active: false
            sourceComponent: Tables.CommentsTableView {
                tableModel: root.editModel.commentsModel
                rights: Rights.ClaimView
                readOnly: root.readOnly
                onError: function(errorText) { root.editModel.error(errorText, 1) }
            }
        }

        Loader {
            id: contactsLoader

            active: false
            sourceComponent: ColumnLayout {
                function load() {
                    contactsTable.load()
                }

                spacing: 5

                RowLayout {
                    spacing: 5

                    C.Button {
                        objectName: "addContact"
                        text: qsTr("Add")
                        icon.name: "add"
                        enabled: !root.readOnly
                        onClicked: d.editContact()
                    }
                    C.Button {
                        objectName: "editContact"
                        text: root.readOnly ? qsTr("View") : qsTr("Edit")
                        icon.name: root.readOnly ? "view" : "edit"
                        rights: Rights.ClaimView
                        enabled: d.selected(contactsTable.selectedId)
                        onClicked: d.editContact(contactsTable.selectedId)
                    }
                    C.Button {
                        objectName: "deleteContact"
                        text: qsTr("Delete")
                        icon.name: "delete"
                        enabled: !root.readOnly && d.selected(contactsTable.selectedId)
                        onClicked: {
                            deleteContactDialog.itemId = String(contactsTable.selectedId)
                            deleteContactDialog.open()
                        }
                    }
                }

                Tables.TableViewControl {
                    id: contactsTable

                    objectName: "contactsTable"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    model: root.editModel.contactsModel
                    pagerEnabled: true
                    onRowDoubleClicked: function(itemId) {
                        if (d.selected(itemId))
                            d.editContact(itemId)
                    }
                }
            }
        }

        Loader {
            id: chargesLoader

            active: false
            sourceComponent: ColumnLayout {
                function load() {
                    chargesTable.load()
                }

                spacing: 5

                RowLayout {
                    spacing: 5

                    C.Button {
                        objectName: "addCharge"
                        text: qsTr("Add")
                        icon.name: "add"
                        enabled: !root.readOnly && root.editModel.companyId !== "" && root.editModel.driverId !== ""
                        onClicked: d.addCharge()
                    }
                    C.Button {
                        objectName: "editCharge"
                        text: root.readOnly ? qsTr("View") : qsTr("Edit")
                        icon.name: root.readOnly ? "view" : "edit"
                        rights: Rights.ClaimView
                        enabled: d.selected(chargesTable.selectedId)
                        onClicked: d.editCharge(chargesTable.selectedId)
                    }
                    C.Button {
                        objectName: "deleteCharge"
                        text: qsTr("Delete")
                        icon.name: "delete"
                        enabled: !root.readOnly && d.selected(chargesTable.selectedId)
                        onClicked: {
                            deleteChargeDialog.itemId = String(chargesTable.selectedId)
                            deleteChargeDialog.open()
                        }
                    }
                }

                Tables.TableViewControl {
                    id: chargesTable

                    objectName: "chargesTable"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    model: root.editModel.chargesModel
                    pagerEnabled: true
                    onRowDoubleClicked: function(itemId) {
                        if (d.selected(itemId))
                            d.editCharge(itemId)
                    }
                }
            }
        }
    }

    Dialogs.TableDialog {
        id: accidentPicker

        objectName: "accidentPicker"
        table: "accidents"
        field: "caseNumber"
        onIdAccepted: function(id) { root.editModel.addAccident(id) }
    }

    Dialogs.DeleteDialog {
        id: removeAccidentDialog

        objectName: "removeAccidentDialog"
        sendUpdateAnalyticsAction: true
        onAccepted: root.editModel.deleteAccident(itemId)
    }

    Dialogs.DeleteDialog {
        id: deleteContactDialog

        objectName: "deleteContactDialog"
        onAccepted: root.editModel.deleteContact(itemId)
    }

    Dialogs.DeleteDialog {
        id: deleteChargeDialog

        objectName: "deleteChargeDialog"
        onAccepted: root.editModel.deleteCharge(itemId)
    }

    C.Popup {
        id: contactPopup

        objectName: "contactPopup"
        parent: Controls.Overlay.overlay
        x: Math.round((parent.width - width) / 2)
        y: Math.round((parent.height - height) / 2)
        modal: true
        focus: true
        width: 400
        height: 280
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
                root.editModel.contactsModel.select()
            }
        }
    }

    C.Popup {
        id: chargePopup

        objectName: "chargePopup"
        parent: Controls.Overlay.overlay
        x: Math.round((parent.width - width) / 2)
        y: Math.round((parent.height - height) / 2)
        modal: true
        focus: true
        width: 700
        height: 380
        leftPadding: 0
        rightPadding: 0
        topPadding: 0
        bottomPadding: 0
        onAboutToShow: d.tellEditor(true, 700, 380)
        onAboutToHide: d.tellEditor(false, 0, 0)
        onClosed: chargeEditor.source = ""

        contentItem: Loader {
            id: chargeEditor

            objectName: "chargeEditor"

            onLoaded: {
                item.width = Qt.binding(function() { return chargePopup.width })
                item.height = Qt.binding(function() { return chargePopup.height })
            }
        }

        Connections {
            target: chargeEditor.item
            ignoreUnknownSignals: true

            function onClose() {
                chargePopup.close()
            }
            function onSaved() {
                // A charge created through Add locks the order and equipment at once.
                if (d.newCharge) {
                    d.newCharge = false
                    root.editModel.countCharges = root.editModel.countCharges + 1
                }
                root.editModel.chargesModel.select()
            }
        }
    }
}
