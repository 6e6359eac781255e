import QtQuick
import QtQuick.Controls as Controls

// The round icon button of the camera page: a flat circle, blue for the page's
// main action while it can be used and grey otherwise, a short fade on every
// click and the pointing hand over it.
Controls.RoundButton {
    id: root

    implicitWidth: 60
    implicitHeight: 60

    onClicked: fade.restart()

    background: Rectangle {
        objectName: "cameraButtonBackground"

        // The click's fade, kept apart from the disabled look.
        property real fadeLevel: 1

        implicitWidth: 60
        implicitHeight: 60
        radius: width / 2
        color: root.highlighted && root.enabled ? "#4fc1e9" : "#aab2bd"
        opacity: root.enabled ? fadeLevel : 0.5

        SequentialAnimation {
            id: fade

            objectName: "clickFade"

            NumberAnimation {
                target: root.background
                property: "fadeLevel"
                to: 0.75
                duration: 200
            }
            NumberAnimation {
                target: root.background
                property: "fadeLevel"
                to: 1
                duration: 200
            }
        }
    }

    // Only the cursor: every press falls through to the button.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        propagateComposedEvents: true
        cursorShape: containsMouse ? Qt.PointingHandCursor : Qt.ArrowCursor
        onPressed: function(mouse) { mouse.accepted = false }
    }
}
