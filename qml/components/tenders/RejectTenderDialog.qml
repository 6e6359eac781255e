import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.models 1.0
import ".." as C

// Asks for the EDI reject reason of each tender about to be rejected: one row per
// entry of `model` (a RejectTenderListModel), each with its load number and a
// reason picked from the EDI reject reasons. Ok is taken only when every row has
// a reason; the opener sends the rejections on accepted and clears the list on rejected.
Controls.Dialog {
    id: root

    property QtObject model: null
    // The EDI reject reasons every row picks from.
    readonly property QtObject reasons: RejectReasonsModel {}

    modal: true
    width: 500
    height: Math.min(400, rows.contentHeight + 5 * rows.count + 120)
    anchors.centerIn: parent
    closePolicy: Controls.Popup.CloseOnEscape

    onAboutToShow: missing.text = ""

    ColumnLayout {
        anchors.fill: parent
        spacing: 5

        C.Label {
            Layout.preferredHeight: 30
            text: rows.count > 1 ? qsTr("Please choose rejection reasons") : qsTr("Please choose rejection reason")
            font.bold: true
            font.pixelSize: 14
        }
        C.Label {
            id: missing

            objectName: "missingReasons"
            Layout.fillWidth: true
            visible: text !== ""
            color: "#EB5858"
            wrapMode: Text.WordWrap
        }
        RowLayout {
            Layout.fillWidth: true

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
                required property int index
                required property string loadNumber
                required property string reason

                width: rows.width

                C.TextField {
                    Layout.preferredWidth: 120
                    isReadOnly: true
                    text: parent.loadNumber
                }
                C.SuggestionEditField {
                    id: reasonField

                    objectName: "reason" + parent.index
                    Layout.fillWidth: true
                    mandatory: true
                    expandEnabled: true
                    itemId: parent.reason
                    model: SuggestionsListFilterModel {
                        model: root.reasons
                        searchText: reasonField.text
                    }
                    onItemIdChanged: {
                        if (itemId !== "" && itemId !== parent.reason)
                            root.model.setReason(parent.index, itemId)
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
                const lines = []
                for (let row = 0; row < rows.count; ++row) {
                    const index = root.model.index(row, 0)
                    if (String(root.model.data(index, Qt.UserRole + 3)) === "")
                        lines.push(root.model.data(index, Qt.UserRole + 2) + ": " + qsTr("Please choose rejection reason"))
                }
                missing.text = lines.join("\n")
                if (lines.length === 0)
                    root.accept()
            }
        }
        C.Button {
            objectName: "rejectCancel"
            text: qsTr("Cancel")
            onClicked: root.reject()
        }
    }
}
