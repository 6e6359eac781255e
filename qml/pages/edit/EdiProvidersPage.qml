import QtQuick
import QtQuick.Layouts
import "../../components" as C

// One EDI provider account of the company. The stored API key is never shown:
// the field stays empty, and a save without typing keeps it.
EditPage {
    id: root

    analyticsName: qsTr("EDI Provider")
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
            maximumLength: 50
            bindingTarget: root.editModel
            bindingProperty: "name"
        }

        C.Label {
            text: qsTr("Invoicing Company *")
        }
        C.SearchTextField {
            objectName: "company"
            Layout.fillWidth: true
            mandatory: true
            table: "companies"
            field: "Name"
            bindingTarget: root.editModel
            bindingProperty: "companyId"
        }

        C.Label {
            text: qsTr("Url*")
        }
        C.TextField {
            objectName: "url"
            Layout.fillWidth: true
            mandatory: true
            maximumLength: 100
            noUpper: true
            bindingTarget: root.editModel
            bindingProperty: "url"
        }

        C.Label {
            text: qsTr("API Key *")
        }
        C.PasswordField {
            objectName: "apiKey"
            Layout.fillWidth: true
            // A stored key is kept unless a new one is typed.
            mandatory: root.editModel ? root.editModel.isNew || !root.editModel.apiKeyStored : true
            maximumLength: 100
            textField.placeholderText: root.editModel && root.editModel.apiKeyStored
                                       ? qsTr("Stored; type to replace") : ""
            bindingTarget: root.editModel
            bindingProperty: "apiKey"
        }
    }
}
