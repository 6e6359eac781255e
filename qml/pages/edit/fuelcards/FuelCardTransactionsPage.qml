import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.enums 1.0
import tms.models 1.0
import tms.validators 1.0 as Validators
import "../../../components" as C
import "../../../components/validators" as FieldValidators
import ".."

// One fuel-card transaction: card, prices, quantity and amounts on the left; item,
// category, truck, driver and place on the right. A transaction imported from a
// provider also shows, on its second tab and read-only, the provider's own record.
EditPage {
    id: root

    analyticsName: "Fuel Card"
    implicitWidth: general.implicitWidth
    implicitHeight: general.implicitHeight

    tabPanelModel: TabPanelModel {
        TabPanelElement {
            text: qsTr("General")
            iconName: "tab_general"
        }
        TabPanelElement {
            text: qsTr("Original Transaction")
            iconName: "tab_fuel_card_transactions"
            enabled: root.editModel !== null && root.editModel.fuelCardTransactionId !== ""
            forceSendAnalitycs: true
        }
    }

    Component.onCompleted: d.loadRecord()

    Connections {
        target: root.editModel
        ignoreUnknownSignals: true

        function onOriginalTransactionChanged() {
            d.loadRecord()
        }
    }

    QtObject {
        id: d

        readonly property bool efs: root.editModel !== null
                                    && (root.editModel.provider === FuelCardProvider.EfsIMAP
                                        || root.editModel.provider === FuelCardProvider.EfsSOAP)
        // One of the two unit prices must be above 0.
        readonly property bool unitPriceMandatory: retailUnitPrice.isEmpty && yourUnitPrice.isEmpty
        readonly property bool busy: root.processing
                                     || (root.editModel !== null && (root.editModel.loading || root.editModel.saving))

        function number(value) {
            const n = Number(value)
            return value === undefined || value === null || value === "" || !isFinite(n) ? 0 : n
        }

        // The provider's record page for the record the model holds now; a later
        // record replaces the page shown before.
        function loadRecord() {
            const record = root.editModel ? root.editModel.originalTransactionModel : null
            recordLoader.source = ""
            if (record)
                recordLoader.setSource(record.viewSource, {editModel: record})
        }
    }

    SuggestionsListFilterModel {
        id: items

        model: root.editModel ? root.editModel.itemsModel : null
        searchText: itemField.text
    }

    StackLayout {
        anchors.fill: parent
        currentIndex: root.tabPanel ? root.tabPanel.currentIndex : 0

        Item {
            implicitWidth: general.implicitWidth
            implicitHeight: general.implicitHeight

            RowLayout {
                id: general

                objectName: "generalTab"
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.right: parent.right
                spacing: 10

                GridLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    columns: 2
                    columnSpacing: 10

                    C.Label {
                        text: qsTr("ID")
                    }
                    C.TextField {
                        objectName: "id"
                        Layout.fillWidth: true
                        readOnly: true
                        text: root.editModel ? root.editModel.itemId : ""
                    }

                    C.Label {
                        text: qsTr("Card Number*")
                        toolTipText: qsTr("Fuel Card number from the Fuel provider")
                    }
                    C.TextField {
                        objectName: "cardNumber"
                        Layout.fillWidth: true
                        mandatory: true
                        maximumLength: 25
                        noUpper: false
                        validator: RegularExpressionValidator {
                            regularExpression: /([\da-zA-Z]{1,25})*/
                        }
                        bindingTarget: root.editModel
                        bindingProperty: "cardNumber"
                    }

                    C.Label {
                        text: qsTr("Transaction Date*")
                        toolTipText: qsTr("Date of the Fuel Card transaction")
                    }
                    C.DateField {
                        objectName: "transactionDate"
                        Layout.fillWidth: true
                        mandatory: true
                        type: Validators.DateTimeValidator.DateTime
                        readOnly: root.editModel !== null && root.editModel.fuelCardTransactionId !== ""
                        bindingTarget: root.editModel
                        bindingProperty: "transactionDate"
                    }

                    C.Label {
                        objectName: "retailUnitPriceLabel"
                        text: qsTr("Retail Unit Price") + (d.unitPriceMandatory ? "*" : "")
                        toolTipText: qsTr("Retail unit price set by the fuel provider")
                    }
                    C.MoneyField {
                        id: retailUnitPrice

                        objectName: "retailUnitPrice"
                        Layout.fillWidth: true
                        decimals: 3
                        min: 0
                        max: 9999999.999
                        mandatory: d.unitPriceMandatory
                        type: d.unitPriceMandatory ? Validators.MoneyValidator.UnsignedPositive
                                                   : Validators.MoneyValidator.Unsigned
                        bindingTarget: root.editModel
                        bindingProperty: "retailUnitPrice"
                    }

                    C.Label {
                        objectName: "yourUnitPriceLabel"
                        text: qsTr("Your Unit Price") + (d.unitPriceMandatory ? "*" : "")
                        toolTipText: qsTr("Your unit price set by the Fuel provider")
                    }
                    C.MoneyField {
                        id: yourUnitPrice

                        objectName: "yourUnitPrice"
                        Layout.fillWidth: true
                        decimals: 3
                        min: 0
                        max: 9999999.999
                        mandatory: d.unitPriceMandatory
                        type: d.unitPriceMandatory ? Validators.MoneyValidator.UnsignedPositive
                                                   : Validators.MoneyValidator.Unsigned
                        bindingTarget: root.editModel
                        bindingProperty: "yourUnitPrice"
                    }

                    C.Label {
                        text: qsTr("Quantity*")
                        toolTipText: qsTr("Quantity of items set by the Fuel provider")
                    }
                    C.DoubleField {
                        objectName: "quantity"
                        Layout.fillWidth: true
                        mandatory: true
                        decimals: 3
                        max: 9999999.999
                        bindingTarget: root.editModel
                        bindingProperty: "quantity"
                    }

                    C.Label {
                        text: qsTr("Fees")
                        toolTipText: qsTr("Fuel provider Fees")
                    }
                    C.MoneyField {
                        id: fees

                        objectName: "fees"
                        Layout.fillWidth: true
                        type: Validators.MoneyValidator.Unsigned
                        bindingTarget: root.editModel
                        bindingProperty: "fees"
                    }

                    C.Label {
                        text: qsTr("Amount")
                        toolTipText: qsTr("Transaction amount")
                    }
                    C.MoneyField {
                        id: amount

                        objectName: "amount"
                        Layout.fillWidth: true
                        readOnly: true
                        type: Validators.MoneyValidator.Unsigned
                        money: root.editModel ? root.editModel.amount : NaN
                    }

                    C.Label {
                        text: qsTr("Discount")
                        toolTipText: qsTr("A discount amount set by the fuel provider")
                    }
                    C.MoneyField {
                        objectName: "discount"
                        Layout.fillWidth: true
                        type: Validators.MoneyValidator.Unsigned
                        max: d.number(amount.money) + d.number(fees.money)
                        bindingTarget: root.editModel
                        bindingProperty: "discount"
                    }

                    C.Label {
                        text: qsTr("Total")
                        toolTipText: qsTr("Total amount of a transaction")
                    }
                    C.MoneyField {
                        objectName: "total"
                        Layout.fillWidth: true
                        readOnly: true
                        type: Validators.MoneyValidator.Unsigned
                        money: root.editModel ? d.number(root.editModel.fees) + d.number(root.editModel.amount)
                                                - d.number(root.editModel.discount) : NaN
                    }

                    Item {
                        Layout.columnSpan: 2
                        Layout.fillHeight: true
                    }
                }

                GridLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    columns: 2
                    columnSpacing: 10

                    RowLayout {
                        Layout.columnSpan: 2
                        Layout.preferredHeight: itemField.implicitHeight
                        spacing: 10

                        C.CheckBox {
                            objectName: "payToOwner"
                            text: qsTr("Owner Charge")
                            toolTipText: qsTr("Transfer transaction to the Owner-operator's Settlement")
                            enabled: root.editModel ? root.editModel.payToOwnerEnabled : false
                            bindingTarget: root.editModel
                            bindingProperty: "payToOwner"
                        }
                        C.CheckBox {
                            objectName: "paidByDriver"
                            text: qsTr("Paid By Driver")
                            toolTipText: qsTr("Transactions considered as paid and won't be available on the Generate Settlements window")
                            bindingTarget: root.editModel
                            bindingProperty: "paidByDriver"
                        }
                    }

                    C.Label {
                        objectName: "itemLabel"
                        text: qsTr("Item") + (d.efs ? "*" : "")
                        toolTipText: qsTr("Fuel provider's transaction code")
                    }
                    C.SuggestionEditField {
                        id: itemField

                        objectName: "item"
                        Layout.fillWidth: true
                        model: items
                        mandatory: d.efs
                        expandEnabled: !d.efs
                        bindingTarget: root.editModel
                        bindingProperty: "item"
                    }

                    C.Label {
                        text: qsTr("Type")
                        toolTipText: qsTr("Type of the Fuel Card")
                    }
                    C.ComboBox {
                        objectName: "type"
                        Layout.fillWidth: true
                        mandatory: true
                        model: root.editModel ? root.editModel.typeModel : null
                        textRole: "text"
                        valueRole: "value"
                        bindingTarget: root.editModel
                        bindingProperty: "type"
                    }

                    C.Label {
                        text: qsTr("Truck")
                        toolTipText: qsTr("Truck assigned to the Fuel Card transaction")
                    }
                    C.SearchTextField {
                        objectName: "truck"
                        Layout.fillWidth: true
                        table: "trucks"
                        field: "unitNumber"
                        bindingTarget: root.editModel
                        bindingProperty: "truckId"
                    }

                    C.Label {
                        text: qsTr("Invoice")
                        toolTipText: qsTr("Invoice number provided by the Fuel provider")
                    }
                    C.TextField {
                        objectName: "invoice"
                        Layout.fillWidth: true
                        maximumLength: 20
                        bindingTarget: root.editModel
                        bindingProperty: "invoice"
                    }

                    C.Label {
                        text: qsTr("Unit")
                        toolTipText: qsTr("Unit number provided by the Fuel provider")
                    }
                    C.TextField {
                        objectName: "unit"
                        Layout.fillWidth: true
                        maximumLength: 20
                        bindingTarget: root.editModel
                        bindingProperty: "unit"
                    }

                    C.Label {
                        text: qsTr("Driver")
                    }
                    C.ExtraDataSearchTextField {
                        objectName: "driver"
                        Layout.fillWidth: true
                        table: "drivers"
                        field: "driverFullName"
                        extraFields: ["fuelCardDeducted", "ownerChargeEnabled", "currentDriverGroupIds"]
                        bindingTarget: root.editModel
                        bindingProperty: "driverId"
                        // Only a driver the user chose, never the one a loaded transaction shows.
                        onHandleRelatedFields: {
                            if (!root.editModel || itemId === "")
                                return
                            const groups = helper.fieldValue("currentDriverGroupIds")
                            root.editModel.updateDriverRelatedFields(
                                        helper.fieldValue("ownerChargeEnabled") === true ? 1 : 0,
                                        Math.max(0, Math.floor(d.number(helper.fieldValue("fuelCardDeducted")))),
                                        groups === undefined || groups === null ? "" : String(groups))
                        }
                    }

                    C.Label {
                        visible: groups.visible
                        text: qsTr("Driver Group")
                        toolTipText: qsTr("A Group assigned to the Driver")
                    }
                    C.MultiComboBox {
                        id: groups

                        objectName: "driverGroups"
                        Layout.fillWidth: true
                        visible: root.editModel ? root.editModel.driverId !== "" : false
                        model: root.editModel ? root.editModel.driverGroupsModel : null
                    }

                    C.Label {
                        text: qsTr("Location Name")
                        toolTipText: qsTr("Location where the transaction was submitted")
                    }
                    C.TextField {
                        objectName: "locationName"
                        Layout.fillWidth: true
                        maximumLength: 200
                        bindingTarget: root.editModel
                        bindingProperty: "locationName"
                    }

                    C.Label {
                        text: qsTr("City / State")
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 80
                        spacing: 5

                        C.TextField {
                            id: cityField

                            objectName: "city"
                            Layout.fillWidth: true
                            maximumLength: 50
                            validator: FieldValidators.CityValidator {}
                            bindingTarget: root.editModel
                            bindingProperty: "city"
                        }
                        C.TextField {
                            id: stateField

                            objectName: "state"
                            Layout.preferredWidth: 50
                            noUpper: false
                            validator: RegularExpressionValidator {
                                regularExpression: /[A-Z]{2}/i
                            }
                            bindingTarget: root.editModel
                            bindingProperty: "state"
                        }
                    }

                    C.Label {
                        visible: zip.visible
                        text: qsTr("ZIP")
                    }
                    C.ZipTextField {
                        id: zip

                        objectName: "zip"
                        Layout.fillWidth: true
                        visible: cityField.text === "" && stateField.text === ""
                        onCityChanged: cityField.text = zip.city
                        onStateChanged: stateField.text = zip.state
                    }

                    Item {
                        Layout.columnSpan: 2
                        Layout.fillHeight: true
                    }
                }
            }
        }

        Flickable {
            id: recordHost

            objectName: "recordHost"
            clip: true
            flickableDirection: Flickable.AutoFlickIfNeeded
            boundsBehavior: Flickable.StopAtBounds
            contentWidth: Math.max(recordLoader.item ? recordLoader.item.implicitWidth : 0, width)
            contentHeight: Math.max(recordLoader.item ? recordLoader.item.implicitHeight : 0, height)
            Controls.ScrollIndicator.vertical: Controls.ScrollIndicator {}
            Controls.ScrollIndicator.horizontal: Controls.ScrollIndicator {}

            Loader {
                id: recordLoader

                objectName: "recordLoader"
                width: recordHost.contentWidth
                height: recordHost.contentHeight
                enabled: !d.busy

                onLoaded: {
                    if (typeof recordLoader.item.setReadOnly === "function")
                        recordLoader.item.setReadOnly(recordLoader.item, true)
                }
            }

            C.Label {
                objectName: "recordError"
                anchors.centerIn: parent
                visible: recordLoader.status === Loader.Error
                text: qsTr("The provider's record of this transaction cannot be shown.")
            }
        }
    }
}
