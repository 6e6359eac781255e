import QtQuick
import QtQuick.Layouts
import tms.validators 1.0 as Validators
import "../../components" as C

// One contact person of a carrier. A contact needs a way to be reached: the
// phone is required while it holds text or the e-mail is empty, and the same the
// other way round.
EditPage {
    id: root

    readonly property bool phoneMandatory: phone.text !== "" || email.text === ""
    readonly property bool emailMandatory: email.text !== "" || phone.text === ""

    implicitWidth: grid.implicitWidth
    implicitHeight: grid.implicitHeight

    GridLayout {
        id: grid

        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: 380
        columns: 2
        columnSpacing: 10
        rowSpacing: 5

        Item {
            implicitWidth: 1
        }
        C.CheckBox {
            objectName: "primary"
            Layout.preferredHeight: 30
            text: qsTr("Primary")
            bindingTarget: root.editModel
            bindingProperty: "primary"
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
            text: qsTr("Title")
        }
        C.TextField {
            objectName: "title"
            Layout.fillWidth: true
            maximumLength: 100
            bindingTarget: root.editModel
            bindingProperty: "title"
        }

        C.Label {
            objectName: "phoneLabel"
            text: root.phoneMandatory ? qsTr("Phone*") : qsTr("Phone")
        }
        C.PhoneNumberField {
            id: phone

            objectName: "phone"
            Layout.fillWidth: true
            mandatory: root.phoneMandatory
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
            objectName: "emailLabel"
            text: root.emailMandatory ? qsTr("Email*") : qsTr("Email")
        }
        C.TextField {
            id: email

            objectName: "email"
            Layout.fillWidth: true
            mandatory: root.emailMandatory
            maximumLength: 100
            noUpper: true
            validator: Validators.EmailValidator {}
            bindingTarget: root.editModel
            bindingProperty: "email"
        }

        C.Label {
            text: qsTr("Toll-Free Number")
        }
        C.PhoneNumberField {
            objectName: "tollFreeNumber"
            Layout.fillWidth: true
            maximumLength: 50
            bindingTarget: root.editModel
            bindingProperty: "tollFreeNumber"
        }

        C.Label {
            text: qsTr("After Hours Number")
        }
        C.PhoneNumberField {
            objectName: "afterHoursNumber"
            Layout.fillWidth: true
            maximumLength: 50
            bindingTarget: root.editModel
            bindingProperty: "afterHoursNumber"
        }

        C.Label {
            text: qsTr("Comments")
        }
        C.TextField {
            objectName: "comments"
            Layout.fillWidth: true
            maximumLength: 50
            bindingTarget: root.editModel
            bindingProperty: "comments"
        }
    }
}
