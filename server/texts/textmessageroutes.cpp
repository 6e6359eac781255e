/*
 * Keeps a company's text conversations with its drivers as records in the store, so a sent or
 * received text is one created record and no state is held here between calls. The handlers check
 * rights first, then read or write through a scope that sets aside the caller's own view limits. A
 * record's driver id and group id decide which conversation it belongs to: a group id makes it a
 * group text, and a driver id alone makes it a driver text. Single sends are stored within the
 * call, while group sends run as a cancellable job that stores at its end. Incoming texts start
 * unread and turn read when their conversation is listed.
 */
#include "server/texts/textmessageroutes.h"

#include "server/app/servercontext.h"
#include "server/filters/storedtime.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/router.h"
#include "server/jobs/jobcontext.h"
#include "server/jobs/jobmanager.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/listrequest.h"
#include "server/records/recordaccess.h"
#include "server/records/recordscope.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"
#include "server/session/userstore.h"

#include <QMap>
#include <QSet>
#include <QRegularExpression>

#include <algorithm>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace standin {
namespace {

const QString kMessages = u"text-messages"_s;
const QString kQueue = u"sms"_s;
// These two values are stored in the records and compared when counting unread texts and choosing
// names, so a changed value would no longer match texts already stored.
const QString kInbound = u"inbound"_s;
const QString kOutbound = u"outbound"_s;
// The company's texting number at the gateway.
const QString kGatewayNumber = u"+13125550100"_s;
// The newest page of a conversation, and each older page.
constexpr int kPageSize = 20;
// One number of a group send takes this long, so a dispatcher can watch it and cancel.
constexpr int kBulkStepMs = 150;
// Charged per receiving number: a group text to 3 numbers is stored with a price of 0.0237.
constexpr double kPricePerText = 0.0079;

// Ids arrive as JSON numbers or as strings. A missing value, or a string that is no number, gives
// 0, which the callers take as "no such record".
qint64 idOf(const QJsonValue &value)
{
    return value.isString() ? value.toString().toLongLong() : value.toInteger();
}

QString driverName(const QJsonObject &driver)
{
    const QString full = driver.value(u"driverFullName"_s).toString().trimmed();
    if (!full.isEmpty())
        return full;
    // The outer trim removes the joining space when only one of the two names is filled.
    return (driver.value(u"firstName"_s).toString() + u' ' + driver.value(u"lastName"_s).toString()).trimmed();
}

RecordStore &storeOf(ServerContext &server)
{
    // A store that is not open becomes a 503 answer here, so callers can use the reference without
    // a check of their own.
    if (!server.records)
        throw ApiError(503, u"The record store is not open."_s);
    return *server.records;
}

// The path must name a collection of the catalogue, because the result of the lookup is
// dereferenced directly.
const CollectionSchema &schemaOf(RecordStore &store, const QString &path)
{
    return *store.catalogue().find(path);
}

// What the gateway reads: every record of the tenant, whatever the caller's own views.
RecordScope gatewayScope(RequestContext &ctx)
{
    // Starts from the caller's scope so that the tenant stays set; only the limits on what this
    // user may view are emptied.
    RecordScope scope = RecordAccess::scope(ctx);
    scope.holds = {};
    scope.mayView = {};
    return scope;
}

// For work without a request, such as an incoming text or the demo data, where there is no session
// to take a scope from.
RecordScope tenantScope(const QString &tenant)
{
    RecordScope scope;
    scope.tenant = tenant;
    return scope;
}

QList<QJsonObject> all(RecordStore &store, const RecordScope &scope, const QString &path)
{
    ListRequest request;
    // The callers use only the items, so the total is not asked for.
    request.skipCount = true;
    request.sort = {{u"id"_s, false}};
    QList<QJsonObject> records;
    for (const QJsonValue &value : store.list(schemaOf(store, path), scope, request, false).items)
        records.append(value.toObject());
    return records;
}

// The active drivers (of `among` when given), by id, with the fields the texts
// use: their numbers, names and groups.
QList<QJsonObject> activeDrivers(RecordStore &store, const RecordScope &scope,
                                 const std::optional<QList<qint64>> &among = std::nullopt)
{
    // "active" has to stay in this list although no answer shows it: the filter below takes a
    // driver without the field as active, so leaving it out would let inactive drivers through.
    const QStringList fields{u"id"_s, u"active"_s, u"phoneNumber"_s, u"driverGroupId"_s, u"driverFullName"_s,
                             u"firstName"_s, u"lastName"_s};
    QList<QJsonObject> drivers;
    // No list and an empty list differ: without one the drivers are listed, while an empty list
    // still goes through the read by key and must not widen to the fleet.
    if (among) {
        drivers = store.readByKey(schemaOf(store, u"drivers"_s), scope, u"id"_s, *among, fields);
    } else {
        ListRequest request;
        request.skipCount = true;
        request.sort = {{u"id"_s, false}};
        request.fields = fields;
        for (const QJsonValue &value : store.list(schemaOf(store, u"drivers"_s), scope, request, false).items)
            drivers.append(value.toObject());
    }
    // Only an explicit false drops a driver; a record that lacks the field counts as active.
    drivers.removeIf([](const QJsonObject &driver) { return !driver.value(u"active"_s).toBool(true); });
    return drivers;
}

// A driver group together with the drivers a text to it would reach. A driver may be a member of
// several groups and is then copied into each.
struct Group
{
    qint64 id = 0;
    QString name;
    QList<QJsonObject> members; // with a phone number, by driver id
};

// The driver groups by id, each with the drivers it holds (own group or linked).
QList<Group> groupsOf(RecordStore &store, const RecordScope &scope)
{
    QList<Group> groups;
    // Maps a group id to its position in the list, since positions stay valid while the list grows
    // and pointers to its entries would not.
    QHash<qint64, qsizetype> at;
    for (const QJsonObject &group : all(store, scope, u"driver-groups"_s)) {
        at.insert(idOf(group.value(u"id"_s)), groups.size());
        groups.append({idOf(group.value(u"id"_s)), group.value(u"name"_s).toString(), {}});
    }
    if (groups.isEmpty())
        return groups;
    // The drivers of the groups, never the whole fleet: those whose own group is
    // one of them and those linked to one, through the group's end of the links.
    const QList<qint64> groupIds = at.keys();
    const CollectionCatalogue::Link *link = store.catalogue().findLink(u"drivers"_s, u"driver-groups"_s);
    // A set, because a driver can be found both by own group and by link and should be read once.
    QSet<qint64> memberIds;
    for (const QJsonObject &driver :
         store.readByKey(schemaOf(store, u"drivers"_s), scope, u"driverGroupId"_s, groupIds, {u"id"_s}))
        memberIds.insert(idOf(driver.value(u"id"_s)));
    if (link) {
        // The catalogue's link runs from drivers to groups. Flipping the direction on a copy lets
        // the same link be asked from the group ids for their drivers; the catalogue's own entry
        // stays as it is.
        CollectionCatalogue::Link back = *link;
        back.reversed = !link->reversed;
        for (const QList<qint64> &linked : store.linkedIds(scope.tenant, back, groupIds))
            memberIds.unite(QSet<qint64>(linked.cbegin(), linked.cend()));
    }
    QList<QJsonObject> drivers = activeDrivers(store, scope, memberIds.values());
    // A driver without a number cannot be texted, so a group made up only of such drivers ends
    // with no members but stays in the list.
    drivers.removeIf([](const QJsonObject &driver) { return driver.value(u"phoneNumber"_s).toString().isEmpty(); });
    // Now the link is followed in its usual direction, to learn which groups each driver found
    // belongs to. Without a link in the catalogue, only the drivers' own groups count.
    const QHash<qint64, QList<qint64>> linkedGroups =
        link ? store.linkedIds(scope.tenant, *link, QList<qint64>(memberIds.cbegin(), memberIds.cend()))
             : QHash<qint64, QList<qint64>>();
    for (const QJsonObject &driver : std::as_const(drivers)) {
        const qint64 driverId = idOf(driver.value(u"id"_s));
        // Own group first, then the linked ones without repeats: a driver with own group 3 and
        // links to 3 and 5 gets 3 and 5, and so appears once in each.
        QList<qint64> ids;
        if (const qint64 own = idOf(driver.value(u"driverGroupId"_s)); own > 0)
            ids.append(own);
        for (const qint64 linked : linkedGroups.value(driverId)) {
            if (!ids.contains(linked))
                ids.append(linked);
        }
        for (const qint64 id : std::as_const(ids)) {
            // A driver may also be linked to a group that was not listed; such an id has no
            // position and is passed over.
            if (const auto found = at.constFind(id); found != at.cend())
                groups[*found].members.append(driver);
        }
    }
    return groups;
}

// Gate for reading and sending texts: the user needs the right, and the company must have texting
// turned on. An unknown tenant, or a server without a user store, is answered like a company with
// texting off.
void requireTexts(RequestContext &ctx)
{
    RightsGuard::requireKey(ctx.session, u"send_sms"_s, u"send or read text messages"_s);
    const auto tenant = ctx.server.users ? ctx.server.users->tenant(ctx.session.tenant) : std::nullopt;
    if (!tenant || !tenant->smsEnabled)
        throw ApiError(409, u"Text messages are turned off for this company."_s);
}

QString userName(RecordStore &store, const RecordScope &scope, qint64 userId)
{
    // Texts without a sending user have no user id, which reads as 0 and gives an empty name
    // without a lookup.
    if (userId <= 0)
        return {};
    // Texts carry the account id of the session, so the user is looked up by "accountId" and not
    // by the record's "id".
    const QList<QJsonObject> users = store.readByKey(schemaOf(store, u"users"_s), scope, u"accountId"_s, {userId}, {u"name"_s});
    return users.isEmpty() ? QString() : users.first().value(u"name"_s).toString();
}

// Stored times are read in UTC. A text whose time cannot be read gives nothing, and the
// conversation listing then leaves it out because it could not be placed in order.
std::optional<QDateTime> createdOf(const QJsonObject &record)
{
    return StoredTime::parseDateTime(record.value(u"dateCreated"_s).toString(), QTimeZone::utc());
}

// Reads the receivers in the order given, dropping repeats, so a number named twice is texted and
// priced once. One invalid entry refuses the whole send before anything is stored.
QStringList numbersOf(const QJsonObject &body)
{
    const QJsonValue to = body.value(u"to"_s);
    if (!to.isArray() || to.toArray().isEmpty())
        throw ApiError(400, u"\"to\" must be an array of phone numbers."_s);
    QStringList numbers;
    for (const QJsonValue &value : to.toArray()) {
        const QString number = value.toString();
        // An entry that is not a string reads as empty and fails the pattern too. The error quotes
        // at most 40 characters of a wrong number, which keeps the answer short.
        if (!TextMessageRoutes::isE164(number))
            throw ApiError(400, u"Invalid phone number %1"_s.arg(value.isString() ? number.left(40) : u"(not a text)"_s));
        if (!numbers.contains(number))
            numbers.append(number);
    }
    return numbers;
}

// Refuses a text of nothing but white space, yet returns an accepted text untrimmed, just as it
// was typed.
QString bodyOf(const QJsonObject &body)
{
    const QString text = body.value(u"body"_s).toString();
    if (text.trimmed().isEmpty())
        throw ApiError(400, u"The text to send is empty."_s);
    return text;
}

// Stores one sent text and answers it as the sender reads it.
QJsonObject storeSent(RequestContext &ctx, const QStringList &numbers, const QString &text, qint64 driverId,
                      qint64 groupId)
{
    RecordStore &store = storeOf(ctx.server);
    const RecordScope scope = gatewayScope(ctx);
    // One reading of the clock serves all four dates, so they cannot differ within a record.
    const QString now = StoredTime::dateTimeText(ctx.server.clock.now());
    // A group send is a single record whose receiver field joins the numbers, not one record per
    // number.
    const QString receiver = numbers.join(u", "_s);
    QJsonObject values{{u"dateUserCreated"_s, now}, {u"dateCreated"_s, now}, {u"dateUpdated"_s, now},
                       {u"dateSent"_s, now}, {u"sender"_s, kGatewayNumber}, {u"receiver"_s, receiver},
                       {u"status"_s, u"sent"_s}, {u"body"_s, text}, {u"userId"_s, ctx.session.userId},
                       {u"apiVersion"_s, u"v1"_s}, {u"direction"_s, kOutbound}, {u"errorCode"_s, QString()},
                       {u"errorMessage"_s, QString()}, {u"price"_s, kPricePerText * double(numbers.size())},
                       {u"priceUnit"_s, u"USD"_s}, {u"isRead"_s, true}};
    // Ids of 0 are left out instead of stored; the listing reads a missing id back as 0, so both
    // ends agree on what "none" looks like.
    if (driverId > 0)
        values.insert(u"driverId"_s, driverId);
    if (groupId > 0)
        values.insert(u"groupId"_s, groupId);
    const QJsonObject stored = store.create(schemaOf(store, kMessages), scope, values, RecordAccess::author(ctx));
    // The id and creation date come from the stored record, so the sender sees the values a later
    // listing will show.
    return {{u"id"_s, idOf(stored.value(u"id"_s))}, {u"name"_s, userName(store, scope, ctx.session.userId)},
            {u"from"_s, kGatewayNumber}, {u"to"_s, receiver}, {u"body"_s, text},
            {u"dateCreated"_s, stored.value(u"dateCreated"_s)}};
}

// Finds the active driver to whom a number belongs, or 0. The comparison is by exact text, so a
// number stored as "(312) 555-0111" does not match "+13125550111"; if drivers share a number, the
// first one listed wins.
qint64 driverWithNumber(RecordStore &store, const RecordScope &scope, const QString &number)
{
    for (const QJsonObject &driver : activeDrivers(store, scope)) {
        if (driver.value(u"phoneNumber"_s).toString() == number)
            return idOf(driver.value(u"id"_s));
    }
    return 0;
}

} // namespace

bool TextMessageRoutes::isE164(const QString &number)
{
    // A plus and then 2 to 15 digits, the first of them not 0. The pattern is static so that it is
    // built once and not for each number.
    static const QRegularExpression kE164(u"^\\+[1-9][0-9]{1,14}$"_s);
    return kE164.match(number).hasMatch();
}

// Tests the right alone and answers false instead of throwing. It does not look at whether the
// company has texting turned on.
bool TextMessageRoutes::maySend(const RequestContext &ctx)
{
    return RightsGuard::holds(ctx.session, u"send_sms"_s);
}

// Keeps the digits and puts a plus in front: "(312) 555-0111" becomes "+13125550111". Only a
// number of exactly 10 digits gets the leading 1; "555-0111" becomes "+5550111". Text without
// digits gives an empty string, and the result is not checked against isE164.
QString TextMessageRoutes::toE164(const QString &number)
{
    QString digits;
    for (const QChar c : number) {
        if (c.isDigit())
            digits.append(c);
    }
    if (digits.size() == 10)
        digits.prepend(u'1');
    return digits.isEmpty() ? QString() : u'+' + digits;
}

Response TextMessageRoutes::driverGroups(RequestContext &ctx)
{
    // Either right is enough: a user who may send texts passes at once, and others need the right
    // to view drivers.
    if (!maySend(ctx))
        RightsGuard::requireKey(ctx.session, u"drivers_view"_s, u"list the driver groups"_s);
    QJsonArray rows;
    for (const Group &group : groupsOf(storeOf(ctx.server), gatewayScope(ctx))) {
        // One row per member, so a driver in two groups appears twice and a group without members
        // does not appear.
        for (const QJsonObject &member : group.members) {
            rows.append(QJsonObject{{u"id"_s, group.id}, {u"name"_s, group.name}, {u"driverName"_s, driverName(member)},
                                    {u"phoneNumber"_s, member.value(u"phoneNumber"_s).toString()}});
        }
    }
    return Response::json(rows);
}

Response TextMessageRoutes::unreadCount(RequestContext &ctx)
{
    requireTexts(ctx);
    const QString source = ctx.request.query().queryItemValue(u"source"_s, QUrl::FullyDecoded);
    if (source != u"drivers"_s && source != u"driver-groups"_s)
        throw ApiError(400, u"\"source\" must be \"drivers\" or \"driver-groups\"."_s);
    // Counts by sending number, not by driver, so texts from unknown numbers count too. The map
    // keeps the rows in order of number.
    QMap<QString, int> counts;
    for (const QJsonObject &record : all(storeOf(ctx.server), gatewayScope(ctx), kMessages)) {
        if (record.value(u"direction"_s).toString() == kInbound && !record.value(u"isRead"_s).toBool())
            ++counts[record.value(u"sender"_s).toString()];
    }
    QJsonArray rows;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        rows.append(QJsonObject{{u"phoneNumber"_s, it.key()}, {u"count"_s, it.value()}});
    return Response::json(rows);
}

Response TextMessageRoutes::messages(RequestContext &ctx)
{
    requireTexts(ctx);
    const QUrlQuery query = ctx.request.query();
    // A missing item gives 0, while one that is present must be a positive id. After this, 0 can
    // only mean that the item was not named.
    const auto idItem = [&query](const QString &name) -> qint64 {
        if (!query.hasQueryItem(name))
            return 0;
        bool ok = false;
        const qint64 id = query.queryItemValue(name, QUrl::FullyDecoded).toLongLong(&ok);
        if (!ok || id <= 0)
            throw ApiError(400, u"\"%1\" must be a record id."_s.arg(name));
        return id;
    };
    const qint64 driverId = idItem(u"driverId"_s);
    const qint64 groupId = idItem(u"groupId"_s);
    // The two tests are equal when both ids are named or neither is; exactly one has to be.
    if ((driverId > 0) == (groupId > 0))
        throw ApiError(400, u"Name either \"driverId\" or \"groupId\"."_s);
    const QString oldestText = query.queryItemValue(u"oldest"_s, QUrl::FullyDecoded);
    if (!oldestText.isEmpty() && oldestText != u"true"_s && oldestText != u"false"_s)
        throw ApiError(400, u"\"oldest\" must be \"true\" or \"false\"."_s);
    const bool oldest = oldestText == u"true"_s;
    // Dates in the query are read with the company's time zone, whereas stored dates are read in
    // UTC. The comparisons further down are between moments, so the two can be mixed.
    const QTimeZone zone = RecordAccess::companyZone(ctx);
    const auto bound = [&query, &zone](const QString &name) -> std::optional<QDateTime> {
        if (!query.hasQueryItem(name))
            return std::nullopt;
        const std::optional<QDateTime> date = StoredTime::parseDateTime(query.queryItemValue(name, QUrl::FullyDecoded), zone);
        if (!date)
            throw ApiError(400, u"\"%1\" must be a date and time."_s.arg(name));
        return date;
    };
    const std::optional<QDateTime> smallest = bound(u"smallestDate"_s);
    const std::optional<QDateTime> biggest = bound(u"biggestDate"_s);

    RecordStore &store = storeOf(ctx.server);
    const RecordScope scope = gatewayScope(ctx);
    QList<QPair<QDateTime, QJsonObject>> listed;
    // The conversation's own texts, through the group's or the driver's index.
    for (const QJsonObject &record : store.readByKey(schemaOf(store, kMessages), scope,
                                                     groupId > 0 ? u"groupId"_s : u"driverId"_s,
                                                     {groupId > 0 ? groupId : driverId})) {
        // A text with a group id belongs to the group's conversation even if it also carries a
        // driver id, so the driver's conversation takes only texts without a group.
        const bool ours = groupId > 0 ? idOf(record.value(u"groupId"_s)) == groupId
                                      : idOf(record.value(u"driverId"_s)) == driverId
                                            && idOf(record.value(u"groupId"_s)) == 0;
        const std::optional<QDateTime> created = createdOf(record);
        if (ours && created)
            listed.append({*created, record});
    }
    // Newest first, and for equal times the higher id first. The page cut below depends on this
    // order, since it simply stops after enough rows.
    std::stable_sort(listed.begin(), listed.end(), [](const auto &a, const auto &b) {
        return a.first != b.first ? a.first > b.first : idOf(a.second.value(u"id"_s)) > idOf(b.second.value(u"id"_s));
    });
    // Reading the conversation reads its incoming texts.
    const CollectionSchema &schema = schemaOf(store, kMessages);
    // Runs over the whole conversation before any page is cut, so texts outside the returned page
    // become read as well.
    for (const auto &entry : std::as_const(listed)) {
        if (entry.second.value(u"direction"_s).toString() == kInbound && !entry.second.value(u"isRead"_s).toBool())
            store.update(schema, scope, idOf(entry.second.value(u"id"_s)), {{u"isRead"_s, true}}, RecordAccess::author(ctx));
    }
    QSet<qint64> senders;
    for (const auto &entry : std::as_const(listed))
        senders.insert(idOf(entry.second.value(u"driverId"_s)));
    QHash<qint64, QString> names;
    // Names are read in one go for the drivers in the conversation. Only active drivers are found,
    // so an incoming text from an inactive one is listed with an empty name.
    for (const QJsonObject &driver : activeDrivers(store, scope, senders.values()))
        names.insert(idOf(driver.value(u"id"_s)), driverName(driver));
    QJsonArray rows;
    for (const auto &[created, record] : std::as_const(listed)) {
        // Both bounds are exclusive, so the text a client already holds is not sent again. With 50
        // texts one minute apart, the first call gives 50 to 31; "oldest=true" with the time of
        // text 31 as "smallestDate" skips down to 30 and gives 30 to 11. "biggestDate" without
        // "oldest" gives everything newer than that time.
        if (oldest && smallest && created >= *smallest)
            continue;
        if (!oldest && biggest && created <= *biggest)
            continue;
        // Newer messages come all at once; a first or older page has its size.
        if ((oldest || !biggest) && rows.size() >= kPageSize)
            break;
        const bool inbound = record.value(u"direction"_s).toString() == kInbound;
        const QString name = inbound ? names.value(idOf(record.value(u"driverId"_s)))
                                     : userName(store, scope, idOf(record.value(u"userId"_s)));
        rows.append(QJsonObject{{u"ID"_s, idOf(record.value(u"id"_s))}, {u"From"_s, record.value(u"sender"_s)},
                                {u"To"_s, record.value(u"receiver"_s)}, {u"Name"_s, name},
                                {u"Body"_s, record.value(u"body"_s)}, {u"DateCreated"_s, record.value(u"dateCreated"_s)}});
    }
    return Response::json(rows);
}

Response TextMessageRoutes::sendOne(RequestContext &ctx)
{
    requireTexts(ctx);
    const QJsonObject body = ctx.jsonObject();
    const QStringList numbers = numbersOf(body);
    // Repeats are already removed, so the same number given twice still counts as one.
    if (numbers.size() != 1)
        throw ApiError(400, u"\"send/sms\" sends to one number; use \"send/smsBulk\" for more."_s);
    const QString text = bodyOf(body);
    // A number that belongs to no active driver gives 0, and the text is then stored without a
    // driver.
    const qint64 driverId = driverWithNumber(storeOf(ctx.server), gatewayScope(ctx), numbers.first());
    return Response::json(storeSent(ctx, numbers, text, driverId, 0));
}

Response TextMessageRoutes::sendBulk(RequestContext &ctx)
{
    requireTexts(ctx);
    const QJsonObject body = ctx.jsonObject();
    const QStringList numbers = numbersOf(body);
    const QString text = bodyOf(body);
    // A send to all of a group's numbers is that group's conversation.
    qint64 groupId = 0;
    for (const Group &group : groupsOf(storeOf(ctx.server), gatewayScope(ctx))) {
        QStringList members;
        for (const QJsonObject &member : group.members)
            members.append(member.value(u"phoneNumber"_s).toString());
        // Drivers can share a phone. The numbers to send to are free of repeats as well, so equal
        // size plus every number being a member means the two sets are the same, in whatever
        // order: members A, B, B match a send to B, A but not one to A alone.
        members.removeDuplicates();
        if (!members.isEmpty() && members.size() == numbers.size()
            && std::all_of(numbers.cbegin(), numbers.cend(), [&members](const QString &n) { return members.contains(n); })) {
            // If several groups have the same numbers, the first one listed gets the conversation.
            groupId = group.id;
            break;
        }
    }
    // The job can still be running after this call has returned its 202, so it works on its own
    // copy of the request context and must not capture the caller's by reference.
    auto shared = std::make_shared<RequestContext>(ctx);
    const QJsonObject reference =
        ctx.server.jobs->start(kQueue, ctx.session, [shared, numbers, text, groupId](JobContext &job) {
            for (qsizetype i = 0; i < numbers.size(); ++i) {
                // Reports the share done before this number: with 3 numbers it shows 0, 33 and 66.
                job.reportProgress(int(i * 100 / numbers.size()));
                // The text is stored only after the loop, so a send cancelled at any step leaves
                // no record, not even for the numbers already counted. Four numbers leave about
                // 600 ms in which to cancel.
                if (!job.waitUnlessCancelled(kBulkStepMs))
                    return Response::message(409, u"The send was cancelled."_s);
            }
            try {
                return Response::json(storeSent(*shared, numbers, text, 0, groupId));
            } catch (const ApiError &error) {
                // A refusal inside the job becomes the job's answer, as the call that started it
                // has already been answered.
                return Response::error(error);
            }
        });
    return Response::json(reference, 202);
}

// Stores a text arriving from outside. There is no session here, so the tenant is passed in and
// the change is recorded under the gateway's name instead of a user's.
QJsonObject TextMessageRoutes::receive(ServerContext &server, const QString &tenant, const QString &from,
                                       const QString &to, const QString &body)
{
    if (!isE164(from) || !isE164(to))
        throw ApiError(400, u"Invalid phone number %1"_s.arg(isE164(from) ? to.left(40) : from.left(40)));
    RecordStore &store = storeOf(server);
    const RecordScope scope = tenantScope(tenant);
    const QString now = StoredTime::dateTimeText(server.clock.now());
    QJsonObject values{{u"dateUserCreated"_s, now}, {u"dateCreated"_s, now}, {u"dateUpdated"_s, now},
                       {u"dateSent"_s, now}, {u"sender"_s, from}, {u"receiver"_s, to}, {u"status"_s, u"received"_s},
                       {u"body"_s, body}, {u"apiVersion"_s, u"v1"_s}, {u"direction"_s, kInbound},
                       {u"price"_s, kPricePerText}, {u"priceUnit"_s, u"USD"_s}, {u"isRead"_s, false}};
    // A sender who matches no active driver is still stored, just without a driver id; the text
    // then shows in the unread counts by its number.
    if (const qint64 driverId = driverWithNumber(store, scope, from))
        values.insert(u"driverId"_s, driverId);
    return store.create(schemaOf(store, kMessages), scope, values, ChangeAuthor{0, u"Text gateway"_s, {}, {}});
}

// Replaces the tenant's texts with a small set of demo conversations. Existing texts are removed
// before the number of drivers is checked, so a tenant with fewer than 3 active drivers ends up
// with none.
void TextMessageRoutes::seedDemo(ServerContext &server, const QString &tenant, qint64 userId)
{
    RecordStore &store = storeOf(server);
    const RecordScope scope = tenantScope(tenant);
    const CollectionSchema &messages = schemaOf(store, kMessages);
    const CollectionSchema &driversSchema = schemaOf(store, u"drivers"_s);
    const ChangeAuthor seeder{0, u"Demo"_s, {}, {}};
    // The drivers' numbers as the phone field stores them.
    QList<QJsonObject> drivers = activeDrivers(store, scope);
    // Texts are matched to drivers by exact number, so the stored numbers must be in the same form
    // first. The local copy is changed along with the record because the texts below take their
    // numbers from it.
    for (QJsonObject &driver : drivers) {
        const QString number = toE164(driver.value(u"phoneNumber"_s).toString());
        if (!number.isEmpty() && number != driver.value(u"phoneNumber"_s).toString()) {
            store.update(driversSchema, scope, idOf(driver.value(u"id"_s)), {{u"phoneNumber"_s, number}}, seeder);
            driver.insert(u"phoneNumber"_s, number);
        }
    }
    for (const QJsonObject &filler : all(store, scope, kMessages))
        store.remove(messages, scope, idOf(filler.value(u"id"_s)), seeder);
    if (drivers.size() < 3)
        return;
    const CollectionCatalogue::Link *link = store.catalogue().findLink(u"drivers"_s, u"driver-groups"_s);
    const QList<QJsonObject> groups = all(store, scope, u"driver-groups"_s);
    qint64 groupId = groups.isEmpty() ? 0 : idOf(groups.first().value(u"id"_s));

    const QDateTime start = server.clock.now().addDays(-1);
    int minute = 0;
    const auto add = [&](qint64 driverId, qint64 group, const QString &number, bool inbound, bool read,
                         const QString &body) {
        // Each text is placed 7 minutes after the one before, starting a day ago: the first at 7
        // minutes, the third at 21. The order of the calls below is therefore the order of the
        // conversation.
        const QString at = StoredTime::dateTimeText(start.addSecs(60 * 7 * ++minute));
        QJsonObject values{{u"dateUserCreated"_s, at}, {u"dateCreated"_s, at}, {u"dateUpdated"_s, at},
                           {u"dateSent"_s, at}, {u"sender"_s, inbound ? number : kGatewayNumber},
                           {u"receiver"_s, inbound ? kGatewayNumber : number},
                           {u"status"_s, inbound ? u"received"_s : u"delivered"_s}, {u"body"_s, body},
                           {u"apiVersion"_s, u"v1"_s}, {u"direction"_s, inbound ? kInbound : kOutbound},
                           {u"errorCode"_s, QString()}, {u"errorMessage"_s, QString()}, {u"price"_s, kPricePerText},
                           {u"priceUnit"_s, u"USD"_s}, {u"isRead"_s, read}};
        if (!inbound)
            values.insert(u"userId"_s, userId);
        if (driverId > 0)
            values.insert(u"driverId"_s, driverId);
        if (group > 0)
            values.insert(u"groupId"_s, group);
        store.create(messages, scope, values, seeder);
    };
    const auto numberOf = [&drivers](int i) { return drivers.at(i).value(u"phoneNumber"_s).toString(); };
    const auto idAt = [&drivers](int i) { return idOf(drivers.at(i).value(u"id"_s)); };
    add(idAt(0), 0, numberOf(0), false, true, u"Pickup at Elkhart moved to 14:00."_s);
    add(idAt(0), 0, numberOf(0), true, true, u"Got it, thanks."_s);
    add(idAt(1), 0, numberOf(1), false, true, u"Please send the signed BOL for 1002."_s);
    add(idAt(1), 0, numberOf(1), true, true, u"Sent it through the app."_s);
    add(idAt(1), 0, numberOf(1), false, true, u"Received, thank you."_s);
    add(idAt(2), 0, numberOf(2), false, true, u"Are you loaded at Toledo?"_s);
    // This text and the next are the only unread ones, so the unread count has something to show:
    // 2 for the third driver's number.
    add(idAt(2), 0, numberOf(2), true, false, u"Loaded, leaving now."_s);
    add(idAt(2), 0, numberOf(2), true, false, u"Traffic on I-80, ETA 18:30."_s);
    if (groupId > 0) {
        QStringList members;
        for (int i = 0; i < 3; ++i) {
            // Linking the three drivers makes them members of the group, so that their numbers are
            // offered for it; if the catalogue has no such link, the group text is still stored.
            if (link)
                store.link(tenant, *link, idAt(i), groupId);
            members.append(numberOf(i));
        }
        // Stored like a real group send: no driver id, one record, and the numbers joined in the
        // receiver field.
        add(0, groupId, members.join(u", "_s), false, true, u"Fuel cards renew on Monday: keep your receipts."_s);
    }
}

// No rights are named at registration; each handler checks them itself as its first step, and a
// new route has to do the same.
void TextMessageRoutes::install(Router &router)
{
    router.get(u"text-messages/driver-groups"_s, driverGroups);
    router.get(u"text-messages/unread-count"_s, unreadCount);
    router.get(u"text-messages/messages"_s, messages);
    router.post(u"send/sms"_s, sendOne);
    router.post(u"send/smsBulk"_s, sendBulk);
}

} // namespace standin
