#pragma once

#include "server/http/response.h"

#include <QJsonObject>
#include <QList>
#include <QString>

namespace standin {

class RequestContext;
class Router;
struct ServerContext;

// The chat of a tenant: direct ("DM") and group ("Channel") channels whose
// members are users or drivers, their messages with media and a read mark per
// member.
//   "chat/channels" (GET the caller's channels, POST a new one; a DM for a pair
//   that has one answers that channel), "chat/channels/<id>" (PUT the name,
//   DELETE), "chat/channels/<id>/members" (POST), ".../members/<mid>" (DELETE),
//   "chat/channels/<id>/messages" (GET newest first by "page" and "limit";
//   POST as JSON or multipart), ".../messages/<mid>" (PUT the body, the author
//   only), ".../messages/<mid>/read" (GET), "chat/channels/<id>/media/<fid>/file"
//   and ".../fileThumb" (images only).
// Only members see or change a channel (403 otherwise). Changes of a channel
// go to its user members' own streams as event 1121; a new message as 1120
// {"message": {...}}, not to its sender.
class ChatRoutes
{
public:
    static constexpr int NewMessageAction = 1120;
    static constexpr int ChannelsChangedAction = 1121;

    static void install(Router &router);

    // A message written by a driver member (drivers do not sign in here): the
    // test control's and the demo's way to drive unread counts and 1120.
    static QJsonObject postAsDriver(ServerContext &server, const QString &tenant, qint64 channelId, qint64 driverId,
                                    const QString &body);
    // The demo chat of a tenant for each of `userIds`: DMs with drivers 1 to 3,
    // one named group, one channel without a name, unread messages.
    static void seedDemo(ServerContext &server, const QString &tenant, const QList<qint64> &userIds);

private:
    static Response listChannels(RequestContext &ctx);
    static Response createChannel(RequestContext &ctx);
    static Response renameChannel(RequestContext &ctx);
    static Response deleteChannel(RequestContext &ctx);
    static Response addMember(RequestContext &ctx);
    static Response removeMember(RequestContext &ctx);
    static Response listMessages(RequestContext &ctx);
    static Response postMessage(RequestContext &ctx);
    static Response editMessage(RequestContext &ctx);
    static Response markRead(RequestContext &ctx);
    static Response serveMedia(RequestContext &ctx, bool thumbnail);
};

} // namespace standin
