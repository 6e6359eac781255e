/*
 * Finds the open items of drivers, carriers and staff, prices them in whole cents and adds them
 * up. figures() totals many payees with shared reads, while prepareDriver() and preparePayee()
 * list one payee's items, which sums() then adds up. Most items come through openItems(), where
 * openScope() narrows the query and open() decides; carrier legs come through carrierLoads(). A
 * Seat names the fields that tie an item to one payee, so a leg can be settled for its driver,
 * co-driver and carrier separately. Figures keeps deductions negative, PayeeSums keeps them
 * positive.
 */
#include "server/settlements/settlementcalculator.h"

#include "server/filters/storedtime.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordstore.h"

#include <QSet>

#include <algorithm>

#include <cmath>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

// A name's index is its code in PayMethod ("Percent" is at 2), so the list and the enum must
// change together.
const QStringList kPayMethods{u"None"_s, u"Miles"_s, u"Percent"_s, u"FlatSalary"_s,
                              u"LoadedMiles"_s, u"MovementFlat"_s, u"GuaranteedMiles"_s};
enum PayMethod { None = 0, Miles = 1, Percent = 2, FlatSalary = 3, LoadedMiles = 4, MovementFlat = 5, GuaranteedMiles = 6 };

qint64 idOf(const QJsonValue &value)
{
    return value.isString() ? value.toString().toLongLong() : value.toInteger();
}

// Takes numbers and numeric texts. Whatever cannot be read, or is not finite, becomes 0, so that
// one bad field cannot spoil a whole sum.
double number(const QJsonValue &value)
{
    const double n = value.isString() ? value.toString().toDouble() : value.toDouble();
    return std::isfinite(n) ? n : 0.0;
}

// `absent` decides for a missing or null value. A text is read as a number, so "1" is set and "0"
// is not.
bool flag(const QJsonValue &value, bool absent)
{
    if (value.isUndefined() || value.isNull())
        return absent;
    return value.isBool() ? value.toBool() : number(value) != 0;
}

// Whether a driver's deduction setting ("None", "Driver", "Owner") deducts; an
// absent setting deducts.
bool deducts(const QJsonValue &value)
{
    // "Driver" and "Owner" both deduct; which of the two bears the cost is not decided here.
    if (value.isString())
        return value.toString() != QLatin1String("None");
    return flag(value, true);
}

// The company's day of a stored date or instant (an instant is kept in UTC).
QDate dateOf(const QJsonValue &value, const QTimeZone &zone)
{
    // An unreadable value gives an invalid date, which open() lets pass whatever the cutoff.
    const std::optional<QString> day = StoredTime::normalizeDate(value.toString(), zone);
    return day ? QDate::fromString(*day, Qt::ISODate) : QDate();
}

// What signedCharge and the charge split read.
const QStringList kChargeFields{u"rate"_s, u"type"_s, u"ownerCharge"_s};

// Charges keep their type as a key name; the codes are accepted too.
qint64 signedCharge(const QJsonObject &charge)
{
    // A deduction comes out negative whichever sign was stored: 50 and -50 both give -5000 cents.
    // Other types keep their sign, so an earning of -20 gives -2000 and is later summed with the
    // deductions.
    const qint64 amount = SettlementCalculator::cents(number(charge.value(u"rate"_s)));
    const QJsonValue type = charge.value(u"type"_s);
    const bool deduction = type.isString() ? type.toString() == QLatin1String("Deduction") : type.toInt() == 1;
    return deduction ? -std::llabs(amount) : amount;
}

bool hasOwner(const QJsonObject &driver)
{
    return idOf(driver.value(u"payToOwnerId"_s)) > 0;
}

// The driver's pay for one leg by the driver's pay method (a flat salary pays none).
qint64 legPay(const QJsonObject &driver, const QJsonObject &leg)
{
    // "payValue" means a rate per distance, a percentage or an amount, depending on the method. At
    // 412.5 miles and 0.55 the pay is 226.875, which rounds to 22688 cents; 25 percent of a gross
    // 1500 is 37500 cents.
    const double value = number(driver.value(u"payValue"_s));
    const double distance = number(leg.value(u"distance"_s));
    const double gross = number(leg.value(u"payUnit"_s));
    double pay = 0;
    switch (SettlementCalculator::payMethod(driver.value(u"payMethod"_s))) {
    case Miles:
    case GuaranteedMiles: pay = distance * value; break;
    case LoadedMiles: pay = leg.value(u"status"_s).toString() == QLatin1String("Empty") ? 0.0 : distance * value; break;
    case Percent: pay = gross * value / 100.0; break;
    case MovementFlat: pay = value; break;
    // No method, an unknown one and the flat salary pay nothing per leg. The flat salary is added
    // once to the whole, by figures() or sums().
    default: break;
    }
    return SettlementCalculator::cents(pay);
}

// The pay-to owner's share of a leg: "payValueOwner" percent of its gross pay.
qint64 legOwnerShare(const QJsonObject &driver, const QJsonObject &leg)
{
    // A percentage left on a driver without an owner is ignored. The share is taken from the
    // gross, not from the driver's pay: 10 percent of 1500 is 15000 cents, whatever the driver
    // earns.
    if (!hasOwner(driver))
        return 0;
    return SettlementCalculator::cents(number(leg.value(u"payUnit"_s)) * number(driver.value(u"payValueOwner"_s)) / 100.0);
}

bool isReimbursement(const QJsonObject &charge)
{
    // Both forms can be tested without asking for the type: toString() of a number is empty and
    // toInt() of a text is 0.
    const QJsonValue type = charge.value(u"type"_s);
    return type.toString() == QLatin1String("Reimbursement") || type.toInt() == 2;
}

// The settlement fields of an item that names its payee by `key`.
SettlementCalculator::Seat payeeSeat(const QString &key)
{
    return {key, u"settlementId"_s, u"settlementSkipped"_s, u"settlementInclude"_s};
}

bool included(const QJsonObject &item, const SettlementCalculator::Seat &seat)
{
    // Items are included unless marked otherwise, so a record without the field counts.
    return flag(item.value(seat.include), true);
}

int skippedOf(const QJsonObject &item, const SettlementCalculator::Seat &seat)
{
    return int(number(item.value(seat.skipped)));
}

// Newest first by the date field, then by id. The keys are read once per item,
// not once per comparison.
void sortNewestFirst(QList<SettlementCalculator::DriverItem> &items, const QString &dateField)
{
    struct Key
    {
        QString date;
        qint64 id;
        qsizetype index;
    };
    QList<Key> keys;
    keys.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QJsonObject &record = items.at(i).record;
        keys.append({record.value(dateField).toString(), idOf(record.value(u"id"_s)), i});
    }
    // Dates are compared as text, which is also their order in time as long as they are stored in
    // ISO form. A missing date is the smallest text and goes last.
    std::stable_sort(keys.begin(), keys.end(), [](const Key &a, const Key &b) {
        if (a.date != b.date)
            return a.date > b.date;
        return a.id > b.id;
    });
    QList<SettlementCalculator::DriverItem> sorted;
    sorted.reserve(items.size());
    // Each index occurs once in `keys`, so an item that was moved out is not read again.
    for (const Key &key : std::as_const(keys))
        sorted.append(std::move(items[key.index]));
    items = std::move(sorted);
}


} // namespace

const SettlementCalculator::Seat &SettlementCalculator::driverSeat()
{
    static const Seat seat = payeeSeat(u"driverId"_s);
    return seat;
}

const SettlementCalculator::Seat &SettlementCalculator::coDriverSeat()
{
    // A second set of fields on the same leg: settling, skipping or excluding it for the co-driver
    // leaves the driver's side as it was.
    static const Seat seat{u"coDriverId"_s, u"coDriverSettlementId"_s, u"coDriverSettlementSkipped"_s,
                           u"coDriverSettlementInclude"_s};
    return seat;
}

SettlementCalculator::SettlementCalculator(const RecordStore &store, const RecordScope &scope, qint64 companyId,
                                           QDate cutoff, bool includeDelivered, bool includeHold, FuelTerms fuel)
    : m_store(store)
    , m_scope(scope)
    , m_companyId(companyId)
    , m_cutoff(cutoff)
    , m_includeDelivered(includeDelivered)
    , m_includeHold(includeHold)
    , m_fuel(fuel)
{
    // The calculator reads what the route allows; guarded fields it needs are its own business.
    m_scope.holds = {};
    m_scope.mayView = {};
}

qint64 SettlementCalculator::cents(double amount)
{
    // Rounding a value that is not finite to an integer has no defined result.
    if (!std::isfinite(amount))
        return 0;
    // The product first loses the noise of binary fractions (33.335 * 100 is
    // 3333.4999...), so that a half cent rounds away from zero as written.
    return std::llround(std::round(amount * 100.0 * 1e6) / 1e6);
}

int SettlementCalculator::payMethod(const QJsonValue &value)
{
    // A fraction such as 2.5, or a code outside the list, gives -1, as an unknown name does below;
    // legPay() then pays nothing.
    if (value.isDouble()) {
        const int n = value.toInt(-1);
        return n >= 0 && n < kPayMethods.size() ? n : -1;
    }
    return int(kPayMethods.indexOf(value.toString()));
}

bool SettlementCalculator::orderCounts(const QJsonObject &order) const
{
    // Company 0 stands for all companies; otherwise an order without one is left out as well.
    if (m_companyId != 0 && idOf(order.value(u"invoicingCompanyId"_s)) != m_companyId)
        return false;
    if (!m_includeHold && flag(order.value(u"hold"_s), false))
        return false;
    static const QStringList finished{u"Invoiced"_s, u"Completed"_s, u"ReadyToBill"_s, u"PartiallyPaid"_s, u"Paid"_s};
    const QString status = order.value(u"status"_s).toString();
    return finished.contains(status) || (m_includeDelivered && status == QLatin1String("Delivered"));
}

bool SettlementCalculator::open(const QJsonObject &item, const Seat &seat, const QString &dateField,
                                bool withSkipped) const
{
    // Settled is final, while `withSkipped` brings the skipped items back for display.
    if (idOf(item.value(seat.settlement)) != 0 || (!withSkipped && skippedOf(item, seat) != 0))
        return false;
    if (dateField.isEmpty())
        return true;
    const QDate date = dateOf(item.value(dateField), m_scope.zone);
    // The cutoff day itself still belongs to the settlement. An item without a readable date stays
    // open, so that it shows up instead of silently never being paid.
    return !date.isValid() || !m_cutoff.isValid() || date <= m_cutoff;
}

// Narrows the query only where the answer is certain. A condition dropped here costs speed; one
// that is too strict loses items, because open() cannot bring back a row that was not read.
RecordScope SettlementCalculator::openScope(const CollectionSchema &schema, const Seat &seat, const QString &dateField,
                                           bool withSkipped) const
{
    // What is surely settled, skipped or dated after the cutoff stays in the store, so
    // that a payee's settled history is never read; open() still decides on the rest.
    // A number other than 0 is a settlement (or a skip); a text is left to open().
    const auto nonZero = [this, &schema](const QString &name) {
        const QString value = m_store.valueSql(schema, name);
        // The type test keeps a missing value from making the condition NULL: NOT NULL is NULL
        // again and would drop the row, while a false type test makes the whole AND false and the
        // row stays.
        return u"(typeof(%1) IN ('integer', 'real') AND CAST(%1 AS INTEGER) <> 0)"_s.arg(value);
    };
    SqlFragment open{u"NOT "_s + nonZero(seat.settlement), {}};
    if (!withSkipped)
        open.sql += u" AND NOT "_s + nonZero(seat.skipped);
    if (!dateField.isEmpty() && m_cutoff.isValid()) {
        // A stored day, or an instant whose UTC day is two days after the cutoff or
        // later (its company day is after the cutoff in any zone).
        const QString value = m_store.valueSql(schema, dateField);
        // For a cutoff on the 10th the parameter is the 11th, so texts from the 12th on are
        // dropped. An instant on the 11th in UTC may still fall on the 10th for the company and is
        // left to open(). Texts that do not start like a date are kept too.
        open.sql += u" AND NOT (typeof(%1) = 'text' AND %1 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*'"
                    " AND substr(%1, 1, 10) > ?)"_s.arg(value);
        open.params.append(m_cutoff.addDays(1).toString(Qt::ISODate));
    }
    // The condition goes on a copy, since m_scope also serves reads that must not be narrowed,
    // such as those of orders and settlements.
    RecordScope scope = m_scope;
    scope.narrow(open);
    return scope;
}

QList<QJsonObject> SettlementCalculator::openItems(const QString &collection, const Seat &seat,
                                                   const QList<qint64> &ids, const QString &dateField,
                                                   const QStringList &fields, bool withSkipped) const
{
    const CollectionSchema *schema = m_store.catalogue().find(collection);
    if (!schema || ids.isEmpty())
        return {};
    // A fuel-card transaction the driver paid himself is no settlement's.
    const QString paidByDriver = collection == u"fuel-card-transactions"_s ? u"paidByDriver"_s : QString();
    // Only what the figures read: a payee can have thousands of items.
    QStringList read = fields;
    // An empty list asks for whole records and must stay empty. A non-empty one needs the fields
    // tested later: a settlement field that was not read would look like 0, and a settled item
    // would pass as open.
    if (!read.isEmpty()) {
        read << seat.key << seat.settlement << seat.skipped << seat.include;
        if (!dateField.isEmpty())
            read << dateField;
        if (!paidByDriver.isEmpty())
            read << paidByDriver;
    }
    QList<QJsonObject> items;
    for (const QJsonObject &item : m_store.readByKey(*schema, openScope(*schema, seat, dateField, withSkipped), seat.key, ids, read)) {
        // Here the decision is made in full; the query has only left out the certain cases.
        if (open(item, seat, dateField, withSkipped) && (paidByDriver.isEmpty() || !flag(item.value(paidByDriver), false)))
            items.append(item);
    }
    return items;
}

// Orders that do not count, or that the scope does not find, are missing from the result, so
// callers test with contains() before they use a leg.
QHash<qint64, QJsonObject> SettlementCalculator::countedOrders(const QList<qint64> &orderIds) const
{
    QHash<qint64, QJsonObject> orders;
    if (orderIds.isEmpty())
        return orders;
    for (const QJsonObject &order : m_store.readMany(*m_store.catalogue().find(u"orders"_s), m_scope, orderIds)) {
        if (orderCounts(order))
            orders.insert(idOf(order.value(u"id"_s)), order);
    }
    return orders;
}

// Reads each collection once for all payees and hands the items out by payee id, instead of
// querying payee by payee. The result has an entry for each payee with a positive id, also when
// nothing is open.
QHash<qint64, SettlementCalculator::Figures> SettlementCalculator::figures(Kind kind, const QList<QJsonObject> &payees,
                                                                           const QHash<qint64, ManualPaycheck> &manual) const
{
    QHash<qint64, Figures> result;
    QHash<qint64, QJsonObject> byId;
    QList<qint64> ids;
    for (const QJsonObject &payee : payees) {
        const qint64 id = idOf(payee.value(u"id"_s));
        // A payee given twice is taken once, and the first record given for it is used.
        if (id > 0 && !byId.contains(id)) {
            byId.insert(id, payee);
            ids.append(id);
            result.insert(id, Figures());
        }
    }
    if (ids.isEmpty())
        return result;
    // Needed before the pay is worked out: a flat amount that is already settled must not be
    // offered again, while the payee's open items still count.
    const QHash<qint64, qint64> flatPaid = flatSettlements(kind, byId);
    for (auto it = flatPaid.cbegin(); it != flatPaid.cend(); ++it)
        result[it.key()].flatSettled = true;

    if (kind == Kind::Driver) {
        // Movements: the driver's and the co-driver's seat, of counted orders.
        struct Leg
        {
            qint64 payee;
            QJsonObject record;
            const Seat *seat;
        };
        QList<Leg> legs;
        QSet<qint64> orderIds;
        // The same driver can sit on either seat of different legs, so both are read. The pointers
        // kept in Leg stay valid because the seats are static.
        for (const Seat *seat : {&driverSeat(), &coDriverSeat()}) {
            for (const QJsonObject &leg : openItems(u"movements"_s, *seat, ids, u"endDate"_s,
                                                    {u"orderId"_s, u"distance"_s, u"payUnit"_s, u"status"_s})) {
                legs.append({idOf(leg.value(seat->key)), leg, seat});
                orderIds.insert(idOf(leg.value(u"orderId"_s)));
            }
        }
        const QHash<qint64, QJsonObject> orders = countedOrders(orderIds.values());
        for (const Leg &leg : std::as_const(legs)) {
            // A leg whose order does not count yet is not even counted as an item.
            if (!orders.contains(idOf(leg.record.value(u"orderId"_s))))
                continue;
            const QJsonObject &driver = byId[leg.payee];
            Figures &f = result[leg.payee];
            // Counted before the include test: an excluded item adds no money but still makes
            // hasSomething() list the payee.
            ++f.items;
            if (!included(leg.record, *leg.seat))
                continue;
            f.paycheck += legPay(driver, leg.record);
            f.ownerShare += legOwnerShare(driver, leg.record);
        }
        const Seat &seat = driverSeat();
        for (const QJsonObject &charge : openItems(u"driver-charges"_s, seat, ids, u"date"_s, kChargeFields)) {
            Figures &f = result[idOf(charge.value(u"driverId"_s))];
            ++f.items;
            if (!included(charge, seat))
                continue;
            const qint64 amount = signedCharge(charge);
            // Tested first, so that an owner's charge of any type goes, with its sign, into the
            // owner's sum and leaves the driver's sums alone.
            if (flag(charge.value(u"ownerCharge"_s), false))
                f.payToOwner += amount;
            else if (amount < 0)
                f.deductions += amount;
            else if (isReimbursement(charge))
                f.reimbursements += amount;
            else
                f.earnings += amount;
        }
        for (const QJsonObject &card : openItems(u"fuel-card-transactions"_s, seat, ids, u"transactionDate"_s,
                                                     {u"total"_s, u"fees"_s, u"discount"_s})) {
            const qint64 driverId = idOf(card.value(u"driverId"_s));
            Figures &f = result[driverId];
            ++f.items;
            // Costs are subtracted here: a fuel charge of 5000 cents leaves fuelCards at -5000,
            // where PayeeSums would hold 5000. A card that is not deducted still counts as an
            // item.
            if (included(card, seat) && deducts(byId[driverId].value(u"fuelCardDeducted"_s)))
                f.fuelCards -= fuelCharge(card, m_fuel);
        }
        for (const QJsonObject &code : openItems(u"express-codes"_s, seat, ids, u"issuedDate"_s, {u"total"_s, u"void"_s})) {
            // A void code is no item at all, so it alone does not list a driver.
            if (flag(code.value(u"void"_s), false))
                continue;
            Figures &f = result[idOf(code.value(u"driverId"_s))];
            ++f.items;
            if (included(code, seat))
                f.moneyCodes -= cents(number(code.value(u"total"_s)));
        }
        for (const QJsonObject &toll : openItems(u"tolls"_s, seat, ids, u"transactionDate"_s, {u"amount"_s})) {
            const qint64 driverId = idOf(toll.value(u"driverId"_s));
            Figures &f = result[driverId];
            ++f.items;
            if (included(toll, seat) && deducts(byId[driverId].value(u"deductTolls"_s)))
                f.tolls -= cents(number(toll.value(u"amount"_s)));
        }
        for (const qint64 id : std::as_const(ids)) {
            // A flat salary is known only when somebody entered it, so without a manual entry the
            // driver gets none here.
            if (payMethod(byId[id].value(u"payMethod"_s)) == FlatSalary && manual.contains(id) && !flatPaid.contains(id))
                result[id].paycheck += cents(manual.value(id).value);
        }
    } else if (kind == Kind::Carrier) {
        for (const CarrierLoad &load : carrierLoads(ids, false)) {
            Figures &f = result[idOf(load.order.value(u"carrierId"_s))];
            ++f.items;
            if (load.item.counts())
                f.paycheck += load.item.amount;
        }
        for (const QJsonObject &charge : openItems(u"carrier-charges"_s, payeeSeat(u"carrierId"_s), ids, u"date"_s, kChargeFields + QStringList{u"active"_s})) {
            // An inactive charge is passed over before the count, unlike an excluded one.
            if (!flag(charge.value(u"active"_s), true))
                continue;
            Figures &f = result[idOf(charge.value(u"carrierId"_s))];
            ++f.items;
            if (!included(charge, payeeSeat(u"carrierId"_s)))
                continue;
            const qint64 amount = signedCharge(charge);
            (amount < 0 ? f.deductions : f.earnings) += amount;
        }
    } else {
        for (const qint64 id : std::as_const(ids)) {
            // An entered amount replaces the stored "flatPayment", also when it is 0.
            const double flat = manual.contains(id) ? manual.value(id).value : number(byId[id].value(u"flatPayment"_s));
            // Already settled for this cutoff: the flat amount is 0 and only the charges below
            // remain.
            result[id].paycheck = flatPaid.contains(id) ? 0 : cents(flat);
        }
        for (const QJsonObject &charge : openItems(u"user-charges"_s, payeeSeat(u"userId"_s), ids, u"date"_s, kChargeFields)) {
            Figures &f = result[idOf(charge.value(u"userId"_s))];
            ++f.items;
            if (!included(charge, payeeSeat(u"userId"_s)))
                continue;
            const qint64 amount = signedCharge(charge);
            (amount < 0 ? f.deductions : f.earnings) += amount;
        }
    }
    return result;
}

// Lists each kind of item with its amount, for display and for sums(). Kinds not asked for stay
// empty, so sums over a partial preparation are partial too. A driver without a valid id gives an
// empty result.
SettlementCalculator::DriverPreparation SettlementCalculator::prepareDriver(const QJsonObject &driver,
                                                                            bool withSkipped, ItemKinds kinds) const
{
    DriverPreparation p;
    const qint64 id = idOf(driver.value(u"id"_s));
    if (id <= 0)
        return p;
    const QList<qint64> ids{id};
    const auto reads = [kinds](ItemKind kind) { return (kinds & kindBit(kind)) != 0; };

    if (reads(ItemKind::Movement))
        prepareMovements(p, driver, ids, withSkipped);
    const Seat &seat = driverSeat();
    if (reads(ItemKind::Charge)) {
        // The empty field list reads whole records, unlike in figures().
        for (const QJsonObject &charge : openItems(u"driver-charges"_s, seat, ids, u"date"_s, {}, withSkipped))
            p.charges.append(driverItem(ItemKind::Charge, driver, charge));
        sortNewestFirst(p.charges, u"date"_s);
    }
    if (reads(ItemKind::FuelCard)) {
        for (const QJsonObject &card : openItems(u"fuel-card-transactions"_s, seat, ids, u"transactionDate"_s, {}, withSkipped))
            p.fuelCards.append(driverItem(ItemKind::FuelCard, driver, card, false, m_fuel));
        sortNewestFirst(p.fuelCards, u"transactionDate"_s);
    }
    if (reads(ItemKind::MoneyCode)) {
        for (const QJsonObject &code : openItems(u"express-codes"_s, seat, ids, u"issuedDate"_s, {}, withSkipped)) {
            // Void codes are not listed, even with `withSkipped`.
            if (!flag(code.value(u"void"_s), false))
                p.moneyCodes.append(driverItem(ItemKind::MoneyCode, driver, code));
        }
        sortNewestFirst(p.moneyCodes, u"issuedDate"_s);
    }
    if (reads(ItemKind::Toll)) {
        for (const QJsonObject &toll : openItems(u"tolls"_s, seat, ids, u"transactionDate"_s, {}, withSkipped))
            p.tolls.append(driverItem(ItemKind::Toll, driver, toll));
        sortNewestFirst(p.tolls, u"postDate"_s);
    }
    return p;
}

// A leg is tied to its carrier through its order, so the key is "orderId" and the ids looked up
// are those of orders.
const SettlementCalculator::Seat &SettlementCalculator::carrierLegSeat()
{
    static const Seat seat{u"orderId"_s, u"carrierSettlementId"_s, u"settlementCarrierSkipped"_s,
                           u"settlementCarrierInclude"_s};
    return seat;
}

// Works in two steps: the counted orders of the carriers, then the open legs of those orders.
QList<SettlementCalculator::CarrierLoad> SettlementCalculator::carrierLoads(const QList<qint64> &carrierIds,
                                                                            bool withSkipped) const
{
    QList<CarrierLoad> loads;
    if (carrierIds.isEmpty())
        return loads;
    QHash<qint64, QJsonObject> orders;
    for (const QJsonObject &order : m_store.readByKey(*m_store.catalogue().find(u"orders"_s), m_scope, u"carrierId"_s, carrierIds)) {
        // A settlement on the order itself closes all its legs; otherwise each leg is judged by
        // its own carrier fields below.
        if (orderCounts(order) && idOf(order.value(u"carrierSettlementId"_s)) == 0)
            orders.insert(idOf(order.value(u"id"_s)), order);
    }
    const Seat &seat = carrierLegSeat();
    for (const QJsonObject &leg : m_store.readByKey(*m_store.catalogue().find(u"movements"_s), m_scope, u"orderId"_s,
                                                    orders.keys())) {
        const qint64 orderId = idOf(leg.value(u"orderId"_s));
        if (!open(leg, seat, u"endDate"_s, withSkipped))
            continue;
        CarrierLoad load;
        load.order = orders.value(orderId);
        load.item.record = leg;
        // A carrier is paid the full "payUnit" of the leg; no pay method applies.
        load.item.amount = cents(number(leg.value(u"payUnit"_s)));
        load.item.included = included(leg, seat);
        load.item.skipped = skippedOf(leg, seat);
        loads.append(load);
    }
    return loads;
}

// Carriers and staff only; a driver gets an empty result here, since the pay needs the driver
// record that prepareDriver() takes. Staff have no movements, so just the charges are filled.
SettlementCalculator::DriverPreparation SettlementCalculator::preparePayee(Kind kind, qint64 payeeId,
                                                                           bool withSkipped) const
{
    DriverPreparation p;
    if (payeeId <= 0 || kind == Kind::Driver)
        return p;
    const QList<qint64> ids{payeeId};
    if (kind == Kind::Carrier) {
        for (const CarrierLoad &load : carrierLoads(ids, withSkipped)) {
            // Several legs can share an order; inserting it again merely replaces the same entry.
            p.orders.insert(idOf(load.order.value(u"id"_s)), load.order);
            p.movements.append(load.item);
        }
        sortNewestFirst(p.movements, u"endDate"_s);
    }
    const QString collection = kind == Kind::Carrier ? u"carrier-charges"_s : u"user-charges"_s;
    const Seat seat = payeeSeat(kind == Kind::Carrier ? u"carrierId"_s : u"userId"_s);
    for (const QJsonObject &charge : openItems(collection, seat, ids, u"date"_s, {}, withSkipped)) {
        // A charge without the field counts as active.
        if (!flag(charge.value(u"active"_s), true))
            continue;
        DriverItem item;
        item.record = charge;
        item.amount = signedCharge(charge);
        item.included = included(charge, seat);
        item.skipped = skippedOf(charge, seat);
        p.charges.append(item);
    }
    sortNewestFirst(p.charges, u"date"_s);
    return p;
}

void SettlementCalculator::prepareMovements(DriverPreparation &p, const QJsonObject &driver, const QList<qint64> &ids,
                                            bool withSkipped) const
{
    // What the rows, the pay and the sums read of a leg; a leg has many more fields.
    static const QStringList legFields{u"id"_s,          u"orderId"_s,   u"loadNumber"_s, u"status"_s,
                                       u"truckUnitNumber"_s, u"origin"_s, u"destination"_s, u"startDate"_s,
                                       u"endDate"_s,     u"rate"_s,      u"distance"_s,   u"payUnit"_s,
                                       u"coDriverId"_s};
    // The seat is kept with each leg, because the leg alone does not tell on which side the driver
    // was found.
    QList<QPair<const Seat *, QJsonObject>> legs;
    QSet<qint64> orderIds;
    for (const Seat *seat : {&driverSeat(), &coDriverSeat()}) {
        for (const QJsonObject &leg : openItems(u"movements"_s, *seat, ids, u"endDate"_s, legFields, withSkipped)) {
            legs.append({seat, leg});
            orderIds.insert(idOf(leg.value(u"orderId"_s)));
        }
    }
    p.orders = countedOrders(orderIds.values());
    for (const auto &[seat, leg] : std::as_const(legs)) {
        // Comparing addresses works because coDriverSeat() returns the same static object each
        // time.
        if (p.orders.contains(idOf(leg.value(u"orderId"_s))))
            p.movements.append(driverItem(ItemKind::Movement, driver, leg, seat == &coDriverSeat()));
    }
    sortNewestFirst(p.movements, u"endDate"_s);
}

// Prices one record for a driver. Costs come out as positive amounts here, and only charges carry
// a sign. An item goes to the owner only if the driver has one; without an owner, a flagged item
// stays on the driver's side, so that it is not lost to both.
SettlementCalculator::DriverItem SettlementCalculator::driverItem(ItemKind kind, const QJsonObject &driver,
                                                                 const QJsonObject &record, bool coDriver,
                                                                 FuelTerms fuel)
{
    DriverItem item;
    item.record = record;
    const Seat &seat = coDriver ? coDriverSeat() : driverSeat();
    item.included = included(record, seat);
    item.skipped = skippedOf(record, seat);
    const bool owned = hasOwner(driver);
    switch (kind) {
    // A leg carries the driver's pay and the owner's share side by side and leaves `owner` unset,
    // as sums() counts it for both.
    case ItemKind::Movement:
        item.amount = legPay(driver, record);
        item.ownerShare = legOwnerShare(driver, record);
        item.coDriver = coDriver;
        break;
    case ItemKind::Charge:
        item.amount = signedCharge(record);
        item.owner = owned && flag(record.value(u"ownerCharge"_s), false);
        break;
    case ItemKind::FuelCard:
        // A card that is not deducted stays in the list with an amount of 0.
        item.amount = deducts(driver.value(u"fuelCardDeducted"_s)) ? fuelCharge(record, fuel) : 0;
        item.owner = owned && flag(record.value(u"payToOwner"_s), false);
        break;
    case ItemKind::MoneyCode:
        item.amount = flag(record.value(u"void"_s), false) ? 0 : cents(number(record.value(u"total"_s)));
        item.owner = owned && flag(record.value(u"payToOwner"_s), false);
        break;
    case ItemKind::Toll:
        item.amount = deducts(driver.value(u"deductTolls"_s)) ? cents(number(record.value(u"amount"_s))) : 0;
        item.owner = owned && flag(record.value(u"payToOwner"_s), false);
        break;
    }
    return item;
}

// Fees are taken off and the discount is put back, each only if the terms say so. With a total of
// 200, fees of 3 and a discount of 10, both terms give 20700 cents. Each part is rounded to cents
// by itself.
qint64 SettlementCalculator::fuelCharge(const QJsonObject &transaction, FuelTerms fuel)
{
    qint64 charge = cents(number(transaction.value(u"total"_s)));
    if (fuel.withoutFees)
        charge -= cents(number(transaction.value(u"fees"_s)));
    if (fuel.withoutDiscount)
        charge += cents(number(transaction.value(u"discount"_s)));
    return charge;
}

qint64 SettlementCalculator::chargeAmount(const QJsonObject &charge)
{
    return signedCharge(charge);
}

// Adds whatever it is given; leaving out the items that do not count, or that belong to the other
// side, is the caller's task.
void SettlementCalculator::PayeeSums::add(ItemKind kind, const DriverItem &item, bool owner)
{
    ++items;
    switch (kind) {
    case ItemKind::Movement: {
        const double miles = number(item.record.value(u"distance"_s));
        distance += miles;
        (item.record.value(u"status"_s).toString() == QLatin1String("Empty") ? emptyDistance : loadedDistance) += miles;
        grossPay += cents(number(item.record.value(u"payUnit"_s)));
        // The same leg thus enters both settlements with different money but equal miles and
        // gross.
        paycheck += owner ? item.ownerShare : item.amount;
        break;
    }
    case ItemKind::Charge:
        // The amount is negative here, so subtracting it makes the sum positive: -2500 raises the
        // deductions by 2500.
        if (item.amount < 0)
            deductions -= item.amount;
        else if (isReimbursement(item.record))
            reimbursements += item.amount;
        else
            earnings += item.amount;
        break;
    case ItemKind::FuelCard: fuelCards += item.amount; break;
    case ItemKind::MoneyCode: moneyCodes += item.amount; break;
    case ItemKind::Toll: tolls += item.amount; break;
    }
}

// Cents become decimal amounts only here, after all adding is done. Miles are rounded to three
// places to drop the noise that adding fractions leaves.
QJsonObject SettlementCalculator::PayeeSums::record() const
{
    const auto money = [](qint64 value) { return double(value) / 100.0; };
    const auto miles = [](double value) { return std::round(value * 1000.0) / 1000.0; };
    return QJsonObject{
        {u"paycheck"_s, money(paycheck)},
        {u"driverChargesDeductions"_s, money(deductions)},
        {u"driverChargesReimbursements"_s, money(reimbursements)},
        {u"driverChargesEarnings"_s, money(earnings)},
        {u"fuelCards"_s, money(fuelCards)},
        {u"moneyCodes"_s, money(moneyCodes)},
        {u"tolls"_s, money(tolls)},
        {u"total"_s, money(total())},
        {u"grossTotal"_s, money(grossPay)},
        {u"distanceTotal"_s, miles(distance)},
        {u"distanceEmpty"_s, miles(emptyDistance)},
        {u"distanceLoaded"_s, miles(loadedDistance)},
    };
}

SettlementCalculator::PayeeSums SettlementCalculator::sums(const DriverPreparation &preparation, bool owner,
                                                           qint64 flatSalary)
{
    PayeeSums sums;
    // Legs are not filtered by `owner`, unlike the items below, which belong to one side only.
    for (const DriverItem &item : preparation.movements) {
        if (item.counts())
            sums.add(ItemKind::Movement, item, owner);
    }
    const std::pair<ItemKind, const QList<DriverItem> *> kinds[] = {
        {ItemKind::Charge, &preparation.charges}, {ItemKind::FuelCard, &preparation.fuelCards},
        {ItemKind::MoneyCode, &preparation.moneyCodes}, {ItemKind::Toll, &preparation.tolls}};
    for (const auto &[kind, list] : kinds) {
        for (const DriverItem &item : *list) {
            if (item.counts() && item.owner == owner)
                sums.add(kind, item, owner);
        }
    }
    // The flat salary is the driver's; the owner's part comes from the shares of the legs.
    if (!owner)
        sums.paycheck += flatSalary;
    return sums;
}

qint64 SettlementCalculator::flatSalary(const QJsonObject &driver, double rate, double units)
{
    // The comparisons are negated so that a NaN is turned away along with the unset -1. A rate of
    // 1500 for 0.5 units gives 75000 cents.
    if (payMethod(driver.value(u"payMethod"_s)) != FlatSalary || !(rate >= 0) || !(units >= 0))
        return 0;
    return cents(rate * units);
}

// Whether a payee is worth listing for settlement. Open items decide first, so a flat amount
// already settled hides a payee only if nothing else is open.
bool SettlementCalculator::hasSomething(Kind kind, const QJsonObject &payee, const Figures &figures)
{
    if (figures.items > 0)
        return true;
    if (figures.flatSettled)
        return false;
    // The amount is entered by hand, so a driver on flat salary is listed before any figure
    // exists.
    if (kind == Kind::Driver)
        return payMethod(payee.value(u"payMethod"_s)) == FlatSalary;
    if (kind == Kind::Staff)
        return cents(number(payee.value(u"flatPayment"_s))) != 0;
    return false;
}

qint64 SettlementCalculator::flatSettlement(Kind kind, const QJsonObject &payee) const
{
    const qint64 id = idOf(payee.value(u"id"_s));
    // 0 means that no settlement has paid the flat amount yet.
    return id > 0 ? flatSettlements(kind, {{id, payee}}).value(id) : 0;
}

// Maps each payee whose flat amount is already paid for this cutoff to the settlement that paid
// it. Payees missing from the result can still draw it.
QHash<qint64, qint64> SettlementCalculator::flatSettlements(Kind kind, const QHash<qint64, QJsonObject> &payees) const
{
    QHash<qint64, qint64> paid;
    const CollectionSchema *settlements = m_store.catalogue().find(u"settlements"_s);
    if (kind == Kind::Carrier || !settlements)
        return paid;
    const bool driver = kind == Kind::Driver;
    const QString key = driver ? u"driverId"_s : u"userId"_s;
    QList<qint64> ids;
    for (auto it = payees.cbegin(); it != payees.cend(); ++it) {
        // Only drivers on flat salary now are looked up, while staff are all read, since any of
        // them can have a flat payment.
        if (!driver || payMethod(it->value(u"payMethod"_s)) == FlatSalary)
            ids.append(it.key());
    }
    if (ids.isEmpty())
        return paid;
    // Whichever invoicing company paid it: a payee draws one flat amount for a period.
    const QStringList fields{key, u"type"_s, u"cutoffDate"_s, u"paycheck"_s, u"flatPaymentRate"_s,
                             u"flatPaymentUnits"_s};
    for (const QJsonObject &settlement : m_store.readByKey(*settlements, m_scope, key, ids, fields)) {
        // The key alone does not do: an "Owner" settlement keeps the same "driverId" but pays no
        // flat salary.
        if (settlement.value(u"type"_s).toString() != (driver ? u"Driver"_s : u"Staff"_s))
            continue;
        const QDate cutoff = dateOf(settlement.value(u"cutoffDate"_s), m_scope.zone);
        // A settlement up to the same day or a later one has covered this period. For a cutoff on
        // the 15th, one up to the 20th counts and one up to the 10th does not. Without a cutoff,
        // only settlements that have none either are compared.
        if (m_cutoff.isValid() ? !cutoff.isValid() || cutoff < m_cutoff : cutoff.isValid())
            continue;
        const qint64 payee = idOf(settlement.value(key));
        // A driver's flat part is worked out again from the stored rate and units, where an unset
        // -1 gives 0. For staff the paycheck is itself the flat amount.
        const qint64 flat = driver ? flatSalary(payees.value(payee), number(settlement.value(u"flatPaymentRate"_s)),
                                                number(settlement.value(u"flatPaymentUnits"_s)))
                                   : cents(number(settlement.value(u"paycheck"_s)));
        const qint64 id = idOf(settlement.value(u"id"_s));
        // A settlement that paid no flat amount does not use it up. Of several that did, the
        // lowest id is kept, so that the answer does not depend on the order of reading.
        if (flat != 0 && (!paid.contains(payee) || id < paid.value(payee)))
            paid.insert(payee, id);
    }
    return paid;
}

} // namespace standin
