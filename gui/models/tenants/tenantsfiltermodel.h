#pragma once

#include <QAbstractListModel>
#include <QSortFilterProxyModel>
#include <QString>

// Filters the tenant choice by the text typed in the tenant dialog: a tenant passes
// when its id or its name contains the text, ignoring letter case.
class TenantsFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QAbstractListModel *model READ model WRITE setModel)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText)

public:
    explicit TenantsFilterModel(QObject *parent = nullptr);

    QAbstractListModel *model() const;
    void setModel(QAbstractListModel *model);

    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString m_searchText;
};
