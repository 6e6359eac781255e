import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.models 1.0
import tms.validators 1.0 as Validators
import "../../components" as C

// A new time window for a stop that came from an EDI tender, sent to the server
// at once. A reschedule reason is asked for while the caller says so (the new
// start lies after the stop's current end).
Controls.Dialog {
    id: root

    property alias dateFrom: dateFromField.date
    property alias dateTo: dateToField.date
    property alias lateReason: reasonField.itemId
    property alias lateReasonVisible: reasonField.visible

    readonly property bool reasonMandatory: reasonField.visible
    readonly property bool acceptable: dateFromField.text !== "" && dateFromField.acceptableInput
                                       && dateToField.text !== "" && dateToField.acceptableInput
                                       && (!reasonMandatory || reasonField.itemId !== "")

    // The dialog closes only on a window whose start is not after its end.
    function tryAccept() {
        if (root.dateFrom > root.dateTo) {
            notifier.showError(qsTr("Date To can not be erlier than Date From"))
            return
        }
        root.accept()
    }

    parent: Controls.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    width: 350
    height: 200
    title: qsTr("Update appointment")
    closePolicy: Controls.Popup.CloseOnEscape

    onAboutToShow: notifier.hideMessage()

    LateReasonListModel {
        id: reasons
    }

    Item {
        anchors.fill: parent

        GridLayout {
            anchors.left: parent.left
            anchors.right: parent.right
            columns: 2
            columnSpacing: 10
            rowSpacing: 5

            C.Label {
                text: qsTr("Date From*")
            }
            C.DateField {
                id: dateFromField

                objectName: "appointmentDateFrom"
                Layout.fillWidth: true
                type: Validators.DateTimeValidator.DateTime
                autoFillYear: true
                mandatory: true
            }

            C.Label {
                text: qsTr("Date To*")
            }
            C.DateField {
                id: dateToField

                objectName: "appointmentDateTo"
                Layout.fillWidth: true
                type: Validators.DateTimeValidator.DateTime
                autoFillYear: true
                mandatory: true
                minimumDate: dateFromField.date
            }

            C.Label {
                visible: reasonField.visible
                text: root.reasonMandatory ? qsTr("Reschedule Reason*") : qsTr("Reschedule Reason")
            }
            C.SuggestionEditField {
                id: reasonField

                objectName: "appointmentReason"
                Layout.fillWidth: true
                mandatory: visible
                expandEnabled: true
                model: SuggestionsListFilterModel {
                    model: reasons
                    searchText: reasonField.text
                }
            }
        }
        C.MessageNotifier {
            id: notifier

            objectName: "appointmentNotifier"
        }
    }

    footer: Controls.DialogButtonBox {
        C.Button {
            objectName: "appointmentOk"
            text: qsTr("Ok")
            enabled: root.acceptable
            Controls.DialogButtonBox.buttonRole: Controls.DialogButtonBox.ActionRole
            onClicked: root.tryAccept()
        }
        C.Button {
            objectName: "appointmentCancel"
            text: qsTr("Cancel")
            Controls.DialogButtonBox.buttonRole: Controls.DialogButtonBox.RejectRole
        }
    }
}
