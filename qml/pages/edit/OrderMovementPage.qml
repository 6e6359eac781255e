import QtQuick
import QtQuick.Layouts
import tms.enums 1.0
import tms.models 1.0
import tms.utils 1.0
import tms.validators 1.0 as Validators
import "../../components" as C
import "../../components/tooltip" as Tips

// One movement of an order: its pay, distance, origin, coordinator, drivers or
// carrier, trailer and driver groups. A settled part stays as it was paid; the
// origin of an empty move is edited only where the company keeps no continuity.
EditPage {
    id: root

    analyticsName: "Order Movement"
    implicitWidth: 560
    implicitHeight: grid.implicitHeight
    processing: d.model !== null && d.model.distanceCalculating

    QtObject {
        id: d

        readonly property var model: root.editModel
        readonly property bool carrier: model !== null && model.carrierConnected
        readonly property bool calculating: model !== null && model.distanceCalculating
        readonly property bool driverMandatory: !carrier && model !== null && !model.driverNotRequired
        readonly property bool trailerShown: !carrier && model !== null && !model.powerOnly
        readonly property bool trailerMandatory: trailerShown && !model.trailerNotRequired
        readonly property bool settled: model !== null && (model.driverSettlementGenerated
                                                            || model.coDriverSettlementGenerated
                                                            || model.carrierSettlementGenerated)
    }

    GridLayout {
        id: grid

        anchors.top: parent.top
        anchors.topMargin: 10
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.width - 20
        columns: 2
        columnSpacing: 10
        rowSpacing: 10

        C.Label {
            objectName: "grossPayLabel"
            text: qsTr("Gross Pay*")
            toolTipText: qsTr("Edit the Driver's Gross Pay for the Movement")
        }
        C.MoneyField {
            objectName: "grossPay"
            Layout.fillWidth: true
            mandatory: true
            isReadOnly: !Rights.hasRight(Rights.OrderEditGrossPay)
            type: Validators.MoneyValidator.Unsigned
            bindingTarget: root.editModel
            bindingProperty: "targetCost"
        }

        C.Label {
            objectName: "distanceLabel"
            text: qsTr("Distance")
            toolTipText: qsTr("Edit the Movement's Distance in how it is tied to the Driver's pay")
        }
        C.DoubleField {
            objectName: "distance"
            Layout.fillWidth: true
            max: 9999999.999
            decimals: 3
            enabled: Rights.hasRight(Rights.OrderEditDistance) && !d.calculating
                     && d.model !== null && !d.model.isLtlOrder
            bindingTarget: root.editModel
            bindingProperty: "distance"
        }

        C.Label {
            objectName: "originLabel"
            text: qsTr("Origin*")
            toolTipText: qsTr("Edit Movement's Origin. Available on the Empty Moves only")
        }
        C.SearchTextField {
            objectName: "origin"
            Layout.fillWidth: true
            mandatory: true
            enabled: Config.getValue(Config.OrderTimeLocationContinuity) !== "1"
                     && d.model !== null && d.model.editOriginEnabled && !d.calculating
            table: "locations"
            field: "name"
            filterModel: TableFilterModel {
                TableFilterColumn {
                    name: "id"
                    operation: "<>"
                    value: d.model ? d.model.destinationId : ""
                }
            }
            bindingTarget: root.editModel
            bindingProperty: "originId"
        }

        C.Label {
            objectName: "coordinatorLabel"
            text: qsTr("Coordinator")
            toolTipText: qsTr("Edit Coordinator assigned to the Movement")
        }
        C.SearchTextField {
            objectName: "coordinator"
            Layout.fillWidth: true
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
            bindingTarget: root.editModel
            bindingProperty: "coordinatorId"
        }

        C.Label {
            objectName: "driverLabel"
            visible: !d.carrier
            text: d.driverMandatory ? qsTr("Driver") + "*" : qsTr("Driver")
            toolTipText: qsTr("Edit Driver on the Movement")
        }
        C.SearchTextField {
            id: driver

            objectName: "driver"
            Layout.fillWidth: true
            visible: !d.carrier
            mandatory: d.driverMandatory
            enabled: d.model !== null && !d.model.driverSettlementGenerated
            table: "drivers"
            field: "driverFullName"
            filterModel: TableFilterModel {
                TableFilterColumn {
                    name: "id"
                    operation: "<>"
                    value: coDriver.itemId
                }
            }
            bindingTarget: root.editModel
            bindingProperty: "driverId"
        }

        C.Label {
            objectName: "coDriverLabel"
            visible: !d.carrier
            text: qsTr("Co-driver")
            toolTipText: qsTr("Edit Co-Driver on the Movement")
        }
        C.SearchTextField {
            id: coDriver

            objectName: "coDriver"
            Layout.fillWidth: true
            visible: !d.carrier
            enabled: d.model !== null && !d.model.coDriverSettlementGenerated
            table: "drivers"
            field: "driverFullName"
            filterModel: TableFilterModel {
                TableFilterColumn {
                    name: "id"
                    operation: "<>"
                    value: driver.itemId
                }
            }
            bindingTarget: root.editModel
            bindingProperty: "coDriverId"
        }

        C.Label {
            objectName: "driverGroupsLabel"
            visible: groups.visible
            text: qsTr("Driver Groups")
            toolTipText: qsTr("A Group assigned to the Driver")
        }
        C.MultiComboBox {
            id: groups

            objectName: "driverGroups"
            Layout.fillWidth: true
            visible: d.model !== null && d.model.driverId !== ""
            model: d.model ? d.model.driverGroupsModel : null
        }

        C.Label {
            objectName: "carrierLabel"
            visible: d.carrier
            text: qsTr("Carrier") + "*"
        }
        C.SearchTextField {
            objectName: "carrier"
            Layout.fillWidth: true
            visible: d.carrier
            mandatory: d.carrier
            enabled: d.model !== null && !d.model.carrierSettlementGenerated
            table: "carriers"
            field: "name"
            bindingTarget: root.editModel
            bindingProperty: "carrierId"
        }

        C.Label {
            objectName: "trailerLabel"
            visible: d.trailerShown
            text: d.trailerMandatory ? qsTr("Trailer") + "*" : qsTr("Trailer")
            toolTipText: qsTr("User is able to edit Trailer on the past Orders. Please Roll Back Order for this purpose")
        }
        Item {
            Layout.fillWidth: true
            implicitHeight: trailer.implicitHeight
            visible: d.trailerShown

            C.SearchTextField {
                id: trailer

                objectName: "trailer"
                anchors.fill: parent
                mandatory: d.trailerMandatory
                enabled: d.model !== null && d.model.isOldOrder && Rights.hasRight(Rights.OrderEditMovements)
                table: "trailers"
                field: "unitNumber"
                bindingTarget: root.editModel
                bindingProperty: "trailerId"
            }
            MouseArea {
                id: trailerArea

                objectName: "trailerHoverArea"
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.NoButton
                enabled: d.model !== null && !d.model.isOldOrder

                Tips.ToolTip {
                    objectName: "trailerTip"
                    width: trailer.width
                    visible: trailerArea.enabled && trailerArea.containsMouse
                    text: qsTr("User is able to edit Trailer only on the past Orders. Please roll back Order for this purpose")
                }
            }
        }

        C.Label {
            objectName: "settlementWarning"
            Layout.columnSpan: 2
            Layout.fillWidth: true
            Layout.bottomMargin: 10
            visible: d.settled
            text: qsTr("Settlement for this Movement has already been created, the changes will have no effect on the settlement already created")
            color: "#EB5858"
            font.pixelSize: 14
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
        Item {
            Layout.columnSpan: 2
            Layout.fillHeight: true
        }
    }
}
