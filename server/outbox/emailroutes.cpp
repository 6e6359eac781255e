/*
 * Serves the route that sends an e-mail and three short lists of partners to address it to.
 * sendEmail checks the caller's right and the tenant's setting, reads the multipart form, resolves
 * files named by URL through the router's own GET routes, picks the sender and hands the result to
 * the outbox. A failed check throws an ApiError before the outbox is reached, so nothing is sent
 * in part. The short lists and the choice of sender both read whole collections of the session's
 * tenant through one helper.
 */
#include "server/outbox/emailroutes.h"

#include "server/app/servercontext.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/router.h"
#include "server/outbox/outbox.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/listrequest.h"
#include "server/records/recordaccess.h"
#include "server/records/recordscope.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"
#include "server/reports/reportroutes.h"
#include "server/session/userstore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeDatabase>
#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace standin {
namespace {

const QString kSendEmail = u"send_email"_s;
const QStringList kTypes{u"General"_s, u"User"_s, u"Settlements"_s, u"Invoicing"_s};

RecordStore &storeOf(ServerContext &server)
{
    if (!server.records)
        throw ApiError(503, u"The record store is not open."_s);
    return *server.records;
}

// Every record of the tenant's collection, whatever the caller's own views.
QList<QJsonObject> all(RequestContext &ctx, const QString &path)
{
    // The catalogue lookup is dereferenced without a test, so path must name a collection of the
    // catalogue. Ordering by id makes results repeatable: it decides which account senderOf meets
    // first and how partnerList orders equal names.
    RecordStore &store = storeOf(ctx.server);
    RecordScope scope;
    scope.tenant = ctx.session.tenant;
    ListRequest request;
    request.skipCount = true;
    request.sort = {{u"id"_s, false}};
    QList<QJsonObject> records;
    for (const QJsonValue &value : store.list(*store.catalogue().find(path), scope, request, false).items)
        records.append(value.toObject());
    return records;
}

// Ids may be stored as strings or numbers, so "17" and 17 both give 17. A missing or unreadable id
// gives 0.
qint64 idOf(const QJsonValue &value)
{
    return value.isString() ? value.toString().toLongLong() : value.toInteger();
}

bool isAddress(const QString &address)
{
    static const QRegularExpression pattern(
        uR"(^[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?(?:\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)*\.[A-Za-z]{2,}$)"_s);
    return pattern.match(address).hasMatch();
}

// The addresses of a field joined with ","; none is allowed to be blank or malformed.
QString addressList(const QString &field, const QString &text)
{
    if (text.isEmpty())
        return {};
    for (const QString &address : text.split(u',')) {
        if (!isAddress(address))
            throw ApiError(400, u"\"%1\": \"%2\" is not a valid e-mail address."_s.arg(field, address));
    }
    return text;
}

// The file a "urls" entry names, as its own GET answers the caller.
QJsonObject readServerFile(RequestContext &ctx, const Router &router, const QJsonObject &entry,
                           QByteArray *bytes)
{
    // The url is a path relative to the API root, without a leading slash, such as
    // "settlements/12/file" or "orders/5/files/7/file". Ids cannot start with 0, and a query
    // string does not match.
    const QString url = entry.value(u"url"_s).toString();
    const QString name = entry.value(u"name"_s).toString();
    // Only the service's own documents: settlements' and records' stored files.
    static const QRegularExpression documentPath(
        uR"(^(?:settlements/[1-9][0-9]*/file|[a-z][a-z0-9-]*(?:/[a-z][a-z0-9-]*)*/[1-9][0-9]*/files/[1-9][0-9]*/file)$)"_s);
    if (name.isEmpty() || !documentPath.match(url).hasMatch())
        throw ApiError(400, u"\"urls\": \"%1\" is not a file of this service."_s.arg(url));
    // A path of the right shape may still have no route, so the router has the last word and
    // supplies the path parameters.
    const RouteMatch match = router.match("GET", url);
    if (!match.route)
        throw ApiError(400, u"\"urls\": \"%1\" is not a file of this service."_s.arg(url));
    Request request;
    request.method = "GET";
    request.path = u"/api/app/"_s + url;
    request.rawPath = request.path.toUtf8();
    request.target = request.rawPath;
    request.peer = ctx.request.peer;
    RequestContext file(std::move(request), ctx.server);
    file.params = match.params;
    // The handler runs inside this process with the caller's session, so it answers as it would
    // for the caller's own request.
    file.session = ctx.session;
    const Response answer = match.route->handler()(file);
    // A 404 is passed on as 404, and every other status except 200 becomes 403. An ApiError thrown
    // by the handler itself is not caught here and goes out unchanged.
    if (answer.status != 200)
        throw ApiError(answer.status == 404 ? 404 : 403, u"\"urls\": \"%1\" cannot be read."_s.arg(url));
    *bytes = answer.body;
    // Without a type from the handler, the extension of the given name decides, and the file's
    // content is not examined.
    QByteArray type = answer.header("Content-Type");
    if (type.isEmpty())
        type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension).name().toUtf8();
    return {{u"name"_s, name}, {u"size"_s, answer.body.size()}, {u"contentType"_s, QString::fromUtf8(type)},
            {u"url"_s, url}};
}

// The staff user records the caller signs in as.
QList<qint64> ownUserRecords(RequestContext &ctx)
{
    // The session holds the sign-in account's id, while a mail account's userId holds the id of a
    // user record. This list translates one into the other.
    QList<qint64> ids;
    for (const QJsonObject &user : all(ctx, u"users"_s)) {
        if (idOf(user.value(u"accountId"_s)) == ctx.session.userId)
            ids.append(idOf(user.value(u"id"_s)));
    }
    return ids;
}

// A "User" e-mail leaves from the sending user's own account; any other type from
// the company's account of that type (the main company's for companyId 0). Else
// the tenant's default sender.
QString senderOf(RequestContext &ctx, const QString &type, qint64 companyId)
{
    // The user records are looked up only for "User" mail, where companyId plays no part. For
    // other types, idOf reads a missing companyId as 0, so such an account counts as the main
    // company's. If company 3 has no account of the type, the tenant's default is used and not the
    // main company's account.
    const bool personal = type == u"User";
    const QList<qint64> own = personal ? ownUserRecords(ctx) : QList<qint64>();
    for (const QJsonObject &account : all(ctx, u"email-smtp-providers"_s)) {
        if (account.value(u"type"_s).toString() != type || account.value(u"emailFrom"_s).toString().isEmpty())
            continue;
        if (personal ? own.contains(idOf(account.value(u"userId"_s)))
                     : idOf(account.value(u"companyId"_s)) == companyId)
            return account.value(u"emailFrom"_s).toString();
    }
    const std::optional<UserStore::Tenant> tenant = ctx.server.users->tenant(ctx.session.tenant);
    return tenant ? tenant->defaultEmailFrom : QString();
}

Response sendEmail(RequestContext &ctx, const Router &router)
{
    RightsGuard::requireKey(ctx.session, kSendEmail, u"send e-mails"_s);
    const std::optional<UserStore::Tenant> tenant = ctx.server.users->tenant(ctx.session.tenant);
    if (!tenant || !tenant->emailEnabled)
        throw ApiError(409, u"E-mail is not enabled for this company."_s);
    QHash<QByteArray, QByteArray> fields;
    QJsonArray attachments;
    // File parts become attachment entries with name, size and type, whatever their field is
    // called. Other parts are collected by name, and a repeated name keeps its last value.
    for (const MultipartPart &part : ctx.multipartParts()) {
        if (part.isFile()) {
            attachments.append(QJsonObject{{u"name"_s, part.fileName},
                                           {u"size"_s, part.data.size()},
                                           {u"contentType"_s, QString::fromUtf8(part.contentType)}});
        } else {
            fields.insert(part.name, part.data);
        }
    }
    // A field that was not sent reads as empty text, which is why the checks that must tell absent
    // from empty ask fields.contains instead.
    const auto text = [&fields](const char *key) { return QString::fromUtf8(fields.value(key)); };
    Outbox::Email email;
    email.to = addressList(u"to"_s, text("to"));
    email.cc = addressList(u"cc"_s, text("cc"));
    email.bcc = addressList(u"bcc"_s, text("bcc"));
    // One address in any of the three fields is enough, so a mail with only a bcc is accepted.
    if (email.to.isEmpty() && email.cc.isEmpty() && email.bcc.isEmpty())
        throw ApiError(400, u"The e-mail has no recipient."_s);
    // Leaving the type out means "General", but sending it empty is refused, because the empty
    // string is not in the list.
    email.type = fields.contains("type") ? text("type") : u"General"_s;
    if (!kTypes.contains(email.type))
        throw ApiError(400, u"\"type\" must be one of %1."_s.arg(kTypes.join(u", "_s)));
    // 0 stands for the main company and can only come from leaving the field out; an explicit "0"
    // is refused like any other value that is not positive.
    qint64 companyId = 0;
    if (fields.contains("companyId")) {
        bool ok = false;
        companyId = text("companyId").toLongLong(&ok);
        if (!ok || companyId <= 0)
            throw ApiError(400, u"\"companyId\" must be a company id."_s);
    }
    email.subject = text("subject");
    email.body = text("body");
    if (fields.contains("urls")) {
        // Text that is not valid JSON yields a null document, which fails the array test and is
        // refused too. An entry that is not an object becomes an empty one, and readServerFile
        // refuses it for its missing name.
        const QJsonDocument urls = QJsonDocument::fromJson(fields.value("urls"));
        if (!urls.isArray())
            throw ApiError(400, u"\"urls\" must be a JSON array of {\"name\", \"url\"}."_s);
        for (const QJsonValue &entry : urls.array()) {
            QByteArray bytes;
            attachments.append(readServerFile(ctx, router, entry.toObject(), &bytes));
        }
    }
    email.attachments = attachments;
    // The sender comes from stored accounts; a "from" field in the form has no effect.
    email.from = senderOf(ctx, email.type, companyId);
    ctx.server.outbox->sendEmail(email);
    return Response::json(QJsonObject{{u"message"_s, u"The e-mail has been sent."_s}});
}

// The active partners of a collection that have an address, by name.
Response partnerList(RequestContext &ctx, const QString &collection, const QString &emailField)
{
    // Holders of the e-mail right may read the list directly; other callers go through the pick
    // list check for this collection.
    if (!RightsGuard::holds(ctx.session, kSendEmail))
        ReportRoutes::requirePickList(ctx, collection);
    QList<QPair<QString, QJsonObject>> rows;
    for (const QJsonObject &partner : all(ctx, collection)) {
        const QString address = partner.value(emailField).toString();
        // A partner without an "active" field counts as active.
        if (address.isEmpty() || !partner.value(u"active"_s).toBool(true))
            continue;
        const QString name = partner.value(u"name"_s).toString();
        rows.append({name.toLower(),
                     QJsonObject{{u"id"_s, idOf(partner.value(u"id"_s))}, {u"name"_s, name}, {u"email"_s, address}}});
    }
    // Sorting by the lower-case name puts "acme" and "Acme" together. The stable sort keeps such
    // equal names in id order.
    std::stable_sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QJsonArray list;
    for (const auto &row : std::as_const(rows))
        list.append(row.second);
    return Response::json(list);
}

} // namespace

void EmailRoutes::install(Router &router)
{
    // The handler captures the router by reference, because sendEmail looks up the attached files'
    // routes in it at request time. The router must therefore live as long as the handler can be
    // called.
    router.post(u"send/email"_s, [&router](RequestContext &ctx) { return sendEmail(ctx, router); });
    router.get(u"customers/short-list"_s,
               [](RequestContext &ctx) { return partnerList(ctx, u"customers"_s, u"billingEmail"_s); });
    router.get(u"carriers/short-list"_s, [](RequestContext &ctx) { return partnerList(ctx, u"carriers"_s, u"email"_s); });
    router.get(u"vendors/short-list"_s, [](RequestContext &ctx) { return partnerList(ctx, u"vendors"_s, u"email"_s); });
}

} // namespace standin
