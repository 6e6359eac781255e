import QtQuick
import QtTest
import tms.test 1.0
import "qrc:/qml/components" as C

// The crop selection under the user's drags: it stays inside the picture and at
// least 50 x 50, handles change only their own directions, and geometry set from
// outside is not clamped.
Item {
    id: root

    width: 400
    height: 300

    Rectangle {
        id: picture

        x: 20
        y: 20
        width: area.imageWidth
        height: area.imageHeight
        color: "#ffd9a0"
    }

    C.ImageCropArea {
        id: area
    }

    TestCase {
        name: "ImageCropArea"
        when: windowShown

        readonly property int threshold: Qt.styleHints.startDragDistance

        function init() {
            area.imageX = 20
            area.imageY = 20
            area.imageWidth = 200
            area.imageHeight = 150
            area.x = 40
            area.y = 40
            area.width = 100
            area.height = 80
        }

        // Press on the centre of what is dragged, cross the drag threshold, then move
        // by (dx, dy) from the press. A handle's action runs once, on the second move,
        // with the handle's half size plus the move; the inside's smoothed drag
        // starts where the threshold was crossed, so it goes on by as much again.
        function dragBy(target, dx, dy) {
            const start = target.mapToItem(root, target.width / 2, target.height / 2)
            const sx = Math.sign(dx) * (threshold + 1)
            const sy = Math.sign(dy) * (threshold + 1)
            const end = target === area ? Qt.point(start.x + dx + sx, start.y + dy + sy)
                                        : Qt.point(start.x + dx, start.y + dy)
            mousePress(root, start.x, start.y)
            mouseMove(root, start.x + sx, start.y + sy)
            mouseMove(root, end.x, end.y)
            mouseRelease(root, end.x, end.y)
        }

        function handle(name) {
            const found = findChild(area, "cropHandle_" + name)
            verify(found, name)
            return found
        }

        function test_defaults() {
            const fresh = createTemporaryObject(Qt.createComponent("qrc:/qml/components/ImageCropArea.qml"), root)
            verify(fresh)
            compare(fresh.width, 50)
            compare(fresh.height, 50)
            compare(fresh.rulerSize, 12)
            verify(Qt.colorEqual(fresh.rulerColor, "steelblue"))
            verify(Qt.colorEqual(fresh.color, "#154682A1"))
            compare(fresh.border.width, 2)
            compare(fresh.minimumSize, 50)
            // Assignments are taken as they are, outside the picture and below the minimum.
            fresh.x = -30
            fresh.width = 10
            compare(fresh.x, -30)
            compare(fresh.width, 10)
        }

        function test_drags_data() {
            return [
                { tag: "inside past the right edge", what: "", dx: 400, dy: 0, rect: [120, 40, 100, 80] },
                { tag: "inside past the bottom edge", what: "", dx: 0, dy: 400, rect: [40, 90, 100, 80] },
                { tag: "inside past the left edge", what: "", dx: -400, dy: 0, rect: [20, 40, 100, 80] },
                { tag: "inside past the top edge", what: "", dx: 0, dy: -400, rect: [40, 20, 100, 80] },
                { tag: "right handle below the minimum", what: "right", dx: -200, dy: 0, rect: [40, 40, 50, 80] },
                // The origin moves by 66, then the width is raised back to 50: it slides right.
                { tag: "left handle below the minimum", what: "left", dx: 60, dy: 0, rect: [106, 40, 50, 80] },
                { tag: "right handle past the picture", what: "right", dx: 300, dy: 0, rect: [20, 40, 200, 80] },
                { tag: "bottom handle past the picture", what: "bottom", dx: 0, dy: 300, rect: [40, 20, 100, 150] },
                { tag: "top edge only upwards", what: "top", dx: 30, dy: -20, rect: [40, 26, 100, 94] },
                { tag: "bottom-right corner both ways", what: "bottomRight", dx: 30, dy: 20, rect: [40, 40, 136, 106] },
                { tag: "top-left corner both ways", what: "topLeft", dx: -20, dy: -20, rect: [26, 26, 114, 94] },
                { tag: "top-right corner", what: "topRight", dx: 20, dy: 20, rect: [40, 66, 126, 54] },
                { tag: "bottom-left corner", what: "bottomLeft", dx: 20, dy: -30, rect: [66, 40, 74, 56] },
                { tag: "30 px picture, right handle", what: "right", dx: 40, dy: 0, imageWidth: 30,
                  rect: [20, 40, 30, 80] },
                { tag: "30 px picture, left handle", what: "left", dx: -40, dy: 0, imageWidth: 30,
                  rect: [20, 40, 30, 80] },
                { tag: "30 px picture, inside", what: "", dx: 0, dy: 30, imageWidth: 30, rect: [20, 70, 30, 80] }
            ]
        }

        function test_drags(data) {
            if (data.imageWidth !== undefined) {
                area.imageWidth = data.imageWidth
                area.x = 20
                area.width = 30
            }
            dragBy(data.what === "" ? area : handle(data.what), data.dx, data.dy)
            compare([area.x, area.y, area.width, area.height], data.rect)
        }

        function test_handlesOnTheOutline() {
            compare(handle("right").x + 6, area.width)
            compare(handle("bottom").y + 6, area.height)
            dragBy(handle("right"), 30, 0)
            compare(handle("right").x + 6, area.width)
            compare(handle("bottomRight").x + 6, area.width)
            compare(handle("top").x + 6, area.width / 2)
            verify(PageScreenshot.save(root, "image-crop-area") !== "")
        }
    }
}
