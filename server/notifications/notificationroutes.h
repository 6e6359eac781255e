#pragma once

#include <QJsonObject>
#include <QString>

namespace standin {

class CollectionCatalogue;
class Router;
struct ServerContext;

// The signed-in user's notifications (internal collection "notifications", one
// owner per row), newest first:
//   GET "notifications?page&limit": a page (page from 1, limit 1-100, 10 by default);
//   GET "notifications/unread-count": {"count"};
//   GET "notifications/<id>/read", GET "notifications/read-all": mark read (the
//   client speaks them as GETs). Another user's notification is a 404.
// create() stores one and pushes event 1100 to its owner's streams.
class NotificationRoutes
{
public:
    static void declare(CollectionCatalogue &catalogue);
    static void install(Router &router);
    // {"id", "message", "date", "wasRead"} of the new notification.
    static QJsonObject create(ServerContext &server, const QString &tenant, qint64 userId, const QString &message);
};

} // namespace standin
