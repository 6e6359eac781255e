import QtQuick
import QtQuick.Controls as Controls

// The visible columns of a table: one check box per column of its columns model.
Controls.Dialog {
    id: root

    property var model

    modal: true
    width: 300
    height: 400
    title: qsTr("Visible Columns")
    standardButtons: Controls.Dialog.Close
}
