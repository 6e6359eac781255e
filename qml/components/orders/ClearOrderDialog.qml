import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import ".." as C

// Clears an order's dispatch, or voids the order, with the extra data the user
// ticks: its assets (which take the extra pay with them), its accessorials and its
// extra pay. Every opening starts with all three ticked.
Controls.Dialog {
    id: root

    required property QtObject orderModel
    property bool isVoid: false
    readonly property alias clearAssets: assets.checked
    readonly property alias clearAccessorials: accessorials.checked
    readonly property alias clearExtraPay: extraPay.checked

    parent: Controls.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    width: 450
    title: isVoid ? qsTr("Void Order") : qsTr("Clear Order")
    standardButtons: Controls.Dialog.Ok | Controls.Dialog.Cancel

    onAboutToShow: {
        assets.checked = true
        accessorials.checked = true
        extraPay.checked = true
        const ok = standardButton(Controls.Dialog.Ok)
        if (ok)
            ok.enabled = Qt.binding(function() {
                return root.isVoid ? root.orderModel.voidButtonEnabled : root.orderModel.clearButtonEnabled
            })
    }
    onAccepted: {
        if (isVoid)
            orderModel.orderVoid(assets.checked, accessorials.checked, extraPay.checked)
        else
            orderModel.orderClear(assets.checked, accessorials.checked, extraPay.checked)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 10

        C.Label {
            objectName: "clearOrderText"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: root.isVoid
                  ? qsTr("The order will be voided. All dispatched movements and updates will be removed. Select the additional data to clear:")
                  : qsTr("All dispatched movements will be removed. Select the additional data to clear:")
        }
        C.CheckBox {
            id: assets

            objectName: "clearAssets"
            text: qsTr("Clear Assets")
            onCheckedChanged: {
                if (checked)
                    extraPay.checked = true
            }
        }
        C.CheckBox {
            id: accessorials

            objectName: "clearAccessorials"
            text: qsTr("Clear Accessorials")
        }
        C.CheckBox {
            id: extraPay

            objectName: "clearExtraPay"
            text: qsTr("Clear Extra Pay")
            isReadOnly: assets.checked
        }
        C.Label {
            objectName: "clearAssetsNote"
            Layout.fillWidth: true
            visible: assets.checked
            wrapMode: Text.WordWrap
            text: qsTr("Clearing assets also clears extra pay.")
        }
    }
}
