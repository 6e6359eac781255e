import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.models 1.0
import ".." as C

// Asks for the EDI reject reason of each tender about to be rejected: one row per
// entry of `model` (a RejectTenderListModel), each with its load number and a
// reason picked from the EDI reject reasons, the first row's reason copied to the
// others while "Apply to all" is on. Ok is taken only when every row has a chosen
// reason; the opener sends the rejections on accepted and clears the list on rejected.
Controls.Dialog {
    id: root

    property QtObject model: null
    property bool applyFirstReasonToAll: true
    // The EDI reject reasons every row picks from.
    readonly property QtObject reasons: RejectReasonsModel {}

    // Every row from the second on gets the reason.
    function setReasonToAll(code) {
        if (!model)
            return
        for (let row = 1; row < model.rowCount(); ++row) {
            model.setReason(row, code)
            d.codes[row] = code
        }
    }

    modal: true
    width: 500
    // The list's content is measured once its rows exist; until then each row counts its own height.
    height: Math.min(400, Math.max(rows.contentHeight, rows.count * d.rowHeight) + 5 * rows.count + 120)
    anchors.centerIn: parent
    closePolicy: Controls.Popup.CloseOnEscape | Controls.Popup.CloseOnPressOutside

    onAboutToShow: {
        notifier.hideMessage()
        // What the rows hold already counts as chosen.
        const codes = []
        for (let row = 0; model && row < model.rowCount(); ++row)
            codes.push(String(model.data(model.index(row, 0), d.reasonRole)))
        d.codes = codes
    }

    QtObject {
        id: d

        readonly property int loadNumberRole: Qt.UserRole + 2
        readonly property int reasonRole: Qt.UserRole + 3
        readonly property int rowHeight: 30
        // The code chosen in each row's field, kept apart from the fields so that
        // rows scrolled out of view are checked as well; empty once a field's text
        // is edited after its choice.
        property var codes: []

        function missingLines() {
            const lines = []
            for (let row = 0; root.model && row < root.model.rowCount(); ++row) {
                if (!d.codes[row])
                    lines.push(root.model.data(root.model.index(row, 0), loadNumberRole) + ": "
                               + qsTr("Please choose rejection reason"))
            }
            return lines
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        C.Label {
            objectName: "rejectHeader"
            Layout.preferredHeight: 30
            text: qsTr("Please choose rejection reason") + (rows.count > 1 ? "s" : "")
            font.bold: true
            font.pixelSize: 14
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 10

            C.Label {
                Layout.minimumWidth: 120
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("Load Number")
                font.bold: true
            }
            C.Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("Reason")
                font.bold: true
            }
        }
        ListView {
            id: rows

            objectName: "reasonRows"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 5
            model: root.model

            Controls.ScrollBar.vertical: Controls.ScrollBar {}

            delegate: RowLayout {
                id: reasonRow

                required property int index
                required property string loadNumber
                required property string reason

                width: rows.width
                height: d.rowHeight

                C.TextField {
                    Layout.preferredWidth: 120
                    isReadOnly: true
                    text: reasonRow.loadNumber
                }
                C.SuggestionEditField {
                    id: reasonField

                    objectName: "reason" + reasonRow.index
                    Layout.fillWidth: true
                    mandatory: true
                    expandEnabled: true
                    enabled: reasonRow.index === 0 || !root.applyFirstReasonToAll
                    itemId: reasonRow.reason
                    model: SuggestionsListFilterModel {
                        model: root.reasons
                        searchText: reasonField.text
                    }
                    onItemIdChanged: {
                        d.codes[reasonRow.index] = itemId
                        if (itemId === "" || itemId === reasonRow.reason)
                            return
                        const code = itemId
                        root.model.setReason(reasonRow.index, code)
                        if (reasonRow.index === 0 && root.applyFirstReasonToAll)
                            root.setReasonToAll(code)
                        itemId = Qt.binding(function() { return reasonRow.reason })
                    }
                }
                C.CheckBox {
                    objectName: "applyToAll"
                    visible: reasonRow.index === 0 && rows.count > 1
                    text: qsTr("Apply to all")
                    checked: root.applyFirstReasonToAll
                    onToggled: {
                        root.applyFirstReasonToAll = checked
                        checked = Qt.binding(function() { return root.applyFirstReasonToAll })
                        if (checked && reasonRow.reason !== "")
                            root.setReasonToAll(reasonRow.reason)
                    }
                }
            }
        }
    }

    footer: Controls.DialogButtonBox {
        C.Button {
            objectName: "rejectOk"
            text: qsTr("Ok")
            onClicked: {
                const lines = d.missingLines()
                if (lines.length > 0)
                    notifier.showError(lines.join("\n"))
                else
                    root.accept()
            }
        }
        C.Button {
            objectName: "rejectCancel"
            text: qsTr("Cancel")
            onClicked: root.reject()
        }
    }

    C.MessageNotifier {
        id: notifier

        objectName: "rejectNotifier"
    }
}
