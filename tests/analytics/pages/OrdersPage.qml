import QtQml
QtObject {
    property bool visible: true
    property string analyticsName: "Orders List"
    property string tabAnalyticsName: "Open"
    property string parentAnalyticName: ""
    property QtObject button: QtObject { property bool visible: true }
}
