import QtQuick
import QtQuick.Controls as Controls
import tms.dialogs 1.0
import tms.models 1.0
import ".." as Components

// Generates the NACHA payment files of chosen settlements on the server, shows the
// job's progress, then lists the files (one per invoicing company) with a download
// button each. Only Cancel closes it; Cancel while generating stops the server job.
Controls.Dialog {
    id: root

    // The item the dialog and its messages centre on.
    property Item host: parent
    property bool generating: false
    readonly property alias filesModel: files
    readonly property alias progressValue: bar.value

    // Generates the files of these settlement ids (texts); an empty list sends nothing.
    function load(ids) {
        bar.value = 0
        root.generating = true
        files.loadModel(ids)
    }

    objectName: "nachaFilesDownloadDialog"
    modal: true
    closePolicy: Controls.Popup.NoAutoClose
    width: generating ? 300 : 400
    height: generating ? 150 : 400
    x: host ? Math.round((host.width - width) / 2) : 0
    y: host ? Math.round((host.height - height) / 2) : 0
    title: generating ? qsTr("Generating...") : qsTr("Download Files")
    standardButtons: Controls.Dialog.Cancel

    onRejected: {
        if (root.generating) {
            files.cancel()
            root.generating = false
        }
        root.close()
    }

    NachaFilesModel {
        id: files

        onProgressChanged: progress => bar.value = progress
        onFinished: error => {
            root.generating = false
            if (error !== "") {
                errorDialog.detailedText = error
                errorDialog.open()
            }
        }
    }

    Column {
        id: progressColumn

        width: parent.width
        visible: root.generating
        spacing: 5

        Components.Label {
            objectName: "nachaProgressText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("%1 out of 100%").arg(Math.round(bar.value))
        }

        Controls.ProgressBar {
            id: bar

            objectName: "nachaProgressBar"
            width: parent.width
            from: 0
            to: 100
        }
    }

    ListView {
        objectName: "nachaFilesList"
        anchors.top: root.generating ? progressColumn.bottom : parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 32
        clip: true
        model: files

        delegate: Rectangle {
            required property int index
            required property string name
            required property string url

            width: ListView.view.width
            height: 40
            color: index % 2 ? "#e7f5fb" : "white"

            Components.Label {
                anchors.left: parent.left
                anchors.leftMargin: 10
                anchors.right: downloadButton.left
                anchors.verticalCenter: parent.verticalCenter
                elide: Text.ElideRight
                text: parent.name
            }

            Components.Button {
                id: downloadButton

                objectName: "nachaDownload_" + parent.index
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                icon.name: "export"
                toolTipText: qsTr("Download")
                onClicked: {
                    saveDialog.url = parent.url
                    // A NACHA file is a text file.
                    saveDialog.fileName = (parent.name !== "" ? parent.name : "NACHA") + ".txt"
                    saveDialog.open()
                }
            }
        }
    }

    FileSaveDialog {
        id: saveDialog

        property string url

        objectName: "nachaSaveDialog"
        title: qsTr("NACHA File")
        onAccepted: files.downloadFile(url, fileUrl)
    }

    MessageDialog {
        id: errorDialog

        objectName: "nachaErrorDialog"
        parent: root.host ? root.host : Controls.Overlay.overlay
        title: qsTr("Finished with errors")
    }
}
