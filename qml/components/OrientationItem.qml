import QtQuick
import QtQuick.Window

// Tells a page which way the screen is turned: `angle` is the turn (degrees) by
// which the page counter-rotates camera and scanned pictures. Draws nothing; both
// properties change only here, when the item completes and whenever the screen
// is turned.
Item {
    id: root

    // The screen orientation seen last, whatever it is.
    readonly property alias orientation: d.orientation
    // The counter-rotation for the last of the four known orientations.
    readonly property alias angle: d.angle

    // The counter-rotation for a screen orientation; `current` for any value that
    // is not one of the four turns of a screen.
    function angleFor(screenOrientation, current) {
        switch (screenOrientation) {
        case Qt.PortraitOrientation:
            return 270
        case Qt.InvertedPortraitOrientation:
            return 90
        case Qt.LandscapeOrientation:
            return 0
        case Qt.InvertedLandscapeOrientation:
            return 180
        default:
            return current
        }
    }

    // Takes the orientation the screen reports now, or the one given (which a
    // desktop never reports: tests).
    function determineOrientation(screenOrientation) {
        d.take(screenOrientation === undefined ? Screen.orientation : screenOrientation)
    }

    visible: false
    width: 0
    height: 0

    Screen.onOrientationChanged: determineOrientation()
    Component.onCompleted: determineOrientation()

    QtObject {
        id: d

        property int orientation: Qt.PrimaryOrientation
        property int angle: 0

        function take(screenOrientation) {
            angle = root.angleFor(screenOrientation, angle)
            orientation = screenOrientation
        }
    }
}
