// The dashboard tile of a QuickAccess widget.
WidgetItem {
    objectName: "widgetQuickAccess"
}
