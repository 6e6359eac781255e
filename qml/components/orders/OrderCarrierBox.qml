import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import ".." as C

// "Carrier Details" of the order's General tab: the outside carrier that carries
// the order (shown, not chosen here), its phone, and the carrier's own dispatch,
// driver and units as the field settings show them. The General tab shows it
// while the order has a carrier.
Controls.GroupBox {
    id: root

    required property QtObject order
    required property Item page

    title: qsTr("Carrier Details")

    GridLayout {
        anchors.fill: parent
        columns: 2
        columnSpacing: 10

        C.Label {
            text: qsTr("Carrier")
        }
        OrderRecordField {
            objectName: "carrier"
            Layout.fillWidth: true
            table: "carriers"
            field: "name"
            extraFields: ["phoneNumber"]
            editorName: "carriers"
            bindingTarget: root.order
            bindingProperty: "carrierId"
            onFieldValuesChanged: {
                const phone = helper.fieldValue("phoneNumber")
                root.order.carrierPhone = phone === undefined || phone === null ? "" : String(phone)
            }
        }

        C.Label {
            visible: dispatch.visible
            text: qsTr("Dispatch")
        }
        C.TextField {
            id: dispatch

            objectName: "carrierDispatch"
            Layout.fillWidth: true
            visible: root.page.shown("CarrierDispatch")
            mandatory: root.page.required("CarrierDispatch")
            maximumLength: 30
            bindingTarget: root.order
            bindingProperty: "carrierDispatch"
        }

        C.Label {
            visible: carrierPhone.visible
            text: qsTr("Carrier Phone")
        }
        C.PhoneNumberField {
            id: carrierPhone

            objectName: "carrierPhone"
            Layout.fillWidth: true
            visible: root.page.shown("CarrierPhone")
            isReadOnly: true
            bindingTarget: root.order
            bindingProperty: "carrierPhone"
        }

        C.Label {
            visible: carrierDriver.visible
            text: carrierDriver.mandatory ? qsTr("Carrier Driver*") : qsTr("Carrier Driver")
        }
        C.TextField {
            id: carrierDriver

            objectName: "carrierDriver"
            Layout.fillWidth: true
            visible: root.page.shown("CarrierDriver")
            mandatory: root.page.required("CarrierDriver")
            maximumLength: 100
            bindingTarget: root.order
            bindingProperty: "carrierDriver"
        }

        C.Label {
            visible: carrierDriverPhone.visible
            text: carrierDriverPhone.mandatory ? qsTr("Driver Cell Phone*") : qsTr("Driver Cell Phone")
        }
        C.PhoneNumberField {
            id: carrierDriverPhone

            objectName: "carrierDriverPhone"
            Layout.fillWidth: true
            visible: root.page.shown("CarrierDriverPhone")
            mandatory: root.page.required("CarrierDriverPhone")
            bindingTarget: root.order
            bindingProperty: "carrierDriverPhone"
        }

        C.Label {
            visible: carrierTruck.visible
            text: carrierTruck.mandatory ? qsTr("Carrier Truck*") : qsTr("Carrier Truck")
        }
        C.TextField {
            id: carrierTruck

            objectName: "carrierTruck"
            Layout.fillWidth: true
            visible: root.page.shown("CarrierTruck")
            mandatory: root.page.required("CarrierTruck")
            maximumLength: 50
            bindingTarget: root.order
            bindingProperty: "carrierTruck"
        }

        C.Label {
            visible: carrierTrailer.visible
            text: carrierTrailer.mandatory ? qsTr("Carrier Trailer*") : qsTr("Carrier Trailer")
        }
        C.TextField {
            id: carrierTrailer

            objectName: "carrierTrailer"
            Layout.fillWidth: true
            visible: root.page.shown("CarrierTrailer")
            mandatory: root.page.required("CarrierTrailer")
            maximumLength: 50
            bindingTarget: root.order
            bindingProperty: "carrierTrailer"
        }
    }
}
