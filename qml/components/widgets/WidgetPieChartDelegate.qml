// The dashboard tile of a PieChart widget.
WidgetItem {
    objectName: "widgetPieChart"
}
