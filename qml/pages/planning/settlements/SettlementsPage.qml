import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.models 1.0
import tms.utils 1.0
import "qrc:/qml/components" as C

// The Generate Settlements window: the payee list with its dates, company and
// actions on the left, the selected payee's preparation tables on the right. Both
// panels share one mediator; closing during a run asks first.
C.Page {
    id: root

    // Where editor windows come from (the program's window factory).
    property var windowFactory: WindowFactory
    readonly property alias controller: mediator
    readonly property alias leftPanel: leftPanel
    readonly property alias tablesPanel: tablesPanel
    readonly property alias notifier: notifier

    // The editor window of a record, or null: an editor the catalogue does not make
    // yet (a window without a model) counts as none.
    function editorWindow(name, id, parentItem) {
        const window = root.windowFactory.editViewWindow(name, id, parentItem)
        if (!window)
            return null
        if (!window.page || !window.page.editModel) {
            window.destroy()
            return null
        }
        return window
    }

    // Reloads the selected payee's tables, when there is a payee.
    function reloadSelected() {
        if (mediator.selectedItemModel)
            mediator.selectedItemModel.select()
    }

    // Connects an editor window's saves to the reload and shows it.
    function showEditor(window) {
        window.page.saved.connect(root.reloadSelected)
        window.page.parentAnalyticName = "Generate Settlements"
        root.windowFactory.showWindow(window)
    }

    function openEditView(name, id) {
        if (id === undefined || id === null || String(id) === "" || String(id) === "0")
            return
        const window = root.editorWindow(name, id)
        if (window)
            root.showEditor(window)
    }

    title: qsTr("Settlements")
    analyticsName: "Generate Settlements"
    minimumWidth: 600
    minimumHeight: 500
    preferredWidth: 1100
    preferredHeight: 600

    onClosing: function(close) {
        if (!leftPanel.processing)
            return
        close.accepted = false
        terminateDialog.open()
    }

    SettlementsPageMediator {
        id: mediator

        onShowError: function(errorText) { notifier.showError(errorText) }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 5

        SettlementsLeftPanel {
            id: leftPanel

            objectName: "settlementsLeftPanel"
            Layout.preferredWidth: 275
            Layout.fillHeight: true
            controller: mediator
            openEditView: root.openEditView
        }

        SettlementsTables {
            id: tablesPanel

            objectName: "settlementsTables"
            Layout.fillWidth: true
            Layout.fillHeight: true
            controller: mediator
            openEditView: root.openEditView
            page: root
        }
    }

    C.MessageNotifier {
        id: notifier

        objectName: "notifier"
    }

    Controls.Dialog {
        id: terminateDialog

        objectName: "terminateDialog"
        title: qsTr("Terminating Process")
        parent: Controls.Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: 300

        contentItem: C.Label {
            text: qsTr("Do you want to terminate process?")
            wrapMode: Text.WordWrap
        }
        footer: Controls.DialogButtonBox {
            C.Button {
                objectName: "terminateOk"
                text: qsTr("Ok")
                onClicked: {
                    terminateDialog.close()
                    // The run gives back what it holds (its sending job) before the window goes.
                    if (mediator.selectedListModel)
                        mediator.selectedListModel.cancel()
                    root.forceClose()
                }
            }
            C.Button {
                objectName: "terminateCancel"
                text: qsTr("Cancel")
                onClicked: terminateDialog.close()
            }
        }
    }
}
