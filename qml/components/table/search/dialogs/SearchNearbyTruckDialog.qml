import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.validators 1.0 as Validators
import "../../.." as C

// The planning board's "Nearby" search: a zip with its place, a date and a radius
// in miles around the zip. It only collects the values; filterActive says whether
// the values of the last acceptance form a filter. Kept between openings.
Controls.Dialog {
    id: root

    property bool filterActive: false
    property alias zip: zipField.zip
    property alias date: dateField.date
    property alias radius: radiusField.text

    modal: true
    contentWidth: 350
    contentHeight: form.implicitHeight
    standardButtons: Controls.Dialog.Ok

    onOpened: zipField.forceActiveFocus()
    onAccepted: filterActive = (radiusField.enabled && radiusField.text !== "") || dateField.isValid(dateField.date)

    GridLayout {
        id: form

        width: parent.width
        columns: 2
        columnSpacing: 10

        C.Label {
            text: qsTr("City / State")
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 5

            C.TextField {
                objectName: "cityField"
                Layout.fillWidth: true
                readOnly: true
                activeFocusOnTab: false
                maximumLength: 255
                text: zipField.city
            }

            C.TextField {
                objectName: "stateField"
                Layout.preferredWidth: 50
                readOnly: true
                activeFocusOnTab: false
                text: zipField.state
                validator: RegularExpressionValidator {
                    regularExpression: /[A-Za-z]{2}/
                }
            }
        }

        C.Label {
            text: qsTr("Zip")
        }

        C.ZipTextField {
            id: zipField

            objectName: "zipField"
            Layout.fillWidth: true
            onAccepted: {
                if (radiusField.text === "")
                    radiusField.forceActiveFocus()
                else
                    root.accept()
            }
        }

        C.Label {
            text: qsTr("Date")
        }

        C.DateField {
            id: dateField

            objectName: "dateField"
            Layout.fillWidth: true
            onAccepted: root.accept()
        }

        C.Label {
            text: qsTr("Radius")
        }

        C.TextField {
            id: radiusField

            objectName: "radiusField"
            Layout.fillWidth: true
            enabled: zipField.zip !== ""
            rightPadding: clearButton.visible ? clearButton.width : 12
            validator: Validators.IntValidator {
                bottom: 0
                top: 9999
            }
            onAccepted: root.accept()

            Controls.Button {
                id: clearButton

                objectName: "radiusClearButton"
                anchors.right: parent.right
                width: height
                height: parent.height
                visible: radiusField.text !== ""
                flat: true
                focusPolicy: Qt.NoFocus
                background: null
                onClicked: {
                    radiusField.forceActiveFocus()
                    radiusField.text = ""
                }

                Image {
                    anchors.centerIn: parent
                    scale: 0.55
                    source: "qrc:/images/close.png"
                }
            }
        }
    }
}
