import QtQuick
import QtQuick.Layouts
import "qrc:/qml/components" as C
import "widgetcharts.js" as Charts

// The custom period of a chart's zoom: "From*" and "To*" bound to the period
// list's dates and "Apply", offered once a date was edited and both are valid.
RowLayout {
    id: root

    // The widget's CustomPeriodListModel, or null.
    property QtObject periods: null
    property bool fieldsEnabled: true
    property bool mandatory: true
    // A date was edited since the zoom opened or since Apply.
    property bool dateChanged: false
    readonly property alias applyButton: applyButton

    signal edited()
    signal applied()

    objectName: "dateRow"
    spacing: 10

    C.Label {
        text: qsTr("From*")
    }
    C.DateField {
        id: fromField

        objectName: "dateFrom"
        Layout.preferredWidth: 150
        enabled: root.fieldsEnabled
        mandatory: root.mandatory
        bindingTarget: root.periods
        bindingProperty: "dateFrom"
        onTextChanged: root.edited()
    }
    C.Label {
        text: qsTr("To*")
    }
    C.DateField {
        id: toField

        objectName: "dateTo"
        Layout.preferredWidth: 150
        enabled: root.fieldsEnabled
        mandatory: root.mandatory
        bindingTarget: root.periods
        bindingProperty: "dateTo"
        onTextChanged: root.edited()
    }
    Item {
        Layout.fillWidth: true
    }
    C.Button {
        id: applyButton

        objectName: "apply"
        text: qsTr("Apply")
        enabled: root.dateChanged && Charts.readableDate(fromField) && Charts.readableDate(toField)
        onClicked: root.applied()
    }
}
