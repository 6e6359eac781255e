import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts

// The progress of the running calculation, below the result tables.
Controls.ProgressBar {
    required property QtObject controller

    objectName: "reportProgress"
    Layout.fillWidth: true
    from: 0
    to: 100
    value: controller ? controller.progress : 0
    visible: controller !== null && controller.progress >= 0
}
