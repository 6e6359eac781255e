/*
 * Turns the orders list's query items into one SQL condition with bound parameters, and supplies
 * the named assignment filters. In where, each stop end and the groups give a fragment of their
 * own, and the fragments that say something are joined with AND. The assignment filters are
 * closures handed to the shared FilterRegistry, so installFilters has to run before a filter name
 * can be used. Throughout, the parameters must be appended in the order in which their question
 * marks stand in the SQL text. The SQL expects the orders table under the alias "t".
 */
#include "server/orders/orderlistquery.h"

#include "server/filters/filterregistry.h"
#include "server/http/apierror.h"
#include "server/pickers/pickerdirectory.h"
#include "server/records/collectioncatalogue.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

// A missing item and one sent empty both come back as empty text, which the callers take as not
// set.
QString item(const QUrlQuery &query, const QString &name)
{
    return query.queryItemValue(name, QUrl::FullyDecoded).trimmed();
}

// An unsigned whole number; an empty item is 0.
qint64 number(const QString &name, const QString &value)
{
    if (value.isEmpty())
        return 0;
    bool ok = false;
    // Texts such as "12abc" or "1.5" and numbers too large for 64 bits clear `ok`; a minus sign is
    // caught by the range test. The message quotes at most 32 characters of the value.
    const qint64 result = value.toLongLong(&ok);
    if (!ok || result < 0)
        throw ApiError(400, QStringLiteral("\"%1\" must be a whole number, not \"%2\".").arg(name, value.left(32)));
    return result;
}

// The name must be one the context can resolve. In a build without asserts an unknown one becomes
// NULL, and a comparison with NULL is true for no row.
QString fieldSql(const FilterContext &context, const QString &name)
{
    const std::optional<FilterField> field = context.resolve(name);
    Q_ASSERT(field);
    return field ? field->sql : u"NULL"_s;
}

// A count of 3 gives "?, ?, ?". A count of 0 gives empty text, which would leave an invalid "IN
// ()", so callers pass lists that hold something.
QString placeholders(qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks.append(u"?"_s);
    return marks.join(u", "_s);
}

// The condition of one stop end ("pickup" or "delivery"); empty when its items say nothing.
SqlFragment stopEnd(const FilterContext &context, const QUrlQuery &query, const QString &end)
{
    // All three items are read before any is used, so a malformed radius is a 400 even when no
    // location or zip came with it.
    const qint64 locationId = number(end + u"LocationId"_s, item(query, end + u"LocationId"_s));
    const QString zip = item(query, end + u"Zip"_s);
    const qint64 radius = number(end + u"Radius"_s, item(query, end + u"Radius"_s));
    const QString locationSql = fieldSql(context, end + u"LocationId"_s);
    // Upper case on both sides makes the match ignore case; the bound zips are upper-cased as
    // well.
    const QString zipSql = u"UPPER("_s + fieldSql(context, end + u"Zip"_s) + u')';

    SqlFragment fragment;
    if (locationId > 0) {
        // Equality with the id stays in force with a radius too, which only adds an OR. Orders at
        // the location itself therefore match even when its zip is not in the directory.
        fragment.sql = locationSql + u" = ?"_s;
        fragment.params.append(locationId);
        if (radius > 0) {
            // Every directory zip beside each directory zip near it; the location's zip picks its rows.
            QStringList pairs;
            QVariantList values;
            for (const QString &centre : PickerDirectory::allZips()) {
                for (const QString &near : PickerDirectory::zipsWithin(centre, double(radius))) {
                    pairs.append(u"(?, ?)"_s);
                    values << centre.toUpper() << near.toUpper();
                }
            }
            const CollectionSchema *locations = CollectionCatalogue::instance().find(u"locations"_s);
            // An empty VALUES list would be invalid SQL, so without pairs the condition stays the
            // plain id test.
            if (locations && !pairs.isEmpty()) {
                fragment.sql += u" OR "_s + zipSql + u" IN (SELECT n.column2 FROM (VALUES "_s + pairs.join(u", "_s)
                    + u") n WHERE n.column1 = (SELECT UPPER(l.\"zip\") FROM \""_s + locations->storageTable()
                    + u"\" l WHERE l.tenant_id = ? AND l.id = ?))"_s;
                // The order follows the text: the id of the equality is already in, then come the
                // zip pairs, then tenant and id of the inner location look-up.
                fragment.params += values;
                fragment.params << context.tenant << locationId;
            }
        }
        // A location id takes precedence: the zip item is not looked at once an id is given.
        return fragment;
    }
    // A radius alone, without id or zip, has no centre and adds no condition.
    if (zip.isEmpty() || zip == u"0"_s)
        return fragment;
    QStringList zips = radius > 0 ? PickerDirectory::zipsWithin(zip, double(radius)) : QStringList();
    // When the directory returns nothing for the zip, or no radius was given, the list falls back
    // to the zip itself, so the condition becomes plain equality.
    if (zips.isEmpty())
        zips = {zip};
    fragment.sql = zipSql + u" IN ("_s + placeholders(zips.size()) + u')';
    for (const QString &each : std::as_const(zips))
        fragment.params.append(each.toUpper());
    return fragment;
}

// The one id a named assignment filter takes: a whole number, sent as a number or
// as its digits; anything else leaves *error set.
qint64 assignedId(const QString &name, const QVariantList &params, QString *error)
{
    // The id stays 0 in every refused case (no value, several values, wrong type, bad text), so
    // the single test at the end covers them all.
    qint64 id = 0;
    if (params.size() == 1) {
        const QVariant &value = params.first();
        const int type = value.typeId();
        if (type == QMetaType::LongLong || type == QMetaType::Int) {
            id = value.toLongLong();
        } else if (type == QMetaType::Double) {
            const double number = value.toDouble();
            // 42.0 is taken as 42 and 42.5 is refused. Below 1e15 a double holds whole numbers
            // exactly, and the bound also shuts out infinity before the conversion.
            if (number == std::trunc(number) && std::fabs(number) < 1e15)
                id = qint64(number);
        } else if (type == QMetaType::QString) {
            // Fifteen digits fit in 64 bits, so the conversion below cannot overflow.
            static const QRegularExpression digits(u"^[0-9]{1,15}$"_s);
            const QString text = value.toString().trimmed();
            if (digits.match(text).hasMatch())
                id = text.toLongLong();
        }
    }
    if (id <= 0)
        *error = QStringLiteral("'%1' takes one id (a whole number).").arg(name);
    return id;
}

// The orders whose own fields or movements' fields (none for the movements when
// `movementFields` is empty) hold the given id.
FilterRegistry::ReplaceFilter assignmentFilter(const QString &name, const QStringList &orderFields,
                                               const QStringList &movementFields)
{
    // Everything is captured by value because the closure outlives this call.
    return [name, orderFields, movementFields](const FilterContext &context, const QVariantList &params,
                                               QString *error) -> SqlFragment {
        const qint64 id = assignedId(name, params, error);
        if (id <= 0)
            return {};
        SqlFragment condition;
        // For driver 7 the result is four tests joined by OR: two on the order with parameters 7,
        // 7, then two movement look-ups with tenant, 7, tenant, 7.
        for (const QString &field : orderFields) {
            if (!condition.sql.isEmpty())
                condition.sql += u" OR "_s;
            condition.sql += fieldSql(context, field) + u" = ?"_s;
            condition.params.append(id);
        }
        const CollectionSchema *movements = CollectionCatalogue::instance().find(u"movements"_s);
        for (const QString &field : movementFields) {
            if (!movements)
                break;
            // One look-up per field, so each goes through its own index.
            condition.sql += u" OR t.id IN (SELECT m.\"orderId\" FROM \""_s + movements->storageTable()
                + u"\" m WHERE m.tenant_id = ? AND m.\""_s + field + u"\" = ?)"_s;
            condition.params << context.tenant << id;
        }
        return condition;
    };
}

} // namespace

void OrderListQuery::installFilters()
{
    FilterRegistry &registry = FilterRegistry::instance();
    const QString orders = u"orders"_s;
    registry.addReplaceFilter(u"driverSearchFilter"_s,
                              assignmentFilter(u"driverSearchFilter"_s, {u"driverId"_s, u"coDriverId"_s},
                                               {u"driverId"_s, u"coDriverId"_s}),
                              orders);
    registry.addReplaceFilter(u"truckSearchFilter"_s,
                              assignmentFilter(u"truckSearchFilter"_s, {u"truckId"_s}, {u"truckId"_s}), orders);
    // The trailer and carrier filters pass no movement fields, so they test the order's own column
    // alone.
    registry.addReplaceFilter(u"trailerSearchFilter"_s,
                              assignmentFilter(u"trailerSearchFilter"_s, {u"trailerId"_s}, {}), orders);
    registry.addReplaceFilter(u"carrierSearchFilter"_s,
                              assignmentFilter(u"carrierSearchFilter"_s, {u"carrierId"_s}, {}), orders);
}

SqlFragment OrderListQuery::where(const FilterContext &context, const QUrlQuery &query)
{
    QList<SqlFragment> parts{stopEnd(context, query, u"pickup"_s), stopEnd(context, query, u"delivery"_s)};

    QVariantList groups;
    // "3,,5" gives 3 and 5; blanks and "0" drop out, while "3,x" is a 400. If no id is left, the
    // groups add no condition.
    for (const QString &group : item(query, u"groups"_s).split(u',', Qt::SkipEmptyParts)) {
        const qint64 id = number(u"groups"_s, group.trimmed());
        if (id > 0)
            groups.append(id);
    }
    if (!groups.isEmpty()) {
        SqlFragment member;
        member.sql = u"t.id IN (SELECT k.from_id FROM record_links k WHERE k.tenant_id = ? AND k.from_path = 'orders'"
                     " AND k.segment = 'order-groups' AND k.to_id IN ("_s
            + placeholders(groups.size()) + u"))"_s;
        // The tenant's question mark comes before those of the ids.
        member.params.append(context.tenant);
        member.params += groups;
        parts.append(member);
    }

    SqlFragment where;
    for (const SqlFragment &part : std::as_const(parts)) {
        if (part.isEmpty())
            continue;
        // Each part gets brackets because a part may contain OR, which binds less tightly than
        // AND; without them a pickup match could get round the delivery or group condition.
        if (!where.isEmpty())
            where.sql += u" AND "_s;
        where.sql += u'(';
        where.append(part);
        where.sql += u')';
    }
    return where;
}

} // namespace standin
