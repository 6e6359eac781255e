import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.enums 1.0
import tms.utils 1.0
import "qrc:/qml/components" as C
import "qrc:/qml/components/smartreport" as Smart

// The bottom of the controls panel: Calculate (Cancel while running), the export
// menu and the smart summary.
RowLayout {
    id: root

    required property Item page
    // The page's rule for starting a calculation.
    property bool calculateEnabled: false
    // The page's rule for offering the export.
    property bool exportEnabled: controller !== null && controller.exportEnabled === true
    // The file name the export proposes, without extension.
    property string fileName
    // The page's own condition for the export button, beside the controller's exportEnabled.
    property bool exportAllowed: true
    // Asked on a click while idle; false keeps the calculation from starting.
    property var startAllowed: function() { return true }
    readonly property QtObject controller: page.controller
    readonly property bool running: controller !== null && controller.progress >= 0
    readonly property alias calculateButton: calculate

    // Starts the page's calculation (the controller's calculate() or select()).
    signal calculateRequested()

    function exportAs(filter) {
        // The name first: a name with an extension would replace the filter.
        page.exportToFileDialog.fileName = root.fileName
        page.exportToFileDialog.nameFilters = [filter]
        page.exportToFileDialog.open()
    }

    Layout.fillWidth: true

    C.ButtonWithDelay {
        id: calculate

        objectName: "calculateButton"
        Layout.fillWidth: true
        highlighted: true
        interval: 1000
        text: root.running ? qsTr("Cancel") : qsTr("Calculate")
        color: root.running ? ButtonColors.Red : ButtonColors.None
        enabledWhen: root.running || root.calculateEnabled
        onClicked: {
            if (root.running) {
                root.controller.cancel()
                return
            }
            if (!root.startAllowed())
                return
            Tracker.customScreenTriggered(root.page.title, root.page.analyticsName, "report_calculate")
            root.calculateRequested()
        }
    }

    C.Button {
        id: exportButton

        objectName: "exportButton"
        icon.name: "export"
        enabled: root.exportAllowed && root.exportEnabled
        onClicked: exportMenu.popup(exportButton, 0, exportButton.height)

        Controls.Menu {
            id: exportMenu

            objectName: "exportMenu"
            title: qsTr("Export")

            C.MenuItem {
                objectName: "exportPdf"
                text: qsTr("Export to PDF")
                onTriggered: root.exportAs(qsTr("PDF Files (*.pdf)"))
            }

            C.MenuItem {
                objectName: "exportExcel"
                text: qsTr("Export to Excel")
                onTriggered: root.exportAs(qsTr("Excel Files (*.xlsx)"))
            }
        }
    }

    Smart.SmartSummaryButton {
        objectName: "smartSummaryButton"
        reportModel: root.controller
    }
}
