import QtQuick
import QtQuick.Layouts
import tms.validators 1.0 as Validators
import "../../components" as C

// One insurance policy of a carrier: its kind, number, date, amount, insurer and agent.
EditPage {
    id: root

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

        C.Label {
            text: qsTr("Type*")
            toolTipText: qsTr("The type of Carrier's Insurance")
        }
        C.ComboBox {
            objectName: "type"
            Layout.fillWidth: true
            mandatory: true
            model: root.editModel.typesModel
            bindingTarget: root.editModel
            bindingProperty: "type"
        }

        C.Label {
            text: qsTr("Policy")
            toolTipText: qsTr("Insurance policy")
        }
        C.TextField {
            objectName: "policy"
            Layout.fillWidth: true
            maximumLength: 25
            bindingTarget: root.editModel
            bindingProperty: "policy"
        }

        C.Label {
            text: qsTr("Date*")
            toolTipText: qsTr("Insurance date")
        }
        C.DateField {
            objectName: "date"
            Layout.fillWidth: true
            mandatory: true
            bindingTarget: root.editModel
            bindingProperty: "date"
        }

        C.Label {
            text: qsTr("Amount*")
            toolTipText: qsTr("Insurance amount")
        }
        C.MoneyField {
            objectName: "amount"
            Layout.fillWidth: true
            mandatory: true
            type: Validators.MoneyValidator.Unsigned
            bindingTarget: root.editModel
            bindingProperty: "amount"
        }

        C.Label {
            text: qsTr("Company*")
            toolTipText: qsTr("Insurance agency")
        }
        C.TextField {
            objectName: "company"
            Layout.fillWidth: true
            mandatory: true
            maximumLength: 100
            bindingTarget: root.editModel
            bindingProperty: "company"
        }

        C.Label {
            text: qsTr("Agent Name")
            toolTipText: qsTr("Name of the Insurance Agent")
        }
        C.TextField {
            objectName: "agentName"
            Layout.fillWidth: true
            maximumLength: 100
            bindingTarget: root.editModel
            bindingProperty: "agentName"
        }

        C.Label {
            text: qsTr("Agent Phone")
            toolTipText: qsTr("Insurance agent's Phone Number")
        }
        C.PhoneNumberField {
            objectName: "agentPhone"
            Layout.fillWidth: true
            maximumLength: 50
            bindingTarget: root.editModel
            bindingProperty: "agentPhone"
        }

        C.Label {
            text: qsTr("Agent Email")
            toolTipText: qsTr("Insurance agent's Email")
        }
        C.TextField {
            objectName: "agentEmail"
            Layout.fillWidth: true
            maximumLength: 100
            noUpper: true
            validator: Validators.EmailValidator {}
            bindingTarget: root.editModel
            bindingProperty: "agentEmail"
        }
    }
}
