#include "server/orders/orderlistquery.h"

#include "server/http/apierror.h"
#include "server/pickers/pickerdirectory.h"
#include "server/records/collectioncatalogue.h"

#include <QStringList>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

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
    const qint64 result = value.toLongLong(&ok);
    if (!ok || result < 0)
        throw ApiError(400, QStringLiteral("\"%1\" must be a whole number, not \"%2\".").arg(name, value.left(32)));
    return result;
}

QString fieldSql(const FilterContext &context, const QString &name)
{
    const std::optional<FilterField> field = context.resolve(name);
    Q_ASSERT(field);
    return field ? field->sql : u"NULL"_s;
}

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
    const qint64 locationId = number(end + u"LocationId"_s, item(query, end + u"LocationId"_s));
    const QString zip = item(query, end + u"Zip"_s);
    const qint64 radius = number(end + u"Radius"_s, item(query, end + u"Radius"_s));
    const QString locationSql = fieldSql(context, end + u"LocationId"_s);
    const QString zipSql = u"UPPER("_s + fieldSql(context, end + u"Zip"_s) + u')';

    SqlFragment fragment;
    if (locationId > 0) {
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
            if (locations && !pairs.isEmpty()) {
                fragment.sql += u" OR "_s + zipSql + u" IN (SELECT n.column2 FROM (VALUES "_s + pairs.join(u", "_s)
                    + u") n WHERE n.column1 = (SELECT UPPER(l.\"zip\") FROM \""_s + locations->storageTable()
                    + u"\" l WHERE l.tenant_id = ? AND l.id = ?))"_s;
                fragment.params += values;
                fragment.params << context.tenant << locationId;
            }
        }
        return fragment;
    }
    if (zip.isEmpty() || zip == u"0"_s)
        return fragment;
    QStringList zips = radius > 0 ? PickerDirectory::zipsWithin(zip, double(radius)) : QStringList();
    if (zips.isEmpty())
        zips = {zip};
    fragment.sql = zipSql + u" IN ("_s + placeholders(zips.size()) + u')';
    for (const QString &each : std::as_const(zips))
        fragment.params.append(each.toUpper());
    return fragment;
}

} // namespace

SqlFragment OrderListQuery::where(const FilterContext &context, const QUrlQuery &query)
{
    QList<SqlFragment> parts{stopEnd(context, query, u"pickup"_s), stopEnd(context, query, u"delivery"_s)};

    QVariantList groups;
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
        member.params.append(context.tenant);
        member.params += groups;
        parts.append(member);
    }

    SqlFragment where;
    for (const SqlFragment &part : std::as_const(parts)) {
        if (part.isEmpty())
            continue;
        if (!where.isEmpty())
            where.sql += u" AND "_s;
        where.sql += u'(';
        where.append(part);
        where.sql += u')';
    }
    return where;
}

} // namespace standin
