import QtQuick
import QtQuick.Layouts
import tms.utils 1.0
import "qrc:/qml/components" as C

// A stand-in for the preferences page, over the preferences model: the order
// switch "Use Wire Codes", this computer's label printer and the save.
Rectangle {
    id: root

    property QtObject editModel: null
    property string status

    color: "white"

    Connections {
        target: root.editModel
        function onSaved(success) {
            root.status = success ? qsTr("Saved.") : root.editModel.errorText()
        }
    }

    GridLayout {
        anchors.fill: parent
        anchors.margins: 16
        columns: 2
        rowSpacing: 10
        columnSpacing: 12

        C.Label {
            Layout.columnSpan: 2
            text: "Orders"
            font.bold: true
        }
        C.CheckBox {
            objectName: "useWireCodes"
            Layout.columnSpan: 2
            text: "Use Wire Codes"
            bindingTarget: root.editModel
            bindingProperty: "useWireCodes"
        }
        C.Label {
            Layout.columnSpan: 2
            text: "Shop"
            font.bold: true
        }
        C.Label {
            text: "Active Printers"
        }
        C.ComboBox {
            objectName: "shopActivePrinter"
            Layout.preferredWidth: 240
            model: root.editModel ? root.editModel.shopActivePrinterModel : null
            bindingTarget: root.editModel
            bindingProperty: "shopActivePrinter"
        }
        C.Button {
            objectName: "save"
            text: "Save"
            onClicked: root.editModel.save()
        }
        C.Label {
            objectName: "status"
            Layout.fillWidth: true
            text: root.status
        }
        Item {
            Layout.columnSpan: 2
            Layout.fillHeight: true
        }
    }
}
