import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.utils 1.0
import ".." as C

// The summary of a report beside its button: at least 300 each way, at most half
// the window (plus 20); any error of the report model closes it, the page's strip
// shows the text.
C.Popup {
    id: root

    required property QtObject reportModel
    required property Item button
    readonly property Item window: WindowFactory.getParentWindow(button)

    parent: button
    x: 5
    y: button.height - height - 5
    width: Math.min((window ? window.width : 600) / 2 + 20, Math.max(summary.implicitWidth, 300))
    height: Math.min((window ? window.height : 600) / 2 + 20, Math.max(summary.implicitHeight, 300))
    padding: 0
    closeButtonVisible: true
    closePolicy: Controls.Popup.CloseOnEscape | Controls.Popup.CloseOnPressOutside

    Connections {
        target: root.reportModel

        function onError(errorString) {
            root.close()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        C.Label {
            Layout.fillWidth: true
            Layout.preferredHeight: 30
            text: qsTr("Smart Summary (Beta)")
            font.pixelSize: 12
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }

        Controls.ScrollView {
            id: scroll

            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            Controls.ScrollBar.horizontal.policy: Controls.ScrollBar.AlwaysOff

            AssistantLabel {
                id: summary

                objectName: "smartSummaryText"
                width: scroll.availableWidth
                padding: 2
                markdown: root.reportModel ? root.reportModel.smartSummary : ""
            }
        }
    }

    Controls.BusyIndicator {
        objectName: "summaryBusy"
        anchors.centerIn: parent
        width: 100
        height: 100
        running: root.reportModel !== null && root.reportModel.summarizing
        visible: running
    }
}
