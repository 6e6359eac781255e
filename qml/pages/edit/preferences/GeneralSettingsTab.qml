import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import "../../../components"

// The company-wide switches of the preferences: the default invoicing company,
// what an order needs before it may be invoiced or delivered, what a dispatch
// may leave empty, the planning week and the location rule.
Item {
    id: root

    required property QtObject editModel

    objectName: "generalTab"
    implicitWidth: grid.implicitWidth
    implicitHeight: grid.implicitHeight

    GridLayout {
        id: grid

        width: root.width
        // Both columns as wide as the widest group.
        readonly property real columnWidth: Math.max(trailerGroup.implicitWidth, codesGroup.implicitWidth,
                                                     orderGroup.implicitWidth, planningGroup.implicitWidth)

        columns: 2
        rowSpacing: 10
        columnSpacing: 10

        RowLayout {
            spacing: 10
            Layout.columnSpan: 2
            Layout.fillWidth: true

            Label {
                text: qsTr("Company*")
                toolTipText: qsTr("Select the Default Invoicing Company for your TMS account")
            }
            SearchTextField {
                objectName: "company"
                table: "companies"
                field: "name"
                mandatory: true
                bindingTarget: root.editModel
                bindingProperty: "companyId"
                toolTipText: qsTr("Select the Default Invoicing Company for your TMS account")
                Layout.fillWidth: true
                // The model holds the name and the id the field shows, typed or chosen.
                onTextChanged: root.editModel.companyName = text
            }
        }

        Controls.GroupBox {
            id: trailerGroup

            objectName: "trailerGroup"
            title: qsTr("Trailer")
            Layout.fillWidth: true
            Layout.preferredWidth: grid.columnWidth
            Layout.fillHeight: true

            ColumnLayout {
                anchors.fill: parent

                CheckBox {
                    objectName: "trailerDropLimitation"
                    text: qsTr("Drop Limitation")
                    toolTipText: qsTr("Users will be able to Pick Up and Drop Trailers only from designated Drop&Hook locations")
                    bindingTarget: root.editModel
                    bindingProperty: "trailerDropLimitation"
                }
                Item {
                    Layout.fillHeight: true
                }
            }
        }

        Controls.GroupBox {
            id: codesGroup

            objectName: "codesGroup"
            title: qsTr("Codes")
            Layout.fillWidth: true
            Layout.preferredWidth: grid.columnWidth
            Layout.alignment: Qt.AlignTop

            ColumnLayout {
                anchors.fill: parent

                CheckBox {
                    objectName: "useWireCodes"
                    text: qsTr("Use Wire Codes")
                    toolTipText: qsTr("Wire Code will be a required field on the Express Code window")
                    bindingTarget: root.editModel
                    bindingProperty: "useWireCodes"
                }
                CheckBox {
                    objectName: "useChargesCodes"
                    text: qsTr("Use Charges Codes")
                    toolTipText: qsTr("Charges Code will be a required field on the Charges window")
                    bindingTarget: root.editModel
                    bindingProperty: "useChargesCodes"
                }
            }
        }

        Controls.GroupBox {
            id: orderGroup

            objectName: "orderGroup"
            title: qsTr("Order")
            Layout.fillWidth: true
            Layout.preferredWidth: grid.columnWidth
            Layout.alignment: Qt.AlignTop

            ColumnLayout {
                anchors.fill: parent

                CheckBox {
                    objectName: "orderRateConfirmationRequired"
                    text: qsTr("RC Required")
                    toolTipText: qsTr("User won't be able to transfer Order to Invoiced status without Rate Confirmation")
                    bindingTarget: root.editModel
                    bindingProperty: "orderRateConfirmationRequired"
                }
                CheckBox {
                    objectName: "orderBolPodRequired"
                    text: qsTr("BOL/POD Required")
                    toolTipText: qsTr("User won't be able to transfer Order to Invoiced status without Bill of Lading or Proof of Delivery")
                    bindingTarget: root.editModel
                    bindingProperty: "orderBolPodRequired"
                }
                CheckBox {
                    objectName: "orderSealNumberRequired"
                    text: qsTr("Seal Number Required")
                    toolTipText: qsTr("User won't be able to move order to the order to the Delivered status without Seal Number")
                    bindingTarget: root.editModel
                    bindingProperty: "orderSealNumberRequired"
                }
                CheckBox {
                    objectName: "orderDispatchWithoutTrailer"
                    text: qsTr("Dispatch without Trailer")
                    toolTipText: qsTr("User is able to Dispatch Orders without Trailer assigned")
                    bindingTarget: root.editModel
                    bindingProperty: "orderDispatchWithoutTrailer"
                }
                CheckBox {
                    objectName: "orderDispatchWithoutDriver"
                    text: qsTr("Dispatch without Driver")
                    toolTipText: qsTr("User is able to Dispatch Orders without Driver/Truck assigned to the Order")
                    bindingTarget: root.editModel
                    bindingProperty: "orderDispatchWithoutDriver"
                }
                CheckBox {
                    objectName: "orderAutoPopulateInvoice"
                    text: qsTr("Assign Invoice # as Order ID")
                    toolTipText: qsTr("Order ID automatically will be populated to the Invoice # field on the Order")
                    bindingTarget: root.editModel
                    bindingProperty: "orderAutoPopulateInvoice"
                }
                CheckBox {
                    objectName: "timeLocationContinuity"
                    text: qsTr("Time & Location Continuity")
                    toolTipText: qsTr("User is able to Dispatch Orders only in accordance with Time & Location Continuity")
                    bindingTarget: root.editModel
                    bindingProperty: "timeLocationContinuity"
                }
                RowLayout {
                    spacing: 10

                    Label {
                        text: qsTr("Target Preset (%)")
                        toolTipText: qsTr("Gross pay will be automatically decreased in accordance with the added % of the margin. Brokerage functionality")
                    }
                    PercentField {
                        objectName: "orderTagetPreset"
                        toolTipText: qsTr("Gross pay will be automatically decreased in accordance with the added % of the margin. Brokerage functionality")
                        bindingTarget: root.editModel
                        bindingProperty: "orderTagetPreset"
                        Layout.fillWidth: true
                    }
                }
            }
        }

        Controls.GroupBox {
            id: planningGroup

            objectName: "orderPlanningGroup"
            title: qsTr("Order Planning")
            Layout.fillWidth: true
            Layout.preferredWidth: grid.columnWidth
            Layout.fillHeight: true

            ColumnLayout {
                anchors.fill: parent

                RowLayout {
                    spacing: 10

                    Label {
                        text: qsTr("Week Type")
                        toolTipText: qsTr("A week type used for the Gross, ARpM calculation on the Order Planning and widgets")
                    }
                    ComboBox {
                        objectName: "orderPlanningWeekType"
                        model: root.editModel.weekTypeModel
                        toolTipText: qsTr("A week type used for the Gross, ARpM calculation on the Order Planning and widgets")
                        bindingTarget: root.editModel
                        bindingProperty: "orderPlanningWeekType"
                        Layout.fillWidth: true
                    }
                }
                CheckBox {
                    objectName: "orderPlanningHideTruckLocateTable"
                    text: qsTr("Hide Trucks Table")
                    bindingTarget: root.editModel
                    bindingProperty: "orderPlanningHideTruckLocateTable"
                }
                Item {
                    Layout.fillHeight: true
                }
            }
        }

        Controls.GroupBox {
            objectName: "locationGroup"
            title: qsTr("Location")
            Layout.fillWidth: true
            Layout.preferredWidth: grid.columnWidth
            Layout.alignment: Qt.AlignTop

            CheckBox {
                objectName: "orderLocationAddressRequired"
                text: qsTr("Address Required")
                bindingTarget: root.editModel
                bindingProperty: "orderLocationAddressRequired"
            }
        }
    }
}
