import QtQuick
import QtQuick.Layouts
import "../../components" as C

// One toll transponder: its number and provider, whether it is active, and the
// driver and truck that carry it.
EditPage {
    id: root

    analyticsName: "Transponder"
    implicitWidth: grid.implicitWidth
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

        C.Label {
            text: qsTr("Transponder #*")
        }
        C.TextField {
            objectName: "transponderNumber"
            Layout.fillWidth: true
            mandatory: true
            maximumLength: 16
            // Letters typed are upper-cased whatever the company's setting says.
            noUpper: false
            validator: RegularExpressionValidator {
                regularExpression: /[\dA-Za-z\.-]*/
            }
            bindingTarget: root.editModel
            bindingProperty: "transponderNumber"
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
