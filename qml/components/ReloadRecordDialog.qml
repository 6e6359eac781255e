import QtQuick
import QtQuick.Controls as Controls

// Told that another user changed the record after the window read it, and that
// nothing was saved: Reload reads it again, Keep My Changes leaves the window as
// it is. Made when such a refusal comes and destroyed once closed.
Controls.Dialog {
    id: root

    signal reloadChosen()

    objectName: "reloadDialog"
    title: qsTr("Changed by Another User")
    modal: true
    width: 360
    anchors.centerIn: parent

    onClosed: destroy()

    contentItem: Label {
        text: qsTr("Another user changed this record after you opened it, and nothing was saved. "
                   + "Reload it to see that change? What you changed in this window is then lost.")
        wrapMode: Text.WordWrap
    }
    footer: Controls.DialogButtonBox {
        Button {
            objectName: "reloadChoice"
            text: qsTr("Reload")
            onClicked: {
                root.reloadChosen()
                root.close()
            }
        }
        Button {
            objectName: "keepChoice"
            text: qsTr("Keep My Changes")
            onClicked: root.close()
        }
    }
}
