#include "gui/quickitems/search/searchtextfieldhelper.h"

#include "core/db/foreignkey.h"
#include "core/session/httpfilterformatter.h"
#include "core/session/httplistsearchrequest.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/pickers/replyrows.h"
#include "gui/models/pickers/suggestionslistmodel.h"

#include <QHash>
#include <QMap>
#include <QTimer>


struct SearchTextFieldHelper::CacheKey
{
    QString table;
    QString field;
    QString extraName;
    QString extraValue;
    bool hasActive = false;

    bool operator==(const CacheKey &other) const = default;
};

size_t qHash(const SearchTextFieldHelper::CacheKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.table, key.field, key.extraName, key.extraValue, key.hasActive);
}

namespace {

using Entries = QHash<QString, QVariantMap>;

// The process-wide caches: GUI thread only, never bounded, emptied by updateCaches
// and at every sign-out (what one user may read is not the next one's to see).
struct Caches
{
    QHash<SearchTextFieldHelper::CacheKey, Entries> byId;
    QHash<SearchTextFieldHelper::CacheKey, Entries> byText;
};

Caches &caches()
{
    static Caches instance;
    static const QMetaObject::Connection signedOut =
        QObject::connect(&ConfigurationManager::instance(), &ConfigurationManager::loggedOut,
                         [] { SearchTextFieldHelper::clearCaches(); });
    Q_UNUSED(signedOut);
    return instance;
}

QString idText(const QString &text)
{
    return DB::ForeignKey(text).text();
}

bool readsAsNonZeroNumber(const QString &text)
{
    bool ok = false;
    const qulonglong number = text.toULongLong(&ok, 10);
    return ok && number != 0;
}

} // namespace

SearchTextFieldHelper::SearchTextFieldHelper(QObject *parent)
    : SearchTextFieldHelper(20, parent)
{
}

SearchTextFieldHelper::SearchTextFieldHelper(int suggestionLimit, QObject *parent)
    : QObject(parent)
    , m_suggestions(new SuggestionsListModel(this))
    , m_suggestionLimit(suggestionLimit)
{
}

SearchTextFieldHelper::~SearchTextFieldHelper() = default;

void SearchTextFieldHelper::setTable(const QString &table)
{
    if (m_table == table)
        return;
    m_table = table;
    emit tableChanged();
}

void SearchTextFieldHelper::setPath(const QString &path)
{
    if (m_path == path)
        return;
    m_path = path;
    emit pathChanged();
}

void SearchTextFieldHelper::setIdName(const QString &name)
{
    if (m_idName == name)
        return;
    m_idName = name;
    emit idNameChanged();
}

void SearchTextFieldHelper::setField(const QString &field)
{
    if (m_field == field)
        return;
    m_field = field;
    emit fieldChanged();
}

void SearchTextFieldHelper::setFilterModel(TableFilterModel *model)
{
    if (m_filterModel == model)
        return;
    m_filterModel = model;
    emit filterModelChanged();
}

void SearchTextFieldHelper::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    emit textChanged();
}

void SearchTextFieldHelper::setHasActive(bool on)
{
    if (m_hasActive == on)
        return;
    m_hasActive = on;
    emit hasActiveChanged();
}

void SearchTextFieldHelper::setUseCache(bool on)
{
    if (m_useCache == on)
        return;
    m_useCache = on;
    emit useCacheChanged();
}

void SearchTextFieldHelper::setIsIdIntType(bool on)
{
    if (m_isIdIntType == on)
        return;
    m_isIdIntType = on;
    emit isIdIntTypeChanged();
}

void SearchTextFieldHelper::updateExtraQuery(const QString &name, const QString &value)
{
    if (name.isEmpty() || value.isEmpty())
        return;
    m_extraName = name;
    m_extraValue = value;
}

QAbstractItemModel *SearchTextFieldHelper::suggestionsModel() const
{
    return m_suggestions;
}

QString SearchTextFieldHelper::filterModelString() const
{
    return m_filterModel ? m_filterModel->filterString() : QString();
}

SearchTextFieldHelper::CacheKey SearchTextFieldHelper::cacheKey() const
{
    return {m_table, m_field, m_extraName, m_extraValue, m_hasActive};
}

QString SearchTextFieldHelper::collectionPath() const
{
    if (!m_path.isEmpty())
        return m_path;
    QString path = m_table;
    return path.replace(QLatin1Char('_'), QLatin1Char('-'));
}

void SearchTextFieldHelper::defaultField()
{
    if (m_field.isEmpty())
        setField(m_idName);
}

QUrlQuery SearchTextFieldHelper::listQuery(bool exact, int limit, bool withSuggestionFields, QStringList *columns) const
{
    const HttpFilterFormatter &format = HttpFilterFormatter::instance();
    *columns = QStringList{QStringLiteral("DISTINCT(%1)").arg(m_idName), m_idName, m_field} + m_extraFields;
    if (withSuggestionFields)
        *columns += m_suggestionsFields;

    QStringList alternatives{
        format.formatColumnFilter(m_field, exact ? HttpFilterFormatter::Equal : HttpFilterFormatter::StartsWith, m_text),
        format.formatColumnFilter(m_field, HttpFilterFormatter::Contains, QStringLiteral(" ") + m_text),
    };
    if (!m_isIdIntType || readsAsNonZeroNumber(m_text))
        alternatives.append(format.formatColumnFilter(m_idName, HttpFilterFormatter::Equal, m_text));
    if (withSuggestionFields) {
        for (const QString &name : m_suggestionsFields)
            alternatives.append(format.formatColumnFilter(name, HttpFilterFormatter::Contains, m_text));
    }
    QStringList conditions{format.formatCondition(HttpFilterFormatter::Or, alternatives)};
    const QString filter = filterModelString();
    if (!filter.isEmpty())
        conditions.append(filter);
    if (m_hasActive)
        conditions.append(format.formatColumnFilter(QStringLiteral("active"), HttpFilterFormatter::Equal, true));

    QUrlQuery query;
    HttpListRequest::setFields(query, *columns);
    HttpListRequest::setSearch(query, conditions);
    if (limit > 0)
        HttpListRequest::setPage(query, 1, limit);
    query.addQueryItem(m_extraName, m_extraValue);
    return query;
}

void SearchTextFieldHelper::sendListSearch(const QUrlQuery &query, const QStringList &columns,
                                           std::function<void(const HttpResult &)> handler)
{
    auto *request = new HttpListSearchRequest;
    request->setAutoDelete(true);
    request->setResultFields(columns);
    connect(request, &HttpRequest::finished, this, std::move(handler));
    request->getWithQuery(QUrl(QStringLiteral("%1/list/search").arg(collectionPath())), query);
}

void SearchTextFieldHelper::initSuggestions()
{
    if (m_table.isEmpty() || m_text.isEmpty())
        return;
    defaultField();
    QStringList columns;
    const QUrlQuery query = listQuery(false, m_suggestionLimit, true, &columns);
    const quint64 serial = ++m_suggestionSerial;
    sendListSearch(query, columns, [this, serial](const HttpResult &result) { handleSuggestionsReply(serial, result); });
}

void SearchTextFieldHelper::handleSuggestionsReply(quint64 serial, const HttpResult &result)
{
    if (serial != m_suggestionSerial)
        return; // a later suggestion request owns the list
    m_suggestions->clear();
    for (const QVariantMap &row : replyRows(result)) {
        QString display = m_field == m_idName ? QString() : row.value(m_field).toString();
        if (!m_suggestionsFields.isEmpty()) {
            QStringList values;
            for (const QString &name : std::as_const(m_suggestionsFields))
                values.append(row.value(name).toString());
            display += QStringLiteral(" - ") + values.join(QStringLiteral(", "));
        }
        m_suggestions->addItem(row.value(m_idName).toString(), display);
    }
    emit suggestionsModelChanged();
}

void SearchTextFieldHelper::setIdByIndex(int row)
{
    const QAbstractItemModel *model = suggestionsModel();
    const QModelIndex index = model ? model->index(row, 0) : QModelIndex();
    if (index.isValid())
        setItemId(index.data(SuggestionsListModel::ItemIdRole).toString());
}

void SearchTextFieldHelper::applyEntry(const QVariantMap &entry)
{
    m_fieldValues = entry;
    m_itemId = idText(entry.value(m_idName).toString());
    const QString value = entry.value(m_field).toString();
    setText(value.isEmpty() ? m_itemId : value);
    emit idChanged();
    emit fieldValuesChanged();
}

void SearchTextFieldHelper::search(bool openTable, bool strict, bool silent)
{
    m_fieldValues.clear();
    defaultField();
    if (m_table.isEmpty())
        return;
    ++m_searchSerial; // an earlier reply no longer counts
    if (m_text.isEmpty()) {
        if (openTable && !silent)
            emit openTableView();
        return;
    }
    if (m_useCache && !m_filterModel) {
        const CacheKey key = cacheKey();
        const Caches &all = caches();
        const auto byText = all.byText.constFind(key);
        if (byText != all.byText.constEnd() && byText->contains(m_text)) {
            applyEntry(byText->value(m_text));
            return;
        }
        const auto byId = all.byId.constFind(key);
        if (byId != all.byId.constEnd() && byId->contains(m_text)) {
            applyEntry(byId->value(m_text));
            return;
        }
    }
    QStringList columns;
    const QUrlQuery query = listQuery(strict, 0, false, &columns);
    const quint64 serial = m_searchSerial;
    sendListSearch(query, columns, [this, serial, openTable, silent](const HttpResult &result) {
        handleSearchReply(serial, result, openTable, silent);
    });
}

void SearchTextFieldHelper::handleSearchReply(quint64 serial, const HttpResult &result, bool openTable, bool silent)
{
    if (serial != m_searchSerial)
        return; // superseded by a later search
    if (!result.isSuccess()) {
        emit error(result.errorString());
        return;
    }
    // Rows by id (a later row with the same id replaces an earlier one), and the
    // rows whose display value or id is the typed text.
    QMap<QString, QVariantMap> byId;
    QMap<QString, QVariantMap> valueMatches;
    QVariantMap idMatch;
    bool hasIdMatch = false;
    for (const QVariantMap &row : replyRows(result)) {
        const QString id = row.value(m_idName).toString();
        byId.insert(id, row);
        if (row.value(m_field).toString() == m_text)
            valueMatches.insert(id, row);
        if (id == m_text) {
            idMatch = row;
            hasIdMatch = true;
        }
    }
    // A row showing exactly the typed text wins over a row whose id it is; several
    // such rows with different ids are ambiguous and go to the table.
    QVariantMap chosen;
    bool hasChosen = false;
    if (valueMatches.size() == 1) {
        chosen = valueMatches.first();
        hasChosen = true;
    } else if (valueMatches.isEmpty() && hasIdMatch) {
        chosen = idMatch;
        hasChosen = true;
    }
    if (byId.size() == 1) {
        chosen = byId.first();
        hasChosen = true;
    }

    if (!hasChosen || openTable) {
        if ((!byId.isEmpty() || openTable) && !silent)
            emit openTableView();
        else if (byId.isEmpty())
            emit notFound();
        return;
    }
    const QString chosenId = idText(chosen.value(m_idName).toString());
    if (chosenId == m_itemId)
        return;
    const QString searched = m_text;
    m_itemId = chosenId;
    m_fieldValues = chosen;
    const QString value = chosen.value(m_field).toString();
    if (m_useCache) {
        Caches &all = caches();
        const CacheKey key = cacheKey();
        if (!m_filterModel) {
            all.byText[key].insert(searched, m_fieldValues);
            if (value != searched && value.startsWith(searched))
                all.byText[key].insert(value, m_fieldValues);
        }
        const QString id = m_fieldValues.value(m_idName).toString();
        if (!id.isEmpty())
            all.byId[key].insert(id, m_fieldValues);
    }
    setText(value.isEmpty() ? m_itemId : value);
    emit idChanged();
    emit fieldValuesChanged();
}

void SearchTextFieldHelper::setItemId(const QString &id)
{
    if (id == m_itemId || m_table.isEmpty())
        return;
    const quint64 serial = ++m_lookupSerial;
    const QString valid = idText(id);
    if (valid.isEmpty()) {
        setText(QString());
        m_itemId.clear();
        m_fieldValues.clear();
        emit idChanged();
        emit fieldValuesChanged();
        return;
    }
    m_itemId = valid;
    defaultField();

    if (m_useCache && !m_filterModel) {
        const Caches &all = caches();
        const auto byId = all.byId.constFind(cacheKey());
        const auto entry = byId == all.byId.constEnd() ? Entries::const_iterator() : byId->constFind(m_itemId);
        if (byId != all.byId.constEnd() && entry != byId->constEnd() && fitsRequestedColumns(*entry)) {
            m_fieldValues = *entry;
            emit idChanged();
            QTimer::singleShot(0, this, [this, serial] {
                if (serial != m_lookupSerial)
                    return; // the id moved on meanwhile
                const QString value = m_fieldValues.value(m_field).toString();
                setText(value.isEmpty() ? m_itemId : value);
                emit fieldValuesChanged();
            });
            return;
        }
    }

    const QStringList columns = QStringList{m_idName, m_field} + m_extraFields;
    QUrlQuery query;
    HttpListRequest::setFields(query, columns);
    HttpListRequest::setSearch(query, {HttpFilterFormatter::instance().formatColumnFilter(
                                          m_idName, HttpFilterFormatter::Equal, m_itemId)});
    sendListSearch(query, columns, [this, serial](const HttpResult &result) { handleLookupReply(serial, result); });
    emit idChanged();
}

bool SearchTextFieldHelper::fitsRequestedColumns(const QVariantMap &entry) const
{
    // The same names as the look-up asks for: id, field and the extra fields. A
    // requested list that names a column twice never fits.
    if (entry.size() != 2 + m_extraFields.size() || m_idName == m_field)
        return false;
    if (!entry.contains(m_idName) || !entry.contains(m_field))
        return false;
    for (qsizetype i = 0; i < m_extraFields.size(); ++i) {
        const QString &name = m_extraFields.at(i);
        if (!entry.contains(name) || name == m_idName || name == m_field || m_extraFields.indexOf(name) != i)
            return false;
    }
    return true;
}

void SearchTextFieldHelper::handleLookupReply(quint64 serial, const HttpResult &result)
{
    if (serial != m_lookupSerial)
        return;
    if (!result.isSuccess()) {
        emit error(result.errorString());
        return;
    }
    const QList<QVariantMap> rows = replyRows(result);
    if (rows.isEmpty() || rows.first().value(m_idName).toString() != m_itemId) {
        // A value that is its own id (a zip the list lacks) reads as stored; what
        // the record keeps beside it stays as it is.
        if (m_idName == m_field) {
            m_fieldValues.clear();
            setText(m_itemId);
        }
        return;
    }
    m_fieldValues = rows.first();
    if (m_useCache)
        storeById();
    const QString value = m_fieldValues.value(m_field).toString();
    setText(value.isEmpty() ? m_itemId : value);
    emit fieldValuesChanged();
}

void SearchTextFieldHelper::storeById()
{
    Caches &all = caches();
    const CacheKey key = cacheKey();
    all.byId[key].insert(m_itemId, m_fieldValues);
    const QString value = m_fieldValues.value(m_field).toString();
    if (!value.isEmpty())
        all.byText[key].insert(value, m_fieldValues);
}

void SearchTextFieldHelper::clearCaches()
{
    Caches &all = caches();
    all.byId.clear();
    all.byText.clear();
}

void SearchTextFieldHelper::updateCaches(const QString &itemId, const QString &tableName)
{
    if (itemId.isEmpty() || tableName.isEmpty())
        return;
    Caches &all = caches();
    for (auto it = all.byId.begin(); it != all.byId.end();) {
        if (it.key().table == tableName && it->contains(itemId)) {
            all.byText.remove(it.key());
            it = all.byId.erase(it);
        } else {
            ++it;
        }
    }
}

#include "moc_searchtextfieldhelper.cpp"
