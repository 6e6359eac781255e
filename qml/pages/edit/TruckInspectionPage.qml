import QtQuick
import QtQuick.Layouts
import tms.dialogs 1.0
import tms.validators 1.0 as Validators
import "../../components" as C

// One completed inspection of a truck: its scanned report, type, odometer, date
// and comments. The trailer's inspection page is this page with the reefer
// unit's service hours in place of the odometer.
EditPage {
    id: root

    // The reading's row: its label, tool tip, model property and whether it shows.
    property string readingLabel: qsTr("Odometer")
    property string readingToolTip: qsTr("Truck's Odometer record from completed inspection")
    property string readingProperty: "odometer"
    property bool readingVisible: true
    property string typeToolTip: qsTr("Truck's Inspection type")
    property string dateToolTip: qsTr("Date of the Truck's last completed inspection")

    implicitHeight: grid.implicitHeight + 12

    FileOpenDialog {
        id: chooser

        objectName: "fileDialog"
        onAccepted: {
            if (root.editModel)
                root.editModel.fileName = chooser.fileName
        }
    }

    GridLayout {
        id: grid

        anchors.top: parent.top
        anchors.topMargin: 6
        anchors.horizontalCenter: parent.horizontalCenter
        // Narrower only in a host that has no room for it.
        width: Math.min(380, root.width - 20)
        columns: 3
        columnSpacing: 10
        rowSpacing: 6

        C.Label {
            text: qsTr("File")
            toolTipText: qsTr("Name of the File added to the Inspection record")
        }
        C.TextField {
            objectName: "fileName"
            Layout.fillWidth: true
            isReadOnly: true
            autoScroll: true
            modifiedOnReadOnly: true
            bindingTarget: root.editModel
            bindingProperty: "fileName"
        }
        C.Button {
            objectName: "uploadButton"
            icon.name: "upload"
            enabled: root.editModel !== null && !root.editModel.readOnly
            onClicked: chooser.open()
        }

        C.Label {
            text: qsTr("Type*")
            toolTipText: root.typeToolTip
        }
        C.ComboBox {
            objectName: "type"
            Layout.fillWidth: true
            Layout.columnSpan: 2
            mandatory: true
            model: root.editModel ? root.editModel.typesModel : null
            bindingTarget: root.editModel
            bindingProperty: "type"
        }

        C.Label {
            visible: reading.visible
            text: root.readingLabel
            toolTipText: root.readingToolTip
        }
        C.TextField {
            id: reading

            // The record holds a whole number: an accepted text is written as one.
            function show() {
                if (root.editModel)
                    text = String(root.editModel[root.readingProperty])
            }

            objectName: "reading"
            Layout.fillWidth: true
            Layout.columnSpan: 2
            visible: root.readingVisible
            maximumLength: 100
            validator: Validators.IntValidator {
                bottom: 0
            }
            // Bound for the editor window's edit tracking; the number is written below.
            bindingTarget: root.editModel
            bindingProperty: root.readingProperty
            bindsText: false
            onTextChanged: {
                if (root.editModel && acceptableInput && text !== ""
                        && root.editModel[root.readingProperty] !== parseInt(text, 10))
                    root.editModel[root.readingProperty] = parseInt(text, 10)
            }
            Component.onCompleted: show()

            Connections {
                target: root.editModel

                function onDataChanged() {
                    if (!reading.activeFocus)
                        reading.show()
                }
            }
        }

        C.Label {
            text: qsTr("Date*")
            toolTipText: root.dateToolTip
        }
        C.DateField {
            objectName: "date"
            Layout.fillWidth: true
            Layout.columnSpan: 2
            mandatory: true
            type: Validators.DateTimeValidator.DateTime
            bindingTarget: root.editModel
            bindingProperty: "date"
        }

        C.Label {
            Layout.alignment: Qt.AlignTop | Qt.AlignLeft
            text: qsTr("Comments*")
            toolTipText: qsTr("Inspection comments/notes")
        }
        C.TextArea {
            objectName: "comments"
            Layout.fillWidth: true
            Layout.columnSpan: 2
            Layout.minimumHeight: 90
            mandatory: true
            maximumLength: 3000
            bindingTarget: root.editModel
            bindingProperty: "comment"
        }
    }
}
