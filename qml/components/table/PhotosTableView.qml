import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.dialogs 1.0
import tms.items 1.0
import tms.utils 1.0
import "../" as Components
import "../dialogs" as Dialogs

// The photos tab of a record: a grid of thumbnails with a pager; photos are added
// from files, by dropping them on the grid or from the camera, viewed, downloaded
// and deleted. A read-only record offers viewing and downloading only.
ColumnLayout {
    id: root

    property alias tableModel: grid.model
    property alias model: grid.model
    property alias table: grid
    property var rights
    property bool readOnly: false
    property int extraCellHeight: 0
    readonly property int count: tableModel && tableModel.count !== undefined ? tableModel.count : 0
    property bool buttonAddVisible: true
    property bool buttonDeleteVisible: true
    property bool buttonViewVisible: true
    property bool buttonDownloadVisible: true
    property bool buttonCaptureVisible: false
    // The pages created by address when first used.
    property url viewerSource: "qrc:/qml/components/FileViewerPopup.qml"
    property url cameraSource: "qrc:/qml/pages/scanner/CameraPage.qml"

    signal error(string errorText)
    signal popupOpened(bool opened, int newWidth, int newHeight)
    signal photoClicked()
    signal photoDoubleClicked()
    signal commentClicked()
    signal commentDoubleClicked()

    function viewFile() {
        const viewer = d.viewer()
        if (!viewer)
            return
        viewer.enableEditing = true
        viewer.viewerController.isPhoto = true
        viewer.viewerController.path = tableModel.path
        viewer.viewerController.idList = tableModel.idList
        viewer.viewerController.currentIndex = grid.currentIndex
        viewer.viewFile()
    }

    function clearSelection() {
        grid.currentIndex = -1
    }

    function load() {
        if (tableModel)
            tableModel.select()
        grid.forceActiveFocus()
    }

    spacing: 5

    // The window's overlay, where the file viewer is made.
    Item {
        id: overlay

        readonly property Item item: Controls.Overlay.overlay

        visible: false
    }

    Component.onDestruction: {
        if (d.viewerItem)
            d.viewerItem.destroy()
    }

    QtObject {
        id: d

        readonly property bool hasCurrent: grid.currentIndex >= 0 && grid.currentIndex < root.count
        readonly property bool addEnabled: root.buttonAddVisible && !root.readOnly
        // The record page's editor model, read by name where the view is hosted.
        readonly property QtObject hostModel: typeof editModel !== "undefined" ? editModel : null
        property QtObject viewerItem: null

        function cell(column) {
            return root.tableModel.data(root.tableModel.index(grid.currentIndex, column))
        }

        function viewer() {
            if (!viewerItem) {
                const component = Qt.createComponent(root.viewerSource)
                if (component.status !== Component.Ready) {
                    console.warn("File viewer not available:", component.errorString())
                    return null
                }
                viewerItem = component.createObject(overlay.item)
                // It lives in the overlay, outside this view: its size reports come here.
                if ("sizeReceiver" in viewerItem)
                    viewerItem.sizeReceiver = root
                viewerItem.error.connect(root.error)
                // The view may be going away with its viewer.
                viewerItem.closed.connect(function() { if (grid) grid.forceActiveFocus() })
            }
            return viewerItem
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 5

        Components.Button {
            objectName: "addPhoto"
            visible: root.buttonAddVisible
            enabled: d.addEnabled
            text: qsTr("Add")
            icon.name: "add"
            onClicked: openDialog.open()
        }

        Components.Button {
            objectName: "capturePhoto"
            visible: root.buttonCaptureVisible && !!root.tableModel && root.tableModel.cameraFeature === true
            enabled: !root.readOnly
            text: qsTr("Capture Photo")
            icon.name: "photo"
            onClicked: cameraPopup.open()
        }

        Components.Button {
            objectName: "deletePhoto"
            visible: root.buttonDeleteVisible
            enabled: root.count > 0 && d.hasCurrent && !root.readOnly
            text: qsTr("Delete")
            icon.name: "delete"
            onClicked: {
                deleteDialog.itemId = String(d.cell(0))
                deleteDialog.open()
            }
        }

        Item {
            Layout.fillWidth: true
        }

        Components.Button {
            objectName: "viewPhoto"
            rights: root.rights
            visible: root.buttonViewVisible
            enabled: d.hasCurrent && d.hostModel !== null && d.hostModel.viewEnabled === true
            text: qsTr("View")
            icon.name: "view"
            onClicked: root.viewFile()
        }

        Components.Button {
            objectName: "downloadPhoto"
            rights: root.rights
            visible: root.buttonDownloadVisible
            enabled: d.hasCurrent
            text: qsTr("Download")
            icon.name: "export"
            onClicked: {
                const format = String(d.cell(1))
                const itemId = d.hostModel && d.hostModel.itemId !== undefined ? d.hostModel.itemId : ""
                saveDialog.photoId = String(d.cell(0))
                saveDialog.fileName = "Image_%1_%2.%3".arg(itemId).arg(saveDialog.photoId).arg(format)
                saveDialog.nameFilters = ["Image (*.%1)".arg(format)]
                saveDialog.open()
            }
        }
    }

    GridView {
        id: grid

        objectName: "photosGrid"
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        focus: true
        currentIndex: -1
        cellWidth: 105
        cellHeight: 105 + root.extraCellHeight
        boundsBehavior: Flickable.StopAtBounds
        keyNavigationEnabled: true

        onCountChanged: {
            if (currentIndex >= count)
                currentIndex = -1
        }
        Keys.onReturnPressed: {
            if (d.hasCurrent)
                root.viewFile()
        }
        Keys.onEnterPressed: {
            if (d.hasCurrent)
                root.viewFile()
        }

        delegate: Rectangle {
            id: photoCell

            required property int index
            required property var model

            width: grid.cellWidth
            height: grid.cellHeight
            color: grid.currentIndex === index ? "#0D98DA" : index % 2 === 0 ? "#E7F5FB" : "white"

            Item {
                id: square

                objectName: "photoSquare"
                width: grid.cellWidth
                height: grid.cellWidth

                ImageItem {
                    anchors.centerIn: parent
                    maxWidth: parent.width - 6
                    maxHeight: parent.height - 6
                    usePredefinedSize: false
                    imageSource: photoCell.model.photo ? photoCell.model.photo : new ArrayBuffer(0)
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        grid.currentIndex = photoCell.index
                        grid.forceActiveFocus()
                        root.photoClicked()
                    }
                    onDoubleClicked: {
                        grid.currentIndex = photoCell.index
                        root.viewFile()
                        root.photoDoubleClicked()
                    }
                }
            }

            Rectangle {
                objectName: "commentBox"
                anchors.top: square.bottom
                width: grid.cellWidth
                height: 40
                visible: photoCell.model.type === 1
                color: "transparent"
                border.width: 0.5
                border.color: "#F5F5F5"

                Text {
                    readonly property string comment: photoCell.model.comment ? String(photoCell.model.comment) : ""

                    objectName: "commentText"
                    anchors.fill: parent
                    anchors.margins: 2
                    textFormat: Text.PlainText
                    text: comment !== "" ? comment : "      " + qsTr("comment")
                    color: comment !== "" ? "#434a54" : "#E8E8E8"
                    font.italic: comment === ""
                    wrapMode: Text.Wrap
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 10
                    maximumLineCount: 4
                    elide: Text.ElideRight
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        grid.currentIndex = photoCell.index
                        root.commentClicked()
                    }
                    onDoubleClicked: root.commentDoubleClicked()
                }
            }
        }

        Components.DropArea {
            objectName: "photosDropArea"
            anchors.fill: parent
            dragAccepted: d.addEnabled
            onFileDropped: function(fileName, fileData) { root.tableModel.addPhoto(fileName, fileData) }
            onError: function(errorText) { root.error(errorText) }
        }
    }

    TablePager {
        objectName: "photosPager"
        Layout.fillWidth: true
        table: root
        columnsEnabled: false
        searchEnabled: false
        exportEnabled: false
        isHttpModel: true
    }

    Connections {
        target: root.tableModel
        ignoreUnknownSignals: true

        function onError(text) {
            root.error(text)
        }

        function onFileAdded(id) {
            Tracker.itemCreateTriggered(root, "Picture", id)
        }
    }

    FileOpenDialog {
        id: openDialog

        nameFilters: [qsTr("Images (*.jpg *.jpeg *.png)")]
        onAccepted: root.tableModel.addLocalPhoto(fileName)
    }

    FileSaveDialog {
        id: saveDialog

        property string photoId

        onAccepted: root.tableModel.savePhoto(photoId, fileName)
    }

    Dialogs.DeleteDialog {
        id: deleteDialog

        objectName: "deletePhotoDialog"
        parent: Controls.Overlay.overlay
        onAccepted: root.tableModel.removeRow(grid.currentIndex)
    }

    Components.Popup {
        id: cameraPopup

        objectName: "cameraPopup"
        parent: Controls.Overlay.overlay
        anchors.centerIn: parent
        modal: true
        closeButtonVisible: true
        width: Math.min(800, parent ? parent.width : 800)
        height: Math.min(650, parent ? parent.height : 650)

        onAboutToShow: {
            if (!cameraLoader.item)
                cameraLoader.setSource(root.cameraSource)
            root.popupOpened(true, width, height)
        }
        onAboutToHide: {
            root.popupOpened(false, 0, 0)
            grid.forceActiveFocus()
        }

        contentItem: Loader {
            id: cameraLoader
        }

        Connections {
            target: cameraLoader.item
            ignoreUnknownSignals: true

            function onSavePhoto(fileName, fileData) {
                root.tableModel.addPhoto(fileName, fileData)
                cameraPopup.close()
            }
        }
    }
}
