import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.validators 1.0 as Validators
import "../../components" as C

// Asks for the hours of a detention and its hourly rate and hands back their
// product, unrounded; OK is offered only while both inputs are acceptable.
Controls.Dialog {
    id: root

    property alias hours: hoursField.text
    property alias rate: rateField.money

    readonly property bool acceptable: hoursField.text !== "" && hoursField.acceptableInput && rateField.acceptableInput

    signal detentionAccepted(double detention)

    function acceptWhenAcceptable() {
        if (acceptable)
            accept()
    }

    parent: Controls.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    width: 300
    height: 150
    title: qsTr("Enter hours and rate")
    standardButtons: acceptable ? Controls.Dialog.Ok | Controls.Dialog.Cancel : Controls.Dialog.Cancel

    onAboutToShow: {
        hoursField.forceActiveFocus()
        hoursField.selectAll()
    }
    onAccepted: {
        if (!acceptable)
            return
        const detention = Number(hoursField.text) * rateField.getMoney()
        if (!isNaN(detention) && detention !== 0)
            detentionAccepted(detention)
    }

    GridLayout {
        anchors.fill: parent
        columns: 2

        C.Label {
            text: qsTr("Hours")
        }
        C.TextField {
            id: hoursField

            objectName: "detentionHours"
            Layout.fillWidth: true
            validator: RegularExpressionValidator {
                regularExpression: /^\d{1,2}(\.\d{0,2})?$/
            }
            onAccepted: root.acceptWhenAcceptable()
        }

        C.Label {
            text: qsTr("Rate")
        }
        C.MoneyField {
            id: rateField

            objectName: "detentionRate"
            Layout.fillWidth: true
            type: Validators.MoneyValidator.UnsignedPositive
            onAccepted: root.acceptWhenAcceptable()
        }
    }
}
