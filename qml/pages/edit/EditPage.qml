import QtQuick

// The base of every edit page (least form: the editor model, read-only state,
// the names of usage events and the after-load hook; the full base comes with
// the editor windows).
Item {
    id: root

    required property var editModel
    property var tabPanel: null
    property string analyticsName
    property string tabAnalyticsName
    property string parentAnalyticName
    property string title
    property bool processing: false
    property bool readOnly: false
    property bool saved: true

    // Called by the editor window after each successful load.
    function onLoaded() {
    }
}
