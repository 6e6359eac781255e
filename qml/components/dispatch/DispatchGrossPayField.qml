import QtQuick
import QtQuick.Layouts
import tms.utils 1.0
import tms.validators 1.0 as Validators
import ".." as C

// The driver's gross pay of a split point, at least one cent, with the most it may
// be as the placeholder. Writes the amount into the row's role "grossPay".
RowLayout {
    id: root

    required property Item row
    readonly property alias field: pay

    spacing: 5

    C.Label {
        objectName: "grossPayLabel"
        Layout.preferredWidth: 70
        text: qsTr("Gross Pay") + "*"
    }
    C.MoneyField {
        id: pay

        objectName: "grossPay"
        Layout.fillWidth: true
        type: Validators.MoneyValidator.UnsignedPositive
        mandatory: true
        placeholderText: qsTr("max: ") + MoneyConverter.money2String(root.row.maxGrossPay)
        money: root.row.grossPay
        bindingTarget: root.row
        onMoneyChanged: {
            if (!isNaN(money))
                root.row.write("grossPay", money)
        }
    }
}
