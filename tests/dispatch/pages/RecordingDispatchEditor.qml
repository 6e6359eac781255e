import QtQuick

// The dispatch window's edit model as a dispatch panel sees it, recording what
// the panel hands it: each save outcome and each error text.
QtObject {
    property bool emailFeature: true
    property bool smsFeature: true
    property bool sendEmail: false
    property bool sendMessage: false
    // [errorText, current, wasStopDispatched] of every onModelSaved, oldest first.
    property var savedCalls: []
    property var errors: []

    signal error(string errString)

    function onModelSaved(errorText, current, wasStopDispatched) {
        savedCalls = savedCalls.concat([[errorText, current, wasStopDispatched]])
    }

    onError: function(errString) { errors = errors.concat([errString]) }
}
