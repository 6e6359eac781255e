import QtQuick
import QtQuick.Layouts

// "Full Report" or "Short Report": the switch on means the short report, and each
// change writes the controller's fullReport (never at start).
ReportSwitch {
    id: root

    required property QtObject controller

    Layout.topMargin: 15
    Layout.bottomMargin: 10
    leftText: qsTr("Full Report")
    rightText: qsTr("Short Report")
    leftObjectName: "fullReportLabel"
    rightObjectName: "shortReportLabel"
    switchObjectName: "reportTypeSwitch"
    onSwitched: function(checked) { root.controller.fullReport = !checked }
}
