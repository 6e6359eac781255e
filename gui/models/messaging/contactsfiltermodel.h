#pragma once

#include <QPointer>
#include <QSortFilterProxyModel>

class ComboBoxListModel;

// Narrows a ContactsModel by a search text (name or unit number, upper-cased)
// and by a kind of contact chosen from filterOptions.
class ContactsFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel *model READ model WRITE setModel)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText)
    Q_PROPERTY(bool containsSearch READ containsSearch WRITE setContainsSearch)
    Q_PROPERTY(ComboBoxListModel *filterOptions READ filterOptions CONSTANT)
    Q_PROPERTY(uint filter READ filter WRITE setFilter)
    Q_PROPERTY(uint currentChannel READ currentChannel WRITE setCurrentChannel)
public:
    enum FilterOptions { All = 0, Direct = 1, Channels = 2, Unread = 3 };
    Q_ENUM(FilterOptions)

    explicit ContactsFilterModel(QObject *parent = nullptr);

    QAbstractItemModel *model() const { return m_model; }
    void setModel(QAbstractItemModel *model);
    QString searchText() const { return m_searchText; }
    // Re-filters even when the text is the same.
    void setSearchText(const QString &text);
    bool containsSearch() const { return m_containsSearch; }
    void setContainsSearch(bool contains);
    ComboBoxListModel *filterOptions() const { return m_filterOptions; }
    uint filter() const { return m_filter; }
    void setFilter(uint filter);
    uint currentChannel() const { return m_currentChannel; }
    // Takes effect when a row is filtered next.
    void setCurrentChannel(uint channel);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QPointer<QAbstractItemModel> m_model;
    QString m_searchText;
    bool m_containsSearch = false;
    ComboBoxListModel *m_filterOptions = nullptr;
    uint m_filter = All;
    uint m_currentChannel = 0;
};
