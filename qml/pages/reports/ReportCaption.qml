import QtQuick
import "qrc:/qml/components" as C

// The caption above a field of the controls panel; one ending in "*" marks a mandatory field.
C.Label {
    font.pixelSize: 12
    color: "#FEFEFE"
}
