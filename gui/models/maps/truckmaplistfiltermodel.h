#pragma once

#include <QPointer>
#include <QSortFilterProxyModel>

// The truck map's list filtered by a search text: a row passes when the text is
// empty or the row's text contains it, letter case ignored.
class TruckMapListFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(QAbstractItemModel *model READ model WRITE setModel NOTIFY modelChanged)

public:
    explicit TruckMapListFilterModel(QObject *parent = nullptr);

    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &searchText);
    QAbstractItemModel *model() const { return m_model; }
    void setModel(QAbstractItemModel *model);

signals:
    void searchTextChanged();
    void modelChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString m_searchText;
    QString m_upperSearchText;
    QPointer<QAbstractItemModel> m_model;
};
