#include "server/media/mediaroutes.h"

#include "server/app/servercontext.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/router.h"
#include "server/media/mediastore.h"

#include <QDateTime>
#include <QLocale>

namespace standin {

namespace {

QByteArray httpDate(qint64 secondsSinceEpoch)
{
    return QLocale::c()
        .toString(QDateTime::fromSecsSinceEpoch(secondsSinceEpoch, Qt::UTC), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss"))
        .toLatin1()
        + " GMT";
}

} // namespace

void MediaRoutes::install(Router &router)
{
    for (const QString &kind : {QStringLiteral("file"), QStringLiteral("photo"), QStringLiteral("photoThumb")}) {
        router.get(QStringLiteral("*record/") + kind, [kind](RequestContext &ctx) { return serve(ctx, kind); });
    }
}

Response MediaRoutes::serve(RequestContext &ctx, const QString &kind)
{
    const QString record = ctx.param(QStringLiteral("record"));
    const std::optional<MediaStore::Item> item = ctx.server.media->get(ctx.session.tenant, record, kind);
    if (!item)
        throw ApiError(404, QStringLiteral("There is no %1 for %2.").arg(kind, record));

    const QByteArray etag = '"' + QByteArray::number(item->updated) + '-' + QByteArray::number(item->data.size())
                            + '"';
    Response response;
    if (ctx.request.header("If-None-Match") == etag) {
        response = Response::empty(304);
    } else {
        response = Response::raw(item->data, item->contentType.toUtf8());
        response.setHeader("Content-Disposition", Response::contentDisposition(item->fileName, kind != "file"));
    }
    response.setHeader("ETag", etag);
    response.setHeader("Last-Modified", httpDate(item->updated));
    response.setHeader("Cache-Control", "private, max-age=86400");
    return response;
}

} // namespace standin
