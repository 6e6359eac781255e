import QtQuick
import tms.utils 1.0
import "qrc:/qml" as Shell
import tms.dialogs 1.0
import "qrc:/qml/components" as C
import "qrc:/qml/components/dialogs" as Dialogs

// The settlements history list, with the "Scheduled" button of the settlement
// sending jobs in its top row while showScheduledJobs is set. Its export menu
// downloads the PDFs of the listed settlements into a folder and makes the NACHA
// files of the listed settlements.
Shell.TableViewPage {
    id: root

    property bool showScheduledJobs: true
    readonly property Item scheduledList: d.scheduledList
    // The export menu's own entries: held here, outside the page's items, they show
    // only in the menu, never drawn over the page's buttons.
    readonly property list<QtObject> exportEntries: [
        C.MenuItem {
            objectName: "downloadSettlementFilesItem"
            text: qsTr("Download Settlement Files")
            onTriggered: folderDialog.open()
        },
        C.MenuItem {
            objectName: "nachaFileItem"
            text: qsTr("NACHA File")
            onTriggered: nachaQuestion.open()
        }
    ]

    // Placed once the page is complete, so it follows the row's own buttons.
    Component.onCompleted: {
        Qt.callLater(d.placeScheduledList)
        root.tablePager.showExportMenu = true
        root.tablePager.exportMenuItems = root.exportEntries
    }

    FileSaveDialog {
        id: folderDialog

        objectName: "settlementFilesFolderDialog"
        title: qsTr("Download Settlement Files")
        selectFolder: true
        onAccepted: {
            downloadProgress.open()
            root.tableModel.initDownload(fileUrl.toString())
        }
    }

    Dialogs.ProgressDialog {
        id: downloadProgress

        objectName: "settlementFilesProgress"
        parent: root
        anchors.centerIn: parent
        title: qsTr("Downloading...")
        from: 0
        to: Math.max(1, root.tableModel.progressMaximum)
        value: root.tableModel.progressValue
        messageText: qsTr("%1 out of %2").arg(root.tableModel.progressValue).arg(root.tableModel.progressMaximum)
        onRejected: root.tableModel.cancel()
    }

    Connections {
        target: root.tableModel

        function onFinished(errors) {
            downloadProgress.close()
            if (errors !== "") {
                downloadMessage.title = qsTr("Finished with errors")
                downloadMessage.detailedText = errors
            } else {
                downloadMessage.title = qsTr("Download Settlement Files")
                downloadMessage.detailedText = qsTr("The settlement files were downloaded successfully.")
            }
            downloadMessage.open()
        }
    }

    Dialogs.MessageDialog {
        id: downloadMessage

        objectName: "settlementFilesMessage"
        parent: root
    }

    Dialogs.QuestionDialog {
        id: nachaQuestion

        objectName: "nachaQuestion"
        parent: root
        title: qsTr("NACHA File")
        text: qsTr("Do you want to generate the NACHA files of the listed settlements?")
        onAccepted: {
            nachaDialog.open()
            const ids = root.tableModel.listedIds()
            if (ids.length > 0)
                nachaDialog.load(ids)
        }
    }

    Dialogs.NachaFilesDownloadDialog {
        id: nachaDialog

        parent: root
    }

    QtObject {
        id: d

        property Item scheduledList: null

        function placeScheduledList() {
            d.scheduledList = scheduledListComponent.createObject(root.topButtonsLayout)
        }
    }

    Component {
        id: scheduledListComponent

        C.ScheduledShortListItem {
            objectName: "scheduledShortList"
            type: ScheduledJobManager.Settlements
            action: ScheduledJobManager.SettlementsSending
            visible: root.showScheduledJobs && joined
        }
    }
}
