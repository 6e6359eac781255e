import QtQuick
import QtQuick.Controls as Controls
import tms.utils 1.0

// The modal popup in which the pages show one file of a record at a time: the
// file viewer with a row of tools over its top edge (zoom, turn, print, open in
// a window and, where the page allows editing, the image edit tools).
Popup {
    id: root

    property alias viewerController: viewer.viewerController
    property alias enableEditing: viewer.enableEditing
    readonly property alias viewer: viewer
    // Whose popupOpened hears of the popup's size; by default the nearest item
    // around the one that made the popup that declares it.
    property QtObject sizeReceiver: null
    readonly property alias contrastSlider: contrastSlider
    readonly property alias brightnessSlider: brightnessSlider
    readonly property alias greySlider: greySlider
    readonly property alias brushSlider: brushSlider
    readonly property alias zoomList: zoomList
    // What the controller delivered last: the bytes and name a window opens with.
    readonly property var keptData: d.keptData
    readonly property string keptName: d.keptName

    signal error(var text)

    function showFile(fileData, fileName) {
        viewerController.viewFile(fileData, fileName)
        open()
        viewer.forceActiveFocus()
    }

    function viewFile(fileName) {
        preloadFileViewer(fileName)
        viewerController.viewFile()
    }

    function preloadFileViewer(fileName) {
        viewer.preloadFileViewer(fileName)
        open()
        viewer.forceActiveFocus()
    }

    function resetPanel() {
        brightnessSlider.value = 0
        d.brightnessOpen = false
        viewer.imageBrightness = 0
        contrastSlider.value = 0
        d.contrastOpen = false
        viewer.imageContrast = 0
        viewer.imageGrayscale = false
        viewer.eraseTool = false
        viewer.headerMargin = 0
        greySlider.value = 0
        brushSlider.value = 18
    }

    modal: true
    focus: true
    clip: true
    // The viewer keeps its own margins: the popup adds none, so it is as large as the view.
    padding: 0
    leftPadding: 0
    rightPadding: 0
    topPadding: 0
    bottomPadding: 0
    closeButtonVisible: !viewer.isEditMode
    width: viewer.implicitWidth
    height: viewer.implicitHeight
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0

    Component.onCompleted: {
        if (!sizeReceiver)
            sizeReceiver = d.declaringPopupOpened(root.parent)
        const overlay = Controls.Overlay.overlay
        if (overlay)
            root.parent = overlay
    }
    onAboutToShow: d.report(true)
    onAboutToHide: d.report(false)
    onWidthChanged: {
        if (visible)
            d.report(true)
    }
    onHeightChanged: {
        if (visible)
            d.report(true)
    }
    onClosed: viewer.imageRotation = 0

    QtObject {
        id: d

        property var keptData
        property string keptName
        property bool contrastOpen: false
        property bool brightnessOpen: false
        readonly property bool showing: !viewer.loading
        readonly property bool editing: showing && viewer.isEditMode
        readonly property bool eraserClickable: viewer.imageBrightness === 0 && viewer.imageContrast === 0
                                                && !viewer.imageGrayscale

        function declaringPopupOpened(item) {
            let candidate = item
            while (candidate && typeof candidate.popupOpened !== "function")
                candidate = candidate.parent
            return candidate || null
        }

        function report(opened) {
            if (!root.sizeReceiver || typeof root.sizeReceiver.popupOpened !== "function")
                return
            if (opened)
                root.sizeReceiver.popupOpened(true, root.width, root.height)
            else
                root.sizeReceiver.popupOpened(false, 0, 0)
        }

        // Contrast and brightness share one place under the row.
        function toggleSlider(contrast) {
            if (contrast) {
                contrastOpen = !contrastOpen
                brightnessOpen = false
            } else {
                brightnessOpen = !brightnessOpen
                contrastOpen = false
            }
            viewer.eraseTool = false
            viewer.headerMargin = contrastOpen || brightnessOpen ? 25 : 0
        }
    }

    // A child of the popup's own content item, beside the base popup's close button.
    FileViewer {
        id: viewer

        objectName: "fileViewer"
        width: implicitWidth
        height: implicitHeight
        onError: function(text) {
            root.close()
            root.error(text)
        }
        onLoadingChanged: {
            if (loading)
                root.resetPanel()
        }
        onSaved: {
            viewer.isEditMode = false
            root.resetPanel()
        }
    }

    Connections {
        target: viewer.viewerController

        function onShowFile(fileName, fileData) {
            d.keptData = fileData
            d.keptName = fileName
        }

        function onError(errorText) {
            root.error(errorText)
        }
    }

    // A picture of the tool row.
    component Tool: Image {
        signal clicked()

        width: 17
        height: 17

        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: parent.clicked()
        }
    }

    // Where a panel hanging under a tool starts: centred under it, but never out
    // past the popup's right edge.
    function panelX(tool, panelWidth) {
        const centred = (tool.width - panelWidth) / 2
        return Math.min(centred, viewer.width - 5 - panelWidth - toolRow.x - tool.x)
    }

    component PanelSlider: Controls.Slider {
        width: 240
        from: -255
        to: 255
        stepSize: 1
        value: 0
    }

    Row {
        id: toolRow

        objectName: "fileToolRow"
        parent: viewer
        z: 5
        anchors.top: parent ? parent.top : undefined
        anchors.right: parent ? parent.right : undefined
        anchors.topMargin: 3
        anchors.rightMargin: 20
        spacing: 3

        ComboBox {
            id: zoomList

            objectName: "zoomList"
            width: 100
            height: 17
            visible: viewer.imageScaleEnabled
            model: ["50%", "75%", "100%", "150%", "200%", "300%", "400%"]
            currentIndex: 2
            onActivated: function(index) {
                viewer.imageScale = Number(textAt(index).slice(0, -1)) / 100
            }
            background: Item {}
            contentItem: Text {
                rightPadding: 5
                text: zoomList.displayText
                font.pixelSize: 12
                horizontalAlignment: Text.AlignRight
                verticalAlignment: Text.AlignVCenter
            }
            indicator: Image {
                x: zoomList.width - width
                anchors.verticalCenter: parent.verticalCenter
                width: 17
                height: 17
                source: "qrc:/images/arrow.png"
                rotation: zoomList.down ? 180 : 0
            }

            Connections {
                target: viewer

                function onImageScaleChanged() {
                    zoomList.currentIndex = zoomList.find(Math.round(viewer.imageScale * 100) + "%")
                }
            }

            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }
        }

        Tool {
            objectName: "rotateRightTool"
            source: "qrc:/images/rotate_right.png"
            visible: viewer.imageRotationEnabled
            onClicked: viewer.imageRotation += 90
        }

        Tool {
            objectName: "rotateLeftTool"
            source: "qrc:/images/rotate_left.png"
            visible: viewer.imageRotationEnabled
            onClicked: viewer.imageRotation -= 90
        }

        Tool {
            objectName: "printTool"
            source: "qrc:/images/print.png"
            visible: PrintHelper.printerAvailable && d.showing && viewer.printEnabled && !viewer.isEditMode
            opacity: PrintHelper.printEnabled ? 1 : 0.5
            onClicked: {
                if (PrintHelper.printEnabled)
                    PrintHelper.printFile(viewer.fileData)
            }
        }

        Tool {
            objectName: "expandTool"
            source: "qrc:/images/expand_window.png"
            visible: d.showing && viewer.expandEnabled && !viewer.isEditMode
            onClicked: {
                WindowFactory.fileWindow(d.keptData, d.keptName, viewer.imageRotation)
                root.close()
            }
        }

        Tool {
            id: contrastTool

            objectName: "contrastTool"
            source: "qrc:/images/contrast.png"
            visible: d.editing && viewer.imageContrastEnabled
            onClicked: d.toggleSlider(true)

            PanelSlider {
                id: contrastSlider

                objectName: "contrastSlider"
                x: root.panelX(parent, width)
                y: parent.height + 5
                visible: d.contrastOpen
                onMoved: viewer.imageContrast = value
            }
        }

        Tool {
            objectName: "brightnessTool"
            source: "qrc:/images/brightness.png"
            visible: d.editing && viewer.imageBrightnessEnabled
            onClicked: d.toggleSlider(false)

            PanelSlider {
                id: brightnessSlider

                objectName: "brightnessSlider"
                x: root.panelX(parent, width)
                y: parent.height + 5
                visible: d.brightnessOpen
                onMoved: viewer.imageBrightness = value
            }
        }

        Tool {
            objectName: "grayscaleTool"
            source: "qrc:/images/grayscale.png"
            visible: d.editing && viewer.imageGrayscaleEnabled
            onClicked: {
                viewer.imageGrayscale = !viewer.imageGrayscale
                viewer.eraseTool = false
            }
        }

        Tool {
            objectName: "cropTool"
            source: "qrc:/images/crop.png"
            visible: d.editing && viewer.imageCropEnabled
            onClicked: {
                if (!viewer.eraseTool)
                    viewer.crop()
                viewer.eraseTool = false
            }
        }

        Button {
            id: eraseTool

            objectName: "eraseTool"
            width: 20
            height: 20
            implicitHeight: 20
            padding: 0
            leftPadding: 0
            rightPadding: 0
            topPadding: 0
            bottomPadding: 0
            flat: !viewer.eraseTool
            visible: d.editing && viewer.imageEraseEnabled
            contentItem: Image {
                source: "qrc:/images/erase.png"
                fillMode: Image.Pad
                horizontalAlignment: Image.AlignHCenter
                verticalAlignment: Image.AlignVCenter
            }
            toolTipText: d.eraserClickable ? "" : qsTr("Please save current changes first")
            onClicked: {
                if (!d.eraserClickable)
                    return
                viewer.eraseTool = !viewer.eraseTool
                d.contrastOpen = false
                d.brightnessOpen = false
                viewer.headerMargin = viewer.eraseTool ? 50 : 0
            }

            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }

            Row {
                objectName: "eraserPanel"
                x: root.panelX(parent, width)
                y: parent.height + 5
                spacing: 5
                visible: viewer.eraseTool

                Column {
                    PanelSlider {
                        id: greySlider

                        objectName: "greySlider"
                        onMoved: {
                            const grey = (255 + value) / 510
                            viewer.eraseColor = Qt.rgba(grey, grey, grey, 1)
                        }
                    }

                    PanelSlider {
                        id: brushSlider

                        objectName: "brushSlider"
                        from: 6
                        to: 30
                        value: 18
                        onValueChanged: viewer.eraseSize = value
                    }
                }

                Rectangle {
                    objectName: "brushPreview"
                    anchors.verticalCenter: parent.verticalCenter
                    width: viewer.eraseSize
                    height: viewer.eraseSize
                    color: viewer.eraseColor
                    border.width: 1
                    border.color: "lightgray"
                }
            }
        }

        Tool {
            objectName: "approveTool"
            source: "qrc:/images/approve.png"
            visible: d.editing
            opacity: viewer.saving ? 0.5 : 1
            onClicked: {
                if (viewer.saving)
                    return
                if (!viewer.save())
                    root.error(qsTr("The edited picture cannot be saved in this file's format."))
            }
        }

        Tool {
            objectName: "discardTool"
            source: "qrc:/images/disapprove.png"
            visible: d.editing
            onClicked: {
                viewer.isEditMode = false
                viewer.restore()
                root.resetPanel()
            }
        }

        Tool {
            objectName: "editTool"
            source: "qrc:/images/edit.png"
            visible: d.showing && viewer.editModeEnabled
            onClicked: {
                root.resetPanel()
                viewer.isEditMode = !viewer.isEditMode
            }
        }
    }
}
