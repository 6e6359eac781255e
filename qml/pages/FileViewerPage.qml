import QtQuick
import QtQuick.Controls as Controls
import tms.items 1.0
import tms.utils 1.0
import "qrc:/qml/components" as C

// Shows one file in a window of its own: a PDF in the PDF viewer, a still image
// that can be zoomed, turned and printed, or an animated GIF. initialWidth and
// initialHeight tell the size the window should have (-1 until a PDF is shown).
C.Page {
    id: root

    property var fileData
    property real imageScale: 1
    property int imageRotation: 0
    property bool imageRotationEnabled: false
    property bool imageScaleEnabled: false
    property bool printEnabled: false
    property int initialWidth: -1
    property int initialHeight: -1
    property int fileType: 0
    readonly property alias view: viewLoader.item
    readonly property alias toolBar: toolBar
    readonly property alias zoomSelector: zoomSelector

    signal error(string text)
    signal loaded()

    function viewFile(data, fileName) {
        if (data === undefined) {
            root.error(qsTr("The file is corrupted!"))
            return
        }
        root.fileData = data
        switch (FileConverter.fileType(fileName, data)) {
        case FileConverter.PDF:
            root.initialWidth = 800
            root.initialHeight = 600
            d.setSwitches(false)
            root.fileType = d.pdf
            break
        case FileConverter.BMP:
        case FileConverter.JPEG:
        case FileConverter.PNG:
        case FileConverter.TIF:
            d.setSwitches(true)
            root.fileType = d.image
            break
        case FileConverter.GIF:
            d.setSwitches(false)
            root.fileType = d.animation
            break
        default:
            d.setSwitches(false)
            viewLoader.active = false
            root.error(qsTr("Unsupported type of file!"))
            return
        }
        root.loaded()
    }

    // Fits a still image of that size into the page; 1 when it fits already.
    function calculateImageScale(imageWidth, imageHeight) {
        if (root.width < imageWidth || root.height < imageHeight)
            root.imageScale = Math.min(root.width / imageWidth, root.height / imageHeight)
        else
            root.imageScale = 1
    }

    onWidthChanged: d.fitImage()
    onHeightChanged: d.fitImage()
    onImageScaleChanged: zoomSelector.currentIndex = zoomSelector.find(Math.round(root.imageScale * 100) + "%")

    QtObject {
        id: d

        readonly property int pdf: 1
        readonly property int image: 2
        readonly property int animation: 3

        function setSwitches(on) {
            root.imageRotationEnabled = on
            root.imageScaleEnabled = on
            root.printEnabled = on
        }

        function fitImage() {
            if (root.fileType === d.image && viewLoader.item)
                root.calculateImageScale(viewLoader.item.imageItem.width, viewLoader.item.imageItem.height)
        }

        // A wheel step away from the user (up) or toward the user.
        function zoomStep(up) {
            const scale = root.imageScale
            if (up && scale < 4)
                root.imageScale = scale + (scale < 1 ? 0.25 : scale < 2 ? 0.5 : 1)
            else if (!up && scale > 0.5)
                root.imageScale = scale - (scale <= 1 ? 0.25 : scale <= 2 ? 0.5 : 1)
        }
    }

    // A picture of the tool bar; takes clicks only while printing is ready.
    component ToolButton: Image {
        signal clicked()

        width: 17
        height: 17

        MouseArea {
            anchors.fill: parent
            enabled: PrintHelper.printEnabled
            cursorShape: Qt.PointingHandCursor
            onClicked: parent.clicked()
        }
    }

    // Control and the wheel zoom a still image; the plain wheel scrolls it.
    WheelHandler {
        target: null
        enabled: root.fileType === d.image
        acceptedModifiers: Qt.ControlModifier
        onWheel: function(event) {
            if (event.angleDelta.y !== 0)
                d.zoomStep(event.angleDelta.y > 0)
        }
    }

    Loader {
        id: viewLoader

        objectName: "fileView"
        anchors.centerIn: root.fileType === d.image ? parent : undefined
        anchors.fill: root.fileType === d.pdf ? parent : undefined
        sourceComponent: root.fileType === d.pdf ? pdfView
                       : root.fileType === d.image ? imageView
                       : root.fileType === d.animation ? animatedView : null
    }

    Component {
        id: pdfView

        PdfViewPage {
            showPrintButton: PrintHelper.printEnabled && PrintHelper.printerAvailable
            Component.onCompleted: loadData(root.fileData)
        }
    }

    Component {
        id: imageView

        Flickable {
            readonly property alias imageItem: imageItem

            implicitWidth: imageItem.width / root.imageScale > root.width ? imageItem.width / root.imageScale : root.width
            implicitHeight: imageItem.height / root.imageScale > root.height ? imageItem.height / root.imageScale : root.height
            width: Math.min(implicitWidth, root.width)
            height: Math.min(implicitHeight, root.height)
            clip: true
            contentWidth: imageItem.width
            contentHeight: imageItem.height
            Controls.ScrollIndicator.vertical: Controls.ScrollIndicator { width: 5 }
            Controls.ScrollIndicator.horizontal: Controls.ScrollIndicator { height: 5 }

            Item {
                width: Math.max(parent.width, imageItem.width)
                height: Math.max(parent.height, imageItem.height)

                // Inside the view, or the view would scroll on Control-wheel.
                WheelHandler {
                    target: null
                    acceptedModifiers: Qt.ControlModifier
                    onWheel: function(event) {
                        if (event.angleDelta.y !== 0)
                            d.zoomStep(event.angleDelta.y > 0)
                    }
                }

                ImageItem {
                    id: imageItem

                    objectName: "imageItem"
                    anchors.centerIn: parent
                    usePredefinedSize: false
                    rotation: root.imageRotation
                    scale: root.imageScale
                    imageSource: root.fileData
                    onImageChanged: root.calculateImageScale(width, height)
                }

            }
        }
    }

    Component {
        id: animatedView

        AnimatedImage {
            objectName: "animatedImage"
            source: "data:image/gif;base64," + FileConverter.toBase64(root.fileData)
        }
    }

    Rectangle {
        id: toolBar

        objectName: "fileToolBar"
        parent: Controls.Overlay.overlay
        anchors.top: parent ? parent.top : undefined
        anchors.right: parent ? parent.right : undefined
        anchors.topMargin: 5
        anchors.rightMargin: 20
        width: 175
        height: 23
        radius: 5
        color: "white"
        visible: root.visible && (root.printEnabled || root.imageScaleEnabled || root.imageRotationEnabled)
        opacity: toolBarHover.hovered || zoomSelector.hovered || zoomSelector.down ? 1 : 0.8

        HoverHandler {
            id: toolBarHover
        }

        Row {
            anchors.centerIn: parent
            spacing: 3

            C.ComboBox {
                id: zoomSelector

                objectName: "zoomSelector"
                width: 100
                height: 17
                visible: root.imageScaleEnabled
                hoverEnabled: true
                model: ["50%", "75%", "100%", "150%", "200%", "300%", "400%"]
                currentIndex: 2
                onActivated: function(index) {
                    root.imageScale = Number(textAt(index).slice(0, -1)) / 100
                }
                background: Item {}
                contentItem: Text {
                    rightPadding: 5
                    text: zoomSelector.displayText
                    font.pixelSize: 12
                    horizontalAlignment: Text.AlignRight
                    verticalAlignment: Text.AlignVCenter
                }
                indicator: Image {
                    x: zoomSelector.width - width
                    anchors.verticalCenter: parent.verticalCenter
                    width: 17
                    height: 17
                    source: "qrc:/images/arrow.png"
                    rotation: zoomSelector.down ? 180 : 0
                }

                HoverHandler {
                    cursorShape: Qt.PointingHandCursor
                }
            }

            ToolButton {
                objectName: "rotateRightButton"
                source: "qrc:/images/rotate_right.png"
                visible: root.imageRotationEnabled
                onClicked: root.imageRotation += 90
            }
            ToolButton {
                objectName: "rotateLeftButton"
                source: "qrc:/images/rotate_left.png"
                visible: root.imageRotationEnabled
                onClicked: root.imageRotation -= 90
            }
            ToolButton {
                objectName: "printButton"
                source: "qrc:/images/print.png"
                visible: PrintHelper.printerAvailable && root.printEnabled
                opacity: PrintHelper.printEnabled ? 1 : 0.5
                onClicked: PrintHelper.printFile(root.fileData)
            }
        }
    }
}
