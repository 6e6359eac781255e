import QtQuick
import QtQuick.Layouts
import tms.validators 1.0 as Validators
import ".." as C

// An amount of a fuel-card record shown only: `money` (or `value`, which takes a
// missing property as no amount) is bound one way and nothing is written back.
C.MoneyField {
    property var value: NaN

    Layout.fillWidth: true
    readOnly: true
    type: Validators.MoneyValidator.Unsigned
    money: value === undefined || value === null ? NaN : Number(value)
}
