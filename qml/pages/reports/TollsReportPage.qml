import QtQuick
import QtQuick.Layouts
import tms.enums 1.0
import tms.models 1.0
import "qrc:/qml/components" as C
import "qrc:/qml/components/table" as T

// The Tolls Report: the toll transactions of a period by truck, driver or
// coordinator, optionally only for given transponders or driver groups.
ReportPage {
    id: root

    // The add menu and its dialog, by filter type (TollsReport.Trucks, Drivers, Coordinators).
    readonly property var filterTexts: [
        {item: qsTr("Truck"), itemTip: qsTr("Add a single truck to generate a report for"),
         allTip: qsTr("Add all trucks"),
         periodTip: qsTr("Add all trucks that have existing data for the selected period"),
         dialogTitle: qsTr("Select Truck"), table: "trucks", field: "unitNumber"},
        {item: qsTr("Driver"), itemTip: qsTr("Add a single driver to generate a report for"),
         allTip: qsTr("Add all drivers"),
         periodTip: qsTr("Add all drivers that have existing data for the selected period"),
         dialogTitle: qsTr("Select Driver"), table: "drivers", field: "driverFullName"},
        {item: qsTr("Coordinator"), itemTip: qsTr("Add a single coordinator to generate a report for"),
         allTip: qsTr("Add all coordinators"), periodTip: "",
         dialogTitle: qsTr("Select Coordinator"), table: "users", field: "name"}
    ]
    readonly property var texts: filterTexts[Math.max(0, Math.min(2, root.controller.filterType))]
    readonly property bool coordinators: root.controller.filterType === TollsReport.Coordinators
    // Kept from the last type that offers the period entry.
    property string periodToolTip: filterTexts[0].periodTip

    title: qsTr("Tolls Report")
    analyticsName: "Tolls Report"
    controller: TollsReportsListModel {
        onError: function(errorString) { root.notifier.showError(errorString) }
    }

    Connections {
        target: root.controller

        function onFilterChanged() {
            if (root.texts.periodTip !== "")
                root.periodToolTip = root.texts.periodTip
            root.controller.clearEverything()
            root.controller.clearAll()
        }
    }

    CoordinatorFilterModel {
        id: coordinatorFilter
    }

    RowLayout {
        anchors.fill: parent
        spacing: 5

        ReportControlsPanel {
            ReportDateRange {
                id: dates

                controller: root.controller
            }

            ReportCaption {
                text: qsTr("Transponder")
            }

            // Counts for Calculate while typed; reaches the report when editing finishes.
            C.TextField {
                id: transponder

                objectName: "transponder"
                Layout.fillWidth: true
                placeholderText: qsTr("Comma separated numbers")
                onEditingFinished: root.controller.transponders = text
            }

            ReportCaption {
                text: qsTr("Driver Groups")
            }

            C.MultiComboBox {
                objectName: "driverGroups"
                Layout.fillWidth: true
                model: root.controller.driverGroupsModel
            }

            ReportSelectionList {
                id: selection

                controller: root.controller
                page: root
                dialogTitle: root.texts.dialogTitle
                dialogTable: root.texts.table
                dialogField: root.texts.field
                dialogFilterModel: root.coordinators ? coordinatorFilter : null
                headerContent: C.ComboBox {
                    objectName: "filterType"
                    Layout.fillWidth: true
                    model: root.controller.filtersModel
                    bindingTarget: root.controller
                    bindingProperty: "filterType"
                }
                entries: [
                    C.MenuItem {
                        objectName: "addItem"
                        text: root.texts.item
                        toolTipText: root.texts.itemTip
                        onTriggered: selection.openDialog()
                    },
                    C.MenuItem {
                        objectName: "addAll"
                        text: qsTr("All")
                        toolTipText: root.texts.allTip
                        onTriggered: root.controller.addAll()
                    },
                    C.MenuItem {
                        objectName: "addAllForPeriod"
                        text: qsTr("All (for period)")
                        visible: !root.coordinators
                        height: root.coordinators ? 0 : implicitHeight
                        enabled: dates.validDates
                        toolTipText: root.periodToolTip
                        onTriggered: root.controller.addAllForPeriod()
                    }
                ]
                onPicked: function(id, text) { root.controller.addItem(id, text) }
            }

            ReportTypeSwitch {
                controller: root.controller
            }

            ReportButtonRow {
                page: root
                fileName: qsTr("Tolls Report")
                calculateEnabled: dates.validDates && (selection.list.count > 0 || transponder.text !== "")
                onCalculateRequested: root.controller.calculate()
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 5

            T.TableViewControl {
                objectName: "tollsTable"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredHeight: 300
                visible: root.controller.fullReport
                customAnalyticsAction: true
                model: root.controller.reportModel
            }

            T.TableViewControl {
                objectName: "tollsTotalsTable"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredHeight: 100
                visible: !root.controller.fullReport
                customAnalyticsAction: true
                model: root.controller.tollsTotalModel
            }

            T.TableViewControl {
                objectName: "grandTotalsTable"
                Layout.fillWidth: true
                Layout.maximumHeight: 65
                Layout.preferredHeight: 65
                Layout.alignment: Qt.AlignBottom
                customAnalyticsAction: true
                model: root.controller.totalModel
            }

            ReportProgressBar {
                controller: root.controller
            }
        }
    }
}
