/*
 * Turns the JSON resource of demo data into finished rows, with every instance reading from one
 * parsed copy. An instance holds the day, the variant and the id, name and text tables that
 * markers refer to; rows(), insert() and generatedRow() pass the raw JSON through resolved(),
 * which swaps markers for values. Fill the tables with setIds(), setNames() and setText() before
 * resolving rows that use them, since a missing entry quietly becomes 0, null or an empty text
 * instead of an error.
 */
#include "server/catalogue/demorows.h"

#include "server/filters/storedtime.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordstore.h"

#include <QFile>
#include <QJsonDocument>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

// The resource, read once: a broken resource is a build fault, so it reads as empty.
const QJsonObject &data()
{
    // Initialised on the first call, and once only even when several threads arrive together;
    // later calls just hand out the reference.
    static const QJsonObject parsed = [] {
        QFile file(u":/standin/demo/records.json"_s);
        if (!file.open(QIODevice::ReadOnly))
            return QJsonObject();
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        // The warning does not stop the seed: a failed parse leaves a null document, whose object
        // is empty, so lookups then find empty lists and texts.
        if (error.error != QJsonParseError::NoError)
            qWarning("demo records: %s at offset %d", qPrintable(error.errorString()), error.offset);
        return document.object();
    }();
    return parsed;
}

} // namespace

DemoRows::DemoRows(const QDateTime &now, int variant)
    : m_now(now)
    , m_variant(variant)
{
}

QString DemoRows::own(const QString &text, int variant)
{
    if (variant == 0)
        return text;
    static const QJsonObject names = data().value(u"secondTenant"_s).toObject().value(u"names"_s).toObject();
    // The default argument gives the text back unchanged when the resource has no name for it or
    // holds something other than a string.
    return names.value(text).toString(text);
}

void DemoRows::setIds(const QString &list, const QList<qint64> &ids)
{
    m_ids.insert(list, ids);
}

void DemoRows::setNames(const QString &list, const QStringList &names)
{
    m_names.insert(list, names);
}

void DemoRows::setText(const QString &name, const QString &text)
{
    m_texts.insert(name, text);
}

QJsonArray DemoRows::list(const QString &name)
{
    return data().value(u"lists"_s).toObject().value(name).toArray();
}

QStringList DemoRows::texts(const QString &name)
{
    QStringList out;
    for (const QJsonValue &value : list(name))
        out.append(value.toString());
    return out;
}

QStringList DemoRows::sets()
{
    return data().value(u"sets"_s).toObject().keys();
}

QString DemoRows::collection(const QString &set)
{
    return data().value(u"sets"_s).toObject().value(set).toObject().value(u"collection"_s).toString();
}

QJsonObject DemoRows::generatedRow(const QString &collection, int i) const
{
    const QJsonArray rows = data().value(u"generated"_s).toObject().value(collection).toArray();
    // With 3 rows, index 4 gives row 1. The emptiness test also keeps the remainder from dividing
    // by zero.
    return rows.isEmpty() ? QJsonObject() : resolved(rows.at(i % rows.size())).toObject();
}

bool DemoRows::givesGeneratedRows(const QString &collection)
{
    return data().value(u"generated"_s).toObject().contains(collection);
}

QList<QJsonObject> DemoRows::rows(const QString &set) const
{
    QList<QJsonObject> out;
    for (const QJsonValue &row : data().value(u"sets"_s).toObject().value(set).toObject().value(u"rows"_s).toArray())
        out.append(resolved(row).toObject());
    return out;
}

QList<qint64> DemoRows::insert(const RecordStore &store, const QString &tenant, const QString &set) const
{
    const CollectionSchema *schema = store.catalogue().find(collection(set));
    if (!schema)
        return {};
    RecordScope scope;
    scope.tenant = tenant;
    return store.insertMany(*schema, scope, rows(set));
}

// Recursive: arrays and ordinary objects are rebuilt item by item, and scalars come back as they
// are. The first marker key found decides, and keys that marker does not read are dropped. A
// replaced value is not resolved again.
QJsonValue DemoRows::resolved(const QJsonValue &value) const
{
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue &item : value.toArray())
            out.append(resolved(item));
        return out;
    }
    if (!value.isObject())
        return value;
    const QJsonObject object = value.toObject();
    const auto days = [&](const char *key) { return object.value(QLatin1String(key)).toInteger(); };
    // An index for "$id" and "$name"; "$on" reads the same key as a text holding the time of day.
    const auto at = [&] { return qsizetype(object.value(u"at"_s).toInteger()); };
    if (object.contains(u"$date"_s))
        return StoredTime::dateText(m_now.addDays(days("$date")).date());
    // Calendar months, cut to the length of the target month: 1 month from January 31 is the last
    // day of February.
    if (object.contains(u"$months"_s))
        return StoredTime::dateText(m_now.addMonths(int(days("$months"))).date());
    if (object.contains(u"$dateTime"_s))
        return StoredTime::dateTimeText(m_now.addDays(days("$dateTime")).addSecs(days("seconds")));
    if (object.contains(u"$on"_s))
        return m_now.date().addDays(days("$on")).toString(Qt::ISODate) + u'T' + object.value(u"at"_s).toString()
               + u'Z';
    if (object.contains(u"$id"_s)) {
        const QList<qint64> ids = m_ids.value(object.value(u"$id"_s).toString());
        // With 3 ids, "at" 3 gives null here; without "orNull" the same index falls through to
        // value(), which gives 0.
        if (object.value(u"orNull"_s).toBool() && at() >= ids.size())
            return QJsonValue::Null;
        return ids.value(at());
    }
    if (object.contains(u"$name"_s))
        return m_names.value(object.value(u"$name"_s).toString()).value(at());
    if (object.contains(u"$text"_s))
        return m_texts.value(object.value(u"$text"_s).toString());
    if (object.contains(u"$mail"_s))
        return own(object.value(u"$mail"_s).toString(), m_variant) + u'@' + m_texts.value(u"mailDomain"_s);
    if (object.contains(u"$own"_s))
        return own(object.value(u"$own"_s).toString(), m_variant);
    QJsonObject out;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it)
        out.insert(it.key(), resolved(it.value()));
    return out;
}

} // namespace standin
