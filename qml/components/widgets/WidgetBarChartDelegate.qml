// The dashboard tile of a bar chart widget; some charts offer time selectors.
WidgetItem {
    property bool showTimeSelectors: false

    objectName: "widgetBarChart"
}
