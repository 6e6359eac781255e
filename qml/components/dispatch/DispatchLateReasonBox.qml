import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.models 1.0
import ".." as C

// Why a point was reached after its planned end: a late-reason code and up to 255
// characters of details. Shown only for an arrival later than the planned "To";
// writes the picked code and the details into the row's roles.
Controls.GroupBox {
    id: root

    required property Item row

    readonly property bool late: row.isDate(row.plannedDateTo) && row.isDate(row.actualDateFrom)
                                 && row.actualDateFrom.getTime() > row.plannedDateTo.getTime()
    readonly property alias picker: reason

    function showPicked() {
        if (reason.itemId !== "")
            reason.textField.text = suggestions.getNameById(reason.itemId)
    }

    objectName: "lateReasonGroup"
    Layout.fillWidth: true
    Layout.minimumHeight: 150
    visible: late
    enabled: row.fromEditable
    title: reason.mandatory ? qsTr("Late Reason") + "*" : qsTr("Late Reason")

    LateReasonListModel {
        id: reasons
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 5

        C.SuggestionEditField {
            id: reason

            objectName: "lateReason"
            Layout.fillWidth: true
            expandEnabled: true
            isReadOnly: !root.row.lateReasonEnabled
            mandatory: root.visible && root.row.checked && enabled
            bindingTarget: root.row
            model: SuggestionsListFilterModel {
                id: suggestions

                model: reasons
                searchText: reason.text
            }
            // Typing clears the code until a suggestion is picked again.
            onItemIdChanged: root.row.write("lateReason", itemId)
        }
        C.TextArea {
            id: details

            objectName: "lateDetails"
            Layout.fillWidth: true
            Layout.fillHeight: true
            placeholderText: qsTr("Additional details")
            maximumLength: 255
            isReadOnly: !root.row.checked || reason.isReadOnly
            text: root.row.additionalDetails
            bindingTarget: root.row
            onTextChanged: root.row.write("additionalDetails", text)
        }
    }

    // The stored code is shown once the codes are there.
    Connections {
        target: suggestions

        function onModelReset() {
            root.showPicked()
        }
        function onRowsInserted() {
            root.showPicked()
        }
    }
    Component.onCompleted: reason.itemId = row.lateReason
}
