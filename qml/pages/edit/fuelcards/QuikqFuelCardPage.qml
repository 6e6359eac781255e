import QtQuick
import QtQuick.Layouts
import tms.validators 1.0 as Validators
import "../../../components" as C
import "../../../components/fuelcards" as F
import ".."

// A QuikQ record of a fuel-card transaction, read-only beside the transaction
// imported from it.
EditPage {
    id: root

    analyticsName: "QuikQ Fuel Card"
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
                maximumLength: 16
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
                maximumLength: 20
                bindingTarget: root.editModel
                bindingProperty: "unitNumber"
            }

            C.Label {
                text: qsTr("Truck Stop")
            }
            C.TextField {
                objectName: "truckStop"
                Layout.fillWidth: true
                maximumLength: 50
                bindingTarget: root.editModel
                bindingProperty: "truckStop"
            }

            C.Label {
                text: qsTr("City / State")
            }
            F.CityStateField {
                bindingTarget: root.editModel
                cityLength: 20
                stateNoUpper: false
            }

            C.Label {
                text: qsTr("Trailer #")
            }
            C.TextField {
                objectName: "trailerNumber"
                Layout.fillWidth: true
                mandatory: true
                maximumLength: 20
                bindingTarget: root.editModel
                bindingProperty: "trailerNumber"
            }

            C.Label {
                text: qsTr("Driver Name")
            }
            C.TextField {
                objectName: "driverName"
                Layout.fillWidth: true
                maximumLength: 60
                bindingTarget: root.editModel
                bindingProperty: "driverName"
            }

            C.Label {
                text: qsTr("Transaction #")
            }
            C.TextField {
                objectName: "transactionNumber"
                Layout.fillWidth: true
                maximumLength: 20
                bindingTarget: root.editModel
                bindingProperty: "transactionNumber"
            }

            C.Label {
                text: qsTr("Sequence #")
            }
            C.TextField {
                objectName: "sequenceNumber"
                Layout.fillWidth: true
                maximumLength: 10
                bindingTarget: root.editModel
                bindingProperty: "sequenceNumber"
            }

            C.Label {
                text: qsTr("POS Ticket #")
            }
            C.TextField {
                objectName: "posTicketNumber"
                Layout.fillWidth: true
                maximumLength: 12
                bindingTarget: root.editModel
                bindingProperty: "posTicketNumber"
            }

            C.Label {
                text: qsTr("Product Description")
            }
            C.TextField {
                objectName: "productDescription"
                Layout.fillWidth: true
                maximumLength: 60
                bindingTarget: root.editModel
                bindingProperty: "productDescription"
            }
        }

        GridLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            columns: 2
            columnSpacing: 10

            C.Label {
                text: qsTr("Quantity")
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
                text: qsTr("Ppg")
            }
            C.MoneyField {
                objectName: "ppg"
                Layout.fillWidth: true
                mandatory: true
                min: 0
                max: 9999999.999
                decimals: 3
                type: Validators.MoneyValidator.Unsigned
                bindingTarget: root.editModel
                bindingProperty: "ppg"
            }

            C.Label {
                text: qsTr("Amount")
            }
            F.ShownMoneyField {
                objectName: "amount"
                value: root.editModel ? root.editModel.amount : NaN
            }

            C.Label {
                text: qsTr("Adjusted Ppg")
            }
            C.MoneyField {
                objectName: "adjustedPpg"
                Layout.fillWidth: true
                mandatory: true
                min: 0
                max: 9999999.999
                decimals: 3
                type: Validators.MoneyValidator.Unsigned
                bindingTarget: root.editModel
                bindingProperty: "adjustedPpg"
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
                text: qsTr("Tax")
            }
            F.ShownMoneyField {
                objectName: "tax"
                value: root.editModel ? root.editModel.tax : NaN
            }

            C.Label {
                text: qsTr("Total")
            }
            F.ShownMoneyField {
                objectName: "total"
                value: root.editModel ? root.editModel.total : NaN
            }
        }
    }
}
