import QtQuick
import QtQuick.Layouts

// One charge code: the preset staff pick when they create a charge.
EditPage {
    id: root

    analyticsName: "Charges Code"
    implicitWidth: 500
    implicitHeight: 430

    CodeEditorGrid {
        anchors.fill: parent
        anchors.margins: 10
        editModel: root.editModel
        wireCode: false
    }
}
