import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.utils 1.0
import "../" as Components
import "../dialogs" as Dialogs

// The comments tab of a record: its comments in a table, added, viewed, edited
// and deleted through the comment editor in a popup. A comment may be edited and
// deleted by an administrator, its author or the service's own account, and by
// anyone when it is not an alert pop-up.
ColumnLayout {
    id: root

    property QtObject tableModel: null
    property var rights
    property bool readOnly: false
    property bool scoreVisible: false
    property bool actionDateVisible: false
    property bool popupAlertVisible: false
    property alias table: table
    // The generic editor page the popup holds.
    property url editPageSource: "qrc:/qml/EditViewPage.qml"
    readonly property bool editable: Rights.userType === 4 || Rights.userId === table.createdBy
                                     || Rights.userId === 0 || !table.popupAlert

    signal error(string errorText)

    spacing: 5

    QtObject {
        id: d

        property string forwardedError

        // The table control re-tells its model's errors: each reaches the page once.
        function forwardError(text) {
            if (text === forwardedError)
                return
            forwardedError = text
            Qt.callLater(function() { d.forwardedError = "" })
            root.error(text)
        }

        // The control tells "no row" as an undefined id.
        readonly property bool rowSelected: table.selectedId !== undefined && table.selectedId !== null
                                             && table.selectedId !== ""
        readonly property var averageScore: root.tableModel ? root.tableModel.averageScore : undefined

        // Opens the comment editor on a new comment (empty id) or on the selected one.
        function openEditor(id, editing) {
            editorPopup.open()
            editorLoader.setSource(root.editPageSource, {
                                       "name": root.tableModel ? root.tableModel.tableName : "",
                                       "closeOnSave": true,
                                       "analyticsName": "Comment"
                                   })
            const page = editorLoader.item
            if (!page || !page.editModel)
                return
            page.editModel.foreignKey = root.tableModel.foreignKeyId()
            if (editing)
                page.editModel.setReadOnly(root.readOnly || !root.editable)
            page.load(id)
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 5

        Components.Button {
            objectName: "addComment"
            text: qsTr("Add")
            icon.name: "add"
            onClicked: d.openEditor("", false)
        }

        Components.Button {
            objectName: "editComment"
            readonly property bool viewing: root.readOnly || !root.editable
            text: viewing ? qsTr("View") : qsTr("Edit")
            icon.name: viewing ? "view" : "edit"
            rights: root.rights
            enabled: d.rowSelected
            onClicked: table.edit()
        }

        Components.Button {
            objectName: "deleteComment"
            text: qsTr("Delete")
            icon.name: "delete"
            enabled: d.rowSelected && root.editable
            onClicked: {
                deleteDialog.itemId = table.selectedId
                deleteDialog.open()
            }
        }

        Item {
            Layout.fillWidth: true
        }

        Components.Label {
            objectName: "averageScore"
            visible: root.scoreVisible
            font.pixelSize: 13
            text: qsTr("Average Score: ")
                  + (d.averageScore === undefined || d.averageScore === null || !d.averageScore
                     ? qsTr("No Points") : d.averageScore + qsTr(" Points"))
        }
    }

    TableViewControl {
        id: table

        // The selected comment's author and alert flag.
        property int createdBy: 0
        property bool popupAlert: false

        function edit() {
            d.openEditor(selectedId, true)
        }

        objectName: "commentsTable"
        Layout.fillWidth: true
        Layout.fillHeight: true
        model: root.tableModel
        pagerEnabled: true
        onSelectedIdChanged: {
            createdBy = root.tableModel && currentRow >= 0 ? root.tableModel.createdById(currentRow) : 0
            popupAlert = root.tableModel && currentRow >= 0 ? root.tableModel.popupAlert(currentRow) : false
        }
        onDoubleClicked: edit()
        onError: function(errorString) { d.forwardError(errorString) }
    }

    Connections {
        target: root.tableModel
        ignoreUnknownSignals: true

        function onError(text) {
            d.forwardError(text)
        }
    }

    Dialogs.DeleteDialog {
        id: deleteDialog

        objectName: "deleteCommentDialog"
        parent: Controls.Overlay.overlay
        onAccepted: root.tableModel.deleteComment(itemId)
    }

    Components.Popup {
        id: editorPopup

        objectName: "commentPopup"
        parent: Controls.Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: 400
        height: 300
        padding: 0
        onAboutToHide: table.returnFocus()
        onClosed: editorLoader.source = ""

        contentItem: Loader {
            id: editorLoader

            onLoaded: {
                item.width = 400
                item.height = Qt.binding(function() { return editorPopup.height })
                if (item.editModel) {
                    item.editModel.scoreVisible = root.scoreVisible
                    item.editModel.actionDateVisible = root.actionDateVisible
                    item.editModel.popupAlertVisible = root.popupAlertVisible
                }
            }
        }

        Connections {
            target: editorLoader.item
            ignoreUnknownSignals: true

            function onClose() {
                editorPopup.close()
            }

            function onSaved() {
                table.load()
            }
        }
    }
}
