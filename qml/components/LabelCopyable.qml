import QtQuick
import QtQuick.Controls as Controls

// A label whose text can be copied from its right-click menu. The menu and the
// way to the clipboard are made on first use: a page holds many labels and the
// menu opens on few of them.
Controls.Label {
    id: root

    // The menu, once made.
    readonly property QtObject menu: lazyMenu.popup

    function getTextToCopy() {
        return text
    }

    function copy() {
        const helper = clipboardHelper.createObject(root)
        helper.text = getTextToCopy()
        helper.selectAll()
        helper.copy()
        helper.destroy()
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onPressed: function(mouse) {
            const menu = lazyMenu.make()
            if (menu)
                menu.popup(root, mouse.x, mouse.y)
        }
    }

    // The way to the clipboard.
    Component {
        id: clipboardHelper

        TextEdit {
            visible: false
        }
    }

    LazyPopup {
        id: lazyMenu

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
