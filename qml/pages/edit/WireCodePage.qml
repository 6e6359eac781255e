import QtQuick
import QtQuick.Layouts

// One wire code: the preset of express (money) codes.
EditPage {
    id: root

    analyticsName: "Wire Code"
    implicitWidth: 500
    implicitHeight: 430

    CodeEditorGrid {
        anchors.fill: parent
        anchors.margins: 10
        editModel: root.editModel
        wireCode: true
    }
}
