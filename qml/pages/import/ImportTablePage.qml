import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import "../../components/table" as Table

// The preview of an import table model: a progress bar while progress is
// reported, and the rows to take over.
ImportPage {
    id: root

    implicitHeight: 400

    Connections {
        target: root.importModel
        ignoreUnknownSignals: true

        function onLoaded() {
            progress.to = root.importModel.tableModel ? root.importModel.tableModel.rowCount() : 0
        }
    }

    ColumnLayout {
        anchors.fill: parent

        Controls.ProgressBar {
            id: progress

            objectName: "importProgress"
            visible: !!root.importModel && root.importModel.progress >= 0
            value: root.importModel ? root.importModel.progress : 0
            Layout.fillWidth: true
        }

        Table.TableViewControl {
            objectName: "importTable"
            model: root.importModel ? root.importModel.tableModel : null
            pagerEnabled: true
            Layout.fillWidth: true
            Layout.fillHeight: true

            Controls.BusyIndicator {
                objectName: "importBusy"
                anchors.centerIn: parent
                running: !!root.importModel && root.importModel.processing
            }
        }
    }
}
