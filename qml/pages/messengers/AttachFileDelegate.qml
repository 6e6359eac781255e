import QtQuick
import QtQuick.Controls as Controls
import tms.dialogs 1.0
import tms.items 1.0
import tms.utils 1.0
import "qrc:/qml/components" as C

// One attached file as an 80 × 80 tile: a thumbnail for a picture, the animation
// of a GIF, or a grey tile with a paper clip and the extension; the name below.
// It loads and saves nothing: a left click asks to view the file, the menu's
// "Download" asks for a target file and passes the chosen path on.
Item {
    id: root

    property bool canRemove: false
    property bool sending: false
    property bool failed: false

    // The row of the attachment list this tile stands in.
    readonly property string tileName: model.fileName !== undefined && model.fileName !== null ? String(model.fileName) : ""
    readonly property string tileType: model.type !== undefined && model.type !== null ? String(model.type) : ""
    readonly property var tileData: model.fileData
    readonly property bool hasData: tileData !== undefined && tileData !== null && (tileData.byteLength || 0) > 0
    readonly property int fileType: FileConverter.fileType(tileName)
    readonly property string kind: !hasData ? "placeholder"
                                            : FileConverter.isImage(fileType) ? "image"
                                            : FileConverter.isAnimated(fileType) ? "animation" : "placeholder"
    readonly property bool clickable: !sending && !failed

    signal removeFile()
    signal viewFile()
    signal downloadFile(string fileName)

    // The name proposed for saving: the last part of the sender's name only, so
    // that it cannot point the dialog at another folder.
    function proposedName() {
        const parts = tileName.split(/[\/\\]/)
        return parts.length > 0 ? parts[parts.length - 1] : ""
    }

    implicitWidth: 80
    implicitHeight: 80

    Column {
        anchors.fill: parent
        spacing: 1

        Rectangle {
            id: tile

            objectName: "tile"
            width: root.width
            height: root.height - nameLabel.height - 1
            radius: 10
            color: root.kind === "placeholder" ? "lightgray" : "white"

            ImageItem {
                id: picture

                objectName: "picture"
                anchors.centerIn: parent
                visible: root.kind === "image"
                usePredefinedSize: false
                maxWidth: tile.width
                maxHeight: tile.height
                opacity: root.failed ? 0.5 : 1
                imageSource: root.kind === "image" ? root.tileData : new ArrayBuffer(0)
            }

            Rectangle {
                objectName: "imageVeil"
                anchors.fill: picture
                visible: root.kind === "image"
                color: "gray"
                opacity: 0.2
            }

            AnimatedImage {
                id: animation

                objectName: "animation"
                anchors.centerIn: parent
                // The box takes each side from the tile's other side.
                width: tile.height
                height: tile.width
                visible: root.kind === "animation"
                fillMode: Image.PreserveAspectFit
                asynchronous: true
                source: root.kind === "animation" ? "data:image/gif;base64," + FileConverter.toBase64(root.tileData) : ""
            }

            Column {
                objectName: "placeholder"
                anchors.centerIn: parent
                visible: root.kind === "placeholder"

                Image {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 20
                    height: 21
                    source: "/images/attach_grey.png"
                }

                C.Label {
                    objectName: "typeLabel"
                    width: 78
                    x: 1
                    horizontalAlignment: Text.AlignHCenter
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    wrapMode: Text.NoWrap
                    text: root.tileType
                }
            }

            Rectangle {
                objectName: "sendingVeil"
                anchors.fill: parent
                visible: root.sending
                radius: tile.radius
                color: "white"
                opacity: 0.9

                Controls.BusyIndicator {
                    anchors.centerIn: parent
                    width: running ? 25 : 0
                    height: 25
                    running: root.sending
                }
            }

            MouseArea {
                objectName: "tileArea"
                anchors.fill: parent
                enabled: root.clickable
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                cursorShape: Qt.PointingHandCursor
                onClicked: function(mouse) {
                    if (mouse.button === Qt.RightButton)
                        menu.popup(tile, 0, 0)
                    else
                        root.viewFile()
                }
            }

            Rectangle {
                objectName: "removeButton"
                x: tile.width - 20 + 3
                y: -3
                z: 2
                width: 20
                height: 20
                radius: 10
                visible: root.canRemove
                color: removeArea.containsMouse ? "lightblue" : "white"

                Image {
                    anchors.fill: parent
                    anchors.margins: 5
                    source: "qrc:/images/close.png"
                }

                MouseArea {
                    id: removeArea

                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.removeFile()
                }
            }
        }

        C.Label {
            id: nameLabel

            objectName: "nameLabel"
            width: 78
            x: 1
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            wrapMode: Text.NoWrap
            text: root.tileName
        }
    }

    Controls.Menu {
        id: menu

        objectName: "tileMenu"

        C.MenuItem {
            objectName: "downloadItem"
            text: qsTr("Download")
            onTriggered: {
                saveDialog.fileName = root.proposedName()
                saveDialog.open()
            }
        }
    }

    FileSaveDialog {
        id: saveDialog

        objectName: "saveDialog"
        // Kept out of the layout; it shows as a window of its own.
        visible: false
        nameFilters: [qsTr("File (*.%1)").arg(root.tileType)]
        onAccepted: root.downloadFile(saveDialog.fileName)
    }
}
