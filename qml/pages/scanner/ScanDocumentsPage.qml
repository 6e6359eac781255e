import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.models 1.0
import tms.items 1.0
import tms.enums 1.0
import "qrc:/qml/components" as C
import "qrc:/qml/components/tooltip" as Tips

// The Scan Documents window: scans paper through the chosen scanner, lets the user
// put the pages in order, turn and drop them, and attaches them as one PDF to the
// files of an order, driver, truck, trailer, claim, ticket, accident or
// maintenance record. Everything but the gestures is the scanner model's.
C.Page {
    id: root

    readonly property alias scannerModel: scanner
    readonly property alias orientation: orientationItem
    readonly property alias settingsPopup: settingsPopup

    // Shows the row's page in the large view, turned as the user left it; no row
    // clears the view.
    function showRow(row) {
        if (row < 0 || row >= scanner.rowCount()) {
            largeView.imageSource = new ArrayBuffer(0)
            largeView.rotation = 0
            largeView.hasImage = false
            return
        }
        const index = scanner.index(row, 0)
        largeView.imageSource = scanner.data(index, Scanner.OriginImageRole)
        largeView.rotation = scanner.data(index, Scanner.RotationRole) - orientationItem.angle
        largeView.hasImage = true
    }

    // Turns the current page by a quarter (step 90 or -90).
    function turnCurrent(step) {
        const row = pageList.currentIndex
        if (row < 0 || row >= scanner.rowCount())
            return
        const index = scanner.index(row, 0)
        const rotation = scanner.data(index, Scanner.RotationRole) + step
        scanner.setData(index, rotation, Scanner.RotationRole)
        largeView.rotation = rotation - orientationItem.angle
    }

    title: qsTr("Scan Documents")
    analyticsName: "Scan Documents"
    minimumWidth: 600
    minimumHeight: 500
    preferredWidth: 860
    preferredHeight: 700
    enabled: scanner !== null && scanner.readyToScan

    C.MessageNotifier {
        id: notifier

        objectName: "notifier"
    }

    ScannerModel {
        id: scanner

        onError: function(text) { notifier.showError(text) }
        onMessage: function(text) { notifier.showMessage(text) }
        onWarning: function(text) { notifier.showWarning(text) }
        onImgChanged: {
            pageList.currentIndex = pageList.count - 1
            // The last row may be current already (a page removed after it was shown).
            root.showRow(pageList.currentIndex)
        }
    }

    // Once the page shows, the page converter is made ready while the user scans.
    Timer {
        interval: 300
        running: true
        onTriggered: scanner.prepareSubmit()
    }

    C.OrientationItem {
        id: orientationItem

        onAngleChanged: root.showRow(pageList.currentIndex)
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            id: panel

            objectName: "controlPanel"
            Layout.fillHeight: true
            Layout.preferredWidth: 300
            color: "#374486"

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 10

                Caption { text: qsTr("Scanner") }
                RowLayout {
                    Layout.fillWidth: true

                    C.ComboBox {
                        id: scannerBox

                        objectName: "scannerBox"
                        Layout.fillWidth: true
                        model: scanner.scannersModel
                        bindingTarget: scanner
                        bindingProperty: "scannerIdx"
                    }
                    C.Button {
                        objectName: "settingsButton"
                        icon.name: "config"
                        enabled: scannerBox.actualValue >= 0
                        onClicked: settingsPopup.open()
                    }
                }

                Caption { text: qsTr("Source") }
                C.ComboBox {
                    objectName: "sourceBox"
                    Layout.fillWidth: true
                    model: scanner.sourcesModel
                    bindingTarget: scanner
                    bindingProperty: "source"
                }

                Caption { text: qsTr("Scan To") }
                C.ComboBox {
                    id: scanToBox

                    objectName: "scanToBox"
                    Layout.fillWidth: true
                    model: scanner.scanToModel
                    bindingTarget: scanner
                    bindingProperty: "table"
                }

                Caption {
                    visible: idField.visible
                    text: qsTr("ID*")
                }
                C.SearchTextField {
                    id: idField

                    objectName: "idField"
                    Layout.fillWidth: true
                    visible: scanner.table === idField.table
                    mandatory: true
                    table: scanToBox.actualValue !== undefined ? scanToBox.actualValue : ""
                    field: "id"
                    bindingTarget: scanner
                    bindingProperty: "id"
                }

                Caption {
                    visible: typeBox.visible
                    text: qsTr("Type")
                }
                C.ComboBox {
                    id: typeBox

                    objectName: "typeBox"
                    Layout.fillWidth: true
                    visible: scanner.table === "orders"
                    model: scanner.typeOrderFileModel
                    bindingTarget: scanner
                    bindingProperty: "typeOrderFile"
                }

                Controls.ScrollView {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    Controls.ScrollBar.horizontal.policy: Controls.ScrollBar.AlwaysOff

                    ListView {
                        id: pageList

                        objectName: "pageList"
                        model: scanner
                        currentIndex: -1
                        boundsBehavior: Flickable.StopAtBounds
                        onCurrentIndexChanged: root.showRow(currentIndex)

                        delegate: C.DraggableItem {
                            id: row

                            // Set while the handle holds the row, so the row's own
                            // mouse area lets the press through to the drag.
                            property bool dragged: false

                            objectName: "pageRow_" + index
                            draggedItemParent: pageList

                            onMoveItemRequested: (from, to) => {
                                const contentY = pageList.contentY
                                scanner.move(from, to, 1)
                                pageList.contentY = contentY
                            }
                            onItemReleased: row.dragged = false

                            Rectangle {
                                objectName: "pageRowBackground"
                                width: pageList.width
                                height: 210
                                color: pageList.currentIndex === index ? "#0D98DA"
                                     : rowArea.containsMouse ? "#47569F" : panel.color

                                MouseArea {
                                    id: rowArea

                                    anchors.fill: parent
                                    hoverEnabled: true
                                    propagateComposedEvents: true
                                    onPressed: mouse => { mouse.accepted = !row.dragged }
                                    onClicked: pageList.currentIndex = index
                                }

                                Image {
                                    objectName: "dragHandle"
                                    width: 20
                                    height: 20
                                    anchors.left: parent.left
                                    anchors.leftMargin: 5
                                    anchors.verticalCenter: parent.verticalCenter
                                    source: "qrc:/images/drawer.png"
                                    fillMode: Image.PreserveAspectFit

                                    MouseArea {
                                        anchors.fill: parent
                                        hoverEnabled: true
                                        cursorShape: Qt.OpenHandCursor
                                        onPressed: mouse => {
                                            row.dragged = true
                                            cursorShape = Qt.ClosedHandCursor
                                            mouse.accepted = false
                                        }
                                        onReleased: cursorShape = Qt.OpenHandCursor
                                        onExited: cursorShape = Qt.OpenHandCursor
                                    }
                                }

                                Item {
                                    id: thumbCell

                                    anchors.fill: parent
                                    anchors.leftMargin: 30
                                    anchors.rightMargin: 30
                                    anchors.topMargin: 5
                                    anchors.bottomMargin: 5

                                    ImageItem {
                                        objectName: "pageThumb"
                                        anchors.centerIn: parent
                                        usePredefinedSize: false
                                        maxWidth: thumbCell.width
                                        maxHeight: thumbCell.height
                                        rotation: model.rotation
                                        imageSource: model.thumb ? model.thumb : new ArrayBuffer(0)
                                    }
                                }

                                Image {
                                    objectName: "removeButton"
                                    width: 20
                                    height: 20
                                    anchors.right: parent.right
                                    anchors.rightMargin: 5
                                    anchors.verticalCenter: parent.verticalCenter
                                    source: "qrc:/images/close_white.png"
                                    fillMode: Image.PreserveAspectFit

                                    MouseArea {
                                        anchors.fill: parent
                                        onClicked: {
                                            if (pageList.currentIndex === index)
                                                pageList.currentIndex = -1
                                            scanner.remove(index)
                                        }
                                    }
                                }
                            }
                        }
                    }
                }

                C.Button {
                    objectName: "scanButton"
                    Layout.fillWidth: true
                    highlighted: true
                    text: qsTr("Scan")
                    enabled: scannerBox.actualValue >= 0 && scanner.scanButtonEnabled
                    onClicked: scanner.scanPage()
                }
                C.Button {
                    objectName: "submitButton"
                    Layout.fillWidth: true
                    highlighted: true
                    text: qsTr("Submit")
                    enabled: pageList.count > 0 && scanner.idAcceptable && scanner.submitButtonEnabled
                    onClicked: scanner.submitScan()
                }
            }
        }

        Item {
            id: viewArea

            objectName: "viewArea"
            Layout.fillWidth: true
            Layout.fillHeight: true

            ImageItem {
                id: largeView

                // A quarter turn lays the page on its side: its bounds swap.
                readonly property bool upright: largeView.rotation % 180 === 0
                // Set with the picture: the view shows a page.
                property bool hasImage: false

                objectName: "largeView"
                anchors.centerIn: parent
                usePredefinedSize: false
                maxWidth: upright ? viewArea.width : viewArea.height
                maxHeight: upright ? viewArea.height : viewArea.width
            }

            Row {
                anchors.bottom: progressBar.top
                anchors.bottomMargin: 5
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 5
                visible: largeView.hasImage

                TurnButton {
                    objectName: "rotateRightButton"
                    icon.source: "qrc:/images/rotate_right.png"
                    tip: qsTr("Rotate Right")
                    onClicked: root.turnCurrent(90)
                }
                TurnButton {
                    objectName: "rotateLeftButton"
                    icon.source: "qrc:/images/rotate_left.png"
                    tip: qsTr("Rotate Left")
                    onClicked: root.turnCurrent(-90)
                }
            }

            Controls.ProgressBar {
                id: progressBar

                objectName: "progressBar"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                visible: scanner.progress !== -1
                height: visible ? implicitHeight : 0
                from: 0
                to: scanner.progressMaximum
                value: scanner.progress
            }
        }
    }

    C.Popup {
        id: settingsPopup

        objectName: "settingsPopup"
        parent: Controls.Overlay.overlay
        x: Math.round((parent.width - width) / 2)
        y: Math.round((parent.height - height) / 2)
        width: 350
        height: 200
        modal: true
        closeButtonVisible: true
        onAboutToShow: bothSidesSwitch.checked = bothSidesSwitch.enabled && scanner.activeScannerScanBothSides !== 0

        GridLayout {
            anchors.fill: parent
            anchors.topMargin: 20
            anchors.bottomMargin: 15
            columns: 2

            C.Label { text: qsTr("Color") }
            C.ComboBox {
                objectName: "colorBox"
                Layout.fillWidth: true
                model: scanner.scannerColorsModel
                bindingTarget: scanner
                bindingProperty: "activeScannerColor"
            }
            C.Label { text: qsTr("Resolution") }
            C.ComboBox {
                objectName: "resolutionBox"
                Layout.fillWidth: true
                model: scanner.scannerResolutionsModel
                bindingTarget: scanner
                bindingProperty: "activeScannerResolution"
            }
            C.Label { text: qsTr("Output Format") }
            C.ComboBox {
                objectName: "outputFormatBox"
                Layout.fillWidth: true
                model: scanner.scannerOutputFormatModel
                bindingTarget: scanner
                bindingProperty: "activeScannerOutputFormat"
            }
            C.Label {
                enabled: bothSidesSwitch.enabled
                text: qsTr("Scan both sides")
            }
            Controls.Switch {
                id: bothSidesSwitch

                objectName: "bothSidesSwitch"
                Layout.alignment: Qt.AlignRight
                enabled: scanner.source === "Feeder"
                onCheckedChanged: {
                    if (enabled)
                        scanner.activeScannerScanBothSides = checked ? 1 : 0
                }
            }
        }
    }

    // A caption of the control panel.
    component Caption: Text {
        font.pixelSize: 12
        color: "#FEFEFE"
    }

    // One of the two small round buttons that turn the shown page.
    component TurnButton: Controls.RoundButton {
        id: turnButton

        property string tip

        implicitWidth: Math.max(20, implicitContentWidth + leftPadding + rightPadding)
        implicitHeight: Math.max(20, implicitContentHeight + topPadding + bottomPadding)
        enabled: scanner.scanButtonEnabled

        Tips.ToolTip {
            visible: turnButton.hovered
            text: turnButton.tip
            delay: 2000
            timeout: 5000
        }
    }
}
