import QtQuick
import tms.models 1.0
import tms.utils 1.0
import ".." as C

// The trailer a dispatch point picks up: a look-up over the trailers no truck,
// open order or deactivation holds; where the company keeps time and location
// continuity, only those standing at the point's location by its date. Writes the
// pick into the row's role "newTrailer".
C.SearchTextField {
    id: root

    required property Item row
    readonly property bool continuity: Config.getValue(Config.OrderTimeLocationContinuity) === "1"

    table: "trailers"
    field: "unitNumber"
    itemId: row.roles ? row.roles.newTrailer : ""
    bindingTarget: row
    messageForEmptyResult: qsTr("No available trailers at the selected location ") + row.address
    filterModel: TableFilterModel {
        TableFilterColumn {
            name: "id"
            operation: "NOT INSQL"
            value: "unassignedTrailers"
        }
        TableFilterColumn {
            name: root.continuity ? "locationId" : ""
            operation: "="
            value: root.row.locationId
        }
        TableFilterColumn {
            name: root.continuity ? "locationDate" : ""
            operation: "<="
            value: root.row.toSet ? root.row.actualDateTo : root.row.actualDateFrom
        }
    }
    onItemIdEdited: row.write("newTrailer", itemId)

    Connections {
        target: root.row.roles
        ignoreUnknownSignals: true

        function onNewTrailerChanged() {
            root.itemId = root.row.roles.newTrailer
        }
    }
}
