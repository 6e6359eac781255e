import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.controllers 1.0
import tms.items 1.0
import tms.utils 1.0
import "qrc:/qml/pages" as Pages

// Shows one file of a record and steps through the record's files: a PDF in the
// PDF page, a still image that zooms, scrolls and can be edited in place, a GIF
// as an animation and anything else as an error page. It draws no tool row: the
// popup around it writes the tool properties and reads the per-file switches.
Item {
    id: root

    property var fileData
    property alias fileName: nameLabel.text
    readonly property bool loading: d.loading
    property real imageScale: 1
    property int imageRotation: 0
    property int imageBrightness: 0
    property real imageContrast: 0
    property bool imageGrayscale: false
    property bool imageScaleEnabled: true
    property bool imageRotationEnabled: false
    property bool imageGrayscaleEnabled: false
    property bool imageCropEnabled: false
    property bool imageBrightnessEnabled: false
    property bool imageContrastEnabled: false
    property bool imageEraseEnabled: false
    property bool expandEnabled: true
    property bool printEnabled: true
    property bool editModeEnabled: false
    property bool enableEditing: false
    property bool isEditMode: false
    property bool eraseTool: false
    property color eraseColor: "gray"
    property int eraseSize: 18
    property int headerMargin: 0
    property alias viewerController: controller
    // An upload of the edited picture is under way.
    readonly property bool saving: d.saving
    // The view now in the content slot (null while there is none).
    readonly property alias view: content.item

    signal error(string text)
    signal loaded()
    // The edited picture has been stored; it is now the picture's base.
    signal saved()

    function preloadFileViewer(fileName) {
        d.setTools(false)
        nameLabel.text = qsTr("Loading...")
        d.loading = true
        d.saving = false
        content.sourceComponent = null
        const name = fileName === undefined || fileName === null ? "" : String(fileName)
        d.select(FileConverter.fileType(name, new ArrayBuffer(0)) === FileConverter.PDF ? pdfView : imageView)
    }

    function viewFile(fileData, fileName) {
        if (fileData === undefined) {
            root.error(qsTr("The file is corrupted!"))
            return
        }
        const name = fileName === undefined || fileName === null ? "" : String(fileName)
        root.fileData = fileData
        nameLabel.text = name
        d.loading = false
        d.saving = false
        root.isEditMode = false
        root.imageGrayscale = false
        switch (FileConverter.fileType(name, fileData)) {
        case FileConverter.PDF:
            d.setSwitches(false, true, true)
            d.select(pdfView)
            content.item.loadData(fileData)
            break
        case FileConverter.BMP:
        case FileConverter.JPEG:
        case FileConverter.PNG:
        case FileConverter.TIF:
            d.setSwitches(true, true, true)
            d.select(imageView)
            content.item.imageItem.imageSource = fileData
            // Only a picture that can be written back again is offered for editing.
            root.editModeEnabled = content.item.imageItem.writable()
            break
        case FileConverter.GIF:
            d.setSwitches(false, true, false)
            d.select(animatedView)
            content.item.source = "data:image/gif;base64," + FileConverter.toBase64(fileData)
            break
        default:
            d.setSwitches(false, false, false)
            d.select(errorView)
            content.item.showError(name, qsTr("Unsupported type of file!"))
            break
        }
        root.editModeEnabled = root.editModeEnabled && root.enableEditing
        root.loaded()
    }

    // Sends the edited picture in place of the file on screen; the edits become
    // the picture's base once the upload has been stored (saved()). Returns false,
    // sending nothing, when the picture cannot be written in its format.
    function save() {
        const item = d.imageItem()
        if (!item)
            return false
        const bytes = item.toByteArray()
        if (bytes.byteLength === 0)
            return false
        d.saving = true
        controller.updateFile(bytes, nameLabel.text !== "" ? nameLabel.text : item.format())
        return true
    }

    function crop() {
        const view = d.imageView()
        if (!view || !view.selection)
            return
        const s = view.selection
        const r = view.wrapper.mapToItem(view.imageItem, s.x, s.y, s.width, s.height)
        view.imageItem.cropByArea(Qt.rect(Math.round(r.x), Math.round(r.y), Math.round(r.width), Math.round(r.height)))
        d.createSelection()
    }

    function restore() {
        const item = d.imageItem()
        if (item)
            item.restoreImage()
    }

    function enableEditMode() {
        const item = d.imageItem()
        if (item)
            item.saveState()
        d.createSelection()
    }

    function disableEditMode() {
        root.restore()
        d.hideSelection()
    }

    implicitWidth: column.implicitWidth + 30
    implicitHeight: column.implicitHeight + 30
    focus: true

    onIsEditModeChanged: isEditMode ? enableEditMode() : disableEditMode()
    onEraseToolChanged: eraseTool ? d.hideSelection() : d.createSelection()

    Keys.onLeftPressed: controller.movePrev()
    Keys.onRightPressed: controller.moveNext()

    FilesViewerController {
        id: controller

        onShowFile: function(fileName, fileData) { root.viewFile(fileData, fileName) }
        onUpdated: function(index) {
            if (!d.saving)
                return
            d.saving = false
            const item = d.imageItem()
            if (item)
                item.applyChanges()
            root.saved()
        }
        onError: function(errorText) { d.saving = false }
    }

    QtObject {
        id: d

        property bool loading: false
        property bool saving: false

        function setTools(on) {
            root.imageRotationEnabled = on
            root.imageScaleEnabled = on
            root.imageGrayscaleEnabled = on
            root.imageCropEnabled = on
            root.imageBrightnessEnabled = on
            root.imageContrastEnabled = on
            root.imageEraseEnabled = on
        }

        function setSwitches(tools, expand, print) {
            setTools(tools)
            root.expandEnabled = expand
            root.printEnabled = print
            root.editModeEnabled = false
        }

        // Keeps the view that is there already.
        function select(component) {
            if (content.sourceComponent !== component)
                content.sourceComponent = component
        }

        function imageView() {
            return content.sourceComponent === imageView && content.item ? content.item : null
        }

        function imageItem() {
            const view = d.imageView()
            return view ? view.imageItem : null
        }

        // The selection over the whole picture, made on first use.
        function createSelection() {
            const view = d.imageView()
            if (!root.isEditMode || !view)
                return
            const s = view.ensureSelection()
            const item = view.imageItem
            s.width = item.width
            s.height = item.height
            s.x = item.x
            s.y = item.y
            s.imageX = item.x
            s.imageY = item.y
            s.imageWidth = item.width
            s.imageHeight = item.height
            s.visible = true
        }

        // A zoom, a turn, a crop or a resize starts the selection over.
        function keepSelection() {
            if (!root.eraseTool)
                createSelection()
        }

        function hideSelection() {
            const view = d.imageView()
            if (view && view.selection)
                view.selection.visible = false
        }

        function zoom(wheel) {
            const scale = root.imageScale
            if (wheel.angleDelta.y > 0) {
                if (scale < 4)
                    root.imageScale = scale + (scale < 1 ? 0.25 : scale < 2 ? 0.5 : 1)
            } else if (scale > 0.5) {
                root.imageScale = scale - (scale <= 1 ? 0.25 : scale <= 2 ? 0.5 : 1)
            }
        }
    }

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: 15
        spacing: 0

        RowLayout {
            Layout.minimumWidth: 100
            Layout.minimumHeight: 20
            Layout.fillWidth: true
            spacing: 5

            Label {
                id: nameLabel

                objectName: "fileNameLabel"
                Layout.maximumWidth: Math.min(implicitWidth, content.slotWidth)
                textFormat: Text.PlainText
                elide: Text.ElideRight
                rightPadding: root.loading ? 0 : root.imageRotationEnabled ? 80 : 40
            }

            Controls.BusyIndicator {
                objectName: "loadingIndicator"
                Layout.preferredWidth: 25
                Layout.preferredHeight: 25
                running: root.loading
                visible: running
            }

            Item {
                Layout.fillWidth: true
            }
        }

        Loader {
            id: content

            objectName: "fileContent"
            Layout.topMargin: root.headerMargin
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: slotWidth
            Layout.preferredHeight: slotHeight

            // The view's own size; 800 x 600 while there is none.
            readonly property real slotWidth: item ? item.implicitWidth : 800
            readonly property real slotHeight: item ? item.implicitHeight : 600

            // The previous and next zones, a fifth of the view wide at its edges.
            StepZone {
                objectName: "previousZone"
                anchors.left: parent.left
                iconName: "previous"
                available: controller.prevVisible
                onStep: controller.movePrev()
            }

            StepZone {
                objectName: "nextZone"
                anchors.right: parent.right
                iconName: "next"
                available: controller.nextVisible
                onStep: controller.moveNext()
            }
        }
    }

    component StepZone: Item {
        id: zone

        property string iconName
        property bool available: false
        readonly property alias button: button

        signal step()

        z: 2
        width: content.slotWidth / 5
        height: content.slotHeight
        anchors.verticalCenter: parent.verticalCenter
        enabled: !root.isEditMode

        HoverHandler {
            id: hover
        }

        Rectangle {
            id: button

            objectName: zone.objectName + "Button"
            anchors.centerIn: parent
            width: 40
            height: 40
            radius: 20
            color: "deepskyblue"
            visible: controller.showButtons && zone.available && hover.hovered

            Controls.Button {
                anchors.centerIn: parent
                width: 25
                height: 25
                padding: 0
                flat: true
                focusPolicy: Qt.NoFocus
                icon.name: zone.iconName
                icon.color: "white"
                icon.width: 25
                icon.height: 25
                background: null
            }

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: {
                    flash.restart()
                    zone.step()
                }
            }

            SequentialAnimation {
                id: flash

                ColorAnimation { target: button; property: "color"; to: "lightskyblue"; duration: 200 }
                ColorAnimation { target: button; property: "color"; to: "deepskyblue"; duration: 200 }
            }
        }
    }

    Component {
        id: imageView

        Flickable {
            id: flick

            readonly property alias imageItem: imageItem
            readonly property alias wrapper: wrapper
            property Item selection: null

            // The crop area over the picture, made the first time and then kept.
            function ensureSelection() {
                if (!selection)
                    selection = cropArea.createObject(wrapper, { "z": 3 })
                return selection
            }

            objectName: "imageView"
            implicitWidth: Math.max(imageItem.width / root.imageScale, 800)
            implicitHeight: Math.max(imageItem.height / root.imageScale, 600)
            contentWidth: wrapper.width
            contentHeight: wrapper.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            flickableDirection: Flickable.AutoFlickIfNeeded
            interactive: !eraser.pressed
            Controls.ScrollIndicator.vertical: Controls.ScrollIndicator { width: 5 }
            Controls.ScrollIndicator.horizontal: Controls.ScrollIndicator { height: 5 }

            Item {
                id: wrapper

                width: Math.max(flick.width, imageItem.width)
                height: Math.max(flick.height, imageItem.height)

                MouseArea {
                    objectName: "wheelArea"
                    anchors.fill: parent
                    z: 1
                    acceptedButtons: Qt.NoButton
                    onWheel: function(wheel) {
                        if (wheel.modifiers & Qt.ControlModifier)
                            d.zoom(wheel)
                        else
                            wheel.accepted = false
                    }
                }

                ImageItem {
                    id: imageItem

                    objectName: "imageItem"
                    anchors.centerIn: parent
                    z: root.eraseTool ? 4 : 0
                    usePredefinedSize: false
                    scale: root.imageScale
                    rotation: root.imageRotation
                    grayscale: root.imageGrayscale
                    brightness: root.imageBrightness
                    contrast: root.imageContrast
                    onGrayscaleChanged: root.imageGrayscale = grayscale
                    onXChanged: d.keepSelection()
                    onYChanged: d.keepSelection()
                    onWidthChanged: d.keepSelection()
                    onHeightChanged: d.keepSelection()

                    MouseArea {
                        id: eraser

                        objectName: "eraserArea"
                        anchors.fill: parent
                        enabled: root.eraseTool
                        hoverEnabled: true
                        cursorShape: Qt.BlankCursor
                        onPressed: function(mouse) {
                            imageItem.startErase()
                            imageItem.erase(mouse.x, mouse.y, root.eraseSize, root.eraseColor)
                        }
                        onPositionChanged: function(mouse) {
                            if (pressed)
                                imageItem.erase(mouse.x, mouse.y, root.eraseSize, root.eraseColor)
                        }

                        Rectangle {
                            objectName: "eraserOutline"
                            x: eraser.mouseX - width / 2
                            y: eraser.mouseY - height / 2
                            width: root.eraseSize
                            height: root.eraseSize
                            color: "transparent"
                            border.width: 2
                            border.color: "lightgray"
                            visible: eraser.enabled && eraser.containsMouse
                        }
                    }
                }
            }
        }
    }

    Component {
        id: cropArea

        ImageCropArea {
            objectName: "cropSelection"
        }
    }

    Component {
        id: animatedView

        Flickable {
            readonly property alias picture: picture
            property alias source: picture.source

            objectName: "animatedView"
            implicitWidth: Math.max(picture.implicitWidth, 800)
            implicitHeight: Math.max(picture.implicitHeight, 600)
            contentWidth: Math.max(width, picture.width)
            contentHeight: Math.max(height, picture.height)
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            AnimatedImage {
                id: picture

                objectName: "animatedImage"
                anchors.centerIn: parent
            }
        }
    }

    Component {
        id: pdfView

        Pages.PdfViewPage {
            objectName: "pdfView"
        }
    }

    Component {
        id: errorView

        ErrorPage {
            objectName: "errorView"
        }
    }
}
