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
            const menu = copyMenu.make()
            if (menu)
                menu.popup(root, mouse.x, mouse.y)
        }
    }

    // The menu is made on the first right click.
    LazyPopup {
        id: copyMenu

        host: root

        Controls.Menu {
            Controls.MenuItem {
                objectName: "copyItem"
                text: qsTr("Copy")
                onTriggered: root.copy()
            }
        }
    }
}
