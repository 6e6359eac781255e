import QtQuick
import QtQuick.Layouts
import tms.enums 1.0
import tms.utils 1.0
import ".." as C
import "../tooltip" as Tips

// A stop of the dispatch list: its start or end point on the first and last row,
// its dates, the late reason, the LTL order and the trailer it drops or picks up.
DispatchHeaderItem {
    id: root

    property int type: roles ? roles.type : 0
    property date locationPointDate: roles ? roles.locationPointDate : new Date(NaN)
    property string newTrailer: roles ? roles.newTrailer : ""
    property bool dropAndHookTrailerEnabled: !!roles && roles.dropAndHookTrailerEnabled
    property int ltlOrderId: roles ? numberOf(roles.ltlOrderId) : 0
    property int dropTrailerId: roles ? numberOf(roles.dropTrailerId) : 0
    property int pickupTrailerId: roles ? numberOf(roles.pickupTrailerId) : 0
    property int truckTrailer: dispatchModel ? numberOf(dispatchModel.truckTrailer) : 0
    property bool lastRow: dispatchModel ? rowIndex === dispatchModel.rowCount() - 1 : false
    property bool startPoint: rowIndex === 0
    property bool locationPointVisible: startPoint || lastRow
    property bool firstPickupStop: !!dispatchModel && rowIndex === dispatchModel.firstPickupStopIndex
    property bool lastDeliveryStop: !!dispatchModel && rowIndex === dispatchModel.lastDeliveryStopIndex

    readonly property bool orderHasTrailer: !!dispatchModel && dispatchModel.trailer !== ""
    readonly property bool orderHasCarrier: !!dispatchModel && dispatchModel.carrier !== ""
    // The first pickup of a truck without a trailer takes one there.
    readonly property bool isPickup: firstPickupStop && !truckPullsTrailer
    readonly property bool dropAndHookTrailerVisible: {
        if (orderHasCarrier)
            return false
        if (powerOnly)
            return truckPullsTrailer || dropTrailerId > 0 || (lastDeliveryStop && toSet)
        return firstPickupStop || (lastDeliveryStop && (orderHasTrailer || toSet))
    }
    readonly property string toolTipDropAndHookTrailer: orderHasTrailer
                                                        ? qsTr("You are able to drop trailers only on the Drop&Hook locations")
                                                        : firstPickupStop
                                                          ? qsTr("You are able to pickup trailers only on the Drop&Hook locations")
                                                          : qsTr("You do not have a trailer that can be dropped")
    readonly property string dropTrailerLabel: (!firstPickupStop || orderHasTrailer || dropTrailerId > 0)
                                               && pickupTrailerId <= 0 && truckPullsTrailer
                                               ? qsTr("Drop Trailer") : qsTr("Pickup Trailer")

    readonly property bool continuity: Config.getValue(Config.OrderTimeLocationContinuity) === "1"
    readonly property bool trailerNotRequired: Config.getValue(Config.TrailerNotRequired) === "1"

    contentItem: ColumnLayout {
        spacing: 5

        C.TextArea {
            objectName: "address"
            Layout.fillWidth: true
            Layout.maximumHeight: 30
            readOnly: true
            wrapMode: Text.WordWrap
            text: root.address
        }

        DispatchPointField {
            id: point

            objectName: "point"
            Layout.fillWidth: true
            row: root
            visible: root.locationPointVisible && !root.carrierConnected
            labelText: root.startPoint ? qsTr("Start Point") + "*" : qsTr("End Point")
            labelMandatory: !root.startPoint && dateShown
            isReadOnly: root.startPoint ? !root.fromEditable : !root.checked
            enabled: root.startPoint || root.toSet
            mandatory: root.startPoint && visible
            refreshVisible: root.startPoint
            dateForOwnLocation: root.startPoint
            dateMinimumWidth: dates.toField.width
        }

        DispatchDatesBlock {
            id: dates

            Layout.fillWidth: true
            row: root
            fromMandatory: root.checked && (root.type !== OrderStop.Stop || root.toSet || fromText !== ""
                                            || root.isDate(root.plannedDateFrom))
            toMandatory: root.dateToMandatory && (root.type !== OrderStop.Stop || root.fromSet
                                                  || root.isDate(root.plannedDateTo))
        }

        DispatchLateReasonBox {
            row: root
        }

        RowLayout {
            visible: root.ltlOrderId !== 0
            spacing: 5

            C.Label {
                Layout.preferredWidth: 70
                wrapMode: Text.NoWrap
                text: qsTr("LTL Order ID")
            }
            C.TextField {
                objectName: "ltlOrderId"
                Layout.fillWidth: true
                enabled: false
                text: root.ltlOrderId
            }
        }

        // Drop and hook.
        Item {
            id: trailerLine

            objectName: "trailerLine"
            Layout.fillWidth: true
            implicitHeight: trailerRow.implicitHeight
            visible: root.expanded && root.dropAndHookTrailerVisible && root.fromSet

            RowLayout {
                id: trailerRow

                anchors.fill: parent
                spacing: 5

                C.CheckBox {
                    id: dropAndHook

                    objectName: "dropAndHook"
                    text: root.dropTrailerLabel
                    visible: root.powerOnly ? root.startPoint && root.truckPullsTrailer : true
                    enabled: {
                        if ((root.continuity && !root.fromSet) || root.dropTrailerId > 0
                                || (root.powerOnly && !root.lastDeliveryStop))
                            return false
                        if (root.isPickup && !root.toSet)
                            return false
                        return root.dropAndHookTrailerEnabled
                    }
                    bindingTarget: root
                    onCheckedChanged: root.write("dropAndHookTrailer", checked && !root.isPickup && root.truckPullsTrailer)
                    Component.onCompleted: {
                        checked = root.dropTrailerId > 0 || root.pickupTrailerId > 0
                                || (root.powerOnly && root.truckPullsTrailer && root.startPoint)
                    }
                }
                Rectangle {
                    width: 1
                    height: 20
                    color: "#c3c3c3"
                    visible: dropAndHook.visible && newTrailerLabel.visible
                }
                C.Label {
                    id: newTrailerLabel

                    objectName: "newTrailerLabel"
                    visible: newTrailer.visible
                    text: newTrailer.mandatory ? qsTr("New") + "*" : qsTr("New")
                }
                DispatchTrailerField {
                    id: newTrailer

                    objectName: "newTrailer"
                    Layout.fillWidth: true
                    row: root
                    readonly property bool pickupAllowed: dropAndHook.checked
                                                          || (root.lastDeliveryStop && root.powerOnly
                                                              && root.dropAndHookTrailerEnabled)

                    visible: !root.powerOnly || root.lastDeliveryStop
                    isReadOnly: !root.checked
                    enabled: root.fromSet && root.toSet && pickupAllowed
                    mandatory: root.trailerNotRequired && (!root.isPickup || root.dropTrailerId > 0)
                               ? false
                               : enabled && root.firstPickupStop && (root.isPickup || dropAndHook.checked)
                    onEnabledChanged: clearUnlessAllowed()
                    Component.onCompleted: {
                        if (!enabled)
                            clearUnlessAllowed()
                    }

                    // A trailer is kept only while it may be picked up.
                    function clearUnlessAllowed() {
                        if ((!root.fromSet || !root.toSet || !pickupAllowed) && root.pickupTrailerId <= 0) {
                            itemId = "0"
                            root.write("newTrailer", "0")
                        }
                    }
                }
                Item {
                    Layout.fillWidth: true
                    visible: !newTrailer.visible
                }
            }

            MouseArea {
                id: trailerHover

                objectName: "trailerHoverArea"
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.NoButton
                enabled: !root.dropAndHookTrailerEnabled

                Tips.ToolTip {
                    objectName: "trailerTip"
                    visible: trailerHover.enabled && trailerHover.containsMouse
                    text: root.toolTipDropAndHookTrailer
                }
            }
        }
    }
}
