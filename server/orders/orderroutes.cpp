#include "server/orders/orderroutes.h"

#include "server/orders/ordermilesroutes.h"

#include "server/http/requestcontext.h"
#include "server/http/response.h"
#include "server/http/router.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/listrequest.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"

#include <QJsonArray>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

// The miles by state of one order: [{"unitNumber", "state", "distance"}], in the order stored.
Response iftaList(RequestContext &ctx)
{
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &orders = *store.catalogue().find(u"orders"_s);
    RightsGuard::require(ctx.session, orders, RightsGuard::Action::View);
    const qint64 id = ctx.idParam(u"id"_s);
    RecordAccess::requireRecord(ctx, orders, id);

    RecordScope scope = RecordAccess::scope(ctx);
    scope.fixed = {{u"orderId"_s, id}};
    ListRequest request;
    request.fields = {u"unitNumber"_s, u"state"_s, u"distance"_s};
    request.sort = {{u"id"_s, false}};
    QJsonArray rows;
    for (const QJsonValue &row : store.list(*store.catalogue().find(u"order-ifta"_s), scope, request, false).items) {
        const QJsonObject record = row.toObject();
        rows.append(QJsonObject{{u"unitNumber"_s, record.value(u"unitNumber"_s)},
                                {u"state"_s, record.value(u"state"_s)},
                                {u"distance"_s, record.value(u"distance"_s)}});
    }
    return Response::json(rows);
}

} // namespace

void OrderRoutes::install(Router &router)
{
    router.get(u"order-ifta/:id/list"_s, [](RequestContext &ctx) { return iftaList(ctx); });
    OrderMilesRoutes::install(router);
}

} // namespace standin
