import QtQuick
import QtQuick.Layouts
import tms.models 1.0
import "qrc:/qml/components" as C
import "qrc:/qml/components/table" as T

// The trailers report: the trailers released in a period or those still out.
// Each mode has its model and keeps its last result; every filter is written to
// both, so switching the mode keeps the filters.
ReportPage {
    id: root

    readonly property ReleasedTrailersReportModel releasedModel: ReleasedTrailersReportModel {
        onError: function(errorString) { root.notifier.showError(errorString) }
    }
    readonly property UnreleasedTrailersReportModel unreleasedModel: UnreleasedTrailersReportModel {
        onError: function(errorString) { root.notifier.showError(errorString) }
    }
    readonly property bool unreleased: modeSwitch.checked

    function writeBoth(name, value) {
        releasedModel[name] = value
        unreleasedModel[name] = value
    }

    title: qsTr("Released Trailers")
    analyticsName: "Released Trailers Report"
    preferredWidth: 900
    preferredHeight: 400
    controller: unreleased ? unreleasedModel : releasedModel

    RowLayout {
        anchors.fill: parent
        spacing: 5

        ReportControlsPanel {
            Layout.preferredWidth: 250

            ReportSwitch {
                id: modeSwitch

                Layout.topMargin: 15
                Layout.bottomMargin: 10
                labelSize: 14
                leftText: qsTr("Released")
                rightText: qsTr("Unreleased")
                leftObjectName: "releasedLabel"
                rightObjectName: "unreleasedLabel"
                switchObjectName: "modeSwitch"
            }

            ReportCaption {
                text: qsTr("Coordinator")
            }

            C.SearchTextField {
                objectName: "coordinator"
                Layout.fillWidth: true
                table: "users"
                field: "name"
                filterModel: CoordinatorFilterModel {}
                onItemIdChanged: root.writeBoth("dispatcherID", itemId)
                onTextChanged: root.writeBoth("dispatcherName", text)
            }

            ReportCaption {
                text: qsTr("Trailer")
            }

            C.TextField {
                objectName: "trailer"
                Layout.fillWidth: true
                onTextChanged: root.writeBoth("trailer", text)
            }

            ReportCaption {
                text: qsTr("Type")
            }

            C.ComboBox {
                objectName: "trailerType"
                Layout.fillWidth: true
                textRole: "text"
                model: ListModel {
                    ListElement { text: qsTr("All"); cost: 1 }
                    ListElement { text: qsTr("Empty"); cost: 2 }
                    ListElement { text: qsTr("Loaded"); cost: 3 }
                }
                onActualValueChanged: {
                    if (actualValue !== undefined)
                        root.writeBoth("trailerType", actualValue)
                }
            }

            ReportDateRange {
                id: dates

                visible: !root.unreleased
                controller: root.releasedModel
            }

            Item {
                Layout.fillHeight: true
            }

            ReportButtonRow {
                page: root
                fileName: qsTr("Trailers Report")
                calculateEnabled: root.unreleased || dates.validDates
                onCalculateRequested: root.controller.select()
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 5

            T.TableViewControl {
                objectName: "trailersTable"
                Layout.fillWidth: true
                Layout.fillHeight: true
                customAnalyticsAction: true
                model: root.controller.reportModel
            }

            ReportProgressBar {
                controller: root.controller
            }
        }
    }
}
