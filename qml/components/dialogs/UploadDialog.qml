import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.dialogs 1.0
import tms.utils 1.0
import ".."

// Chooses the file of an import (and offers the sample file through a link in
// messageText). Its import model is made on first opening and kept for the
// later ones; OK is offered once a file is chosen.
Controls.Dialog {
    id: root

    property var importModel: null
    property string tableName
    property string messageText
    property var nameFilters: []
    property alias fileName: fileField.text
    property string extraText
    // Where import models come from (the program's import factory).
    property var importFactory: ImportFactory

    signal sampleFileLoaded(string fileName)
    signal linkActivated(string link)

    function saveSampleFile(fileName) {
        root.importModel.saveSampleFile(fileName)
    }

    title: qsTr("Select import file...")
    modal: true
    width: 350
    height: 200
    standardButtons: root.fileName !== "" ? Controls.Dialog.Ok | Controls.Dialog.Cancel : Controls.Dialog.Cancel

    onAboutToShow: {
        fileField.text = ""
        if (!root.importModel)
            root.importModel = root.importFactory.model(root.tableName)
    }
    onLinkActivated: {
        if (root.importModel)
            root.importModel.downloadSampleFile(root.tableName)
    }

    Connections {
        target: root.importModel
        ignoreUnknownSignals: true

        function onSampleFileLoaded(fileName) {
            root.sampleFileLoaded(fileName)
        }
    }

    FileOpenDialog {
        id: chooser

        objectName: "uploadChooser"
        title: root.title
        nameFilters: root.nameFilters
        onAccepted: fileField.text = decodeURIComponent(chooser.fileUrl.toString().replace(/^file:\/\//, ""))
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 5

        Label {
            objectName: "uploadMessage"
            text: root.messageText
            textFormat: Text.RichText
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
            onLinkActivated: function(link) { root.linkActivated(link) }
        }

        RowLayout {
            Layout.fillWidth: true

            Label {
                text: qsTr("File *")
            }

            TextField {
                id: fileField

                objectName: "uploadFileField"
                readOnly: true
                noUpper: true
                Layout.fillWidth: true
            }

            Button {
                objectName: "uploadChooseButton"
                icon.name: "upload"
                toolTipText: qsTr("Upload")
                onClicked: chooser.open()
            }
        }

        Label {
            objectName: "uploadExtraText"
            visible: text !== ""
            text: root.extraText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
    }
}
