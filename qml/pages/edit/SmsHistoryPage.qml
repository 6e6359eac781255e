import QtQuick
import QtQuick.Layouts
import tms.validators 1.0 as Validators
import "../../components" as C

// One text message as the gateway recorded it: who sent it to whom, when, its
// delivery details and its text. Everything is read-only.
EditPage {
    id: root

    analyticsName: "Message History"
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column

        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: 580
        spacing: 5

        GridLayout {
            Layout.fillWidth: true
            columns: 4
            columnSpacing: 10

            C.Label {
                text: qsTr("SID")
            }
            C.TextField {
                objectName: "sid"
                Layout.fillWidth: true
                readOnly: true
                noUpper: true
                text: root.editModel.itemId
            }
            C.Label {
                text: qsTr("Date Created")
            }
            C.DateField {
                objectName: "dateCreated"
                Layout.fillWidth: true
                readOnly: true
                type: Validators.DateTimeValidator.DateTime
                bindingTarget: root.editModel
                bindingProperty: "dateCreated"
            }
            C.Label {
                text: qsTr("Sent by")
            }
            C.TextField {
                objectName: "user"
                Layout.fillWidth: true
                readOnly: true
                noUpper: true
                bindingTarget: root.editModel
                bindingProperty: "user"
            }
            C.Label {
                text: qsTr("Date Updated")
            }
            C.DateField {
                objectName: "dateUpdated"
                Layout.fillWidth: true
                readOnly: true
                type: Validators.DateTimeValidator.DateTime
                bindingTarget: root.editModel
                bindingProperty: "dateUpdated"
            }
            C.Label {
                text: qsTr("User Creation Date")
            }
            C.DateField {
                objectName: "userCreatedDate"
                Layout.fillWidth: true
                readOnly: true
                type: Validators.DateTimeValidator.DateTime
                bindingTarget: root.editModel
                bindingProperty: "userCreatedDate"
            }
            C.Label {
                text: qsTr("Date Sent")
            }
            C.DateField {
                objectName: "dateSent"
                Layout.fillWidth: true
                readOnly: true
                type: Validators.DateTimeValidator.DateTime
                bindingTarget: root.editModel
                bindingProperty: "dateSent"
            }
            C.Label {
                text: qsTr("From")
            }
            C.TextField {
                objectName: "from"
                Layout.fillWidth: true
                readOnly: true
                noUpper: true
                bindingTarget: root.editModel
                bindingProperty: "from"
            }
            C.Label {
                text: qsTr("Direction")
            }
            C.TextField {
                objectName: "direction"
                Layout.fillWidth: true
                readOnly: true
                noUpper: true
                bindingTarget: root.editModel
                bindingProperty: "direction"
            }
            C.Label {
                text: qsTr("To")
            }
            C.TextField {
                objectName: "to"
                Layout.fillWidth: true
                readOnly: true
                noUpper: true
                bindingTarget: root.editModel
                bindingProperty: "to"
            }
            C.Label {
                text: qsTr("API Version")
            }
            C.TextField {
                objectName: "apiVersion"
                Layout.fillWidth: true
                readOnly: true
                noUpper: true
                bindingTarget: root.editModel
                bindingProperty: "apiVersion"
            }
            C.Label {
                text: qsTr("Status")
            }
            C.TextField {
                objectName: "status"
                Layout.fillWidth: true
                readOnly: true
                noUpper: true
                bindingTarget: root.editModel
                bindingProperty: "status"
            }
            C.Label {
                text: qsTr("Price")
            }
            C.TextField {
                objectName: "price"
                Layout.fillWidth: true
                readOnly: true
                noUpper: true
                bindingTarget: root.editModel
                bindingProperty: "price"
            }
            C.Label {
                text: qsTr("Error Code")
            }
            C.TextField {
                objectName: "errorCode"
                Layout.fillWidth: true
                readOnly: true
                noUpper: true
                bindingTarget: root.editModel
                bindingProperty: "errorCode"
            }
            C.TextField {
                objectName: "errorMessage"
                Layout.fillWidth: true
                Layout.columnSpan: 2
                readOnly: true
                noUpper: true
                bindingTarget: root.editModel
                bindingProperty: "errorMessage"
            }
        }

        C.Label {
            text: qsTr("Text")
        }
        C.TextArea {
            objectName: "body"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 70
            readOnly: true
            bindingTarget: root.editModel
            bindingProperty: "body"
        }
    }
}
