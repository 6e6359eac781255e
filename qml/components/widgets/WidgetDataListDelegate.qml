// The dashboard tile of a DataList widget.
WidgetItem {
    objectName: "widgetDataList"
}
