#include "server/dashboard/dashboardroutes.h"

#include "server/app/servercontext.h"
#include "server/dashboard/orderfigures.h"
#include "server/filters/storedtime.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/response.h"
#include "server/http/router.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/listrequest.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/settings/companysettings.h"
#include "server/storage/database.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

#include <algorithm>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

const QStringList kCustomerColors{u"#3F7FBF"_s, u"#F28E2B"_s, u"#59A14F"_s, u"#E15759"_s, u"#76B7B2"_s,
                                  u"#EDC948"_s, u"#B07AA1"_s, u"#FF9DA7"_s, u"#9C755F"_s, u"#BAB0AC"_s};

// 403 unless the company switched the widget on for the caller's user type.
void requireWidget(RequestContext &ctx, const QString &name)
{
    for (const QJsonValue &value : ctx.server.settings->widgets(ctx.session.tenant)) {
        const QJsonObject widget = value.toObject();
        if (widget.value(u"name"_s).toString() != name)
            continue;
        const QStringList types = widget.value(u"userTypes"_s).toString().split(u',');
        if (widget.value(u"active"_s).toBool() && types.contains(QString::number(ctx.session.userType)))
            return;
        break;
    }
    throw ApiError(403, u"This dashboard widget is not shown to your user type."_s);
}

QString money(double value)
{
    return u"$"_s + QLocale::c().toString(value, 'f', 2);
}

// Today in the company's zone.
QDate today(RequestContext &ctx)
{
    return ctx.server.clock.now().toTimeZone(RecordAccess::companyZone(ctx)).date();
}

QDate dateItem(RequestContext &ctx, const QString &key, QDate fallback)
{
    const QUrlQuery query = ctx.request.query();
    if (!query.hasQueryItem(key))
        return fallback;
    const QDate date = QDate::fromString(query.queryItemValue(key), Qt::ISODate);
    if (!date.isValid())
        throw ApiError(400, u"\"%1\" must be a date (yyyy-MM-dd)."_s.arg(key));
    return date;
}

// One of the allowed values of a query item; the first when the item is absent.
QString choiceItem(RequestContext &ctx, const QString &key, const QStringList &allowed)
{
    const QUrlQuery query = ctx.request.query();
    if (!query.hasQueryItem(key))
        return allowed.first();
    const QString value = query.queryItemValue(key);
    if (!allowed.contains(value))
        throw ApiError(400, u"\"%1\" must be one of: %2."_s.arg(key, allowed.join(u", "_s)));
    return value;
}

QString dateField(RequestContext &ctx)
{
    return choiceItem(ctx, u"type"_s, {u"pickup"_s, u"delivery"_s}) == u"pickup"_s ? u"shipperDateFrom"_s
                                                                                 : u"consigneeDateFrom"_s;
}

// The company's days from..to as instants: the first day's start and the end of the last.
QList<QDateTime> dayRange(RequestContext &ctx, QDate from, QDate to)
{
    if (from > to)
        throw ApiError(400, u"\"dateFrom\" must not be after \"dateTo\"."_s);
    const QTimeZone zone = RecordAccess::companyZone(ctx);
    return {StoredTime::startOfDay(from, zone), StoredTime::startOfDay(to.addDays(1), zone)};
}

// The rows of a figure over `bounds` (voided orders and quotes count nowhere),
// read as `select` ... `tail` over them (x).
QList<QVariantList> figureRows(RequestContext &ctx, OrderFigures::Kind kind, const QString &field,
                               const QList<QDateTime> &bounds, const QString &select, const QString &tail = {})
{
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &orders = *store.catalogue().find(u"orders"_s);
    const SqlFragment figures = OrderFigures::rows(kind, orders.storageTable(), ctx.session.tenant, field, bounds);
    return store.database().rows(u"SELECT %1 FROM (%2) x %3"_s.arg(select, figures.sql, tail), figures.params);
}

// The gross and number of orders of each period [starts[i], starts[i + 1]) of
// the company's days.
QList<QPair<double, int>> grossByPeriod(RequestContext &ctx, const QString &field, const QList<QDate> &starts)
{
    const QTimeZone zone = RecordAccess::companyZone(ctx);
    QList<QPair<double, int>> sums(qMax<qsizetype>(starts.size() - 1, 0));
    if (sums.isEmpty())
        return sums;
    // Without a change of offset in the range every day starts 86,400 seconds
    // after the one before; the zone is asked for each day only otherwise.
    const QDateTime first = StoredTime::startOfDay(starts.first(), zone);
    const QDateTime last = StoredTime::startOfDay(starts.last(), zone);
    const bool evenDays = first.offsetFromUtc() == last.offsetFromUtc()
                          && first.secsTo(last) == starts.first().daysTo(starts.last()) * 86400;
    const QDateTime firstUtc = first.toUTC();
    QList<QDateTime> bounds;
    for (const QDate day : starts)
        bounds.append(evenDays ? firstUtc.addSecs(starts.first().daysTo(day) * 86400) : StoredTime::startOfDay(day, zone));
    QStringList periods;
    QVariantList params;
    for (qsizetype i = 0; i < sums.size(); ++i) {
        periods.append(u"(%1, ?, ?)"_s.arg(i));
        params << StoredTime::dateTimeText(bounds.at(i)) << StoredTime::dateTimeText(bounds.at(i + 1));
    }
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &orders = *store.catalogue().find(u"orders"_s);
    const SqlFragment figures = OrderFigures::rows(OrderFigures::Kind::Statuses, orders.storageTable(),
                                                   ctx.session.tenant, field, bounds);
    params.append(figures.params);
    // The figures come a row per hour and key: summed per hour first, so that
    // each hour meets the periods once, not once per key.
    const QString sql = u"WITH b(k, s, e) AS (VALUES %1), "
                        u"y(v, m, n) AS (SELECT x.v, SUM(x.m), SUM(x.n) FROM (%2) x GROUP BY x.v) "
                        u"SELECT b.k, TOTAL(y.m), SUM(y.n) FROM y JOIN b ON y.v >= b.s AND y.v < b.e GROUP BY b.k"_s
                            .arg(periods.join(u", "_s), figures.sql);
    for (const QVariantList &row : store.database().rows(sql, params)) {
        const qsizetype k = row.value(0).toLongLong();
        if (k >= 0 && k < sums.size())
            sums[k] = {row.value(1).toDouble() / 1e6, row.value(2).toInt()};
    }
    return sums;
}

QJsonObject bar(const QString &title, const QString &shortTitle, double value, int orders)
{
    return {{u"title"_s, title}, {u"shortTitle"_s, shortTitle}, {u"value"_s, value},
            {u"tooltip"_s, u"%1 (%2 orders)"_s.arg(money(value)).arg(orders)}};
}

// Gross by day of this month, or by week (Monday to Sunday) of the last eight weeks.
Response dailyGross(RequestContext &ctx)
{
    requireWidget(ctx, u"DailyGross"_s);
    const bool perDay = choiceItem(ctx, u"period"_s, {u"day"_s, u"week"_s}) == u"day"_s;
    const QString field = dateField(ctx);
    const QDate now = today(ctx);
    const QDate from = perDay ? QDate(now.year(), now.month(), 1) : now.addDays(1 - now.dayOfWeek() - 7 * 7);
    QList<QDate> starts;
    for (QDate day = from; day <= now; day = day.addDays(perDay ? 1 : 7))
        starts.append(day);
    starts.append(now.addDays(1)); // the last period ends with today
    const QList<QPair<double, int>> sums = grossByPeriod(ctx, field, starts);
    QJsonArray rows;
    if (perDay) {
        QJsonArray days;
        for (qsizetype i = 0; i < sums.size(); ++i) {
            const QDate day = starts.at(i);
            days.append(bar(QLocale::c().toString(day, u"MMM d"_s), QString::number(day.day()), sums.at(i).first,
                            sums.at(i).second));
        }
        rows.append(QJsonObject{{u"title"_s, u"Gross"_s}, {u"value"_s, days}});
    } else {
        for (qsizetype i = 0; i < sums.size(); ++i) {
            const QDate week = starts.at(i);
            rows.append(bar(u"Week of %1"_s.arg(QLocale::c().toString(week, u"MMM d"_s)),
                            u"W%1"_s.arg(week.weekNumber()), sums.at(i).first, sums.at(i).second));
        }
    }
    return Response::json(rows);
}

struct Total
{
    QString title;
    double value = 0;
    int orders = 0;
};

// The ten largest totals of the orders picked up from dateFrom to dateTo (this
// month by default), grouped by the keys of `kind`; ties in key order.
QList<Total> topTen(RequestContext &ctx, OrderFigures::Kind kind, const std::function<QString(const QVariantList &)> &title)
{
    const QDate now = today(ctx);
    const QDate from = dateItem(ctx, u"dateFrom"_s, QDate(now.year(), now.month(), 1));
    const QDate to = dateItem(ctx, u"dateTo"_s, now);
    const int n = OrderFigures::keyCount(kind);
    QStringList keys;
    for (int i = 1; i <= n; ++i)
        keys.append(u"x.k%1"_s.arg(i));
    const QString key = keys.join(u", "_s);
    QList<Total> list;
    for (const QVariantList &row : figureRows(ctx, kind, u"shipperDateFrom"_s, dayRange(ctx, from, to),
                                              key + u", TOTAL(x.m), SUM(x.n)"_s,
                                              u"GROUP BY %1 ORDER BY TOTAL(x.m) DESC, %1 LIMIT 10"_s.arg(key)))
        list.append(Total{title(row.mid(0, n)), row.value(n).toDouble() / 1e6, row.value(n + 1).toInt()});
    return list;
}

Response topTenLines(RequestContext &ctx)
{
    requireWidget(ctx, u"TopTenRoutes"_s);
    const auto place = [](const QVariant &city, const QVariant &state) {
        return state.toString().isEmpty() ? city.toString() : city.toString() + u", "_s + state.toString();
    };
    QJsonArray rows;
    for (const Total &total : topTen(ctx, OrderFigures::Kind::Lanes, [&](const QVariantList &key) {
                                         return place(key[0], key[1]) + u" - "_s + place(key[2], key[3]);
                                     })) {
        rows.append(QJsonObject{{u"title"_s, total.title}, {u"value"_s, total.value},
                                {u"tooltip"_s, u"%1: %2 (%3 orders)"_s.arg(total.title, money(total.value)).arg(total.orders)}});
    }
    return Response::json(rows);
}

Response topTenCustomers(RequestContext &ctx)
{
    requireWidget(ctx, u"TopTenCustomers"_s);
    QJsonArray rows;
    for (const Total &total : topTen(ctx, OrderFigures::Kind::Customers, [](const QVariantList &key) { return key[0].toString(); })) {
        rows.append(QJsonObject{{u"title"_s, total.title}, {u"value"_s, total.value},
                                {u"tooltip"_s, u"%1: %2 (%3 orders)"_s.arg(total.title, money(total.value)).arg(total.orders)},
                                {u"color"_s, kCustomerColors.value(rows.size())}});
    }
    return Response::json(rows);
}

QJsonObject line(const QString &title, const QVariant &value, const QString &tooltip)
{
    return {{u"title"_s, title}, {u"value"_s, QJsonValue::fromVariant(value)}, {u"tooltip"_s, tooltip}};
}

// The orders of dateFrom..dateTo (by pickup or by delivery) and how far dispatch has got with them.
Response dispatch(RequestContext &ctx)
{
    requireWidget(ctx, u"Dispatch"_s);
    const QDate now = today(ctx);
    const QString field = dateField(ctx);
    const QList<QDateTime> range = dayRange(ctx, dateItem(ctx, u"dateFrom"_s, now), dateItem(ctx, u"dateTo"_s, now));
    const QVariantList counts = figureRows(ctx, OrderFigures::Kind::Statuses, field, range, u"SUM(x.n), SUM(x.d)"_s).value(0);
    const QVariantList driverCount = figureRows(ctx, OrderFigures::Kind::Drivers, field, range, u"COUNT(DISTINCT x.k1)"_s).value(0);
    const int loads = counts.value(0).toInt();
    const int dispatched = counts.value(1).toInt();
    const int drivers = driverCount.value(0).toInt();
    return Response::json(QJsonArray{
        line(u"Loads"_s, loads, u"Orders in the period"_s),
        line(u"Dispatched"_s, dispatched, u"Orders with a driver or carrier"_s),
        line(u"Not dispatched"_s, loads - dispatched, u"Orders still waiting for dispatch"_s),
        line(u"Drivers"_s, drivers, u"Drivers on the dispatched orders"_s)});
}

// The orders of dateFrom..dateTo by status, with their gross.
Response ordersByStatus(RequestContext &ctx)
{
    requireWidget(ctx, u"Orders"_s);
    const QDate now = today(ctx);
    QJsonArray rows;
    const QString field = dateField(ctx);
    const QList<QDateTime> range = dayRange(ctx, dateItem(ctx, u"dateFrom"_s, now), dateItem(ctx, u"dateTo"_s, now));
    for (const QVariantList &status : figureRows(ctx, OrderFigures::Kind::Statuses, field, range,
                                                 u"x.k1, SUM(x.n), TOTAL(x.m) / 1e6"_s, u"GROUP BY x.k1 ORDER BY x.k1"_s))
        rows.append(line(status.value(0).toString(), status.value(1).toInt(), money(status.value(2).toDouble())));
    return Response::json(rows);
}

qint64 activeCount(RequestContext &ctx, const QString &collection)
{
    RecordStore &store = RecordAccess::store(ctx);
    ListRequest request;
    request.limit = 1;
    request.fields = QStringList{u"id"_s};
    request.search = u"{\"active\":{\"$eq\":true}}"_s;
    return store.list(*store.catalogue().find(collection), RecordAccess::scope(ctx), request, true).total;
}

Response driverEquipment(RequestContext &ctx)
{
    requireWidget(ctx, u"DriversAndEquipment"_s);
    return Response::json(QJsonArray{line(u"Drivers"_s, activeCount(ctx, u"drivers"_s), u"Active drivers"_s),
                                     line(u"Trucks"_s, activeCount(ctx, u"trucks"_s), u"Active trucks"_s),
                                     line(u"Trailers"_s, activeCount(ctx, u"trailers"_s), u"Active trailers"_s)});
}

Response quickAccess(RequestContext &ctx)
{
    requireWidget(ctx, u"QuickAccess"_s);
    RecordStore &store = RecordAccess::store(ctx);
    ListRequest request;
    request.fields = QStringList{u"title"_s, u"windowName"_s, u"windowType"_s, u"iconSource"_s};
    request.sort = {{u"id"_s, false}};
    QJsonArray rows;
    for (const QJsonValue &row : store.list(*store.catalogue().find(u"quick-access"_s), RecordAccess::scope(ctx), request, false).items) {
        const QJsonObject record = row.toObject();
        QJsonObject entry;
        for (const QString &key : request.fields)
            entry.insert(key, record.value(key));
        rows.append(entry);
    }
    return Response::json(rows);
}

} // namespace

void DashboardRoutes::declare(CollectionCatalogue &catalogue)
{
    // The dashboard's shortcut buttons: windowType is "Page", "Table" or "EditView",
    // windowName the page, table or editor it opens.
    catalogue.declare(u"quick-access"_s).openToAll().sort(u"id"_s).fields(u"title windowName windowType iconSource"_s);
}

void DashboardRoutes::install(Router &router)
{
    router.get(u"widgets/daily-gross"_s, &dailyGross);
    router.get(u"widgets/top-ten-lines"_s, &topTenLines);
    router.get(u"widgets/top-ten-customers"_s, &topTenCustomers);
    router.get(u"widgets/dispatch"_s, &dispatch);
    router.get(u"widgets/orders"_s, &ordersByStatus);
    router.get(u"widgets/driver-equipment"_s, &driverEquipment);
    router.get(u"widgets/quick-access"_s, &quickAccess);
}

} // namespace standin
