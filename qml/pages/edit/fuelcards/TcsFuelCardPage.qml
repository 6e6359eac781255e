import QtQuick
import QtQuick.Layouts
import tms.validators 1.0 as Validators
import "../../../components" as C
import "../../../components/fuelcards" as F
import ".."

// A TCS record of a fuel-card transaction, read-only beside the transaction
// imported from it: one block per product.
EditPage {
    id: root

    analyticsName: "Tcs Fuel Card"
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
                maximumLength: 10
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
                text: qsTr("Unit #")
            }
            C.TextField {
                objectName: "unitNumber"
                Layout.fillWidth: true
                maximumLength: 10
                bindingTarget: root.editModel
                bindingProperty: "unitNumber"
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
                text: qsTr("Trailer #")
            }
            C.TextField {
                objectName: "trailerNumber"
                Layout.fillWidth: true
                mandatory: true
                maximumLength: 10
                bindingTarget: root.editModel
                bindingProperty: "trailerNumber"
            }

            C.Label {
                text: qsTr("Driver Name")
            }
            C.TextField {
                objectName: "driverName"
                Layout.fillWidth: true
                maximumLength: 100
                bindingTarget: root.editModel
                bindingProperty: "driverName"
            }

            C.Label {
                text: qsTr("Check Driver Info")
            }
            C.TextField {
                objectName: "checkDriverInformation"
                Layout.fillWidth: true
                maximumLength: 100
                bindingTarget: root.editModel
                bindingProperty: "checkDriverInformation"
            }

            C.Label {
                text: qsTr("Cash")
            }
            F.ShownMoneyField {
                objectName: "cash"
                value: root.editModel ? root.editModel.cash : NaN
            }

            C.Label {
                text: qsTr("Check Amount")
            }
            F.ShownMoneyField {
                objectName: "checkAmount"
                value: root.editModel ? root.editModel.checkAmount : NaN
            }

            C.Label {
                text: qsTr("Discount")
            }
            F.ShownMoneyField {
                objectName: "discount"
                value: root.editModel ? root.editModel.discount : NaN
            }

            C.Label {
                text: qsTr("Company Discount")
            }
            F.ShownMoneyField {
                objectName: "companyDiscount"
                value: root.editModel ? root.editModel.companyDiscount : NaN
            }

            C.Label {
                text: qsTr("Driver Discount")
            }
            F.ShownMoneyField {
                objectName: "driverDiscount"
                value: root.editModel ? root.editModel.driverDiscount : NaN
            }

            C.Label {
                text: qsTr("Fee")
            }
            F.ShownMoneyField {
                objectName: "fee"
                value: root.editModel ? root.editModel.fee : NaN
            }

            C.Label {
                text: qsTr("Amount")
            }
            F.ShownMoneyField {
                objectName: "amount"
                value: root.editModel ? root.editModel.amount : NaN
            }
        }

        GridLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            columns: 2
            columnSpacing: 10

            C.Label {
                text: qsTr("Fuel Amount")
            }
            F.ShownMoneyField {
                objectName: "fuelAmount"
                value: root.editModel ? root.editModel.fuelAmount : NaN
            }

            C.Label {
                text: qsTr("Fuel Quantity")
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
                text: qsTr("Fuel Ppg")
            }
            C.MoneyField {
                objectName: "fuelPpg"
                Layout.fillWidth: true
                mandatory: true
                min: 0
                max: 9999999.999
                decimals: 3
                type: Validators.MoneyValidator.Unsigned
                bindingTarget: root.editModel
                bindingProperty: "fuelPpg"
            }

            C.Label {
                text: qsTr("Fuel Discount")
            }
            F.ShownMoneyField {
                objectName: "fuelDiscount"
                value: root.editModel ? root.editModel.fuelDiscount : NaN
            }

            C.Label {
                text: qsTr("Bio Amount")
            }
            F.ShownMoneyField {
                objectName: "bioAmount"
                value: root.editModel ? root.editModel.bioAmount : NaN
            }

            C.Label {
                text: qsTr("Bio Quantity")
            }
            C.DoubleField {
                objectName: "bioQuantity"
                Layout.fillWidth: true
                max: 9999999.99
                decimals: 2
                bindingTarget: root.editModel
                bindingProperty: "bioQuantity"
            }

            C.Label {
                text: qsTr("Bio Ppg")
            }
            C.MoneyField {
                objectName: "bioPpg"
                Layout.fillWidth: true
                mandatory: true
                min: 0
                max: 9999999.999
                decimals: 3
                type: Validators.MoneyValidator.Unsigned
                bindingTarget: root.editModel
                bindingProperty: "bioPpg"
            }

            C.Label {
                text: qsTr("Bio Discount")
            }
            F.ShownMoneyField {
                objectName: "bioDiscount"
                value: root.editModel ? root.editModel.bioDiscount : NaN
            }

            C.Label {
                text: qsTr("Reefer Amount")
            }
            F.ShownMoneyField {
                objectName: "reeferAmount"
                value: root.editModel ? root.editModel.reeferAmount : NaN
            }

            C.Label {
                text: qsTr("Reefer Quantity")
            }
            C.DoubleField {
                objectName: "reeferQuantity"
                Layout.fillWidth: true
                max: 9999999.999
                decimals: 3
                bindingTarget: root.editModel
                bindingProperty: "reeferQuantity"
            }

            C.Label {
                text: qsTr("Reefer Ppg")
            }
            C.MoneyField {
                objectName: "reeferPpg"
                Layout.fillWidth: true
                mandatory: true
                min: 0
                max: 9999999.999
                decimals: 3
                type: Validators.MoneyValidator.Unsigned
                bindingTarget: root.editModel
                bindingProperty: "reeferPpg"
            }

            C.Label {
                text: qsTr("Reefer Discount")
            }
            F.ShownMoneyField {
                objectName: "reeferDiscount"
                value: root.editModel ? root.editModel.reeferDiscount : NaN
            }

            C.Label {
                text: qsTr("Oil Amount")
            }
            F.ShownMoneyField {
                objectName: "oilAmount"
                value: root.editModel ? root.editModel.oilAmount : NaN
            }

            C.Label {
                text: qsTr("Oil Quantity")
            }
            C.DoubleField {
                objectName: "oilQuantity"
                Layout.fillWidth: true
                max: 9999999.999
                decimals: 3
                bindingTarget: root.editModel
                bindingProperty: "oilQuantity"
            }

            C.Label {
                text: qsTr("Def Amount")
            }
            F.ShownMoneyField {
                objectName: "defAmount"
                value: root.editModel ? root.editModel.defAmount : NaN
            }

            C.Label {
                text: qsTr("Def Quantity")
            }
            C.DoubleField {
                objectName: "defQuantity"
                Layout.fillWidth: true
                max: 9999999.99
                decimals: 2
                bindingTarget: root.editModel
                bindingProperty: "defQuantity"
            }

            C.Label {
                text: qsTr("Def Ppg")
            }
            C.MoneyField {
                objectName: "defPpg"
                Layout.fillWidth: true
                mandatory: true
                min: 0
                max: 9999999.999
                decimals: 3
                type: Validators.MoneyValidator.Unsigned
                bindingTarget: root.editModel
                bindingProperty: "defPpg"
            }

            C.Label {
                text: qsTr("Gas Amount")
            }
            F.ShownMoneyField {
                objectName: "gasAmount"
                value: root.editModel ? root.editModel.gasAmount : NaN
            }

            C.Label {
                text: qsTr("Gas Quantity")
            }
            C.DoubleField {
                objectName: "gasQuantity"
                Layout.fillWidth: true
                max: 9999999.999
                decimals: 3
                bindingTarget: root.editModel
                bindingProperty: "gasQuantity"
            }

            C.Label {
                text: qsTr("Gas Ppg")
            }
            C.MoneyField {
                objectName: "gasPpg"
                Layout.fillWidth: true
                mandatory: true
                min: 0
                max: 9999999.999
                decimals: 3
                type: Validators.MoneyValidator.Unsigned
                bindingTarget: root.editModel
                bindingProperty: "gasPpg"
            }
        }
    }
}
