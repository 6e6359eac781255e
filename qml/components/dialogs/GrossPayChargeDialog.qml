import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.utils 1.0
import tms.validators 1.0 as Validators
import ".."

// A percent of a driver's total gross pay, the rate of a new gross-pay based
// charge. The host sets `totalGross` before opening and reads `distribute` on
// `accepted`; `distribute` is the amount shown, in whole cents.
Controls.Dialog {
    id: root

    property real totalGross: 0
    property real distribute: 0

    function recompute() {
        // Half a cent and more rounds away from zero, as the field shows it.
        distribute = MoneyConverter.roundMoney(totalGross * percentField.getPercent() / 100, 2)
    }

    parent: typeof page !== "undefined" && page ? page : Controls.Overlay.overlay
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    modal: true
    focus: true
    width: 400
    height: 250
    title: qsTr("Create Gross Pay based Charge")
    standardButtons: distributeField.acceptableInput ? Controls.Dialog.Ok | Controls.Dialog.Cancel
                                                     : Controls.Dialog.Cancel

    onAboutToShow: {
        distribute = 0
        percentField.percent = NaN
        percentField.text = ""
        percentField.forceActiveFocus()
    }
    onClosed: {
        percentField.highlightMandatory = false
        distributeField.highlightMandatory = false
    }

    GridLayout {
        anchors.top: parent.top
        width: parent.width
        columns: 2

        Label { text: qsTr("Total Gross Pay") }
        MoneyField {
            objectName: "grossPayTotalField"
            Layout.fillWidth: true
            isReadOnly: true
            mandatory: true
            type: Validators.MoneyValidator.UnsignedPositive
            money: root.totalGross
        }

        Label { text: qsTr("Percent*") }
        PercentField {
            id: percentField

            objectName: "grossPayPercentField"
            Layout.fillWidth: true
            mandatory: true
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

            objectName: "grossPayDistributeField"
            Layout.fillWidth: true
            isReadOnly: true
            mandatory: true
            type: Validators.MoneyValidator.UnsignedPositive
            money: root.distribute
        }
    }
}
