/*
 * Serves a tenant's chat: channels, their members, messages and attached files, kept in SQL
 * tables, with the file bytes in the media store. Handlers that take a channel id first go through
 * requireMember, which settles tenant and membership; the SQL after it mostly filters by channel
 * or row id alone, so that call must stay first. User members are stored by sign-in account, while
 * clients send and receive users record ids, so ids are translated on the way in and out. Changes
 * to channels and members, and new messages, are written first and then announced to the members'
 * event streams. The demo seed and postAsDriver share the same storing helpers but run without a
 * session.
 */
#include "server/chat/chatroutes.h"

#include "server/app/servercontext.h"
#include "server/attachments/attachmentroutes.h"
#include "server/catalogue/staffusers.h"
#include "server/events/eventhub.h"
#include "server/filters/storedtime.h"
#include "server/http/apierror.h"
#include "server/http/multipartpart.h"
#include "server/http/requestcontext.h"
#include "server/http/router.h"
#include "server/media/mediaroutes.h"
#include "server/media/mediastore.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordscope.h"
#include "server/records/recordstore.h"
#include "server/seed/demoseed.h"
#include "server/session/userstore.h"
#include "server/storage/database.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QMimeDatabase>
#include <QSet>

#include <algorithm>
#include <optional>

namespace standin {

namespace {

// These two texts are what a client sends as "type" and what chat_channels.type holds. Changing
// one would leave stored rows that existingDirectChannel no longer finds.
const QString kDirect = QStringLiteral("DM");
const QString kGroup = QStringLiteral("Channel");
// Side of the square a thumbnail is fitted into with its proportions kept: 1600 x 800 becomes 160
// x 80. Smaller pictures are enlarged to it as well.
constexpr int kThumbnailSize = 160;
// Counted in QString's UTF-16 units after trimming, so a character outside the basic plane counts
// as two.
constexpr qint64 kMaxNameLength = 255;

// One chat_members row. A row passes partyName before it is inserted, so one of userId and
// driverId is positive and the other is 0.
struct Member
{
    // Key of the membership itself, the ":mid" of the member route; neither a user's nor a
    // driver's id.
    qint64 id = 0;
    // Sign-in account, 0 for a driver. It must pass through clientUserId before it goes to a
    // client.
    qint64 userId = 0;
    qint64 driverId = 0;
    // Copied when the member joins; nothing here refreshes it when the user or driver is renamed
    // later.
    QString name;
    // Highest message id this member has read. Messages above it count as unread unless he wrote
    // them himself.
    qint64 lastReadId = 0;
};

// Who a new member is: a user (by his sign-in account, which his event stream
// goes by) or a driver of the tenant. The client names users by their users
// records: clientUserId and memberParty turn one into the other.
struct Party
{
    qint64 userId = 0;
    qint64 driverId = 0;

    // Both ids must match, so user 5 and driver 5 stay different members. The duplicate checks in
    // createChannel and addMember rest on this.
    bool operator==(const Party &other) const { return userId == other.userId && driverId == other.driverId; }
};

// Time comes from the server's clock object, so whatever drives that clock also drives the chat.
// The resulting text is what the date columns hold and what listChannels sorts by.
QString now(const ServerContext &server)
{
    return StoredTime::dateTimeText(server.clock.now());
}

// A NULL column reads as an empty text and goes out as JSON null, as "modifiedDate" does for a
// message that was never edited.
QJsonValue dateValue(const QVariant &stored)
{
    const QString text = stored.toString();
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

// Members come in the order of their ids. The list is a snapshot: callers that delete rows read it
// beforehand, callers that add rows read it again afterwards.
QList<Member> membersOf(const ServerContext &server, qint64 channelId)
{
    QList<Member> members;
    // The column order must match the field order of Member, because the rows are turned into
    // members by position.
    for (const QVariantList &row : server.database->rows(
             QStringLiteral("SELECT id, user_id, driver_id, name, last_read_id FROM chat_members"
                            " WHERE channel_id = ? ORDER BY id"),
             {channelId}))
        members.append({row.at(0).toLongLong(), row.at(1).toLongLong(), row.at(2).toLongLong(), row.at(3).toString(),
                        row.at(4).toLongLong()});
    return members;
}

// An unknown account gives an empty name. Trimming drops the joining space when the first or last
// name is empty.
QString userName(const ServerContext &server, qint64 userId)
{
    const std::optional<UserStore::User> user = server.users->findById(userId);
    return user ? (user->firstName + u' ' + user->lastName).trimmed() : QString();
}

// A user of the tenant, or a driver record of the tenant; 400 for anybody else.
QString partyName(const ServerContext &server, const QString &tenant, const Party &party)
{
    // Exactly one of the two ids must be set; a party with both or neither falls through to the
    // 400 at the end.
    if (party.userId > 0 && party.driverId == 0) {
        // Membership is checked before the name is looked up, because findById takes no tenant and
        // would name an account of another company.
        if (!server.users->membership(party.userId, tenant))
            throw ApiError(400, QStringLiteral("There is no user %1 in this company.").arg(party.userId));
        return userName(server, party.userId);
    }
    if (party.driverId > 0 && party.userId == 0) {
        const CollectionSchema *drivers = CollectionCatalogue::instance().find(QStringLiteral("drivers"));
        RecordScope scope;
        scope.tenant = tenant;
        // The read is scoped to the tenant. A catalogue without a "drivers" collection ends in the
        // same 400 as an unknown driver instead of dereferencing a null schema.
        const std::optional<QJsonObject> driver =
            drivers ? server.records->read(*drivers, scope, party.driverId) : std::nullopt;
        if (!driver)
            throw ApiError(400, QStringLiteral("There is no driver %1 in this company.").arg(party.driverId));
        return (driver->value(QStringLiteral("firstName")).toString() + u' '
                + driver->value(QStringLiteral("lastName")).toString())
            .trimmed();
    }
    throw ApiError(400, QStringLiteral("A member names one \"userId\" or one \"driverId\"."));
}

// The id the client knows the user of `account` by; 0 stays 0 (a driver's member).
qint64 clientUserId(const ServerContext &server, const QString &tenant, qint64 account)
{
    // The 0 of a driver's member is answered here, without a lookup in the users records.
    return account > 0 ? StaffUsers::userOf(*server.records, tenant, account) : 0;
}

// Reads the ids just as the client sent them; a missing or null key becomes 0. Whether exactly one
// is set is left to partyName, and "userId" is still a users record id here, not an account.
Party partyOf(const QJsonObject &object)
{
    const auto id = [&object](const QString &key) -> qint64 {
        const QJsonValue value = object.value(key);
        if (value.isUndefined() || value.isNull())
            return 0;
        // Anything that is not a number turns into -1 and fails the range test.
        const double number = value.toDouble(-1);
        // The upper bound is 2^53 - 1, up to which a double holds every whole number exactly. The
        // range tests must come before the cast, since converting a double outside qint64's range
        // is undefined. 3.5 casts to 3, differs and is refused; the text "7" is refused for not
        // being a number.
        if (!value.isDouble() || number < 1 || number > 9007199254740991.0 || number != qint64(number))
            throw ApiError(400, QStringLiteral("\"%1\" must be a positive whole number.").arg(key));
        return qint64(number);
    };
    return {id(QStringLiteral("userId")), id(QStringLiteral("driverId"))};
}

// A member as the client names him, his "userId" his users record's id.
Party memberParty(const ServerContext &server, const QString &tenant, const QJsonObject &object)
{
    Party party = partyOf(object);
    // Only the user id is translated. A driver id, or a party with both ids or none, passes on
    // unchanged for partyName to judge.
    if (party.userId > 0) {
        const qint64 account = StaffUsers::accountOf(*server.records, tenant, party.userId);
        // The account must exist and belong to this tenant; the error repeats the id the client
        // sent, not the account.
        if (account <= 0 || !server.users->membership(account, tenant))
            throw ApiError(400, QStringLiteral("There is no user %1 in this company.").arg(party.userId));
        party.userId = account;
    }
    return party;
}

// The tenant of the channel; 404 when it is not one of the caller's tenant.
void requireChannel(const ServerContext &server, const QString &tenant, qint64 channelId)
{
    const QVariant found =
        server.database->scalar(QStringLiteral("SELECT tenant_id FROM chat_channels WHERE id = ?"), {channelId});
    // A missing channel and another tenant's channel give the same 404, so the answer does not
    // reveal that the id exists elsewhere.
    if (!found.isValid() || found.toString() != tenant)
        throw ApiError(404, QStringLiteral("There is no chat channel %1.").arg(channelId));
}

// The caller's membership of the channel; 404 for another tenant's or a missing
// channel, 403 when the caller is not a member.
Member requireMember(RequestContext &ctx, qint64 channelId)
{
    // The tenant check comes first, so the 403 below is reached only for channels of the caller's
    // own tenant.
    requireChannel(ctx.server, ctx.session.tenant, channelId);
    for (const Member &member : membersOf(ctx.server, channelId)) {
        // The session holds the sign-in account, which is also what the member rows hold, so no
        // translation is needed.
        if (member.userId == ctx.session.userId)
            return member;
    }
    throw ApiError(403, QStringLiteral("You are not a member of this chat channel."));
}

// Sends one event to each distinct user account among the members; drivers have no account and are
// skipped. The default exceptUserId of 0 leaves nobody out, because only accounts above 0 are
// considered.
void publishToUsers(ServerContext &server, const QString &tenant, const QList<Member> &members, int action,
                    const QJsonObject &data, qint64 exceptUserId = 0)
{
    // Without an event hub the stored change stands and simply goes unannounced.
    if (!server.events)
        return;
    // An account that occurs in several member rows still gets a single event.
    QSet<qint64> reached;
    for (const Member &member : members) {
        if (member.userId > 0 && member.userId != exceptUserId && !reached.contains(member.userId)) {
            reached.insert(member.userId);
            server.events->publish(tenant, member.userId, action, data);
        }
    }
}

// Carries just the channel's id, not its new state. The caller picks the list: members after an
// addition or a rename, members before a removal or deletion, so that those who lose the channel
// hear of it.
void channelsChanged(ServerContext &server, const QString &tenant, const QList<Member> &members, qint64 channelId)
{
    publishToUsers(server, tenant, members, ChatRoutes::ChannelsChangedAction,
                   QJsonObject{{QStringLiteral("chatChannelId"), channelId}});
}

// Key of a file in the media store, for example "chat/channels/7/media/12". storeMessage,
// deleteChannel and serveMedia must all build it here, or stored files could no longer be found or
// removed.
QString mediaRecord(qint64 channelId, qint64 fileId)
{
    return QStringLiteral("chat/channels/%1/media/%2").arg(channelId).arg(fileId);
}

// Expects a row selected with kMessageColumns, as it reads by position. The author's ids and name
// come from the message row, where they were copied on posting, so the "member" block needs no
// chat_members row and keeps the name of that time.
QJsonObject messageJson(const ServerContext &server, const QString &tenant, const QVariantList &row)
{
    // id, channel_id, member_id, user_id, driver_id, member_name, type, body, created, modified
    const qint64 id = row.at(0).toLongLong();
    // One more query runs for each message; a message without files gets an empty array, not null.
    QJsonArray media;
    for (const QVariantList &file : server.database->rows(
             QStringLiteral("SELECT id, file_name FROM chat_media WHERE message_id = ? ORDER BY id"), {id}))
        media.append(QJsonObject{{QStringLiteral("id"), file.at(0).toLongLong()},
                                 {QStringLiteral("fileName"), file.at(1).toString()}});
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("chatChannelId"), row.at(1).toLongLong()},
        {QStringLiteral("member"),
         QJsonObject{{QStringLiteral("id"), row.at(2).toLongLong()},
                     {QStringLiteral("userId"), clientUserId(server, tenant, row.at(3).toLongLong())},
                     {QStringLiteral("driverId"), row.at(4).toLongLong()},
                     {QStringLiteral("name"), row.at(5).toString()}}},
        {QStringLiteral("type"), row.at(6).toString()},
        {QStringLiteral("body"), row.at(7).toString()},
        {QStringLiteral("createdDate"), dateValue(row.at(8))},
        {QStringLiteral("modifiedDate"), dateValue(row.at(9))},
        {QStringLiteral("media"), media},
    };
}

// messageJson depends on this column order. Callers append their own WHERE clause to it.
const QString kMessageColumns = QStringLiteral(
    "SELECT id, channel_id, member_id, user_id, driver_id, member_name, type, body, created, modified"
    " FROM chat_messages");

// Both ids must match, so a message id from another channel finds nothing. The tenant only serves
// to translate the author's id; callers have to check the channel against the tenant beforehand.
std::optional<QJsonObject> message(const ServerContext &server, const QString &tenant, qint64 channelId,
                                   qint64 messageId)
{
    const std::optional<QVariantList> row =
        server.database->row(kMessageColumns + QStringLiteral(" WHERE id = ? AND channel_id = ?"), {messageId, channelId});
    if (!row)
        return std::nullopt;
    return messageJson(server, tenant, *row);
}

// A channel as the viewing user (his sign-in account) sees it.
QJsonObject channelJson(const ServerContext &server, const QString &tenant, qint64 channelId, qint64 viewerUserId)
{
    // The query does not filter by tenant: callers pass a channel they have already checked,
    // listed or created.
    const std::optional<QVariantList> channel = server.database->row(
        QStringLiteral("SELECT id, type, name, created, last_activity FROM chat_channels WHERE id = ?"), {channelId});
    if (!channel)
        return {};
    const QList<Member> members = membersOf(server, channelId);
    // Stays 0 when the viewer has no member row, which makes all messages of others unread for
    // him.
    qint64 lastReadId = 0;
    QJsonArray memberArray;
    for (const Member &member : members) {
        // Drivers' rows have userId 0, so without the second test a viewer of 0 would take over a
        // driver's read mark.
        if (member.userId == viewerUserId && viewerUserId > 0)
            lastReadId = member.lastReadId;
        memberArray.append(QJsonObject{{QStringLiteral("id"), member.id},
                                       {QStringLiteral("userId"), clientUserId(server, tenant, member.userId)},
                                       {QStringLiteral("driverId"), member.driverId},
                                       {QStringLiteral("name"), member.name}});
    }
    // Ids stand in for time here: the highest id is the latest message, the same order that
    // listMessages and the read marks use.
    const std::optional<QVariantList> last = server.database->row(
        kMessageColumns + QStringLiteral(" WHERE channel_id = ? ORDER BY id DESC LIMIT 1"), {channelId});
    // Counts messages above the read mark that others wrote. With the mark at 12 and driver
    // messages 13 and 14 the result is 2. The user_id test matters for someone who was removed and
    // added again: his new row starts without a read mark, yet his own old messages stay out of
    // the count.
    const qint64 unread = server.database
                              ->scalar(QStringLiteral("SELECT COUNT(*) FROM chat_messages"
                                                      " WHERE channel_id = ? AND id > ? AND user_id <> ?"),
                                       {channelId, lastReadId, viewerUserId})
                              .toLongLong();
    QJsonValue lastMessage(QJsonValue::Null);
    if (last) {
        // The channel list carries a short form of the message, without its author and files. An
        // empty channel has null here.
        QJsonObject object = messageJson(server, tenant, *last);
        object.remove(QStringLiteral("member"));
        object.remove(QStringLiteral("media"));
        lastMessage = object;
    }
    return {
        {QStringLiteral("id"), channel->at(0).toLongLong()},
        {QStringLiteral("type"), channel->at(1).toString()},
        {QStringLiteral("name"), channel->at(2).toString()},
        {QStringLiteral("createdDate"), dateValue(channel->at(3))},
        {QStringLiteral("lastActivity"), dateValue(channel->at(4))},
        {QStringLiteral("lastReadMessageId"), lastReadId},
        {QStringLiteral("unreadMessagesCount"), unread},
        {QStringLiteral("lastMessage"), lastMessage},
        {QStringLiteral("members"), memberArray},
    };
}

// The name is looked up before the insert, and partyName throws for a party outside the tenant, so
// such a row is never written.
qint64 insertMember(const ServerContext &server, const QString &tenant, qint64 channelId, const Party &party)
{
    const QString name = partyName(server, tenant, party);
    server.database->exec(QStringLiteral("INSERT INTO chat_members (channel_id, user_id, driver_id, name)"
                                         " VALUES (?, ?, ?, ?)"),
                          {channelId, party.userId, party.driverId, name});
    // This is the id of the connection's latest insert, so no other insert may come between the
    // two statements.
    return server.database->scalar(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
}

// The DM of the tenant whose members are exactly these two, or 0.
qint64 existingDirectChannel(const ServerContext &server, const QString &tenant, const QList<Party> &pair)
{
    // Goes through the tenant's direct channels oldest first, so the lowest id wins if several
    // match.
    for (const QVariantList &row : server.database->rows(
             QStringLiteral("SELECT id FROM chat_channels WHERE tenant_id = ? AND type = ? ORDER BY id"),
             {tenant, kDirect})) {
        const qint64 id = row.at(0).toLongLong();
        const QList<Member> members = membersOf(server, id);
        // A direct channel that lost a member no longer counts as this pair's, and asking for the
        // pair again makes a new one.
        if (members.size() != 2)
            continue;
        const Party first{members.at(0).userId, members.at(0).driverId};
        const Party second{members.at(1).userId, members.at(1).driverId};
        // The pair is matched in either order, since the one who asks comes first in it and may
        // have joined as the second. The pair must hold exactly two parties.
        if ((first == pair.at(0) && second == pair.at(1)) || (first == pair.at(1) && second == pair.at(0)))
            return id;
    }
    return 0;
}

// Writes the channel and its member rows in one transaction and returns the channel's id. It
// neither drops duplicate parties nor looks for an existing direct channel nor announces anything;
// createChannel does all three around it.
qint64 createChannelRows(ServerContext &server, const QString &tenant, const QString &type, const QString &name,
                         const QList<Party> &parties)
{
    qint64 channelId = 0;
    server.database->transaction([&] {
        const QString created = now(server);
        // Creation also counts as the first activity, so a channel without messages sorts by its
        // creation time.
        server.database->exec(QStringLiteral("INSERT INTO chat_channels (tenant_id, type, name, created, last_activity)"
                                             " VALUES (?, ?, ?, ?, ?)"),
                              {tenant, type, name, created, created});
        channelId = server.database->scalar(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
        for (const Party &party : parties)
            insertMember(server, tenant, channelId, party);
    });
    return channelId;
}

// A received file held in memory until storeMessage writes it.
struct Upload
{
    // Stored with the message, and also a hint for detecting the content type.
    QString fileName;
    QByteArray data;
};

// Gives a JPEG, or an empty array for data that is not a readable image or has too many pixels.
// Empty is no error: storeMessage then just stores no thumbnail.
QByteArray thumbnailOf(const QByteArray &data)
{
    QBuffer source;
    source.setData(data);
    source.open(QIODevice::ReadOnly);
    QImageReader reader(&source);
    // Applies the orientation recorded in the picture, so a photo taken sideways gets an upright
    // thumbnail.
    reader.setAutoTransform(true);
    // The size is asked for before decoding, so a small file that claims huge dimensions is turned
    // away before memory is spent on its pixels.
    const QSize size = reader.size();
    // 12,000 x 8,000 is 96 million pixels and passes; 12,000 x 9,000 is 108 million and does not.
    // The cast to qint64 keeps the product from overflowing int, as 50,000 x 50,000 would. A
    // format that cannot tell its size up front gets no thumbnail.
    if (!size.isValid() || qint64(size.width()) * size.height() > 100'000'000)
        return {};
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    QByteArray thumbnail;
    QBuffer out(&thumbnail);
    out.open(QIODevice::WriteOnly);
    image.scaled(kThumbnailSize, kThumbnailSize, Qt::KeepAspectRatio, Qt::SmoothTransformation).save(&out, "JPEG", 85);
    return thumbnail;
}

// Stores a message of `author` with its files; the channel's activity moves
// to now and the author has read what he wrote. Announced as 1120 to the other
// user members unless `announce` is false (the demo seed). Returns the message.
QJsonObject storeMessage(ServerContext &server, const QString &tenant, qint64 channelId, const Member &author,
                         const QString &body, const QList<Upload> &files, bool announce = true)
{
    qint64 messageId = 0;
    // Taken once, so the message's creation time and the channel's last activity are the same
    // text.
    const QString created = now(server);
    server.database->transaction([&] {
        server.database->exec(
            QStringLiteral("INSERT INTO chat_messages (channel_id, member_id, user_id, driver_id, member_name, type,"
                           " body, created) VALUES (?, ?, ?, ?, ?, 'Text', ?, ?)"),
            {channelId, author.id, author.userId, author.driverId, author.name, body, created});
        messageId = server.database->scalar(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
        for (const Upload &file : files) {
            server.database->exec(QStringLiteral("INSERT INTO chat_media (message_id, file_name) VALUES (?, ?)"),
                                  {messageId, file.fileName});
            // The media store's key contains this id, so the chat_media row has to be inserted
            // before the bytes can be stored.
            const qint64 fileId = server.database->scalar(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
            MediaStore::Item item;
            item.fileName = file.fileName;
            // The type is worked out from the file's name and bytes; the type an uploader declared
            // is not used.
            item.contentType = QMimeDatabase().mimeTypeForFileNameAndData(file.fileName, file.data).name();
            item.data = file.data;
            item.updated = server.clock.nowSeconds();
            server.media->put(tenant, mediaRecord(channelId, fileId), QStringLiteral("file"), item);
            const QByteArray thumbnail = thumbnailOf(file.data);
            // The same item is reused with name, type and data replaced, and keeps its time. Files
            // that are not images have no "fileThumb" entry at all.
            if (!thumbnail.isEmpty()) {
                item.fileName = QStringLiteral("thumb.jpg");
                item.contentType = QStringLiteral("image/jpeg");
                item.data = thumbnail;
                server.media->put(tenant, mediaRecord(channelId, fileId), QStringLiteral("fileThumb"), item);
            }
        }
        server.database->exec(QStringLiteral("UPDATE chat_channels SET last_activity = ? WHERE id = ?"),
                              {created, channelId});
        // The new message has the highest id, so posting also marks everything earlier in the
        // channel as read for the author.
        server.database->exec(QStringLiteral("UPDATE chat_members SET last_read_id = ? WHERE id = ?"),
                              {messageId, author.id});
    });
    // Read back from the database so that the answer and the event have the same form as a listed
    // message. It can be dereferenced because the row was just stored in this channel.
    const QJsonObject stored = *message(server, tenant, channelId, messageId);
    // Runs after the transaction, so nobody is told of a message that is not stored yet. A driver
    // author has userId 0, which excludes no one: all user members are told.
    if (announce)
        publishToUsers(server, tenant, membersOf(server, channelId), ChatRoutes::NewMessageAction,
                   QJsonObject{{QStringLiteral("message"), stored}}, author.userId);
    return stored;
}

// A missing or null name gives an empty one, so a rename without "name" clears the channel's name.
// The length is checked after trimming, so surrounding blanks do not count.
QString channelName(const QJsonObject &body)
{
    const QJsonValue value = body.value(QStringLiteral("name"));
    if (!value.isUndefined() && !value.isNull() && !value.isString())
        throw ApiError(400, QStringLiteral("\"name\" must be a text."));
    const QString name = value.toString().trimmed();
    if (name.size() > kMaxNameLength)
        throw ApiError(400, QStringLiteral("\"name\" may hold at most %1 characters.").arg(kMaxNameLength));
    return name;
}

} // namespace

// The placeholder names must match those the handlers pass to idParam. ":mid" is a member's id
// under "members" and a message's id under "messages".
void ChatRoutes::install(Router &router)
{
    router.get(QStringLiteral("chat/channels"), &ChatRoutes::listChannels);
    router.post(QStringLiteral("chat/channels"), &ChatRoutes::createChannel);
    router.put(QStringLiteral("chat/channels/:id"), &ChatRoutes::renameChannel);
    router.del(QStringLiteral("chat/channels/:id"), &ChatRoutes::deleteChannel);
    router.post(QStringLiteral("chat/channels/:id/members"), &ChatRoutes::addMember);
    router.del(QStringLiteral("chat/channels/:id/members/:mid"), &ChatRoutes::removeMember);
    router.get(QStringLiteral("chat/channels/:id/messages"), &ChatRoutes::listMessages);
    router.post(QStringLiteral("chat/channels/:id/messages"), &ChatRoutes::postMessage);
    router.put(QStringLiteral("chat/channels/:id/messages/:mid"), &ChatRoutes::editMessage);
    router.get(QStringLiteral("chat/channels/:id/messages/:mid/read"), &ChatRoutes::markRead);
    // serveMedia takes an extra flag, so the two media routes bind it through lambdas.
    router.get(QStringLiteral("chat/channels/:id/media/:fid/file"),
               [](RequestContext &ctx) { return serveMedia(ctx, false); });
    router.get(QStringLiteral("chat/channels/:id/media/:fid/fileThumb"),
               [](RequestContext &ctx) { return serveMedia(ctx, true); });
}

Response ChatRoutes::listChannels(RequestContext &ctx)
{
    QJsonArray channels;
    // DISTINCT keeps a channel from appearing twice if the caller has two member rows in it.
    // Channels with the same activity time are ordered by id, newest first, which keeps the list
    // stable.
    for (const QVariantList &row : ctx.server.database->rows(
             QStringLiteral("SELECT DISTINCT c.id FROM chat_channels c JOIN chat_members m ON m.channel_id = c.id"
                            " WHERE c.tenant_id = ? AND m.user_id = ? ORDER BY c.last_activity DESC, c.id DESC"),
             {ctx.session.tenant, ctx.session.userId}))
        channels.append(channelJson(ctx.server, ctx.session.tenant, row.at(0).toLongLong(), ctx.session.userId));
    return Response::json(channels);
}

Response ChatRoutes::createChannel(RequestContext &ctx)
{
    const QJsonObject body = ctx.jsonObject();
    const QString type = body.value(QStringLiteral("type")).toString();
    if (type != kDirect && type != kGroup)
        throw ApiError(400, QStringLiteral("\"type\" must be \"DM\" or \"Channel\"."));
    const QString name = channelName(body);
    if (!body.value(QStringLiteral("members")).isArray())
        throw ApiError(400, QStringLiteral("\"members\" must be an array of members."));

    // The caller comes first and is thus a member of what he creates. If he also names himself,
    // the translated account equals this entry and is dropped: account 7 naming himself and driver
    // 3 leaves {7, 0} and {0, 3}, a valid pair for a direct channel.
    QList<Party> parties{{ctx.session.userId, 0}};
    // An entry that is not an object reads as an empty one, becomes a party without ids and is
    // refused by the check below.
    for (const QJsonValue &value : body.value(QStringLiteral("members")).toArray()) {
        const Party party = memberParty(ctx.server, ctx.session.tenant, value.toObject());
        if (!parties.contains(party))
            parties.append(party);
    }
    // Called only for its exceptions: every party is checked before an existing channel is looked
    // up or a row is written.
    for (const Party &party : std::as_const(parties))
        partyName(ctx.server, ctx.session.tenant, party);
    if (type == kDirect) {
        if (parties.size() != 2)
            throw ApiError(400, QStringLiteral("A direct channel joins you and one other member."));
        // Asking for a direct channel that already exists returns it unchanged, without an event,
        // and ignores the name that was sent.
        if (const qint64 existing = existingDirectChannel(ctx.server, ctx.session.tenant, parties))
            return Response::json(channelJson(ctx.server, ctx.session.tenant, existing, ctx.session.userId));
    }
    const qint64 channelId = createChannelRows(ctx.server, ctx.session.tenant, type, name, parties);
    channelsChanged(ctx.server, ctx.session.tenant, membersOf(ctx.server, channelId), channelId);
    return Response::json(channelJson(ctx.server, ctx.session.tenant, channelId, ctx.session.userId));
}

// Any member may rename, whatever the channel's type. The last activity is left alone, so a rename
// does not move the channel up the list.
Response ChatRoutes::renameChannel(RequestContext &ctx)
{
    const qint64 channelId = ctx.idParam(QStringLiteral("id"));
    requireMember(ctx, channelId);
    const QString name = channelName(ctx.jsonObject());
    ctx.server.database->exec(QStringLiteral("UPDATE chat_channels SET name = ? WHERE id = ?"), {name, channelId});
    channelsChanged(ctx.server, ctx.session.tenant, membersOf(ctx.server, channelId), channelId);
    return Response::json(channelJson(ctx.server, ctx.session.tenant, channelId, ctx.session.userId));
}

Response ChatRoutes::deleteChannel(RequestContext &ctx)
{
    const qint64 channelId = ctx.idParam(QStringLiteral("id"));
    requireMember(ctx, channelId);
    // Members and file ids must be read before the channel goes: the first are needed for the
    // announcement, the second for the media keys.
    const QList<Member> members = membersOf(ctx.server, channelId);
    const QList<QVariantList> files = ctx.server.database->rows(
        QStringLiteral("SELECT f.id FROM chat_media f JOIN chat_messages m ON m.id = f.message_id"
                       " WHERE m.channel_id = ?"),
        {channelId});
    ctx.server.database->transaction([&] {
        ctx.server.database->exec(QStringLiteral("DELETE FROM chat_channels WHERE id = ?"), {channelId});
        // Both entries are removed for each file, although "fileThumb" exists only for images.
        for (const QVariantList &file : files) {
            const QString record = mediaRecord(channelId, file.at(0).toLongLong());
            ctx.server.media->remove(ctx.session.tenant, record, QStringLiteral("file"));
            ctx.server.media->remove(ctx.session.tenant, record, QStringLiteral("fileThumb"));
        }
    });
    channelsChanged(ctx.server, ctx.session.tenant, members, channelId);
    return Response::empty();
}

Response ChatRoutes::addMember(RequestContext &ctx)
{
    const qint64 channelId = ctx.idParam(QStringLiteral("id"));
    requireMember(ctx, channelId);
    const Party party = memberParty(ctx.server, ctx.session.tenant, ctx.jsonObject());
    // Adding someone who is already in the channel succeeds without a new row or an event, so a
    // repeated request does no harm.
    for (const Member &member : membersOf(ctx.server, channelId)) {
        if (Party{member.userId, member.driverId} == party)
            return Response::json(channelJson(ctx.server, ctx.session.tenant, channelId, ctx.session.userId));
    }
    insertMember(ctx.server, ctx.session.tenant, channelId, party);
    // The list is read again after the insert, so the new member is told as well.
    channelsChanged(ctx.server, ctx.session.tenant, membersOf(ctx.server, channelId), channelId);
    return Response::json(channelJson(ctx.server, ctx.session.tenant, channelId, ctx.session.userId));
}

// Any member may remove any other, or himself.
Response ChatRoutes::removeMember(RequestContext &ctx)
{
    const qint64 channelId = ctx.idParam(QStringLiteral("id"));
    requireMember(ctx, channelId);
    const qint64 memberId = ctx.idParam(QStringLiteral("mid"));
    const QList<Member> before = membersOf(ctx.server, channelId);
    // The DELETE below goes by the member's id alone, so this check is what keeps it from removing
    // a member of another channel.
    if (std::none_of(before.cbegin(), before.cend(), [memberId](const Member &m) { return m.id == memberId; }))
        throw ApiError(404, QStringLiteral("There is no member %1 in this chat channel.").arg(memberId));
    ctx.server.database->exec(QStringLiteral("DELETE FROM chat_members WHERE id = ?"), {memberId});
    // The removed member learns it as well.
    channelsChanged(ctx.server, ctx.session.tenant, before, channelId);
    return Response::empty();
}

Response ChatRoutes::listMessages(RequestContext &ctx)
{
    const qint64 channelId = ctx.idParam(QStringLiteral("id"));
    requireMember(ctx, channelId);
    const QUrlQuery query = ctx.request.query();
    // A missing parameter takes the fallback, while one that is present but 0, negative or not a
    // number is a 400.
    const auto number = [&query](const QString &key, qint64 fallback) {
        if (!query.hasQueryItem(key))
            return fallback;
        bool ok = false;
        const qint64 value = query.queryItemValue(key).toLongLong(&ok);
        if (!ok || value < 1)
            throw ApiError(400, QStringLiteral("\"%1\" must be a positive whole number.").arg(key));
        return value;
    };
    const qint64 page = number(QStringLiteral("page"), 1);
    // A larger limit is cut to 1000 rather than refused.
    const qint64 limit = std::min<qint64>(number(QStringLiteral("limit"), 20), 1000);
    // Keeps (page - 1) * limit within qint64. Such a page lies far beyond any stored message, so
    // an empty list is the right answer for it.
    if (page > (std::numeric_limits<qint64>::max() / limit))
        return Response::json(QJsonArray());
    QJsonArray messages;
    // Newest first: page 3 with a limit of 20 skips 40 messages and returns the next 20. Messages
    // posted between two requests shift the pages.
    for (const QVariantList &row : ctx.server.database->rows(
             kMessageColumns + QStringLiteral(" WHERE channel_id = ? ORDER BY id DESC LIMIT ? OFFSET ?"),
             {channelId, limit, (page - 1) * limit}))
        messages.append(messageJson(ctx.server, ctx.session.tenant, row));
    return Response::json(messages);
}

Response ChatRoutes::postMessage(RequestContext &ctx)
{
    const qint64 channelId = ctx.idParam(QStringLiteral("id"));
    const Member author = requireMember(ctx, channelId);
    QString body;
    QList<Upload> files;
    // A form can bring files with an optional text; any other content type is read as JSON, which
    // has to contain a "body" text.
    if (ctx.request.mediaType() == "multipart/form-data") {
        for (const MultipartPart &part : ctx.multipartParts()) {
            if (part.isFile()) {
                // Checked for each file, not for their sum, and before anything is stored, so one
                // oversized file refuses the whole message. A file of exactly the maximum size
                // passes.
                if (part.data.size() > AttachmentRoutes::MaxFileBytes)
                    throw ApiError(413, QStringLiteral("File size must be less than 25 Mb!"));
                files.append({AttachmentRoutes::bareFileName(part.fileName), part.data});
            } else if (part.name == "body") {
                body = QString::fromUtf8(part.data);
            }
        }
    } else {
        const QJsonValue value = ctx.jsonObject().value(QStringLiteral("body"));
        if (!value.isString())
            throw ApiError(400, QStringLiteral("\"body\" must be a text."));
        body = value.toString();
    }
    // Trimming is for this test only; the text is stored with its blanks. A message with files may
    // have an empty text.
    if (body.trimmed().isEmpty() && files.isEmpty())
        throw ApiError(400, QStringLiteral("A message needs a text or a file."));
    return Response::json(storeMessage(ctx.server, ctx.session.tenant, channelId, author, body, files));
}

Response ChatRoutes::editMessage(RequestContext &ctx)
{
    const qint64 channelId = ctx.idParam(QStringLiteral("id"));
    const Member caller = requireMember(ctx, channelId);
    const qint64 messageId = ctx.idParam(QStringLiteral("mid"));
    const std::optional<QJsonObject> stored = message(ctx.server, ctx.session.tenant, channelId, messageId);
    if (!stored)
        throw ApiError(404, QStringLiteral("There is no message %1 in this chat channel.").arg(messageId));
    // The stored message is already in client form, so the caller's account is translated too
    // before the two are compared. Comparing with the account itself would mix two kinds of id.
    if (stored->value(QStringLiteral("member")).toObject().value(QStringLiteral("userId")).toInteger()
        != clientUserId(ctx.server, ctx.session.tenant, caller.userId))
        throw ApiError(403, QStringLiteral("Only its author may change a message."));
    const QJsonValue value = ctx.jsonObject().value(QStringLiteral("body"));
    if (!value.isString())
        throw ApiError(400, QStringLiteral("\"body\" must be a text."));
    // Only the text and the modified time change. The channel's last activity stays, so an edit
    // does not move it up the list.
    ctx.server.database->exec(QStringLiteral("UPDATE chat_messages SET body = ?, modified = ? WHERE id = ?"),
                              {value.toString(), now(ctx.server), messageId});
    return Response::json(*message(ctx.server, ctx.session.tenant, channelId, messageId));
}

Response ChatRoutes::markRead(RequestContext &ctx)
{
    const qint64 channelId = ctx.idParam(QStringLiteral("id"));
    const Member caller = requireMember(ctx, channelId);
    const qint64 messageId = ctx.idParam(QStringLiteral("mid"));
    // The message has to exist in this channel; otherwise an invented high id would hide messages
    // that are still to come.
    if (!message(ctx.server, ctx.session.tenant, channelId, messageId))
        throw ApiError(404, QStringLiteral("There is no message %1 in this chat channel.").arg(messageId));
    // MAX with two arguments picks the larger value, so the mark only moves forward: with 15
    // stored, a late request for 12 leaves 15.
    ctx.server.database->exec(QStringLiteral("UPDATE chat_members SET last_read_id = MAX(last_read_id, ?) WHERE id = ?"),
                              {messageId, caller.id});
    return Response::json(QJsonObject{{QStringLiteral("id"), messageId}});
}

Response ChatRoutes::serveMedia(RequestContext &ctx, bool thumbnail)
{
    const qint64 channelId = ctx.idParam(QStringLiteral("id"));
    requireMember(ctx, channelId);
    const qint64 fileId = ctx.idParam(QStringLiteral("fid"));
    // Joins the file to its message to prove that it belongs to this channel. Being a member of
    // one channel thus gives no access to a file id from another.
    const QVariant found = ctx.server.database->scalar(
        QStringLiteral("SELECT f.id FROM chat_media f JOIN chat_messages m ON m.id = f.message_id"
                       " WHERE f.id = ? AND m.channel_id = ?"),
        {fileId, channelId});
    if (!found.isValid())
        throw ApiError(404, QStringLiteral("There is no file %1 in this chat channel.").arg(fileId));
    // The route has no "record" placeholder, so the key is put into the parameters for
    // MediaRoutes::serve. It must equal the one storeMessage used.
    ctx.params.insert(QStringLiteral("record"), mediaRecord(channelId, fileId));
    return MediaRoutes::serve(ctx, thumbnail ? QStringLiteral("fileThumb") : QStringLiteral("file"));
}

// Posts for a driver without a request or session, so it makes the tenant and membership checks
// itself. The message is stored and announced like any other and reaches all user members, since
// its author has no account.
QJsonObject ChatRoutes::postAsDriver(ServerContext &server, const QString &tenant, qint64 channelId, qint64 driverId,
                                     const QString &body)
{
    requireChannel(server, tenant, channelId);
    const QList<Member> members = membersOf(server, channelId);
    const auto author = std::find_if(members.cbegin(), members.cend(), [driverId](const Member &member) {
        // User members have driverId 0, so without the second test a driverId of 0 would post in
        // the name of the first user.
        return member.driverId == driverId && driverId > 0;
    });
    if (author == members.cend())
        throw ApiError(400, QStringLiteral("Driver %1 is not a member of chat channel %2.").arg(driverId).arg(channelId));
    if (body.trimmed().isEmpty())
        throw ApiError(400, QStringLiteral("A message needs a text or a file."));
    return storeMessage(server, tenant, channelId, *author, body, {});
}

namespace {

// A 120 x 80 picture: a blue sky over a grey yard.
QByteArray demoPicture()
{
    QImage image(120, 80, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        // The top 50 rows are sky, whose blue falls from 230 to 181; the 30 rows below are one
        // grey.
        const QRgb colour = y < 50 ? qRgb(120, 170, 230 - y) : qRgb(150, 150, 150);
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, colour);
    }
    return DemoSeed::png(image);
}

// A 2 x 2 animation of two frames (Qt writes no GIF, so the bytes are spelled out).
QByteArray demoAnimation()
{
    static const unsigned char gif[] = {
        0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x02, 0x00, 0x02, 0x00, 0x80, 0x00, 0x00, 0x0d, 0x98, 0xda, 0xff, 0xff,
        0xff, 0x21, 0xff, 0x0b, 0x4e, 0x45, 0x54, 0x53, 0x43, 0x41, 0x50, 0x45, 0x32, 0x2e, 0x30, 0x03, 0x01, 0x00,
        0x00, 0x00, 0x21, 0xf9, 0x04, 0x00, 0x32, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x02,
        0x00, 0x00, 0x02, 0x02, 0x84, 0x51, 0x00, 0x21, 0xf9, 0x04, 0x00, 0x32, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00,
        0x00, 0x00, 0x02, 0x00, 0x02, 0x00, 0x00, 0x02, 0x03, 0x0c, 0x10, 0x05, 0x00, 0x3b};
    // The size is passed explicitly because the data contains zero bytes, at which a text
    // constructor would stop.
    return QByteArray(reinterpret_cast<const char *>(gif), sizeof gif);
}

} // namespace

// Fills a tenant with demo chats and announces nothing. Drivers 1, 2 and 3 and the given users
// must already exist in the tenant, or partyName throws. It does not look for channels from an
// earlier run, so a second call adds another set.
void ChatRoutes::seedDemo(ServerContext &server, const QString &tenant, const QList<qint64> &userIds)
{
    if (userIds.isEmpty())
        return;
    const auto directWith = [&](qint64 userId, qint64 driverId) {
        return createChannelRows(server, tenant, kDirect, QString(), {{userId, 0}, {0, driverId}});
    };
    // Posts as the driver's member row in that channel; a driver who is not a member says nothing.
    const auto driverSays = [&](qint64 channelId, qint64 driverId, const QString &body) {
        for (const Member &member : membersOf(server, channelId)) {
            if (member.driverId == driverId)
                storeMessage(server, tenant, channelId, member, body, {}, false);
        }
    };
    // Each user gets three direct channels, the last without messages. Two users make six, plus
    // the two group channels below. As drivers wrote everything, a user starts with 2, 1 and 0
    // unread in his direct channels and 3 in "Dispatch team".
    for (const qint64 userId : userIds) {
        const qint64 first = directWith(userId, 1);
        driverSays(first, 1, QStringLiteral("Loaded at the shipper, leaving now."));
        driverSays(first, 1, QStringLiteral("ETA 4 pm at the consignee."));
        const qint64 second = directWith(userId, 2);
        driverSays(second, 2, QStringLiteral("Stuck in traffic near Joliet."));
        directWith(userId, 3);
    }
    QList<Party> everybody;
    for (const qint64 userId : userIds)
        everybody.append({userId, 0});
    const qint64 group =
        createChannelRows(server, tenant, kGroup, QStringLiteral("Dispatch team"), everybody + QList<Party>{{0, 1}, {0, 2}});
    driverSays(group, 2, QStringLiteral("Who takes the Memphis load tomorrow?"));
    // A driver's files of each kind: a picture, an animation, a document and a text.
    for (const Member &member : membersOf(server, group)) {
        if (member.driverId != 1)
            continue;
        storeMessage(server, tenant, group, member, QStringLiteral("Photos of the seal and the bill of lading."),
                     {{QStringLiteral("seal.png"), demoPicture()}, {QStringLiteral("dock.gif"), demoAnimation()}},
                     false);
        storeMessage(server, tenant, group, member, QStringLiteral("The signed bill of lading and my notes."),
                     {{QStringLiteral("bill-of-lading.pdf"), DemoSeed::onePagePdf("Bill of lading")},
                      {QStringLiteral("notes.txt"), QByteArrayLiteral("Seal 448812, 22 pallets, no damage.\n")}},
                     false);
    }
    // A group channel with neither name nor messages, so the demo also covers an empty "name" and
    // a null "lastMessage".
    createChannelRows(server, tenant, kGroup, QString(), everybody + QList<Party>{{0, 3}});
}

} // namespace standin
