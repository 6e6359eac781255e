import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.enums 1.0
import tms.utils 1.0
import ".." as C
import "../tooltip" as Tips

// The General tab of the order page: the order's identity and flags, the shipper
// and consignee, then three columns of group boxes (load and tracking; groups,
// billing and assets; money and miles) and the notes, which take the rest of the
// height. Every field edits a property of the order model.
ColumnLayout {
    id: root

    required property QtObject order
    // The order page: its field keys, status rules and private state.
    required property Item page

    readonly property alias statusField: statusField
    readonly property alias pickupBlock: pickupBlock
    readonly property alias deliveryBlock: deliveryBlock
    readonly property alias assetsBox: assetsBox
    readonly property alias actionBar: actionBar

    spacing: 10

    // A group box made the first time it is to show (most orders show few of
    // them) and kept afterwards. Made on a read-only page, its controls are
    // read-only too.
    component ShownBox: Loader {
        id: box

        required property Item page
        // Whether the box shows now.
        property bool shown: false

        Layout.fillWidth: true
        visible: shown
        active: false

        onShownChanged: {
            if (shown)
                active = true
        }
        onLoaded: {
            if (page.readOnly)
                page.setReadOnly(box, true)
        }
        Component.onCompleted: {
            if (shown)
                active = true
        }
    }

    OrderActionBar {
        id: actionBar

        objectName: "actionBar"
        Layout.fillWidth: true
        order: root.order
        page: root.page
    }

    GridLayout {
        Layout.fillWidth: true
        columns: 2
        columnSpacing: 10

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            spacing: 10

            C.Label {
                text: qsTr("ID")
            }
            C.TextField {
                objectName: "id"
                Layout.fillWidth: true
                isReadOnly: true
                text: root.order.itemId
            }
            C.Label {
                text: qsTr("Status")
            }
            C.TextField {
                id: statusField

                readonly property int status: root.order.status
                // The order may still change its status and its stops' dates.
                readonly property bool isStatusEditable: status === Order.Status.Unassigned
                                                         || status === Order.Status.Assigned
                                                         || status === Order.Status.InProgress
                                                         || status === Order.Status.Quote
                // Its scheduled dates, rate and billing may still change.
                readonly property bool isStatusDatesEditable: isStatusEditable || status === Order.Status.Delivered
                                                              || status === Order.Status.TONU
                                                              || (status === Order.Status.Invoiced
                                                                  && Rights.hasRight(Rights.OrderEditFinalData))

                objectName: "status"
                isReadOnly: true
                noUpper: true
                text: root.order.statusDisplayText
            }
        }

        RowLayout {
            objectName: "flags"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            enabled: root.order.tenderId === ""
            spacing: 10

            C.Label {
                Layout.fillWidth: true
            }
            C.CheckBox {
                objectName: "dispatched"
                visible: root.order.type === Order.Type.General
                text: qsTr("Dispatched")
                toolTipText: qsTr("Dispatched orders are sent to driver app")
                enabled: root.order.status !== Order.Status.Unassigned
                         && (root.order.truckId !== "" || root.order.carrierId !== "")
                bindingTarget: root.order
                bindingProperty: "dispatched"
            }
            Item {
                implicitWidth: powerOnly.implicitWidth
                implicitHeight: powerOnly.implicitHeight

                C.CheckBox {
                    id: powerOnly

                    objectName: "powerOnly"
                    anchors.fill: parent
                    text: qsTr("Power Only")
                    enabled: root.order.trailerId === ""
                             && (root.order.status === Order.Status.Unassigned
                                 || root.order.status === Order.Status.Assigned)
                             && root.page.movementsLoaded && root.order.movementsModel.totalCount === 0
                             && root.order.generalOrderId === ""
                    bindingTarget: root.order
                    bindingProperty: "powerOnly"
                }
                MouseArea {
                    id: powerOnlyHover

                    anchors.fill: parent
                    enabled: !powerOnly.enabled
                    hoverEnabled: true
                    acceptedButtons: Qt.NoButton
                }
                Tips.ControlToolTip {
                    control: powerOnly
                    shown: powerOnlyHover.containsMouse
                    text: qsTr("Order should be in unassigned status and without Trailer")
                    toolTipObjectName: "powerOnlyDisabledTip"
                }
            }
            Item {
                implicitWidth: ltl.implicitWidth
                implicitHeight: ltl.implicitHeight

                C.CheckBox {
                    id: ltl

                    objectName: "ltl"
                    anchors.fill: parent
                    text: qsTr("LTL")
                    toolTipText: qsTr("Make the current Order an LTL Order (Less than Truckload) (allows connecting this Order to a different Order)")
                    enabled: root.order.type === Order.Type.General && root.order.carrierId === ""
                    bindingTarget: root.order
                    bindingProperty: "ltl"
                }
                MouseArea {
                    id: ltlHover

                    anchors.fill: parent
                    enabled: !ltl.enabled
                    hoverEnabled: true
                    acceptedButtons: Qt.NoButton
                }
                Tips.ControlToolTip {
                    control: ltl
                    shown: ltlHover.containsMouse
                    text: qsTr("LTL functions are forbidden for brokerage functionality")
                    toolTipObjectName: "ltlDisabledTip"
                }
            }
            C.CheckBox {
                objectName: "tonu"
                visible: root.order.tonu
                isReadOnly: true
                checked: root.order.tonu
                text: qsTr("TONU")
                toolTipText: qsTr("Truck Order not used")
            }
        }

        Controls.GroupBox {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 1

            OrderLocationBlock {
                id: pickupBlock

                anchors.fill: parent
                order: root.order
                page: root.page
                pickup: true
            }
        }
        Controls.GroupBox {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 1

            OrderLocationBlock {
                id: deliveryBlock

                anchors.fill: parent
                order: root.order
                page: root.page
                pickup: false
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 10

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            spacing: 10

            OrderLoadDetailsBox {
                Layout.fillWidth: true
                order: root.order
                page: root.page
            }
            ShownBox {
                objectName: "macropointBox"
                page: root.page
                shown: root.order.macropointModel.macropointAvailable && root.order.status !== Order.Status.Unassigned
                sourceComponent: Component {
                    OrderMacropointBox {
                        order: root.order
                    }
                }
            }
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            spacing: 10

            OrderGroupsBillingBox {
                Layout.fillWidth: true
                order: root.order
                page: root.page
            }
            ShownBox {
                id: assetsBox

                objectName: "assetsBox"
                page: root.page
                shown: root.order.driverId !== "" || root.order.coDriverId !== "" || root.order.truckId !== ""
                       || root.order.trailerId !== ""
                sourceComponent: Component {
                    OrderAssetsBox {
                        order: root.order
                    }
                }
            }
            ShownBox {
                objectName: "carrierBox"
                page: root.page
                shown: root.order.carrierId !== ""
                sourceComponent: Component {
                    OrderCarrierBox {
                        order: root.order
                        page: root.page
                    }
                }
            }
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            spacing: 10

            OrderFinancialsBox {
                Layout.fillWidth: true
                order: root.order
                page: root.page
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.fillHeight: true
        spacing: 20

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            visible: root.page.shown("DispatchNotes")

            C.Label {
                text: dispatchNotes.mandatory ? qsTr("Dispatch Notes*") : qsTr("Dispatch Notes")
                toolTipText: qsTr("Order's Dispatch Notes only visible internally for system users")
            }
            C.TextArea {
                id: dispatchNotes

                objectName: "dispatchNotes"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: 50
                mandatory: root.page.required("DispatchNotes")
                maximumLength: 3000
                bindingTarget: root.order
                bindingProperty: "dispatchNotes"
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            visible: root.page.shown("ExternalNotes")

            C.Label {
                text: externalNotes.mandatory ? qsTr("External Notes*") : qsTr("External Notes")
                toolTipText: qsTr("Notes used for sending to Driver via message template, in \"Delivery Comments\" section on the generated Bill of Lading, and \"Notes\" section on the generated Rate Confirmation")
            }
            C.TextArea {
                id: externalNotes

                objectName: "externalNotes"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: 50
                mandatory: root.page.required("ExternalNotes")
                maximumLength: 3000
                bindingTarget: root.order
                bindingProperty: "driverNotes"
            }
        }
    }
}
