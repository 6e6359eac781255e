/*
 * Checks e-mail sending accounts before they are stored, and sends a test message on behalf of
 * one. Both paths meet in checkAccount, which turns a numeric type into its name, validates what
 * the body carries and then judges a custom server on the body laid over the stored record. A save
 * passes that record in; the test passes an empty one, so its settings must be complete by
 * themselves. The test uses a saved record just for its password flag and its connection, and ends
 * in a message to the outbox.
 */
#include "server/providers/emailaccounts.h"

#include "server/app/servercontext.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/response.h"
#include "server/http/router.h"
#include "server/outbox/outbox.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <optional>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

const QString kEmailAccounts = u"email-smtp-providers"_s;

const QStringList &typeNames()
{
    // The position in this list is the number a client sends, so inserting or reordering names
    // changes what those numbers mean.
    static const QStringList names{u"General"_s, u"User"_s, u"Settlements"_s, u"Invoicing"_s};
    return names;
}

const QStringList &providerNames()
{
    static const QStringList names{u"Default"_s, u"Custom"_s, u"Gmail"_s, u"Outlook"_s, u"MicrosoftExchange"_s,
                                   u"Yahoo"_s};
    return names;
}

// The value a body gives a field, else the stored one.
QJsonValue merged(const QJsonObject &body, const QJsonObject &before, const QString &key)
{
    // A key sent as null counts as given and hides the stored value, so blanking the host of a
    // custom account does not slip past the checks that use this.
    return body.contains(key) ? body.value(key) : before.value(key);
}

// "type" as its name: the client writes the number, a name is taken as it is.
void normaliseType(QJsonObject &body)
{
    if (!body.contains(u"type"_s))
        return;
    const QJsonValue type = body.value(u"type"_s);
    // Names match by exact case: "user" falls through to the number test and is refused there.
    if (type.isString() && typeNames().contains(type.toString()))
        return;
    // Anything but a number becomes -1 here. 2 gives "Settlements", while 1.5 fails the floor
    // comparison and 4 is past the last index.
    const double number = type.toDouble(-1);
    if (!type.isDouble() || number != std::floor(number) || number < 0 || number >= typeNames().size())
        throw ApiError(400, u"\"type\" must be 0 (General), 1 (User), 2 (Settlements) or 3 (Invoicing)."_s);
    body.insert(u"type"_s, typeNames().at(int(number)));
}

// Throws unless a non-empty id names a record of the tenant in collection.
void checkReference(RequestContext &ctx, const QJsonObject &body, const QString &key, const QString &collection,
                    const QString &what)
{
    // Absent, null and 0 each mean that the account refers to no record; only a positive whole
    // number is looked up.
    const QJsonValue value = body.value(key);
    if (value.isNull() || value.isUndefined())
        return;
    const double number = value.toDouble(-1);
    if (!value.isDouble() || number != std::floor(number) || number < 0)
        throw ApiError(400, u"\"%1\" must be the id of a %2."_s.arg(key, what));
    if (number == 0)
        return;
    RecordStore &store = RecordAccess::store(ctx);
    // The catalogue's answer is dereferenced straight away, so collection must be a name the
    // catalogue knows.
    if (!store.exists(*store.catalogue().find(collection), RecordAccess::tenantScope(ctx), qint64(number)))
        throw ApiError(400, u"There is no %1 %2."_s.arg(what).arg(qint64(number)));
}

// The account as it would be stored: known type and provider, its references of
// the tenant, and a mail server for a custom one.
void checkAccount(RequestContext &ctx, QJsonObject &body, const QJsonObject &before)
{
    normaliseType(body);
    if (body.contains(u"authType"_s)) {
        const QJsonValue provider = body.value(u"authType"_s);
        if (!provider.isString() || !providerNames().contains(provider.toString()))
            throw ApiError(400, u"\"authType\" must be one of %1."_s.arg(providerNames().join(u", "_s)));
    }
    checkReference(ctx, body, u"userId"_s, u"users"_s, u"user"_s);
    checkReference(ctx, body, u"companyId"_s, u"companies"_s, u"company"_s);
    // A port in the body is checked whatever the provider is. 587 passes; 0, 65536, 25.5 and the
    // text "587" do not.
    const QJsonValue port = body.value(u"emailSmtpPort"_s);
    if (!port.isUndefined() && !port.isNull()) {
        const double number = port.toDouble(-1);
        if (!port.isDouble() || number != std::floor(number) || number < 1 || number > 65535)
            throw ApiError(400, u"The port must be a whole number from 1 to 65535."_s);
    }
    // From here the body is read over the stored record: a change that sends just a new port to a
    // custom account passes because host and user name are found in the record.
    if (merged(body, before, u"authType"_s).toString() != u"Custom")
        return;
    if (merged(body, before, u"emailSmtpHost"_s).toString().trimmed().isEmpty())
        throw ApiError(400, u"A custom mail server needs its address."_s);
    // toInt gives 0 for a missing or null port, which the range check above lets through.
    if (merged(body, before, u"emailSmtpPort"_s).toInt() == 0)
        throw ApiError(400, u"A custom mail server needs its port."_s);
    if (merged(body, before, u"emailSmtpUsername"_s).toString().trimmed().isEmpty())
        throw ApiError(400, u"A custom mail server needs a user name."_s);
}

QString providerTitle(const QString &provider)
{
    return provider == u"MicrosoftExchange" ? u"Microsoft Exchange"_s
           : provider == u"Yahoo"           ? u"Yahoo!"_s
                                            : provider;
}

// Works in order: rights, address, settings, saved account, then one branch per sort of provider
// that sets via, the route named in the message. Each refusal throws before the outbox is touched.
Response sendTestEmail(RequestContext &ctx)
{
    RightsGuard::requireKey(ctx.session, RightsGuard::administratorKey(), u"e-mail sending accounts"_s);
    const QJsonObject request = ctx.jsonObject();
    const QString emailTo = request.value(u"emailTo"_s).toString().trimmed();
    // One @ with a dot after it; blanks, commas, semicolons and angle brackets are excluded, so a
    // list of recipients does not match.
    static const QRegularExpression address(u"^[^@\\s<>,;]+@[^@\\s<>,;]+\\.[^@\\s<>,;]+$"_s);
    if (!address.match(emailTo).hasMatch())
        throw ApiError(400, u"\"emailTo\" must be an e-mail address."_s);
    if (!request.value(u"emailConfig"_s).isObject())
        throw ApiError(400, u"\"emailConfig\" must be the account's settings."_s);
    QJsonObject config = request.value(u"emailConfig"_s).toObject();

    // A saved account lends its stored password and its connection.
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &schema = *store.catalogue().find(kEmailAccounts);
    QJsonObject stored;
    const QJsonValue idValue = config.take(u"id"_s);
    // The id may come as text or as a number: 17 and "17" both give "17". A null or absent id
    // gives an empty text, which like "0" means an unsaved account.
    const QString idText = idValue.isString() ? idValue.toString() : idValue.toVariant().toString();
    if (!idText.isEmpty() && idText != u"0") {
        bool ok = false;
        const qint64 id = idText.toLongLong(&ok);
        // A text that is no positive number skips the read and ends in the same 404 as an id
        // without a record.
        const std::optional<QJsonObject> record =
            ok && id > 0 ? store.read(schema, RecordAccess::scope(ctx), id) : std::nullopt;
        if (!record)
            throw ApiError(404, u"There is no e-mail sending account %1."_s.arg(idText));
        stored = *record;
    }
    checkAccount(ctx, config, {});
    const QString provider = config.value(u"authType"_s).toString(u"Default"_s);
    QString sender = config.value(u"emailFrom"_s).toString();
    QString via;
    if (provider == u"Custom") {
        const QString password = config.value(u"emailSmtpPassword"_s).toString();
        // Only whether one is kept matters: no mail server is contacted.
        if (password.isEmpty() && !stored.value(u"hasEmailSmtpPassword"_s).toBool())
            throw ApiError(400, u"A custom mail server needs a password."_s);
        const QString host = config.value(u"emailSmtpHost"_s).toString().trimmed();
        const int port = config.value(u"emailSmtpPort"_s).toInt();
        if (host.endsWith(u".invalid"_s, Qt::CaseInsensitive))
            throw ApiError(400, u"Could not connect to the mail server %1:%2."_s.arg(host).arg(port));
        via = u"%1:%2 as %3"_s.arg(host).arg(port).arg(config.value(u"emailSmtpUsername"_s).toString());
    } else if (provider != u"Default") {
        // A connection counts only for the provider it was made with: an account saved as Gmail
        // does not pass when the settings sent say Outlook. An unsaved account has an empty record
        // and is refused here too.
        if (!stored.value(u"loggedIn"_s).toBool() || stored.value(u"authType"_s).toString() != provider)
            throw ApiError(400, u"The account is not connected to %1. Save it and connect it first."_s.arg(
                                    providerTitle(provider)));
        via = providerTitle(provider);
    } else {
        via = u"the service's default sender"_s;
    }
    if (sender.isEmpty())
        sender = config.value(u"emailSmtpUsername"_s).toString();
    // This arg() fills its three places in one pass, so a %1 within the sender or reply address
    // stays plain text.
    ctx.server.outbox->send(emailTo, u"Velquor TMS test message"_s,
                            u"This is a test message from Velquor TMS.\nFrom: %1\nReply-To: %2\nSent through: %3"_s.arg(
                                sender, config.value(u"emailReplyTo"_s).toString(), via),
                            u"test"_s);
    return Response::json(QJsonObject{});
}

} // namespace

// Changes body in place: a numeric type has become its name afterwards, so this body is the one to
// store, not an earlier copy.
void EmailAccounts::checkSave(RequestContext &ctx, QJsonObject &body, const QJsonObject &before)
{
    checkAccount(ctx, body, before);
}

void EmailAccounts::install(Router &router)
{
    router.post(u"send/test-email"_s, &sendTestEmail);
}

} // namespace standin
