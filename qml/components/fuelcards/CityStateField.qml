import QtQuick
import QtQuick.Layouts
import ".." as C
import "../validators" as FieldValidators

// The place of a fuel-card record: a city and a two-letter state side by side in
// one cell, both bound two ways to the record's properties.
RowLayout {
    id: root

    property QtObject bindingTarget: null
    property string cityProperty: "city"
    property string stateProperty: "state"
    // The city's length limit, for typing and for the validator alike.
    property int cityLength: 50
    property alias stateMaximumLength: state.maximumLength
    property alias stateNoUpper: state.noUpper
    readonly property alias cityField: city
    readonly property alias stateField: state

    Layout.fillWidth: true
    Layout.preferredWidth: 80
    spacing: 5

    C.TextField {
        id: city

        objectName: root.cityProperty
        Layout.fillWidth: true
        maximumLength: root.cityLength
        validator: FieldValidators.CityValidator {
            length: root.cityLength
        }
        bindingTarget: root.bindingTarget
        bindingProperty: root.cityProperty
    }
    C.TextField {
        id: state

        objectName: root.stateProperty
        Layout.preferredWidth: 50
        validator: RegularExpressionValidator {
            regularExpression: /[A-Z]{2}/i
        }
        bindingTarget: root.bindingTarget
        bindingProperty: root.stateProperty
    }
}
