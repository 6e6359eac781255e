import QtQuick
import QtQuick.Controls as Controls

// A label whose text can be copied from its right-click menu.
Controls.Label {
    id: root

    function getTextToCopy() {
        return text
    }

    function copy() {
        clipboardHelper.text = getTextToCopy()
        clipboardHelper.selectAll()
        clipboardHelper.copy()
    }

    // The way to the clipboard.
    TextEdit {
        id: clipboardHelper

        visible: false
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onPressed: function(mouse) {
            menu.popup(root, mouse.x, mouse.y)
        }
    }

    Controls.Menu {
        id: menu

        Controls.MenuItem {
            objectName: "copyItem"
            text: qsTr("Copy")
            onTriggered: root.copy()
        }
    }
}
