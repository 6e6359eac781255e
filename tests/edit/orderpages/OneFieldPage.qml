import QtQuick
import "qrc:/qml/components" as C
import "qrc:/qml/pages/edit"

// The smallest record page: one text field bound to the record's "note".
EditPage {
    id: root

    implicitWidth: 200
    implicitHeight: 40

    C.TextField {
        objectName: "note"
        width: 180
        bindingTarget: root.editModel
        bindingProperty: "note"
    }
}
