import QtQuick
import QtTest
import "qrc:/qml/components" as C

// Reordering a list by dragging its rows: which move a drop asks for, when it asks
// for none, and how the list looks while a row is dragged.
Item {
    id: root

    width: 300
    height: 400

    ListView {
        id: list

        // Room above the first row for its gap.
        y: 60
        width: parent.width
        height: 300
        interactive: false
        model: 5

        delegate: C.DraggableItem {
            draggedItemParent: list

            Rectangle {
                width: list.width
                height: 40
                color: index % 2 ? "#e7f5fb" : "#ffffff"
            }
        }
    }

    SignalSpy {
        id: moves

        signalName: "moveItemRequested"
    }

    SignalSpy {
        id: releases

        signalName: "itemReleased"
    }

    TestCase {
        name: "DraggableItem"
        when: windowShown

        function rowItem(row) {
            return list.itemAtIndex(row)
        }

        function findDropArea(item, dropIndex) {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (child.dropIndex === dropIndex)
                    return child
                const found = findDropArea(child, dropIndex)
                if (found)
                    return found
            }
            return null
        }

        // Presses row `row`, drags it past the threshold, then moves it so that its hot
        // spot stands on the middle of the gap's drop area (or at y when no gap is given).
        function startDrag(row) {
            const item = rowItem(row)
            moves.target = item
            releases.target = item
            const start = item.mapToItem(list, 20, 20)
            // A delay keeps two presses on one spot from reading as a double click.
            mousePress(list, start.x, start.y, Qt.LeftButton, Qt.NoModifier, 500)
            for (let step = 1; step <= 5; ++step)
                mouseMove(list, start.x, start.y + step * 5, -1, Qt.LeftButton)
            tryVerify(() => item.dragArea.drag.active)
            // The rows below close the gap on the list's next layout.
            const next = rowItem(row + 1)
            tryVerify(() => next === null || next.y === item.y)
            return { item: item, x: start.x, y: start.y + 25 }
        }

        // The dragged row's content, which stands in the list itself while dragged.
        function draggedWrapper() {
            for (let i = 0; i < list.children.length; ++i) {
                if (list.children[i].objectName === "contentItemWrapper")
                    return list.children[i]
            }
            return null
        }

        function moveTo(drag, gap) {
            const area = findDropArea(list.contentItem, gap)
            verify(area !== null, "gap " + gap)
            const wrapper = draggedWrapper()
            verify(wrapper !== null)
            const hotSpot = wrapper.mapToItem(list, wrapper.width / 2, wrapper.height / 2)
            // A point of the gap that no other gap covers (the lifted row's own gaps overlap
            // the next row's while it is collapsed).
            const areas = []
            for (let other = 0; other <= 5; ++other)
                areas.push(findDropArea(list.contentItem, other))
            const top = area.mapToItem(list, 0, 0).y
            let targetY = top + area.height / 2
            for (let y = top + 1; y < top + area.height; y += 2) {
                const covered = areas.some(a => a && a !== area && a.mapToItem(list, 0, 0).y <= y
                                                 && y < a.mapToItem(list, 0, 0).y + a.height)
                if (!covered) {
                    targetY = y
                    break
                }
            }
            drag.y += targetY - hotSpot.y
            mouseMove(list, drag.x, drag.y, -1, Qt.LeftButton)
            // The drag reaches the drop areas through a posted event.
            wait(0)
        }

        // Every row back in its place after the previous case's drag.
        function laidOut() {
            for (let row = 0; row < 5; ++row) {
                const item = rowItem(row)
                if (!item || item.height !== 40 || item.y !== row * 40)
                    return false
            }
            return true
        }

        function init() {
            tryVerify(laidOut)
            moves.clear()
            releases.clear()
        }

        function test_drop_data() {
            return [
                { tag: "row 2 after the last row", row: 2, gap: 5, move: [2, 4] },
                { tag: "row 3 between rows 0 and 1", row: 3, gap: 1, move: [3, 1] },
                { tag: "row 4 before the first row", row: 4, gap: 0, move: [4, 0] },
                { tag: "row 0 onto gap 0", row: 0, gap: 0, move: null },
                { tag: "row 0 onto gap 1", row: 0, gap: 1, move: null },
                { tag: "row 2 onto gap 2", row: 2, gap: 2, move: null },
            ]
        }

        function test_drop(data) {
            const drag = startDrag(data.row)
            moveTo(drag, data.gap)
            mouseRelease(list, drag.x, drag.y)
            compare(releases.count, 1)
            if (data.move === null) {
                compare(moves.count, 0)
            } else {
                compare(moves.count, 1)
                compare(moves.signalArguments[0][0], data.move[0])
                compare(moves.signalArguments[0][1], data.move[1])
            }
            tryCompare(drag.item, "height", 40)
        }

        function test_releaseOutsideEveryGap() {
            const drag = startDrag(1)
            // Far below the last row's gap.
            for (let y = drag.y; y <= 290; y += 10)
                mouseMove(list, drag.x, y, -1, Qt.LeftButton)
            wait(0)
            mouseRelease(list, drag.x, 290)
            compare(moves.count, 0)
            compare(releases.count, 1)
        }

        function test_clickWithoutDrag() {
            const item = rowItem(3)
            moves.target = item
            releases.target = item
            mouseClick(item, 20, 20)
            compare(moves.count, 0)
            compare(releases.count, 1)
        }

        function test_lookWhileDragging() {
            const drag = startDrag(1)
            moveTo(drag, 4)
            compare(drag.item.height, 0)
            const shown = []
            for (let gap = 0; gap <= 5; ++gap) {
                const area = findDropArea(list.contentItem, gap)
                if (area && area.children[0].opacity > 0)
                    shown.push(gap)
            }
            compare(shown, [4])
            const wrapper = draggedWrapper()
            compare(wrapper.opacity, 0.9)
            compare(wrapper.height, 40)
            mouseRelease(list, drag.x, drag.y)
            tryCompare(drag.item, "height", 40)
            compare(wrapper.parent, drag.item)
            compare(wrapper.opacity, 1)
        }
    }
}
