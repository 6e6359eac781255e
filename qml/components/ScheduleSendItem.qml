import QtQuick
import QtQuick.Layouts
import tms.models 1.0
import tms.utils 1.0
import tms.validators 1.0 as Validators

// When to send, over a ScheduleSendModel: the send switch (or, without it, the
// label "Send:"), the choice of moment and the moment itself, which shows the
// moment of the choice and is edited only for "Custom". A custom moment starts
// 20 minutes after the server's now and is never earlier than its now. The moment
// goes below the choice, so the item fits a narrow column.
GridLayout {
    id: root

    property ScheduleSendModel model: null
    property string sendName: qsTr("Send")
    property color contentItemColor: "#000000"
    property bool showSendCheckBox: true
    readonly property bool custom: !!root.model && root.model.sendTime === ScheduleSendModel.Custom
    readonly property alias sendTimeBox: choice
    readonly property alias dateField: moment

    columns: 2
    columnSpacing: 5
    rowSpacing: 5

    Component.onCompleted: d.showChoice()
    onModelChanged: d.showChoice()

    QtObject {
        id: d

        // Writing the field from the model, not a user's edit.
        property bool showing: false
        // The choice the field shows the moment of.
        property int shownTime: -1

        function serverNow() {
            return DateHelper.currentServerDateTime()
        }

        function valid(value) {
            return value instanceof Date && !isNaN(value.getTime())
        }

        // The field shows the moment of the current choice; "Custom" gets a fresh
        // preset when it has none yet or the one it has has passed.
        function showChoice() {
            if (!root.model)
                return
            shownTime = root.model.sendTime
            if (root.custom) {
                const stored = root.model.sendCustomDate
                if (!valid(stored) || stored.getTime() < serverNow().getTime())
                    root.model.sendCustomDate = new Date(serverNow().getTime() + 20 * 60 * 1000)
            }
            showing = true
            moment.date = root.custom ? root.model.sendCustomDate : root.model.getSendDate(root.model.sendTime)
            showing = false
        }

        // A moment the user set: kept from the server's now on, else the field goes back.
        function takeMoment() {
            if (showing || !root.model || !root.custom)
                return
            if (valid(moment.date) && moment.date.getTime() >= serverNow().getTime())
                root.model.sendCustomDate = moment.date
            else
                showChoice()
        }
    }

    CheckBox {
        objectName: "sendCheckBox"
        visible: root.showSendCheckBox
        text: root.sendName
        palette.windowText: root.contentItemColor
        bindingTarget: root.model
        bindingProperty: "send"
    }

    Label {
        objectName: "sendLabel"
        visible: !root.showSendCheckBox
        text: root.sendName + ":"
        color: root.contentItemColor
        font.pixelSize: 12
    }

    ComboBox {
        id: choice

        objectName: "sendTimeBox"
        Layout.fillWidth: true
        model: root.model ? root.model.sendTimeModel : null
        enabled: !root.showSendCheckBox || (!!root.model && root.model.send)
        bindingTarget: root.model
        bindingProperty: "sendTime"
    }

    DateField {
        id: moment

        objectName: "sendDateField"
        Layout.columnSpan: 2
        Layout.fillWidth: true
        type: Validators.DateTimeValidator.DateTime
        enabled: choice.enabled && root.custom
        mandatory: root.custom
        minimumDate: d.serverNow()
        onDateChanged: d.takeMoment()
    }

    Connections {
        target: root.model

        function onSendChanged() {
            if (!d.showing && root.model.sendTime !== d.shownTime)
                d.showChoice()
        }
    }
}
