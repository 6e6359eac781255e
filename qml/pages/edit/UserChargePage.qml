import QtQuick
import QtQuick.Layouts
import tms.validators 1.0 as Validators
import "../../components" as C

// One charge of a staff user: after the shared rows its date, amount and
// description. A charge of a negative settlement says so and is shown read-only.
UserChargeEditFrame {
    id: root

    analyticsName: "User Charge"

    C.Label {
        text: qsTr("Date*")
        toolTipText: qsTr("Date of the Charge")
    }
    C.DateField {
        objectName: "date"
        Layout.fillWidth: true
        mandatory: true
        bindingTarget: root.editModel
        bindingProperty: "date"
    }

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
        text: qsTr("Description*")
    }
    C.TextArea {
        objectName: "description"
        Layout.fillWidth: true
        mandatory: true
        maximumLength: 650
        bindingTarget: root.editModel
        bindingProperty: "description"
    }

    C.Label {
        objectName: "negativeSettlementWarning"
        Layout.columnSpan: 2
        Layout.fillWidth: true
        Layout.bottomMargin: 10
        visible: root.editModel.negativeSettlementId !== ""
        text: qsTr("Unable to manually edit the charge linked to the negative settlement")
        font.pixelSize: 14
        color: "#EB5858"
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
    }

    Item {
        Layout.columnSpan: 2
        Layout.fillHeight: true
    }
}
