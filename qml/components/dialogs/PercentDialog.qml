import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import ".."

// Asks for a percentage from 0 to 100; OK is offered only while the typed text is
// one, and hands it back with two decimals.
Controls.Dialog {
    id: root

    // The percentage shown when the dialog opens.
    property real percent: 0

    signal percentAccepted(double percent)

    parent: Controls.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    width: 300
    height: 150
    standardButtons: field.acceptableInput ? Controls.Dialog.Ok | Controls.Dialog.Cancel : Controls.Dialog.Cancel

    onAboutToShow: {
        field.percent = NaN
        field.percent = root.percent
        field.forceActiveFocus()
        field.selectAll()
    }
    onAccepted: {
        if (field.acceptableInput)
            percentAccepted(field.getPercent())
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 20

        PercentField {
            id: field

            objectName: "dialogPercentField"
            Layout.fillWidth: true
            onAccepted: {
                if (acceptableInput)
                    root.accept()
            }
        }
    }
}
