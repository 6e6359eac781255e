#include "server/records/savebases.h"

#include "server/http/apierror.h"
#include "server/records/collectionschema.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>

namespace standin {

namespace {

bool isNone(const QJsonValue &value)
{
    return value.isNull() || value.isUndefined();
}

std::optional<double> numberOf(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    if (!value.isString())
        return std::nullopt;
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    return ok && std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

// "loadNumber" as a user reads it: "load number".
QString spoken(const QString &field)
{
    static const QRegularExpression hump(QStringLiteral("(?<=[a-z0-9])(?=[A-Z])"));
    return field.split(hump).join(u' ').toLower();
}

// The refusal of a save over fields (or lists) another user changed meanwhile;
// its header tells the client's window to offer a reload.
[[noreturn]] void refuseChangedElsewhere(const QStringList &fields)
{
    QStringList names;
    for (const QString &name : fields)
        names.append(u'"' + spoken(name) + u'"');
    throw ApiError(409, QStringLiteral("Another user changed %1 of this record after you opened it, and nothing "
                                       "was saved. Refresh the record to see that change, then make yours again.")
                            .arg(names.join(QStringLiteral(", "))),
                   {{QByteArrayLiteral("X-Changed-Elsewhere"), QByteArrayLiteral("1")}});
}

} // namespace

QString SaveBases::key(const QString &sessionId, const CollectionSchema &schema, qint64 id)
{
    return sessionId + u'\x1f' + schema.path() + u'\x1f' + QString::number(id);
}

void SaveBases::note(const QString &sessionId, const CollectionSchema &schema, qint64 id, const QJsonObject &stored)
{
    if (sessionId.isEmpty() || id <= 0)
        return;
    const QString k = key(sessionId, schema, id);
    QMutexLocker lock(&m_mutex);
    if (!m_bases.contains(k) && !m_lists.contains(k)) {
        m_order.append(k);
        forgetBeyondLimit();
    }
    m_bases.insert(k, stored);
}

void SaveBases::forgetBeyondLimit()
{
    while (m_order.size() > kMaxRecords) {
        const QString gone = m_order.takeFirst();
        m_bases.remove(gone);
        m_lists.remove(gone);
    }
}

namespace {

// The ids of an array of {"id"} objects, sorted; none when it is something else.
std::optional<QList<qint64>> idsOf(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    QList<qint64> ids;
    for (const QJsonValue &item : value.toArray()) {
        const QJsonValue id = item.toObject().value(QStringLiteral("id"));
        if (!item.isObject() || !id.isDouble())
            return std::nullopt;
        ids.append(id.toInteger());
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

QList<qint64> sorted(QList<qint64> ids)
{
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

} // namespace

void SaveBases::noteLists(const QString &sessionId, const CollectionSchema &schema, qint64 id, const QJsonObject &read)
{
    if (sessionId.isEmpty() || id <= 0)
        return;
    const QString k = key(sessionId, schema, id);
    QMutexLocker lock(&m_mutex);
    for (auto it = read.constBegin(); it != read.constEnd(); ++it) {
        if (const std::optional<QList<qint64>> ids = idsOf(it.value())) {
            if (!m_bases.contains(k) && !m_lists.contains(k)) {
                m_order.append(k);
                forgetBeyondLimit();
            }
            m_lists[k].insert(it.key(), sorted(*ids));
        }
    }
}

std::optional<QList<qint64>> SaveBases::listChange(const QString &sessionId, const CollectionSchema &schema, qint64 id,
                                                   const QString &list, const QList<qint64> &current,
                                                   const QList<qint64> &sent) const
{
    QList<qint64> read;
    {
        QMutexLocker lock(&m_mutex);
        const auto lists = m_lists.constFind(key(sessionId, schema, id));
        if (lists == m_lists.constEnd() || !lists->contains(list))
            return sent;
        read = lists->value(list);
    }
    const QList<qint64> wanted = sorted(sent);
    if (wanted == read)
        return std::nullopt;
    const QList<qint64> now = sorted(current);
    if (now != read && now != wanted)
        refuseChangedElsewhere({list});
    return sent;
}

void SaveBases::noteListSaved(const QString &sessionId, const CollectionSchema &schema, qint64 id, const QString &list,
                              const QList<qint64> &now)
{
    QMutexLocker lock(&m_mutex);
    const auto lists = m_lists.find(key(sessionId, schema, id));
    if (lists != m_lists.end() && lists->contains(list))
        lists->insert(list, sorted(now));
}

void SaveBases::noteSaved(const QString &sessionId, const CollectionSchema &schema, qint64 id,
                          const QJsonObject &changes, const QJsonObject &stored)
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_bases.find(key(sessionId, schema, id));
    if (it == m_bases.end())
        return;
    for (auto change = changes.constBegin(); change != changes.constEnd(); ++change) {
        if (const FieldSpec *field = schema.field(change.key()))
            it->insert(field->name, stored.contains(field->name) ? stored.value(field->name) : change.value());
    }
}

QJsonObject SaveBases::changesOnly(const QString &sessionId, const CollectionSchema &schema, qint64 id,
                                   const QJsonObject &current, const QJsonObject &body) const
{
    QJsonObject base;
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_bases.constFind(key(sessionId, schema, id));
        if (it == m_bases.constEnd())
            return body;
        base = *it;
    }
    QJsonObject changes = body;
    QStringList taken;
    for (auto it = body.constBegin(); it != body.constEnd(); ++it) {
        // What is no field of the record (the rows of a relation, a route's own keys)
        // the route weighs itself.
        // A write-only secret is never read back, so a session cannot have seen it.
        const FieldSpec *field = schema.field(it.key());
        if (!field || field->secret != FieldSpec::Secret::None || !base.contains(field->name))
            continue;
        const QString &name = field->name;
        const QJsonValue read = base.value(name);
        const QJsonValue stored = current.value(name);
        if (field->type == FieldType::Json && it.value().isObject() && (read.isObject() || isNone(read))
            && (stored.isObject() || isNone(stored))) {
            // An object of keys (a service account's own settings) is weighed key by
            // key: the stored one with the keys this user changed.
            // A window shows a key the object lacks as an empty text, and sends it back so.
            const auto sameKey = [](const QJsonValue &a, const QJsonValue &b) {
                const auto none = [](const QJsonValue &value) { return isNone(value) || value == QJsonValue(QString()); };
                return same(a, b) || (none(a) && none(b));
            };
            const QJsonObject sent = it.value().toObject();
            const QJsonObject was = read.toObject();
            QJsonObject merged = stored.toObject();
            QStringList keys = was.keys() + sent.keys();
            keys.removeDuplicates();
            bool changed = false;
            for (const QString &key : std::as_const(keys)) {
                const QJsonValue value = sent.value(key);
                if (sameKey(value, was.value(key)))
                    continue;
                changed = true;
                const QJsonValue now = merged.value(key);
                if (!sameKey(now, was.value(key)) && !sameKey(now, value))
                    taken.append(key);
                if (value.isUndefined())
                    merged.remove(key);
                else
                    merged.insert(key, value);
            }
            if (changed)
                changes.insert(it.key(), merged);
            else
                changes.remove(it.key());
            continue;
        }
        if (same(it.value(), read)) {
            changes.remove(it.key());
            continue;
        }
        if (!same(stored, read) && !same(stored, it.value()))
            taken.append(name);
    }
    if (!taken.isEmpty()) {
        refuseChangedElsewhere(taken);
    }
    return changes;
}

void SaveBases::clear()
{
    QMutexLocker lock(&m_mutex);
    m_bases.clear();
    m_lists.clear();
    m_order.clear();
}

bool SaveBases::same(const QJsonValue &a, const QJsonValue &b)
{
    if (a == b || (isNone(a) && isNone(b)))
        return true;
    if (!a.isDouble() && !b.isDouble())
        return false;
    const std::optional<double> x = numberOf(a);
    const std::optional<double> y = numberOf(b);
    return x && y && std::abs(*x - *y) <= 1e-9 * std::max({1.0, std::abs(*x), std::abs(*y)});
}

} // namespace standin
