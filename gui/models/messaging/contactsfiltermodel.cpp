/*
 * Decides row by row which contacts of the source model stay visible. A row must pass both the
 * search text and the chosen kind, and changing either one runs filterAcceptsRow over the rows
 * again. The choices offered to the user come from the same enum that the filter switches on.
 */
#include "gui/models/messaging/contactsfiltermodel.h"

#include "gui/models/messaging/contactsmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"

#include <QMetaEnum>

ContactsFilterModel::ContactsFilterModel(QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_filterOptions(new ComboBoxListModel(this))
{
    // Built from the enum's keys, so a new enumerator is listed without a change here. It still
    // needs its own case in filterAcceptsRow, as the default there rejects the row.
    const QMetaEnum options = QMetaEnum::fromType<FilterOptions>();
    for (int i = 0; i < options.keyCount(); ++i)
        m_filterOptions->addItem(QLatin1String(options.key(i)), options.value(i));
}

void ContactsFilterModel::setModel(QAbstractItemModel *model)
{
    m_model = model;
    setSourceModel(model);
}

void ContactsFilterModel::setSearchText(const QString &text)
{
    m_searchText = text;
    invalidateFilter();
}

void ContactsFilterModel::setContainsSearch(bool contains)
{
    m_containsSearch = contains;
    invalidateFilter();
}

void ContactsFilterModel::setFilter(uint filter)
{
    if (m_filter == filter)
        return;
    m_filter = filter;
    invalidateFilter();
}

void ContactsFilterModel::setCurrentChannel(uint channel)
{
    m_currentChannel = channel;
}

bool ContactsFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    // With nothing to narrow by, the source is not read at all.
    if (m_searchText.isEmpty() && m_filter == All)
        return true;
    const QModelIndex row = sourceModel()->index(sourceRow, 0, sourceParent);
    if (!m_searchText.isEmpty()) {
        const QString search = m_searchText.toUpper();
        // Both sides are upper-cased, so case does not count. Searching "12" finds unit "A12" only
        // with m_containsSearch; otherwise the text must start with it.
        const auto matches = [this, &search](const QString &text) {
            return m_containsSearch ? text.contains(search) : text.startsWith(search);
        };
        if (!matches(row.data(ContactsModel::NameRole).toString().toUpper())
            && !matches(row.data(ContactsModel::UnitNumberRole).toString().toUpper()))
            return false;
    }
    switch (m_filter) {
    case All:
        return true;
    case Direct:
        return row.data(ContactsModel::TypeRole).toString() == QLatin1String("DM");
    case Channels:
        return row.data(ContactsModel::TypeRole).toString() == QLatin1String("Channel");
    case Unread:
        // The current channel passes even at a count of 0, so it need not vanish once its messages
        // are read.
        return row.data(ContactsModel::UnreadCountRole).toInt() > 0
               || row.data(ContactsModel::IdentifiersRole).toUInt() == m_currentChannel;
    // The filter is a plain uint and may hold a number outside the enum, which shows no rows.
    default:
        return false;
    }
}

#include "moc_contactsfiltermodel.cpp"
