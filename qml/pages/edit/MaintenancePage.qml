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

// One maintenance of a truck or a trailer: dates, driver, unit, odometer and shop on
// the left, the invoice and its booking on the right; the driver charges raised for
// it and its files on tabs of their own, once the record exists.
EditPage {
    id: root

    analyticsName: "Maintenance"

    tabPanelModel: TabPanelModel {
        TabPanelElement {
            text: qsTr("General")
            iconName: "tab_general"
        }
        TabPanelElement {
            text: qsTr("Charges")
            iconName: "charges"
            enabled: d.exists
            counter: d.exists ? root.editModel.chargesModel.totalCount : 0
            onClicked: d.show(chargesLoader)
        }
        TabPanelElement {
            text: qsTr("Files")
            iconName: "tab_files"
            enabled: d.exists
            counter: d.exists ? root.editModel.filesModel.totalCount : 0
            onClicked: d.show(filesLoader)
        }
    }

    QtObject {
        id: d

        readonly property bool exists: root.editModel.itemId !== ""
        readonly property QtObject fields: root.editModel.fieldsModel
        readonly property bool locked: root.editModel.countCharges !== 0
        readonly property bool hasTruck: root.editModel.truckId !== ""
        readonly property bool hasTrailer: root.editModel.trailerId !== ""
        readonly property string lockedText: qsTr("User can't edit field when charge created.")
        // Whether the open charge editor was opened through Add.
        property bool addingCharge: false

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
            return id !== undefined && id !== null && id !== "" && String(id) !== "0"
        }
        function fieldValue(field, name) {
            const value = field.helper.fieldValue(name)
            return value === undefined || value === null ? "" : String(value)
        }
        // Creates the tab's table on its first click and reloads it on every click.
        function show(loader) {
            loader.active = true
            if (loader.item)
                loader.item.table.load()
        }
        function openChargeEditor() {
            chargePopup.open()
            chargeEditor.setSource("qrc:/qml/EditViewPage.qml", {"name": "driver_charges", "closeOnSave": true})
            const page = chargeEditor.item
            if (!page || !page.editModel)
                return null
            page.editModel.page = DriverChargePage.Maintenance
            return page
        }
        // The driver and the owner-charge permission survive the editor's load; the
        // invoicing company and the maintenance link are reset by it, so they follow.
        function addCharge() {
            const page = openChargeEditor()
            if (!page)
                return
            addingCharge = true
            page.editModel.driverId = root.editModel.driverId
            page.editModel.ownerChargeEnabled = root.editModel.payToOwner
            page.load("")
            page.editModel.invoicingCompany = root.editModel.invoiceCompanyId
            page.editModel.maintenanceId = root.editModel.itemId
        }
        function editCharge(id) {
            if (!selected(id))
                return
            const page = openChargeEditor()
            if (!page)
                return
            addingCharge = false
            page.editModel.driverId = root.editModel.driverId
            page.load(String(id))
        }
        function chargeSaved() {
            if (addingCharge) {
                root.editModel.countCharges = root.editModel.countCharges + 1
                addingCharge = false
            }
            root.editModel.chargesModel.select()
        }
    }

    component LockedField: Item {
        id: lockedField

        default property alias content: holder.data
        property string hoverName

        Layout.fillWidth: true
        implicitHeight: holder.childrenRect.height

        Item {
            id: holder

            anchors.left: parent.left
            anchors.right: parent.right
            height: childrenRect.height
        }
        MouseArea {
            id: hover

            objectName: lockedField.hoverName
            anchors.fill: parent
            enabled: d.locked
            visible: d.locked
            hoverEnabled: true
            acceptedButtons: Qt.NoButton
        }
        Tips.ToolTip {
            objectName: lockedField.hoverName + "ToolTip"
            visible: d.locked && hover.containsMouse
            text: d.lockedText
        }
    }

    StackLayout {
        anchors.fill: parent
        anchors.rightMargin: 3
        currentIndex: root.tabPanel ? root.tabPanel.currentIndex : 0

        ColumnLayout {
            objectName: "generalTab"
            spacing: 10

            RowLayout {
                spacing: 10

                C.Label {
                    text: qsTr("ID")
                }
                C.TextField {
                    objectName: "itemId"
                    Layout.preferredWidth: 150
                    isReadOnly: true
                    readOnly: true
                    text: root.editModel.itemId
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 10

                Controls.GroupBox {
                    objectName: "maintenanceBox"
                    Layout.alignment: Qt.AlignTop
                    Layout.fillWidth: true
                    Layout.preferredWidth: 300
                    title: qsTr("Maintenance")

                    GridLayout {
                        anchors.fill: parent
                        columns: 2
                        columnSpacing: 10
                        rowSpacing: 3

                        C.Label {
                            text: qsTr("Date From*")
                            toolTipText: qsTr("Date maintenance occurred")
                        }
                        C.DateField {
                            objectName: "dateFrom"
                            Layout.fillWidth: true
                            mandatory: true
                            type: Validators.DateTimeValidator.DateTime
                            bindingTarget: root.editModel
                            bindingProperty: "dateFrom"
                        }

                        C.Label {
                            text: qsTr("Date To")
                        }
                        C.DateField {
                            objectName: "dateTo"
                            Layout.fillWidth: true
                            type: Validators.DateTimeValidator.DateTime
                            bindingTarget: root.editModel
                            bindingProperty: "dateTo"
                        }

                        C.Label {
                            visible: driverHolder.visible
                            text: d.label(qsTr("Driver"), driver.mandatory)
                        }
                        LockedField {
                            id: driverHolder

                            hoverName: "driverHover"
                            visible: d.shown("Driver")

                            C.SearchTextField {
                                id: driver

                                objectName: "driver"
                                width: parent.width
                                enabled: !d.locked
                                mandatory: d.required("Driver")
                                table: "drivers"
                                field: "driverFullName"
                                bindingTarget: root.editModel
                                bindingProperty: "driverId"
                            }
                        }

                        C.Label {
                            text: d.label(qsTr("Truck"), truck.mandatory)
                            toolTipText: qsTr("Associated Truck")
                        }
                        LockedField {
                            hoverName: "truckHover"

                            C.SearchTextField {
                                id: truck

                                objectName: "truck"
                                width: parent.width
                                enabled: !d.locked && !d.hasTrailer
                                mandatory: !d.hasTrailer
                                table: "trucks"
                                field: "unitNumber"
                                extraFields: ["driverId"]
                                bindingTarget: root.editModel
                                bindingProperty: "truckId"
                                onFieldValuesChanged: root.editModel.updateDriverId(d.fieldValue(truck, "driverId"))
                            }
                        }

                        C.Label {
                            text: d.label(qsTr("Trailer"), trailer.mandatory)
                            toolTipText: qsTr("Associated Trailer")
                        }
                        LockedField {
                            hoverName: "trailerHover"

                            C.SearchTextField {
                                id: trailer

                                objectName: "trailer"
                                width: parent.width
                                enabled: !d.locked && !d.hasTruck
                                mandatory: !d.hasTruck
                                table: "trailers"
                                field: "unitNumber"
                                bindingTarget: root.editModel
                                bindingProperty: "trailerId"
                            }
                        }

                        C.Label {
                            visible: odometer.visible
                            text: d.label(qsTr("Odometer"), odometer.mandatory)
                            toolTipText: qsTr("Truck's odometer reading at time of maintenance")
                        }
                        C.TextField {
                            id: odometer

                            objectName: "odometer"
                            Layout.fillWidth: true
                            visible: d.shown("Odometer")
                            enabled: !d.hasTrailer
                            mandatory: !d.hasTrailer && d.required("Odometer")
                            validator: IntValidator {
                                bottom: odometer.mandatory ? 1 : 0
                                top: 99999999
                            }
                            bindingTarget: root.editModel
                            bindingProperty: "odometer"
                        }

                        C.Label {
                            text: qsTr("Shop")
                        }
                        C.SearchTextField {
                            id: shop

                            objectName: "shop"
                            Layout.fillWidth: true
                            table: "vendors"
                            field: "name"
                            extraFields: ["address", "city", "state", "zip", "country"]
                            bindingTarget: root.editModel
                            bindingProperty: "shop"
                            onFieldValuesChanged: root.editModel.updateShopAddress(
                                                      d.fieldValue(shop, "address"), d.fieldValue(shop, "city"),
                                                      d.fieldValue(shop, "state"), d.fieldValue(shop, "zip"),
                                                      d.fieldValue(shop, "country"))
                        }

                        C.Label {
                            Layout.alignment: Qt.AlignTop
                            text: qsTr("Address")
                        }
                        C.TextArea {
                            objectName: "address"
                            Layout.fillWidth: true
                            Layout.minimumHeight: 30
                            readOnly: true
                            text: root.editModel.address
                        }
                    }
                }

                ColumnLayout {
                    Layout.alignment: Qt.AlignTop
                    Layout.fillWidth: true
                    Layout.preferredWidth: 300
                    spacing: 0

                    Item {
                        Layout.preferredHeight: 30
                    }

                    Controls.GroupBox {
                        objectName: "financialsBox"
                        Layout.fillWidth: true
                        title: qsTr("Financials")

                        GridLayout {
                            anchors.fill: parent
                            columns: 2
                            columnSpacing: 10
                            rowSpacing: 3

                            C.Label {
                                visible: invoice.visible
                                text: d.label(qsTr("Invoice #"), invoice.mandatory)
                                toolTipText: qsTr("Invoice number")
                            }
                            C.TextField {
                                id: invoice

                                objectName: "invoiceNumber"
                                Layout.fillWidth: true
                                visible: d.shown("Invoice")
                                mandatory: d.required("Invoice")
                                bindingTarget: root.editModel
                                bindingProperty: "invoiceNumber"
                            }

                            C.Label {
                                visible: amount.visible
                                text: d.label(qsTr("Amount"), amount.mandatory)
                                toolTipText: qsTr("Maintenance amount")
                            }
                            C.MoneyField {
                                id: amount

                                objectName: "amount"
                                Layout.fillWidth: true
                                visible: d.shown("Amount")
                                mandatory: d.required("Amount")
                                type: amount.mandatory ? Validators.MoneyValidator.UnsignedPositive
                                                       : Validators.MoneyValidator.Unsigned
                                bindingTarget: root.editModel
                                bindingProperty: "amount"
                            }

                            C.Label {
                                text: d.label(qsTr("Expense Account"), account.mandatory)
                                toolTipText: qsTr("QuickBooks Expense Account")
                            }
                            C.SearchTextField {
                                id: account

                                objectName: "expenseAccount"
                                Layout.fillWidth: true
                                enabled: root.editModel.invoiceCompanyId !== ""
                                mandatory: company.text !== ""
                                table: "accounts"
                                field: "name"
                                filterModel: TableFilterModel {
                                    objectName: "accountFilter"

                                    TableFilterColumn {
                                        name: "companyId"
                                        operation: "="
                                        condition: "AND"
                                        value: root.editModel.invoiceCompanyId
                                    }
                                    TableFilterColumn {
                                        name: "accountType"
                                        operation: "IN"
                                        condition: "AND"
                                        value: ["Expense", "OtherExpense", "Income", "OtherIncome", "CostOfGoodsSold"]
                                    }
                                }
                                bindingTarget: root.editModel
                                bindingProperty: "expenseAccountId"
                            }

                            C.Label {
                                text: d.label(qsTr("Company"), company.mandatory)
                                toolTipText: qsTr("QuickBooks Invoicing Company")
                            }
                            C.SearchTextField {
                                id: company

                                objectName: "company"
                                Layout.fillWidth: true
                                mandatory: account.text !== ""
                                table: "companies"
                                field: "name"
                                bindingTarget: root.editModel
                                bindingProperty: "invoiceCompanyId"
                            }
                        }
                    }
                }
            }

            C.Label {
                text: qsTr("Description")
                toolTipText: qsTr("Maintenance Description")
            }
            C.TextArea {
                objectName: "description"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: 70
                maximumLength: 255
                bindingTarget: root.editModel
                bindingProperty: "description"
            }
        }

        Loader {
            id: chargesLoader

            active: false
            sourceComponent: ColumnLayout {
                readonly property alias table: chargesTable

                spacing: 5

                RowLayout {
                    objectName: "chargesToolbar"
                    spacing: 5

                    C.Button {
                        objectName: "addCharge"
                        text: qsTr("Add")
                        icon.name: "add"
                        enabled: !root.readOnly && root.editModel.invoiceCompanyId !== ""
                                 && root.editModel.driverId !== ""
                        onClicked: d.addCharge()
                    }
                    C.Button {
                        objectName: "editCharge"
                        text: root.readOnly ? qsTr("View") : qsTr("Edit")
                        icon.name: root.readOnly ? "view" : "edit"
                        rights: Rights.MaintenanceView
                        enabled: d.selected(chargesTable.selectedId)
                        onClicked: d.editCharge(chargesTable.selectedId)
                    }
                    C.Button {
                        objectName: "deleteCharge"
                        text: qsTr("Delete")
                        icon.name: "delete"
                        enabled: !root.readOnly && d.selected(chargesTable.selectedId)
                        onClicked: {
                            deleteChargeDialog.itemId = d.selected(chargesTable.selectedId)
                                    ? String(chargesTable.selectedId) : ""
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
                    onRowDoubleClicked: function(itemId) { d.editCharge(itemId) }
                }
            }
        }

        Loader {
            id: filesLoader

            active: false
            sourceComponent: Tables.FilesTableView {
                tableModel: root.editModel.filesModel
                rights: Rights.MaintenanceView
                readOnly: root.readOnly
                onError: function(errorText) { root.editModel.error(errorText, 1) }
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
        // The style's own paddings would push the editor out of the popup.
        leftPadding: 0
        rightPadding: 0
        topPadding: 0
        bottomPadding: 0
        onAboutToShow: root.reportPopup(true, 700, 380)
        onAboutToHide: root.reportPopup(false, 0, 0)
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
                d.chargeSaved()
            }
        }
    }

    Dialogs.DeleteDialog {
        id: deleteChargeDialog

        objectName: "deleteChargeDialog"
        onAccepted: root.editModel.deleteCharge(itemId)
    }

    // An account belongs to the company it is booked for.
    Connections {
        target: company
        enabled: root.enabled

        function onItemIdChanged() {
            if (root.enabled && !root.editModel.loading)
                root.editModel.expenseAccountId = ""
        }
    }
}
