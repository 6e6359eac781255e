import QtQuick
import QtQuick.Layouts
import QtMultimedia
import tms.utils 1.0
import "../../components" as Components

// Takes a photo with the machine's camera: a live preview and a capture button.
// The captured image is handed over as savePhoto(fileName, fileData) (JPEG bytes).
Item {
    id: root

    signal savePhoto(string fileName, var fileData)

    QtObject {
        id: d

        function saved(path) {
            const data = FileHelper.read(path)
            FileHelper.remove(path)
            if (!data || data.byteLength === 0) {
                messageLabel.text = qsTr("The photo could not be saved.")
                return
            }
            root.savePhoto("Photo_" + Qt.formatDateTime(new Date(), "yyyyMMdd_hhmmss") + ".jpg", data)
        }
    }

    CaptureSession {
        id: session

        camera: Camera {
            id: camera

            active: root.visible
        }
        imageCapture: ImageCapture {
            id: capture

            onImageSaved: function(requestId, path) { d.saved(path) }
            onErrorOccurred: function(requestId, error, errorText) { messageLabel.text = errorText }
        }
        videoOutput: preview
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 5

        VideoOutput {
            id: preview

            objectName: "cameraPreview"
            Layout.fillWidth: true
            Layout.fillHeight: true
        }

        RowLayout {
            Layout.fillWidth: true

            Components.Label {
                id: messageLabel

                objectName: "cameraMessage"
                Layout.fillWidth: true
                text: camera.error !== Camera.NoError ? camera.errorString : ""
            }

            Components.Button {
                objectName: "takePhoto"
                text: qsTr("Capture Photo")
                icon.name: "photo"
                enabled: capture.readyForCapture
                // Saved where the system keeps pictures, read back and removed.
                onClicked: capture.captureToFile("")
            }
        }
    }
}
