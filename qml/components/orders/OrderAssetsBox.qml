import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.enums 1.0
import tms.validators 1.0 as Validators
import ".." as C

// "Driver and Equipment" of the order's General tab: the assigned driver, co-driver,
// truck and trailer (shown, not chosen here) and the truck's start point. The
// General tab shows it while the order has any of them.
Controls.GroupBox {
    id: root

    required property QtObject order

    readonly property bool startPointShown: order.truckId !== "" && order.generalOrderId === ""
    readonly property bool assigned: order.status === Order.Status.Assigned
    // What the start point question shows as the current start point.
    readonly property string startPointText: startPoint.text
    readonly property string startPointDateText: startPointDate.text

    title: qsTr("Driver and Equipment")

    GridLayout {
        anchors.fill: parent
        columns: 2
        columnSpacing: 10

        C.Label {
            visible: driver.visible
            text: qsTr("Driver")
            toolTipText: qsTr("The Driver that is currently assigned to the Order")
        }
        OrderRecordField {
            id: driver

            objectName: "driver"
            Layout.fillWidth: true
            visible: root.order.driverId !== ""
            table: "drivers"
            field: "driverFullName"
            editorName: "drivers"
            bindingTarget: root.order
            bindingProperty: "driverId"
        }

        C.Label {
            visible: coDriver.visible
            text: qsTr("Co-driver")
        }
        OrderRecordField {
            id: coDriver

            objectName: "coDriver"
            Layout.fillWidth: true
            visible: root.order.coDriverId !== ""
            table: "drivers"
            field: "driverFullName"
            editorName: "drivers"
            bindingTarget: root.order
            bindingProperty: "coDriverId"
        }

        C.Label {
            visible: truck.visible
            text: qsTr("Truck")
            toolTipText: qsTr("The Truck that is currently assigned to the Order")
        }
        OrderRecordField {
            id: truck

            objectName: "truck"
            Layout.fillWidth: true
            visible: root.order.truckId !== ""
            table: "trucks"
            field: "unitNumber"
            editorName: "trucks"
            bindingTarget: root.order
            bindingProperty: "truckId"
        }

        C.Label {
            visible: trailer.visible
            text: qsTr("Trailer")
            toolTipText: qsTr("The Trailer that is currently assigned to the Order")
        }
        OrderRecordField {
            id: trailer

            objectName: "trailer"
            Layout.fillWidth: true
            visible: root.order.trailerId !== ""
            table: "trailers"
            field: "unitNumber"
            editorName: "trailers"
            bindingTarget: root.order
            bindingProperty: "trailerId"
        }

        C.Label {
            visible: root.startPointShown
            text: qsTr("Start Point*")
        }
        RowLayout {
            visible: root.startPointShown
            spacing: 5

            C.SearchTextField {
                id: startPoint

                objectName: "eStartPointLocation"
                Layout.fillWidth: true
                table: "locations"
                field: "name"
                mandatory: true
                enabled: root.assigned
                bindingTarget: root.order
                bindingProperty: "startPointLocationId"
            }
            C.Button {
                objectName: "resetStartPoint"
                icon.name: "refresh"
                toolTipText: qsTr("Change to current Truck`s location and date")
                enabled: root.assigned
                onClicked: root.order.resetStartPoint()
            }
        }

        C.Label {
            visible: root.startPointShown
            text: qsTr("Start Point Date*")
        }
        C.DateField {
            id: startPointDate

            objectName: "eStartPointDate"
            Layout.fillWidth: true
            visible: root.startPointShown
            type: Validators.DateTimeValidator.DateTime
            autoFillYear: true
            mandatory: true
            enabled: root.assigned
            bindingTarget: root.order
            bindingProperty: "startPointDate"
        }
    }
}
