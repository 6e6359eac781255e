import QtQuick
import "../settlements" as Settlements

// The toll transactions list.
Settlements.SettledItemsListPage {
    settlementColumnId: 10
    editorName: "tolls"
}
