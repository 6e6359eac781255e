/*
 * Reads records for the reports and turns a request's query values into typed filters. The scope
 * is taken from the request once, in the constructor, and each read of the store goes through it,
 * so a report sees only what that scope lets through. The list methods build an SQL condition and
 * hand it to one shared read, which narrows a copy of the scope; single records come through a
 * cache instead. Paths must be in the store's catalogue, because the looked-up schema is
 * dereferenced unchecked. Query values that cannot be parsed as ids or days end in a 400 error.
 */
#include "server/reports/reportreader.h"

#include "server/filters/storedtime.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/collectionschema.h"
#include "server/records/listrequest.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"

#include <QJsonArray>
#include <QUrlQuery>

#include <algorithm>
#include <optional>

namespace standin {

using namespace Qt::StringLiterals;

ReportReader::ReportReader(RequestContext &ctx)
    : m_store(RecordAccess::store(ctx))
    , m_scope(RecordAccess::scope(ctx))
{
}

QList<QJsonObject> ReportReader::all(const QString &path) const
{
    ListRequest request;
    request.skipCount = true;
    request.sort = {{u"id"_s, false}};
    QList<QJsonObject> records;
    for (const QJsonValue &value : m_store.list(*m_store.catalogue().find(path), m_scope, request, false).items)
        records.append(value.toObject());
    return records;
}

namespace {

// A key condition's values bound one by one: more ids than this read the whole
// collection and leave the choice to the report.
constexpr qsizetype kMaxBoundKeys = 900;

// Builds one placeholder per key, so three keys give "IN (?, ?, ?)" with three parameters in the
// same order. Callers handle an empty list beforehand.
SqlFragment keyCondition(const QString &column, const QList<qint64> &keys)
{
    SqlFragment condition;
    QStringList marks;
    for (const qint64 key : keys) {
        marks.append(u"?"_s);
        condition.params.append(key);
    }
    condition.sql = column + u" IN ("_s + marks.join(u", "_s) + u')';
    return condition;
}

} // namespace

// Selects records with at least one of the day fields near the period; dayFields must not be
// empty. The window is deliberately a day wider on both sides, so the caller still has to settle
// each record's exact day. With more keys than can be bound, the keys are not applied at all and
// the caller must check those too.
QList<QJsonObject> ReportReader::inPeriod(const QString &path, const QStringList &dayFields,
                                          const QPair<QDate, QDate> &range, const QString &keyField,
                                          const QList<qint64> &keys, bool orNone,
                                          const QPair<QString, QString> &textIs) const
{
    // Asking for keyed records with no keys can match nothing, unless records without a key are
    // wanted as well.
    if (!keyField.isEmpty() && keys.isEmpty() && !orNone)
        return {};
    const CollectionSchema &schema = *m_store.catalogue().find(path);
    // A stored day of the period, or an instant whose UTC day is within a day of it
    // (its company day may be in the period); a text of another form is read too.
    SqlFragment condition;
    QStringList days;
    for (const QString &field : dayFields) {
        const QString value = m_store.valueSql(schema, field);
        const FieldSpec *spec = schema.field(field);
        if (spec && spec->isStored() && (spec->type == FieldType::Date || spec->type == FieldType::DateTime)) {
            // A date or date-time field holds its ISO text (or nothing): a range of its index.
            days.append(u"(%1 >= ? AND %1 < ?)"_s.arg(value));
            // The upper bound is exclusive and compared as text. For 2023-03-01 to 2023-03-31 the
            // range is from "2023-02-28" to before "2023-04-02", so "2023-04-01T23:59" is still
            // read, although it sorts after plain "2023-04-01".
            condition.params << range.first.addDays(-1).toString(Qt::ISODate)
                             << range.second.addDays(2).toString(Qt::ISODate);
            continue;
        }
        days.append(u"(typeof(%1) = 'text' AND (NOT %1 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*'"
                    " OR substr(%1, 1, 10) BETWEEN ? AND ?))"_s.arg(value));
        // Only the first ten characters are compared here, so an inclusive last day plus one
        // covers the same window as the range above.
        condition.params << range.first.addDays(-1).toString(Qt::ISODate) << range.second.addDays(1).toString(Qt::ISODate);
    }
    condition.sql = u"("_s + days.join(u" OR "_s) + u')';
    if (!textIs.first.isEmpty()) {
        condition.sql += u" AND %1 = ?"_s.arg(m_store.valueSql(schema, textIs.first));
        // Parameters are bound by position: this value must follow those of the days, and the key
        // values are added after it.
        condition.params << textIs.second;
    }
    if (keyField.isEmpty() || keys.size() > kMaxBoundKeys)
        return read(schema, condition);
    // The keyed records and those without a key apart, each through the key's index.
    const QString value = m_store.valueSql(schema, keyField);
    const auto narrowed = [&condition](const SqlFragment &key) {
        SqlFragment both{condition.sql + u" AND ("_s + key.sql + u')', condition.params};
        both.params += key.params;
        return both;
    };
    QList<QJsonObject> records;
    if (!keys.isEmpty())
        records = read(schema, narrowed(keyCondition(value, keys)));
    if (orNone) {
        // Null, 0 and empty text all count as having no key. As long as keys holds no 0, the two
        // reads cannot return the same record twice.
        records += read(schema, narrowed({u"%1 IS NULL OR %1 IN (0, '')"_s.arg(value), {}}));
        // Each read is ordered by itself; sorting the joined list puts keyed and unkeyed records
        // into one ascending id order.
        std::stable_sort(records.begin(), records.end(), [](const QJsonObject &a, const QJsonObject &b) {
            return a.value(u"id"_s).toInteger() < b.value(u"id"_s).toInteger();
        });
    }
    return records;
}

// Past the binding limit this returns the whole collection, so callers must still match the key
// themselves.
QList<QJsonObject> ReportReader::byKey(const QString &path, const QString &field, const QList<qint64> &keys) const
{
    if (keys.isEmpty())
        return {};
    const CollectionSchema &schema = *m_store.catalogue().find(path);
    if (keys.size() > kMaxBoundKeys)
        return all(path);
    return read(schema, keyCondition(m_store.valueSql(schema, field), keys));
}

QList<QJsonObject> ReportReader::naming(const QString &path, const QString &field) const
{
    const CollectionSchema &schema = *m_store.catalogue().find(path);
    const FieldSpec *spec = schema.field(field);
    // A field hidden from the caller yields nothing, since even the choice of records would tell
    // which of them have it set.
    if (!spec || m_scope.isHidden(*spec))
        return {};
    return read(schema, {m_store.valueSql(schema, field) + u" > 0"_s, {}});
}

QList<qint64> ReportReader::namedIds(const QString &path, const QString &field) const
{
    QList<qint64> ids;
    const CollectionSchema &schema = *m_store.catalogue().find(path);
    // What the caller may not read, a record shows him without.
    const FieldSpec *spec = schema.field(field);
    if (!spec || m_scope.isHidden(*spec))
        return ids;
    for (const QVariantList &row : m_store.distinctValues(schema, m_scope, {field})) {
        // Empty or non-numeric values convert to 0 and are dropped here.
        if (const qint64 id = row.value(0).toLongLong(); id > 0)
            ids.append(id);
    }
    return ids;
}

QList<QJsonObject> ReportReader::read(const CollectionSchema &schema, const SqlFragment &condition) const
{
    // The condition goes on a copy, so it does not carry over into later reads.
    RecordScope scope = m_scope;
    scope.narrow(condition);
    ListRequest request;
    request.skipCount = true;
    request.sort = {{u"id"_s, false}};
    QList<QJsonObject> records;
    for (const QJsonValue &value : m_store.list(schema, scope, request, false).items)
        records.append(value.toObject());
    return records;
}

// Gives an empty object for an id that is not positive or not found. Misses are cached too, so a
// repeated lookup does not ask the store again, and a change made meanwhile is not seen by this
// reader.
QJsonObject ReportReader::record(const QString &path, qint64 id)
{
    if (id <= 0)
        return {};
    const QString key = path + u'/' + QString::number(id);
    const auto known = m_cache.constFind(key);
    if (known != m_cache.constEnd())
        return *known;
    const QJsonObject found = m_store.read(*m_store.catalogue().find(path), m_scope, id).value_or(QJsonObject{});
    m_cache.insert(key, found);
    return found;
}

QString ReportReader::queryText(const RequestContext &ctx, const QString &key)
{
    return ctx.request.query().queryItemValue(key, QUrl::FullyDecoded);
}

QStringList ReportReader::queryTexts(const RequestContext &ctx, const QString &key)
{
    return ctx.request.query().allQueryItemValues(key, QUrl::FullyDecoded);
}

// Returns 0 for "no filter", which a missing, blank or literal "0" value gives.
qint64 ReportReader::idFilter(const RequestContext &ctx, const QString &key)
{
    const QString text = queryText(ctx, key).trimmed();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    if (!ok || id < 0)
        throw ApiError(400, u"\"%1\" must be the id of a record."_s.arg(key));
    return id;
}

// Reads a repeated query key. A blank value is an error here, unlike in the single filter, and
// duplicates are kept.
QList<qint64> ReportReader::idList(const RequestContext &ctx, const QString &key)
{
    QList<qint64> ids;
    for (const QString &text : queryTexts(ctx, key)) {
        bool ok = false;
        const qint64 id = text.trimmed().toLongLong(&ok);
        if (!ok || id <= 0)
            throw ApiError(400, u"\"%1\" must hold ids of records."_s.arg(key));
        ids.append(id);
    }
    return ids;
}

QList<qint64> ReportReader::reportIdList(const QStringList &ids)
{
    QList<qint64> list;
    for (const QString &text : ids) {
        bool ok = false;
        const qint64 id = text.toLongLong(&ok);
        if (!ok || id <= 0)
            throw ApiError(400, u"\"ids\" must hold ids of records."_s);
        // Keeps the first occurrence and the given order: "7", "3", "7" becomes 7, 3.
        if (!list.contains(id))
            list.append(id);
    }
    return list;
}

// The fallback applies only to a missing or blank value; other text, such as "yes", counts as
// false.
bool ReportReader::boolFilter(const RequestContext &ctx, const QString &key, bool fallback)
{
    const QString text = queryText(ctx, key).trimmed().toLower();
    if (text.isEmpty())
        return fallback;
    return text == u"true"_s || text == u"1"_s;
}

QDate ReportReader::dayFilter(const RequestContext &ctx, const QString &key)
{
    const std::optional<QDate> day = StoredTime::parseDate(queryText(ctx, key).trimmed());
    if (!day)
        throw ApiError(400, u"\"%1\" must be a date (yyyy-MM-dd)."_s.arg(key));
    return *day;
}

} // namespace standin
