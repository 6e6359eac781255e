import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.models 1.0
import tms.utils 1.0
import tms.validators 1.0
import "qrc:/qml/components" as C
import "qrc:/qml/components/table" as T

// The Mileage Report: the miles and gallons of each chosen truck in each state
// of a period, and the tax of one state at the rate the user gives.
ReportPage {
    id: root

    // The tax columns show only for a rate above 0, as the field has taken it.
    function hideTaxColumns() {
        const rate = root.controller.taxRate
        root.controller.hideTaxRateColumn(!taxRate.enabled || isNaN(rate) || !(rate > 0))
    }

    title: qsTr("Mileage Report")
    analyticsName: "Mileage Report"
    controller: MileageReportsListModel {
        onError: function(errorString) { root.notifier.showError(errorString) }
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

            ReportDateRange {
                id: dates

                controller: root.controller
                highlightAtOnce: false
            }

            ReportCaption {
                text: qsTr("States")
            }

            C.MultiComboBox {
                objectName: "states"
                Layout.fillWidth: true
                Layout.preferredWidth: 50
                model: root.controller.statesModel
                onDisplayTextChanged: taxRate.enabled = root.controller.statesModel.checkedValues().length === 1
            }

            ReportCaption {
                text: qsTr("Tax Rate")
            }

            Item {
                Layout.fillWidth: true
                implicitHeight: taxRate.implicitHeight

                C.MoneyField {
                    id: taxRate

                    objectName: "taxRate"
                    anchors.fill: parent
                    type: MoneyValidator.Unsigned
                    decimals: 4
                    min: 0
                    max: 99999999.9999
                    enabled: false
                    bindingTarget: root.controller
                    bindingProperty: "taxRate"
                    onEnabledChanged: root.hideTaxColumns()
                    // After the field has read its text (a pasted "1,5" is read as 15). Text the
                    // validator has not accepted yet finishes no editing: leaving the field counts too.
                    onEditingFinished: Qt.callLater(root.hideTaxColumns)
                    onActiveFocusChanged: {
                        if (!activeFocus)
                            Qt.callLater(root.hideTaxColumns)
                    }
                }

                MouseArea {
                    id: taxRateHover

                    objectName: "taxRateHover"
                    anchors.fill: parent
                    hoverEnabled: true
                    acceptedButtons: Qt.NoButton
                    onEntered: taxRateTip.visible = !taxRate.enabled
                    onExited: taxRateTip.visible = false
                }

                Controls.ToolTip {
                    id: taxRateTip

                    objectName: "taxRateToolTip"
                    text: qsTr("Tax Rate calculation available for one state only")
                }
            }

            ReportSelectionList {
                id: selection

                controller: root.controller
                page: root
                caption: qsTr("Trucks")
                highlightCurrent: true
                dialogTitle: qsTr("Select Truck")
                dialogTable: "trucks"
                dialogField: "unitNumber"
                entries: [
                    C.MenuItem {
                        objectName: "addTruck"
                        text: qsTr("Truck")
                        toolTipText: qsTr("Add a single truck to generate a report for")
                        onTriggered: selection.openDialog()
                    },
                    C.MenuItem {
                        objectName: "addAll"
                        text: qsTr("All")
                        toolTipText: qsTr("Add all trucks")
                        onTriggered: root.controller.addAll()
                    },
                    C.MenuItem {
                        objectName: "addAllForPeriod"
                        text: qsTr("All (for period)")
                        enabled: dates.validDates
                        toolTipText: qsTr("Add all trucks that have existing data for the selected period")
                        onTriggered: root.controller.addAllForPeriod()
                    }
                ]
                onPicked: function(id, text, fieldValue) {
                    root.controller.addItem(id, fieldValue("unitNumber"))
                }
            }

            ReportButtonRow {
                page: root
                fileName: qsTr("Mileage Report")
                calculateEnabled: selection.list.count > 0 && dates.validDates
                exportAllowed: totalsTable.rowCount > 0 && root.controller.progress < 0
                onCalculateRequested: root.controller.select()
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 5

            T.TableViewControl {
                objectName: "mileageTable"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredHeight: 300
                customAnalyticsAction: true
                model: root.controller.mileageModel
            }

            T.TableViewControl {
                id: totalsTable

                objectName: "totalsTable"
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
