import QtQuick
import QtQuick.Layouts
import "../../components" as C

// One key that outside applications use for the company's data. The server makes
// the key; it shows here, masked behind the view button, only right after the save
// that created it.
EditPage {
    id: root

    analyticsName: qsTr("API Key")
    implicitHeight: grid.implicitHeight

    GridLayout {
        id: grid

        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: 380
        columns: 2
        columnSpacing: 10

        Item {
            Layout.preferredWidth: 1
        }
        C.CheckBox {
            objectName: "active"
            text: qsTr("Active")
            bindingTarget: root.editModel
            bindingProperty: "active"
        }

        C.Label {
            text: qsTr("Name*")
        }
        C.TextField {
            objectName: "name"
            Layout.fillWidth: true
            mandatory: true
            maximumLength: 100
            bindingTarget: root.editModel
            bindingProperty: "name"
        }

        C.Label {
            text: qsTr("API Key")
        }
        C.PasswordField {
            objectName: "apiKey"
            Layout.fillWidth: true
            readOnly: true
            bindingTarget: root.editModel
            bindingProperty: "apiKey"
        }

        C.Label {
            text: qsTr("Type")
        }
        C.ComboBox {
            objectName: "keyType"
            Layout.fillWidth: true
            model: root.editModel ? root.editModel.keyTypeModel : null
            textRole: "text"
            valueRole: "value"
            bindingTarget: root.editModel
            bindingProperty: "keyType"
        }

        C.Label {
            text: qsTr("Service")
        }
        C.ComboBox {
            objectName: "serviceType"
            Layout.fillWidth: true
            model: root.editModel ? root.editModel.serviceTypeModel : null
            textRole: "text"
            valueRole: "value"
            bindingTarget: root.editModel
            bindingProperty: "serviceType"
        }
    }
}
