import QtQuick
import QtQuick.Layouts
import tms.utils 1.0
import tms.validators 1.0 as Validators
import ".." as C

// Where the truck starts or ends a dispatch: a location look-up (drop-and-hook
// locations first), on a start point the button that reads the truck's current
// place again, and the date the truck is there. Writes both into the row's roles
// "locationPoint" and "locationPointDate".
GridLayout {
    id: root

    required property Item row
    property string labelText
    property bool labelMandatory: false
    property bool isReadOnly: false
    property bool mandatory: false
    property bool refreshVisible: false
    // Whether the date is asked also when the chosen place is the point's own.
    property bool dateForOwnLocation: false
    property bool dateReadOnly: isReadOnly
    property real dateMinimumWidth: 130

    readonly property alias location: location
    readonly property alias locationDate: pointDate
    readonly property bool chosen: location.itemId !== "" && location.itemId !== "0"
    readonly property bool dateShown: chosen && (dateForOwnLocation || location.itemId !== row.locationId)

    columns: 2
    columnSpacing: 5
    rowSpacing: 5

    C.Label {
        objectName: "pointLabel"
        Layout.columnSpan: 2
        text: root.labelText + (root.labelMandatory ? "*" : "")
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 5

        C.SearchTextField {
            id: location

            objectName: "pointLocation"
            Layout.fillWidth: true
            isReadOnly: root.isReadOnly
            mandatory: root.mandatory
            table: "locations"
            field: "name"
            itemId: root.row.roles ? root.row.roles.locationPoint : ""
            bindingTarget: root.row
            // Drop-and-hook locations first.
            onTableModelChanged: setSort("dropAndHook", Qt.DescendingOrder)
            onItemIdEdited: root.row.write("locationPoint", itemId)
            Component.onCompleted: setSort("dropAndHook", Qt.DescendingOrder)
        }
        C.ButtonWithToolTip {
            objectName: "pointRefresh"
            visible: root.refreshVisible
            iconName: "refresh"
            toolTipText: qsTr("Change to current Truck`s location and date")
            buttonEnabled: location.enabled && !location.isReadOnly
            onButtonClicked: {
                if (root.row.dispatchModel)
                    root.row.dispatchModel.reloadTrucksInfo(false)
            }
        }
    }
    C.DateField {
        id: pointDate

        objectName: "pointDate"
        Layout.minimumWidth: root.dateMinimumWidth
        visible: root.dateShown
        type: Validators.DateTimeValidator.DateTime
        autoFillYear: true
        mandatory: root.dateShown
        isReadOnly: root.dateReadOnly
        bindingTarget: root.row
        onDateChanged: {
            if (root.row.roles && !root.row.sameDate(date, root.row.roles.locationPointDate))
                root.row.write("locationPointDate", date)
        }
        Component.onCompleted: {
            if (root.row.roles)
                date = root.row.roles.locationPointDate
        }
    }

    // The list model reads the truck's place again (refresh, a new truck).
    Connections {
        target: root.row.roles
        ignoreUnknownSignals: true

        function onLocationPointChanged() {
            location.itemId = root.row.roles.locationPoint
        }
        function onLocationPointDateChanged() {
            pointDate.date = root.row.roles.locationPointDate
        }
    }
}
