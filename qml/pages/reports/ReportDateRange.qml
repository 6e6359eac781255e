import QtQuick
import QtQuick.Layouts
import tms.validators 1.0
import "qrc:/qml/components" as C

// "Date From*" and "Date To*", bound both ways to the controller's dateFrom and dateTo.
ColumnLayout {
    id: root

    required property QtObject controller
    // Off: an empty or unacceptable date is drawn as unfilled only once the user has left the field.
    property bool highlightAtOnce: true
    // Both fields hold acceptable input, not empty, and so a date each.
    readonly property bool validDates: from.text !== "" && from.acceptableInput && to.text !== ""
                                       && to.acceptableInput && from.isValid(from.date) && to.isValid(to.date)
    readonly property alias fromField: from
    readonly property alias toField: to

    Layout.fillWidth: true
    spacing: 5

    ReportCaption {
        text: qsTr("Date From*")
    }

    C.DateField {
        id: from

        objectName: "dateFrom"
        Layout.fillWidth: true
        type: DateTimeValidator.Date
        mandatory: true
        highlightMandatory: root.highlightAtOnce
        bindingTarget: root.controller
        bindingProperty: "dateFrom"
    }

    ReportCaption {
        text: qsTr("Date To*")
    }

    C.DateField {
        id: to

        objectName: "dateTo"
        Layout.fillWidth: true
        type: DateTimeValidator.Date
        mandatory: true
        highlightMandatory: root.highlightAtOnce
        bindingTarget: root.controller
        bindingProperty: "dateTo"
    }
}
