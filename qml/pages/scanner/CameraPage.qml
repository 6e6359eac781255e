import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import QtMultimedia
import tms.items 1.0
import tms.utils 1.0
import "../../components" as Components

// Takes a photo with the machine's camera: a live preview; "photo" captures into a
// preview, "save_photo" hands the previewed photo over as savePhoto(fileName,
// fileData) (JPEG bytes), "refresh" goes back to capturing and "config" picks one
// of the machine's cameras, remembered as the local value "CameraName".
Item {
    id: root

    signal savePhoto(string fileName, var fileData)

    state: "capturing"
    states: [
        State {
            name: "capturing"
        },
        State {
            name: "previewing"
        }
    ]

    QtObject {
        id: d

        property var photoData: null
        property string photoName

        readonly property bool hasPhoto: !!photoData && photoData.byteLength > 0

        function saved(path) {
            const data = FileHelper.read(path)
            FileHelper.remove(path)
            if (!data || data.byteLength === 0) {
                messageLabel.text = qsTr("The photo could not be saved.")
                return
            }
            photoData = data
            photoName = "Photo_" + Qt.formatDateTime(new Date(), "yyyyMMdd_hhmmss") + ".jpg"
            root.state = "previewing"
        }

        function backToCapturing() {
            photoData = null
            photoName = ""
            root.state = "capturing"
        }

        // The camera chosen before, else the system's default one.
        function storedCamera() {
            const name = Config.getValue(Config.CameraName)
            const inputs = devices.videoInputs
            for (let i = 0; i < inputs.length; ++i) {
                if (inputs[i].description === name)
                    return inputs[i]
            }
            return devices.defaultVideoInput
        }

        function choose(device) {
            camera.cameraDevice = device
            Config.setLocalValue("CameraName", device.description)
        }
    }

    MediaDevices {
        id: devices
    }

    CaptureSession {
        id: session

        camera: Camera {
            id: camera

            cameraDevice: d.storedCamera()
            active: root.visible && root.state === "capturing"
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

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            VideoOutput {
                id: preview

                objectName: "cameraPreview"
                anchors.fill: parent
                visible: root.state === "capturing"
            }

            ImageItem {
                id: photo

                objectName: "photoPreview"
                anchors.centerIn: parent
                visible: root.state === "previewing"
                usePredefinedSize: false
                maxWidth: parent.width
                maxHeight: parent.height
                imageSource: d.hasPhoto ? d.photoData : new ArrayBuffer(0)
            }
        }

        Components.Label {
            id: messageLabel

            objectName: "cameraMessage"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: camera.error !== Camera.NoError ? camera.errorString : ""
        }

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 5
            spacing: 20

            Components.CameraButton {
                objectName: "cameraConfig"
                icon.name: "config"
                enabled: root.state === "capturing" && devices.videoInputs.length > 0
                onClicked: cameraMenu.popup()

                Controls.Menu {
                    id: cameraMenu

                    objectName: "cameraMenu"
                }

                Instantiator {
                    model: devices.videoInputs
                    delegate: Components.MenuItem {
                        required property var modelData

                        text: modelData.description
                        checkable: true
                        checked: camera.cameraDevice.description === modelData.description
                        onTriggered: d.choose(modelData)
                    }
                    onObjectAdded: function(index, object) { cameraMenu.insertItem(index, object) }
                    onObjectRemoved: function(index, object) { cameraMenu.removeItem(object) }
                }
            }

            Components.CameraButton {
                objectName: "takePhoto"
                icon.name: "photo"
                highlighted: true
                enabled: root.state === "capturing" && capture.readyForCapture
                // Saved where the system keeps pictures, read back and removed.
                onClicked: capture.captureToFile("")
            }

            Components.CameraButton {
                objectName: "retakePhoto"
                icon.name: "refresh"
                enabled: root.state === "previewing"
                onClicked: d.backToCapturing()
            }

            Components.CameraButton {
                objectName: "savePhoto"
                icon.name: "save_photo"
                highlighted: true
                enabled: root.state === "previewing" && d.hasPhoto
                onClicked: root.savePhoto(d.photoName, d.photoData)
            }
        }
    }
}
