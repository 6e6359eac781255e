#include "server/catalogue/staffusers.h"

#include "server/app/servercontext.h"
#include "server/catalogue/staffchargeroutes.h"
#include "server/events/eventhub.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/response.h"
#include "server/http/router.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/collectionschema.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"
#include "server/session/rightsmask.h"
#include "server/session/sessionstore.h"
#include "server/session/userstore.h"
#include "server/storage/database.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

constexpr int kAdministrator = 4;
// The pushed event that ends a client's session.
constexpr int kSessionEnded = 1000;
// The user types as the records keep them.
const QStringList kTypes{u"None"_s,     u"Dispatcher"_s, u"Safety"_s,  u"Accounting"_s, u"Administrator"_s,
                         u"Trial"_s,    u"ShopUser"_s,   u"Manager"_s, u"DataEntry"_s};
// What only a holder of "systemusers_edit" changes: the login, whether it signs
// in at all, and what it may do.
const QStringList kSystemFields{u"email"_s,        u"systemUser"_s, u"type"_s,          u"rights"_s,
                                u"emailEnabled"_s, u"smsEnabled"_s, u"expressCodesLimit"_s};

// The type number of a stored or sent value (a key text or its code); -1 when neither.
int typeOf(const QJsonValue &value)
{
    const QString text = value.isDouble() ? QString::number(value.toInt()) : value.toString();
    const int index = kTypes.indexOf(text);
    if (index >= 0)
        return index;
    bool number = false;
    const int code = text.toInt(&number);
    return number && code >= 0 && code < kTypes.size() ? code : -1;
}

QList<int> rightsOf(const QString &mask)
{
    QList<int> rights;
    for (int right = 0; right < mask.size() * 4; ++right) {
        if (RightsMask::holds(mask, right))
            rights.append(right);
    }
    return rights;
}

// A record's value after the write: the body's, else the stored one.
QJsonValue written(const QJsonObject &before, const QJsonObject &body, const QString &field)
{
    return body.contains(field) ? body.value(field) : before.value(field);
}

// A write that signs another account in with the record: the record's type and
// rights become that account's membership of the tenant (see linkAccount). Only
// an administrator gives a record the login of someone already in the company,
// and no one else hands an account a right he does not hold himself.
void checkAccountLink(RequestContext &ctx, const QJsonObject &before, const QJsonObject &body)
{
    const SessionInfo &caller = ctx.session;
    const QString email = written(before, body, u"email"_s).toString().trimmed();
    if (caller.userType == kAdministrator || !written(before, body, u"systemUser"_s).toBool() || email.isEmpty())
        return;
    // Only a new system user, or a login that is new to the record, links an account.
    const bool newLogin = before.isEmpty() || !before.value(u"systemUser"_s).toBool()
                          || email.compare(before.value(u"email"_s).toString().trimmed(), Qt::CaseInsensitive) != 0;
    if (!newLogin)
        return;
    const UserStore &accounts = *ctx.server.users;
    const std::optional<UserStore::User> account = accounts.findByEmail(email);
    const qint64 previous = before.value(u"accountId"_s).toInteger();
    if (account && previous > 0 && account->id == previous)
        return;
    if (account && accounts.membership(account->id, caller.tenant))
        throw ApiError(403, u"\"%1\" is the login of someone already in the company: only an administrator may "
                            u"give it to another user."_s.arg(email));
    if (typeOf(written(before, body, u"type"_s)) == kAdministrator)
        throw ApiError(403, u"Only an administrator may make a user an administrator."_s);
    const QString rights = written(before, body, u"rights"_s).toString().toLower();
    for (int right : rightsOf(rights)) {
        if (!RightsMask::holds(caller.rights, right))
            throw ApiError(403, u"The login \"%1\" would get right %2, which you do not hold yourself."_s.arg(email).arg(right));
    }
}

void checkWrite(RequestContext &ctx, const QJsonObject &before, const QJsonObject &body)
{
    const SessionInfo &caller = ctx.session;
    // The account a record signs in with follows its login; no caller names it.
    if (body.contains(u"accountId"_s) && body.value(u"accountId"_s).toInteger() != before.value(u"accountId"_s).toInteger())
        throw ApiError(403, u"\"accountId\" follows the user's login e-mail and cannot be set."_s);
    for (const QString &field : kSystemFields) {
        if (body.contains(field) && body.value(field) != before.value(field)
            && !(field == u"type" && typeOf(body.value(field)) == typeOf(before.value(field)))
            && !RightsGuard::holds(caller, u"systemusers_edit"_s))
            throw ApiError(403, u"Changing \"%1\" of a user needs the right \"systemusers_edit\"."_s.arg(field));
    }
    // Otherwise a manager could move an administrator's membership to a login of his own.
    if (caller.userType != kAdministrator && typeOf(before.value(u"type"_s)) == kAdministrator) {
        for (const QString &field : kSystemFields) {
            if (body.contains(field) && body.value(field) != before.value(field))
                throw ApiError(403, u"Only an administrator may change \"%1\" of an administrator."_s.arg(field));
        }
    }
    if (body.contains(u"rights"_s)) {
        const QJsonValue value = body.value(u"rights"_s);
        static const QRegularExpression hex(u"^([0-9a-fA-F]{2})*$"_s);
        if (!value.isString() || !hex.match(value.toString()).hasMatch())
            throw ApiError(400, u"\"rights\" must be a text of hexadecimal digit pairs."_s);
        const QList<int> granted = rightsOf(value.toString().toLower());
        if (!granted.isEmpty() && granted.last() > RightsGuard::highestRight())
            throw ApiError(400, u"\"rights\" names right %1, which does not exist."_s.arg(granted.last()));
        if (caller.userType != kAdministrator) {
            const QString stored = before.value(u"rights"_s).toString().toLower();
            for (int right : granted) {
                if (!RightsMask::holds(stored, right) && !RightsMask::holds(caller.rights, right))
                    throw ApiError(403, u"You cannot grant right %1: you do not hold it yourself."_s.arg(right));
            }
        }
    }
    if (body.contains(u"type"_s) && caller.userType != kAdministrator
        && typeOf(body.value(u"type"_s)) == kAdministrator && typeOf(before.value(u"type"_s)) != kAdministrator)
        throw ApiError(403, u"Only an administrator may make a user an administrator."_s);
    checkAccountLink(ctx, before, body);
}

// Keeps the sign-in account of a system user in step with its record (see
// StaffUsers::signInAccount); the record names the account it signs in with.
void linkAccount(RequestContext &ctx, const QJsonObject &before, const QJsonObject &after)
{
    UserStore &accounts = *ctx.server.users;
    const QString tenant = ctx.session.tenant;
    const qint64 previous = before.value(u"accountId"_s).toInteger();
    const qint64 account = after.isEmpty() ? 0 : StaffUsers::signInAccount(accounts, tenant, after);
    if (previous > 0 && previous != account) {
        accounts.removeMembership(previous, tenant);
        // Its sessions in the company end now, and its open programs are told so.
        ctx.server.sessions->revokeUser(previous, tenant);
        ctx.server.events->publish(tenant, previous, kSessionEnded,
                                   {{u"message"_s, u"Your login to this company was switched off. Please contact "
                                                   u"your administrator."_s}});
    }
    if (!after.isEmpty())
        StaffUsers::nameAccount(RecordAccess::store(ctx), tenant, after, account);
}

QJsonObject extraData(const RecordStore &store, const QString &, const QJsonObject &record)
{
    const qint64 account = record.value(u"accountId"_s).toInteger();
    std::optional<UserStore::User> user;
    if (account > 0)
        user = UserStore(store.database()).findById(account);
    return {{u"userPasswordCreated"_s, user.has_value() && !user->passwordHash.isEmpty()}};
}

// The invoicing companies whose accounting connection names a default account
// for staff charges, as rows {"id"}.
Response companiesWithCharges(RequestContext &ctx)
{
    RightsGuard::requireKey(ctx.session, RightsGuard::anyOf({u"users_view"_s, u"users_add"_s, u"users_edit"_s}),
                            u"staff users"_s);
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &providers = *store.catalogue().find(u"quickbooks-providers"_s);
    QJsonArray rows;
    QList<qint64> seen;
    for (const QVariantList &row : store.distinctValues(providers, RecordAccess::scope(ctx),
                                                        {u"companyId"_s, u"chargesStaffAccountId"_s})) {
        const qint64 company = row.value(0).toLongLong();
        if (company > 0 && row.value(1).toLongLong() > 0 && !seen.contains(company)) {
            seen.append(company);
            rows.append(QJsonObject{{u"id"_s, company}});
        }
    }
    return Response::json(QJsonObject{{u"items"_s, rows}, {u"total"_s, rows.size()}});
}

} // namespace

qint64 StaffUsers::signInAccount(UserStore &accounts, const QString &tenant, const QJsonObject &user)
{
    const QString email = user.value(u"email"_s).toString().trimmed();
    if (!user.value(u"systemUser"_s).toBool() || email.isEmpty())
        return 0;
    std::optional<UserStore::User> account = accounts.findByEmail(email);
    if (!account) {
        UserStore::User fresh;
        fresh.email = email;
        const QStringList names = user.value(u"name"_s).toString().split(u' ', Qt::SkipEmptyParts);
        fresh.firstName = names.value(0);
        fresh.lastName = names.mid(1).join(u' ');
        accounts.saveUser(fresh);
        account = accounts.findByEmail(email);
    }
    if (!account)
        return 0;
    const int type = typeOf(user.value(u"type"_s));
    accounts.setMembership(account->id, {tenant, qMax(type, 0), user.value(u"rights"_s).toString().toLower()});
    return account->id;
}

void StaffUsers::nameAccount(const RecordStore &store, const QString &tenant, const QJsonObject &user, qint64 account)
{
    if (account == user.value(u"accountId"_s).toInteger())
        return;
    const CollectionSchema &users = *store.catalogue().find(u"users"_s);
    store.database().exec(u"UPDATE %1 SET \"accountId\" = ? WHERE tenant_id = ? AND id = ?"_s.arg(users.storageTable()),
                          {account > 0 ? QVariant(account) : QVariant(), tenant, user.value(u"id"_s).toInteger()});
}

qint64 StaffUsers::userOf(const RecordStore &store, const QString &tenant, qint64 account)
{
    const QString table = store.catalogue().find(u"users"_s)->storageTable();
    const QVariant user = store.database().scalar(
        u"SELECT id FROM %1 WHERE tenant_id = ? AND \"accountId\" = ? ORDER BY id LIMIT 1"_s.arg(table), {tenant, account});
    return user.isValid() ? user.toLongLong() : account;
}

qint64 StaffUsers::accountOf(const RecordStore &store, const QString &tenant, qint64 user)
{
    const QString table = store.catalogue().find(u"users"_s)->storageTable();
    if (const std::optional<QVariantList> record = store.database().row(
            u"SELECT \"accountId\" FROM %1 WHERE tenant_id = ? AND id = ?"_s.arg(table), {tenant, user}))
        return record->value(0).toLongLong();
    return userOf(store, tenant, user) == user ? user : 0;
}

void StaffUsers::declare(CollectionSchema &users)
{
    users.checkWrite(&checkWrite).changed(&linkAccount).extraData(&extraData);
}

void StaffUsers::install(Router &router)
{
    router.get(u"quickbooks-providers/companies-with-charges"_s, &companiesWithCharges);
    StaffChargeRoutes::install(router);
}

} // namespace standin
