/*
 * Keeps the billing and hold state of each order beside the rows of the base class and turns it
 * into a row colour and tooltip. The state is stored by the id in a row's first value, not by row
 * number, so addRow() can save it before the base adds the row. Both look-ups go from row to id to
 * state.
 */
#include "gui/models/settlements/settlementorderslistmodel.h"

namespace {

const QString kAttentionColor = QStringLiteral("#eb5858");

} // namespace

SettlementOrdersListModel::SettlementOrdersListModel(QObject *parent)
    : SettlementItemsListModel(parent)
{
}

int SettlementOrdersListModel::addRow(const QList<QVariant> &values, int mark, bool notBilled, bool onHold,
                                      const QString &holdReason)
{
    Item state;
    state.notBilled = notBilled;
    state.onHold = onHold;
    state.holdReason = holdReason;
    keepItemState(values.value(0).toInt(), state);
    return SettlementItemsListModel::addRow(values, mark);
}

QString SettlementOrdersListModel::rowColor(int row) const
{
    if (row < 0 || row >= m_storedRows.size())
        return {};
    if (isMarked(row))
        return kMarkedColor;
    const int id = idAt(row);
    // Reached only by unmarked rows, so the mark's colour wins. An unknown id counts as billed.
    return m_notBilled.value(id) || m_holdReasons.contains(id) ? kAttentionColor : QString();
}

QString SettlementOrdersListModel::rowToolTip(int row) const
{
    if (row < 0 || row >= m_storedRows.size())
        return {};
    const int id = idAt(row);
    QString text;
    if (isMarked(row))
        text = tr("Marked As Paid");
    else if (m_notBilled.value(id))
        text = tr("Order is not billed yet");
    const auto hold = m_holdReasons.constFind(id);
    // A hold adds its own line, even below "Marked As Paid".
    if (hold != m_holdReasons.cend()) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += tr("This Order is on Hold. Reason - %1").arg(*hold);
    }
    return text;
}

void SettlementOrdersListModel::dropItemStates()
{
    m_notBilled.clear();
    m_holdReasons.clear();
}

void SettlementOrdersListModel::keepItemState(int id, const Item &item)
{
    m_notBilled.insert(id, item.notBilled);
    // Being in the hash is what means "on hold"; the reason itself may be empty.
    if (item.onHold)
        m_holdReasons.insert(id, item.holdReason);
}

#include "moc_settlementorderslistmodel.cpp"
