import QtQuick
import QtQuick.Layouts
import tms.enums 1.0
import tms.utils 1.0
import "../../components" as C

// One account of the company at an outside service: only the fields of its type.
// A stored secret is never shown: the field stays empty, and a save without typing
// keeps it.
EditPage {
    id: root

    readonly property int type: root.editModel ? root.editModel.type : -1
    readonly property bool isNew: root.editModel ? root.editModel.isNew : true
    readonly property bool maps: root.type === ServiceProvider.Maps
    readonly property bool twilio: root.type === ServiceProvider.Twilio
    readonly property bool fourkites: root.type === ServiceProvider.Fourkites
    readonly property bool driveroo: root.type === ServiceProvider.Driveroo
    readonly property bool macropoint: root.type === ServiceProvider.Macropoint
    readonly property string mapsProvider: root.editModel ? root.editModel.mapsProvider : ""
    readonly property bool passwordStored: root.editModel ? root.editModel.passwordStored : false
    readonly property bool loginShown: root.twilio || root.macropoint
    readonly property bool passwordShown: root.maps || root.twilio || root.fourkites || root.macropoint
    // The company's map key serves a Maps account without one of its own.
    readonly property bool passwordMandatory: !root.passwordStored
                                              && (!root.maps || String(Config.getValue(Config.MapKey)) === "")
    // Set by updateSidRequired, not bound: it keeps the result of its last run.
    property bool sidRequired: false

    function updateSidRequired() {
        if (root.twilio)
            root.sidRequired = !String(root.editModel.login).startsWith("AC")
    }

    analyticsName: qsTr("Service Provider")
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
            Layout.minimumWidth: 70
            text: qsTr("Type*")
        }
        C.ComboBox {
            objectName: "type"
            Layout.fillWidth: true
            mandatory: true
            enabled: root.isNew
            model: root.editModel ? root.editModel.typesModel : null
            textRole: "text"
            valueRole: "value"
            bindingTarget: root.editModel
            bindingProperty: "type"
            onCurrentIndexChanged: root.updateSidRequired()
        }

        C.Label {
            visible: root.loginShown
            text: root.editModel ? root.editModel.loginDisplayName + "*" : ""
        }
        C.TextField {
            objectName: "login"
            Layout.fillWidth: true
            visible: root.loginShown
            mandatory: root.loginShown
            maximumLength: 50
            noUpper: true
            bindingTarget: root.editModel
            bindingProperty: "login"
            onTextEdited: root.updateSidRequired()
        }

        C.Label {
            visible: root.passwordShown
            text: root.editModel ? root.editModel.passwordDisplayName + (root.passwordMandatory ? "*" : "") : ""
        }
        C.PasswordField {
            objectName: "password"
            Layout.fillWidth: true
            visible: root.passwordShown
            mandatory: root.passwordMandatory
            maximumLength: 100
            textField.placeholderText: root.passwordStored ? qsTr("Stored; type to replace") : ""
            bindingTarget: root.editModel
            bindingProperty: "password"
        }

        C.Label {
            visible: root.twilio
            text: qsTr("Account SID") + (root.sidRequired ? "*" : "")
            toolTipText: qsTr("Set it if using key/secret for authentication")
        }
        C.TextField {
            objectName: "accountSid"
            Layout.fillWidth: true
            visible: root.twilio
            mandatory: root.sidRequired
            noUpper: true
            toolTipText: qsTr("Set it if using key/secret for authentication")
            bindingTarget: root.editModel
            bindingProperty: "accountSid"
        }

        C.Label {
            visible: root.twilio
            text: qsTr("Phone")
        }
        C.PhoneNumberField {
            objectName: "phone"
            Layout.fillWidth: true
            visible: root.twilio
            bindingTarget: root.editModel
            bindingProperty: "phone"
        }

        C.Label {
            visible: root.driveroo
            text: qsTr("Inspections Feed UUID")
        }
        C.TextField {
            objectName: "inspectionsFeedUuid"
            Layout.fillWidth: true
            visible: root.driveroo
            noUpper: true
            validator: uuid
            bindingTarget: root.editModel
            bindingProperty: "inspectionsFeedUuid"
        }

        C.Label {
            visible: root.driveroo
            text: qsTr("Work Order Feed UUID")
        }
        C.TextField {
            objectName: "workOrderFeedUuid"
            Layout.fillWidth: true
            visible: root.driveroo
            noUpper: true
            validator: uuid
            bindingTarget: root.editModel
            bindingProperty: "workOrderFeedUuid"
        }

        C.Label {
            visible: root.macropoint
            text: qsTr("Partner MPID")
        }
        C.TextField {
            objectName: "partnerMacropointId"
            Layout.fillWidth: true
            visible: root.macropoint
            maximumLength: 50
            noUpper: true
            bindingTarget: root.editModel
            bindingProperty: "partnerMacropointId"
        }

        C.Label {
            Layout.maximumWidth: 70
            visible: root.maps
            wrapMode: Text.WordWrap
            text: qsTr("Routing provider")
        }
        C.ComboBox {
            objectName: "mapsProvider"
            Layout.fillWidth: true
            visible: root.maps
            enabled: false
            model: root.editModel ? root.editModel.mapsProviderModel : null
            textRole: "text"
            valueRole: "value"
            bindingTarget: root.editModel
            bindingProperty: "mapsProvider"
        }

        C.Label {
            Layout.maximumWidth: 70
            visible: root.maps && root.mapsProvider === "trimble"
            wrapMode: Text.WordWrap
            text: qsTr("Routing Type")
        }
        C.ComboBox {
            objectName: "mapsRoutingType"
            Layout.fillWidth: true
            visible: root.maps && root.mapsProvider === "trimble"
            model: root.editModel ? root.editModel.mapsRoutingTypeModel : null
            textRole: "text"
            valueRole: "value"
            bindingTarget: root.editModel
            bindingProperty: "mapsRoutingType"
        }

        Item {
            Layout.preferredWidth: 1
            visible: root.maps && root.mapsProvider === "google"
        }
        C.CheckBox {
            objectName: "mapsAvoidHighways"
            visible: root.maps && root.mapsProvider === "google"
            text: qsTr("Avoid Highways")
            bindingTarget: root.editModel
            bindingProperty: "mapsAvoidHighways"
        }

        Item {
            Layout.preferredWidth: 1
            visible: root.maps && root.mapsProvider === "trimble"
        }
        C.CheckBox {
            objectName: "mapsHighwayOnly"
            visible: root.maps && root.mapsProvider === "trimble"
            text: qsTr("Highway Only")
            toolTipText: qsTr("Restricts the route to only highway roads")
            bindingTarget: root.editModel
            bindingProperty: "mapsHighwayOnly"
        }

        Item {
            Layout.preferredWidth: 1
            visible: root.maps
        }
        C.CheckBox {
            objectName: "mapsAvoidTolls"
            visible: root.maps
            text: qsTr("Avoid Tolls")
            bindingTarget: root.editModel
            bindingProperty: "mapsAvoidTolls"
        }

        Item {
            Layout.preferredWidth: 1
            visible: root.maps && root.mapsProvider === "trimble"
        }
        C.CheckBox {
            objectName: "mapsCloseBorders"
            visible: root.maps && root.mapsProvider === "trimble"
            text: qsTr("Close Borders")
            toolTipText: qsTr("Truck won't cross the US borders")
            bindingTarget: root.editModel
            bindingProperty: "mapsCloseBorders"
        }
    }

    RegularExpressionValidator {
        id: uuid

        regularExpression: /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/
    }
}
