#pragma once

#include <QConcatenateTablesProxyModel>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <QVariantList>

class HttpResult;
class MultiComboBoxModel;
class SearchMultiComboBoxFilterCheckedModel;
class SearchMultiComboBoxFilterModel;

// A multi-select over a server collection too large to load whole: the selected
// items (filtered by the searched text), then the records a search returns, 20 a
// page. Check changes wait in two pending sets until the list closes
// (sortCheckedToTop), when new choices join the selection, dropped ones leave
// and the selection is sorted by name.
class SearchMultiComboBoxModel : public QConcatenateTablesProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QString displayText READ displayText NOTIFY displayTextChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(QString tableName READ tableName CONSTANT)
    Q_PROPERTY(bool isFetching READ isFetching WRITE setIsFetching NOTIFY isFetchingChanged)

public:
    static constexpr int PageSize = 20;

    SearchMultiComboBoxModel(const QString &path, const QString &ownerColumn, const QString &idField,
                             const QStringList &textFields, const QStringList &extraConditions, QObject *parent);
    SearchMultiComboBoxModel(const QString &path, const QString &ownerColumn, const QString &idField,
                             const QStringList &textFields, QObject *parent);

    QString displayText() const;
    QString searchText() const { return m_searchText; }
    // A new text does not search by itself; it makes the next search start over.
    void setSearchText(const QString &text);
    QString tableName() const;
    bool isFetching() const { return m_fetching; }
    void setIsFetching(bool on);

    // The record whose holdings a search offers besides those nobody holds; a
    // non-empty id makes the next search start over.
    void setOwnerId(const QString &id);
    QString ownerId() const { return m_ownerId; }
    // Asks for the next page, or for page 1 after a text change, clear() or when forced.
    Q_INVOKABLE void search(bool forceRestModel = false);
    // Asks for page 1 unless a search was asked since the list was made or cleared:
    // the list asks nothing of the server until it is first shown.
    Q_INVOKABLE void ensureSearched();
    Q_INVOKABLE void sortCheckedToTop();
    Q_INVOKABLE void clear();
    Q_INVOKABLE QVariantList checkedValues() const;
    QList<QPair<QString, QString>> checkedItems() const;
    QVariantList checkedValuesAsJson(const QString &key) const;
    // Loads a saved selection of (name, value text) pairs.
    void setCheckedItems(const QList<QPair<QString, QString>> &items);

    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QHash<int, QByteArray> roleNames() const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    // The page last asked for (0 before the first search and after clear()).
    int page() const { return m_page; }

signals:
    void displayTextChanged();
    void searchTextChanged();
    void isFetchingChanged();

private:
    void handleReply(const HttpResult &result, bool restart);
    void hideSelected();

    QString m_path;
    QString m_ownerColumn;
    QString m_ownerId;
    QString m_idField;
    QStringList m_textFields;
    QStringList m_extraConditions;
    MultiComboBoxModel *m_checked = nullptr;
    MultiComboBoxModel *m_results = nullptr;
    SearchMultiComboBoxFilterCheckedModel *m_checkedFilter = nullptr;
    SearchMultiComboBoxFilterModel *m_resultFilter = nullptr;
    QString m_searchText;
    QSet<QString> m_unchecked;
    QMap<QString, QString> m_newlyChecked;
    int m_page = 0;
    bool m_endReached = false;
    bool m_restartPending = false;
    bool m_fetching = false;
    // Set while a reply's rows are being put into the lists.
    bool m_applyingReply = false;
};
