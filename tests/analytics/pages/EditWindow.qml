import QtQml
QtObject {
    property bool visible: true
    property string analyticsName: "Edit Window"
    property string parentAnalyticName: "Trucks Table"
    property QtObject page: OrdersPage { analyticsName: "Order Details"; tabAnalyticsName: "" }
}
