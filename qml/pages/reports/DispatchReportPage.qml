import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.models 1.0
import tms.utils 1.0
import "qrc:/qml/components" as C
import "qrc:/qml/components/table" as T

// The Dispatch Report: the orders of chosen coordinators in a period, matched by
// pickup or delivery date and counted by truck or by order, with their totals per
// coordinator in a long and a short form and the grand totals.
ReportPage {
    id: root

    title: qsTr("Dispatch Report")
    analyticsName: "Dispatch Report"
    controller: DispatchReportsTableModel {
        onError: function(errorString) { root.notifier.showError(errorString) }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 5

        ReportControlsPanel {
            ColumnLayout {
                Layout.fillWidth: true
                Layout.topMargin: 5
                Layout.bottomMargin: 5
                spacing: 5

                // Both start as the controller does: by delivery date, by truck.
                ReportSwitch {
                    leftText: qsTr("By Pickup Date")
                    rightText: qsTr("By Delivery Date")
                    leftObjectName: "pickupDateLabel"
                    rightObjectName: "deliveryDateLabel"
                    switchObjectName: "dateBasisSwitch"
                    checked: true
                    onSwitched: function(checked) { root.controller.calculateByDeliveryDate = checked }
                }

                ReportSwitch {
                    leftText: qsTr("By Truck")
                    rightText: qsTr("By Order")
                    leftObjectName: "byTruckLabel"
                    rightObjectName: "byOrderLabel"
                    switchObjectName: "countBasisSwitch"
                    onSwitched: function(checked) { root.controller.calculateByOrder = checked }
                }
            }

            ReportDateRange {
                id: dates

                controller: root.controller
            }

            ReportSelectionList {
                id: selection

                controller: root.controller
                page: root
                caption: qsTr("Coordinators")
                dialogTitle: qsTr("Select Coordinator")
                dialogTable: "users"
                dialogField: "name"
                dialogFilterModel: CoordinatorFilterModel {}
                entries: [
                    C.MenuItem {
                        objectName: "addCoordinator"
                        text: qsTr("Coordinator")
                        toolTipText: qsTr("Add a single coordinator to generate a report for")
                        onTriggered: selection.openDialog()
                    },
                    C.MenuItem {
                        objectName: "addAll"
                        text: qsTr("All")
                        toolTipText: qsTr("Add all coordinators")
                        onTriggered: root.controller.addAll()
                    }
                ]
                onPicked: function(id, text) { root.controller.addItem(id, text) }
            }

            ReportTypeSwitch {
                controller: root.controller
            }

            ReportButtonRow {
                page: root
                fileName: qsTr("Dispatch Report")
                calculateEnabled: selection.list.count > 0 && dates.validDates
                onCalculateRequested: root.controller.select()
            }
        }

        ColumnLayout {
            id: results

            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 5

            Controls.SplitView {
                Layout.fillWidth: true
                Layout.fillHeight: true
                orientation: Qt.Vertical

                T.TableViewControl {
                    objectName: "upperTable"
                    Controls.SplitView.minimumHeight: 120
                    Controls.SplitView.preferredHeight: Math.round(results.height / 2)
                    customAnalyticsAction: true
                    model: root.controller.fullReport ? root.controller.reportModel : root.controller.longTotalModel
                    onRowDoubleClicked: function(itemId) {
                        if (!root.controller.fullReport)
                            return
                        const orderId = root.controller.orderId(Number(itemId))
                        if (orderId !== 0)
                            WindowFactory.openEditView("orders", orderId)
                    }
                }

                T.TableViewControl {
                    objectName: "lowerTable"
                    Controls.SplitView.minimumHeight: 120
                    Controls.SplitView.preferredHeight: Math.round(results.height / 2)
                    customAnalyticsAction: true
                    model: root.controller.fullReport ? root.controller.longTotalModel : root.controller.shortTotalModel
                }
            }

            T.TableViewControl {
                objectName: "grandTotalsTable"
                Layout.fillWidth: true
                Layout.maximumHeight: 70
                Layout.preferredHeight: 70
                Layout.alignment: Qt.AlignBottom
                customAnalyticsAction: true
                model: root.controller.totalModel
            }

            ReportProgressBar {
                Layout.bottomMargin: 5
                controller: root.controller
            }
        }
    }
}
