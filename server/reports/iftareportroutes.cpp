/*
 * Computes miles, fuel and tax by truck and state, fills the trucks' pick list and seeds the demo
 * data the reports draw on. Both reports turn the query into company days, then fetch gallons with
 * purchasedGallons() and miles with periodMiles(), two maps keyed by truck id and then by state,
 * and join them truck by truck. The join relies on state codes being trimmed and in upper case
 * wherever they are read. Miles come from the stored log when a truck has one in the period, else
 * from its legs. The two seeding methods draw on the same repeatable made-up log, so miles and
 * purchases fit together.
 */
#include "server/reports/iftareportroutes.h"

#include "server/filters/storedtime.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/response.h"
#include "server/http/router.h"
#include "server/imports/importroutes.h"
#include "server/maps/routegeometry.h"
#include "server/maps/statereport.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/listrequest.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"
#include "server/reports/expensereportroutes.h"
#include "server/reports/reportreader.h"
#include "server/reports/reportroutes.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <QStringDecoder>
#include <QUrlQuery>

#include <algorithm>
#include <cmath>
#include <optional>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

// The states the demo trucks drive through, as neighbouring pairs of a corridor.
const QList<QStringList> kCorridors{{u"TX"_s, u"OK"_s, u"KS"_s},
                                    {u"TX"_s, u"LA"_s, u"AR"_s},
                                    {u"TX"_s, u"NM"_s, u"OK"_s},
                                    {u"AR"_s, u"MO"_s, u"KS"_s}};

// Made-up rates per gallon; no real tax rate. A jurisdiction outside the table pays kOtherTaxRate.
constexpr double kOtherTaxRate = 0.25;
// The first number of an entry is the rate, the second the surcharge; taxRate() looks entries up
// by the upper-case code.
const QHash<QString, IftaReportRoutes::TaxRate> kTaxRates{
    {u"AR"_s, {0.2850, 0.0}}, {u"KS"_s, {0.2600, 0.0120}}, {u"LA"_s, {0.2000, 0.0}}, {u"MO"_s, {0.2450, 0.0}},
    {u"NM"_s, {0.2100, 0.0}}, {u"OK"_s, {0.1900, 0.0}},    {u"TX"_s, {0.2000, 0.0}}};

// The days before the seed's day that the demo's trucks have a log and fuel purchases of.
constexpr int kDemoLogDays = 200;
// The economy of a truck without its own "mpG".
constexpr double kDefaultMpg = 6.0;
// Largest ELD file read; a larger one is reported, not read.
constexpr qsizetype kMaxEldFile = 8 * 1024 * 1024;

// Scrambles truck, day and salt into a number that is the same on every run. Unsigned arithmetic
// wraps, so large ids do no harm. Each use has a salt of its own, which keeps, say, the rest day
// from being tied to the distance. Changing a constant or a salt changes the whole demo log.
quint32 mix(qint64 truckId, QDate day, quint32 salt)
{
    quint64 x = quint64(truckId) * 0x9E3779B97F4A7C15ull ^ quint64(day.toJulianDay()) * 0xBF58476D1CE4E5B9ull ^ salt;
    x ^= x >> 31;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 29;
    return quint32(x);
}

// Halves go away from zero, also for negative values: with one decimal 1234.5678 becomes 1234.6,
// and with none -2.5 becomes -3.
double rounded(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// An absent key and a blank one both give an empty text, which the readers below take as "not
// given".
QString queryText(const RequestContext &ctx, const QString &key)
{
    return ctx.request.query().queryItemValue(key, QUrl::FullyDecoded).trimmed();
}

// Any text other than "true" or "1" is false, not an error; the fallback applies to an absent or
// blank value alone.
bool boolQuery(const RequestContext &ctx, const QString &key, bool fallback)
{
    const QString text = queryText(ctx, key).toLower();
    if (text.isEmpty())
        return fallback;
    return text == u"true"_s || text == u"1"_s;
}

// Gives 0 for an absent key, so a caller must treat 0 as "no record asked for". Text that is no
// number, or a negative one, is refused.
qint64 idQuery(const RequestContext &ctx, const QString &key)
{
    const QString text = queryText(ctx, key);
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    if (!ok || id < 0)
        throw ApiError(400, u"\"%1\" must be the id of a record."_s.arg(key));
    return id;
}

using StateMiles = IftaReportRoutes::StateMiles;

// The demo's made-up log: the miles a demo truck drove by state on the leg it
// picked up on day; none on an idle day. The same truck and day always give the
// same miles.
QList<StateMiles> demoLoggedMiles(qint64 truckId, QDate day)
{
    // Every fifth truck stands in the yard; the others rest one day in seven.
    if (truckId <= 0 || truckId % 5 == 0 || !day.isValid() || mix(truckId, day, 1) % 7 == 0)
        return {};
    // The truck's id fixes its corridor: truck 7 gets index 7 % 4 = 3, the last one, on each of
    // its days.
    const QStringList &corridor = kCorridors.at(truckId % kCorridors.size());
    // Between 180 and 579 miles a day, of which the first state gets 30 to 79 percent.
    const double total = 180.0 + mix(truckId, day, 2) % 400;
    // Starts at the first or the second state and takes its neighbour, so each corridor must list
    // at least three states or the lookup below runs past its end.
    const int first = int(mix(truckId, day, 3) % 2);
    const double share = 0.3 + (mix(truckId, day, 4) % 50) / 100.0;
    return {{corridor.at(first), rounded(total * share, 1)}, {corridor.at(first + 1), rounded(total * (1 - share), 1)}};
}

// The day that leg was delivered: the pickup day or the next.
QDate demoDeliveryDay(qint64 truckId, QDate day)
{
    // The remainder is 0 or 1. Being computed from the pickup day, it is the same for all the
    // states of a leg.
    return day.addDays(mix(truckId, day, 5) % 2);
}

// The company-zone day of a "dateFrom"/"dateTo" date-time; a bare date is taken too.
std::optional<QDate> dayQuery(const RequestContext &ctx, const QString &key, const QTimeZone &zone)
{
    const QString text = queryText(ctx, key);
    if (text.isEmpty())
        return std::nullopt;
    if (const std::optional<QDate> day = StoredTime::parseDate(text))
        return day;
    // The zone decides the day: 2024-03-01T04:00Z is still 29 February for a company six hours
    // behind UTC. A bare date was taken as it stands above.
    const std::optional<QDateTime> instant = StoredTime::parseDateTime(text, zone);
    if (!instant)
        throw ApiError(400, u"\"%1\" must be a date and time."_s.arg(key));
    return instant->toTimeZone(zone).date();
}

// Reads a whole collection in id order, with an optional search in JSON. The path must be in the
// catalogue, since the result of find() is dereferenced unchecked. seedDemo() numbers its cards by
// position in this order.
QList<QJsonObject> listAll(const RecordStore &store, const RecordScope &scope, const QString &path,
                           const QString &search = {})
{
    ListRequest request;
    request.skipCount = true;
    request.sort = {{u"id"_s, false}};
    request.search = search;
    QList<QJsonObject> rows;
    for (const QJsonValue &value : store.list(*store.catalogue().find(path), scope, request, false).items)
        rows.append(value.toObject());
    return rows;
}

// The gallons the trucks bought in the period, by truck and state.
QHash<qint64, QMap<QString, double>> purchasedGallons(const RecordStore &store, const RecordScope &scope,
                                                     const QList<qint64> &truckIds, QDate from, QDate to)
{
    // Returns early for an empty list, so no search with an empty "$in" is sent.
    QHash<qint64, QMap<QString, double>> bought;
    if (truckIds.isEmpty())
        return bought;
    QJsonArray idList;
    for (qint64 id : truckIds)
        idList.append(id);
    const QString search = QString::fromUtf8(
        QJsonDocument(QJsonObject{{u"truckId"_s, QJsonObject{{u"$in"_s, idList}}}}).toJson(QJsonDocument::Compact));
    // Half open, up to the start of the day after the last one, so purchases late on the last day
    // count.
    const QDateTime start = StoredTime::startOfDay(from, scope.zone);
    const QDateTime end = StoredTime::startOfDay(to.addDays(1), scope.zone);
    // The search narrows by truck alone; the period is tested here, on purchases of whatever date.
    for (const QJsonObject &purchase : listAll(store, scope, u"fuel-card-transactions"_s, search)) {
        const std::optional<QDateTime> when =
            StoredTime::parseDateTime(purchase.value(u"transactionDate"_s).toString(), scope.zone);
        const QString state = purchase.value(u"state"_s).toString().trimmed().toUpper();
        // A purchase without a state can't be set against any state's miles and is left out, as is
        // one without a readable date.
        if (!when || *when < start || *when >= end || state.isEmpty())
            continue;
        // Several purchases in one state add up; both levels of the map are created on first use.
        bought[purchase.value(u"truckId"_s).toInteger()][state] += purchase.value(u"quantity"_s).toDouble();
    }
    return bought;
}

// The miles a day of the log drives empty to its pickup, at its start.
constexpr double kEmptyApproach = 60.0;

struct StateRun
{
    // Includes the empty miles below, so loaded miles are total minus empty, and each addition to
    // empty needs the same one here.
    double total = 0.0;
    double empty = 0.0;
};

// A truck's miles of a period by state, and the miles of its legs that name no state.
struct TruckMiles
{
    // Keyed by upper-case state code; being a QMap, it is walked in alphabetical order.
    QMap<QString, StateRun> runs;
    // Kept apart from runs, so that the report can warn about these miles instead of losing them
    // unseen.
    double unplaced = 0.0;
};

// A leg end's state and map position, from the place it names.
struct LegEnd
{
    // Empty when the place is unknown or has no state; the position can be absent on its own.
    QString state;
    std::optional<RouteGeometry::Point> position;
};

LegEnd legEnd(ReportReader &reader, const QJsonObject &leg, const QString &key)
{
    const QJsonValue id = leg.value(key);
    // The place's id may be stored as a number or as text; a text that is no number gives 0.
    const QJsonObject place = reader.record(u"locations"_s, id.isString() ? id.toString().toLongLong() : id.toInteger());
    LegEnd end{place.value(u"state"_s).toString().trimmed().toUpper(), std::nullopt};
    const QJsonValue latitude = place.value(u"latitude"_s);
    const QJsonValue longitude = place.value(u"longitude"_s);
    // Both values must be present as numbers. Read without this test, a missing pair would become
    // 0, 0, which is a real point on the map.
    if (latitude.isDouble() && longitude.isDouble() && std::abs(latitude.toDouble()) <= 90.0
        && std::abs(longitude.toDouble()) <= 180.0)
        end.position = RouteGeometry::Point{latitude.toDouble(), longitude.toDouble()};
    return end;
}

// A leg's miles by state: its measured route's shares at the leg's miles; else
// along the way between its places (StateReport::milesByState); else evenly among
// its places' states; none when its places name no state.
QMap<QString, double> legMilesByState(ReportReader &reader, const QJsonObject &leg)
{
    const double miles = leg.value(u"distance"_s).toDouble();
    // Written as a negation so that a value that is not a number fails too; a missing distance
    // reads as 0 and ends here as well.
    if (!(miles > 0.0) || !std::isfinite(miles))
        return {};
    QMap<QString, double> measured;
    double measuredTotal = 0.0;
    const QJsonObject route = leg.value(u"milesPerState"_s).toObject();
    for (auto it = route.constBegin(); it != route.constEnd(); ++it) {
        const QString state = it.key().trimmed().toUpper();
        const double value = it.value().toDouble();
        if (state.isEmpty() || !(value > 0.0) || !std::isfinite(value))
            continue;
        // Adds rather than assigns, since keys such as "tx" and "TX" become the same state.
        measured[state] += value;
        measuredTotal += value;
    }
    if (measuredTotal > 0.0) {
        // Scales the measured shares to the leg's own distance. A route measured as TX 90 and OK
        // 30 on a leg of 240 miles has the factor 2 and gives TX 180 and OK 60, which add up to
        // the leg again.
        for (double &value : measured)
            value *= miles / measuredTotal;
        return measured;
    }
    const LegEnd start = legEnd(reader, leg, u"locationId"_s);
    const LegEnd end = legEnd(reader, leg, u"locationEndId"_s);
    // The way between the places needs a state and a position at both ends; with any of the four
    // missing the even split below takes over.
    if (!start.state.isEmpty() && !end.state.isEmpty() && start.position && end.position)
        return StateReport::milesByState(*start.position, start.state, *end.position, end.state, miles);
    // A state named by both ends enters once. TX to OK over 300 miles gives 150 each; TX to TX, or
    // TX to a place without a state, gives TX all 300.
    QStringList states;
    for (const LegEnd *place : {&start, &end}) {
        if (!place->state.isEmpty() && !states.contains(place->state))
            states.append(place->state);
    }
    QMap<QString, double> even;
    for (const QString &state : std::as_const(states))
        even.insert(state, miles / states.size());
    return even;
}

// The miles of the trucks by state over the days, each day by the pickup or the
// delivery: a truck's ELD log ("eld-truck-miles", each day's first kEmptyApproach
// miles empty) when it holds days of the period, as an uploaded ELD file stands for
// the whole truck; else its own legs (a loaded leg's miles loaded, another's empty).
QHash<qint64, TruckMiles> periodMiles(RequestContext &ctx, const QList<qint64> &truckIds, QDate from, QDate to,
                                      bool byPickup)
{
    // Works in two passes: the log first, then the legs of the trucks that the log left without an
    // entry. A truck's miles thus come from one source and are not counted twice.
    QHash<qint64, TruckMiles> byTruck;
    if (truckIds.isEmpty())
        return byTruck;
    ReportReader reader(ctx);
    const QSet<qint64> listed(truckIds.cbegin(), truckIds.cend());
    // The choice of day can move the same miles between periods: picked up on 31 March and
    // delivered on 1 April, they belong to March by pickup and to April by delivery.
    const QString dayKey = byPickup ? u"pickupDate"_s : u"deliveryDate"_s;
    for (const QJsonObject &entry : reader.inPeriod(u"eld-truck-miles"_s, {dayKey}, {from, to}, u"truckId"_s, truckIds)) {
        const qint64 truckId = entry.value(u"truckId"_s).toInteger();
        const std::optional<QDate> day = StoredTime::parseDate(entry.value(dayKey).toString());
        const QString state = entry.value(u"state"_s).toString().trimmed().toUpper();
        // Checks truck and day again on each entry, so the sums hold however widely the read above
        // returns. Both ends of the period are included.
        if (!listed.contains(truckId) || !day || *day < from || *day > to || state.isEmpty())
            continue;
        // This creates the truck's entry, which is also what marks it as logged below. An entry
        // skipped above therefore leaves the truck to its legs.
        StateRun &run = byTruck[truckId].runs[state];
        run.total += entry.value(u"miles"_s).toDouble();
        run.empty += entry.value(u"emptyMiles"_s).toDouble();
    }
    QList<qint64> unlogged;
    for (qint64 id : truckIds) {
        // One logged day within the period is enough to set all of the truck's legs aside,
        // including those on days the log lacks.
        if (!byTruck.contains(id))
            unlogged.append(id);
    }
    if (unlogged.isEmpty())
        return byTruck;
    // truckLegs() asks for the opposite flag, by delivery, hence the negation.
    for (const auto &[truckId, leg] : ExpenseReportRoutes::truckLegs(ctx, unlogged, from, to, !byPickup)) {
        const QMap<QString, double> states = legMilesByState(reader, leg);
        // Creates the entry even when the leg's miles can't be placed, so trucksShortList() counts
        // a truck with such legs as having driven.
        TruckMiles &truck = byTruck[truckId];
        const bool loaded = leg.value(u"status"_s).toString() == u"Loaded"_s;
        for (auto it = states.cbegin(); it != states.cend(); ++it) {
            StateRun &run = truck.runs[it.key()];
            run.total += it.value();
            // An empty leg adds the same miles to both sums, a loaded one to the total alone,
            // which keeps empty within the total.
            if (!loaded)
                run.empty += it.value();
        }
        // A negative stored distance counts as 0, so it can't cancel out the unplaced miles of
        // other legs.
        if (states.isEmpty())
            truck.unplaced += std::max(0.0, leg.value(u"distance"_s).toDouble());
    }
    return byTruck;
}

} // namespace

// Opens a reader of its own for the one leg. The call names the namespace because the plain name
// would find this member, not the function above.
QMap<QString, double> IftaReportRoutes::legMilesByState(RequestContext &ctx, const QJsonObject &leg)
{
    ReportReader reader(ctx);
    return standin::legMilesByState(reader, leg);
}

namespace {

// What could be read of an uploaded file together with what could not; both may be filled at once.
// The miles are keyed by unit number exactly as written, then by state.
struct EldFile
{
    QHash<QString, QMap<QString, double>> milesByUnit;
    QStringList errors;
};

// "unit,state,miles" lines, a header line allowed; every unreadable line is named.
EldFile readEldFile(const QByteArray &data)
{
    // Problems are returned as messages instead of thrown, so that one bad file does not cost the
    // caller the rest of the report.
    EldFile file;
    if (data.trimmed().isEmpty()) {
        file.errors.append(u"The ELD file is empty."_s);
        return file;
    }
    // Tested before the decoding, which would hold a second copy of the content as text.
    if (data.size() > kMaxEldFile) {
        file.errors.append(u"The ELD file is larger than %1 MB and was not read."_s.arg(kMaxEldFile / (1024 * 1024)));
        return file;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(data);
    // A zero character shows that the data is not plain text: UTF-16, for instance, can pass as
    // valid UTF-8 with zeros between the letters.
    if (decoder.hasError() || text.contains(QChar(0))) {
        file.errors.append(u"The ELD file is no CSV text of unit,state,miles lines."_s);
        return file;
    }
    const QStringList lines = text.split(u'\n');
    int bad = 0;
    for (int i = 0; i < lines.size(); ++i) {
        // Trimming also removes the carriage return that lines from Windows end with.
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty())
            continue;
        const QStringList cells = line.split(u',');
        bool ok = false;
        // ok stays false unless there are exactly three cells, so a line with too few or too many
        // counts as unreadable below.
        const double miles = cells.size() == 3 ? cells.at(2).trimmed().toDouble(&ok) : 0.0;
        const QString unit = cells.value(0).trimmed();
        const QString state = cells.value(1).trimmed().toUpper();
        if (!ok || unit.isEmpty() || state.size() != 2 || miles < 0 || !std::isfinite(miles)) {
            if (i == 0 && cells.size() == 3)
                continue; // the header
            // Counts each bad line but names the first five alone, numbered from 1. With eight bad
            // lines there are five messages, and the one after the loop says that 3 more were not
            // read.
            if (++bad <= 5)
                file.errors.append(u"Line %1 of the ELD file is no unit,state,miles line."_s.arg(i + 1));
            continue;
        }
        // Lines that repeat a truck and a state add up, so a file may hold one line per day.
        file.milesByUnit[unit][state] += miles;
    }
    if (bad > 5)
        file.errors.append(u"%1 more lines of the ELD file were not read."_s.arg(bad - 5));
    // Speaks up just when nothing else explains the empty result, for example with a file that
    // holds a header and no more.
    if (file.milesByUnit.isEmpty() && file.errors.isEmpty())
        file.errors.append(u"The ELD file names no truck."_s);
    return file;
}

// Malformed input is refused with an exception, while a problem with the period, the file or a
// single truck becomes a message in the answer, and the other trucks are still reported.
Response ifta(RequestContext &ctx, const QStringList &ids)
{
    RecordStore &store = RecordAccess::store(ctx);
    const RecordScope scope = RecordAccess::scope(ctx);
    const QTimeZone zone = scope.zone;
    const std::optional<QDate> from = dayQuery(ctx, u"dateFrom"_s, zone);
    const std::optional<QDate> to = dayQuery(ctx, u"dateTo"_s, zone);
    if (!from || !to)
        throw ApiError(400, u"The report needs \"dateFrom\" and \"dateTo\"."_s);
    const bool byPickup = boolQuery(ctx, u"byPickupDate"_s, false);
    idQuery(ctx, u"companyId"_s);

    QJsonArray errors;
    QJsonArray warnings;
    // Captures both lists by reference, so each call sends the messages gathered up to that
    // moment.
    const auto reply = [&](const QJsonArray &trucks) {
        return Response::json(QJsonObject{{u"errors"_s, errors}, {u"warnings"_s, warnings}, {u"fullReport"_s, trucks}});
    };
    if (*from > *to) {
        errors.append(u"The period ends before it starts."_s);
        return reply({});
    }
    // Counts the days between the two dates: 1 January 2024 to 1 January 2025 is 366 and passes,
    // one day more does not.
    if (from->daysTo(*to) > 366) {
        errors.append(u"The period is longer than a year."_s);
        return reply({});
    }

    // Stays unset for a request without a file, which is no error. A file with problems is still
    // set, so its readable lines are used.
    std::optional<EldFile> eld;
    if (ImportRoutes::isMultipart(ctx)) {
        for (const MultipartPart &part : ctx.multipartParts()) {
            if (part.name == "eldFile") {
                eld = readEldFile(part.data);
                break;
            }
        }
        // Applies to multipart requests alone: one was sent as an upload but brought no part of
        // that name.
        if (!eld)
            errors.append(u"The ELD file must come as the part \"eldFile\"."_s);
        else
            for (const QString &line : eld->errors)
                errors.append(line);
    }

    QList<qint64> truckIds;
    for (const QString &text : ids) {
        bool ok = false;
        const qint64 id = text.toLongLong(&ok);
        if (!ok || id <= 0)
            throw ApiError(400, u"\"ids\" must hold truck ids."_s);
        // A truck listed twice is reported once, at its first position.
        if (!truckIds.contains(id))
            truckIds.append(id);
    }

    // Both maps are fetched once for all the trucks, before the loop; a truck missing from them
    // reads as empty there.
    const QHash<qint64, QMap<QString, double>> bought = purchasedGallons(store, scope, truckIds, *from, *to);
    const QHash<qint64, TruckMiles> driven = periodMiles(ctx, truckIds, *from, *to, byPickup);

    const CollectionSchema &trucks = *store.catalogue().find(u"trucks"_s);
    QJsonArray fullReport;
    for (int i = 0; i < truckIds.size(); ++i) {
        // Counts the trucks already finished: with four of them it reports 0, 25, 50 and 75.
        ctx.reportProgress(int(100 * i / truckIds.size()));
        const qint64 id = truckIds.at(i);
        const std::optional<QJsonObject> truck = store.read(trucks, scope, id);
        if (!truck) {
            errors.append(u"No truck %1 is known."_s.arg(id));
            continue;
        }
        const QString unit = truck->value(u"unitNumber"_s).toString();
        const QString name = unit.isEmpty() ? u"Truck %1"_s.arg(id) : u"Truck "_s + unit;
        const TruckMiles own = driven.value(id);
        QMap<QString, double> miles;
        for (auto it = own.runs.cbegin(); it != own.runs.cend(); ++it)
            miles.insert(it.key(), it.value().total);
        // The file's miles replace the stored ones and are not added to them. The unit number must
        // match exactly. A truck without a unit number matches no line, as readEldFile() refuses
        // an empty one. The warning about unplaced miles is skipped then, since those miles are
        // not used.
        if (eld && eld->milesByUnit.contains(unit))
            miles = eld->milesByUnit.value(unit);
        else if (own.unplaced > 0.0)
            warnings.append(u"%1 drove %2 miles on legs whose places name no state; they are not in the report."_s
                                .arg(name)
                                .arg(rounded(own.unplaced, 1)));
        // Falls back for a missing, zero or negative value, so the division by it below always has
        // a positive divisor.
        const double truckMpg = truck->value(u"mpG"_s).toDouble() > 0.0 ? truck->value(u"mpG"_s).toDouble()
                                                                         : kDefaultMpg;
        const QMap<QString, double> fuel = bought.value(id);
        double totalMiles = 0.0;
        for (double value : miles)
            totalMiles += value;
        // Reported as an error, yet the truck goes on: states with purchases still give rows.
        if (totalMiles <= 0.0)
            errors.append(u"%1 has no miles in the period."_s.arg(name));
        if (fuel.isEmpty())
            warnings.append(u"%1 has no fuel purchases in the period."_s.arg(name));

        // States with miles and states with fuel are joined, as either alone matters for the tax;
        // sorting then gives the rows a fixed order.
        QSet<QString> states;
        for (auto it = miles.cbegin(); it != miles.cend(); ++it)
            states.insert(it.key());
        for (auto it = fuel.cbegin(); it != fuel.cend(); ++it)
            states.insert(it.key());
        QStringList sorted(states.cbegin(), states.cend());
        sorted.sort();
        QJsonArray rows;
        for (const QString &state : sorted) {
            // Within this loop the name stands for one state's miles and hides the map of all
            // trucks. For 600 miles in KS at 6 miles per gallon, 100 gallons are taxable; with 80
            // bought there the net is 20, and 20 * (0.26 + 0.012) gives a tax of 5.44.
            const double driven = miles.value(state);
            const double taxable = driven / truckMpg;
            const double paid = fuel.value(state);
            // Negative where more was bought than burnt, and so is the tax then: 50 gallons bought
            // in TX without a mile there give -10.00.
            const double net = taxable - paid;
            const IftaReportRoutes::TaxRate rate = IftaReportRoutes::taxRate(state);
            // Rounding happens here, at the output; the tax is computed from the unrounded net
            // gallons.
            rows.append(QJsonObject{{u"state"_s, state},
                                    {u"distanceDriven"_s, rounded(driven, 3)},
                                    {u"taxableGallons"_s, rounded(taxable, 3)},
                                    {u"boughtGallons"_s, rounded(paid, 3)},
                                    {u"netTaxableGallons"_s, rounded(net, 3)},
                                    {u"taxRate"_s, rate.rate},
                                    {u"taxSurchargeRate"_s, rate.surcharge},
                                    {u"tax"_s, rounded(net * (rate.rate + rate.surcharge), 2)}});
        }
        fullReport.append(QJsonObject{{u"truckId"_s, id}, {u"unitNumber"_s, unit}, {u"mpg"_s, truckMpg},
                                      {u"truckReport"_s, rows}});
    }
    return reply(fullReport);
}

// The miles, fuel and tax of the listed trucks by state: rows under "data", the
// totals at the top level. A tax amount is the gallons times "taxRate" when given.
Response mileage(RequestContext &ctx, const QStringList &ids)
{
    // Unlike ifta(), this takes no uploaded file, answers a period that is too long with an
    // exception, and taxes the bought gallons rather than the net ones.
    RecordStore &store = RecordAccess::store(ctx);
    const RecordScope scope = RecordAccess::scope(ctx);
    const std::optional<QDate> from = dayQuery(ctx, u"dateFrom"_s, scope.zone);
    const std::optional<QDate> to = dayQuery(ctx, u"dateTo"_s, scope.zone);
    if (!from || !to)
        throw ApiError(400, u"The report needs \"dateFrom\" and \"dateTo\"."_s);
    if (from->daysTo(*to) > 366)
        throw ApiError(400, u"The period is longer than a year."_s);
    const bool byPickup = boolQuery(ctx, u"byPickupDate"_s, false);
    const QString rateText = queryText(ctx, u"taxRate"_s);
    bool rateRead = rateText.isEmpty();
    const double taxRate = rateText.isEmpty() ? 0.0 : rateText.toDouble(&rateRead);
    if (!rateRead || !std::isfinite(taxRate) || taxRate < 0)
        throw ApiError(400, u"\"taxRate\" must be a number of 0 or more."_s);
    // An empty set lets all states through; otherwise rows and totals cover the named states
    // alone.
    QSet<QString> states;
    for (const QString &state : ReportReader::queryTexts(ctx, u"states"_s))
        states.insert(state.trimmed().toUpper());
    const QList<qint64> truckIds = ReportReader::reportIdList(ids);
    const QHash<qint64, QMap<QString, double>> bought = purchasedGallons(store, scope, truckIds, *from, *to);
    const QHash<qint64, TruckMiles> driven = periodMiles(ctx, truckIds, *from, *to, byPickup);

    const CollectionSchema &trucks = *store.catalogue().find(u"trucks"_s);
    QJsonArray data;
    double milesTotal = 0.0, emptyTotal = 0.0, gallonsTotal = 0.0, taxTotal = 0.0;
    for (int i = 0; i < truckIds.size(); ++i) {
        ctx.reportProgress(int(100 * i / truckIds.size()));
        const qint64 id = truckIds.at(i);
        const std::optional<QJsonObject> truck = store.read(trucks, scope, id);
        // An unknown truck is passed over without a message, as this answer has no place for one.
        if (!truck)
            continue;
        const QMap<QString, StateRun> runs = driven.value(id).runs;
        const QMap<QString, double> fuel = bought.value(id);
        // Hides the map of the same name from here on and holds more than driven states: those
        // where the truck just bought fuel are added below.
        QSet<QString> driven(runs.keyBegin(), runs.keyEnd());
        for (auto it = fuel.cbegin(); it != fuel.cend(); ++it)
            driven.insert(it.key());
        QStringList sorted(driven.cbegin(), driven.cend());
        sorted.sort();
        for (const QString &state : std::as_const(sorted)) {
            if (!states.isEmpty() && !states.contains(state))
                continue;
            const StateRun run = runs.value(state);
            // Rounded before they are added up, so the totals agree with the rows shown. With 600
            // miles, 150 of them empty, 80 gallons and a rate of 0.2, the row has 450 loaded
            // miles, 7.5 miles per gallon and a tax of 16.00. Without gallons "mpg" is 0, which
            // avoids a division by zero.
            const double miles = rounded(run.total, 3);
            const double empty = rounded(run.empty, 3);
            const double gallons = rounded(fuel.value(state), 3);
            const double tax = rounded(gallons * taxRate, 2);
            data.append(QJsonObject{{u"truckUnitNumber"_s, truck->value(u"unitNumber"_s).toString()},
                                    {u"state"_s, state},
                                    {u"totalMiles"_s, miles},
                                    {u"emptyMiles"_s, empty},
                                    {u"loadedMiles"_s, rounded(miles - empty, 3)},
                                    {u"gallons"_s, gallons},
                                    {u"mpg"_s, gallons > 0 ? rounded(miles / gallons, 2) : 0.0},
                                    {u"taxAmount"_s, tax}});
            milesTotal += miles;
            emptyTotal += empty;
            gallonsTotal += gallons;
            taxTotal += tax;
        }
    }
    // The average divides total miles by total gallons and is no mean of the rows: 600 miles on
    // 100 gallons and 100 miles on 50 give 700 / 150 = 4.67, not 4. Miles in states without
    // purchases count too.
    return Response::json(QJsonObject{{u"data"_s, data},
                                      {u"milesDrivenTotal"_s, rounded(milesTotal, 3)},
                                      {u"emptyMilesTotal"_s, rounded(emptyTotal, 3)},
                                      {u"loadedMilesTotal"_s, rounded(milesTotal - emptyTotal, 3)},
                                      {u"gallonsTotal"_s, rounded(gallonsTotal, 3)},
                                      {u"mpgAverage"_s, gallonsTotal > 0 ? rounded(milesTotal / gallonsTotal, 2) : 0.0},
                                      {u"totalTaxAmount"_s, rounded(taxTotal, 2)}});
}

// The ELD provider a truck reports through: its account's provider, else its own type.
QString truckProvider(const QJsonObject &truck, const QHash<qint64, QString> &accounts)
{
    // A truck without an account, or with one not in the map, looks up an empty text and falls
    // back to its own type.
    const QString account = accounts.value(truck.value(u"eldProviderId"_s).toInteger());
    return account.isEmpty() ? truck.value(u"eldProviderType"_s).toString() : account;
}

Response trucksShortList(RequestContext &ctx)
{
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &trucks = *store.catalogue().find(u"trucks"_s);
    const QString report = queryText(ctx, u"report"_s);
    // The trucks report asks the list without a "report" item.
    if (!report.isEmpty() || !RightsGuard::holds(ctx.session, u"trucksbasic_report"_s))
        ReportRoutes::requirePickList(ctx, u"trucks"_s);
    const RecordScope scope = RecordAccess::scope(ctx);
    const QTimeZone zone = scope.zone;
    const qint64 companyId = idQuery(ctx, u"companyId"_s);
    const std::optional<QDate> from = dayQuery(ctx, u"dateFrom"_s, zone);
    const std::optional<QDate> to = dayQuery(ctx, u"dateTo"_s, zone);
    // Inverted, because this query asks by delivery, and by delivery is the default.
    const bool byPickup = !boolQuery(ctx, u"byDelivery"_s, true);
    const QString provider = queryText(ctx, u"provider"_s);

    QString companyName;
    // An unknown company gives an empty list, not an error. The name is kept for trucks that hold
    // no company id.
    if (companyId > 0) {
        const std::optional<QJsonObject> company =
            store.read(*store.catalogue().find(u"companies"_s), scope, companyId);
        if (!company)
            return Response::json(QJsonArray{});
        companyName = company->value(u"name"_s).toString();
    }
    QHash<qint64, QString> accounts;
    // The provider matters for the "ifta" list alone; a blank one or "None" turns the filter off,
    // and the accounts are not read then.
    const bool matchProvider = report == u"ifta"_s && !provider.isEmpty() && provider != u"None"_s;
    if (matchProvider) {
        for (const QJsonObject &account : listAll(store, scope, u"eld-providers"_s))
            accounts.insert(account.value(u"id"_s).toInteger(), account.value(u"provider"_s).toString());
    }

    // For a period: the trucks that drove in it, paid tolls or moved in it, whether
    // active or deactivated since; otherwise the active trucks.
    const bool inPeriod = from && to && *from <= *to && from->daysTo(*to) <= 366;
    const bool byMiles = report == u"ifta"_s || report == u"mileage"_s;
    // An unknown "report" value also leads to the active trucks, even with a valid period.
    const bool forPeriod = inPeriod && (byMiles || report == u"tolls"_s || report.isEmpty());
    ListRequest request;
    request.skipCount = true;
    request.sort = {{u"unitNumber"_s, false}};
    if (!forPeriod)
        request.search = uR"({"active":{"$eq":true}})"_s;
    // Each is filled on first need and kept for the rest of the loop, so the costly read runs at
    // most once per request; a request uses no more than one of the three.
    std::optional<QSet<qint64>> tolled;
    std::optional<QSet<qint64>> moved;
    std::optional<QHash<qint64, TruckMiles>> drove;
    const QJsonArray listed = store.list(trucks, scope, request, false).items;
    // Whether the truck drove (the fuel-tax and mileage forms), paid tolls (the tolls
    // form) or moved (the trucks report's plain form) in the period.
    const auto heldInPeriod = [&](qint64 id) {
        if (byMiles) {
            if (!drove) {
                QList<qint64> ids;
                for (const QJsonValue &truck : listed)
                    ids.append(truck.toObject().value(u"id"_s).toInteger());
                // Asks for all the listed trucks at once rather than for the one in hand, so that
                // later trucks are answered from the same result.
                drove = periodMiles(ctx, ids, *from, *to, byPickup);
            }
            return drove->contains(id);
        }
        if (report.isEmpty()) {
            if (!moved)
                moved = ExpenseReportRoutes::movedTruckIds(ctx, *from, *to, !byPickup);
            return moved->contains(id);
        }
        if (!tolled)
            tolled = ExpenseReportRoutes::tolledIds(ctx, *from, *to, u"truckId"_s);
        return tolled->contains(id);
    };
    QJsonArray rows;
    for (const QJsonValue &value : listed) {
        const QJsonObject truck = value.toObject();
        const qint64 id = truck.value(u"id"_s).toInteger();
        if (companyId > 0) {
            const qint64 own = truck.value(u"companyId"_s).toInteger();
            // Trucks without a company id belong to the company they name.
            if (own != companyId && (own != 0 || truck.value(u"companyName"_s).toString() != companyName))
                continue;
        }
        if (matchProvider && truckProvider(truck, accounts) != provider)
            continue;
        // Comes last, so the period's data is not read at all when no truck passes the cheaper
        // tests above.
        if (forPeriod && !heldInPeriod(id))
            continue;
        rows.append(QJsonObject{{u"id"_s, id}, {u"name"_s, truck.value(u"unitNumber"_s)}});
    }
    return Response::json(rows);
}

} // namespace

IftaReportRoutes::TaxRate IftaReportRoutes::taxRate(const QString &state)
{
    // The code must be in upper case. "KS" gives 0.26 with a surcharge of 0.012; "IL" is not in
    // the table and gives 0.25 without one.
    return kTaxRates.value(state, TaxRate{kOtherTaxRate, 0.0});
}

void IftaReportRoutes::seedDemoLog(const RecordStore &store, const QString &tenant, QDate today)
{
    // Writes one row per state for each day a truck drove, in the shape periodMiles() reads back.
    // The zone stays unset, as the days are plain dates that need no conversion.
    RecordScope scope;
    scope.tenant = tenant;
    QList<QJsonObject> rows;
    for (const QJsonObject &truck : listAll(store, scope, u"trucks"_s)) {
        const qint64 id = truck.value(u"id"_s).toInteger();
        // Runs up to yesterday, so the last pickup may still have today as its delivery day.
        // seedDemo() must cover the same days for its purchases to match these miles.
        for (QDate day = today.addDays(-kDemoLogDays); day < today; day = day.addDays(1)) {
            const QList<StateMiles> legs = demoLoggedMiles(id, day);
            const QString pickup = day.toString(Qt::ISODate);
            const QString delivery = demoDeliveryDay(id, day).toString(Qt::ISODate);
            // The approach falls to the day's first state and is capped at its miles: the first
            // part can be as small as 180 * 0.3 = 54, and then 54 miles are empty, not 60, so
            // loaded miles can't turn negative.
            for (qsizetype i = 0; i < legs.size(); ++i)
                rows.append({{u"truckId"_s, id}, {u"pickupDate"_s, pickup}, {u"deliveryDate"_s, delivery},
                             {u"state"_s, legs.at(i).state}, {u"miles"_s, legs.at(i).miles},
                             {u"emptyMiles"_s, i == 0 ? std::min(legs.at(i).miles, kEmptyApproach) : 0.0}});
        }
    }
    store.insertMany(*store.catalogue().find(u"eld-truck-miles"_s), scope, rows);
}

void IftaReportRoutes::seedDemo(const RecordStore &store, const QString &tenant, QDate today)
{
    RecordScope scope;
    scope.tenant = tenant;
    // The trucks fill up with a Comdata fleet card of their own, no driver's: the
    // purchases go to the fuel tax report, not to the drivers' settlements.
    QString provider;
    // With several matching accounts the last one names the provider; with none the name stays
    // empty.
    for (const QJsonObject &account : listAll(store, scope, u"fuel-card-providers"_s)) {
        if (account.value(u"provider"_s).toString() == QLatin1String("Comdata"))
            provider = account.value(u"name"_s).toString();
    }
    // Where on their lanes through each state they fill up.
    static const QHash<QString, QString> stops{{u"AR"_s, u"Little Rock"_s}, {u"LA"_s, u"Shreveport"_s},
                                               {u"MO"_s, u"Joplin"_s},      {u"NM"_s, u"Tucumcari"_s},
                                               {u"OK"_s, u"Oklahoma City"_s}, {u"TX"_s, u"Amarillo"_s},
                                               {u"IL"_s, u"Joliet"_s},      {u"KS"_s, u"Salina"_s}};
    QList<QJsonObject> cards;
    QList<QJsonObject> purchases;
    const QList<QJsonObject> trucks = listAll(store, scope, u"trucks"_s);
    for (qsizetype n = 0; n < trucks.size(); ++n) {
        const QJsonObject &truck = trucks.at(n);
        const qint64 id = truck.value(u"id"_s).toInteger();
        // Numbered by position in id order, which makes the cards distinct: the first truck gets
        // 55674101. Trucks that stand in the yard get one as well.
        const QString card = u"5567%1"_s.arg(4101 + n);
        cards.append({{u"cardNumber"_s, card}, {u"rfid"_s, QString()}, {u"provider"_s, u"Comdata"_s}, {u"active"_s, true},
                      {u"truckId"_s, id}});
        // The same fallback as in ifta(), so that the gallons bought relate to the ones taxed
        // there.
        const double mpg = truck.value(u"mpG"_s).toDouble() > 0.0 ? truck.value(u"mpG"_s).toDouble() : kDefaultMpg;
        // Every truck fills up every fourth day with what it burnt since, in a state it drove that day.
        QMap<QString, double> burnt;
        for (QDate day = today.addDays(-kDemoLogDays); day < today; day = day.addDays(1)) {
            const QList<StateMiles> legs = demoLoggedMiles(id, day);
            // Added before the test for a fill-up day, so a purchase includes the miles of its own
            // day.
            for (const StateMiles &leg : legs)
                burnt[leg.state] += leg.miles / mpg;
            // The id spreads the trucks over the days: truck 6 fills up when the day number leaves
            // 2 on division by 4. If it rests on that day, the fuel burnt stays in the sum and
            // goes into the next purchase.
            if (day.toJulianDay() % 4 != id % 4 || legs.isEmpty())
                continue;
            double gallons = 0.0;
            for (double value : burnt)
                gallons += value;
            // Starts the next interval at zero; without it each purchase would include all the
            // earlier ones. For 100 gallons burnt the purchase below is 90 gallons at 3.89, which
            // makes 350.10. It is booked in the first state of the day, wherever the fuel was
            // burnt.
            burnt.clear();
            // A little less than burnt: the carrier owes the difference.
            purchases.append({{u"truckId"_s, id}, {u"truckUnitNumber"_s, truck.value(u"unitNumber"_s)},
                              {u"unit"_s, truck.value(u"unitNumber"_s)}, {u"cardNumber"_s, card},
                              {u"invoice"_s, u"CD-%1"_s.arg(310000 + purchases.size())},
                              {u"transactionDate"_s, day.toString(Qt::ISODate) + u"T15:00:00.000Z"_s},
                              {u"state"_s, legs.first().state}, {u"city"_s, stops.value(legs.first().state)},
                              {u"locationName"_s, u"Love's Travel Stop"_s}, {u"quantity"_s, rounded(gallons * 0.9, 3)},
                              {u"fees"_s, 0.0}, {u"discount"_s, 0.0}, {u"originalDiscount"_s, 0.0},
                              {u"payToOwner"_s, false}, {u"paidByDriver"_s, false},
                              {u"item"_s, u"ULSD"_s}, {u"type"_s, u"Fuel"_s}, {u"provider"_s, u"Comdata"_s},
                              {u"providerName"_s, provider}, {u"yourUnitPrice"_s, 3.89},
                              {u"retailUnitPrice"_s, 3.89}, {u"amount"_s, rounded(gallons * 0.9 * 3.89, 2)},
                              {u"total"_s, rounded(gallons * 0.9 * 3.89, 2)}});
        }
    }
    // The cards are stored ahead of the purchases that name them by number.
    store.insertMany(*store.catalogue().find(u"fuel-cards"_s), scope, cards);
    for (const QJsonObject &purchase : purchases)
        store.create(*store.catalogue().find(u"fuel-card-transactions"_s), scope, purchase, {});
}

void IftaReportRoutes::install(Router &router)
{
    // The two reports are registered through addReport(), while the pick list goes to the router
    // directly and checks the caller's rights itself at its start.
    ReportRoutes::addReport(router, u"ifta"_s, u"ifta_report"_s, ifta);
    ReportRoutes::addReport(router, u"mileage"_s, u"mileage_report"_s, mileage);
    // Every truck of the fleet: beside the serving thread.
    router.get(u"trucks/short-list"_s, trucksShortList).offThread();
}

} // namespace standin
