#include "server/records/recordstore.h"

#include "server/filters/filterparser.h"
#include "server/filters/filterregistry.h"
#include "server/filters/storedtime.h"
#include "server/http/apierror.h"
#include "server/http/jsonwriter.h"
#include "server/records/recordcodec.h"
#include "server/storage/database.h"
#include "server/storage/storedrow.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace standin {

namespace {

constexpr int kMaxRelationDepth = 4;
const QString kChangesLog = QStringLiteral("changes-logs");

bool isPlainName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
    return pattern.match(name).hasMatch();
}

// The field named by a requested column "DISTINCT(<field>)", or an empty text.
QString distinctField(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^DISTINCT\\(\\s*([A-Za-z_][A-Za-z0-9_]{0,63})\\s*\\)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(name);
    return match.hasMatch() ? match.captured(1) : QString();
}

// The first value of a statement's first row.
QVariant firstValue(const Database &db, const QString &sql, const QVariantList &params)
{
    QVariant first;
    bool seen = false;
    db.select(sql, params, [&](const StoredRow &row) {
        if (!seen)
            first = row.value(0);
        seen = true;
    });
    return first;
}

const QString kCreatedDate = QStringLiteral("createdDate");
const QString kModifiedDate = QStringLiteral("modifiedDate");

// Whether the records keep the stamp in a date and time field of their own.
bool keepsStamp(const CollectionSchema &storage, const QString &stamp)
{
    const FieldSpec *field = storage.isStamped() ? storage.field(stamp) : nullptr;
    return field && field->isStored() && field->type == FieldType::DateTime;
}

// What a write by a caller (a scope with its clock) stores: the stamps of a
// stamped collection are the server's, never the sender's. A new record is made
// and changed now.
QJsonObject withoutStamps(const CollectionSchema &storage, const RecordScope &scope, QJsonObject values, bool created)
{
    if (!scope.now.isValid())
        return values;
    for (const QString &stamp : {kCreatedDate, kModifiedDate}) {
        if (!keepsStamp(storage, stamp))
            continue;
        for (auto it = values.begin(); it != values.end();) {
            if (it.key().compare(stamp, Qt::CaseInsensitive) == 0)
                it = values.erase(it);
            else
                ++it;
        }
        if (created)
            values.insert(stamp, StoredTime::dateTimeText(scope.now));
    }
    return values;
}

QString marks(qsizetype count)
{
    QString text = QStringLiteral("?");
    text += QStringLiteral(",?").repeated(qMax<qsizetype>(0, count - 1));
    return text;
}

// The marks of an IN list of `values`, which are appended to `params`. A short
// list is padded to a power of two with its last value again (which changes
// nothing), so that its statement comes again and stays prepared.
QString inList(const QList<qint64> &values, QVariantList *params)
{
    qsizetype count = values.size();
    if (count > 1 && count <= 1024)
        count = qsizetype(1) << (64 - qCountLeadingZeroBits(quint64(count - 1)));
    params->reserve(params->size() + count);
    for (const qint64 value : values)
        params->append(value);
    for (qsizetype i = values.size(); i < count; ++i)
        params->append(values.last());
    return marks(count);
}

// Puts a value at a dotted path of an object ("customer.name" -> {"customer":{"name":v}}).
void setPath(QJsonObject &object, const QStringList &path, qsizetype index, const QJsonValue &value)
{
    const QString &key = path.at(index);
    if (index == path.size() - 1) {
        object.insert(key, value);
        return;
    }
    QJsonObject inner = object.value(key).toObject();
    setPath(inner, path, index + 1, value);
    object.insert(key, inner);
}

QJsonValue getPath(const QJsonObject &object, const QStringList &path)
{
    QJsonValue value = object;
    for (const QString &part : path) {
        if (!value.isObject())
            return QJsonValue::Null;
        value = value.toObject().value(part);
    }
    return value.isUndefined() ? QJsonValue(QJsonValue::Null) : value;
}

bool isAscii(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

// `"name":` as JSON text.
QByteArray keyText(const QString &name)
{
    QByteArray text;
    JsonWriter::appendString(text, name);
    text += ':';
    return text;
}

// The object a record's JSON text reads as; nothing when it does not read
// (a stored text that is no valid UTF-8): the caller builds it key by key.
std::optional<QJsonObject> objectOf(QByteArray &text)
{
    if (text.endsWith(','))
        text.back() = '}';
    else
        text += '}';
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

} // namespace

// One output column of a list query: where its value goes and how it reads.
struct RecordStore::Column
{
    QStringList path;      // the field name split at dots
    FieldType type = FieldType::Text;
    int index = 0;         // position in the SELECT
    bool output = true;    // false: selected only for relations
};

struct RecordStore::Query
{
    QString select;        // the expressions after SELECT
    QVariantList selectParams;
    QList<Column> columns;
    bool fullRecords = false;            // every field plus the extra keys
    QList<const FieldSpec *> fullFields;
    int extraIndex = -1;
    QStringList relationPrefixes;        // dotted fields that read a relation
    QHash<QString, QStringList> relationProjection; // relation -> requested sub-fields
    QString groupBy;                     // "DISTINCT(<field>)": one row per value of the field
};

struct RecordStore::Plan
{
    // By position in the collection's field list: the SQL, and the JSON text
    // of the name with its colon.
    QStringList fieldSql;
    QList<QByteArray> keyText;
    QString table;          // the quoted storage table
    // The fields the store writes itself (joined ones, copies that follow a key),
    // and the copies other collections keep of this one's fields.
    QList<const FieldSpec *> ownValues;
    QList<QPair<const CollectionSchema *, const FieldSpec *>> followers;
    // "SELECT ... FROM <table> t WHERE " of record reads, by the fields read
    // (their positions), as the callers' rights and field lists make them.
    mutable QMutex headsMutex;
    mutable QHash<QByteArray, QString> heads;
};

RecordStore::RecordStore(const Database &database, const CollectionCatalogue &catalogue, const FilterRegistry &filters)
    : m_db(database)
    , m_catalogue(catalogue)
    , m_filters(filters)
{
}

RecordStore::~RecordStore() = default;

const RecordStore::Plan &RecordStore::plan(const CollectionSchema &schema) const
{
    {
        QMutexLocker lock(&m_plansMutex);
        if (const auto it = m_plans.constFind(&schema); it != m_plans.constEnd())
            return *it.value();
    }
    auto made = std::make_shared<Plan>();
    made->table = quoted(schema.storageTable());
    for (const FieldSpec &field : schema.fieldList()) {
        made->fieldSql.append(computeFieldSql(schema, field));
        made->keyText.append(keyText(field.name));
        if (field.isMade() || field.isFollower())
            made->ownValues.append(&field);
    }
    for (const CollectionSchema *other : m_catalogue.all()) {
        if (other->isView())
            continue;
        for (const FieldSpec &field : other->fieldList()) {
            if (field.isFollower() && field.followCollection == schema.path())
                made->followers.append({other, &field});
        }
    }
    QMutexLocker lock(&m_plansMutex);
    // Another thread may have made it meanwhile; the first one stays.
    return *m_plans.insert(&schema, m_plans.value(&schema, made)).value();
}

void RecordStore::transaction(const std::function<void()> &work) const
{
    m_db.transaction(work);
}

QString RecordStore::quoted(const QString &name)
{
    Q_ASSERT(isPlainName(name));
    return QLatin1Char('"') + name + QLatin1Char('"');
}

void RecordStore::ensureTables() const
{
    transaction([&] {
        m_db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS record_links ("
                                 " tenant_id TEXT NOT NULL, from_path TEXT NOT NULL, segment TEXT NOT NULL,"
                                 " from_id INTEGER NOT NULL, to_id INTEGER NOT NULL,"
                                 " PRIMARY KEY (tenant_id, from_path, segment, from_id, to_id))"));
        for (const CollectionSchema *schema : m_catalogue.all()) {
            if (schema->isView())
                continue;
            const QString table = schema->storageTable();
            QSet<QString> existing;
            QSqlQuery columns = m_db.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table)));
            while (columns.next())
                existing.insert(columns.value(1).toString().toLower());
            columns.finish();
            if (existing.isEmpty()) {
                // A new table gets all its columns at once: every ALTER TABLE makes
                // SQLite read the whole schema again, which made a fresh start slow.
                QStringList definitions{QStringLiteral("id INTEGER PRIMARY KEY AUTOINCREMENT"),
                                        QStringLiteral("tenant_id TEXT NOT NULL"), QStringLiteral("extra_json TEXT")};
                existing = {QStringLiteral("id"), QStringLiteral("tenant_id"), QStringLiteral("extra_json")};
                for (const FieldSpec &field : schema->storedFields()) {
                    if (existing.contains(field.name.toLower()))
                        continue;
                    existing.insert(field.name.toLower());
                    definitions.append(quoted(field.name) + QLatin1Char(' ') + RecordCodec::sqlType(field.type));
                }
                m_db.exec(QStringLiteral("CREATE TABLE %1 (%2)")
                              .arg(quoted(table), definitions.join(QStringLiteral(", "))));
            }
            for (const FieldSpec &field : schema->storedFields()) {
                if (field.name == QLatin1String("id") || existing.contains(field.name.toLower()))
                    continue;
                m_db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                              .arg(quoted(table), quoted(field.name), RecordCodec::sqlType(field.type)));
                // A text (or a record id) the records kept among their undeclared
                // keys moves into the field declared for it since, rather than
                // being hidden by it.
                if (field.type == FieldType::Text || field.type == FieldType::Integer) {
                    const QString key = QStringLiteral("$.") + field.name;
                    m_db.exec(QStringLiteral("UPDATE %1 SET %2 = json_extract(extra_json, ?), extra_json = json_remove(extra_json, ?)"
                                             " WHERE json_type(extra_json, ?) = ?")
                                  .arg(quoted(table), quoted(field.name)),
                              {key, key, key, field.type == FieldType::Text ? QStringLiteral("text") : QStringLiteral("integer")});
                }
            }
            QList<QStringList> indexes = schema->indexes();
            QStringList sorted;
            for (const auto &[name, descending] : schema->defaultSort()) {
                if (name != QLatin1String("id") && schema->field(name) && schema->field(name)->isStored()) {
                    indexes.append({name});
                    sorted.append(name);
                }
            }
            // An owner's own records in their default order: a tab reads its few
            // rows through its owner, never the tenant's rows in that order.
            if (!schema->parentKey().isEmpty())
                indexes.append(QStringList{schema->parentKey()} + sorted);
            QSet<QString> made;
            for (const QStringList &fields : std::as_const(indexes)) {
                QStringList parts{QStringLiteral("tenant_id")};
                for (const QString &f : fields)
                    parts.append(quoted(schema->field(f) ? schema->field(f)->name : f));
                const QString name = table + QLatin1Char('_') + fields.join(QLatin1Char('_'));
                if (made.contains(name))
                    continue;
                made.insert(name);
                m_db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                              .arg(quoted(name), quoted(table), parts.join(QStringLiteral(", "))));
            }
            // The tenant alone: its entries run in id order, so a list sorted by id
            // (the usual default) reads a page without sorting the tenant's rows.
            m_db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (tenant_id)")
                          .arg(quoted(table + QStringLiteral("_tenant")), quoted(table)));
        }
    });
}

QString RecordStore::fieldSql(const CollectionSchema &schema, const FieldSpec &field) const
{
    const QList<FieldSpec> &declared = schema.fieldList();
    const qsizetype index = &field - declared.constData();
    if (index >= 0 && index < declared.size())
        return plan(schema).fieldSql.at(index);
    return computeFieldSql(schema, field);
}

QString RecordStore::valueSql(const CollectionSchema &schema, const QString &name) const
{
    if (name == QLatin1String("id"))
        return QStringLiteral("t.id");
    if (const FieldSpec *spec = schema.field(name))
        return fieldSql(schema, *spec);
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9]*$"));
    Q_ASSERT(plain.match(name).hasMatch());
    if (!plain.match(name).hasMatch())
        throw ApiError(500, QStringLiteral("The server asked for a value it cannot name."));
    return QStringLiteral("json_extract(t.extra_json, '$.%1')").arg(name);
}

QString RecordStore::computeFieldSql(const CollectionSchema &schema, const FieldSpec &field) const
{
    const CollectionSchema *storage = m_catalogue.storageOf(schema);
    const FieldSpec *stored = storage ? storage->field(field.name) : nullptr;
    // A view's own computed, looked-up or copied field reads as such, also over a
    // stored one of the base.
    const bool own = !field.expression.isEmpty() || !field.copyOf.isEmpty() || field.isLookup();
    const FieldSpec &spec = stored && !own ? *stored : field;
    if (!stored && schema.isView() && !own)
        return QStringLiteral("NULL");
    if (spec.name == QLatin1String("id"))
        return QStringLiteral("t.id");
    if (!spec.expression.isEmpty())
        return QLatin1Char('(') + spec.expression + QLatin1Char(')');
    if (!spec.copyOf.isEmpty()) {
        const FieldSpec *source = schema.field(spec.copyOf);
        return source && source->isStored() ? computeFieldSql(schema, *source) : QStringLiteral("NULL");
    }
    if (spec.isLookup()) {
        const CollectionSchema *target = m_catalogue.find(spec.lookupCollection);
        const CollectionSchema *targetStorage = target ? m_catalogue.storageOf(*target) : nullptr;
        const FieldSpec *targetField = target ? target->field(spec.lookupField) : nullptr;
        if (!targetStorage || !targetField || !targetField->isStored())
            return QStringLiteral("NULL");
        return QStringLiteral("(SELECT r.%1 FROM %2 r WHERE r.id = t.%3 AND r.tenant_id = t.tenant_id)")
            .arg(targetField->name == QLatin1String("id") ? QStringLiteral("id") : quoted(targetField->name),
                 quoted(targetStorage->storageTable()), quoted(spec.lookupKey));
    }
    return QStringLiteral("t.") + quoted(spec.name);
}

std::optional<FilterField> RecordStore::resolve(const CollectionSchema &schema, const RecordScope &scope,
                                                const QString &name) const
{
    const FieldSpec *field = schema.field(name);
    if (!field || scope.isHidden(*field))
        return std::nullopt;
    return FilterField{fieldSql(schema, *field), field->type, field->codes, field->match, field->callerOnlyMatch};
}

QList<const FieldSpec *> RecordStore::readableFields(const CollectionSchema &schema, const RecordScope &scope) const
{
    QList<const FieldSpec *> fields;
    fields.reserve(schema.fieldList().size());
    for (const FieldSpec &field : schema.fieldList()) {
        if (!scope.isHidden(field))
            fields.append(&field);
    }
    return fields;
}

SqlFragment RecordStore::whereClause(const CollectionSchema &schema, const RecordScope &scope,
                                     const ListRequest &request) const
{
    SqlFragment where{QStringLiteral("t.tenant_id = ?"), {scope.tenant}};
    for (const auto &[name, value] : scope.fixed) {
        const FieldSpec *field = schema.field(name);
        Q_ASSERT(field);
        where.sql += QStringLiteral(" AND ") + fieldSql(schema, *field) + QStringLiteral(" = ?");
        where.params.append(value);
    }
    if (!scope.condition.isEmpty()) {
        where.sql += QStringLiteral(" AND (");
        where.append(scope.condition);
        where.sql += QLatin1Char(')');
    }

    FilterContext context;
    context.collection = schema.path();
    context.tenant = scope.tenant;
    context.zone = scope.zone;
    context.now = scope.now;
    context.userId = scope.userId;
    context.resolve = [this, &schema, &scope](const QString &name) { return resolve(schema, scope, name); };

    if (!request.search.trimmed().isEmpty()) {
        const FilterResult filter = FilterParser(context, m_filters).parse(request.search);
        if (!filter.ok())
            throw ApiError(400, filter.error);
        if (!filter.where.isEmpty()) {
            where.sql += QStringLiteral(" AND ");
            where.append(filter.where);
        }
    }
    for (const auto &[item, fieldName] : schema.queryItems()) {
        const QString value = request.query.queryItemValue(item, QUrl::FullyDecoded).trimmed();
        if (value.isEmpty() || value == QLatin1String("0"))
            continue;
        const FieldSpec *field = schema.field(fieldName);
        Q_ASSERT(field);
        const QVariant bound = RecordCodec::toStored(item, field->type, QJsonValue(value), scope.zone, scope.now);
        where.sql += QStringLiteral(" AND ") + fieldSql(schema, *field) + QStringLiteral(" = ?");
        where.params.append(bound);
    }
    for (const CollectionSchema::QueryHook &hook : schema.queryHooks()) {
        const SqlFragment extra = hook(context, request.query);
        if (!extra.isEmpty()) {
            where.sql += QStringLiteral(" AND (");
            where.append(extra);
            where.sql += QLatin1Char(')');
        }
    }
    return where;
}

RecordStore::Query RecordStore::selectQuery(const CollectionSchema &schema, const RecordScope &scope,
                                            const ListRequest &request) const
{
    Query query;
    QStringList expressions{QStringLiteral("t.id")};
    auto addColumn = [&](const QString &expression, const QStringList &path, FieldType type, bool output) {
        query.columns.append({path, type, int(expressions.size()), output});
        expressions.append(expression);
    };

    QStringList requested = request.fields;
    if (!requested.isEmpty() && !request.idName.isEmpty() && schema.field(request.idName)
        && !requested.contains(request.idName, Qt::CaseInsensitive) && !request.distinct)
        requested.append(schema.field(request.idName)->name);

    if (requested.isEmpty()) {
        query.fullRecords = true;
        query.fullFields = readableFields(schema, scope);
        for (const FieldSpec *field : std::as_const(query.fullFields))
            addColumn(fieldSql(schema, *field), {field->name}, field->type, true);
        query.extraIndex = int(expressions.size());
        expressions.append(schema.isView() ? QStringLiteral("NULL") : QStringLiteral("t.extra_json"));
    } else {
        for (const QString &name : std::as_const(requested)) {
            if (const FieldSpec *field = schema.field(name); field && !scope.isHidden(*field)) {
                addColumn(fieldSql(schema, *field), {name}, field->type, true);
                continue;
            }
            // A field behind a right the caller lacks (the operator's staff claim,
            // an SSN) stays in the columns a list names, as in a layout saved while
            // the caller held the right or shared by an administrator: it reads blank.
            if (const FieldSpec *field = schema.field(name)) {
                addColumn(QStringLiteral("NULL"), {name}, field->type, true);
                continue;
            }
            // "DISTINCT(<field>)": only a declared, visible field; the row set keeps one
            // row per value of it, and the value comes back under the requested name.
            if (const QString inner = distinctField(name); !inner.isEmpty()) {
                const FieldSpec *field = schema.field(inner);
                if (!field || scope.isHidden(*field) || (!query.groupBy.isEmpty() && query.groupBy != fieldSql(schema, *field)))
                    throw ApiError(400, QStringLiteral("Unknown field \"%1\".").arg(name.left(64)));
                query.groupBy = fieldSql(schema, *field);
                addColumn(query.groupBy, {name}, field->type, true);
                continue;
            }
            const QStringList path = name.split(QLatin1Char('.'));
            for (const QString &part : path) {
                if (!isPlainName(part))
                    throw ApiError(400, QStringLiteral("Unknown field \"%1\".").arg(name.left(64)));
            }
            if (schema.field(path.first()) && scope.isHidden(*schema.field(path.first())))
                throw ApiError(400, QStringLiteral("Unknown field \"%1\".").arg(name.left(64)));
            if (path.size() > 1 && schema.relation(path.first())) {
                // Read from the related record once the page is known.
                const QString relation = schema.relation(path.first())->name;
                if (!query.relationPrefixes.contains(relation))
                    query.relationPrefixes.append(relation);
                query.relationProjection[relation].append(path.mid(1).join(QLatin1Char('.')));
                continue;
            }
            if (path.size() > 1 && schema.field(path.first())
                && schema.field(path.first())->type == FieldType::Json) {
                const QString jsonPath = QStringLiteral("$.") + path.mid(1).join(QLatin1Char('.'));
                query.selectParams.append(jsonPath);
                addColumn(QStringLiteral("json_extract(%1, ?)").arg(fieldSql(schema, *schema.field(path.first()))),
                          path, FieldType::Json, true);
                continue;
            }
            if (schema.field(path.first())) // a dotted path into a field that holds no object
                throw ApiError(400, QStringLiteral("Unknown field \"%1\".").arg(name.left(64)));
            // A key the collection does not declare: read from the record's other keys.
            if (schema.isView()) {
                addColumn(QStringLiteral("NULL"), path, FieldType::Json, true);
            } else {
                query.selectParams.append(QStringLiteral("$.") + path.join(QLatin1Char('.')));
                addColumn(QStringLiteral("json_extract(t.extra_json, ?)"), path, FieldType::Json, true);
            }
        }
    }
    // Key fields of the relations to embed, also when the fields leave them out.
    QStringList relationNames = request.relations.keys();
    relationNames += query.relationPrefixes;
    for (const QString &name : std::as_const(relationNames)) {
        const RelationSpec *relation = schema.relation(name);
        if (relation && relation->kind == RelationSpec::Kind::ToOne) {
            const FieldSpec *key = schema.field(relation->key);
            Q_ASSERT(key);
            addColumn(fieldSql(schema, *key), {relation->key}, key->type, false);
        }
    }
    if (request.distinct) {
        expressions.removeFirst(); // no id: rows are distinct by their values
        for (Column &column : query.columns)
            --column.index;
    }
    query.select = expressions.join(QStringLiteral(", "));
    return query;
}

RecordStore::Page RecordStore::list(const CollectionSchema &schema, const RecordScope &scope,
                                    const ListRequest &request, bool withTotal, Items items) const
{
    const Query query = selectQuery(schema, scope, request);
    const SqlFragment where = whereClause(schema, scope, request);

    // ORDER BY: the request's sort, else the declared one, then the id.
    QStringList order;
    QList<QPair<QString, bool>> sort = request.sort.isEmpty() ? schema.defaultSort() : request.sort;
    bool lastDescending = false;
    bool hasId = false;
    for (const auto &[name, descending] : sort) {
        const std::optional<FilterField> field = resolve(schema, scope, name);
        // A declared order on a field the caller may not read (a search of names) gives way to the id's.
        if (!field && request.sort.isEmpty())
            continue;
        if (!field)
            throw ApiError(400, QStringLiteral("Cannot sort by \"%1\": the list has no such field.").arg(name.left(64)));
        order.append(field->sql + (descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC")));
        lastDescending = descending;
        hasId = hasId || field->sql == QLatin1String("t.id");
    }
    if (!hasId && !request.distinct)
        order.append(lastDescending ? QStringLiteral("t.id DESC") : QStringLiteral("t.id ASC"));
    // A whole list in id order is sorted once its rows are found: walking the
    // tenant's rows in id order would pass by a narrower index of its condition.
    if (request.limit <= 0 && order.size() == 1 && order.first().startsWith(QLatin1String("t.id ")))
        order.first().prepend(u'+');

    QString sql = QStringLiteral("SELECT %1%2 FROM %3 t WHERE %4")
                      .arg(request.distinct ? QStringLiteral("DISTINCT ") : QString(), query.select,
                           plan(schema).table, where.sql);
    if (!query.groupBy.isEmpty())
        sql += QStringLiteral(" GROUP BY ") + query.groupBy;
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    QVariantList params = query.selectParams + where.params;
    if (request.limit > 0) {
        sql += QStringLiteral(" LIMIT ? OFFSET ?");
        params << request.limit << qint64(request.page - 1) * request.limit;
    }

    // When every output column is a key of its own, a row's id and columns are
    // written as one JSON text and read in one go (see rowToRecord).
    QList<QByteArray> columnKeys;
    bool asText = true;
    bool leadingId = !request.distinct; // unless a column reads the id under its own name
    {
        QSet<QString> names;
        for (const Column &column : std::as_const(query.columns)) {
            if (!column.output)
                continue;
            asText = asText && column.path.size() == 1 && !names.contains(column.path.first());
            names.insert(column.path.first());
            columnKeys.append(keyText(column.path.first()));
        }
        leadingId = leadingId && !names.contains(QStringLiteral("id"));
    }
    auto addOutputColumns = [&](QJsonObject &item, const StoredRow &row) {
        if (!request.distinct)
            item.insert(QStringLiteral("id"), row.integer(0));
        for (const Column &column : std::as_const(query.columns)) {
            if (!column.output)
                continue;
            const QJsonValue value = RecordCodec::toJson(column.type, row, column.index);
            if (column.path.size() == 1)
                item.insert(column.path.first(), value);
            else
                setPath(item, column.path, 0, value);
        }
    };

    // A row's record, from one JSON text where it can be.
    QByteArray text;
    auto recordOf = [&](const StoredRow &row) {
        std::optional<QJsonObject> built;
        if (asText) {
            text.clear();
            text += '{';
            if (leadingId) {
                text += "\"id\":";
                JsonWriter::appendInteger(text, row.integer(0));
                text += ',';
            }
            bool readable = true;
            qsizetype key = 0;
            for (const Column &column : std::as_const(query.columns)) {
                if (!column.output)
                    continue;
                text += columnKeys.at(key++);
                if (!(readable = RecordCodec::appendJson(text, column.type, row, column.index)))
                    break;
                text += ',';
            }
            if (readable)
                built = objectOf(text);
        }
        if (!built) {
            built.emplace();
            addOutputColumns(*built, row);
        }
        QJsonObject &item = *built;
        // The record's undeclared keys, under the columns of the same name.
        if (query.fullRecords && query.extraIndex >= 0 && !row.isNull(query.extraIndex)) {
            const QJsonObject extras = QJsonDocument::fromJson(row.utf8(query.extraIndex)).object();
            for (auto it = extras.constBegin(); it != extras.constEnd(); ++it) {
                if (!item.contains(it.key()))
                    item.insert(it.key(), it.value());
            }
        }
        for (const Column &column : std::as_const(query.columns)) {
            if (!column.output && !item.contains(column.path.first())) // key kept for relations only
                item.insert(QStringLiteral("\x01") + column.path.first(), RecordCodec::toJson(column.type, row, column.index));
        }
        return item;
    };

    // Relations named by dotted fields are embedded, then cut to the requested sub-fields.
    ListRequest decorated = request;
    for (const QString &relation : query.relationPrefixes) {
        if (!decorated.relations.contains(relation))
            decorated.relations.insert(relation, true);
    }
    // Keys kept for the relations only: those of the columns selected for them.
    const bool helperKeys = std::any_of(query.columns.cbegin(), query.columns.cend(),
                                        [](const Column &column) { return !column.output; });

    Page page;
    qsizetype rowCount = 0;
    // A page that shows only what its rows hold is written as JSON text straight
    // from them, each record's keys in the order its object would have them.
    if (items == Items::Text && asText && decorated.relations.isEmpty() && !helperKeys
        && !(request.extraData && schema.extraDataHook()) && !schema.rowHook()) {
        struct Key
        {
            QString name;
            QByteArray text;
            const Column *column;   // null: the id
        };
        QList<Key> keys;
        if (leadingId)
            keys.append({QStringLiteral("id"), keyText(QStringLiteral("id")), nullptr});
        qsizetype next = 0;
        for (const Column &column : std::as_const(query.columns)) {
            if (column.output)
                keys.append({column.path.first(), columnKeys.at(next++), &column});
        }
        const bool ascii = std::all_of(keys.cbegin(), keys.cend(), [](const Key &key) { return isAscii(key.name); });
        if (ascii) {
            std::sort(keys.begin(), keys.end(), [](const Key &a, const Key &b) { return a.name < b.name; });
            // The row as its record's JSON text, the undeclared keys merged in among
            // the columns; false (nothing written) when the record must be built.
            auto writeRow = [&](QByteArray &out, const StoredRow &row) {
                QJsonObject extras;
                if (query.fullRecords && query.extraIndex >= 0 && !row.isNull(query.extraIndex))
                    extras = QJsonDocument::fromJson(row.utf8(query.extraIndex)).object();
                QStringList extraKeys = extras.keys();
                if (!std::all_of(extraKeys.cbegin(), extraKeys.cend(), isAscii))
                    return false;
                const qsizetype start = out.size();
                qsizetype extra = 0;
                auto writeExtrasBefore = [&](const QString *name) {
                    for (; extra < extraKeys.size() && (!name || extraKeys.at(extra) < *name); ++extra) {
                        JsonWriter::appendString(out, extraKeys.at(extra));
                        out += ':';
                        JsonWriter::append(out, extras.value(extraKeys.at(extra)));
                        out += ',';
                    }
                    if (name && extra < extraKeys.size() && extraKeys.at(extra) == *name)
                        ++extra;   // the column's value is the one read
                };
                out += '{';
                for (const Key &key : std::as_const(keys)) {
                    writeExtrasBefore(&key.name);
                    out += key.text;
                    if (!key.column) {
                        JsonWriter::appendInteger(out, row.integer(0));
                    } else if (!RecordCodec::appendJson(out, key.column->type, row, key.column->index,
                                                        RecordCodec::JsonText::AsWritten)) {
                        out.truncate(start);
                        return false;
                    }
                    out += ',';
                }
                writeExtrasBefore(nullptr);
                if (out.endsWith(','))
                    out.back() = '}';
                else
                    out += '}';
                return true;
            };
            QByteArray out = "[";
            m_db.select(sql, params, [&](const StoredRow &row) {
                if (rowCount++ > 0)
                    out += ',';
                if (!writeRow(out, row))
                    JsonWriter::append(out, recordOf(row));
            });
            out += ']';
            page.itemsText = out;
        }
    }
    QList<QJsonObject> records;
    if (page.itemsText.isNull())
        m_db.select(sql, params, [&](const StoredRow &row) { records.append(recordOf(row)); });

    if (!decorated.relations.isEmpty())
        embed(schema, scope, decorated.relations, true, records, 0);
    if (request.extraData && schema.extraDataHook()) {
        for (QJsonObject &record : records)
            record.insert(QStringLiteral("extraData"), schema.extraDataHook()(*this, scope.tenant, record));
    }
    if (schema.rowHook()) {
        for (QJsonObject &record : records)
            schema.rowHook()(*this, scope, request.query, record);
    }
    for (QJsonObject &record : records) {
        for (const QString &relation : query.relationPrefixes) {
            if (request.relations.contains(relation))
                continue; // asked for whole
            const QJsonValue related = record.value(relation);
            QJsonObject projected;
            for (const QString &sub : query.relationProjection.value(relation))
                setPath(projected, sub.split(QLatin1Char('.')), 0, getPath(related.toObject(), sub.split(QLatin1Char('.'))));
            record.insert(relation, projected);
        }
        // Drop the helper keys.
        if (helperKeys) {
            for (const QString &key : record.keys()) {
                if (key.startsWith(QLatin1Char('\x01')))
                    record.remove(key);
            }
        }
        page.items.append(record);
    }
    if (page.itemsText.isNull())
        rowCount = page.items.size();

    if (withTotal && !request.skipCount) {
        const qint64 offset = qint64(request.page - 1) * request.limit;
        if (request.limit == 0 || (rowCount < request.limit && (rowCount > 0 || offset == 0))) {
            page.total = offset + rowCount;
        } else if (!query.groupBy.isEmpty()) {
            page.total = firstValue(m_db, QStringLiteral("SELECT COUNT(DISTINCT %1) FROM %2 t WHERE %3")
                                         .arg(query.groupBy, plan(schema).table, where.sql),
                                     where.params)
                             .toLongLong();
        } else if (request.distinct) {
            page.total = firstValue(m_db, QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT %1 FROM %2 t WHERE %3)")
                                         .arg(query.select, plan(schema).table, where.sql),
                                     query.selectParams + where.params)
                             .toLongLong();
        } else {
            page.total = count(schema, scope, where);
        }
    }
    return page;
}

qint64 RecordStore::count(const CollectionSchema &schema, const RecordScope &scope, const SqlFragment &where) const
{
    if (where.isEmpty()) {
        ListRequest none;
        return count(schema, scope, whereClause(schema, scope, none));
    }
    return firstValue(m_db, QStringLiteral("SELECT COUNT(*) FROM %1 t WHERE %2").arg(plan(schema).table, where.sql),
                       where.params)
        .toLongLong();
}

QList<QPair<QString, qint64>> RecordStore::holders(const CollectionSchema &schema, const QString &tenant,
                                                   qint64 id) const
{
    QList<QPair<QString, qint64>> holding;
    QSet<QString> seen;
    for (const CollectionSchema *other : m_catalogue.all()) {
        QStringList keys;
        for (const RelationSpec &relation : other->relations()) {
            if (relation.kind == RelationSpec::Kind::ToOne && relation.target == schema.path()
                && relation.targetKey == QLatin1String("id"))
                keys.append(relation.key);
        }
        for (const FieldSpec &field : other->fieldList()) {
            if (field.lookupCollection == schema.path())
                keys.append(field.lookupKey);
            if (field.followCollection == schema.path())
                keys.append(field.followKey);
        }
        for (const CollectionSchema::Attachment &attachment : other->attachments()) {
            if (attachment.parent == schema.path())
                keys.append(attachment.key);
        }
        const CollectionSchema *stored = other->isView() ? m_catalogue.find(other->viewBase()) : other;
        if (!stored || stored->isView())
            continue;
        for (const QString &key : std::as_const(keys)) {
            const FieldSpec *field = stored->field(key);
            // A stored child of the record is a part of it, not a holder.
            if (!field || !field->isStored() || (stored->parent() == schema.path() && key == stored->parentKey()))
                continue;
            const QString name = stored->path() + QLatin1Char('.') + field->name;
            if (seen.contains(name))
                continue;
            seen.insert(name);
            RecordScope scope;
            scope.tenant = tenant;
            scope.fixed = {{field->name, id}};
            ListRequest none;
            SqlFragment where = whereClause(*stored, scope, none);
            if (stored == &schema) {
                where.sql += QStringLiteral(" AND t.id <> ?");
                where.params.append(id);
            }
            if (const qint64 count = this->count(*stored, scope, where); count > 0) {
                auto known = std::find_if(holding.begin(), holding.end(),
                                          [&](const auto &entry) { return entry.first == stored->path(); });
                if (known == holding.end())
                    holding.append({stored->path(), count});
                else
                    known->second = std::max(known->second, count);
            }
        }
    }
    // A document type is held by the files of its owners filed under it.
    if (const CollectionSchema *files = m_catalogue.find(QStringLiteral("files"));
        files && !schema.documentOwner().isEmpty()) {
        RecordScope scope;
        scope.tenant = tenant;
        scope.fixed = {{QStringLiteral("ownerTable"), schema.documentOwner()}, {QStringLiteral("documentTypeId"), id}};
        ListRequest none;
        if (const qint64 count = this->count(*files, scope, whereClause(*files, scope, none)); count > 0)
            holding.append({QStringLiteral("files"), count});
    }
    return holding;
}

QList<QVariantList> RecordStore::distinctValues(const CollectionSchema &schema, const RecordScope &scope,
                                               const QStringList &fields) const
{
    QStringList expressions;
    for (const QString &name : fields) {
        const std::optional<FilterField> field = resolve(schema, scope, name);
        Q_ASSERT(field);
        expressions.append(field->sql);
    }
    ListRequest none;
    const SqlFragment where = whereClause(schema, scope, none);
    QList<QVariantList> rows;
    // The values of one stored field with an index that leads with it are found one
    // by one, each the least above the last, through the index: a few look-ups for a
    // few values, whatever the rows (a log's tables among its every change).
    const FieldSpec *only = fields.size() == 1 ? schema.field(fields.first()) : nullptr;
    const bool indexed = only && only->isStored() && expressions.first() == fieldSql(schema, *only)
                         && std::any_of(schema.indexes().cbegin(), schema.indexes().cend(),
                                        [only](const QStringList &index) { return index.value(0) == only->name; });
    if (indexed) {
        const QString value = expressions.first();
        const QString from = QStringLiteral(" FROM %1 t WHERE %2").arg(plan(schema).table, where.sql);
        // As DISTINCT orders them: no value first.
        if (!firstValue(m_db, QStringLiteral("SELECT 1") + from + QStringLiteral(" AND %1 IS NULL LIMIT 1").arg(value),
                        where.params).isNull())
            rows.append({QVariant(QMetaType::fromType<QString>())});
        QVariant next = firstValue(m_db, QStringLiteral("SELECT MIN(%1)").arg(value) + from, where.params);
        // A value that reads back other than stored (a blob) would come again: it ends the walk.
        while (!next.isNull() && (rows.isEmpty() || rows.last().first() != next)) {
            rows.append({next});
            next = firstValue(m_db, QStringLiteral("SELECT MIN(%1)").arg(value) + from + QStringLiteral(" AND %1 > ?").arg(value),
                              where.params + QVariantList{next});
        }
        return rows;
    }
    m_db.select(QStringLiteral("SELECT DISTINCT %1 FROM %2 t WHERE %3 ORDER BY %1")
                    .arg(expressions.join(QStringLiteral(", ")), plan(schema).table, where.sql),
                where.params, [&](const StoredRow &stored) {
                    QVariantList row;
                    for (qsizetype i = 0; i < fields.size(); ++i)
                        row.append(stored.value(int(i)));
                    rows.append(row);
                });
    return rows;
}

QJsonObject RecordStore::rowToRecord(const CollectionSchema &schema, const StoredRow &row,
                                     const QList<const FieldSpec *> &fields, const QStringList &only) const
{
    // The declared fields become one JSON text read in one go, which costs far
    // less than inserting them one by one; the other keys then join them.
    const Plan &readPlan = plan(schema);
    const FieldSpec *first = schema.fieldList().constData();
    std::optional<QJsonObject> built;
    QByteArray text;
    text.reserve(64 + fields.size() * 32);
    text += '{';
    bool readable = true;
    bool withId = false;
    for (qsizetype i = 0; i < fields.size() && readable; ++i) {
        const FieldSpec *field = fields.at(i);
        text += readPlan.keyText.at(field - first);
        readable = RecordCodec::appendJson(text, field->type, row, int(i) + 1);
        text += ',';
        withId = withId || field->name == QLatin1String("id");
    }
    if (readable && !withId) {
        text += "\"id\":";
        JsonWriter::appendInteger(text, row.integer(0));
        text += ',';
    }
    if (readable)
        built = objectOf(text);
    if (!built) {
        built.emplace();
        built->insert(QStringLiteral("id"), row.integer(0));
        for (qsizetype i = 0; i < fields.size(); ++i)
            built->insert(fields.at(i)->name, RecordCodec::toJson(fields.at(i)->type, row, int(i) + 1));
    }
    QJsonObject &record = *built;
    // The record's undeclared keys; a declared field of the same name is the one read.
    const int extraIndex = int(fields.size()) + 1;
    if (!schema.isView() && !row.isNull(extraIndex)) {
        const QJsonObject extras = QJsonDocument::fromJson(row.utf8(extraIndex)).object();
        for (auto it = extras.constBegin(); it != extras.constEnd(); ++it) {
            if ((only.isEmpty() || only.contains(it.key())) && !record.contains(it.key()))
                record.insert(it.key(), it.value());
        }
    }
    return record;
}

QList<QJsonObject> RecordStore::fetch(const CollectionSchema &schema, const RecordScope &scope, const SqlFragment &where,
                                      const QString &tail, const QVariantList &tailParams, const QStringList &only) const
{
    const Plan &readPlan = plan(schema);
    QList<const FieldSpec *> fields = readableFields(schema, scope);
    if (!only.isEmpty())
        fields.removeIf([&only](const FieldSpec *field) { return !only.contains(field->name); });
    const FieldSpec *first = schema.fieldList().constData();
    QByteArray shape;
    shape.reserve(fields.size() * 2);
    for (const FieldSpec *field : std::as_const(fields)) {
        const qsizetype position = field - first;
        shape.append(char(position & 0xff)).append(char(position >> 8));
    }
    QString sql;
    {
        QMutexLocker lock(&readPlan.headsMutex);
        sql = readPlan.heads.value(shape);
    }
    if (sql.isEmpty()) {
        sql = QStringLiteral("SELECT t.id");
        for (const FieldSpec *field : std::as_const(fields)) {
            sql += QStringLiteral(", ");
            sql += readPlan.fieldSql.at(field - first);
        }
        sql += schema.isView() ? QStringLiteral(", NULL FROM ") : QStringLiteral(", t.extra_json FROM ");
        sql += readPlan.table + QStringLiteral(" t WHERE ");
        QMutexLocker lock(&readPlan.headsMutex);
        if (readPlan.heads.size() >= 64)
            readPlan.heads.clear();
        readPlan.heads.insert(shape, sql);
    }
    ListRequest none;
    SqlFragment all = whereClause(schema, scope, none);
    if (!where.isEmpty()) {
        all.sql += QStringLiteral(" AND ");
        all.append(where);
    }
    sql += all.sql + QLatin1Char(' ') + tail;
    QList<QJsonObject> records;
    m_db.select(sql, all.params + tailParams,
                [&](const StoredRow &row) { records.append(rowToRecord(schema, row, fields, only)); });
    return records;
}

std::optional<QJsonObject> RecordStore::read(const CollectionSchema &schema, const RecordScope &scope, qint64 id,
                                             const QStringList &only) const
{
    const QList<QJsonObject> records = fetch(schema, scope, {QStringLiteral("t.id = ?"), {id}}, {}, {}, only);
    if (records.isEmpty())
        return std::nullopt;
    return records.first();
}

QList<QJsonObject> RecordStore::readMany(const CollectionSchema &schema, const RecordScope &scope,
                                         const QList<qint64> &ids) const
{
    if (ids.isEmpty())
        return {};
    QVariantList params;
    const QString marked = inList(ids, &params);
    return fetch(schema, scope, {QStringLiteral("t.id IN (%1)").arg(marked), params});
}

QList<QJsonObject> RecordStore::readByKey(const CollectionSchema &schema, const RecordScope &scope,
                                          const QString &field, const QList<qint64> &keys, const QStringList &only) const
{
    const FieldSpec *spec = schema.field(field);
    if (keys.isEmpty() || !spec)
        return {};
    QVariantList params;
    const QString marked = inList(keys, &params);
    // Sorted once found, so that the key's index finds them (see list()).
    return fetch(schema, scope, {QStringLiteral("%1 IN (%2)").arg(fieldSql(schema, *spec), marked), params},
                 QStringLiteral("ORDER BY +t.id"), {}, only);
}

bool RecordStore::exists(const CollectionSchema &schema, const RecordScope &scope, qint64 id) const
{
    ListRequest none;
    SqlFragment where = whereClause(schema, scope, none);
    where.sql += QStringLiteral(" AND t.id = ?");
    where.params.append(id);
    return firstValue(m_db, QStringLiteral("SELECT 1 FROM %1 t WHERE %2").arg(plan(schema).table, where.sql),
                       where.params)
        .isValid();
}

void RecordStore::decorate(const CollectionSchema &schema, const RecordScope &scope, const ListRequest &request,
                           QList<QJsonObject> &records) const
{
    if (!request.relations.isEmpty())
        embed(schema, scope, request.relations, request.mergeRelations, records, 0);
    if (request.extraData && schema.extraDataHook()) {
        for (QJsonObject &record : records)
            record.insert(QStringLiteral("extraData"), schema.extraDataHook()(*this, scope.tenant, record));
    }
}

void RecordStore::embed(const CollectionSchema &schema, const RecordScope &scope, const QJsonObject &relations,
                        bool merge, QList<QJsonObject> &records, int depth) const
{
    if (depth >= kMaxRelationDepth)
        throw ApiError(400, QStringLiteral("\"relations\" is nested too deeply."));
    for (auto it = relations.constBegin(); it != relations.constEnd(); ++it) {
        const QJsonValue wanted = it.value();
        if (wanted.isBool() ? !wanted.toBool() : wanted.isDouble() ? wanted.toDouble() == 0 : wanted.isNull())
            continue;
        const RelationSpec *relation = schema.relation(it.key());
        if (!relation)
            continue; // a relation this stand-in does not know is left out of the reply
        const CollectionSchema *target = m_catalogue.find(relation->target);
        if (!target)
            continue;
        RecordScope targetScope;
        targetScope.tenant = scope.tenant;
        targetScope.zone = scope.zone;
        targetScope.now = scope.now;
        targetScope.holds = scope.holds; // the same caller
        targetScope.mayView = scope.mayView;
        // A relation the caller may not read is left out, or holds its names alone;
        // the record itself still opens. The choices of the record's own pickers
        // (its groups) go with it.
        const bool namesOnly =
            scope.mayView && !scope.mayView(*target) && !target->choiceOwners().contains(schema.path());
        if (namesOnly && relation->names.isEmpty())
            continue;

        auto keyOf = [&](const QJsonObject &record) -> qint64 {
            QJsonValue key = record.value(relation->key);
            if (key.isUndefined())
                key = record.value(QStringLiteral("\x01") + relation->key);
            return key.isDouble() ? qint64(key.toDouble()) : key.toString().toLongLong();
        };
        QList<qint64> ids;
        for (const QJsonObject &record : std::as_const(records)) {
            const qint64 id = relation->kind == RelationSpec::Kind::ToOne ? keyOf(record)
                                                                          : qint64(record.value(QStringLiteral("id")).toDouble());
            if (id > 0 && !ids.contains(id))
                ids.append(id);
        }

        QHash<qint64, QList<QJsonObject>> byOwner;
        QList<QJsonObject> related;
        if (relation->kind == RelationSpec::Kind::ToOne) {
            related = relation->targetKey == QLatin1String("id") ? readMany(*target, targetScope, ids)
                                                                 : readByKey(*target, targetScope, relation->targetKey, ids);
        } else if (relation->kind == RelationSpec::Kind::ToMany) {
            related = readByKey(*target, targetScope, relation->key, ids);
        } else {
            const CollectionCatalogue::Link *link = m_catalogue.findLink(schema.path(), relation->key);
            if (link) {
                const QHash<qint64, QList<qint64>> linked = linkedIds(scope.tenant, *link, ids);
                QList<qint64> targets;
                for (const QList<qint64> &list : linked)
                    targets += list;
                const QList<QJsonObject> found = readMany(*target, targetScope, targets);
                QHash<qint64, QJsonObject> byId;
                for (const QJsonObject &record : found)
                    byId.insert(qint64(record.value(QStringLiteral("id")).toDouble()), record);
                for (auto l = linked.constBegin(); l != linked.constEnd(); ++l) {
                    for (const qint64 targetId : l.value()) {
                        if (byId.contains(targetId))
                            byOwner[l.key()].append(byId.value(targetId));
                    }
                }
            }
        }
        // Embedded records carry their computed data (a driver's "hasOwner").
        if (const CollectionSchema::ExtraDataHook &hook = namesOnly ? CollectionSchema::ExtraDataHook() : target->extraDataHook()) {
            for (QJsonObject &record : related)
                record.insert(QStringLiteral("extraData"), hook(*this, scope.tenant, record));
            for (QList<QJsonObject> &list : byOwner) {
                for (QJsonObject &record : list)
                    record.insert(QStringLiteral("extraData"), hook(*this, scope.tenant, record));
            }
        }
        if (wanted.isObject() && !namesOnly) {
            // Relations of the related records, one level further down.
            if (relation->kind == RelationSpec::Kind::Link) {
                for (QList<QJsonObject> &list : byOwner)
                    embed(*target, targetScope, wanted.toObject(), merge, list, depth + 1);
            } else {
                embed(*target, targetScope, wanted.toObject(), merge, related, depth + 1);
            }
        }
        if (relation->kind == RelationSpec::Kind::ToOne) {
            for (const QJsonObject &record : std::as_const(related)) {
                const QJsonValue key = record.value(relation->targetKey);
                byOwner[key.isDouble() ? qint64(key.toDouble()) : key.toString().toLongLong()].append(record);
            }
        } else if (relation->kind == RelationSpec::Kind::ToMany) {
            for (const QJsonObject &record : std::as_const(related)) {
                const QJsonValue owner = record.value(relation->key);
                byOwner[owner.isDouble() ? qint64(owner.toDouble()) : owner.toString().toLongLong()].append(record);
            }
        }

        for (QJsonObject &record : records) {
            QJsonValue value;
            if (relation->kind == RelationSpec::Kind::ToOne) {
                const QList<QJsonObject> match = byOwner.value(keyOf(record));
                QJsonObject found = match.isEmpty() ? QJsonObject() : match.first();
                if (namesOnly && !found.isEmpty()) {
                    QJsonObject names{{QStringLiteral("id"), found.value(QStringLiteral("id"))}};
                    // "extraData.<key>": one member of the record's computed data.
                    QJsonObject extra;
                    for (const QString &name : relation->names) {
                        if (name.startsWith(QLatin1String("extraData."))) {
                            if (extra.isEmpty() && target->extraDataHook())
                                extra = target->extraDataHook()(*this, scope.tenant, found);
                            QJsonObject shown = names.value(QStringLiteral("extraData")).toObject();
                            const QString member = name.mid(10);
                            shown.insert(member, extra.value(member));
                            names.insert(QStringLiteral("extraData"), shown);
                        } else {
                            names.insert(name, found.value(name));
                        }
                    }
                    found = names;
                }
                value = match.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(found);
            } else {
                QJsonArray array;
                for (const QJsonObject &item : byOwner.value(qint64(record.value(QStringLiteral("id")).toDouble())))
                    array.append(item);
                value = array;
            }
            if (merge) {
                record.insert(relation->name, value);
            } else {
                QJsonObject holder = record.value(QStringLiteral("relations")).toObject();
                holder.insert(relation->name, value);
                record.insert(QStringLiteral("relations"), holder);
            }
        }
    }
}

RecordStore::Written RecordStore::writtenAs(const CollectionSchema &schema, const CollectionSchema &storage,
                                            const RecordScope &scope, const QString &key, const FieldSpec **field)
{
    *field = nullptr;
    if (key.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0)
        return Written::Passed;
    for (const auto &[name, value] : scope.fixed) {
        if (name.compare(key, Qt::CaseInsensitive) == 0) {
            *field = storage.field(name);
            return Written::Fixed;
        }
    }
    if ((*field = storage.field(key)))
        return (*field)->isStored() && !(*field)->isMade() ? Written::Column : Written::Passed;
    // An embedded relation sent back is not part of the record, nor is what else a
    // read adds to it: the block of its relations and its extra data.
    if (schema.relation(key) || key.startsWith(QLatin1Char('\x01')) || key == QLatin1String("relations")
        || key == QLatin1String("extraData"))
        return Written::Passed;
    return Written::Extra;
}

QJsonObject RecordStore::storedForm(const CollectionSchema &schema, const RecordScope &scope, const QJsonObject &values,
                                    Values form) const
{
    const CollectionSchema *storage = m_catalogue.storageOf(schema);
    const auto read = [&](const FieldSpec &field, const QJsonValue &value) -> QJsonValue {
        if (form == Values::AsSent || field.isSecret() || value.isNull() || value.isUndefined())
            return value;
        try {
            const QJsonValue sent = field.keyedWrites ? RecordCodec::keyOf(field, value) : value;
            return RecordCodec::toJson(field.type, RecordCodec::toStored(field.name, field.type, sent, scope.zone, scope.now));
        } catch (const ApiError &) {
            return value; // the write refuses it
        }
    };
    QJsonObject stored;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        const FieldSpec *field = nullptr;
        switch (writtenAs(schema, *storage, scope, it.key(), &field)) {
        case Written::Column:
            stored.insert(field->name, read(*field, it.value()));
            break;
        case Written::Fixed:
            break;
        case Written::Passed:
            stored.insert(field ? field->name : it.key(), it.value());
            break;
        case Written::Extra:
            stored.insert(it.key(), it.value());
            break;
        }
    }
    for (const auto &[name, value] : scope.fixed) {
        if (const FieldSpec *field = storage->field(name))
            stored.insert(field->name, RecordCodec::toJson(field->type, value));
    }
    return stored;
}

void RecordStore::splitValues(const CollectionSchema &schema, const RecordScope &scope, const QJsonObject &values,
                              QVariantHash *columns, QJsonObject *extras, bool changing) const
{
    const CollectionSchema *storage = m_catalogue.storageOf(schema);
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        const FieldSpec *field = nullptr;
        switch (writtenAs(schema, *storage, scope, it.key(), &field)) {
        case Written::Column: {
            // A change's null for an enumeration is no value given: the stored key stays.
            if (changing && field->keyedWrites && it.value().isNull())
                break;
            const QJsonValue value = field->keyedWrites ? RecordCodec::keyOf(*field, it.value()) : it.value();
            columns->insert(field->name, RecordCodec::toStored(field->name, field->type, value, scope.zone, scope.now));
            break;
        }
        case Written::Extra:
            extras->insert(it.key(), it.value());
            break;
        case Written::Fixed:
        case Written::Passed:
            break;
        }
    }
    for (const auto &[name, value] : scope.fixed)
        columns->insert(storage->field(name)->name, value);
}

void RecordStore::addOwnValues(const CollectionSchema &storage, const RecordScope &scope, const QJsonObject &before,
                               QVariantHash *columns) const
{
    const bool created = before.isEmpty();
    for (const FieldSpec *own : plan(storage).ownValues) {
        const FieldSpec &field = *own;
        if (field.isJoined()) {
            if (!created && std::none_of(field.joinedFrom.cbegin(), field.joinedFrom.cend(),
                                         [columns](const QString &part) { return columns->contains(part); }))
                continue;
            QStringList parts;
            for (const QString &part : field.joinedFrom) {
                const QString text = (columns->contains(part) ? columns->value(part).toString()
                                                              : before.value(part).toString()).trimmed();
                if (!text.isEmpty())
                    parts.append(text);
            }
            columns->insert(field.name, parts.isEmpty() ? QVariant() : QVariant(parts.join(QLatin1Char(' '))));
        } else if (field.isWords()) {
            if (!created && !columns->contains(field.wordsFrom))
                continue;
            const QString text = columns->contains(field.wordsFrom) ? columns->value(field.wordsFrom).toString()
                                                                    : before.value(field.wordsFrom).toString();
            const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            const QString part = field.wordsPart == 0 ? words.value(0) : words.mid(1).join(QLatin1Char(' '));
            columns->insert(field.name, part.isEmpty() ? QVariant() : QVariant(part));
        } else if (field.isFollower()) {
            const bool keyWritten = columns->contains(field.followKey);
            if (!keyWritten && !columns->contains(field.name))
                continue;
            const QVariant key = keyWritten ? columns->value(field.followKey) : before.value(field.followKey).toVariant();
            const qint64 id = key.isNull() ? 0 : key.toLongLong();
            const bool keyChanged = keyWritten && id != before.value(field.followKey).toInteger();
            // A record without the key keeps what it was given; one with it reads the
            // linked record's value, whatever the sender said beside the key.
            if (id <= 0 && (created || !keyChanged))
                continue;
            if (!created && !keyChanged && !columns->contains(field.name))
                continue;
            const CollectionSchema *target = m_catalogue.find(field.followCollection);
            const FieldSpec *source = target ? target->field(field.followField) : nullptr;
            QVariant copy;
            if (id > 0 && source && source->isStored())
                copy = firstValue(m_db, QStringLiteral("SELECT %1 FROM %2 WHERE id = ? AND tenant_id = ?")
                                            .arg(quoted(source->name), plan(*target).table),
                                  {id, scope.tenant});
            columns->insert(field.name, copy);
        }
    }
}

void RecordStore::updateFollowers(const CollectionSchema &schema, const QString &tenant, const QJsonObject &before,
                                  const QJsonObject &after) const
{
    for (const auto &[follower, field] : plan(schema).followers) {
        const QJsonValue value = after.value(field->followField);
        if (value == before.value(field->followField))
            continue;
        writeFollowers(*follower, *field, value.isNull() ? QVariant() : value.toVariant(), QStringLiteral("?"),
                       {after.value(QStringLiteral("id")).toInteger()}, tenant, 0);
    }
}

void RecordStore::refreshCopies(const QString &tenant) const
{
    // A copy of a copy (a trailer's of its truck's driver) settles a round later.
    for (int round = 0; round < 8; ++round) {
        int changed = 0;
        for (const CollectionSchema *schema : m_catalogue.all()) {
            if (schema->isView())
                continue;
            const QString table = plan(*schema).table;
            for (const FieldSpec *own : plan(*schema).ownValues) {
                const CollectionSchema *target = own->isFollower() ? m_catalogue.find(own->followCollection) : nullptr;
                const FieldSpec *source = target ? target->field(own->followField) : nullptr;
                if (!source || !source->isStored())
                    continue;
                const QString copy = QStringLiteral("(SELECT s.%1 FROM %2 s WHERE s.id = %3.%4 AND s.tenant_id = %3.tenant_id)")
                                         .arg(quoted(source->name), plan(*target).table, table, quoted(own->followKey));
                changed += m_db.exec(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE tenant_id = ? AND %4 > 0 AND %2 IS NOT %3")
                                         .arg(table, quoted(own->name), copy, quoted(own->followKey)),
                                     {tenant})
                               .numRowsAffected();
            }
        }
        if (changed == 0)
            return;
    }
}

void RecordStore::writeFollowers(const CollectionSchema &follower, const FieldSpec &field, const QVariant &value,
                                 const QString &sources, const QVariantList &params, const QString &tenant,
                                 int depth) const
{
    // Copies are declared a few steps deep at most; a circle of them would never end.
    Q_ASSERT(depth < 8);
    if (depth >= 8)
        return;
    const QString table = plan(follower).table;
    const QString keyed = QStringLiteral("tenant_id = ? AND %1 IN (%2)").arg(quoted(field.followKey), sources);
    m_db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3").arg(table, quoted(field.name), keyed),
              QVariantList{value, tenant} + params);
    const QString written = QStringLiteral("SELECT id FROM %1 WHERE %2").arg(table, keyed);
    for (const auto &[next, copy] : plan(follower).followers) {
        if (copy->followField.compare(field.name, Qt::CaseInsensitive) == 0)
            writeFollowers(*next, *copy, value, written, QVariantList{tenant} + params, tenant, depth + 1);
    }
}

void RecordStore::newRow(const CollectionSchema &schema, const RecordScope &scope, const QJsonObject &values,
                         QStringList *names, QVariantList *params) const
{
    QVariantHash columns;
    QJsonObject extras;
    splitValues(schema, scope, values, &columns, &extras);
    addOwnValues(*m_catalogue.storageOf(schema), scope, {}, &columns);
    *names = {QStringLiteral("tenant_id"), QStringLiteral("extra_json")};
    *params = {scope.tenant,
               extras.isEmpty() ? QVariant() : QVariant(QString::fromUtf8(QJsonDocument(extras).toJson(QJsonDocument::Compact)))};
    QStringList fields = columns.keys();
    fields.sort();
    names->reserve(fields.size() + 2);
    params->reserve(fields.size() + 2);
    for (const QString &field : std::as_const(fields)) {
        names->append(field);
        params->append(columns.value(field));
    }
}

QString RecordStore::insertSql(const CollectionSchema &schema, const QStringList &names) const
{
    QStringList columns;
    columns.reserve(names.size());
    for (const QString &name : names)
        columns.append(quoted(name));
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING id")
        .arg(plan(schema).table, columns.join(QStringLiteral(", ")), marks(names.size()));
}

qint64 RecordStore::insertRow(const CollectionSchema &schema, const RecordScope &scope, const QJsonObject &values) const
{
    QStringList names;
    QVariantList params;
    newRow(schema, scope, values, &names, &params);
    const QList<QVariantList> inserted = m_db.rows(insertSql(schema, names), params);
    return inserted.isEmpty() ? 0 : inserted.first().value(0).toLongLong();
}

QJsonObject RecordStore::create(const CollectionSchema &schema, const RecordScope &scope, const QJsonObject &values,
                                const ChangeAuthor &author) const
{
    if (schema.isView())
        throw ApiError(405, QStringLiteral("Records of \"%1\" cannot be created here.").arg(schema.path()));
    QJsonObject record;
    const CollectionSchema *storage = m_catalogue.storageOf(schema);
    const QJsonObject made = withMaker(schema, scope, values, author);
    transaction([&] {
        const qint64 id = insertRow(schema, scope, storage ? withoutStamps(*storage, scope, made, true) : made);
        record = read(schema, scope, id).value_or(QJsonObject{});
        logChange(scope.tenant, author, scope.logTable.isEmpty() ? schema.tableName() : scope.logTable, QStringLiteral("I"), id, {}, stateText(schema, record));
    });
    return record;
}

QJsonObject RecordStore::withMaker(const CollectionSchema &schema, const RecordScope &scope, QJsonObject values,
                                   const ChangeAuthor &author) const
{
    const CollectionSchema::MadeBy &made = schema.madeBy();
    const CollectionSchema *target = made.field.isEmpty() ? nullptr : m_catalogue.find(made.target);
    if (!target || author.userId <= 0)
        return values;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        if (it.key().compare(made.field, Qt::CaseInsensitive) == 0 && it->toVariant().toLongLong() > 0)
            return values;
    }
    RecordScope tenant;
    tenant.tenant = scope.tenant;
    const QList<QJsonObject> makers = readByKey(*target, tenant, made.targetKey, {author.userId}, {QStringLiteral("id")});
    if (!makers.isEmpty())
        values.insert(made.field, makers.first().value(QLatin1String("id")));
    return values;
}

QList<qint64> RecordStore::createMany(const CollectionSchema &schema, const RecordScope &scope,
                                      const QList<QJsonObject> &records, const ChangeAuthor &author) const
{
    if (schema.isView())
        throw ApiError(405, QStringLiteral("Records of \"%1\" cannot be created here.").arg(schema.path()));
    QList<qint64> ids;
    ids.reserve(records.size());
    const QString table = scope.logTable.isEmpty() ? schema.tableName() : scope.logTable;
    transaction([&] {
        // Consecutive rows of the same fields run through one prepared statement.
        QStringList runNames;
        QList<QVariantList> run;
        auto store = [&] {
            if (!run.isEmpty())
                ids.append(m_db.insertEach(insertSql(schema, runNames), run));
            run.clear();
        };
        for (const QJsonObject &values : records) {
            QStringList names;
            QVariantList params;
            newRow(schema, scope, withMaker(schema, scope, values, author), &names, &params);
            if (names != runNames) {
                store();
                runNames = std::move(names);
            }
            run.append(std::move(params));
        }
        store();
        QStringList states;
        states.reserve(records.size());
        for (qsizetype i = 0; i < records.size(); ++i) {
            QJsonObject state = records.at(i);
            state.insert(QStringLiteral("id"), ids.at(i));
            states.append(stateText(schema, state));
        }
        logInserts(scope.tenant, author, table, ids, states);
    });
    return ids;
}

QJsonObject RecordStore::update(const CollectionSchema &schema, const RecordScope &scope, qint64 id,
                                const QJsonObject &changes, const ChangeAuthor &author) const
{
    if (schema.isView())
        throw ApiError(405, QStringLiteral("Records of \"%1\" cannot be changed here.").arg(schema.path()));
    QJsonObject record;
    transaction([&] {
        const std::optional<QJsonObject> before = read(schema, scope, id);
        if (!before)
            throw ApiError(404, QStringLiteral("There is no record %1 in \"%2\".").arg(id).arg(schema.path()));
        const CollectionSchema *storage = m_catalogue.storageOf(schema);
        QVariantHash columns;
        QJsonObject extras;
        splitValues(schema, scope, storage ? withoutStamps(*storage, scope, changes, false) : changes, &columns, &extras,
                    true);
        if (storage)
            addOwnValues(*storage, scope, *before, &columns);
        QStringList sets;
        QVariantList params;
        for (auto it = columns.constBegin(); it != columns.constEnd(); ++it) {
            sets.append(quoted(it.key()) + QStringLiteral(" = ?"));
            params.append(it.value());
        }
        if (!extras.isEmpty()) {
            // Merge the new extra keys into the stored ones.
            sets.append(QStringLiteral("extra_json = json_patch(COALESCE(extra_json, '{}'), ?)"));
            params.append(QString::fromUtf8(QJsonDocument(extras).toJson(QJsonDocument::Compact)));
        }
        if (!sets.isEmpty()) {
            params << id << scope.tenant;
            m_db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE id = ? AND tenant_id = ?")
                          .arg(plan(schema).table, sets.join(QStringLiteral(", "))),
                      params);
        }
        record = read(schema, scope, id).value_or(QJsonObject{});
        const QString beforeText = stateText(schema, *before);
        // A save that changed the record stamps when.
        if (scope.now.isValid() && storage && keepsStamp(*storage, kModifiedDate) && beforeText != stateText(schema, record)) {
            m_db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE id = ? AND tenant_id = ?")
                          .arg(plan(schema).table, quoted(kModifiedDate)),
                      {StoredTime::dateTimeText(scope.now), id, scope.tenant});
            record = read(schema, scope, id).value_or(QJsonObject{});
        }
        const QString afterText = stateText(schema, record);
        if (beforeText != afterText) {
            updateFollowers(schema, scope.tenant, *before, record);
            logChange(scope.tenant, author, scope.logTable.isEmpty() ? schema.tableName() : scope.logTable, QStringLiteral("U"), id, beforeText, afterText);
        }
    });
    return record;
}

QStringList RecordStore::changedFields(const CollectionSchema &schema, const RecordScope &scope, const QJsonObject &before,
                                       const QJsonObject &changes) const
{
    const CollectionSchema *storage = m_catalogue.storageOf(schema);
    QVariantHash columns;
    QJsonObject extras;
    splitValues(schema, scope, withoutStamps(*storage, scope, changes, false), &columns, &extras, true);
    // A field without a value keeps reading as without one when it is given none
    // again or its empty form (an editor's 0, false, "" or first code of an enumeration).
    const auto differs = [&before](const QString &name, const QJsonValue &value, const FieldSpec *field) {
        const QJsonValue stored = before.value(name);
        if (!stored.isNull() && !stored.isUndefined())
            return stored != value;
        const bool empty = value.isNull() || (value.isDouble() && value.toDouble() == 0)
                           || (value.isBool() && !value.toBool()) || (value.isString() && value.toString().isEmpty())
                           || (field && field->keyedWrites && value == QJsonValue(field->codes.value(QStringLiteral("0"))));
        return !empty;
    };
    QStringList changed;
    for (auto it = columns.constBegin(); it != columns.constEnd(); ++it) {
        const FieldSpec *field = storage->field(it.key());
        if (field && differs(field->name, RecordCodec::toJson(field->type, it.value()), field))
            changed.append(field->name);
    }
    for (auto it = extras.constBegin(); it != extras.constEnd(); ++it) {
        if (differs(it.key(), it.value(), nullptr))
            changed.append(it.key());
    }
    return changed;
}

void RecordStore::remove(const CollectionSchema &schema, const RecordScope &scope, qint64 id, const ChangeAuthor &author) const
{
    if (schema.isView())
        throw ApiError(405, QStringLiteral("Records of \"%1\" cannot be deleted here.").arg(schema.path()));
    transaction([&] {
        const std::optional<QJsonObject> before = read(schema, scope, id);
        if (!before)
            throw ApiError(404, QStringLiteral("There is no record %1 in \"%2\".").arg(id).arg(schema.path()));
        m_db.exec(QStringLiteral("DELETE FROM %1 WHERE id = ? AND tenant_id = ?").arg(plan(schema).table),
                  {id, scope.tenant});
        m_db.exec(QStringLiteral("DELETE FROM record_links WHERE tenant_id = ? AND from_path = ? AND from_id = ?"),
                  {scope.tenant, schema.path(), id});
        // A record linked from elsewhere leaves those lists (and their counters) too.
        for (const CollectionCatalogue::Link &link : m_catalogue.links()) {
            if (!link.reversed && link.to == schema.path())
                m_db.exec(QStringLiteral("DELETE FROM record_links WHERE tenant_id = ? AND from_path = ? AND segment = ?"
                                         " AND to_id = ?"),
                          {scope.tenant, link.pairFrom, link.pairSegment, id});
        }
        logChange(scope.tenant, author, scope.logTable.isEmpty() ? schema.tableName() : scope.logTable, QStringLiteral("D"), id, stateText(schema, *before), {});
    });
}

QList<qint64> RecordStore::insertMany(const CollectionSchema &schema, const RecordScope &scope,
                                      const QList<QJsonObject> &records) const
{
    QList<qint64> ids;
    transaction([&] {
        for (const QJsonObject &record : records)
            ids.append(insertRow(schema, scope, record));
    });
    return ids;
}

void RecordStore::link(const QString &tenant, const CollectionCatalogue::Link &link, qint64 fromId, qint64 toId) const
{
    m_db.exec(QStringLiteral("INSERT OR IGNORE INTO record_links (tenant_id, from_path, segment, %1, %2)"
                             " VALUES (?, ?, ?, ?, ?)").arg(link.ownColumn(), link.linkedColumn()),
              {tenant, link.pairFrom, link.pairSegment, fromId, toId});
}

bool RecordStore::unlink(const QString &tenant, const CollectionCatalogue::Link &link, qint64 fromId, qint64 toId) const
{
    const QSqlQuery query = m_db.exec(QStringLiteral("DELETE FROM record_links WHERE tenant_id = ? AND from_path = ?"
                                                     " AND segment = ? AND %1 = ? AND %2 = ?")
                                          .arg(link.ownColumn(), link.linkedColumn()),
                                      {tenant, link.pairFrom, link.pairSegment, fromId, toId});
    return query.numRowsAffected() > 0;
}

QHash<qint64, QList<qint64>> RecordStore::linkedIds(const QString &tenant, const CollectionCatalogue::Link &link,
                                                    const QList<qint64> &fromIds) const
{
    QHash<qint64, QList<qint64>> linked;
    if (fromIds.isEmpty())
        return linked;
    QVariantList params{tenant, link.pairFrom, link.pairSegment};
    const QString marked = inList(fromIds, &params);
    m_db.select(QStringLiteral("SELECT %1, %2 FROM record_links WHERE tenant_id = ? AND from_path = ?"
                               " AND segment = ? AND %1 IN (%3) ORDER BY %2")
                    .arg(link.ownColumn(), link.linkedColumn(), marked),
                params, [&](const StoredRow &row) { linked[row.value(0).toLongLong()].append(row.value(1).toLongLong()); });
    return linked;
}

QList<qint64> RecordStore::linkedTo(const QString &tenant, const CollectionCatalogue::Link &link, qint64 fromId) const
{
    return linkedIds(tenant, link, {fromId}).value(fromId);
}

QString RecordStore::stateText(const CollectionSchema &schema, const QJsonObject &record)
{
    if (record.isEmpty())
        return {};
    // One text grown in place: the log holds one of these per written record.
    QString out;
    out.reserve(32 * (schema.fieldList().size() + 1));
    bool first = true;
    auto put = [&out, &first](const QString &name, const QJsonValue &value, bool masked) {
        if (!first)
            out += QLatin1Char(';');
        first = false;
        out += name;
        out += QLatin1Char('=');
        if (masked) {
            out += QLatin1String("***");
            return;
        }
        switch (value.type()) {
        case QJsonValue::Null:
        case QJsonValue::Undefined:
            break;
        case QJsonValue::Bool:
            out += value.toBool() ? QLatin1String("true") : QLatin1String("false");
            break;
        case QJsonValue::Double:
            out += QString::number(value.toDouble(), 'g', 15);
            break;
        case QJsonValue::String:
            out += value.toString();
            break;
        case QJsonValue::Array:
            out += QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
            break;
        case QJsonValue::Object:
            out += QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
            break;
        }
    };
    QSet<QString> written;
    written.reserve(schema.fieldList().size());
    for (const FieldSpec &field : schema.fieldList()) {
        if (!field.copyOf.isEmpty()) {
            written.insert(field.name); // logged as its source field
            continue;
        }
        if (field.isLookup())
            continue;
        written.insert(field.name);
        // Fields behind a further right are named but not written out: the change
        // log is read by people who may not hold that right.
        const bool masked = !field.right.isEmpty() || field.isSecret();
        put(field.name, masked ? QJsonValue() : record.value(field.name), masked);
    }
    for (auto it = record.constBegin(); it != record.constEnd(); ++it) {
        const QString key = it.key();
        if (!written.contains(key) && key != QLatin1String("extraData") && !schema.relation(key))
            put(key, it.value(), false);
    }
    return out;
}

QJsonObject RecordStore::changeEntry(const ChangeAuthor &author, const QString &table, const QString &action,
                                     qint64 itemId, const QString &before, const QString &after)
{
    QJsonObject entry{
        {QStringLiteral("timeStamp"), StoredTime::dateTimeText(QDateTime::currentDateTimeUtc())},
        {QStringLiteral("tableName"), table},
        {QStringLiteral("actionId"), action},
        {QStringLiteral("itemId"), itemId},
        {QStringLiteral("userId"), author.userId},
        {QStringLiteral("userID"), author.userId},
        {QStringLiteral("userName"), author.name},
        {QStringLiteral("userEmail"), author.email},
        {QStringLiteral("email"), author.email},
        {QStringLiteral("userIP"), author.ip},
    };
    if (!before.isEmpty())
        entry.insert(QStringLiteral("stateBefore"), before);
    if (!after.isEmpty())
        entry.insert(QStringLiteral("stateAfter"), after);
    return entry;
}

void RecordStore::logChange(const QString &tenant, const ChangeAuthor &author, const QString &table,
                            const QString &action, qint64 itemId, const QString &before, const QString &after) const
{
    const CollectionSchema *log = m_catalogue.find(kChangesLog);
    if (!log)
        return;
    RecordScope scope;
    scope.tenant = tenant;
    insertRow(*log, scope, changeEntry(author, table, action, itemId, before, after));
}

void RecordStore::logInserts(const QString &tenant, const ChangeAuthor &author, const QString &table,
                             const QList<qint64> &ids, const QStringList &after) const
{
    const CollectionSchema *log = m_catalogue.find(kChangesLog);
    if (!log || ids.isEmpty())
        return;
    RecordScope scope;
    scope.tenant = tenant;
    // The entries differ only in their item and its state: one row of values is
    // made once and those two are put in per entry.
    QStringList names;
    QVariantList first;
    newRow(*log, scope, changeEntry(author, table, QStringLiteral("I"), ids.first(), {}, after.first()), &names, &first);
    const CollectionSchema *storage = m_catalogue.storageOf(*log);
    const FieldSpec *itemField = storage->field(QStringLiteral("itemId"));
    const FieldSpec *afterField = storage->field(QStringLiteral("stateAfter"));
    const qsizetype itemAt = itemField && itemField->isStored() ? names.indexOf(itemField->name) : -1;
    const qsizetype afterAt = afterField && afterField->isStored() ? names.indexOf(afterField->name) : -1;
    const bool plain = itemAt >= 0 && afterAt >= 0 && !itemField->keyedWrites && !afterField->keyedWrites
                       && std::none_of(after.cbegin(), after.cend(), [](const QString &text) { return text.isEmpty(); });
    if (!plain) {
        for (qsizetype i = 0; i < ids.size(); ++i)
            logChange(tenant, author, table, QStringLiteral("I"), ids.at(i), {}, after.at(i));
        return;
    }
    QList<QVariantList> rows;
    rows.reserve(ids.size());
    for (qsizetype i = 0; i < ids.size(); ++i) {
        QVariantList row = first;
        row[itemAt] = RecordCodec::toStored(itemField->name, itemField->type, QJsonValue(ids.at(i)), scope.zone, scope.now);
        row[afterAt] = RecordCodec::toStored(afterField->name, afterField->type, after.at(i), scope.zone, scope.now);
        rows.append(std::move(row));
    }
    m_db.insertEach(insertSql(*log, names), rows);
}

} // namespace standin
