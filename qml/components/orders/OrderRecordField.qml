import QtQuick
import tms.utils 1.0
import ".." as C

// A record the order names, shown read-only by its name (a driver, truck, trailer
// or carrier); a double click opens that record's own editor.
C.SearchTextField {
    id: root

    // The editor window a double click opens.
    property string editorName

    isReadOnly: true

    TapHandler {
        parent: root.textField
        onDoubleTapped: {
            if (root.itemId !== "")
                WindowFactory.openEditView(root.editorName, root.itemId)
        }
    }
}
