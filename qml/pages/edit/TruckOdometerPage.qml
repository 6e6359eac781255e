import QtQuick
import QtQuick.Layouts
import tms.validators 1.0 as Validators
import "../../components" as C

// One odometer reading of a truck: when it was read, the reading and a remark.
EditPage {
    id: root

    implicitHeight: grid.implicitHeight

    GridLayout {
        id: grid

        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        // Narrower only in a host that has no room for it.
        width: Math.min(380, root.width)
        columns: 2
        columnSpacing: 10
        rowSpacing: 6

        C.Label {
            text: qsTr("Date*")
            toolTipText: qsTr("Date and time of the Odometer record")
        }
        C.DateField {
            objectName: "date"
            Layout.fillWidth: true
            mandatory: true
            type: Validators.DateTimeValidator.DateTime
            bindingTarget: root.editModel
            bindingProperty: "date"
        }

        C.Label {
            text: qsTr("Odometer*")
            toolTipText: qsTr("Truck's Odometer record")
        }
        C.TextField {
            id: odometer

            // The record holds a number: an accepted text is written as one.
            function show() {
                if (root.editModel)
                    text = String(root.editModel.odometer)
            }

            objectName: "odometer"
            Layout.fillWidth: true
            mandatory: true
            validator: Validators.IntValidator {
                bottom: 0
            }
            // Bound for the editor window's edit tracking; the number is written below.
            bindingTarget: root.editModel
            bindingProperty: "odometer"
            bindsText: false
            onTextChanged: {
                if (root.editModel && acceptableInput && text !== ""
                        && root.editModel.odometer !== parseInt(text, 10))
                    root.editModel.odometer = parseInt(text, 10)
            }
            Component.onCompleted: show()

            Connections {
                target: root.editModel

                function onDataChanged() {
                    if (!odometer.activeFocus)
                        odometer.show()
                }
            }
        }

        C.Label {
            text: qsTr("Comments")
            toolTipText: qsTr("Comments to the Odometer record")
        }
        C.TextField {
            objectName: "comments"
            Layout.fillWidth: true
            maximumLength: 255
            bindingTarget: root.editModel
            bindingProperty: "comment"
        }
    }
}
