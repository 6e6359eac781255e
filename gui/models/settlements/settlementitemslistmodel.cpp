#include "gui/models/settlements/settlementitemslistmodel.h"

const QString SettlementItemsListModel::kMarkedColor = QStringLiteral("#787878");

SettlementItemsListModel::SettlementItemsListModel(QObject *parent)
    : TableModel(parent)
{
    // Rows have colours (marked ones), cells none of their own.
    setHasCellColors(false);
}

int SettlementItemsListModel::addRow(const QList<QVariant> &values, int mark)
{
    // Stored first, so that the colour the new row gets already shows it.
    m_skipMarks.insert(values.value(0).toInt(), quint8(mark));
    return TableModel::addRow(values);
}

bool SettlementItemsListModel::isHidden(int id) const
{
    return m_skipMarks.value(id, NoSkip) != NoSkip;
}

int SettlementItemsListModel::idAt(int row) const
{
    return row >= 0 && row < m_storedRows.size() ? m_storedRows.at(row).value(0).toInt() : 0;
}

bool SettlementItemsListModel::isMarked(int row) const
{
    return row >= 0 && row < m_storedRows.size() && isHidden(idAt(row));
}

QString SettlementItemsListModel::rowColor(int row) const
{
    return isMarked(row) ? kMarkedColor : QString();
}

QString SettlementItemsListModel::rowToolTip(int row) const
{
    return isMarked(row) ? tr("Marked As Paid") : QString();
}

void SettlementItemsListModel::setChecked(int row, bool checked)
{
    TableModel::setChecked(row, checked);
    // Only taking a marked item in drops its mark; leaving it out never restores it.
    if (!checked || !isMarked(row))
        return;
    m_skipMarks.insert(idAt(row), NoSkip);
    if (row < m_rowColors.size()) {
        m_rowColors[row] = rowColor(row);
        emit rowColorsChanged();
    }
    emit dataChanged(index(row, 0), index(row, qMax(0, columnCount() - 1)), {Qt::ToolTipRole});
}

void SettlementItemsListModel::setItems(QList<Item> items)
{
    m_skipMarks.clear();
    dropItemStates();
    if (checkable())
        clearCheckMarks();
    const int idIndex = rowIdValueIndex();
    QList<QList<QVariant>> rows;
    rows.reserve(items.size());
    for (Item &item : items) {
        const int id = item.values.value(0).toInt();
        keepItemState(id, item);
        // A checked item is taken in after all: its mark goes.
        m_skipMarks.insert(id, quint8(item.checked ? NoSkip : item.mark));
        setCheckMark(idIndex >= 0 ? item.values.value(idIndex).toString() : QString::number(rows.size()), item.checked);
        rows.append(std::move(item.values));
    }
    resetRows(std::move(rows));
}

void SettlementItemsListModel::clear()
{
    m_skipMarks.clear();
    dropItemStates();
    TableModel::clear();
}

#include "moc_settlementitemslistmodel.cpp"
