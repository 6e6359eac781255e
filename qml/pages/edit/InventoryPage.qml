import QtQuick
import QtQuick.Layouts
import tms.validators 1.0 as Validators
import "../../components" as C

// One inventory item of a driver or a truck: the page binds only what both
// editors have, so it serves either.
EditPage {
    id: root

    implicitWidth: grid.implicitWidth
    implicitHeight: grid.implicitHeight

    GridLayout {
        id: grid

        anchors.fill: parent
        anchors.margins: 10
        columns: 2
        columnSpacing: 10
        rowSpacing: 10

        C.Label {
            text: qsTr("Name*")
        }
        C.TextField {
            objectName: "name"
            Layout.fillWidth: true
            mandatory: true
            maximumLength: 40
            bindingTarget: root.editModel
            bindingProperty: "name"
        }

        C.Label {
            text: qsTr("Date*")
        }
        C.DateField {
            objectName: "date"
            Layout.fillWidth: true
            mandatory: true
            bindingTarget: root.editModel
            bindingProperty: "date"
        }

        C.Label {
            text: qsTr("Quantity*")
        }
        C.TextField {
            id: quantity

            // The record holds a number: an accepted text is written as one.
            function show() {
                if (root.editModel)
                    text = String(root.editModel.quantity)
            }

            objectName: "quantity"
            Layout.fillWidth: true
            mandatory: true
            validator: Validators.IntValidator {
                bottom: 0
                top: 9999999
            }
            // Bound for the editor window's edit tracking; the number is written below.
            bindingTarget: root.editModel
            bindingProperty: "quantity"
            bindsText: false
            onTextChanged: {
                if (root.editModel && acceptableInput && text !== ""
                        && root.editModel.quantity !== parseInt(text, 10))
                    root.editModel.quantity = parseInt(text, 10)
            }
            Component.onCompleted: show()

            Connections {
                target: root.editModel

                function onDataChanged() {
                    if (!quantity.activeFocus)
                        quantity.show()
                }
            }
        }

        C.Label {
            Layout.alignment: Qt.AlignTop
            text: qsTr("Comments")
        }
        C.TextArea {
            objectName: "comments"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 70
            maximumLength: 100
            bindingTarget: root.editModel
            bindingProperty: "comments"
        }
    }
}
