import QtQuick
import "qrc:/qml" as Shell
import "qrc:/qml/components" as C

// The stock list with its categories; tableView is the list itself, to which the
// window factory hands its settings.
C.Page {
    id: root

    readonly property Item tableView: table
    property QtObject tableModel
    property string childItemName

    minimumWidth: 700
    minimumHeight: 500

    Shell.TableViewPage {
        id: table

        anchors.fill: parent
        tableModel: root.tableModel
        childItemName: root.childItemName
    }
}
