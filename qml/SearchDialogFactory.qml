pragma Singleton

import QtQuick

// The search dialogs of the lists that have one, by table name.
QtObject {
    id: root

    readonly property var dialogs: ({
        "claims": "components/table/search/dialogs/ClaimsSearchDialog.qml",
        "changes_log": "components/table/search/dialogs/ChangesLogSearchDialog.qml",
        "orders": "components/table/search/dialogs/OrdersSearchDialog.qml"
    })

    // A new search dialog for the table of tableModel, owned by parent; null for a
    // table without one or a dialog that does not load. A dialog that sends values of
    // its own beside the filter (ordersModel) gets the table model for them.
    function searchDialog(tableModel, parent) {
        if (!tableModel)
            return null
        const path = dialogs[tableModel.tableName]
        if (path === undefined)
            return null
        const component = Qt.createComponent(Qt.resolvedUrl(path))
        if (component.status !== Component.Ready) {
            if (component.status === Component.Error)
                console.warn(component.errorString())
            return null
        }
        const dialog = component.createObject(parent)
        if (dialog && dialog.ordersModel !== undefined)
            dialog.ordersModel = tableModel
        return dialog
    }
}
