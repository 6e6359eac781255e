import QtQuick

// The delegate wrapper that lets the user drag a row of a vertical list view up or
// down. It lifts the row out of the list while it is dragged, marks the gap where
// it would land and asks its user to move the row (moveItemRequested); it never
// changes the list's model itself.
Item {
    id: root

    // The row's content; it lies above the drag area, so its controls keep their clicks.
    default property Item contentItem
    // Holds the content while it is dragged (the list view).
    property Item draggedItemParent
    // Starts and follows the drag; users may re-parent and resize it into a handle.
    property MouseArea dragArea: internalDragArea

    signal moveItemRequested(int from, int to)
    signal itemReleased()

    function requestMove() {
        const target = contentItemWrapper.Drag.target
        if (!target)
            return
        const from = index
        let to = target.dropIndex
        if (from < to)
            to -= 1
        if (from === to)
            return
        root.moveItemRequested(from, to)
    }

    width: contentItem ? contentItem.width : 0
    height: contentItem ? contentItem.height : 0
    // A model change during the drag must not destroy the dragged row.
    ListView.delayRemove: dragArea.drag.active

    onContentItemChanged: {
        if (contentItem)
            contentItem.parent = contentItemWrapper
    }

    Rectangle {
        id: contentItemWrapper

        objectName: "contentItemWrapper"
        // Always the content's size: the item itself collapses while the row is dragged.
        width: root.contentItem ? root.contentItem.width : 0
        height: root.contentItem ? root.contentItem.height : 0
        color: "transparent"
        Drag.active: root.dragArea.drag.active
        Drag.hotSpot.x: root.contentItem ? root.contentItem.width / 2 : 0
        Drag.hotSpot.y: root.contentItem ? root.contentItem.height / 2 : 0

        MouseArea {
            id: internalDragArea

            objectName: "dragArea"
            anchors.fill: parent
            drag.axis: Drag.YAxis
            drag.target: contentItemWrapper
            drag.smoothed: false
            // A list that can scroll must not take the drag over as a flick.
            preventStealing: true
        }
    }

    Connections {
        target: root.dragArea

        function onReleased() {
            if (root.dragArea.drag.active)
                root.requestMove()
            root.itemReleased()
        }
    }

    // The gap after this row: the lower half of this row and the upper half of the next.
    DraggableItemDropArea {
        dropIndex: index + 1
        anchors.left: parent.left
        anchors.right: parent.right
        y: parent.height / 2
        height: root.contentItem ? root.contentItem.height : 0
    }

    // The gap before the first row exists only on row 0.
    Loader {
        active: index === 0
        anchors.left: parent.left
        anchors.right: parent.right
        y: parent.height / 2 - height
        height: root.contentItem ? root.contentItem.height : 0

        sourceComponent: DraggableItemDropArea {
            dropIndex: 0
        }
    }

    states: State {
        name: "dragging"
        when: root.dragArea.drag.active

        ParentChange {
            target: contentItemWrapper
            parent: root.draggedItemParent
        }
        PropertyChanges {
            target: contentItemWrapper
            opacity: 0.9
        }
        PropertyChanges {
            target: root
            height: 0
        }
    }
}
