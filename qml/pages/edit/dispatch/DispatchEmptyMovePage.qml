import QtQuick
import QtQuick.Layouts
import tms.enums 1.0
import tms.models 1.0
import tms.utils 1.0
import tms.validators 1.0 as Validators
import "../../../components" as C
import "../../../components/tooltip" as Tips
import ".."

// An empty move after a movement: the movement's truck drives on to a chosen
// destination, dropping its trailer there where that is allowed, or picking up
// another one when it has none.
EditPage {
    id: root

    analyticsName: "Dispatch Empty Move"
    implicitWidth: 560
    implicitHeight: grid.implicitHeight + 20

    QtObject {
        id: d

        readonly property var model: root.editModel
        readonly property bool hasTrailer: model !== null && model.trailerId !== ""
        readonly property bool calculating: model !== null && model.distanceCalculating
        readonly property bool continuity: Config.getValue(Config.OrderTimeLocationContinuity) === "1"
        readonly property var groupsModel: model ? model.driverGroupsModel : null
        // The groups offered: the row shows once there are any.
        property int groupCount: groupsModel ? groupsModel.rowCount() : 0

        function countGroups() {
            groupCount = groupsModel ? groupsModel.rowCount() : 0
        }
    }

    Connections {
        target: d.groupsModel

        function onRowsInserted() { d.countGroups() }
        function onRowsRemoved() { d.countGroups() }
        function onModelReset() { d.countGroups() }
    }

    GridLayout {
        id: grid

        anchors.top: parent.top
        anchors.topMargin: 10
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.width - 20
        columns: 2
        columnSpacing: 10
        rowSpacing: 10

        C.Label {
            text: qsTr("Truck*")
        }
        C.ComboBox {
            objectName: "truck"
            Layout.fillWidth: true
            mandatory: true
            enabled: false
            model: d.model ? d.model.trucksModel : null
            bindingTarget: root.editModel
            bindingProperty: "truckId"
            onCurrentIndexChanged: {
                if (d.model)
                    d.model.dropAndHookTrailer = false
            }
        }

        C.Label {
            objectName: "driverGroupsLabel"
            visible: groups.visible
            text: qsTr("Driver Group")
            toolTipText: qsTr("A Group assigned to the Driver")
        }
        C.MultiComboBox {
            id: groups

            objectName: "driverGroups"
            Layout.fillWidth: true
            visible: d.groupCount > 0
            model: d.groupsModel
        }

        C.Label {
            text: qsTr("Origin")
        }
        C.SearchTextField {
            objectName: "origin"
            Layout.fillWidth: true
            isReadOnly: true
            table: "locations"
            field: "name"
            itemId: d.model ? d.model.originId : ""
        }

        C.Label {
            text: qsTr("Destination*")
        }
        C.ExtraDataSearchTextField {
            objectName: "destination"
            Layout.fillWidth: true
            mandatory: true
            enabled: !d.calculating
            table: "locations"
            field: "name"
            extraFields: ["fullAddress", "dropAndHook"]
            bindingTarget: root.editModel
            bindingProperty: "destinationId"
            onHandleRelatedFields: {
                if (!d.model || itemId === "" || itemId === "0")
                    return
                const address = helper.fieldValue("fullAddress")
                const dropAndHook = helper.fieldValue("dropAndHook")
                d.model.addDestinationInfo(address ? String(address) : "", !!dropAndHook)
            }
        }

        C.Label {
            text: qsTr("Distance")
        }
        C.DoubleField {
            objectName: "distance"
            Layout.fillWidth: true
            max: 9999999.999
            decimals: 3
            isReadOnly: !Rights.hasRight(Rights.OrderEditDistance)
            enabled: !d.calculating
            bindingTarget: root.editModel
            bindingProperty: "distance"
        }

        C.Label {
            text: qsTr("Start Date")
        }
        C.DateField {
            objectName: "startDate"
            Layout.fillWidth: true
            type: Validators.DateTimeValidator.DateTime
            isReadOnly: true
            bindingTarget: root.editModel
            bindingProperty: "startDate"
        }

        C.Label {
            text: qsTr("End Date*")
        }
        C.DateField {
            id: endDate

            objectName: "endDate"
            Layout.fillWidth: true
            type: Validators.DateTimeValidator.DateTime
            autoFillYear: true
            mandatory: true
            bindingTarget: root.editModel
            bindingProperty: "endDate"
        }

        Item {
            Layout.columnSpan: 2
            Layout.fillWidth: true
            implicitHeight: trailerRow.implicitHeight

            RowLayout {
                id: trailerRow

                anchors.fill: parent
                spacing: 10

                C.CheckBox {
                    id: dropAndHook

                    objectName: "dropAndHook"
                    Layout.minimumWidth: 96
                    text: d.hasTrailer ? qsTr("Drop Trailer") : qsTr("Pickup Trailer")
                    enabled: !d.hasTrailer || (d.model !== null && d.model.dropTrailerEnabled)
                    bindingTarget: root.editModel
                    bindingProperty: "dropAndHookTrailer"
                    onCheckedChanged: newTrailer.clear()
                }
                C.SearchTextField {
                    id: newTrailer

                    objectName: "newTrailer"
                    Layout.fillWidth: true
                    visible: !d.hasTrailer
                    enabled: dropAndHook.checked && dropAndHook.enabled && d.model !== null && d.model.originId !== ""
                    mandatory: dropAndHook.checked && !d.hasTrailer
                    table: "trailers"
                    field: "unitNumber"
                    messageForEmptyResult: qsTr("No available trailers at the selected location ")
                                           + (d.model ? d.model.destinationFullLocationName : "")
                    filterModel: TableFilterModel {
                        TableFilterColumn {
                            name: "id"
                            operation: "NOT INSQL"
                            value: "unassignedTrailers"
                        }
                        TableFilterColumn {
                            name: d.continuity ? "locationId" : ""
                            operation: "="
                            value: d.model ? d.model.originId : ""
                        }
                        TableFilterColumn {
                            name: d.continuity ? "locationDate" : ""
                            operation: "<="
                            value: endDate.date
                        }
                    }
                    bindingTarget: root.editModel
                    bindingProperty: "newTrailerId"
                }
                Item {
                    Layout.fillWidth: true
                    visible: d.hasTrailer
                }
            }
            MouseArea {
                id: trailerArea

                objectName: "trailerHoverArea"
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.NoButton

                Tips.ToolTip {
                    objectName: "trailerTip"
                    visible: trailerArea.containsMouse && !dropAndHook.enabled
                    text: !d.hasTrailer ? qsTr("You do not have a trailer that can be dropped")
                                        : d.model !== null && d.model.destinationId !== ""
                                          ? qsTr("You are able to drop trailers only on the Drop&Hook locations")
                                          : qsTr("Choose a location")
                }
            }
        }
        Item {
            Layout.columnSpan: 2
            Layout.fillHeight: true
        }
    }
}
