import QtQuick
import QtQuick.Layouts
import tms.validators 1.0 as Validators
import ".." as C

// An amount of a fuel-card record shown only: `money` is bound one way by the
// page and nothing is written back.
C.MoneyField {
    Layout.fillWidth: true
    readOnly: true
    type: Validators.MoneyValidator.Unsigned
}
