#pragma once

#include <QSortFilterProxyModel>

class QAbstractItemModel;

// The rows of a QuickBooksItemsModel that the selection dialog shows: those of
// the kind the process type takes whose name holds the search text, in any
// letter case. Shows nothing until a type is set.
class QuickBooksItemsFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(int type READ type WRITE setType)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText)
    Q_PROPERTY(QAbstractItemModel *model READ model WRITE setModel)

public:
    explicit QuickBooksItemsFilterModel(QObject *parent = nullptr);

    int type() const { return m_type; }
    void setType(int type);
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    QAbstractItemModel *model() const { return sourceModel(); }
    void setModel(QAbstractItemModel *model);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    int m_type = 0;
    QString m_searchText;
};
