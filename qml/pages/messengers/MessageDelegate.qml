import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Controls.impl as ControlsImpl
import "qrc:/qml/components" as C
import "qrc:/qml/components/tooltip" as T

// One message of a conversation list (the page's listView): the author's avatar
// and header line for other people's messages, the text in a bubble with its
// edited, retry and sending marks, and the row of attachment tiles. It changes
// nothing itself: viewing, saving and retrying leave it as signals.
Item {
    id: root

    property bool sentByMe: false
    property bool atributesVisible: true
    property bool backgroundVisible: true
    property int messageId: 0
    property int fontSize: 8
    property string fontFamily: "Segoe UI Emoji"
    property string textMessage
    property string userName
    property var filesModel: null
    property var createdDate
    property var iconSource
    property var contextMenu: null
    readonly property alias selectedText: messageText.selectedText
    readonly property string header: {
        const name = !sentByMe ? userName : ""
        return [name, d.formatted(createdDate)].filter(part => part !== "").join(", ")
    }

    // The row of the conversation model this delegate stands in.
    readonly property int rowStatus: model.status !== undefined ? model.status : 0
    readonly property var rowModifiedDate: model.modifiedDate
    readonly property int rowIndex: index

    signal viewFile(var data, string name, int fileIndex)
    signal downloadFile(int fileIndex, string fileName)
    signal retry(int index)
    signal openContextMenu()

    width: Math.max(column.implicitWidth, bubble.width) + (sentByMe ? 0 : avatar.width + 5)
    height: (d.hasFiles ? 80 + 10 : 0) + (bubble.visible ? bubble.height : 0)
            + (headerLabel.visible ? headerLabel.height + 5 : 0)
    // A row being taken out of its list has no parent any more.
    anchors.right: sentByMe && parent ? parent.right : undefined
    anchors.rightMargin: sentByMe ? 10 : 0

    QtObject {
        id: d

        readonly property bool failed: root.rowStatus === 3
        readonly property bool sending: root.rowStatus === 1
        readonly property bool edited: d.isValidDate(root.rowModifiedDate)
        readonly property bool hasFiles: fileCounter.count > 0

        function isValidDate(date) {
            return date instanceof Date && !isNaN(date.getTime())
        }

        function formatted(date) {
            return isValidDate(date) ? date.toLocaleString(Qt.locale("en_US"), "d MMM hh:mm") : ""
        }
    }

    // Counts the attachments as they arrive, also while the row of tiles is hidden.
    Repeater {
        id: fileCounter

        model: root.filesModel ? root.filesModel : 0
        delegate: Item {}
    }

    C.Icon {
        id: avatar

        objectName: "avatar"
        width: 40
        height: 40
        visible: !root.sentByMe
        opacity: root.atributesVisible ? 1 : 0
        color: "#0D98DA"
        name: root.userName
        source: root.iconSource
    }

    Column {
        id: column

        x: root.sentByMe ? root.width - width : avatar.width + 5
        spacing: 5

        C.Label {
            id: headerLabel

            objectName: "headerLabel"
            anchors.right: root.sentByMe ? parent.right : undefined
            visible: root.atributesVisible && root.header !== ""
            font.pixelSize: 10
            color: "grey"
            textFormat: Text.PlainText
            horizontalAlignment: root.sentByMe ? Text.AlignRight : Text.AlignLeft
            text: root.header
        }

        Rectangle {
            id: bubble

            objectName: "bubble"
            anchors.right: root.sentByMe ? parent.right : undefined
            visible: root.textMessage !== ""
            width: Math.min(naturalText.implicitWidth + 24, (root.ListView.view ? root.ListView.view.width : 400) - 40 - 24)
            height: visible ? messageText.contentHeight + 24 : 0
            radius: 10
            border.width: 1
            border.color: d.failed ? "red" : "transparent"
            color: !root.backgroundVisible ? "transparent" : root.sentByMe ? "lightblue" : "lightgrey"

            // The text's unwrapped width, on which the bubble's width is based.
            Text {
                id: naturalText

                visible: false
                textFormat: Text.PlainText
                font: messageText.font
                text: root.textMessage
            }

            TextEdit {
                id: messageText

                objectName: "messageText"
                x: 12
                y: 12
                width: bubble.width - 24
                color: "black"
                readOnly: true
                selectByMouse: true
                selectByKeyboard: true
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                font.pointSize: root.fontSize
                font.family: Qt.platform.os === "osx" ? font.family : root.fontFamily
                text: root.textMessage
            }

            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.RightButton
                onPressed: function(mouse) {
                    messageText.persistentSelection = true
                    if (root.contextMenu) {
                        // Tells the page which message the shared menu is for.
                        root.openContextMenu()
                        root.contextMenu.popup()
                    }
                }
            }

            Connections {
                target: root.contextMenu
                function onClosed() {
                    messageText.forceActiveFocus()
                    messageText.persistentSelection = false
                }
            }

            Row {
                id: statusIcons

                objectName: "statusIcons"
                anchors.verticalCenter: parent.verticalCenter
                x: root.sentByMe ? -width : bubble.width + 5

                Image {
                    objectName: "editedIcon"
                    width: 15
                    height: 15
                    visible: d.edited
                    source: "qrc:/images/edit.png"

                    MouseArea {
                        id: editedArea

                        anchors.fill: parent
                        hoverEnabled: true
                    }

                    T.ToolTip {
                        objectName: "editedToolTip"
                        visible: editedArea.containsMouse
                        delay: 500
                        text: qsTr("Was edited at ") + d.formatted(root.rowModifiedDate)
                        width: contentWidth + 20
                    }
                }

                // The theme's white icon, tinted to show on the list's white.
                ControlsImpl.IconImage {
                    objectName: "retryIcon"
                    color: "#505050"
                    width: 15
                    height: 15
                    visible: d.failed
                    source: "qrc:/icons/tms/20x20/refresh.png"

                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.retry(root.rowIndex)
                    }
                }

                Controls.BusyIndicator {
                    objectName: "sendingSpinner"
                    width: running ? 15 : 0
                    height: 15
                    visible: running
                    running: root.sentByMe && d.sending
                }

                Item {
                    width: 5
                    height: 1
                    visible: root.sentByMe && d.sending
                }
            }
        }

        Row {
            id: filesRow

            anchors.right: root.sentByMe ? parent.right : undefined
            spacing: 5
            visible: d.hasFiles

            ControlsImpl.IconImage {
                objectName: "filesRetryIcon"
                color: "#505050"
                width: 15
                height: 15
                anchors.verticalCenter: parent.verticalCenter
                visible: d.failed && root.textMessage === ""
                source: "qrc:/icons/tms/20x20/refresh.png"

                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.retry(root.rowIndex)
                }
            }

            ListView {
                id: filesList

                objectName: "filesList"
                width: 80 * count
                height: 80
                orientation: ListView.Horizontal
                layoutDirection: root.sentByMe ? Qt.RightToLeft : Qt.LeftToRight
                spacing: 3
                boundsBehavior: Flickable.StopAtBounds
                interactive: contentWidth > width
                model: root.filesModel
                delegate: AttachFileDelegate {
                    width: 80
                    height: 80
                    sending: d.sending
                    failed: d.failed
                    onViewFile: root.viewFile(fileData, fileName, index)
                    onDownloadFile: function(path) { root.downloadFile(index, path) }
                }
            }
        }
    }
}
