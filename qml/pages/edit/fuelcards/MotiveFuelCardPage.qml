import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.validators 1.0 as Validators
import "../../../components" as C
import "../../../components/fuelcards" as F
import ".."

// A Motive record of a fuel-card transaction, read-only beside the transaction
// imported from it: a card transaction of up to three items at one merchant.
EditPage {
    id: root

    analyticsName: "Motive Fuel Card"
    readOnly: true
    implicitWidth: mainRow.implicitWidth
    implicitHeight: mainRow.implicitHeight

    RowLayout {
        id: mainRow

        anchors.left: parent.left
        anchors.top: parent.top
        anchors.right: parent.right
        spacing: 10

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 10

            Controls.GroupBox {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                title: qsTr("General")

                GridLayout {
                    anchors.fill: parent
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
                        text: qsTr("Vehicle ID")
                    }
                    C.TextField {
                        objectName: "vehicleId"
                        Layout.fillWidth: true
                        maximumLength: 20
                        bindingTarget: root.editModel
                        bindingProperty: "vehicleId"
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
                        text: qsTr("Merchant Name")
                    }
                    C.TextField {
                        objectName: "merchantName"
                        Layout.fillWidth: true
                        maximumLength: 100
                        bindingTarget: root.editModel
                        bindingProperty: "merchantName"
                    }

                    C.Label {
                        text: qsTr("City / State")
                    }
                    F.CityStateField {
                        bindingTarget: root.editModel
                        cityProperty: "merchantCity"
                        stateProperty: "merchantState"
                        stateNoUpper: false
                    }

                    C.Label {
                        text: qsTr("Invoice #")
                    }
                    C.TextField {
                        objectName: "invoiceNumber"
                        Layout.fillWidth: true
                        mandatory: true
                        maximumLength: 20
                        bindingTarget: root.editModel
                        bindingProperty: "invoiceNumber"
                    }

                    C.Label {
                        text: qsTr("Amount Paid")
                    }
                    F.ShownMoneyField {
                        objectName: "amountPaid"
                        value: root.editModel ? root.editModel.amountPaid : NaN
                    }

                    C.Label {
                        text: qsTr("Rebates")
                    }
                    F.ShownMoneyField {
                        objectName: "rebates"
                        value: root.editModel ? root.editModel.rebates : NaN
                    }

                    C.Label {
                        text: qsTr("Net Amount")
                    }
                    F.ShownMoneyField {
                        objectName: "netAmount"
                        value: root.editModel ? root.editModel.netAmount : NaN
                    }
                }
            }

            Controls.GroupBox {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                title: qsTr("Item 1")

                GridLayout {
                    anchors.fill: parent
                    columns: 2
                    columnSpacing: 10

                    C.Label {
                        text: qsTr("Category 1")
                    }
                    C.TextField {
                        objectName: "category1"
                        Layout.fillWidth: true
                        maximumLength: 100
                        bindingTarget: root.editModel
                        bindingProperty: "category1"
                    }

                    C.Label {
                        text: qsTr("Cost 1")
                    }
                    F.ShownMoneyField {
                        objectName: "cost1"
                        value: root.editModel ? root.editModel.cost1 : NaN
                    }

                    C.Label {
                        text: qsTr("Rebate 1")
                    }
                    F.ShownMoneyField {
                        objectName: "rebate1"
                        value: root.editModel ? root.editModel.rebate1 : NaN
                    }

                    C.Label {
                        text: qsTr("Net Amount 1")
                    }
                    F.ShownMoneyField {
                        objectName: "netAmount1"
                        value: root.editModel ? root.editModel.netAmount1 : NaN
                    }

                    C.Label {
                        text: qsTr("Quantity 1")
                    }
                    C.DoubleField {
                        objectName: "quantity1"
                        Layout.fillWidth: true
                        max: 9999999.999
                        decimals: 3
                        bindingTarget: root.editModel
                        bindingProperty: "quantity1"
                    }

                    C.Label {
                        text: qsTr("Price per Unit 1")
                    }
                    F.ShownMoneyField {
                        objectName: "pricePerUnit1"
                        min: 0
                        max: 9999999.999
                        decimals: 3
                        value: root.editModel ? root.editModel.pricePerUnit1 : NaN
                    }

                    C.Label {
                        text: qsTr("Your Price 1")
                    }
                    F.ShownMoneyField {
                        objectName: "yourPrice1"
                        min: 0
                        max: 9999999.999
                        decimals: 3
                        value: root.editModel ? root.editModel.yourPrice1 : NaN
                    }

                    C.Label {
                        text: qsTr("Description 1")
                    }
                    C.TextArea {
                        objectName: "description1"
                        Layout.fillWidth: true
                        Layout.minimumHeight: 30
                        isReadOnly: true
                        maximumLength: 300
                        text: root.editModel && root.editModel.description1 ? root.editModel.description1 : ""
                    }
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 10

            Controls.GroupBox {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                title: qsTr("Item 2")

                GridLayout {
                    anchors.fill: parent
                    columns: 2
                    columnSpacing: 10

                    C.Label {
                        text: qsTr("Category 2")
                    }
                    C.TextField {
                        objectName: "category2"
                        Layout.fillWidth: true
                        maximumLength: 100
                        bindingTarget: root.editModel
                        bindingProperty: "category2"
                    }

                    C.Label {
                        text: qsTr("Cost 2")
                    }
                    F.ShownMoneyField {
                        objectName: "cost2"
                        value: root.editModel ? root.editModel.cost2 : NaN
                    }

                    C.Label {
                        text: qsTr("Rebate 2")
                    }
                    F.ShownMoneyField {
                        objectName: "rebate2"
                        value: root.editModel ? root.editModel.rebate2 : NaN
                    }

                    C.Label {
                        text: qsTr("Net Amount 2")
                    }
                    F.ShownMoneyField {
                        objectName: "netAmount2"
                        value: root.editModel ? root.editModel.netAmount2 : NaN
                    }

                    C.Label {
                        text: qsTr("Quantity 2")
                    }
                    C.DoubleField {
                        objectName: "quantity2"
                        Layout.fillWidth: true
                        max: 9999999.999
                        decimals: 3
                        bindingTarget: root.editModel
                        bindingProperty: "quantity2"
                    }

                    C.Label {
                        text: qsTr("Price per Unit 2")
                    }
                    F.ShownMoneyField {
                        objectName: "pricePerUnit2"
                        min: 0
                        max: 9999999.999
                        decimals: 3
                        value: root.editModel ? root.editModel.pricePerUnit2 : NaN
                    }

                    C.Label {
                        text: qsTr("Your Price 2")
                    }
                    F.ShownMoneyField {
                        objectName: "yourPrice2"
                        min: 0
                        max: 9999999.999
                        decimals: 3
                        value: root.editModel ? root.editModel.yourPrice2 : NaN
                    }

                    C.Label {
                        text: qsTr("Description 2")
                    }
                    C.TextArea {
                        objectName: "description2"
                        Layout.fillWidth: true
                        Layout.minimumHeight: 30
                        isReadOnly: true
                        maximumLength: 300
                        text: root.editModel && root.editModel.description2 ? root.editModel.description2 : ""
                    }
                }
            }

            Controls.GroupBox {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                title: qsTr("Item 3")

                GridLayout {
                    anchors.fill: parent
                    columns: 2
                    columnSpacing: 10

                    C.Label {
                        text: qsTr("Category 3")
                    }
                    C.TextField {
                        objectName: "category3"
                        Layout.fillWidth: true
                        maximumLength: 100
                        bindingTarget: root.editModel
                        bindingProperty: "category3"
                    }

                    C.Label {
                        text: qsTr("Cost 3")
                    }
                    F.ShownMoneyField {
                        objectName: "cost3"
                        value: root.editModel ? root.editModel.cost3 : NaN
                    }

                    C.Label {
                        text: qsTr("Rebate 3")
                    }
                    F.ShownMoneyField {
                        objectName: "rebate3"
                        value: root.editModel ? root.editModel.rebate3 : NaN
                    }

                    C.Label {
                        text: qsTr("Net Amount 3")
                    }
                    F.ShownMoneyField {
                        objectName: "netAmount3"
                        value: root.editModel ? root.editModel.netAmount3 : NaN
                    }

                    C.Label {
                        text: qsTr("Quantity 3")
                    }
                    C.DoubleField {
                        objectName: "quantity3"
                        Layout.fillWidth: true
                        max: 9999999.999
                        decimals: 3
                        bindingTarget: root.editModel
                        bindingProperty: "quantity3"
                    }

                    C.Label {
                        text: qsTr("Price per Unit 3")
                    }
                    F.ShownMoneyField {
                        objectName: "pricePerUnit3"
                        min: 0
                        max: 9999999.999
                        decimals: 3
                        value: root.editModel ? root.editModel.pricePerUnit3 : NaN
                    }

                    C.Label {
                        text: qsTr("Your Price 3")
                    }
                    F.ShownMoneyField {
                        objectName: "yourPrice3"
                        min: 0
                        max: 9999999.999
                        decimals: 3
                        value: root.editModel ? root.editModel.yourPrice3 : NaN
                    }

                    C.Label {
                        text: qsTr("Description 3")
                    }
                    C.TextArea {
                        objectName: "description3"
                        Layout.fillWidth: true
                        Layout.minimumHeight: 30
                        isReadOnly: true
                        maximumLength: 300
                        text: root.editModel && root.editModel.description3 ? root.editModel.description3 : ""
                    }
                }
            }
        }
    }
}
