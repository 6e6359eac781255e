/*
 * Answers a search in two passes over a fixed table of record kinds: a direct read by id when the
 * text is a positive number, then a prefix search over each kind's describing fields. Both passes
 * skip the kinds that the session may not view, and both append to one row list, so the table's
 * order decides which kinds fill the limit first.
 */
#include "server/search/searchroutes.h"

#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/router.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

constexpr int kMaxRows = 50;
constexpr int kMaxTextLength = 100;

// One kind of record the box finds. Every describing field carries an index
// (tenant_id, field) declared with its collection, so a prefix is a range read.
struct Kind
{
    // The catalogue key; a kind that the catalogue does not know is skipped in both passes.
    const char *collection;
    const char *tableName;   // the editor name of the window factory
    const char *entityName;
    // A prefix match in one of these is enough; search() joins several with "$or".
    QList<const char *> fields;
    const char *textField;   // what the row shows beside the kind
};

// Built at the first call and constant afterwards. The order matters: rows come out in it, and
// later kinds get no prefix rows once earlier ones have reached the limit.
const QList<Kind> &kinds()
{
    static const QList<Kind> list{
        {"orders", "orders", "Order", {"loadNumber"}, "loadNumber"},
        {"drivers", "drivers", "Driver", {"firstName", "lastName", "driverFullName"}, "driverFullName"},
        {"trucks", "trucks", "Truck", {"unitNumber"}, "unitNumber"},
        {"trailers", "trailers", "Trailer", {"unitNumber"}, "unitNumber"},
        {"customers", "customers", "Customer", {"name"}, "name"},
        {"carriers", "carriers", "Carrier", {"name"}, "name"},
        {"vendors", "vendors", "Vendor", {"name"}, "name"},
        {"locations", "locations", "Location", {"name"}, "name"},
    };
    return list;
}

QJsonObject row(const Kind &kind, const QJsonObject &record)
{
    return {{u"id"_s, record.value(u"id"_s)},
            {u"text"_s, record.value(QLatin1String(kind.textField)).toString()},
            {u"tableName"_s, QLatin1String(kind.tableName)},
            {u"entityName"_s, QLatin1String(kind.entityName)}};
}

Response search(RequestContext &ctx)
{
    const QString text = ctx.request.query().queryItemValue(u"s"_s, QUrl::FullyDecoded).trimmed();
    // The text is already trimmed, so one made of spaces counts as missing too.
    if (text.isEmpty())
        throw ApiError(400, u"The search text \"s\" is missing."_s);
    if (text.size() > kMaxTextLength)
        throw ApiError(400, QStringLiteral("The search text may hold at most %1 characters.").arg(kMaxTextLength));
    bool isNumber = false;
    // The conversion also fails on overflow, so 99999999999999999999 is searched as a prefix only,
    // as are zero and negative numbers.
    const qint64 id = text.toLongLong(&isNumber);
    isNumber = isNumber && id > 0;

    const RecordStore &store = RecordAccess::store(ctx);
    const RecordScope scope = RecordAccess::scope(ctx);
    QJsonArray rows;
    // Exact ids first, then prefixes; each kind's rows once.
    if (isNumber) {
        // Adds at most one row per kind, eight in all, which leaves most of the limit to the
        // prefixes.
        for (const Kind &kind : kinds()) {
            const CollectionSchema *schema = store.catalogue().find(QLatin1String(kind.collection));
            if (!schema || !RightsGuard::may(ctx.session, *schema, RightsGuard::Action::View))
                continue;
            if (const auto record = store.read(*schema, scope, id))
                rows.append(row(kind, *record));
        }
    }
    for (const Kind &kind : kinds()) {
        if (rows.size() >= kMaxRows)
            break;
        const CollectionSchema *schema = store.catalogue().find(QLatin1String(kind.collection));
        if (!schema || !RightsGuard::may(ctx.session, *schema, RightsGuard::Action::View))
            continue;
        QJsonArray alternatives;
        // The text travels as a filter value: "$starts" escapes "%", "_" and "\".
        for (const char *field : kind.fields)
            alternatives.append(QJsonObject{{QLatin1String(field), QJsonObject{{u"$starts"_s, text}}}});
        ListRequest request;
        // Asks only for the room that is left: with 42 rows collected, this kind may return 8.
        request.limit = kMaxRows - int(rows.size());
        request.skipCount = true;
        // row() reads these two fields of the record and no others; a new column there must be
        // requested here.
        request.fields = {u"id"_s, QLatin1String(kind.textField)};
        // Sorted by the shown field, which its index gives in order.
        request.sort = {{QLatin1String(kind.textField), false}};
        // For orders and the text 12 this gives {"loadNumber":{"$starts":"12"}}, while drivers get
        // an "$or" of three such conditions. Writing it through QJsonDocument also escapes quotes
        // within the text.
        request.search = QString::fromUtf8(
            QJsonDocument(alternatives.size() == 1 ? alternatives.first().toObject()
                                                   : QJsonObject{{u"$or"_s, alternatives}})
                .toJson(QJsonDocument::Compact));
        for (const QJsonValue &record : store.list(*schema, scope, request, false).items) {
            const QJsonObject object = record.toObject();
            // The id pass has listed this record already. For the text 75, truck 75 comes first,
            // and if its unit number also begins with 75 it turns up again here and is dropped.
            if (isNumber && object.value(u"id"_s).toInteger() == id)
                continue;
            rows.append(row(kind, object));
        }
    }
    while (rows.size() > kMaxRows)
        rows.removeLast();
    return Response::json(rows);
}

} // namespace

void SearchRoutes::install(Router &router)
{
    router.get(u"main/search"_s, search);
}

} // namespace standin
