import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.validators 1.0 as Validators
import "../../components" as C

// The trailer page's Dimensions tab: the inside cargo space, the rear door and the
// weight capacity in whole numbers, and what the trailer carries along.
GridLayout {
    id: root

    required property QtObject trailer

    columns: 3
    columnSpacing: 20
    rowSpacing: 10

    // A whole number from 0 with its label; an emptied field reads 0.
    component SizeRow: RowLayout {
        id: row

        property alias label: rowLabel.text
        property alias toolTipText: rowLabel.toolTipText
        property alias bound: rowField.bindingProperty
        property alias fieldName: rowField.objectName

        spacing: 10

        C.Label {
            id: rowLabel

            Layout.preferredWidth: 140
        }
        C.TextField {
            id: rowField

            Layout.fillWidth: true
            validator: Validators.IntValidator {
                bottom: 0
            }
            bindingTarget: root.trailer
        }
    }

    Controls.GroupBox {
        objectName: "insideCargoGroup"
        Layout.fillWidth: true
        Layout.columnSpan: 2
        title: qsTr("Inside Cargo")

        ColumnLayout {
            anchors.fill: parent
            spacing: 5

            SizeRow {
                Layout.fillWidth: true
                label: qsTr("Length (ft)")
                toolTipText: qsTr("Inside Cargo Trailer's length")
                bound: "cargoLength"
                fieldName: "cargoLength"
            }
            SizeRow {
                Layout.fillWidth: true
                label: qsTr("Width (ft)")
                toolTipText: qsTr("Inside Cargo Trailer's width")
                bound: "cargoWidth"
                fieldName: "cargoWidth"
            }
            SizeRow {
                Layout.fillWidth: true
                label: qsTr("Height (ft)")
                toolTipText: qsTr("Inside Cargo Trailer's height")
                bound: "cargoHeight"
                fieldName: "cargoHeight"
            }
        }
    }
    ColumnLayout {
        Layout.alignment: Qt.AlignTop
        spacing: 5

        C.CheckBox {
            objectName: "airRide"
            text: qsTr("Air Ride")
            toolTipText: qsTr("Trailer's air ride")
            bindingTarget: root.trailer
            bindingProperty: "airRide"
        }
        C.CheckBox {
            objectName: "loadBars"
            text: qsTr("Load Bars")
            toolTipText: qsTr("Whether load bars available for this trailer or not")
            bindingTarget: root.trailer
            bindingProperty: "loadBars"
        }
        C.CheckBox {
            objectName: "platedTrailer"
            text: qsTr("Plated Trailer")
            toolTipText: qsTr("Plated trailer yes/no")
            bindingTarget: root.trailer
            bindingProperty: "platedTrailer"
        }
    }

    Controls.GroupBox {
        objectName: "rearDoorGroup"
        Layout.fillWidth: true
        Layout.columnSpan: 2
        title: qsTr("Rear Door")

        ColumnLayout {
            anchors.fill: parent
            spacing: 5

            SizeRow {
                Layout.fillWidth: true
                label: qsTr("Width (ft)")
                toolTipText: qsTr("Rear Door Trailer's width")
                bound: "rearDoorWidth"
                fieldName: "rearDoorWidth"
            }
            SizeRow {
                Layout.fillWidth: true
                label: qsTr("Height (ft)")
                toolTipText: qsTr("Rear Door Trailer's height")
                bound: "rearDoorHeight"
                fieldName: "rearDoorHeight"
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 10

                C.Label {
                    Layout.preferredWidth: 140
                    text: qsTr("Type")
                    toolTipText: qsTr("Trailer's Rear Door Type")
                }
                C.ComboBox {
                    objectName: "rearDoorType"
                    Layout.fillWidth: true
                    model: root.trailer.cargoTypesModel
                    bindingTarget: root.trailer
                    bindingProperty: "rearDoorType"
                }
            }
        }
    }
    ColumnLayout {
        Layout.alignment: Qt.AlignTop
        spacing: 5

        C.CheckBox {
            objectName: "straps"
            text: qsTr("Straps")
            toolTipText: qsTr("Whether straps available for this trailer or not")
            bindingTarget: root.trailer
            bindingProperty: "straps"
        }
        C.CheckBox {
            objectName: "liftGate"
            text: qsTr("Lift Gate")
            toolTipText: qsTr("Whether the liftgate is available for this trailer, or not")
            bindingTarget: root.trailer
            bindingProperty: "liftGate"
        }
        C.CheckBox {
            objectName: "dockHigh"
            text: qsTr("Dock High")
            bindingTarget: root.trailer
            bindingProperty: "dockHigh"
        }
    }

    SizeRow {
        Layout.fillWidth: true
        Layout.columnSpan: 2
        label: qsTr("Weight Capacity (lbs)")
        toolTipText: qsTr("Trailer's weight capacity")
        bound: "weightCapacity"
        fieldName: "weightCapacity"
    }
    C.CheckBox {
        objectName: "palletJacks"
        Layout.alignment: Qt.AlignTop
        text: qsTr("Pallet Jacks")
        bindingTarget: root.trailer
        bindingProperty: "palletJacks"
    }

    Item {
        Layout.columnSpan: 3
        Layout.fillHeight: true
    }
}
