import QtQuick
import QtQuick.Layouts
import tms.validators 1.0 as Validators
import "../../components" as C

// One reading of a reefer unit's engine hours.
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
            text: qsTr("Engine Hours*")
            toolTipText: qsTr("Record of the amount of Reefer engine hours")
        }
        C.TextField {
            id: hours

            // The record holds a number: an accepted text is written as one.
            function show() {
                if (root.editModel)
                    text = String(root.editModel.hours)
            }

            objectName: "hours"
            Layout.fillWidth: true
            mandatory: true
            validator: Validators.IntValidator {
                bottom: 0
            }
            // Bound for the editor window's edit tracking; the number is written below.
            bindingTarget: root.editModel
            bindingProperty: "hours"
            bindsText: false
            onTextChanged: {
                if (root.editModel && acceptableInput && text !== ""
                        && root.editModel.hours !== parseInt(text, 10))
                    root.editModel.hours = parseInt(text, 10)
            }
            Component.onCompleted: show()

            Connections {
                target: root.editModel

                function onDataChanged() {
                    if (!hours.activeFocus)
                        hours.show()
                }
            }
        }

        C.Label {
            text: qsTr("Date*")
            toolTipText: qsTr("Date of last engine hour record")
        }
        C.DateField {
            objectName: "date"
            Layout.fillWidth: true
            mandatory: true
            type: Validators.DateTimeValidator.DateTime
            bindingTarget: root.editModel
            bindingProperty: "date"
        }
    }
}
