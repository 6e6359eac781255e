import QtQuick
import "qrc:/qml/components" as C

// The generic list window: the rows of one table model with its search, sort,
// export and record buttons.
C.Page {
    id: root

    property QtObject tableModel
    property string childItemName
    property bool exportEnabled: true
    property bool openOnDoubleClick: false

    // Starts loading the rows.
    function show() {
        if (tableModel && typeof tableModel.select === "function")
            tableModel.select()
    }

    minimumWidth: 600
    minimumHeight: 400
}
