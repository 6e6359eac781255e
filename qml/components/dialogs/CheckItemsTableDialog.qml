import QtQuick
import QtQuick.Controls as Controls
import tms.models 1.0
import tms.utils 1.0
import "../table" as Table

// Picks records: a checkable table of `tableName` filtered by `filterModel`;
// OK hands back the checked ids (least form; the full dialog comes with the
// table views).
Controls.Dialog {
    id: root

    property string tableName
    property var filterModel: null
    property var tableModel: null

    signal idsAccepted(var list)

    title: qsTr("Select...")
    modal: true
    standardButtons: Controls.Dialog.Ok | Controls.Dialog.Cancel

    onAboutToShow: {
        if (!root.tableModel) {
            root.tableModel = TablesFactory.model(root.tableName, root.filterModel, "", root)
            if (root.tableModel) {
                root.tableModel.setCheckable(true)
                root.tableModel.select()
            }
        } else {
            root.tableModel.uncheckAll()
        }
    }
    onAccepted: {
        if (root.tableModel)
            root.idsAccepted(root.tableModel.checkedIdList())
    }

    Table.TableViewControl {
        anchors.fill: parent
        model: root.tableModel
    }
}
