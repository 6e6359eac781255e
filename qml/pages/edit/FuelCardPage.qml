import QtQuick
import QtQuick.Layouts
import "../../components" as C

// One fuel card: its card number or RFID tag (exactly one of them), whether it is
// active, the driver and truck it is assigned to, and its provider.
EditPage {
    id: root

    analyticsName: "Fuel Card"
    implicitHeight: grid.implicitHeight

    GridLayout {
        id: grid

        anchors.fill: parent
        columns: 2
        columnSpacing: 10
        rowSpacing: 10

        C.Label {
            text: qsTr("ID")
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            C.TextField {
                objectName: "id"
                Layout.fillWidth: true
                readOnly: true
                text: root.editModel ? root.editModel.itemId : ""
            }
            C.CheckBox {
                objectName: "active"
                text: qsTr("Active")
                bindingTarget: root.editModel
                bindingProperty: "active"
            }
        }

        // The card number and the RFID tag lock each other: while one holds text
        // the other is disabled and drops out of the mandatory check.
        C.Label {
            text: qsTr("Card #*")
        }
        C.TextField {
            id: cardNumber

            objectName: "cardNumber"
            Layout.fillWidth: true
            // Flagged only while it is the one left to fill.
            mandatory: enabled
            maximumLength: 25
            enabled: rfid.text === ""
            // Upper-cased whatever the company's setting says.
            noUpper: false
            validator: RegularExpressionValidator {
                regularExpression: /[\dA-Za-z]*/
            }
            bindingTarget: root.editModel
            bindingProperty: "cardNumber"
        }

        C.Label {
            text: qsTr("RFID*")
        }
        C.TextField {
            id: rfid

            objectName: "rfid"
            Layout.fillWidth: true
            mandatory: enabled
            maximumLength: 25
            enabled: cardNumber.text === ""
            noUpper: false
            validator: RegularExpressionValidator {
                regularExpression: /[\dA-Za-z]*/
            }
            bindingTarget: root.editModel
            bindingProperty: "rfid"
        }

        C.Label {
            text: qsTr("Driver")
        }
        C.SearchTextField {
            objectName: "driver"
            Layout.fillWidth: true
            table: "drivers"
            field: "driverFullName"
            bindingTarget: root.editModel
            bindingProperty: "driverId"
        }

        C.Label {
            text: qsTr("Truck")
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
            text: qsTr("Provider")
        }
        C.ComboBox {
            objectName: "provider"
            Layout.fillWidth: true
            model: root.editModel ? root.editModel.providerModel : null
            textRole: "text"
            valueRole: "value"
            bindingTarget: root.editModel
            bindingProperty: "provider"
        }

        // Keeps the fields at the top.
        Item {
            Layout.columnSpan: 2
            Layout.fillHeight: true
        }
    }
}
