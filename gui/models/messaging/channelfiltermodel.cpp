/*
 * Orders the rows of a contacts model by last message date through lessThan, and finds where a
 * source channel landed in that order.
 */
#include "gui/models/messaging/channelfiltermodel.h"

#include "gui/models/messaging/contactsmodel.h"

ChannelFilterModel::ChannelFilterModel(QObject *parent)
    : ContactsFilterModel(parent)
{
    setDynamicSortFilter(true);
    sort(0, Qt::AscendingOrder);
}

bool ChannelFilterModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const QDateTime leftDate = left.data(ContactsModel::LastMessageDateRole).toDateTime();
    const QDateTime rightDate = right.data(ContactsModel::LastMessageDateRole).toDateTime();
    // Undated channels go last. Two of them compare false both ways, which the sort reads as
    // equal.
    if (!leftDate.isValid())
        return false;
    if (!rightDate.isValid())
        return true;
    return leftDate > rightDate;
}

int ChannelFilterModel::getIndexOfSortedChannel(uint channelId) const
{
    const QAbstractItemModel *source = sourceModel();
    if (!source)
        return -1;
    for (int row = 0; row < source->rowCount(); ++row) {
        const QModelIndex index = source->index(row, 0);
        // For a row the filter hides, mapFromSource gives an invalid index, whose row() is -1.
        if (index.data(ContactsModel::IdentifiersRole).toUInt() == channelId)
            return mapFromSource(index).row();
    }
    return -1;
}

#include "moc_channelfiltermodel.cpp"
