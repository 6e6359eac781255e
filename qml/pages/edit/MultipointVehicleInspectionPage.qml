import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.models 1.0
import tms.utils 1.0
import tms.validators 1.0 as Validators
import "../../components" as C
import "../../components/table" as Tables

// One multi-point vehicle inspection of the shop: who checked which unit when,
// its mileage and tread, 22 check items with a short comment each, and its photos.
EditPage {
    id: root

    analyticsName: "Multi-Point Vehicle Inspection"

    tabPanelModel: TabPanelModel {
        showSaveDialog: root.editModel.isNew

        TabPanelElement {
            text: qsTr("General")
            iconName: "tab_general"
        }
        TabPanelElement {
            text: qsTr("Pictures")
            iconName: "tab_photos"
            counter: root.editModel.photosModel.totalCount
            forceSendAnalitycs: true
            onClicked: {
                photosLoader.active = true
                if (photosLoader.item)
                    photosLoader.item.load()
            }
        }
    }

    StackLayout {
        anchors.fill: parent
        currentIndex: root.tabPanel ? root.tabPanel.currentIndex : 0

        Flickable {
            objectName: "generalTab"
            clip: true
            contentWidth: width
            contentHeight: general.implicitHeight + 20
            boundsBehavior: Flickable.StopAtBounds
            Controls.ScrollBar.vertical: Controls.ScrollBar {}

            ColumnLayout {
                id: general

                width: parent.width
                spacing: 10

                GridLayout {
                    Layout.alignment: Qt.AlignHCenter | Qt.AlignTop
                    Layout.topMargin: 10
                    Layout.preferredWidth: 640
                    columns: 4
                    columnSpacing: 10
                    rowSpacing: 3

                    C.Label {
                        text: qsTr("ID")
                    }
                    C.TextField {
                        objectName: "itemId"
                        Layout.fillWidth: true
                        isReadOnly: true
                        readOnly: true
                        text: root.editModel.itemId
                    }
                    Item {
                        Layout.columnSpan: 2
                    }

                    C.Label {
                        text: qsTr("Work Order")
                    }
                    C.TextField {
                        objectName: "workOrder"
                        Layout.fillWidth: true
                        isReadOnly: true
                        readOnly: true
                        bindingTarget: root.editModel
                        bindingProperty: "workOrderId"
                    }
                    C.Label {
                        text: qsTr("User*")
                    }
                    C.SearchTextField {
                        objectName: "user"
                        Layout.fillWidth: true
                        mandatory: true
                        table: "users"
                        field: "name"
                        filterModel: TableFilterModel {
                            TableFilterColumn {
                                name: "systemUser"
                                operation: "="
                                condition: "AND"
                                value: true
                            }
                        }
                        bindingTarget: root.editModel
                        bindingProperty: "userId"
                    }

                    C.Label {
                        text: qsTr("Date*")
                    }
                    C.DateField {
                        objectName: "date"
                        Layout.fillWidth: true
                        mandatory: true
                        type: Validators.DateTimeValidator.DateTime
                        bindingTarget: root.editModel
                        bindingProperty: "date"
                    }
                    C.Label {
                        text: qsTr("Customer")
                    }
                    C.SearchTextField {
                        objectName: "customer"
                        Layout.fillWidth: true
                        table: "customers"
                        field: "name"
                        bindingTarget: root.editModel
                        bindingProperty: "customerId"
                    }

                    C.Label {
                        text: qsTr("Truck")
                    }
                    C.SearchTextField {
                        objectName: "truck"
                        Layout.fillWidth: true
                        table: "trucks"
                        field: "unitNumber"
                        bindingTarget: root.editModel
                        bindingProperty: "truckId"
                    }
                    C.Label {
                        text: qsTr("Trailer")
                    }
                    C.SearchTextField {
                        objectName: "trailer"
                        Layout.fillWidth: true
                        table: "trailers"
                        field: "unitNumber"
                        bindingTarget: root.editModel
                        bindingProperty: "trailerId"
                    }

                    C.Label {
                        text: qsTr("Miles*")
                    }
                    C.TextField {
                        objectName: "miles"
                        Layout.fillWidth: true
                        mandatory: true
                        validator: Validators.IntValidator {
                            bottom: 1
                            top: 9999999
                        }
                        bindingTarget: root.editModel
                        bindingProperty: "miles"
                    }
                    C.Label {
                        text: qsTr("Next PM")
                    }
                    C.TextField {
                        objectName: "nextPm"
                        Layout.fillWidth: true
                        validator: Validators.IntValidator {
                            bottom: 0
                        }
                        bindingTarget: root.editModel
                        bindingProperty: "nextPm"
                    }

                    C.Label {
                        text: qsTr("Steer Tires Thread: RH")
                    }
                    C.TextField {
                        objectName: "steerTiresThreadRh"
                        Layout.fillWidth: true
                        maximumLength: 8
                        bindingTarget: root.editModel
                        bindingProperty: "steerTiresThreadRh"
                    }
                    C.Label {
                        text: qsTr("Steer Tires Thread: LH")
                    }
                    C.TextField {
                        objectName: "steerTiresThreadLh"
                        Layout.fillWidth: true
                        maximumLength: 8
                        bindingTarget: root.editModel
                        bindingProperty: "steerTiresThreadLh"
                    }
                }

                GridLayout {
                    id: items

                    Layout.alignment: Qt.AlignHCenter | Qt.AlignTop
                    Layout.preferredWidth: 640
                    columns: 3
                    columnSpacing: 10
                    rowSpacing: 3

                    C.Label {
                        Layout.columnSpan: 3
                        Layout.minimumHeight: 20
                    }

                    Repeater {
                        id: itemRows

                        model: [
                            { label: qsTr("Oil Level"), name: "oilLevel" },
                            { label: qsTr("Power Steering Fluid"), name: "powerSteeringFluid" },
                            { label: qsTr("Coolant/Oil Leaks"), name: "coolantOilLeaks" },
                            { label: qsTr("Belts/Hoses"), name: "beltsHoses" },
                            { label: qsTr("Headlamps"), name: "headlamps" },
                            { label: qsTr("Turn Signals"), name: "turnSignals" },
                            { label: qsTr("Clearance Light"), name: "clearanceLight" },
                            { label: qsTr("Brake Lights"), name: "brakeLights" },
                            { label: qsTr("Back-Up Lights"), name: "backUpLights" },
                            { label: qsTr("Utility Lights"), name: "utilityLights" },
                            { label: qsTr("APU Unit"), name: "apuUnit" },
                            { label: qsTr("Glass"), name: "glass" },
                            { label: qsTr("Washer Wipes"), name: "washerWipes" },
                            { label: qsTr("AC/Heater and Defroster"), name: "acHeaterDefroster" },
                            { label: qsTr("Horn City Air"), name: "hornCityAir" },
                            { label: qsTr("Tire Inflation"), name: "tireInflation" },
                            { label: qsTr("Batteries Visual Inspection"), name: "batteriesVisualInspection" },
                            { label: qsTr("Pitman Arm"), name: "pitmanArm" },
                            { label: qsTr("Transmission Oil Hose"), name: "transmissionOilHose" },
                            { label: qsTr("Clutch Adjustments/Grease Hose"), name: "clutchAdjustmentsGreaseHose" },
                            { label: qsTr("Reverse Oil/Coolant"), name: "reverseOilCoolant" },
                            { label: qsTr("Annual Inspection"), name: "annualInspection" },
                        ]

                        delegate: C.Label {
                            required property var modelData
                            required property int index

                            Layout.row: index + 1
                            Layout.column: 0
                            text: modelData.label
                        }
                    }
                    Repeater {
                        model: itemRows.model

                        delegate: C.CheckBox {
                            required property var modelData
                            required property int index

                            objectName: modelData.name
                            Layout.row: index + 1
                            Layout.column: 1
                            bindingTarget: root.editModel
                            bindingProperty: modelData.name
                        }
                    }
                    Repeater {
                        model: itemRows.model

                        delegate: C.TextField {
                            required property var modelData
                            required property int index

                            objectName: modelData.name + "Comment"
                            Layout.row: index + 1
                            Layout.column: 2
                            Layout.fillWidth: true
                            maximumLength: 20
                            bindingTarget: root.editModel
                            bindingProperty: modelData.name + "Comment"
                        }
                    }
                }
            }
        }

        Loader {
            id: photosLoader

            active: false
            sourceComponent: Tables.PhotosTableView {
                rights: Rights.MultiPointInspectionView
                readOnly: root.readOnly
                tableModel: root.editModel.photosModel
                buttonCaptureVisible: true
                onError: function(errorText) { root.editModel.error(errorText, 1) }
            }
        }
    }
}
