import QtQuick
import QtQuick.Controls
import QtTest
import "qrc:/qml/components" as C

// The location field's errors: shown in red in its message strip at the top of
// the window, and the field is emptied.
Item {
    id: root

    width: 800
    height: 600

    C.CompositeLocationSearchTextField {
        id: location

        y: 300
        width: 200
    }

    TestCase {
        name: "LocationError"
        when: windowShown

        function test_errorInTheStrip() {
            location.text = "12 Nowhere Rd"
            location.error("The place could not be found.")
            const strip = findChild(location, "locationError")
            verify(strip.visible)
            compare(strip.text, "The place could not be found.")
            compare(location.errorText, "The place could not be found.")
            verify(Qt.colorEqual(findChild(strip, "messageBackground").color, "#EB5858"))
            compare(strip.parent, Overlay.overlay)
            compare(strip.y, Overlay.overlay.y + 5)
            compare(location.text, "")
        }
    }
}
