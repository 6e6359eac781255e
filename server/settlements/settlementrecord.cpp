/*
 * Works out what a saved settlement holds and pays, and moves single items into or out of it. An
 * item belongs to a settlement through a field on the item itself, so the held items are found by
 * searching each collection for the settlement's id. The payee, derived from the settlement's own
 * fields, decides which collections and which holding field apply. Totals, order rows and document
 * lines all start from that same list of items, and a driver's leg is valued at the pay frozen on
 * it when it was settled. Attaching or freeing an item does not touch the settlement's stored
 * totals; recompute brings them up to date and must run afterwards.
 */
#include "server/settlements/settlementrecord.h"

#include "server/filters/storedtime.h"
#include "server/http/apierror.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordstore.h"

#include <QDate>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

using Calculator = SettlementCalculator;
using Kind = SettlementRecord::Kind;
using Payee = SettlementRecord::Payee;

// Ids may be stored as numbers or as strings, so "12" and 12 both give 12. Null, a missing value
// and text that is no number give 0, which the callers treat as no id.
qint64 idOf(const QJsonValue &value)
{
    return value.isString() ? value.toString().toLongLong() : value.toInteger();
}

// Reads amounts stored as a number or as a string. Anything unreadable, and also NaN or infinity,
// becomes 0, so one bad field cannot spoil a whole sum.
double number(const QJsonValue &value)
{
    const double n = value.isString() ? value.toString().toDouble() : value.toDouble();
    return std::isfinite(n) ? n : 0.0;
}

// The collection names come from this code and not from the request, so a missing one is answered
// as a server error. Callers get a reference and need no check of their own.
const CollectionSchema &schemaOf(const RecordStore &store, const QString &path)
{
    const CollectionSchema *schema = store.catalogue().find(path);
    if (!schema)
        throw ApiError(500, u"The collection \"%1\" is not declared."_s.arg(path));
    return *schema;
}

// The calculator's item kind of a settlement's item kind.
Calculator::ItemKind calculatorKind(Kind kind)
{
    // Without a default case a compiler can warn when a new kind is not handled here. The return
    // after the switch is reached only by a value outside the enum.
    switch (kind) {
    case Kind::Movement: return Calculator::ItemKind::Movement;
    case Kind::Charge: return Calculator::ItemKind::Charge;
    case Kind::FuelCard: return Calculator::ItemKind::FuelCard;
    case Kind::MoneyCode: return Calculator::ItemKind::MoneyCode;
    case Kind::Toll: return Calculator::ItemKind::Toll;
    }
    return Calculator::ItemKind::Charge;
}

// The field of an item that names the settlement holding it.
QString holdingKey(Kind kind, Payee payee, bool coDriver)
{
    // A movement has up to three holding fields: for the driver, the co-driver and the carrier.
    // Each can therefore settle the same leg independently. Other kinds have the single field,
    // whatever `coDriver` says.
    if (kind == Kind::Movement && payee == Payee::Carrier)
        return u"carrierSettlementId"_s;
    if (kind == Kind::Movement && coDriver)
        return Calculator::coDriverSeat().settlement;
    return u"settlementId"_s;
}

// The field of an item that names its payee (a carrier's movement names it through its order).
QString payeeKey(Payee payee)
{
    // An owner's settlement names the driver whose items it covers, so Owner shares the default
    // with Driver.
    switch (payee) {
    case Payee::Carrier: return u"carrierId"_s;
    case Payee::Staff: return u"userId"_s;
    default: return u"driverId"_s;
    }
}

// These names go into error messages, one of which appends an "s", so they have to be singular
// nouns.
const char *kindName(Kind kind)
{
    switch (kind) {
    case Kind::Movement: return "movement";
    case Kind::Charge: return "charge";
    case Kind::FuelCard: return "fuel-card transaction";
    case Kind::MoneyCode: return "express code";
    case Kind::Toll: return "toll";
    }
    return "item";
}

// The driver's settings a settlement keeps as it was made with them: what his fuel
// cards and tolls deduct.
const QStringList kKeptTerms{u"fuelCardDeducted"_s, u"deductTolls"_s};

// The settlement's driver as the settlement sees him: his record with the settings it keeps.
std::optional<QJsonObject> driverOf(const RecordStore &store, const RecordScope &scope, const QJsonObject &settlement)
{
    // The result is empty when the settlement names no driver or his record cannot be read.
    // Callers go on with an empty object in that case.
    const qint64 id = idOf(settlement.value(u"driverId"_s));
    std::optional<QJsonObject> driver = id > 0 ? store.read(schemaOf(store, u"drivers"_s), scope, id) : std::nullopt;
    for (const QString &key : kKeptTerms) {
        const QJsonValue kept = settlement.value(key);
        // Changes only the copy in memory, never the driver's record. A setting the settlement
        // does not keep leaves the driver's present one in place.
        if (driver && !kept.isUndefined() && !kept.isNull())
            driver->insert(key, kept);
    }
    return driver;
}

// What an item adds to a driver's (or owner's) settlement: a held leg what it was
// settled at, when it keeps that.
Calculator::DriverItem heldItem(Kind kind, const QJsonObject &driver, const QJsonObject &record, bool coDriver,
                                const SettlementCalculator::FuelTerms &fuelTerms)
{
    // The calculator first values the item by the driver's present terms. For a leg with frozen
    // pay both amounts are then replaced, so a later raise does not alter a settled leg. Fuel
    // cards, codes, tolls and charges have no frozen pay and return early.
    Calculator::DriverItem item = Calculator::driverItem(calculatorKind(kind), driver, record, coDriver, fuelTerms);
    if (kind != Kind::Movement)
        return item;
    const QJsonObject settled = record.value(SettlementRecord::settledPayKey(coDriver)).toObject();
    if (!settled.isEmpty()) {
        item.amount = Calculator::cents(number(settled.value(u"pay"_s)));
        item.ownerShare = Calculator::cents(number(settled.value(u"ownerShare"_s)));
    }
    return item;
}

// The fuel terms the settlement was made with: a later change of the company's
// switches leaves what it charged.
SettlementCalculator::FuelTerms fuelTermsOf(const QJsonObject &settlement)
{
    return {settlement.value(u"fuelWithoutFees"_s).toBool(), settlement.value(u"fuelWithoutDiscount"_s).toBool()};
}

} // namespace

// A setting that the driver lacks is written out as "Driver" instead of being left open, so the
// settlement keeps a definite value even if the driver is given another one later.
QJsonObject SettlementRecord::keptTerms(const QJsonObject &driver)
{
    QJsonObject terms;
    for (const QString &key : kKeptTerms) {
        const QJsonValue value = driver.value(key);
        terms.insert(key, value.isUndefined() || value.isNull() ? QJsonValue(u"Driver"_s) : value);
    }
    return terms;
}

// The two seats of a team's leg freeze their pay under separate keys, since each may be settled at
// another time and by another pay method.
QString SettlementRecord::settledPayKey(bool coDriver)
{
    return coDriver ? u"coDriverSettledPay"_s : u"settledPay"_s;
}

// Amounts are counted in whole cents but stored in units of money: a leg of 125050 cents is kept
// as 1250.5, and heldItem turns it back into 125050. The pay method is kept along with them so
// that orderRows can name the one that applied.
QJsonObject SettlementRecord::settledPay(const QJsonObject &driver, const Calculator::DriverItem &leg)
{
    return {{u"payMethod"_s, driver.value(u"payMethod"_s)},
            {u"payValue"_s, number(driver.value(u"payValue"_s))},
            {u"pay"_s, double(leg.amount) / 100.0},
            {u"ownerShare"_s, double(leg.ownerShare) / 100.0}};
}

// The segments are not the collection names: "money-codes" stands for the collection
// "express-codes", for example, and "charges" for a collection that depends on the payee. The
// match is case-sensitive, and an unknown segment gives no kind.
std::optional<SettlementRecord::Kind> SettlementRecord::kindOf(const QString &segment)
{
    static const QList<QPair<QString, Kind>> kinds{{u"movements"_s, Kind::Movement},
                                                   {u"charges"_s, Kind::Charge},
                                                   {u"fuel-card-transactions"_s, Kind::FuelCard},
                                                   {u"money-codes"_s, Kind::MoneyCode},
                                                   {u"tolls"_s, Kind::Toll}};
    for (const auto &[name, kind] : kinds) {
        if (name == segment)
            return kind;
    }
    return std::nullopt;
}

SettlementRecord::Payee SettlementRecord::payeeOf(const QJsonObject &settlement)
{
    // The order of the checks matters. An owner's settlement also has a driver's id and is told
    // apart only by its type, and a settlement that names a driver counts as his even if it has a
    // carrier or a user as well.
    const bool driver = idOf(settlement.value(u"driverId"_s)) > 0;
    if (driver && settlement.value(u"type"_s).toString() == QLatin1String("Owner"))
        return Payee::Owner;
    if (driver)
        return Payee::Driver;
    if (idOf(settlement.value(u"carrierId"_s)) > 0)
        return Payee::Carrier;
    if (idOf(settlement.value(u"userId"_s)) > 0)
        return Payee::Staff;
    return Payee::None;
}

QString SettlementRecord::collectionOf(Kind kind, Payee payee)
{
    // An empty result means that this payee cannot have items of the kind, such as tolls for a
    // carrier. items() skips these combinations and attach() refuses them.
    switch (payee) {
    case Payee::Driver:
    case Payee::Owner:
        switch (kind) {
        case Kind::Movement: return u"movements"_s;
        case Kind::Charge: return u"driver-charges"_s;
        case Kind::FuelCard: return u"fuel-card-transactions"_s;
        case Kind::MoneyCode: return u"express-codes"_s;
        case Kind::Toll: return u"tolls"_s;
        }
        break;
    case Payee::Carrier:
        if (kind == Kind::Movement)
            return u"movements"_s;
        if (kind == Kind::Charge)
            return u"carrier-charges"_s;
        break;
    case Payee::Staff:
        if (kind == Kind::Charge)
            return u"user-charges"_s;
        break;
    case Payee::None:
        break;
    }
    return {};
}

// A leg has no separate holding field for the owner, so the owner's settlement looks at its pair's
// legs. If owner's settlement 41 is paired with driver's settlement 40, its movements are those
// held by 40. Without a pair the result is 0.
qint64 SettlementRecord::movementHolder(const QJsonObject &settlement)
{
    return payeeOf(settlement) == Payee::Owner ? idOf(settlement.value(u"pairedSettlementId"_s))
                                               : idOf(settlement.value(u"id"_s));
}

QList<SettlementRecord::Item> SettlementRecord::items(const RecordStore &store, const RecordScope &scope,
                                                      const QJsonObject &settlement)
{
    const Payee payee = payeeOf(settlement);
    const qint64 id = idOf(settlement.value(u"id"_s));
    QList<Item> held;
    if (payee == Payee::None || id <= 0)
        return held;
    // The check on the holder keeps an owner's settlement without a pair from searching for id 0.
    const auto take = [&](Kind kind, qint64 holder, bool coDriver) {
        const QString collection = collectionOf(kind, payee);
        if (collection.isEmpty() || holder <= 0)
            return;
        for (const QJsonObject &record :
             store.readByKey(schemaOf(store, collection), scope, holdingKey(kind, payee, coDriver), {holder}))
            held.append({kind, record, coDriver});
    };
    // Movements come first, the driver's seats before the co-driver's, then the other kinds.
    // lines() keeps this order for the document. Both seats are searched because a driver may have
    // driven some legs as the second man, and those name the settlement in another field.
    take(Kind::Movement, movementHolder(settlement), false);
    if (payee == Payee::Driver || payee == Payee::Owner)
        take(Kind::Movement, movementHolder(settlement), true);
    // These kinds are looked up by the settlement's own id, for an owner too; only movements are
    // shared with the pair.
    for (const Kind kind : {Kind::Charge, Kind::FuelCard, Kind::MoneyCode, Kind::Toll})
        take(kind, id, false);
    return held;
}

QJsonObject SettlementRecord::figures(const RecordStore &store, const RecordScope &scope, const QJsonObject &settlement)
{
    const Payee payee = payeeOf(settlement);
    const bool owner = payee == Payee::Owner;
    const QJsonObject driver = driverOf(store, scope, settlement).value_or(QJsonObject());
    Calculator::PayeeSums sums;
    for (const Item &item : items(store, scope, settlement)) {
        Calculator::DriverItem counted;
        if (payee == Payee::Driver || payee == Payee::Owner) {
            // The settlement's own fuel terms are used, not the company's present ones, so working
            // the sums out again later gives the same charge.
            counted = heldItem(item.kind, driver, item.record, item.coDriver, fuelTermsOf(settlement));
        } else {
            // Carriers and staff bypass the driver's pay rules. A carrier's leg counts at its
            // stored "payUnit", converted to cents, and a charge at what the calculator makes of
            // it.
            counted.record = item.record;
            counted.amount = item.kind == Kind::Movement ? Calculator::cents(number(item.record.value(u"payUnit"_s)))
                                                         : Calculator::chargeAmount(item.record);
        }
        sums.add(calculatorKind(item.kind), counted, owner);
    }
    // The flat salary is added to what the legs have earned, while for staff the stored paycheck
    // replaces the sum. An owner gets neither, so a flat salary is paid once and not also on the
    // paired settlement.
    if (payee == Payee::Driver) {
        // The flat salary is paid by the pay method the settlement was made with.
        QJsonObject paid = driver;
        // The pay method is changed on a copy and only for the flat salary; the legs were valued
        // above with the driver's own record.
        if (!settlement.value(u"payMethod"_s).toString().isEmpty())
            paid.insert(u"payMethod"_s, settlement.value(u"payMethod"_s));
        sums.paycheck += Calculator::flatSalary(paid, number(settlement.value(u"flatPaymentRate"_s)),
                                                number(settlement.value(u"flatPaymentUnits"_s)));
    } else if (payee == Payee::Staff) {
        // A staff user's paycheck is the flat payment the settlement was made with, or the one entered since.
        sums.paycheck = Calculator::cents(number(settlement.value(u"paycheck"_s)));
    }
    return sums.record();
}

QJsonObject SettlementRecord::recompute(const RecordStore &store, const RecordScope &scope, qint64 id,
                                        const ChangeAuthor &author)
{
    // Runs in three steps: freeze the pay of legs that have none yet, fill in missing deduction
    // settings, then compare the sums with the stored ones. The legs have to come first, because
    // figures() reads the items again and should find the frozen pay.
    const CollectionSchema &settlements = schemaOf(store, u"settlements"_s);
    const std::optional<QJsonObject> settlement = store.read(settlements, scope, id);
    // An unknown settlement gives an empty object instead of an error, so the caller has to check
    // for it.
    if (!settlement)
        return {};
    const Payee payee = payeeOf(*settlement);
    if (payee == Payee::Driver || payee == Payee::Owner) {
        const QJsonObject driver = driverOf(store, scope, *settlement).value_or(QJsonObject());
        const CollectionSchema &movements = schemaOf(store, u"movements"_s);
        for (const Item &item : items(store, scope, *settlement)) {
            const QString key = settledPayKey(item.coDriver);
            // Pay that is already frozen is left alone, so repeating this does not revalue a leg
            // after the driver's terms have changed.
            if (item.kind != Kind::Movement || item.record.value(key).isObject())
                continue;
            const Calculator::DriverItem leg =
                Calculator::driverItem(Calculator::ItemKind::Movement, driver, item.record, item.coDriver);
            store.update(movements, scope, idOf(item.record.value(u"id"_s)), {{key, settledPay(driver, leg)}}, author);
        }
    }
    QJsonObject changes;
    // A settlement made before it kept its driver's deduction settings keeps those he has now.
    if (const std::optional<QJsonObject> driver = driverOf(store, scope, *settlement)) {
        const QJsonObject terms = keptTerms(*driver);
        // Settings that the settlement already has are skipped, so a later change to the driver
        // does not reach it.
        for (auto it = terms.constBegin(); it != terms.constEnd(); ++it) {
            if (settlement->value(it.key()).isUndefined() || settlement->value(it.key()).isNull())
                changes.insert(it.key(), it.value());
        }
    }
    // figures() still gets the settlement without the settings just collected. For those it falls
    // back on the driver's present ones, which are the source of the collected values too.
    const QJsonObject worked = figures(store, scope, *settlement);
    for (auto it = worked.constBegin(); it != worked.constEnd(); ++it) {
        if (settlement->value(it.key()) != it.value())
            changes.insert(it.key(), it.value());
    }
    // Only fields that differ are written, and when nothing differs there is no update at all, so
    // repeating the call on an unchanged settlement writes nothing to it.
    return changes.isEmpty() ? *settlement : store.update(settlements, scope, id, changes, author);
}

void SettlementRecord::attach(const RecordStore &store, const RecordScope &scope, const QJsonObject &settlement,
                              Kind kind, qint64 itemId, bool attached, const ChangeAuthor &author)
{
    // Checks in turn that the payee can have such an item, that the item exists, that it belongs
    // to the payee and that no other settlement holds it. Only then is the item written, and for a
    // carrier's leg its order as well.
    const Payee payee = payeeOf(settlement);
    const QString collection = collectionOf(kind, payee);
    const QString name = QLatin1String(kindName(kind));
    const qint64 id = idOf(settlement.value(u"id"_s));
    if (collection.isEmpty())
        throw ApiError(400, u"This settlement takes no %1s."_s.arg(name));
    const CollectionSchema &schema = schemaOf(store, collection);
    const std::optional<QJsonObject> item = store.read(schema, scope, itemId);
    if (!item)
        throw ApiError(404, u"There is no %1 %2."_s.arg(name).arg(itemId));

    // Whose item it is, and so which field holds the settlement.
    const qint64 payeeId = idOf(settlement.value(payeeKey(payee)));
    bool coDriver = false;
    bool ownedByPayee = false;
    qint64 orderId = 0;
    // `orderId` is set only in this branch. A value above 0 later signals that the order's own
    // field has to follow the leg.
    if (kind == Kind::Movement && payee == Payee::Carrier) {
        orderId = idOf(item->value(u"orderId"_s));
        const std::optional<QJsonObject> order =
            orderId > 0 ? store.read(schemaOf(store, u"orders"_s), scope, orderId) : std::nullopt;
        ownedByPayee = order && idOf(order->value(u"carrierId"_s)) == payeeId;
    } else if (kind == Kind::Movement) {
        // The driver's seat is tried first; the co-driver's is used only when the payee is not the
        // driver. With driver 5 and co-driver 9, a settlement for 9 therefore writes the
        // co-driver's fields and leaves those of 5 alone.
        ownedByPayee = idOf(item->value(u"driverId"_s)) == payeeId;
        coDriver = !ownedByPayee && idOf(item->value(u"coDriverId"_s)) == payeeId;
        ownedByPayee = ownedByPayee || coDriver;
    } else {
        ownedByPayee = idOf(item->value(payeeKey(payee))) == payeeId;
    }
    if (!ownedByPayee)
        throw ApiError(409, u"The %1 %2 is not an item of this settlement's payee."_s.arg(name).arg(itemId));

    // An owner's settlement keeps its movements on its pair, the driver's settlement.
    const qint64 holder = kind == Kind::Movement ? movementHolder(settlement) : id;
    // Can arise for an owner's settlement without a pair. Writing 0 as the holder would leave the
    // leg looking free.
    if (holder <= 0)
        throw ApiError(409, u"This owner's settlement has no driver's settlement to hold its movements."_s);
    const QString key = holdingKey(kind, payee, coDriver);
    const qint64 current = idOf(item->value(key));
    // Taking over an item from another settlement is refused; it has to be freed there first. For
    // holder 40, a current value of 0 or 40 passes and 38 is a conflict.
    if (attached && current != 0 && current != holder)
        throw ApiError(409, u"The %1 %2 is held by settlement %3."_s.arg(name).arg(itemId).arg(current));
    if (!attached && current != holder)
        throw ApiError(409, u"The %1 %2 is not held by this settlement."_s.arg(name).arg(itemId));
    // Attaching the same item twice ends here, before its pay would be frozen anew with the
    // driver's present terms.
    if (attached && current == holder)
        return;
    // Freeing writes null into the field, which idOf reads as 0, so the item counts as unheld
    // again.
    QJsonObject changes{{key, attached ? QJsonValue(holder) : QJsonValue()}};
    // A driver's leg keeps what it pays as it is settled; freed, it is paid as the driver is then.
    if (kind == Kind::Movement && payee != Payee::Carrier) {
        // Holder and pay go into the same update, so a held leg is not stored without its amount.
        // A carrier's leg is left out because it counts at its stored "payUnit".
        const QJsonObject driver = driverOf(store, scope, settlement).value_or(QJsonObject());
        changes.insert(settledPayKey(coDriver),
                       attached ? QJsonValue(settledPay(driver, Calculator::driverItem(Calculator::ItemKind::Movement,
                                                                                      driver, *item, coDriver)))
                                : QJsonValue());
    }
    store.update(schema, scope, itemId, changes, author);

    // A carrier is paid per order: the order is settled while one of its legs is.
    if (orderId > 0) {
        const CollectionSchema &orders = schemaOf(store, u"orders"_s);
        // The leg was updated before this, so when one is freed the search no longer finds it
        // under the settlement. If legs 1 and 2 of an order are both held by settlement 40,
        // freeing leg 1 leaves the order at 40, and freeing leg 2 as well sets its field to null.
        bool held = attached;
        if (!attached) {
            for (const QJsonObject &leg : store.readByKey(schema, scope, u"orderId"_s, {orderId}))
                held = held || idOf(leg.value(key)) == holder;
        }
        store.update(orders, scope, orderId, {{u"carrierSettlementId"_s, held ? QJsonValue(holder) : QJsonValue()}},
                     author);
    }
}

void SettlementRecord::freeItems(const RecordStore &store, const RecordScope &scope, const QJsonObject &settlement,
                                 const ChangeAuthor &author)
{
    // Each item goes through attach(), so its checks, the clearing of frozen pay and the update of
    // a carrier's order apply here too. The list is read before the first item is freed and does
    // not shrink during the loop.
    const Payee payee = payeeOf(settlement);
    // An owner's settlement frees nothing of its pair's.
    for (const Item &item : items(store, scope, settlement)) {
        if (item.kind == Kind::Movement && payee == Payee::Owner)
            continue;
        attach(store, scope, settlement, item.kind, idOf(item.record.value(u"id"_s)), false, author);
    }
}

QList<QJsonObject> SettlementRecord::orderRows(const RecordStore &store, const RecordScope &scope,
                                               const QJsonObject &settlement, bool ownerShare, qint64 driverId)
{
    // Carriers and staff have no rows here and get an empty list. For an owner the rows are the
    // legs of the paired settlement, and `ownerShare` picks which of the two amounts is shown.
    const Payee payee = payeeOf(settlement);
    QList<QJsonObject> rows;
    if (payee != Payee::Driver && payee != Payee::Owner)
        return rows;
    const QJsonObject driver = driverOf(store, scope, settlement).value_or(QJsonObject());
    const CollectionSchema &orders = schemaOf(store, u"orders"_s);
    for (const Item &item : items(store, scope, settlement)) {
        if (item.kind != Kind::Movement)
            continue;
        const QJsonObject &leg = item.record;
        // A team's leg lists the seat of the driver asked for; a leg without a driver lists as it is.
        const qint64 seatDriver = idOf(leg.value(item.coDriver ? u"coDriverId"_s : u"driverId"_s));
        // With a driver given, only the seats he holds are listed. A seat without a driver has id
        // 0 and passes the filter, and a `driverId` of 0 lists every leg.
        if (driverId > 0 && seatDriver > 0 && seatDriver != driverId)
            continue;
        const qint64 orderId = idOf(leg.value(u"orderId"_s));
        const QJsonObject order =
            orderId > 0 ? store.read(orders, scope, orderId).value_or(QJsonObject()) : QJsonObject();
        const Calculator::DriverItem pay = heldItem(Kind::Movement, driver, leg, item.coDriver, fuelTermsOf(settlement));
        // The method frozen with the leg is shown in preference to the driver's present one, so
        // that it matches the amount beside it. Legs without frozen pay show the present one.
        const QJsonValue settledMethod = leg.value(settledPayKey(item.coDriver)).toObject().value(u"payMethod"_s);
        const QString loadNumber = leg.value(u"loadNumber"_s).toString();
        QString company = order.value(u"invoicingCompanyName"_s).toString();
        if (company.isEmpty())
            company = settlement.value(u"companyName"_s).toString();
        rows.append({{u"id"_s, leg.value(u"id"_s)},
                     {u"orderId"_s, orderId},
                     {u"loadNumber"_s, loadNumber.isEmpty() ? order.value(u"loadNumber"_s).toString() : loadNumber},
                     {u"status"_s, order.value(u"status"_s).toString()},
                     {u"invoicingCompany"_s, company},
                     {u"truck"_s, leg.value(u"truckUnitNumber"_s).toString()},
                     {u"type"_s, leg.value(u"status"_s).toString()},
                     {u"location"_s, leg.value(u"origin"_s).toString()},
                     {u"locationEnd"_s, leg.value(u"destination"_s).toString()},
                     {u"startDate"_s, leg.value(u"startDate"_s)},
                     {u"endDate"_s, leg.value(u"endDate"_s)},
                     {u"rate"_s, number(leg.value(u"rate"_s))},
                     {u"distance"_s, number(leg.value(u"distance"_s))},
                     {u"payUnit"_s, number(leg.value(u"payUnit"_s))},
                     {u"payMethodName"_s, (settledMethod.isString() ? settledMethod : driver.value(u"payMethod"_s)).toString()},
                     {u"paycheck"_s, double(ownerShare ? pay.ownerShare : pay.amount) / 100.0},
                     {u"secondDriver"_s, item.coDriver}});
    }
    // Latest end date first. The dates are compared as text, which follows the calendar when they
    // are written year first; a row without an end date sorts to the end. Rows with equal dates
    // keep the order of items().
    std::stable_sort(rows.begin(), rows.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(u"endDate"_s).toString() > b.value(u"endDate"_s).toString();
    });
    return rows;
}

QList<SettlementRecord::Line> SettlementRecord::lines(const RecordStore &store, const RecordScope &scope,
                                                      const QJsonObject &settlement, const SettlementDocumentItems &shown)
{
    // `shown` governs what the document prints, not what the settlement pays. The sections follow
    // the order of items(), so lines of the same kind stand together.
    const Payee payee = payeeOf(settlement);
    const bool owner = payee == Payee::Owner;
    const QJsonObject driver = driverOf(store, scope, settlement).value_or(QJsonObject());
    QList<Line> made;
    for (const Item &item : items(store, scope, settlement)) {
        const QJsonObject &r = item.record;
        // Hides the line only: figures() still counts the pay of an empty move, so the printed
        // lines may add up to a different sum than the settlement.
        if (item.kind == Kind::Movement && !shown.emptyMoves && r.value(u"status"_s).toString() == u"Empty"_s)
            continue;
        Line line;
        double amount = 0;
        if (payee == Payee::Driver || payee == Payee::Owner) {
            const Calculator::DriverItem counted =
                heldItem(item.kind, driver, r, item.coDriver, fuelTermsOf(settlement));
            // The owner's share applies to movements only. For the other kinds the owner's
            // settlement has items of its own and shows their full amount.
            const qint64 cents = item.kind == Kind::Movement && owner ? counted.ownerShare : counted.amount;
            // Deducted items lower the settlement.
            const bool deducted = item.kind == Kind::FuelCard || item.kind == Kind::MoneyCode || item.kind == Kind::Toll;
            // A toll of 7525 cents prints as -75.25. Movements and charges keep the sign they come
            // with.
            amount = double(deducted ? -cents : cents) / 100.0;
        } else {
            // A movement's "payUnit" is stored in units of money already, whereas chargeAmount
            // gives cents and has to be divided.
            amount = item.kind == Kind::Movement ? number(r.value(u"payUnit"_s))
                                                 : double(Calculator::chargeAmount(r)) / 100.0;
        }
        line.amount = amount;
        switch (item.kind) {
        case Kind::Movement:
            line.section = u"Movements"_s;
            line.date = r.value(u"endDate"_s).toString();
        {
            QStringList names;
            if (shown.orderId)
                names.append(u"Order %1"_s.arg(idOf(r.value(u"orderId"_s))));
            if (shown.loadNumber && !r.value(u"loadNumber"_s).toString().isEmpty())
                names.append(r.value(u"loadNumber"_s).toString());
            if (shown.tractor && !r.value(u"truckUnitNumber"_s).toString().isEmpty())
                names.append(u"truck %1"_s.arg(r.value(u"truckUnitNumber"_s).toString()));
            // A place by its name, with its address unless the company shows names alone.
            const auto place = [&](const QString &name, const QString &idKey) {
                // The name is used alone when addresses are switched off or the leg has no
                // location id. The lookup at the end falls back to it as well when the location is
                // gone or has no address parts.
                const qint64 location = idOf(r.value(idKey));
                if (!shown.locationAddresses || location <= 0)
                    return name;
                const QJsonObject at = store.read(schemaOf(store, u"locations"_s), scope, location,
                                                  {u"address"_s, u"city"_s, u"state"_s, u"zip"_s})
                                           .value_or(QJsonObject());
                QStringList parts;
                // State and zip are joined first and then trimmed, so that a missing one leaves no
                // stray space. Blank parts are dropped before the join, which gives for instance
                // "Depot (12 Main St, Springfield, IL 62701)".
                for (const QString &part : {at.value(u"address"_s).toString(), at.value(u"city"_s).toString(),
                                            (at.value(u"state"_s).toString() + u' ' + at.value(u"zip"_s).toString()).trimmed()}) {
                    if (!part.trimmed().isEmpty())
                        parts.append(part.trimmed());
                }
                return parts.isEmpty() ? name : u"%1 (%2)"_s.arg(name, parts.join(u", "_s));
            };
            // With every name shown this reads "Order 12 L-7 truck 4: Depot - Yard"; with none the
            // colon is left out too. Both places go into a single arg() call, so a "%1" inside a
            // place's name is not replaced by the other one.
            line.text = names.join(u' ') + (names.isEmpty() ? QString() : u": "_s)
                        + u"%1 - %2"_s.arg(place(r.value(u"origin"_s).toString(), u"locationId"_s),
                                           place(r.value(u"destination"_s).toString(), u"locationEndId"_s));
            // The C locale fixes the decimal point whatever the server's regional settings are, so
            // a distance of 310 prints as "310.0 mi".
            if (shown.distance)
                line.text += u", %1 mi"_s.arg(QLocale::c().toString(number(r.value(u"distance"_s)), 'f', 1));
            // The trailers as the order's dispatch notes them.
            if (shown.loadedTrailer || shown.emptyTrailer) {
                // The order is read only when a trailer is to be shown, and then only for these
                // two fields, which spares a read per leg otherwise.
                const qint64 orderId = idOf(r.value(u"orderId"_s));
                const QJsonObject order = orderId > 0 ? store.read(schemaOf(store, u"orders"_s), scope, orderId,
                                                                   {u"loadedTrailer"_s, u"emptyTrailer"_s})
                                                            .value_or(QJsonObject())
                                                      : QJsonObject();
                if (shown.loadedTrailer && !order.value(u"loadedTrailer"_s).toString().isEmpty())
                    line.text += u", loaded trailer %1"_s.arg(order.value(u"loadedTrailer"_s).toString());
                if (shown.emptyTrailer && !order.value(u"emptyTrailer"_s).toString().isEmpty())
                    line.text += u", empty trailer %1"_s.arg(order.value(u"emptyTrailer"_s).toString());
            }
            if (item.coDriver)
                line.text += u" (co-driver)"_s;
            break;
        }
        case Kind::Charge:
            line.section = u"Charges"_s;
            line.date = r.value(u"date"_s).toString();
            line.text = u"%1: %2"_s.arg(r.value(u"type"_s).toString(), r.value(u"description"_s).toString());
            break;
        case Kind::FuelCard:
            line.section = u"Fuel card transactions"_s;
            // A transaction's time is turned into a date in the scope's time zone. One that cannot
            // be read leaves the date empty and still prints the line.
            line.date = StoredTime::normalizeDate(r.value(u"transactionDate"_s).toString(), scope.zone).value_or(QString());
            line.text = u"Card %1, %2 %3, %4"_s.arg(r.value(u"cardNumber"_s).toString(), r.value(u"city"_s).toString(),
                                                   r.value(u"state"_s).toString(), r.value(u"item"_s).toString());
            if (shown.fuelDiscount)
                line.text += u", discount %1"_s.arg(QLocale::c().toString(number(r.value(u"discount"_s)), 'f', 2));
            break;
        case Kind::MoneyCode:
            line.section = u"Express codes"_s;
            line.date = r.value(u"issuedDate"_s).toString();
            line.text = u"Code %1, ref %2"_s.arg(r.value(u"code"_s).toString(), r.value(u"refNumber"_s).toString());
            if (shown.codeComments && !r.value(u"comments"_s).toString().isEmpty())
                line.text += u": "_s + r.value(u"comments"_s).toString();
            break;
        case Kind::Toll:
            line.section = u"Tolls"_s;
            line.date = StoredTime::normalizeDate(r.value(u"transactionDate"_s).toString(), scope.zone).value_or(QString());
            line.text = u"%1, %2"_s.arg(r.value(u"plaza"_s).toString(), r.value(u"location"_s).toString());
            break;
        }
        made.append(line);
    }
    return made;
}

} // namespace standin
