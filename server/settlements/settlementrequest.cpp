/*
 * Turns the loosely typed parts of a settlement request into checked values, and builds the reply
 * for settlements that were just saved. Bad input ends in a thrown ApiError, so a value that is
 * returned has passed its checks. The functions keep no state of their own: tenant, store and
 * settings are reached through the RequestContext. A preparation runs companyOf and dateOf first
 * and hands their results to calculator, which adds the company's switches. For a save,
 * checkFigures compares the body with the calculated sums, while answerSaved expects settlements
 * that already exist.
 */
#include "server/settlements/settlementrequest.h"

#include "server/app/servercontext.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/scheduling/scheduledjobrunner.h"
#include "server/http/response.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"
#include "server/settings/companysettings.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUrlQuery>

#include <cmath>

namespace standin::SettlementRequest {

using namespace Qt::StringLiterals;

namespace {

// Text that is no number and a fraction such as 1.5 both come out as 0, so a caller has to test
// the result for being positive.
qint64 idOf(const QJsonValue &value)
{
    return value.isString() ? value.toString().toLongLong() : value.toInteger();
}

} // namespace

void requireRight(RequestContext &ctx)
{
    RightsGuard::requireKey(ctx.session, u"settlements"_s, u"make settlements"_s);
}

RecordScope fullScope(RequestContext &ctx)
{
    RecordScope scope = RecordAccess::scope(ctx);
    scope.holds = {};
    scope.mayView = {};
    return scope;
}

bool setting(RequestContext &ctx, const QString &name, qint64 companyId)
{
    QString own, fallback;
    bool hasOwn = false;
    for (const QJsonValue &entry : ctx.server.settings->config(ctx.session.tenant)) {
        const QJsonObject row = entry.toObject();
        if (row.value(u"name"_s).toString() != name)
            continue;
        const QJsonValue value = row.value(u"value"_s);
        // A boolean becomes "1" or "0" because the numeric test at the end would read the word
        // "true" as 0.
        const QString text = value.isBool() ? (value.toBool() ? u"1"_s : u"0"_s) : value.toVariant().toString();
        const qint64 company = row.value(u"companyId"_s).toInteger();
        // The company's own row wins even when it switches the flag off: its "0" against company
        // 0's "1" gives false. For companyId 0 this branch is skipped and the fallback decides.
        // Rows may come in any order; of repeated ones the last stands.
        if (company == companyId && companyId != 0) {
            own = text;
            hasOwn = true;
        } else if (company == 0) {
            fallback = text;
        }
    }
    // As the preferences page reads a flag: set only as a non-zero number.
    return (hasOwn ? own : fallback).trimmed().toInt() != 0;
}

qint64 companyOf(RequestContext &ctx, const QJsonValue &value, const QString &key)
{
    qint64 id = 0;
    bool ok = true;
    if (value.isString()) {
        const QString text = value.toString().trimmed();
        // Blank text means no particular company, just as null or a missing key does, and skips
        // the lookup below.
        id = text.isEmpty() ? 0 : text.toLongLong(&ok);
    } else if (value.isDouble()) {
        id = value.toInteger();
        // toInteger gives 0 for a fraction, so without this comparison 2.5 would pass as 0 and
        // select any company.
        ok = double(id) == value.toDouble();
    } else if (!value.isNull() && !value.isUndefined()) {
        ok = false;
    }
    if (!ok || id < 0)
        throw ApiError(400, u"\"%1\" must be a company id."_s.arg(key));
    const RecordStore &store = RecordAccess::store(ctx);
    if (id != 0 && !store.exists(*store.catalogue().find(u"companies"_s), RecordAccess::scope(ctx), id))
        throw ApiError(400, u"Company %1 is no invoicing company of this tenant."_s.arg(id));
    return id;
}

QDate dateOf(const QString &text, const QString &key)
{
    // A well-formed date that does not exist, such as 2023-02-30, is refused too, as is the empty
    // text a missing value turns into.
    const QDate date = QDate::fromString(text, u"yyyy-MM-dd"_s);
    if (!date.isValid())
        throw ApiError(400, u"\"%1\" must be a date (yyyy-MM-dd)."_s.arg(key));
    return date;
}

SettlementCalculator::FuelTerms fuelTerms(RequestContext &ctx, qint64 companyId)
{
    return {setting(ctx, u"SettlementsNotIncludeFuelFees"_s, companyId),
            setting(ctx, u"SettlementsFuelWithoutDiscount"_s, companyId)};
}

SettlementCalculator calculator(RequestContext &ctx, qint64 companyId, QDate cutoff)
{
    return SettlementCalculator(RecordAccess::store(ctx), fullScope(ctx), companyId, cutoff,
                                setting(ctx, u"SettlementsIncludeDelivered"_s, companyId),
                                setting(ctx, u"SettlementsIncludeHold"_s, companyId), fuelTerms(ctx, companyId));
}

QList<qint64> bodyIds(const QJsonObject &body)
{
    const QJsonValue value = body.value(u"ids"_s);
    if (!value.isArray())
        throw ApiError(400, u"\"ids\" must be an array of ids."_s);
    QList<qint64> ids;
    for (const QJsonValue &entry : value.toArray()) {
        bool ok = false;
        qint64 id = 0;
        if (entry.isString()) {
            id = entry.toString().toLongLong(&ok);
        } else if (entry.isDouble()) {
            id = entry.toInteger();
            ok = double(id) == entry.toDouble();
        }
        if (!ok || id <= 0)
            throw ApiError(400, u"\"ids\" must hold positive whole numbers only."_s);
        // Repeats are dropped after conversion, so [7, "7", 3] gives 7 and 3, in order of first
        // appearance. An empty array is accepted and gives an empty list.
        if (!ids.contains(id))
            ids.append(id);
    }
    return ids;
}

QJsonValue money(qint64 cents)
{
    return double(cents) / 100.0;
}

QJsonObject vendorOf(RequestContext &ctx, qint64 vendorId, const QString &key)
{
    // bankData reads this empty object as "no vendor" and falls back to the payee.
    if (vendorId <= 0)
        return {};
    const RecordStore &store = RecordAccess::store(ctx);
    const std::optional<QJsonObject> vendor = store.read(*store.catalogue().find(u"vendors"_s), fullScope(ctx), vendorId);
    if (!vendor)
        throw ApiError(400, u"\"%1\" must name a vendor of this tenant."_s.arg(key));
    return *vendor;
}

QJsonObject bankData(const QJsonObject &vendor, const QJsonObject &payee)
{
    // The source is chosen as a whole: a vendor without a routing number gives an empty text, not
    // the payee's number, so the numbers of two parties are not mixed in one entry.
    const QJsonObject &from = vendor.isEmpty() ? payee : vendor;
    return {{u"routingNumber"_s, from.value(u"routing"_s).toString()},
            {u"accountNumber"_s, from.value(u"accountNumber"_s).toString()}};
}

QString vendorName(const QJsonObject &vendor)
{
    const QString name = vendor.value(u"name"_s).toString();
    return name.isEmpty() ? vendor.value(u"vendorName"_s).toString() : name;
}

QList<qint64> entryIds(const QJsonObject &body, const QString &key)
{
    const QJsonValue value = body.value(key);
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isArray())
        throw ApiError(400, u"\"%1\" must be an array of {\"id\"}."_s.arg(key));
    QList<qint64> ids;
    for (const QJsonValue &entry : value.toArray()) {
        const QJsonValue id = entry.toObject().value(u"id"_s);
        // Any text passes as whole here; idOf turns a non-numeric one into 0, which the next test
        // refuses.
        const bool whole = id.isDouble() ? id.toDouble() == double(id.toInteger()) : id.isString();
        if (!entry.isObject() || !whole || idOf(id) <= 0)
            throw ApiError(400, u"Each entry of \"%1\" must be {\"id\": an item id}."_s.arg(key));
        if (!ids.contains(idOf(id)))
            ids.append(idOf(id));
    }
    return ids;
}

void checkFigures(const QJsonObject &body, const SettlementCalculator::PayeeSums &sums, const QString &who)
{
    const std::pair<const char *, qint64> figures[] = {
        {"paycheck", sums.paycheck},
        {"driverChargesDeductions", sums.deductions},
        {"driverChargesReimbursements", sums.reimbursements},
        {"driverChargesEarnings", sums.earnings},
        {"fuelCards", sums.fuelCards},
        {"moneyCodes", sums.moneyCodes},
        {"tolls", sums.tolls},
        {"total", sums.total()},
    };
    // Carriers' and staff settlements hold no fuel cards, express codes or tolls.
    const auto optional = [](const char *key) {
        return qstrcmp(key, "fuelCards") == 0 || qstrcmp(key, "moneyCodes") == 0 || qstrcmp(key, "tolls") == 0;
    };
    for (const auto &[key, cents] : figures) {
        const QJsonValue value = body.value(QLatin1String(key));
        // One of these three may be left out only while the items come to 0 for it. If the items
        // do hold tolls, a body without "tolls" goes on to the number test and gets a 400.
        if (value.isUndefined() && cents == 0 && optional(key))
            continue;
        if (!value.isDouble() || !std::isfinite(value.toDouble()))
            throw ApiError(400, u"\"%1\" of the %2's settlement must be a number."_s.arg(QLatin1String(key), who));
        // The comparison is made in whole cents. With items of 10000 cents, a body giving 100.01
        // is one cent off and passes, while 100.02 is two off and is refused.
        if (std::llabs(SettlementCalculator::cents(value.toDouble()) - cents) > 1)
            throw ApiError(409, u"The %1's settlement gives \"%2\" as %3, but its items come to %4."_s
                                    .arg(who, QLatin1String(key))
                                    .arg(value.toDouble(), 0, 'f', 2)
                                    .arg(double(cents) / 100.0, 0, 'f', 2));
    }
}

qint64 scheduledJobOf(RequestContext &ctx)
{
    const QUrlQuery query = ctx.request.query();
    if (!query.hasQueryItem(u"jobId"_s))
        return 0;
    const RecordStore &store = RecordAccess::store(ctx);
    // An empty or non-numeric value converts to 0 and is refused, so a returned 0 means that the
    // query had no "jobId".
    const qint64 jobId = query.queryItemValue(u"jobId"_s).toLongLong();
    if (jobId <= 0 || !store.exists(*store.catalogue().find(u"scheduled-jobs"_s), RecordAccess::scope(ctx), jobId))
        throw ApiError(400, u"\"jobId\" must name a scheduled job of this tenant."_s);
    return jobId;
}

// Needs at least one settlement in created, since the first one forms the answer. The changed hook
// has run for all of them before any mail goes out.
Response answerSaved(RequestContext &ctx, const QList<QJsonObject> &created)
{
    const RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &settlements = *store.catalogue().find(u"settlements"_s);
    const RecordScope scope = RecordAccess::scope(ctx);
    const ChangeAuthor author = RecordAccess::author(ctx);
    const QUrlQuery query = ctx.request.query();
    // Each settlement joins the job that sends it.
    if (const auto &changed = settlements.changedHook()) {
        for (const QJsonObject &settlement : std::as_const(created))
            changed(ctx, {}, settlement);
    }
    QJsonObject answer = created.first();
    if (created.size() > 1)
        answer.insert(u"pairedSettlement"_s, created.at(1));
    if (query.queryItemValue(u"sendImmediately"_s) == QLatin1String("1")) {
        QJsonArray failures;
        for (const QJsonObject &settlement : std::as_const(created)) {
            // A failed mail does not stop the loop or turn the reply into an error: the
            // settlements stay saved, and the failure text travels in "sendErrors", which is
            // absent when every mail succeeded.
            const QString failure =
                ScheduledJobRunner::mailSettlement(ctx.server, scope, settlement, scope.now, author);
            if (!failure.isEmpty())
                failures.append(failure);
        }
        if (!failures.isEmpty())
            answer.insert(u"sendErrors"_s, failures);
    }
    return Response::json(answer);
}


} // namespace standin::SettlementRequest
