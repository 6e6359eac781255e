import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.validators 1.0 as Validators
import "../../components" as C

// One recurring charge of a staff user: after the shared rows the amount, the
// limit by amount or by number of charges, the dates and the schedule. The day
// row and the limit field follow the model's flags.
UserChargeEditFrame {
    id: root

    // Writes the kind of limit only while the switch may be used and when it changes.
    function useNumericLimit(numeric) {
        if (limitSwitch.enabled && root.editModel.isNumericChargeLimit !== numeric)
            root.editModel.isNumericChargeLimit = numeric
    }

    analyticsName: "User Recurring Charge"

    C.Label {
        text: qsTr("Rate*")
    }
    C.MoneyField {
        objectName: "rate"
        Layout.fillWidth: true
        mandatory: true
        type: Validators.MoneyValidator.UnsignedPositive
        bindingTarget: root.editModel
        bindingProperty: "rate"
    }

    C.Label {
        text: qsTr("Charge Limit")
        toolTipText: qsTr("Set the certain amount/numbers of transaction the user wants to create")
    }
    RowLayout {
        objectName: "chargeLimit"
        Layout.fillWidth: true

        C.MoneyField {
            objectName: "rateLimit"
            Layout.fillWidth: true
            visible: !root.editModel.isNumericChargeLimit
            type: Validators.MoneyValidator.UnsignedPositive
            bindingTarget: root.editModel
            bindingProperty: "rateLimit"
        }
        C.TextField {
            objectName: "countLimit"
            Layout.fillWidth: true
            visible: root.editModel.isNumericChargeLimit
            validator: RegularExpressionValidator {
                regularExpression: /\d{0,3}/
            }
            // Shown empty for no limit; written from the digits typed.
            text: root.editModel.countLimit > 0 ? String(root.editModel.countLimit) : ""
            onTextEdited: root.editModel.countLimit = text === "" ? 0 : Number(text)
        }
        C.Label {
            objectName: "amountLabel"
            text: qsTr("Amount")
            color: !root.editModel.isNumericChargeLimit ? "#434a54" : "lightgray"

            MouseArea {
                anchors.fill: parent
                onClicked: root.useNumericLimit(false)
            }
        }
        Controls.Switch {
            id: limitSwitch

            objectName: "limitSwitch"
            enabled: !root.editModel.readOnly
            checked: root.editModel.isNumericChargeLimit
            onToggled: root.useNumericLimit(checked)
        }
        C.Label {
            objectName: "numericLabel"
            text: qsTr("Numeric")
            color: root.editModel.isNumericChargeLimit ? "#434a54" : "lightgray"

            MouseArea {
                anchors.fill: parent
                onClicked: root.useNumericLimit(true)
            }
        }
    }

    C.Label {
        text: qsTr("Start Date*")
        toolTipText: qsTr("Set start date for the recurring charge. Can be past date")
    }
    C.DateField {
        objectName: "startDate"
        Layout.fillWidth: true
        mandatory: true
        bindingTarget: root.editModel
        bindingProperty: "startDate"
    }

    C.Label {
        text: qsTr("End Date")
        toolTipText: qsTr("Set an end date for a recurring charge, to keep it from being created past it")
    }
    C.DateField {
        objectName: "endDate"
        Layout.fillWidth: true
        bindingTarget: root.editModel
        bindingProperty: "endDate"
    }

    C.Label {
        text: qsTr("Frequency*")
        toolTipText: qsTr("Select the frequency of planned Charges")
    }
    C.ComboBox {
        objectName: "recurring"
        Layout.fillWidth: true
        mandatory: true
        model: root.editModel.recurringModel
        bindingTarget: root.editModel
        bindingProperty: "recurring"
    }

    C.Label {
        visible: root.editModel.isDeductionDayAvailable
        text: qsTr("Charge Day*")
        toolTipText: qsTr("Select a day of the week when a charge should be created. Not required for monthly Charges")
    }
    C.ComboBox {
        objectName: "deductionDay"
        Layout.fillWidth: true
        visible: root.editModel.isDeductionDayAvailable
        mandatory: true
        model: root.editModel.deductionDayModel
        bindingTarget: root.editModel
        bindingProperty: "deductionDay"
    }

    C.Label {
        text: qsTr("Description*")
    }
    C.TextField {
        objectName: "description"
        Layout.fillWidth: true
        mandatory: true
        maximumLength: 100
        bindingTarget: root.editModel
        bindingProperty: "description"
    }

    Item {
        Layout.columnSpan: 2
        Layout.fillHeight: true
    }
}
