import QtQuick
import QtQuick.Layouts
import tms.utils 1.0
import tms.validators 1.0 as Validators
import ".." as C

// The actual arrival ("From") and departure ("To") of a dispatch point beside its
// planned dates, each limited to two months around its planned date, and the
// "Send update" choice. Writes both dates into the row's roles.
ColumnLayout {
    id: root

    required property Item row
    property bool fromMandatory: false
    property bool toMandatory: false
    // The time a calendar pick gets in an empty "To".
    property int toEmptyHour: 23
    property int toEmptyMinute: 59

    // A date the user cannot enter is never asked for: "From" is asked for only
    // while it is editable, "To" only while the row is ticked.
    readonly property bool fromRequired: fromMandatory && row.fromEditable
    readonly property bool toRequired: toMandatory && row.checked
    readonly property alias fromText: from.text
    readonly property alias fromField: from
    readonly property alias toField: to

    // The user's "From" reached the row's role.
    signal fromWritten()

    // The names of the dates asked for that are empty or not acceptable.
    function missing() {
        const names = []
        if (!visible || !enabled)
            return names
        if (fromRequired && (from.text === "" || !from.acceptableInput))
            names.push(qsTr("From"))
        if (toRequired && (to.text === "" || !to.acceptableInput))
            names.push(qsTr("To"))
        return names
    }

    Component.onCompleted: root.row.datesBlock = root

    spacing: 5

    GridLayout {
        Layout.fillWidth: true
        columns: 3
        columnSpacing: 5
        rowSpacing: 5

        C.Label {
            objectName: "fromLabel"
            Layout.preferredWidth: 40
            text: root.fromRequired ? qsTr("From") + "*" : qsTr("From")
        }
        C.DateField {
            id: from

            objectName: "actualFrom"
            Layout.fillWidth: true
            type: Validators.DateTimeValidator.DateTime
            autoFillYear: true
            isReadOnly: !root.row.fromEditable
            mandatory: root.fromRequired
            date: root.row.actualDateFrom
            selectedDate: root.row.plannedDateFrom
            defaultDate: new Date(2000, 0, 1, 0, 0)
            minimumDate: DateLimits.earliest(root.row.plannedDateFrom)
            maximumDate: DateLimits.latest(root.row.plannedDateFrom)
            bindingTarget: root.row
            onDateChanged: {
                if (root.row.sameDate(date, root.row.actualDateFrom))
                    return
                root.row.write("actualDateFrom", date)
                root.fromWritten()
            }
        }
        C.DateField {
            id: plannedFrom

            objectName: "plannedFrom"
            Layout.preferredWidth: 130
            type: Validators.DateTimeValidator.DateTime
            readOnly: true
            date: root.row.plannedDateFrom
        }

        C.Label {
            objectName: "toLabel"
            Layout.preferredWidth: 40
            text: root.toRequired ? qsTr("To") + "*" : qsTr("To")
        }
        C.DateField {
            id: to

            objectName: "actualTo"
            Layout.fillWidth: true
            type: Validators.DateTimeValidator.DateTime
            autoFillYear: true
            isReadOnly: !root.row.checked
            mandatory: root.toRequired
            date: root.row.actualDateTo
            selectedDate: root.row.plannedDateTo
            defaultDate: new Date(2000, 0, 1, root.toEmptyHour, root.toEmptyMinute)
            minimumDate: DateLimits.earliest(root.row.plannedDateTo)
            maximumDate: DateLimits.latest(root.row.plannedDateTo)
            bindingTarget: root.row
            onDateChanged: {
                if (!root.row.sameDate(date, root.row.actualDateTo))
                    root.row.write("actualDateTo", date)
            }
        }
        C.DateField {
            id: plannedTo

            objectName: "plannedTo"
            Layout.preferredWidth: 130
            type: Validators.DateTimeValidator.DateTime
            readOnly: true
            date: root.row.plannedDateTo
        }
    }

    C.CheckBox {
        id: sendUpdate

        objectName: "sendUpdate"
        visible: root.row.sendLocationUpdateVisible
        text: qsTr("Send update")
        toolTipText: qsTr("If enabled, sends a truck location update to the customer along with specified check in/out date and time")
        checked: root.row.sendLocationUpdate
        bindingTarget: root.row
        onCheckedChanged: root.row.write("sendLocationUpdate", checked)
    }

    // Values the list model changes itself (a truck's start point read again) reach the fields.
    Connections {
        target: root.row

        function onActualDateFromChanged() {
            from.date = root.row.actualDateFrom
        }
        function onActualDateToChanged() {
            to.date = root.row.actualDateTo
        }
        function onSendLocationUpdateChanged() {
            sendUpdate.checked = root.row.sendLocationUpdate
        }
    }
}
