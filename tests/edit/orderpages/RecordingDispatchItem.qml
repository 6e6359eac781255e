import QtQuick

// Stands in for the dispatch module's item of one order: its list counts what it is
// asked and, on save, answers the editor model with the outcome the test chose.
Item {
    id: root

    property var orderId
    property var hazMatType
    property QtObject editModel: null
    property bool current: false
    property bool processing: false
    readonly property QtObject dispatchListModel: QtObject {
        property int saves: 0
        property int truckReloads: 0
        property int loads: 0
        // What the next save answers.
        property string errorText: ""
        property bool wasStopDispatched: false

        signal loaded(string errorText)

        function saveModel() {
            ++saves
            root.editModel.onModelSaved(errorText, root.current, wasStopDispatched)
        }
        function loadModel() { ++loads }
        function reloadTrucksInfo() { ++truckReloads }
        function pickupFromDate() { return "03/02/2026 08:00" }
        function deliveryToDate() { return "03/04/2026 17:00" }
    }
}
