import QtQuick
import QtQuick.Layouts
import ".." as C

// A split pickup of the dispatch list: where the truck starts it, its dates, the
// driver's gross pay and the late reason.
DispatchHeaderItem {
    id: root

    property real maxGrossPay: roles ? roles.maxGrossPay : 0
    property real grossPay: roles ? roles.grossPay : 0
    property string startPoint: roles ? roles.locationPoint : ""
    property date startPointDate: roles ? roles.locationPointDate : new Date(NaN)

    contentItem: ColumnLayout {
        spacing: 5

        C.TextArea {
            objectName: "address"
            Layout.fillWidth: true
            Layout.maximumHeight: 30
            readOnly: true
            wrapMode: Text.WordWrap
            text: root.address
        }

        DispatchPointField {
            objectName: "point"
            Layout.fillWidth: true
            row: root
            visible: !root.carrierConnected
            labelText: qsTr("Start Point") + "*"
            isReadOnly: !root.fromEditable
            mandatory: visible
            refreshVisible: true
            dateForOwnLocation: true
        }

        DispatchDatesBlock {
            Layout.fillWidth: true
            row: root
            fromMandatory: root.checked
            toMandatory: root.dateToMandatory
            toEmptyHour: 0
            toEmptyMinute: 0
            // On a power-only order the truck hooks the customer's trailer here.
            onFromWritten: root.write("dropAndHookTrailer", root.truckPullsTrailer && root.powerOnly)
        }

        DispatchGrossPayField {
            Layout.fillWidth: true
            row: root
        }

        DispatchLateReasonBox {
            row: root
        }
    }
}
