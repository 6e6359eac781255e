import QtQuick
import QtQuick.Controls as Controls
import "qrc:/qml/components" as C

// Shows one file; initialWidth and initialHeight tell the size it would like (-1 until a file is shown).
C.Page {
    id: root

    property int initialWidth: -1
    property int initialHeight: -1
    property int imageRotation: 0
    property string fileName

    function viewFile(fileData, name) {
        fileName = name
    }

    Controls.Label {
        anchors.centerIn: parent
        text: root.fileName
    }
}
