/*
 * Turns the planning board's query items into a SQL condition on the trucks and works out the week
 * values of a truck's row. where() joins up to three conditions, each with its bound values in the
 * order of its question marks. rowValues() reads one truck's orders and places them as bars on a
 * strip of eight days. Positions on the strip are days from its Monday 00:00 in the company's
 * zone, so 2.5 is Wednesday noon. Malformed numbers and dates throw a 400.
 */
#include "server/catalogue/truckplanningview.h"

#include "server/filters/storedtime.h"
#include "server/http/apierror.h"
#include "server/pickers/pickerdirectory.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordstore.h"
#include "server/storage/database.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>
#include <QStringList>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

// The strip runs from a Monday to the Monday after it, so positions go from 0 to 8 and the last
// day has index 7.
constexpr int kDays = 8;
// Keeps the date arithmetic in bounds: 100000 weeks are 700000 days, roughly 1900 years either
// way.
constexpr qint64 kMaxWeeks = 100000;
// Indexed by day offset, so the order here must stay the order of the days.
const char *const kDayFields[kDays] = {"monday", "tuesday", "wednesday", "thursday",
                                       "friday", "saturday", "sunday", "nextMonday"};
// The order statuses a truck status filter may name: Assigned, InProgress, Delivered.
const char *const kOrderStatuses[] = {"Assigned", "InProgress", "Delivered"};

QString item(const QUrlQuery &query, const QString &name)
{
    return query.queryItemValue(name, QUrl::FullyDecoded).trimmed();
}

// Empty text means the item was not sent and gives 0 before the range is looked at. Other text
// must be a whole number from min to max, both included; the 400 quotes at most 32 characters of
// it.
qint64 wholeNumber(const QString &name, const QString &value, qint64 min, qint64 max)
{
    if (value.isEmpty())
        return 0;
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    if (!ok || number < min || number > max)
        throw ApiError(400, u"\"%1\" must be a whole number from %2 to %3, not \"%4\"."_s.arg(name).arg(min).arg(max)
                                .arg(value.left(32)));
    return number;
}

// One mark for each value: 3 gives "?, ?, ?". The caller has to bind exactly as many values at
// that place in the statement.
QString placeholders(qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks.append(u"?"_s);
    return marks.join(u", "_s);
}

// The collection must be in the catalogue; the assertion tests that in debug builds only. The
// quotes are part of the result.
QString table(const QString &collection)
{
    const CollectionSchema *schema = CollectionCatalogue::instance().find(collection);
    Q_ASSERT(schema);
    return u'"' + schema->storageTable() + u'"';
}

SqlFragment statusCondition(const FilterContext &context, const QString &value)
{
    QVariantList statuses;
    // The numbers count from 1 and the array from 0, so "1,3" gives Assigned and Delivered.
    for (const QString &part : value.split(u',', Qt::SkipEmptyParts))
        statuses.append(QString::fromLatin1(kOrderStatuses[wholeNumber(u"truckStatuses"_s, part.trimmed(), 1, 3) - 1]));
    if (statuses.isEmpty())
        return {};
    // Orders whose span meets the company's today.
    const QDate today = context.today();
    // An order starting today at 15:00 lies before tomorrow's midnight and counts, as does one
    // ending today at 00:00. One without a consignee end never matches, since a comparison with
    // NULL is not true. The values below must follow the order of the marks.
    SqlFragment fragment;
    fragment.sql = u"t.id IN (SELECT o.\"truckId\" FROM "_s + table(u"orders"_s)
                   + u" o WHERE o.tenant_id = ? AND o.\"status\" IN ("_s + placeholders(statuses.size())
                   + u") AND o.\"shipperDateFrom\" < ? AND o.\"consigneeDateTo\" >= ?)"_s;
    fragment.params << context.tenant;
    fragment.params += statuses;
    fragment.params << StoredTime::dateTimeText(StoredTime::startOfDay(today.addDays(1), context.zone))
                    << StoredTime::dateTimeText(StoredTime::startOfDay(today, context.zone));
    return fragment;
}

SqlFragment groupCondition(const FilterContext &context, const QString &value)
{
    QVariantList groups;
    for (const QString &part : value.split(u',', Qt::SkipEmptyParts))
        groups.append(wholeNumber(u"driverGroups"_s, part.trimmed(), 1, std::numeric_limits<qint64>::max()));
    if (groups.isEmpty())
        return {};
    SqlFragment fragment;
    // Goes from the truck's driver through the driver's group links; one matching group is enough.
    // A truck without a driver drops out as soon as this condition is used.
    fragment.sql = u"t.\"driverId\" IN (SELECT k.from_id FROM record_links k WHERE k.tenant_id = ? AND "
                   "k.from_path = 'drivers' AND k.segment = 'driver-groups' AND k.to_id IN ("_s
                   + placeholders(groups.size()) + u"))"_s;
    fragment.params << context.tenant;
    fragment.params += groups;
    return fragment;
}

SqlFragment nearbyCondition(const FilterContext &context, const QUrlQuery &query)
{
    const QString zip = item(query, u"nearbyZip"_s);
    // Radius and date are parsed before the zip is looked at, so a malformed one is a 400 even
    // when no zip is given.
    const qint64 radius = wholeNumber(u"nearbyRadius"_s, item(query, u"nearbyRadius"_s), 0, 10000);
    const QString dateText = item(query, u"nearbyDate"_s);
    QDate date = context.today();
    if (!dateText.isEmpty()) {
        const std::optional<QDate> parsed = StoredTime::parseDate(dateText);
        if (!parsed)
            throw ApiError(400, u"\"nearbyDate\" must be a date yyyy-MM-dd, not \"%1\"."_s.arg(dateText.left(32)));
        date = *parsed;
    }
    if (zip.isEmpty())
        return {};
    // Without a radius, or when the lookup finds no zips, the given zip alone is compared, so the
    // list in the SQL is never empty.
    QStringList zips = radius > 0 ? PickerDirectory::zipsWithin(zip, double(radius)) : QStringList();
    if (zips.isEmpty())
        zips = {zip};
    SqlFragment fragment;
    // The subquery takes the order with the latest consignee end before the limit. COALESCE falls
    // back to the truck's own zip when there is no such order and also when that order's delivery
    // zip is NULL. Both sides are upper-cased, so letter case does not matter.
    fragment.sql = u"UPPER(COALESCE((SELECT o.\"deliveryZip\" FROM "_s + table(u"orders"_s)
                   + u" o WHERE o.tenant_id = ? AND o.\"truckId\" = t.id AND o.\"consigneeDateTo\" IS NOT NULL"
                     " AND o.\"consigneeDateTo\" < ? ORDER BY o.\"consigneeDateTo\" DESC LIMIT 1),"
                     " t.\"locationZip\")) IN ("_s
                   + placeholders(zips.size()) + u')';
    // Where its last order delivered by the end of that company day took it.
    fragment.params << context.tenant << StoredTime::dateTimeText(StoredTime::startOfDay(date.addDays(1), context.zone));
    for (const QString &each : std::as_const(zips))
        fragment.params.append(each.toUpper());
    return fragment;
}

// Days from the strip's left edge (Monday 00:00 in the company's zone) to a stored time.
double dayOffset(const QString &stored, const QDateTime &monday)
{
    // Text that is no valid time gives -1. A real time before the strip is negative too: noon on
    // the Sunday before it is -0.5.
    const QDateTime time = QDateTime::fromString(stored, Qt::ISODateWithMs);
    if (!time.isValid())
        return -1;
    return monday.msecsTo(time) / 86400000.0;
}

QJsonObject band(double from, double to)
{
    // Both ends are clamped to the strip: (-2, 3) gives "xBegin" 0 and "partOfWeek" 3, and (9, 10)
    // gives 8 and 0. "partOfWeek" is a width in days; ends in reverse order give width 0.
    from = qBound(0.0, from, double(kDays));
    to = qBound(0.0, to, double(kDays));
    return {{u"xBegin"_s, from}, {u"partOfWeek"_s, qMax(0.0, to - from)}};
}

// One order on the strip. The offsets are not clamped here, so an order begun before Monday has a
// negative begin; band() clamps them for drawing.
struct Bar
{
    qint64 id = 0;
    QString title;
    QString status;
    double begin = 0;
    double end = 0;
    // -1 stands for no actual time. It draws no delay even on a bar that begins at -3, because
    // band(-3, -1) has width 0.
    double actualBegin = -1;
    double actualEnd = -1;
};

} // namespace

SqlFragment TruckPlanningView::where(const FilterContext &context, const QUrlQuery &query)
{
    // The week does not narrow the list; it is parsed for the check alone.
    wholeNumber(u"weekNumber"_s, item(query, u"weekNumber"_s), -kMaxWeeks, kMaxWeeks);
    SqlFragment where;
    // The three conditions are built before the loop starts, so a malformed item throws before
    // anything is joined. An empty fragment means its item was not given. The parentheses keep
    // each part whole next to the AND.
    for (const SqlFragment &part : {statusCondition(context, item(query, u"truckStatuses"_s)),
                                    groupCondition(context, item(query, u"driverGroups"_s)),
                                    nearbyCondition(context, query)}) {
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

void TruckPlanningView::rowValues(const RecordStore &store, const RecordScope &scope, const QUrlQuery &query,
                                  QJsonObject &record)
{
    const qint64 truckId = record.value(u"id"_s).toInteger();
    const qint64 week = wholeNumber(u"weekNumber"_s, item(query, u"weekNumber"_s), -kMaxWeeks, kMaxWeeks);
    const QDate today = scope.now.toTimeZone(scope.zone).date();
    // Qt numbers Monday 1 to Sunday 7. On a Thursday (4) week 0 gives -3 days, this week's Monday,
    // and week 1 gives +4, the next one.
    const QDate firstDay = today.addDays(7 * week - today.dayOfWeek() + 1);
    const QDateTime monday = StoredTime::startOfDay(firstDay, scope.zone);
    const QString from = StoredTime::dateTimeText(monday);
    // The first moment after the strip, a Tuesday 00:00, and not part of it.
    const QString to = StoredTime::dateTimeText(StoredTime::startOfDay(firstDay.addDays(kDays), scope.zone));

    // The truck's orders whose planned span meets the eight days, by planned start:
    // those that start in them, and those that started before and end in them or
    // later. Both read a bounded range of the truck's orders, never its history.
    QList<Bar> bars;
    const QString columns = u"SELECT id, \"status\", \"pickupCity\", \"deliveryCity\", \"shipperDateFrom\", "
                            "\"consigneeDateTo\", \"realShipperDateFrom\", \"realConsigneeDateTo\" FROM "_s
                            + table(u"orders"_s) + u" WHERE tenant_id = ? AND \"truckId\" = ? AND "_s;
    // The two branches split on whether the planned start is before the strip, so UNION ALL cannot
    // return an order twice. ORDER BY 5, 1 counts columns: "shipperDateFrom", then id. The nine
    // values follow the marks through both branches.
    QSqlQuery orders = store.database().exec(
        columns
            + u"\"shipperDateFrom\" >= ? AND \"shipperDateFrom\" < ? AND COALESCE(\"consigneeDateTo\", \"shipperDateFrom\") >= ?"
              " UNION ALL "_s
            + columns
            + u"\"consigneeDateTo\" >= ? AND \"shipperDateFrom\" < ? ORDER BY 5, 1"_s,
        {scope.tenant, truckId, from, to, from, scope.tenant, truckId, from, from});
    while (orders.next()) {
        Bar bar;
        bar.id = orders.value(0).toLongLong();
        bar.status = orders.value(1).toString();
        // Both cities go in through one arg() call, so a "%3" inside the first city's name is not
        // taken for a place marker.
        bar.title = u"#%1 %2 - %3"_s.arg(bar.id).arg(orders.value(2).toString(), orders.value(3).toString());
        bar.begin = dayOffset(orders.value(4).toString(), monday);
        const QString end = orders.value(5).toString();
        // Without a planned end the bar is drawn one day long.
        bar.end = end.isEmpty() ? bar.begin + 1 : dayOffset(end, monday);
        if (!orders.value(6).isNull())
            bar.actualBegin = dayOffset(orders.value(6).toString(), monday);
        if (!orders.value(7).isNull())
            bar.actualEnd = dayOffset(orders.value(7).toString(), monday);
        bars.append(bar);
    }
    orders.finish();

    // The timeline asks for its bars by "calendarEnabled" (its drawn column names no field).
    if (record.contains(u"calendarItems"_s) || item(query, u"calendarEnabled"_s) == u"1"_s) {
        QJsonArray items;
        for (qsizetype i = 0; i < bars.size(); ++i) {
            const Bar &bar = bars.at(i);
            // A delay runs from the planned time to a later actual one: planned 2 and actual 2.25
            // give width 0.25, on time or early gives 0. Overlaps look only at the neighbours in
            // start order. For a bar from 2 to 4, a previous bar ending at 2.5 gives a pickup
            // overlap from 2 of width 0.5, and a next bar beginning at 3.5 gives a delivery
            // overlap from 3.5 of width 0.5.
            QJsonObject itemObject{{u"id"_s, bar.id},
                                   {u"parentId"_s, 0},
                                   {u"parentProperty"_s, QString()},
                                   {u"tableName"_s, u"orders"_s},
                                   {u"title"_s, bar.title},
                                   {u"color"_s, bar.status == u"Delivered"_s ? u"#4caf50"_s : u"#2196f3"_s},
                                   {u"toolTip"_s, u"%1 (%2)"_s.arg(bar.title, bar.status)},
                                   {u"orderEvent"_s, band(bar.begin, bar.end)},
                                   {u"pickupDelay"_s, band(bar.begin, bar.actualBegin > bar.begin ? bar.actualBegin : bar.begin)},
                                   {u"deliveryDelay"_s, band(bar.end, bar.actualEnd > bar.end ? bar.actualEnd : bar.end)},
                                   {u"pickupOverlap"_s, band(bar.begin, i > 0 ? qMin(bars.at(i - 1).end, bar.end) : bar.begin)},
                                   {u"deliveryOverlap"_s,
                                    band(i + 1 < bars.size() ? qMax(bars.at(i + 1).begin, bar.begin) : bar.end, bar.end)}};
            items.append(itemObject);
        }
        record.insert(u"calendarItems"_s, items);
    }
    for (int day = 0; day < kDays; ++day) {
        const QString field = QString::fromLatin1(kDayFields[day]);
        if (!record.contains(field))
            continue;
        QStringList texts;
        // A bar from 1.5 to 3 is named on days 1, 2 and 3: ending exactly at a day's start still
        // counts for that day.
        for (const Bar &bar : std::as_const(bars)) {
            if (bar.begin < day + 1 && bar.end >= day)
                texts.append(bar.title);
        }
        record.insert(field, texts.join(u"; "_s));
    }
    if (record.contains(u"postingData"_s))
        record.insert(u"postingData"_s, QString::fromUtf8(QJsonDocument(QJsonArray()).toJson(QJsonDocument::Compact)));
    if (record.contains(u"isLastMessageFromChat"_s))
        record.insert(u"isLastMessageFromChat"_s, false);
    if (record.contains(u"lastMovementOrderId"_s)) {
        // The latest planned start up to now, the higher id winning a tie; null when there is
        // none.
        QSqlQuery last = store.database().exec(u"SELECT id FROM "_s + table(u"orders"_s)
                                                   + u" WHERE tenant_id = ? AND \"truckId\" = ? AND \"shipperDateFrom\" <= ?"
                                                     " ORDER BY \"shipperDateFrom\" DESC, id DESC LIMIT 1"_s,
                                               {scope.tenant, truckId, StoredTime::dateTimeText(scope.now)});
        record.insert(u"lastMovementOrderId"_s, last.next() ? QJsonValue(last.value(0).toLongLong()) : QJsonValue());
    }
    if (record.contains(u"driverPhone"_s)) {
        // Goes through the truck's stored driver within the tenant. No driver gives null, a driver
        // without a number an empty string.
        QSqlQuery phone = store.database().exec(u"SELECT d.\"phoneNumber\" FROM "_s + table(u"drivers"_s) + u" d JOIN "_s
                                                    + table(u"trucks"_s)
                                                    + u" k ON k.tenant_id = d.tenant_id AND k.\"driverId\" = d.id"
                                                      " WHERE k.tenant_id = ? AND k.id = ?"_s,
                                                {scope.tenant, truckId});
        record.insert(u"driverPhone"_s, phone.next() ? QJsonValue(phone.value(0).toString()) : QJsonValue());
    }
}

} // namespace standin
