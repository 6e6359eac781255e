/*
 * Gives one invoicing company a set of sample orders by cloning orders it already has, so lanes,
 * parties and amounts stay plausible. The steps run in a fixed order: pick the templates, set
 * billing on the existing billable orders, gather one stored document of each kind, insert the
 * clones, then write their charges and files, which need the new ids. Position ties the steps
 * together: entry i of the order table, of the rows, of the copied template ids and of the
 * returned ids stands for the same order. Nothing is written when a schema, the company id or a
 * usable template is missing.
 */
#include "server/invoicing/invoicingdemo.h"

#include "server/filters/storedtime.h"
#include "server/media/mediastore.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/listrequest.h"
#include "server/records/recordscope.h"
#include "server/records/recordstore.h"
#include "server/storage/database.h"

#include <QHash>
#include <QJsonArray>

#include <iterator>
#include <optional>
#include <utility>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

// One demo order of the page: its status and billing, when its invoice went out
// (days ago; negative: not yet) and the kinds of documents it carries. Invoice
// numbers hold the characters the order editor takes that a file name, a search or
// an accounting export must escape ("&"); the completed order's number, imported
// from the accounting package and read only in its editor, an apostrophe.
struct DemoOrder
{
    // Also decides the tonu flag and whether the order is charged the TONU fee.
    const char *status;
    const char *billingType;
    // A negative number leaves the sent date and the accounting reference date off the order; 0
    // would mean sent today.
    int sentDaysAgo;
    bool hold;
    // When empty, the order gets no invoice number and no invoice or due date either.
    const char *invoiceNumber;
    // Kinds separated by spaces. A kind for which no stored sample was found is left out without
    // an error.
    const char *documents;
    const char *notes;
};

// An entry's index sets its age and load number, so inserting or moving one shifts those after it.
// Index 11 is delivered 3 + 9 * 11 = 102 days and 4 hours back and invoiced the day after, which
// leaves its sending 100 days ago later than its invoice. Keep sentDaysAgo below the delivery age
// when editing. The texts are read with fromLatin1().
const DemoOrder kOrders[] = {
    {"Delivered", "Factoring", -1, false, "", "POD RC", "Lumper receipt to follow"},
    {"Delivered", "Direct", -1, false, "", "POD", ""},
    {"Delivered", "Factoring", -1, true, "", "BOL", "Short two pallets, claim opened"},
    {"TONU", "Direct", -1, false, "", "", "Truck ordered not used"},
    {"Invoiced", "Factoring", -1, false, "INV-B&O-3101", "Invoice POD RC", "Detention billed"},
    {"Invoiced", "Direct", -1, false, "INV-3102", "Invoice BOL", ""},
    {"Invoiced", "Factoring", -1, false, "INV-A&P-3103", "Invoice POD", "Customer asked for a copy"},
    {"Invoiced", "Direct", -1, false, "INV-3104", "Invoice", "Billing contact changed, send to accounts payable"},
    {"Invoiced", "Factoring", 12, false, "INV-3105", "Invoice POD", ""},
    {"Invoiced", "Factoring", 45, false, "INV-3106", "Invoice", ""},
    {"Invoiced", "Direct", 75, true, "INV-3107", "Invoice POD", "Disputed accessorials"},
    {"Completed", "Factoring", 100, false, "INV-3108", "Invoice POD", ""},
    {"Completed", "Direct", 20, false, "INV-O'NEIL-3109", "Invoice", "Paid by check"},
};

RecordScope tenantScope(const QString &tenant)
{
    // Just the tenant is set; callers that need an owner filter copy this scope and fill its fixed
    // values.
    RecordScope scope;
    scope.tenant = tenant;
    return scope;
}

// Takes the filter as JSON text; an empty one is passed on as no search. The collection must be
// one the catalogue holds, because the lookup is dereferenced directly.
QList<QJsonObject> listed(const RecordStore &store, const QString &collection, const RecordScope &scope,
                          const QString &search)
{
    ListRequest request;
    // Sorting by id keeps the rows in a stable order, on which the choice of templates and the
    // rotation of coordinators by position depend.
    request.sort = {{u"id"_s, false}};
    request.search = search;
    QList<QJsonObject> rows;
    for (const QJsonValue &row : store.list(*store.catalogue().find(collection), scope, request, false).items)
        rows.append(row.toObject());
    return rows;
}

} // namespace

// No earlier run is looked for: a second call adds a second set with the same load numbers, so it
// is up to the caller to run it once for a company.
void InvoicingDemo::seed(const RecordStore &store, MediaStore *media, const QString &tenant, qint64 companyId,
                         const QDateTime &now)
{
    const CollectionSchema *orders = store.catalogue().find(u"orders"_s);
    const CollectionSchema *files = store.catalogue().find(u"files"_s);
    if (!orders || !files || companyId <= 0)
        return;
    const RecordScope scope = tenantScope(tenant);
    // Read before any insert, so the clones are neither templates for each other nor touched by
    // the billing update below.
    const QList<QJsonObject> companyOrders =
        listed(store, u"orders"_s, scope, u"{\"invoicingCompanyId\":{\"$eq\":%1}}"_s.arg(companyId));
    // The new orders take their lanes, parties, assets and amounts from orders that have them.
    QList<QJsonObject> templates;
    for (const QJsonObject &order : companyOrders) {
        // A template needs a pickup, a bill-to party and either a truck or a carrier, since a
        // clone takes these over unchanged.
        if (!order.value(u"pickup"_s).toString().isEmpty() && !order.value(u"billTo"_s).toString().isEmpty()
            && (order.value(u"truckId"_s).toInteger() > 0 || order.value(u"carrierId"_s).toInteger() > 0))
            templates.append(order);
    }
    if (templates.isEmpty())
        return;
    // Coordinator ids in listed order, with the names kept apart by id; both stay empty when the
    // tenant has no such user.
    QList<qint64> coordinators;
    QHash<qint64, QString> coordinatorNames;
    for (const QJsonObject &user : listed(store, u"users"_s, scope, u"{\"type\":{\"$eq\":\"1\"}}"_s)) {
        coordinators.append(user.value(u"id"_s).toInteger());
        coordinatorNames.insert(coordinators.last(), user.value(u"name"_s).toString());
    }

    // The company's billable orders are billed both ways and planned by the coordinators.
    const QStringList billable{u"Delivered"_s, u"Invoiced"_s, u"Completed"_s, u"TONU"_s};
    // The index counts the company's orders including the ones skipped here, so billing alternates
    // by position in the whole list: 0 is Factoring, 1 is Direct, whatever lies between them.
    for (qsizetype i = 0; i < companyOrders.size(); ++i) {
        const QJsonObject &order = companyOrders.at(i);
        if (!billable.contains(order.value(u"status"_s).toString()))
            continue;
        // 0 stands for no coordinator and is written as NULL in the statement below.
        const qint64 coordinator = coordinators.isEmpty() ? 0 : coordinators.at(i % coordinators.size());
        // This statement goes straight to the table, so it must name the tenant itself. COALESCE
        // keeps a user name the order already has, while the billing type, planner and coordinator
        // name are overwritten.
        store.database().exec(QStringLiteral("UPDATE %1 SET \"billingType\" = ?, \"planningUserId\" = ?, "
                                             "\"coordinatorName\" = ?, \"userName\" = COALESCE(\"userName\", ?) "
                                             "WHERE id = ? AND tenant_id = ?")
                                  .arg(orders->storageTable()),
                              {i % 2 ? u"Direct"_s : u"Factoring"_s, coordinator ? QVariant(coordinator) : QVariant(),
                               coordinator ? QVariant(coordinatorNames.value(coordinator)) : QVariant(),
                               coordinatorNames.value(coordinator), order.value(u"id"_s).toInteger(), tenant});
    }

    // One stored document of each kind that becomes a PDF page (a PDF, a JPEG or a
    // PNG; not the demo's text and TIFF files), copied onto the new orders.
    const QStringList pageTypes{u"application/pdf"_s, u"image/jpeg"_s, u"image/png"_s};
    // Keyed by document kind, such as "POD", and holding the file's record together with its
    // content, since a copy needs both.
    QHash<QString, std::pair<QJsonObject, MediaStore::Item>> documents;
    RecordScope orderFiles = scope;
    orderFiles.fixed = {{u"ownerTable"_s, u"orders"_s}};
    for (const QJsonObject &file : listed(store, u"files"_s, orderFiles, {})) {
        const QString type = file.value(u"type"_s).toString();
        // The first usable file of a kind wins. Without a media store the map stays empty, and the
        // copying loop at the end relies on that.
        if (documents.contains(type) || !media)
            continue;
        const std::optional<MediaStore::Item> content =
            media->get(tenant, u"orders/%1/files/%2"_s.arg(file.value(u"ownerId"_s).toInteger()).arg(file.value(u"id"_s).toInteger()),
                       u"file"_s);
        // A kind is taken only when its content can become a page, so a POD stored as text leaves
        // the place open for a later POD.
        if (content && pageTypes.contains(content->contentType))
            documents.insert(type, {file, *content});
    }

    // Filled in step with the list of template ids below; the charges are matched to their new
    // order through that shared position.
    QList<QJsonObject> rows;
    QList<qint64> copied;
    const qsizetype count = qsizetype(std::size(kOrders));
    for (qsizetype i = 0; i < count; ++i) {
        const DemoOrder &demo = kOrders[i];
        // The step of 5 spreads the clones over the templates: with 7 of them the first four
        // orders use templates 0, 5, 3 and 1. With a single template the remainder is 0 each time.
        QJsonObject row = templates.at((i * 5) % templates.size());
        copied.append(row.value(u"id"_s).toInteger());
        // The template's own links stay with it: its tender, its general order, its
        // planned routes, its start point and the carrier settlement that paid it.
        for (const QString &key : {u"id"_s, u"scheduledJobID"_s, u"emailSentDate"_s, u"invoiceNumber"_s,
                                   u"qBInvoiceRefDate"_s, u"dueDate"_s, u"invoiceDate"_s, u"tenderId"_s, u"fromEdi"_s,
                                   u"generalOrderId"_s, u"ltl"_s, u"plannedRoutes"_s, u"startPointLocationId"_s,
                                   u"startPointDate"_s, u"carrierSettlementId"_s})
            row.remove(key);
        // Without the start point no empty miles lead to the pickup.
        row.insert(u"emptyMiles"_s, 0.0);
        // Total miles are empty plus loaded miles, so with the empty miles at 0 the loaded ones
        // are the total.
        row.insert(u"orderTotalMiles"_s, row.value(u"loadedMiles"_s).toDouble());
        // Deliveries lie 9 days apart and up to 6 hours earlier in the day: index 2 is delivered
        // 21 days and 2 hours before now.
        const QDateTime delivered = now.addDays(-3 - 9 * i).addSecs(-3600 * (i % 7));
        const QString status = QString::fromLatin1(demo.status);
        row.insert(u"status"_s, status);
        row.insert(u"billingType"_s, QString::fromLatin1(demo.billingType));
        row.insert(u"hold"_s, demo.hold);
        row.insert(u"tonu"_s, status == QLatin1String("TONU"));
        row.insert(u"loadNumber"_s, u"LN%1"_s.arg(610100 + i));
        // The template's windows move with the delivery: picked up as long before it as the template was.
        const auto stamp = [&row](const QString &key) {
            return QDateTime::fromString(row.value(key).toString(), Qt::ISODateWithMs);
        };
        const QDateTime templateDelivery = stamp(u"consigneeDateFrom"_s);
        // The seconds from the template's delivery window to the new one, which opens 30 minutes
        // before the delivery. It has to be worked out before consigneeDateFrom is overwritten
        // further down, or it would come out as 0. A template delivered ten days before the new
        // window gives 864000, and its pickup moves by the same ten days.
        const qint64 shift = templateDelivery.isValid() ? templateDelivery.secsTo(delivered.addSecs(-1800)) : 0;
        for (const QString &key : {u"shipperDateFrom"_s, u"shipperDateTo"_s, u"consigneeDateTo"_s,
                                   u"realShipperDateFrom"_s, u"etaFreeDay"_s}) {
            // Dates the template lacks stay as they are, so no date is made up for them.
            const QDateTime at = stamp(key);
            // This field is stored as a day without a time, so the shifted moment is cut to its
            // date.
            if (at.isValid() && key == QLatin1String("etaFreeDay"))
                row.insert(key, StoredTime::dateText(at.addSecs(shift).date()));
            else if (at.isValid())
                row.insert(key, StoredTime::dateTimeText(at.addSecs(shift)));
        }
        row.insert(u"consigneeDateFrom"_s, StoredTime::dateTimeText(delivered.addSecs(-1800)));
        row.insert(u"realConsigneeDateFrom"_s, StoredTime::dateTimeText(delivered));
        row.insert(u"statusChangeDate"_s, StoredTime::dateTimeText(delivered.addDays(1)));
        row.insert(u"dispatchNotes"_s, QString::fromLatin1(demo.notes));
        // Runs through 0, 50 and 100 so that orders with and without extra pay occur.
        row.insert(u"extraPay"_s, (i % 3) * 50.0);
        // With no coordinators the clone keeps the planner and names of its template.
        if (!coordinators.isEmpty()) {
            const qint64 coordinator = coordinators.at(i % coordinators.size());
            row.insert(u"planningUserId"_s, coordinator);
            row.insert(u"coordinatorName"_s, coordinatorNames.value(coordinator));
            row.insert(u"userName"_s, coordinatorNames.value(coordinator));
        }
        if (*demo.invoiceNumber) {
            row.insert(u"invoiceNumber"_s, QString::fromLatin1(demo.invoiceNumber));
            // The invoice is dated one day after the delivery and falls due 30 days later.
            row.insert(u"invoiceDate"_s, StoredTime::dateText(delivered.date().addDays(1)));
            row.insert(u"dueDate"_s, StoredTime::dateText(delivered.date().addDays(31)));
        }
        if (demo.sentDaysAgo >= 0) {
            row.insert(u"emailSentDate"_s, StoredTime::dateTimeText(now.addDays(-demo.sentDaysAgo)));
            row.insert(u"qBInvoiceRefDate"_s, StoredTime::dateText(now.addDays(-demo.sentDaysAgo).date()));
        }
        rows.append(row);
    }
    // The ids are taken to come back in the order of the rows; the loops below match them by index
    // and stop at the shorter list.
    const QList<qint64> ids = store.insertMany(*orders, scope, rows);

    // Each copy bills the accessorials of its template as charges of its own; the TONU
    // order bills its fee.
    if (const CollectionSchema *charges = store.catalogue().find(u"order-charges"_s)) {
        QHash<qint64, QList<QJsonObject>> billed;
        // Grouped by template id because several clones can share a template, and each of them
        // then gets its own copies.
        for (const QJsonObject &charge : store.readByKey(*charges, scope, u"orderId"_s, copied)) {
            // The template's own TONU fee is left out; a TONU clone is given its fee below
            // instead.
            if (charge.value(u"customerCharge"_s).toBool() && !charge.value(u"tonuFee"_s).toBool())
                billed[charge.value(u"orderId"_s).toInteger()].append(charge);
        }
        QList<QJsonObject> owed;
        for (qsizetype i = 0; i < ids.size() && i < copied.size(); ++i) {
            for (QJsonObject charge : billed.value(copied.at(i))) {
                // The id and the driver's side of the charge belong to the template, so the copy
                // carries the customer's side alone.
                for (const QString &key : {u"id"_s, u"driverChargeId"_s, u"driverEarnings"_s, u"driverDeduction"_s})
                    charge.remove(key);
                charge.insert(u"orderId"_s, ids.at(i));
                owed.append(charge);
            }
            if (rows.at(i).value(u"status"_s).toString() == QLatin1String("TONU"))
                owed.append({{u"orderId"_s, ids.at(i)}, {u"type"_s, u"TONU"_s}, {u"quantity"_s, 1}, {u"rate"_s, 250.0},
                             {u"total"_s, 250.0}, {u"customerCharge"_s, true}, {u"tonuFee"_s, true},
                             {u"comments"_s, u"Truck ordered, not used"_s}});
        }
        store.insertMany(*charges, scope, owed);
    }

    // Counts on across the orders, so the copied files get distinct, rising times: one minute
    // after this time yesterday, then two, and so on.
    int minute = 0;
    for (qsizetype i = 0; i < ids.size() && i < count; ++i) {
        RecordScope owned = scope;
        // The fixed values name the new owner, which is why the owner id is removed from the
        // copied record below.
        owned.fixed = {{u"ownerTable"_s, u"orders"_s}, {u"ownerId"_s, ids.at(i)}};
        for (const QString &type : QString::fromLatin1(kOrders[i].documents).split(u' ', Qt::SkipEmptyParts)) {
            const auto document = documents.constFind(type);
            if (document == documents.cend())
                continue;
            QJsonObject file = document->first;
            file.remove(u"id"_s);
            file.remove(u"ownerId"_s);
            file.insert(u"date"_s, StoredTime::dateTimeText(now.addDays(-1).addSecs(60 * ++minute)));
            // The record goes in first because its id is part of the path under which the content
            // is stored.
            const qint64 fileId = store.insertMany(*files, owned, {file}).value(0);
            // media is not null here: the map holds documents only when a media store was given.
            // The path has the same form as the one the samples were read from.
            media->put(tenant, u"orders/%1/files/%2"_s.arg(ids.at(i)).arg(fileId), u"file"_s, document->second);
        }
    }
}

} // namespace standin
