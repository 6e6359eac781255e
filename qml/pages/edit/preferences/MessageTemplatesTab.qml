import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import "../../../components"

// The message an order group's pickups send and the one a driver group's
// settlements send, each shown for the company default or one group. A
// template is stored by its own "Save", not by the page's.
Item {
    id: root

    required property QtObject editModel
    readonly property alias orderBox: orderBox
    readonly property alias driverBox: driverBox

    objectName: "messageTemplatesTab"
    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column

        width: root.width
        spacing: 10

        TemplateBox {
            id: orderBox

            objectName: "orderMessage"
            title: qsTr("Order Message")
            groupLabel: qsTr("Order Group")
            groups: root.editModel.templateOrderGroupModel
            editModel: root.editModel
            groupProperty: "templateOrderGroupId"
            textProperty: "templateOrderGroup"
            Layout.fillWidth: true
            onGroupChosen: groupId => root.editModel.fillTemplateOrderGroup(groupId)
            onDefaultClicked: root.editModel.setDefaultOrderGroupTemplate()
            onSaveClicked: root.editModel.saveOrderGroupTemplate()
        }

        TemplateBox {
            id: driverBox

            objectName: "settlementMessage"
            title: qsTr("Settlement Message")
            groupLabel: qsTr("Driver Group")
            groups: root.editModel.templateDriverGroupModel
            editModel: root.editModel
            groupProperty: "templateDriverGroupId"
            textProperty: "templateDriverGroup"
            Layout.fillWidth: true
            onGroupChosen: groupId => root.editModel.fillTemplateDriverGroup(groupId)
            onDefaultClicked: root.editModel.setDefaultDriverGroupTemplate()
            onSaveClicked: root.editModel.saveDriverGroupTemplate()
        }

        Item {
            Layout.fillHeight: true
        }
    }

    Connections {
        target: root.editModel

        function onTemplateOrderGroupDone() {
            orderBox.locked = false
        }
        function onTemplateDriverGroupDone() {
            driverBox.locked = false
        }
    }

    // One template: the group it belongs to, its text and its two actions. Each
    // action locks the text until the model reports the request done.
    component TemplateBox: Controls.GroupBox {
        id: box

        property string groupLabel
        property QtObject groups
        property QtObject editModel
        property string groupProperty
        property string textProperty
        property bool locked: false
        readonly property alias textArea: area

        signal groupChosen(int groupId)
        signal defaultClicked()
        signal saveClicked()

        GridLayout {
            anchors.fill: parent
            columns: 4
            columnSpacing: 10
            rowSpacing: 10

            Label {
                text: box.groupLabel
            }
            ComboBox {
                objectName: "group"
                model: box.groups
                bindingTarget: box.editModel
                bindingProperty: box.groupProperty
                Layout.fillWidth: true
                Layout.minimumWidth: 250
                onActivated: {
                    const groupId = Number(actualValue) || 0
                    box.editModel[box.groupProperty] = groupId
                    box.locked = true
                    box.groupChosen(groupId)
                }
            }
            Button {
                objectName: "default"
                text: qsTr("Default")
                icon.name: "refresh"
                onClicked: {
                    box.locked = true
                    box.defaultClicked()
                }
            }
            Button {
                objectName: "save"
                text: qsTr("Save")
                icon.name: "save_photo"
                onClicked: {
                    box.locked = true
                    box.saveClicked()
                }
            }
            TextArea {
                id: area

                objectName: "template"
                isReadOnly: box.locked
                bindingTarget: box.editModel
                bindingProperty: box.textProperty
                Layout.columnSpan: 4
                Layout.fillWidth: true
                Layout.minimumHeight: 300
            }
        }
    }
}
