import QtQuick

// The rectangle a user lays over a picture to choose what to crop to: dragged by
// its inside, resized by eight handles on its edges and corners. While the user
// drags it stays inside the picture (imageX, imageY, imageWidth, imageHeight) and
// at least minimumSize wide and high; geometry assigned from outside is taken as
// it is. Its x, y, width and height are the selection.
Rectangle {
    id: root

    property int rulerSize: 12
    property color rulerColor: "steelblue"
    property int minimumSize: 50
    property int imageX: 0
    property int imageY: 0
    property int imageWidth: 0
    property int imageHeight: 0

    width: 50
    height: 50
    color: "#154682A1"
    border.width: 2
    border.color: rulerColor

    QtObject {
        id: d

        // The upper bound after the lower one: a picture narrower than the
        // minimum gives a selection exactly as wide as the picture.
        function fixWidth() {
            if (root.width < root.minimumSize)
                root.width = root.minimumSize
            if (root.width > root.imageWidth)
                root.width = root.imageWidth
            if (root.x < root.imageX)
                root.x = root.imageX
            if (root.x + root.width > root.imageX + root.imageWidth)
                root.x = root.imageX + root.imageWidth - root.width
        }

        function fixHeight() {
            if (root.height < root.minimumSize)
                root.height = root.minimumSize
            if (root.height > root.imageHeight)
                root.height = root.imageHeight
            if (root.y < root.imageY)
                root.y = root.imageY
            if (root.y + root.height > root.imageY + root.imageHeight)
                root.y = root.imageY + root.imageHeight - root.height
        }

        // What each handle does with the pointer position in its own coordinates.
        // The left and top edges move the origin by what they take from the size.
        readonly property var actions: ({
            moveToLeft: function(dx, dy) {
                root.width = root.width - dx
                root.x = root.x + dx
                d.fixWidth()
            },
            moveToRight: function(dx, dy) {
                root.width = root.width + dx
                d.fixWidth()
            },
            moveToTop: function(dx, dy) {
                root.height = root.height - dy
                root.y = root.y + dy
                d.fixHeight()
            },
            moveToBottom: function(dx, dy) {
                root.height = root.height + dy
                d.fixHeight()
            },
            moveToLeftTop: function(dx, dy) {
                d.actions.moveToLeft(dx, dy)
                d.actions.moveToTop(dx, dy)
            },
            moveToLeftBottom: function(dx, dy) {
                d.actions.moveToLeft(dx, dy)
                d.actions.moveToBottom(dx, dy)
            },
            moveToRightTop: function(dx, dy) {
                d.actions.moveToRight(dx, dy)
                d.actions.moveToTop(dx, dy)
            },
            moveToRightBottom: function(dx, dy) {
                d.actions.moveToRight(dx, dy)
                d.actions.moveToBottom(dx, dy)
            }
        })
    }

    MouseArea {
        objectName: "cropMoveArea"
        anchors.fill: parent
        drag.target: root
        drag.smoothed: true
        drag.minimumX: 0
        drag.maximumX: root.imageX + root.imageWidth
        drag.minimumY: 0
        drag.maximumY: root.imageY + root.imageHeight
        onPositionChanged: {
            if (drag.active) {
                d.fixWidth()
                d.fixHeight()
            }
        }
    }

    Repeater {
        // Where each handle sits on the outline (0 left or top, 0.5 middle, 1 right or bottom).
        model: [
            { name: "left", px: 0, py: 0.5, axis: Drag.XAxis, action: "moveToLeft", cursor: Qt.SizeHorCursor },
            { name: "right", px: 1, py: 0.5, axis: Drag.XAxis, action: "moveToRight", cursor: Qt.SizeHorCursor },
            { name: "top", px: 0.5, py: 0, axis: Drag.YAxis, action: "moveToTop", cursor: Qt.SizeVerCursor },
            { name: "bottom", px: 0.5, py: 1, axis: Drag.YAxis, action: "moveToBottom", cursor: Qt.SizeVerCursor },
            { name: "topLeft", px: 0, py: 0, axis: Drag.XAndYAxis, action: "moveToLeftTop",
              cursor: Qt.SizeFDiagCursor },
            { name: "bottomLeft", px: 0, py: 1, axis: Drag.XAndYAxis, action: "moveToLeftBottom",
              cursor: Qt.SizeBDiagCursor },
            { name: "topRight", px: 1, py: 0, axis: Drag.XAndYAxis, action: "moveToRightTop",
              cursor: Qt.SizeBDiagCursor },
            { name: "bottomRight", px: 1, py: 1, axis: Drag.XAndYAxis, action: "moveToRightBottom",
              cursor: Qt.SizeFDiagCursor }
        ]

        Rectangle {
            id: handle

            required property var modelData

            objectName: "cropHandle_" + modelData.name
            x: root.width * modelData.px - width / 2
            y: root.height * modelData.py - height / 2
            width: root.rulerSize
            height: root.rulerSize
            color: root.rulerColor

            // What the handle's drag moves: the handle itself keeps to the outline.
            Item {
                id: dragProxy
            }

            MouseArea {
                anchors.fill: parent
                cursorShape: handle.modelData.cursor
                drag.target: dragProxy
                drag.axis: handle.modelData.axis
                onPositionChanged: function(mouse) {
                    if (!drag.active)
                        return
                    const action = d.actions[handle.modelData.action]
                    if (typeof action === "function")
                        action(mouse.x, mouse.y)
                }
                onReleased: {
                    dragProxy.x = 0
                    dragProxy.y = 0
                }
            }
        }
    }
}
