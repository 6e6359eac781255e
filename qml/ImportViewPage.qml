import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.utils 1.0
import "components"
import "components/dialogs"

// The import window: the import model's preview, "Import" and "Cancel"; asks
// before terminating a running import, shows the outcome and closes.
Page {
    id: root

    property var importModel: null
    readonly property alias outcomeDialog: outcome
    readonly property alias terminateQuestion: terminate

    signal close()
    signal imported()

    // fromFile: a file path; otherwise an ELD provider id.
    function load(source, fromFile = true) {
        if (fromFile)
            root.importModel.load(source)
        else
            root.importModel.loadFromProvider(source)
    }

    function importEnabled() {
        return !!root.importModel && !root.importModel.processing
                && (!root.importModel.checkable || root.importModel.valuesChecked)
    }

    function startImport() {
        Tracker.customScreenTriggered(root, root.analyticsName.replace(" List", "") + " " + root.title, "item_import")
        root.importModel.save()
    }

    function cancel() {
        if (root.importModel.processing)
            terminate.open()
        else
            root.close()
    }

    // 180 pixels and 20 per line of the text ("<br>" separated), at most 400.
    function outcomeHeight(text) {
        return Math.min(400, 180 + 20 * String(text).split("<br>").length)
    }

    function showOutcome(title, text, height) {
        outcome.title = title
        outcome.detailedText = text
        outcome.height = height
        outcome.open()
    }

    title: qsTr("Import")
    minimumWidth: 500
    minimumHeight: 400
    preferredWidth: 1100
    preferredHeight: 600

    onClosing: function(close) {
        if (root.importModel && root.importModel.processing) {
            close.accepted = false
            terminate.open()
        }
    }

    Connections {
        target: root.importModel
        ignoreUnknownSignals: true

        function onSuccess(tableName) {
            root.showOutcome(qsTr("Finished"), qsTr("All %1 were imported successfully.").arg(tableName), 200)
        }
        function onError(text) {
            root.showOutcome(qsTr("Finished with errors"), text, root.outcomeHeight(text))
        }
        function onFinished(text) {
            root.showOutcome(qsTr("Finished"), text, root.outcomeHeight(text))
        }
        function onSaved() {
            root.imported()
            root.close()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 10
        spacing: 10

        Flickable {
            id: area

            objectName: "importArea"
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            contentHeight: Math.max(view.item ? view.item.implicitHeight : 0, height)
            interactive: contentHeight > height
            Layout.fillWidth: true
            Layout.fillHeight: true
            Controls.ScrollIndicator.vertical: Controls.ScrollIndicator {}

            Loader {
                id: view

                objectName: "importView"
                width: area.width
                height: area.contentHeight
                active: !!root.importModel
                Component.onCompleted: d.loadView()
            }
        }

        RowLayout {
            spacing: 10
            Layout.fillWidth: true

            Item {
                Layout.fillWidth: true
            }

            Button {
                objectName: "importButton"
                text: qsTr("Import")
                enabled: root.importEnabled()
                Layout.maximumWidth: 110
                onClicked: root.startImport()
            }

            Button {
                objectName: "cancelButton"
                text: qsTr("Cancel")
                enabled: !!root.importModel
                Layout.maximumWidth: 110
                onClicked: root.cancel()
            }
        }
    }

    onImportModelChanged: d.loadView()

    QtObject {
        id: d

        function loadView() {
            if (root.importModel)
                view.setSource(root.importModel.viewSource, {"importModel": root.importModel})
        }
    }

    Controls.Dialog {
        id: terminate

        objectName: "terminateQuestion"
        parent: Controls.Overlay.overlay
        anchors.centerIn: parent
        modal: true
        // A width of its own: sized by its buttons, the box and the dialog would
        // each wait on the other's width.
        width: 300
        title: qsTr("Terminating Process")
        standardButtons: Controls.Dialog.Ok | Controls.Dialog.Cancel

        Label {
            text: qsTr("Do you want to terminate process?")
        }

        onAccepted: {
            root.importModel.terminate()
            root.forceClose()
        }
    }

    MessageDialog {
        id: outcome

        objectName: "outcomeDialog"
        width: 500
        textFormat: TextEdit.RichText
        closePolicy: Controls.Popup.NoAutoClose
        // Every outcome ends the import window.
        onAboutToHide: {
            root.imported()
            root.close()
        }
    }
}
