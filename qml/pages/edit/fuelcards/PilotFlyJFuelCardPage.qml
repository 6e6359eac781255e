import QtQuick
import QtQuick.Layouts
import tms.validators 1.0 as Validators
import "../../../components" as C
import "../../../components/fuelcards" as F
import ".."

// A Pilot Flying J record of a fuel-card transaction, read-only beside the
// transaction imported from it.
EditPage {
    id: root

    analyticsName: "Pilot Flying J Fuel Card"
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
                text: qsTr("Card Description")
            }
            C.TextField {
                objectName: "cardDescription"
                Layout.fillWidth: true
                mandatory: true
                maximumLength: 100
                bindingTarget: root.editModel
                bindingProperty: "cardDescription"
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
                text: qsTr("Transaction Number")
            }
            C.TextField {
                objectName: "transactionNumber"
                Layout.fillWidth: true
                validator: IntValidator {
                    bottom: 0
                }
                bindingTarget: root.editModel
                bindingProperty: "transactionNumber"
            }

            C.Label {
                text: qsTr("Store Number")
            }
            C.TextField {
                objectName: "storeNumber"
                Layout.fillWidth: true
                validator: IntValidator {
                    bottom: 0
                }
                bindingTarget: root.editModel
                bindingProperty: "storeNumber"
            }

            C.Label {
                text: qsTr("City / State")
            }
            F.CityStateField {
                bindingTarget: root.editModel
                cityProperty: "storeCity"
                stateProperty: "storeState"
            }

            C.Label {
                text: qsTr("Driver")
            }
            C.TextField {
                objectName: "driver"
                Layout.fillWidth: true
                maximumLength: 20
                bindingTarget: root.editModel
                bindingProperty: "driver"
            }

            C.Label {
                text: qsTr("Trailer")
            }
            C.TextField {
                objectName: "trailer"
                Layout.fillWidth: true
                maximumLength: 20
                bindingTarget: root.editModel
                bindingProperty: "trailer"
            }

            C.Label {
                text: qsTr("Vehicle")
            }
            C.TextField {
                objectName: "vehicle"
                Layout.fillWidth: true
                maximumLength: 20
                bindingTarget: root.editModel
                bindingProperty: "vehicle"
            }

            C.Label {
                text: qsTr("Odometer")
            }
            C.TextField {
                objectName: "odometer"
                Layout.fillWidth: true
                maximumLength: 100
                validator: IntValidator {
                    bottom: 0
                }
                bindingTarget: root.editModel
                bindingProperty: "odometer"
            }
        }

        GridLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            columns: 2
            columnSpacing: 10

            C.Label {
                text: qsTr("Product")
            }
            C.TextField {
                objectName: "product"
                Layout.fillWidth: true
                mandatory: true
                maximumLength: 100
                bindingTarget: root.editModel
                bindingProperty: "product"
            }

            C.Label {
                text: qsTr("Quantity")
            }
            C.DoubleField {
                objectName: "quantity"
                Layout.fillWidth: true
                bindingTarget: root.editModel
                bindingProperty: "quantity"
            }

            C.Label {
                text: qsTr("Fuel")
            }
            F.ShownMoneyField {
                objectName: "amount"
                value: root.editModel ? root.editModel.amount : NaN
            }

            C.Label {
                text: qsTr("Merchandise")
            }
            F.ShownMoneyField {
                objectName: "merchandise"
                value: root.editModel ? root.editModel.merchandise : NaN
            }

            C.Label {
                text: qsTr("Detail Total")
            }
            F.ShownMoneyField {
                objectName: "detailTotal"
                value: root.editModel ? root.editModel.detailTotal : NaN
            }

            C.Label {
                text: qsTr("Invoice Amount")
            }
            F.ShownMoneyField {
                objectName: "invoiceAmount"
                value: root.editModel ? root.editModel.invoiceAmount : NaN
            }
        }
    }
}
