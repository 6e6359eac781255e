import QtQuick
import QtQuick.Layouts
import tms.validators 1.0 as Validators
import "../../../components" as C
import "../../../components/fuelcards" as F
import ".."

// A Relay record of a fuel-card transaction, read-only beside the transaction
// imported from it; its fees and prices are plain numbers.
EditPage {
    id: root

    analyticsName: "Relay Fuel Card"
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
                text: qsTr("Integration Id*")
            }
            C.TextField {
                objectName: "integrationId"
                Layout.fillWidth: true
                mandatory: true
                maximumLength: 16
                bindingTarget: root.editModel
                bindingProperty: "integrationId"
            }

            C.Label {
                text: qsTr("Created At*")
            }
            C.DateField {
                objectName: "createdAt"
                Layout.fillWidth: true
                mandatory: true
                type: Validators.DateTimeValidator.DateTime
                bindingTarget: root.editModel
                bindingProperty: "createdAt"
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
                text: qsTr("Location Name")
            }
            C.TextField {
                objectName: "locationName"
                Layout.fillWidth: true
                maximumLength: 60
                bindingTarget: root.editModel
                bindingProperty: "locationName"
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
                text: qsTr("Product Type")
            }
            C.TextField {
                objectName: "productType"
                Layout.fillWidth: true
                maximumLength: 60
                bindingTarget: root.editModel
                bindingProperty: "productType"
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
                text: qsTr("Fees")
            }
            C.DoubleField {
                objectName: "fees"
                Layout.fillWidth: true
                max: 9999999.999
                decimals: 3
                bindingTarget: root.editModel
                bindingProperty: "fees"
            }

            C.Label {
                text: qsTr("Retail Unit Price")
            }
            C.DoubleField {
                objectName: "retailUnitPrice"
                Layout.fillWidth: true
                max: 9999999.999
                decimals: 3
                bindingTarget: root.editModel
                bindingProperty: "retailUnitPrice"
            }

            C.Label {
                text: qsTr("Total Retail Price")
            }
            C.DoubleField {
                objectName: "totalRetailPrice"
                Layout.fillWidth: true
                max: 9999999.999
                decimals: 3
                bindingTarget: root.editModel
                bindingProperty: "totalRetailPrice"
            }

            C.Label {
                text: qsTr("Discounted Unit Price")
            }
            C.DoubleField {
                objectName: "discountedUnitPrice"
                Layout.fillWidth: true
                max: 9999999.999
                decimals: 3
                bindingTarget: root.editModel
                bindingProperty: "discountedUnitPrice"
            }

            C.Label {
                text: qsTr("Total Discounted Price")
            }
            C.DoubleField {
                objectName: "totalDiscountedPrice"
                Layout.fillWidth: true
                max: 9999999.999
                decimals: 3
                bindingTarget: root.editModel
                bindingProperty: "totalDiscountedPrice"
            }
        }
    }
}
