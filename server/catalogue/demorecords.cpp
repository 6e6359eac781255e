#include "server/catalogue/demorecords.h"
#include "server/catalogue/demoorders.h"
#include "server/catalogue/demorows.h"
#include "server/catalogue/partnercollections.h"
#include "server/catalogue/quickbooksonlineroutes.h"
#include "server/catalogue/shopvalues.h"
#include "server/reports/iftareportroutes.h"
#include "server/dispatch/dispatchdemo.h"
#include "server/edi/edidemo.h"
#include "server/catalogue/staffusers.h"
#include "server/catalogue/stockledger.h"
#include "server/catalogue/trailerroutes.h"

#include "server/app/servercontext.h"
#include "server/filters/storedtime.h"
#include "server/seed/demoseed.h"
#include "server/session/userstore.h"
#include "server/texts/textmessageroutes.h"
#include "server/storage/database.h"
#include "server/media/mediastore.h"
#include "server/pickers/pickerdirectory.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/listrequest.h"
#include "server/records/recordaccess.h"
#include "server/quickbooks/quickbookslinks.h"
#include "server/records/recordstore.h"
#include "server/security/protectedvaluecipher.h"
#include "server/scheduling/scheduledjobroutes.h"
#include "server/security/securerandom.h"
#include "server/settings/companysettings.h"
#include "server/settlements/settlementdemo.h"
#include "server/settlements/settleditems.h"
#include "server/settlements/settlementrecord.h"
#include "server/settlements/settlementrequest.h"
#include "server/invoicing/invoicingdemo.h"
#include "server/maps/roaddistance.h"
#include "server/maps/routegeometry.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QJsonArray>
#include <QMap>
#include <QSet>
#include <QTimeZone>

#include <cmath>
#include <optional>
#include <tuple>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

// A staff user's type as the records keep it.
QString staffTypeKey(int type)
{
    static const char *const keys[] = {"None",  "Dispatcher", "Safety",  "Accounting", "Administrator",
                                       "Trial", "ShopUser",   "Manager", "DataEntry"};
    return type >= 0 && type < int(std::size(keys)) ? QLatin1String(keys[type]) : QString();
}

struct Place
{
    QString name, address, city, state, zip;
    double latitude = 0;
    double longitude = 0;
};

// The demo's places, names and key lists, from the resource's plain lists.
struct DemoLists
{
    QList<Place> places;
    QStringList customers, carriers, firstNames, lastNames, truckMakes, truckModels, trailerMakes, trailerTypes,
        driverTypes, orderStatuses, commodities;
    // The billing methods and types as the orders and customers hold them (their key names).
    QStringList billingMethods, billingTypes, creditRatings, tarps;
};

const DemoLists &demo()
{
    static const DemoLists lists = [] {
        DemoLists out;
        for (const QJsonValue &value : DemoRows::list(u"places"_s)) {
            const QJsonObject place = value.toObject();
            out.places.append({place.value(u"name"_s).toString(), place.value(u"address"_s).toString(),
                               place.value(u"city"_s).toString(), place.value(u"state"_s).toString(),
                               place.value(u"zip"_s).toString(), place.value(u"latitude"_s).toDouble(),
                               place.value(u"longitude"_s).toDouble()});
        }
        for (const auto &[list, name] :
             {std::pair{&out.customers, u"customers"_s}, std::pair{&out.carriers, u"carriers"_s},
              std::pair{&out.firstNames, u"firstNames"_s}, std::pair{&out.lastNames, u"lastNames"_s},
              std::pair{&out.truckMakes, u"truckMakes"_s}, std::pair{&out.truckModels, u"truckModels"_s},
              std::pair{&out.trailerMakes, u"trailerMakes"_s}, std::pair{&out.trailerTypes, u"trailerTypes"_s},
              std::pair{&out.driverTypes, u"driverTypes"_s}, std::pair{&out.orderStatuses, u"orderStatuses"_s},
              std::pair{&out.commodities, u"commodities"_s}, std::pair{&out.billingMethods, u"billingMethods"_s},
              std::pair{&out.billingTypes, u"billingTypes"_s}, std::pair{&out.creditRatings, u"creditRatings"_s},
              std::pair{&out.tarps, u"tarps"_s}})
            *list = DemoRows::texts(name);
        return out;
    }();
    return lists;
}

QString text(const char *value)
{
    return QString::fromUtf8(value);
}

template<typename T>
const T &pick(const QList<T> &list, qsizetype i)
{
    return list.at(i % list.size());
}

QString dateTime(const QDateTime &value)
{
    return StoredTime::dateTimeText(value);
}

QString date(const QDateTime &value)
{
    return StoredTime::dateText(value.date());
}

QString phone(int i)
{
    return QStringLiteral("(312) 555-%1").arg(1000 + i * 37 % 9000, 4, 10, QLatin1Char('0'));
}

// The demo world: what later rows refer to.
struct World
{
    QList<qint64> companyIds, customerIds, carrierIds, locationIds, driverIds, truckIds, trailerIds, orderIds, vendorIds;
    // The built-in document types first (ids below 100), then the company's own.
    QList<qint64> companyDocumentTypeIds, driverDocumentTypeIds;
    QStringList companyNames, customerNames, carrierNames, locationNames, driverNames, truckUnits, trailerUnits;
    QStringList vendorNames;
    // The businesses that serve the fleet (a defense attorney, a towing company, a
    // clinic, insurers), the staff users who sign in, the other staff (dispatchers,
    // safety, accounting...) and the shop's warehouses.
    QList<qint64> serviceVendorIds, userIds, coordinatorIds, warehouseIds;
    QStringList serviceVendorNames, userNames, coordinatorNames, warehouseNames;
    // Each order's pickup and delivery (the start of its shipper's and consignee's windows).
    QList<std::pair<QDateTime, QDateTime>> orderDates;
    // Which demo tenant: the second one's names are its own (DemoRows::own).
    int variant = 0;
    QString own(const QString &text) const { return DemoRows::own(text, variant); }
};

// The resource's demo rows, their markers naming the world's lists.
DemoRows demoRows(const World &world, const QDateTime &now)
{
    DemoRows rows(now, world.variant);
    for (const auto &[list, ids, names] :
         {std::tuple{u"companies"_s, &world.companyIds, &world.companyNames},
          std::tuple{u"customers"_s, &world.customerIds, &world.customerNames},
          std::tuple{u"carriers"_s, &world.carrierIds, &world.carrierNames},
          std::tuple{u"locations"_s, &world.locationIds, &world.locationNames},
          std::tuple{u"drivers"_s, &world.driverIds, &world.driverNames},
          std::tuple{u"trucks"_s, &world.truckIds, &world.truckUnits},
          std::tuple{u"trailers"_s, &world.trailerIds, &world.trailerUnits},
          std::tuple{u"vendors"_s, &world.vendorIds, &world.vendorNames},
          std::tuple{u"serviceVendors"_s, &world.serviceVendorIds, &world.serviceVendorNames},
          std::tuple{u"users"_s, &world.userIds, &world.userNames},
          std::tuple{u"coordinators"_s, &world.coordinatorIds, &world.coordinatorNames},
          std::tuple{u"warehouses"_s, &world.warehouseIds, &world.warehouseNames}}) {
        rows.setIds(list, *ids);
        rows.setNames(list, *names);
    }
    rows.setIds(u"orders"_s, world.orderIds);
    // Each tenant's own people have logins of its own.
    rows.setText(u"mailDomain"_s, world.variant == 0 ? u"northwind.example"_s : u"northwind-logistics.example"_s);
    return rows;
}

QList<qint64> insert(const RecordStore &store, const QString &path, const QString &tenant,
                     const QList<QJsonObject> &rows)
{
    const CollectionSchema *schema = store.catalogue().find(path);
    if (!schema)
        return {};
    RecordScope scope;
    scope.tenant = tenant;
    return store.insertMany(*schema, scope, rows);
}

// One document file of a record: its name, its type and its issue and expiration
// dates in days from now (no expiration: none).
struct DemoDocument
{
    QString name;
    qint64 documentTypeId;
    int issuedDays;
    std::optional<int> expirationDays;
};

// A one-page PDF titled and showing `title`, in the given pixel size (0: the
// writer's own font).
QByteArray titledPdf(const QString &title, int pixelSize)
{
    return DemoSeed::drawnOnce(u"pdf %1 %2"_s.arg(pixelSize).arg(title), [&title, pixelSize] {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        writer.setTitle(title);
        QPainter painter(&writer);
        if (pixelSize > 0) {
            QFont font(u"DejaVu Sans"_s);
            font.setPixelSize(pixelSize);
            painter.setFont(font);
        }
        painter.drawText(QPointF(40, 60), title);
        painter.end();
        return bytes;
    });
}

// A 600 x 400 picture with `title` on it, in the given image format.
QByteArray titledPicture(const QString &title, const char *format)
{
    return DemoSeed::drawnOnce(u"picture %1 %2"_s.arg(QLatin1String(format), title), [&title, format] {
        QImage image(600, 400, QImage::Format_RGB32);
        image.fill(QColor(u"#f4f1e8"_s));
        QPainter painter(&image);
        QFont font(u"DejaVu Sans"_s);
        font.setPixelSize(28);
        painter.setFont(font);
        painter.drawText(QPointF(30, 60), title);
        painter.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    });
}

// A demo document's contents: a PDF page for a .pdf, else a picture with the
// document's name on it.
QByteArray documentContents(const QString &name)
{
    const QString title = name.section(u'.', 0, 0);
    return name.endsWith(u".pdf"_s) ? titledPdf(title, 0) : titledPicture(title, "PNG");
}

// The file records and their contents.
void attachDocuments(const RecordStore &store, MediaStore *media, const QString &tenant, const QString &ownerTable,
                     qint64 ownerId, const QDateTime &now, const QString &author, const QList<DemoDocument> &documents)
{
    const CollectionSchema *files = store.catalogue().find(u"files"_s);
    if (!files)
        return;
    RecordScope scope;
    scope.tenant = tenant;
    scope.fixed = {{u"ownerTable"_s, ownerTable}, {u"ownerId"_s, ownerId}};
    for (const DemoDocument &document : documents) {
        const bool pdf = document.name.endsWith(u".pdf"_s);
        const QByteArray data = documentContents(document.name);
        const QString contentType = pdf ? u"application/pdf"_s : u"image/png"_s;
        QJsonObject row{{u"name"_s, document.name}, {u"documentTypeId"_s, document.documentTypeId},
                        {u"issued"_s, date(now.addDays(document.issuedDays))},
                        {u"date"_s, dateTime(now.addDays(document.issuedDays))}, {u"size"_s, qint64(data.size())},
                        {u"contentType"_s, contentType}, {u"createdByName"_s, author}};
        if (document.expirationDays)
            row.insert(u"expiration"_s, date(now.addDays(*document.expirationDays)));
        const qint64 id = store.insertMany(*files, scope, {row}).value(0);
        if (!media || id == 0)
            continue;
        MediaStore::Item item;
        item.fileName = document.name;
        item.contentType = contentType;
        item.data = data;
        item.updated = now.toSecsSinceEpoch();
        media->put(tenant, QStringLiteral("%1/%2/files/%3").arg(ownerTable).arg(ownerId).arg(id), u"file"_s, item);
    }
}

// "order_groups" -> "Order Group".
QString singularTitle(const QString &table)
{
    QStringList words = table.split(QLatin1Char('_'));
    for (QString &word : words)
        word = word.left(1).toUpper() + word.mid(1);
    QString &last = words.last();
    if (last.endsWith(QLatin1String("ies")))
        last = last.chopped(3) + QLatin1Char('y');
    else if (last.endsWith(QLatin1Char('s')))
        last.chop(1);
    return words.join(QLatin1Char(' '));
}

QJsonObject genericValueRow(const CollectionSchema &schema, int i, const QDateTime &now, const World *world)
{
    // The resource's own values come first; a collection it gives values to gets no made-up texts.
    const bool given = world && DemoRows::givesGeneratedRows(schema.path());
    const QJsonObject values = given ? demoRows(*world, now).generatedRow(schema.path(), i) : QJsonObject();
    QJsonObject row;
    for (const FieldSpec &field : schema.fieldList()) {
        const QString &name = field.name;
        const QString lower = name.toLower();
        if (values.contains(name)) {
            if (field.isStored() && !values.value(name).isNull())
                row.insert(name, values.value(name));
            continue;
        }
        // Enumerations that take only their own keys are left empty rather than guessed.
        if (name == QLatin1String("id") || !field.isStored() || field.keyedWrites)
            continue;
        QJsonValue value;
        auto from = [&](const QStringList &list) { return list.isEmpty() ? QJsonValue() : QJsonValue(list.at(i % list.size())); };
        auto idFrom = [&](const QList<qint64> &list) { return list.isEmpty() ? QJsonValue() : QJsonValue(list.at(i % list.size())); };
        switch (field.type) {
        case FieldType::Bool:
            value = lower == QLatin1String("active") ? true : (i % 2 == 0);
            break;
        case FieldType::Real:
            value = 125.0 + i * 37.5;
            break;
        case FieldType::Date:
            value = date(now.addDays(-3 * i - 1));
            break;
        case FieldType::DateTime:
            value = dateTime(now.addDays(-2 * i - 1).addSecs(-3600 * i));
            break;
        case FieldType::Json:
            break;
        case FieldType::Integer:
            if (world && lower == QLatin1String("driverid"))
                value = idFrom(world->driverIds);
            else if (world && lower == QLatin1String("truckid"))
                value = idFrom(world->truckIds);
            else if (world && lower == QLatin1String("trailerid"))
                value = idFrom(world->trailerIds);
            else if (world && lower == QLatin1String("orderid"))
                value = idFrom(world->orderIds);
            else if (world && lower == QLatin1String("carrierid"))
                value = idFrom(world->carrierIds);
            else if (world && lower == QLatin1String("locationid"))
                value = idFrom(world->locationIds);
            else if (!lower.endsWith(QLatin1String("id")))
                value = i + 1;
            break;
        case FieldType::Text:
            if (world && (lower == QLatin1String("drivername") || lower == QLatin1String("driverfullname")))
                value = from(world->driverNames);
            else if (world && lower == QLatin1String("codrivername"))
                value = from(world->driverNames.mid(1));
            else if (world && (lower == QLatin1String("truckunitnumber") || lower == QLatin1String("truckname")))
                value = from(world->truckUnits);
            else if (world && (lower == QLatin1String("trailerunitnumber") || lower == QLatin1String("trailername")))
                value = from(world->trailerUnits);
            else if (world && (lower == QLatin1String("customername") || lower == QLatin1String("claimantname")))
                value = from(world->customerNames);
            else if (world && lower == QLatin1String("carriername"))
                value = from(world->carrierNames);
            else if (world && (lower == QLatin1String("companyname") || lower == QLatin1String("invoicingcompany")
                               || lower == QLatin1String("invoicingcompanyname")))
                value = from(world->companyNames);
            else if (world && lower == QLatin1String("locationname"))
                value = from(world->locationNames);
            else if (lower == QLatin1String("state"))
                value = pick(demo().places, i).state;
            else if (lower == QLatin1String("city"))
                value = pick(demo().places, i).city;
            else if (lower == QLatin1String("zip"))
                value = pick(demo().places, i).zip;
            else if (lower.endsWith(QLatin1String("country")) || lower == QLatin1String("nation"))
                value = u"USA"_s; // as the country field spells it
            else if (lower.contains(QLatin1String("phone")))
                value = phone(i);
            else if (lower.contains(QLatin1String("email")))
                value = QStringLiteral("contact%1@example.com").arg(i + 1);
            else if (lower == QLatin1String("color"))
                value = QStringList{u"#2e7d32"_s, u"#1565c0"_s, u"#c62828"_s}.at(i % 3);
            else if (lower == QLatin1String("status") || lower == QLatin1String("type") || lower.endsWith(QLatin1String("type"))
                     || lower == QLatin1String("gender") || lower == QLatin1String("taxform")
                     || lower.endsWith(QLatin1String("result")) || lower == QLatin1String("level"))
                break; // enumerations: left empty rather than guessed
            else if (lower.contains(QLatin1String("number")) || lower == QLatin1String("code")
                     || lower == QLatin1String("invoice") || lower == QLatin1String("unit"))
                value = QStringLiteral("%1-%2").arg(schema.tableName().left(3).toUpper()).arg(1000 + i);
            else if (given)
                break; // a text the resource leaves out stays empty
            else if (lower == QLatin1String("name"))
                value = QStringLiteral("%1 %2").arg(singularTitle(schema.tableName())).arg(i + 1);
            else
                value = QStringLiteral("%1 %2").arg(name.left(1).toUpper() + name.mid(1)).arg(i + 1);
            break;
        }
        if (!value.isUndefined() && !value.isNull())
            row.insert(name, value);
    }
    return row;
}


// The first carrier's insurance policies and charges (one of them settled), and
// the files attached to the carriers' settlements (a rate confirmation and a
// proof of delivery each).
void seedCarrierPapers(const RecordStore &store, MediaStore *media, const QString &tenant, const QDateTime &now,
                       const World &world, const QList<qint64> &settlements)
{
    const qint64 carrier = world.carrierIds.value(0);
    if (carrier == 0)
        return;
    DemoRows rows = demoRows(world, now);
    rows.setIds(u"settlements"_s, settlements);
    rows.insert(store, tenant, u"carrierInsurance"_s);
    rows.insert(store, tenant, u"carrierCharges"_s);

    const CollectionSchema *files = store.catalogue().find(u"files"_s);
    if (!media || !files)
        return;
    for (const qint64 settlement : settlements) {
        RecordScope scope;
        scope.tenant = tenant;
        scope.fixed = {{u"ownerTable"_s, u"settlements"_s}, {u"ownerId"_s, settlement}};
        const QList<QPair<QString, QByteArray>> papers{
            {u"rate-confirmation-%1.txt"_s.arg(settlement), "Rate confirmation\nCarrier settlement " + QByteArray::number(settlement) + "\n"},
            {u"proof-of-delivery-%1.txt"_s.arg(settlement), "Proof of delivery\nSigned by the consignee.\n"}};
        for (const auto &[name, content] : papers) {
            const qint64 file = store.insertMany(*files, scope,
                                                 {{{u"name"_s, name}, {u"comments"_s, QString()},
                                                   {u"date"_s, dateTime(now.addDays(-7))},
                                                   {u"size"_s, qint64(content.size())},
                                                   {u"contentType"_s, u"text/plain"_s}}})
                                    .value(0);
            MediaStore::Item item;
            item.fileName = name;
            item.contentType = u"text/plain"_s;
            item.data = content;
            item.updated = now.toSecsSinceEpoch();
            media->put(tenant, QStringLiteral("settlements/%1/files/%2").arg(settlement).arg(file), u"file"_s, item);
        }
    }
}

// The generated rows that pages and reports count by their kinds and amounts: the
// driver charges take a type each, and the fuel-card transactions are the tenant's Comdata cards' whose amounts add up.
void realizeGeneratedRows(const RecordStore &store, const QString &tenant, const World &world,
                          const QHash<QString, QList<qint64>> &generated)
{
    RecordScope scope;
    scope.tenant = tenant;
    const auto update = [&](const QString &path, qint64 id, const QJsonObject &values) {
        store.update(*store.catalogue().find(path), scope, id, values, {});
    };
    const QStringList chargeTypes{u"Deduction"_s, u"Reimbursement"_s, u"Earnings"_s};
    const QList<qint64> charges = generated.value(u"driver-charges"_s);
    for (qsizetype i = 0; i < charges.size(); ++i)
        update(u"driver-charges"_s, charges.at(i),
               {{u"type"_s, chargeTypes.at(i % chargeTypes.size())}, {u"subtype"_s, u"None"_s}, {u"payTo"_s, u"Driver"_s}});
    const CollectionSchema &cards = *store.catalogue().find(u"fuel-card-transactions"_s);
    const QList<qint64> transactions = generated.value(u"fuel-card-transactions"_s);
    for (qsizetype i = 0; i < transactions.size(); ++i) {
        QJsonObject values;
        for (const FieldSpec &field : cards.fieldList()) {
            if (field.isStored() && field.type == FieldType::Real)
                values.insert(field.name, QJsonValue());
        }
        const Place &where = pick(demo().places, i + 4);
        const double quantity = 60.0 + 15.0 * double(i);
        const double price = 3.879 + 0.02 * double(i);
        const double amount = std::round(price * quantity * 100) / 100;
        const double discount = std::round(quantity * 10) / 100; // ten cents a gallon
        const double fees = 1.5;
        for (const auto &[key, value] : {std::pair{u"quantity"_s, quantity}, std::pair{u"retailUnitPrice"_s, price},
                                         std::pair{u"amount"_s, amount}, std::pair{u"discount"_s, discount},
                                         std::pair{u"originalDiscount"_s, discount}, std::pair{u"fees"_s, fees},
                                         std::pair{u"yourUnitPrice"_s, std::round((amount - discount) / quantity * 1000) / 1000},
                                         std::pair{u"total"_s, std::round((amount + fees - discount) * 100) / 100}})
            values.insert(key, value);
        for (const auto &[key, value] : {std::pair{u"provider"_s, u"Comdata"_s}, std::pair{u"providerName"_s, u"Comdata fleet cards"_s},
                                         std::pair{u"type"_s, u"Fuel"_s}, std::pair{u"item"_s, u"ULSD"_s},
                                         std::pair{u"locationName"_s, u"Love's Travel Stop"_s}, std::pair{u"city"_s, where.city},
                                         std::pair{u"state"_s, where.state},
                                         std::pair{u"cardNumber"_s, QStringLiteral("5567%1").arg(2301 + i)},
                                         std::pair{u"invoice"_s, QStringLiteral("FC-%1").arg(2301 + i)}})
            values.insert(key, value);
        values.insert(u"companyName"_s, world.companyNames.value(0));
        update(u"fuel-card-transactions"_s, transactions.at(i), values);
    }
}

// The seed's changes are logged as the first staff user's.
ChangeAuthor seedAuthor(const QList<DemoRecords::StaffUser> &staff)
{
    ChangeAuthor author;
    if (!staff.isEmpty()) {
        author.userId = staff.first().id;
        author.name = (staff.first().firstName + u' ' + staff.first().lastName).trimmed();
        author.email = staff.first().email;
        author.ip = u"127.0.0.1"_s;
    }
    return author;
}

// A leg with the times it runs and, in the orders' zone, its days.
QJsonObject timed(QJsonObject leg, const QDateTime &from, const QDateTime &to)
{
    static const QTimeZone zone("America/Chicago");
    leg.insert(u"dateFrom"_s, dateTime(from));
    leg.insert(u"dateTo"_s, dateTime(to));
    leg.insert(u"startDate"_s, from.toTimeZone(zone).date().toString(Qt::ISODate));
    leg.insert(u"endDate"_s, to.toTimeZone(zone).date().toString(Qt::ISODate));
    return leg;
}

// Four trucks' empty moves on from a delivery, as a dispatch with an end point after
// the last stop keeps them: each the leg of a delivered order driven by the fleet's
// truck, its driver and trailer, from the delivery, an hour after it, to the place
// nearest it, at 50 miles an hour.
void seedEmptyMoves(const RecordStore &store, const QString &tenant, const World &world)
{
    static const QStringList delivered{u"Delivered"_s, u"Invoiced"_s, u"Completed"_s};
    RecordScope scope;
    scope.tenant = tenant;
    const CollectionSchema &orders = *store.catalogue().find(u"orders"_s);
    const CollectionSchema &locations = *store.catalogue().find(u"locations"_s);
    QList<QJsonObject> legs;
    // Past the first orders (the route map's) and before the last two (carried as LTL orders).
    for (qsizetype i = 5; i < world.orderIds.size() - 2 && legs.size() < 4; ++i) {
        const std::optional<QJsonObject> order = store.read(orders, scope, world.orderIds.at(i));
        if (!order || !delivered.contains(order->value(u"status"_s).toString())
            || order->value(u"truckId"_s).toInteger() <= 0 || order->value(u"trailerId"_s).toInteger() <= 0
            || order->value(u"type"_s).toString() != u"General"_s)
            continue;
        const std::optional<QJsonObject> from = store.read(locations, scope, order->value(u"deliveryLocationId"_s).toInteger());
        if (!from)
            continue;
        std::optional<QJsonObject> to;
        double miles = 0;
        for (const QJsonObject &place : store.readMany(locations, scope, world.locationIds)) {
            if (place.value(u"id"_s) == from->value(u"id"_s))
                continue;
            const double way = RoadDistance::miles(from->value(u"latitude"_s).toDouble(), from->value(u"longitude"_s).toDouble(),
                                                   place.value(u"latitude"_s).toDouble(), place.value(u"longitude"_s).toDouble())
                                   .value_or(0);
            if (way > 0 && (!to || way < miles)) {
                to = place;
                miles = way;
            }
        }
        const QDateTime arrived = QDateTime::fromString(order->value(u"realConsigneeDateFrom"_s).toString(), Qt::ISODateWithMs);
        if (!to || !arrived.isValid())
            continue;
        const QDateTime leaves = arrived.addSecs(3600);
        const QDateTime reaches = leaves.addSecs(qint64(miles / 50 * 3600));
        legs.append(timed({{u"orderId"_s, order->value(u"id"_s)}, {u"generalOrderID"_s, order->value(u"id"_s)},
                     {u"status"_s, u"Empty"_s}, {u"priority"_s, 12}, {u"dispatchPhase"_s, 2},
                     {u"truckId"_s, order->value(u"truckId"_s)}, {u"truckUnitNumber"_s, order->value(u"truckUnitNumber"_s)},
                     {u"trailerId"_s, order->value(u"trailerId"_s)}, {u"trailerUnitNumber"_s, order->value(u"orderTrailer"_s)},
                     {u"driverId"_s, order->value(u"driverId"_s)}, {u"driverName"_s, order->value(u"driverName"_s)},
                     {u"locationId"_s, from->value(u"id"_s)}, {u"origin"_s, from->value(u"name"_s)},
                     {u"locationEndId"_s, to->value(u"id"_s)}, {u"destination"_s, to->value(u"name"_s)},
                     {u"distance"_s, miles}, {u"payUnit"_s, 0.0}, {u"tollDistance"_s, 0.0}, {u"tollCost"_s, 0.0}},
                          leaves, reaches));
    }
    insert(store, u"movements"_s, tenant, legs);
}

// Every record tab of the first driver shows at least two rows: the second
// generated ticket, claim, accident and inspection are the first driver's too.
// The last generated fuel-card transaction, toll and inspection belong to no
// driver, to be picked from the lists.
void seedDriverRecords(const RecordStore &store, const QString &tenant, const ChangeAuthor &author,
                       const World &world, const QHash<QString, QList<qint64>> &generated)
{
    if (world.driverIds.isEmpty())
        return;
    const CollectionCatalogue &catalogue = store.catalogue();
    RecordScope scope;
    scope.tenant = tenant;
    const auto assign = [&](const char *path, qsizetype row, const QJsonValue &driver) {
        const CollectionSchema *schema = catalogue.find(QLatin1String(path));
        const QList<qint64> ids = generated.value(QLatin1String(path));
        if (!schema || ids.size() < 3)
            return;
        QJsonObject values{{u"driverId"_s, driver}};
        if (schema->field(u"driverName"_s))
            values.insert(u"driverName"_s, driver.isNull() ? QJsonValue() : QJsonValue(world.driverNames.value(0)));
        store.update(*schema, scope, row < 0 ? ids.last() : ids.at(row), values, author);
    };
    for (const char *path : {"tickets", "claims", "accidents", "inspections"})
        assign(path, 1, world.driverIds.first());
    for (const char *path : {"fuel-card-transactions", "tolls", "inspections"})
        assign(path, -1, QJsonValue::Null);
}

// Notifications of each staff user (links of every form the bell opens) and
// scheduled jobs in every status over the tenant's settlements and orders.
void seedShell(const RecordStore &store, const QString &tenant, const QDateTime &now,
               const QList<DemoRecords::StaffUser> &staff, const World &world)
{
    const CollectionCatalogue &catalogue = store.catalogue();
    RecordScope scope;
    scope.tenant = tenant;
    const qint64 company = world.companyIds.value(0);

    // Settlements belong to the first company; the first two wait in the scheduled job.
    ListRequest all;
    all.sort = {{u"id"_s, false}};
    QList<qint64> settlements;
    for (const QJsonValue &row : store.list(*catalogue.find(u"settlements"_s), scope, all, false).items)
        settlements.append(row.toObject().value(u"id"_s).toInteger());
    ListRequest billable = all;
    billable.search = QStringLiteral(R"({"status":{"$in":["Delivered","Invoiced","Completed"]},"invoicingCompanyId":{"$eq":%1}})").arg(company);
    QList<qint64> orders;
    for (const QJsonValue &row : store.list(*catalogue.find(u"orders"_s), scope, billable, false).items)
        orders.append(row.toObject().value(u"id"_s).toInteger());

    const auto job = [&](const char *type, const char *action, const char *status, int days, const QList<qint64> &ids,
                         const QString &result) {
        QJsonArray idArray;
        for (const qint64 id : ids)
            idArray.append(id);
        return QJsonObject{{u"type"_s, QLatin1String(type)}, {u"action"_s, QLatin1String(action)},
                           {u"status"_s, QLatin1String(status)}, {u"scheduledDate"_s, dateTime(now.addDays(days))},
                           {u"items"_s, ScheduledJobRoutes::itemLinks(QLatin1String(type), ids)},
                           {u"resultMessage"_s, result},
                           {u"jobParams"_s, QJsonObject{{u"ids"_s, idArray}, {u"companyId"_s, company}}}};
    };
    const QList<qint64> waitingSettlements = settlements.mid(0, 2);
    const QList<qint64> waitingOrders = orders.mid(0, 2);
    const QList<qint64> jobIds = insert(store, u"scheduled-jobs"_s, tenant, {
        job("Settlements", "SettlementsSending", "Scheduled", 2, waitingSettlements, {}),
        job("Settlements", "SettlementsSending", "Successful", -3, {}, u"2 settlements sent."_s),
        job("Settlements", "SettlementsSending", "Error", -1, {}, u"The mail server refused the message."_s),
        job("Settlements", "SettlementsSending", "Canceled", -5, {}, u"Canceled by the user."_s),
        job("Invoicing", "InvoicingFactoring", "Scheduled", 1, waitingOrders, {}),
        job("Invoicing", "InvoicingExport", "Successful", -2, {}, u"Exported."_s),
    });
    // Written as the first staff user, like the seed's other changes.
    const ChangeAuthor author = seedAuthor(staff);
    for (const qint64 id : settlements)
        store.update(*catalogue.find(u"settlements"_s), scope, id,
                     {{u"invoicingCompanyId"_s, company},
                      {u"scheduledJobID"_s, waitingSettlements.contains(id) ? QJsonValue(jobIds.value(0)) : QJsonValue()}},
                     author);
    for (const qint64 id : waitingOrders)
        store.update(*catalogue.find(u"orders"_s), scope, id, {{u"scheduledJobID"_s, jobIds.value(4)}}, author);

    // A customer's whole life in the change log, written by two staff users; the
    // second one's entries carry no e-mail, so the log's search lists him by number.
    if (staff.size() > 1) {
        ChangeAuthor clerk;
        clerk.userId = staff.at(1).id;
        clerk.name = (staff.at(1).firstName + u' ' + staff.at(1).lastName).trimmed();
        clerk.ip = u"127.0.0.1"_s;
        const qint64 customer = world.customerIds.value(0);
        const QString name = world.customerNames.value(0);
        const QString made = u"name=%1;city=Ames"_s.arg(name);
        const QString moved = u"name=%1;city=Boone"_s.arg(name);
        for (const ChangeAuthor &who : {author, clerk}) {
            store.logChange(tenant, who, u"customers"_s, u"I"_s, customer, {}, made);
            store.logChange(tenant, who, u"customers"_s, u"U"_s, customer, made, moved);
            store.logChange(tenant, who, u"customers"_s, u"D"_s, customer, moved, {});
        }
    }

    const CollectionSchema *notifications = catalogue.find(u"notifications"_s);
    if (!notifications)
        return;
    const QString driver = world.driverNames.value(0).toHtmlEscaped();
    const QString customer = world.customerNames.value(0).toHtmlEscaped();
    // The medical cards of the drivers that expire within three months, as the records hold them.
    int expiring = 0;
    if (const CollectionSchema *drivers = catalogue.find(u"drivers"_s)) {
        ListRequest all;
        all.skipCount = true;
        const QDate today = now.date();
        for (const QJsonValue &row : store.list(*drivers, scope, all, false).items) {
            const QDate expires = QDate::fromString(row[u"medicalCardExpiration"_s].toString(), Qt::ISODate);
            expiring += expires.isValid() && expires >= today && expires <= today.addMonths(3);
        }
    }
    const QStringList messages{
        QStringLiteral("Order <a href=\"/orders/%1\">#%1</a> was delivered.").arg(world.orderIds.value(0)),
        QStringLiteral("Driver <a href=\"/drivers/%1\">%2</a> uploaded a document.").arg(world.driverIds.value(0)).arg(driver),
        // The chat's group channel "Dispatch team" (seeded after six direct channels) and the first driver.
        QStringLiteral("New message in <a href=\"/chat-channels/7\">Dispatch team</a>."),
        QStringLiteral("Text message from <a href=\"/sms_history/%1\">%1</a>.").arg(TextMessageRoutes::toE164(phone(60))),
        expiring == 1 ? QStringLiteral("<a href=\"/drivers\">Drivers</a>: one medical card expires within three months.")
                      : QStringLiteral("<a href=\"/drivers\">Drivers</a>: %1 medical cards expire within three months.")
                            .arg(expiring),
        QStringLiteral("Work order <a href=\"/work-orders/1\">#1</a> is ready."),
        QStringLiteral("Customer <a href=\"/customers/%1\">%2</a> reached its credit limit.").arg(world.customerIds.value(0)).arg(customer),
        QStringLiteral("Scheduled settlements are waiting: <a href=\"/scheduled-jobs/%1\">job %1</a>.").arg(jobIds.value(0)),
        QStringLiteral("https://status.velquor.example/"),
    };
    for (const DemoRecords::StaffUser &user : staff) {
        RecordScope own = scope;
        own.fixed = {{u"userId"_s, user.id}};
        QList<QJsonObject> rows;
        for (int i = 0; i < 25; ++i)
            rows.append({{u"message"_s, messages.at(i % messages.size())},
                         {u"date"_s, dateTime(now.addSecs(-3600LL * (i * 5 + 1)))},
                         {u"wasRead"_s, i >= 8}});
        store.insertMany(*notifications, own, rows);
    }
}

// Tickets and roadside inspections with the key names of their states, levels and
// court results; the first inspection found two violations and led to the first ticket.
void seedInspections(const RecordStore &store, const RecordScope &scope, const ChangeAuthor &author,
                     const QHash<QString, QList<qint64>> &generated)
{
    const CollectionCatalogue &catalogue = store.catalogue();
    const CollectionSchema *tickets = catalogue.find(u"tickets"_s);
    const CollectionSchema *inspections = catalogue.find(u"inspections"_s);
    const QList<qint64> ticketIds = generated.value(u"tickets"_s);
    const QList<qint64> inspectionIds = generated.value(u"inspections"_s);
    if (!tickets || !inspections || ticketIds.isEmpty() || inspectionIds.isEmpty())
        return;
    const QStringList statuses{u"Open"_s, u"Pending"_s, u"Close"_s, u"Open"_s};
    const QStringList results{u"Empty"_s, u"NotGuiltyOrDismissed"_s, u"ConvincedOfOriginalCharge"_s, u"Empty"_s};
    const QStringList levels{u"Walkaround"_s, u"Full"_s, u"DriverOnly"_s, u"VehicleOnly"_s};
    const QStringList states{u"TX"_s, u"IL"_s, u"OK"_s, u"MO"_s};
    for (int i = 0; i < ticketIds.size(); ++i) {
        store.update(*tickets, scope, ticketIds.at(i),
                     {{u"status"_s, statuses.value(i % 4)}, {u"courtResult"_s, results.value(i % 4)},
                      {u"state"_s, states.value(i % 4)}, {u"violationCode"_s, u"392.2-SLLS2"_s}},
                     author);
    }
    for (int i = 0; i < inspectionIds.size(); ++i) {
        store.update(*inspections, scope, inspectionIds.at(i),
                     {{u"status"_s, statuses.value(i % 4)}, {u"level"_s, levels.value(i % 4)},
                      {u"courtResult"_s, results.value(i % 4)}, {u"state"_s, states.value(i % 4)},
                      {u"source"_s, i == 0 ? u"FmcaDownload"_s : u"Manual"_s}, {u"dataQStatus"_s, u"None"_s}},
                     author);
    }
    const qint64 first = inspectionIds.first();
    if (const CollectionSchema *violations = catalogue.find(u"inspection-violations"_s)) {
        DemoRows rows({}, {});
        rows.setIds(u"inspections"_s, {first});
        store.insertMany(*violations, scope, rows.rows(u"inspectionViolations"_s));
    }
    if (const CollectionCatalogue::Link *link = catalogue.findLink(u"inspections"_s, u"tickets"_s))
        store.link(scope.tenant, *link, first, ticketIds.first());
}

void seedPicture(const RecordStore &store, MediaStore *media, const RecordScope &attached, const QDateTime &now,
                 const ChangeAuthor &author, const QColor &colour, const QString &comment);

// The accidents and claims with their states and kinds; the second accident was
// towed and its driver tested (PADA) after a bodily injury and led to the third
// claim, the third led to the first two claims and carries a file, a picture and comments.
void seedSafety(const RecordStore &store, MediaStore *media, const QString &tenant, const QDateTime &now,
                const ChangeAuthor &author, const World &world, const QHash<QString, QList<qint64>> &generated)
{
    const CollectionCatalogue &catalogue = store.catalogue();
    const CollectionSchema *accidents = catalogue.find(u"accidents"_s);
    const CollectionSchema *claims = catalogue.find(u"claims"_s);
    const QList<qint64> accidentIds = generated.value(u"accidents"_s);
    const QList<qint64> claimIds = generated.value(u"claims"_s);
    if (!accidents || !claims || accidentIds.size() < 3 || claimIds.size() < 3)
        return;
    RecordScope scope;
    scope.tenant = tenant;

    const QStringList claimStatuses{u"Open"_s, u"Close"_s, u"Pending"_s, u"Open"_s};
    const QStringList claimTypes{u"Cargo"_s, u"Liability"_s, u"PhysicalDamage"_s, u"Occupational"_s};
    const QStringList claimTexts{u"Pallets of frozen food thawed after the reefer stopped"_s,
                                 u"Guard rail and a parked car damaged while backing"_s,
                                 u"Tractor hood and bumper replaced"_s, u"Driver's wrist sprain at the dock"_s};
    // The second claim's truck was towed by the towing company; every claim names the
    // company and a claimant, one of the two insurers in turn.
    const auto serviceVendor = [&world](qsizetype at) {
        return at < world.serviceVendorIds.size() ? QJsonValue(world.serviceVendorIds.at(at)) : QJsonValue();
    };
    for (int i = 0; i < claimIds.size(); ++i) {
        const bool towed = i == 1;
        store.update(*claims, scope, claimIds.at(i),
                     {{u"status"_s, claimStatuses.value(i % 4)}, {u"type"_s, claimTypes.value(i % 4)},
                      {u"description"_s, claimTexts.value(i % 4)},
                      {u"companyId"_s, world.companyIds.value(0)},
                      {u"claimantId"_s, serviceVendor(3 + i % 2)},
                      {u"towing"_s, towed},
                      {u"towingCompanyId"_s, towed ? serviceVendor(1) : QJsonValue()},
                      {u"towingLocationId"_s, towed ? QJsonValue(world.locationIds.value(1)) : QJsonValue()},
                      {u"towingCompanyName"_s, QJsonValue()}, {u"towingLocationName"_s, QJsonValue()}},
                     author);
    }

    // The people of the first two claims and a deduction booked against the first.
    DemoRows rows = demoRows(world, now);
    rows.setIds(u"claims"_s, claimIds);
    rows.insert(store, tenant, u"claimContacts"_s);
    if (const std::optional<QJsonObject> claim = store.read(*claims, scope, claimIds.at(0))) {
        const qint64 driver = claim->value(u"driverId"_s).toInteger();
        if (driver > 0) {
            insert(store, u"driver-charges"_s, tenant,
                   {{{u"claimId"_s, claimIds.at(0)}, {u"driverId"_s, driver}, {u"date"_s, date(now.addDays(-2))},
                     {u"type"_s, u"Deduction"_s}, {u"subtype"_s, u"None"_s}, {u"rate"_s, 250.0},
                     {u"description"_s, u"Claim deductible share"_s}}});
        }
    }

    const QStringList statuses{u"Open"_s, u"Pending"_s, u"Close"_s, u"Open"_s};
    const qint64 company = world.companyIds.value(0);
    for (int i = 0; i < accidentIds.size(); ++i) {
        QJsonObject values{{u"status"_s, statuses.value(i % 4)}, {u"companyId"_s, company},
                           {u"pada"_s, false}, {u"towing"_s, false}, {u"injury"_s, false},
                           {u"humanFatality"_s, false}, {u"bodilyInjury"_s, false}, {u"towAwayAccident"_s, false}};
        if (i == 1) {
            values.insert(u"towing"_s, true);
            values.insert(u"towingLocationId"_s, world.locationIds.value(2));
            values.insert(u"towingLocationName"_s, world.locationNames.value(2));
            values.insert(u"pada"_s, true);
            values.insert(u"padaCompanyId"_s, serviceVendor(2));
            values.insert(u"injury"_s, true);
            values.insert(u"bodilyInjury"_s, true);
            values.insert(u"towAwayAccident"_s, true);
        }
        store.update(*accidents, scope, accidentIds.at(i), values, author);
    }

    seedInspections(store, scope, author, generated);

    const CollectionCatalogue::Link *link = catalogue.findLink(u"accidents"_s, u"claims"_s);
    if (link) {
        store.link(tenant, *link, accidentIds.at(2), claimIds.at(0));
        store.link(tenant, *link, accidentIds.at(2), claimIds.at(1));
        store.link(tenant, *link, accidentIds.at(1), claimIds.at(2));
    }

    const qint64 first = accidentIds.at(2);
    RecordScope attached = scope;
    attached.fixed = {{u"ownerTable"_s, u"accidents"_s}, {u"ownerId"_s, first}};
    if (const CollectionSchema *comments = catalogue.find(u"comments"_s)) {
        DemoRows rows(now, {});
        rows.setText(u"author"_s, author.name);
        store.insertMany(*comments, attached, rows.rows(u"accidentComments"_s));
    }
    const CollectionSchema *files = catalogue.find(u"files"_s);
    const CollectionSchema *photos = catalogue.find(u"photos"_s);
    if (!media || !files || !photos)
        return;
    const QByteArray report = "Accident report\nUnit backed into a guard rail at the dock.\n";
    const qint64 file = store.insertMany(*files, attached,
                                         {{{u"name"_s, u"accident-report.txt"_s}, {u"comments"_s, u"Driver's statement"_s},
                                           {u"date"_s, dateTime(now.addDays(-3))}, {u"size"_s, qint64(report.size())},
                                           {u"contentType"_s, u"text/plain"_s}, {u"createdByName"_s, author.name}}})
                            .value(0);
    MediaStore::Item item;
    item.fileName = u"accident-report.txt"_s;
    item.contentType = u"text/plain"_s;
    item.data = report;
    item.updated = now.toSecsSinceEpoch();
    media->put(tenant, QStringLiteral("accidents/%1/files/%2").arg(first).arg(file), u"file"_s, item);

    seedPicture(store, media, attached, now, author, QColor(0x54, 0x6e, 0x7a), {});
}

// One plain PNG picture of the given colour among the photos of the record that
// `attached` names, with its thumbnail and comment.
void seedPicture(const RecordStore &store, MediaStore *media, const RecordScope &attached, const QDateTime &now,
                 const ChangeAuthor &author, const QColor &colour, const QString &comment)
{
    const CollectionSchema *photos = store.catalogue().find(u"photos"_s);
    if (!media || !photos)
        return;
    const auto filled = [&colour] {
        QImage picture(320, 200, QImage::Format_RGB32);
        picture.fill(colour);
        return picture;
    };
    const QByteArray png = DemoSeed::drawnOnce(u"photo "_s + colour.name(), [&filled] {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        filled().save(&buffer, "PNG");
        return bytes;
    });
    const QByteArray thumb = DemoSeed::drawnOnce(u"photo thumbnail "_s + colour.name(), [&filled] {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        filled().scaled(160, 100).save(&buffer, "JPG");
        return bytes;
    });
    QJsonObject values{{u"format"_s, u"png"_s}, {u"size"_s, qint64(png.size())},
                       {u"date"_s, dateTime(now.addDays(-3))}, {u"createdByName"_s, author.name}};
    if (!comment.isEmpty())
        values.insert(u"comments"_s, comment);
    const qint64 photo = store.insertMany(*photos, attached, {values}).value(0);
    QString owner;
    qint64 ownerId = 0;
    for (const auto &[name, value] : attached.fixed) {
        if (name == u"ownerTable"_s)
            owner = value.toString();
        else if (name == u"ownerId"_s)
            ownerId = value.toLongLong();
    }
    const QString photoPath = QStringLiteral("%1/%2/photos/%3").arg(owner).arg(ownerId).arg(photo);
    MediaStore::Item item;
    item.updated = now.toSecsSinceEpoch();
    item.fileName = u"photo.png"_s;
    item.contentType = u"image/png"_s;
    item.data = png;
    media->put(attached.tenant, photoPath, u"photo"_s, item);
    item.fileName = u"thumb.jpg"_s;
    item.contentType = u"image/jpeg"_s;
    item.data = thumb;
    media->put(attached.tenant, photoPath, u"photoThumb"_s, item);
}

// Vehicle inspections: the first one issued the first truck to its driver
// (Outbound), the second took it back (Inbound, linked to the first); both
// carry pictures. The rest are Outbound. The first multi-point inspection is
// named by the first work order.
void seedVehicleInspections(const RecordStore &store, MediaStore *media, const QString &tenant,
                            const QDateTime &now, const ChangeAuthor &author, const World &world,
                            const QHash<QString, QList<qint64>> &generated)
{
    const CollectionCatalogue &catalogue = store.catalogue();
    RecordScope scope;
    scope.tenant = tenant;
    if (const CollectionSchema *orders = catalogue.find(u"work-orders"_s)) {
        const QList<qint64> workOrders = generated.value(u"work-orders"_s);
        const QList<qint64> multipoint = generated.value(u"multipoint-inspections"_s);
        if (!workOrders.isEmpty() && !multipoint.isEmpty())
            store.update(*orders, scope, workOrders.first(), {{u"multipointInspectionId"_s, multipoint.first()}}, author);
    }
    // Multi-point inspections name their user (the tenant's own record of the first
    // staff user) and customer; their list shows those names.
    if (const CollectionSchema *multipoint = catalogue.find(u"multipoint-inspections"_s)) {
        const QList<qint64> multipointIds = generated.value(u"multipoint-inspections"_s);
        for (int i = 0; i < multipointIds.size(); ++i) {
            store.update(*multipoint, scope, multipointIds.at(i),
                         {{u"userId"_s, world.userIds.value(0)},
                          {u"customerId"_s, world.customerIds.isEmpty() ? QJsonValue()
                                                : QJsonValue(world.customerIds.at(i % world.customerIds.size()))}},
                         author);
        }
    }
    const CollectionSchema *inspections = catalogue.find(u"vehicle-inspections"_s);
    const QList<qint64> ids = generated.value(u"vehicle-inspections"_s);
    if (!inspections || ids.size() < 2)
        return;
    const qint64 truck = world.truckIds.value(0);
    const qint64 driver = world.driverIds.value(0);
    const QStringList gauges{u"Full"_s, u"ThreeQuarters"_s, u"Half"_s, u"Quarter"_s};
    for (int i = 0; i < ids.size(); ++i) {
        QJsonObject values{{u"type"_s, i == 1 ? u"Inbound"_s : u"Outbound"_s},
                           {u"outboundInspectionId"_s, i == 1 ? QJsonValue(ids.first()) : QJsonValue()},
                           {u"userId"_s, world.userIds.value(0)},
                           {u"miles"_s, 120400 + 350 * i},
                           {u"nextOilChange"_s, 135000},
                           {u"oilLevel"_s, true},
                           {u"headlamps"_s, true},
                           {u"tires"_s, i != 1},
                           {u"tiresComment"_s, i == 1 ? u"Front left worn"_s : QString()},
                           {u"carKeys"_s, 2},
                           {u"fuelGauge"_s, gauges.value(i % 4)},
                           {u"defGauge"_s, gauges.value((i + 1) % 4)},
                           {u"stickerTypes"_s, QJsonArray{0, 3}}};
        if (i < 2) {
            values.insert(u"truckId"_s, truck);
            values.insert(u"driverId"_s, driver);
        }
        store.update(*inspections, scope, ids.at(i), values, author);
    }
    for (int i = 0; i < 2; ++i) {
        RecordScope attached = scope;
        attached.fixed = {{u"ownerTable"_s, u"vehicle-inspections"_s}, {u"ownerId"_s, ids.at(i)}};
        seedPicture(store, media, attached, now, author, i == 0 ? QColor(0x2e, 0x7d, 0x32) : QColor(0xc6, 0x28, 0x28),
                    i == 0 ? u"Cab on issue"_s : u"Scratch on the left door"_s);
    }
}

// Every tab of the first truck and the first trailer shows at least two rows: their
// own inspections, charges, plans, readings and inventory, two of each attached
// kind (the generic rows' first two moved onto them), two comments and two files,
// and an inspection with its PDF.
// A maintenance of the first truck, done at the first vendor's shop and booked to
// the first company's expense account, with two driver charges; one of the first
// trailer without charges. Both come after the generated ones, which are booked to
// the same account.
void seedMaintenances(const RecordStore &store, const QString &tenant, const QDateTime &now, const World &world,
                      qint64 accountId, const QString &accountName, const QList<qint64> &generated)
{
    if (world.truckIds.isEmpty() || world.trailerIds.isEmpty() || world.driverIds.isEmpty()
        || world.vendorIds.isEmpty())
        return;
    RecordScope scope;
    scope.tenant = tenant;
    for (const qint64 id : generated)
        store.update(*store.catalogue().find(u"maintenances"_s), scope, id,
                     {{u"accountId"_s, accountId}, {u"expenseAccount"_s, accountName}}, {});
    DemoRows rows = demoRows(world, now);
    rows.setIds(u"accounts"_s, {accountId});
    rows.setText(u"account"_s, accountName);
    const QList<qint64> ids = rows.insert(store, tenant, u"maintenances"_s);
    if (ids.size() < 2)
        return;
    rows.setIds(u"maintenances"_s, ids);
    rows.insert(store, tenant, u"maintenanceCharges"_s);
}

// Two work orders ready for the accounting export: a taxable one for the first
// customer's truck with a part and a service line, and one for the second
// customer's trailer without tax; and the lines of the generated work orders.
// Every work order's totals are its lines' sums.
void seedShopInvoices(const RecordStore &store, const QString &tenant, const QDateTime &now, const World &world,
                      const QList<qint64> &parts, const QList<qint64> &services, const QList<qint64> &warehouses,
                      const QList<qint64> &generatedOrders)
{
    if (world.customerIds.size() < 2 || parts.size() < 4 || services.size() < 4 || warehouses.isEmpty())
        return;
    RecordScope scope;
    scope.tenant = tenant;
    const CollectionSchema &workOrders = *store.catalogue().find(u"work-orders"_s);
    // The shop's technician, its staff user of the shop, does the labour.
    qint64 technician = 0;
    QString technicianName;
    {
        ListRequest every;
        every.skipCount = true;
        every.sort = {{u"id"_s, false}};
        for (const QJsonValue &row : store.list(*store.catalogue().find(u"users"_s), scope, every, false).items) {
            if (row.toObject().value(u"type"_s).toString() == u"ShopUser") {
                technician = row.toObject().value(u"id"_s).toInteger();
                technicianName = row.toObject().value(u"name"_s).toString();
                break;
            }
        }
    }
    const auto nameOf = [&](const QString &path, qint64 id) {
        const std::optional<QJsonObject> record = store.read(*store.catalogue().find(path), scope, id);
        return record ? record->value(u"name"_s).toString() : QString();
    };
    struct Line
    {
        bool part;
        int item;
        double quantity;
        double price;
        QString description;
    };
    const double margin = 10.0;
    const double taxRate = 7.0;
    // The part names and totals a work order of these lines shows.
    const auto totalsOf = [&](const QList<Line> &lines, bool taxable) {
        double partsSum = 0;
        double servicesSum = 0;
        QStringList partNames;
        for (const Line &line : lines) {
            if (line.part) {
                partsSum += ShopValues::money(ShopValues::money(line.price * (1 + margin / 100)) * line.quantity);
                partNames << nameOf(u"parts"_s, parts.at(line.item));
            } else {
                servicesSum += ShopValues::money(line.price * line.quantity);
            }
        }
        const double tax = taxable ? ShopValues::money(taxRate * partsSum / 100) : 0;
        return QJsonObject{{u"partNames"_s, partNames.join(u", "_s)},
                           {u"subtotal"_s, ShopValues::money(partsSum + servicesSum)}, {u"taxTotal"_s, tax},
                           {u"total"_s, ShopValues::money(partsSum + servicesSum + tax)}};
    };
    const auto insertLines = [&](qint64 id, const QList<Line> &lines, int daysAgo) {
        for (const Line &line : lines) {
            if (line.part) {
                const double sale = ShopValues::money(line.price * (1 + margin / 100));
                const qint64 lineId =
                    insert(store, u"work-order-parts"_s, tenant,
                           {{{u"workOrderId"_s, id}, {u"partId"_s, parts.at(line.item)}, {u"serialNumber"_s, QString()},
                             {u"quantity"_s, line.quantity}, {u"price"_s, line.price}, {u"salePrice"_s, sale},
                             {u"amount"_s, ShopValues::money(sale * line.quantity)}}})
                        .value(0);
                // What the line took from the order's warehouse, in the stock ledger.
                insert(store, u"stock-units"_s, tenant,
                       {{{u"partId"_s, parts.at(line.item)}, {u"warehouseId"_s, warehouses.first()},
                         {u"serialNumber"_s, QString()}, {u"quantity"_s, -line.quantity}, {u"price"_s, line.price},
                         {u"date"_s, dateTime(now.addDays(-daysAgo))}, {u"type"_s, u"WorkOrder"_s}, {u"orderId"_s, id},
                         {u"orderName"_s, u"WO-%1"_s.arg(id)}, {u"activity"_s, u"Used"_s}, {u"lineId"_s, lineId}}});
            } else {
                const qint64 lineId =
                    insert(store, u"work-order-services"_s, tenant,
                           {{{u"workOrderId"_s, id}, {u"serviceId"_s, services.at(line.item)}, {u"quantity"_s, line.quantity},
                             {u"price"_s, line.price}, {u"amount"_s, ShopValues::money(line.price * line.quantity)},
                             {u"description"_s, line.description}}})
                        .value(0);
                if (technician > 0)
                    insert(store, u"work-order-service-mechanics"_s, tenant,
                           {{{u"workOrderServiceId"_s, lineId}, {u"mechanicId"_s, technician}}});
            }
        }
    };
    struct Shop
    {
        int customer;
        QString truck, trailer, technician, comments;
        bool taxable;
        QList<Line> lines;
    };
    const QList<Shop> orders{
        {0, world.truckUnits.value(0), {}, technicianName, u"Brakes squeal at low speed"_s, true,
         {{true, 3, 2, 48.0, {}}, {false, 0, 1.5, 95.0, u"Brake inspection and adjustment"_s}}},
        {1, {}, world.trailerUnits.value(0), technicianName, u"Annual trailer service"_s, false,
         {{true, 2, 1, 4.25, {}}, {false, 1, 2, 80.0, u"Door seal replacement"_s}}},
    };
    for (int i = 0; i < orders.size(); ++i) {
        const Shop &order = orders.at(i);
        const qint64 customer = world.customerIds.at(order.customer);
        QJsonObject header{{u"date"_s, dateTime(now.addDays(-1 - i))}, {u"customerId"_s, customer},
                           {u"customerName"_s, world.customerNames.value(order.customer)},
                           {u"truckId"_s, order.truck.isEmpty() ? QJsonValue() : QJsonValue(world.truckIds.value(0))},
                           {u"truckUnitNumber"_s, order.truck},
                           {u"trailerId"_s, order.trailer.isEmpty() ? QJsonValue() : QJsonValue(world.trailerIds.value(0))},
                           {u"trailerUnitNumber"_s, order.trailer}, {u"technician"_s, order.technician},
                           {u"comments"_s, order.comments}, {u"warehouseId"_s, warehouses.first()},
                           {u"warehouseName"_s, nameOf(u"warehouses"_s, warehouses.first())},
                           {u"invoiceNumber"_s, QString()}, {u"margin"_s, margin}, {u"tax"_s, taxRate},
                           {u"taxable"_s, order.taxable}, {u"approved"_s, true}};
        const QJsonObject totals = totalsOf(order.lines, order.taxable);
        for (auto it = totals.begin(); it != totals.end(); ++it)
            header.insert(it.key(), it.value());
        insertLines(insert(store, u"work-orders"_s, tenant, {header}).value(0), order.lines, 1 + i);
    }
    // The generated work orders: services, the shop's own labour, each the service
    // its work order asks for (the shop's services: brakes, door seals, oil, inspection).
    const QList<QList<Line>> generatedLines{
        {{false, 2, 1, 185.0, u"Oil and filters changed"_s}},
        {{false, 0, 2, 95.0, u"Brake chambers replaced"_s}},
        {{false, 3, 1, 125.0, u"Annual inspection; steer tires worn to 4/32 replaced"_s}},
        {{false, 1, 1, 80.0, u"Rear door seal replaced"_s}}};
    for (qsizetype i = 0; i < generatedOrders.size(); ++i) {
        const std::optional<QJsonObject> order = store.read(workOrders, scope, generatedOrders.at(i));
        if (!order)
            continue;
        const QList<Line> &lines = generatedLines.at(i % generatedLines.size());
        QJsonObject values = totalsOf(lines, order->value(u"taxable"_s).toBool());
        values.insert(u"technician"_s, technicianName);
        store.update(workOrders, scope, generatedOrders.at(i), values, {});
        insertLines(generatedOrders.at(i), lines, 1 + 3 * int(i));
    }
}

void seedUnitRecords(const RecordStore &store, MediaStore *media, const QString &tenant, const QDateTime &now,
                     const ChangeAuthor &author, const World &world, const QHash<QString, QList<qint64>> &generated)
{
    if (world.truckIds.isEmpty() || world.trailerIds.isEmpty())
        return;
    const CollectionCatalogue &catalogue = store.catalogue();
    const qint64 truck = world.truckIds.first();
    const qint64 trailer = world.trailerIds.first();
    const QString truckUnit = world.truckUnits.value(0);
    const QString trailerUnit = world.trailerUnits.value(0);
    RecordScope scope;
    scope.tenant = tenant;

    // An inspection of each type; a reefer unit's service of the first trailer, a reefer.
    const DemoRows rows = demoRows(world, now);
    const QList<qint64> inspections = rows.insert(store, tenant, u"truckInspections"_s);
    rows.insert(store, tenant, u"trailerInspections"_s);
    const QString company = world.companyNames.value(0);
    const qint64 companyId = world.companyIds.value(0);
    // A charge of another company than the main one.
    const QString otherCompany = world.companyNames.value(1, company);
    const qint64 otherCompanyId = world.companyIds.value(1, companyId);
    for (const auto &[prefix, key, id] : {std::tuple{u"truck"_s, u"truckId"_s, truck},
                                          std::tuple{u"trailer"_s, u"trailerId"_s, trailer}}) {
        // A plan of each frequency.
        const QList<qint64> plans = insert(
            store, prefix + u"-recurring-charges"_s, tenant,
            {{{key, id}, {u"type"_s, u"Deduction"_s}, {u"dateFrom"_s, date(now.addDays(-60))}, {u"rate"_s, 125.0},
              {u"invoicingCompany"_s, company}, {u"companyId"_s, companyId}, {u"recurring"_s, u"Weekly"_s},
              {u"recurringChargeDay"_s, u"Monday"_s}, {u"description"_s, u"Insurance"_s}},
             {{key, id}, {u"type"_s, u"Deduction"_s}, {u"dateFrom"_s, date(now.addDays(-90))},
              {u"dateTo"_s, date(now.addDays(275))}, {u"rate"_s, 400.0}, {u"invoicingCompany"_s, company},
              {u"companyId"_s, companyId}, {u"recurring"_s, u"Monthly"_s}, {u"recurringChargeDay"_s, u"None"_s},
              {u"description"_s, u"Lease payment"_s}},
             {{key, id}, {u"type"_s, u"Reimbursement"_s}, {u"dateFrom"_s, date(now.addDays(-30))}, {u"rate"_s, 80.0},
              {u"invoicingCompany"_s, company}, {u"companyId"_s, companyId}, {u"recurring"_s, u"Biweekly"_s},
              {u"recurringChargeDay"_s, u"Friday"_s}, {u"description"_s, u"Wash allowance"_s}},
             {{key, id}, {u"type"_s, u"Deduction"_s}, {u"dateFrom"_s, date(now.addDays(-120))}, {u"rate"_s, 310.0},
              {u"invoicingCompany"_s, company}, {u"companyId"_s, companyId}, {u"recurring"_s, u"Quarterly"_s},
              {u"recurringChargeDay"_s, u"None"_s}, {u"description"_s, u"Registration fees"_s}}});
        insert(store, prefix + u"-charges"_s, tenant,
               {{{key, id}, {u"type"_s, u"Deduction"_s}, {u"recurringChargeId"_s, plans.value(0)},
                 {u"date"_s, date(now.addDays(-14))}, {u"rate"_s, 125.0}, {u"invoicingCompany"_s, company},
                 {u"companyId"_s, companyId}, {u"description"_s, u"Insurance"_s}},
                {{key, id}, {u"type"_s, u"Reimbursement"_s}, {u"date"_s, date(now.addDays(-9))}, {u"rate"_s, 62.5},
                 {u"invoicingCompany"_s, company}, {u"companyId"_s, companyId}, {u"description"_s, u"Scale ticket"_s}},
                {{key, id}, {u"type"_s, u"Earnings"_s}, {u"date"_s, date(now.addDays(-5))}, {u"rate"_s, 150.0},
                 {u"invoicingCompany"_s, otherCompany}, {u"companyId"_s, otherCompanyId},
                 {u"description"_s, u"Yard rental"_s}}});
    }
    for (const char *set : {"truckOdometers", "truckInventory", "trailerEngineHours", "trailerDimensions"})
        rows.insert(store, tenant, QLatin1String(set));

    // The first two generic rows of every attached kind name the first truck (and trailer).
    const auto onUnits = [&](const QString &path, bool trailerToo) {
        const CollectionSchema *schema = catalogue.find(path);
        const QList<qint64> ids = generated.value(path);
        if (!schema)
            return;
        for (const qint64 id : ids.mid(0, 2)) {
            QJsonObject values{{u"truckId"_s, truck}};
            for (const char *name : {"truckUnitNumber", "truckName", "unit"}) {
                if (schema->field(QLatin1String(name)))
                    values.insert(QLatin1String(name), truckUnit);
            }
            if (trailerToo) {
                values.insert(u"trailerId"_s, trailer);
                for (const char *name : {"trailerUnitNumber", "trailerName"}) {
                    if (schema->field(QLatin1String(name)))
                        values.insert(QLatin1String(name), trailerUnit);
                }
            }
            store.update(*schema, scope, id, values, author);
        }
    };
    for (const char *path : {"fuel-card-transactions", "tolls", "tickets", "vehicle-inspections"})
        onUnits(QLatin1String(path), false);
    for (const char *path : {"claims", "accidents", "maintenances"})
        onUnits(QLatin1String(path), true);

    const CollectionSchema *comments = catalogue.find(u"comments"_s);
    const CollectionSchema *files = catalogue.find(u"files"_s);
    for (const auto &[owner, id] : {std::pair{u"trucks"_s, truck}, std::pair{u"trailers"_s, trailer}}) {
        RecordScope attached = scope;
        attached.fixed = {{u"ownerTable"_s, owner}, {u"ownerId"_s, id}};
        if (comments) {
            DemoRows rows(now, {});
            rows.setText(u"author"_s, author.name);
            store.insertMany(*comments, attached, rows.rows(u"unitComments"_s));
        }
        if (files && media) {
            const QByteArray registration = "Registration card\n";
            const QList<qint64> fileIds = store.insertMany(
                *files, attached,
                {{{u"name"_s, u"registration.txt"_s}, {u"date"_s, dateTime(now.addDays(-50))},
                  {u"expiration"_s, date(now.addDays(300))}, {u"size"_s, qint64(registration.size())},
                  {u"contentType"_s, u"text/plain"_s}, {u"createdByName"_s, author.name}},
                 {{u"name"_s, u"insurance.txt"_s}, {u"date"_s, dateTime(now.addDays(-40))},
                  {u"expiration"_s, date(now.addDays(180))}, {u"size"_s, qint64(registration.size())},
                  {u"contentType"_s, u"text/plain"_s}, {u"createdByName"_s, author.name}}});
            MediaStore::Item item;
            item.contentType = u"text/plain"_s;
            item.data = registration;
            item.updated = now.toSecsSinceEpoch();
            for (const qint64 file : fileIds) {
                item.fileName = file == fileIds.value(0) ? u"registration.txt"_s : u"insurance.txt"_s;
                media->put(tenant, QStringLiteral("%1/%2/files/%3").arg(owner).arg(id).arg(file), u"file"_s, item);
            }
        }
    }
    if (media && !inspections.isEmpty()) {
        MediaStore::Item item;
        item.fileName = u"annual-inspection.pdf"_s;
        item.contentType = u"application/pdf"_s;
        item.data = "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                    "2 0 obj << /Type /Pages /Kids [] /Count 0 >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n";
        item.updated = now.toSecsSinceEpoch();
        media->put(tenant, QStringLiteral("trucks/%1/inspections/%2").arg(truck).arg(inspections.first()), u"file"_s,
                   item);
    }
}

} // namespace

// The second order's stop from an EDI tender names the tender's stop at its place:
// the pickup of the tenant's first tender.
static void nameTenderStop(const RecordStore &store, const QString &tenant)
{
    RecordScope scope;
    scope.tenant = tenant;
    ListRequest first;
    first.skipCount = true;
    first.sort = {{u"id"_s, false}};
    first.limit = 2;
    const QJsonArray orders = store.list(*store.catalogue().find(u"orders"_s), scope, first, false).items;
    const QJsonArray tenders = store.list(*store.catalogue().find(u"edi-tenders"_s), scope, first, false).items;
    if (orders.size() < 2 || tenders.isEmpty())
        return;
    const CollectionSchema &tenderStops = *store.catalogue().find(u"edi-tender-stops"_s);
    qint64 pickup = 0, place = 0;
    for (const QJsonObject &stop : store.readByKey(tenderStops, scope, u"tenderId"_s,
                                                   {tenders.first().toObject().value(u"id"_s).toInteger()})) {
        if (stop.value(u"type"_s).toString() == u"Pickup"_s && pickup == 0) {
            pickup = stop.value(u"id"_s).toInteger();
            place = stop.value(u"locationId"_s).toInteger();
        }
    }
    const CollectionSchema &stops = *store.catalogue().find(u"order-stops"_s);
    for (const QJsonObject &stop : store.readByKey(stops, scope, u"orderId"_s,
                                                   {orders.at(1).toObject().value(u"id"_s).toInteger()})) {
        if (pickup > 0 && stop.value(u"type"_s).toString() == u"Stop"_s
            && stop.value(u"locationId"_s).toInteger() == place) {
            store.update(stops, scope, stop.value(u"id"_s).toInteger(), {{u"tenderStopId"_s, pickup}}, {});
            return;
        }
    }
}

// The two invoicing companies print their own notices and bill-of-lading
// address and book shop items to their own accounts; the first has a logo, the
// second its own subject for the e-mails to direct customers. One
// order group and one driver group have message templates of their own.
static void seedCompanyPreferences(ServerContext &server, const QString &tenant, const QDateTime &now)
{
    const RecordStore &store = *server.records;
    RecordScope scope;
    scope.tenant = tenant;
    ListRequest all;
    all.sort = {{u"id"_s, false}};
    const auto idsOf = [&](const QString &path) {
        QList<qint64> ids;
        for (const QJsonValue &row : store.list(*store.catalogue().find(path), scope, all, false).items)
            ids.append(row.toObject().value(u"id"_s).toInteger());
        return ids;
    };
    const QList<qint64> companies = idsOf(u"companies"_s);
    // A company's own account of that name (empty when it has none).
    const auto account = [&](qint64 company, const QString &name) {
        const QVariant id = store.database().scalar(
            u"SELECT MIN(id) FROM %1 WHERE tenant_id = ? AND \"companyId\" = ? AND \"name\" = ?"_s.arg(
                store.catalogue().find(u"accounts"_s)->storageTable()),
            {tenant, company, name});
        return id.isNull() ? QString() : QString::number(id.toLongLong());
    };
    struct CompanyValues
    {
        const char *assignment, *directNotice, *address, *city, *state, *zip, *phone, *fax, *email, *taxCode;
        bool factoringNotice, directNoticeShown;
        const char *directSubject;   // empty: the tenant's
    };
    const CompanyValues values[] = {
        {"Remit payment to Northwind Freight LLC only; this invoice is not assigned.",
         "Please pay Northwind Freight LLC directly within 30 days.", "1200 Harbor Drive", "CHICAGO", "IL", "60607",
         "+13125550140", "+13125550149", "bol@northwind-freight.example", "FL-TAX", true, true, ""},
        {"This invoice has been assigned to Summit Factoring; remit to Summit Factoring, PO Box 77.",
         "Northwind Brokerage Inc bills directly; quote the invoice number with payment.", "45 Commerce Way",
         "INDIANAPOLIS", "IN", "46225", "+13175550172", "+13175550179", "bol@northwind-brokerage.example", "BR-TAX",
         false, false, "INV <InvNumber> load <LoadNumber>"},
    };
    for (int i = 0; i < qMin(int(companies.size()), 2); ++i) {
        const CompanyValues &v = values[i];
        const qint64 id = companies.at(i);
        const auto set = [&](const char *name, const QString &value) {
            server.settings->setConfig(tenant, QString::fromLatin1(name), id, value);
        };
        set("InvoiceCompanyNotice", QString::fromUtf8(v.assignment));
        set("InvoiceNoticeForFactoring", v.factoringNotice ? u"1"_s : u"0"_s);
        set("InvoiceDirectNotice", QString::fromUtf8(v.directNotice));
        set("InvoiceNoticeForDirect", v.directNoticeShown ? u"1"_s : u"0"_s);
        set("ShopTaxCode", QString::fromLatin1(v.taxCode));
        set("ShopPartsIncomeAccount", account(id, u"Parts Sales"_s));
        set("ShopPartsExpenseAccount", account(id, u"Parts Cost"_s));
        set("ShopPartsAssetAccount", account(id, u"Parts Inventory"_s));
        set("ShopServicesIncomeAccount", account(id, u"Shop Service Income"_s));
        set("BolMailingAddress", QString::fromLatin1(v.address));
        set("BolMailingCity", QString::fromLatin1(v.city));
        set("BolMailingState", QString::fromLatin1(v.state));
        set("BolMailingZip", QString::fromLatin1(v.zip));
        set("BolPhoneNumber", QString::fromLatin1(v.phone));
        set("BolFaxNumber", QString::fromLatin1(v.fax));
        set("BolEmail", QString::fromLatin1(v.email));
        if (*v.directSubject)
            set("DirectBillingProviderSubject", QString::fromLatin1(v.directSubject));
    }
    if (server.media && !companies.isEmpty()) {
        const QByteArray bytes = DemoSeed::drawnOnce(u"company logo"_s, [] {
            QImage logo(96, 48, QImage::Format_RGB32);
            logo.fill(QColor(u"#1f4e79"_s));
            QPainter painter(&logo);
            painter.fillRect(8, 8, 32, 32, QColor(u"#f5a623"_s));
            painter.end();
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            logo.save(&buffer, "PNG");
            return png;
        });
        server.media->put(tenant, u"companies/%1/config-files/company-logo"_s.arg(companies.first()), u"file"_s,
                          {u"northwind-logo.png"_s, u"image/png"_s, bytes, now.toSecsSinceEpoch()});
    }
    const auto firstOf = [&](const QString &path) { const QList<qint64> ids = idsOf(path); return ids.isEmpty() ? 0 : ids.first(); };
    if (const qint64 group = firstOf(u"order-groups"_s))
        store.update(*store.catalogue().find(u"order-groups"_s), scope, group,
                     {{u"orderPickupTemplate"_s, u"Pick up load <LoadNumber> at <PickupName> from <PickupDate>; "
                                                 u"call dispatch on arrival."_s}}, {});
    if (const qint64 group = firstOf(u"driver-groups"_s))
        store.update(*store.catalogue().find(u"driver-groups"_s), scope, group,
                     {{u"settlementMessageTemplate"_s, u"<DriverName>: settlement <SettlementNumber> paid <NetPay>."_s}},
                     {});
}

void DemoRecords::seedDemo(ServerContext &server)
{
    if (!server.records)
        return;
    QList<StaffUser> staff;
    for (const auto &[email, type] : {std::pair{DemoSeed::kAdministratorEmail, 4}, std::pair{DemoSeed::kDispatcherEmail, 1}}) {
        if (const auto user = server.users->findByEmail(email)) {
            const auto member = server.users->membership(user->id, DemoSeed::kFreightTenant);
            staff.append({user->id, user->email, user->firstName, user->lastName, type,
                          member ? member->rights : QString()});
        }
    }
    const QDateTime now = server.clock.now();
    server.records->transaction([&] {
        const qint64 freightMain = seed(*server.records, server.media, DemoSeed::kFreightTenant, now, staff);
        const qint64 logisticsMain =
            seed(*server.records, server.media, DemoSeed::kLogisticsTenant, now, staff.mid(0, 1), 24, 1);
        EdiDemo::seed(*server.records, DemoSeed::kFreightTenant, now);
        nameTenderStop(*server.records, DemoSeed::kFreightTenant);
        // The other system users sign in with accounts of their own, each a member of its
        // tenant with its record's type and rights, with no password until he sets one.
        for (const QString &tenant : {DemoSeed::kFreightTenant, DemoSeed::kLogisticsTenant}) {
            RecordScope scope;
            scope.tenant = tenant;
            ListRequest every;
            every.skipCount = true;
            const CollectionSchema &users = *server.records->catalogue().find(u"users"_s);
            for (const QJsonValue &row : server.records->list(users, scope, every, false).items) {
                const QJsonObject user = row.toObject();
                if (user.value(u"accountId"_s).toInteger() <= 0)
                    StaffUsers::nameAccount(*server.records, tenant, user,
                                            StaffUsers::signInAccount(*server.users, tenant, user));
            }
        }
        // The demo EDI accounts hold an API key each, kept enciphered like every secret.
        if (server.cipher) {
            const CollectionSchema &edi = *server.records->catalogue().find(u"edi-providers"_s);
            server.records->database().exec(
                u"UPDATE %1 SET \"apiKey\" = ? WHERE tenant_id = ?"_s.arg(edi.storageTable()),
                {server.cipher->encryptToBase64(SecureRandom::token(16)), DemoSeed::kFreightTenant});
        }
        // Types created from now on follow the demo's own.
        for (const QString &path : {u"company-document-types"_s, u"driver-document-types"_s}) {
            if (const CollectionSchema *schema = server.records->catalogue().find(path))
                server.records->database().exec(
                    QStringLiteral("UPDATE sqlite_sequence SET seq = (SELECT MAX(id) FROM %1) WHERE name = ?")
                        .arg(schema->storageTable()),
                    {schema->storageTable()});
        }
        // The first invoicing company is each tenant's main company.
        if (server.settings) {
            server.settings->setConfig(DemoSeed::kFreightTenant, u"CompanyID"_s, 0, QString::number(freightMain));
            server.settings->setConfig(DemoSeed::kLogisticsTenant, u"CompanyID"_s, 0, QString::number(logisticsMain));
        }
        if (server.settings)
            seedCompanyPreferences(server, DemoSeed::kFreightTenant, now);
        // Each tenant's Maps account is its map settings: same provider, preferences and key.
        for (const QString &tenant : {DemoSeed::kFreightTenant, DemoSeed::kLogisticsTenant}) {
            const QJsonObject maps = server.settings ? server.settings->mapSettings(tenant) : QJsonObject();
            if (maps.isEmpty())
                continue;
            const QStringList routing{u"Practical"_s, u"Shortest"_s, u"Fastest"_s};
            insert(*server.records, u"service-providers"_s, tenant,
                   {{{u"type"_s, u"Maps"_s}, {u"active"_s, true}, {u"sandbox"_s, false},
                     {u"provider"_s, maps.value(u"provider"_s)}, {u"password"_s, maps.value(u"password"_s)},
                     {u"additionalData"_s,
                      QJsonObject{{u"mapsHighwayOnly"_s, maps.value(u"highwayOnly"_s).toBool()},
                                  {u"mapsAvoidHighways"_s, maps.value(u"avoidHighways"_s).toBool()},
                                  {u"mapsAvoidTolls"_s, maps.value(u"avoidTolls"_s).toBool()},
                                  {u"mapsCloseBorders"_s, maps.value(u"closeBorders"_s).toBool()},
                                  {u"mapsRoutingType"_s,
                                   qMax(0, int(routing.indexOf(maps.value(u"routingType"_s).toString())))}}}}});
        }
        // Accounts at the ELD tracking application, with random passwords kept enciphered,
        // each of its tenant's main company and matching drivers and trucks as the editor's
        // defaults do (documents are matched for Motive accounts only).
        // The first has no host of its own: the client's default address applies.
        auto account = [&](const QString &name, const QString &host, const QString &login, bool active, qint64 company) {
            return QJsonObject{{u"name"_s, name}, {u"provider"_s, u"ELD"_s}, {u"active"_s, active},
                               {u"host"_s, host}, {u"login"_s, login}, {u"companyId"_s, company},
                               {u"matchDriverBy"_s, u"PhoneNumber"_s}, {u"matchTruckBy"_s, u"UnitNumber"_s},
                               {u"password"_s, server.cipher ? server.cipher->encryptToBase64(SecureRandom::token(16))
                                                             : QString()}};
        };
        const QList<qint64> fleetAccounts = insert(*server.records, u"eld-providers"_s, DemoSeed::kFreightTenant,
               {account(u"Rovilo Fleet"_s, QString(), u"fleet@northwind.example"_s, true, freightMain),
                account(u"Rovilo Owner Operators"_s, u"https://oo.rovilo.example"_s, u"oo@northwind.example"_s, true,
                        freightMain),
                account(u"Rovilo Trial"_s, u"https://trial.rovilo.example"_s, u"trial@northwind.example"_s, false,
                        freightMain)});
        insert(*server.records, u"eld-providers"_s, DemoSeed::kLogisticsTenant,
               {account(u"Rovilo Logistics"_s, u"https://logistics.rovilo.example"_s, u"eld@northwind.example"_s, true,
                        logisticsMain)});
        // Every ELD account but a Motive one (which signs in at Motive's pages) holds an
        // API key of its own, and every express-code account its password (a Relay
        // account its API key), kept enciphered like every secret.
        const auto encipherEach = [&](const QString &path, const QString &field, const QString &condition) {
            if (!server.cipher)
                return;
            const QString table = server.records->catalogue().find(path)->storageTable();
            const QString where = condition.isEmpty() ? QString() : u" WHERE "_s + condition;
            for (const QVariantList &row : server.records->database().rows(u"SELECT id FROM %1%2"_s.arg(table, where)))
                server.records->database().exec(u"UPDATE %1 SET \"%2\" = ? WHERE id = ?"_s.arg(table, field),
                                                {server.cipher->encryptToBase64(SecureRandom::token(16)), row.value(0)});
        };
        encipherEach(u"eld-providers"_s, u"apiKey"_s, u"\"provider\" <> 'Motive'"_s);
        encipherEach(u"express-code-providers"_s, u"password"_s, {});
        seedHosStates(*server.records, DemoSeed::kFreightTenant, fleetAccounts.value(0));
        // Each tenant's fuel-card connections: Comdata with its password (enciphered),
        // TCS through the server's mailbox, Motive not signed in yet.
        for (const auto &[tenant, company] : {std::pair{DemoSeed::kFreightTenant, freightMain},
                                              std::pair{DemoSeed::kLogisticsTenant, logisticsMain}}) {
            const QString started = date(now.addMonths(-3));
            const QString lastMail = dateTime(now.addSecs(-2 * 3600));
            QJsonObject comdata{{u"name"_s, u"Comdata fleet cards"_s}, {u"provider"_s, u"Comdata"_s},
                                {u"active"_s, true}, {u"companyId"_s, company}, {u"startDate"_s, started},
                                {u"login"_s, u"northwind-fleet"_s}, {u"status"_s, u"Connected"_s},
                                {u"lastConnectionDate"_s, lastMail}};
            if (server.cipher)
                comdata.insert(u"password"_s, server.cipher->encryptToBase64(SecureRandom::token(16)));
            insert(*server.records, u"fuel-card-providers"_s, tenant,
                   {comdata,
                    {{u"name"_s, u"TCS transactions"_s}, {u"provider"_s, u"TcsIMAP"_s}, {u"type"_s, u"Default"_s},
                     {u"active"_s, true}, {u"companyId"_s, company}, {u"startDate"_s, started},
                     {u"login"_s, u"tcs-%1@fuelcards.velquor.example"_s.arg(QString::fromLatin1(SecureRandom::bytes(5).toHex()))},
                     {u"subject"_s, u"TCS Daily Transactions"_s}, {u"port"_s, 993}, {u"encryption"_s, u"ssl"_s},
                     {u"status"_s, u"Connected"_s}, {u"lastConnectionDate"_s, lastMail}},
                    {{u"name"_s, u"Motive cards"_s}, {u"provider"_s, u"Motive"_s}, {u"active"_s, true},
                     {u"companyId"_s, company}, {u"startDate"_s, started}, {u"loggedIn"_s, false},
                     {u"status"_s, u"Disconnected"_s}}});
        }
        // The invoicing mail server's password, enciphered; the default sender's address.
        const CollectionSchema &mail = *server.records->catalogue().find(u"email-smtp-providers"_s);
        for (const QString &tenantId : {DemoSeed::kFreightTenant, DemoSeed::kLogisticsTenant}) {
            if (server.cipher)
                server.records->database().exec(
                    u"UPDATE %1 SET \"emailSmtpPassword\" = ? WHERE tenant_id = ? AND \"authType\" = 'Custom'"_s
                        .arg(mail.storageTable()),
                    {server.cipher->encryptToBase64(SecureRandom::token(16)), tenantId});
            if (const auto tenant = server.users->tenant(tenantId))
                server.records->database().exec(
                    u"UPDATE %1 SET \"emailFrom\" = ? WHERE tenant_id = ? AND \"authType\" = 'Default'"_s
                        .arg(mail.storageTable()),
                    {tenant->defaultEmailFrom, tenantId});
        }
        // The first company's TAFS account signs in with a password and an access key of
        // its own; the text-message and tracking accounts hold their secrets, and the
        // load boards signed in by client id their client secrets, each kept enciphered
        // like every secret.
        encipherEach(u"factoring-providers"_s, u"password"_s, u"\"provider\" = 'TAFS'"_s);
        encipherEach(u"factoring-providers"_s, u"accessKey"_s, u"\"provider\" = 'TAFS'"_s);
        encipherEach(u"service-providers"_s, u"password"_s, u"\"type\" IN ('Twilio', 'Fourkites')"_s);
        encipherEach(u"load-board-providers"_s, u"clientSecret"_s, u"\"provider\" IN ('DAT', 'Coyote')"_s);
        // The long-haul truck group follows its own highlighting preset; the others the default rules.
        if (server.settings) {
            const QJsonArray presets = server.settings->highlightSets(DemoSeed::kFreightTenant);
            if (!presets.isEmpty()) {
                const QList<qint64> groups = insert(
                    *server.records, u"truck-groups"_s, DemoSeed::kFreightTenant,
                    {{{u"name"_s, u"Long Haul"_s}, {u"color"_s, u"#2e7d32"_s},
                      {u"highlightSetId"_s, presets.first().toObject().value(u"id"_s)}},
                     {{u"name"_s, u"Local"_s}, {u"color"_s, u"#1565c0"_s}, {u"highlightSetId"_s, QJsonValue()}}});
                // The trucks without a group take the two in turn, so that the trucks
                // report shows its lines in their colours; test runs keep theirs.
                if (!server.options.testControl && groups.size() == 2) {
                    server.records->database().exec(
                        u"UPDATE %1 SET \"truckGroupId\" = CASE WHEN id % 2 = 0 THEN ? ELSE ? END "
                        u"WHERE tenant_id = ? AND \"truckGroupId\" IS NULL"_s
                            .arg(server.records->catalogue().find(u"trucks"_s)->storageTable()),
                        {groups.value(0), groups.value(1), DemoSeed::kFreightTenant});
                }
            }
        }
        // Test runs keep the demo as the other tests know it; theirs comes through the test control.
        if (!server.options.testControl)
            SettlementDemo::seed(*server.records, server.settings, DemoSeed::kFreightTenant, now.date());
        if (!server.options.testControl)
            InvoicingDemo::seed(*server.records, server.media, DemoSeed::kFreightTenant, freightMain, now);
        // The trucks' ELD log is theirs in test runs too; the fuel they bought the demo's alone.
        IftaReportRoutes::seedDemoLog(*server.records, DemoSeed::kFreightTenant, now.date());
        if (!server.options.testControl)
            IftaReportRoutes::seedDemo(*server.records, DemoSeed::kFreightTenant, now.date());
        // The trailers' sizes are those their editor shows.
        for (const QString &tenant : {DemoSeed::kFreightTenant, DemoSeed::kLogisticsTenant})
            TrailerRoutes::seedDimensions(*server.records, tenant);
        // The orders those parts made keep what every demo order keeps.
        DemoOrders::complete(*server.records, DemoSeed::kFreightTenant);
        // Some parts write their rows straight into the tables: their copies of
        // linked names are read afresh from the records they name.
        for (const QString &tenant : {DemoSeed::kFreightTenant, DemoSeed::kLogisticsTenant})
            server.records->refreshCopies(tenant);
    });
}

void DemoRecords::seedHosStates(const RecordStore &store, const QString &tenant, qint64 eldAccountId)
{
    // One state per provider kind, on the first trucks in id order.
    RecordScope scope;
    scope.tenant = tenant;
    ListRequest request;
    request.fields = {u"id"_s, u"unitNumber"_s};
    request.sort = {{u"id"_s, false}};
    request.limit = 6;
    const QJsonArray trucks = store.list(*store.catalogue().find(u"trucks"_s), scope, request, false).items;
    const char *const providers[] = {"ELD", "Motive", "Samsara", "TrackEnsure", "AlfaELD", "SwiftELD"};
    const char *const statuses[] = {"Driving", "On Duty", "Off Duty", "Sleeper Berth", "Driving", "On Duty"};
    const char *const places[] = {"Joliet, IL", "Springfield, MO", "", "Amarillo, TX", "Tulsa, OK", "Memphis, TN"};
    QList<QJsonObject> rows;
    for (qsizetype i = 0; i < trucks.size() && i < 6; ++i) {
        const QJsonObject truck = trucks.at(i).toObject();
        QJsonObject row{{u"truckId"_s, truck.value(u"id"_s)}, {u"eldProvider"_s, QString::fromLatin1(providers[i])},
                        {u"cycleTime"_s, 180000 - 7200 * int(i)}, {u"shiftTime"_s, 36000 - 1800 * int(i)},
                        {u"driveTime"_s, 27000 - 900 * int(i)}, {u"breakTime"_s, 5400 + 60 * int(i)},
                        {u"status"_s, QString::fromLatin1(statuses[i])}, {u"location"_s, QString::fromLatin1(places[i])},
                        {u"driverEld"_s, QStringLiteral("DRV-%1").arg(700 + i)},
                        {u"truckEld"_s, QStringLiteral("TRK-%1").arg(truck.value(u"unitNumber"_s).toString())}};
        if (i == 0) {
            row.insert(u"providerId"_s, eldAccountId);
            row.insert(u"unitId"_s, truck.value(u"unitNumber"_s).toString());
        }
        if (i == 2)
            row.insert(u"driverEld"_s, QString()); // the provider knows the truck, not its driver
        rows.append(row);
    }
    insert(store, u"eld-hos-states"_s, tenant, rows);
}

QList<QJsonObject> DemoRecords::genericRows(const CollectionSchema &schema, int count, const QDateTime &now)
{
    QList<QJsonObject> rows;
    for (int i = 0; i < count; ++i)
        rows.append(genericValueRow(schema, i, now, nullptr));
    return rows;
}

qint64 DemoRecords::seed(const RecordStore &store, MediaStore *media, const QString &tenant, const QDateTime &now,
                         const QList<StaffUser> &staff, int orderCount, int variant)
{
    World world;
    world.variant = variant;

    // Invoicing companies and document types.
    {
        QList<QJsonObject> rows;
        const QStringList names{u"Northwind Freight LLC"_s, u"Northwind Brokerage Inc"_s};
        for (int i = 0; i < names.size(); ++i) {
            const Place &p = demo().places[i];
            rows.append({{u"name"_s, world.own(names.at(i))}, {u"companyName"_s, world.own(names.at(i))},
                         {u"address"_s, p.address}, {u"city"_s, p.city}, {u"state"_s, p.state},
                         {u"zip"_s, p.zip}, {u"country"_s, u"USA"_s}, {u"phoneNumber"_s, phone(i)},
                         {u"email"_s, QStringLiteral("billing%1@northwind.example").arg(i + 1)},
                         {u"mcNumber"_s, QString::number(781200 + i)},
                         {u"usdot"_s, QString::number(3120400 + i)}, {u"active"_s, true},
                         {u"taxId"_s, QStringLiteral("36-41827%1").arg(50 + i)}, {u"businessType"_s, u"LLC"_s},
                         {u"firstName"_s, demo().firstNames[i]}, {u"lastName"_s, demo().lastNames[i]},
                         // The originator of the company's NACHA files.
                         {u"bankNumber"_s, i == 0 ? u"071000013"_s : u"071000039"_s},
                         {u"originatorIdentifier"_s, QStringLiteral("136418%1").arg(2750 + i)}});
            world.companyNames.append(world.own(names.at(i)));
        }
        world.companyIds = insert(store, u"companies"_s, tenant, rows);
        QList<QJsonObject> companyTypes, driverTypes;
        for (const QString &name : {u"Operating Authority"_s, u"W-9"_s, u"Certificate of Insurance"_s})
            companyTypes.append({{u"name"_s, name}, {u"hidden"_s, false}});
        for (const QString &name : {u"CDL"_s, u"Medical Card"_s, u"MVR"_s, u"Drug Test"_s,
                                    u"Annual Clearinghouse Query"_s, u"Pre-employment Clearinghouse Query"_s})
            driverTypes.append({{u"name"_s, name}, {u"hidden"_s, false}});
        world.companyDocumentTypeIds = insert(store, u"company-document-types"_s, tenant, companyTypes);
        world.driverDocumentTypeIds = insert(store, u"driver-document-types"_s, tenant, driverTypes);
        // Types a company adds itself are numbered from 100 on (the second tenant's
        // from 110), as the service numbers them; some of them are hidden.
        const QList<std::pair<QString, QList<std::pair<QString, bool>>>> ownTypes{
            {u"company-document-types"_s,
             {{u"IFTA License"_s, false}, {u"Lease Agreement"_s, true}, {u"UCR Registration"_s, false}}},
            {u"driver-document-types"_s,
             {{u"TWIC Card"_s, false}, {u"Passport"_s, false}, {u"Employment Application"_s, true}}}};
        for (const auto &[path, types] : ownTypes) {
            const CollectionSchema *schema = store.catalogue().find(path);
            if (!schema)
                continue;
            QList<qint64> &ids = path.startsWith(u"company"_s) ? world.companyDocumentTypeIds : world.driverDocumentTypeIds;
            qint64 id = 100 + 10 * variant;
            for (const auto &[name, hidden] : types) {
                const qint64 stored = insert(store, path, tenant, {{{u"name"_s, name}, {u"hidden"_s, hidden}}}).value(0);
                // A store seeded before may hold the number already.
                while (store.database()
                           .scalar(QStringLiteral("SELECT 1 FROM %1 WHERE id = ?").arg(schema->storageTable()), {id})
                           .isValid())
                    ++id;
                store.database().exec(QStringLiteral("UPDATE %1 SET id = ? WHERE id = ?").arg(schema->storageTable()),
                                      {id, stored});
                ids.append(id++);
            }
        }
    }

    // Vendors: the businesses a driver and a staff member are paid through as
    // contractors (each contractor named beside it; the accounting lists know the
    // business by its legal name, the person as an employee), and two suppliers.
    {
        struct DemoVendor
        {
            const char *vendorName, *legalName, *type, *businessType, *taxId, *email, *firstName, *lastName;
            bool f1099;
        };
        const DemoVendor vendors[] = {
            {"Walker Hauling", "Walker Hauling LLC", "Driver", "LLC", "84-2176031", "office@walkerhauling.example",
             "James", "Walker", true},
            {"Patel Bookkeeping", "Patel Bookkeeping LLC", "Staff", "LLC", "36-5528107",
             "drew@patelbookkeeping.example", "Drew", "Patel", true},
            {"Lakeshore Tire Service", "Lakeshore Tire Service LLC", "NA", "LLC", "27-3918845",
             "billing@lakeshoretire.example", "", "", false},
            {"Prairie Fuel Supply", "Prairie Fuel Supply Inc", "NA", "CCorp", "41-2280917",
             "accounts@prairiefuel.example", "", "", false},
        };
        QList<QJsonObject> rows;
        for (int i = 0; i < int(std::size(vendors)); ++i) {
            const DemoVendor &v = vendors[i];
            const Place &p = demo().places[(i + 3) % demo().places.size()];
            rows.append({{u"vendorName"_s, world.own(text(v.vendorName))}, {u"name"_s, world.own(text(v.legalName))},
                         {u"type"_s, text(v.type)}, {u"businessType"_s, text(v.businessType)},
                         {u"taxId"_s, text(v.taxId)}, {u"email"_s, world.own(text(v.email))}, {u"f1099"_s, v.f1099},
                         {u"active"_s, true},
                         {u"address"_s, p.address}, {u"city"_s, p.city}, {u"state"_s, p.state},
                         {u"zip"_s, p.zip}, {u"country"_s, u"USA"_s}, {u"phoneNumber"_s, phone(i + 20)},
                         {u"bankName"_s, u"First Prairie Bank"_s}, {u"routing"_s, QStringLiteral("07100%1").arg(1300 + i)},
                         {u"accountNumber"_s, QStringLiteral("4402%1").arg(118800 + i)}});
            if (*v.firstName) {
                rows.last().insert(u"firstName"_s, world.own(text(v.firstName)));
                rows.last().insert(u"lastName"_s, world.own(text(v.lastName)));
            }
        }
        world.vendorIds = insert(store, u"vendors"_s, tenant, rows);
        for (const QJsonObject &row : std::as_const(rows))
            world.vendorNames.append(row.value(u"name"_s).toString());
    }
    // The businesses the safety and shop records name: who defends the tickets, tows,
    // tests the drivers and claims the damages, and who sells the shop its parts.
    {
        const QList<QJsonObject> rows = demoRows(world, now).rows(u"serviceVendors"_s);
        world.serviceVendorIds = insert(store, u"vendors"_s, tenant, rows);
        for (const QJsonObject &row : rows)
            world.serviceVendorNames.append(row.value(u"name"_s).toString());
    }

    // Locations, customers, carriers.
    {
        const char *const contacts[] = {"Dana Brooks", "Luis Ortega", "Kim Nguyen", "Sam Patel", "Alex Rivera"};
        QList<QJsonObject> rows;
        for (qsizetype i = 0; i < qsizetype(demo().places.size()); ++i) {
            const Place &p = demo().places[i];
            rows.append({{u"name"_s, world.own(p.name)}, {u"address"_s, p.address}, {u"city"_s, p.city},
                         {u"contact"_s, text(contacts[i % std::size(contacts)])},
                         {u"state"_s, p.state}, {u"zip"_s, p.zip}, {u"country"_s, u"USA"_s},
                         {u"latitude"_s, p.latitude}, {u"longitude"_s, p.longitude},
                         {u"fullAddress"_s, QStringLiteral("%1, %2, %3 %4").arg(p.address, p.city, p.state, p.zip)},
                         {u"terminal"_s, i % 7 == 0}, {u"warehouse"_s, i % 3 == 0}, {u"dropAndHook"_s, i % 4 == 0},
                         {u"timeZone"_s, PartnerCollections::timeZoneOf(p.longitude)}, {u"phoneNumber"_s, phone(int(i) + 80)},
                         {u"comments"_s, i % 3 == 0 ? u"Dock doors 4-9, check in at the gate"_s : QString()}});
            world.locationNames.append(world.own(p.name));
        }
        world.locationIds = insert(store, u"locations"_s, tenant, rows);
    }
    {
        QList<QJsonObject> rows;
        for (qsizetype i = 0; i < qsizetype(demo().customers.size()); ++i) {
            const Place &p = pick(demo().places, i + 3);
            const QString name = world.own(demo().customers[i]);
            rows.append({{u"name"_s, name}, {u"companyName"_s, name}, {u"address"_s, p.address},
                         {u"city"_s, p.city}, {u"state"_s, p.state}, {u"zip"_s, p.zip},
                         {u"country"_s, u"USA"_s}, {u"phoneNumber"_s, phone(int(i) + 20)},
                         {u"billingEmail"_s, QStringLiteral("ap%1@customer.example").arg(i + 1)},
                         {u"billingAddress"_s, p.address}, {u"billingCity"_s, p.city},
                         {u"billingState"_s, p.state}, {u"billingCountry"_s, u"USA"_s}, {u"billingActive"_s, true},
                         {u"creditLimit"_s, 50000.0 + 5000.0 * double(i % 4)}, {u"active"_s, i != 11},
                         {u"mcNumber"_s, QString::number(540100 + i)},
                         {u"dotNumber"_s, QString::number(2200300 + i)}, {u"mailOnly"_s, i % 5 == 0},
                         {u"blacklisted"_s, false}, {u"creditCheckDate"_s, date(now.addDays(-30 - i))},
                         {u"creditRating"_s, pick(demo().creditRatings, i)},
                         {u"billingMethod"_s, pick(demo().billingMethods, i)},
                         {u"billingType"_s, pick(demo().billingTypes, i)},
                         {u"comments"_s, i % 2 == 0 ? u"Send invoices with signed POD; AP closes on Fridays"_s : QString()}});
            world.customerNames.append(name);
        }
        world.customerIds = insert(store, u"customers"_s, tenant, rows);
    }
    {
        QList<QJsonObject> rows;
        for (qsizetype i = 0; i < qsizetype(demo().carriers.size()); ++i) {
            const Place &p = pick(demo().places, i + 7);
            const QString name = world.own(demo().carriers[i]);
            rows.append({{u"name"_s, name}, {u"legalName"_s, name}, {u"address"_s, p.address},
                         {u"city"_s, p.city}, {u"state"_s, p.state}, {u"zip"_s, p.zip},
                         {u"country"_s, u"USA"_s}, {u"phoneNumber"_s, phone(int(i) + 40)},
                         {u"email"_s, QStringLiteral("dispatch%1@carrier.example").arg(i + 1)},
                         {u"mcNumber"_s, QString::number(910300 + i)},
                         {u"usdot"_s, QString::number(1800500 + i)}, {u"scac"_s, QStringLiteral("CR%1").arg(char('A' + i))},
                         {u"active"_s, i != 7}, {u"daysToPay"_s, QString::number(30)}, {u"creditApproved"_s, i % 3 != 0},
                         {u"contractDate"_s, date(now.addDays(-200 - 10 * i))}, {u"monitorIns"_s, true},
                         {u"certInsOnFile"_s, i % 2 == 0}});
            // The first is paid by bank transfer (its settlements' NACHA entries).
            if (i == 0) {
                rows.last().insert(u"routing"_s, u"071000505"_s);
                rows.last().insert(u"accountNumber"_s, u"82006413"_s);
            }
            world.carrierNames.append(name);
        }
        world.carrierIds = insert(store, u"carriers"_s, tenant, rows);
    }

    // Trailers, trucks and drivers refer to each other: trailers first, then
    // trucks, then drivers, then the trucks' and trailers' assignments.
    const int fleet = 14;
    {
        QList<QJsonObject> rows;
        for (int i = 0; i < fleet; ++i) {
            const QString unit = QStringLiteral("TR%1").arg(201 + i);
            const Place &p = pick(demo().places, i);
            rows.append({{u"unitNumber"_s, unit}, {u"make"_s, pick(demo().trailerMakes, i)},
                         {u"year"_s, QString::number(2016 + i % 8)}, {u"type"_s, pick(demo().trailerTypes, i)},
                         {u"active"_s, i != fleet - 1},
                         // The trailer page asks for an owner: a vendor, as for the trucks.
                         {u"ownerId"_s, world.vendorIds.isEmpty() ? QJsonValue() : QJsonValue(world.vendorIds.value(i % world.vendorIds.size()))},
                         {u"vinNumber"_s, QStringLiteral("1UYVS25387U%1").arg(100200 + i)},
                         {u"vinLast4"_s, QString::number(100200 + i).right(4)},
                         {u"tag"_s, QStringLiteral("P%1").arg(44100 + i)}, {u"state"_s, p.state},
                         // Inside and rear-door sizes in feet, as the trailer page gives them.
                         {u"length"_s, u"53"_s}, {u"width"_s, u"8"_s}, {u"height"_s, u"9"_s},
                         {u"rearDoorWidth"_s, u"8"_s}, {u"rearDoorHeight"_s, u"9"_s},
                         {u"rearDoorType"_s, i % 3 == 1 ? u"RollUp"_s : u"Swing"_s}, {u"weightCapacity"_s, u"45000"_s},
                         {u"locationFullAddress"_s, QStringLiteral("%1, %2").arg(p.city, p.state)},
                         {u"locationDate"_s, dateTime(now.addSecs(-5400 * i))},
                         {u"airRide"_s, i % 2 == 0}, {u"loadBars"_s, true}, {u"liftGate"_s, i % 4 == 0},
                         {u"purchaseDate"_s, date(now.addDays(-400 - 30 * i))},
                         {u"expirationDate"_s, date(now.addDays(120 + 9 * i))}});
            // Two trailers stand where truck T113 stood, one there before it and one
            // after it, for the truck page's trailer picker by place and time.
            if (!world.locationIds.isEmpty()) {
                const qsizetype places = world.locationIds.size();
                const qsizetype truckPlace = 12 % places;
                qsizetype place = (i + 3) % places;
                // Only those two stand where T113 stood.
                if (i == 6 || i == 9)
                    place = truckPlace;
                else if (place == truckPlace)
                    place = (place + 1) % places;
                rows.last().insert(u"locationId"_s, world.locationIds.value(place));
            }
            // Reefers keep a temperature range; every trailer has its weight, every third a lessor.
            rows.last().insert(u"weight"_s, QString::number(13500 + 250 * i));
            if (rows.last().value(u"type"_s).toString() == u"R"_s) {
                rows.last().insert(u"temperatureMin"_s, u"-10"_s);
                rows.last().insert(u"temperatureMax"_s, u"40"_s);
            }
            if (i % 3 == 0 && !world.vendorIds.isEmpty()) {
                const qsizetype lessor = (i + 1) % world.vendorIds.size();
                rows.last().insert(u"lessorId"_s, world.vendorIds.value(lessor));
                rows.last().insert(u"lesseeId"_s, world.vendorIds.value((lessor + 1) % world.vendorIds.size()));
            }
            if (i % 5 == 2 && !world.customerIds.isEmpty())
                rows.last().insert(u"customerId"_s, world.customerIds.value(i % world.customerIds.size()));
            // TR209 is old enough and its plate expires soon enough for both of the
            // trailer page's warnings; TR212 is a reefer variant; TR213 was never placed.
            if (i == 8)
                rows.last().insert(u"expirationDate"_s, date(now.addDays(20)));
            if (i == 11)
                rows.last().insert(u"type"_s, u"RA"_s);
            if (i == 12)
                rows.last().remove(u"locationDate"_s);
            world.trailerUnits.append(unit);
        }
        world.trailerIds = insert(store, u"trailers"_s, tenant, rows);
    }
    {
        QList<QJsonObject> rows;
        for (int i = 0; i < fleet; ++i) {
            const QString unit = QStringLiteral("T%1").arg(101 + i);
            const Place &p = pick(demo().places, i + 2);
            rows.append({{u"unitNumber"_s, unit}, {u"make"_s, pick(demo().truckMakes, i)},
                         {u"model"_s, pick(demo().truckModels, i)}, {u"year"_s, QString::number(2017 + i % 7)},
                         {u"active"_s, i != fleet - 1},
                         // The truck page asks for an owner: each truck has a vendor as its owner.
                         {u"ownerId"_s, world.vendorIds.isEmpty() ? QJsonValue() : QJsonValue(world.vendorIds.value(i % world.vendorIds.size()))},
                         {u"companyName"_s, world.companyNames.first()}, {u"companyId"_s, world.companyIds.value(0)},
                         {u"vinNumber"_s, QStringLiteral("3AKJHHDR5KS%1").arg(540300 + i)},
                         {u"vinLast4"_s, QString::number(540300 + i).right(4)},
                         {u"tag"_s, QStringLiteral("T%1").arg(88200 + i)}, {u"state"_s, p.state},
                         {u"fuelType"_s, u"diesel"_s}, {u"trailerId"_s, world.trailerIds.value(i)},
                         {u"trailerUnitNumber"_s, world.trailerUnits.value(i)},
                         {u"trailerType"_s, pick(demo().trailerTypes, i)},
                         {u"locationFullAddress"_s, QStringLiteral("%1, %2").arg(p.city, p.state)},
                         {u"locationZip"_s, p.zip},
                         {u"locationId"_s, world.locationIds.isEmpty() ? 0 : world.locationIds.value(i % world.locationIds.size())},
                         {u"locationDate"_s, dateTime(now.addSecs(-3600 * i))},
                         {u"lastOdometer"_s, QString::number(182000 + 8133 * i)},
                         {u"purchaseDate"_s, date(now.addDays(-700 - 20 * i))},
                         {u"expirationDate"_s, date(now.addDays(90 + 11 * i))},
                         {u"tax2290DueDate"_s, date(now.addDays(200 - i))},
                         });
            // Every fourth truck is leased from one vendor to another; every fifth serves a customer.
            if (i % 4 == 1 && world.vendorIds.size() > 2) {
                rows.last().insert(u"lessorId"_s, world.vendorIds.value((i + 1) % world.vendorIds.size()));
                rows.last().insert(u"lesseeId"_s, world.vendorIds.value((i + 2) % world.vendorIds.size()));
            }
            if (i % 5 == 2 && !world.customerIds.isEmpty())
                rows.last().insert(u"customerId"_s, world.customerIds.value(i % world.customerIds.size()));
            world.truckUnits.append(unit);
        }
        world.truckIds = insert(store, u"trucks"_s, tenant, rows);
    }
    {
        QList<QJsonObject> rows;
        const int count = 16;
        for (int i = 0; i < count; ++i) {
            const QString first = demo().firstNames[i];
            const QString last = demo().lastNames[i];
            const Place &p = pick(demo().places, i + 5);
            QJsonObject row{{u"firstName"_s, first}, {u"lastName"_s, last},
                            {u"driverFullName"_s, first + u' ' + last}, {u"phoneNumber"_s, phone(i + 60)},
                            {u"email"_s, QStringLiteral("%1.%2@drivers.example").arg(first.toLower(), QString(last).remove(u'\'').toLower())},
                            {u"address"_s, p.address}, {u"city"_s, p.city}, {u"state"_s, p.state},
                            {u"zip"_s, p.zip}, {u"country"_s, u"USA"_s}, {u"type"_s, pick(demo().driverTypes, i)},
                            {u"active"_s, i != count - 1}, {u"gender"_s, i % 2 ? u"Female"_s : u"Male"_s},
                            {u"birthDate"_s, date(now.addYears(-30 - i % 20).addDays(-17 * i))},
                            {u"hireDate"_s, date(now.addDays(-150 - 45 * i))},
                            {u"licenseNumber"_s, QStringLiteral("D%1").arg(5521900 + i * 13)},
                            {u"licenseState"_s, p.state}, {u"cdlClassifications"_s, QJsonArray{u"A"_s}},
                            {u"licenseTypes"_s, i % 3 == 0 ? QJsonArray{u"H"_s, u"T"_s} : QJsonArray{u"N"_s}},
                            {u"licenseRestrictions"_s, i % 4 == 1 ? QJsonArray{u"B"_s} : QJsonArray{}},
                            {u"reviewDate"_s, date(now.addDays(30 + 11 * i))},
                            {u"firstCdlIssuanceDate"_s, date(now.addYears(-6 - i % 9).addDays(-23 * i))},
                            {u"preemploymentVerificationDate"_s, date(now.addDays(-160 - 45 * i))},
                            // The list's columns read the editor's own dates.
                            {u"licenseExpirationDate"_s, date(now.addDays(300 + 20 * i))},
                            {u"medicalCardExpiration"_s, date(now.addDays(60 + 25 * i))},
                            {u"companyName"_s, world.companyNames.first()}, {u"companyId"_s, world.companyIds.value(0)},
                            {u"emergencyContact"_s, QStringLiteral("%1 %2").arg(pick(demo().firstNames, i + 5), last)},
                            {u"emergencyPhoneNumber"_s, phone(i + 80)},
                            // The co-driver of the second order sees no pay in order messages.
                            {u"sendPayUnit"_s, i != fleet},
                            {u"eligibleForRehire"_s, true},
                            // financial data, shown only with the financial-data right
                            {u"ssn"_s, QStringLiteral("900-%1-%2").arg(10 + i).arg(4100 + 7 * i)},
                            {u"taxForm"_s, i % 3 == 1 ? u"F1099"_s : u"W2"_s},
                            {u"percent"_s, i % 3 == 1 ? 88.0 : 0.0}, {u"flat"_s, i % 4 == 3 ? 950.0 : 0.0},
                            {u"payToName"_s, first + u' ' + last}};
            // How each driver is paid: by the mile (the first one), a share of the
            // gross, a weekly flat salary, loaded and empty miles, guaranteed miles.
            if (i % 3 == 1) {
                row.insert(u"payMethod"_s, u"Percent"_s);
                row.insert(u"payValue"_s, 88.0);
            } else if (i % 4 == 3) {
                row.insert(u"payMethod"_s, u"FlatSalary"_s);
                row.insert(u"payValue"_s, 950.0);
            } else if (i == 2) {
                row.insert(u"payMethod"_s, u"GuaranteedMiles"_s);
                row.insert(u"payValue"_s, 0.58);
                // The editor reads the guaranteed miles from the second pay value.
                row.insert(u"guaranteedMiles"_s, 2000);
                row.insert(u"payValue2"_s, 2000);
            } else if (i % 5 == 0 && i > 0) {
                row.insert(u"payMethod"_s, u"LoadedMiles"_s);
                row.insert(u"payValue"_s, 0.68);
                row.insert(u"payValue2"_s, 0.32);
            } else {
                row.insert(u"payMethod"_s, u"Miles"_s);
                row.insert(u"payValue"_s, 0.55 + 0.01 * (i % 8));
            }
            if (i == 0) {
                // The first driver's settlements go to his own business.
                if (!world.vendorIds.isEmpty())
                    row.insert(u"payToId"_s, world.vendorIds.first());
                // The first driver is also paid for extra stops and fuels at a discount.
                row.insert(u"stopFeeRate"_s, 25.0);
                row.insert(u"stopFeeTypes"_s, QJsonArray{1, 2}); // pickups and deliveries
                row.insert(u"fuelDiscountType"_s, u"PerGallon"_s);
                row.insert(u"fuelDiscount"_s, 0.05);
            }
            rows.append(row);
            world.driverNames.append(first + u' ' + last);
        }
        world.driverIds = insert(store, u"drivers"_s, tenant, rows);
        // The next three drivers are paid through businesses of their own too, as the
        // online books pay a driver: a vendor each, with its bank account.
        QList<QJsonObject> businesses;
        for (int i = 1; i <= 3 && i < world.driverIds.size(); ++i) {
            const QString last = world.driverNames.value(i).section(u' ', -1);
            const Place &p = demo().places[(i + 7) % demo().places.size()];
            businesses.append({{u"vendorName"_s, last + u" Trucking"_s}, {u"name"_s, last + u" Trucking LLC"_s},
                               {u"type"_s, u"Driver"_s}, {u"businessType"_s, u"LLC"_s},
                               {u"taxId"_s, QStringLiteral("84-21760%1").arg(40 + i)},
                               {u"email"_s, u"office@"_s + last.toLower() + u"trucking.example"_s}, {u"f1099"_s, true},
                               {u"active"_s, true}, {u"address"_s, p.address}, {u"city"_s, p.city}, {u"state"_s, p.state},
                               {u"zip"_s, p.zip}, {u"country"_s, u"USA"_s}, {u"phoneNumber"_s, phone(i + 40)},
                               {u"firstName"_s, world.driverNames.value(i).section(u' ', 0, 0)}, {u"lastName"_s, last},
                               {u"bankName"_s, u"First Prairie Bank"_s}, {u"routing"_s, QStringLiteral("07100%1").arg(1310 + i)},
                               {u"accountNumber"_s, QStringLiteral("4402%1").arg(118810 + i)}});
        }
        const QList<qint64> payTo = insert(store, u"vendors"_s, tenant, businesses);
        RecordScope scope;
        scope.tenant = tenant;
        for (qsizetype i = 0; i < payTo.size(); ++i)
            store.update(*store.catalogue().find(u"drivers"_s), scope, world.driverIds.value(i + 1), {{u"payToId"_s, payTo.at(i)}}, {});
    }
    // Trucks learn their drivers; the drivers and trailers read theirs from the trucks.
    {
        const CollectionSchema *trucks = store.catalogue().find(u"trucks"_s);
        for (int i = 0; i < fleet; ++i) {
            store.database().exec(QStringLiteral("UPDATE %1 SET \"driverId\" = ?, \"driverName\" = ?, \"coDriverName\" = ? WHERE id = ?")
                                      .arg(trucks->storageTable()),
                                  {world.driverIds.value(i), world.driverNames.value(i),
                                   i == 0 ? QVariant(world.driverNames.value(fleet)) : QVariant(), world.truckIds.value(i)});
        }
    }

    // Orders: a spread of statuses, lanes between the locations, dates around today.
    {
        QList<QJsonObject> rows;
        rows.reserve(orderCount);
        const qsizetype places = qsizetype(demo().places.size());
        // Today by the orders' own zone, so that the dashboard's day holds loads.
        const QTimeZone orderZone("America/Chicago");
        const QDateTime todayStart = now.toTimeZone(orderZone).date().startOfDay(orderZone);
        const QDateTime todayEnd = now.toTimeZone(orderZone).date().addDays(1).startOfDay(orderZone);
        for (int i = 0; i < orderCount; ++i) {
            const Place &from = demo().places[i % places];
            const Place &to = demo().places[(i * 7 + 3) % places];
            const QString status = pick(demo().orderStatuses, i);
            const bool dispatched = status != QLatin1String("Unassigned") && status != QLatin1String("Quote");
            const int customer = i % int(world.customerIds.size());
            const int unit = i % fleet;
            const bool byCarrier = dispatched && i % 9 == 4;
            // Orders 8 and 22 share a truck and both wait for their dispatch message.
            const bool awaitingDispatch = i == 7 || i == 21;
            const bool done = status == QLatin1String("Delivered") || status == QLatin1String("Invoiced")
                              || status == QLatin1String("Completed");
            const int dayOffset = (i % 29) - 14;
            QDateTime pickup = now.addDays(dayOffset).addSecs(3600 * (6 + i % 10));
            // A delivered order was delivered, and invoiced, before today.
            if (done && pickup.addSecs(3600 * (20 + i % 30)).addDays(1) > now)
                pickup = pickup.addDays(-21);
            // An open order of the days next to today picks up today: one in transit
            // before now, one still planned later today.
            if (!done && status != QLatin1String("Quote") && std::abs(dayOffset) <= 1)
                pickup = status == QLatin1String("InProgress") ? todayStart.addSecs(todayStart.secsTo(now) / 2)
                                                               : now.addSecs(now.secsTo(todayEnd) / 2);
            const QDateTime delivery = pickup.addSecs(3600 * (20 + i % 30));
            world.orderDates.append({pickup, delivery});
            // The miles the road-distance rule gives, as an order's save computes them:
            // the lane's, and from an assigned truck's start point to the pickup.
            const Place &start = demo().places[(i + 5) % places];
            const bool startsElsewhere = dispatched && !byCarrier && status == QLatin1String("Assigned");
            const auto roadMiles = [](const Place &a, const Place &b) {
                return RoadDistance::miles(a.latitude, a.longitude, b.latitude, b.longitude).value_or(0);
            };
            const double loadedMiles = roadMiles(from, to);
            const double emptyMiles = startsElsewhere ? roadMiles(start, from) : 0;
            const double rate = qRound((180 + (i * 53) % 1400) * (2.1 + (i % 7) * 0.15)) * 1.0;
            const double accessorials = (i % 4) * 75.0;
            QJsonObject row{
                {u"status"_s, status},
                {u"loadNumber"_s, QStringLiteral("LN%1").arg(500000 + i)},
                {u"bol"_s, QStringLiteral("BOL%1").arg(72000 + i)},
                {u"pickupNumber"_s, QStringLiteral("PU%1").arg(3300 + i)},
                {u"deliveryNumber"_s, QStringLiteral("DL%1").arg(8800 + i)},
                {u"pickupName"_s, world.own(from.name)}, {u"shipperName"_s, world.own(from.name)},
                {u"pickupCity"_s, from.city}, {u"shipperCity"_s, from.city},
                {u"pickupState"_s, from.state}, {u"shipperState"_s, from.state},
                {u"pickupZip"_s, from.zip}, {u"shipperZip"_s, from.zip},
                {u"pickupCountry"_s, u"USA"_s}, {u"shipperCountry"_s, u"USA"_s},
                {u"pickupLocationId"_s, world.locationIds.value(i % places)},
                {u"deliveryLocationId"_s, world.locationIds.value((i * 7 + 3) % places)},
                {u"deliveryName"_s, world.own(to.name)}, {u"deliveryCity"_s, to.city},
                {u"deliveryState"_s, to.state}, {u"deliveryZip"_s, to.zip}, {u"deliveryCountry"_s, u"USA"_s},
                {u"pickup"_s, QStringLiteral("%1, %2").arg(from.city, from.state)},
                {u"delivery"_s, QStringLiteral("%1, %2").arg(to.city, to.state)},
                {u"shipperDateFrom"_s, dateTime(pickup)}, {u"shipperDateTo"_s, dateTime(pickup.addSecs(7200))},
                {u"consigneeDateFrom"_s, dateTime(delivery)}, {u"consigneeDateTo"_s, dateTime(delivery.addSecs(7200))},
                {u"pickupTimeZone"_s, u"America/Chicago"_s}, {u"deliveryTimeZone"_s, u"America/Chicago"_s},
                {u"billCustomerId"_s, world.customerIds.value(customer)},
                {u"billCustomerName"_s, world.customerNames.value(customer)},
                {u"customerName"_s, world.customerNames.value(customer)},
                {u"billTo"_s, world.customerNames.value(customer)},
                {u"invoicingCompanyId"_s, world.companyIds.value(i % 2)},
                {u"invoicingCompanyName"_s, world.companyNames.value(i % 2)},
                {u"commodity"_s, pick(demo().commodities, i)},
                {u"weight"_s, 18000 + (i * 911) % 24000}, {u"pieces"_s, QString::number(10 + i % 30)},
                {u"pallets"_s, QString::number(8 + i % 18)},
                {u"billingMethod"_s, pick(demo().billingMethods, i)},
                {u"rate"_s, rate}, {u"accessorialsTotal"_s, accessorials}, {u"orderTotal"_s, rate + accessorials},
                {u"totalRate"_s, rate + accessorials}, {u"payUnit"_s, qRound(rate * 0.72) * 1.0},
                {u"loadedMiles"_s, loadedMiles},
                {u"emptyMiles"_s, emptyMiles}, {u"orderTotalMiles"_s, loadedMiles + emptyMiles},
                {u"ratePerMile"_s, qRound(100 * rate / (loadedMiles + emptyMiles)) / 100.0},
                {u"ratePerLoadedMile"_s, qRound(100 * rate / loadedMiles) / 100.0},
                {u"stopsCount"_s, QString::number(2 + i % 3 / 2)}, {u"ltl"_s, i % 11 == 5}, {u"tonu"_s, false},
                {u"hold"_s, i % 17 == 3}, {u"dispatched"_s, dispatched && !awaitingDispatch},
                {u"createdByName"_s, seedAuthor(staff).name}, {u"issuedBy"_s, seedAuthor(staff).name},
                {u"billingType"_s, pick(demo().billingTypes, i)},
                // A plain order is a general order: its LTL, Bids and IFTA tabs open;
                // the last one is a suborder, which the planning board leaves alone.
                {u"type"_s, i == orderCount - 1 ? u"Suborder"_s : u"General"_s},
                {u"seal"_s, QStringLiteral("SL%1").arg(61000 + i)},
                {u"cargoValue"_s, 25000.0 + (i % 8) * 2500.0},
                {u"etaFreeDay"_s, date(delivery.addDays(2))},
                {u"dispatchNotes"_s, QStringLiteral("Call the receiver 2 hours out. Load %1.").arg(500000 + i)},
                {u"externalNotes"_s, u"Driver must wear PPE at the dock; no overnight parking."_s},
            };
            if (i % 17 == 3)
                row.insert(u"holdReason"_s, u"Customer disputes the detention charge"_s);
            // The equipment of the order's trailer; reefers carry a temperature, flatbeds a tarp.
            const char trailerType = pick(demo().trailerTypes, unit).at(0).toLatin1();
            row.insert(u"equipmentType"_s, trailerType == 'R' ? u"R"_s : trailerType == 'F' ? u"F"_s : u"DV"_s);
            if (trailerType == 'R') {
                row.insert(u"temperatureRange"_s, i % 2 ? u"CycleT"_s : u"ContinuousT"_s);
                row.insert(u"temperatureMin"_s, u"-10"_s);
                row.insert(u"temperatureMax"_s, u"34"_s);
            }
            if (trailerType == 'F')
                row.insert(u"tarp"_s, pick(demo().tarps, i));
            if (dispatched && !byCarrier) {
                row.insert(u"driverId"_s, world.driverIds.value(unit));
                row.insert(u"driverName"_s, world.driverNames.value(unit));
                row.insert(u"driverType"_s, pick(demo().driverTypes, unit));
                row.insert(u"truckId"_s, world.truckIds.value(unit));
                row.insert(u"orderTrucks"_s, world.truckUnits.value(unit));
                row.insert(u"truckUnitNumber"_s, world.truckUnits.value(unit));
                row.insert(u"trailerId"_s, world.trailerIds.value(unit));
                row.insert(u"orderTrailer"_s, world.trailerUnits.value(unit));
                row.insert(u"loadedTrailer"_s, world.trailerUnits.value(unit));
                row.insert(u"emptyTrailer"_s, world.trailerUnits.value((unit + 1) % fleet));
                if (i == 1 && world.driverIds.size() > fleet) {
                    row.insert(u"coDriverId"_s, world.driverIds.value(fleet));
                    row.insert(u"coDriverName"_s, world.driverNames.value(fleet));
                }
                if (startsElsewhere) {
                    // Where and when the truck starts for the order.
                    row.insert(u"startPointLocationId"_s, world.locationIds.value((i + 5) % places));
                    row.insert(u"startPointDate"_s, dateTime(pickup.addSecs(-4 * 3600)));
                }
            }
            if (byCarrier) {
                const int carrier = i % int(world.carrierIds.size());
                row.insert(u"carrierId"_s, world.carrierIds.value(carrier));
                row.insert(u"carrierName"_s, world.carrierNames.value(carrier));
                row.insert(u"carrierPhone"_s, phone(carrier + 40));
                row.insert(u"carrierTruck"_s, QStringLiteral("C%1").arg(700 + i));
                row.insert(u"carrierTrailer"_s, QStringLiteral("CT%1").arg(900 + i));
                row.insert(u"carrierDispatch"_s, u"Dana Holt"_s);
                row.insert(u"carrierDriver"_s, u"Luis Ortega"_s);
                row.insert(u"carrierDriverPhone"_s, phone(carrier + 60));
            }
            if (status == QLatin1String("Delivered") || status == QLatin1String("Invoiced") || status == QLatin1String("Completed")) {
                row.insert(u"realShipperDateFrom"_s, dateTime(pickup.addSecs(900)));
                row.insert(u"realConsigneeDateFrom"_s, dateTime(delivery.addSecs(-600)));
            }
            if (status == QLatin1String("Invoiced") || status == QLatin1String("Completed")) {
                row.insert(u"invoiceNumber"_s, QStringLiteral("INV-%1").arg(24000 + i));
                row.insert(u"emailSentDate"_s, dateTime(delivery.addDays(1)));
                row.insert(u"statusChangeDate"_s, dateTime(delivery.addDays(1)));
                row.insert(u"dueDate"_s, date(delivery.addDays(31)));
            }
            if (i == 1) {
                // A blind shipment: other places print on the invoice than the real ones.
                row.insert(u"billingPickupId"_s, world.locationIds.value((i + 2) % places));
                row.insert(u"billingDeliveryId"_s, world.locationIds.value((i + 4) % places));
            }
            rows.append(row);
        }
        world.orderIds = insert(store, u"orders"_s, tenant, rows);
    }

    // The first orders' stops, legs, bids and extra pay. Their stops stand at the
    // places their route maps draw (the first order's after its truck's start point),
    // in the order's own windows: the pickup's, one halfway and the delivery's.
    {
        QList<QJsonObject> stops, legs, bids, charges;
        const qsizetype places = world.locationIds.size();
        RecordScope scope;
        scope.tenant = tenant;
        const CollectionSchema &orders = *store.catalogue().find(u"orders"_s);
        for (int i = 0; i < std::min<qsizetype>(3, world.orderIds.size()) && places > 0; ++i) {
            const qint64 order = world.orderIds.value(i);
            const auto [pickup, delivery] = world.orderDates.value(i);
            // Its bids and extra pay of the hours before its pickup.
            const QDateTime start = pickup.addSecs(-3 * 3600);
            const QDateTime windows[] = {pickup, pickup.addSecs(pickup.secsTo(delivery) / 2), delivery};
            const auto place = [&](int s) { return (i + 1 + s) % places; };
            // Its General tab names the places of its first and last stops.
            const std::optional<QJsonObject> record = store.read(orders, scope, order);
            QJsonObject general = DemoOrders::generalPlaces(store, scope, world.locationIds.value(place(0)),
                                                            world.locationIds.value(place(2)),
                                                            record ? record->value(u"startPointLocationId"_s).toInteger() : 0);
            if (record && !general.isEmpty()) {
                const double rate = record->value(u"rate"_s).toDouble();
                general.insert(u"ratePerMile"_s, qRound(100 * rate / general.value(u"orderTotalMiles"_s).toDouble()) / 100.0);
                general.insert(u"ratePerLoadedMile"_s, qRound(100 * rate / general.value(u"loadedMiles"_s).toDouble()) / 100.0);
                store.update(orders, scope, order, general, seedAuthor(staff));
            }
            const char *types[] = {"Pickup", "Stop", "Delivery"};
            const char *statuses[] = {"Dispatched", "", "InProgress"};
            for (int s = 0; s < 3; ++s) {
                const Place &where = pick(demo().places, place(s));
                stops.append({{u"orderId"_s, order}, {u"type"_s, QString::fromLatin1(types[s])},
                              {u"status"_s, QString::fromLatin1(statuses[s])}, {u"priority"_s, s + 1},
                              {u"locationId"_s, world.locationIds.value(place(s))},
                              {u"locationName"_s, world.locationNames.value(place(s))}, {u"address"_s, where.address},
                              {u"scheduledDateFrom"_s, dateTime(windows[s])},
                              {u"scheduledDateTo"_s, dateTime(windows[s].addSecs(7200))},
                              {u"actualDateFrom"_s, s == 0 ? QJsonValue(dateTime(pickup.addSecs(900))) : QJsonValue()},
                              {u"actualDateTo"_s, s == 0 ? QJsonValue(dateTime(pickup.addSecs(6300))) : QJsonValue()},
                              {u"dropPayUnit"_s, 50.0 * s}});
            }
            // The truck runs empty to the pickup in the hours before it, then loaded to the
            // delivery, driven by the order's driver in his truck (the first driver's when it names none).
            const qsizetype driven = std::max<qsizetype>(
                0, world.driverIds.indexOf(record ? record->value(u"driverId"_s).toInteger() : 0));
            const qsizetype truck = std::max<qsizetype>(
                0, world.truckIds.indexOf(record ? record->value(u"truckId"_s).toInteger() : 0));
            legs.append(timed({{u"orderId"_s, order}, {u"status"_s, u"Empty"_s}, {u"truckId"_s, world.truckIds.value(truck)},
                         {u"truckUnitNumber"_s, world.truckUnits.value(truck)},
                         {u"driverId"_s, world.driverIds.value(driven)}, {u"driverName"_s, world.driverNames.value(driven)},
                         {u"priority"_s, 1}, {u"origin"_s, world.locationNames.value(i % places)},
                         {u"destination"_s, world.locationNames.value(place(0))},
                         {u"locationId"_s, world.locationIds.value(i % places)},
                         {u"locationEndId"_s, world.locationIds.value(place(0))}, {u"distance"_s, 12.5},
                         {u"payUnit"_s, 40.0}, {u"generalOrderID"_s, order}},
                              start, pickup));
            legs.append(timed({{u"orderId"_s, order}, {u"status"_s, u"Loaded"_s}, {u"truckId"_s, world.truckIds.value(truck)},
                         {u"truckUnitNumber"_s, world.truckUnits.value(truck)},
                         {u"driverId"_s, world.driverIds.value(driven)}, {u"driverName"_s, world.driverNames.value(driven)},
                         {u"priority"_s, 2}, {u"origin"_s, world.locationNames.value(place(0))},
                         {u"destination"_s, world.locationNames.value(place(2))},
                         {u"locationId"_s, world.locationIds.value(place(0))},
                         {u"locationEndId"_s, world.locationIds.value(place(2))}, {u"distance"_s, 310.0},
                         {u"payUnit"_s, 620.0}, {u"generalOrderID"_s, order}},
                              pickup, delivery));
            bids.append({{u"orderId"_s, order}, {u"date"_s, dateTime(start.addDays(-1))}, {u"userName"_s, seedAuthor(staff).name},
                         {u"price"_s, 1450.0}, {u"status"_s, i == 0 ? u"Approved"_s : u"Unapproved"_s},
                         {u"carrierId"_s, world.carrierIds.value(0)}, {u"carrierName"_s, world.carrierNames.value(0)}});
            // The second order also has a carrier's bid that was turned down.
            if (i == 1)
                bids.append({{u"orderId"_s, order}, {u"date"_s, dateTime(start.addDays(-2))}, {u"userName"_s, seedAuthor(staff).name},
                             {u"price"_s, 1890.0}, {u"status"_s, u"Rejected"_s},
                             {u"carrierId"_s, world.carrierIds.value(1)}, {u"carrierName"_s, world.carrierNames.value(1)}});
            charges.append({{u"orderId"_s, order}, {u"date"_s, date(start)}, {u"type"_s, u"Earnings"_s}, {u"subtype"_s, u"None"_s},
                            {u"driverId"_s, world.driverIds.value(0)}, {u"rate"_s, 75.0},
                            {u"description"_s, u"Layover"_s}});
        }
        insert(store, u"order-stops"_s, tenant, stops);
        insert(store, u"movements"_s, tenant, legs);
        insert(store, u"order-bids"_s, tenant, bids);
        insert(store, u"driver-charges"_s, tenant, charges);
    }

    // Legs between real places for the movement editors: a carrier's leg, and a
    // trailer-pulling leg with an empty move after it, whose origin may change.
    if (world.orderIds.size() > 6 && world.locationIds.size() > 3 && !world.trailerIds.isEmpty()
        && !world.truckIds.isEmpty()) {
        const auto leg = [&world](int order, const char *status, int priority, int from, int to, double miles) {
            return QJsonObject{{u"orderId"_s, world.orderIds.value(order)}, {u"status"_s, QString::fromLatin1(status)},
                               {u"truckId"_s, world.truckIds.value(0)}, {u"truckUnitNumber"_s, world.truckUnits.value(0)},
                               {u"priority"_s, priority}, {u"locationId"_s, world.locationIds.value(from)},
                               {u"locationEndId"_s, world.locationIds.value(to)},
                               {u"origin"_s, world.locationNames.value(from)},
                               {u"destination"_s, world.locationNames.value(to)}, {u"distance"_s, miles},
                               {u"payUnit"_s, miles * 2}};
        };
        // The truck's own driver pulls the trailer.
        QJsonObject pulling = leg(6, "Loaded", 1, 1, 2, 182.4);
        QJsonObject empty = leg(6, "Empty", 2, 2, 3, 24.6);
        for (QJsonObject *driven : {&pulling, &empty}) {
            driven->insert(u"trailerId"_s, world.trailerIds.value(0));
            driven->insert(u"trailerUnitNumber"_s, world.trailerUnits.value(0));
            driven->insert(u"driverId"_s, world.driverIds.value(0));
            driven->insert(u"driverName"_s, world.driverNames.value(0));
        }
        insert(store, u"movements"_s, tenant,
               {leg(4, "Loaded", 1, 2, 0, 140.8), pulling, empty});
    }
    // The first driver's own charges: every type and subtype, two held by his first
    // settlement, one of them exported to accounting, one carrying the balance of his
    // negative settlement, and an even 100.00 to split. Which settlements they name is
    // set once those are made.
    QList<qint64> heldCharges, carriedCharges;
    {
        struct DemoCharge
        {
            const char *type;
            const char *subtype;
            double rate;
            const char *description;
            bool held;
            const char *qbListId;
            bool carried;
        };
        const DemoCharge own[] = {
            {"Deduction", "None", 100.0, "Cell phone", false, "", false},
            {"Deduction", "Escrow", 50.0, "Escrow deposit", false, "", false},
            {"Deduction", "Advance", 200.0, "Cash advance", false, "", false},
            {"Deduction", "EquipmentLeasingMiles", 120.5, "Truck lease by miles", false, "", false},
            {"Deduction", "EquipmentLeasingOdometer", 98.25, "Truck lease by odometer", false, "", false},
            {"Deduction", "Reefer", 45.0, "Reefer fuel", false, "", false},
            {"Deduction", "PercentGrossPay", 30.0, "Insurance share", false, "", false},
            {"Reimbursement", "None", 35.75, "Scale ticket", true, "", false},
            {"Reimbursement", "Escrow", 60.0, "Escrow refund", true, "80000041-1700000000", false},
            {"Earnings", "Advance", 150.0, "Advance on earnings", false, "", false},
            {"Deduction", "None", 80.0, "Negative balance carried over", false, "", true},
        };
        QList<QJsonObject> ownCharges;
        for (const DemoCharge &charge : own) {
            QJsonObject record{{u"date"_s, u"2026-03-10"_s}, {u"driverId"_s, world.driverIds.value(0)},
                               {u"type"_s, QString::fromLatin1(charge.type)},
                               {u"subtype"_s, QString::fromLatin1(charge.subtype)}, {u"rate"_s, charge.rate},
                               {u"description"_s, QString::fromLatin1(charge.description)}};
            if (*charge.qbListId)
                record.insert(u"qbListId"_s, QString::fromLatin1(charge.qbListId));
            ownCharges.append(record);
        }
        const QList<qint64> ids = insert(store, u"driver-charges"_s, tenant, ownCharges);
        for (qsizetype i = 0; i < ids.size() && i < qsizetype(std::size(own)); ++i) {
            if (own[i].held)
                heldCharges.append(ids.at(i));
            if (own[i].carried)
                carriedCharges.append(ids.at(i));
        }
    }

    // The first orders' accessorial charges, history, express codes and miles by state;
    // the third order is a general order carrying the fourth and fifth as LTL orders.
    {
        QList<QJsonObject> accessorials, history, codes;
        for (int i = 0; i < std::min<qsizetype>(3, world.orderIds.size()); ++i) {
            const qint64 order = world.orderIds.value(i);
            // Its history and express code of the hours before its pickup.
            const QDateTime start = world.orderDates.value(i).first.addSecs(-3 * 3600);
            accessorials.append({{u"orderId"_s, order}, {u"type"_s, u"Detention"_s}, {u"quantity"_s, 2},
                                 {u"rate"_s, 50.0}, {u"total"_s, 100.0}, {u"customerCharge"_s, true},
                                 {u"driverEarnings"_s, 40.0}, {u"comments"_s, u"Two hours at the dock"_s}});
            accessorials.append({{u"orderId"_s, order}, {u"type"_s, u"Lumper"_s}, {u"quantity"_s, 1},
                                 {u"rate"_s, 85.0}, {u"total"_s, 85.0}, {u"customerCharge"_s, i != 1}});
            const char *actions[] = {"PreAssign", "InfoSent", "OrderPickup", "Accessorial"};
            for (int h = 0; h < 4; ++h)
                history.append({{u"orderId"_s, order}, {u"date"_s, dateTime(start.addSecs(h * 3600))},
                                {u"userName"_s, seedAuthor(staff).name}, {u"action"_s, QString::fromLatin1(actions[h])},
                                {u"comment"_s, QStringLiteral("Order #%1").arg(order)}});
            codes.append({{u"orderId"_s, order}, {u"issuedDate"_s, date(start)}, {u"refNumber"_s, QStringLiteral("EC-%1").arg(9100 + i)},
                          {u"code"_s, QStringLiteral("%1").arg(40417 + i * 13)}, {u"driverName"_s, world.driverNames.value(0)},
                          {u"driverId"_s, world.driverIds.value(0)}, {u"fee"_s, 3.5}, {u"originalAmount"_s, 150.0},
                          {u"amountUsed"_s, 120.0}, {u"total"_s, 153.5}, {u"createdByName"_s, seedAuthor(staff).name},
                          {u"comments"_s, u"Lumper at delivery"_s}});
        }
        insert(store, u"order-charges"_s, tenant, accessorials);
        insert(store, u"order-history"_s, tenant, history);
        insert(store, u"express-codes"_s, tenant, codes);
        if (world.orderIds.size() >= 5) {
            const CollectionSchema &orders = *store.catalogue().find(u"orders"_s);
            RecordScope scope;
            scope.tenant = tenant;
            for (const qint64 ltl : {world.orderIds.value(3), world.orderIds.value(4)})
                store.update(orders, scope, ltl, {{u"generalOrderId"_s, world.orderIds.value(2)}, {u"ltl"_s, true}},
                             seedAuthor(staff));
        }
    }

    // The second order's sub-records its editors show: a stop from an EDI tender (its
    // tender stop is named once the tenders have their stops), a split pair with the
    // gross pay of each part, an accessorial with a driver part and a leg driven by a
    // team. The three stops come between its middle stop and its delivery, in its own window.
    if (world.orderIds.size() >= 2 && world.driverIds.size() >= 3) {
        const qint64 order = world.orderIds.value(1);
        const qint64 driver = world.driverIds.value(1);
        const auto [pickup, delivery] = world.orderDates.value(1);
        const QDateTime middle = pickup.addSecs(pickup.secsTo(delivery) / 2);
        const qint64 step = middle.secsTo(delivery) / 4;
        const QDateTime start = pickup.addSecs(-3 * 3600);
        QList<QJsonObject> stops;
        const char *types[] = {"Stop", "SplitDrop", "SplitPickup"};
        for (int s = 0; s < 3; ++s) {
            const QDateTime at = middle.addSecs(step * (s + 1));
            stops.append({{u"orderId"_s, order}, {u"type"_s, QString::fromLatin1(types[s])}, {u"status"_s, u""_s},
                          {u"priority"_s, 3 + s}, {u"locationId"_s, world.locationIds.value(s)},
                          {u"locationName"_s, world.locationNames.value(s)},
                          {u"scheduledDateFrom"_s, dateTime(at)}, {u"scheduledDateTo"_s, dateTime(at.addSecs(3600))},
                          {u"tenderStopId"_s, 0}, {u"dropPayUnit"_s, s == 1 ? 120.0 : s == 2 ? 140.0 : 0.0}});
        }
        const QList<qint64> stopIds = insert(store, u"order-stops"_s, tenant, stops);
        const CollectionSchema &stopSchema = *store.catalogue().find(u"order-stops"_s);
        RecordScope scope;
        scope.tenant = tenant;
        if (stopIds.size() == 3) {
            store.update(stopSchema, scope, stopIds.value(1), {{u"pairedStopId"_s, stopIds.value(2)}}, seedAuthor(staff));
            store.update(stopSchema, scope, stopIds.value(2), {{u"pairedStopId"_s, stopIds.value(1)}}, seedAuthor(staff));
        }
        for (const QJsonObject &stop : store.readByKey(stopSchema, scope, u"orderId"_s, {order})) {
            if (stop.value(u"type"_s).toString() == QLatin1String("Delivery"))
                store.update(stopSchema, scope, stop.value(u"id"_s).toInteger(), {{u"priority"_s, 6}}, seedAuthor(staff));
        }
        const QList<qint64> pay = insert(store, u"driver-charges"_s, tenant,
                                         {{{u"orderId"_s, order}, {u"driverId"_s, driver}, {u"date"_s, date(start)},
                                           {u"type"_s, u"Deduction"_s}, {u"rate"_s, 25.0},
                                           {u"description"_s, u"Pallet jack rental"_s}}});
        insert(store, u"order-charges"_s, tenant,
               {{{u"orderId"_s, order}, {u"type"_s, u"PalletJack"_s}, {u"quantity"_s, 1}, {u"rate"_s, 60.0},
                 {u"total"_s, 60.0}, {u"customerCharge"_s, false}, {u"driverDeduction"_s, 25.0},
                 {u"driverChargeId"_s, pay.value(0)}, {u"comments"_s, u"Pallet jack rental"_s}}});
        insert(store, u"movements"_s, tenant,
               {{{u"orderId"_s, order}, {u"status"_s, u"Loaded"_s}, {u"truckId"_s, world.truckIds.value(0)},
                 {u"truckUnitNumber"_s, world.truckUnits.value(0)}, {u"priority"_s, 3},
                 {u"origin"_s, world.locationNames.value(4 % world.locationNames.size())}, {u"destination"_s, world.locationNames.value(2)},
                 {u"driverId"_s, driver}, {u"coDriverId"_s, world.driverIds.value(2)},
                 {u"driverName"_s, world.driverNames.value(1)}, {u"coDriverName"_s, world.driverNames.value(2)},
                 {u"distance"_s, 240.0}, {u"payUnit"_s, 480.0}, {u"generalOrderID"_s, order},
                 {u"driverPayMethod"_s, 1}, {u"driverPayValue"_s, 0.55}, {u"driver2PayMethod"_s, 2},
                 {u"driver2PayValue"_s, 25.0}}});
    }

    // The first order's legs as its route map draws them: the first dispatched
    // whole (one stored list whose points say which part is locked), the second
    // dispatched to its middle stop (both parts stored), and a third with no route
    // stored; and a leg of an order carried under a general order.
    if (world.orderIds.size() >= 5 && world.locationIds.size() >= 5 && !world.carrierIds.isEmpty()) {
        const CollectionSchema &movements = *store.catalogue().find(u"movements"_s);
        RecordScope scope;
        scope.tenant = tenant;
        QList<QJsonObject> legs = store.readByKey(movements, scope, u"orderId"_s, {world.orderIds.value(0)});
        std::sort(legs.begin(), legs.end(), [](const QJsonObject &a, const QJsonObject &b) {
            return a.value(u"priority"_s).toInteger() < b.value(u"priority"_s).toInteger();
        });
        const auto place = [](int i) { return RouteGeometry::Point{demo().places[i].latitude, demo().places[i].longitude}; };
        // Stops (and a via point halfway, shifted east) with the leg that ends at each.
        const auto route = [&](const QList<std::pair<RouteGeometry::Point, bool>> &points, const QList<int> &lockedLegs,
                               bool flagged) {
            QJsonArray waypoints;
            for (qsizetype i = 0; i < points.size(); ++i) {
                QJsonObject point{{u"latitude"_s, points[i].first.latitude}, {u"longitude"_s, points[i].first.longitude},
                                  {u"waypoint"_s, points[i].second}, {u"polyline"_s, u""_s}, {u"distance"_s, 0.0},
                                  {u"tollDistance"_s, 0.0}, {u"tollCost"_s, 0.0}};
                if (i > 0) {
                    const auto legs = RouteGeometry::legs({points[i - 1].first, points[i].first});
                    const RouteGeometry::Leg leg = legs && !legs->isEmpty() ? legs->first() : RouteGeometry::Leg();
                    point.insert(u"polyline"_s, leg.polyline);
                    point.insert(u"distance"_s, leg.miles);
                    point.insert(u"tollDistance"_s, std::round(leg.miles * 0.2));
                    point.insert(u"tollCost"_s, std::round(leg.miles * 4) / 100.0);
                }
                if (flagged)
                    point.insert(u"locked"_s, lockedLegs.contains(int(i)));
                point.insert(u"id"_s, 7000 + waypoints.size());
                waypoints.append(point);
            }
            return waypoints;
        };
        const auto via = [&](int a, int b) {
            return RouteGeometry::Point{(demo().places[a].latitude + demo().places[b].latitude) / 2,
                                        (demo().places[a].longitude + demo().places[b].longitude) / 2 + 0.4};
        };
        const auto locations = [&](const QList<int> &places) {
            QJsonArray ids;
            for (const int i : places)
                ids.append(world.locationIds.value(i));
            return ids;
        };
        const auto milesOf = [](const QJsonArray &points) {
            double miles = 0;
            for (const QJsonValue &point : points)
                miles += point.toObject().value(u"distance"_s).toDouble();
            return miles;
        };
        // The first order's route names its stops: each stop waypoint carries its place's
        // name and address and the order stop it stands for (by priority), the first one
        // the truck's start point. The other orders' routes match their stops by place only.
        const QList<QJsonObject> orderStops = store.readByKey(*store.catalogue().find(u"order-stops"_s), scope,
                                                              u"orderId"_s, {world.orderIds.value(0)});
        const auto stopOfPriority = [&orderStops](int priority) {
            for (const QJsonObject &stop : orderStops) {
                if (stop.value(u"priority"_s).toInteger() == priority)
                    return stop.value(u"id"_s);
            }
            return QJsonValue();
        };
        // places: the index among the demo places of each stop waypoint in order; priorities: its order
        // stop's priority, 0 for the start point.
        const auto nameStops = [&](QJsonArray points, const QList<int> &places, const QList<int> &priorities) {
            for (qsizetype i = 0, n = 0; i < points.size(); ++i) {
                QJsonObject point = points[i].toObject();
                if (!point.value(u"waypoint"_s).toBool())
                    continue;
                const Place &where = demo().places[places.value(n)];
                point.insert(u"name"_s, where.name);
                point.insert(u"address"_s, where.address);
                point.insert(u"city"_s, where.city);
                point.insert(u"state"_s, where.state);
                point.insert(u"zip"_s, where.zip);
                point.insert(u"country"_s, u"US"_s);
                const int priority = priorities.value(n++);
                if (priority > 0)
                    point.insert(u"orderStopId"_s, stopOfPriority(priority));
                else
                    point.insert(u"locationPointType"_s, u"start"_s);
                points[i] = point;
            }
            return points;
        };
        if (legs.size() >= 2) {
            const QJsonArray whole = nameStops(route({{place(0), true}, {via(0, 1), false}, {place(1), true}}, {0, 1, 2}, true),
                                               {0, 1}, {0, 1});
            store.update(movements, scope, legs[0].value(u"id"_s).toInteger(),
                         {{u"lockedWaypoints"_s, whole}, {u"stopLocationIds"_s, locations({0, 1})},
                          {u"distance"_s, milesOf(whole)}},
                         seedAuthor(staff));
            const QJsonArray locked = nameStops(route({{place(1), true}, {place(2), true}}, {}, false), {1, 2}, {1, 2});
            const QJsonArray editable =
                nameStops(route({{place(2), true}, {via(2, 3), false}, {place(3), true}}, {}, false), {2, 3}, {2, 3});
            store.update(movements, scope, legs[1].value(u"id"_s).toInteger(),
                         {{u"lockedWaypoints"_s, locked}, {u"editableWaypoints"_s, editable},
                          {u"stopLocationIds"_s, locations({1, 2, 3})}, {u"distance"_s, milesOf(locked) + milesOf(editable)}},
                         seedAuthor(staff));
            insert(store, u"movements"_s, tenant,
                   {{{u"orderId"_s, world.orderIds.value(0)}, {u"status"_s, u"Loaded"_s}, {u"priority"_s, 3},
                     {u"truckId"_s, world.truckIds.value(0)}, {u"truckUnitNumber"_s, world.truckUnits.value(0)},
                     {u"driverId"_s, world.driverIds.value(0)}, {u"driverName"_s, world.driverNames.value(0)},
                     {u"origin"_s, world.locationNames.value(3)}, {u"destination"_s, world.locationNames.value(4)},
                     {u"locationId"_s, world.locationIds.value(3)}, {u"locationEndId"_s, world.locationIds.value(4)},
                     {u"distance"_s, 1030.0}, {u"tollDistance"_s, 210.0}, {u"tollCost"_s, 41.2}}});
        }
        // The legs' truck burns a gallon every 6.5 miles (the map's fuel figures).
        const CollectionSchema &trucks = *store.catalogue().find(u"trucks"_s);
        const qint64 truck = legs.isEmpty() ? 0 : legs.first().value(u"truckId"_s).toInteger();
        const std::optional<QJsonObject> truckRecord = truck > 0 ? store.read(trucks, scope, truck) : std::nullopt;
        if (truckRecord && !truckRecord->value(u"mpG"_s).isDouble())
            store.update(trucks, scope, truck, {{u"mpG"_s, 6.5}}, seedAuthor(staff));
        const QJsonArray ltl = route({{place(2), true}, {place(4), true}}, {}, false);
        insert(store, u"movements"_s, tenant,
               {{{u"orderId"_s, world.orderIds.value(3)}, {u"status"_s, u"Loaded"_s}, {u"truckId"_s, world.truckIds.value(0)}, {u"priority"_s, 1},
                 {u"truckUnitNumber"_s, world.truckUnits.value(0)},
                 {u"driverId"_s, world.driverIds.value(0)}, {u"driverName"_s, world.driverNames.value(0)},
                 {u"trailerId"_s, world.trailerIds.value(0)}, {u"trailerUnitNumber"_s, world.trailerUnits.value(0)},
                 {u"origin"_s, world.locationNames.value(2)}, {u"destination"_s, world.locationNames.value(4)},
                 {u"stopLocationIds"_s, locations({2, 4})}, {u"editableWaypoints"_s, ltl},
                 {u"distance"_s, milesOf(ltl)}, {u"generalOrderID"_s, world.orderIds.value(3)}}});
    }


    // Staff users: the accounts that sign in.
    QList<qint64> staffUserIds, warehouseIds, partIds;
    {
        QList<QJsonObject> rows;
        for (const StaffUser &user : staff) {
            rows.append({{u"accountId"_s, user.id}, {u"email"_s, user.email}, {u"login"_s, user.email}, {u"firstName"_s, user.firstName},
                         {u"lastName"_s, user.lastName}, {u"name"_s, (user.firstName + u' ' + user.lastName).trimmed()},
                         {u"type"_s, staffTypeKey(user.userType)}, {u"userType"_s, user.userType},
                         {u"rights"_s, user.rights}, {u"invoicingCompanyId"_s, world.companyIds.value(0)},
                         {u"title"_s, user.userType == 4 ? u"Office Manager"_s : u"Dispatcher"_s},
                         {u"phoneNumber"_s, u"+13125550100"_s}, {u"extention"_s, QString::number(100 + user.userType)},
                         {u"cellPhoneNumber"_s, u"+13125550111"_s}, {u"gender"_s, u"Male"_s}, {u"taxForm"_s, u"W2"_s},
                         {u"hireDate"_s, u"2022-03-01"_s}, {u"city"_s, u"CHICAGO"_s}, {u"state"_s, u"IL"_s},
                         {u"address"_s, u"1200 Harbor Drive"_s}, {u"zip"_s, u"60607"_s},
                         {u"birthDate"_s, u"1988-06-14"_s}, {u"reviewDate"_s, u"2026-03-01"_s},
                         {u"comments"_s, u"Works the day shift."_s},
                         {u"country"_s, u"USA"_s}, {u"smsEnabled"_s, true}, {u"emailEnabled"_s, true},
                         {u"expressCodesLimit"_s, 1000.0}, {u"paymentMethod"_s, u"None"_s},
                         {u"active"_s, true}, {u"systemUser"_s, true},
                         {u"invoicingCompanyName"_s, world.companyNames.first()}});
        }
        staffUserIds = insert(store, u"users"_s, tenant, rows);
        // The office manager and the dispatcher bill their pay through consultancies of
        // their own, as the online books pay staff: a vendor each, paid by check (no bank
        // account on file).
        QList<QJsonObject> proprietors;
        for (int i = 0; i < 2 && i < rows.size(); ++i) {
            const QString name = rows.at(i).value(u"name"_s).toString();
            proprietors.append({{u"vendorName"_s, name + u" Consulting"_s}, {u"name"_s, name + u" Consulting LLC"_s},
                                {u"type"_s, u"Staff"_s}, {u"businessType"_s, u"LLC"_s},
                                {u"taxId"_s, QStringLiteral("36-55281%1").arg(20 + i)}, {u"f1099"_s, true}, {u"active"_s, true},
                                {u"firstName"_s, rows.at(i).value(u"firstName"_s)}, {u"lastName"_s, rows.at(i).value(u"lastName"_s)},
                                {u"email"_s, rows.at(i).value(u"email"_s)}, {u"address"_s, u"1200 Harbor Drive"_s},
                                {u"city"_s, u"CHICAGO"_s}, {u"state"_s, u"IL"_s}, {u"zip"_s, u"60607"_s}, {u"country"_s, u"USA"_s}});
        }
        const QList<qint64> proprietorIds = insert(store, u"vendors"_s, tenant, proprietors);
        RecordScope scope;
        scope.tenant = tenant;
        for (qsizetype i = 0; i < proprietorIds.size(); ++i)
            store.update(*store.catalogue().find(u"users"_s), scope, staffUserIds.value(i), {{u"payToId"_s, proprietorIds.at(i)}}, {});
    }
    // The first customers have staff accounts as their sales people.
    if (const CollectionCatalogue::Link *reps = store.catalogue().findLink(u"customers"_s, u"users"_s)) {
        for (qsizetype i = 0; i < qMin<qsizetype>(3, world.customerIds.size()); ++i) {
            for (qsizetype u = 0; u <= i && u < staffUserIds.size(); ++u)
                store.link(tenant, *reps, world.customerIds.at(i), staffUserIds.at(u));
        }
    }

    // The shop's warehouses, each kept by one of the staff accounts.
    {
        QList<QJsonObject> rows;
        const QStringList names{u"Main Shop"_s, u"North Yard"_s};
        for (int i = 0; i < staffUserIds.size() && i < names.size(); ++i)
            rows.append({{u"name"_s, world.own(names.at(i))}, {u"userId"_s, staffUserIds.at(i)},
                         {u"locationId"_s, world.locationIds.value(3 * i)}, {u"margin"_s, 10.0 + 2.5 * i}});
        warehouseIds = insert(store, u"warehouses"_s, tenant, rows);
        world.warehouseIds = warehouseIds;
        for (const QJsonObject &row : std::as_const(rows))
            world.warehouseNames.append(row.value(u"name"_s).toString());
    }

    // Parts of a few categories; the stock ledger gives the first three stock. The two
    // brake shoe kits are cross references of each other, linked both ways.
    {
        DemoRows rows = demoRows(world, now);
        partIds = rows.insert(store, tenant, u"parts"_s);
        rows.setIds(u"parts"_s, partIds);
        rows.insert(store, tenant, u"partCrossReferences"_s);
    }

    // ELD accounts of the import dialog: two active, one switched off.
    demoRows(world, now).insert(store, tenant, u"importEldAccounts"_s);

    // Cards and transponders nobody holds yet, and more staff, for the multi-selects.
    QList<qint64> coordinatorIds;
    {
        QList<QJsonObject> cards, transponders;
        for (int i = 0; i < 40; ++i)
            cards.append({{u"cardNumber"_s, QStringLiteral("7083%1").arg(500100 + i)}, {u"rfid"_s, QString()},
                          {u"provider"_s, u"EFS"_s}, {u"active"_s, true}});
        for (int i = 0; i < 5; ++i)
            transponders.append({{u"transponderNumber"_s, QStringLiteral("TX-%1").arg(88000 + i)},
                                 {u"provider"_s, u"PrePass"_s}, {u"active"_s, true}});
        insert(store, u"fuel-cards"_s, tenant, cards);
        // The reefer units of two reefer trailers fuel on cards of their own, kept by
        // the driver and truck pulling them.
        const DemoRows rows = demoRows(world, now);
        rows.insert(store, tenant, u"reeferFuelCards"_s);
        // An E-ZPass tag and one of a provider the client has no name for.
        transponders += rows.rows(u"namedTransponders"_s);
        insert(store, u"transponders"_s, tenant, transponders);
        // Dispatchers; one of every other type; a login nobody has set a password for
        // yet; one who works for the invoicing company without a default staff charges account.
        const QList<QJsonObject> coordinators = rows.rows(u"coordinators"_s);
        coordinatorIds = insert(store, u"users"_s, tenant, coordinators);
        // The staff, for the records that name one.
        world.userIds = staffUserIds;
        for (const StaffUser &user : staff)
            world.userNames.append((user.firstName + u' ' + user.lastName).trimmed());
        world.coordinatorIds = coordinatorIds;
        for (const QJsonObject &row : coordinators)
            world.coordinatorNames.append(row.value(u"name"_s).toString());
    }

    // Two owner-operators: the second driver's tolls go to the owner, the third's
    // are not deducted. A toll from a toll provider and one entered by hand.
    if (world.driverIds.size() >= 3 && !world.vendorIds.isEmpty()) {
        const CollectionSchema &drivers = *store.catalogue().find(u"drivers"_s);
        RecordScope scope;
        scope.tenant = tenant;
        store.update(drivers, scope, world.driverIds.at(1),
                     {{u"payToOwnerId"_s, world.vendorIds.first()}, {u"deductTolls"_s, u"Owner"_s},
                      {u"fuelCardDeducted"_s, u"Owner"_s}, {u"fuelDiscountType"_s, u"PerGallon"_s},
                      {u"fuelDiscount"_s, 0.12}}, {});
        store.update(drivers, scope, world.driverIds.at(2),
                     {{u"payToOwnerId"_s, world.vendorIds.first()}, {u"deductTolls"_s, u"None"_s}}, {});
        // The provider's toll names the toll account it came through.
        DemoRows rows = demoRows(world, now);
        rows.setIds(u"tollAccounts"_s, rows.insert(store, tenant, u"tollAccounts"_s));
        rows.insert(store, tenant, u"tolls"_s);

        // One fuel-card transaction from each provider, keeping the provider's own
        // keys beside the transaction's, and one typed by hand.
        QList<QJsonObject> transactions = demoRows(world, now).rows(u"fuelTransactions"_s);
        for (QJsonObject &row : transactions) {
            // The amounts follow from the price and the quantity, unless the provider gave its own.
            const double quantity = row.value(u"quantity"_s).toDouble();
            const double discount = row.value(u"discount"_s).toDouble();
            const double amount = std::round(row.value(u"retailUnitPrice"_s).toDouble() * quantity * 100) / 100;
            for (const auto &[key, value] :
                 {std::pair{u"amount"_s, amount},
                  std::pair{u"yourUnitPrice"_s, quantity > 0 ? std::round((amount - discount) / quantity * 1000) / 1000 : 0},
                  std::pair{u"total"_s, amount + row.value(u"fees"_s).toDouble() - discount}}) {
                if (!row.contains(key))
                    row.insert(key, value);
            }
        }
        insert(store, u"fuel-card-transactions"_s, tenant, transactions);
    }
    // The express-code accounts: EFS money codes and Relay lumper codes (their secrets are set by seedDemo).
    const QList<qint64> codeProviderIds = demoRows(world, now).insert(store, tenant, u"expressCodeAccounts"_s);

    // The dashboard's shortcuts, one of each window type and more, each with the
    // icon of the theme that names what it opens.
    demoRows(world, now).insert(store, tenant, u"quickAccess"_s);

    // The zip codes of the pickers' directory, so that every zip field finds them.
    {
        QList<QJsonObject> zips;
        for (const QJsonValue &zip : PickerDirectory::allZipRecords())
            zips.append(zip.toObject());
        insert(store, u"zips"_s, tenant, zips);
    }

    // A few rows of every other list.
    const QStringList handMade{u"quick-access"_s, u"companies"_s, u"vendors"_s, u"locations"_s, u"customers"_s, u"carriers"_s, u"trailers"_s,
                               u"trucks"_s, u"drivers"_s, u"orders"_s, u"users"_s, u"company-document-types"_s,
                               u"driver-document-types"_s, u"changes-logs"_s, u"scheduled-jobs"_s,
                               u"order-charges"_s, u"order-stops"_s, u"order-history"_s, u"movements"_s, u"driver-pto"_s,
                               u"driver-inventory"_s,
                               u"eld-hos-states"_s, u"load-board-providers"_s, u"quickbooks-providers"_s,
                               u"truck-inspections"_s, u"truck-odometers"_s, u"truck-inventory"_s,
                               u"truck-charges"_s, u"truck-recurring-charges"_s, u"trailer-inspections"_s,
                               u"trailer-engine-hours"_s, u"trailer-charges"_s, u"trailer-recurring-charges"_s,
                               u"carrier-insurance"_s, u"zips"_s, u"warehouses"_s, u"parts"_s, u"stock-orders"_s, u"transition-orders"_s,
                               u"transition-order-parts"_s, u"inspection-violations"_s,
                               u"location-open-hours"_s, u"factoring-providers"_s, u"claim-contacts"_s, u"part-cross-references"_s,
                               u"eld-providers"_s, u"email-smtp-providers"_s, u"service-providers"_s,
                               u"api-keys"_s, u"toll-providers"_s, u"fuel-card-providers"_s,
                               u"edi-providers"_s, u"edi-partnerships"_s, u"edi-tender-stops"_s,
                               u"accounts"_s, u"services"_s, u"quickbooks"_s};
    QHash<QString, QList<qint64>> generated;
    for (const CollectionSchema *schema : store.catalogue().all()) {
        if (schema->isView() || schema->isInternal() || handMade.contains(schema->path()))
            continue;
        QList<QJsonObject> rows;
        for (int i = 0; i < 4; ++i)
            rows.append(genericValueRow(*schema, i, now, &world));
        generated.insert(schema->path(), insert(store, schema->path(), tenant, rows));
    }
    seedEmptyMoves(store, tenant, world);
    // The accounting lists go into the company files by name: the first company's shop
    // accounts (its shop preferences name them) and the shop's services are the demo's
    // own. Links are made only with the records they link.
    demoRows(world, now).insert(store, tenant, u"shopAccounts"_s);
    generated.insert(u"services"_s, demoRows(world, now).insert(store, tenant, u"shopServices"_s));
    realizeGeneratedRows(store, tenant, world, generated);
    // A driver's settlement pays the driver's pay-to vendor, under its name and into its account.
    {
        RecordScope scope;
        scope.tenant = tenant;
        const CollectionSchema &settlements = *store.catalogue().find(u"settlements"_s);
        for (const QJsonObject &settlement : store.readMany(settlements, scope, generated.value(u"settlements"_s))) {
            const std::optional<QJsonObject> driver =
                store.read(*store.catalogue().find(u"drivers"_s), scope, settlement.value(u"driverId"_s).toInteger());
            const qint64 vendorId = driver ? driver->value(u"payToId"_s).toInteger() : 0;
            if (vendorId <= 0 || settlement.value(u"vendorId"_s).toInteger() > 0)
                continue;
            const QJsonObject vendor = store.read(*store.catalogue().find(u"vendors"_s), scope, vendorId).value_or(QJsonObject());
            QJsonObject paid = SettlementRequest::bankData(vendor, *driver);
            paid.insert(u"vendorId"_s, vendorId);
            paid.insert(u"payToName"_s, SettlementRequest::vendorName(vendor));
            store.update(settlements, scope, settlement.value(u"id"_s).toInteger(), paid, {});
        }
    }

    // Trailers dropped at the first four locations (the fourth trailer was dropped at
    // the first location and then moved on to the second); weekday hours at the first
    // two locations, a Saturday morning at the first.
    {
        QList<QJsonObject> drops;
        auto drop = [&](int trailer, int location, int hoursAgo, int order) {
            drops.append({{u"trailerId"_s, world.trailerIds.value(trailer)}, {u"truckId"_s, world.truckIds.value(trailer)},
                          {u"driverId"_s, world.driverIds.value(trailer)}, {u"orderId"_s, world.orderIds.value(order)},
                          {u"locationId"_s, world.locationIds.value(location)},
                          {u"dropDate"_s, dateTime(now.addSecs(-3600LL * hoursAgo))}, {u"dropUser"_s, seedAuthor(staff).name}});
        };
        drop(0, 0, 30, 0);
        drop(1, 0, 80, 1);
        drop(2, 0, 200, 2);
        drop(3, 0, 300, 3);
        drop(3, 1, 50, 3);
        drop(4, 1, 120, 4);
        drop(5, 2, 10, 5);
        // Two at the Houston location, for the drop trailer report of Texas.
        drop(12, 3, 60, 6);
        drop(13, 3, 150, 7);
        insert(store, u"trailer-drops"_s, tenant, drops);
    }

    // Legs of the last days and trailers released from delivered orders, inside the
    // reports' default periods.
    {
        RecordScope scope;
        scope.tenant = tenant;
        const CollectionSchema &orderSchema = *store.catalogue().find(u"orders"_s);
        QList<QJsonObject> legs, releases;
        // The last orders, which the first orders' legs and stops above leave alone.
        for (qsizetype i = world.orderIds.size() - 1; i >= 3 && legs.size() < 6; --i) {
            const std::optional<QJsonObject> order = store.read(orderSchema, scope, world.orderIds.value(i));
            if (!order || order->value(u"trailerId"_s).toInteger() <= 0)
                continue;
            const int n = int(legs.size());
            const QDateTime start = now.addDays(-2 - 2 * n);
            legs.append({{u"orderId"_s, order->value(u"id"_s)}, {u"status"_s, u"Loaded"_s},
                         {u"truckId"_s, order->value(u"truckId"_s)}, {u"truckUnitNumber"_s, order->value(u"truckUnitNumber"_s)},
                         {u"trailerId"_s, order->value(u"trailerId"_s)}, {u"trailerUnitNumber"_s, order->value(u"orderTrailer"_s)},
                         {u"driverId"_s, order->value(u"driverId"_s)},
                         {u"driverName"_s, order->value(u"driverName"_s)}, {u"priority"_s, 1},
                         {u"origin"_s, order->value(u"pickupCity"_s)}, {u"destination"_s, order->value(u"deliveryCity"_s)},
                         {u"locationId"_s, order->value(u"pickupLocationId"_s)},
                         {u"locationEndId"_s, order->value(u"deliveryLocationId"_s)},
                         {u"dateFrom"_s, dateTime(start)}, {u"dateTo"_s, dateTime(start.addSecs(8 * 3600))},
                         {u"distance"_s, 180.0 + 15 * n}, {u"splitDrop"_s, n % 3 == 2},
                         {u"type"_s, n % 3 == 2 ? u"SplitDrop"_s : u"Delivery"_s}});
        }
        for (qsizetype i = world.orderIds.size() - 1; i >= 3 && releases.size() < 9; --i) {
            const std::optional<QJsonObject> order = store.read(orderSchema, scope, world.orderIds.value(i));
            const QString status = order ? order->value(u"status"_s).toString() : QString();
            if (order && order->value(u"trailerId"_s).toInteger() > 0
                && (status == QLatin1String("Delivered") || status == QLatin1String("Invoiced")
                    || status == QLatin1String("Completed")))
                releases.append({{u"orderId"_s, order->value(u"id"_s)}, {u"trailerId"_s, order->value(u"trailerId"_s)},
                                 {u"loaded"_s, releases.size() % 2 == 1},
                                 {u"releasedDate"_s, dateTime(now.addDays(-1 - releases.size()))},
                                 {u"userName"_s, seedAuthor(staff).name}});
        }
        insert(store, u"movements"_s, tenant, legs);
        insert(store, u"trailer-releases"_s, tenant, releases);
        QList<QJsonObject> hours;
        for (int location = 0; location < 2; ++location) {
            for (const QString &day : {u"Monday"_s, u"Tuesday"_s, u"Wednesday"_s, u"Thursday"_s, u"Friday"_s})
                hours.append({{u"locationId"_s, world.locationIds.value(location)}, {u"weekDay"_s, day},
                              {u"openTime"_s, location == 0 ? u"07:00"_s : u"08:30"_s}, {u"closeTime"_s, u"17:00"_s}});
        }
        hours.append({{u"locationId"_s, world.locationIds.value(0)}, {u"weekDay"_s, u"Saturday"_s},
                      {u"openTime"_s, u"08:00"_s}, {u"closeTime"_s, u"12:00"_s}});
        insert(store, u"location-open-hours"_s, tenant, hours);
    }

    // The settlements of the first driver, carrier and staff user; the movements the
    // first settlement pays; the usage log of the first part.
    {
        const qint64 company = world.companyIds.value(0);
        // Each names its payee as the list shows him and pays where its payee is paid:
        // the pay-to vendor of a driver or staff user who has one, under its name and
        // into its account, else the payee under his own name into his own account (the
        // staff user's vendor has none, for the "errors" line of the NACHA files).
        RecordScope scope;
        scope.tenant = tenant;
        auto settlement = [&](const QString &payee, qint64 id, const QString &type, double total) {
            const QString collection = payee == u"driverId"_s ? u"drivers"_s
                                       : payee == u"carrierId"_s ? u"carriers"_s
                                                                 : u"users"_s;
            const QJsonObject record = store.read(*store.catalogue().find(collection), scope, id).value_or(QJsonObject());
            const QString name = payee == u"driverId"_s ? record.value(u"driverFullName"_s).toString()
                                                         : record.value(u"name"_s).toString();
            const qint64 vendorId = payee == u"carrierId"_s ? 0 : record.value(u"payToId"_s).toInteger();
            const QJsonObject vendor = vendorId > 0
                ? store.read(*store.catalogue().find(u"vendors"_s), scope, vendorId).value_or(QJsonObject())
                : QJsonObject();
            QJsonObject made{{payee, id}, {u"type"_s, type}, {u"date"_s, date(now.addDays(-7))},
                             {u"name"_s, name}, {u"payToName"_s, vendor.isEmpty() ? name : SettlementRequest::vendorName(vendor)},
                             {u"cutoffDate"_s, date(now.addDays(-8))}, {u"total"_s, total},
                             {u"companyName"_s, world.companyNames.value(0)}, {u"invoicingCompanyId"_s, company},
                             {u"vendorId"_s, vendor.isEmpty() ? 0 : vendorId}};
            // A vendor's bank data as it is, as a save of the settlement takes it.
            const QJsonObject bank = SettlementRequest::bankData(vendor, record);
            for (auto it = bank.begin(); it != bank.end(); ++it) {
                if (!vendor.isEmpty() || !it->toString().isEmpty())
                    made.insert(it.key(), it.value());
            }
            return made;
        };
        const QList<qint64> payeeSettlements =
            insert(store, u"settlements"_s, tenant,
                   {settlement(u"driverId"_s, world.driverIds.value(0), u"Driver"_s, 1840.5),
                    settlement(u"carrierId"_s, world.carrierIds.value(0), u"Carrier"_s, 2400.0),
                    // The staff user's comes to the paycheck it pays.
                    [&] {
                        QJsonObject staffed = settlement(u"userId"_s, staffUserIds.value(0), u"Staff"_s, 650.0);
                        staffed.insert(u"paycheck"_s, 650.0);
                        return staffed;
                    }()});
        QList<qint64> carrierSettlements{payeeSettlements.value(1)};
        if (world.carrierIds.size() >= 2) {
            QJsonObject older = settlement(u"carrierId"_s, world.carrierIds.value(1), u"Carrier"_s, 1315.75);
            older.insert(u"date"_s, date(now.addDays(-21)));
            older.insert(u"cutoffDate"_s, date(now.addDays(-22)));
            carrierSettlements += insert(store, u"settlements"_s, tenant,
                                         {settlement(u"carrierId"_s, world.carrierIds.value(1), u"Carrier"_s, 3120.0),
                                          older});
        }
        seedCarrierPapers(store, media, tenant, now, world, carrierSettlements);
        // The shop buys its parts from the truck parts supplier.
        StockLedger::seed(store, tenant, partIds, warehouseIds, world.serviceVendorIds.mid(5, 1), now);
        // An older settlement of the first driver, paid through his vendor: his flat pay
        // for a dedicated lane less a fuel advance; and an older one still that came out
        // negative (a cash advance and nothing earned), whose balance his charge carries.
        QJsonObject older = settlement(u"driverId"_s, world.driverIds.value(0), u"Driver"_s, 1215.25);
        older.insert(u"date"_s, date(now.addDays(-21)));
        older.insert(u"cutoffDate"_s, date(now.addDays(-22)));
        QJsonObject negative = older;
        negative.insert(u"date"_s, date(now.addDays(-35)));
        negative.insert(u"cutoffDate"_s, date(now.addDays(-36)));
        negative.insert(u"total"_s, -80.0);
        const QList<qint64> olderIds = insert(store, u"settlements"_s, tenant, {older, negative});
        const auto charge = [&](const char *type, double rate, const char *description, int days, qint64 held) {
            return QJsonObject{{u"driverId"_s, world.driverIds.value(0)}, {u"date"_s, date(now.addDays(days))},
                               {u"type"_s, QLatin1String(type)}, {u"subtype"_s, u"None"_s}, {u"rate"_s, rate},
                               {u"description"_s, QLatin1String(description)}, {u"payTo"_s, u"Driver"_s},
                               {u"settlementId"_s, held}};
        };
        insert(store, u"driver-charges"_s, tenant,
               {charge("Earnings", 1300.0, "Dedicated lane, weekly flat pay", -24, olderIds.value(0)),
                charge("Deduction", 84.75, "Fuel advance", -23, olderIds.value(0)),
                charge("Deduction", 80.0, "Cash advance", -38, olderIds.value(1))});
        const CollectionSchema &charges = *store.catalogue().find(u"driver-charges"_s);
        for (const qint64 id : std::as_const(heldCharges))
            store.update(charges, scope, id, {{u"settlementId"_s, generated.value(u"settlements"_s).value(0)}}, {});
        for (const qint64 id : std::as_const(carriedCharges))
            store.update(charges, scope, id, {{u"negativeSettlementId"_s, olderIds.value(1)}}, {});
        for (const qint64 id : olderIds)
            SettlementRecord::recompute(store, scope, id, {});
        seedShopInvoices(store, tenant, now, world, partIds, generated.value(u"services"_s), warehouseIds,
                         generated.value(u"work-orders"_s));
    }

    // The first driver's time off and the inventory handed to the driver.
    {
        const DemoRows rows = demoRows(world, now);
        rows.insert(store, tenant, u"driverTimeOff"_s);
        rows.insert(store, tenant, u"driverInventory"_s);
    }

    seedShell(store, tenant, now, staff, world);

    // The second order is tracked with Macropoint for the first customers; the fourth
    // came from the first EDI tender.
    if (world.orderIds.size() >= 4) {
        RecordScope scope;
        scope.tenant = tenant;
        const ChangeAuthor author = seedAuthor(staff);
        QJsonArray emailTo;
        for (const qint64 customer : world.customerIds.mid(0, 2))
            emailTo.append(customer);
        insert(store, u"order-macropoint"_s, tenant,
               {{{u"orderId"_s, world.orderIds.value(1)},
                 {u"startTracking"_s, dateTime(world.orderDates.value(1).first.addSecs(-15 * 60))},
                 {u"trackingDuration"_s, 48}, {u"trackingInterval"_s, 30}, {u"orderCreated"_s, true},
                 {u"emailTo"_s, emailTo}}});
        const QList<qint64> tenders = generated.value(u"edi-tenders"_s);
        // No generated tender waits for its partnership to send it again.
        for (const qint64 tender : tenders)
            store.update(*store.catalogue().find(u"edi-tenders"_s), scope, tender, {{u"resent"_s, false}}, author);
        if (!tenders.isEmpty()) {
            store.update(*store.catalogue().find(u"edi-tenders"_s), scope, tenders.first(),
                         {{u"status"_s, u"Available"_s}, {u"rejected"_s, false}}, author);
            // The tender's order is the twenty-first, unassigned and on hold as a tendered order is
            // made, so the tender can still be answered.
            if (world.orderIds.size() > 20) {
                // The order carries the tender's load number, and the tender asked for the
                // load as the order carries it, as accepting it makes one.
                const CollectionSchema &orders = *store.catalogue().find(u"orders"_s);
                const CollectionSchema &tenderSchema = *store.catalogue().find(u"edi-tenders"_s);
                const QJsonValue load = store.read(tenderSchema, scope, tenders.first())
                                            .value_or(QJsonObject()).value(u"loadNumber"_s);
                store.update(orders, scope, world.orderIds.value(20),
                             {{u"tenderId"_s, tenders.first()}, {u"fromEdi"_s, true}, {u"loadNumber"_s, load}}, author);
                if (const auto order = store.read(orders, scope, world.orderIds.value(20)))
                    store.update(tenderSchema, scope, tenders.first(), EdiDemo::askedFor(*order), author);
            }
        }
    }
    seedSafety(store, media, tenant, now, seedAuthor(staff), world, generated);
    seedUnitRecords(store, media, tenant, now, seedAuthor(staff), world, generated);
    seedDriverRecords(store, tenant, seedAuthor(staff), world, generated);
    seedVehicleInspections(store, media, tenant, now, seedAuthor(staff), world, generated);

    // Links, comments, a file and the change log's first entries.
    {
        const CollectionCatalogue &catalogue = store.catalogue();
        const ChangeAuthor author = seedAuthor(staff);
        // The first records of each grouped kind belong to the first group.
        const QList<QPair<QString, QList<qint64>>> grouped{{u"customers"_s, world.customerIds},
                                                          {u"trucks"_s, world.truckIds},
                                                          {u"drivers"_s, world.driverIds},
                                                          {u"orders"_s, world.orderIds}};
        for (const CollectionCatalogue::Link &link : catalogue.links()) {
            for (const auto &[from, ids] : grouped) {
                if (link.from != from || !link.to.endsWith(QLatin1String("-groups")))
                    continue;
                RecordScope scope;
                scope.tenant = tenant;
                ListRequest first;
                first.limit = 2;
                first.sort = {{u"id"_s, false}};
                const QJsonArray group = store.list(*catalogue.find(link.to), scope, first, false).items;
                if (group.isEmpty())
                    continue;
                const qint64 groupId = group.first().toObject().value(u"id"_s).toInteger();
                for (const qint64 id : ids.mid(0, 3))
                    store.link(tenant, link, id, groupId);
                // The next orders are in the second group, so the orders search by groups
                // tells one group from two.
                if (from == QLatin1String("orders") && group.size() > 1) {
                    for (const qint64 id : ids.mid(3, 3))
                        store.link(tenant, link, id, group.at(1).toObject().value(u"id"_s).toInteger());
                }
                // The first member has the group as its default.
                const CollectionSchema *members = catalogue.find(from);
                if (!ids.isEmpty() && members && members->field(u"defaultGroupId"_s))
                    store.update(*members, scope, ids.first(), {{u"defaultGroupId"_s, groupId}}, author);
            }
        }
        const CollectionSchema *comments = catalogue.find(u"comments"_s);
        const CollectionSchema *files = catalogue.find(u"files"_s);
        if (comments && !world.driverIds.isEmpty()) {
            RecordScope scope;
            scope.tenant = tenant;
            scope.fixed = {{u"ownerTable"_s, u"drivers"_s}, {u"ownerId"_s, world.driverIds.first()}};
            store.insertMany(*comments, scope,
                             {{{u"comments"_s, u"Prefers dry van loads in the Midwest."_s}, {u"score"_s, 8},
                               {u"date"_s, dateTime(now.addDays(-20))}, {u"createdByName"_s, seedAuthor(staff).name},
                               {u"alert"_s, false}, {u"userType"_s, u"1"_s}},
                              {{u"comments"_s, u"Medical card renewal due: check before dispatch."_s}, {u"score"_s, 5},
                               {u"date"_s, dateTime(now.addDays(-2))}, {u"createdByName"_s, seedAuthor(staff).name},
                               {u"alert"_s, true}, {u"actionDate"_s, date(now.addDays(5))}, {u"userType"_s, u"4"_s}}});
        }
        if (files && media && !world.orderIds.isEmpty()) {
            RecordScope scope;
            scope.tenant = tenant;
            scope.fixed = {{u"ownerTable"_s, u"orders"_s}, {u"ownerId"_s, world.orderIds.first()}};
            const QByteArray content = "Rate confirmation\nLoad LN500000\nRate: 1,250.00 USD\n";
            const QList<qint64> ids = store.insertMany(
                *files, scope,
                {{{u"name"_s, u"rate-confirmation.txt"_s}, {u"comments"_s, u"From the broker"_s}, {u"type"_s, u"RC"_s},
                  {u"approved"_s, true}, {u"date"_s, dateTime(now.addDays(-1))}, {u"size"_s, qint64(content.size())},
                  {u"contentType"_s, u"text/plain"_s}, {u"createdByName"_s, seedAuthor(staff).name}}});
            MediaStore::Item item;
            item.fileName = u"rate-confirmation.txt"_s;
            item.contentType = u"text/plain"_s;
            item.data = content;
            item.updated = now.toSecsSinceEpoch();
            media->put(tenant, QStringLiteral("orders/%1/files/%2").arg(world.orderIds.first()).arg(ids.value(0)), u"file"_s, item);

            // Billing documents of every kind on four orders of the first invoicing
            // company: three of them make one PDF each (Invoice, RC, POD), the fourth
            // holds the other kinds, a TIFF among them.
            const auto onePagePdf = [](const QString &title) { return titledPdf(title, 24); };
            const auto &picture = titledPicture;
            struct Document
            {
                const char *type;
                const char *name;
                const char *contentType;
                QByteArray data;
            };
            QList<std::pair<int, QList<Document>>> billing;
            const char *const proofs[][3] = {{"pod.jpg", "image/jpeg", "JPEG"}, {"pod.png", "image/png", "PNG"}, {"pod.pdf", "application/pdf", ""}};
            for (int n = 0; n < 3; ++n) {
                const int index = 2 + 2 * n;   // orders alternate between the two companies
                const QString label = u"order %1"_s.arg(index + 1);
                const QByteArray proof = *proofs[n][2] ? picture(u"Proof of delivery, "_s + label, proofs[n][2])
                                                       : onePagePdf(u"Proof of delivery, "_s + label);
                billing.append({index,
                                {{"POD", proofs[n][0], proofs[n][1], proof},
                                 {"Invoice", "invoice.pdf", "application/pdf", onePagePdf(u"Invoice, "_s + label)},
                                 {"RC", "rate-confirmation.pdf", "application/pdf", onePagePdf(u"Rate confirmation, "_s + label)}}});
            }
            // The second order's paperwork: two PDFs and a photo, for merging and sending.
            billing.append({1,
                            {{"RC", "rate-confirmation.pdf", "application/pdf", onePagePdf(u"Rate confirmation, order 2"_s)},
                             {"BOL", "bill-of-lading.pdf", "application/pdf", onePagePdf(u"Bill of lading, order 2"_s)},
                             {"POD", "pod.jpg", "image/jpeg", picture(u"Proof of delivery, order 2"_s, "JPEG")}}});
            billing.append({8,
                            {{"BOL", "bill-of-lading.pdf", "application/pdf", onePagePdf(u"Bill of lading"_s)},
                             {"Receipt", "receipt.png", "image/png", picture(u"Fuel receipt"_s, "PNG")},
                             {"LumperTicket", "lumper.jpg", "image/jpeg", picture(u"Lumper ticket"_s, "JPEG")},
                             {"ScaleTicket", "scale.pdf", "application/pdf", onePagePdf(u"Scale ticket"_s)},
                             {"None", "scan.tif", "image/tiff", picture(u"Scanned page"_s, "TIFF")}}});
            int minute = 0;
            for (const auto &[index, documents] : billing) {
                if (index >= world.orderIds.size())
                    continue;
                const qint64 orderId = world.orderIds.at(index);
                RecordScope own;
                own.tenant = tenant;
                own.fixed = {{u"ownerTable"_s, u"orders"_s}, {u"ownerId"_s, orderId}};
                for (const Document &document : documents) {
                    const QList<qint64> created = store.insertMany(
                        *files, own,
                        {{{u"name"_s, QString::fromLatin1(document.name)}, {u"type"_s, QString::fromLatin1(document.type)},
                          {u"approved"_s, true}, {u"date"_s, dateTime(now.addDays(-1).addSecs(60 * ++minute))},
                          {u"size"_s, qint64(document.data.size())}, {u"contentType"_s, QString::fromLatin1(document.contentType)},
                          {u"createdByName"_s, seedAuthor(staff).name}}});
                    MediaStore::Item file;
                    file.fileName = QString::fromLatin1(document.name);
                    file.contentType = QString::fromLatin1(document.contentType);
                    file.data = document.data;
                    file.updated = now.toSecsSinceEpoch();
                    media->put(tenant, QStringLiteral("orders/%1/files/%2").arg(orderId).arg(created.value(0)), u"file"_s, file);
                }
            }
            // The second order's photos from the road.
            if (world.orderIds.size() > 1) {
                RecordScope attached;
                attached.tenant = tenant;
                attached.fixed = {{u"ownerTable"_s, u"orders"_s}, {u"ownerId"_s, world.orderIds.at(1)}};
                const ChangeAuthor author = seedAuthor(staff);
                seedPicture(store, media, attached, now, author, QColor(0x1e, 0x88, 0xe5), u"Sealed trailer at pickup"_s);
                seedPicture(store, media, attached, now, author, QColor(0xf9, 0xa8, 0x25), u"Pallets at delivery"_s);
            }
        }
        // The documents of the first company and the first driver: expired, due
        // today and valid ones, and the driver's two clearinghouse queries (the
        // later one is the driver's date), which carry no expiration. The driver's
        // licence and medical card dates stay his own: no CDL or medical card here.
        if (files && !world.companyIds.isEmpty() && world.companyDocumentTypeIds.size() >= 6) {
            const QList<qint64> &types = world.companyDocumentTypeIds;
            attachDocuments(store, media, tenant, u"companies"_s, world.companyIds.first(), now, seedAuthor(staff).name,
                            {{u"operating-authority.png"_s, types.value(0), -200, 165},
                             {u"certificate-of-insurance.png"_s, types.value(2), -365, -3},
                             {u"ifta-license.png"_s, types.value(3), -365, 0},
                             {u"ucr-registration.png"_s, types.value(5), -30, 335}});
        }
        if (files && !world.driverIds.isEmpty() && world.driverDocumentTypeIds.size() >= 9) {
            const QList<qint64> &types = world.driverDocumentTypeIds;
            attachDocuments(store, media, tenant, u"drivers"_s, world.driverIds.first(), now, seedAuthor(staff).name,
                            {{u"mvr.png"_s, types.value(2), -365, 0},
                             {u"drug-test.png"_s, types.value(3), -400, -10},
                             {u"annual-query.pdf"_s, types.value(4), -40, std::nullopt},
                             {u"pre-employment-query.pdf"_s, types.value(5), -150, std::nullopt},
                             {u"twic-card.png"_s, types.value(6), -300, 60}});
        }
        // A terminated driver who still holds escrow, and an inactive one whose
        // recurring charges still run.
        if (world.driverIds.size() >= 16) {
            const qint64 terminated = world.driverIds.value(13);
            const qint64 inactive = world.driverIds.value(15);
            store.database().exec(QStringLiteral("UPDATE %1 SET \"terminationDate\" = ?, \"active\" = 0 WHERE id = ?")
                                      .arg(catalogue.find(u"drivers"_s)->storageTable()),
                                  {date(now.addDays(-3)), terminated});
            // The editor names the default group "driverGroupId".
            store.database().exec(QStringLiteral("UPDATE %1 SET \"driverGroupId\" = \"defaultGroupId\"")
                                      .arg(catalogue.find(u"drivers"_s)->storageTable()),
                                  {});
            insert(store, u"driver-charges"_s, tenant,
                   {{{u"driverId"_s, terminated}, {u"date"_s, date(now.addDays(-60))}, {u"type"_s, u"Deduction"_s},
                     {u"subtype"_s, u"Escrow"_s}, {u"rate"_s, 250.0}, {u"description"_s, u"Escrow deposit"_s}}});
            insert(store, u"driver-recurring-charges"_s, tenant,
                   {{{u"driverId"_s, inactive}, {u"date"_s, date(now.addDays(-90))}, {u"dateFrom"_s, date(now.addDays(-90))},
                     {u"type"_s, u"Deduction"_s}, {u"rate"_s, 35.0}, {u"recurring"_s, u"Weekly"_s},
                     {u"deductionDay"_s, u"Monday"_s}, {u"description"_s, u"Phone plan"_s}, {u"active"_s, true}}});
        }
        // The tolls are in their drivers' groups, as a toll's editor keeps them.
        {
            const CollectionCatalogue::Link *driverGroups = catalogue.findLink(u"drivers"_s, u"driver-groups"_s);
            const CollectionCatalogue::Link *tollGroups = catalogue.findLink(u"tolls"_s, u"driver-groups"_s);
            RecordScope own;
            own.tenant = tenant;
            ListRequest all;
            all.skipCount = true;
            for (const QJsonValue &value : driverGroups && tollGroups
                                               ? store.list(*catalogue.find(u"tolls"_s), own, all, false).items
                                               : QJsonArray()) {
                const QJsonObject toll = value.toObject();
                const qint64 driver = toll.value(u"driverId"_s).toInteger();
                for (const qint64 group : driver > 0 ? store.linkedTo(tenant, *driverGroups, driver) : QList<qint64>())
                    store.link(tenant, *tollGroups, toll.value(u"id"_s).toInteger(), group);
            }
        }
        // Charges of the reports' default period: the first (company) driver's escrow
        // deduction, a refund and an instalment of a weekly plan; the fourth driver's
        // advance and earnings.
        if (world.driverIds.size() >= 4) {
            const qint64 first = world.driverIds.value(0);
            const qint64 fourth = world.driverIds.value(3);
            const QList<qint64> plan = insert(store, u"driver-recurring-charges"_s, tenant,
                   {{{u"driverId"_s, first}, {u"date"_s, date(now.addDays(-30))}, {u"dateFrom"_s, date(now.addDays(-30))},
                     {u"type"_s, u"Deduction"_s}, {u"rate"_s, 60.0}, {u"recurring"_s, u"Weekly"_s},
                     {u"deductionDay"_s, u"Monday"_s}, {u"description"_s, u"Trailer rental"_s}, {u"active"_s, true}}});
            const auto charge = [&](qint64 driver, int daysBack, const QString &type, const QString &subtype, double rate,
                                    const QString &description, const QString &account) {
                return QJsonObject{{u"driverId"_s, driver}, {u"date"_s, date(now.addDays(-daysBack))},
                                   {u"type"_s, type}, {u"subtype"_s, subtype}, {u"rate"_s, rate},
                                   {u"description"_s, description}, {u"expenseAccount"_s, account}};
            };
            QJsonObject instalment = charge(first, 5, u"Deduction"_s, u"None"_s, 60.0, u"Trailer rental"_s,
                                            u"Equipment Rental"_s);
            instalment.insert(u"recurringChargeId"_s, plan.value(0));
            insert(store, u"driver-charges"_s, tenant,
                   {charge(first, 4, u"Deduction"_s, u"Escrow"_s, 75.0, u"Escrow deposit"_s, u"Escrow Holdings"_s),
                    charge(first, 6, u"Reimbursement"_s, u"None"_s, 42.5, u"Scale ticket"_s, u"Driver Reimbursements"_s),
                    instalment,
                    charge(fourth, 8, u"Deduction"_s, u"Advance"_s, 150.0, u"Cash advance"_s, u"Driver Advances"_s),
                    charge(fourth, 10, u"Earnings"_s, u"Advance"_s, 90.0, u"Advance on earnings"_s, u"Driver Pay"_s)});
        }
        const CollectionSchema *orders = catalogue.find(u"orders"_s);
        RecordScope scope;
        scope.tenant = tenant;
        for (const qint64 id : world.orderIds.mid(0, 3)) {
            if (const auto record = store.read(*orders, scope, id))
                store.logChange(tenant, author, orders->tableName(), u"I"_s, id, {}, RecordStore::stateText(*orders, *record));
        }
    }

    // The trucks' coordinators and postings. The driver of the first truck has the
    // first truck's coordinator, the second truck another one (the first drivers hold a
    // fuel card and a transponder each, from the generic rows above). The first truck
    // is posted on DAT, the load board of the first tenant's DAT account.
    {
        const CollectionCatalogue &catalogue = store.catalogue();
        const auto exec = [&](const QString &collection, const QString &assignments, const QVariantList &params) {
            store.database().exec(QStringLiteral("UPDATE %1 SET %2 WHERE id = ?")
                                      .arg(catalogue.find(collection)->storageTable(), assignments),
                                  params);
        };
        // The fleet's coordinators are the three dispatchers.
        const QList<qint64> dispatchers = coordinatorIds.mid(0, 3);
        for (int i = 0; i < fleet && !dispatchers.isEmpty(); ++i) {
            const qint64 coordinator = dispatchers.value(i % dispatchers.size());
            exec(u"trucks"_s, u"\"dispatcherId\" = ?"_s, {coordinator, world.truckIds.value(i)});
            exec(u"drivers"_s, u"\"dispatcherId\" = ?"_s, {coordinator, world.driverIds.value(i)});
        }
        // Each order's coordinator, a dispatcher, who also entered it.
        {
            RecordScope own;
            own.tenant = tenant;
            const CollectionSchema &orders = *catalogue.find(u"orders"_s);
            const ChangeAuthor author = seedAuthor(staff);
            for (qsizetype i = 0; i < world.orderIds.size() && !dispatchers.isEmpty(); ++i) {
                const qint64 coordinator = dispatchers.value(i % dispatchers.size());
                const auto user = store.read(*catalogue.find(u"users"_s), own, coordinator);
                store.update(orders, own, world.orderIds.value(i),
                             {{u"planningUserId"_s, coordinator}, {u"createdBy"_s, coordinator},
                              {u"createdByName"_s, user ? user->value(u"name"_s) : QJsonValue()}},
                             author);
            }
        }
        RecordScope scope;
        scope.tenant = tenant;
        if (const auto truck = store.read(*catalogue.find(u"trucks"_s), scope, world.truckIds.value(0))) {
            const QJsonValue group = truck->value(u"defaultGroupId"_s);
            exec(u"trucks"_s, u"\"truckGroupId\" = ?, \"postingData\" = ?"_s,
                 {group.isNull() ? QVariant() : QVariant(group.toInteger()),
                  QStringLiteral(R"([{"provider":"dat","postingId":"DAT-%1"}])").arg(7001 + variant),
                  world.truckIds.value(0)});
        }
        // The second truck reports its position through the ELD account.
        if (world.truckIds.size() > 1)
            exec(u"trucks"_s, u"\"eldProviderName\" = ?"_s, {u"Rovilo Fleet"_s, world.truckIds.value(1)});
        // Provider keys as the client's enumeration spells them; the stand-in's boards
        // answer every active account but the one whose board is "down". The accounts
        // signed in by client id hold their client secrets (set by seedDemo).
        const QJsonValue company = world.companyIds.value(0);
        const QJsonValue billTo = world.customerIds.value(0);
        QList<QJsonObject> accounts{{{u"name"_s, world.own(u"Truckstop"_s)}, {u"provider"_s, u"TruckStop"_s},
                                     {u"active"_s, true}, {u"companyId"_s, company},
                                     {u"additionalData"_s, QJsonObject{{u"integrationId"_s, u"TS-%1"_s.arg(40417 + variant)}}}}};
        if (variant == 0) {
            accounts.append({{u"name"_s, u"DAT One"_s}, {u"provider"_s, u"DAT"_s}, {u"active"_s, true},
                             {u"companyId"_s, company}, {u"clientId"_s, u"dat.service@velquor-freight.example"_s}});
            accounts.append({{u"name"_s, u"C.H. Robinson Navisphere"_s}, {u"provider"_s, u"CHRobinson"_s},
                             {u"active"_s, true}, {u"companyId"_s, company}, {u"customerId"_s, billTo},
                             {u"additionalData"_s, QJsonObject{{u"carrierCode"_s, u"T1234567"_s}}}});
            // Signs in at Uber Freight's pages (OAuth); not connected yet, so not in use.
            accounts.append({{u"name"_s, u"Uber Freight"_s}, {u"provider"_s, u"UberFreight"_s}, {u"active"_s, false},
                             {u"companyId"_s, company}, {u"customerId"_s, billTo}, {u"loggedIn"_s, false}});
            accounts.append({{u"name"_s, u"Coyote GO"_s}, {u"provider"_s, u"Coyote"_s}, {u"active"_s, true},
                             {u"companyId"_s, company}, {u"customerId"_s, billTo},
                             {u"clientId"_s, u"northwind-freight-go"_s}, {u"boardState"_s, u"down"_s}});
        } else {
            accounts.append({{u"name"_s, u"DAT Logistics"_s}, {u"provider"_s, u"DAT"_s}, {u"active"_s, true},
                             {u"companyId"_s, company}, {u"clientId"_s, u"dat.service@velquor-logistics.example"_s}});
            accounts.append({{u"name"_s, u"Coyote Logistics"_s}, {u"provider"_s, u"Coyote"_s}, {u"active"_s, true},
                             {u"companyId"_s, company}, {u"customerId"_s, billTo},
                             {u"clientId"_s, u"northwind-logistics-go"_s}});
        }
        insert(store, u"load-board-providers"_s, tenant, accounts);
    }

    // The first company's chart of accounts; its money codes go to "Money Codes".
    const QJsonValue firstCompany = world.companyIds.value(0);
    DemoRows rows = demoRows(world, now);
    const QList<qint64> accountIds = rows.insert(store, tenant, u"chartOfAccounts"_s);
    rows.setIds(u"accounts"_s, accountIds);
    rows.setIds(u"users"_s, staffUserIds);
    seedMaintenances(store, tenant, now, world, accountIds.value(0), u"Money Codes"_s,
                     generated.value(u"maintenances"_s));
    // The carriers' charges and the claims' driver charges book to the chart: their
    // lists read the invoicing company and the expense account from there.
    store.database().exec(u"UPDATE %1 SET \"accountId\" = ?, \"companyId\" = ? WHERE tenant_id = ?"_s
                              .arg(store.catalogue().find(u"carrier-charges"_s)->storageTable()),
                          {accountIds.value(3), firstCompany.toInteger(), tenant});
    store.database().exec(u"UPDATE %1 SET \"accountId\" = ? WHERE tenant_id = ? AND \"claimId\" IS NOT NULL"_s
                              .arg(store.catalogue().find(u"driver-charges"_s)->storageTable()),
                          {accountIds.value(1), tenant});
    const QList<qint64> chargesCodeIds = rows.insert(store, tenant, u"escrowCode"_s);
    // The escrow deductions booked to "Escrow Holdings" carry the escrow code.
    store.database().exec(u"UPDATE %1 SET \"chargesCodeId\" = ? WHERE tenant_id = ? AND \"expenseAccount\" = ?"_s
                              .arg(store.catalogue().find(u"driver-charges"_s)->storageTable()),
                          {chargesCodeIds.value(0), tenant, u"Escrow Holdings"_s});
    // A code for each kind of charge, and the drivers' charges without one take
    // their kind's code and its account: with charge codes in use the charge
    // editor asks for both, so a demo charge opened and saved again keeps them.
    const QList<qint64> kindCodeIds = rows.insert(store, tenant, u"chargeKindCodes"_s);
    const struct { const char16_t *type; qint64 account; const char16_t *accountName; } kinds[] = {
        {u"Deduction", accountIds.value(1), u"Driver Deductions"},
        {u"Reimbursement", accountIds.value(0), u"Money Codes"},
        {u"Earnings", accountIds.value(0), u"Money Codes"}};
    const QString driverCharges = store.catalogue().find(u"driver-charges"_s)->storageTable();
    for (qsizetype i = 0; i < kindCodeIds.size() && i < qsizetype(std::size(kinds)); ++i) {
        // A charge without an account takes the code's; one booked to it shows its name.
        store.database().exec(u"UPDATE %1 SET \"chargesCodeId\" = ?,"
                              " \"expenseAccount\" = CASE WHEN COALESCE(\"accountId\", ?) = ? THEN ? ELSE \"expenseAccount\" END,"
                              " \"accountId\" = COALESCE(\"accountId\", ?)"
                              " WHERE tenant_id = ? AND \"chargesCodeId\" IS NULL AND \"type\" = ?"_s.arg(driverCharges),
                              {kindCodeIds.at(i), kinds[i].account, kinds[i].account, QString::fromUtf16(kinds[i].accountName),
                               kinds[i].account, tenant, QString::fromUtf16(kinds[i].type)});
    }
    // The recurring charges take their kind's code and its account as the charges do,
    // and the generated codes and staff charges book to the chart as the hand-made
    // ones: deductions to "Driver Deductions", the rest to "Money Codes".
    const QString recurringCharges = store.catalogue().find(u"driver-recurring-charges"_s)->storageTable();
    for (qsizetype i = 0; i < kindCodeIds.size() && i < qsizetype(std::size(kinds)); ++i)
        store.database().exec(u"UPDATE %1 SET \"chargesCodeId\" = ?, \"accountId\" = COALESCE(\"accountId\", ?)"
                              " WHERE tenant_id = ? AND \"chargesCodeId\" IS NULL AND \"type\" = ?"_s.arg(recurringCharges),
                              {kindCodeIds.at(i), kinds[i].account, tenant, QString::fromUtf16(kinds[i].type)});
    store.database().exec(u"UPDATE %1 SET \"accountId\" = CASE WHEN \"type\" = 'Deduction' THEN ? ELSE ? END"
                          " WHERE tenant_id = ? AND \"accountId\" IS NULL"_s
                              .arg(store.catalogue().find(u"charges-codes"_s)->storageTable()),
                          {accountIds.value(1), accountIds.value(0), tenant});
    store.database().exec(u"UPDATE %1 SET \"accountId\" = ? WHERE tenant_id = ? AND \"accountId\" IS NULL"_s
                              .arg(store.catalogue().find(u"wire-codes"_s)->storageTable()),
                          {accountIds.value(0), tenant});
    for (const char *path : {"user-charges", "user-recurring-charges"}) {
        const CollectionSchema &charges = *store.catalogue().find(QLatin1String(path));
        const QString expense = charges.field(u"expenseAccount"_s) ? u", \"expenseAccount\" = ?"_s : QString();
        QVariantList values{accountIds.value(0), u"Money Codes"_s};
        if (!expense.isEmpty())
            values.append(u"Money Codes"_s);
        values.append(tenant);
        store.database().exec(u"UPDATE %1 SET \"accountId\" = ?, \"expenseAccountName\" = ?%2"
                              " WHERE tenant_id = ? AND \"accountId\" IS NULL"_s.arg(charges.storageTable(), expense),
                              values);
    }
    // A code only the dispatcher may use: the administrator's code look-ups leave it out.
    if (staffUserIds.size() > 1) {
        const QList<qint64> dispatcherCodes = rows.insert(store, tenant, u"dispatcherCode"_s);
        if (const CollectionCatalogue::Link *users = store.catalogue().findLink(u"charges-codes"_s, u"users"_s))
            store.link(tenant, *users, dispatcherCodes.value(0), staffUserIds.at(1));
    }
    // The dispatcher's own charges: a phone reimbursement, a cash advance that left a
    // staff settlement negative, a charge carrying that balance (locked), and weekly,
    // monthly and count-limited plans.
    if (staffUserIds.size() > 1) {
        const qint64 clerk = staffUserIds.at(1);
        const QString companyName = world.companyNames.value(0);
        const QString day = now.date().addDays(-10).toString(Qt::ISODate);
        RecordScope clerkScope;
        clerkScope.tenant = tenant;
        const QJsonObject clerkRecord = store.read(*store.catalogue().find(u"users"_s), clerkScope, clerk).value_or(QJsonObject());
        const qint64 clerkVendor = clerkRecord.value(u"payToId"_s).toInteger();
        const QJsonObject clerkPayTo =
            store.read(*store.catalogue().find(u"vendors"_s), clerkScope, clerkVendor).value_or(QJsonObject());
        const QJsonObject clerkBank = SettlementRequest::bankData(clerkPayTo, clerkRecord);
        const QList<qint64> negative = insert(store, u"settlements"_s, tenant,
            {{{u"userId"_s, clerk}, {u"name"_s, world.userNames.value(1)},
              {u"payToName"_s, clerkPayTo.isEmpty() ? world.userNames.value(1) : SettlementRequest::vendorName(clerkPayTo)},
              {u"vendorId"_s, clerkVendor}, {u"accountNumber"_s, clerkBank.value(u"accountNumber"_s)},
              {u"routingNumber"_s, clerkBank.value(u"routingNumber"_s)},
              {u"type"_s, u"Staff"_s},
              {u"date"_s, day}, {u"total"_s, -40.0}, {u"paycheck"_s, 0.0}, {u"invoicingCompanyId"_s, firstCompany}}});
        const QJsonObject booked{{u"invoicingCompanyId"_s, firstCompany}, {u"invoicingCompanyName"_s, companyName},
                                 {u"accountId"_s, accountIds.value(0)}, {u"expenseAccountName"_s, u"Money Codes"_s},
                                 {u"expenseAccount"_s, u"Money Codes"_s}, {u"userId"_s, clerk}};
        const auto with = [&booked](const QJsonObject &fields) {
            QJsonObject row = booked;
            for (auto it = fields.begin(); it != fields.end(); ++it)
                row.insert(it.key(), it.value());
            return row;
        };
        rows.setIds(u"kindCodes"_s, kindCodeIds);
        rows.setIds(u"negativeSettlement"_s, negative);
        QList<QJsonObject> charges, plans;
        for (const QJsonObject &fields : rows.rows(u"staffCharges"_s))
            charges.append(with(fields));
        for (const QJsonObject &fields : rows.rows(u"staffRecurringCharges"_s))
            plans.append(with(fields));
        insert(store, u"user-charges"_s, tenant, charges);
        insert(store, u"user-recurring-charges"_s, tenant, plans);
    }
    // The staff charges and plans name their kind's code as the drivers' do.
    for (const char *path : {"user-charges", "user-recurring-charges"}) {
        for (qsizetype i = 0; i < kindCodeIds.size() && i < qsizetype(std::size(kinds)); ++i)
            store.database().exec(u"UPDATE %1 SET \"chargesCodeId\" = ? WHERE tenant_id = ? AND \"chargesCodeId\" IS NULL"
                                  " AND \"type\" = ?"_s.arg(store.catalogue().find(QLatin1String(path))->storageTable()),
                                  {kindCodeIds.at(i), tenant, QString::fromUtf16(kinds[i].type)});
    }
    // Codes that apply only while an order is in given statuses (Assigned 1, In Progress 2, Delivered 3).
    rows.insert(store, tenant, u"statusCodes"_s);
    const QList<qint64> wireCodeIds = rows.insert(store, tenant, u"wireCodes"_s);
    // Every other code lists the staff who issue charges and express codes with it:
    // those who sign in as administrators, dispatchers or accounting staff.
    {
        RecordScope scope;
        scope.tenant = tenant;
        ListRequest staffUsers;
        staffUsers.skipCount = true;
        staffUsers.sort = {{u"id"_s, false}};
        QList<qint64> issuers;
        for (const QJsonValue &row : store.list(*store.catalogue().find(u"users"_s), scope, staffUsers, false).items) {
            const QJsonObject user = row.toObject();
            const QString type = user.value(u"type"_s).toString();
            if (user.value(u"systemUser"_s).toBool()
                && (type == u"Administrator"_s || type == u"Dispatcher"_s || type == u"Accounting"_s))
                issuers.append(user.value(u"id"_s).toInteger());
        }
        for (const QString &path : {u"charges-codes"_s, u"wire-codes"_s}) {
            const CollectionCatalogue::Link *users = store.catalogue().findLink(path, u"users"_s);
            if (!users)
                continue;
            const QString table = store.catalogue().find(path)->storageTable();
            for (const QVariantList &code : store.database().rows(
                     u"SELECT id FROM %1 t WHERE tenant_id = ? AND NOT EXISTS (SELECT 1 FROM record_links l WHERE "
                     u"l.tenant_id = t.tenant_id AND l.from_path = ? AND l.segment = 'users' AND l.from_id = t.id)"_s
                         .arg(table),
                     {tenant, path})) {
                for (const qint64 user : std::as_const(issuers))
                    store.link(tenant, *users, code.value(0).toLongLong(), user);
            }
        }
    }

    // The demo express codes are EFS codes on "Money Codes" with the open wire code;
    // the first order's delivery has a Relay lumper code.
    {
        const CollectionSchema &codes = *store.catalogue().find(u"express-codes"_s);
        // Each names its provider account and wire code as they are named.
        const QString named = u"(SELECT n.\"name\" FROM %1 n WHERE n.id = ? AND n.tenant_id = ?)"_s;
        store.database().exec(u"UPDATE %1 SET \"providerId\" = ?, \"providerName\" = %2, \"accountId\" = ?, "
                              u"\"wireCodeId\" = ?, \"wireCodeName\" = %3, \"truckId\" = ?, \"updatedAt\" = ? "
                              u"WHERE tenant_id = ?"_s
                                  .arg(codes.storageTable(),
                                       named.arg(store.catalogue().find(u"express-code-providers"_s)->storageTable()),
                                       named.arg(store.catalogue().find(u"wire-codes"_s)->storageTable())),
                              {codeProviderIds.value(0), codeProviderIds.value(0), tenant, accountIds.value(0),
                               wireCodeIds.value(0), wireCodeIds.value(0), tenant, world.truckIds.value(0),
                               dateTime(now.addDays(-1)), tenant});
        RecordScope scope;
        scope.tenant = tenant;
        const QList<QJsonObject> stops = world.orderIds.isEmpty() ? QList<QJsonObject>()
            : store.readByKey(*store.catalogue().find(u"order-stops"_s), scope, u"orderId"_s, {world.orderIds.value(0)});
        if (!stops.isEmpty() && codeProviderIds.size() > 1) {
            const QJsonObject stop = stops.last();
            insert(store, u"express-codes"_s, tenant,
                   {{{u"orderId"_s, world.orderIds.value(0)}, {u"stopId"_s, stop.value(u"id"_s)},
                     {u"locationName"_s, stop.value(u"locationName"_s)}, {u"providerId"_s, codeProviderIds.value(1)},
                     {u"status"_s, u"Active"_s}, {u"issuedDate"_s, date(now)}, {u"updatedAt"_s, dateTime(now)},
                     {u"expiration"_s, dateTime(now.addDays(7))}, {u"refNumber"_s, u"RL880001"_s},
                     {u"code"_s, u"5300100001"_s}, {u"driverId"_s, world.driverIds.value(0)},
                     {u"driverName"_s, world.driverNames.value(0)}, {u"truckId"_s, world.truckIds.value(0)},
                     {u"wireCodeId"_s, wireCodeIds.value(1)}, {u"accountId"_s, accountIds.value(0)},
                     {u"fee"_s, 2.0}, {u"originalAmount"_s, 120.0}, {u"amountUsed"_s, 0.0}, {u"total"_s, 2.0},
                     {u"createdByName"_s, seedAuthor(staff).name}, {u"comments"_s, u"Lumper at Dock 3"_s}}});
        }
    }

    // The first invoicing company factors through TAFS, the second through Saint John.
    rows.insert(store, tenant, u"factoringAccounts"_s);
    // Further accounts, after those two, so that each company's submissions keep them:
    // a Triumph portal account (its key pair is made when its public key is first
    // asked for), a connected Apex Capital account and one that mails the invoices.
    rows.insert(store, tenant, u"furtherFactoringAccounts"_s);

    // The company's e-mail sending accounts: general mail through the service's
    // default sender (its address is the tenant's, set by seedDemo), invoicing mail
    // through the company's own server (its password set by seedDemo), and a user's
    // mail through Gmail, not connected yet; and the service accounts, whose secrets
    // seedDemo sets too.
    rows.insert(store, tenant, u"mailAccounts"_s);
    rows.insert(store, tenant, u"serviceAccounts"_s);
    insert(store, u"api-keys"_s, tenant,
           {{{u"name"_s, u"Reporting export"_s}, {u"type"_s, u"Read"_s}, {u"service"_s, u"ApiV1"_s},
             {u"active"_s, true},
             {u"apiKey"_s, RecordAccess::secretHash(u"vq_"_s + SecureRandom::token(24))}}});

    // The second company has its invoice files made on export and pays its
    // settlements from "Driver Pay", an account its QuickBooks desktop company file
    // holds, and books its shop to accounts of its own there: every new company file
    // of tallyport holds them under these ids (its demobooks.xml), and its fuel cards
    // and tolls too.
    const QuickBooksLinks links(store, tenant);
    const qint64 driverPay = rows.insert(store, tenant, u"desktopPayAccount"_s).value(0);
    links.add(QuickBooksLinks::kAccount, driverPay, world.companyIds.value(1), u"80000021-1767225600"_s);
    const QList<qint64> desktopShop = rows.insert(store, tenant, u"desktopShopAccounts"_s);
    const QStringList desktopShopIds{u"80000023-1767225600"_s, u"80000024-1767225600"_s, u"80000025-1767225600"_s,
                                     u"80000026-1767225600"_s, u"80000027-1767225600"_s, u"80000028-1767225600"_s};
    links.addMany(QuickBooksLinks::kAccount, desktopShop, world.companyIds.value(1),
                  desktopShopIds.mid(0, desktopShop.size()));
    // The first company pays its drivers and staff and books their fuel cards and
    // tolls to accounts of its own, which its online connection names.
    rows.setIds(u"onlinePay"_s, rows.insert(store, tenant, u"onlineConnectionAccounts"_s));
    // The first company's accounts are those of its QuickBooks Online books, which
    // every realm of the demo starts with (server/quickbooks/demobooks.json): each is
    // linked to the account of its name there.
    {
        const QHash<QString, QString> online = QuickBooksOnlineRoutes::demoBookIds(u"Account"_s);
        QList<qint64> linked;
        QStringList onlineIds;
        for (const QVariantList &row : store.database().rows(
                 u"SELECT id, \"name\" FROM %1 WHERE tenant_id = ? AND \"companyId\" = ? ORDER BY id"_s.arg(
                     store.catalogue().find(u"accounts"_s)->storageTable()),
                 {tenant, firstCompany.toInteger()})) {
            if (const QString id = online.value(row.value(1).toString()); !id.isEmpty()) {
                linked.append(row.value(0).toLongLong());
                onlineIds.append(id);
            }
        }
        links.addMany(QuickBooksLinks::kAccount, linked, firstCompany.toInteger(), onlineIds);
    }

    // The first invoicing company exports to QuickBooks Online (the stand-in plays
    // it, signed in), the second to QuickBooks desktop.
    rows.setIds(u"driverPay"_s, {driverPay});
    rows.setIds(u"desktopShop"_s, desktopShop);
    rows.setText(u"realm"_s, QString::number(9130350000000001LL + variant));
    rows.insert(store, tenant, u"quickBooksAccounts"_s);

    DispatchDemo::seed(store, tenant, world.orderIds, world.locationIds, now);

    // The order actions' demo: order 17 voided, order 19 marked TONU and order 15
    // invoiced after it was (each TONU order with its fee), and order 11, unassigned,
    // with two bids of carriers waiting for an answer.
    if (world.orderIds.size() >= 19 && world.carrierIds.size() >= 3) {
        const CollectionSchema &orders = *store.catalogue().find(u"orders"_s);
        RecordScope scope;
        scope.tenant = tenant;
        const ChangeAuthor author = seedAuthor(staff);
        store.update(orders, scope, world.orderIds.value(16), {{u"status"_s, u"Void"_s}}, author);
        store.update(orders, scope, world.orderIds.value(18), {{u"status"_s, u"TONU"_s}, {u"tonu"_s, true}}, author);
        store.update(orders, scope, world.orderIds.value(14), {{u"tonu"_s, true}}, author);
        QList<QJsonObject> fees;
        for (const qint64 order : {world.orderIds.value(18), world.orderIds.value(14)})
            fees.append({{u"orderId"_s, order}, {u"type"_s, u"TONU"_s}, {u"quantity"_s, 1}, {u"rate"_s, 250.0},
                         {u"total"_s, 250.0}, {u"customerCharge"_s, true}, {u"comments"_s, u"Truck ordered, not used"_s},
                         {u"tonuFee"_s, true}});
        insert(store, u"order-charges"_s, tenant, fees);
        rows.insert(store, tenant, u"carrierBids"_s);
    }

    // An order that lists charges for its customer counts them as its accessorials;
    // one given accessorials without charges of its own gets them as one charge billed
    // to its customer, so that its totals are what its charges come to.
    {
        RecordScope scope;
        scope.tenant = tenant;
        ListRequest every;
        every.skipCount = true;
        every.fields = {u"orderId"_s, u"customerCharge"_s};
        QSet<qint64> charged;
        for (const QJsonValue &row : store.list(*store.catalogue().find(u"order-charges"_s), scope, every, false).items) {
            if (row.toObject().value(u"customerCharge"_s).toBool())
                charged.insert(row.toObject().value(u"orderId"_s).toInteger());
        }
        const CollectionSchema &orders = *store.catalogue().find(u"orders"_s);
        QList<QJsonObject> owed;
        for (const qint64 id : std::as_const(world.orderIds)) {
            const std::optional<QJsonObject> order = charged.contains(id) ? std::nullopt : store.read(orders, scope, id);
            const double fees = order ? order->value(u"accessorialsTotal"_s).toDouble() : 0;
            if (fees <= 0)
                continue;
            owed.append({{u"orderId"_s, id}, {u"type"_s, u"Other"_s}, {u"quantity"_s, 1}, {u"rate"_s, fees},
                         {u"total"_s, fees}, {u"customerCharge"_s, true}, {u"comments"_s, u"Accessorial fees"_s}});
        }
        insert(store, u"order-charges"_s, tenant, owed);
    }
    // The second tenant's settlements hold what they came to (the first tenant's get
    // theirs from its settlement demo), before its orders are completed.
    if (variant > 0)
        SettlementDemo::holdLoads(store, tenant, true);
    // Every order's stops, the legs of what it dispatched and its totals.
    DemoOrders::complete(store, tenant);

    // The first settlement paid its driver's loaded legs of his orders of its company
    // that were finished by its cutoff, and nobody else's.
    if (const qint64 paid = generated.value(u"settlements"_s).value(0); paid > 0) {
        RecordScope scope;
        scope.tenant = tenant;
        const CollectionSchema &movements = *store.catalogue().find(u"movements"_s);
        const CollectionSchema &orders = *store.catalogue().find(u"orders"_s);
        const QJsonObject settlement =
            store.read(*store.catalogue().find(u"settlements"_s), scope, paid).value_or(QJsonObject());
        static const QStringList finished{u"Delivered"_s, u"Invoiced"_s, u"Completed"_s, u"ReadyToBill"_s,
                                          u"PartiallyPaid"_s, u"Paid"_s};
        const qint64 driver = settlement.value(u"driverId"_s).toInteger();
        for (const QJsonObject &leg : store.readByKey(movements, scope, u"driverId"_s, {driver})) {
            if (leg.value(u"status"_s).toString() != u"Loaded"_s || SettledItems::isHeld(leg)
                || leg.value(u"endDate"_s).toString() > settlement.value(u"cutoffDate"_s).toString())
                continue;
            const std::optional<QJsonObject> order = store.read(orders, scope, leg.value(u"orderId"_s).toInteger());
            if (order && finished.contains(order->value(u"status"_s).toString())
                && order->value(u"invoicingCompanyId"_s) == settlement.value(u"invoicingCompanyId"_s))
                store.update(movements, scope, leg.value(u"id"_s).toInteger(), {{u"settlementId"_s, paid}}, {});
        }
    }

    // The first tenant's settlements take their kinds and come to what they hold once
    // its settlement demo has given them their items; the second tenant has none, so
    // its take them now.
    if (variant > 0) {
        RecordScope scope;
        scope.tenant = tenant;
        ListRequest every;
        every.skipCount = true;
        const CollectionSchema &settlements = *store.catalogue().find(u"settlements"_s);
        for (const QJsonValue &row : store.list(settlements, scope, every, false).items) {
            const QJsonObject settlement = row.toObject();
            const qint64 id = settlement.value(u"id"_s).toInteger();
            const SettlementRecord::Payee payee = SettlementRecord::payeeOf(settlement);
            const QString kind = payee == SettlementRecord::Payee::Driver    ? u"Driver"_s
                                 : payee == SettlementRecord::Payee::Carrier ? u"Carrier"_s
                                 : payee == SettlementRecord::Payee::Staff   ? u"Staff"_s
                                                                             : QString();
            if (settlement.value(u"type"_s).toString().isEmpty() && !kind.isEmpty())
                store.update(settlements, scope, id, {{u"type"_s, kind}}, {});
            SettlementRecord::recompute(store, scope, id, {});
        }
    }

    return world.companyIds.value(0);
}

} // namespace standin
