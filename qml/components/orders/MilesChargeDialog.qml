import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.validators 1.0 as Validators
import ".."

// Turns a driver's settled miles into the amount of a per-mile charge: rate per
// mile times the miles plus an optional fixed charge, unrounded. The host sets
// `totalDistance` before opening and reads `distribute` on `accepted`.
Controls.Dialog {
    id: root

    property real totalDistance: 0.0
    property real distribute: 0

    // What a money field reads now, 0 while it is empty.
    function amountOf(field) {
        const amount = field.text === field.prefix || field.text === "" ? 0 : field.getMoney()
        return isNaN(amount) ? 0 : amount
    }

    function recompute() {
        distribute = amountOf(rateField) * totalDistance + amountOf(fixedField)
    }

    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    modal: true
    focus: true
    width: 400
    height: 250
    title: qsTr("Create Miles based Charge")
    standardButtons: distribute > 0 && distributeField.acceptableInput ? Controls.Dialog.Ok | Controls.Dialog.Cancel
                                                     : Controls.Dialog.Cancel

    onAboutToShow: {
        fixedField.setMoney(0)
        rateField.setMoney(0)
        distribute = 0
        rateField.forceActiveFocus()
    }
    onClosed: {
        rateField.highlightMandatory = false
        distributeField.highlightMandatory = false
    }

    GridLayout {
        anchors.top: parent.top
        width: parent.width
        columns: 2

        Label { text: qsTr("Total Miles") }
        DoubleField {
            objectName: "milesTotalField"
            Layout.fillWidth: true
            isReadOnly: true
            decimals: 3
            max: 9999999.999
            value: root.totalDistance
        }

        Label { text: qsTr("Fixed Charge") }
        MoneyField {
            id: fixedField

            objectName: "milesFixedField"
            Layout.fillWidth: true
            type: Validators.MoneyValidator.Unsigned
            money: 0
            onEditingFinished: {
                if (root.amountOf(rateField) !== 0)
                    root.recompute()
            }
        }

        Label { text: qsTr("Rate Per Mile*") }
        MoneyField {
            id: rateField

            objectName: "milesRateField"
            Layout.fillWidth: true
            type: Validators.MoneyValidator.UnsignedPositive
            decimals: 2
            mandatory: true
            money: 0
            onEditingFinished: root.recompute()
            onAccepted: {
                root.recompute()
                if (root.distribute > 0)
                    root.accept()
            }
        }

        Label { text: qsTr("Distribute*") }
        MoneyField {
            id: distributeField

            objectName: "milesDistributeField"
            Layout.fillWidth: true
            isReadOnly: true
            type: Validators.MoneyValidator.UnsignedPositive
            mandatory: true
            money: root.distribute
        }
    }
}
