import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// Asks, item by item, which drivers, trailer, cards and transponders move with a
// truck whose assets change: one group per row of `model` (a ReassignmentModel),
// one check box per checkmark. Escape counts as Cancel; a click outside does nothing.
Dialog {
    id: root

    property QtObject model: null

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    width: 620
    height: Math.min(550, implicitHeight)
    title: qsTr("Assets Mismatch")
    standardButtons: Dialog.Ok | Dialog.Cancel

    ScrollView {
        id: scroll

        anchors.fill: parent
        contentWidth: availableWidth
        implicitHeight: groups.implicitHeight
        clip: true

        ColumnLayout {
            id: groups

            width: scroll.availableWidth
            spacing: 8

            Repeater {
                model: root.model

                delegate: GroupBox {
                    id: group

                    readonly property int groupIndex: index
                    readonly property string description: model.description ?? ""
                    readonly property var checkmarks: model.checkmarks ?? []

                    objectName: "reassignmentGroup" + index
                    Layout.fillWidth: true
                    title: model.title ?? ""

                    ColumnLayout {
                        anchors.fill: parent

                        Label {
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: group.description
                            wrapMode: Text.WordWrap
                            visible: text !== ""
                        }
                        Repeater {
                            model: group.checkmarks

                            delegate: CheckBox {
                                // A list entry, or the row of a list model.
                                readonly property var entry: model.modelData !== undefined ? model.modelData : model

                                objectName: "reassignmentCheck" + group.groupIndex + "_" + index
                                text: entry && entry.title !== undefined ? String(entry.title) : ""
                                checked: entry ? entry.checked === true : false
                                onToggled: root.model.setChecked(group.groupIndex, index, checked)
                            }
                        }
                    }
                }
            }
        }
    }
}
