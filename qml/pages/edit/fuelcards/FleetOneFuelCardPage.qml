import QtQuick
import QtQuick.Layouts
import tms.validators 1.0 as Validators
import "../../../components" as C
import "../../../components/fuelcards" as F
import ".."

// A Fleet One record of a fuel-card transaction, read-only beside the transaction
// imported from it: the fuel bought, up to three other products, fees, cash
// advance and the invoice total.
EditPage {
    id: root

    analyticsName: "Fuel Card"
    readOnly: true
    implicitWidth: grid.implicitWidth
    implicitHeight: grid.implicitHeight

    QtObject {
        id: d

        function number(name) {
            const value = root.editModel ? Number(root.editModel[name]) : NaN
            return isFinite(value) ? value : 0
        }

        function list(name) {
            return root.editModel && root.editModel[name] ? root.editModel[name] : null
        }
    }

    GridLayout {
        id: grid

        anchors.left: parent.left
        anchors.top: parent.top
        anchors.right: parent.right
        columns: 4
        columnSpacing: 10

        C.Label {
            text: qsTr("Card Number*")
        }
        C.TextField {
            objectName: "cardNumber"
            Layout.fillWidth: true
            mandatory: true
            maximumLength: 8
            validator: RegularExpressionValidator {
                regularExpression: /([\d]{1,8})*/
            }
            bindingTarget: root.editModel
            bindingProperty: "cardNumber"
        }
        C.Label {
            text: qsTr("Diesel Gallons")
        }
        C.DoubleField {
            objectName: "quantity"
            Layout.fillWidth: true
            bindingTarget: root.editModel
            bindingProperty: "quantity"
        }

        C.Label {
            text: qsTr("Date*")
        }
        C.DateField {
            objectName: "date"
            Layout.fillWidth: true
            mandatory: true
            type: Validators.DateTimeValidator.DateTime
            bindingTarget: root.editModel
            bindingProperty: "date"
        }
        C.Label {
            text: qsTr("Diesel Amount")
        }
        C.MoneyField {
            objectName: "amount"
            Layout.fillWidth: true
            type: Validators.MoneyValidator.Unsigned
            bindingTarget: root.editModel
            bindingProperty: "amount"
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
            text: qsTr("Reefer Gallons")
        }
        C.DoubleField {
            objectName: "reeferGallons"
            Layout.fillWidth: true
            bindingTarget: root.editModel
            bindingProperty: "reeferGallons"
        }

        C.Label {
            text: qsTr("Truck Stop Number")
        }
        C.TextField {
            objectName: "truckStopNumber"
            Layout.fillWidth: true
            maximumLength: 5
            bindingTarget: root.editModel
            bindingProperty: "truckStopNumber"
        }
        C.Label {
            text: qsTr("Reefer Amount")
        }
        C.MoneyField {
            objectName: "reeferAmount"
            Layout.fillWidth: true
            type: Validators.MoneyValidator.Unsigned
            bindingTarget: root.editModel
            bindingProperty: "reeferAmount"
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
            text: qsTr("Product 1")
        }
        C.ComboBox {
            objectName: "productCode1"
            Layout.fillWidth: true
            model: d.list("product1Model")
            textRole: "text"
            valueRole: "value"
            bindingTarget: root.editModel
            bindingProperty: "productCode1"
        }

        C.Label {
            text: qsTr("City / State")
        }
        F.CityStateField {
            bindingTarget: root.editModel
            cityProperty: "truckStopCity"
            stateProperty: "truckStopState"
            cityLength: 12
            stateMaximumLength: 2
        }
        C.Label {
            text: qsTr("Product 1 Amount")
        }
        C.MoneyField {
            objectName: "productAmount1"
            Layout.fillWidth: true
            type: Validators.MoneyValidator.Unsigned
            bindingTarget: root.editModel
            bindingProperty: "productAmount1"
        }

        Item {
            Layout.columnSpan: 2
        }
        C.Label {
            text: qsTr("Product 2")
        }
        C.ComboBox {
            objectName: "productCode2"
            Layout.fillWidth: true
            model: d.list("product2Model")
            textRole: "text"
            valueRole: "value"
            bindingTarget: root.editModel
            bindingProperty: "productCode2"
        }

        Item {
            Layout.columnSpan: 2
        }
        C.Label {
            text: qsTr("Product 2 Amount")
        }
        C.MoneyField {
            objectName: "productAmount2"
            Layout.fillWidth: true
            type: Validators.MoneyValidator.Unsigned
            bindingTarget: root.editModel
            bindingProperty: "productAmount2"
        }

        Item {
            Layout.columnSpan: 2
        }
        C.Label {
            text: qsTr("Product 3")
        }
        C.ComboBox {
            objectName: "productCode3"
            Layout.fillWidth: true
            model: d.list("product3Model")
            textRole: "text"
            valueRole: "value"
            bindingTarget: root.editModel
            bindingProperty: "productCode3"
        }

        Item {
            Layout.columnSpan: 2
        }
        C.Label {
            text: qsTr("Product 3 Amount")
        }
        C.MoneyField {
            objectName: "productAmount3"
            Layout.fillWidth: true
            type: Validators.MoneyValidator.Unsigned
            bindingTarget: root.editModel
            bindingProperty: "productAmount3"
        }

        Item {
            Layout.columnSpan: 2
        }
        C.Label {
            text: qsTr("Discount")
        }
        C.MoneyField {
            objectName: "discount"
            Layout.fillWidth: true
            type: Validators.MoneyValidator.Unsigned
            bindingTarget: root.editModel
            bindingProperty: "discount"
        }

        Item {
            Layout.columnSpan: 2
        }
        C.Label {
            text: qsTr("Fuel Related Fees")
        }
        C.MoneyField {
            objectName: "fuelRelatedFees"
            Layout.fillWidth: true
            type: Validators.MoneyValidator.Unsigned
            bindingTarget: root.editModel
            bindingProperty: "fuelRelatedFees"
        }

        Item {
            Layout.columnSpan: 2
        }
        C.Label {
            text: qsTr("Cash Advance")
        }
        C.MoneyField {
            objectName: "cashAdvance"
            Layout.fillWidth: true
            type: Validators.MoneyValidator.Unsigned
            bindingTarget: root.editModel
            bindingProperty: "cashAdvance"
        }

        Item {
            Layout.columnSpan: 2
        }
        C.Label {
            text: qsTr("Cash Advance Fees")
        }
        C.MoneyField {
            objectName: "cashAdvanceFees"
            Layout.fillWidth: true
            bindingTarget: root.editModel
            bindingProperty: "cashAdvanceFees"
        }

        Item {
            Layout.columnSpan: 2
        }
        C.Label {
            text: qsTr("Net PPU")
        }
        C.MoneyField {
            objectName: "netPPU"
            Layout.fillWidth: true
            readOnly: true
            bindingTarget: root.editModel
            bindingProperty: "netPPU"
        }

        Item {
            Layout.columnSpan: 2
        }
        C.Label {
            text: qsTr("Invoice Total")
        }
        F.ShownMoneyField {
            objectName: "totalAmount"
            type: Validators.MoneyValidator.Signed
            money: d.number("totalAmount")
        }
    }
}
