import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.validators 1.0 as Validators
import ".." as C

// The Macropoint box of the order's General tab: ticked, the order's save also
// creates the tracking order with these start, duration, interval and recipients.
// The General tab shows it for an assigned or later order while the company's
// Macropoint service is on.
Controls.GroupBox {
    id: root

    required property QtObject order
    readonly property QtObject tracking: order.macropointModel
    readonly property bool creating: tracking.createOrder

    // The minutes typed into a field; 0 for an empty one.
    function minutesOf(text) {
        const minutes = parseInt(text, 10)
        return isNaN(minutes) ? 0 : minutes
    }

    label: C.CheckBox {
        objectName: "macropoint"
        height: 35
        text: qsTr("Macropoint")
        bindingTarget: root.tracking
        bindingProperty: "createOrder"
    }

    GridLayout {
        anchors.fill: parent
        columns: 2
        columnSpacing: 10

        C.Label {
            text: root.creating ? qsTr("Tracking Start Datetime*") : qsTr("Tracking Start Datetime")
        }
        C.DateField {
            objectName: "startTracking"
            Layout.fillWidth: true
            type: Validators.DateTimeValidator.DateTime
            autoFillYear: true
            mandatory: root.creating
            readOnly: !(root.creating && root.tracking.startTrackingEnabled)
            bindingTarget: root.tracking
            bindingProperty: "startTracking"
        }

        C.Label {
            text: root.creating ? qsTr("Tracking Duration (h)*") : qsTr("Tracking Duration (h)")
        }
        C.TextField {
            objectName: "trackingDuration"
            Layout.fillWidth: true
            mandatory: root.creating
            readOnly: !root.creating
            validator: Validators.IntValidator {
                bottom: root.creating ? root.tracking.minTrackingDuration : 0
                top: 999
            }
            // Whole minutes: a cleared field holds 0.
            bindsText: false
            text: String(root.tracking.trackingDuration)
            onTextEdited: root.tracking.trackingDuration = root.minutesOf(text)
        }

        C.Label {
            text: root.creating ? qsTr("Tracking Interval (min)*") : qsTr("Tracking Interval (min)")
        }
        C.TextField {
            objectName: "trackingInterval"
            Layout.fillWidth: true
            mandatory: root.creating
            readOnly: !root.creating
            placeholderText: qsTr("Min 15")
            validator: Validators.IntValidator {
                bottom: root.creating ? 15 : 0
                top: 999
            }
            bindsText: false
            text: root.tracking.trackingInterval === 0 ? "" : String(root.tracking.trackingInterval)
            onTextEdited: root.tracking.trackingInterval = root.minutesOf(text)
        }

        C.Label {
            text: qsTr("Email To")
        }
        C.SearchMultiComboBox {
            objectName: "emailTo"
            Layout.fillWidth: true
            readOnly: !root.creating
            model: root.tracking.customersModel
        }
    }
}
