import QtQuick
import QtQuick.Layouts
import tms.validators 1.0 as Validators
import "../../../components" as C
import "../../../components/fuelcards" as F
import ".."

// A Compass record of a fuel-card transaction, read-only beside the transaction
// imported from it.
EditPage {
    id: root

    analyticsName: "Compass Fuel Card"
    readOnly: true
    implicitWidth: grid.implicitWidth
    implicitHeight: grid.implicitHeight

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
            maximumLength: 20
            validator: RegularExpressionValidator {
                regularExpression: /([\d]{1,20})*/
            }
            bindingTarget: root.editModel
            bindingProperty: "cardNumber"
        }

        C.Label {
            text: qsTr("Fuel Quantity")
        }
        C.DoubleField {
            objectName: "quantity"
            Layout.fillWidth: true
            max: 9999999.99
            decimals: 2
            bindingTarget: root.editModel
            bindingProperty: "quantity"
        }

        C.Label {
            text: qsTr("Tran Date")
        }
        C.DateField {
            objectName: "tranDate"
            Layout.fillWidth: true
            type: Validators.DateTimeValidator.DateTime
            bindingTarget: root.editModel
            bindingProperty: "tranDate"
        }

        C.Label {
            text: qsTr("Fuel PPG")
        }
        C.DoubleField {
            objectName: "ppg"
            Layout.fillWidth: true
            max: 9999999.999
            decimals: 3
            bindingTarget: root.editModel
            bindingProperty: "ppg"
        }

        C.Label {
            text: qsTr("Invoice")
        }
        C.TextField {
            objectName: "invoice"
            Layout.fillWidth: true
            maximumLength: 20
            bindingTarget: root.editModel
            bindingProperty: "invoice"
        }

        C.Label {
            text: qsTr("Fuel Discount")
        }
        C.MoneyField {
            objectName: "discount"
            Layout.fillWidth: true
            max: isNaN(fuelAmount.money) ? 0 : fuelAmount.money
            type: Validators.MoneyValidator.Unsigned
            bindingTarget: root.editModel
            bindingProperty: "discount"
        }

        C.Label {
            text: qsTr("Unit")
        }
        C.TextField {
            objectName: "unit"
            Layout.fillWidth: true
            maximumLength: 20
            bindingTarget: root.editModel
            bindingProperty: "unit"
        }

        C.Label {
            text: qsTr("Fuel Amount")
        }
        C.MoneyField {
            id: fuelAmount

            objectName: "amount"
            Layout.fillWidth: true
            type: Validators.MoneyValidator.Unsigned
            bindingTarget: root.editModel
            bindingProperty: "amount"
        }

        C.Label {
            text: qsTr("City / State")
        }
        F.CityStateField {
            bindingTarget: root.editModel
            stateNoUpper: false
        }

        C.Label {
            text: qsTr("DEF Quantity")
        }
        C.DoubleField {
            objectName: "defQuantity"
            Layout.fillWidth: true
            max: 9999999.999
            decimals: 3
            bindingTarget: root.editModel
            bindingProperty: "defQuantity"
        }

        Item {
            Layout.columnSpan: 2
        }

        C.Label {
            text: qsTr("DEF PPG")
        }
        C.DoubleField {
            objectName: "defppg"
            Layout.fillWidth: true
            max: 9999999.999
            decimals: 3
            bindingTarget: root.editModel
            bindingProperty: "defppg"
        }

        Item {
            Layout.columnSpan: 2
        }

        C.Label {
            text: qsTr("DEF Amount")
        }
        C.MoneyField {
            objectName: "additive"
            Layout.fillWidth: true
            type: Validators.MoneyValidator.Unsigned
            bindingTarget: root.editModel
            bindingProperty: "additive"
        }

        Item {
            Layout.columnSpan: 2
        }

        C.Label {
            text: qsTr("Reefer Quantity")
        }
        C.DoubleField {
            objectName: "reeferQuantity"
            Layout.fillWidth: true
            max: 9999999.99
            decimals: 2
            bindingTarget: root.editModel
            bindingProperty: "reeferQuantity"
        }

        Item {
            Layout.columnSpan: 2
        }

        C.Label {
            text: qsTr("Reefer PPG")
        }
        C.DoubleField {
            objectName: "reeferPpg"
            Layout.fillWidth: true
            max: 9999999.999
            decimals: 3
            bindingTarget: root.editModel
            bindingProperty: "reeferPpg"
        }

        Item {
            Layout.columnSpan: 2
        }

        C.Label {
            text: qsTr("Reefer Discount")
        }
        C.MoneyField {
            objectName: "reeferDiscount"
            Layout.fillWidth: true
            type: Validators.MoneyValidator.Unsigned
            bindingTarget: root.editModel
            bindingProperty: "reeferDiscount"
        }

        Item {
            Layout.columnSpan: 2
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

        Item {
            Layout.columnSpan: 2
        }

        C.Label {
            text: qsTr("Oil Amount")
        }
        C.MoneyField {
            objectName: "oil"
            Layout.fillWidth: true
            type: Validators.MoneyValidator.Unsigned
            bindingTarget: root.editModel
            bindingProperty: "oil"
        }

        Item {
            Layout.columnSpan: 2
        }

        C.Label {
            text: qsTr("Other Amount")
        }
        C.MoneyField {
            objectName: "other"
            Layout.fillWidth: true
            type: Validators.MoneyValidator.Unsigned
            bindingTarget: root.editModel
            bindingProperty: "other"
        }

        Item {
            Layout.columnSpan: 2
        }

        C.Label {
            text: qsTr("Cost Plus Discount")
        }
        C.MoneyField {
            objectName: "costPlusDiscount"
            Layout.fillWidth: true
            type: Validators.MoneyValidator.Unsigned
            bindingTarget: root.editModel
            bindingProperty: "costPlusDiscount"
        }

        Item {
            Layout.columnSpan: 2
        }

        C.Label {
            text: qsTr("Cash")
        }
        C.MoneyField {
            objectName: "cash"
            Layout.fillWidth: true
            type: Validators.MoneyValidator.Unsigned
            bindingTarget: root.editModel
            bindingProperty: "cash"
        }

        Item {
            Layout.columnSpan: 2
        }

        C.Label {
            text: qsTr("Carrier Cash Advance Fee")
        }
        C.MoneyField {
            objectName: "carrierCashAdvanceFee"
            Layout.fillWidth: true
            type: Validators.MoneyValidator.Unsigned
            bindingTarget: root.editModel
            bindingProperty: "carrierCashAdvanceFee"
        }

        Item {
            Layout.columnSpan: 2
        }

        C.Label {
            text: qsTr("Fees")
        }
        C.MoneyField {
            objectName: "fee"
            Layout.fillWidth: true
            type: Validators.MoneyValidator.Unsigned
            bindingTarget: root.editModel
            bindingProperty: "fee"
        }

        Item {
            Layout.columnSpan: 2
        }

        C.Label {
            text: qsTr("Total to Pay")
        }
        F.ShownMoneyField {
            objectName: "totalToPay"
            value: root.editModel ? root.editModel.totalToPay : NaN
        }
    }
}
