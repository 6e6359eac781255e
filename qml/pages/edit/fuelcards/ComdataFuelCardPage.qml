import QtQuick
import QtQuick.Layouts
import tms.validators 1.0 as Validators
import "../../../components" as C
import "../../../components/fuelcards" as F
import ".."

// A Comdata record of a fuel-card transaction, read-only beside the transaction
// imported from it: the truck stop, the fuel, oil and cash advance bought, and
// the amounts Comdata charged.
EditPage {
    id: root

    analyticsName: "Comdata Fuel Card"
    readOnly: true
    implicitWidth: grid.implicitWidth
    implicitHeight: grid.implicitHeight

    QtObject {
        id: d

        function list(name) {
            return root.editModel && root.editModel[name] ? root.editModel[name] : null
        }
    }

    GridLayout {
        id: grid

        anchors.left: parent.left
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.rightMargin: 5
        columns: 4
        columnSpacing: 10

        C.Label {
            Layout.columnSpan: 3
        }
        C.CheckBox {
            objectName: "cancelFlag"
            text: qsTr("Cancel Flag")
            bindingTarget: root.editModel
            bindingProperty: "cancelFlag"
        }

        C.Label {
            text: qsTr("Card Number*")
        }
        C.TextField {
            objectName: "cardNumber"
            Layout.fillWidth: true
            mandatory: true
            maximumLength: 10
            validator: RegularExpressionValidator {
                regularExpression: /([\d]{1,10})*/
            }
            bindingTarget: root.editModel
            bindingProperty: "cardNumber"
        }
        C.Label {
            text: qsTr("Record Identifier")
        }
        C.ComboBox {
            objectName: "recordIdentifier"
            Layout.fillWidth: true
            model: d.list("recordIdentifierModel")
            textRole: "text"
            valueRole: "value"
            bindingTarget: root.editModel
            bindingProperty: "recordIdentifier"
        }

        C.Label {
            text: qsTr("Transaction Date*")
        }
        C.DateField {
            objectName: "transactionDate"
            Layout.fillWidth: true
            mandatory: true
            type: Validators.DateTimeValidator.DateTime
            bindingTarget: root.editModel
            bindingProperty: "transactionDate"
        }
        C.Label {
            text: qsTr("Service Used")
        }
        C.ComboBox {
            objectName: "serviceUsed"
            Layout.fillWidth: true
            model: d.list("serviceUsedModel")
            textRole: "text"
            valueRole: "value"
            bindingTarget: root.editModel
            bindingProperty: "serviceUsed"
        }

        C.Label {
            text: qsTr("Original Transaction Date")
        }
        C.DateField {
            objectName: "originalTransactionDate"
            Layout.fillWidth: true
            bindingTarget: root.editModel
            bindingProperty: "originalTransactionDate"
        }
        C.Label {
            text: qsTr("Non Funded Item")
        }
        C.ComboBox {
            objectName: "nonFundedItem"
            Layout.fillWidth: true
            model: d.list("nonFundedItemModel")
            textRole: "text"
            valueRole: "value"
            bindingTarget: root.editModel
            bindingProperty: "nonFundedItem"
        }

        C.Label {
            text: qsTr("Unit Number")
        }
        C.TextField {
            objectName: "unitNumber"
            Layout.fillWidth: true
            maximumLength: 6
            bindingTarget: root.editModel
            bindingProperty: "unitNumber"
        }
        C.Label {
            text: qsTr("Tractor Gallons")
        }
        C.DoubleField {
            objectName: "quantity"
            Layout.fillWidth: true
            bindingTarget: root.editModel
            bindingProperty: "quantity"
        }

        C.Label {
            text: qsTr("Trailer Number")
        }
        C.TextField {
            objectName: "trailerNumber"
            Layout.fillWidth: true
            maximumLength: 10
            bindingTarget: root.editModel
            bindingProperty: "trailerNumber"
        }
        C.Label {
            text: qsTr("Tractor Fuel PPG")
        }
        C.DoubleField {
            objectName: "tractorFuelPricePerGallon"
            Layout.fillWidth: true
            max: 9999999.999
            decimals: 3
            bindingTarget: root.editModel
            bindingProperty: "tractorFuelPricePerGallon"
        }

        C.Label {
            text: qsTr("Truck Stop Code")
        }
        C.TextField {
            objectName: "truckStopCode"
            Layout.fillWidth: true
            maximumLength: 5
            bindingTarget: root.editModel
            bindingProperty: "truckStopCode"
        }
        C.Label {
            text: qsTr("Tractor Fuel Amount")
        }
        C.MoneyField {
            objectName: "amount"
            Layout.fillWidth: true
            type: Validators.MoneyValidator.Unsigned
            bindingTarget: root.editModel
            bindingProperty: "amount"
        }

        C.Label {
            text: qsTr("Truck Stop Name")
        }
        C.TextField {
            objectName: "truckStopName"
            Layout.fillWidth: true
            maximumLength: 15
            bindingTarget: root.editModel
            bindingProperty: "truckStopName"
        }
        C.Label {
            text: qsTr("Reefer Gallons")
        }
        C.DoubleField {
            objectName: "reeferGallons"
            Layout.fillWidth: true
            bindingTarget: root.editModel
            bindingProperty: "reeferGallons"
        }

        C.Label {
            text: qsTr("City / State")
        }
        F.CityStateField {
            Layout.preferredWidth: 100
            bindingTarget: root.editModel
            cityProperty: "truckStopCity"
            stateProperty: "truckStopState"
            cityLength: 12
        }
        C.Label {
            text: qsTr("Reefer PPG")
        }
        C.DoubleField {
            objectName: "reeferPricePerGallon"
            Layout.fillWidth: true
            max: 9999999.999
            decimals: 3
            bindingTarget: root.editModel
            bindingProperty: "reeferPricePerGallon"
        }

        C.Label {
            text: qsTr("Invoice Number")
        }
        C.TextField {
            objectName: "truckStopInvoiceNumber"
            Layout.fillWidth: true
            maximumLength: 8
            bindingTarget: root.editModel
            bindingProperty: "truckStopInvoiceNumber"
        }
        C.Label {
            text: qsTr("Reefer Amount")
        }
        C.MoneyField {
            objectName: "reeferFuelAmount"
            Layout.fillWidth: true
            type: Validators.MoneyValidator.Unsigned
            bindingTarget: root.editModel
            bindingProperty: "reeferFuelAmount"
        }

        C.Label {
            text: qsTr("Transaction Number")
        }
        C.TextField {
            objectName: "transactionNumber"
            Layout.fillWidth: true
            maximumLength: 5
            bindingTarget: root.editModel
            bindingProperty: "transactionNumber"
        }
        C.Label {
            text: qsTr("Oil Quarts")
        }
        C.DoubleField {
            objectName: "quartsOil"
            Layout.fillWidth: true
            bindingTarget: root.editModel
            bindingProperty: "quartsOil"
        }

        C.Label {
            text: qsTr("Transaction Number Indicator")
        }
        C.TextField {
            objectName: "tranNumberIndicator"
            Layout.fillWidth: true
            maximumLength: 1
            validator: IntValidator {
                bottom: 0
                top: 9
            }
            bindingTarget: root.editModel
            bindingProperty: "tranNumberIndicator"
        }
        C.Label {
            text: qsTr("Oil Amount")
        }
        C.MoneyField {
            objectName: "oilAmount"
            Layout.fillWidth: true
            type: Validators.MoneyValidator.Unsigned
            bindingTarget: root.editModel
            bindingProperty: "oilAmount"
        }

        C.Label {
            text: qsTr("Driver Name")
        }
        C.TextField {
            objectName: "driverName"
            Layout.fillWidth: true
            maximumLength: 12
            bindingTarget: root.editModel
            bindingProperty: "driverName"
        }
        C.Label {
            text: qsTr("Other Fuel Gallons")
        }
        C.DoubleField {
            objectName: "otherFuelGallons"
            Layout.fillWidth: true
            bindingTarget: root.editModel
            bindingProperty: "otherFuelGallons"
        }

        C.Label {
            text: qsTr("Trip Number")
        }
        C.TextField {
            objectName: "tripNumber"
            Layout.fillWidth: true
            maximumLength: 10
            bindingTarget: root.editModel
            bindingProperty: "tripNumber"
        }
        C.Label {
            text: qsTr("Other Fuel PPG")
        }
        C.DoubleField {
            objectName: "otherFuelPricePerGallon"
            Layout.fillWidth: true
            max: 9999999.999
            decimals: 3
            bindingTarget: root.editModel
            bindingProperty: "otherFuelPricePerGallon"
        }

        C.Label {
            text: qsTr("Hubometer Reading")
        }
        C.TextField {
            objectName: "hubometerReading"
            Layout.fillWidth: true
            maximumLength: 6
            bindingTarget: root.editModel
            bindingProperty: "hubometerReading"
        }
        C.Label {
            text: qsTr("Other Fuel Amount")
        }
        C.MoneyField {
            objectName: "otherFuelAmount"
            Layout.fillWidth: true
            type: Validators.MoneyValidator.Unsigned
            bindingTarget: root.editModel
            bindingProperty: "otherFuelAmount"
        }

        C.Label {
            text: qsTr("Employee Number")
        }
        C.TextField {
            objectName: "employeeNumber"
            Layout.fillWidth: true
            maximumLength: 16
            bindingTarget: root.editModel
            bindingProperty: "employeeNumber"
        }
        C.Label {
            text: qsTr("Cash Advance Amount")
        }
        C.MoneyField {
            objectName: "cashAdvanceAmount"
            Layout.fillWidth: true
            type: Validators.MoneyValidator.Unsigned
            bindingTarget: root.editModel
            bindingProperty: "cashAdvanceAmount"
        }

        C.Label {
            text: qsTr("Account Code")
        }
        C.TextField {
            objectName: "accountCode"
            Layout.fillWidth: true
            maximumLength: 5
            bindingTarget: root.editModel
            bindingProperty: "accountCode"
        }
        C.Label {
            text: qsTr("Charges For Cash Advance")
        }
        C.MoneyField {
            objectName: "cashAdvanceCharges"
            Layout.fillWidth: true
            type: Validators.MoneyValidator.Unsigned
            bindingTarget: root.editModel
            bindingProperty: "cashAdvanceCharges"
        }

        C.Label {
            text: qsTr("Customer ID")
        }
        C.TextField {
            objectName: "customerId"
            Layout.fillWidth: true
            maximumLength: 5
            bindingTarget: root.editModel
            bindingProperty: "customerId"
        }
        C.Label {
            text: qsTr("Fuel Oil Fees")
        }
        C.MoneyField {
            objectName: "fuelOilFees"
            Layout.fillWidth: true
            type: Validators.MoneyValidator.Unsigned
            bindingTarget: root.editModel
            bindingProperty: "fuelOilFees"
        }

        C.Label {
            Layout.columnSpan: 2
        }
        C.Label {
            text: qsTr("Product Amount 1")
        }
        C.MoneyField {
            objectName: "productAmount1"
            Layout.fillWidth: true
            type: Validators.MoneyValidator.Unsigned
            bindingTarget: root.editModel
            bindingProperty: "productAmount1"
        }

        C.Label {
            Layout.columnSpan: 2
        }
        C.Label {
            text: qsTr("Product Amount 2")
        }
        C.MoneyField {
            objectName: "productAmount2"
            Layout.fillWidth: true
            type: Validators.MoneyValidator.Unsigned
            bindingTarget: root.editModel
            bindingProperty: "productAmount2"
        }

        C.Label {
            Layout.columnSpan: 2
        }
        C.Label {
            text: qsTr("Product Amount 3")
        }
        C.MoneyField {
            objectName: "productAmount3"
            Layout.fillWidth: true
            type: Validators.MoneyValidator.Unsigned
            bindingTarget: root.editModel
            bindingProperty: "productAmount3"
        }

        C.Label {
            Layout.columnSpan: 2
        }
        C.Label {
            text: qsTr("Total Amount")
        }
        C.MoneyField {
            objectName: "totalAmount"
            Layout.fillWidth: true
            type: Validators.MoneyValidator.Unsigned
            bindingTarget: root.editModel
            bindingProperty: "totalAmount"
        }
    }
}
