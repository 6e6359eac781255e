import QtQuick
import QtQuick.Controls as Controls
import ".."

// A question answered Yes (accepted) or No (rejected), modal and centred over the window.
Controls.Dialog {
    id: root

    property alias text: label.text
    property alias textFormat: label.textFormat
    property alias horizontalAlignment: label.horizontalAlignment

    parent: Controls.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    width: 300
    standardButtons: Controls.Dialog.Yes | Controls.Dialog.No

    Label {
        id: label

        objectName: "questionText"
        width: root.availableWidth
        wrapMode: Text.WordWrap
    }
}
