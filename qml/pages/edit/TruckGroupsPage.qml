import QtQuick
import QtQuick.Dialogs
import QtQuick.Layouts
import "../../components" as C

// One truck group: a named colour that sorts and highlights trucks, with the
// highlighting and notification preset its trucks follow.
EditPage {
    id: root

    readonly property alias colorDialog: colorDialog

    analyticsName: "Truck Group"
    implicitHeight: grid.implicitHeight

    ColorDialog {
        id: colorDialog

        title: qsTr("Please choose a color")
        modality: Qt.platform.os === "osx" ? Qt.NonModal : Qt.ApplicationModal
        onAccepted: {
            if (root.editModel)
                root.editModel.color = String(selectedColor)
        }
    }

    GridLayout {
        id: grid

        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        // Narrower only in a window that has no room for it.
        width: Math.min(580, root.width)
        columns: 2
        columnSpacing: 10
        rowSpacing: 10

        C.Label {
            text: qsTr("ID")
        }
        C.TextField {
            objectName: "id"
            Layout.fillWidth: true
            readOnly: true
            text: root.editModel ? root.editModel.itemId : ""
        }

        C.Label {
            text: qsTr("Name*")
        }
        C.TextField {
            objectName: "name"
            Layout.fillWidth: true
            mandatory: true
            bindingTarget: root.editModel
            bindingProperty: "name"
        }

        C.Label {
            text: qsTr("Color")
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            C.ColorField {
                objectName: "color"
                Layout.fillWidth: true
                bindingTarget: root.editModel
                bindingProperty: "color"
                onClicked: colorDialog.open()
            }
            C.Button {
                objectName: "editColorButton"
                icon.name: "edit"
                onClicked: colorDialog.open()
            }
            C.Button {
                objectName: "deleteColorButton"
                icon.name: "delete"
                onClicked: {
                    if (root.editModel)
                        root.editModel.color = ""
                }
            }
        }

        C.Label {
            text: qsTr("Highlighting/Notifications Preset")
        }
        C.ComboBox {
            id: presets

            objectName: "highlightSet"
            Layout.fillWidth: true
            Layout.preferredWidth: 320
            model: root.editModel ? root.editModel.highlightSetsModel : null
            textRole: "text"
            valueRole: "value"
            bindingTarget: root.editModel
            bindingProperty: "highlightSetId"

            // The presets may arrive after the group: show its preset once they are in.
            Connections {
                target: root.editModel ? root.editModel.highlightSetsModel : null

                function onLoaded() {
                    const row = presets.model.indexOfValue(root.editModel.highlightSetId)
                    if (row >= 0 && row !== presets.currentIndex)
                        presets.currentIndex = row
                }
            }
        }
    }
}
