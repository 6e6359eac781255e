import QtQuick
import QtQuick.Layouts
import tms.models 1.0
import tms.utils 1.0
import "qrc:/qml/components" as C
import "qrc:/qml/components/table" as T

// The Driver Charges Report: the drivers' charges of a period, charge by charge
// or totalled per driver, narrowed by groups, charge types and subtypes and code.
ReportPage {
    id: root

    readonly property bool validDates: dates.validDates

    title: qsTr("Driver Charges Report")
    analyticsName: "Driver Charges Report"
    controller: ChargesReportsListModel {
        onError: function(errorString) { root.notifier.showError(errorString) }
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
                text: qsTr("Driver Groups")
            }

            C.MultiComboBox {
                objectName: "driverGroups"
                Layout.fillWidth: true
                model: root.controller.driverGroupsModel
            }

            ReportCaption {
                text: qsTr("Charge Type")
            }

            C.MultiComboBox {
                objectName: "chargeTypes"
                Layout.fillWidth: true
                model: root.controller.typesModel
                onDisplayTextChanged: root.controller.fillSubtype()
            }

            ReportCaption {
                text: qsTr("Charge Subtype")
            }

            C.MultiComboBox {
                objectName: "chargeSubtypes"
                Layout.fillWidth: true
                model: root.controller.subtypesModel
            }

            ReportCaption {
                text: qsTr("Charges Code")
            }

            C.SearchTextField {
                objectName: "chargesCode"
                Layout.fillWidth: true
                table: "charges_codes"
                field: "name"
                bindingTarget: root.controller
                bindingProperty: "chargesCodeId"
                filterModel: TableFilterModel {
                    TableFilterColumn {
                        name: "active"
                        operation: "="
                        value: 1
                    }
                    TableFilterColumn {
                        name: "user"
                        operation: "="
                        value: Rights.userId
                    }
                }
            }

            ReportSelectionList {
                id: selection

                controller: root.controller
                page: root
                caption: qsTr("Drivers")
                dialogTitle: qsTr("Select Driver")
                dialogTable: "drivers"
                dialogField: "driverFullName"
                dialogExtraFields: ["payToName"]
                dialogUseCache: false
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
                        toolTipText: qsTr("Add all drivers that have existing data for the selected period")
                        onTriggered: root.controller.addAll()
                    },
                    C.MenuItem {
                        objectName: "addAllCompanyDrivers"
                        text: qsTr("All CD (for period)")
                        enabled: root.validDates
                        toolTipText: qsTr("Add all company drivers with the company specified that have existing data for the selected period")
                        onTriggered: root.controller.addAllCompanyDrivers()
                    },
                    C.MenuItem {
                        objectName: "addAllOwnerOperators"
                        text: qsTr("All OO (for period)")
                        enabled: root.validDates
                        toolTipText: qsTr("Add all owner operator drivers with the company specified that have existing data for the selected period")
                        onTriggered: root.controller.addAllOwnerOperators()
                    },
                    C.MenuItem {
                        objectName: "addAllLeasePurchaseDrivers"
                        text: qsTr("All LPD (for period)")
                        enabled: root.validDates
                        toolTipText: qsTr("Add all lease-purchase drivers with the company specified that have existing data for the selected period")
                        onTriggered: root.controller.addAllLeasePurchaseDrivers()
                    }
                ]
                onPicked: function(id, text, fieldValue) {
                    root.controller.addItem(id, text, fieldValue("payToName"))
                }
            }

            ReportTypeSwitch {
                id: reportType

                controller: root.controller
            }

            ReportButtonRow {
                page: root
                fileName: qsTr("Driver Charges Report")
                calculateEnabled: selection.list.count > 0 && dates.validDates
                onCalculateRequested: root.controller.calculate()
            }
        }

        GridLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            columns: 1
            rowSpacing: 5

            T.TableViewControl {
                objectName: "chargesTable"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredHeight: 300
                visible: root.controller.fullReport
                customAnalyticsAction: true
                model: root.controller.reportModel
            }

            T.TableViewControl {
                objectName: "driverTotalsTable"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredHeight: 100
                visible: !root.controller.fullReport
                customAnalyticsAction: true
                model: root.controller.chargesTotalModel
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
