import QtQuick
import "../settlements" as Settlements

// The fuel-card transactions list.
Settlements.SettledItemsListPage {
    settlementColumnId: 19
    editorName: "fuel_card_transactions"
}
