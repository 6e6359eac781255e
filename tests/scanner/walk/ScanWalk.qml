import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.models 1.0
import tms.items 1.0
import tms.enums 1.0
import "qrc:/qml/components" as C

// A stand-in for the scan page, to try the scanner model by hand: the scanners
// and their settings, a Scan button, the progress, and the pages as they arrive.
Controls.ApplicationWindow {
    id: root

    width: 900
    height: 640
    visible: true
    title: "Scanner model"

    ScannerModel {
        id: scanner

        onError: function(error) { messages.text = error }
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12

        ColumnLayout {
            Layout.preferredWidth: 300
            Layout.maximumWidth: 300
            Layout.fillHeight: true
            spacing: 6
            enabled: scanner.readyToScan

            C.Label { text: qsTr("Scanner") }
            C.ComboBox {
                objectName: "scanners"
                Layout.fillWidth: true
                model: scanner.scannersModel
                bindingTarget: scanner
                bindingProperty: "scannerIdx"
            }
            C.Label { text: qsTr("Source") }
            C.ComboBox {
                objectName: "sources"
                Layout.fillWidth: true
                model: scanner.sourcesModel
                bindingTarget: scanner
                bindingProperty: "source"
            }
            C.Label { text: qsTr("Color") }
            C.ComboBox {
                objectName: "colors"
                Layout.fillWidth: true
                model: scanner.scannerColorsModel
                bindingTarget: scanner
                bindingProperty: "activeScannerColor"
            }
            C.Label { text: qsTr("Resolution") }
            C.ComboBox {
                objectName: "resolutions"
                Layout.fillWidth: true
                model: scanner.scannerResolutionsModel
                bindingTarget: scanner
                bindingProperty: "activeScannerResolution"
            }
            C.Label { text: qsTr("Paper") }
            C.ComboBox {
                objectName: "formats"
                Layout.fillWidth: true
                model: scanner.scannerOutputFormatModel
                bindingTarget: scanner
                bindingProperty: "activeScannerOutputFormat"
            }
            C.Button {
                objectName: "scan"
                color: ButtonColors.Green
                text: qsTr("Scan")
                enabled: scanner.scanButtonEnabled
                onClicked: {
                    messages.text = ""
                    scanner.scanPage()
                }
            }
            Controls.ProgressBar {
                Layout.fillWidth: true
                visible: scanner.progress >= 0
                from: 0
                to: scanner.progressMaximum
                value: scanner.progress
            }
            C.Label {
                text: qsTr("%n page(s)", "", pages.count)
            }
            C.Label {
                id: messages

                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                color: "firebrick"
            }
            Item { Layout.fillHeight: true }
            // Closing the window is what writes the scanner settings.
            C.Button {
                objectName: "close"
                text: qsTr("Close")
                onClicked: root.close()
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ImageItem {
                id: shown

                Layout.fillWidth: true
                Layout.fillHeight: true
                imageSource: scanner.mainImg
                usePredefinedSize: false
                maxWidth: 540
                maxHeight: 440
            }
            ListView {
                id: pages

                objectName: "pages"
                Layout.fillWidth: true
                Layout.preferredHeight: 130
                orientation: ListView.Horizontal
                spacing: 6
                clip: true
                model: scanner
                delegate: Rectangle {
                    required property var thumb
                    required property int index

                    width: 90
                    height: 126
                    border.color: "#8899aa"
                    ImageItem {
                        anchors.centerIn: parent
                        imageSource: thumb
                        maxWidth: 86
                        maxHeight: 110
                    }
                    Text {
                        anchors.bottom: parent.bottom
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: index + 1
                    }
                }
            }
        }
    }
}
