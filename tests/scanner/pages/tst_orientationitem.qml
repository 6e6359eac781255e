import QtQuick
import QtQuick.Window
import QtTest
import "qrc:/qml/components" as C

// The counter-rotation for each way a screen can be turned.
Item {
    id: root

    readonly property int screenOrientation: Screen.orientation

    width: 100
    height: 100

    Component {
        id: orientationComponent

        C.OrientationItem {}
    }

    TestCase {
        name: "OrientationItem"
        when: windowShown

        function test_turns_data() {
            return [
                {tag: "portrait", orientation: Qt.PortraitOrientation, angle: 270},
                {tag: "inverted portrait", orientation: Qt.InvertedPortraitOrientation, angle: 90},
                {tag: "landscape", orientation: Qt.LandscapeOrientation, angle: 0},
                {tag: "inverted landscape", orientation: Qt.InvertedLandscapeOrientation, angle: 180},
                {tag: "primary keeps the angle", orientation: Qt.PrimaryOrientation, angle: 90},
            ]
        }

        // From inverted landscape (180) or inverted portrait (90) to the row's turn.
        function test_turns(data) {
            const item = createTemporaryObject(orientationComponent, root)
            verify(item)
            compare(item.angleFor(data.orientation, 45), data.orientation === Qt.PrimaryOrientation ? 45 : data.angle)
            item.determineOrientation(Qt.InvertedPortraitOrientation)
            compare(item.angle, 90)
            item.determineOrientation(data.orientation)
            compare(item.angle, data.angle)
            compare(item.orientation, data.orientation)
        }

        // The screen's orientation counts as soon as the item is complete.
        function test_atCompletion() {
            const item = createTemporaryObject(orientationComponent, root)
            verify(item)
            compare(item.orientation, root.screenOrientation)
            compare(item.angle, item.angleFor(root.screenOrientation, 0))
            verify(!item.visible)
        }
    }
}
