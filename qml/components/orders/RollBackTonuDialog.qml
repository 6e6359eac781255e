import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.enums 1.0
import ".." as C

// Rolls a TONU order back to the status the user picks among those its assets,
// movements and checked-in first pickup allow; an order with neither a driver nor
// a carrier goes back to Unassigned without a choice.
Controls.Dialog {
    id: root

    required property QtObject orderModel
    // The order page's movements have loaded.
    required property bool movementsLoaded

    readonly property bool canAssign: orderModel.driverId !== "" || orderModel.carrierId !== ""
    readonly property bool canProgress: movementsLoaded && orderModel.stopsLoaded && orderModel.firstPickupCheckedIn
                                        && canAssign
    readonly property bool onlyUnassigned: !canAssign && !canProgress
    // The status of the checked radio button that is shown; -1 for none.
    readonly property int checkedTarget: group.checkedButton && group.checkedButton.visible
                                         ? group.checkedButton.target : -1

    parent: Controls.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    width: 400
    title: qsTr("Roll Back TONU Order")
    standardButtons: Controls.Dialog.Ok | Controls.Dialog.Cancel

    onAboutToShow: {
        for (let i = 0; i < group.buttons.length; ++i)
            group.buttons[i].checked = false
        const ok = standardButton(Controls.Dialog.Ok)
        if (ok)
            ok.enabled = Qt.binding(function() {
                return root.movementsLoaded && !root.orderModel.loading && root.orderModel.rollBackButtonEnabled
                        && (root.onlyUnassigned || root.checkedTarget >= 0)
            })
    }
    onAccepted: orderModel.orderRollBack(onlyUnassigned ? Order.Status.Unassigned : checkedTarget)

    Controls.ButtonGroup {
        id: group
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 10

        C.Label {
            objectName: "rollBackTonuText"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: !root.movementsLoaded ? qsTr("Loading order movements...")
                                        : root.onlyUnassigned ? qsTr("The order will be updated to Unassigned status.")
                                                              : qsTr("Select the status to roll back this TONU order to:")
        }
        C.RadioButton {
            readonly property int target: Order.Status.Unassigned

            objectName: "rollBackToUnassigned"
            visible: root.movementsLoaded && !root.onlyUnassigned
            text: qsTr("Unassigned")
            Controls.ButtonGroup.group: group
        }
        C.RadioButton {
            readonly property int target: Order.Status.Assigned

            objectName: "rollBackToAssigned"
            visible: root.movementsLoaded && root.canAssign
            text: qsTr("Assigned")
            Controls.ButtonGroup.group: group
        }
        C.RadioButton {
            readonly property int target: Order.Status.InProgress

            objectName: "rollBackToInProgress"
            visible: root.canProgress
            text: qsTr("In Progress")
            Controls.ButtonGroup.group: group
        }
    }
}
