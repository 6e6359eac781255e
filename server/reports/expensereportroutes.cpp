#include "server/reports/expensereportroutes.h"

#include "server/filters/storedtime.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/response.h"
#include "server/http/router.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"
#include "server/reports/reportreader.h"
#include "server/reports/reportroutes.h"
#include "server/settlements/settlementcalculator.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <QUrlQuery>

#include "server/texts/textmessageroutes.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

enum class Subject { Trucks, Drivers, Coordinators };

// The charge types as the report names them, with their stored key texts.
const QStringList kChargeTypes{u"Deduction"_s, u"Reimbursement"_s, u"Earnings"_s};

// A subtype choice of the charges report: the charge's type and its subtype, ""
// for a charge without one.
const QHash<QString, QPair<QString, QString>> kTypeSubtypes{
    {u"DeductionWithout"_s, {u"Deduction"_s, u""_s}},
    {u"DeductionEscrow"_s, {u"Deduction"_s, u"Escrow"_s}},
    {u"DeductionAdvance"_s, {u"Deduction"_s, u"Advance"_s}},
    {u"ReimbursementWithout"_s, {u"Reimbursement"_s, u""_s}},
    {u"ReimbursementEscrow"_s, {u"Reimbursement"_s, u"Escrow"_s}},
    {u"EarningsWithout"_s, {u"Earnings"_s, u""_s}},
    {u"EarningsAdvance"_s, {u"Earnings"_s, u"Advance"_s}}};

double cents(double value)
{
    return std::round(value * 100.0) / 100.0;
}

qint64 idOf(const QJsonObject &record, const QString &key)
{
    return record.value(key).toInteger();
}

QString driverName(const QJsonObject &driver)
{
    const QString full = driver.value(u"driverFullName"_s).toString().trimmed();
    if (!full.isEmpty())
        return full;
    return (driver.value(u"firstName"_s).toString() + u' ' + driver.value(u"lastName"_s).toString()).trimmed();
}

// The period of a report or of a short list for a period; none when either day is missing.
std::optional<QPair<QDate, QDate>> period(const RequestContext &ctx, bool required)
{
    if (!required && (ReportReader::queryText(ctx, u"dateFrom"_s).trimmed().isEmpty()
                      || ReportReader::queryText(ctx, u"dateTo"_s).trimmed().isEmpty()))
        return std::nullopt;
    return QPair<QDate, QDate>{ReportReader::dayFilter(ctx, u"dateFrom"_s), ReportReader::dayFilter(ctx, u"dateTo"_s)};
}

// The company-zone day of a stored date or date-time; none for an empty one.
std::optional<QDate> storedDay(const QJsonValue &value, const QTimeZone &zone)
{
    const QString text = value.toString();
    if (text.isEmpty())
        return std::nullopt;
    if (text.size() == 10)
        return StoredTime::parseDate(text);
    const std::optional<QDateTime> instant = StoredTime::parseDateTime(text, zone);
    if (!instant)
        return std::nullopt;
    return instant->toTimeZone(zone).date();
}

bool inPeriod(const std::optional<QDate> &day, const QPair<QDate, QDate> &range)
{
    return day && *day >= range.first && *day <= range.second;
}

// The group names of each record, joined as a page shows them, with the group ids
// (driver groups, or the groups of another collection).
class Groups
{
public:
    Groups(RequestContext &ctx, ReportReader &reader, const QString &from, const QList<qint64> &ids,
           const QString &groups = u"driver-groups"_s)
        : m_reader(reader)
        , m_groups(groups)
    {
        RecordStore &store = RecordAccess::store(ctx);
        if (const CollectionCatalogue::Link *link = store.catalogue().findLink(from, groups))
            m_linked = store.linkedIds(ctx.session.tenant, *link, ids);
    }

    QList<qint64> ids(qint64 id) const { return m_linked.value(id); }

    // Whether the record is in one of the groups; every record is with no group asked for.
    bool matches(qint64 id, const QList<qint64> &groups) const
    {
        if (groups.isEmpty())
            return true;
        const QList<qint64> own = m_linked.value(id);
        return std::any_of(own.cbegin(), own.cend(), [&](qint64 group) { return groups.contains(group); });
    }

    QString names(qint64 id)
    {
        QStringList names;
        for (qint64 group : m_linked.value(id)) {
            const QString name = m_reader.record(m_groups, group).value(u"name"_s).toString();
            if (!name.isEmpty())
                names.append(name);
        }
        return names.join(u", "_s);
    }

private:
    ReportReader &m_reader;
    QString m_groups;
    QHash<qint64, QList<qint64>> m_linked;
};

// The distinct orders of legs, in their order.
QList<qint64> orderIdsOf(const QList<QJsonObject> &legs)
{
    QList<qint64> ids;
    QSet<qint64> seen;
    for (const QJsonObject &leg : legs) {
        const qint64 id = idOf(leg, u"orderId"_s);
        if (id > 0 && !seen.contains(id)) {
            seen.insert(id);
            ids.append(id);
        }
    }
    return ids;
}

QList<qint64> recordIds(const QList<QJsonObject> &records)
{
    QList<qint64> ids;
    ids.reserve(records.size());
    for (const QJsonObject &record : records)
        ids.append(idOf(record, u"id"_s));
    return ids;
}

Subject subjectOf(const QString &text)
{
    if (text.isEmpty())
        throw ApiError(400, u"The report needs \"filterType\": Trucks, Drivers or Coordinators."_s);
    if (text == u"Trucks"_s)
        return Subject::Trucks;
    if (text == u"Drivers"_s)
        return Subject::Drivers;
    if (text == u"Coordinators"_s)
        return Subject::Coordinators;
    throw ApiError(400, u"\"filterType\" must be Trucks, Drivers or Coordinators."_s);
}

// The tolls of the period, in the order they were paid.
QList<QJsonObject> tollsOf(ReportReader &reader, const QPair<QDate, QDate> &range)
{
    const QTimeZone zone = reader.scope().zone;
    QList<QJsonObject> tolls;
    for (const QJsonObject &toll : reader.inPeriod(u"tolls"_s, {u"transactionDate"_s}, range)) {
        if (inPeriod(storedDay(toll.value(u"transactionDate"_s), zone), range))
            tolls.append(toll);
    }
    std::stable_sort(tolls.begin(), tolls.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(u"transactionDate"_s).toString() < b.value(u"transactionDate"_s).toString();
    });
    return tolls;
}

void appendDistinct(QStringList &list, const QString &text)
{
    if (!text.isEmpty() && !list.contains(text))
        list.append(text);
}

Response tolls(RequestContext &ctx, const QStringList &ids)
{
    ReportReader reader(ctx);
    const QPair<QDate, QDate> range = *period(ctx, true);
    const Subject subject = subjectOf(ReportReader::queryText(ctx, u"filterType"_s).trimmed());
    // Each item names one transponder exactly; an empty item (or none at all) takes every toll.
    const QStringList transponders = ReportReader::queryTexts(ctx, u"transponder"_s);
    const bool everyTransponder = transponders.isEmpty() || transponders.contains(QString());
    const QList<qint64> groups = ReportReader::idList(ctx, u"driverGroupsIds"_s);
    const QList<qint64> listed = ReportReader::reportIdList(ids);

    const QList<QJsonObject> candidates = tollsOf(reader, range);
    Groups tollGroups(ctx, reader, u"tolls"_s, recordIds(candidates));
    struct TruckTotal
    {
        QString unit;
        QStringList transponders, drivers, groups, coordinators;
        double amount = 0.0;
    };
    QMap<qint64, TruckTotal> byTruck;
    QJsonArray fullReport;
    double total = 0.0;
    for (int i = 0; i < candidates.size(); ++i) {
        ctx.reportProgress(int(100 * i / candidates.size()));
        const QJsonObject &toll = candidates.at(i);
        const QString transponder = toll.value(u"transponder"_s).toString();
        if (!everyTransponder && !transponders.contains(transponder))
            continue;
        const qint64 tollId = idOf(toll, u"id"_s);
        if (!tollGroups.matches(tollId, groups))
            continue;
        const qint64 truckId = idOf(toll, u"truckId"_s);
        const QJsonObject truck = reader.record(u"trucks"_s, truckId);
        const qint64 coordinatorId = idOf(truck, u"dispatcherId"_s);
        const qint64 owner = subject == Subject::Trucks ? truckId
                             : subject == Subject::Drivers ? idOf(toll, u"driverId"_s)
                                                           : coordinatorId;
        // Asked for by transponder alone (no ids), the tolls of any truck, driver or coordinator.
        if (!listed.isEmpty() && !listed.contains(owner))
            continue;
        const QString unit = truck.value(u"unitNumber"_s).toString();
        const QString driver = driverName(reader.record(u"drivers"_s, idOf(toll, u"driverId"_s)));
        const QString coordinator = reader.record(u"users"_s, coordinatorId).value(u"name"_s).toString();
        const QString groupNames = tollGroups.names(tollId);
        const double amount = toll.value(u"amount"_s).toDouble();
        fullReport.append(QJsonObject{{u"date"_s, toll.value(u"transactionDate"_s)},
                                      {u"transponder"_s, transponder},
                                      {u"truckUnitNumber"_s, unit},
                                      {u"driverName"_s, driver},
                                      {u"driverGroups"_s, groupNames},
                                      {u"coordinatorName"_s, coordinator},
                                      {u"location"_s, toll.value(u"location"_s).toString()},
                                      {u"plaza"_s, toll.value(u"plaza"_s).toString()},
                                      {u"agency"_s, toll.value(u"facilityAgency"_s).toString()},
                                      {u"amount"_s, cents(amount)}});
        TruckTotal &sum = byTruck[truckId];
        sum.unit = unit;
        appendDistinct(sum.transponders, transponder);
        appendDistinct(sum.drivers, driver);
        for (const QString &name : groupNames.split(u", "_s, Qt::SkipEmptyParts))
            appendDistinct(sum.groups, name);
        appendDistinct(sum.coordinators, coordinator);
        sum.amount += amount;
        total += amount;
    }
    QJsonArray shortReport;
    for (const TruckTotal &sum : std::as_const(byTruck)) {
        shortReport.append(QJsonObject{{u"truckUnitNumber"_s, sum.unit},
                                       {u"transponder"_s, sum.transponders.join(u", "_s)},
                                       {u"driverName"_s, sum.drivers.join(u", "_s)},
                                       {u"driverGroups"_s, sum.groups.join(u", "_s)},
                                       {u"coordinatorName"_s, sum.coordinators.join(u", "_s)},
                                       {u"amount"_s, cents(sum.amount)}});
    }
    return Response::json(
        QJsonObject{{u"fullReport"_s, fullReport}, {u"shortReport"_s, shortReport}, {u"total"_s, cents(total)}});
}

// The filters of the charges report and of its drivers' short list.
struct ChargeFilter
{
    qint64 chargesCodeId = 0;
    QStringList types;
    QList<QPair<QString, QString>> subtypes;

    static ChargeFilter read(const RequestContext &ctx, const QString &typesKey, const QString &subtypesKey)
    {
        ChargeFilter filter;
        filter.chargesCodeId = ReportReader::idFilter(ctx, u"chargesCode"_s);
        for (const QString &type : ReportReader::queryTexts(ctx, typesKey)) {
            if (!kChargeTypes.contains(type))
                throw ApiError(400, u"\"%1\" must name Deduction, Reimbursement or Earnings."_s.arg(typesKey));
            filter.types.append(type);
        }
        for (const QString &name : ReportReader::queryTexts(ctx, subtypesKey)) {
            const auto found = kTypeSubtypes.constFind(name);
            if (found == kTypeSubtypes.cend())
                throw ApiError(400, u"\"%1\" holds the unknown subtype \"%2\"."_s.arg(subtypesKey, name));
            filter.subtypes.append(*found);
        }
        return filter;
    }

    bool matches(const QJsonObject &charge) const
    {
        const QString type = charge.value(u"type"_s).toString();
        QString subtype = charge.value(u"subtype"_s).toString();
        if (subtype == u"None"_s)
            subtype.clear();
        if (chargesCodeId > 0 && idOf(charge, u"chargesCodeId"_s) != chargesCodeId)
            return false;
        if (!types.isEmpty() && !types.contains(type))
            return false;
        return subtypes.isEmpty() || subtypes.contains({type, subtype});
    }
};

// The driver charges of the period that pass the filter, oldest first.
QList<QJsonObject> chargesOf(ReportReader &reader, const QPair<QDate, QDate> &range, const ChargeFilter &filter)
{
    const QTimeZone zone = reader.scope().zone;
    QList<QJsonObject> charges;
    for (const QJsonObject &charge : reader.inPeriod(u"driver-charges"_s, {u"date"_s}, range)) {
        if (inPeriod(storedDay(charge.value(u"date"_s), zone), range) && filter.matches(charge))
            charges.append(charge);
    }
    std::stable_sort(charges.begin(), charges.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(u"date"_s).toString() < b.value(u"date"_s).toString();
    });
    return charges;
}

Response driverCharges(RequestContext &ctx, const QStringList &ids)
{
    ReportReader reader(ctx);
    const QPair<QDate, QDate> range = *period(ctx, true);
    const ChargeFilter filter = ChargeFilter::read(ctx, u"types"_s, u"subtypes"_s);
    const QList<qint64> groups = ReportReader::idList(ctx, u"driverGroupsIds"_s);
    const QList<qint64> listed = ReportReader::reportIdList(ids);
    Groups driverGroups(ctx, reader, u"drivers"_s, listed);

    struct DriverTotal
    {
        QString name, groups;
        double deduction = 0.0, reimbursement = 0.0, earnings = 0.0;
    };
    QMap<QString, DriverTotal> byDriver;
    QJsonArray fullReport;
    double deductions = 0.0, reimbursements = 0.0, earnings = 0.0;
    for (const QJsonObject &charge : chargesOf(reader, range, filter)) {
        const qint64 driverId = idOf(charge, u"driverId"_s);
        if (!listed.contains(driverId) || !driverGroups.matches(driverId, groups))
            continue;
        const QJsonObject driver = reader.record(u"drivers"_s, driverId);
        const QString name = driverName(driver);
        const QString groupNames = driverGroups.names(driverId);
        const QString type = charge.value(u"type"_s).toString();
        const double rate = charge.value(u"rate"_s).toDouble();
        const QJsonObject code = reader.record(u"charges-codes"_s, idOf(charge, u"chargesCodeId"_s));
        fullReport.append(QJsonObject{
            {u"driverName"_s, name},
            {u"driverGroups"_s, groupNames},
            {u"chargeId"_s, idOf(charge, u"id"_s)},
            {u"chargesCode"_s, code.value(u"name"_s).toString()},
            {u"recurringChargeId"_s, idOf(charge, u"recurringChargeId"_s)},
            {u"settlementId"_s, idOf(charge, u"settlementId"_s)},
            {u"date"_s, charge.value(u"date"_s).toString()},
            {u"type"_s, type},
            {u"subtype"_s, charge.value(u"subtype"_s).toString()},
            {u"invoicingCompanyName"_s, driver.value(u"companyName"_s).toString()},
            // The client reads the account under this spelling.
            {u"expenceAccount"_s, charge.value(u"expenseAccount"_s).toString()},
            {u"rate"_s, cents(rate)},
            {u"description"_s, charge.value(u"description"_s).toString()}});
        // One row per driver, kept apart by id when two drivers share a name.
        DriverTotal &sum = byDriver[name + u'\x1f' + QString::number(driverId)];
        sum.name = name;
        sum.groups = groupNames;
        if (type == kChargeTypes.at(0)) {
            sum.deduction += rate;
            deductions += rate;
        } else if (type == kChargeTypes.at(1)) {
            sum.reimbursement += rate;
            reimbursements += rate;
        } else if (type == kChargeTypes.at(2)) {
            sum.earnings += rate;
            earnings += rate;
        }
    }
    QJsonArray shortReport;
    for (const DriverTotal &sum : std::as_const(byDriver)) {
        shortReport.append(QJsonObject{{u"driverName"_s, sum.name},
                                       {u"driverGroups"_s, sum.groups},
                                       {u"deduction"_s, cents(sum.deduction)},
                                       {u"reimbursement"_s, cents(sum.reimbursement)},
                                       {u"earnings"_s, cents(sum.earnings)}});
    }
    return Response::json(QJsonObject{
        {u"fullReport"_s, fullReport},
        {u"shortReport"_s, shortReport},
        {u"totals"_s, QJsonObject{{u"deductions"_s, cents(deductions)},
                                  {u"reimbursements"_s, cents(reimbursements)},
                                  {u"earnings"_s, cents(earnings)}}}});
}

// A leg's start ("dateFrom", else its day "startDate") or end ("dateTo", else
// "endDate") as a company-zone day.
// The fields legDay() reads a leg's day from, for ReportReader::inPeriod().
QStringList legDayFields(bool end)
{
    return end ? QStringList{u"dateTo"_s, u"endDate"_s} : QStringList{u"dateFrom"_s, u"startDate"_s};
}

std::optional<QDate> legDay(const QJsonObject &leg, bool end, const QTimeZone &zone)
{
    const QString key = end ? u"dateTo"_s : u"dateFrom"_s;
    const QJsonValue day = leg.value(key).isString() ? leg.value(key) : leg.value(end ? u"endDate"_s : u"startDate"_s);
    return storedDay(day, zone);
}

// A leg's truck, else its order's.
qint64 legTruckId(const QJsonObject &leg, const QJsonObject &order)
{
    const qint64 truck = idOf(leg, u"truckId"_s);
    return truck > 0 ? truck : idOf(order, u"truckId"_s);
}

// An order's total: its "orderTotal", else its rate and accessorials.
double orderTotalOf(const QJsonObject &order)
{
    return order.contains(u"orderTotal"_s)
               ? order.value(u"orderTotal"_s).toDouble()
               : order.value(u"rate"_s).toDouble() + order.value(u"accessorialsTotal"_s).toDouble();
}

// What each leg of an order takes of the order's figures: its share by distance
// (evenly among the legs when they have none), so that the legs of one order
// never count the order twice.
class LegShares
{
public:
    explicit LegShares(const QList<QJsonObject> &legs)
    {
        for (const QJsonObject &leg : legs) {
            Order &order = m_orders[idOf(leg, u"orderId"_s)];
            order.distance += leg.value(u"distance"_s).toDouble();
            order.legGross += std::abs(leg.value(u"payUnit"_s).toDouble());
            ++order.legs;
        }
    }

    double share(const QJsonObject &leg, double orderValue) const
    {
        const Order order = m_orders.value(idOf(leg, u"orderId"_s));
        return order.distance > 0.0 ? orderValue * leg.value(u"distance"_s).toDouble() / order.distance
                                    : orderValue / std::max(1, order.legs);
    }

    // The leg's gross: its own "payUnit", or its share of the order's when none of
    // the order's legs carries one.
    double gross(const QJsonObject &leg, const QJsonObject &order) const
    {
        if (m_orders.value(idOf(leg, u"orderId"_s)).legGross != 0.0)
            return leg.value(u"payUnit"_s).toDouble();
        return share(leg, order.value(u"payUnit"_s).toDouble());
    }

private:
    struct Order
    {
        double distance = 0.0;
        double legGross = 0.0;
        int legs = 0;
    };
    QHash<qint64, Order> m_orders;
};

// A driver's lines of the drivers report: each of his movements in the period
// (by the leg's end with "byDelivery", else its start), or with "byOrder" his
// movements of an order summed into one line. The legs of an order none of whose
// legs carries a "payUnit" share the order's gross by their distance.
struct DriverLine
{
    qint64 driverId = 0;
    QString driverName, coDriverName, truck, groups, origin, destination;
    qint64 orderId = 0, movementId = 0;
    int type = 0;
    QString dateFrom, dateTo;
    double gross = 0.0, distance = 0.0;
};

double ratePerMile(double gross, double distance)
{
    return distance > 0.0 ? cents(gross / distance) : 0.0;
}

QString joinedDistinct(QStringList texts)
{
    texts.removeAll(QString());
    texts.removeDuplicates();
    return texts.join(u", "_s);
}

Response driversReport(RequestContext &ctx, const QStringList &ids)
{
    ReportReader reader(ctx);
    const QTimeZone zone = reader.scope().zone;
    const QPair<QDate, QDate> range = *period(ctx, true);
    const bool byDelivery = ReportReader::boolFilter(ctx, u"byDelivery"_s, true);
    const bool byOrder = ReportReader::boolFilter(ctx, u"byOrder"_s, true);
    const qint64 companyId = ReportReader::idFilter(ctx, u"companyId"_s);
    const QList<qint64> groups = ReportReader::idList(ctx, u"driverGroupsIds"_s);
    const QList<qint64> listed = ReportReader::reportIdList(ids);
    Groups driverGroups(ctx, reader, u"drivers"_s, listed);

    // The listed drivers' legs of the period; an order's share of each from all the order's legs.
    const QList<QJsonObject> legs =
        reader.inPeriod(u"movements"_s, legDayFields(byDelivery), range, u"driverId"_s, listed);
    const LegShares shares(reader.byKey(u"movements"_s, u"orderId"_s, orderIdsOf(legs)));

    QList<DriverLine> lines;
    QHash<QPair<qint64, qint64>, qsizetype> orderLine;
    for (const QJsonObject &leg : legs) {
        const qint64 driverId = idOf(leg, u"driverId"_s);
        if (!listed.contains(driverId) || !driverGroups.matches(driverId, groups))
            continue;
        const QJsonObject driver = reader.record(u"drivers"_s, driverId);
        if (companyId && idOf(driver, u"companyId"_s) != companyId)
            continue;
        const qint64 order = idOf(leg, u"orderId"_s);
        const QJsonObject orderRecord = reader.record(u"orders"_s, order);
        const std::optional<QDate> startDay = legDay(leg, false, zone);
        const std::optional<QDate> endDay = legDay(leg, true, zone);
        if (!inPeriod(byDelivery ? endDay : startDay, range))
            continue;
        const double distance = leg.value(u"distance"_s).toDouble();
        const double gross = shares.gross(leg, orderRecord);
        const qint64 truckId = legTruckId(leg, orderRecord);
        const QString truck = reader.record(u"trucks"_s, truckId).value(u"unitNumber"_s).toString();
        const QString coDriver = driverName(reader.record(u"drivers"_s, idOf(leg, u"coDriverId"_s)));
        const qint64 general = idOf(leg, u"generalOrderID"_s);
        const int type = general > 0 && general != order ? 2 : 1;
        const QString startText = startDay ? startDay->toString(Qt::ISODate) : QString();
        const QString endText = endDay ? endDay->toString(Qt::ISODate) : QString();
        if (byOrder && orderLine.contains({driverId, order})) {
            DriverLine &line = lines[orderLine.value({driverId, order})];
            line.gross += gross;
            line.distance += distance;
            line.destination = leg.value(u"destination"_s).toString();
            if (!startText.isEmpty() && (line.dateFrom.isEmpty() || startText < line.dateFrom))
                line.dateFrom = startText;
            if (endText > line.dateTo)
                line.dateTo = endText;
            continue;
        }
        if (byOrder)
            orderLine.insert({driverId, order}, lines.size());
        lines.append({driverId, driverName(driver), coDriver, truck, driverGroups.names(driverId),
                      leg.value(u"origin"_s).toString(), leg.value(u"destination"_s).toString(), order,
                      byOrder ? 0 : idOf(leg, u"id"_s), type, startText, endText, gross, distance});
    }

    struct DriverSum
    {
        QString name, groups;
        QStringList coDrivers, trucks;
        double gross = 0.0, distance = 0.0;
    };
    QMap<QString, DriverSum> byDriver;
    QJsonArray fullReport;
    double gross = 0.0, distance = 0.0;
    for (const DriverLine &line : std::as_const(lines)) {
        fullReport.append(QJsonObject{{u"driverName"_s, line.driverName},
                                      {u"coDriverName"_s, line.coDriverName},
                                      {u"truckUnitNumber"_s, line.truck},
                                      {u"driverGroups"_s, line.groups},
                                      {u"orderId"_s, line.orderId},
                                      {u"movementId"_s, line.movementId},
                                      {u"type"_s, line.type},
                                      {u"locationFromName"_s, line.origin},
                                      {u"locationToName"_s, line.destination},
                                      {u"dateFrom"_s, line.dateFrom},
                                      {u"dateTo"_s, line.dateTo},
                                      {u"payUnit"_s, cents(line.gross)},
                                      {u"distance"_s, line.distance},
                                      {u"arpm"_s, ratePerMile(line.gross, line.distance)}});
        // One row per driver, kept apart by id when two drivers share a name.
        DriverSum &sum = byDriver[line.driverName + u'\x1f' + QString::number(line.driverId)];
        sum.name = line.driverName;
        sum.groups = line.groups;
        sum.coDrivers.append(line.coDriverName);
        sum.trucks.append(line.truck);
        sum.gross += line.gross;
        sum.distance += line.distance;
        gross += line.gross;
        distance += line.distance;
    }
    QJsonArray shortReport;
    for (const DriverSum &sum : std::as_const(byDriver)) {
        shortReport.append(QJsonObject{{u"driverName"_s, sum.name},
                                       {u"coDriverName"_s, joinedDistinct(sum.coDrivers)},
                                       {u"truckUnitNumber"_s, joinedDistinct(sum.trucks)},
                                       {u"driverGroups"_s, sum.groups},
                                       {u"payUnit"_s, cents(sum.gross)},
                                       {u"distance"_s, sum.distance},
                                       {u"arpm"_s, ratePerMile(sum.gross, sum.distance)}});
    }
    return Response::json(QJsonObject{
        {u"fullReport"_s, fullReport},
        {u"shortReport"_s, shortReport},
        {u"totalReport"_s, QJsonObject{{u"grossPay"_s, cents(gross)},
                                       {u"distance"_s, distance},
                                       {u"arpm"_s, ratePerMile(gross, distance)}}}});
}

// A report line with the text it is ordered by.
struct KeyedLine
{
    QString key;
    QJsonObject line;
};

QJsonArray sortedLines(QList<KeyedLine> lines)
{
    std::stable_sort(lines.begin(), lines.end(), [](const KeyedLine &a, const KeyedLine &b) { return a.key < b.key; });
    QJsonArray sorted;
    for (const KeyedLine &line : std::as_const(lines))
        sorted.append(line.line);
    return sorted;
}

// The dispatch report: the orders whose truck names a listed coordinator as its
// "dispatcherId", in the period by their delivery ("byDelivery") or pickup day; an
// order without a truck belongs to none. An order's gross pay is its "payUnit",
// its distance its loaded and empty miles, its margin its total less the gross pay;
// the per-truck and per-coordinator lines sum their orders, the average gross per
// truck divides a coordinator's gross pay by his trucks with orders.
struct DispatchSum
{
    QStringList drivers, coDrivers;
    QSet<qint64> trucks;
    double rate = 0.0, total = 0.0, gross = 0.0, distance = 0.0;

    void add(double orderRate, double orderTotal, double orderGross, double orderDistance)
    {
        rate += orderRate;
        total += orderTotal;
        gross += orderGross;
        distance += orderDistance;
    }
    QJsonObject figures() const
    {
        return QJsonObject{{u"rate"_s, cents(rate)},
                           {u"total"_s, cents(total)},
                           {u"grossPay"_s, cents(gross)},
                           {u"distance"_s, distance},
                           {u"arpm"_s, ratePerMile(total, distance)},
                           {u"margin"_s, cents(total - gross)}};
    }
};

QString orderDriverName(ReportReader &reader, const QJsonObject &order, const QString &idKey, const QString &nameKey)
{
    const QString name = driverName(reader.record(u"drivers"_s, idOf(order, idKey)));
    return name.isEmpty() ? order.value(nameKey).toString() : name;
}

Response dispatchReport(RequestContext &ctx, const QStringList &ids)
{
    ReportReader reader(ctx);
    const QTimeZone zone = reader.scope().zone;
    const QPair<QDate, QDate> range = *period(ctx, true);
    const bool byDelivery = ReportReader::boolFilter(ctx, u"byDelivery"_s, true);
    const QList<qint64> listed = ReportReader::reportIdList(ids);

    QList<KeyedLine> lines;
    QMap<QString, DispatchSum> byTruck;
    QMap<QString, DispatchSum> byCoordinator;
    DispatchSum all;
    for (const QJsonObject &order :
         reader.inPeriod(u"orders"_s, {byDelivery ? u"consigneeDateFrom"_s : u"shipperDateFrom"_s}, range)) {
        const qint64 truckId = idOf(order, u"truckId"_s);
        const QJsonObject truck = reader.record(u"trucks"_s, truckId);
        const qint64 coordinatorId = idOf(truck, u"dispatcherId"_s);
        if (truck.isEmpty() || !listed.contains(coordinatorId))
            continue;
        const QJsonValue pickup = order.value(u"shipperDateFrom"_s);
        const QJsonValue delivery = order.value(u"consigneeDateFrom"_s);
        if (!inPeriod(storedDay(byDelivery ? delivery : pickup, zone), range))
            continue;
        const qint64 orderId = idOf(order, u"id"_s);
        const QString coordinator = reader.record(u"users"_s, coordinatorId).value(u"name"_s).toString();
        const QString unit = truck.value(u"unitNumber"_s).toString();
        const QString driver = orderDriverName(reader, order, u"driverId"_s, u"driverName"_s);
        const QString coDriver = orderDriverName(reader, order, u"coDriverId"_s, u"coDriverName"_s);
        const qint64 general = std::max(idOf(order, u"generalOrderID"_s), idOf(order, u"generalOrderId"_s));
        const double rate = order.value(u"rate"_s).toDouble();
        const double total = orderTotalOf(order);
        const double gross = order.value(u"payUnit"_s).toDouble();
        const double distance = order.value(u"loadedMiles"_s).toDouble() + order.value(u"emptyMiles"_s).toDouble();
        DispatchSum line;
        line.add(rate, total, gross, distance);
        QJsonObject row = line.figures();
        row.insert(u"coordinatorName"_s, coordinator);
        row.insert(u"truckUnitNumber"_s, unit);
        row.insert(u"driverName"_s, driver);
        row.insert(u"coDriverName"_s, coDriver);
        row.insert(u"orderId"_s, orderId);
        row.insert(u"orderType"_s, general > 0 && general != orderId ? u"Suborder"_s : u"General"_s);
        row.insert(u"originAddress"_s, order.value(u"pickup"_s).toString());
        row.insert(u"destinationAddress"_s, order.value(u"delivery"_s).toString());
        row.insert(u"dateFrom"_s, pickup.toString());
        row.insert(u"dateTo"_s, delivery.toString());
        lines.append({coordinator.toLower() + u'\x1f' + pickup.toString(), row});

        // Kept apart by id when two trucks or coordinators share a name.
        DispatchSum &truckSum = byTruck[unit + u'\x1f' + QString::number(truckId)];
        truckSum.add(rate, total, gross, distance);
        truckSum.drivers.append(driver);
        truckSum.coDrivers.append(coDriver);
        truckSum.trucks.insert(truckId);
        DispatchSum &coordinatorSum = byCoordinator[coordinator + u'\x1f' + QString::number(coordinatorId)];
        coordinatorSum.add(rate, total, gross, distance);
        coordinatorSum.trucks.insert(truckId);
        all.add(rate, total, gross, distance);
    }
    const QJsonArray topReports = sortedLines(lines);
    QJsonArray bottomFullReports;
    for (auto it = byTruck.cbegin(); it != byTruck.cend(); ++it) {
        QJsonObject row = it->figures();
        row.insert(u"truckUnitNumber"_s, it.key().section(u'\x1f', 0, 0));
        row.insert(u"driverName"_s, joinedDistinct(it->drivers));
        row.insert(u"coDriverName"_s, joinedDistinct(it->coDrivers));
        bottomFullReports.append(row);
    }
    QJsonArray bottomShortReports;
    for (auto it = byCoordinator.cbegin(); it != byCoordinator.cend(); ++it) {
        QJsonObject row = it->figures();
        row.insert(u"coordinatorName"_s, it.key().section(u'\x1f', 0, 0));
        row.insert(u"agpt"_s, it->trucks.isEmpty() ? 0.0 : cents(it->gross / double(it->trucks.size())));
        bottomShortReports.append(row);
    }
    return Response::json(QJsonObject{{u"topReports"_s, topReports},
                                      {u"bottomFullReports"_s, bottomFullReports},
                                      {u"bottomShortReports"_s, bottomShortReports},
                                      {u"totalReport"_s, all.figures()}});
}

// The trucks report: per truck what its movements of the period earned (the
// orders' figures shared among their legs, the drivers' pay by their pay
// methods) and what the truck cost in it (tolls, express codes, fuel, its
// drivers' charges, its own charges and maintenance). Its trucks are the listed
// ones ("byTruck"), or those naming a listed coordinator as "dispatcherId".
struct TruckSum
{
    QStringList groups;
    double rate = 0.0, gross = 0.0, accessorials = 0.0, total = 0.0;
    double distance = 0.0, loadedMiles = 0.0, emptyMiles = 0.0;
    double paycheck = 0.0, ownerPaycheck = 0.0;
    double tollsAll = 0.0, tollsDriver = 0.0, codesAll = 0.0, codesDriver = 0.0;
    double fuelAll = 0.0, fuelDriver = 0.0, gallons = 0.0;
    double driverCharges = 0.0, ownerCharges = 0.0, truckCharges = 0.0, maintenance = 0.0;

    void add(const TruckSum &other)
    {
        rate += other.rate;
        gross += other.gross;
        accessorials += other.accessorials;
        total += other.total;
        distance += other.distance;
        loadedMiles += other.loadedMiles;
        emptyMiles += other.emptyMiles;
        paycheck += other.paycheck;
        ownerPaycheck += other.ownerPaycheck;
        tollsAll += other.tollsAll;
        tollsDriver += other.tollsDriver;
        codesAll += other.codesAll;
        codesDriver += other.codesDriver;
        fuelAll += other.fuelAll;
        fuelDriver += other.fuelDriver;
        gallons += other.gallons;
        driverCharges += other.driverCharges;
        ownerCharges += other.ownerCharges;
        truckCharges += other.truckCharges;
        maintenance += other.maintenance;
    }
    // What the truck cost the company: the pay and charges of its drivers, the
    // tolls, express codes and fuel not charged on to them, its own charges and
    // its maintenance.
    double cost() const
    {
        return paycheck + ownerPaycheck + driverCharges + ownerCharges + (tollsAll - tollsDriver)
               + (codesAll - codesDriver) + (fuelAll - fuelDriver) + truckCharges + maintenance;
    }
    // The figures under their report keys; the grand total names the miles "miles".
    QJsonObject figures(const QString &milesKey) const
    {
        return QJsonObject{{u"rate"_s, cents(rate)},
                           {u"grossPay"_s, cents(gross)},
                           {u"margin"_s, cents(total - gross)},
                           {u"accessorials"_s, cents(accessorials)},
                           {u"orderTotal"_s, cents(total)},
                           {milesKey, distance},
                           {u"loadedMiles"_s, loadedMiles},
                           {u"emptyMiles"_s, emptyMiles},
                           {u"arpm"_s, ratePerMile(total, distance)},
                           {u"tollsAll"_s, cents(tollsAll)},
                           {u"tollsDriver"_s, cents(tollsDriver)},
                           {u"tollsNet"_s, cents(tollsAll - tollsDriver)},
                           {u"expressCodesAll"_s, cents(codesAll)},
                           {u"expressCodesDriver"_s, cents(codesDriver)},
                           {u"expressCodesNet"_s, cents(codesAll - codesDriver)},
                           {u"fuelCardsAll"_s, cents(fuelAll)},
                           {u"fuelCardsDriver"_s, cents(fuelDriver)},
                           {u"fuelCardsNet"_s, cents(fuelAll - fuelDriver)},
                           {u"fuelGallons"_s, std::round(gallons * 1000.0) / 1000.0},
                           {u"milePerGallon"_s, gallons > 0.0 ? cents(distance / gallons) : 0.0},
                           {u"fuelPerMile"_s, ratePerMile(fuelAll, distance)},
                           {u"paycheck"_s, cents(paycheck)},
                           {u"ownerPaycheck"_s, cents(ownerPaycheck)},
                           {u"totalPaycheck"_s, cents(paycheck + ownerPaycheck)},
                           {u"driverCharges"_s, cents(driverCharges)},
                           {u"ownerCharges"_s, cents(ownerCharges)},
                           {u"totalCharges"_s, cents(driverCharges + ownerCharges)},
                           {u"truckCharges"_s, cents(truckCharges)},
                           {u"maintenance"_s, cents(maintenance)},
                           {u"cost"_s, cents(cost())},
                           {u"costPerMile"_s, ratePerMile(cost(), distance)},
                           {u"profit"_s, cents(total - cost())}};
    }
};

double centsToMoney(qint64 amount)
{
    return double(amount) / 100.0;
}

// The records of `path` naming one of the trucks as "truckId", dated (by dateKey)
// in the period.
QList<QJsonObject> truckRecords(ReportReader &reader, const QString &path, const QString &dateKey,
                                const QPair<QDate, QDate> &range, const QHash<qint64, QJsonObject> &trucks)
{
    const QTimeZone zone = reader.scope().zone;
    QList<QJsonObject> records;
    for (const QJsonObject &record : reader.inPeriod(path, {dateKey}, range, u"truckId"_s, trucks.keys())) {
        if (trucks.contains(idOf(record, u"truckId"_s)) && inPeriod(storedDay(record.value(dateKey), zone), range))
            records.append(record);
    }
    return records;
}

// What a toll, express code or fuel purchase charges on to its driver by the
// driver's settings, as his settlement takes it; nothing without a driver.
double chargedToDriver(ReportReader &reader, SettlementCalculator::ItemKind kind, const QJsonObject &record)
{
    const QJsonObject driver = reader.record(u"drivers"_s, idOf(record, u"driverId"_s));
    return driver.isEmpty() ? 0.0 : centsToMoney(SettlementCalculator::driverItem(kind, driver, record).amount);
}

Response trucksReport(RequestContext &ctx, const QStringList &ids)
{
    ReportReader reader(ctx);
    const QTimeZone zone = reader.scope().zone;
    const QPair<QDate, QDate> range = *period(ctx, true);
    const bool byDelivery = ReportReader::boolFilter(ctx, u"byDelivery"_s, true);
    const bool byTruck = ReportReader::boolFilter(ctx, u"byTruck"_s, true);
    const qint64 companyId = ReportReader::idFilter(ctx, u"companyId"_s);
    const QList<qint64> listed = ReportReader::reportIdList(ids);
    const QString companyName = reader.record(u"companies"_s, companyId).value(u"name"_s).toString();

    // The report's trucks by id.
    QHash<qint64, QJsonObject> trucks;
    for (const QJsonObject &truck : reader.byKey(u"trucks"_s, byTruck ? u"id"_s : u"dispatcherId"_s, listed)) {
        const qint64 id = idOf(truck, u"id"_s);
        if (!listed.contains(byTruck ? id : idOf(truck, u"dispatcherId"_s)))
            continue;
        // A truck without a company id belongs to the company it names.
        const qint64 own = idOf(truck, u"companyId"_s);
        if (companyId && own != companyId
            && (own != 0 || companyName.isEmpty() || truck.value(u"companyName"_s).toString() != companyName))
            continue;
        trucks.insert(id, truck);
    }
    const auto unitOf = [&](qint64 truckId) { return trucks.value(truckId).value(u"unitNumber"_s).toString(); };
    // A truck's colour is that of its group, else of the first group it is in.
    Groups truckGroups(ctx, reader, u"trucks"_s, trucks.keys(), u"truck-groups"_s);
    const auto colourOf = [&](qint64 truckId) {
        qint64 group = idOf(trucks.value(truckId), u"truckGroupId"_s);
        if (group <= 0)
            group = truckGroups.ids(truckId).value(0);
        return reader.record(u"truck-groups"_s, group).value(u"color"_s).toString();
    };

    QList<KeyedLine> lines;
    QHash<qint64, TruckSum> byId;
    // The period's legs of the report's trucks (a leg without a truck goes by its
    // order's); an order's share of each from all the order's legs.
    QList<QJsonObject> legs;
    QList<qint64> legDrivers;
    for (const QJsonObject &leg :
         reader.inPeriod(u"movements"_s, legDayFields(byDelivery), range, u"truckId"_s, trucks.keys(), true)) {
        const qint64 own = idOf(leg, u"truckId"_s);
        const qint64 truckId = own > 0 ? own : legTruckId(leg, reader.record(u"orders"_s, idOf(leg, u"orderId"_s)));
        if (!trucks.contains(truckId) || !inPeriod(legDay(leg, byDelivery, zone), range))
            continue;
        legs.append(leg);
        if (const qint64 driverId = idOf(leg, u"driverId"_s); driverId > 0 && !legDrivers.contains(driverId))
            legDrivers.append(driverId);
    }
    const LegShares shares(reader.byKey(u"movements"_s, u"orderId"_s, orderIdsOf(legs)));
    Groups driverGroups(ctx, reader, u"drivers"_s, legDrivers);
    for (qsizetype i = 0; i < legs.size(); ++i) {
        ctx.reportProgress(int(80 * i / legs.size()));
        const QJsonObject &leg = legs.at(i);
        const QJsonObject order = reader.record(u"orders"_s, idOf(leg, u"orderId"_s));
        const qint64 truckId = legTruckId(leg, order);
        const std::optional<QDate> startDay = legDay(leg, false, zone);
        const std::optional<QDate> endDay = legDay(leg, true, zone);
        const qint64 driverId = idOf(leg, u"driverId"_s);
        const QJsonObject driver = reader.record(u"drivers"_s, driverId);
        const QJsonObject coDriver = reader.record(u"drivers"_s, idOf(leg, u"coDriverId"_s));
        TruckSum line;
        line.rate = shares.share(leg, order.value(u"rate"_s).toDouble());
        line.accessorials = shares.share(leg, order.value(u"accessorialsTotal"_s).toDouble());
        line.total = shares.share(leg, orderTotalOf(order));
        line.gross = shares.gross(leg, order);
        line.distance = leg.value(u"distance"_s).toDouble();
        const bool loaded = leg.value(u"status"_s).toString() == u"Loaded"_s;
        (loaded ? line.loadedMiles : line.emptyMiles) = line.distance;
        // The driver's and the co-driver's pay for the leg, and their owners' shares.
        for (const auto &[payee, seat] : {std::pair{driver, false}, std::pair{coDriver, true}}) {
            if (payee.isEmpty())
                continue;
            const auto pay = SettlementCalculator::driverItem(SettlementCalculator::ItemKind::Movement, payee, leg, seat);
            line.paycheck += centsToMoney(pay.amount);
            line.ownerPaycheck += centsToMoney(pay.ownerShare);
        }
        const QString groups = driverGroups.names(driverId);
        const qint64 orderId = idOf(leg, u"orderId"_s);
        const qint64 general = idOf(leg, u"generalOrderID"_s);
        const QString unit = unitOf(truckId);
        const QString startText = startDay ? startDay->toString(Qt::ISODate) : QString();
        QJsonObject row{{u"driverName"_s, driverName(driver)},
                        {u"coDriverName"_s, driverName(coDriver)},
                        {u"truckUnitNumber"_s, unit},
                        {u"driverGroups"_s, groups},
                        {u"isTruckActive"_s, trucks.value(truckId).value(u"active"_s).toBool()},
                        {u"orderId"_s, orderId},
                        {u"movementId"_s, idOf(leg, u"id"_s)},
                        {u"loaded"_s, loaded},
                        {u"orderType"_s, general > 0 && general != orderId ? 2 : 1},
                        {u"splitDrop"_s, leg.value(u"splitDrop"_s).toBool()},
                        {u"origin"_s, leg.value(u"origin"_s).toString()},
                        {u"destination"_s, leg.value(u"destination"_s).toString()},
                        {u"dateFrom"_s, startText},
                        {u"dateTo"_s, endDay ? endDay->toString(Qt::ISODate) : QString()},
                        {u"orderRate"_s, cents(line.rate)},
                        {u"grossPay"_s, cents(line.gross)},
                        {u"margin"_s, cents(line.total - line.gross)},
                        {u"orderAccessorials"_s, cents(line.accessorials)},
                        {u"orderTotal"_s, cents(line.total)},
                        {u"arpm"_s, ratePerMile(line.total, line.distance)},
                        {u"distance"_s, line.distance},
                        {u"paycheck"_s, cents(line.paycheck)},
                        {u"ownerPaycheck"_s, cents(line.ownerPaycheck)},
                        {u"totalPaycheck"_s, cents(line.paycheck + line.ownerPaycheck)},
                        {u"truckGroupColor"_s, colourOf(truckId)}};
        lines.append({unit.toLower() + u'\x1f' + startText, row});
        TruckSum &sum = byId[truckId];
        sum.add(line);
        for (const QString &name : groups.split(u", "_s, Qt::SkipEmptyParts))
            appendDistinct(sum.groups, name);
    }

    // What the trucks cost in the period.
    using Kind = SettlementCalculator::ItemKind;
    for (const QJsonObject &toll : truckRecords(reader, u"tolls"_s, u"transactionDate"_s, range, trucks)) {
        TruckSum &sum = byId[idOf(toll, u"truckId"_s)];
        sum.tollsAll += toll.value(u"amount"_s).toDouble();
        sum.tollsDriver += chargedToDriver(reader, Kind::Toll, toll);
    }
    for (const QJsonObject &code : truckRecords(reader, u"express-codes"_s, u"issuedDate"_s, range, trucks)) {
        if (code.value(u"void"_s).toBool())
            continue;
        TruckSum &sum = byId[idOf(code, u"truckId"_s)];
        sum.codesAll += code.value(u"total"_s).toDouble();
        sum.codesDriver += chargedToDriver(reader, Kind::MoneyCode, code);
    }
    for (const QJsonObject &fuel : truckRecords(reader, u"fuel-card-transactions"_s, u"transactionDate"_s, range, trucks)) {
        TruckSum &sum = byId[idOf(fuel, u"truckId"_s)];
        sum.fuelAll += fuel.value(u"total"_s).toDouble();
        sum.fuelDriver += chargedToDriver(reader, Kind::FuelCard, fuel);
        sum.gallons += fuel.value(u"quantity"_s).toDouble();
    }
    for (const QJsonObject &charge : truckRecords(reader, u"truck-charges"_s, u"date"_s, range, trucks))
        byId[idOf(charge, u"truckId"_s)].truckCharges += centsToMoney(SettlementCalculator::chargeAmount(charge));
    for (const QJsonObject &maintenance : truckRecords(reader, u"maintenances"_s, u"dateFrom"_s, range, trucks))
        byId[idOf(maintenance, u"truckId"_s)].maintenance += maintenance.value(u"amount"_s).toDouble();
    // The charges of the drivers the truck is assigned, each counted for one truck.
    QHash<qint64, qint64> truckOfDriver;
    for (auto it = trucks.cbegin(); it != trucks.cend(); ++it) {
        for (const QString &key : {u"driverId"_s, u"coDriverId"_s}) {
            if (const qint64 driver = idOf(*it, key); driver > 0 && !truckOfDriver.contains(driver))
                truckOfDriver.insert(driver, it.key());
        }
    }
    for (const QJsonObject &charge : chargesOf(reader, range, ChargeFilter())) {
        const auto truck = truckOfDriver.constFind(idOf(charge, u"driverId"_s));
        if (truck == truckOfDriver.cend())
            continue;
        TruckSum &sum = byId[*truck];
        (charge.value(u"ownerCharge"_s).toBool() ? sum.ownerCharges : sum.driverCharges) +=
            centsToMoney(SettlementCalculator::chargeAmount(charge));
    }
    ctx.reportProgress(90);

    const QJsonArray fullReport = sortedLines(lines);
    // One line per truck with anything in the period, by unit number.
    QList<qint64> shown = byId.keys();
    std::sort(shown.begin(), shown.end(), [&](qint64 a, qint64 b) {
        const QString unitA = unitOf(a).toLower();
        const QString unitB = unitOf(b).toLower();
        return unitA != unitB ? unitA < unitB : a < b;
    });
    QJsonArray shortReport;
    TruckSum all;
    for (const qint64 truckId : std::as_const(shown)) {
        const TruckSum &sum = byId.value(truckId);
        QJsonObject row = sum.figures(u"distance"_s);
        row.insert(u"truckUnitNumber"_s, unitOf(truckId));
        row.insert(u"isTruckActive"_s, trucks.value(truckId).value(u"active"_s).toBool());
        row.insert(u"driverGroups"_s, sum.groups.join(u", "_s));
        row.insert(u"truckGroupColor"_s, colourOf(truckId));
        shortReport.append(row);
        all.add(sum);
    }
    QJsonObject totalReport = all.figures(u"miles"_s);
    totalReport.insert(u"numOfTrucks"_s, shortReport.size());
    return Response::json(
        QJsonObject{{u"fullReport"_s, fullReport}, {u"shortReport"_s, shortReport}, {u"totalReport"_s, totalReport}});
}

// With "ids" repeated: the contacts of those drivers of the caller's company, in the
// order asked, for whoever may view drivers or orders (an order's drivers are written to).
Response driverContacts(RequestContext &ctx, const QStringList &texts)
{
    RecordStore &store = RecordAccess::store(ctx);
    if (!RightsGuard::may(ctx.session, *store.catalogue().find(u"drivers"_s), RightsGuard::Action::View))
        RightsGuard::require(ctx.session, *store.catalogue().find(u"orders"_s), RightsGuard::Action::View);
    QList<qint64> ids;
    for (const QString &text : texts) {
        bool ok = false;
        const qint64 id = text.trimmed().toLongLong(&ok);
        if (!ok || id <= 0)
            throw ApiError(400, u"\"ids\" must be driver ids, not \"%1\"."_s.arg(text));
        if (!ids.contains(id))
            ids.append(id);
    }
    QHash<qint64, QJsonObject> found;
    for (const QJsonObject &driver : store.readMany(*store.catalogue().find(u"drivers"_s), RecordAccess::scope(ctx), ids))
        found.insert(idOf(driver, u"id"_s), driver);
    QJsonArray list;
    for (const qint64 id : std::as_const(ids)) {
        const auto it = found.constFind(id);
        if (it == found.cend())
            continue;
        list.append(QJsonObject{{u"id"_s, id}, {u"name"_s, driverName(*it)},
                                {u"email"_s, it->value(u"email"_s).toString()},
                                {u"phoneNumber"_s, it->value(u"phoneNumber"_s).toString()},
                                {u"sendPayUnit"_s, it->value(u"sendPayUnit"_s).toBool()}});
    }
    return Response::json(list);
}

// The active drivers, by name; with "report"="charges" those with matching charges in
// the period and their pay-to names (for a caller who may read them), with
// "report"="tolls" those with tolls in the period, when a period is given (active
// or not).
Response driversShortList(RequestContext &ctx)
{
    const QUrlQuery query = ctx.request.query();
    if (query.hasQueryItem(u"ids"_s))
        return driverContacts(ctx, query.allQueryItemValues(u"ids"_s, QUrl::FullyDecoded));
    const QString report = ReportReader::queryText(ctx, u"report"_s).trimmed();
    // The text messages' and bulk e-mails' driver contacts need only the right to
    // send them; a caller who may only e-mail gets names, addresses and phones alone.
    const bool mayText = TextMessageRoutes::maySend(ctx);
    const bool mayMail = RightsGuard::holds(ctx.session, u"send_email"_s);
    bool contactsOnly = false;
    if (!report.isEmpty() || (!mayText && !mayMail)) {
        ReportRoutes::requirePickList(ctx, u"drivers"_s);
    } else if (!mayText) {
        contactsOnly = !RightsGuard::may(ctx.session, *RecordAccess::store(ctx).catalogue().find(u"drivers"_s),
                                         RightsGuard::Action::View);
    }
    ReportReader reader(ctx);
    const QString type = ReportReader::queryText(ctx, u"type"_s).trimmed();
    const QString payMethod = ReportReader::queryText(ctx, u"payMethod"_s).trimmed();
    const QString taxForm = ReportReader::queryText(ctx, u"taxForm"_s).trimmed();
    const qint64 companyId = ReportReader::idFilter(ctx, u"companyId"_s);
    const std::optional<QPair<QDate, QDate>> range = period(ctx, false);
    const bool charges = report == u"charges"_s;
    std::optional<QSet<qint64>> having;
    if (charges && range) {
        having.emplace();
        const ChargeFilter filter = ChargeFilter::read(ctx, u"chargesTypes"_s, u"chargesSubtypes"_s);
        for (const QJsonObject &charge : chargesOf(reader, *range, filter))
            having->insert(idOf(charge, u"driverId"_s));
    } else if (report == u"tolls"_s && range) {
        having = ExpenseReportRoutes::tolledIds(ctx, range->first, range->second, u"driverId"_s);
    } else if (report == u"drivers"_s && range) {
        // The drivers report's lines: the legs a driver drove that end (or, by
        // pickup, start) in the period.
        having.emplace();
        const bool byDelivery = ReportReader::boolFilter(ctx, u"byDelivery"_s, true);
        const QTimeZone zone = reader.scope().zone;
        for (const QJsonObject &leg : reader.inPeriod(u"movements"_s, legDayFields(byDelivery), *range)) {
            if (inPeriod(legDay(leg, byDelivery, zone), *range))
                having->insert(idOf(leg, u"driverId"_s));
        }
    }
    // The pay-to name is pay data: it goes only to those who may read it.
    const bool payData = RightsGuard::holds(ctx.session, RightsGuard::anyOf({u"drivers_ssn_view"_s, u"settlements"_s}));
    QList<QPair<QString, QJsonObject>> rows;
    for (const QJsonObject &driver : reader.all(u"drivers"_s)) {
        const qint64 id = idOf(driver, u"id"_s);
        // For a period, as for the trucks': the drivers held in it, whether active or
        // deactivated since; otherwise the active drivers.
        if ((!having && !driver.value(u"active"_s).toBool(true))
            || (!type.isEmpty() && driver.value(u"type"_s).toString() != type))
            continue;
        if ((!payMethod.isEmpty() && driver.value(u"payMethod"_s).toString() != payMethod)
            || (!taxForm.isEmpty() && driver.value(u"taxForm"_s).toString() != taxForm)
            || (companyId && idOf(driver, u"companyId"_s) != companyId))
            continue;
        if (having && !having->contains(id))
            continue;
        const QString name = driverName(driver);
        QJsonObject row{{u"id"_s, id}, {u"name"_s, name},
                        {u"truckUnitNumber"_s, driver.value(u"truckUnitNumber"_s).toString()},
                        {u"phoneNumber"_s, driver.value(u"phoneNumber"_s).toString()},
                        {u"email"_s, driver.value(u"email"_s).toString()}};
        if (contactsOnly)
            row.remove(u"truckUnitNumber"_s);
        if (charges) {
            const QString payTo = payData ? driver.value(u"payToName"_s).toString() : QString();
            row.insert(u"payTo"_s, payTo.isEmpty() && payData ? name : payTo);
        }
        rows.append({name.toLower(), row});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QJsonArray list;
    for (const auto &row : std::as_const(rows))
        list.append(row.second);
    return Response::json(list);
}

// The users a truck or a driver names as its coordinator, by name; with
// "report"="tolls" and a period those of the trucks with tolls in it.
Response coordinatorsShortList(RequestContext &ctx)
{
    // The dispatch and trucks reports ask the plain list, without a "report" item.
    if (!RightsGuard::holds(ctx.session, RightsGuard::anyOf({u"dispatch_report"_s, u"trucksbasic_report"_s})))
        ReportRoutes::requirePickList(ctx, u"users"_s);
    ReportReader reader(ctx);
    const QString report = ReportReader::queryText(ctx, u"report"_s).trimmed();
    const std::optional<QPair<QDate, QDate>> range = period(ctx, false);
    QSet<qint64> coordinators;
    if (report == u"tolls"_s && range) {
        for (const QJsonObject &toll : tollsOf(reader, *range))
            coordinators.insert(idOf(reader.record(u"trucks"_s, idOf(toll, u"truckId"_s)), u"dispatcherId"_s));
    } else {
        for (const QString &path : {u"trucks"_s, u"drivers"_s}) {
            for (const qint64 id : reader.namedIds(path, u"dispatcherId"_s))
                coordinators.insert(id);
        }
    }
    coordinators.remove(0);
    QList<QPair<QString, QJsonObject>> rows;
    for (qint64 id : std::as_const(coordinators)) {
        const QJsonObject user = reader.record(u"users"_s, id);
        if (user.isEmpty())
            continue;
        const QString name = user.value(u"name"_s).toString();
        rows.append({name.toLower(), QJsonObject{{u"id"_s, id}, {u"name"_s, name}}});
    }
    std::sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) {
        return a.first != b.first ? a.first < b.first : a.second.value(u"id"_s).toInteger() < b.second.value(u"id"_s).toInteger();
    });
    QJsonArray list;
    for (const auto &row : std::as_const(rows))
        list.append(row.second);
    return Response::json(list);
}

} // namespace

QSet<qint64> ExpenseReportRoutes::tolledIds(RequestContext &ctx, QDate from, QDate to, const QString &idKey)
{
    ReportReader reader(ctx);
    QSet<qint64> ids;
    for (const QJsonObject &toll : tollsOf(reader, {from, to}))
        ids.insert(idOf(toll, idKey));
    ids.remove(0);
    return ids;
}

QSet<qint64> ExpenseReportRoutes::movedTruckIds(RequestContext &ctx, QDate from, QDate to, bool byDelivery)
{
    ReportReader reader(ctx);
    const QTimeZone zone = reader.scope().zone;
    QSet<qint64> ids;
    for (const QJsonObject &leg : reader.inPeriod(u"movements"_s, legDayFields(byDelivery), {from, to})) {
        if (inPeriod(legDay(leg, byDelivery, zone), {from, to}))
            ids.insert(legTruckId(leg, reader.record(u"orders"_s, idOf(leg, u"orderId"_s))));
    }
    ids.remove(0);
    return ids;
}

QList<QPair<qint64, QJsonObject>> ExpenseReportRoutes::truckLegs(RequestContext &ctx, const QList<qint64> &truckIds,
                                                                QDate from, QDate to, bool byDelivery)
{
    ReportReader reader(ctx);
    const QTimeZone zone = reader.scope().zone;
    const QSet<qint64> listed(truckIds.cbegin(), truckIds.cend());
    QList<QPair<qint64, QJsonObject>> legs;
    for (const QJsonObject &leg :
         reader.inPeriod(u"movements"_s, legDayFields(byDelivery), {from, to}, u"truckId"_s, truckIds, true)) {
        const qint64 own = idOf(leg, u"truckId"_s);
        const qint64 truckId = own > 0 ? own : legTruckId(leg, reader.record(u"orders"_s, idOf(leg, u"orderId"_s)));
        if (listed.contains(truckId) && inPeriod(legDay(leg, byDelivery, zone), {from, to}))
            legs.append({truckId, leg});
    }
    return legs;
}

void ExpenseReportRoutes::install(Router &router)
{
    ReportRoutes::addReport(router, u"toll"_s, u"tolls_report"_s, tolls);
    ReportRoutes::addReport(router, u"driver/charge"_s, u"charges_report"_s, driverCharges);
    ReportRoutes::addReport(router, u"driver"_s, u"driversbasic_report"_s, driversReport);
    ReportRoutes::addReport(router, u"dispatch"_s, u"dispatch_report"_s, dispatchReport);
    ReportRoutes::addReport(router, u"truck"_s, u"trucksbasic_report"_s, trucksReport);
    // Every driver with his truck: beside the serving thread.
    router.get(u"drivers/short-list"_s, driversShortList).offThread();
    router.get(u"users/coordinators/short-list"_s, coordinatorsShortList);
}

} // namespace standin
