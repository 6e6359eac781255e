import QtQuick

// The drop target of one gap between the rows of a list that DraggableItem rows
// reorder: a red line marks the gap while a dragged row is over it.
DropArea {
    id: root

    // 0: the gap before the first row; n: the gap after row n - 1.
    property int dropIndex

    Rectangle {
        objectName: "dropIndicator"
        anchors.left: parent.left
        anchors.right: parent.right
        // The area's vertical centre is the edge between two rows.
        anchors.top: root.dropIndex === 0 ? parent.verticalCenter : undefined
        anchors.bottom: root.dropIndex === 0 ? undefined : parent.verticalCenter
        height: 2
        color: "red"
        opacity: root.containsDrag ? 0.8 : 0
    }
}
