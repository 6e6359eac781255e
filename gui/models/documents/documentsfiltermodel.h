#pragma once

#include <QAbstractListModel>
#include <QSortFilterProxyModel>
#include <QString>

// The documents tab's search: keeps the document types whose name (role 257)
// starts with the typed text, ignoring letter case, in the list's own order.
class DocumentsFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QAbstractListModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)

public:
    explicit DocumentsFilterModel(QObject *parent = nullptr);

    QAbstractListModel *model() const;
    void setModel(QAbstractListModel *model);
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);

signals:
    void modelChanged();
    void searchTextChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString m_searchText;
    QString m_upperSearchText;
};
