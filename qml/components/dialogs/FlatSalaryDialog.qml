import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import ".."

// The paycheck of a flat-salary driver: units times rate. The host presets
// `units` and `rate`; `moneyAccepted` hands on the paycheck as shown, in cents.
Controls.Dialog {
    id: root

    property alias units: unitsField.value
    property alias rate: rateField.money
    property real money: 0

    signal moneyAccepted(double money, double rate, double units)

    function recompute() {
        const product = rateField.money * unitsField.value
        money = isNaN(product) ? 0 : product
    }

    parent: Controls.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    width: 300
    height: 200
    standardButtons: Controls.Dialog.Ok | Controls.Dialog.Cancel

    onRateChanged: recompute()
    onUnitsChanged: recompute()
    onAccepted: {
        if (paycheckField.acceptableInput)
            moneyAccepted(paycheckField.getMoney(), rateField.getMoney(), unitsField.getValue())
    }

    GridLayout {
        anchors.top: parent.top
        width: parent.width
        columns: 2

        Label { text: qsTr("Units") }
        DoubleField {
            id: unitsField

            objectName: "flatSalaryUnitsField"
            Layout.fillWidth: true
            max: 99999.99
            onAccepted: root.accept()
        }

        Label { text: qsTr("Rate") }
        MoneyField {
            id: rateField

            objectName: "flatSalaryRateField"
            Layout.fillWidth: true
            onAccepted: root.accept()
        }

        Label { text: qsTr("Paycheck") }
        MoneyField {
            id: paycheckField

            objectName: "flatSalaryPaycheckField"
            Layout.fillWidth: true
            isReadOnly: true
            money: root.money
        }
    }
}
