import QtQuick
import QtQuick.Layouts
import tms.controllers 1.0
import tms.enums 1.0
import tms.models 1.0
import tms.utils 1.0
import tms.validators 1.0
import "qrc:/qml/components" as C
import "qrc:/qml/components/table" as T

// The Movements History: every leg a truck, trailer and driver ran for an order,
// in a period, of one order, or both, narrowed by the panel's fields. Openers
// narrow the controller (the record's id, its field locked) before it calculates.
ReportPage {
    id: root

    readonly property bool startValid: validDate(startDate)
    readonly property bool endValid: validDate(endDate)
    // The order stands in for the period while neither date holds a date.
    readonly property bool orderMandatory: !startValid && !endValid
    readonly property bool orderChosen: chosen(order.itemId)
    readonly property bool datesMandatory: !orderChosen || !orderMandatory
    readonly property bool recordsPending: typedOnly(truck) || typedOnly(trailer) || typedOnly(driver)
                                           || typedOnly(location) || typedOnly(coordinator)
    readonly property bool canCalculate: !recordsPending
                                         && ((startValid && endValid)
                                             || (orderMandatory && /^[0-9]+$/.test(order.itemId)
                                                 && Number(order.itemId) > 0))

    function chosen(id) {
        return id !== undefined && id !== null && id !== "" && id !== "0"
    }

    // Text typed into a look-up without a record chosen for it.
    function typedOnly(field) {
        return field.text !== "" && !chosen(field.itemId)
    }

    function validDate(field) {
        return field.text !== "" && field.acceptableInput && field.isValid(field.date)
    }

    function caption(text, starred, starredText) {
        return starred ? starredText : text
    }

    title: qsTr("Movements History")
    analyticsName: "Movements History"
    minimumWidth: 700
    minimumHeight: 500
    preferredWidth: 1000
    preferredHeight: 600
    controller: MovementsHistory {
        onError: function(errorString) { root.notifier.showError(errorString) }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 5

        ReportControlsPanel {
            Layout.preferredWidth: 250

            ReportCaption {
                objectName: "startDateCaption"
                text: root.caption(qsTr("Start Date"), root.datesMandatory, qsTr("Start Date*"))
            }

            C.DateField {
                id: startDate

                objectName: "startDate"
                Layout.fillWidth: true
                type: DateTimeValidator.DateTime
                bindingTarget: root.controller
                bindingProperty: "startDate"
            }

            ReportCaption {
                objectName: "endDateCaption"
                text: root.caption(qsTr("End Date"), root.datesMandatory, qsTr("End Date*"))
            }

            C.DateField {
                id: endDate

                objectName: "endDate"
                Layout.fillWidth: true
                type: DateTimeValidator.DateTime
                bindingTarget: root.controller
                bindingProperty: "endDate"
            }

            ReportCaption {
                objectName: "truckCaption"
                text: root.caption(qsTr("Truck"), root.typedOnly(truck), qsTr("Truck*"))
            }

            C.SearchTextField {
                id: truck

                objectName: "truck"
                Layout.fillWidth: true
                enabled: root.controller.truckEnabled
                table: "trucks"
                field: "unitNumber"
                bindingTarget: root.controller
                bindingProperty: "truckId"
                onTextChanged: root.controller.truckName = text
            }

            ReportCaption {
                objectName: "trailerCaption"
                text: root.caption(qsTr("Trailer"), root.typedOnly(trailer), qsTr("Trailer*"))
            }

            C.SearchTextField {
                id: trailer

                objectName: "trailer"
                Layout.fillWidth: true
                enabled: root.controller.trailerEnabled
                table: "trailers"
                field: "unitNumber"
                bindingTarget: root.controller
                bindingProperty: "trailerId"
                onTextChanged: root.controller.trailerName = text
            }

            ReportCaption {
                objectName: "driverCaption"
                text: root.caption(qsTr("Driver"), root.typedOnly(driver), qsTr("Driver*"))
            }

            C.SearchTextField {
                id: driver

                objectName: "driver"
                Layout.fillWidth: true
                enabled: root.controller.driverEnabled
                table: "drivers"
                field: "driverFullName"
                bindingTarget: root.controller
                bindingProperty: "driverId"
                onTextChanged: root.controller.driverName = text
            }

            ReportCaption {
                objectName: "locationCaption"
                text: root.caption(qsTr("Location"), root.typedOnly(location), qsTr("Location*"))
            }

            C.SearchTextField {
                id: location

                objectName: "location"
                Layout.fillWidth: true
                table: "locations"
                field: "address"
                bindingTarget: root.controller
                bindingProperty: "locationId"
                onTextChanged: root.controller.locationName = text
            }

            ReportCaption {
                objectName: "orderCaption"
                text: root.caption(qsTr("Order"), root.orderMandatory, qsTr("Order*"))
            }

            C.SearchTextField {
                id: order

                objectName: "order"
                Layout.fillWidth: true
                table: "orders"
                field: "id"
                bindingTarget: root.controller
                bindingProperty: "orderId"
                filterModel: TableFilterModel {
                    TableFilterColumn {
                        name: "status"
                        operation: "<>"
                        value: Order.Status.Void
                    }
                }
                onTextChanged: root.controller.orderName = text
            }

            ReportCaption {
                objectName: "coordinatorCaption"
                text: root.caption(qsTr("Coordinator"), root.typedOnly(coordinator), qsTr("Coordinator*"))
            }

            C.SearchTextField {
                id: coordinator

                objectName: "coordinator"
                Layout.fillWidth: true
                table: "users"
                field: "name"
                filterModel: CoordinatorFilterModel {}
                bindingTarget: root.controller
                bindingProperty: "coordinatorId"
                onTextChanged: root.controller.coordinatorName = text
            }

            PanelCheckBox {
                objectName: "drop"
                text: qsTr("Drop")
                bindingProperty: "drop"
            }

            PanelCheckBox {
                objectName: "showPreassigned"
                text: qsTr("Show Preassigned")
                bindingProperty: "showPreassigned"
            }

            PanelCheckBox {
                objectName: "powerOnly"
                text: qsTr("Power Only")
                bindingProperty: "powerOnly"
            }

            Item {
                Layout.fillHeight: true
            }

            ReportButtonRow {
                id: buttons

                page: root
                fileName: qsTr("Movements History")
                calculateEnabled: root.canCalculate
                exportEnabled: buttons.calculateButton.enabled && root.controller.exportEnabled && table.count > 0
                onCalculateRequested: root.controller.calculate()
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 5

            T.TableViewControl {
                id: table

                objectName: "movementsTable"
                Layout.fillWidth: true
                Layout.fillHeight: true
                customAnalyticsAction: true
                model: root.controller.reportModel
                onCellDoubleClicked: function(row, column) {
                    if (table.columnName(column) === "SettlementID") {
                        const settlement = root.controller.settlementId(row)
                        if (settlement !== 0)
                            WindowFactory.openEditView("settlements", settlement)
                        return
                    }
                    const orderId = root.controller.order(Number(table.model.rowId(row)))
                    if (orderId !== 0)
                        WindowFactory.openEditView("orders", orderId)
                }
            }

            ReportProgressBar {
                controller: root.controller
            }
        }
    }

    component PanelCheckBox: C.CheckBox {
        id: box

        Layout.fillWidth: true
        // Compact, so that the whole panel fits the window's preferred height.
        topPadding: 0
        bottomPadding: 0
        bindingTarget: root.controller
        contentItem: C.Label {
            leftPadding: box.indicator.width + box.spacing
            verticalAlignment: Text.AlignVCenter
            text: box.text
            font.pixelSize: 12
            color: "#FEFEFE"
        }
    }
}
