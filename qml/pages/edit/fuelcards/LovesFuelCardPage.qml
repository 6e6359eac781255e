import QtQuick
import QtQuick.Layouts
import tms.validators 1.0 as Validators
import "../../../components" as C
import "../../../components/fuelcards" as F
import ".."

// A Love's record of a fuel-card transaction, read-only beside the transaction
// imported from it.
EditPage {
    id: root

    analyticsName: "LOVEs Fuel Card"
    readOnly: true
    implicitWidth: mainRow.implicitWidth
    implicitHeight: mainRow.implicitHeight

    RowLayout {
        id: mainRow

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
                text: qsTr("Card #*")
            }
            C.TextField {
                objectName: "cardNumber"
                Layout.fillWidth: true
                mandatory: true
                maximumLength: 20
                bindingTarget: root.editModel
                bindingProperty: "cardNumber"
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
                text: qsTr("Truck Stop")
            }
            C.TextField {
                objectName: "truckStop"
                Layout.fillWidth: true
                maximumLength: 100
                bindingTarget: root.editModel
                bindingProperty: "truckStop"
            }

            C.Label {
                text: qsTr("City / State")
            }
            F.CityStateField {
                bindingTarget: root.editModel
                stateNoUpper: false
            }

            C.Label {
                text: qsTr("Cardholder Name")
            }
            C.TextField {
                objectName: "cardholderName"
                Layout.fillWidth: true
                mandatory: true
                maximumLength: 100
                bindingTarget: root.editModel
                bindingProperty: "cardholderName"
            }

            C.Label {
                text: qsTr("Driver Code")
            }
            C.TextField {
                objectName: "driverCode"
                Layout.fillWidth: true
                maximumLength: 20
                bindingTarget: root.editModel
                bindingProperty: "driverCode"
            }

            C.Label {
                text: qsTr("Product1 Description")
            }
            C.TextField {
                objectName: "product1Description"
                Layout.fillWidth: true
                maximumLength: 100
                bindingTarget: root.editModel
                bindingProperty: "product1Description"
            }
        }

        GridLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            columns: 2
            columnSpacing: 10

            C.Label {
                text: qsTr("Diesel Gross Cost")
            }
            F.ShownMoneyField {
                objectName: "amount"
                value: root.editModel ? root.editModel.amount : NaN
            }

            C.Label {
                text: qsTr("Diesel Gallons")
            }
            C.DoubleField {
                objectName: "quantity"
                Layout.fillWidth: true
                max: 9999999.999
                decimals: 3
                bindingTarget: root.editModel
                bindingProperty: "quantity"
            }

            C.Label {
                text: qsTr("Reefer Cost")
            }
            F.ShownMoneyField {
                objectName: "reeferCost"
                value: root.editModel ? root.editModel.reeferCost : NaN
            }

            C.Label {
                text: qsTr("Reefer Gallons")
            }
            C.DoubleField {
                objectName: "reeferGallons"
                Layout.fillWidth: true
                max: 9999999.999
                decimals: 3
                bindingTarget: root.editModel
                bindingProperty: "reeferGallons"
            }

            C.Label {
                text: qsTr("DEF Cost")
            }
            F.ShownMoneyField {
                objectName: "defCost"
                value: root.editModel ? root.editModel.defCost : NaN
            }

            C.Label {
                text: qsTr("DEF Gallons")
            }
            C.DoubleField {
                objectName: "defGallons"
                Layout.fillWidth: true
                max: 9999999.999
                decimals: 3
                bindingTarget: root.editModel
                bindingProperty: "defGallons"
            }

            C.Label {
                text: qsTr("Oil Cost")
            }
            F.ShownMoneyField {
                objectName: "oilCost"
                value: root.editModel ? root.editModel.oilCost : NaN
            }

            C.Label {
                text: qsTr("Quarts of Oil")
            }
            C.DoubleField {
                objectName: "quartsOfOil"
                Layout.fillWidth: true
                max: 9999999.999
                decimals: 3
                bindingTarget: root.editModel
                bindingProperty: "quartsOfOil"
            }

            C.Label {
                text: qsTr("Cash Advance Amount")
            }
            F.ShownMoneyField {
                objectName: "cashAdvanceAmount"
                value: root.editModel ? root.editModel.cashAdvanceAmount : NaN
            }

            C.Label {
                text: qsTr("Cash Advance Charges")
            }
            F.ShownMoneyField {
                objectName: "cashAdvanceCharges"
                value: root.editModel ? root.editModel.cashAdvanceCharges : NaN
            }

            C.Label {
                text: qsTr("Product1 Amount")
            }
            F.ShownMoneyField {
                objectName: "product1Amount"
                value: root.editModel ? root.editModel.product1Amount : NaN
            }

            C.Label {
                text: qsTr("Fee")
            }
            F.ShownMoneyField {
                objectName: "fee"
                value: root.editModel ? root.editModel.fee : NaN
            }

            C.Label {
                text: qsTr("Discount")
            }
            F.ShownMoneyField {
                objectName: "discount"
                value: root.editModel ? root.editModel.discount : NaN
            }

            C.Label {
                text: qsTr("Total Amount Due")
            }
            F.ShownMoneyField {
                objectName: "totalAmountDue"
                value: root.editModel ? root.editModel.totalAmountDue : NaN
            }
        }
    }
}
