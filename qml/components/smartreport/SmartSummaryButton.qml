import QtQuick
import tms.utils 1.0
import ".." as C

// Asks the assistant for a summary of the calculated report and shows it in a
// popup; shown only where the smart report feature is switched on.
C.Button {
    id: root

    required property QtObject reportModel
    readonly property alias popup: popup

    icon.name: "ai"
    visible: d.featureOn
    enabled: reportModel !== null && reportModel.progress < 0 && !reportModel.summarizing
             && reportModel.summaryEnabled === true
    onClicked: {
        popup.open()
        reportModel.summarizeReport()
    }

    QtObject {
        id: d

        property bool featureOn: isOn()

        function isOn() {
            return String(Config.getValue(Config.SmartReportEnabled)) === "1"
        }
    }

    Connections {
        target: Config

        function onConfigChanged(name, value, companyId) {
            d.featureOn = d.isOn()
        }
    }

    SmartSummaryPopup {
        id: popup

        objectName: "smartSummaryPopup"
        reportModel: root.reportModel
        button: root
    }
}
