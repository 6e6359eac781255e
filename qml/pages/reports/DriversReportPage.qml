import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.models 1.0
import tms.utils 1.0
import "qrc:/qml/components" as C
import "qrc:/qml/components/table" as T

// The Drivers Report: what each chosen driver ran and earned in a period, by
// movement or by order, with the drivers picked one by one or in bulk by type,
// pay method or tax form.
ReportPage {
    id: root

    readonly property bool validDates: dates.validDates

    title: qsTr("Drivers Report")
    analyticsName: "Drivers Report"
    controller: DriversReportsListModel {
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
            ColumnLayout {
                Layout.fillWidth: true

                ReportSideSwitch {
                    objectName: "dateBasis"
                    switchObjectName: "dateBasisSwitch"
                    leftText: qsTr("By Pickup Date")
                    rightText: qsTr("By Delivery Date")
                    labelWidth: 88
                    checked: true
                    onSwitched: function(on) { root.controller.calculateByDeliveryDate = on }
                }

                ReportSideSwitch {
                    objectName: "reportBasis"
                    switchObjectName: "reportBasisSwitch"
                    leftText: qsTr("By Movement")
                    rightText: qsTr("By Order")
                    labelWidth: 88
                    checked: true
                    onSwitched: function(on) { root.controller.calculateByOrder = on }
                }
            }

            ReportCaption {
                text: qsTr("Company")
            }

            ReportCompanyBox {
                controller: root.controller
                model: companies
            }

            ReportCaption {
                text: qsTr("Driver Groups")
            }

            C.MultiComboBox {
                objectName: "driverGroups"
                Layout.fillWidth: true
                model: root.controller.driverGroupsModel
            }

            ReportDateRange {
                id: dates

                controller: root.controller
            }

            ReportSelectionList {
                id: selection

                controller: root.controller
                page: root
                caption: qsTr("Drivers")
                clickSelects: true
                dialogTitle: qsTr("Select Driver")
                dialogTable: "drivers"
                dialogField: "driverFullName"
                entries: [
                    C.MenuItem {
                        objectName: "addDriver"
                        text: qsTr("Driver")
                        toolTipText: qsTr("Add a single driver to generate a report for")
                        onTriggered: selection.openDialog()
                    },
                    C.MenuItem {
                        objectName: "addAll"
                        text: qsTr("All (for period)")
                        enabled: root.validDates
                        toolTipText: qsTr("Add all drivers with the company specified that have existing data for the selected period")
                        onTriggered: root.controller.addAll()
                    },
                    Controls.MenuSeparator {},
                    Controls.Menu {
                        objectName: "typeMenu"
                        title: qsTr("Type (for period)")
                        enabled: root.validDates

                        C.MenuItem {
                            objectName: "addAllCompanyDrivers"
                            text: qsTr("All CD")
                            toolTipText: qsTr("Add all company drivers with the company specified that have existing data for the selected period")
                            onTriggered: root.controller.addAllCompanyDrivers()
                        }

                        C.MenuItem {
                            objectName: "addAllOwnerOperators"
                            text: qsTr("All OO")
                            toolTipText: qsTr("Add all owner operator drivers with the company specified that have existing data for the selected period")
                            onTriggered: root.controller.addAllOwnerOperators()
                        }

                        C.MenuItem {
                            objectName: "addAllLeasePurchaseDrivers"
                            text: qsTr("All LPD")
                            toolTipText: qsTr("Add all lease-purchase drivers with the company specified that have existing data for the selected period")
                            onTriggered: root.controller.addAllLeasePurchaseDrivers()
                        }
                    },
                    Controls.MenuSeparator {},
                    Controls.Menu {
                        objectName: "payMethodMenu"
                        title: qsTr("Pay Method (for period)")
                        enabled: root.validDates

                        C.MenuItem {
                            objectName: "addTotalMilesPayMethodDrivers"
                            text: qsTr("Total Miles")
                            toolTipText: qsTr("Add all drivers that are paid for total miles with the company specified that have existing data for the selected period")
                            onTriggered: root.controller.addTotalMilesPayMethodDrivers()
                        }

                        C.MenuItem {
                            objectName: "addLoadedMilesPayMethodDrivers"
                            text: qsTr("Loaded Miles")
                            toolTipText: qsTr("Add all drivers that are paid for loaded miles with the company specified that have existing data for the selected period")
                            onTriggered: root.controller.addLoadedMilesPayMethodDrivers()
                        }

                        C.MenuItem {
                            objectName: "addPercentPayMethodDrivers"
                            text: qsTr("Percent")
                            toolTipText: qsTr("Add all drivers that are paid a percentage with the company specified that have existing data for the selected period")
                            onTriggered: root.controller.addPercentPayMethodDrivers()
                        }

                        C.MenuItem {
                            objectName: "addFlatSalaryPayMethodDrivers"
                            text: qsTr("Flat")
                            toolTipText: qsTr("Add all drivers that are paid a flat amount with the company specified that have existing data for the selected period")
                            onTriggered: root.controller.addFlatSalaryPayMethodDrivers()
                        }

                        C.MenuItem {
                            objectName: "addGuaranteedMilesPayMethodDrivers"
                            text: qsTr("Guaranteed Miles")
                            toolTipText: qsTr("Add all drivers that are paid for guaranteed miles with the company specified that have existing data for the selected period")
                            onTriggered: root.controller.addGuaranteedMilesPayMethodDrivers()
                        }
                    },
                    Controls.MenuSeparator {},
                    Controls.Menu {
                        objectName: "taxFormMenu"
                        title: qsTr("Tax Form (for period)")
                        enabled: root.validDates

                        C.MenuItem {
                            objectName: "add1099TaxFormDrivers"
                            text: qsTr("1099")
                            toolTipText: qsTr("Add all 1099 drivers with the company specified that have existing data for the selected period")
                            onTriggered: root.controller.add1099TaxFormDrivers()
                        }

                        C.MenuItem {
                            objectName: "addW2TaxFormDrivers"
                            text: qsTr("W2")
                            toolTipText: qsTr("Add all W2 drivers with the company specified that have existing data for the selected period")
                            onTriggered: root.controller.addW2TaxFormDrivers()
                        }
                    }
                ]
                onPicked: function(id, text, fieldValue) {
                    root.controller.addItem(id, fieldValue("driverFullName"))
                }
            }

            ReportTypeSwitch {
                controller: root.controller
            }

            ReportButtonRow {
                page: root
                fileName: qsTr("Drivers Report")
                calculateEnabled: selection.list.count > 0 && dates.validDates
                onCalculateRequested: root.controller.select()
            }
        }

        GridLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            columns: 1
            columnSpacing: 5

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
                    // The full report has no id column: the id is the row.
                    onRowDoubleClicked: function(itemId) {
                        const orderId = root.controller.orderId(Number(itemId))
                        if (orderId !== 0)
                            WindowFactory.openEditView("orders", orderId)
                    }
                }

                T.TableViewControl {
                    objectName: "driverTotalsTable"
                    Controls.SplitView.minimumHeight: 120
                    Controls.SplitView.preferredHeight: split.parent.height / 2
                    Controls.SplitView.fillHeight: true
                    visible: !root.controller.fullReport
                    customAnalyticsAction: true
                    model: root.controller.driversTotalModel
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
                controller: root.controller
            }
        }
    }
}
