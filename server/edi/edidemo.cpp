/*
 * Fills a tenant's store with demo EDI data built on the locations, customers and companies it
 * already holds. Providers come first, then partnerships, then tenders with their stops, because
 * each step uses the ids the previous one returned. Tenders already stored are rewritten under
 * their own ids, further ones are inserted, and a last few go to a partner queue instead of the
 * tender list. The lambdas in seed share one running number, so the order in which tenders are
 * built decides their customer, partnership and reference numbers. A separate mapping turns an
 * order back into tender fields, so a rewritten tender agrees with its order.
 */
#include "server/edi/edidemo.h"

#include "server/records/collectioncatalogue.h"
#include "server/records/listrequest.h"
#include "server/records/recordstore.h"

#include <QJsonArray>
#include <QJsonObject>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

// Converts to UTC before formatting, so the text ends in "Z" and stamps from different zones
// compare correctly.
QString stamp(const QDateTime &time)
{
    return time.toUTC().toString(Qt::ISODate);
}

// Sorting by id makes the choice repeatable for the same data. A path the catalogue doesn't know
// gives an empty list, not an error, and seed then stops at its size check.
QList<QJsonObject> firstRecords(const RecordStore &store, const QString &path, const RecordScope &scope, int count)
{
    ListRequest request;
    request.limit = count;
    request.sort = {{u"id"_s, false}};
    QList<QJsonObject> records;
    if (const CollectionSchema *schema = store.catalogue().find(path)) {
        for (const QJsonValue &value : store.list(*schema, scope, request, false).items)
            records.append(value.toObject());
    }
    return records;
}

// One demo tender between two locations; `day` moves its windows from today.
struct DemoTender
{
    const char *loadNumber;
    int from;
    int to;
    int day;
    double rate;
    double miles;
    const char *equipment;
    const char *status;
    bool accepted = false;
    bool rejected = false;
    int expiresInHours = 48;
};

} // namespace

// Maps order field names to tender field names, for example "bol" to "bolNumber" and "pickupCity"
// to "shipperCity". A field the order lacks reads as undefined, and inserting undefined into a
// QJsonObject adds no key, so the result holds just what the order has. A null is carried over as
// null.
QJsonObject EdiDemo::askedFor(const QJsonObject &order)
{
    QJsonObject asked;
    for (const auto &[own, key] :
         {std::pair{u"rate"_s, u"rate"_s},
          std::pair{u"loadedMiles"_s, u"loadedMiles"_s}, std::pair{u"billCustomerId"_s, u"billCustomerId"_s},
          std::pair{u"billCustomerName"_s, u"customerName"_s},
          std::pair{u"invoicingCompanyId"_s, u"invoicingCompanyId"_s},
          std::pair{u"invoicingCompanyName"_s, u"invoicingCompanyName"_s},
          std::pair{u"pickupLocationId"_s, u"pickupId"_s}, std::pair{u"deliveryLocationId"_s, u"deliveryId"_s},
          std::pair{u"shipperDateFrom"_s, u"pickupDateFrom"_s}, std::pair{u"shipperDateTo"_s, u"pickupDateTo"_s},
          std::pair{u"consigneeDateFrom"_s, u"deliveryDateFrom"_s},
          std::pair{u"consigneeDateTo"_s, u"deliveryDateTo"_s}, std::pair{u"seal"_s, u"seal"_s},
          std::pair{u"bol"_s, u"bolNumber"_s}, std::pair{u"pickupNumber"_s, u"pickupNumber"_s},
          std::pair{u"deliveryNumber"_s, u"deliveryNumber"_s}, std::pair{u"weight"_s, u"weight"_s}})
        asked.insert(key, order.value(own));
    for (const auto &[from, to] : {std::pair{u"pickup"_s, u"shipper"_s}, std::pair{u"delivery"_s, u"consignee"_s}}) {
        for (const QString &part : {u"Name"_s, u"City"_s, u"State"_s, u"Country"_s, u"Zip"_s})
            asked.insert(to + part, order.value(from + part));
    }
    return asked;
}

// Call it once per tenant: each run that passes the size check inserts its providers,
// partnerships, stops and new tenders again. The catalogue must know "orders" and the edi
// collections used here, as their schemas are dereferenced directly.
void EdiDemo::seed(const RecordStore &store, const QString &tenant, const QDateTime &now)
{
    const CollectionCatalogue &catalogue = store.catalogue();
    RecordScope scope;
    scope.tenant = tenant;
    const QList<QJsonObject> locations = firstRecords(store, u"locations"_s, scope, 4);
    const QList<QJsonObject> customers = firstRecords(store, u"customers"_s, scope, 3);
    const QList<QJsonObject> companies = firstRecords(store, u"companies"_s, scope, 1);
    // The rows below index locations 0 to 3 and customers 0 to 2 and take the first company. With
    // fewer records nothing at all is written.
    if (locations.size() < 4 || customers.size() < 3 || companies.isEmpty())
        return;

    const QList<qint64> providers = store.insertMany(
        *catalogue.find(u"edi-providers"_s), scope,
        {{{u"name"_s, u"SPS Commerce"_s}, {u"active"_s, true}, {u"companyId"_s, companies.first().value(u"id"_s)},
          {u"url"_s, u"https://api.spscommerce.com/edi/v1"_s}},
         {{u"name"_s, u"Orderful"_s}, {u"active"_s, true}, {u"companyId"_s, companies.first().value(u"id"_s)},
          {u"url"_s, u"https://api.orderful.com/v3"_s}}});
    // Partnership n belongs to customer n. tenderOf relies on this pairing when it picks both with
    // the same remainder.
    const QList<qint64> partnerships = store.insertMany(
        *catalogue.find(u"edi-partnerships"_s), scope,
        {{{u"providerId"_s, providers.value(0)}, {u"customerId"_s, customers.at(0).value(u"id"_s)},
          {u"partnershipId"_s, u"SPS-ACME-204"_s}, {u"updateInterval"_s, u"FifteenMinutes"_s},
          {u"sendUpdatesOnDispatch"_s, true}},
         {{u"providerId"_s, providers.value(0)}, {u"customerId"_s, customers.at(1).value(u"id"_s)},
          {u"partnershipId"_s, u"SPS-GLOBEX-204"_s}, {u"updateInterval"_s, u"OneHour"_s},
          {u"sendUpdatesOnDispatch"_s, false}},
         {{u"providerId"_s, providers.value(1)}, {u"customerId"_s, customers.at(2).value(u"id"_s)},
          {u"partnershipId"_s, u"ORD-INITECH"_s}, {u"updateInterval"_s, u"ThirtyMinutes"_s},
          {u"sendUpdatesOnDispatch"_s, true}}});

    // The id key is passed separately because it doesn't share the prefix: the "shipper" fields go
    // with "pickupId", the "consignee" fields with "deliveryId".
    const auto place = [&](QJsonObject &tender, const char *role, const char *idKey, const QJsonObject &location) {
        const QString prefix = QLatin1String(role);
        tender.insert(QLatin1String(idKey), location.value(u"id"_s));
        tender.insert(prefix + u"Name"_s, location.value(u"name"_s));
        tender.insert(prefix + u"City"_s, location.value(u"city"_s));
        tender.insert(prefix + u"State"_s, location.value(u"state"_s));
        tender.insert(prefix + u"Zip"_s, location.value(u"zip"_s));
        tender.insert(prefix + u"Country"_s, location.value(u"country"_s));
    };
    // Raised by every tenderOf call and never reset, so reference numbers don't repeat within a
    // run. Adding or moving a row changes the numbers of all tenders built after it.
    int serial = 0;
    const auto tenderOf = [&](const DemoTender &demo) {
        ++serial;
        // The number is already raised here, so with three customers the first tender takes
        // customer 1, the second customer 2 and the third customer 0.
        const QJsonObject &customer = customers.at(serial % customers.size());
        // With `day` 1 the pickup window is tomorrow from 08:00 to 12:00 UTC, and the delivery
        // window has the same hours two days later.
        const QDateTime pickup = QDateTime(now.date().addDays(demo.day), QTime(8, 0), Qt::UTC);
        QJsonObject tender{
            {u"loadNumber"_s, QLatin1String(demo.loadNumber)},
            {u"offerDate"_s, stamp(now.addSecs(-3600LL * (serial + 1)))},
            {u"offerExpiration"_s, stamp(now.addSecs(3600LL * demo.expiresInHours))},
            {u"pickupDateFrom"_s, stamp(pickup)},
            {u"pickupDateTo"_s, stamp(pickup.addSecs(4 * 3600))},
            {u"deliveryDateFrom"_s, stamp(pickup.addDays(2))},
            {u"deliveryDateTo"_s, stamp(pickup.addDays(2).addSecs(4 * 3600))},
            {u"rate"_s, demo.rate},
            {u"loadedMiles"_s, demo.miles},
            {u"invoicingCompanyId"_s, companies.first().value(u"id"_s)},
            {u"invoicingCompanyName"_s, companies.first().value(u"name"_s)},
            {u"billCustomerId"_s, customer.value(u"id"_s)},
            {u"customerName"_s, customer.value(u"name"_s)},
            {u"partnershipId"_s, partnerships.value(serial % partnerships.size())},
            {u"powerOnly"_s, false},
            {u"equipmentType"_s, QLatin1String(demo.equipment)},
            {u"weight"_s, 18000 + 1500 * serial},
            {u"pieces"_s, 20 + serial},
            {u"pallets"_s, 10 + serial},
            {u"seal"_s, u"SL-%1"_s.arg(70400 + serial)},
            {u"bolNumber"_s, u"BOL-%1"_s.arg(55100 + serial)},
            {u"pickupNumber"_s, u"PU-%1"_s.arg(3300 + serial)},
            {u"deliveryNumber"_s, u"DL-%1"_s.arg(8800 + serial)},
            {u"trailerNumber"_s, u"TR-%1"_s.arg(500 + serial)},
            {u"trailerLength"_s, 53},
            {u"trailerHeight"_s, 13},
            {u"trailerWidth"_s, 8},
            {u"comments"_s, u"Call the shipper an hour before arrival."_s},
            {u"status"_s, QLatin1String(demo.status)},
            {u"accepted"_s, demo.accepted},
            {u"rejected"_s, demo.rejected},
        };
        place(tender, "shipper", "pickupId", locations.at(demo.from));
        place(tender, "consignee", "deliveryId", locations.at(demo.to));
        if (demo.rejected) {
            tender.insert(u"reason"_s, u"D02"_s);
            tender.insert(u"reasonDescription"_s, u"Driver Not Available"_s);
        }
        return tender;
    };
    // Reads places and windows from the finished tender, not from the demo row, so call it after
    // any order values have been copied in. The pickup gets priority 1, the delivery 2.
    const auto stopsOf = [&](const QJsonObject &tender, qint64 tenderId) {
        QJsonArray stops;
        int priority = 0;
        for (const auto &[type, key, from, to] :
             {std::tuple{u"Pickup"_s, u"pickupId"_s, u"pickupDateFrom"_s, u"pickupDateTo"_s},
              std::tuple{u"Delivery"_s, u"deliveryId"_s, u"deliveryDateFrom"_s, u"deliveryDateTo"_s}}) {
            QJsonObject stop{{u"type"_s, type},
                             {u"locationId"_s, tender.value(key)},
                             {u"dateFrom"_s, tender.value(from)},
                             {u"dateTo"_s, tender.value(to)},
                             {u"priority"_s, ++priority}};
            // Queued tenders have no id yet and pass 0, which leaves the key out of their stops.
            if (tenderId > 0)
                stop.insert(u"tenderId"_s, tenderId);
            stops.append(stop);
        }
        return stops;
    };

    // The tenders made when the demo was generated keep their ids (the first one
    // is the twenty-first order's) and get the values of real tenders.
    const CollectionSchema &tenders = *catalogue.find(u"edi-tenders"_s);
    const CollectionSchema &stops = *catalogue.find(u"edi-tender-stops"_s);
    ListRequest every;
    every.sort = {{u"id"_s, false}};
    QList<qint64> stored;
    for (const QJsonValue &value : store.list(tenders, scope, every, false).items)
        stored.append(value.toObject().value(u"id"_s).toInteger());
    const DemoTender generated[] = {
        {"EDI-40101", 0, 1, 1, 1850, 620, "DV", "Available"},
        {"EDI-40102", 1, 2, 2, 2400, 910, "R", "Updated"},
        {"EDI-40103", 2, 3, 3, 1200, 410, "F", "Canceled"},
        {"EDI-40104", 3, 0, 1, 3100, 1180, "DV", "Available", true},
    };
    const ChangeAuthor author{0, u"EDI"_s};
    const CollectionSchema &orders = *catalogue.find(u"orders"_s);
    // Ends at the shorter of the two lists: stored tenders beyond the fourth stay untouched, and
    // with fewer than four the remaining rows go unused.
    for (qsizetype i = 0; i < stored.size() && i < qsizetype(std::size(generated)); ++i) {
        QJsonObject tender = tenderOf(generated[i]);
        // A tender an order was made from asked for the load that order carries.
        ListRequest made;
        made.limit = 1;
        // For a stored tender with id 21 the filter reads {"tenderId":{"$eq":21}}. The limit of 1
        // means a single order decides the values.
        made.search = u"{\"tenderId\":{\"$eq\":%1}}"_s.arg(stored.at(i));
        const QJsonArray named = store.list(orders, scope, made, false).items;
        if (!named.isEmpty()) {
            // The order's values replace the made-up ones, while fields askedFor doesn't map, such
            // as load number, status and offer dates, keep what the demo row gave.
            const QJsonObject asked = askedFor(named.first().toObject());
            for (auto it = asked.constBegin(); it != asked.constEnd(); ++it)
                tender.insert(it.key(), it.value());
        }
        store.update(tenders, scope, stored.at(i), tender, author);
        QList<QJsonObject> rows;
        for (const QJsonValue &stop : stopsOf(tender, stored.at(i)))
            rows.append(stop.toObject());
        store.insertMany(stops, scope, rows);
    }
    // These cover the less common states: EDI-40105 is rejected and so carries a reason, and
    // EDI-40106 has its pickup yesterday and an offer that ran out 30 hours ago though its status
    // is still "Available".
    const DemoTender more[] = {
        {"EDI-40105", 1, 3, 2, 2650, 980, "DV", "Available", false, true},
        {"EDI-40106", 2, 0, -1, 1400, 450, "DV", "Available", false, false, -30},
        {"EDI-40107", 0, 2, 4, 2900, 1050, "R", "Updated"},
    };
    // A day's worth of open offers: enough for a batch and a second page of the list.
    const DemoTender open[] = {
        {"EDI-40301", 0, 2, 1, 1950, 700, "DV", "Available"}, {"EDI-40302", 1, 0, 2, 2250, 830, "R", "Available"},
        {"EDI-40303", 2, 1, 2, 1650, 560, "F", "Available"},  {"EDI-40304", 3, 2, 3, 2800, 1020, "DV", "Available"},
        {"EDI-40305", 0, 1, 3, 1450, 480, "DV", "Available"}, {"EDI-40306", 1, 2, 4, 2550, 940, "R", "Available"},
        {"EDI-40307", 2, 3, 4, 1750, 610, "F", "Available"},  {"EDI-40308", 3, 1, 5, 3050, 1130, "DV", "Available"},
    };
    QList<DemoTender> added(std::begin(more), std::end(more));
    added.append(QList<DemoTender>(std::begin(open), std::end(open)));
    for (const DemoTender &demo : added) {
        const QJsonObject tender = tenderOf(demo);
        // Inserted one at a time, because the stops need the id of their tender before they can be
        // stored.
        const qint64 id = store.insertMany(tenders, scope, {tender}).value(0);
        QList<QJsonObject> rows;
        for (const QJsonValue &stop : stopsOf(tender, id))
            rows.append(stop.toObject());
        store.insertMany(stops, scope, rows);
    }

    // What the partners still hold: three new tenders for the first fetch.
    const DemoTender queued[] = {
        {"EDI-40201", 0, 3, 2, 2200, 780, "DV", "Available"},
        {"EDI-40202", 3, 1, 3, 1750, 560, "R", "Available"},
        {"EDI-40203", 2, 1, 4, 2050, 700, "F", "Available"},
    };
    QList<QJsonObject> queue;
    for (qsizetype i = 0; i < qsizetype(std::size(queued)); ++i) {
        QJsonObject tender = tenderOf(queued[i]);
        // The partnership moves from the tender to the queue row around it, one row for each of
        // the three partnerships. The stops travel inside the row too, not in the stop collection.
        tender.remove(u"partnershipId"_s);
        queue.append({{u"partnershipId"_s, partnerships.value(i)},
                      {u"tender"_s, tender},
                      {u"stops"_s, stopsOf(tender, 0)}});
    }
    store.insertMany(*catalogue.find(u"edi-partner-queue"_s), scope, queue);
}

} // namespace standin
