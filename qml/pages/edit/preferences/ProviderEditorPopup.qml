import QtQuick
import QtQuick.Controls as Controls
import "../../.." as Root
import "../../../components" as C

// The dialog an account list opens its account's editor in: the generic editor
// page of the account's table, of a fixed size, made fresh on each opening and
// destroyed on closing, so that Escape or a press outside throws away the
// unsaved edits. Closing through the editor asks the list again (and, with
// requeryOnSave, so does each save).
C.Popup {
    id: root

    // The editor's table name in the editor catalogue.
    property string editorName
    property int editorWidth: 400
    property int editorHeight: 400
    // The editor saves with Ok and closes itself: it has no Apply.
    property bool closeOnSave: false
    // The list is asked again after each save too, not only on closing: a
    // connection's editor changes its status while it stays open.
    property bool requeryOnSave: false
    // The server list the editor's accounts are shown in.
    property QtObject listModel: null
    // The field a new record's reply brings a secret in that the server shows
    // only once (the new API key): shown with a copy action before the list is
    // asked again.
    property string newSecretField
    property alias loader: editorLoader
    readonly property alias secretDialog: secretDialog
    readonly property Item editor: editorLoader.item

    // Opens the editor on the record id ("0" a new one).
    function openEditor(id, saveEnabled) {
        open()
        editorLoader.active = true
        if (editorLoader.item)
            editorLoader.item.load(id, saveEnabled === true)
    }

    // Keeps the once-shown secret of a record the editor has just saved.
    function takeSecret(record) {
        const secret = newSecretField !== "" && record ? record[newSecretField] : undefined
        if (typeof secret === "string" && secret !== "")
            secretDialog.secret = secret
    }

    // Closed through the editor: the list is asked again at once, or once the
    // kept secret has been seen.
    function closeEditor() {
        const showingSecret = secretDialog.secret !== ""
        close()
        if (!showingSecret)
            requery()
    }

    function requery() {
        if (listModel)
            listModel.select()
    }

    parent: Controls.Overlay.overlay
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    // The editor keeps its own size inside whatever padding the style gives.
    width: editorWidth + leftPadding + rightPadding
    height: editorHeight + topPadding + bottomPadding
    modal: true
    focus: true
    padding: 0
    enter: null
    exit: null
    onClosed: {
        editorLoader.active = false
        if (secretDialog.secret !== "")
            secretDialog.open()
    }

    contentItem: Loader {
        id: editorLoader

        active: false
        focus: true
        sourceComponent: Component {
            Root.EditViewPage {
                name: root.editorName
                closeOnSave: root.closeOnSave
                implicitWidth: root.editorWidth
                implicitHeight: root.editorHeight
                width: root.editorWidth
                height: root.editorHeight
            }
        }
    }

    Connections {
        target: editorLoader.item
        ignoreUnknownSignals: true

        function onClose() {
            root.closeEditor()
        }

        function onSaved() {
            root.takeSecret(editorLoader.item.editModel)
            if (root.requeryOnSave)
                root.requery()
        }
    }

    Controls.Dialog {
        id: secretDialog

        property string secret

        objectName: "newSecretDialog"
        parent: Controls.Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: 360
        title: qsTr("Copy the key now: it is not shown again.")
        standardButtons: Controls.Dialog.Close
        onClosed: {
            secret = ""
            root.requery()
        }

        contentItem: Row {
            spacing: 10

            C.LabelCopyable {
                id: secretLabel

                objectName: "newSecret"
                width: 250
                anchors.verticalCenter: parent.verticalCenter
                text: secretDialog.secret
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
            }
            C.Button {
                objectName: "copySecret"
                text: qsTr("Copy")
                icon.name: "copy"
                onClicked: secretLabel.copy()
            }
        }
    }
}
