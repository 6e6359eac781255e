#pragma once

#include "gui/models/tables/tablefiltermodel.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrlQuery>
#include <QVariantMap>

#include <functional>

class HttpResult;
class QAbstractItemModel;
class SuggestionsListModel;

// The look-up engine behind every search field: it resolves a record id to the
// record's display text (and extra fields), a typed text to an id, and fills
// suggestions while the user types. Two process-wide caches of record values,
// keyed by (table, field, extra query item, active-only), spare the server
// repeated look-ups; updateCaches drops the entries of a saved record, and a
// sign-out empties them.
//
// filterModel: the table filter whose filterString() joins every search.
class SearchTextFieldHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString table READ table WRITE setTable NOTIFY tableChanged)
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    Q_PROPERTY(QString idName READ idName WRITE setIdName NOTIFY idNameChanged)
    Q_PROPERTY(QString field READ field WRITE setField NOTIFY fieldChanged)
    Q_PROPERTY(QStringList extraFields READ extraFields WRITE setExtraFields)
    Q_PROPERTY(QStringList suggestionsFields READ suggestionsFields WRITE setSuggestionsFields)
    Q_PROPERTY(TableFilterModel *filterModel READ filterModel WRITE setFilterModel NOTIFY filterModelChanged)
    Q_PROPERTY(QAbstractItemModel *suggestionsModel READ suggestionsModel CONSTANT)
    Q_PROPERTY(QString itemId READ itemId WRITE setItemId NOTIFY idChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool isValidItemId READ isValidItemId NOTIFY idChanged)
    Q_PROPERTY(bool hasActive READ hasActive WRITE setHasActive NOTIFY hasActiveChanged)
    Q_PROPERTY(bool useCache READ useCache WRITE setUseCache NOTIFY useCacheChanged)
    Q_PROPERTY(bool isIdIntType READ isIdIntType WRITE setIsIdIntType NOTIFY isIdIntTypeChanged)

public:
    explicit SearchTextFieldHelper(QObject *parent = nullptr);
    SearchTextFieldHelper(int suggestionLimit, QObject *parent);
    ~SearchTextFieldHelper() override;

    QString table() const { return m_table; }
    void setTable(const QString &table);
    QString path() const { return m_path; }
    void setPath(const QString &path);
    QString idName() const { return m_idName; }
    void setIdName(const QString &name);
    QString field() const { return m_field; }
    void setField(const QString &field);
    QStringList extraFields() const { return m_extraFields; }
    void setExtraFields(const QStringList &fields) { m_extraFields = fields; }
    QStringList suggestionsFields() const { return m_suggestionsFields; }
    void setSuggestionsFields(const QStringList &fields) { m_suggestionsFields = fields; }
    TableFilterModel *filterModel() const { return m_filterModel; }
    void setFilterModel(TableFilterModel *model);
    QString itemId() const { return m_itemId; }
    // Resolves the id's text from the caches or the server (see the class comment).
    void setItemId(const QString &id);
    QString text() const { return m_text; }
    void setText(const QString &text);
    bool isValidItemId() const { return !m_itemId.isEmpty(); }
    bool hasActive() const { return m_hasActive; }
    void setHasActive(bool on);
    bool useCache() const { return m_useCache; }
    void setUseCache(bool on);
    bool isIdIntType() const { return m_isIdIntType; }
    void setIsIdIntType(bool on);

    // Resolves text to an id: from the caches, else by a list search.
    Q_INVOKABLE void search(bool openTable = false, bool strict = false, bool silent = false);
    Q_INVOKABLE QVariant fieldValue(const QString &name) const { return m_fieldValues.value(name); }
    // One more query item of every search (ignored while either is empty).
    Q_INVOKABLE void updateExtraQuery(const QString &name, const QString &value);

    virtual QAbstractItemModel *suggestionsModel() const;
    Q_INVOKABLE virtual void initSuggestions();
    Q_INVOKABLE virtual void setIdByIndex(int row);

    // Drops, in both caches, every key of the table whose id map holds the record.
    static void updateCaches(const QString &itemId, const QString &tableName);
    // Empties both caches: what one session looked up is not another's to show.
    static void clearCaches();

signals:
    void idChanged();
    void textChanged();
    void fieldValuesChanged();
    void openTableView();
    void notFound();
    void fieldChanged();
    void suggestionsModelChanged();
    void filterModelChanged();
    void tableChanged();
    void idNameChanged();
    void hasActiveChanged();
    void pathChanged();
    void useCacheChanged();
    void isIdIntTypeChanged();
    void error(QString errorText);

protected:
    // The server condition of the filter model; empty without one.
    QString filterModelString() const;

public:
    // What a cache entry belongs to: table, field, extra query item and active-only.
    struct CacheKey;

private:
    CacheKey cacheKey() const;
    QString collectionPath() const;
    void defaultField();
    QUrlQuery listQuery(bool exact, int limit, bool withSuggestionFields, QStringList *columns) const;
    void sendListSearch(const QUrlQuery &query, const QStringList &columns,
                        std::function<void(const HttpResult &)> handler);
    void applyEntry(const QVariantMap &entry);
    void handleSearchReply(quint64 serial, const HttpResult &result, bool openTable, bool silent);
    void handleSuggestionsReply(quint64 serial, const HttpResult &result);
    void handleLookupReply(quint64 serial, const HttpResult &result);
    void storeById();
    bool fitsRequestedColumns(const QVariantMap &entry) const;

    QString m_itemId;
    QString m_idName = QStringLiteral("id");
    QString m_text;
    QString m_table;
    QString m_path;
    QString m_field;
    QString m_extraName;
    QString m_extraValue;
    QStringList m_extraFields;
    QStringList m_suggestionsFields;
    QVariantMap m_fieldValues;
    QPointer<TableFilterModel> m_filterModel;
    SuggestionsListModel *m_suggestions = nullptr;
    int m_suggestionLimit = 20;
    quint64 m_searchSerial = 0;
    quint64 m_suggestionSerial = 0;
    quint64 m_lookupSerial = 0;
    bool m_hasActive = false;
    bool m_useCache = true;
    bool m_isIdIntType = true;
};
