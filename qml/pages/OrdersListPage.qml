import QtQuick
import "qrc:/qml" as Shell
import "../components/rateconfparser" as RateConf

// The orders list; rate confirmations dropped on it open their previews, and an
// order saved from one reloads the list.
Shell.TableViewPage {
    id: root

    RateConf.RateConfParser {
        objectName: "rateConfParser"
        dragAndDropEnabled: root.addButtonVisible
        onError: errorText => root.tableModel.error(errorText)
        onOrderCreated: root.tableModel.select()
    }
}
