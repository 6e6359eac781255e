import QtQuick
import QtQuick.Layouts
import tms.models 1.0
import tms.utils 1.0
import "qrc:/qml/components" as C
import "qrc:/qml/components/table" as T

// The Drop Trailer Report: the trailers dropped in a period, at one location or
// one given trailer, with their idle days and the pool's two figures.
ReportPage {
    id: root

    function chosen(id) {
        return id !== undefined && id !== null && id !== "" && id !== "0"
    }

    function validDate(value) {
        return value instanceof Date && !isNaN(value.getTime())
    }

    title: qsTr("Drop Trailer Report")
    analyticsName: "Drop Trailer Report"
    controller: DropTrailerReportModel {
        onError: function(errorString) { root.notifier.showError(errorString) }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 5

        ReportControlsPanel {
            Layout.preferredWidth: 250

            ReportDateRange {
                controller: root.controller
            }

            // One trailer or one location, never both.
            ReportCaption {
                text: qsTr("Trailer")
                enabled: trailer.enabled
            }

            C.SearchTextField {
                id: trailer

                objectName: "trailer"
                Layout.fillWidth: true
                enabled: !root.chosen(location.itemId)
                table: "trailers"
                field: "unitNumber"
                bindingTarget: root.controller
                bindingProperty: "trailerId"
                onTextChanged: root.controller.trailerName = text
            }

            ReportCaption {
                text: qsTr("Location")
                enabled: location.enabled
            }

            C.SearchTextField {
                id: location

                objectName: "location"
                Layout.fillWidth: true
                enabled: !root.chosen(trailer.itemId)
                table: "locations"
                field: "name"
                bindingTarget: root.controller
                bindingProperty: "locationId"
                onTextChanged: root.controller.locationName = text
            }

            ReportCaption {
                text: qsTr("States")
            }

            C.MultiComboBox {
                objectName: "states"
                Layout.fillWidth: true
                Layout.preferredWidth: 50
                model: root.controller.statesModel
            }

            Item {
                Layout.fillHeight: true
            }

            GridLayout {
                Layout.fillWidth: true
                Layout.bottomMargin: 5
                columns: 2

                ReportButtonRow {
                    id: buttons

                    Layout.columnSpan: 2
                    page: root
                    fileName: qsTr("Drop Trailer Report")
                    calculateEnabled: root.validDate(root.controller.dateFrom) && root.validDate(root.controller.dateTo)
                    exportEnabled: table.count > 0 && root.controller.exportEnabled
                    onCalculateRequested: root.controller.calculate()
                }

                ReportCaption {
                    text: qsTr("Trailers on the pool:")
                }

                ReportCaption {
                    objectName: "trailersOnPool"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignLeft
                    text: root.controller.trailersOnPool
                }

                ReportCaption {
                    text: qsTr("Average days idle:")
                }

                ReportCaption {
                    objectName: "averageDaysIdle"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignLeft
                    text: root.controller.averageDaysIdle
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 5

            T.TableViewControl {
                id: table

                objectName: "dropTrailersTable"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredHeight: 300
                customAnalyticsAction: true
                model: root.controller.reportModel
                onRowDoubleClicked: function(itemId) {
                    if (root.chosen(itemId))
                        WindowFactory.openEditView("orders", itemId)
                }
            }

            ReportProgressBar {
                controller: root.controller
            }
        }
    }
}
