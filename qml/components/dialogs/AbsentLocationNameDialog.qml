import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import ".."

// Asks for the name, and lets the user correct the address, of a map place that
// has no name, so that a location can be created from it.
Controls.Dialog {
    id: root

    property alias name: nameField.text
    property alias address: addressField.text
    property alias country: countryField.text
    property alias state: stateField.text
    property alias city: cityField.text
    property alias zip: zipField.text

    // The country to store for a place whose own country is `code`: the code itself
    // while the field still shows that country by its name, else the field's text.
    function countryFor(code) {
        const shown = countryField.countryName(code)
        return shown !== "" && shown.toUpperCase() === country.toUpperCase() ? code : country
    }

    parent: Controls.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    // The dialog takes the keyboard when it opens, its name field first.
    focus: true
    width: 400
    title: qsTr("Missing location name")
    standardButtons: d.allowSave ? Controls.Dialog.Ok | Controls.Dialog.Cancel : Controls.Dialog.Cancel

    QtObject {
        id: d

        readonly property bool allowSave: countryField.acceptableInput && nameField.text !== ""
                                          && cityField.text !== "" && zipField.acceptableInput
                                          && addressField.text !== "" && stateField.acceptableInput
    }

    GridLayout {
        anchors.fill: parent
        columns: 2

        Label {
            Layout.columnSpan: 2
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: qsTr("Seems like we’re missing the name of the chosen location. Please provide a unique name below to identify the location more easily in the future.")
        }
        Item {
            Layout.columnSpan: 2
            Layout.preferredHeight: 10
        }

        Label { text: qsTr("Name*"); toolTipText: qsTr("Location Name") }
        TextField {
            id: nameField

            objectName: "locationName"
            Layout.fillWidth: true
            focus: true
            mandatory: true
            maximumLength: 100
            trim: true
        }

        Label { text: qsTr("Address*"); toolTipText: qsTr("Location Address") }
        TextField {
            id: addressField

            objectName: "locationAddress"
            Layout.fillWidth: true
            mandatory: true
            maximumLength: 100
            trim: true
        }

        Label { text: qsTr("City* / State*"); toolTipText: qsTr("Location City/State") }
        RowLayout {
            Layout.fillWidth: true

            TextField {
                id: cityField

                objectName: "locationCity"
                Layout.fillWidth: true
                mandatory: true
                maximumLength: 50
                trim: true
            }
            TextField {
                id: stateField

                objectName: "locationState"
                Layout.preferredWidth: 50
                mandatory: true
                noUpper: false
                validator: RegularExpressionValidator {
                    regularExpression: /[A-Z]{2}/i
                }
            }
        }

        Label { text: qsTr("Zip*"); toolTipText: qsTr("Location ZIP") }
        ZipTextField {
            id: zipField

            objectName: "locationZip"
            Layout.fillWidth: true
            mandatory: true
            onValuesChanged: {
                if (city !== cityField.text || state !== stateField.text || country !== countryField.text) {
                    cityField.text = city
                    stateField.text = state
                    countryField.text = country
                }
            }
        }

        Label { text: qsTr("Country*"); toolTipText: qsTr("Location Country") }
        CountryTextField {
            id: countryField

            objectName: "locationCountry"
            Layout.fillWidth: true
            mandatory: true
        }
    }
}
