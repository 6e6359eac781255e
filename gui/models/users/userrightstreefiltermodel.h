#pragma once

#include <QAbstractItemModel>
#include <QSortFilterProxyModel>

// The rights tree as the rights dialog shows it: only the nodes marked visible.
class UserRightsTreeFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel *model READ model WRITE setModel NOTIFY modelChanged)

public:
    explicit UserRightsTreeFilterModel(QObject *parent = nullptr);

    QAbstractItemModel *model() const { return sourceModel(); }
    void setModel(QAbstractItemModel *model);

signals:
    void modelChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
};
