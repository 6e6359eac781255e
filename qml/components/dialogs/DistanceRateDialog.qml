import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.validators 1.0 as Validators
import ".."

// Asks for a rate and a distance and hands back their product, unrounded; OK is
// offered only while the rate is an amount above 0.
Controls.Dialog {
    id: root

    property alias rate: rateField.money
    property alias distance: distanceField.value

    // A rate above 0 is typed: the field alone takes an empty "$" as acceptable.
    readonly property bool rated: rateField.acceptableInput && rateField.getMoney() > 0

    signal money(double money)

    function acceptWhenRated() {
        if (rated)
            accept()
    }

    parent: Controls.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    width: 300
    height: 150
    standardButtons: rated ? Controls.Dialog.Ok | Controls.Dialog.Cancel : Controls.Dialog.Cancel

    onAboutToShow: {
        rateField.forceActiveFocus()
        rateField.selectAll()
    }
    onAccepted: {
        if (!rated)
            return
        const amount = rateField.getMoney() * distanceField.getValue()
        if (!isNaN(amount) && amount !== 0)
            money(amount)
    }

    GridLayout {
        anchors.fill: parent
        columns: 2

        Label { text: qsTr("Rate") }
        MoneyField {
            id: rateField

            objectName: "dialogRateField"
            Layout.fillWidth: true
            type: Validators.MoneyValidator.UnsignedPositive
            mandatory: true
            onAccepted: root.acceptWhenRated()
        }

        Label { text: qsTr("Distance") }
        DoubleField {
            id: distanceField

            objectName: "dialogDistanceField"
            Layout.fillWidth: true
            decimals: 3
            max: 9999999.999
            onAccepted: root.acceptWhenRated()
        }
    }
}
