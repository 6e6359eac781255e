import QtQuick
import QtQuick.Layouts
import tms.validators 1.0 as Validators
import "../../components" as C

// One contact person of a claim: name, title, phone, fax, e-mail and comments.
EditPage {
    id: root

    implicitWidth: grid.implicitWidth
    implicitHeight: grid.implicitHeight

    GridLayout {
        id: grid

        anchors.top: parent.top
        anchors.topMargin: 2
        anchors.horizontalCenter: parent.horizontalCenter
        width: 380
        columns: 2
        columnSpacing: 10
        rowSpacing: 2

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
            text: qsTr("Title")
        }
        C.TextField {
            objectName: "title"
            Layout.fillWidth: true
            maximumLength: 50
            bindingTarget: root.editModel
            bindingProperty: "title"
        }

        C.Label {
            text: qsTr("Phone")
        }
        C.PhoneNumberField {
            objectName: "phone"
            Layout.fillWidth: true
            maximumLength: 50
            extentionEnabled: true
            bindingTarget: root.editModel
            bindingProperty: "phone"
        }

        C.Label {
            text: qsTr("Fax")
        }
        C.PhoneNumberField {
            objectName: "fax"
            Layout.fillWidth: true
            maximumLength: 50
            bindingTarget: root.editModel
            bindingProperty: "fax"
        }

        C.Label {
            text: qsTr("Email")
        }
        C.TextField {
            objectName: "email"
            Layout.fillWidth: true
            maximumLength: 100
            noUpper: true
            validator: Validators.EmailValidator {}
            bindingTarget: root.editModel
            bindingProperty: "email"
        }

        C.Label {
            text: qsTr("Comments")
        }
        C.TextField {
            objectName: "comments"
            Layout.fillWidth: true
            maximumLength: 255
            bindingTarget: root.editModel
            bindingProperty: "comments"
        }
    }
}
