import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.enums 1.0
import tms.utils 1.0
import tms.validators 1.0 as Validators
import ".." as C
import "../maps" as Maps

// One load of a load board beside the results: its route on the map, its pickup
// and delivery, its terms, and the Book button. Slides in from the right.
Controls.Popup {
    id: root

    property string analyticsName: "Load Boards Dialog"
    property var model: null
    // The route map; tests put a recording stand-in in its place.
    property Component mapComponent: defaultMap
    readonly property Item map: mapLoader.item

    signal bookLoad()

    x: parent ? parent.width - width : 0
    y: 0
    width: parent ? Math.max(parent.width / 2, 600) : 600
    height: parent ? parent.height : 600
    modal: true
    dim: true
    padding: 10

    enter: Transition {
        NumberAnimation {
            property: "x"
            from: root.parent ? root.parent.width : 0
            to: root.parent ? root.parent.width - root.width : 0
            duration: 300
        }
    }
    // The route is calculated once the dialog stands still.
    onOpened: {
        if (root.map)
            root.map.calculate()
    }

    QtObject {
        id: d

        readonly property bool hasCustomer: root.model !== null && root.model.customerId !== ""
                                            && root.model.customerId !== "0"
    }

    Component {
        id: defaultMap

        Maps.WebMap {
            draggable: false
        }
    }

    Connections {
        target: root.model

        function onStartRoutesChanging() {
            if (root.map)
                root.map.clear(2)
        }
        function onAddRoute(routes) {
            if (!root.map)
                return
            for (let i = 0; i < routes.length; ++i) {
                if (routes[i])
                    root.map.addLocation(routes[i], 2)
            }
        }
    }

    component ReadOnlyField: C.TextField {
        Layout.fillWidth: true
        isReadOnly: true
        readOnly: true
    }

    component StopBox: Controls.GroupBox {
        id: stopBox

        property string prefix

        Layout.columnSpan: 2
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop

        GridLayout {
            anchors.fill: parent
            columns: 2
            columnSpacing: 10

            C.Label {
                text: qsTr("Name")
            }
            ReadOnlyField {
                objectName: stopBox.prefix + "Name"
                text: root.model ? root.model[stopBox.prefix + "Name"] : ""
            }
            C.Label {
                text: qsTr("Date From")
            }
            C.DateField {
                objectName: stopBox.prefix + "From"
                Layout.fillWidth: true
                Layout.minimumWidth: 160
                type: Validators.DateTimeValidator.DateTime
                displayFormat: "M/d/yyyy h:mm"
                readOnly: true
                bindingTarget: root.model
                bindingProperty: stopBox.prefix + "From"
            }
            C.Label {
                text: qsTr("Date To")
            }
            C.DateField {
                objectName: stopBox.prefix + "To"
                Layout.fillWidth: true
                Layout.minimumWidth: 160
                type: Validators.DateTimeValidator.DateTime
                displayFormat: "M/d/yyyy h:mm"
                readOnly: true
                bindingTarget: root.model
                bindingProperty: stopBox.prefix + "To"
            }
            C.Label {
                text: qsTr("Address")
            }
            ReadOnlyField {
                objectName: stopBox.prefix + "Address"
                text: root.model ? root.model[stopBox.prefix + "Address"] : ""
            }
            C.Label {
                text: qsTr("Commodity")
            }
            ReadOnlyField {
                objectName: stopBox.prefix + "Commodity"
                text: root.model ? root.model[stopBox.prefix + "Commodity"] : ""
            }
            C.Label {
                text: qsTr("Weight")
            }
            ReadOnlyField {
                objectName: stopBox.prefix + "Weight"
                text: root.model ? String(root.model[stopBox.prefix + "Weight"]) : ""
            }
            C.Label {
                visible: notes.text !== ""
                text: qsTr("Notes")
            }
            ReadOnlyField {
                id: notes

                objectName: stopBox.prefix + "Notes"
                visible: text !== ""
                text: root.model ? root.model[stopBox.prefix + "Notes"] : ""
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 10

        Loader {
            id: mapLoader

            objectName: "routeMap"
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: root.mapComponent
        }

        GridLayout {
            Layout.fillWidth: true
            columns: 4
            columnSpacing: 10

            StopBox {
                prefix: "origin"
                title: qsTr("Pickup")
            }
            StopBox {
                prefix: "destination"
                title: qsTr("Delivery")
            }

            C.Label {
                text: qsTr("Load #")
            }
            ReadOnlyField {
                objectName: "loadNumber"
                text: root.model ? root.model.loadNumber : ""
            }
            C.Label {
                text: qsTr("Customer")
            }
            // A customer of ours by its record; else the board's name of it as plain text.
            C.SearchTextField {
                objectName: "customer"
                Layout.fillWidth: true
                visible: d.hasCustomer
                isReadOnly: true
                readOnly: true
                table: "customers"
                field: "name"
                itemId: d.hasCustomer ? root.model.customerId : ""
            }
            ReadOnlyField {
                objectName: "customerName"
                visible: !d.hasCustomer
                text: root.model ? root.model.customerName : ""
            }
            C.Label {
                text: qsTr("Rate")
            }
            C.MoneyField {
                objectName: "rate"
                Layout.fillWidth: true
                type: Validators.MoneyValidator.Unsigned
                isReadOnly: true
                readOnly: true
                bindingTarget: root.model
                bindingProperty: "rate"
            }
            C.Label {
                text: qsTr("Equipment type")
            }
            ReadOnlyField {
                objectName: "equipmentType"
                text: root.model ? root.model.equipmentType : ""
            }
            C.Label {
                visible: minTemperature.visible
                text: qsTr("Min (°F)")
            }
            ReadOnlyField {
                id: minTemperature

                objectName: "minTemperature"
                visible: text !== ""
                text: root.model ? root.model.minTemperature : ""
            }
            C.Label {
                visible: maxTemperature.visible
                text: qsTr("Max (°F)")
            }
            ReadOnlyField {
                id: maxTemperature

                objectName: "maxTemperature"
                visible: text !== ""
                text: root.model ? root.model.maxTemperature : ""
            }
            C.Label {
                text: qsTr("Weight")
            }
            ReadOnlyField {
                objectName: "weight"
                text: root.model ? String(root.model.weight) : ""
            }
            C.Label {
                visible: loadNotes.visible
                text: qsTr("Notes")
            }
            ReadOnlyField {
                id: loadNotes

                objectName: "notes"
                visible: text !== ""
                text: root.model ? root.model.notes : ""
            }
        }

        RowLayout {
            Layout.fillWidth: true

            Item {
                Layout.fillWidth: true
            }
            Controls.BusyIndicator {
                objectName: "bookBusy"
                visible: root.model ? root.model.status === BookStatus.InProgress : false
                running: visible
            }
            C.Button {
                objectName: "dialogBookButton"
                Layout.preferredWidth: 200
                highlighted: true
                color: ButtonColors.Green
                text: !root.model ? qsTr("Book")
                    : root.model.status === BookStatus.InProgress ? qsTr("Booking")
                    : root.model.status === BookStatus.Booked ? qsTr("Booked") : qsTr("Book")
                enabled: root.model !== null && Rights.hasRight(Rights.LoadBoardsBook) && Rights.hasRight(Rights.OrderAdd)
                         && (root.model.status === BookStatus.Bookable || root.model.status === BookStatus.Failed)
                onClicked: {
                    Tracker.customScreenTriggered("Load Boards", root.analyticsName, "loadboards_book")
                    root.bookLoad()
                }
            }
        }
    }
}
