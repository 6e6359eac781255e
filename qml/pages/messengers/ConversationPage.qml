import QtQuick
import QtQuick.Controls as Controls
import tms.dialogs 1.0
import tms.controllers 1.0
import "qrc:/qml/components" as C

// The conversation pane of the chat and text-message windows: a header naming
// the recipient, the messages with the newest at the bottom, and the compose
// area with the emoji and attach actions, the files waiting to be sent, Send and
// the character counter. It keeps no messages: it shows the rows of `model` and
// calls its invokables. Attaching exists only for a model with attachFilesModel.
// The emoji popup reaches root, clConversation, pane and messageField by id.
Item {
    id: root

    property var model
    property var recipientIdentifiers
    property string recipientName
    property var iconSource
    property var recipientContactNames
    property string itemId
    property bool useDriver: true
    property bool multiChannel: false
    property bool sendByEnter: false
    property int maximumLength: 1600
    property bool isUnreadMessages: false
    property int editMessageId: 0
    property var extraMenu: null
    property alias newMessageText: messageField.text
    property alias notifier: notifier

    readonly property bool hasRecipient: {
        const r = recipientIdentifiers
        if (r === undefined || r === null)
            return false
        if (typeof r === "number")
            return r !== 0
        if (typeof r === "string")
            return r !== ""
        return r.length !== undefined
    }
    readonly property bool canAttach: model !== undefined && model !== null
                                      && model.attachFilesModel !== undefined && model.attachFilesModel !== null
    readonly property string messageFont: model && typeof model.font === "function" ? model.font() : ""

    signal iconClicked()
    signal nameClicked()

    function clear() {
        editMessageId = 0
        messageField.text = ""
    }

    // Sends the compose text (or edits the message in edit mode) when there is
    // something to send; the compose field empties and edit mode ends either way.
    function sentMessage() {
        const text = messageField.text
        if (text !== "" || filesList.count > 0) {
            if (editMessageId !== 0)
                model.editMessage(editMessageId, text)
            else
                model.sendMessage(text)
        }
        clear()
    }

    function startEdit(messageId, text) {
        editMessageId = messageId
        messageField.text = text
        messageField.cursorPosition = messageField.text.length
        messageField.forceActiveFocus()
    }

    QtObject {
        id: d

        // The newest message is in view.
        readonly property bool atEnd: listView.count > 0 && listView.atYEnd
        // The list was at its end when the user last scrolled: a new message keeps it there.
        property bool followEnd: true

        function markIfAtEnd(keepFlag) {
            if (listView.count > 0 && atEnd && root.isUnreadMessages) {
                root.model.markLastMessageAsRead()
                if (!keepFlag)
                    root.isUnreadMessages = false
                return true
            }
            return false
        }

        onAtEndChanged: markIfAtEnd(false)
    }

    C.DropArea {
        anchors.fill: parent
        dragAccepted: root.hasRecipient && root.canAttach
        onError: function(errorText) { notifier.showError(errorText) }
        onFileDropped: function(fileName, fileData) {
            if (root.hasRecipient && root.canAttach)
                root.model.addFile(fileName, fileData)
        }
    }

    Rectangle {
        id: header

        objectName: "conversationHeader"
        width: parent.width
        height: visible ? 50 : 0
        visible: root.hasRecipient
        color: "#374486"
        clip: true

        C.Icon {
            id: avatar

            objectName: "headerAvatar"
            x: 10
            anchors.verticalCenter: parent.verticalCenter
            width: header.height - 10
            height: width
            source: root.iconSource
            name: root.recipientName
            bgColor: header.color

            MouseArea {
                anchors.fill: parent
                onClicked: root.iconClicked()
            }
        }

        C.Label {
            objectName: "headerTitle"
            anchors.left: avatar.right
            anchors.leftMargin: 10
            anchors.right: menuButton.visible ? menuButton.left : parent.right
            anchors.verticalCenter: parent.verticalCenter
            color: "white"
            font.pixelSize: 20
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: root.recipientName

            MouseArea {
                anchors.fill: parent
                onClicked: root.nameClicked()
            }
        }

        Controls.ToolButton {
            id: menuButton

            objectName: "menuButton"
            anchors.right: parent.right
            anchors.rightMargin: 5
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 32
            visible: root.extraMenu !== null && root.extraMenu !== undefined
            icon.name: "menu"
            icon.color: "white"
            background: Rectangle { color: header.color }
            onClicked: root.extraMenu.popup()
        }
    }

    Column {
        id: clConversation

        objectName: "clConversation"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        ListView {
            id: listView

            objectName: "listView"
            width: parent.width
            height: parent.height - pane.height
            verticalLayoutDirection: ListView.BottomToTop
            boundsBehavior: Flickable.StopAtBounds
            spacing: 2
            clip: true
            displayMarginBeginning: 40
            displayMarginEnd: 40
            cacheBuffer: 10000
            model: root.model
            reuseItems: true

            onMovingChanged: messageMenu.close()
            // The user's own scrolling decides whether the list follows new messages.
            onContentYChanged: d.followEnd = atYEnd
            onCountChanged: {
                if (d.followEnd && count > 0)
                    positionViewAtBeginning()
                if (!d.markIfAtEnd(true))
                    root.isUnreadMessages = true
            }

            Controls.ScrollBar.vertical: Controls.ScrollBar {
                id: scrollBar

                objectName: "scrollBar"
                // Each arrival at an edge while the user works the bar asks for one page.
                onPositionChanged: {
                    if (!scrollBar.active || !root.model)
                        return
                    if (scrollBar.position === 0)
                        root.model.select(true)
                    else if (scrollBar.position + scrollBar.size === 1)
                        root.model.select()
                }
            }

            delegate: MessageDelegate {
                id: bubble

                messageId: model.messageId
                sentByMe: model.sentByMe
                textMessage: model.message
                createdDate: model.date
                userName: model.userName
                filesModel: model.filesModel
                fontSize: 10 * model.scaleSize
                fontFamily: root.messageFont !== "" ? root.messageFont : "Segoe UI Emoji"
                backgroundVisible: model.containsText
                contextMenu: messageMenu

                // The header shows on the topmost of a run of equal headers; the row
                // above is the next one, one message older.
                function group() {
                    const older = listView.itemAtIndex(index + 1)
                    if (older)
                        atributesVisible = older.header !== header
                }

                // A bubble built later also settles the header of the newer one below it.
                function groupWithNeighbours() {
                    group()
                    const newer = listView.itemAtIndex(index - 1)
                    if (newer)
                        newer.group()
                }

                // The list knows a bubble by its row only once it is built and placed.
                function groupLater() {
                    // A bubble of a conversation left meanwhile is gone by then.
                    Qt.callLater(() => {
                        if (bubble && typeof bubble.groupWithNeighbours === "function")
                            bubble.groupWithNeighbours()
                    })
                }

                onHeaderChanged: groupLater()
                Component.onCompleted: groupLater()
                ListView.onReused: groupLater()
                onOpenContextMenu: messageMenu.source = bubble
                onViewFile: function(data, name, fileIndex) {
                    const controller = fileViewerPopup.viewerController
                    controller.isPhoto = false
                    controller.path = root.model.pathMedia()
                    controller.idList = filesModel.idList()
                    controller.currentIndex = fileIndex
                    fileViewerPopup.viewFile()
                }
                onDownloadFile: function(fileIndex, fileName) { root.model.downloadFile(index, fileIndex, fileName) }
                onRetry: function(row) { root.model.retry(row) }

                Connections {
                    target: listView
                    function onCountChanged() { bubble.group() }
                    function onMovingChanged() { bubble.group() }
                }
            }
        }

        Item {
            id: pane

            objectName: "pane"
            width: parent.width
            height: messageBox.height + actions.height + 10

            Rectangle {
                id: messageBox

                objectName: "messageBox"
                x: 5
                y: 5
                width: parent.width - 10
                // 70 for the text, 80 for the waiting files, 10 for each shown item.
                height: filesList.count > 0 ? 180 : 80
                border.width: 1
                border.color: "lightblue"
                radius: 5

                Column {
                    id: clMessageBox

                    x: 5
                    y: 5
                    width: parent.width - 10
                    spacing: 5

                    ListView {
                        id: filesList

                        objectName: "filesList"
                        width: parent.width
                        // Kept visible so that it follows the model's rows; no height without files.
                        height: count > 0 ? 80 : 0
                        orientation: ListView.Horizontal
                        spacing: 3
                        boundsBehavior: Flickable.StopAtBounds
                        clip: true
                        model: root.canAttach ? root.model.attachFilesModel : null
                        delegate: AttachFileDelegate {
                            width: 80
                            height: 80
                            canRemove: true
                            onRemoveFile: root.model.attachFilesModel.remove(index)
                            onViewFile: fileViewerPopup.showFile(fileData, fileName)
                        }
                    }

                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: parent.width - 20
                        height: 1
                        visible: filesList.count > 0
                        color: "lightblue"
                    }

                    Controls.ScrollView {
                        id: svMessageField

                        objectName: "svMessageField"
                        width: parent.width
                        height: 70
                        clip: true
                        Controls.ScrollBar.horizontal.policy: Controls.ScrollBar.AlwaysOff

                        C.TextArea {
                            id: messageField

                            objectName: "messageField"
                            placeholderText: qsTr("Compose message")
                            background: Rectangle { color: "white" }
                            wrapMode: TextEdit.Wrap
                            maximumLength: root.maximumLength
                            inputMethodHints: Qt.ImhNoPredictiveText
                            font.pixelSize: 16
                            font.family: Qt.platform.os === "osx" || root.messageFont === "" ? font.family : root.messageFont
                            enabled: root.hasRecipient
                            focus: true
                            textFormat: TextEdit.PlainText

                            Keys.onPressed: function(event) {
                                if (!root.sendByEnter)
                                    return
                                if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                                        && !(event.modifiers & Qt.ShiftModifier)) {
                                    event.accepted = true
                                    root.sentMessage()
                                }
                            }
                        }
                    }
                }
            }

            Row {
                id: actions

                anchors.top: messageBox.bottom
                anchors.topMargin: 5
                x: 5
                width: parent.width - 10
                height: 30
                spacing: 5

                ListView {
                    id: actionStrip

                    objectName: "actionStrip"
                    width: actions.width - sendButton.width - counter.width - 2 * actions.spacing
                    height: 30
                    orientation: ListView.Horizontal
                    spacing: 5
                    interactive: false
                    enabled: root.hasRecipient
                    model: root.canAttach
                           ? [{image: "/images/smile_grey.png", action: "emoji"},
                              {image: "/images/attach_grey.png", action: "attach"}]
                           : [{image: "/images/smile_grey.png", action: "emoji"}]
                    delegate: Rectangle {
                        objectName: "action_" + modelData.action
                        width: 30
                        height: 30
                        radius: 10
                        color: actionArea.containsMouse ? "lightblue" : "white"
                        opacity: enabled ? 1 : 0.5

                        Image {
                            anchors.centerIn: parent
                            source: modelData.image

                            MouseArea {
                                id: actionArea

                                anchors.fill: parent
                                hoverEnabled: true
                                cursorShape: Qt.PointingHandCursor
                                onClicked: {
                                    if (modelData.action === "emoji")
                                        emojisPopup.open()
                                    else
                                        fileOpenDialog.open()
                                }
                            }
                        }
                    }
                }

                C.Label {
                    id: counter

                    objectName: "counter"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.maximumLength !== -1
                    width: visible ? implicitWidth : 0
                    horizontalAlignment: Text.AlignRight
                    text: messageField.text.length + "/" + messageField.maximumLength
                }

                C.Button {
                    id: sendButton

                    objectName: "sendButton"
                    implicitWidth: 60
                    text: qsTr("Send")
                    enabled: root.hasRecipient && (messageField.text !== "" || filesList.count > 0)
                    onClicked: root.sentMessage()
                }
            }
        }

        EmojisPopup {
            id: emojisPopup

            objectName: "emojisPopup"
        }
    }

    C.MessageNotifier {
        id: notifier

        objectName: "notifier"
        y: 5
        anchors.horizontalCenter: parent.horizontalCenter
    }

    // The menu of a message; `source` is the bubble it was opened on.
    Controls.Menu {
        id: messageMenu

        property var source: null

        objectName: "messageMenu"
        onClosed: messageField.forceActiveFocus()

        C.MenuItem {
            objectName: "copyItem"
            text: qsTr("Copy")
            onTriggered: {
                const bubble = messageMenu.source
                if (!bubble)
                    return
                copier.text = bubble.selectedText !== "" ? bubble.selectedText : bubble.textMessage
                copier.selectAll()
                copier.copy()
                copier.deselect()
            }
        }

        C.MenuItem {
            objectName: "editItem"
            text: qsTr("Edit")
            visible: messageMenu.source !== null && messageMenu.source.sentByMe && messageMenu.source.messageId !== 0
            height: visible ? implicitHeight : 0
            onTriggered: root.startEdit(messageMenu.source.messageId, messageMenu.source.textMessage)
        }
    }

    // Copies a message's text to the clipboard.
    TextEdit {
        id: copier

        visible: false
        textFormat: TextEdit.PlainText
    }

    C.FileViewerPopup {
        id: fileViewerPopup

        objectName: "fileViewerPopup"
        onError: function(text) { notifier.showError(text) }
    }

    FileOpenDialog {
        id: fileOpenDialog

        objectName: "fileOpenDialog"
        visible: false
        fileMode: 3
        nameFilters: [qsTr("Files (*.jpg *.jpeg *.png *.tif *.tiff *.gif *.pdf *.xls *.xlsx *.csv *.doc *.docx *.txt *.rtf *.zip)")]
        onAccepted: root.model.addFiles(fileOpenDialog.fileNames)
    }

    Component.onCompleted: messageField.forceActiveFocus()
}
