import QtQuick

// Stands in for the order page's stop roll-back dialog: it remembers the orders it
// was asked to load the stops of, and is busy while the test says so.
QtObject {
    property QtObject editModel: null
    property bool processing: false
    property var loads: []

    function loadModel() {
        loads = loads.concat([editModel ? editModel.itemId : ""])
    }
}
