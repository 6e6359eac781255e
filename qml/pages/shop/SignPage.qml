import QtQuick
import QtQuick.Layouts
import "../../components" as C

// A signature pad: the user signs on the surface with the mouse (or a pen or a
// finger acting as one); "Sign" hands the drawing over as a PNG data URL.
C.Page {
    id: root

    // fileData: the whole surface as the text of a PNG data URL.
    signal signed(variant fileData)

    anchors.fill: parent

    ColumnLayout {
        anchors.fill: parent
        spacing: 5

        Canvas {
            id: canvas

            property int lastX: 0
            property int lastY: 0
            // Drawn on since the last clear, or since the page was last shown or hidden.
            property bool changed: false

            function setUpContext() {
                const context = getContext("2d")
                context.lineWidth = 5
                context.lineJoin = "round"
                context.lineCap = "round"
            }

            objectName: "signCanvas"
            Layout.fillWidth: true
            Layout.fillHeight: true

            onContextChanged: setUpContext()
            onVisibleChanged: changed = false
            onPaint: {
                const context = getContext("2d")
                context.beginPath()
                context.moveTo(lastX, lastY)
                lastX = Math.floor(area.mouseX)
                lastY = Math.floor(area.mouseY)
                context.lineTo(lastX, lastY)
                context.stroke()
            }

            MouseArea {
                id: area

                anchors.fill: parent
                onPressed: function(mouse) {
                    canvas.lastX = Math.floor(mouse.x)
                    canvas.lastY = Math.floor(mouse.y)
                }
                onPositionChanged: {
                    canvas.changed = true
                    canvas.requestPaint()
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 5

            Item {
                Layout.fillWidth: true
            }
            C.Button {
                objectName: "clearButton"
                text: qsTr("Clear")
                onClicked: {
                    const context = canvas.getContext("2d")
                    canvas.changed = false
                    context.reset()
                    canvas.setUpContext()
                    canvas.requestPaint()
                }
            }
            C.Button {
                objectName: "signButton"
                text: qsTr("Sign")
                enabled: canvas.changed
                onClicked: root.signed(canvas.toDataURL())
            }
        }
    }
}
