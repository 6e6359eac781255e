import QtQuick
import QtQuick.Layouts
import tms.utils 1.0
import tms.validators 1.0 as Validators
import "../../components" as C

// The payment parameters of a Saint John Capital submission: payment type,
// delivery type and a payment date from today on.
EditPage {
    id: root

    implicitWidth: grid.implicitWidth + 20
    implicitHeight: grid.implicitHeight + 20

    GridLayout {
        id: grid

        anchors.fill: parent
        anchors.margins: 10
        columns: 2
        columnSpacing: 10
        rowSpacing: 10

        C.Label {
            text: qsTr("Payment type*")
        }
        C.ComboBox {
            objectName: "paymentType"
            Layout.fillWidth: true
            mandatory: true
            model: root.editModel.paymentTypeModel
            bindingTarget: root.editModel
            bindingProperty: "paymentType"
        }

        C.Label {
            text: qsTr("Delivery Type*")
        }
        C.ComboBox {
            objectName: "deliveryType"
            Layout.fillWidth: true
            mandatory: true
            model: root.editModel.deliveryTypeModel
            bindingTarget: root.editModel
            bindingProperty: "deliveryType"
        }

        C.Label {
            text: qsTr("Payment Date*")
        }
        C.DateField {
            objectName: "paymentDate"
            Layout.fillWidth: true
            mandatory: true
            type: Validators.DateTimeValidator.Date
            minimumDate: DateHelper.currentServerDate()
            bindingTarget: root.editModel
            bindingProperty: "paymentDate"
        }

        Item {
            Layout.columnSpan: 2
            Layout.fillHeight: true
        }
    }
}
