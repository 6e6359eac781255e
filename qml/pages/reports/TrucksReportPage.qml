import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.enums 1.0
import tms.models 1.0
import tms.utils 1.0
import "qrc:/qml/components" as C
import "qrc:/qml/components/dialogs" as Dialogs
import "qrc:/qml/components/table" as T

// The Trucks Report: each truck's loads, earnings and costs of a period, for
// trucks chosen one by one, all at once or through their coordinators.
ReportPage {
    id: root

    readonly property bool byTruck: !listMode.checked

    // A load row's order opens in its editor; a row without one opens nothing.
    function openOrder(row) {
        const orderId = root.controller.orderId(row)
        if (orderId !== 0)
            WindowFactory.openEditView("orders", orderId)
    }

    title: qsTr("Trucks Report")
    analyticsName: "Trucks Report"
    controller: TrucksReportsListModel {
        onError: function(errorString) { root.notifier.showError(errorString) }
    }

    InvoicingCompanyListModel {
        id: companies

        emptyFirst: true
    }

    RowLayout {
        anchors.fill: parent
        spacing: 5

        ReportControlsPanel {
            ReportSideSwitch {
                objectName: "dateBasis"
                switchObjectName: "dateBasisSwitch"
                leftText: qsTr("By Pickup Date")
                rightText: qsTr("By Delivery Date")
                checked: true
                onSwitched: function(on) { root.controller.calculateByDeliveryDate = on }
            }

            ReportCaption {
                text: qsTr("Company")
            }

            ReportCompanyBox {
                controller: root.controller
                model: companies
            }

            ReportDateRange {
                id: dates

                controller: root.controller
            }

            ReportSideSwitch {
                id: listMode

                objectName: "listMode"
                switchObjectName: "listModeSwitch"
                leftText: qsTr("Trucks")
                rightText: qsTr("Coordinators")
                onSwitched: function(on) {
                    root.controller.calculateByTruck = !on
                    root.controller.clearEverything()
                }
            }

            ReportSelectionList {
                id: selection

                controller: root.controller
                page: root
                caption: root.byTruck ? qsTr("Trucks") : qsTr("Coordinators")
                clickSelects: true
                dialogTitle: qsTr("Select Truck")
                dialogTable: "trucks"
                dialogField: "unitNumber"
                dialogExtraFields: ["companyId"]
                entries: [
                    C.MenuItem {
                        objectName: "addOne"
                        text: root.byTruck ? qsTr("Truck") : qsTr("Coordinator")
                        toolTipText: root.byTruck
                                     ? qsTr("Add a single truck to generate a report for")
                                     : qsTr("Add a single coordinator whose trucks will be included in the report. Report is generated only for trucks with existing data for the selected period.")
                        onTriggered: root.byTruck ? selection.openDialog() : coordinatorDialog.open()
                    },
                    C.MenuItem {
                        objectName: "addAll"
                        text: qsTr("All")
                        toolTipText: root.byTruck
                                     ? qsTr("Add all trucks with the company specified")
                                     : qsTr("Add all coordinators. Report is generated only for trucks with existing data for the selected period.")
                        onTriggered: root.controller.addAll()
                    },
                    C.MenuItem {
                        objectName: "addAllForPeriod"
                        text: qsTr("All (for period)")
                        toolTipText: qsTr("Add all trucks with the company specified that have existing data for the selected period")
                        enabled: dates.validDates
                        visible: root.byTruck
                        height: root.byTruck ? implicitHeight : 0
                        onTriggered: root.controller.addAllForPeriod()
                    }
                ]
                onPicked: function(id, text, fieldValue) {
                    root.controller.addItem(id, fieldValue("unitNumber"), fieldValue("companyId"))
                }
            }

            ReportTypeSwitch {
                controller: root.controller
            }

            ReportButtonRow {
                page: root
                fileName: qsTr("Trucks Report")
                calculateEnabled: selection.list.count > 0 && dates.validDates
                onCalculateRequested: root.controller.select()
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 5

            Controls.SplitView {
                id: split

                Layout.fillWidth: true
                Layout.fillHeight: true
                orientation: Qt.Vertical

                T.TableViewControl {
                    objectName: "fullReportTable"
                    Controls.SplitView.minimumHeight: 120
                    Controls.SplitView.preferredHeight: split.parent.height / 2
                    Controls.SplitView.fillHeight: true
                    visible: root.controller.fullReport
                    customAnalyticsAction: true
                    model: root.controller.reportModel
                    onRowDoubleClicked: function(itemId) { root.openOrder(Number(itemId)) }
                }

                T.TableViewControl {
                    objectName: "shortReportTable"
                    Controls.SplitView.minimumHeight: 120
                    Controls.SplitView.preferredHeight: split.parent.height / 2
                    Controls.SplitView.fillHeight: true
                    visible: !root.controller.fullReport
                    customAnalyticsAction: true
                    model: root.controller.trucksTotalModel
                    onError: function(errorString) { root.notifier.showError(errorString) }
                }
            }

            T.TableViewControl {
                objectName: "totalsTable"
                Layout.fillWidth: true
                Layout.maximumHeight: 70
                Layout.preferredHeight: 70
                Layout.alignment: Qt.AlignBottom
                customAnalyticsAction: true
                model: root.controller.totalModel
            }

            ReportProgressBar {
                controller: root.controller
            }
        }
    }

    Dialogs.TableDialog {
        id: coordinatorDialog

        objectName: "coordinatorDialog"
        parent: root
        title: qsTr("Select Coordinator")
        table: "users"
        field: "name"
        filterModel: TableFilterModel {
            TableFilterColumn {
                name: "type"
                operation: "="
                value: User.Dispatcher
            }
            TableFilterColumn {
                name: "systemUser"
                operation: "="
                value: true
            }
        }
        onIdAccepted: function(id, text) {
            const name = coordinatorDialog.helper.fieldValue("name")
            root.controller.addItem(id, name === undefined || name === null ? "" : String(name))
        }
    }
}
