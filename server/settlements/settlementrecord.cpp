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

qint64 idOf(const QJsonValue &value)
{
    return value.isString() ? value.toString().toLongLong() : value.toInteger();
}

double number(const QJsonValue &value)
{
    const double n = value.isString() ? value.toString().toDouble() : value.toDouble();
    return std::isfinite(n) ? n : 0.0;
}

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
    if (kind == Kind::Movement && payee == Payee::Carrier)
        return u"carrierSettlementId"_s;
    if (kind == Kind::Movement && coDriver)
        return Calculator::coDriverSeat().settlement;
    return u"settlementId"_s;
}

// The field of an item that names its payee (a carrier's movement names it through its order).
QString payeeKey(Payee payee)
{
    switch (payee) {
    case Payee::Carrier: return u"carrierId"_s;
    case Payee::Staff: return u"userId"_s;
    default: return u"driverId"_s;
    }
}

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

std::optional<QJsonObject> driverOf(const RecordStore &store, const RecordScope &scope, const QJsonObject &settlement)
{
    const qint64 id = idOf(settlement.value(u"driverId"_s));
    return id > 0 ? store.read(schemaOf(store, u"drivers"_s), scope, id) : std::nullopt;
}

} // namespace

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
    const auto take = [&](Kind kind, qint64 holder, bool coDriver) {
        const QString collection = collectionOf(kind, payee);
        if (collection.isEmpty() || holder <= 0)
            return;
        for (const QJsonObject &record :
             store.readByKey(schemaOf(store, collection), scope, holdingKey(kind, payee, coDriver), {holder}))
            held.append({kind, record, coDriver});
    };
    take(Kind::Movement, movementHolder(settlement), false);
    if (payee == Payee::Driver || payee == Payee::Owner)
        take(Kind::Movement, movementHolder(settlement), true);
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
            counted = Calculator::driverItem(calculatorKind(item.kind), driver, item.record, item.coDriver);
        } else {
            counted.record = item.record;
            counted.amount = item.kind == Kind::Movement ? Calculator::cents(number(item.record.value(u"payUnit"_s)))
                                                         : Calculator::chargeAmount(item.record);
        }
        sums.add(calculatorKind(item.kind), counted, owner);
    }
    if (payee == Payee::Driver) {
        sums.paycheck += Calculator::flatSalary(driver, number(settlement.value(u"flatPaymentRate"_s)),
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
    const CollectionSchema &settlements = schemaOf(store, u"settlements"_s);
    const std::optional<QJsonObject> settlement = store.read(settlements, scope, id);
    if (!settlement)
        return {};
    const QJsonObject worked = figures(store, scope, *settlement);
    QJsonObject changes;
    for (auto it = worked.constBegin(); it != worked.constEnd(); ++it) {
        if (settlement->value(it.key()) != it.value())
            changes.insert(it.key(), it.value());
    }
    return changes.isEmpty() ? *settlement : store.update(settlements, scope, id, changes, author);
}

void SettlementRecord::attach(const RecordStore &store, const RecordScope &scope, const QJsonObject &settlement,
                              Kind kind, qint64 itemId, bool attached, const ChangeAuthor &author)
{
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
    if (kind == Kind::Movement && payee == Payee::Carrier) {
        orderId = idOf(item->value(u"orderId"_s));
        const std::optional<QJsonObject> order =
            orderId > 0 ? store.read(schemaOf(store, u"orders"_s), scope, orderId) : std::nullopt;
        ownedByPayee = order && idOf(order->value(u"carrierId"_s)) == payeeId;
    } else if (kind == Kind::Movement) {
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
    if (holder <= 0)
        throw ApiError(409, u"This owner's settlement has no driver's settlement to hold its movements."_s);
    const QString key = holdingKey(kind, payee, coDriver);
    const qint64 current = idOf(item->value(key));
    if (attached && current != 0 && current != holder)
        throw ApiError(409, u"The %1 %2 is held by settlement %3."_s.arg(name).arg(itemId).arg(current));
    if (!attached && current != holder)
        throw ApiError(409, u"The %1 %2 is not held by this settlement."_s.arg(name).arg(itemId));
    if (attached && current == holder)
        return;
    store.update(schema, scope, itemId, {{key, attached ? QJsonValue(holder) : QJsonValue()}}, author);

    // A carrier is paid per order: the order is settled while one of its legs is.
    if (orderId > 0) {
        const CollectionSchema &orders = schemaOf(store, u"orders"_s);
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
        if (driverId > 0 && seatDriver > 0 && seatDriver != driverId)
            continue;
        const qint64 orderId = idOf(leg.value(u"orderId"_s));
        const QJsonObject order =
            orderId > 0 ? store.read(orders, scope, orderId).value_or(QJsonObject()) : QJsonObject();
        const Calculator::DriverItem pay =
            Calculator::driverItem(Calculator::ItemKind::Movement, driver, leg, item.coDriver);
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
                     {u"payMethodName"_s, driver.value(u"payMethod"_s).toString()},
                     {u"paycheck"_s, double(ownerShare ? pay.ownerShare : pay.amount) / 100.0},
                     {u"secondDriver"_s, item.coDriver}});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(u"endDate"_s).toString() > b.value(u"endDate"_s).toString();
    });
    return rows;
}

QList<SettlementRecord::Line> SettlementRecord::lines(const RecordStore &store, const RecordScope &scope,
                                                      const QJsonObject &settlement)
{
    return lines(items(store, scope, settlement), payeeOf(settlement),
                 driverOf(store, scope, settlement).value_or(QJsonObject()), scope.zone);
}

QList<SettlementRecord::Item> SettlementRecord::preparedItems(const SettlementCalculator::DriverPreparation &preparation,
                                                              bool owner)
{
    // In the order a saved settlement holds them: by kind (a driver's seat's movements
    // before the co-driver's), each in id order.
    QList<Item> made;
    const auto take = [&made](Kind kind, const QList<Calculator::DriverItem> &list, const auto &wanted) {
        QList<Item> taken;
        for (const Calculator::DriverItem &item : list) {
            if (item.counts() && wanted(item))
                taken.append({kind, item.record, item.coDriver});
        }
        std::sort(taken.begin(), taken.end(), [](const Item &a, const Item &b) {
            return std::pair{a.coDriver, idOf(a.record.value(u"id"_s))} < std::pair{b.coDriver, idOf(b.record.value(u"id"_s))};
        });
        made.append(taken);
    };
    take(Kind::Movement, preparation.movements, [](const Calculator::DriverItem &) { return true; });
    const auto payees = [owner](const Calculator::DriverItem &item) { return item.owner == owner; };
    take(Kind::Charge, preparation.charges, payees);
    take(Kind::FuelCard, preparation.fuelCards, payees);
    take(Kind::MoneyCode, preparation.moneyCodes, payees);
    take(Kind::Toll, preparation.tolls, payees);
    return made;
}

QList<SettlementRecord::Line> SettlementRecord::lines(const QList<Item> &items, Payee payee, const QJsonObject &driver,
                                                      const QTimeZone &zone)
{
    const bool owner = payee == Payee::Owner;
    QList<Line> made;
    for (const Item &item : items) {
        const QJsonObject &r = item.record;
        Line line;
        double amount = 0;
        if (payee == Payee::Driver || payee == Payee::Owner) {
            const Calculator::DriverItem counted =
                Calculator::driverItem(calculatorKind(item.kind), driver, r, item.coDriver);
            const qint64 cents = item.kind == Kind::Movement && owner ? counted.ownerShare : counted.amount;
            // Deducted items lower the settlement.
            const bool deducted = item.kind == Kind::FuelCard || item.kind == Kind::MoneyCode || item.kind == Kind::Toll;
            amount = double(deducted ? -cents : cents) / 100.0;
        } else {
            amount = item.kind == Kind::Movement ? number(r.value(u"payUnit"_s))
                                                 : double(Calculator::chargeAmount(r)) / 100.0;
        }
        line.amount = amount;
        switch (item.kind) {
        case Kind::Movement:
            line.section = u"Movements"_s;
            line.date = r.value(u"endDate"_s).toString();
            line.text = u"Order %1 %2: %3 - %4, %5 mi%6"_s.arg(idOf(r.value(u"orderId"_s)))
                            .arg(r.value(u"loadNumber"_s).toString(), r.value(u"origin"_s).toString(),
                                 r.value(u"destination"_s).toString(), QLocale::c().toString(number(r.value(u"distance"_s)), 'f', 1),
                                 item.coDriver ? u" (co-driver)"_s : QString());
            break;
        case Kind::Charge:
            line.section = u"Charges"_s;
            line.date = r.value(u"date"_s).toString();
            line.text = u"%1: %2"_s.arg(r.value(u"type"_s).toString(), r.value(u"description"_s).toString());
            break;
        case Kind::FuelCard:
            line.section = u"Fuel card transactions"_s;
            line.date = StoredTime::normalizeDate(r.value(u"transactionDate"_s).toString(), zone).value_or(QString());
            line.text = u"Card %1, %2 %3, %4"_s.arg(r.value(u"cardNumber"_s).toString(), r.value(u"city"_s).toString(),
                                                   r.value(u"state"_s).toString(), r.value(u"item"_s).toString());
            break;
        case Kind::MoneyCode:
            line.section = u"Express codes"_s;
            line.date = r.value(u"issuedDate"_s).toString();
            line.text = u"Code %1, ref %2: %3"_s.arg(r.value(u"code"_s).toString(), r.value(u"refNumber"_s).toString(),
                                                    r.value(u"comments"_s).toString());
            break;
        case Kind::Toll:
            line.section = u"Tolls"_s;
            line.date = StoredTime::normalizeDate(r.value(u"transactionDate"_s).toString(), zone).value_or(QString());
            line.text = u"%1, %2"_s.arg(r.value(u"plaza"_s).toString(), r.value(u"location"_s).toString());
            break;
        }
        made.append(line);
    }
    return made;
}

} // namespace standin
