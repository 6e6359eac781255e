#include "server/settlements/settlementdemo.h"

#include "server/records/collectioncatalogue.h"
#include "server/records/recordstore.h"
#include "server/settings/companysettings.h"

#include <QJsonObject>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

QList<qint64> insert(const RecordStore &store, const QString &path, const QString &tenant, const QList<QJsonObject> &rows)
{
    RecordScope scope;
    scope.tenant = tenant;
    return store.insertMany(*store.catalogue().find(path), scope, rows);
}

} // namespace

void SettlementDemo::seed(const RecordStore &store, CompanySettings *settings, const QString &tenant, QDate today)
{
    RecordScope scope;
    scope.tenant = tenant;
    ListRequest first;
    first.limit = 1;
    first.skipCount = true;
    first.sort = {{u"id"_s, false}};
    const QJsonArray companies = store.list(*store.catalogue().find(u"companies"_s), scope, first, false).items;
    const qint64 company = companies.isEmpty() ? 0 : companies.first().toObject().value(u"id"_s).toInteger();
    const QString companyName = companies.isEmpty() ? QString() : companies.first().toObject().value(u"name"_s).toString();
    const QString day = today.addDays(-1).toString(Qt::ISODate);
    if (settings) {
        settings->setConfig(tenant, u"SettlementsIncludeDelivered"_s, 0, u"true"_s);
        settings->setConfig(tenant, u"SettlementsHighlightUnbilledOrders"_s, 0, u"true"_s);
    }

    // Drivers, one per pay method, and one whose owner is paid a share.
    struct Payee
    {
        const char *first, *last, *method, *type, *taxForm;
        double value;
    };
    const Payee payees[] = {
        {"Miles", "Carter", "Miles", "Company", "W2", 0.60},
        {"Percy", "Grant", "Percent", "Company", "W2", 30},
        {"Flora", "Salas", "FlatSalary", "Company", "W2", 1200},
        {"Lena", "Lowe", "LoadedMiles", "Lease", "F1099", 0.70},
        {"Moe", "Flatt", "MovementFlat", "Lease", "F1099", 250},
        {"Gus", "Garant", "GuaranteedMiles", "Company", "W2", 0.50},
        {"Owen", "Ownby", "Percent", "Owner", "F1099", 25},
        {"Nina", "Noel", "None", "Company", "W2", 0},
    };
    QList<QJsonObject> driverRows;
    for (const Payee &p : payees) {
        const QString name = QString::fromLatin1(p.first) + u' ' + QString::fromLatin1(p.last);
        QJsonObject row{{u"firstName"_s, QString::fromLatin1(p.first)}, {u"lastName"_s, QString::fromLatin1(p.last)},
                        {u"driverFullName"_s, name}, {u"active"_s, true},
                        {u"email"_s, QString::fromLatin1(p.first).toLower() + u'.' + QString::fromLatin1(p.last).toLower()
                                         + u"@northwind.example"_s}, {u"type"_s, QString::fromLatin1(p.type)},
                        {u"taxForm"_s, QString::fromLatin1(p.taxForm)}, {u"payMethod"_s, QString::fromLatin1(p.method)},
                        {u"payValue"_s, p.value}, {u"payToName"_s, name}, {u"freezePayable"_s, false},
                        {u"fuelCardDeducted"_s, u"Driver"_s}, {u"deductTolls"_s, u"Driver"_s}, {u"settlementApproved"_s, false}};
        if (QByteArrayView(p.first) == "Owen") {
            row.insert(u"payToOwnerId"_s, 1);
            row.insert(u"payToOwnerName"_s, u"Ownby Trucking"_s);
            row.insert(u"payToName"_s, u"Ownby Trucking"_s);
            row.insert(u"payValueOwner"_s, 10.0);
        }
        driverRows.append(row);
    }
    const QList<qint64> drivers = insert(store, u"drivers"_s, tenant, driverRows);
    const qint64 miles = drivers.value(0), percy = drivers.value(1), lena = drivers.value(3), moe = drivers.value(4),
                 gus = drivers.value(5), owen = drivers.value(6), nina = drivers.value(7);

    // Carriers and staff users.
    const QList<qint64> carriers = insert(store, u"carriers"_s, tenant,
        {{{u"name"_s, u"Swift Lane Carriers"_s}, {u"active"_s, true}, {u"settlementApproved"_s, false}},
         {{u"name"_s, u"Blue Ridge Haulers"_s}, {u"active"_s, true}, {u"settlementApproved"_s, false}}});
    const QList<qint64> staff = insert(store, u"users"_s, tenant,
        {{{u"name"_s, u"Sally Staff"_s}, {u"firstName"_s, u"Sally"_s}, {u"lastName"_s, u"Staff"_s}, {u"active"_s, true},
          {u"systemUser"_s, false}, {u"flatPayment"_s, 1500.0}, {u"settlementApproved"_s, false}},
         {{u"name"_s, u"Stan Staff"_s}, {u"firstName"_s, u"Stan"_s}, {u"lastName"_s, u"Staff"_s}, {u"active"_s, true},
          {u"systemUser"_s, false}, {u"flatPayment"_s, 900.0}, {u"settlementApproved"_s, false}}});

    // Orders: billed, not billed yet, on hold, and two carrier loads.
    auto order = [&](const QString &load, const QString &status, bool submitted, bool hold, qint64 carrier, double pay) {
        QJsonObject row{{u"loadNumber"_s, load}, {u"status"_s, status}, {u"invoicingCompanyId"_s, company},
                        {u"invoicingCompanyName"_s, companyName}, {u"isOrderSubmitted"_s, submitted}, {u"hold"_s, hold},
                        {u"payUnit"_s, pay}, {u"rate"_s, pay}, {u"truckUnitNumber"_s, u"T-210"_s},
                        {u"filesTypes"_s, submitted ? u"1,3"_s : u"2"_s},
                        {u"dispatchNotes"_s, u"Call the receiver an hour out."_s}};
        if (hold)
            row.insert(u"holdReason"_s, u"Missing POD"_s);
        if (carrier)
            row.insert(u"carrierId"_s, carrier);
        return row;
    };
    const QList<qint64> orders = insert(store, u"orders"_s, tenant,
        {order(u"ST-1001"_s, u"Delivered"_s, true, false, 0, 4000), order(u"ST-1002"_s, u"Delivered"_s, false, false, 0, 300),
         order(u"ST-1003"_s, u"Delivered"_s, true, true, 0, 1000), order(u"ST-1004"_s, u"Completed"_s, true, false, carriers.value(0), 1800),
         order(u"ST-1005"_s, u"Invoiced"_s, true, false, carriers.value(1), 950)});
    auto leg = [&](qint64 orderId, qint64 driver, qint64 coDriver, const QString &status, double distance, double pay) {
        QJsonObject row{{u"orderId"_s, orderId}, {u"driverId"_s, driver}, {u"status"_s, status}, {u"distance"_s, distance},
                        {u"payUnit"_s, pay}, {u"rate"_s, pay}, {u"startDate"_s, day}, {u"endDate"_s, day},
                        {u"generalOrderID"_s, orderId}, {u"truckUnitNumber"_s, u"T-210"_s},
                        {u"origin"_s, u"Gary, IN"_s}, {u"destination"_s, u"Columbus, OH"_s}};
        if (coDriver)
            row.insert(u"coDriverId"_s, coDriver);
        return row;
    };
    const qint64 billed = orders.value(0), unbilled = orders.value(1), held = orders.value(2);
    insert(store, u"movements"_s, tenant,
           {leg(billed, miles, 0, u"Loaded"_s, 500, 1000), leg(billed, percy, owen, u"Loaded"_s, 800, 2000),
            leg(billed, lena, 0, u"Loaded"_s, 300, 600), leg(billed, lena, 0, u"Empty"_s, 50, 0),
            leg(billed, moe, 0, u"Loaded"_s, 120, 200), leg(billed, moe, 0, u"Loaded"_s, 80, 200),
            leg(billed, gus, 0, u"Loaded"_s, 400, 800), leg(billed, nina, 0, u"Loaded"_s, 90, 100),
            leg(unbilled, miles, 0, u"Loaded"_s, 100, 300), leg(held, percy, 0, u"Loaded"_s, 400, 1000)});

    // A weekly recurring charge due on tomorrow's weekday: listed, and its charge of
    // last week is among the driver's charges.
    const auto firstId = [&](const QString &path) {
        const QJsonArray rows = store.list(*store.catalogue().find(path), scope, first, false).items;
        return rows.isEmpty() ? QJsonValue() : rows.first().toObject().value(u"id"_s);
    };
    static const char *const kDays[] = {"None", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    const qint64 plan = insert(store, u"driver-recurring-charges"_s, tenant,
        {{{u"driverId"_s, miles}, {u"dateFrom"_s, today.addDays(-14).toString(Qt::ISODate)},
          {u"dateTo"_s, today.addDays(351).toString(Qt::ISODate)}, {u"type"_s, u"Deduction"_s},
          {u"subtype"_s, u"Escrow"_s}, {u"rate"_s, 25.0}, {u"recurring"_s, u"Weekly"_s},
          {u"deductionDay"_s, QString::fromLatin1(kDays[today.addDays(1).dayOfWeek()])},
          {u"description"_s, u"Escrow (settlement demo)"_s}, {u"active"_s, true}, {u"truckId"_s, firstId(u"trucks"_s)},
          {u"trailerId"_s, firstId(u"trailers"_s)}, {u"accountId"_s, firstId(u"accounts"_s)}}}).value(0);

    // The first driver's charges and transactions; a charge the owner carries.
    auto charge = [&](qint64 driver, const QString &type, double rate, bool owner) {
        return QJsonObject{{u"driverId"_s, driver}, {u"date"_s, day}, {u"type"_s, type}, {u"subtype"_s, u"None"_s},
                           {u"rate"_s, rate}, {u"ownerCharge"_s, owner}, {u"description"_s, type + u" (settlement demo)"_s},
                           {u"expenseAccount"_s, u"Driver Advances"_s}, {u"mileage"_s, 0.0}, {u"engineHours"_s, u""_s}};
    };
    QJsonObject fromPlan = charge(miles, u"Deduction"_s, 50, false);
    fromPlan.insert(u"recurringChargeId"_s, plan);
    fromPlan.insert(u"orderId"_s, billed);
    fromPlan.insert(u"mileage"_s, 500.0);
    fromPlan.insert(u"engineHours"_s, u"12.5"_s);
    insert(store, u"driver-charges"_s, tenant,
           {charge(miles, u"Earnings"_s, 33.335, false), charge(miles, u"Reimbursement"_s, 20, false), fromPlan,
            charge(owen, u"Deduction"_s, 40, true)});
    insert(store, u"fuel-card-transactions"_s, tenant,
           {{{u"driverId"_s, miles}, {u"transactionDate"_s, day + u"T10:00:00.000Z"_s}, {u"total"_s, 150.25},
             {u"cardNumber"_s, u"7083 0500"_s}, {u"invoice"_s, u"INV-88120"_s}, {u"unit"_s, u"T-210"_s},
             {u"city"_s, u"Gary"_s}, {u"state"_s, u"IN"_s}, {u"item"_s, u"ULSD"_s}, {u"quantity"_s, 40.0},
             {u"yourUnitPrice"_s, 3.731}, {u"retailUnitPrice"_s, 3.899}, {u"discount"_s, 6.72}, {u"fees"_s, 2.0},
             {u"amount"_s, 154.97}}});
    insert(store, u"tolls"_s, tenant,
           {{{u"driverId"_s, miles}, {u"transactionDate"_s, day + u"T11:00:00.000Z"_s},
             {u"postDate"_s, day + u"T18:00:00.000Z"_s}, {u"amount"_s, 12.5}, {u"plaza"_s, u"Gary West"_s},
             {u"location"_s, u"I-80/94"_s}, {u"truckUnitNumber"_s, u"T-210"_s}}});
    insert(store, u"express-codes"_s, tenant,
           {{{u"driverId"_s, miles}, {u"issuedDate"_s, day}, {u"total"_s, 78.0}, {u"void"_s, false},
             {u"code"_s, u"EX-5511"_s}, {u"refNumber"_s, u"R-2207"_s}, {u"expenseAccount"_s, u"Lumper Fees"_s},
             {u"fee"_s, 3.0}, {u"originalAmount"_s, 75.0}, {u"amountUsed"_s, 75.0},
             {u"comments"_s, u"Lumper at the receiver"_s}}});
    insert(store, u"carrier-charges"_s, tenant,
           {{{u"carrierId"_s, carriers.value(0)}, {u"date"_s, day}, {u"type"_s, u"Deduction"_s}, {u"rate"_s, 50.0},
             {u"active"_s, true}, {u"description"_s, u"Load lock rental"_s}}});
    insert(store, u"user-charges"_s, tenant,
           {{{u"userId"_s, staff.value(0)}, {u"date"_s, day}, {u"type"_s, u"Deduction"_s}, {u"rate"_s, 100.0},
             {u"description"_s, u"Phone plan"_s}}});
}

} // namespace standin
