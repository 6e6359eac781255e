/*
 * Saves a driver's settlement, together with that of the owner the driver is paid to, if there is
 * one. save() picks the way by the body's "type"; saveDriver() reads the driver's open items, lets
 * choose() match the ids of the body against them for each party, and finishes its checks before
 * it writes. One transaction then creates the settlements, pairs them, attaches the items and
 * clears the driver's approval. The sums are added up from the items read on the server, not taken
 * from the body.
 */
#include "server/settlements/driversettlementsave.h"

#include "server/app/servercontext.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/response.h"
#include "server/http/router.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordaccess.h"
#include "server/records/recordroutes.h"
#include "server/records/recordstore.h"
#include "server/scheduling/scheduledjobrunner.h"
#include "server/settlements/payeepreparationroutes.h"
#include "server/settlements/prepareddriver.h"
#include "server/settlements/settlementrecord.h"
#include "server/settlements/settlementrequest.h"

#include <QJsonArray>
#include <QSet>
#include <QUrlQuery>

#include <cmath>

namespace standin {

using namespace Qt::StringLiterals;
using namespace SettlementRequest;

namespace {

using Calculator = SettlementCalculator;
using Item = SettlementCalculator::DriverItem;
using ItemKind = SettlementCalculator::ItemKind;
using Sums = SettlementCalculator::PayeeSums;

qint64 idOf(const QJsonValue &value)
{
    return value.isString() ? value.toString().toLongLong() : value.toInteger();
}

// The items one settlement body lists, found among the driver's open ones, and their sums.
struct Chosen
{
    Sums sums;
    // The pointers lead into the lists of the PreparedDriver given to choose(), so that object
    // must outlive this one and its lists must stay unchanged; saveDriver() keeps it const until
    // the end.
    QList<QPair<ItemKind, const Item *>> items;
};

struct ListedKind
{
    ItemKind kind;
    const char *key;
    const char *name;
    QList<Item> Calculator::DriverPreparation::*list;
};

// Movements are not in this table because they come under two keys and are matched by seat as well
// as id.
const ListedKind kListed[] = {
    {ItemKind::Charge, "driverCharges", "charge", &Calculator::DriverPreparation::charges},
    {ItemKind::FuelCard, "fuelCardEntities", "fuel-card transaction", &Calculator::DriverPreparation::fuelCards},
    {ItemKind::MoneyCode, "moneyCodeEntities", "express code", &Calculator::DriverPreparation::moneyCodes},
    {ItemKind::Toll, "tollEntities", "toll", &Calculator::DriverPreparation::tolls},
};

// Runs once for the driver and, where there is an owner, once more for the owner's body. An id
// that is not among the open items ends the save with 409, and since nothing is written yet,
// nothing has to be undone.
Chosen choose(const PreparedDriver &prep, const QJsonObject &body, bool owner)
{
    Chosen chosen;
    const qint64 driverId = prep.driver.value(u"id"_s).toInteger();
    const auto take = [&chosen, owner](ItemKind kind, const Item &item, const QString &name, qint64 id) {
        if (item.skipped != 0)
            throw ApiError(409, u"The %1 %2 is marked as paid: it cannot be settled."_s.arg(name).arg(id));
        chosen.sums.add(kind, item, owner);
        chosen.items.append({kind, &item});
    };
    for (const bool coDriver : {false, true}) {
        for (const qint64 id : entryIds(body, coDriver ? u"movementsForCoDriver"_s : u"movementsForDriver"_s)) {
            // The id alone is not enough: id 70 under "movementsForCoDriver" matches only an item
            // whose coDriver is true. Unlike for the other kinds, the item's owner flag is not
            // compared, so the bodies of both parties may list the same movement.
            const auto found = std::find_if(prep.items.movements.cbegin(), prep.items.movements.cend(), [&](const Item &item) {
                return item.coDriver == coDriver && item.record.value(u"id"_s).toInteger() == id;
            });
            if (found == prep.items.movements.cend())
                throw ApiError(409, u"Movement %1 is no open movement of driver %2%3."_s.arg(id).arg(driverId)
                                        .arg(coDriver ? u" as co-driver"_s : QString()));
            take(ItemKind::Movement, *found, u"movement"_s, id);
        }
    }
    for (const ListedKind &listed : kListed) {
        const QString name = QLatin1String(listed.name);
        const QList<Item> &items = prep.items.*listed.list;
        for (const qint64 id : entryIds(body, QLatin1String(listed.key))) {
            const auto found = std::find_if(items.cbegin(), items.cend(), [id](const Item &item) {
                return item.record.value(u"id"_s).toInteger() == id;
            });
            if (found == items.cend())
                throw ApiError(409, u"The %1 %2 is no open item of driver %3."_s.arg(name).arg(id).arg(driverId));
            // A charge, card transaction, code or toll counts for one party only; listing it in
            // the other's body is refused, so it cannot be summed in both settlements.
            if (found->owner != owner)
                throw ApiError(409, u"The %1 %2 belongs to the %3's settlement."_s.arg(name).arg(id)
                                        .arg(found->owner ? u"owner"_s : u"driver"_s));
            take(listed.kind, *found, name, id);
        }
    }
    // The flat salary goes into the driver's own paycheck even when there is an owner, whose sums
    // stay without it.
    if (!owner)
        chosen.sums.paycheck += prep.flatSalary;
    return chosen;
}

// The array is indexed by the number of the kind, so its order must follow ItemKind; a wrong
// position would send the updates of saveDriver() to another collection.
const QString &collectionOf(ItemKind kind)
{
    static const QString names[] = {u"movements"_s, u"driver-charges"_s, u"fuel-card-transactions"_s,
                                    u"express-codes"_s, u"tolls"_s};
    return names[int(kind)];
}

Response saveDriver(RequestContext &ctx, const QJsonObject &body)
{
    const qint64 driverId = idOf(body.value(u"driverId"_s));
    if (driverId <= 0)
        throw ApiError(400, u"\"driverId\" must name a driver."_s);
    // A missing or null value becomes -1 and an explicit 0 stays 0, so PreparedDriver::read gets
    // different numbers for the two. A text such as "12" is refused.
    const auto number = [&body](const QString &key) {
        const QJsonValue value = body.value(key);
        if (value.isUndefined() || value.isNull())
            return -1.0;
        if (!value.isDouble() || !std::isfinite(value.toDouble()))
            throw ApiError(400, u"\"%1\" must be a number."_s.arg(key));
        return value.toDouble();
    };
    const PreparedDriver prep = PreparedDriver::read(ctx, driverId, body.value(u"invoicingCompanyId"_s),
                                                     body.value(u"cutoffDate"_s), true, number(u"flatPaymentRate"_s),
                                                     number(u"flatPaymentUnits"_s));
    const QDate date = SettlementRequest::dateOf(body.value(u"date"_s).toString(), u"date"_s);
    const QJsonValue paired = body.value(u"pairedSettlement"_s);
    // The body must agree with the driver's present terms both ways: an owner's part is required
    // with an owner, refused without one, and must name the present owner.
    if (prep.hasOwner() && !paired.isObject())
        throw ApiError(409, u"Driver %1 is paid to an owner: the owner's settlement (\"pairedSettlement\") is saved "
                            "with the driver's."_s.arg(driverId));
    if (!prep.hasOwner() && !paired.isUndefined() && !paired.isNull())
        throw ApiError(409, u"Driver %1 is paid to no owner: there is no owner's settlement to save."_s.arg(driverId));
    const QJsonObject ownerBody = paired.toObject();
    if (prep.hasOwner() && idOf(ownerBody.value(u"vendorId"_s)) != prep.ownerId())
        throw ApiError(409, u"Driver %1 is paid to the owner %2 now; prepare the settlement again."_s.arg(driverId)
                                .arg(prep.ownerId()));

    const Chosen driverItems = choose(prep, body, false);
    Chosen ownerItems;
    if (prep.hasOwner())
        ownerItems = choose(prep, ownerBody, true);
    // A flat salary alone is enough to go on: the settlement is then created without items.
    if (driverItems.items.isEmpty() && ownerItems.items.isEmpty() && prep.flatSalary == 0)
        throw ApiError(409, u"Driver %1 has nothing to settle: no item is left to attach."_s.arg(driverId));
    checkFigures(body, driverItems.sums, u"driver"_s);
    if (prep.hasOwner())
        checkFigures(ownerBody, ownerItems.sums, u"owner"_s);
    // A flat salary is paid once for a period.
    if (prep.flatSalary != 0) {
        if (const qint64 paid = calculator(ctx, prep.companyId, prep.cutoff)
                                    .flatSettlement(SettlementCalculator::Kind::Driver, prep.driver))
            throw ApiError(409, u"The flat salary of driver %1 up to %2 is settled already by settlement %3."_s
                                    .arg(driverId)
                                    .arg(prep.cutoff.toString(Qt::ISODate))
                                    .arg(paid));
    }

    RecordStore &store = RecordAccess::store(ctx);
    const CollectionCatalogue &catalogue = store.catalogue();
    const CollectionSchema &settlements = *catalogue.find(u"settlements"_s);
    const RecordScope scope = RecordAccess::scope(ctx);
    const qint64 jobId = scheduledJobOf(ctx);
    const ChangeAuthor author = RecordAccess::author(ctx);
    QList<QJsonObject> created;
    // All writes share this transaction, so a failing update undoes the new settlements too and no
    // item stays attached to half a save.
    store.transaction([&] {
        const auto make = [&](const Sums &sums, bool owner) {
            QJsonObject record = prep.settlement(sums, owner, date);
            // What the driver's fuel cards and tolls deduct stays as the settlement was made.
            const QJsonObject terms = SettlementRecord::keptTerms(prep.driver);
            for (auto it = terms.constBegin(); it != terms.constEnd(); ++it)
                record.insert(it.key(), it.value());
            if (jobId > 0)
                record.insert(u"scheduledJobID"_s, jobId);
            return store.create(settlements, scope, record, author);
        };
        // Neither id exists before its record is created, so pairing takes further updates: with
        // 501 for the driver and 502 for the owner, 502 is given 501 and then 501 is given 502.
        // The list keeps the updated records, so the answer is built from those that know their
        // pair.
        created.append(make(driverItems.sums, false));
        const qint64 driverSettlement = created.first().value(u"id"_s).toInteger();
        qint64 ownerSettlement = 0;
        if (prep.hasOwner()) {
            QJsonObject owner = make(ownerItems.sums, true);
            ownerSettlement = owner.value(u"id"_s).toInteger();
            created.append(store.update(settlements, scope, ownerSettlement,
                                        {{u"pairedSettlementId"_s, driverSettlement}}, author));
            created[0] = store.update(settlements, scope, driverSettlement,
                                      {{u"pairedSettlementId"_s, ownerSettlement}}, author);
        }
        // Without an owner ownerItems is empty, so the settlement id 0 is never written to an
        // item.
        const Chosen *const settled[] = {&driverItems, &ownerItems};
        for (const Chosen *chosen : settled) {
            const qint64 settlement = chosen == &ownerItems ? ownerSettlement : driverSettlement;
            for (const auto &[kind, item] : chosen->items) {
                const qint64 id = item->record.value(u"id"_s).toInteger();
                if (kind == ItemKind::Movement) {
                    // The movements join the driver's settlement; the owner's reads them through its pair.
                    if (chosen == &ownerItems)
                        continue;
                    // The seat names the field that takes the settlement id, chosen by whether the
                    // item is the co-driver's.
                    const SettlementCalculator::Seat &seat =
                        item->coDriver ? SettlementCalculator::coDriverSeat() : SettlementCalculator::driverSeat();
                    // The leg keeps what it pays now, whatever the driver's pay becomes.
                    store.update(*catalogue.find(collectionOf(kind)), scope, id,
                                 {{seat.settlement, driverSettlement},
                                  {SettlementRecord::settledPayKey(item->coDriver),
                                   SettlementRecord::settledPay(prep.driver, *item)}},
                                 author);
                    continue;
                }
                store.update(*catalogue.find(collectionOf(kind)), scope, id, {{u"settlementId"_s, settlement}}, author);
            }
        }
        // The approval is cleared inside the transaction, so a failed save leaves it as it was.
        store.update(*catalogue.find(u"drivers"_s), scope, driverId, {{u"settlementApproved"_s, false}}, author);
    });
    return answerSaved(ctx, created);
}

Response save(RequestContext &ctx)
{
    const QJsonObject body = ctx.jsonObject();
    // The types are compared exactly, so "driver" in lower case or a body without a type takes the
    // general path at the end.
    const QString type = body.value(u"type"_s).toString();
    if (type == QLatin1String("Driver"))
        return saveDriver(ctx, body);
    if (type == QLatin1String("Owner"))
        throw ApiError(400, u"An owner's settlement is saved inside its driver's, as \"pairedSettlement\"."_s);
    if (type == QLatin1String("Carrier") || type == QLatin1String("Staff"))
        return PayeePreparationRoutes::save(ctx, body);
    // A record without a payee type: the collection's own POST.
    ctx.params.insert(u"c"_s, u"settlements"_s);
    return RecordRoutes::create(ctx, RecordRoutes::topTarget(ctx));
}

} // namespace

// The wrapper stands around the dispatcher, so every kind of settlement goes through it, not just
// a driver's.
void DriverSettlementSave::install(Router &router)
{
    router.post(u"settlements"_s, RecordAccess::idempotent(save));
}

} // namespace standin
