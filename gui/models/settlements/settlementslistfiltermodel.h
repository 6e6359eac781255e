#pragma once

#include <QPointer>
#include <QSortFilterProxyModel>
#include <QString>

class QAbstractListModel;

// The search between a payee list and the page's list view: rows whose text
// starts with the search text (without regard to case) or whose id starts with it.
class SettlementsListFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(QAbstractListModel *model READ model WRITE setModel)

public:
    explicit SettlementsListFilterModel(QObject *parent = nullptr);

    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    QAbstractListModel *model() const { return m_model; }
    void setModel(QAbstractListModel *model);

    // The source row of a shown row (the row itself without a search; -1 for none).
    Q_INVOKABLE int originalIndex(int index) const;

signals:
    void searchTextChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString m_searchText;
    QPointer<QAbstractListModel> m_model;
};
