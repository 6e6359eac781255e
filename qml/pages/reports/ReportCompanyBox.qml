import QtQuick
import QtQuick.Layouts
import "qrc:/qml/components" as C

// "Company" of a report: the invoicing companies with a blank first row (all
// companies). Each filling of the list chooses its first row; each change of the
// chosen company's id (empty for the blank row) goes to the controller's companyId.
C.ComboBox {
    id: root

    required property QtObject controller

    objectName: "company"
    Layout.fillWidth: true

    onActualValueChanged: {
        if (actualValue !== undefined)
            root.controller.companyId = actualValue === null ? "" : String(actualValue)
    }

    Connections {
        target: root.model

        // The box has taken the new rows by the next turn.
        function onModelReset() {
            Qt.callLater(function() {
                root.currentIndex = -1
                root.currentIndex = root.count > 0 ? 0 : -1
            })
        }
    }
}
