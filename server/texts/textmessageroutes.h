#pragma once

#include "server/http/response.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace standin {

class RequestContext;
class Router;
struct ServerContext;

// A text-message gateway of our own over the records of "text-messages":
//   "text-messages/driver-groups" (GET: one row per member {"id" (the group),
//   "name", "driverName", "phoneNumber"}, a group's rows consecutive),
//   "text-messages/unread-count?source=drivers|driver-groups" (GET: {"phoneNumber",
//   "count"} of unread incoming texts), "text-messages/messages" (GET by
//   "driverId" or "groupId", newest first; "oldest" with the "smallestDate" and
//   "biggestDate" bounds; reading marks the incoming texts read), "send/sms"
//   (POST one number) and "send/smsBulk" (POST, a job of the queue "sms" with one
//   progress step per number). Numbers must be E.164; with the tenant's texts off
//   every route answers 409. Sending and conversations need "send_sms".
class TextMessageRoutes
{
public:
    static void install(Router &router);

    // An incoming text from `from` (a driver's number) to `to`: the test
    // control's way to make unread texts.
    static QJsonObject receive(ServerContext &server, const QString &tenant, const QString &from, const QString &to,
                               const QString &body);
    // The demo texts: conversations with drivers 1 to 3 (the third with unread
    // texts) and with the first driver group, which gets drivers 1 to 3.
    static void seedDemo(ServerContext &server, const QString &tenant, qint64 userId);

    static bool isE164(const QString &number);
    // A caller holding "send_sms" may read the driver contacts without the
    // drivers' own view right.
    static bool maySend(const RequestContext &ctx);
    // The demo's phone texts ("(312) 555-3220") as E.164 ("+13125553220").
    static QString toE164(const QString &number);

private:
    static Response driverGroups(RequestContext &ctx);
    static Response unreadCount(RequestContext &ctx);
    static Response messages(RequestContext &ctx);
    static Response sendOne(RequestContext &ctx);
    static Response sendBulk(RequestContext &ctx);
};

} // namespace standin
