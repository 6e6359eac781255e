import QtQuick
import QtQuick.Layouts
import tms.validators 1.0 as Validators
import ".." as C

// One stop of a tender, read-only: its place, address and time window.
C.ExpandingGroupBox {
    id: root

    property string location
    property string addreess
    property date dateFrom
    property date dateTo

    GridLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        columns: 2
        columnSpacing: 10
        rowSpacing: 5

        C.Label { text: qsTr("Location") }
        C.SearchTextField {
            objectName: "stopLocation"
            Layout.fillWidth: true
            isReadOnly: true
            table: "locations"
            field: "Name"
            bindingTarget: root
            bindingProperty: "location"
        }
        C.Label { text: qsTr("Address") }
        C.TextField {
            objectName: "stopAddress"
            Layout.fillWidth: true
            isReadOnly: true
            text: root.addreess
        }
        C.Label { text: qsTr("Date From") }
        C.DateField {
            Layout.fillWidth: true
            isReadOnly: true
            type: Validators.DateTimeValidator.DateTime
            date: root.dateFrom
        }
        C.Label { text: qsTr("Date To") }
        C.DateField {
            Layout.fillWidth: true
            isReadOnly: true
            type: Validators.DateTimeValidator.DateTime
            date: root.dateTo
        }
    }
}
