/*
 * Serves a user's own notifications and stores new ones, all through RecordStore and the
 * collection that declare() adds to the catalogue. The request handlers pin the caller's user id
 * in the scope, so reads and updates share one ownership rule, and publicRow() shapes the rows
 * that clients see. create() takes a ServerContext instead of a request, so it can run outside
 * one; it builds its own scope, stores the row and then publishes it.
 */
#include "server/notifications/notificationroutes.h"

#include "server/app/servercontext.h"
#include "server/events/eventhub.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/router.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"

#include <QJsonArray>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

constexpr int kNewNotificationEvent = 1100;

// declare() must have run on this catalogue first, as the result of find() is dereferenced
// directly.
const CollectionSchema &notifications(const RecordStore &store)
{
    return *store.catalogue().find(u"notifications"_s);
}

// The caller's own rows only.
RecordScope ownScope(RequestContext &ctx)
{
    RecordScope scope = RecordAccess::scope(ctx);
    // The user id comes from the session, not from anything the request sends.
    scope.fixed = {{u"userId"_s, ctx.session.userId}};
    return scope;
}

QJsonObject publicRow(const QJsonObject &record)
{
    // A missing or null wasRead becomes false here, which agrees with the SQL test for unread rows
    // below.
    return {{u"id"_s, record.value(u"id"_s)},
            {u"message"_s, record.value(u"message"_s)},
            {u"date"_s, record.value(u"date"_s)},
            {u"wasRead"_s, record.value(u"wasRead"_s).toBool()}};
}

// A positive whole number of at most `max`; an absent item gives `fallback`.
int positiveItem(const QUrlQuery &query, const QString &name, int fallback, int max)
{
    if (!query.hasQueryItem(name))
        return fallback;
    bool ok = false;
    const int value = query.queryItemValue(name).toInt(&ok);
    // Out-of-range values are refused, not clamped: with max 100, both 0 and 101 give a 400, as
    // does text that is no int.
    if (!ok || value < 1 || value > max)
        throw ApiError(400, QStringLiteral("\"%1\" must be a whole number from 1 to %2.").arg(name).arg(max));
    return value;
}

Response page(RequestContext &ctx)
{
    const QUrlQuery query = ctx.request.query();
    ListRequest request;
    request.page = positiveItem(query, u"page"_s, 1, ListRequest::MaxLimit);
    request.limit = positiveItem(query, u"limit"_s, 10, 100);
    request.skipCount = true;
    // The id breaks ties between equal dates, so pages keep one order.
    request.sort = {{u"date"_s, true}, {u"id"_s, true}};
    const RecordStore &store = RecordAccess::store(ctx);
    QJsonArray rows;
    for (const QJsonValue &row : store.list(notifications(store), ownScope(ctx), request, false).items)
        rows.append(publicRow(row.toObject()));
    return Response::json(rows);
}

Response unreadCount(RequestContext &ctx)
{
    const RecordStore &store = RecordAccess::store(ctx);
    RecordScope scope = ownScope(ctx);
    scope.condition = {u"t.\"wasRead\" IS NULL OR t.\"wasRead\" = 0"_s, {}};
    return Response::json(QJsonObject{{u"count"_s, store.count(notifications(store), scope)}});
}

Response markRead(RequestContext &ctx)
{
    const RecordStore &store = RecordAccess::store(ctx);
    const qint64 id = ctx.idParam(u"id"_s);
    const RecordScope scope = ownScope(ctx);
    // The lookup uses the owner scope, so another user's id looks the same as an absent one.
    if (!store.exists(notifications(store), scope, id))
        throw ApiError(404, QStringLiteral("Notification %1 not found.").arg(id));
    return Response::json(publicRow(
        store.update(notifications(store), scope, id, {{u"wasRead"_s, true}}, RecordAccess::author(ctx))));
}

Response markAllRead(RequestContext &ctx)
{
    const RecordStore &store = RecordAccess::store(ctx);
    RecordScope scope = ownScope(ctx);
    scope.condition = {u"t.\"wasRead\" IS NULL OR t.\"wasRead\" = 0"_s, {}};
    ListRequest unread;
    unread.fields = {u"id"_s};
    unread.skipCount = true;
    const ChangeAuthor author = RecordAccess::author(ctx);
    qint64 marked = 0;
    // The listing and the updates share one transaction, and each row goes through store.update()
    // with the author.
    store.transaction([&] {
        for (const QJsonValue &row : store.list(notifications(store), scope, unread, false).items) {
            store.update(notifications(store), scope, row.toObject().value(u"id"_s).toInteger(), {{u"wasRead"_s, true}},
                         author);
            ++marked;
        }
    });
    return Response::json(QJsonObject{{u"marked"_s, marked}});
}

} // namespace

void NotificationRoutes::declare(CollectionCatalogue &catalogue)
{
    catalogue.declare(u"notifications"_s).internal().sort(u"date||DESC"_s)
        .fields(u"message date:datetime wasRead:bool userId"_s)
        .index(u"userId date"_s);
}

void NotificationRoutes::install(Router &router)
{
    router.get(u"notifications"_s, page);
    router.get(u"notifications/unread-count"_s, unreadCount);
    router.get(u"notifications/read-all"_s, markAllRead);
    router.get(u"notifications/:id/read"_s, markRead);
}

QJsonObject NotificationRoutes::create(ServerContext &server, const QString &tenant, qint64 userId, const QString &message)
{
    const RecordStore &store = *server.records;
    RecordScope scope;
    scope.tenant = tenant;
    // One clock reading serves as both the scope's time and the stored date.
    scope.now = server.clock.now();
    scope.fixed = {{u"userId"_s, userId}};
    const QJsonObject record = store.create(
        notifications(store), scope,
        {{u"message"_s, message}, {u"date"_s, scope.now.toUTC().toString(Qt::ISODateWithMs)}, {u"wasRead"_s, false}},
        ChangeAuthor());
    const QJsonObject row = publicRow(record);
    // Published after the row is stored, so the event carries its id; without an event hub the row
    // is stored all the same.
    if (server.events)
        server.events->publish(tenant, userId, kNewNotificationEvent, row);
    return row;
}

} // namespace standin
