import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.enums 1.0
import ".." as C

// The progress of a batch of tender answers: one row per tender with its state,
// the number finished so far, "Cancel" while the batch runs and "Ok" afterwards.
// Only "Ok" closes it.
Controls.Dialog {
    id: root

    property QtObject model: null
    property bool cancelButtonVisible: true
    property int countFinished: 0

    signal cancelProcessing()

    // The tool tip of a row that finished with errors or warnings.
    function statusToolTip(errors, warnings) {
        let text = ""
        if (errors && errors.length > 0)
            text += qsTr("Errors") + ": \n" + errors.join("\n")
        if (warnings && warnings.length > 0)
            text += "\n" + qsTr("Warnings") + ": \n" + warnings.join("\n")
        return text
    }

    modal: true
    width: 300
    // The list's content is measured once its rows exist; until then each row counts its own height.
    height: Math.min(400, Math.max(rows.contentHeight, rows.count * 30 - 10) + header.height + cancelButton.height + 50)
    anchors.centerIn: parent
    closePolicy: Controls.Popup.NoAutoClose
    padding: 10

    onAboutToShow: cancelButton.enabled = true

    header: C.Label {
        objectName: "processingHeader"
        height: 30
        leftPadding: 10
        verticalAlignment: Text.AlignVCenter
        text: qsTr("Processing Tenders ") + root.countFinished + qsTr(" out of ") + rows.count
        font.bold: true
        font.pixelSize: 14
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 5

        ListView {
            id: rows

            objectName: "processingRows"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 10
            model: root.model

            Controls.ScrollBar.vertical: Controls.ScrollBar {}

            delegate: Item {
                id: processingRow

                required property int index
                required property var model
                required property string loadNumber
                required property var status
                required property var errors
                required property var warnings

                width: rows.width
                height: 20

                // Over the cell's place at the right: its centre is the cell's centre.
                C.Label {
                    objectName: "canceled" + processingRow.index
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    visible: processingRow.status === ProcessingTenderStatus.Canceled
                    text: qsTr("Canceled")
                    color: "red"
                }
                RowLayout {
                    anchors.fill: parent
                    spacing: 0

                    C.Label {
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: processingRow.model.id + ": " + processingRow.loadNumber
                        elide: Text.ElideRight
                    }
                    Item {
                        objectName: "statusCell" + processingRow.index
                        Layout.preferredWidth: 20
                        Layout.preferredHeight: 20
                        Layout.alignment: Qt.AlignRight
                        Layout.rightMargin: canceledMetrics.width / 2 - 10

                        Controls.BusyIndicator {
                            anchors.fill: parent
                            visible: running
                            running: processingRow.status === ProcessingTenderStatus.Processing
                        }
                        Image {
                            objectName: "statusImage" + processingRow.index
                            anchors.centerIn: parent
                            visible: source != ""
                            source: {
                                switch (processingRow.status) {
                                case ProcessingTenderStatus.Finished:
                                    return "qrc:/images/verified.png"
                                case ProcessingTenderStatus.FinishedWithErrors:
                                case ProcessingTenderStatus.FinishedWithWarnings:
                                    return "qrc:/images/unverified.png"
                                default:
                                    return ""
                                }
                            }

                            MouseArea {
                                readonly property alias toolTip: statusTip

                                objectName: "statusHover" + processingRow.index
                                anchors.fill: parent
                                hoverEnabled: true
                                enabled: processingRow.status === ProcessingTenderStatus.FinishedWithErrors
                                         || processingRow.status === ProcessingTenderStatus.FinishedWithWarnings
                                onEntered: {
                                    statusTip.text = root.statusToolTip(processingRow.errors, processingRow.warnings)
                                    statusTip.visible = true
                                }
                                onExited: statusTip.visible = false

                                // The errors and warnings of the tender's sender, shown as they are.
                                Controls.ToolTip {
                                    id: statusTip

                                    contentItem: Text {
                                        text: statusTip.text
                                        textFormat: Text.PlainText
                                        font: statusTip.font
                                        color: statusTip.palette.toolTipText
                                        wrapMode: Text.Wrap
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
        C.Button {
            id: cancelButton

            objectName: "processingCancel"
            Layout.fillWidth: true
            flat: true
            visible: root.cancelButtonVisible
            text: qsTr("Cancel")
            onClicked: {
                enabled = false
                root.cancelProcessing()
            }
        }
        C.Button {
            objectName: "processingOk"
            Layout.fillWidth: true
            flat: true
            visible: !cancelButton.visible
            text: qsTr("Ok")
            onClicked: root.accept()
        }
    }

    TextMetrics {
        id: canceledMetrics

        text: qsTr("Canceled")
    }
}
